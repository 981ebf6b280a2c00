#pragma once
// The device reader for what window messages do not cover: the mouse's relative motion and at
// most one joystick, recognised among four known pads or an anonymous device.
#include <cstdint>
#include <memory>

class GEContextoGrafico;

namespace platform {
class JoystickDevice;
struct JoystickInfo;
}

// A joystick reading laid out as DIJOYSTATE (80 bytes).
struct TDatosCrudosJoy {
  int32_t lX, lY, lZ;
  int32_t lRx, lRy, lRz;
  int32_t rglSlider[2];
  uint32_t rgdwPOV[4];
  uint8_t rgbButtons[32];
};
static_assert(sizeof(TDatosCrudosJoy) == 80, "TDatosCrudosJoy no es igual a DIJOYSTATE");

enum : int32_t { JOY_NINGUNO = -1, JOY_ANONIMO = 4, CANT_TIPOS_JOY = 5 };

class InputDevice {
 public:
  InputDevice();
  ~InputDevice();

  // Opens the system mouse and looks for a joystick among the attached devices; 0 on success.
  int32_t Init();
  // As Init, with `joystick` as the only attached device (null: none); tests give fakes.
  int32_t InitCon(std::unique_ptr<platform::JoystickDevice> joystick);
  void Libera();

  // Relative mode of the system mouse. A driver that refuses the mode is logged, not fatal.
  int32_t AdquiereRaton();
  int32_t LiberaRaton();
  // Motion since the previous read (wheel in units of 120).
  void LeeRaton(int32_t& dx, int32_t& dy, int32_t& dz);

  // 0 and the reading; 1 without a joystick or when it cannot be read. A joystick that is gone
  // (unplugged) is dropped: from then on there is none.
  int32_t LeeJoystick(TDatosCrudosJoy& datos);

  // The joystick panel of the developer tools.
  void DrawTrazas(GEContextoGrafico* contexto);

  int32_t GetTipoJoystick() const { return m_iTipoJoystick; }
  bool HayJoystick() const { return m_pJoystick != nullptr; }
  // Name of a joystick type (the known table), "NINGUNO" for none.
  static const char* NombreTipo(int32_t tipo);
  // The type whose product id matches a vendor and product; JOY_NINGUNO when none does.
  static int32_t TipoPorProducto(uint16_t vendor, uint16_t product);
  // Where Init takes its one attached device instead of the system's (tests script a pad); null:
  // the system's joysticks.
  static inline std::unique_ptr<platform::JoystickDevice> (*s_fnJoystickPrueba)() = nullptr;

 private:
  bool m_bValido = false;
  std::unique_ptr<platform::JoystickDevice> m_pJoystick;
  int32_t m_iTipoJoystick = JOY_NINGUNO;
};

extern InputDevice* g_pInputDevice;
