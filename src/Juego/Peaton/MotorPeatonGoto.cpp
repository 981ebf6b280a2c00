// Go-to orders and walking: GotoVel (straight to a point), GotoBusc (a leg of a path, through a
// side into the next sector), the side step, the stops, the automatic transfer, and the walking
// step that every moving state shares.
#include <cmath>
#include <cstdio>

#include "Base/MatematicaDet.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Geometria/AutoTransfers.h"
#include "Juego/Mundo/ElementoChocable.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/TraceLine.h"
#include "Juego/Mundo/TramosPared.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/MotorPeaton_local.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"

using namespace peaton;

// Tells whether the activity could be broken off. The state's properties are read before the
// switch because several cases change m_eEstadoInterno, and the test after it needs the state that
// was interrupted.
bool MotorPeaton::InterrumpeActividad() {
  const uint32_t uProps = FilaEstado(m_eEstadoInterno).uPropiedades;
  bool bParado = true;
  switch (m_eActividad) {
    case ACTIVIDAD_HORIZONTAL:
    case ACTIVIDAD_HORIZONTAL_DE_LADO:
    case ACTIVIDAD_EXTERIOR_HABITACULO: {
      const bool bHorizontal = m_eActividad == ACTIVIDAD_HORIZONTAL;
      if (m_eActividad != ACTIVIDAD_EXTERIOR_HABITACULO) SetVelocidadDeseada(0);
      if (bHorizontal) m_fVelZ = 0, m_iVelAngular = 0;
      m_vVelocidad = {0, 0};
      m_ptActual.vVel = {0, 0};
      PasaASinHacerNada();
      const int32_t a = m_peticion.iAvanceAplicado;
      // A swimmer whose applied advance was 39 or 40 ends with the transition to rest.
      // DecisionEncarar looks for this same sequence and cuts it when a new order sets off before
      // it ends.
      if (bHorizontal && (a == 39 || a == 40) && m_bTieneQuietoNadar && !m_bPalmando)
        m_peticion.SetSecLibre(SEC_NADAR_A_QUIETO_NADAR);
      break;
    }
    case ACTIVIDAD_PEGADO_PARED:
      SetEstadoInterno(STIN_PEGADO_PARED_DETENIDO);
      m_bPuedeApartarse = 0;
      m_peticion.SetAvance(0);
      m_peticion.SetQuieto(6);
      m_pBicho->m_eEstadoFisico = FST_PEGADO_PARED;
      break;
    case ACTIVIDAD_3DFREE:
      SetEstadoInterno(STIN_KEYCONTROLLED_3DFREE);
      PonPoseAvance3D();
      break;
    case ACTIVIDAD_CAMBIANDO_MODO:
      TerminaCambioModo();
      PasaASinHacerNada();
      break;
    case ACTIVIDAD_ESTATICA: break;
    case ACTIVIDAD_ESCALANDO: bParado = InterrumpeEscalada(); break;
    case ACTIVIDAD_FACHADA: bParado = InterrumpeFachada(); break;
    // Cables and poles decide for themselves (their families); the others cannot be broken off.
    default: bParado = false; break;
  }
  if (bParado && (uProps & PROP_SECUENCIA_LIBRE)) ParaSecuenciaLibre();
  return bParado;
}

// ---- Orders ----

// The start the straight go-to orders share: the history text with the run and keep-going letters,
// the prologue, the activity and speed checks, the running flag and the speeds.
bool MotorPeaton::EmpiezaGotoRecto(const char* szOrden, const TVector3& v, float fVel, uint32_t uFlags) {
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "%s:\t\tx=%4.1f y=%4.1f z=%4.1f V=%2.1f %s%s", szOrden, double(v.x), double(v.y),
                double(v.z), double(fVel), (uFlags & 1) ? " C" : "nC", (uFlags & 2) ? " F" : "nF");
  if (!Prologo(sz)) return false;
  // Written as a negated comparison so that a NaN speed is refused along with zero and negative
  // ones.
  if (m_eActividad != ACTIVIDAD_HORIZONTAL || !(fVel > 0.0f)) {
    FallaOrden();
    return false;
  }
  m_bCorriendo = (uFlags & 1) && m_eModoHorizontal != MH_LLEVANDO_ALGO ? 1 : 0;
  if (FilaEstado(m_eEstadoInterno).uPropiedades & PROP_SECUENCIA_LIBRE) ParaSecuenciaLibre();
  m_fVelDeseada = fVel;
  m_iPasoGiro = m_iVelAngularMax;
  return true;
}

void MotorPeaton::GotoVel(const TVector3& v, float fVel, int32_t iFlags) {
  const uint32_t uFlags = uint32_t(iFlags);
  if (!EmpiezaGotoRecto("GotoVel", v, fVel, uFlags)) return;
  const TVector3& p = m_pBicho->m_Pos.vPos;
  // Distancia2Horizontal gives a squared distance, so 4.0 means two units: a point at offset (1,
  // 1) gives 2 and is reached without a step.
  if (Distancia2Horizontal(p, v) <= 4.0f) {
    PasaAPuntoAlcanzado();
    CumpleOrdenHistorial();
    return;
  }
  m_vDestino = v;
  // The list starts with the destination alone, so a count above one after BuscaRodeoPeatones
  // means a detour. The ticks use the same test to tell an intermediate point from the end.
  m_lRodeo.Vacia();
  m_lRodeo.Anade(v);
  BuscaOcupanteDestino(m_pBicho->m_Pos.pSector);
  BuscaRodeoPeatones(m_pBicho->m_Pos.pSector, p);
  if (m_lRodeo.Num() > 1) m_eProxGiro = CalculaProxGiro(&m_lRodeo[0]);
  if (m_eEstadoInterno != STIN_SIN_HACER_NADA) m_bDerribandoPuerta = 0;
  m_bGiroAnimado = m_bCurvaCorriendo = m_bAcercandose = m_bFrenando = m_bInercias = 0;
  m_bSinEncarar = (uFlags & 2) ? 1 : 0;
  // An order given in STIN_PUNTOALCANZADO continues a route, so it is not a first node. The state
  // must be read before DecisionEncarar replaces it.
  m_bPrimerNodoPath = m_eEstadoInterno != STIN_PUNTOALCANZADO;
  m_iAnguloDeseado = Rumbo(p, m_vDestino);
  DecisionEncarar(false, uFlags);
}

// Walks one leg: towards v, from the unit's own sector, until pLado is crossed into its neighbour.
// pSiguiente may be null; here it serves to foresee the turn after the leg.
void MotorPeaton::GotoBusc(const TVector3& v, CLadoSector* pLado, float fVel, const TVector3* pSiguiente,
                           uint32_t uFlags) {
  char sz[TAM_TEXTO_HISTORIAL];
  if (pLado)
    std::snprintf(sz, sizeof sz, "GotoBusc:    x=%4.1f y=%4.1f z=%4.1f Par:%i->%i  ", double(v.x), double(v.y),
                  double(v.z), IdSector(pLado->m_pSector), IdSector(pLado->m_pVecino));
  else
    std::snprintf(sz, sizeof sz, "GotoBusc:    x=%4.1f y=%4.1f z=%4.1f Par: NULA ", double(v.x), double(v.y), double(v.z));
  if (!Prologo(sz)) return;
  if (m_eActividad != ACTIVIDAD_HORIZONTAL || !pLado || !pLado->m_pVecino || !(fVel > 0.0f)) return FallaOrden();
  m_bCorriendo = (uFlags & 1) && m_eModoHorizontal != MH_LLEVANDO_ALGO ? 1 : 0;
  if (FilaEstado(m_eEstadoInterno).uPropiedades & PROP_SECUENCIA_LIBRE) ParaSecuenciaLibre();
  if (pLado->m_pSector != m_pBicho->m_Pos.pSector) return FallaOrden();
  m_pLadoPaso = pLado;
  m_iTramoPaso = -1;
  m_vDestino = v;
  // Cleared before CalculaCruceLado, which calls AjustaCruceLado: with the mark at 0 that call
  // returns at once instead of adjusting and committing a crossing that no trace has made.
  m_bLadoCruzado = 0;
  float t = 0;
  if (EstaEnLado(&t)) {
    CalculaCruceLado(t);
    if (!EsPoseValida(&m_ptActual)) return FallaOrden();
    // CalculaCruceLado left the jump across the side in vVel; the previous velocity replaces it,
    // so the shift does not pass for speed.
    m_ptActual.vVel = m_vVelocidad;
    m_fZAnterior = m_pBicho->m_Pos.vPos.z;
    ColocaEn(m_ptActual.vPos, m_ptActual.pSector);
    PasaAPuntoAlcanzado();
    CumpleOrdenHistorial();
    return;
  }
  m_vDestinoBusc = v;
  m_bHaySiguientePunto = pSiguiente ? 1 : 0;
  if (pSiguiente) m_vSiguientePunto = *pSiguiente;
  m_lRodeo.Vacia();
  m_lRodeo.Anade(v);
  BuscaRodeoPeatones(m_pBicho->m_Pos.pSector, m_pBicho->m_Pos.vPos);
  // Without a next point of this order the route goes straight on.
  m_eProxGiro = m_lRodeo.Num() > 1 ? CalculaProxGiro(&m_lRodeo[0])
                                    : CalculaProxGiro(m_bHaySiguientePunto ? &m_vSiguientePunto : nullptr);
  m_fVelDeseada = fVel;
  m_iPasoGiro = m_iVelAngularMax;
  if (m_eEstadoInterno != STIN_SIN_HACER_NADA) m_bDerribandoPuerta = 0;
  m_bCurvaCorriendo = m_bFrenando = m_bGiroAnimado = m_bArranque = 0;
  m_bInercias = 1;
  m_bSinEncarar = (uFlags & 2) ? 1 : 0;
  m_bPrimerNodoPath = m_eEstadoInterno != STIN_PUNTOALCANZADO;
  m_iAnguloDeseado = Rumbo(m_pBicho->m_Pos.vPos, m_vDestino);
  DecisionEncarar(true, uFlags);
}

// Whether to turn on the spot before setting off, then the first pose; the request is applied at
// once and the order runs.
void MotorPeaton::DecisionEncarar(bool bBusc, uint32_t uFlags) {
  const uint32_t d = AbsDif(m_iAnguloDeseado, m_pBicho->m_aAngulo);
  // A walking unit may turn on the spot on any node. A running one needs flag 4 and the first
  // node; otherwise it runs on and bends its course tick by tick.
  const bool bPuedeEncarar = ((uFlags & 4) && m_bPrimerNodoPath) || !m_bCorriendo;
  const int32_t eEncarando = bBusc ? STIN_ENCARANDO_GOTOBUSCADOR : STIN_ENCARANDO_GOTOVEL;
  bool bEncarando = false;
  // With leave to turn, 100 degrees off lands here; 60 degrees lands in the next branch unless
  // flag 2 is set, and 30 degrees sets off at once.
  if (d > 91 * GRADO && bPuedeEncarar) {
    PasaAEncarando(eEncarando);
    if (bBusc) m_bInercias = 0;
    if (m_bCorriendo && m_eModoHorizontal != MH_AGACHADO) m_iPasoGiro = 15 * GRADO;
    PonPoseGiro(m_iAnguloDeseado);
    bEncarando = true;
  } else if (!(uFlags & 2) && d > 45 * GRADO && bPuedeEncarar) {
    if (m_eModoHorizontal == MH_AGACHADO) {
      PonPoseGiro(m_iAnguloDeseado);
    } else if (m_eModoHorizontal == MH_ANDANDO && (m_uCapacidades & 32)) {
      m_bGiroAnimado = 1;
      m_peticion.SetGiro(CodigoEstilo(3), m_iAnguloDeseado - m_pBicho->m_aAngulo);
    }
    // The flag decides, not the branch taken: with it at 0 the unit sets off, even if a turning
    // pose was asked for.
    if (m_bGiroAnimado) {
      m_peticion.SetAvance(0);
      PasaAEncarando(eEncarando);
      bEncarando = true;
    }
  }
  if (!bEncarando) {
    if (!bBusc) m_bInercias = 1;
    SetEstadoInterno(bBusc ? STIN_GOTOBUSCADOR : STIN_GOTOVEL);
    PonPoseAvance();
  }
  // A swimmer at rest starts its stroke, or stops the one that was ending.
  const Animador* a = m_pBicho->m_pAnimador;
  if (m_eModoHorizontal == MH_NADANDO && m_bPrimerNodoPath && a) {
    if (a->GetSecuencia() == SEC_QUIETO_NADAR) {
      m_peticion.SetAvance(39);
      if (!m_bPalmando) m_peticion.SetSecLibre(SEC_QUIETO_NADAR_A_NADAR);
    } else if (a->GetSecuencia() == SEC_NADAR_A_QUIETO_NADAR && !m_bPalmando) {
      m_peticion.ParaSecLibre();
    }
  }
  m_peticion.Aplica();
  m_eEstadoOrden = EJECUTANDO;
}

// The activity may refuse this stop. The history line and the fulfilled order come only when it
// gave way, but the request is applied in both cases.
void MotorPeaton::Para() {
  if (m_bPalmando) return;
  m_bFalloPendiente = 0;
  if (InterrumpeActividad()) {
    ComienzaOrdenHistorial("Para:\t\t\t\t\t\t\t");
    CumpleOrden();
  }
  m_peticion.Aplica();
}

// Stops without asking the activity and without a history line. The order state is set directly,
// not through CumpleOrden as in Para.
void MotorPeaton::ParaEnSeco() {
  if (m_bPalmando) return;
  m_bFalloPendiente = 0;
  SetVelocidadDeseada(0);
  m_vVelocidad = {0, 0};
  PasaASinHacerNada();
  m_eEstadoOrden = SIN_HACER_NADA;
}

void MotorPeaton::Autotransfer() {
  if (!Prologo("Autotransfer:\t\t\t\t\t\t")) return;
  CSector* s = m_pBicho->m_Pos.pSector;
  const auto* pTransfers = g_pMundo ? dynamic_cast<const CAutoTransfers*>(g_pMundo->m_pAutoTransfers) : nullptr;
  const TAutoTransfer* t = s && s->EsAutoTransfer() && pTransfers ? pTransfers->BuscaDeSector(s) : nullptr;
  if (!t || !t->pDestino) return FallaOrden();
  m_ptActual.pSector = t->pDestino;
  m_ptActual.vPos = t->vPosDest;
  m_ptActual.aAngulo = uint32_t(t->aAngDest);
  m_pBicho->SetPosicion(t->vPosDest, t->pDestino, uint32_t(t->aAngDest));
  InterrumpeActividad();
  CumpleOrden();
  m_uFlagsAutoTransfer |= 1;
  m_uTicksAutoTransfer = 2;
  m_pSectorAutoTransfer = t->pDestino;
}

// ---- The side step ----

void MotorPeaton::GotoVelSimple(const TVector3& v, float fVel) {
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "GotoVel:\t\tx=%4.1f y=%4.1f z=%4.1f Vel=%2.1f\t", double(v.x), double(v.y), double(v.z),
                double(fVel));
  if (!Prologo(sz)) return;
  if (m_eActividad != ACTIVIDAD_HORIZONTAL || m_eModoHorizontal != MH_ANDANDO) return FallaOrden();
  m_fVelDeseada = fVel;
  // The side the point lies on: to the left of the facing when the cross product is positive.
  const TVector3& p = m_pBicho->m_Pos.vPos;
  const TVector2 f = det::heading_vector(m_pBicho->m_aAngulo);
  // Facing (1, 0) with the point at offset (0, 5) gives 5, left; at (0, -5) it gives -5, right.
  // The choice is made once and holds for all the ticks of the order.
  m_bDeLadoIzquierda = f.x * (v.y - p.y) - f.y * (v.x - p.x) > 0.0f ? 1 : 0;
  if (Distancia2Horizontal(p, v) > 4.0f) {
    m_vDestino = v;
    SetEstadoInterno(STIN_ANDANDO_DE_LADO);
    m_peticion.SetAvance(m_bDeLadoIzquierda ? 7 : 6);
    m_eEstadoOrden = EJECUTANDO;
  } else {
    PasaAPuntoAlcanzado();
    CumpleOrdenHistorial();
  }
}

// Each tick tries one step square to the facing, so the unit may pass beside the point: the order
// ends when a step would take it farther away. A blocked step fails the order at once, with no
// retry.
void MotorPeaton::TickAndandoDeLado() {
  const TVector3& p = m_pBicho->m_Pos.vPos;
  const TVector2 f = det::heading_vector(m_pBicho->m_aAngulo);
  const float s = m_fVelDeseada;
  const TVector2 d = m_bDeLadoIzquierda ? TVector2{-f.y * s, f.x * s} : TVector2{f.y * s, -f.x * s};
  m_ptActual.aAngulo = m_pBicho->m_aAngulo;
  m_ptActual.aVelAngular = 0;
  m_ptActual.vPos = {p.x + d.x, p.y + d.y, p.z};
  m_ptActual.vVel = d;
  m_ptActual.pSector = nullptr;
  TrazaCandidato(false);
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return FallaOrden();
  const TVector3& c = m_ptActual.vPos;
  auto d3 = [](const TVector3& a, const TVector3& b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z);
  };
  if (d3(c, m_vDestino) > d3(p, m_vDestino)) {
    PasaAPuntoAlcanzado();
    CumpleOrdenHistorial();
  }
  AplicaCandidato();
}

// ---- The walking step ----

void MotorPeaton::PasoDeGiro(uint32_t aLimite) {
  const uint32_t a = m_pBicho->m_aAngulo, g = m_iAnguloDeseado;
  m_ptActual.aAngulo = g;
  m_ptActual.aVelAngular = 0;
  if (a == g) return;
  // Angles wrap, so the signed reading of the difference picks the shorter way: from 350 to 10
  // degrees it is +20 and the turn goes forward.
  const uint32_t uGiro = int32_t(g - a) >= 0 ? aLimite : 0u - aLimite;
  const uint32_t n = a + uGiro;
  // The goal is passed when its signed distance changes sign. From 0 to 5 degrees with a limit of
  // 8, -5 becomes 3, so the unit faces 5; from 0 to 20 it stops at 8.
  const bool bPasa = (int32_t(a - g) < 0) != (int32_t(n - g) < 0) || n == g;
  // The closeness test covers the exact opposite. At 180 degrees off, the signed distance also
  // flips on the first step, to 172 with a limit of 8; without this bound the unit would snap
  // right round in one tick.
  if (AbsDif(n, g) < 90 * GRADO && bPasa) return;
  m_ptActual.aAngulo = n;
  m_ptActual.aVelAngular = uGiro;
}

// Walks the unit's step to the candidate: the candidate takes the sector the walk reaches and,
// when a side or a sector stops it, the point where it stopped. With bHastaLado the walk ends on
// crossing m_pLadoPaso, which m_bLadoCruzado reports.
void MotorPeaton::TrazaCandidato(bool bHastaLado) {
  CSector* s = m_pBicho->m_Pos.pSector;
  m_ptActual.pSector = nullptr;
  if (bHastaLado) m_bLadoCruzado = 0;
  if (!s) return;
  const TVector3& p = m_pBicho->m_Pos.vPos;
  CSector* pFin = nullptr;
  TVector3 q = m_ptActual.vPos;
  bool bLibre;
  if (bHastaLado) {
    bool bCruzado = false;
    bLibre = TrazaLineaHastaLado(p, m_ptActual.vPos, s, 10.0f, 10.0f, m_pLadoPaso, &bCruzado, &pFin, &q);
    m_bLadoCruzado = bCruzado ? 1 : 0;
    bLibre = bLibre || bCruzado;
  } else {
    bLibre = TrazaLineaTransitable(p, m_ptActual.vPos, s, 10.0f, 10.0f, &pFin, &q);
  }
  if (!bLibre || m_bLadoCruzado) m_ptActual.vPos.x = q.x, m_ptActual.vPos.y = q.y;
  m_ptActual.pSector = pFin;
  // The floor is read last, once x and y are final, since on a sloped sector the height changes
  // with them.
  if (pFin) m_ptActual.vPos.z = pFin->GetAltura(m_ptActual.vPos.x, m_ptActual.vPos.y);
}

void MotorPeaton::CalculaDesplazamiento() { DesplazamientoHacia(false); }
void MotorPeaton::CalculaDesplazamientoPorLado() { DesplazamientoHacia(true); }

// Builds one tick's step in stages: direction, inertia, facing, slope, queue, trace. The facing
// stage sets the length anew, so the slope and queue cuts must come after it or they would be
// lost.
void MotorPeaton::DesplazamientoHacia(bool bHastaLado) {
  const TVector3& p = m_pBicho->m_Pos.vPos;
  const float fVel = m_fVelDeseada;
  TVector2 d{m_vDestino.x - p.x, m_vDestino.y - p.y};
  const float l = std::sqrt(d.x * d.x + d.y * d.y);
  d = l > 0.0f ? TVector2{d.x * fVel / l, d.y * fVel / l} : TVector2{0, 0};
  // Only the direction of this blend lasts: heading for (10, 0) with a previous velocity of (0,
  // 10) gives (4, 6), and the next stage resets the length. It softens changes of course, not of
  // speed.
  if (m_bInercias) d = {0.4f * d.x + 0.6f * m_vVelocidad.x, 0.4f * d.y + 0.6f * m_vVelocidad.y};
  // Along the facing only: a step as long as the speed times the cosine of the angle off.
  const TVector2 f = det::heading_vector(m_pBicho->m_aAngulo);
  // The step keeps the direction of d and takes the length speed times cosine: at speed 4 and 60
  // degrees off the facing it is 2. A zero d gives NaN and facing away gives a negative q; both
  // leave the unit in place.
  const float q = fVel * (f.x * d.x + f.y * d.y) / (d.x * d.x + d.y * d.y);
  d = q > 0.0f && std::isfinite(q) ? TVector2{q * d.x, q * d.y} : TVector2{0, 0};
  // On a slope the step keeps its length along the ground.
  const CSector* s = m_pBicho->m_Pos.pSector;
  const float d2 = d.x * d.x + d.y * d.y;
  if (s && !s->EsPlano() && d2 > 0.0f) {
    // For a step of 4 with a height change of 3, k is 4 / 5, so the unit advances 3.2 on the plan
    // while climbing 2.4, which is 4 along the ground.
    const float dz = p.z - s->GetAltura(p.x + d.x, p.y + d.y);
    const float k = std::sqrt(d2) / std::sqrt(dz * dz + d2);
    d = {d.x * k, d.y * k};
  }
  FrenaEnFila(d);
  m_ptActual.vPos = {p.x + d.x, p.y + d.y, p.z};
  m_ptActual.vVel = d;
  TrazaCandidato(bHastaLado);
}

// Slows a unit by 8 percent while it walks behind another going the same way. Only d changes, not
// m_fVelDeseada, so the cut does not build up from tick to tick.
void MotorPeaton::FrenaEnFila(TVector2& d) const {
  if (!(FilaEstado(m_eEstadoInterno).uPropiedades & PROP_ANDANDO_A_PUNTO)) return;
  const CBicho& b = *m_pBicho;
  auto enFila = [&](const CBicho* u) {
    const uint32_t aHacia = Rumbo(b.m_Pos.vPos, u->m_Pos.vPos);
    return AbsDif(aHacia, b.m_aAngulo) < 60 * GRADO && AbsDif(u->m_aAngulo, b.m_aAngulo) < 30 * GRADO;
  };
  bool bFila = false;
  bool bEspera = false;
  for (const CBicho* u : m_Contactos) {
    if (!u || u->m_eTipoColision < b.m_eTipoColision) continue;
    bEspera = true;
    const auto* m = dynamic_cast<const MotorPeaton*>(u->m_pMotor);
    if (!m || m->m_iTipoMotor != 0 || !(FilaEstado(m->m_eEstadoInterno).uPropiedades & PROP_ANDANDO_A_PUNTO)) continue;
    if (std::fabs(m->m_fVelDeseada - m_fVelDeseada) <= 1.5f && enFila(u)) {
      bFila = true;
      break;
    }
  }
  // The noted pedestrian counts only when no contact got past the type test; a contact that did,
  // but is not in file, rules it out.
  if (!bEspera && m_pPeatonEnContacto) bFila = enFila(m_pPeatonEnContacto);
  if (bFila) d = {d.x * 0.92f, d.y * 0.92f};
}

// Keeps a straight walk inside the unit's sector: a candidate that left it is pulled back to half
// the distance to the exit. A step of (10, 0) that leaves at 0.6 becomes (3, 0).
void MotorPeaton::RecortaEnSalidaSector() {
  CSector* s = m_pBicho->m_Pos.pSector;
  if (!s || m_ptActual.pSector == s) return;
  const TVector3& p = m_pBicho->m_Pos.vPos;
  const TVector2 paso{m_ptActual.vPos.x - p.x, m_ptActual.vPos.y - p.y};
  float t = DistanciaASalidaSector(s, {p.x, p.y}, paso, nullptr);
  // A NaN, zero or negative fraction becomes 0 and the unit stays put; one above 1 becomes 1,
  // which gives half a step.
  if (!(t > 0.0f) || t > 1.0f) t = t > 1.0f ? 1.0f : 0.0f;
  m_ptActual.vPos.x = p.x + 0.5f * t * paso.x;
  m_ptActual.vPos.y = p.y + 0.5f * t * paso.y;
  m_ptActual.pSector = s;
  m_ptActual.vPos.z = s->GetAltura(m_ptActual.vPos.x, m_ptActual.vPos.y);
}

// e is the squared distance from the candidate to the destination, c the one from the unit. At
// speed 5 with 3 left, 9 is below 25, so less than one step remains and the point is reached.
// m_bAcercandose, once set, records that some step came closer.
bool MotorPeaton::HaLlegado(float e) {
  const float c = Distancia2Horizontal(m_pBicho->m_Pos.vPos, m_vDestino);
  const float s2 = m_fVelDeseada * m_fVelDeseada;
  if (!m_bAcercandose) m_bAcercandose = e < c ? 1 : 0;
  if (!m_bAcercandose || e <= c || e < s2) return e < s2;
  // Moving away after having come closer: arrived when the point lies behind the candidate.
  const TVector3& q = m_ptActual.vPos;
  const TVector3& p = m_pBicho->m_Pos.vPos;
  return (q.x - m_vDestino.x) * (q.x - p.x) + (q.y - m_vDestino.y) * (q.y - p.y) >= 0.0f;
}

// Foresees the turn at m_vDestino towards pPunto: 0 straight on, 1 left, 2 right. Arriving along
// (10, 0) and leaving along (0, 10), the sine is 1 and so is the result. Up to 15 degrees counts
// as straight, and so does a full reversal, whose sine is near 0.
int32_t MotorPeaton::CalculaProxGiro(const TVector3* pPunto) const {
  if (!pPunto) return 0;
  const TVector3& p = m_pBicho->m_Pos.vPos;
  const float v1x = m_vDestino.x - p.x, v1y = m_vDestino.y - p.y;
  const float v2x = pPunto->x - m_vDestino.x, v2y = pPunto->y - m_vDestino.y;
  const float n = std::sqrt(v1x * v1x + v1y * v1y) * std::sqrt(v2x * v2x + v2y * v2y);
  if (!(n > 0.0f)) return 0;
  const float s = (v1x * v2y - v1y * v2x) / n;
  static const float kSeno15 = float(det::sin(0.2617994));
  if (std::fabs(s) <= kSeno15) return 0;
  return s > 0.0f ? 1 : 2;
}

// ---- Crossing the side of a leg ----

namespace {

// The segment to cross: the side, or one of its tramos.
bool SegmentoPaso(const CLadoSector* l, int32_t iTramo, TVector2& A, TVector2& B) {
  if (!l) return false;
  if (iTramo >= 0 && l->m_pTramos && iTramo < l->m_pTramos->Num()) {
    const TTramoPared& t = (*l->m_pTramos)[iTramo];
    A = {t.fX0, t.fY0};
    B = {t.fX1, t.fY1};
    return true;
  }
  A = *l->m_pPunto1;
  B = *l->m_pPunto2;
  return true;
}

}  // namespace

// Tells whether the unit is within two units of the segment and gives its place along it in pT,
// unclamped. For A (0, 0) and B (10, 0), a unit at (4, 1) gives 0.4 and distance 1; one at (11, 1)
// gives 1.1 and is measured from B, where 2 is below 4. Without a side pT is not written.
bool MotorPeaton::EstaEnLado(float* pT) const {
  TVector2 A{0, 0}, B{0, 0};
  if (!SegmentoPaso(m_pLadoPaso, m_iTramoPaso, A, B)) return false;
  const TVector2 D{B.x - A.x, B.y - A.y};
  const TVector3& P = m_pBicho->m_Pos.vPos;
  const float dd = D.x * D.x + D.y * D.y;
  const float ax = P.x - A.x, ay = P.y - A.y;
  float t = (ax * D.x + ay * D.y) / dd;
  float dist = std::fabs(ax * D.y - ay * D.x) / std::sqrt(dd);
  if (!std::isfinite(t)) t = 0;
  if (!std::isfinite(dist)) dist = 0;
  *pT = t;
  if (t >= 0.0f && t <= 1.0f) return dist < 2.0f;
  if (t < 0.0f) return ax * ax + ay * ay < 4.0f;
  const float bx = P.x - B.x, by = P.y - B.y;
  return bx * bx + by * by < 4.0f;
}

void MotorPeaton::CalculaCruceLado(float t) {
  TVector2 A{0, 0}, B{0, 0};
  if (!SegmentoPaso(m_pLadoPaso, m_iTramoPaso, A, B)) return;
  // A place at or beyond an end moves slightly inwards, 1.1 to 0.98 and -0.1 to 0.02, away from
  // the corner.
  if (t >= 1.0f) t = 0.98f;
  if (t <= 0.0f) t = 0.02f;
  CSector* v = m_pLadoPaso->m_pVecino;
  TVector2 X{A.x + t * (B.x - A.x), A.y + t * (B.y - A.y)};
  v->AcercaAlCentro(X);
  const TVector3& p = m_pBicho->m_Pos.vPos;
  m_ptActual.pSector = v;
  m_ptActual.vPos = {X.x, X.y, v->GetAltura(X.x, X.y)};
  m_ptActual.vVel = {X.x - p.x, X.y - p.y};
  AjustaCruceLado();
}

// Settles a crossing that a trace has made. The candidate has to end in the neighbour, not in a
// sector beyond it, and short of units and obstacles met on the way from m_vDestino; then it is
// committed here.
void MotorPeaton::AjustaCruceLado() {
  if (!m_bLadoCruzado || !m_pLadoPaso) return;
  CSector* v = m_pLadoPaso->m_pVecino;
  if (m_ptActual.pSector != v && v) {
    const TVector2& d = m_ptActual.vVel;
    float t = DistanciaASalidaSector(v, {m_vDestino.x, m_vDestino.y}, d, nullptr);
    if (!(t > 0.0f)) t = 0.0f;
    const float x = m_vDestino.x + 0.5f * t * d.x, y = m_vDestino.y + 0.5f * t * d.y;
    m_ptActual.pSector = v;
    m_ptActual.vPos = {x, y, v->GetAltura(x, y)};
  }
  const TVector2 d{m_ptActual.vPos.x - m_vDestino.x, m_ptActual.vPos.y - m_vDestino.y};
  m_ptActual.vVel = d;
  const float f = FraccionLibre(m_vDestino, d);
  if (f < 1.0f && m_ptActual.pSector) {
    // Half of the free part is used, to stay short of the volume: a free fraction of 0.5 of (8, 0)
    // leaves the unit 2 past m_vDestino.
    const float x = m_vDestino.x + 0.5f * f * d.x, y = m_vDestino.y + 0.5f * f * d.y;
    m_ptActual.vPos = {x, y, m_ptActual.pSector->GetAltura(x, y)};
  }
  AplicaCandidato();
}

// The part of the move from the point along d that is free of units and stopping zones: the
// smallest entry fraction into any of their volumes whose heights overlap (1 when none).
float MotorPeaton::FraccionLibre(const TVector3& v, const TVector2& d) const {
  float f = 1.0f;
  if (!g_pMundo || !m_pBicho->m_pVolColision) return f;
  const CSector* s = m_pBicho->m_Pos.pSector;
  const float h = m_pBicho->m_pVolColision->m_fAltura;
  auto prueba = [&](const CVolumenColision& vol, const TVector3& q, uint32_t a) {
    // Volumes at separate heights do not meet: with v at height 0 and h 7, one whose base is at 10
    // is skipped.
    if (q.z + vol.m_fAltura < v.z || q.z > v.z + h) return;
    float t[2];
    TCruceArista ar[2];
    if (CruceSegmentoVolumen({v.x, v.y}, d, vol, q, a, t, ar) != CRUCE_NINGUNO && t[0] >= 0.0f && t[0] < f) f = t[0];
  };
  const CLista<IBicho*>& l = g_pMundo->m_lBichos.m_Lista;
  for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
    const IBicho* b = n->m_Elemento;
    if (b == m_pBicho || !b->m_pVolColision || !b->m_Pos.pSector || !s || b->m_Pos.pSector->m_pMapa != s->m_pMapa)
      continue;
    prueba(*b->m_pVolColision, b->m_Pos.vPos, b->m_aAngulo);
  }
  for (auto* n = g_pMundo->m_lChocablesFijos.Primero(); n; n = g_pMundo->m_lChocablesFijos.Siguiente(n)) {
    const CChocableFijo& c = *n->m_Elemento;
    if ((c.m_uFlags & CChocableFijo::FL_ACTIVO) && c.m_pVolColision) prueba(*c.m_pVolColision, c.m_vPos1, c.m_aAngulo);
  }
  return f;
}

// ---- The walking ticks ----

// Arrival: the free sequence stopped, the point reached (status CUMPLIDO).
// A leg that crossed its side: the candidate is committed and the order is done.
void MotorPeaton::LlegaEnCandidato() {
  AplicaCandidato();
  PasaAPuntoAlcanzado();
  CumpleOrdenHistorial();
}

// Unlike LlegaEnCandidato, this does not commit the candidate; TickGotoVel does so after it
// returns.
void MotorPeaton::Llega() {
  ParaSecuenciaLibre();
  PasaAPuntoAlcanzado();
  CumpleOrdenHistorial();
}

// Steps 1 to 3 of the GotoVel walking tick (the facing tick computes the displacement only while no
// turn-on-the-spot sequence plays).
void MotorPeaton::PasoGotoVel(bool bDesplaza) {
  CBicho& b = *m_pBicho;
  BuscaOcupanteDestino(b.m_Pos.pSector);
  ReplanificaRodeo();
  if (m_lRodeo.Num() > 1)
    m_eProxGiro = CalculaProxGiro(&m_lRodeo[0]);
  else
    m_bCurvaCorriendo = 0;
  m_iAnguloDeseado = Rumbo(b.m_Pos.vPos, m_vDestino);
  m_iPasoGiro = m_bCorriendo ? 15 * GRADO : 8 * GRADO;
  // The turn is applied before the displacement, which measures the step against the unit's own
  // angle; the other way round it would use the previous facing.
  PasoDeGiro(m_iPasoGiro);
  AplicaAngulo();
  if (bDesplaza) CalculaDesplazamiento();
}

// A step that fails the check is not committed. Unless a blocking unit is noted, the order keeps
// running with inertia off, so that the next step points straight at the destination instead of
// following the old velocity.
void MotorPeaton::TickGotoVel() {
  CBicho& b = *m_pBicho;
  PasoGotoVel(true);
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) {
    if (m_pBichoBloqueante) return FallaOrden();
    m_bInercias = 0;
    if (AbsDif(m_iAnguloDeseado, b.m_aAngulo) > 60 * GRADO) PasaAEncarando(STIN_ENCARANDO_GOTOVEL);
    return;
  }
  RecortaEnSalidaSector();
  const float e = Distancia2Horizontal(m_ptActual.vPos, m_vDestino);
  if (!DecideFrenada(e, m_lRodeo.Num()) && (e < 4.0f || HaLlegado(e))) {
    if (m_lRodeo.Num() > 1) {
      ReplanificaRodeo();
      m_bInercias = 1;
      m_iAnguloDeseado = Rumbo(b.m_Pos.vPos, m_vDestino);
      if (AbsDif(m_iAnguloDeseado, b.m_aAngulo) > 60 * GRADO) PasaAEncarando(STIN_ENCARANDO_GOTOVEL);
    } else {
      Llega();
    }
  }
  AplicaCandidato();
}

void MotorPeaton::TickEncarandoGotoVel() {
  CBicho& b = *m_pBicho;
  // During a turn-on-the-spot sequence the candidate keeps the start point.
  PasoGotoVel(!m_bGiroAnimado);
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return FallaOrden();
  if (m_ptActual.pSector != b.m_Pos.pSector) {
    // Leaving the sector gets a second chance: the first time inertia is dropped, so the next step
    // heads straight for the destination; with inertia already off the order fails.
    if (!m_bInercias) return FallaOrden();
    m_bInercias = 0;
    return;
  }
  const float e = Distancia2Horizontal(m_ptActual.vPos, m_vDestino);
  if (e < 4.0f || HaLlegado(e)) {
    if (m_lRodeo.Num() > 1) {
      m_bInercias = 1;
      ReplanificaRodeo();
      m_iAnguloDeseado = Rumbo(b.m_Pos.vPos, m_vDestino);
      if (AbsDif(m_iAnguloDeseado, b.m_aAngulo) < 15 * GRADO) {
        SetEstadoInterno(STIN_GOTOVEL);
        PonPoseAvance();
        m_bArranque = 1;
      }
    } else {
      PasaAPuntoAlcanzado();
      CumpleOrdenHistorial();
    }
  } else if (AbsDif(m_iAnguloDeseado, m_ptActual.aAngulo) < 15 * GRADO) {
    SetEstadoInterno(STIN_GOTOVEL);
    PonPoseAvance();
    m_bArranque = 1;
  }
  AplicaCandidato();
}

// The candidate's sector decides the outcome: in the same one the leg goes on, crossing
// m_pLadoPaso completes it, and a sector entered any other way discards the step.
void MotorPeaton::TickGotoBusc() {
  CBicho& b = *m_pBicho;
  BuscaPasoLibre(b.m_Pos.pSector);
  ReplanificaRodeo();
  if (m_lRodeo.Num() > 1) m_eProxGiro = CalculaProxGiro(&m_lRodeo[0]);
  m_iAnguloDeseado = Rumbo(b.m_Pos.vPos, m_vDestino);
  m_iPasoGiro = m_bCorriendo ? 15 * GRADO : 8 * GRADO;
  PasoDeGiro(m_iPasoGiro);
  AplicaAngulo();
  CalculaDesplazamientoPorLado();
  const bool bChoca = Colisiona(m_ptActual);
  // A collision beyond the sector edge does not stop the unit here, since AjustaCruceLado cuts a
  // crossing to its free part.
  if (!EsPoseValida(&m_ptActual) || (bChoca && m_ptActual.pSector == b.m_Pos.pSector)) {
    if (m_pBichoBloqueante) return FallaOrden();
    m_bInercias = 0;
    if (AbsDif(m_iAnguloDeseado, b.m_aAngulo) > 15 * GRADO) PasaAEncarando(STIN_ENCARANDO_GOTOBUSCADOR);
    return;
  }
  if (m_ptActual.pSector != b.m_Pos.pSector) {
    if (m_bLadoCruzado) {
      AjustaCruceLado();
      return LlegaEnCandidato();
    }
    // The walk left through another side. Nothing is committed, so the unit stays in its sector
    // and aims again without inertia.
    ReplanificaRodeo();
    m_bInercias = 0;
    m_iAnguloDeseado = Rumbo(b.m_Pos.vPos, m_vDestino);
    if (AbsDif(m_iAnguloDeseado, b.m_aAngulo) > 15 * GRADO) {
      m_bCurvaCorriendo = 0;
      PasaAEncarando(STIN_ENCARANDO_GOTOBUSCADOR);
    }
    return;
  }
  // With a detour pending m_vDestino is an intermediate point, so its distance is tested; on the
  // last stretch reaching the side is what counts.
  if (m_lRodeo.Num() > 1) {
    const float e = Distancia2Horizontal(m_ptActual.vPos, m_vDestino);
    if (e < 4.0f || HaLlegado(e)) {
      ReplanificaRodeo();
      m_bInercias = 1;
      m_iAnguloDeseado = Rumbo(b.m_Pos.vPos, m_vDestino);
      if (AbsDif(m_iAnguloDeseado, b.m_aAngulo) > 60 * GRADO) {
        m_bCurvaCorriendo = 0;
        PasaAEncarando(STIN_ENCARANDO_GOTOBUSCADOR);
      }
    }
  } else {
    float t = 0;
    if (EstaEnLado(&t)) {
      // The crossing overwrites the candidate, so the old one is kept to put back if the new pose
      // is not valid.
      const TPoseMotor previo = m_ptActual;
      CalculaCruceLado(t);
      if (!EsPoseValida(&m_ptActual)) {
        m_ptActual = previo;
        return FallaOrden();
      }
      m_ptActual.vVel = m_vVelocidad;
      ColocaEn(m_ptActual.vPos, m_ptActual.pSector);
      PasaAPuntoAlcanzado();
      CumpleOrdenHistorial();
      return;
    }
  }
  AplicaCandidato();
}

// During an animated turn no displacement is computed; otherwise the unit already steps while it
// turns and can complete the leg from here. Unlike in TickGotoBusc, a collision fails the order at
// once.
void MotorPeaton::TickEncarandoGotoBusc() {
  CBicho& b = *m_pBicho;
  BuscaPasoLibre(b.m_Pos.pSector);
  ReplanificaRodeo();
  m_iAnguloDeseado = Rumbo(b.m_Pos.vPos, m_vDestino);
  m_iPasoGiro = m_bCorriendo ? 15 * GRADO : 8 * GRADO;
  PasoDeGiro(m_iPasoGiro);
  AplicaAngulo();
  if (!m_bGiroAnimado) CalculaDesplazamientoPorLado();
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return FallaOrden();
  // Returns to walking once the destination is within 15 degrees. The heading is taken again
  // because replanning may have changed m_vDestino.
  auto sigue = [&](bool bArranque) {
    m_iAnguloDeseado = Rumbo(b.m_Pos.vPos, m_vDestino);
    if (AbsDif(m_iAnguloDeseado, b.m_aAngulo) < 15 * GRADO) {
      SetEstadoInterno(STIN_GOTOBUSCADOR);
      PonPoseAvance();
      if (bArranque) m_bArranque = 1;
    }
  };
  if (m_ptActual.pSector == b.m_Pos.pSector) {
    const bool bVarios = m_lRodeo.Num() > 1;
    if (bVarios) {
      const float e = Distancia2Horizontal(m_ptActual.vPos, m_vDestino);
      if (e < 4.0f || HaLlegado(e)) {
        ReplanificaRodeo();
        m_bInercias = 1;
      }
    }
    sigue(bVarios);
    AplicaCandidato();
    return;
  }
  if (m_bLadoCruzado) {
    if (m_ptActual.pSector != m_pLadoPaso->m_pVecino) AjustaCruceLado();
    return LlegaEnCandidato();
  }
  ReplanificaRodeo();
  m_bInercias = 0;
  sigue(true);
}
