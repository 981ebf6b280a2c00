#include "AppWindow/InputDevice.h"

#include <cstring>

#include "Base/Log.h"
#include "Platform/Events.h"
#include "Platform/Input.h"

InputDevice* g_pInputDevice = nullptr;

namespace {

struct TJoyConocido {
  int32_t iTipo;
  const char* pszNombre;
  uint32_t uProducto;  // first word of the product GUID: product id << 16 | vendor id
};

constexpr TJoyConocido kJoysticks[] = {
    {0, "Gamepad cutre de CH Products", 0x11020433},
    {1, "Cosa rara de Mocosoft", 0x0028045E},
    {2, "Eliminator Shock de Gravis", 0x4006047D},
    {3, "Pad Azulito transparente de ELECOM", 0x000222BA},
    {4, "Joystick anonimo", 0},  // a device that reports no ids at all
};

}  // namespace

InputDevice::InputDevice() = default;
InputDevice::~InputDevice() { Libera(); }

const char* InputDevice::NombreTipo(int32_t tipo) {
  for (const auto& j : kJoysticks)
    if (j.iTipo == tipo) return j.pszNombre;
  return "NINGUNO";
}

int32_t InputDevice::TipoPorProducto(uint16_t vendor, uint16_t product) {
  const uint32_t guid = (static_cast<uint32_t>(product) << 16) | vendor;
  for (const auto& j : kJoysticks)
    if (j.uProducto == guid) return j.iTipo;
  return JOY_NINGUNO;
}

int32_t InputDevice::Init() {
  m_pJoystick.reset();
  m_iTipoJoystick = JOY_NINGUNO;
  const auto devices = platform::list_joysticks();
  for (size_t i = 0; i < devices.size(); ++i) {
    if (TipoPorProducto(devices[i].vendor, devices[i].product) == JOY_NINGUNO) continue;
    if (auto j = platform::open_joystick(static_cast<int>(i))) return InitCon(std::move(j));
  }
  m_bValido = true;
  return 0;
}

int32_t InputDevice::InitCon(std::unique_ptr<platform::JoystickDevice> joystick) {
  m_pJoystick.reset();
  m_iTipoJoystick = JOY_NINGUNO;
  if (joystick) {
    const int32_t tipo = TipoPorProducto(joystick->vendor(), joystick->product());
    if (tipo != JOY_NINGUNO) {
      m_iTipoJoystick = tipo;
      GLOG("INF: Encontrado Joystick: %s         Nom.Fabr.: %s\n", NombreTipo(tipo), joystick->name().c_str());
      m_pJoystick = std::move(joystick);
    }
  }
  m_bValido = true;
  return 0;
}

void InputDevice::Libera() {
  if (platform::relative_mouse()) platform::set_relative_mouse(false);
  m_pJoystick.reset();
  m_iTipoJoystick = JOY_NINGUNO;
  m_bValido = false;
}

int32_t InputDevice::AdquiereRaton() {
  if (!platform::set_relative_mouse(true))
    GLOG("WAR: El driver no admite el modo relativo del raton; se sigue con el movimiento del puntero\n");
  return 0;
}

int32_t InputDevice::LiberaRaton() {
  platform::set_relative_mouse(false);
  return 0;
}

void InputDevice::LeeRaton(int32_t& dx, int32_t& dy, int32_t& dz) {
  int x = 0, y = 0, z = 0;
  platform::read_relative_motion(x, y, z);
  dx = x;
  dy = y;
  dz = z;
}

int32_t InputDevice::LeeJoystick(TDatosCrudosJoy& datos) {
  if (!m_pJoystick) return 1;
  platform::JoystickReading r;
  if (!m_pJoystick->read(r)) {
    // Unplugged while playing: carry on without a joystick.
    GLOG("ERR: CEBOLLON: no debes sacar el joystick mientras juegas\n");
    m_pJoystick.reset();
    m_iTipoJoystick = JOY_NINGUNO;
    return 1;
  }
  datos.lX = r.axes[0];
  datos.lY = r.axes[1];
  datos.lZ = r.axes[2];
  datos.lRx = r.axes[3];
  datos.lRy = r.axes[4];
  datos.lRz = r.axes[5];
  datos.rglSlider[0] = r.axes[6];
  datos.rglSlider[1] = r.axes[7];
  std::memcpy(datos.rgdwPOV, r.pov, sizeof(datos.rgdwPOV));
  std::memcpy(datos.rgbButtons, r.buttons, sizeof(datos.rgbButtons));
  return 0;
}
