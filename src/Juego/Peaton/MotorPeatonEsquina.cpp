// Standing with the back to a wall: posted at a corner, peeking out past it and hiding again
// (timed half turns), and pressed against a solid side, walking sideways along it.
#include <cmath>
#include <cstdio>

#include <algorithm>

#include "Base/MatematicaDet.h"
#include "Juego/Geometria/AutoTransfers.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/TraceLine.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/MotorPeaton_local.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/CentradoVisor.h"

using peaton::GRADO;

namespace {

// Gap left between the unit and the wall line, shared by the first placing against a side and by
// each step along it.
constexpr float kSeparacionPared = 0.1f;
// Angles are 32-bit and wrap at a full turn, so half a turn is the top bit and unsigned sums need
// no normalising.
constexpr uint32_t kMediaVuelta = 0x80000000u;

// Slots of m_aiSecEsquina. The caller of ApostateEnEsquina picks the sequences, so the later
// corner orders look them up here.
enum { SEC_ASOMARSE = 0, SEC_ESCONDERSE = 1, SEC_ASOMADO = 2, SEC_APOSTADO = 3 };

// A null side and a side without a neighbour give the same NULA text, so this can run before the
// order checks its side.
void TextoLado(char* sz, size_t n, const char* szOrden, const CLadoSector* l) {
  if (l && l->m_pVecino)
    std::snprintf(sz, n, "%s Par:%i->%i \t\t\t\t", szOrden, peaton::IdSector(l->m_pSector),
                  peaton::IdSector(l->m_pVecino));
  else
    std::snprintf(sz, n, "%s Par: NULA \t\t\t\t", szOrden);
}

}  // namespace

// The unit with its back to the side, just inside its sector; the wall angle (the side's normal).
uint32_t MotorPeaton::EspaldaALado(CLadoSector* l) {
  CBicho& b = *m_pBicho;
  CSector* s = l->m_pSector;
  const TVector2 a{l->m_pPunto1->x, l->m_pPunto1->y};
  const float dd = l->m_fDx * l->m_fDx + l->m_fDy * l->m_fDy;
  // Foot of the perpendicular on the side's line. t is not clamped, so the foot may lie beyond
  // either end; a side of no length gives its first point.
  const float t = dd > 0.0f ? ((b.m_Pos.vPos.x - a.x) * l->m_fDx + (b.m_Pos.vPos.y - a.y) * l->m_fDy) / dd : 0.0f;
  const TVector2 F{a.x + t * l->m_fDx, a.y + t * l->m_fDy};
  const float nl = std::sqrt(dd);
  // The normal points to the left of the side's direction, where the sector's inside lies: a side
  // running (10, 0) gives (0, 1).
  const TVector2 n = nl > 0.0f ? TVector2{-l->m_fDy / nl, l->m_fDx / nl} : TVector2{0, 0};
  float k = kSeparacionPared;
  if (!s->ContienePunto2D({F.x + k * n.x, F.y + k * n.y})) {
    // Half the way to where the normal leaves the sector.
    float lo = 0.0f, hi = kSeparacionPared;
    // Bisection: lo keeps the deepest offset found inside, hi one found outside. Twenty halvings
    // bring 0.1 down to about 1e-7. If no tested offset is inside, lo stays 0 and the unit ends on
    // the line itself.
    for (int i = 0; i < 20; ++i) {
      const float m = 0.5f * (lo + hi);
      if (s->ContienePunto2D({F.x + m * n.x, F.y + m * n.y})) lo = m;
      else hi = m;
    }
    // With the sector ending 0.04 along the normal, the unit stands at 0.02, clear of both limits.
    k = 0.5f * lo;
  }
  const TVector2 P{F.x + k * n.x, F.y + k * n.y};
  m_ptActual.vPos = {P.x, P.y, s->GetAltura(P.x, P.y)};
  m_ptActual.pSector = s;
  m_ptActual.vVel = {0, 0};
  // The unit is moved here, before any turning, so callers can read its final place from m_Pos
  // straight afterwards.
  AplicaCandidato();
  // Angle of the normal (-dy, dx), with dx passed as the sine part: a side along +x gives a
  // quarter turn, looking away from the wall.
  return det::angle_from_atan2(double(l->m_fDx), double(-l->m_fDy));
}

// ---- The corner ----

void MotorPeaton::ApostateEnEsquina(CLadoSector* pLado, intptr_t iGiroPositivo, intptr_t iSecAsomarse,
                                    intptr_t iSecEsconderse, intptr_t iSecAsomado, intptr_t iSecApostado) {
  if (!m_pBicho) return;
  char sz[TAM_TEXTO_HISTORIAL];
  TextoLado(sz, sizeof sz, "ApostateEnEsquina:", pLado);
  if (!Prologo(sz)) return;
  // A corner needs a side that opens onto a neighbour, whereas PegatePared asks for a solid one.
  if (!pLado || !pLado->m_pVecino || !pLado->m_pSector || m_eActividad != ACTIVIDAD_HORIZONTAL) return FallaOrden();
  m_bEsquinaFlag = iGiroPositivo ? 1 : 0;
  m_aiSecEsquina[SEC_ASOMARSE] = int32_t(iSecAsomarse);
  m_aiSecEsquina[SEC_ESCONDERSE] = int32_t(iSecEsconderse);
  m_aiSecEsquina[SEC_ASOMADO] = int32_t(iSecAsomado);
  m_aiSecEsquina[SEC_APOSTADO] = int32_t(iSecApostado);
  m_pLadoPared = pLado;
  const uint32_t aPared = EspaldaALado(pLado);
  CBicho& b = *m_pBicho;
  // Within one GRADO the turn is skipped and the order completes at once; otherwise TickEspaldando
  // turns the unit and calls Apostado.
  if (peaton::AbsDif(aPared, b.m_aAngulo) > GRADO) {
    m_iPasoGiro = m_iVelAngularMax;
    m_iAnguloDeseado = aPared;
    PasaAEncarando(STIN_ESPALDANDO_ESQUINA);
    PonPoseGiro(aPared);
    m_eEstadoOrden = EJECUTANDO;
  } else {
    Apostado();
  }
  // The place to come back to after peeking. It must be read after EspaldaALado has moved the
  // unit, and it holds for both branches because turning does not shift it.
  m_vPosEsquina = b.m_Pos.vPos;
  m_pSectorPared = b.m_Pos.pSector;
}

// Common end of posting, reached directly or after the turn. A unit with m_bPalmando set keeps its
// current sequence.
void MotorPeaton::Apostado() {
  SetEstadoInterno(STIN_APOSTADO_ESQUINA);
  if (!m_bPalmando) m_peticion.SetSecLibre(m_aiSecEsquina[SEC_APOSTADO]);
  m_pBicho->m_eEstadoFisico = FST_APOSTADO_ESQUINA;
  CumpleOrden();
}

// Serves both the corner and the wall: the internal state tells which order began the turn and so
// which pose ends it.
void MotorPeaton::TickEspaldando() {
  PasoDeGiro(m_iPasoGiro);
  const bool bEncarado = peaton::AbsDif(m_ptActual.aAngulo, m_iAnguloDeseado) <= GRADO;
  // The angle is applied before leaving on the last tick too, so the final bit of turn is not
  // lost.
  AplicaAngulo();
  if (!bEncarado) return;
  QuitaPoseGiro();
  if (m_eEstadoInterno == STIN_ESPALDANDO_ESQUINA) return Apostado();
  m_pBicho->m_eEstadoFisico = FST_PEGADO_PARED;
  PegadoDetenido();
}

// A timed half turn: the per-tick step and turn, the timer at the sequence's frames.
void MotorPeaton::EmpiezaTransicionEsquina(int32_t eEstado, int32_t iSecuencia, TVector2 vTotal, bool bPositivo) {
  SetEstadoInterno(eEstado);
  PonSecuenciaLibre(iSecuencia, -1);
  // PonSecuenciaLibre has just set the tick count; the minimum of 1 avoids dividing by zero for a
  // sequence without frames.
  const float N = float(std::max(1u, m_iTicksEstado));
  m_vDireccion = {vTotal.x / N, vTotal.y / N};
  // With 16 ticks each step turns 0x08000000, and a shift of 32 units advances 2 per tick. The
  // integer division drops a remainder when N does not divide the half turn.
  const uint32_t aPaso = uint32_t(int64_t(kMediaVuelta) / int64_t(N));
  // The unsigned negation is the same step in the opposite sense, modulo a full turn.
  m_aPasoEsquina = bPositivo ? aPaso : 0u - aPaso;
  m_eEstadoOrden = EJECUTANDO;
}

// Accepted just from the posted state; in another state the call returns without failing the order
// in course, though the pending failure is already cleared.
void MotorPeaton::AsomateEsquina() {
  if (!m_pBicho || m_bPalmando) return;
  m_bFalloPendiente = 0;
  if (m_eActividad != ACTIVIDAD_ESQUINA || m_eEstadoInterno != STIN_APOSTADO_ESQUINA) return;
  ComienzaOrdenHistorial("AsomateEsquina:\t\t\t\t\t");
  CBicho& b = *m_pBicho;
  int32_t aGen = 0;
  float d = 0, dz = 0;
  const int32_t iAsomado = m_aiSecEsquina[SEC_ASOMADO];
  // The peeking pose's own offset says how far to move. Without that sequence d stays 0 and the
  // unit turns on the spot.
  if (b.Anim_TieneSecuencia(iAsomado)) b.Anim_GetPosRelGen(iAsomado, aGen, d, dz);
  float c = 0, s = 0;
  // The offset is relative to the unit, so its angle is added to the facing before it becomes a
  // world direction.
  det::cos_sin_float(b.m_aAngulo + uint32_t(aGen), c, s);
  EmpiezaTransicionEsquina(STIN_ASOMANDOSE_ESQUINA, m_aiSecEsquina[SEC_ASOMARSE], {c * d, s * d}, m_bEsquinaFlag != 0);
}

void MotorPeaton::EscondeteEsquina() {
  if (!m_pBicho || m_bPalmando) return;
  m_bFalloPendiente = 0;
  if (m_eActividad != ACTIVIDAD_ESQUINA || m_eEstadoInterno != STIN_ASOMADO_ESQUINA) return;
  ComienzaOrdenHistorial("EscondeteEsquina:\t\t\t\t\t");
  const TVector3& p = m_pBicho->m_Pos.vPos;
  // Aims from where the unit really stands, which may be short of the full peek, back to the saved
  // place. The turn sense is the reverse of the one used to peek.
  EmpiezaTransicionEsquina(STIN_APOSTANDOSE_ESQUINA, m_aiSecEsquina[SEC_ESCONDERSE],
                           {m_vPosEsquina.x - p.x, m_vPosEsquina.y - p.y}, m_bEsquinaFlag == 0);
}

void MotorPeaton::TickTransicionEsquina() {
  CBicho& b = *m_pBicho;
  if (CuentaAtras()) {
    if (m_eEstadoInterno == STIN_ASOMANDOSE_ESQUINA) {
      SetEstadoInterno(STIN_ASOMADO_ESQUINA);
      if (!m_bPalmando) m_peticion.SetSecLibre(m_aiSecEsquina[SEC_ASOMADO]);
    } else {
      SetEstadoInterno(STIN_APOSTADO_ESQUINA);
      if (!m_bPalmando) m_peticion.SetSecLibre(m_aiSecEsquina[SEC_APOSTADO]);
      b.m_eEstadoFisico = FST_APOSTADO_ESQUINA;
      // Setting the saved place exactly removes rounding from the steps and any distance lost to
      // blocked ticks, so repeated peeks do not drift.
      if (m_pSectorPared) ColocaEn(m_vPosEsquina, m_pSectorPared);
    }
    CumpleOrden();
    return;
  }
  const TVector3& p = b.m_Pos.vPos;
  m_ptActual.vPos = {p.x + m_vDireccion.x, p.y + m_vDireccion.y, p.z};
  CSector* s = b.m_Pos.pSector;
  // The search starts from the current sector because the step may cross the opening; the height
  // is then taken from the sector found.
  m_ptActual.pSector = s && s->m_pMapa ? s->m_pMapa->BuscaSectorDesde(p, m_ptActual.vPos.x, m_ptActual.vPos.y, p.z, s)
                                       : nullptr;
  if (m_ptActual.pSector) m_ptActual.vPos.z = m_ptActual.pSector->GetAltura(m_ptActual.vPos.x, m_ptActual.vPos.y);
  m_ptActual.aAngulo = b.m_aAngulo + m_aPasoEsquina;
  m_ptActual.aVelAngular = m_aPasoEsquina;
  m_ptActual.vVel = m_vDireccion;
  // A blocked tick drops both the move and the turn without failing the order. The countdown goes
  // on, so the transition still ends on time.
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return;
  AplicaCandidato();
  AplicaAngulo();
}

void MotorPeaton::DesapostateDeEsquina() {
  if (!m_pBicho || m_bPalmando) return;
  m_bFalloPendiente = 0;
  // Unlike peeking and hiding, leaving a corner the unit is not at counts as a failed order.
  if (m_eActividad != ACTIVIDAD_ESQUINA) return FallaOrden();
  SetEstadoInterno(STIN_SIN_HACER_NADA);
  m_vVelocidad = {0, 0};
  m_fVelZ = 0;
  // ApostateEnEsquina and PegatePared both refuse a unit whose activity is not horizontal, so it
  // has to be restored here.
  m_eActividad = ACTIVIDAD_HORIZONTAL;
  m_pBicho->m_eEstadoFisico = FST_ANDANDO;
  PonPoseAvance();
  ComienzaOrdenHistorial("DespegatePared:\t\t\t\t\t");
  CumpleOrden();
}

// ---- Pressed against a wall ----

void MotorPeaton::PegatePared(CLadoSector* pLado) {
  if (!m_pBicho) return;
  char sz[TAM_TEXTO_HISTORIAL];
  TextoLado(sz, sizeof sz, "PegatePared:", pLado);
  if (!Prologo(sz)) return;
  // The side must be solid, since the walk along the wall starts from it.
  if (!pLado || !pLado->EsSolida() || !pLado->m_pSector || m_eActividad != ACTIVIDAD_HORIZONTAL) return FallaOrden();
  m_pLadoPared = pLado;
  const uint32_t aPared = EspaldaALado(pLado);
  if (peaton::AbsDif(aPared, m_pBicho->m_aAngulo) > GRADO) {
    m_iPasoGiro = m_iVelAngularMax;
    m_iAnguloDeseado = aPared;
    PasaAEncarando(STIN_ESPALDANDO_PEGADO_PARED);
    PonPoseGiro(aPared);
    m_eEstadoOrden = EJECUTANDO;
    return;
  }
  m_pBicho->m_eEstadoFisico = FST_PEGADO_PARED;
  PegadoDetenido();
}

// Reached on pressing, after the turn and at the end of a walk, so it clears the advance request
// and completes whichever order was running. DespegatePared gives back the permission to step
// aside that is removed here.
void MotorPeaton::PegadoDetenido() {
  SetEstadoInterno(STIN_PEGADO_PARED_DETENIDO);
  m_bPuedeApartarse = 0;
  m_peticion.SetAvance(0);
  m_peticion.SetQuieto(6);
  m_pBicho->m_eEstadoFisico = FST_PEGADO_PARED;
  CumpleOrden();
}

void MotorPeaton::DespegatePared() {
  if (!m_pBicho || m_bPalmando) return;
  m_bFalloPendiente = 0;
  // Ignored without a failure when the unit is not pressed against a wall.
  if (m_eActividad != ACTIVIDAD_PEGADO_PARED) return;
  ComienzaOrdenHistorial("DespegatePared:\t\t\t\t\t");
  m_eActividad = ACTIVIDAD_HORIZONTAL;
  m_pBicho->m_eEstadoFisico = FST_ANDANDO;
  SetEstadoInterno(STIN_SIN_HACER_NADA);
  PonPoseQuieto();
  m_bPuedeApartarse = 1;
  m_bDerribandoPuerta = 0;
  m_vVelocidad = {0, 0};
  m_fVelZ = 0;
  CumpleOrden();
}

// ---- Walking pressed against the wall ----

namespace {

// Unit vector from the side's first point to its second, e.g. (3, 4) gives (0.6, 0.8); a side of
// no length gives zero, not a division by zero.
TVector2 DireccionLado(const CLadoSector& l) {
  const float n = std::sqrt(l.m_fDx * l.m_fDx + l.m_fDy * l.m_fDy);
  return n > 0.0f ? TVector2{l.m_fDx / n, l.m_fDy / n} : TVector2{0, 0};
}

// The line parameter of p on the side (0 for a side of no length).
float ParametroLado(const CLadoSector& l, TVector2 p) {
  const float dd = l.m_fDx * l.m_fDx + l.m_fDy * l.m_fDy;
  // A side from (0, 0) to (10, 0) gives 1.2 for the point (12, 3): above 1 is past the second
  // point, below 0 before the first.
  return dd > 0.0f ? ((p.x - l.m_pPunto1->x) * l.m_fDx + (p.y - l.m_pPunto1->y) * l.m_fDy) / dd : 0.0f;
}

// Projects on the endless line, so the result can lie outside the side.
TVector2 ProyeccionLado(const CLadoSector& l, TVector2 p) {
  const float t = ParametroLado(l, p);
  return {l.m_pPunto1->x + t * l.m_fDx, l.m_pPunto1->y + t * l.m_fDy};
}

// The destination lies on the left of the side's line.
uint8_t DestinoALaIzquierda(const CLadoSector& l, const TVector3& d) {
  // Sign of the cross product; a point exactly on the line counts as left.
  return l.m_fDx * (d.y - l.m_pPunto1->y) - l.m_fDy * (d.x - l.m_pPunto1->x) >= 0.0f ? 1 : 0;
}

CLadoSector* LadoVecino(CLadoSector* l, bool bSiguiente) {
  CSector* s = l->m_pSector;
  if (!s || s->m_nLados == 0) return nullptr;
  // The index comes from pointer arithmetic, so l must be an element of its own sector's side
  // array. Adding n before subtracting 1 keeps the unsigned index from wrapping: with 4 sides, the
  // one before 0 is 3.
  const uint32_t i = uint32_t(l - s->m_pLados), n = s->m_nLados;
  return &s->m_pLados[bSiguiente ? (i + 1) % n : (i + n - 1) % n];
}

}  // namespace

TVector2 MotorPeaton::MovimientoPared() const {
  const TVector2 d = DireccionLado(*m_pLadoPared);
  // The vector has length 1, which sets the walking speed at one unit per tick.
  return m_bLadoPared ? d : TVector2{-d.x, -d.y};
}

void MotorPeaton::GotoPegadoPared(const TVector3& P) {
  if (!m_pBicho) return;
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "GotoPegadoPared:\t\tx=%4.1f y=%4.1f z=%4.1f\t", double(P.x), double(P.y), double(P.z));
  if (!Prologo(sz)) return;
  if (m_eActividad != ACTIVIDAD_PEGADO_PARED || !m_pLadoPared || !m_pLadoPared->m_pSector) return FallaOrden();
  const CLadoSector& l = *m_pLadoPared;
  const TVector3& u = m_pBicho->m_Pos.vPos;
  // The sign of the destination's offset along the side picks the direction; a destination
  // straight ahead of the wall gives 0, against the side's direction.
  m_bLadoPared = (P.x - u.x) * l.m_fDx + (P.y - u.y) * l.m_fDy > 0.0f ? 1 : 0;
  m_vDestino = P;
  m_bParedFlag = DestinoALaIzquierda(l, P);
  const TVector2 d = DireccionLado(l);
  m_iAnguloDeseado = det::angle_from_atan2(double(d.x), double(-d.y));
  const TVector2 f = ProyeccionLado(l, {u.x, u.y});
  // While walking, m_vPosEsquina holds the unit's foot on the wall line instead of the corner's
  // place. PasoPared advances it from tick to tick.
  m_vPosEsquina = {f.x, f.y, u.z};
  SetEstadoInterno(STIN_PEGADO_PARED_ANDANDO);
  m_peticion.SetQuieto(0);
  m_peticion.SetAvance(m_bLadoPared ? 10 : 11);
  m_eEstadoOrden = EJECUTANDO;
}

// One unit along the wall, round the sector's corners and through its openings; the candidate
// without a sector when the way is lost.
void MotorPeaton::PasoPared() {
  CBicho& b = *m_pBicho;
  // Cleared first so that each early return below leaves a candidate without a sector.
  m_ptActual.pSector = nullptr;
  m_ptActual.vVel = {0, 0};
  const TVector2 mov = MovimientoPared();
  const TVector2 T{m_vPosEsquina.x + mov.x, m_vPosEsquina.y + mov.y};
  CLadoSector* S = m_pLadoPared;
  const CSector* O = S->m_pSector;
  bool bElegido = false;
  // Bounded: a walk that finds no wall in twice the sector's sides has lost its way.
  for (uint32_t k = 0, n = 2 * O->m_nLados; k < n && !bElegido; ++k) {
    CLadoSector* pNuevo = nullptr;
    if (S->EsSolida()) {
      const float t = ParametroLado(*S, T);
      // The target falls within this side, so it is the wall to follow. A side of no length has t
      // = 0 and is accepted too.
      if (t == 0.0f || !std::isfinite(t) || (t >= 0.0f && t <= 1.0f)) {
        bElegido = true;
        break;
      }
      pNuevo = LadoVecino(S, t > 1.0f);
      // When the target lies behind the end opposite to the walk, the neighbour is taken without
      // testing it. At a sharp corner the two sides would otherwise send the search back and forth
      // until the bound.
      bElegido = (t > 1.0f && !m_bLadoPared) || (t < 0.0f && m_bLadoPared);
    } else {
      if (!S->m_pGemelo) return;
      // Through an opening the wall goes on beside its twin. Twins run in opposite directions, so
      // the twin's next side starts at the corner reached first when walking forwards.
      pNuevo = LadoVecino(S->m_pGemelo, m_bLadoPared != 0);
    }
    if (!pNuevo) return;
    S = pNuevo;
    // A side that opens back into the starting sector would lead the unit round in a circle, so
    // the way counts as lost.
    if (S->m_pVecino == O) return;
  }
  if (!bElegido) return;
  m_pLadoPared = S;
  const TVector2 dir = DireccionLado(*S);
  // The wall may have changed at a corner, so the wanted facing is renewed for the turn step that
  // follows in the tick.
  m_iAnguloDeseado = det::angle_from_atan2(double(dir.x), double(-dir.y));
  const TVector2 off{-dir.y * kSeparacionPared, dir.x * kSeparacionPared};
  TVector2 f = ProyeccionLado(*S, T);
  CSector* pPropio = S->m_pSector;
  const float m0 = DistanciaASalidaSector(pPropio, f, off, nullptr);
  if (!(m0 > 0.0f)) return;
  // In a narrow spot the gap shrinks to stay inside: m0 = 0.5 gives 0.475 of the 0.1 offset, while
  // 1 or more gives the full offset.
  const float m = std::min(1.0f, m0 < 1.0f ? m0 * 0.95f : m0);
  const TVector3& u = b.m_Pos.vPos;
  TVector3 c{f.x + m * off.x, f.y + m * off.y, u.z};
  CSector* pFin = nullptr;
  TVector3 parada = c;
  if (!TrazaLineaTransitable(u, c, b.m_Pos.pSector, 10.0f, 10.0f, &pFin, &parada)) c = parada;
  if (!pFin) return;
  // The trace may have stopped short, so the foot is taken again from the point reached; otherwise
  // it would run ahead of the unit.
  f = ProyeccionLado(*S, {c.x, c.y});
  m_vPosEsquina = {f.x, f.y, u.z};
  m_ptActual.vPos = {c.x, c.y, pFin->GetAltura(c.x, c.y)};
  m_ptActual.pSector = pFin;
  m_ptActual.vVel = {c.x - u.x, c.y - u.y};
}

void MotorPeaton::TickPegadoParedAndando() {
  CBicho& b = *m_pBicho;
  if (!m_pLadoPared || !m_pLadoPared->m_pSector) return FallaOrden();
  // Copied before PasoPared overwrites the foot, for the distance comparison below.
  const TVector2 antes{m_vPosEsquina.x, m_vPosEsquina.y};
  PasoPared();
  PasoDeGiro(m_iPasoGiro);
  // The left-hand test depends on the side's line, so it is repeated when the step enters another
  // sector.
  if (m_ptActual.pSector != b.m_Pos.pSector) m_bParedFlag = DestinoALaIzquierda(*m_pLadoPared, m_vDestino);
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return FallaOrden();
  const auto d2 = [&](TVector2 p) {
    const float dx = m_vDestino.x - p.x, dy = m_vDestino.y - p.y;
    return dx * dx + dy * dy;
  };
  const float dNuevo = d2({m_vPosEsquina.x, m_vPosEsquina.y}), dViejo = d2(antes);
  // Stops within 2 units of the destination (the distances are squared), or when moving away from
  // one on the left of the wall. With the destination behind the wall, moving away is allowed,
  // since going round may need it. The candidate step is not applied on stopping.
  if (dNuevo < 4.0f || (dNuevo > dViejo && m_bParedFlag)) return PegadoDetenido();
  CSector* pAntes = b.m_Pos.pSector;
  AplicaCandidato();
  AplicaAngulo();
  CSector* s = m_ptActual.pSector;
  // The transfer acts on entering its sector from an ordinary one, so a unit already inside one is
  // not sent again at each step. pAntes was read before AplicaCandidato changed the position.
  if (!s->EsAutoTransfer() || (pAntes && pAntes->EsAutoTransfer()) || !g_pMundo || !g_pMundo->m_pAutoTransfers) return;
  const TAutoTransfer* t = static_cast<const CAutoTransfers*>(g_pMundo->m_pAutoTransfers)->BuscaDeSector(s);
  if (!t || !t->pDestino) return;
  b.SetPosicion(t->vPosDest, t->pDestino, uint32_t(t->aAngDest));
  MueveVisorAPosSiSeleccionado(&b, t->vPosDest);
  // The wall followed so far stays behind at the old place, so the walk along it ends with the
  // transfer.
  SetModoAndar();
}
