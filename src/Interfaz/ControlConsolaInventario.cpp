/*
 * Turns pad presses into calls on the inventory screen through a two-state machine, selecting or
 * carrying, where the same button means different things in each state. The event tells which
 * button went down, and EstadoPad tells which others are held.
 */
#include "Interfaz/ControlConsolaInventario.h"

#include "AppWindow/EventoInput.h"
#include "Interfaz/InterfazInventario.h"
#include "Interfaz/ServiciosInterfaz.h"

TDatosActualesJoy EstadoPad() {
  TDatosActualesJoy p{};
  // A reader that fails may have filled part of the record, so it is zeroed again and no button
  // appears held.
  if (!g_ServiciosInterfaz.fnDatosPad || !g_ServiciosInterfaz.fnDatosPad(p)) p = TDatosActualesJoy{};
  return p;
}

void CControlConsolaInventario::EvPad(const TEventoInput& e) {
  if (e.iTipo != EVI_JOYDOWN) return;
  const TDatosActualesJoy pad = EstadoPad();
  if (pad.aBotones[PAD_MODIFICADOR]) return;
  const int32_t b = e.a;
  // The pad's directions in the screen's order: right, left, up, down.
  const int32_t iDireccion = b == PAD_DERECHA ? 0 : b == PAD_IZQUIERDA ? 1 : b == PAD_ARRIBA ? 2 : b == PAD_ABAJO ? 3 : -1;
  const bool bCierra = b == PAD_GATILLO_R && pad.aBotones[PAD_SEGUNDO];
  if (m_iEstado == SELECCIONANDO) {
    if (b == PAD_A) m_Pantalla.SeleccionaOtraCuadricula();
    if (b == PAD_X && m_Pantalla.CogeSeleccionado()) m_iEstado = LLEVANDO;
    if (iDireccion >= 0) m_Pantalla.MueveSeleccion(iDireccion);
    if (bCierra) m_Pantalla.Cierra();
    // Without this return the X press that picks an object up would go on to the carrying branch
    // and drop it at once.
    return;
  }
  if (b == PAD_Y || b == PAD_X) {
    if (b == PAD_Y) m_Pantalla.DejaLlevado();
    else m_Pantalla.SueltaLlevadoAlSuelo();
    m_iEstado = SELECCIONANDO;
  }
  if (iDireccion >= 0) m_Pantalla.MueveCursor(iDireccion);
  if (bCierra) {
    m_iEstado = SELECCIONANDO;
    m_Pantalla.DejaYCierra();
  }
}
