#pragma once
// Input controllers: the PC interface (keyboard and mouse, with the joystick's buttons, hats and
// axes reported as joystick events the input mapping can bind) and the console-style interface
// (a known pad read as eleven logical buttons and a stick).
#include <cstdint>
#include <memory>

#include "AppWindow/InputDevice.h"

class InputReceiver;
class GEContextoGrafico;

// The console-style pad state.
enum : int32_t {
  BOTON_Y, BOTON_A, BOTON_X, BOTON_B, BOTON_CURSOR_U, BOTON_CURSOR_D, BOTON_CURSOR_L, BOTON_CURSOR_R,
  BOTON_CENTRAL, GATILLO_R, GATILLO_L, CANT_BOTONES_IC
};

struct TDatosActualesJoy {
  uint8_t aBotones[CANT_BOTONES_IC];
  int32_t iEjeX;  // negative left
  int32_t iEjeY;  // negative up
  void Init();
};

// Joystick event codes of the PC interface.
enum : uint32_t {
  JOYEV_BOTON_0 = 0x10000,
  JOYEV_POV_0 = 0x10020,  // + 4k: up, down, right, left
  JOYEV_EJE_0 = 0x10030,  // + 2j: low, high (sliders at 0x10038 + 2j, shared with Ry and Rz)
  JOYEV_SLIDER_0 = 0x10038,
  JOYEV_FIN = 0x1003C,
};

// Direction bits of the PC state's masks.
enum : int32_t { DIR_ARRIBA = 1, DIR_DERECHA = 2, DIR_ABAJO = 4, DIR_IZQUIERDA = 8, DIR_BAJO = 1, DIR_ALTO = 4 };

struct TEstadoJoyPC {
  int32_t aPOV[4];
  uint8_t aBotones[32];
  int32_t aEjes[8];         // X, Y, Z, Rx, Ry, Rz, slider 0, slider 1, each 0..65535
  int32_t aDirEjes[8];      // six axes then two sliders: DIR_BAJO, DIR_ALTO
};

struct TRangosEjes {
  int32_t Min = 0;
  int32_t Med = 32767;
  int32_t Max = 65535;
};

class ControlJoy {
 public:
  // `receptor` gets the joystick events; null means the main window's input-device manager.
  explicit ControlJoy(InputReceiver* receptor = nullptr) : m_pReceptor(receptor) {}
  virtual ~ControlJoy() { m_bValido = false; }

  virtual int32_t Init() = 0;
  virtual void DrawTrazasIC(GEContextoGrafico* contexto);
  virtual const TDatosActualesJoy* GetDatosActualesJoystickIC();
  virtual const TEstadoJoyPC* GetDatosActualesJoystickIN();
  virtual bool GetBotonStatusIN(uint32_t codigo);
  virtual void Update() = 0;

 protected:
  InputReceiver* Receptor() const;
  bool m_bValido = true;

 private:
  InputReceiver* m_pReceptor;
  // The console trace is drawn every frame: without a console controller that is said once.
  bool m_bAvisadoSinTrazas = false;
};

class ControlJoyInterfazPC : public ControlJoy {
 public:
  using ControlJoy::ControlJoy;
  // Reads RANGOS_JOYSTICK from "DATA\INTERFAZ\MapeadoInput.msb"; 0 on success.
  int32_t Init() override;
  // Takes the axis ranges (the three values of RANGOS_JOYSTICK); 0 when they are usable.
  int32_t SetRangos(const int32_t* valores, int32_t cantidad);
  bool GetBotonStatusIN(uint32_t codigo) override;
  void Update() override;

  // The state of a reading with these ranges (pure; exposed for the developer panel and tests).
  static void Procesa(const TDatosCrudosJoy& crudo, const TRangosEjes& rangos, TEstadoJoyPC& estado);
  static int32_t MascaraPOV(uint32_t pov);
  const TRangosEjes& GetRangos() const { return m_RangosEjes; }

 private:
  bool m_bConfiguracionLeida = false;
  TEstadoJoyPC m_EstadoAnterior{};
  bool m_bHayAnterior = false;
  TRangosEjes m_RangosEjes;
};

class ControlJoyInterfazConsolas : public ControlJoy {
 public:
  static constexpr int32_t CANT_LINEAS = 15;
  static constexpr int32_t TAM_LINEA = 50;

  using ControlJoy::ControlJoy;
  // Requires a known pad (types 0 to 3); 1 without one.
  int32_t Init() override;
  void DrawTrazasIC(GEContextoGrafico* contexto) override;
  const TDatosActualesJoy* GetDatosActualesJoystickIC() override;
  void Update() override;

  // The pad state of a reading of a pad of `tipo` (pure).
  static void Convierte(int32_t tipo, const TDatosCrudosJoy& crudo, TDatosActualesJoy& pad);
  // Stick value of v with (minimum, middle, maximum), in -127..128.
  static int32_t ValorAnalogico(int32_t v, int32_t min, int32_t med, int32_t max);

  int32_t GetCantLineas() const { return m_iCantLineas; }
  const char* GetLinea(int32_t i) const { return (i >= 0 && i < m_iCantLineas) ? m_aszHistoria[i] : nullptr; }

 private:
  void AnadeLinea(const char* texto);

  char m_aszHistoria[CANT_LINEAS][TAM_LINEA] = {};
  int32_t m_iCantLineas = 0;
  int32_t m_iTimer = 0;
  int32_t m_iRecientes = 0;
  bool m_bConfiguracionLeida = false;
  TDatosActualesJoy m_DatosActuales{};
  int32_t m_iEjeX = 0, m_iEjeY = 0;
  bool m_bHayAnterior = false;
};

// The controller of the program: the console-style one when `interfazConsolas` asks for it and a
// known pad is there, otherwise the PC one. Without the pad the console interface is given up:
// `interfazConsolas` is cleared (so the cursors and the input mapping follow) and the keyboard
// and mouse take over.
std::unique_ptr<ControlJoy> CreaControlJoy(bool& interfazConsolas, InputReceiver* receptor = nullptr);

// Once per frame before the controller's Update: a console-style controller whose pad is gone
// (unplugged) gives way to the PC one, and `interfazConsolas` is cleared. g_pControlJoy follows.
void RevisaControlJoy(std::unique_ptr<ControlJoy>& controlador, bool& interfazConsolas,
                      InputReceiver* receptor = nullptr);

extern ControlJoy* g_pControlJoy;
