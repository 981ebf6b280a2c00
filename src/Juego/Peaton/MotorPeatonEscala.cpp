// Ladders and climbable walls: facing the ladder or wall, getting on from below or from above,
// climbing at 2 a tick, getting off at the bottom or at the top (onto the upper floor, over the
// fence that tops a wall, or into the scenario a ladder leads to), stopping, reversing, peeking,
// letting go, and dying on the ladder. A ladder is a unit publishing a TInfoEscala; a wall is an
// ESCALABLE sector side.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Base/MatematicaDet.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/MotorPeaton_local.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/Geometria.h"

using peaton::GRADO;

namespace {

// In order: the height climbed per tick, the collision radius while climbing, the distance from
// the wall at which the climbing line runs, and how far past the top edge a unit steps off.
constexpr float kPasoEscalada = 2.0f, kRadioEscalando = 8.0f, kDistanciaPie = 12.0f, kDistanciaSalida = 22.0f;
constexpr float kAlturaValla = 67.82f, kAlturaAsomarse = 50.0f, kApiceValla = 35.99f;
// Advance and still codes of the climbing poses.
constexpr int32_t AV_SUBIR = 31, AV_SUBIR_MURO = 32, AV_BAJAR = 33, AV_BAJAR_MURO = 34, AV_ANTIGUO = 35;
// Poses for hanging still, on a ladder and on a wall.
constexpr int32_t QU_ESCALANDO = 10, QU_ESCALANDO_MURO = 11;
// Capability bits of the figure. Without CAP_MURO a wall is climbed without its sequences, in
// one-tick steps; without CAP_BUCLE_ESCALA the ladder uses the single advance AV_ANTIGUO in both
// directions.
constexpr uint32_t CAP_MURO = 16, CAP_BUCLE_ESCALA = 256;

// Stops at zero, so a count taken off twice cannot turn negative.
void Decrementa(int32_t& n) {
  if (n > 0) --n;
}

// The unit normal of a side, into its own sector.
TVector2 NormalLado(const CLadoSector& l) {
  const float n = std::sqrt(l.m_fDx * l.m_fDx + l.m_fDy * l.m_fDy);
  // The side's direction turned a quarter to the left and scaled to 1: (0, -10) gives (1, 0). A
  // side of no length gives (0, 0), and points offset along it stay where they are.
  return n > 0.0f ? TVector2{-l.m_fDy / n, l.m_fDx / n} : TVector2{0, 0};
}

// The point of the side's segment nearest to p; a side of no length gives its first point.
TVector2 PuntoMasCercanoEnLado(const CLadoSector& l, const TVector3& p) {
  TVector2 q = *l.m_pPunto1;
  if (l.m_fDx != 0.0f || l.m_fDy != 0.0f) PuntoMasCercanoEnSegmentoPos(&p, l.m_pPunto1, l.m_pPunto2, &q);
  return q;
}

// Facing the wall: against the side's normal.
uint32_t EncaraPared(const CLadoSector& l) { return det::angle_from_atan2(double(-l.m_fDx), double(l.m_fDy)); }

// The ladder unit that publishes the record, looked up in the world's units.
CBicho* BichoDeEscala(const TInfoEscala* pInfo) {
  if (!pInfo || !g_pMundo) return nullptr;
  const auto& l = g_pMundo->m_lBichos.m_Lista;
  for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
    IBicho* p = n->m_Elemento;
    // Matched by the address of the record, not its contents. A record that no unit in the world
    // publishes any more gives null, and the order then fails.
    if (p && InfoEscalaDe(p) == pInfo) return static_cast<CBicho*>(p);
  }
  return nullptr;
}

}  // namespace

// ---- Shared steps ----

TInfoEscala* MotorPeaton::InfoEscalaActual() const { return InfoEscalaDe(m_pEscala); }

// A timed step counts down; true the tick it ends (a step entered at 0 ends on its next tick).
bool MotorPeaton::CuentaAtras() {
  // Entered at 3 it gives false, false, true, so the step lasts three calls. Code that compares
  // m_iTicksEstado with m_iTickMitad must keep in mind whether it runs before or after this call.
  if (m_iTicksEstado > 1) {
    --m_iTicksEstado;
    return false;
  }
  m_iTicksEstado = 0;
  return true;
}

// The z of a sequence's general displacement; 0 when the figure lacks the sequence.
float MotorPeaton::PosRelGenZ(int32_t iSecuencia) const {
  if (!m_pBicho->Anim_TieneSecuencia(iSecuencia)) return 0.0f;
  int32_t a = 0;
  float d = 0, z = 0;
  m_pBicho->Anim_GetPosRelGen(iSecuencia, a, d, z);
  return z;
}

int32_t MotorPeaton::MarcaTiempo(int32_t iSecuencia) const {
  const CBicho& b = *m_pBicho;
  // A missing or negative mark gives 0. Callers that divide by the mark raise it to at least 1
  // themselves.
  return b.Anim_TieneMarcasTiempo(iSecuencia) ? std::max(0, b.Anim_GetMarcaTiempo(iSecuencia, nullptr)) : 0;
}

// A climbing sequence with its frame count as the timer; without it (a wall climbed by a figure
// without the wall sequences) a one-tick step.
void MotorPeaton::SecuenciaEscalada(int32_t iSecuencia, bool bConSecuencia) {
  if (bConSecuencia)
    PonSecuenciaLibre(iSecuencia, -1);
  else
    m_iTicksEstado = 1;
}

void MotorPeaton::DecrementaCuentaDireccion() {
  // Takes the unit off the count it was added to, chosen by m_bSubiendo. On a wall there is no
  // record and nothing is counted.
  if (TInfoEscala* e = InfoEscalaActual()) Decrementa(m_bSubiendo ? e->nSubiendo : e->nBajando);
}

void MotorPeaton::QuitaOverridesDibujo() {
  m_pBicho->Anim_LiberaPosicionVisual();
  m_pBicho->Anim_QuitaPosicionOrden();
}

// Every ending of a climb: back on the ground with the radius restored.
void MotorPeaton::TerminaEscalada(bool bCuenta) {
  // Undoes the narrow radius that SubeAEscalada or BajaPorValla set. An ending that skipped this
  // would leave the unit with the climbing radius on the ground.
  m_pBicho->Anim_SetRadioCilindro(m_fRadioVisual);
  if (bCuenta) DecrementaCuentaDireccion();
  m_eActividad = ACTIVIDAD_HORIZONTAL;
  PonPosturaDeSuelo();
  PonPoseQuieto();
  PasaAPuntoAlcanzado();
  CumpleOrdenHistorial();
}

// ---- Orders ----

void MotorPeaton::EscalaEscala(TInfoEscala* pInfo, int32_t iSigue) {
  if (!m_pBicho || !Prologo("EscalaEscala:\t\t\t\t\t\t")) return;
  CBicho* pEscala = BichoDeEscala(pInfo);
  // BichoDeEscala also gives null for a null record, so pInfo can be read from here on.
  if (m_eActividad != ACTIVIDAD_HORIZONTAL || !pEscala) return FallaOrden();
  // Has to come before the next test, because a window ladder has no wall side and would be
  // refused there.
  if (pInfo->bDesdeVentana) return EscalaEscalaVentana(pEscala, iSigue);
  if (!pInfo->pParedSubida || !pInfo->pParedSubida->m_pGemelo || !pInfo->pSecAlto || !pInfo->pSecBajo)
    return FallaOrden();
  CBicho& b = *m_pBicho;
  m_pEscala = pEscala;
  m_bSigueEscalando = iSigue ? 1 : 0;
  m_bSalidaPorValla = 0;
  const float z = b.m_Pos.vPos.z;
  // The unit is taken to stand on the floor nearer in height. With floors at 0 and 100, a unit at
  // 30 goes up (30 < 70); a tie at 50 goes down.
  m_bSubiendo = std::fabs(z - pInfo->pSecBajo->m_vCentro.z) < std::fabs(z - pInfo->pSecAlto->m_vCentro.z) ? 1 : 0;
  m_pLadoPared = pInfo->pParedSubida;
  // Prepared for any ladder that gets this far, though only BajaPorValla uses it. It must run now,
  // while the unit still stands where the jump will start.
  PreparaSaltoValla();
  // Down a ladder hung over a fence the unit on top looks out over the fence, towards the ladder.
  const TVector2 n = NormalLado(*m_pLadoPared);
  const bool bMiraFuera = pInfo->bSobreValla && !m_bSubiendo;
  EmpiezaEscalada(bMiraFuera ? det::angle_from_atan2(double(n.y), double(n.x)) : EncaraPared(*m_pLadoPared));
}

// The jump over the fence onto a ladder hung from it: from the unit to 12 beyond the side along
// its normal, an arc 35.99 high ending 67.82 / 4 lower, over the sequence's time mark.
void MotorPeaton::PreparaSaltoValla() {
  const CBicho& b = *m_pBicho;
  const CLadoSector& l = *m_pLadoPared;
  const TVector2 p = PuntoMasCercanoEnLado(l, b.m_Pos.vPos);
  const TVector2 n = NormalLado(l);
  const float dx = b.m_Pos.vPos.x - p.x, dy = b.m_Pos.vPos.y - p.y;
  // Length of the whole jump in plan: the unit's distance to the side plus 12 beyond it. Spread
  // over the jump's ticks it gives m_vDireccion, the step per tick.
  const float d = std::sqrt(dx * dx + dy * dy) + kDistanciaPie;
  const TVector2 v{n.x * d, n.y * d};
  // Half a turn from the direction of the jump, so the unit ends facing back at the ladder.
  m_iAnguloValla = det::angle_from_atan2(double(v.y), double(v.x)) + 0x80000000u;
  m_vDestino = {p.x + kDistanciaPie * n.x, p.y + kDistanciaPie * n.y, b.m_Pos.vPos.z - kAlturaValla};
  m_iTicksSalto = std::max(1, MarcaTiempo(SEC_INC_ESCALA_POR_VALLA));
  m_vDireccion = {v.x / float(m_iTicksSalto), v.y / float(m_iTicksSalto)};
  m_fZ0Salto = b.m_Pos.vPos.z;
  const float h = kApiceValla, c = -kAlturaValla * 0.25f;
  // Coefficients of z = z0 + A t^2 + B t for t from 0 to 1. With h = 35.99 and c = -16.955, B is
  // about 159.28 and A about -176.24: the arc peaks 35.99 above the start near t = 0.45 and ends
  // at A + B = -16.955.
  m_fBSalto = (std::sqrt((h - c) / h) + 1.0f) * 2.0f * h;
  m_fASalto = c - m_fBSalto;
}

void MotorPeaton::EscalaPared(CLadoSector* pLado) {
  if (!m_pBicho) return;
  // The text is built first because Prologo takes it, and it must cope with a null side or one
  // without a neighbour, which are refused only afterwards.
  char sz[TAM_TEXTO_HISTORIAL];
  if (pLado && pLado->m_pVecino)
    std::snprintf(sz, sizeof sz, "EscalaPared: Par:%i->%i \t\t\t\t", peaton::IdSector(pLado->m_pSector),
                  peaton::IdSector(pLado->m_pVecino));
  else
    std::snprintf(sz, sizeof sz, "EscalaPared: Par: NULA \t\t\t\t");
  if (!Prologo(sz)) return;
  if (m_eActividad != ACTIVIDAD_HORIZONTAL || !pLado || !pLado->EsEscalable() || !pLado->m_pGemelo ||
      !pLado->m_pVecino)
    return FallaOrden();
  m_bSigueEscalando = 0;
  m_pEscala = nullptr;
  // Swapped for its twin when the side leads down, so that from here on its own sector is the
  // lower floor and its neighbour the upper one. The direction, the heights and the exit point all
  // rest on this.
  m_pLadoPared = pLado->EsBajada() ? pLado->m_pGemelo : pLado;
  if (!m_pLadoPared->m_pVecino || !m_pLadoPared->m_pSector) return FallaOrden();
  // When the sector above cannot be walked on, the climb leaves over the fence instead of stepping
  // onto it.
  m_bSalidaPorValla = m_pLadoPared->m_pVecino->EsTransitable() ? 0 : 1;
  const float z = m_pBicho->m_Pos.vPos.z;
  // Same choice as for a ladder: up if the unit is nearer to the lower floor, down on a tie.
  m_bSubiendo = std::fabs(z - m_pLadoPared->m_pSector->m_vCentro.z) < std::fabs(z - m_pLadoPared->m_pVecino->m_vCentro.z)
                    ? 1
                    : 0;
  EmpiezaEscalada(EncaraPared(*m_pLadoPared));
}

// Facing first unless within a degree; then on at once.
void MotorPeaton::EmpiezaEscalada(uint32_t aRumbo) {
  m_ptActual.vVel = {0, 0};
  m_iPasoGiro = m_iVelAngularMax;
  m_eEstadoOrden = EJECUTANDO;
  if (peaton::AbsDif(aRumbo, m_pBicho->m_aAngulo) > GRADO) {
    m_iAnguloDeseado = aRumbo;
    // SubeAEscalada is then called from TickEncarandoEscalar, once the turn comes within a degree.
    PasaAEncarando(STIN_ENCARANDO_ESCALAR);
    PonPoseGiro(aRumbo);
    m_bCorriendo = 0;
    return;
  }
  m_iAnguloDeseado = aRumbo;
  SubeAEscalada();
}

// Where the climb runs and where it ends: the candidate at the foot of the climbing line, the
// top height, the end height of the current direction.
void MotorPeaton::PreparaEscalada() {
  if (const TInfoEscala* e = InfoEscalaActual(); e && e->bDesdeVentana) return PreparaEscaladaVentana(*e);
  CBicho& b = *m_pBicho;
  const CLadoSector& l = *m_pLadoPared;
  CSector* pPropio = l.m_pSector;
  TVector3 t{0, 0, 0};
  if (const TInfoEscala* e = InfoEscalaActual()) {
    t = e->PuntoBajo;
    // The climb stops short by the height the getting-off sequence adds. With the foot at 10, a
    // height of 100 and a sequence rising 30, it stops at 80. Over a fence the stop is 67.82 below
    // the top point.
    m_fAlturaSalida = e->bSobreValla ? e->PuntoAlto.z - kAlturaValla
                                     : e->Altura + e->PuntoBajo.z - PosRelGenZ(SEC_SAL_ESCALA_POR_ARRIBA);
    b.m_eEstadoFisico = FST_COGIENDO_ESCALA;
    // Going down, the unit keeps its own height if it shares the ladder's scenario. Otherwise its
    // z says nothing about this ladder and the ladder's top point is taken.
    if (!m_bSubiendo) t.z = m_pEscala->m_iEscenario == b.m_iEscenario ? b.m_Pos.vPos.z : e->PuntoAlto.z;
  } else {
    const TVector2 p = PuntoMasCercanoEnLado(l, b.m_Pos.vPos);
    const TVector2 n = NormalLado(l);
    t = {p.x + kDistanciaPie * n.x, p.y + kDistanciaPie * n.y, 0};
    // The ground is read at the offset point, so x and y must be set first.
    t.z = pPropio->GetAltura(t.x, t.y);
    const int32_t iSal = m_bSalidaPorValla ? SEC_SAL_MURO_POR_VALLA : SEC_SAL_MURO_POR_ARRIBA;
    m_fAlturaSalida = l.m_pVecino->GetAltura(p.x, p.y) - PosRelGenZ(iSal);
    b.m_eEstadoFisico = FST_COGIENDO_MURO;
    if (!m_bSubiendo) t.z = b.m_Pos.vPos.z;
  }
  // The x and y are the climbing line for both directions; only z differs, the exit height going
  // up or the floor going down. Turning round later changes this z alone.
  m_vDestino = {t.x, t.y, m_bSubiendo ? m_fAlturaSalida : pPropio->GetAltura(t.x, t.y)};
  m_ptActual.vPos = t;
  m_ptActual.pSector = pPropio;
}

void MotorPeaton::SubeAEscalada() {
  CBicho& b = *m_pBicho;
  // A climb restored from a record without its side cannot be got on (a window ladder has none:
  // it needs its lower floor).
  const TInfoEscala* pInfo = InfoEscalaActual();
  const bool bVentana = pInfo && pInfo->bDesdeVentana;
  if (bVentana ? !pInfo->pSecBajo : !m_pLadoPared || !m_pLadoPared->m_pSector || !m_pLadoPared->m_pVecino)
    return FallaOrden();
  if (TInfoEscala* e = InfoEscalaActual(); e && e->bSobreValla && !m_bSubiendo) return BajaPorValla(*e);
  PreparaEscalada();
  // PreparaEscalada only fills the candidate; this puts the unit on the climbing line before the
  // sequence starts.
  ColocaEn(m_ptActual.vPos, m_ptActual.pSector);
  QuitaPoseGiro();
  const bool bEscalera = m_pEscala != nullptr;
  const bool bMuro = (m_uCapacidades & CAP_MURO) != 0;
  const bool bMismoEscenario = bEscalera && m_pEscala->m_iEscenario == b.m_iEscenario;
  if (m_bSubiendo) {
    SetEstadoInterno(STIN_INCORPORANDOSE_ESCALAR);
    if (bEscalera)
      PonSecuenciaLibre(SEC_INC_ESCALA_DESDE_ABAJO, bMismoEscenario ? -1 : 0);
    else
      SecuenciaEscalada(SEC_INC_MURO_DESDE_ABAJO, bMuro);
  } else {
    SetEstadoInterno(STIN_DESENCARAMANDOSE_ESCALAR);
    if (bEscalera)
      PonSecuenciaLibre(SEC_INC_ESCALA_DESDE_ARRIBA, bMismoEscenario ? -1 : 0);
    else
      SecuenciaEscalada(SEC_INC_MURO_DESDE_ARRIBA, bMuro);
    // A descent is counted from the moment of getting on, an ascent only in
    // TickIncorporandoseEscalar, when the climb proper begins.
    if (TInfoEscala* e = InfoEscalaActual()) ++e->nBajando;
  }
  b.Anim_SetRadioCilindro(kRadioEscalando);
}

// Getting on from above a fence: the jump prepared by the order, the unit drawn where it stands.
void MotorPeaton::BajaPorValla(TInfoEscala& e) {
  CBicho& b = *m_pBicho;
  QuitaPoseGiro();
  b.Anim_SetRadioCilindro(kRadioEscalando);
  // The drawing stays put while the unit's real position follows the arc. The last tick of the
  // jump releases it; otherwise the figure would stay drawn on top of the fence.
  b.Anim_FijaPosicionVisual(b.m_Pos.vPos.x, b.m_Pos.vPos.y, b.m_Pos.vPos.z);
  SetEstadoInterno(STIN_DESENCARAMANDOSE_ESCALAR_POR_VALLA);
  b.m_eEstadoFisico = FST_SALTANDO_VALLA;
  PonSecuenciaLibre(SEC_INC_ESCALA_POR_VALLA, -1);
  // The timer value at which the arc stops. For a sequence of 30 ticks with the mark at 12 this is
  // 18, and the unit moves only while more than 18 ticks remain.
  m_iTickMitad = int32_t(m_iTicksEstado) - m_iTicksSalto;
  m_iTicksSaltoPasados = 0;
  // Written to the unit only at the end of the jump, so it does not turn in the air.
  m_iAnguloDeseado = m_iAnguloValla;
  ++e.nBajando;
}

void MotorPeaton::TickDesencaramandoseEscalarPorValla() {
  CBicho& b = *m_pBicho;
  // The timer goes down before it is compared. With 30 ticks and a limit of 18 the arc moves at 29
  // down to 19, eleven steps, and the landing below covers what is left.
  const bool bFin = CuentaAtras();
  ++m_iTicksSaltoPasados;
  if (!bFin) {
    if (int64_t(m_iTicksEstado) > int64_t(m_iTickMitad)) {
      const float t = float(m_iTicksSaltoPasados) / float(std::max(1, m_iTicksSalto));
      const TVector3& p = b.m_Pos.vPos;
      // The plan position grows from the unit's present one, while z is worked out from the
      // starting height, so the height does not gather rounding errors.
      m_ptActual.vPos = {p.x + m_vDireccion.x, p.y + m_vDireccion.y, m_fZ0Salto + m_fASalto * t * t + m_fBSalto * t};
      CSector* s = b.m_Pos.pSector;
      m_ptActual.pSector =
          s && s->m_pMapa ? s->m_pMapa->BuscaSectorDesde2D({p.x, p.y}, m_ptActual.vPos.x, m_ptActual.vPos.y, s) : nullptr;
      m_ptActual.vVel = {0, 0};
      m_fVelZ = m_ptActual.vPos.z - p.z;
      if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return FallaOrden();
    }
    // After the arc the candidate no longer changes, and committing it again holds the unit in
    // place until the sequence ends.
    if (m_ptActual.pSector) AplicaCandidato();
    return;
  }
  TInfoEscala* e = InfoEscalaActual();
  if (!e || !e->pSecBajo) return FallaOrden();
  // Must come before ColocaEn, which passes the unit's current angle on.
  b.m_aAngulo = m_iAnguloDeseado;
  m_ptActual.aAngulo = m_iAnguloDeseado;
  m_ptActual.vPos = m_vDestino;
  m_ptActual.pSector = e->pSecBajo;
  ColocaEn(m_vDestino, e->pSecBajo);
  b.Anim_SetRadioCilindro(m_fRadioVisual);
  b.Anim_LiberaPosicionVisual();
  ParaSecuenciaLibre();
  m_peticion.SetAvance((m_uCapacidades & CAP_BUCLE_ESCALA) ? AV_BAJAR : AV_ANTIGUO);
  b.m_eEstadoFisico = FST_ESCALANDO;
  // Until now this z was the landing height on the ladder; from here it is the floor, where
  // TickEscalando ends the descent.
  m_vDestino.z = e->pSecBajo->GetAltura(m_vDestino.x, m_vDestino.y);
  SetEstadoInterno(STIN_ESCALANDO);
}

void MotorPeaton::TickEncarandoEscalar() {
  PasoDeGiro(m_iPasoGiro);
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return FallaOrden();
  // Getting on before AplicaAngulo is harmless to the turn: the steps in between set the
  // candidate's position and sector but not its angle, which is then committed below.
  if (peaton::AbsDif(m_ptActual.aAngulo, m_iAnguloDeseado) < GRADO) SubeAEscalada();
  AplicaAngulo();
}

// ---- Getting on ----

void MotorPeaton::TickIncorporandoseEscalar() {
  if (!CuentaAtras()) return;
  CBicho& b = *m_pBicho;
  // Sube, Baja and DejaDeEscalar work only in this activity.
  m_eActividad = ACTIVIDAD_ESCALANDO;
  ParaSecuenciaLibre();
  TInfoEscala* e = InfoEscalaActual();
  // On a ladder, unless told to go on, the unit hangs still, is counted as stopped and has
  // fulfilled its order. A later Sube or Baja moves it. A wall has no such pause.
  if (e && !m_bSigueEscalando) {
    m_peticion.SetAvance(0);
    m_peticion.SetQuieto(QU_ESCALANDO);
    b.m_eEstadoFisico = FST_ESCALANDO;
    ++e->nParados;
    SetEstadoInterno(STIN_ESCALANDO_DETENIDO);
    m_bPuedeApartarse = 0;
    CumpleOrden();
    return;
  }
  if (e) {
    m_peticion.SetAvance((m_uCapacidades & CAP_BUCLE_ESCALA) ? AV_SUBIR : AV_ANTIGUO);
    b.m_eEstadoFisico = FST_ESCALANDO;
    ++e->nSubiendo;
  } else {
    m_peticion.SetAvance((m_uCapacidades & CAP_MURO) ? AV_SUBIR_MURO : 0);
    b.m_eEstadoFisico = FST_ESCALANDO_MURO;
  }
  SetEstadoInterno(STIN_ESCALANDO);
}

void MotorPeaton::TickDesencaramandoseEscalar() {
  CBicho& b = *m_pBicho;
  if (!CuentaAtras()) {
    const bool bEscalera = m_pEscala != nullptr;
    const int32_t iSec = bEscalera ? SEC_INC_ESCALA_DESDE_ARRIBA : SEC_INC_MURO_DESDE_ARRIBA;
    const bool bConSec = bEscalera || (m_uCapacidades & CAP_MURO);
    const float oz = bConSec ? PosRelGenZ(iSec) : 0.0f;
    // Spreads the sequence's height evenly over its ticks: -40 over 20 ticks is -2 a tick. The
    // floor of 1 avoids a division by zero for an empty sequence.
    const float F = float(std::max(1u, peaton::TicksDeFrames(b.Anim_GetNumFrames(iSec))));
    m_ptActual.vPos = b.m_Pos.vPos;
    m_ptActual.vPos.z += oz / F;
    m_ptActual.pSector = b.m_Pos.pSector;
    m_ptActual.vVel = {0, 0};
    // A blocked tick just loses its share of the movement; the timer runs on and the order does
    // not fail.
    if (!Colisiona(m_ptActual)) AplicaCandidato();
    return;
  }
  QuitaOverridesDibujo();
  ParaSecuenciaLibre();
  if (m_pEscala) {
    m_peticion.SetAvance((m_uCapacidades & CAP_BUCLE_ESCALA) ? AV_BAJAR : AV_ANTIGUO);
    b.m_eEstadoFisico = FST_ESCALANDO;
  } else {
    m_peticion.SetAvance((m_uCapacidades & CAP_MURO) ? AV_BAJAR_MURO : 0);
    b.m_eEstadoFisico = FST_ESCALANDO_MURO;
  }
  SetEstadoInterno(STIN_ESCALANDO);
}

// ---- Climbing ----

void MotorPeaton::PasoEscalada() {
  // Only z changes, straight along the climbing line and within the same sector. Nothing is
  // committed, so the caller has to test the candidate.
  const CBicho& b = *m_pBicho;
  m_fVelZ = m_bSubiendo ? kPasoEscalada : -kPasoEscalada;
  m_ptActual.vPos = {b.m_Pos.vPos.x, b.m_Pos.vPos.y, b.m_Pos.vPos.z + m_fVelZ};
  m_ptActual.pSector = b.m_Pos.pSector;
  m_ptActual.vVel = {0, 0};
}

void MotorPeaton::TickEscalando() {
  CBicho& b = *m_pBicho;
  PasoEscalada();
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return FallaOrden();
  const bool bEscalera = m_pEscala != nullptr;
  const bool bMuro = (m_uCapacidades & CAP_MURO) != 0;
  float& z = m_ptActual.vPos.z;
  // The last step lands exactly on the target. From 3 down to 0, z becomes 1, which is under 0 +
  // 2, and is set to 0.
  if (!m_bSubiendo && z < m_vDestino.z + kPasoEscalada) {
    z = m_vDestino.z;
    b.m_eEstadoFisico = bEscalera ? FST_SOLTANDO_ESCALA : FST_SOLTANDO_MURO;
    SetEstadoInterno(STIN_DESINCORPORANDOSE_ESCALAR);
    SecuenciaEscalada(bEscalera ? SEC_SAL_ESCALA_POR_ABAJO : SEC_SAL_MURO_POR_ABAJO, bEscalera || bMuro);
    // Half the sequence, when a ladder leading elsewhere changes scenario: 21 ticks give 10. A
    // one-tick step needs 1, because its half would be 0, a value the check before the countdown
    // never sees.
    m_iTickMitad = m_iTicksEstado == 1 ? 1 : int32_t(m_iTicksEstado / 2);
  } else if (m_bSubiendo && z > m_vDestino.z - kPasoEscalada) {
    z = m_vDestino.z;
    const TInfoEscala* e = InfoEscalaActual();
    if (e && e->bSobreValla) {
      b.Anim_SetRadioCilindro(kRadioEscalando);
      b.Anim_FijaPosicionVisual(m_ptActual.vPos.x, m_ptActual.vPos.y, e->PuntoAlto.z);
    }
    if (e && e->bDesdeVentana) {
      EntraVentanaDesdeEscala();
    } else if ((!bEscalera && m_bSalidaPorValla) || (e && e->bSobreValla)) {
      SetEstadoInterno(STIN_ENCARAMANDOSE_ESCALAR_VALLA);
      b.m_eEstadoFisico = FST_SALTANDO_VALLA;
      PonSecuenciaLibre(SEC_SAL_ESCALA_POR_VALLA, -1);
      const int32_t M = std::max(1, MarcaTiempo(SEC_SAL_ESCALA_POR_VALLA));
      // The timer value at which the rise ends: with 30 ticks and the mark at 20 it is 10. The
      // 67.82 of the fence is shared among the ticks up to the mark, here 3.391 each.
      m_iTickMitad = int32_t(m_iTicksEstado) - M;
      m_fVelZ = kAlturaValla / float(M);
    } else {
      const int32_t iSec = bEscalera ? SEC_SAL_ESCALA_POR_ARRIBA : SEC_SAL_MURO_POR_ARRIBA;
      const bool bConSec = bEscalera || bMuro;
      const float oz = bConSec ? PosRelGenZ(iSec) : 0.0f;
      b.m_eEstadoFisico = bEscalera ? FST_SOLTANDO_ESCALA : FST_SOLTANDO_MURO;
      // Drawn at the final height from the start, while the real z catches up by m_fVelZ a tick;
      // the sequence itself shows the rise.
      b.Anim_FijaPosicionVisual(m_ptActual.vPos.x, m_ptActual.vPos.y, m_vDestino.z + oz);
      SetEstadoInterno(STIN_ENCARAMANDOSE_ESCALAR);
      SecuenciaEscalada(iSec, bConSec);
      m_iTickMitad = m_iTicksEstado == 1 ? 1 : int32_t(m_iTicksEstado / 2);
      m_fVelZ = oz / float(std::max(1u, m_iTicksEstado));
    }
  }
  // Commits the step for all the branches, so the tick that changes state also moves the unit to
  // the end of the climb.
  AplicaCandidato();
}

void MotorPeaton::TickEscalandoParaAsomarse() {
  PasoEscalada();
  TInfoEscala* e = InfoEscalaActual();
  if (!e || !EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return FallaOrden();
  // Here m_vDestino.z is the peeking height set by SubeParaAsomarte, not the exit. On reaching it
  // the order is done and the unit passes from the climbing count to the stopped one.
  if (m_ptActual.vPos.z > m_vDestino.z - kPasoEscalada) {
    CumpleOrden();
    m_peticion.SetAvance(0);
    m_peticion.SetQuieto(QU_ESCALANDO);
    SetEstadoInterno(STIN_ESCALANDO_DETENIDO);
    m_bPuedeApartarse = 0;
    Decrementa(e->nSubiendo);
    ++e->nParados;
  }
  AplicaCandidato();
}

// ---- Getting off ----

void MotorPeaton::TickDesincorporandoseEscalar() {
  const TInfoEscala* e = InfoEscalaActual();
  // Tested before the countdown, so the timer still holds the ticks left. The change of state
  // keeps it from happening twice, and the remaining ticks are spent in the new scenario.
  if (int64_t(m_iTicksEstado) == int64_t(m_iTickMitad) && e && e->pSectorBajadaOtroEscenario) {
    SetEstadoInterno(STIN_DESINCORPORANDOSE_ESCALAR_OTRO_ESCENARIO);
    CambiaEscenarioEscalada(e->puntobajada, e->pSectorBajadaOtroEscenario, e->angulobajada, 0.0f);
    return;
  }
  if (!CuentaAtras()) return;
  TerminaEscalada(true);
  ParaSecuenciaLibre();
}

void MotorPeaton::CambiaEscenarioEscalada(const TVector3& v, CSector* pSector, uint32_t a, float fAtras) {
  CBicho& b = *m_pBicho;
  // The angle goes first because ColocaEn hands the unit's current one to SetPosicion.
  b.m_aAngulo = a;
  ColocaEn(v, pSector);
  float c = 0, s = 0;
  det::cos_sin_float(a, c, s);
  // Drawn fAtras behind the real position along the new heading: facing +x with 22, the figure
  // shows at x - 22 and its sequence carries it forward.
  b.Anim_FijaPosicionVisual(v.x - fAtras * c, v.y - fAtras * s, v.z);
}

// The end of a climb that changed scenario at its mid tick.
void MotorPeaton::TickFinEscaladaOtroEscenario() {
  if (!CuentaAtras()) return;
  const TInfoEscala* e = InfoEscalaActual();
  ParaSecuenciaLibre();
  QuitaOverridesDibujo();
  // Has to be read now, since TerminaEscalada changes the state that tells which end of the ladder
  // was left.
  const bool bArriba = m_eEstadoInterno == STIN_ENCARAMANDOSE_ESCALAR_OTRO_ESCENARIO;
  if (e) {
    // Committing the same point again settles the unit there once the drawing override is gone.
    m_ptActual.vPos = bArriba ? e->puntosubida : e->puntobajada;
    m_ptActual.pSector = bArriba ? e->pSectorSubidaOtroEscenario : e->pSectorBajadaOtroEscenario;
    m_ptActual.vVel = {0, 0};
    if (m_ptActual.pSector) AplicaCandidato();
  }
  TerminaEscalada(true);
}

void MotorPeaton::TickEncaramandoseEscalar() {
  const TInfoEscala* e = InfoEscalaActual();
  if (m_eEstadoInterno == STIN_ENCARAMANDOSE_ESCALAR && int64_t(m_iTicksEstado) == int64_t(m_iTickMitad) && e &&
      e->pSectorSubidaOtroEscenario) {
    SetEstadoInterno(STIN_ENCARAMANDOSE_ESCALAR_OTRO_ESCENARIO);
    CambiaEscenarioEscalada(e->puntosubida, e->pSectorSubidaOtroEscenario, e->angulosubida, kDistanciaSalida);
    return;
  }
  if (!CuentaAtras()) {
    const CBicho& b = *m_pBicho;
    m_ptActual.vPos = b.m_Pos.vPos;
    // The share per tick that TickEscalando worked out, so that the full height is gained by the
    // end of the sequence.
    m_ptActual.vPos.z += m_fVelZ;
    m_ptActual.pSector = b.m_Pos.pSector;
    m_ptActual.vVel = {0, 0};
    AplicaCandidato();
    return;
  }
  ParaSecuenciaLibre();
  FinEscaladaArriba();
}

// The point beyond the top edge on the upper floor; pulled back into the upper sector when it
// falls outside it.
bool MotorPeaton::PuntoSalidaArriba(TPoseMotor* pPose) const {
  const CBicho& b = *m_pBicho;
  const TInfoEscala* e = InfoEscalaActual();
  // In either case the side whose own sector is the upper floor, so its normal points away from
  // the edge and onto that floor.
  const CLadoSector* S = e ? e->pParedBajada : (m_pLadoPared ? m_pLadoPared->m_pGemelo : nullptr);
  if (!S || !S->m_pSector) return false;
  CSector* pAlto = S->m_pSector;
  const TVector2 n = NormalLado(*S);
  const TVector2 u{b.m_Pos.vPos.x, b.m_Pos.vPos.y};
  TVector2 t{u.x + kDistanciaSalida * n.x, u.y + kDistanciaSalida * n.y};
  if (!pAlto->ContienePunto2D(t)) {
    // The last point inside along the way out, by halving from the far end.
    float lo = 0.0f, hi = kDistanciaSalida;
    // After 24 halvings the interval is 22 / 2^24, about 0.0000013. The far end is then used, just
    // outside the border, and AcercaAlCentro brings it in.
    for (int i = 0; i < 24; ++i) {
      const float m = 0.5f * (lo + hi);
      if (pAlto->ContienePunto2D({u.x + m * n.x, u.y + m * n.y})) lo = m;
      else hi = m;
    }
    t = {u.x + hi * n.x, u.y + hi * n.y};
    pAlto->AcercaAlCentro(t);
  }
  pPose->vPos = {t.x, t.y, pAlto->GetAltura(t.x, t.y)};
  pPose->pSector = pAlto;
  // The step from the climbing line to the exit, left as the velocity that AplicaCandidato
  // records.
  pPose->vVel = {t.x - u.x, t.y - u.y};
  return true;
}

void MotorPeaton::FinEscaladaArriba() {
  QuitaOverridesDibujo();
  // Without an exit side the unit stays where the climb left it, but the climb still ends and the
  // radius comes back.
  if (PuntoSalidaArriba(&m_ptActual)) AplicaCandidato();
  TerminaEscalada(true);
}

// Leaving a wall over the fence that tops it: the rise, then at the mid tick the top exit point.
void MotorPeaton::TickEncaramandoseEscalarValla() {
  if (!CuentaAtras()) {
    const CBicho& b = *m_pBicho;
    // Above the mid tick the unit rises, on it it lands beyond the fence, and below it waits for
    // the sequence to end.
    if (int64_t(m_iTicksEstado) > int64_t(m_iTickMitad)) {
      m_ptActual.vPos = b.m_Pos.vPos;
      m_ptActual.vPos.z += m_fVelZ;
      m_ptActual.pSector = b.m_Pos.pSector;
      m_ptActual.vVel = {0, 0};
      AplicaCandidato();
    } else if (int64_t(m_iTicksEstado) == int64_t(m_iTickMitad)) {
      AterrizaTrasValla();
    }
    return;
  }
  // Catches a landing that never came. If the mark is as long as the sequence, say 20 of 20 ticks,
  // the mid tick is 0 and the comparison above never meets it, so the unit would end at the foot
  // side of the wall.
  if (m_pBicho->m_Pos.pSector == (m_pLadoPared ? m_pLadoPared->m_pSector : nullptr)) AterrizaTrasValla();
  if (TInfoEscala* e = InfoEscalaActual()) Decrementa(e->nSubiendo);
  ParaSecuenciaLibre();
  m_pBicho->Anim_SetRadioCilindro(m_fRadioVisual);
  m_eActividad = ACTIVIDAD_HORIZONTAL;
  PonPosturaDeSuelo();
  PonPoseQuieto();
  PasaAPuntoAlcanzado();
  CumpleOrdenHistorial();
  m_pBicho->Anim_LiberaPosicionVisual();
  m_bPuedeApartarse = 1;
}

void MotorPeaton::AterrizaTrasValla() {
  // A ladder lands on its own top point, with z taken from the floor there. A wall, or a ladder
  // without an upper sector, uses the exit point, and with none the unit does not move.
  if (const TInfoEscala* e = InfoEscalaActual(); e && e->pSecAlto) {
    m_ptActual.vPos = e->PuntoAlto;
    m_ptActual.pSector = e->pSecAlto;
    m_ptActual.vPos.z = e->pSecAlto->GetAltura(e->PuntoAlto.x, e->PuntoAlto.y);
  } else if (!PuntoSalidaArriba(&m_ptActual)) {
    return;
  }
  AplicaCandidato();
}

// ---- Orders on the ladder ----

void MotorPeaton::HistorialEscala(const char* szOrden) {
  char sz[TAM_TEXTO_HISTORIAL];
  if (m_pEscala)
    std::snprintf(sz, sizeof sz, "%s Escala %s", szOrden, m_pEscala->m_szToken);
  else
    std::snprintf(sz, sizeof sz, "%s NO HAY ESCALA", szOrden);
  ComienzaOrdenHistorial(sz);
}

float MotorPeaton::SueloEnDestino() const {
  const CSector* s = m_pBicho->m_Pos.pSector;
  // The floor under the climbing line in the unit's present sector. Without a sector the old
  // target stays.
  return s ? s->GetAltura(m_vDestino.x, m_vDestino.y) : m_vDestino.z;
}

void MotorPeaton::Sube() {
  if (!m_pBicho || m_bPalmando) return;
  m_bFalloPendiente = 0;
  HistorialEscala("Sube:");
  // Off the climb the order is noted in the history and otherwise ignored; it does not count as
  // failed.
  if (m_eActividad != ACTIVIDAD_ESCALANDO) return;
  TInfoEscala* e = InfoEscalaActual();
  const int32_t av = (m_uCapacidades & CAP_BUCLE_ESCALA) ? AV_SUBIR : AV_ANTIGUO;
  switch (m_eEstadoInterno) {
    case STIN_ESCALANDO:
      // Already going up: returning here keeps the unit from being counted twice.
      if (m_bSubiendo) return;
      if (m_uCapacidades & CAP_BUCLE_ESCALA) m_peticion.SetAvance(AV_SUBIR);
      m_bSubiendo = 1;
      m_vDestino.z = m_fAlturaSalida;
      // Turning round moves the unit from one count to the other, so that it is held in a single
      // one.
      if (e) Decrementa(e->nBajando), ++e->nSubiendo;
      break;
    case STIN_ESCALANDO_PARA_ASOMARSE:
      m_eEstadoOrden = EJECUTANDO;
      m_vDestino.z = m_fAlturaSalida;
      break;
    case STIN_ESCALANDO_DETENIDO:
      m_bSubiendo = 1;
      m_peticion.SetAvance(av);
      SetEstadoInterno(STIN_ESCALANDO);
      if (e) Decrementa(e->nParados), ++e->nSubiendo;
      m_eEstadoOrden = EJECUTANDO;
      // m_fAlturaSalida is kept from PreparaEscalada for this, since m_vDestino.z may by now be
      // the floor or the peeking height.
      m_vDestino.z = m_fAlturaSalida;
      break;
    default: break;
  }
}

void MotorPeaton::Baja() {
  if (!m_pBicho || m_bPalmando) return;
  m_bFalloPendiente = 0;
  HistorialEscala("Baja:");
  if (m_eActividad != ACTIVIDAD_ESCALANDO) return;
  TInfoEscala* e = InfoEscalaActual();
  const int32_t av = (m_uCapacidades & CAP_BUCLE_ESCALA) ? AV_BAJAR : AV_ANTIGUO;
  switch (m_eEstadoInterno) {
    case STIN_ESCALANDO:
    case STIN_ESCALANDO_PARA_ASOMARSE:
      // Only a plain climb can already be going down. Peeking is always upwards, so it is turned
      // round and goes back to the plain climbing state.
      if (m_eEstadoInterno == STIN_ESCALANDO && !m_bSubiendo) return;
      if (m_uCapacidades & CAP_BUCLE_ESCALA) m_peticion.SetAvance(AV_BAJAR);
      m_vDestino.z = SueloEnDestino();
      m_bSubiendo = 0;
      SetEstadoInterno(STIN_ESCALANDO);
      if (e) Decrementa(e->nSubiendo), ++e->nBajando;
      break;
    case STIN_ESCALANDO_DETENIDO:
      m_bSubiendo = 0;
      m_peticion.SetAvance(av);
      SetEstadoInterno(STIN_ESCALANDO);
      if (e) Decrementa(e->nParados), ++e->nBajando;
      m_eEstadoOrden = EJECUTANDO;
      m_vDestino.z = SueloEnDestino();
      break;
    default: break;
  }
}

void MotorPeaton::SubeParaAsomarte() {
  if (!m_pBicho || m_bPalmando) return;
  m_bFalloPendiente = 0;
  HistorialEscala("SubeParaAsomarte:");
  TInfoEscala* e = InfoEscalaActual();
  // Peeking makes sense only on a ladder whose top leads into another scenario. Unlike Sube and
  // Baja, this order fails when it cannot be carried out.
  if (m_eActividad != ACTIVIDAD_ESCALANDO || !e || !e->pSectorSubidaOtroEscenario) return FallaOrden();
  // 50 below the top of the ladder: with the foot at 0 and a height of 300 the unit stops at 250.
  const float zAsomarse = e->PuntoBajo.z + e->Altura - kAlturaAsomarse;
  switch (m_eEstadoInterno) {
    case STIN_ESCALANDO:
      // A unit on its way down is turned round and recounted first; one going up only gets the
      // nearer target.
      if (!m_bSubiendo) {
        if (m_uCapacidades & CAP_BUCLE_ESCALA) m_peticion.SetAvance(AV_SUBIR);
        m_bSubiendo = 1;
        Decrementa(e->nBajando), ++e->nSubiendo;
      }
      m_vDestino.z = zAsomarse;
      SetEstadoInterno(STIN_ESCALANDO_PARA_ASOMARSE);
      break;
    case STIN_ESCALANDO_DETENIDO:
      m_bSubiendo = 1;
      m_peticion.SetAvance((m_uCapacidades & CAP_BUCLE_ESCALA) ? AV_SUBIR : AV_ANTIGUO);
      SetEstadoInterno(STIN_ESCALANDO_PARA_ASOMARSE);
      Decrementa(e->nParados), ++e->nSubiendo;
      m_eEstadoOrden = EJECUTANDO;
      m_vDestino.z = zAsomarse;
      break;
    default: break;
  }
}

void MotorPeaton::DejaDeEscalar() {
  if (!m_pBicho || !Prologo("DejaDeEscalar: \t\t\t\t\t\t")) return;
  if (m_eActividad != ACTIVIDAD_ESCALANDO) return FallaOrden();
  // A small downward speed to start the fall with. The order then stays in progress while the unit
  // drops.
  m_fVelZ = -1.0f;
  // Must follow the direction the unit was climbing in, and precedes the fall, after which no
  // climbing step takes it off the ladder's counts.
  DecrementaCuentaDireccion();
  m_pBicho->Anim_SetRadioCilindro(m_fRadioVisual);
  QuitaOverridesDibujo();
  PasaACayendo();
  m_eEstadoOrden = EJECUTANDO;
}

// ---- Interruption ----

// What another order leaves of a climb; false where the climb cannot be broken off.
bool MotorPeaton::InterrumpeEscalada() {
  TInfoEscala* e = InfoEscalaActual();
  switch (m_eEstadoInterno) {
    case STIN_ESCALANDO:
    case STIN_ESCALANDO_PARA_ASOMARSE:
      m_peticion.SetAvance(0);
      m_peticion.SetQuieto(m_pEscala || m_eEstadoInterno == STIN_ESCALANDO_PARA_ASOMARSE ? QU_ESCALANDO
                                                                                       : QU_ESCALANDO_MURO);
      // The direction count goes down and the stopped one up, so a later Sube or Baja finds the
      // unit where it expects it.
      if (e) DecrementaCuentaDireccion(), ++e->nParados;
      SetEstadoInterno(STIN_ESCALANDO_DETENIDO);
      m_bPuedeApartarse = 0;
      return true;
    case STIN_ESCALANDO_DETENIDO:
    case STIN_FALLADO: return true;
    case STIN_ENCARAMANDOSE_ESCALAR:
    case STIN_ENCARAMANDOSE_ESCALAR_POR_VALLA:
    case STIN_DESENCARAMANDOSE_ESCALAR:
      // Getting on or off at the top cannot stop halfway, so it is finished at once: in the other
      // scenario if the ladder leads there, else on the upper floor.
      if (e && e->pSectorSubidaOtroEscenario) {
        CambiaEscenarioEscalada(e->puntosubida, e->pSectorSubidaOtroEscenario, e->angulosubida, 0.0f);
        // Needed because CambiaEscenarioEscalada has just fixed the drawn position, which would
        // otherwise stay fixed after the climb.
        QuitaOverridesDibujo();
        TerminaEscalada(true);
        m_fVelZ = 0;
      } else {
        FinEscaladaArriba();
      }
      return true;
    case STIN_ENCARAMANDOSE_ESCALAR_OTRO_ESCENARIO:
    case STIN_DESENCARAMANDOSE_ESCALAR_OTRO_ESCENARIO:
    case STIN_INCORPORANDOSE_ESCALAR:
    case STIN_INCORPORANDOSE_ESCALAR_OTRO_ESCENARIO:
    case STIN_DESINCORPORANDOSE_ESCALAR:
    case STIN_DESINCORPORANDOSE_ESCALAR_OTRO_ESCENARIO:
      if (m_eEstadoInterno == STIN_ENCARAMANDOSE_ESCALAR_OTRO_ESCENARIO ||
          m_eEstadoInterno == STIN_DESENCARAMANDOSE_ESCALAR_OTRO_ESCENARIO)
        QuitaOverridesDibujo();
      // These steps end where the unit stands: it is either at the foot or already in the other
      // scenario.
      TerminaEscalada(true);
      return true;
    // Falls here for the jumps over a fence in both directions,
    // STIN_DESENCARAMANDOSE_ESCALAR_POR_VALLA and STIN_ENCARAMANDOSE_ESCALAR_VALLA, as the unit
    // would be left in the air.
    default: return false;
  }
}

// ---- Dying on the ladder ----

void MotorPeaton::CaidaHerido(int32_t eEstado, int32_t iSecuencia) {
  SetEstadoInterno(eEstado);
  // The wounded fall plays while dying.
  m_peticion.SetSecLibre(iSecuencia);
  // Sets the timer that CuentaAtras counts in the first and last parts of the fall. The middle
  // part ignores it and ends by contact.
  m_iTicksEstado = peaton::TicksDeFrames(m_pBicho->Anim_GetNumFrames(iSecuencia));
}

void MotorPeaton::MuereEscalando() {
  CBicho& b = *m_pBicho;
  b.Anim_Para();
  m_peticion.SetAvance(0);
  m_bPuedeApartarse = 0;
  // Set before the fall begins, so Sube, Baja and SubeParaAsomarte are ignored from this moment.
  m_bPalmando = 1;
  m_bHaTerminadoDePalmar = 1;
  m_uFlags |= FL_MUERTO;
  b.m_eEstadoFisico = FST_CAYENDO;
  b.Anim_SetRadioCilindro(m_fRadioVisual);
  QuitaOverridesDibujo();
  CaidaHerido(STIN_ESCALANDO_MURIENDO, SEC_ESCALA_CAERSE_HERIDO_T1);
}

void MotorPeaton::TickEscalandoMuriendo() {
  if (CuentaAtras()) CaidaHerido(STIN_ESCALANDO_MURIENDO_CAYENDO, SEC_ESCALA_CAERSE_HERIDO_T2);
}

void MotorPeaton::TickEscalandoMuriendoCayendo() {
  PasoCaida();
  // The refused candidate is not committed: the body stays at its last good position and goes
  // straight to the lying sequence.
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual))
    return CaidaHerido(STIN_ESCALANDO_MURIENDO_CAIDO, SEC_ESCALA_CAERSE_HERIDO_T3);
  const float F = m_ptActual.pSector->GetAltura(m_ptActual.vPos.x, m_ptActual.vPos.y);
  // The step went below the floor, so the body is set on it and the fall ends. The sector can be
  // read because EsPoseValida has already refused a null one.
  if (F > m_ptActual.vPos.z) {
    m_ptActual.vPos.z = F;
    CaidaHerido(STIN_ESCALANDO_MURIENDO_CAIDO, SEC_ESCALA_CAERSE_HERIDO_T3);
  }
  AplicaCandidato();
}

// The body then lies dead: the state has no tick left to repeat the ending.
void MotorPeaton::TickEscalandoMuriendoCaido() {
  if (!CuentaAtras()) return;
  SetEstadoInterno(STIN_MUERTO);
  CumpleOrden();
}
