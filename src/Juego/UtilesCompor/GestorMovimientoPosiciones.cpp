// The movement manager's position orders (hooking a unit to a predefined position), the walk to
// whichever of several points can be reached, and the angle limit of a unit at a window.
#include "Base/Log.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/PathTool.h"

namespace {

// Angles are unsigned 32-bit fractions of a turn, with 2^32 as 360 degrees. Half a turn is
// therefore 2^31, and the limit below is 35/360 of 2^32, rounded down.
constexpr uint32_t kMedioGiro = 0x80000000u;
constexpr int32_t kLimiteVentana = 417566264;  // 35 degrees

// The coordinates are compared exactly, without tolerance, so a unit a hair away from the place
// counts as elsewhere and is sent walking.
bool MismaPosicionGestor(const TDescriptorPos& a, const TDescriptorPos& b) {
  return a.pSector == b.pSector && a.vPos.x == b.vPos.x && a.vPos.y == b.vPos.y && a.vPos.z == b.vPos.z;
}

}  // namespace

// Holds the angle within 35 degrees either side of the direction opposite to the window's own. The
// signed difference takes the shorter way round, so the wrap at zero needs no special case. With a
// window at 0 the centre is 180 degrees; a request for 90 differs by -90, is cut to -35 and comes
// out as 145.
uint32_t GestorMovimiento::LimitaAnguloVentana(uint32_t aAngulo, uint32_t aVentana) {
  const uint32_t aFuera = aVentana + kMedioGiro;
  int32_t iRelativo = int32_t(aAngulo - aFuera);
  if (iRelativo > kLimiteVentana) iRelativo = kLimiteVentana;
  if (iRelativo < -kLimiteVentana) iRelativo = -kLimiteVentana;
  return aFuera + uint32_t(iRelativo);
}

uint32_t GestorMovimiento::AnguloDesdeVentana(uint32_t aAngulo) const {
  const CBicho* pVentana = m_pBicho ? m_pBicho->m_pVentanaMirada : nullptr;
  return pVentana ? LimitaAnguloVentana(aAngulo, pVentana->m_aAngulo) : aAngulo;
}

int32_t GestorMovimiento::EligePuntoAlcanzable(std::span<const TDescriptorPos> puntos, int32_t* piElegido, float fVel,
                                               uint8_t bCorrer, int32_t /*iNoUsado*/, int32_t iMovilidad,
                                               int32_t iFlagsCamino) {
  if (!m_pPathTool) return 1;
  const int32_t i = m_pPathTool->EligePunto(puntos, fVel, iMovilidad, bCorrer, iFlagsCamino, m_fSeparacion);
  // An index outside the span counts as no reachable point. The caller's output is left untouched
  // then, and IrAlPuntoAlcanzable relies on this check when it indexes the span.
  if (i < 0 || size_t(i) >= puntos.size()) return 1;
  if (piElegido) *piElegido = i;
  return 0;
}

int32_t GestorMovimiento::IrAlPuntoAlcanzable(std::span<const TDescriptorPos> puntos, int32_t* piElegido, float fVel,
                                              uint8_t bCorrer, int32_t iPostura, int32_t iMovilidad,
                                              int32_t iFlagsCamino) {
  int32_t iElegido = -1;
  if (EligePuntoAlcanzable(puntos, &iElegido, fVel, bCorrer, 0, iMovilidad, iFlagsCamino) != 0) return 1;
  if (piElegido) *piElegido = iElegido;
  return IrAPunto(puntos[size_t(iElegido)], fVel, bCorrer, iPostura, 0, iMovilidad, iFlagsCamino);
}

// Common to the three hooking orders, and called after CambiaSecuencia but before Ejecuta. With a
// null position only the position and the slow-turn field are written; destination, posture object
// and angle keep their earlier values.
void GestorMovimiento::PreparaEnganche(CPosPredef* pPos) {
  m_pPosicion = pPos;
  m_iGiroLento = 0;
  if (!pPos) return;  // ReservaPosicion refuses it
  m_Destino = pPos->m_Pos;
  // The cast is unchecked, so the position's transfer must be a CBicho or null. When there is one,
  // its heading limits the angle as a window's would.
  m_pObjetoPostura = static_cast<CBicho*>(pPos->m_pTransfer);
  m_aAngulo = uint32_t(pPos->m_aAngulo);
  if (m_pObjetoPostura) m_aAngulo = LimitaAnguloVentana(m_aAngulo, m_pObjetoPostura->m_aAngulo);
}

int32_t GestorMovimiento::EngancharPosicion(CPosPredef* pPos, float fVel, uint8_t bCorrer, int32_t iPostura,
                                            int32_t iMovilidad, int32_t iFlagsCamino) {
  // A unit already on the exact spot skips the walk, and the walking parameters are then neither
  // needed nor stored. A null position takes the walking sequence.
  const bool bYaEsta = pPos && m_pBicho && MismaPosicionGestor(m_pBicho->m_Pos, pPos->m_Pos);
  CambiaSecuencia(bYaEsta ? ENGANCHAR_POS : IR_Y_ENGANCHAR_POS);
  PreparaEnganche(pPos);
  if (!bYaEsta) {
    m_fVelocidad = fVel;
    m_bCorrer = bCorrer;
    m_iPostura = iPostura;
    m_iMovilidad = iMovilidad;
    m_iFlagsCamino = iFlagsCamino;
    m_bLlegada = 0;
  }
  Ejecuta();
  return ResultadoOrden();
}

int32_t GestorMovimiento::EngancharPos(CPosPredef* pPos) {
  CambiaSecuencia(ENGANCHAR_POS);
  PreparaEnganche(pPos);
  Ejecuta();
  return ResultadoOrden();
}

// The posture taken at once is the position's own (the manager's posture field holds whatever an
// earlier order left there).
int32_t GestorMovimiento::EngancharASaco(CPosPredef* pPos) {
  CambiaSecuencia(ENGANCHAR_A_SACO);
  PreparaEnganche(pPos);
  // Must come before Ejecuta, or the sequence would run with the posture of an earlier order.
  if (pPos) m_iPostura = pPos->m_iEstadoLogico;
  Ejecuta();
  return ResultadoOrden();
}
