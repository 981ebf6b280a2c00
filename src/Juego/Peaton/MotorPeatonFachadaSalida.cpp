// Facades: the ways off (letting go and dropping, squeezing in through a window, over a fence or
// the top edge, across to a drainpipe), the exits at the top of a climb, and the two falls: the
// drop and the fall of a unit that dies on the facade.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Base/MatematicaDet.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/InfoValla.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/TraceLine.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/MotorPeaton_local.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Ventana.h"

namespace {

// Takes a unit off a facade in two parts: a starting method checks that the exit applies and sets
// a state, a sequence and a tick count, then a Tick method carries that state on until CuentaAtras
// ends it. Poses are built in the shared candidate m_ptActual and reach the unit through
// AplicaCandidato and AplicaAngulo, or through SetPosicion for the move inside a window. The drop
// and the death fall share one tick but keep separate phases; the fence and the top edge share one
// start and one tick. SalePorElementoFachada leads from a climb into the same states as the
// orders.
constexpr float kVelZDespegueFachada = -1.0f, kVelZCaidaFachada = -3.0f, kGravedadFachada = 3.0f;
constexpr float kSubidaVallaFachada = 33.0f, kSubidaCimaFachada = 44.29f;
// Measured in plan from the unit along its heading; AterrizaTrasSalidaFachada may push the point
// further on if it falls in a sector that cannot be walked on.
constexpr float kDelanteVallaFachada = 39.68f, kDelanteCimaFachada = 25.18f;
constexpr float kRadioSalidaFachada = 8.0f, kDentroSectorFachada = 0.2f;
constexpr uint32_t CAP_ENCARAMARSE_VALLA_FACHADA = 0x800, CAP_SALIR_POR_ARRIBA_FACHADA = 0x4000;
// Half of the 32-bit circle. The unsigned sum wraps, so a window at 270 degrees gives a unit
// facing 90.
constexpr uint32_t kMediaVueltaSalida = 0x80000000u;

// The tag must be tested before the cast, as m_pInfoEspecial holds a different record for each
// kind. A null unit gives null too, so callers need a single check.
const TInfoVentana* VentanaDeBichoFachada(const CBicho* p) {
  return p && p->m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA ? static_cast<const TInfoVentana*>(p->m_pInfoEspecial)
                                                             : nullptr;
}

}  // namespace

// The facade's scenario's sector under the unit, in plan.
CSector* MotorPeaton::SectorBajoFachada() const {
  // Null without a facade, a world or a map for the facade's scenario; the caller must treat that
  // like having no ground below.
  const CMapaSectores* m = m_pFachada && g_pMundo ? g_pMundo->GetMapaSectores(m_pFachada->GetIndiceEscenario()) : nullptr;
  const TVector3& p = m_pBicho->m_Pos.vPos;
  return m ? m->GetSector2D(p.x, p.y) : nullptr;
}

// ---- Letting go ----

int32_t MotorPeaton::DespegateDeFachada() {
  // Returns 0 when the drop has begun and 1 when it has not. An uninterruptible activity is turned
  // away before anything reaches the history, and without failing the order.
  if (!m_pBicho || m_eActividad == ACTIVIDAD_ININTERRUMPIBLE) return 1;
  if (!HistorialFachada("DespegateDeFachada", m_pFachada)) return 1;
  const CSector* s = m_eActividad == ACTIVIDAD_FACHADA ? SectorBajoFachada() : nullptr;
  // The ground is judged before letting go, since Suelta has no way back: a drop needs a walkable
  // sector below that is not water, wire fence or a place for crouching only.
  if (!s || !s->EsTransitable() || s->EsAgua() || s->EsAlambrada() || s->EsSoloAgachado()) {
    FallaOrden();
    return 1;
  }
  return Suelta(true) ? 0 : 1;
}

// Off the facade and falling: the take-off, the fall at 3 more a tick, the landing.
bool MotorPeaton::Suelta(bool bConSonido) {
  CBicho& b = *m_pBicho;
  ResuelveCambioFachada();
  SaleDeFachada();
  m_fVelDeseada = 0;
  m_vVelocidad = {0, 0};
  m_ptActual.vVel = {0, 0};
  m_fVelZ = kVelZDespegueFachada;
  SetEstadoInterno(STIN_CAYENDO_DE_FACHADA);
  m_eModoIninterrumpible = MI_CAYENDO;
  b.m_eEstadoFisico = FST_CAYENDO;
  m_peticion.SetAvance(0);
  SecuenciaFachada(SEC_FACHADA_SALTAR_T1);
  // Phase 1 is the take-off, which TickCaidaFachada holds at the same height until the sequence's
  // ticks run out. The landing flag is cleared with it, or a second drop would skip its landing
  // sequence.
  m_iFaseCaida = 1;
  m_bAterrizajeCaidaPedido = 0;
  m_bSonidoCaida = bConSonido ? 1 : 0;
  m_eEstadoOrden = EJECUTANDO;
  b.Anim_SetRadioCilindro(m_fRadioVisualFachada);
  m_bPuedeApartarse = 1;
  return true;
}

// The drop's and the death fall's tick, phase by phase.
void MotorPeaton::TickCaidaFachada(bool bMuerte) {
  CBicho& b = *m_pBicho;
  // References, so that the code below advances the phase and the flag of whichever fall is
  // running and leaves the other's alone.
  int32_t& iFase = bMuerte ? m_iFaseMuerte : m_iFaseCaida;
  uint8_t& bPedido = bMuerte ? m_bAterrizajeMuertePedido : m_bAterrizajeCaidaPedido;
  const int32_t iSecCaida = bMuerte ? SEC_FACHADA_CAERSE_HERIDO_T2 : SEC_FACHADA_SALTAR_T2;
  const int32_t iSecAterrizaje = bMuerte ? SEC_FACHADA_CAERSE_HERIDO_T3 : SEC_FACHADA_SALTAR_T3;
  // The death fall's sequences go to the request directly: the dying unit asks for no other.
  const auto pide = [&](int32_t iSec) {
    if (bMuerte)
      m_peticion.SetSecLibre(iSec);
    else
      PonSecuenciaLibre(iSec, 0);
  };
  const auto cuenta = [&](int32_t iSec) {
    // At least one tick, so that a sequence with no frames cannot start the countdown at zero.
    m_iTicksEstado = std::max(1u, peaton::TicksDeFrames(b.Anim_GetNumFrames(iSec)));
  };
  const TVector3& p = b.m_Pos.vPos;
  m_ptActual.vPos = p;
  m_ptActual.pSector = b.m_Pos.pSector;
  m_ptActual.vVel = {0, 0};
  // Height is moved first and speed lowered after. Phase 2 starts at -3, so the unit goes down 3,
  // 6, 9, 12: 30 units in four ticks. From here on m_fVelZ already holds the step of the next
  // tick, which the look-ahead below relies on.
  if (iFase == 2) {
    m_ptActual.vPos.z = p.z + m_fVelZ;
    m_fVelZ -= kGravedadFachada;
  }
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return FallaOrden();
  if (iFase == 1) {
    if (CuentaAtras()) {
      pide(iSecCaida);
      iFase = 2;
      m_fVelZ = kVelZCaidaFachada;
    }
  } else if (iFase == 2) {
    // The fall is straight down, x and y never change, so the floor is read from the sector the
    // unit already had.
    CSector* s = m_ptActual.pSector;
    const float f = s->GetAltura(m_ptActual.vPos.x, m_ptActual.vPos.y);
    // Below the floor means landed, and the unit is lifted back onto it. With the floor at 0 and a
    // start at 20 the heights are 17, 11, 2 and -10; the fourth is put back to 0 and phase 3
    // begins.
    if (f > m_ptActual.vPos.z) {
      m_ptActual.vPos.z = f;
      const bool bOrilla = s->EsOrilla();
      TocaSonidoCategoria(bOrilla ? SECodigo("NDR4") : SECodigo("SAHI"), m_ptActual.vPos, s->GetIndiceEscenario(),
                          b.m_eBando == ALIADO ? 1 : 2, nullptr, 0.75f);
      // The body's fall is always heard by others; a drop is heard only if Suelta was asked for
      // sound.
      if (bMuerte || m_bSonidoCaida)
        EmiteSonidoLogico(bOrilla ? SECodigo("CAAG") : SECodigo("CAAL"), m_ptActual.vPos, s, &b);
      // Asked for here only if the tick before did not foresee the landing, as when the floor is
      // reached in the first step. The count starts at the touch in both cases.
      if (!bPedido) pide(iSecAterrizaje);
      cuenta(iSecAterrizaje);
      iFase = 3;
    } else if (m_ptActual.vPos.z + m_fVelZ <= f && !bPedido) {
      pide(iSecAterrizaje);
      bPedido = 1;
    }
  } else if (CuentaAtras()) {
    ParaSecuenciaLibre();
    PasaAPuntoAlcanzado();
    CumpleOrdenHistorial();
    m_eActividad = ACTIVIDAD_HORIZONTAL;
    PonPosturaDeSuelo();
    PonPoseQuieto();
    // The body lies dead where it landed, as after any other death: it never steps aside.
    if (bMuerte) PasaAMuerto();
  }
  AplicaCandidato();
}

// Marks the unit dead at once, while the body has yet to fall: TickCaidaFachada(true) takes it
// from phase 1 to the ground and calls PasaAMuerto there. Stepping aside is barred from the start.
void MotorPeaton::MuereFachada() {
  CBicho& b = *m_pBicho;
  ResuelveCambioFachada();
  SaleDeFachada();
  SetEstadoInterno(STIN_MURIENDO_EN_FACHADA);
  b.Anim_Para();
  m_uFlags |= FL_MUERTO;
  m_bPuedeApartarse = 0;
  m_bPalmando = 1;
  m_bHaTerminadoDePalmar = 1;
  b.m_eEstadoFisico = FST_CAYENDO;
  m_peticion.SetAvance(0);
  m_peticion.SetSecLibre(SEC_FACHADA_CAERSE_HERIDO_T1);
  m_iTicksEstado = std::max(1u, peaton::TicksDeFrames(b.Anim_GetNumFrames(SEC_FACHADA_CAERSE_HERIDO_T1)));
  m_iFaseMuerte = 1;
  m_bAterrizajeMuertePedido = 0;
  m_fVelZ = kVelZDespegueFachada;
  b.Anim_SetRadioCilindro(m_fRadioVisualFachada);
  QuitaDibujoFachada();
}

// ---- In through a window ----

void MotorPeaton::CuelatePorVentanaDesdeFachada(CBicho* pVentana) {
  if (!m_pBicho) return;
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "CuelatePorVentanaDesdeFachada:    Ventana %s", pVentana ? pVentana->m_szToken : "NULL");
  if (!Prologo(sz)) return;
  const TInfoVentana* v = VentanaDeBichoFachada(pVentana);
  // VentanaDeBichoFachada gives null for a null window, so testing v first is what makes reading
  // pVentana's sector possible.
  if (m_eActividad != ACTIVIDAD_FACHADA || !v || !v->m_bColarse || !pVentana->m_Pos.pSector) return FallaOrden();
  CBicho& b = *m_pBicho;
  // Kept for TickColandoseVentanaDesdeFachada, which reads the destination from it when the first
  // sequence ends.
  m_pVentana = pVentana;
  const TVector3& w = pVentana->m_Pos.vPos;
  CSector* s = pVentana->m_Pos.pSector;
  m_ptActual.vPos = w;
  // The search starts from the window's own sector and falls back on it, so the candidate has a
  // sector whatever the search finds.
  m_ptActual.pSector = s->m_pMapa ? s->m_pMapa->BuscaSectorDesde(w, w.x, w.y, w.z, s) : s;
  if (!m_ptActual.pSector) m_ptActual.pSector = s;
  m_ptActual.aAngulo = pVentana->m_aAngulo + kMediaVueltaSalida;
  m_ptActual.vVel = {0, 0};
  AplicaCandidato();
  AplicaAngulo();
  m_eEstadoOrden = EJECUTANDO;
  SetEstadoInterno(STIN_COLANDOSE_VENTANA_DESDE_FACHADA);
  m_eModoIninterrumpible = MI_SALTANDO_TRANSFER;
  b.m_eEstadoFisico = FST_SALTANDO_TRANSFER;
  SecuenciaFachada(SEC_COLARSE_VENTANA_T1);
  b.Anim_SetRadioCilindro(m_fRadioVisualFachada);
}

void MotorPeaton::TickColandoseVentanaDesdeFachada() {
  if (!CuentaAtras()) return;
  const TInfoVentana* v = VentanaDeBichoFachada(m_pVentana);
  // Tested before SaleDeFachada: if the window leads nowhere the order fails with the unit still
  // on the facade.
  if (!v || !v->m_pSectorDestino) return FallaOrden();
  CBicho& b = *m_pBicho;
  SaleDeFachada();
  const uint32_t a = uint32_t(v->m_iAnguloDestino);
  m_ptActual.aAngulo = a;
  SetEstadoInterno(STIN_COLANDOSE_VENTANA_DESDE_FACHADA_T2);
  m_eModoIninterrumpible = MI_SALTANDO_TRANSFER;
  SecuenciaFachada(SEC_COLARSE_VENTANA_T2);
  m_ptActual.vPos = v->m_vDestino;
  m_ptActual.pSector = v->m_pSectorDestino;
  // The unit is put straight at the window's destination, with no step between outside and inside;
  // the candidate is given the same pose so that the two agree.
  b.SetPosicion(v->m_vDestino, v->m_pSectorDestino, a);
  SetUltimaPuertaPasada(&b, m_pVentana);
}

// The second half of squeezing in through a window (from a facade, or from a window ladder):
// standing inside when the floor is within 3 below, else a fall.
void MotorPeaton::TickColandoseVentanaDesdeFachadaT2() {
  if (!CuentaAtras()) return;
  // The candidate is reloaded from the unit, because the landing starts from where it stands now.
  m_ptActual.vPos = m_pBicho->m_Pos.vPos;
  m_ptActual.pSector = m_pBicho->m_Pos.pSector;
  AterrizaVentana(true);
  // AterrizaVentana can fail the order, and the state is the only sign of it here.
  if (m_eEstadoInterno != STIN_FALLADO) m_bPuedeApartarse = 1;
  AplicaAngulo();
}

// ---- Over a fence or the top edge ----

void MotorPeaton::EncaramateAVallaDesdeFachada(intptr_t iValla) {
  if (!m_pBicho) return;
  auto* pValla = reinterpret_cast<CBicho*>(iValla);
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "EncaramateAVallaDesdeFachada:    Valla %s", pValla ? pValla->m_szToken : "NULL");
  if (!Prologo(sz)) return;
  // The fence only has to be a fence: the climb uses the fixed rise and distance, not its height
  // or position.
  if (m_eActividad != ACTIVIDAD_FACHADA || !pValla || pValla->m_eTipoInfoEspecial != INFO_ESPECIAL_VALLA ||
      !pValla->m_pInfoEspecial)
    return FallaOrden();
  EmpiezaSalidaPorArriba(true);
}

void MotorPeaton::SalDeFachadaPorArriba() {
  if (!m_pBicho || !Prologo("SalDeFachadaPorArriba:")) return;
  if (m_eActividad != ACTIVIDAD_FACHADA) return FallaOrden();
  EmpiezaSalidaPorArriba(false);
}

// Rising over the fence (33) or the top edge (44.29) to the time mark of its sequence, or at once
// for a figure without it; then down beyond.
void MotorPeaton::EmpiezaSalidaPorArriba(bool bValla) {
  CBicho& b = *m_pBicho;
  b.Anim_SetRadioCilindro(kRadioSalidaFachada);
  b.Anim_FijaPosicionVisual(b.m_Pos.vPos.x, b.m_Pos.vPos.y, b.m_Pos.vPos.z);
  m_eEstadoOrden = EJECUTANDO;
  SetEstadoInterno(bValla ? STIN_ESCALANDO_VALLA_DESDE_FACHADA : STIN_SALIENDO_POR_ARRIBA_DE_FACHADA);
  const uint32_t uCap = bValla ? CAP_ENCARAMARSE_VALLA_FACHADA : CAP_SALIR_POR_ARRIBA_FACHADA;
  const int32_t iSec = bValla ? SEC_FACHADA_ENCARAMARSE_A_VALLA : SEC_FACHADA_SALIR_POR_ARRIBA;
  const float fSubida = bValla ? kSubidaVallaFachada : kSubidaCimaFachada;
  m_ptActual.vPos = b.m_Pos.vPos;
  m_ptActual.pSector = b.m_Pos.pSector;
  m_ptActual.vVel = {0, 0};
  if (m_uCapacidades & uCap) {
    SecuenciaFachada(iSec);
    // SecuenciaFachada has to come first, as it sets the ticks read below. With 30 ticks and the
    // mark at 11, m_iTickMitad is 19 and a fence gives 33 / 11 = 3 a tick. The lower bound of 1
    // avoids dividing by zero.
    const int32_t T = std::max(1, MarcaTiempo(iSec));
    m_iTickMitad = int32_t(m_iTicksEstado) - T;
    m_fVelZ = fSubida / float(T);
  } else {
    // The whole rise in one go. With one tick left and the middle at 0, the next tick lands the
    // unit beyond and ends the order.
    m_ptActual.vPos.z += fSubida;
    if (m_ptActual.pSector) AplicaCandidato();
    m_iTicksEstado = 1;
    m_iTickMitad = 0;
    m_fVelZ = 0;
  }
}

void MotorPeaton::TickSaliendoDeFachada() {
  CBicho& b = *m_pBicho;
  const int32_t c = int32_t(m_iTicksEstado);
  const bool bValla = m_eEstadoInterno == STIN_ESCALANDO_VALLA_DESDE_FACHADA;
  // In the example of 30 ticks the unit rises while the count goes from 30 to 21, and lands beyond
  // when it is 20. The equality holds for one tick, so the landing is not repeated while the rest
  // of the sequence plays.
  if (c - 1 > m_iTickMitad) {
    m_ptActual.vPos = b.m_Pos.vPos;
    m_ptActual.vPos.z += m_fVelZ;
    m_ptActual.pSector = b.m_Pos.pSector;
    if (m_ptActual.pSector) AplicaCandidato();
  } else if (c == m_iTickMitad + 1) {
    AterrizaTrasSalidaFachada(bValla ? kDelanteVallaFachada : kDelanteCimaFachada);
  }
  if (!CuentaAtras()) return;
  ParaSecuenciaLibre();
  PonPosturaDeSuelo();
  PonPoseQuieto();
  PasaAPuntoAlcanzado();
  CumpleOrdenHistorial();
  b.Anim_SetRadioCilindro(m_fRadioVisual);
  QuitaDibujoFachada();
  SaleDeFachada();
  m_eActividad = ACTIVIDAD_HORIZONTAL;
  b.m_eEstadoFisico = FST_ANDANDO;
  m_bPuedeApartarse = 1;
}

// The landing point ahead of the unit, 3 above it, walked to from its sector; past sectors that
// cannot be walked on along its heading (no further than the map has sectors), 0.2 inside the
// walkable one. No sector: the unit stays.
void MotorPeaton::AterrizaTrasSalidaFachada(float fDistancia) {
  CBicho& b = *m_pBicho;
  const TVector2 h = det::heading_vector(b.m_aAngulo);
  const TVector3& u = b.m_Pos.vPos;
  TVector2 P{u.x + fDistancia * h.x, u.y + fDistancia * h.y};
  CSector* S = b.m_Pos.pSector ? BuscaSectorRecorriendo({u.x, u.y}, P, b.m_Pos.pSector) : nullptr;
  CLadoSector* pCruzado = nullptr;
  const uint32_t nLimite = S && S->m_pMapa ? S->m_pMapa->GetNumSectores() : 0;
  // Goes from side to side along the heading until a walkable sector turns up. The count stops a
  // walk that keeps returning to the same sectors, and a side with no neighbour ends it as well.
  for (uint32_t n = 0; S && !S->EsTransitable(); ++n) {
    CLadoSector* pLado = nullptr;
    const float t = DistanciaASalidaSector(S, P, h, &pLado);
    if (!pLado || !pLado->m_pVecino || n >= nLimite) {
      S = nullptr;
      break;
    }
    P = {P.x + t * h.x, P.y + t * h.y};
    pCruzado = pLado;
    S = pLado->m_pVecino;
  }
  if (!S) return;
  if (pCruzado && pCruzado->m_pGemelo) {
    // Just inside the walkable sector across the side crossed.
    const CLadoSector& g = *pCruzado->m_pGemelo;
    const float l = std::sqrt(g.m_fDx * g.m_fDx + g.m_fDy * g.m_fDy);
    TVector2 Q = P;
    // (-dy, dx) is the side's left normal, which points into the sector that owns the twin. For a
    // side running along (10, 0) the point moves 0.2 up in y. Without this it would lie exactly on
    // the border.
    if (l > 0.0f) Q = {P.x - kDentroSectorFachada * g.m_fDy / l, P.y + kDentroSectorFachada * g.m_fDx / l};
    // In a narrow corner 0.2 can already be outside; half the way through the sector along the
    // heading is used instead.
    if (!S->ContienePunto2D(Q)) {
      CLadoSector* pSalida = nullptr;
      const float t = DistanciaASalidaSector(S, P, h, &pSalida);
      Q = {P.x + 0.5f * t * h.x, P.y + 0.5f * t * h.y};
    }
    P = Q;
  }
  m_ptActual.vPos = {P.x, P.y, S->GetAltura(P.x, P.y)};
  m_ptActual.pSector = S;
  AplicaCandidato();
}

// ---- Across to a drainpipe ----

void MotorPeaton::EncaramateACanalonDesdeFachada(intptr_t iCanalon) {
  if (!m_pBicho) return;
  auto* pCanalon = reinterpret_cast<CCable*>(iCanalon);
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "EncaramateACanalonDesdeFachada: %s", pCanalon ? pCanalon->GetNombre() : "NULL");
  if (!Prologo(sz)) return;
  if (m_eActividad != ACTIVIDAD_FACHADA || !pCanalon) return FallaOrden();
  CBicho& b = *m_pBicho;
  m_pCable = pCanalon;
  m_ptActual.vPos = b.m_Pos.vPos;
  m_ptActual.pSector = b.m_Pos.pSector;
  m_ptActual.aAngulo = b.m_aAngulo;
  m_ptActual.vVel = {0, 0};
  if (m_ptActual.pSector) AplicaCandidato();
  AplicaAngulo();
  m_eEstadoOrden = EJECUTANDO;
  SetEstadoInterno(STIN_ESCALANDO_CANALON_DESDE_FACHADA);
  SecuenciaFachada(SEC_SAL_PALO_POR_ARRIBA);
  b.Anim_SetRadioCilindro(m_fRadioVisualFachada);
}

void MotorPeaton::TickEscalandoCanalonDesdeFachada() {
  if (!CuentaAtras()) return;
  // Checked while still on the facade, since the steps after it need the pipe to hang from.
  if (!m_pCable) return FallaOrden();
  PuntoColgado();
  if (m_ptActual.pSector) AplicaCandidato();
  SaleDeFachada();
  m_pCable->Cuelga(m_pBicho);
  QuitaOclusorPoste();
  ParaSecuenciaLibre();
  m_eActividad = ACTIVIDAD_PASANDO_CANALON;
  PasaAPasandoCanalonDetenido();
  CumpleOrden();
}

// ---- The element at the top of a climb ----

void MotorPeaton::SalePorElementoFachada() {
  CBicho& b = *m_pBicho;
  // The kind says what m_pObjetivoFachada points to, so the two must be set together: a wrong kind
  // would make the casts below read another type. Unlike the orders, these paths skip Prologo.
  switch (m_iTipoObjetivoFachada) {
    case Fachada::ELEM_VALLA: {
      const auto* v = static_cast<CBicho*>(m_pObjetivoFachada);
      if (!v || v->m_eTipoInfoEspecial != INFO_ESPECIAL_VALLA) return FallaOrden();
      return EmpiezaSalidaPorArriba(true);
    }
    case Fachada::ELEM_SALIDA: return EmpiezaSalidaPorArriba(false);
    case Fachada::ELEM_CANALON:
      m_pCable = static_cast<CCable*>(m_pObjetivoFachada);
      if (!m_pCable) return FallaOrden();
      m_eEstadoOrden = EJECUTANDO;
      SetEstadoInterno(STIN_ESCALANDO_CANALON_DESDE_FACHADA);
      SecuenciaFachada(SEC_SAL_PALO_POR_ARRIBA);
      b.Anim_SetRadioCilindro(m_fRadioVisualFachada);
      return;
    default: return FallaOrden();
  }
}
