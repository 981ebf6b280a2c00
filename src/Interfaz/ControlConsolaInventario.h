#pragma once
// The inventory screen's pad handler in console mode: with the selection on an object the pad
// moves it to the nearest object each way, switches grids and picks the object up; carrying it,
// the pad moves the cursor a cell at a time across both grids and puts the object down there or
// on the ground. Only button presses act, and none while the modifier button is held.
#include <cstdint>

#include "AppWindow/ControlJoy.h"

class InterfazInventario;
struct TEventoInput;

// The pad's buttons as the console handlers use them.
enum : int32_t {
  PAD_Y = BOTON_Y, PAD_A = BOTON_A, PAD_X = BOTON_X, PAD_B = BOTON_B, PAD_ARRIBA = BOTON_CURSOR_U,
  PAD_ABAJO = BOTON_CURSOR_D, PAD_IZQUIERDA = BOTON_CURSOR_L, PAD_DERECHA = BOTON_CURSOR_R, PAD_CENTRAL = BOTON_CENTRAL,
  PAD_GATILLO_R = GATILLO_R, PAD_GATILLO_L = GATILLO_L,
};
// The two held buttons the handlers read each frame: the first acts as the modifier. The second is
// the one button no mode presses for anything else, so that 9 held with it (the inventory's
// close) is told from a plain press of 9.
inline constexpr int32_t PAD_MODIFICADOR = PAD_GATILLO_L, PAD_SEGUNDO = PAD_CENTRAL;
// The pad state now (zeroed when the controller has none).
TDatosActualesJoy EstadoPad();

class CControlConsolaInventario {
 public:
  enum TEstado : int32_t { SELECCIONANDO = 0, LLEVANDO = 1 };

  explicit CControlConsolaInventario(InterfazInventario& pantalla) : m_Pantalla(pantalla) {}
  void EvPad(const TEventoInput& e);
  void Run() {}
  void Reinicia() { m_iEstado = SELECCIONANDO; }
  int32_t GetEstado() const { return m_iEstado; }

 private:
  InterfazInventario& m_Pantalla;
  int32_t m_iEstado = SELECCIONANDO;
};
