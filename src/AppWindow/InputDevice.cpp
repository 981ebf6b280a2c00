/*
 * Finds a joystick whose ids are in a fixed table, reads it into TDatosCrudosJoy, and passes
 * relative mouse mode and motion through to the platform layer. Init or InitCon selects the
 * device, LeeJoystick reads it and drops it at the first failed read, and no other is looked for
 * until one of those two runs again. m_pJoystick and m_iTipoJoystick change together: without a
 * device the type is JOY_NINGUNO.
 */
#include "AppWindow/InputDevice.h"

#include <cstring>

#include "Base/Log.h"
#include "EngineGrafico/ContextoGrafico.h"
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
  // The cast comes before the shift because a uint16_t would be promoted to int, where a product
  // of 0x8000 or more runs into the sign bit. Vendor 0x045E with product 0x0028 makes 0x0028045E,
  // type 1; both zero make 0, type 4.
  const uint32_t guid = (static_cast<uint32_t>(product) << 16) | vendor;
  for (const auto& j : kJoysticks)
    if (j.uProducto == guid) return j.iTipo;
  return JOY_NINGUNO;
}

int32_t InputDevice::Init() {
  m_pJoystick.reset();
  m_iTipoJoystick = JOY_NINGUNO;
  // When set, this hook replaces the search entirely, but its result still passes the type check
  // in InitCon.
  if (s_fnJoystickPrueba) return InitCon(s_fnJoystickPrueba());
  const auto devices = platform::list_joysticks();
  for (size_t i = 0; i < devices.size(); ++i) {
    if (TipoPorProducto(devices[i].vendor, devices[i].product) == JOY_NINGUNO) continue;
    // A listed device that fails to open does not end the search; the first that opens wins, and
    // finding none still returns 0, without a joystick.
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
  // A refusal is only logged and the result is still 0, so callers cannot learn of it from the
  // return value.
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
    // Dropping the device makes later calls stop at the first test, so the message is logged once
    // per lost device; datos is left as the caller set it.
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

void InputDevice::DrawTrazas(GEContextoGrafico* ctx) {
  if (!ctx) return;
  const uint16_t blanco = ctx->RGBToPixel(255, 255, 255);
  GEContextoGrafico::Printf(ctx, 0, 0, blanco, 0, "Trazas Joystick activadas. Joystick: \t099%s",
                            NombreTipo(m_pJoystick ? m_iTipoJoystick : JOY_NINGUNO));
  if (!m_pJoystick) return;
  TDatosCrudosJoy d{};
  // This read can itself drop the joystick; the next draw then shows NINGUNO and stops at the test
  // above.
  if (LeeJoystick(d) != 0) {
    GEContextoGrafico::Printf(ctx, 0, 20, ctx->RGBToPixel(255, 0, 0), 0, "Error al leer Joystick. Mirar el glog");
    return;
  }
  // The casts make a centred hat, 0xFFFFFFFF, print as -1.
  GEContextoGrafico::Printf(ctx, 0, 25, blanco, 0,
                            "\t090POV 0:\t990 %d    \t090POV 1:\t990 %d    \t090POV 2:\t990 %d    \t090POV 3:\t990 %d",
                            static_cast<int>(d.rgdwPOV[0]), static_cast<int>(d.rgdwPOV[1]),
                            static_cast<int>(d.rgdwPOV[2]), static_cast<int>(d.rgdwPOV[3]));
  GEContextoGrafico::Printf(ctx, 0, 50, blanco, 0, "\t090SLIDER 0:\t990 %d   \t090SLIDER 1:\t990 %d", d.rglSlider[0],
                            d.rglSlider[1]);
  GEContextoGrafico::Printf(ctx, 0, 75, blanco, 0, "\t090X:\t990 %d   \t090Y:\t990 %d   \t090Z:\t990 %d", d.lX, d.lY, d.lZ);
  GEContextoGrafico::Printf(ctx, 0, 100, blanco, 0, "\t090RX:\t990 %d   \t090RY:\t990 %d   \t090RZ:\t990 %d", d.lRx,
                            d.lRy, d.lRz);
  GEContextoGrafico::Printf(ctx, 0, 125, blanco, 0, "Botones activados:");
  const uint16_t cian = ctx->RGBToPixel(0, 255, 255);
  int32_t x = 150, y = 125;
  for (int i = 0; i < 32; ++i) {
    if (!d.rgbButtons[i]) continue;
    GEContextoGrafico::Printf(ctx, x, y, cian, 0, "%d", i);
    x += 30;
    // The first row starts at 150 and holds 17 numbers, the last at x = 630; the next would be at
    // 660, so it goes to x = 0 one row down.
    if (x > 640) {
      x = 0;
      y += 18;
    }
  }
}
