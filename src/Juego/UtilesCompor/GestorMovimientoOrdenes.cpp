// The movement manager's orders toward units, the turns from a window or a cabin, the posture
// taken at once, and the obsolete orders that still work and name their replacement.
#include "Base/Log.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Patrullaje.h"

// The orders here share one shape: choose the sequence, store the parameters in members, then call
// Ejecuta, which takes no arguments and so needs them in place beforehand. ResultadoOrden gives
// the caller the outcome.
int32_t GestorMovimiento::VeABicho(CBicho* pBicho, float fVel, uint8_t bCorrer, int32_t iPostura, int32_t iTipoManejo,
                                   int32_t iMovilidad, int32_t iFlagsCamino) {
  CambiaSecuencia(IR_A_BICHO);
  m_pObjetivo = pBicho;
  m_fVelocidad = fVel;
  m_bCorrer = bCorrer;
  m_iPostura = iPostura;
  m_iTipoManejo = iTipoManejo;
  m_iMovilidad = iMovilidad;
  m_iFlagsCamino = iFlagsCamino;
  m_bLlegada = 1;
  m_iGiroLento = 0;
  Ejecuta();
  return ResultadoOrden();
}

int32_t GestorMovimiento::PegarseACulo(CBicho* pBicho, int32_t iMovilidad, int32_t iFlagsCamino) {
  CambiaSecuencia(PEGARSE_A_CULO);
  m_pObjetivo = pBicho;
  m_iMovilidad = iMovilidad;
  m_iFlagsCamino = iFlagsCamino;
  // Takes the unit's position as it is when the order is given. With a null unit the destination
  // keeps what an earlier order left there.
  if (pBicho) m_Destino = pBicho->m_Pos;
  m_iPostura = 0;
  m_bCorrer = 0;
  m_bLlegada = 1;
  m_iContador = 0;
  Ejecuta();
  return ResultadoOrden();
}

// The transfer is appended whatever the state, with no check for null or duplicates; the result
// only tells whether the manager is in the failed state.
int32_t GestorMovimiento::AnadeTransfer(CBicho* pTransfer) {
  m_Transfers.push_back(pTransfer);
  return GetEstado() == FALLADO ? 1 : 0;
}

void GestorMovimiento::GirarDesdeVentana(uint32_t aAngulo, int32_t iLento) {
  CambiaSecuencia(GIRAR_DESDE_VENTANA);
  // The angle is relative to the unit's heading, or to zero without a unit. A full turn is 2^32,
  // so the unsigned sum wraps by itself: a heading of 0xC0000000 (270 degrees) plus 0x80000000
  // (180) gives 0x40000000 (90).
  m_aAngulo = (m_pBicho ? m_pBicho->m_aAngulo : 0u) + aAngulo;
  m_iGiroLento = iLento;
  Ejecuta();
}

void GestorMovimiento::GirarDesdeHabitaculo(uint32_t aAngulo, int32_t iLento) {
  CambiaSecuencia(GIRAR_DESDE_HABITACULO);
  m_aAngulo = (m_pBicho ? m_pBicho->m_aAngulo : 0u) + aAngulo;
  m_iGiroLento = iLento;
  Ejecuta();
}

void GestorMovimiento::CambiarPosASaco(int32_t iPostura, CBicho* pObjeto) {
  CambiaSecuencia(CAMBIAR_POS_A_SACO);
  m_iPostura = iPostura;
  m_pObjetoPostura = pObjeto;
  Ejecuta();
}

uint32_t GestorMovimiento::LiberarPosicion() {
  CambiaSecuencia(LIBERAR_POSICION);
  Ejecuta();
  // Hands back the whole flag word after the sequence has run, not a 0 or 1 result; its low byte
  // is the position in the sequence.
  return m_uFlags;
}

// ---- obsolete ----

int32_t GestorMovimiento::SigueRutaPropia() {
  GLOG("ERR: GestorMovimiento: %s: SigueRutaPropia() esta obsoleta\n", m_pBicho ? m_pBicho->m_szToken : "");
  // If the default route cannot be prepared, the order ends here and no patrol is started.
  if (PreparaRutaPorDefecto() != 0) return 1;
  return SiguePatrullaje();
}

// The follower stops (and stops the manager), takes the route and, when it has actions, starts
// walking it in patrol mode.
int32_t GestorMovimiento::SigueRutaConcreta(CRuta* pRuta) {
  GLOG("ERR: GestorMovimiento: %s: SigueRutaConcreta() esta obsoleta\n", m_pBicho ? m_pBicho->m_szToken : "");
  if (!m_pPatrullaje) return 1;
  // Patrol mode is dropped before the follower stops. If SetRuta then refuses the route, the flag
  // stays clear, as only the last call can start the walk again.
  m_uFlags &= ~F_PATRULLAJE;
  m_pPatrullaje->Para();
  if (SetRuta(pRuta) != 0) return 1;
  return SiguePatrullaje();
}

int32_t GestorMovimiento::SigueABicho(CBicho* pBicho, float fVel, uint8_t bCorrer, int32_t iPostura,
                                      int32_t iTipoManejo, int32_t iMovilidad, int32_t iFlagsCamino) {
  GLOG("ERR: GestorMovimiento: SigueABicho() esta obsoleta, usad VeABicho()\n");
  return VeABicho(pBicho, fVel, bCorrer, iPostura, iTipoManejo, iMovilidad, iFlagsCamino);
}

int32_t GestorMovimiento::VeAPosRelativaABichoSegunSecuencia(int32_t /*iIgnorado*/, CBicho* pBicho, float fVel,
                                                             uint8_t bCorrer, int32_t iPostura, int32_t iMovilidad,
                                                             int32_t iFlagsCamino) {
  GLOG("ERR: GestorMovimiento: VeAPosRelativaABichoSegunSecuencia() esta obsoleta. Usad VeABicho()\n");
  // The first parameter is ignored, and the handling type, which callers of this form cannot
  // choose, is fixed at 5.
  return VeABicho(pBicho, fVel, bCorrer, iPostura, 5, iMovilidad, iFlagsCamino);
}
