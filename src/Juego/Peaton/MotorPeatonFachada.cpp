// Facades: getting on (from the base, from above, out of a window, from a fence), moving on the
// face towards a point through the partial points the facade map gives round its rectangles,
// straight up or down, by the pad, and changing facade (at once, or round a corner over the change
// sequence). The unit climbs 12 units off the wall at 0.81 a tick.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/Mundo/InfoValla.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/MotorPeaton_local.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Ventana.h"

using peaton::AbsDif;
using peaton::GRADO;

namespace {

constexpr float kVelEnFachada = 0.81f;
// These are squared distances, to be compared only with Dist2Fachada: a point counts as reached
// within 2 units, and a step is pulled onto it within about 1.41.
constexpr float kAlcanceFachada2 = 4.0f, kEnganchaFachada2 = 2.0f;
constexpr float kSeparacionFachada = 12.0f, kSubidaPegarseFachada = 12.74f, kBajadaPorArribaFachada = 54.0f;
constexpr float kBajadaVallaFachada = 33.0f, kApiceVallaFachada = 35.99f;
constexpr float kRadioEnFachada = 12.0f, kRadioSaltoVallaFachada = 8.0f;
// Angles are unsigned 32-bit fractions of a turn, so a quarter is 0x40000000 and sums and
// differences wrap round the circle by themselves, with no normalising.
constexpr uint32_t k90Fachada = 0x40000000u, k180Fachada = 0x80000000u;
constexpr int32_t AV_FACHADA_ARRIBA = 46, AV_FACHADA_ABAJO = 47, AV_FACHADA_DERECHA = 48, AV_FACHADA_IZQUIERDA = 49, QU_EN_FACHADA = 28;

// Leaves the square root out, so each limit compared with it has to be a square as well.
float Dist2Fachada(const TVector3& a, const TVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

// The map comes from the facade's own scenario index, not from the unit's sector; null comes back
// without a facade or a world.
CMapaSectores* MapaSectoresDeFachada(const Fachada* f) {
  return f && g_pMundo ? g_pMundo->GetMapaSectores(f->GetIndiceEscenario()) : nullptr;
}

// The sector at p walked to from the unit's own; null without one.
CSector* SectorAndandoFachada(const CBicho& b, const TVector3& p) {
  CSector* s = b.m_Pos.pSector;
  return s && s->m_pMapa ? s->m_pMapa->BuscaSectorDesde(b.m_Pos.vPos, p.x, p.y, p.z, s) : nullptr;
}

// Turns p round the vertical axis through c and keeps its height. A positive angle goes from +x
// towards +y: a quarter turn takes (c.x + 1, c.y) to (c.x, c.y + 1).
TVector3 GiraAlrededor(const TVector3& p, const TVector3& c, uint32_t a) {
  float co = 0, si = 0;
  det::cos_sin_float(a, co, si);
  const float dx = p.x - c.x, dy = p.y - c.y;
  return {c.x + dx * co - dy * si, c.y + dx * si + dy * co, p.z};
}

}  // namespace

// ---- Shared steps ----

void MotorPeaton::SecuenciaFachada(int32_t iSecuencia) {
  PonSecuenciaLibre(iSecuencia, -1);
  // At least one tick is left on the counter, even for a sequence that gives none. CambiaDeFachada
  // divides its turns by this count, so a zero here would be a division by zero there.
  if (m_iTicksEstado < 1) m_iTicksEstado = 1;
}

// The common prologue with the facade's id in the history text; false when nothing is to be done.
bool MotorPeaton::HistorialFachada(const char* szOrden, const Fachada* pFachada) {
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "%s: Id-Fachada %d", szOrden, pFachada ? pFachada->GetId() : -1);
  return Prologo(sz);
}

// Tests the candidate in m_ptActual, not the unit's present place, so it has to run after the
// candidate is filled and before it is applied. Once applied, the step from the unit to the
// candidate would be nil and the test for passing the aim could not work.
bool MotorPeaton::AlcanzadoFachada(const TVector3& vObjetivo) const {
  const TVector3& c = m_ptActual.vPos;
  if (Dist2Fachada(c, vObjetivo) < kAlcanceFachada2) return true;
  // Past the aim, seen in plan; a move straight up or down has no plan step to pass it by.
  const TVector3& p = m_pBicho->m_Pos.vPos;
  const float sx = c.x - p.x, sy = c.y - p.y;
  // Without this exit a vertical step would give a product of 0 below, which satisfies the >= 0
  // test, and every climb would end on its first tick.
  if (sx * sx + sy * sy <= 1e-6f) return false;
  // The product is positive once the candidate lies beyond the aim along the step. With the unit
  // at x = 0, the candidate at 0.81 and the aim at 0.5, it is 0.31 * 0.81, so the aim counts as
  // reached. Height plays no part in it.
  return (c.x - vObjetivo.x) * sx + (c.y - vObjetivo.y) * sy >= 0.0f;
}

// Builds and checks one step towards the aim but does not move the unit: the caller applies it
// with AplicaCandidato and AplicaAngulo. When it returns false the order has already been failed,
// so the caller just leaves, and bAlcanzado is not written.
bool MotorPeaton::PasoFachada(const TVector3& vObjetivo, bool& bAlcanzado) {
  CBicho& b = *m_pBicho;
  const TVector3& p = b.m_Pos.vPos;
  const TVector3 d{vObjetivo.x - p.x, vObjetivo.y - p.y, vObjetivo.z - p.z};
  const float l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // A unit already on the aim has length 0; the guard turns that into a null step instead of a
  // division by zero.
  const float k = l > 0.0f ? m_fVelDeseada / l : 0.0f;
  const TVector3 paso{d.x * k, d.y * k, d.z * k};
  // The step is split: its vertical part goes to m_fVelZ, its plan part to the candidate's
  // velocity. Both keep the full step even if the position is snapped below.
  m_fVelZ = paso.z;
  m_ptActual.vVel = {paso.x, paso.y};
  m_ptActual.vPos = {p.x + paso.x, p.y + paso.y, p.z + paso.z};
  // Snapping stops the unit from ending slightly off the point. At a speed of 0.81 and 2 units
  // away, the candidate is 1.19 off, 1.42 squared, which is under 2, so it lands exactly on the
  // aim.
  if (Dist2Fachada(m_ptActual.vPos, vObjetivo) < kEnganchaFachada2) m_ptActual.vPos = vObjetivo;
  m_ptActual.aAngulo = b.m_aAngulo;
  m_ptActual.aVelAngular = 0;
  m_ptActual.pSector = SectorAndandoFachada(b, m_ptActual.vPos);
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) {
    FallaOrden();
    return false;
  }
  bAlcanzado = AlcanzadoFachada(vObjetivo);
  return true;
}

// The advance code of a move towards the point, by its direction on the face: sideways within 45
// degrees of the base, else up or down.
int32_t MotorPeaton::CodigoDireccionFachada(const TVector3& vHacia) const {
  const FachadaMap* m = m_pFachada ? m_pFachada->GetMapa() : nullptr;
  // Zero is the same advance code that QuietoEnFachada sets for a unit at rest.
  if (!m) return 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  m->ProyeccionLibre(m_pBicho->m_Pos.vPos, u0, v0);
  m->ProyeccionLibre(vHacia, u1, v1);
  const float du = u1 - u0, dv = v1 - v0;
  // Compares the two moves in the map's own face coordinates. An exact diagonal counts as
  // sideways: du = 3, dv = -3 gives right. With no move at all, du is not above 0 and the answer
  // is left.
  if (std::fabs(dv) <= std::fabs(du)) return du > 0.0f ? AV_FACHADA_DERECHA : AV_FACHADA_IZQUIERDA;
  return dv > 0.0f ? AV_FACHADA_ARRIBA : AV_FACHADA_ABAJO;
}

// Ties unit and facade together in three places: the motor, the unit and the facade's own list of
// units. It does not take the unit off an earlier facade's list, so a change of facade calls
// SaleDeFachada first. Null just clears the pointers and the direction.
void MotorPeaton::EntraEnFachada(Fachada* pFachada) {
  m_pFachada = pFachada;
  m_pBicho->m_pFachada = pFachada;
  m_vDirFachada = {0, 0, 0};
  if (!pFachada) return;
  pFachada->AnadeBichoAsociado(m_pBicho);
  TVector3 d{0, 0, 0};
  pFachada->GetDireccionBase(d);
  const float l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // Kept at unit length because the sideways pad move multiplies it by the speed. A base of no
  // length leaves it at zero, and the pad then gives no sideways step.
  if (l > 0.0f) m_vDirFachada = {d.x / l, d.y / l, d.z / l};
}

void MotorPeaton::SaleDeFachada() {
  // The unit has to be taken off the list before the pointer is cleared, as the pointer is the
  // only way here to reach that facade.
  if (m_pFachada) m_pFachada->QuitaBichoAsociado(m_pBicho);
  m_pFachada = nullptr;
  m_pBicho->m_pFachada = nullptr;
}

// Keeps the drawn cylinder's radius before replacing it with 12. If the animation gives none, the
// value kept earlier stays.
void MotorPeaton::RadioEnFachada() {
  float r = m_fRadioVisualFachada;
  if (m_pBicho->Anim_GetRadioCilindro(&r)) m_fRadioVisualFachada = r;
  m_pBicho->Anim_SetRadioCilindro(kRadioEnFachada);
}

// Undoes Anim_FijaPosicionVisual and Anim_FijaAnguloVisual, which hold the drawn unit apart from
// its real place during some sequences.
void MotorPeaton::QuitaDibujoFachada() {
  m_pBicho->Anim_LiberaPosicionVisual();
  m_pBicho->Anim_LiberaAnguloVisual();
}

// Sets only the rest pose and the states. The order is not closed here, so callers that end one
// also call CumpleOrden.
void MotorPeaton::QuietoEnFachada() {
  m_peticion.SetAvance(0);
  m_peticion.SetQuieto(QU_EN_FACHADA);
  SetEstadoInterno(STIN_QUIETO_FACHADA);
  m_pBicho->m_eEstadoFisico = FST_ENFACHADA;
}

// Clearing the pad's flags makes ObjetivoPadFachada search again on the next input, which is
// needed after any change of facade. The destination, the target facade and the corner data are
// left alone, so they may be set before this call.
void MotorPeaton::LimpiaObjetivosFachada() {
  m_iTipoObjetivoFachada = 0;
  m_pObjetivoFachada = nullptr;
  m_bElementoArriba = m_bConexionLateral = m_bFondo = 0;
  m_bObjetivoVerticalPad = m_bObjetivoLateralPad = m_bDireccionObjetivoPad = 0;
  m_bPadInput = 0;
}

// Shared start of the ways on that turn the unit first. The candidate's angle starts from the
// unit's present one, and the state's tick then turns it until it is within a degree of aRumbo.
void MotorPeaton::EmpiezaEncaraFachada(int32_t eEstado, uint32_t aRumbo) {
  m_iAnguloDeseado = aRumbo;
  m_iPasoGiro = m_iVelAngularMax;
  m_eEstadoOrden = EJECUTANDO;
  PasaAEncarando(eEstado);
  m_ptActual.aAngulo = m_pBicho->m_aAngulo;
  PonPoseGiro(aRumbo);
}

// ---- Getting on from the base ----

void MotorPeaton::PegateAFachada(Fachada* pFachada) {
  // Puts the unit at the foot of the wall at once, then turns it to face inwards.
  // TickPegandoseAFachadaEncara and TickPegandoseAFachada carry on from there, and only the last
  // one lifts it onto the face.
  if (!m_pBicho) return;
  if (!(pFachada ? HistorialFachada("PegateAFachada", pFachada) : Prologo("PegateAFachada: Fachada o pos NULL\n")))
    return;
  CBicho& b = *m_pBicho;
  if (!pFachada || !b.m_Pos.pSector) return;
  m_pFachadaDestino = pFachada;
  m_bPuedeApartarse = 0;
  // The point of the base nearest the unit, moved off a band the facade cannot be entered by, 12
  // in front of the wall.
  TVector3 l{}, r{};
  pFachada->GetPuntosBase(&l, &r);
  const float dx = r.x - l.x, dy = r.y - l.y, dd = dx * dx + dy * dy;
  // The unit's place as a fraction of the base, held to its ends. With a base from (0,0) to
  // (100,0) and the unit at (130,20), t is 1.3 and becomes 1, the right end. A base of no length
  // gives 0.
  float t = dd > 0.0f ? ((b.m_Pos.vPos.x - l.x) * dx + (b.m_Pos.vPos.y - l.y) * dy) / dd : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const TVector3 q{l.x + t * dx, l.y + t * dy, l.z + t * (r.z - l.z)};
  TVector3 p{};
  pFachada->ProyectaPunto(q, p, true);
  const CMapaSectores* m = MapaSectoresDeFachada(pFachada);
  CSector* s = m ? m->GetSector(p.x, p.y, p.z + 1.0f) : nullptr;
  if (!s) {
    GLOG("ERR: Sctor no encontrado al pegar el bicho a la base de la fachada. Pos (%f, %f)\n", double(p.x),
         double(p.y));
    return FallaOrden();
  }
  ColocaEn(p, s);
  b.m_uFlagsBicho |= FL_BICHO_MOVIDO;
  // The turning tick checks the candidate's pose, so the candidate must follow the unit to its new
  // place, or the check would be made where the unit stood before.
  m_ptActual.vPos = p;
  m_ptActual.pSector = s;
  LimpiaObjetivosFachada();
  EmpiezaEncaraFachada(STIN_PEGANDOSE_A_FACHADA_ENCARA, pFachada->GetAnguloDentro());
}

void MotorPeaton::TickPegandoseAFachadaEncara() {
  PasoDeGiro(m_iPasoGiro);
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return FallaOrden();
  // Within a degree is enough. The unit joins the facade's list only now, so an order that fails
  // while turning leaves no tie to undo.
  if (AbsDif(m_ptActual.aAngulo, m_iAnguloDeseado) < GRADO) {
    EntraEnFachada(m_pFachadaDestino);
    QuitaPoseGiro();
    SetEstadoInterno(STIN_PEGANDOSE_A_FACHADA);
    m_pBicho->m_eEstadoFisico = FST_PEGANDOSE_A_FACHADA;
    SecuenciaFachada(SEC_FACHADA_PEGARSE);
  }
  AplicaAngulo();
}

void MotorPeaton::TickPegandoseAFachada() {
  if (!CuentaAtras()) return;
  // The unit stays at the foot during the whole sequence and the rise is applied in one go at its
  // end. The plan position does not change, so the sector is kept.
  m_ptActual.vPos.z += kSubidaPegarseFachada;
  AplicaAngulo();
  ColocaEn(m_ptActual.vPos, m_ptActual.pSector);
  ParaSecuenciaLibre();
  QuietoEnFachada();
  CumpleOrden();
  RadioEnFachada();
}

// ---- Getting on from above ----

void MotorPeaton::PegateAFachadaPorArriba(Fachada* pFachada) {
  // Needs a unit in the horizontal activity whose plan position gives a crossing on the facade's
  // top edge. The landing point is worked out here and kept in m_vDestino through the turn and the
  // sequence.
  if (!m_pBicho) return;
  if (!(pFachada ? HistorialFachada("PegateAFachadaPorArriba", pFachada)
                 : Prologo("PegateAFachadaPorArriba: Fachada o pos NULL\n")))
    return;
  const CBicho& b = *m_pBicho;
  TVector3 arriba{};
  if (m_eActividad != ACTIVIDAD_HORIZONTAL || !pFachada || !b.m_Pos.pSector ||
      !pFachada->CruceBordeSuperior({b.m_Pos.vPos.x, b.m_Pos.vPos.y}, arriba))
    return FallaOrden();
  m_pFachadaDestino = pFachada;
  m_vDestino = arriba;
  // From the crossing the landing point goes 54 down and 12 outwards. A crossing at (100, 50, 200)
  // with an outward vector of (0, 1) gives (100, 62, 146).
  m_vDestino.z -= kBajadaPorArribaFachada;
  const TVector2 n = det::heading_vector(pFachada->GetAnguloFuera());
  m_vDestino.x += kSeparacionFachada * n.x;
  m_vDestino.y += kSeparacionFachada * n.y;
  m_bPuedeApartarse = 0;
  LimpiaObjetivosFachada();
  EmpiezaEncaraFachada(STIN_PEGANDOSE_A_FACHADA_POR_ARRIBA_ENCARA, pFachada->GetAnguloDentro());
}

void MotorPeaton::TickPegandoseAFachadaPorArribaEncara() {
  PasoDeGiro(m_iPasoGiro);
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return FallaOrden();
  if (AbsDif(m_ptActual.aAngulo, m_iAnguloDeseado) < GRADO) {
    CBicho& b = *m_pBicho;
    EntraEnFachada(m_pFachadaDestino);
    QuitaPoseGiro();
    // From here the real unit is headed for the landing point, while the drawing is held above it
    // so that the sequence can show the way down.
    m_ptActual.vPos = m_vDestino;
    m_ptActual.pSector = SectorAndandoFachada(b, m_vDestino);
    m_ptActual.aAngulo = m_pFachadaDestino->GetAnguloDentro();
    SetEstadoInterno(STIN_PEGANDOSE_A_FACHADA_POR_ARRIBA);
    b.m_eEstadoFisico = FST_PEGANDOSE_A_FACHADA;
    SecuenciaFachada(SEC_FACHADA_PEGARSE_POR_ARRIBA);
    // The height is read before the candidate is applied, so it is still the one the unit started
    // from; only x and y are those of the landing point.
    b.Anim_FijaPosicionVisual(m_vDestino.x, m_vDestino.y, b.m_Pos.vPos.z);
    b.Anim_FijaAnguloVisual(int32_t(m_ptActual.aAngulo));
  }
  AplicaAngulo();
}

void MotorPeaton::TickPegandoseAFachadaPorArriba() {
  const bool bFin = CuentaAtras();
  if (bFin) {
    const CMapaSectores* m = MapaSectoresDeFachada(m_pFachada);
    // The sector is looked up again in the facade's map, this time directly and not by walking
    // from the unit's sector, so the landing can succeed even if the walk found nothing. Without a
    // sector the order fails.
    CSector* s = m ? m->GetSector(m_vDestino.x, m_vDestino.y, m_vDestino.z) : nullptr;
    if (!s) return FallaOrden();
    m_ptActual.vPos = m_vDestino;
    m_ptActual.pSector = s;
    QuitaDibujoFachada();
    RadioEnFachada();
    ParaSecuenciaLibre();
    QuietoEnFachada();
    CumpleOrden();
  }
  // This puts the unit at the landing point on the first tick of the sequence. If no sector was
  // found by walking, it stays where it was until the end.
  if (m_ptActual.pSector) AplicaCandidato();
}

// ---- Out of a window onto the facade ----

void MotorPeaton::CuelatePorVentanaHastaFachada(CBicho* pVentana) {
  // First of two halves: the unit is set at the window and plays the first sequence on the inner
  // side. TickSaltandoVentanaPreFachada then moves it outside for the second. The facade is taken
  // from the window's sister, so a window without one, or whose sister has no facade, fails the
  // order.
  if (!m_pBicho) return;
  if (!Prologo(pVentana ? "CuelatePorVentanaHastaFachada:" : "CuelatePorVentanaHastaFachada: Ventana NULL\n")) return;
  // The type mark has to be tested before the cast, since m_pInfoEspecial holds different data for
  // other kinds of unit.
  const TInfoVentana* v = pVentana && pVentana->m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA
                              ? static_cast<const TInfoVentana*>(pVentana->m_pInfoEspecial)
                              : nullptr;
  const TInfoVentana* h = v ? v->Hermana() : nullptr;
  if (m_eActividad != ACTIVIDAD_HORIZONTAL || !v || !pVentana->m_Pos.pSector || !h || !h->GetFachada())
    return FallaOrden();
  m_pVentana = pVentana;
  const TVector3& p = pVentana->m_Pos.vPos;
  CSector* s = pVentana->m_Pos.pSector;
  m_ptActual.vPos = {p.x, p.y, s->GetAltura(p.x, p.y)};
  m_ptActual.pSector = s;
  // The unit looks the opposite way to the window; an overflow of the sum just wraps round the
  // circle.
  m_ptActual.aAngulo = pVentana->m_aAngulo + k180Fachada;
  m_ptActual.vVel = {0, 0};
  AplicaCandidato();
  AplicaAngulo();
  m_bPuedeApartarse = 0;
  m_eEstadoOrden = EJECUTANDO;
  SetEstadoInterno(STIN_SALTANDO_VENTANA_PRE_FACHADA);
  m_pBicho->m_eEstadoFisico = FST_SALTANDO_TRANSFER;
  SecuenciaFachada(SEC_PASAR_VENTANA_A_FACHADA_T1);
}

// The window, its sister and the facade are resolved again because ticks have passed since the
// order was given. A facade found here also means that v is not null, which the use of its facade
// point below depends on.
void MotorPeaton::TickSaltandoVentanaPreFachada() {
  if (!CuentaAtras()) return;
  const TInfoVentana* v = m_pVentana && m_pVentana->m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA
                              ? static_cast<const TInfoVentana*>(m_pVentana->m_pInfoEspecial)
                              : nullptr;
  const TInfoVentana* h = v ? v->Hermana() : nullptr;
  Fachada* f = h ? h->GetFachada() : nullptr;
  if (!f) return FallaOrden();
  EntraEnFachada(f);
  TVector2 l{}, r{};
  f->GetPuntosBase2D(&l, &r);
  // The direction of the base from left to right, plus a quarter turn.
  m_ptActual.aAngulo = det::angle_from_atan2(double(r.y - l.y), double(r.x - l.x)) + k90Fachada;
  // The window's point on the facade, where a climber stands 12 off the wall.
  TVector3 p{};
  f->PuntoDelante(v->m_vPuntoFachada1, p);
  const CMapaSectores* m = MapaSectoresDeFachada(f);
  CSector* s = m ? m->GetSector2D(p.x, p.y) : nullptr;
  if (!s) return FallaOrden();
  m_ptActual.vPos = p;
  m_ptActual.pSector = s;
  AplicaAngulo();
  ColocaEn(p, s);
  SetUltimaPuertaPasada(m_pBicho, m_pVentana);
  SetEstadoInterno(STIN_SALTANDO_VENTANA_FACHADA);
  m_pBicho->m_eEstadoFisico = FST_PEGANDOSE_A_FACHADA;
  SecuenciaFachada(SEC_PASAR_VENTANA_A_FACHADA_T2);
  LimpiaObjetivosFachada();
}

void MotorPeaton::TickSaltandoVentanaFachada() {
  if (!CuentaAtras()) return;
  ParaSecuenciaLibre();
  QuietoEnFachada();
  CumpleOrden();
  RadioEnFachada();
  // Was cleared when the order started and is given back now that the unit is at rest on the face.
  m_bPuedeApartarse = 1;
}

// ---- From a fence onto the facade ----

void MotorPeaton::SaltaVallaHastaFachada(intptr_t iValla) {
  if (!m_pBicho) return;
  // The fence travels as an integer that holds the pointer to its unit; zero is treated as no
  // fence.
  auto* pValla = reinterpret_cast<CBicho*>(iValla);
  if (!Prologo(pValla ? "SaltaVallaHastaFachada:" : "SaltaVallaHastaFachada: Valla NULL\n")) return;
  const TInfoValla* v = pValla && pValla->m_eTipoInfoEspecial == INFO_ESPECIAL_VALLA
                            ? static_cast<const TInfoValla*>(pValla->m_pInfoEspecial)
                            : nullptr;
  Fachada* f = v ? v->pFachada : nullptr;
  const Fachada::TElemento* e = f ? f->BuscaElementoBicho(pValla) : nullptr;
  // Edge k of an element runs from vertex k + 2 to vertex k + 3. With 6 vertices, edge 2 uses 4
  // and 5 and is the last one accepted; edge 3 would need vertex 6 and fails, as does a negative
  // edge or a fence not found on the facade.
  const int32_t i = e ? e->iArista + 2 : -1;
  if (m_eActividad != ACTIVIDAD_HORIZONTAL || !e || i < 2 || i + 1 >= f->GetNumVertices()) return FallaOrden();
  CBicho& b = *m_pBicho;
  m_pFachadaDestino = f;
  const TVector3 &P = f->GetVertice(i), &Q = f->GetVertice(i + 1);
  const float dx = Q.x - P.x, dy = Q.y - P.y, dd = dx * dx + dy * dy;
  float t = dd > 0.0f ? ((b.m_Pos.vPos.x - P.x) * dx + (b.m_Pos.vPos.y - P.y) * dy) / dd : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const TVector2 n = det::heading_vector(f->GetAnguloFuera());
  // The nearest point on the fence's edge, its height taken between the two ends, moved 12 out and
  // 33 down. The unit is set exactly here when the sequence ends, wherever the arc left it.
  m_vDestino = {P.x + t * dx + kSeparacionFachada * n.x, P.y + t * dy + kSeparacionFachada * n.y, P.z + t * (Q.z - P.z) - kBajadaVallaFachada};
  // The jump: along the facade's normal, over an arc 35.99 high that ends a quarter of 33 lower.
  const int32_t L = std::max(1, MarcaTiempo(SEC_FACHADA_PEGAR_POR_VALLA));
  const TVector2 nf = f->GetNormalFuera2D();
  // The jump covers 24 units in plan, shared over L ticks: with L = 12 it moves 2 a tick. L is at
  // least 1, so the division holds without a time mark.
  m_vDireccion = {nf.x * 24.0f / float(L), nf.y * 24.0f / float(L)};
  m_fZ0Salto = b.m_Pos.vPos.z;
  const float h = kApiceVallaFachada, c = -kBajadaVallaFachada * 0.25f;
  // Height over the start is A*t*t + B*t, with t from 0 to 1. A + B = c sets the end, -8.25, and
  // this root makes the peak equal h. It gives B about 151.8 and A about -160.0, with the peak of
  // 35.99 near t = 0.47.
  m_fBSalto = (std::sqrt((h - c) / h) + 1.0f) * 2.0f * h;
  m_fASalto = c - m_fBSalto;
  b.Anim_SetRadioCilindro(kRadioSaltoVallaFachada);
  // The drawing stays at the take-off point for the turn and the jump until QuitaDibujoFachada at
  // the end.
  b.Anim_FijaPosicionVisual(b.m_Pos.vPos.x, b.m_Pos.vPos.y, b.m_Pos.vPos.z);
  m_bPuedeApartarse = 0;
  LimpiaObjetivosFachada();
  // Here the unit faces away from the wall for the jump; it is turned inwards only on landing.
  EmpiezaEncaraFachada(STIN_PASANDO_VALLA_HASTA_FACHADA_ENCARA, f->GetAnguloFuera());
}

void MotorPeaton::TickPasandoVallaHastaFachadaEncara() {
  PasoDeGiro(m_iPasoGiro);
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return FallaOrden();
  if (AbsDif(m_ptActual.aAngulo, m_iAnguloDeseado) < GRADO) {
    EntraEnFachada(m_pFachadaDestino);
    QuitaPoseGiro();
    SetEstadoInterno(STIN_PASANDO_VALLA_HASTA_FACHADA);
    m_pBicho->m_eEstadoFisico = FST_SALTANDO_VALLA;
    SecuenciaFachada(SEC_FACHADA_PEGAR_POR_VALLA);
    m_iTicksSalto = std::max(1, MarcaTiempo(SEC_FACHADA_PEGAR_POR_VALLA));
    m_iTicksSaltoPasados = 0;
    // The ticks that remain once the jump is done. For a sequence of 50 ticks with its mark at 30
    // this is 20, and the unit moves along the arc only while more than 20 are left.
    m_iTickMitad = int32_t(m_iTicksEstado) - m_iTicksSalto;
  }
  AplicaAngulo();
}

void MotorPeaton::TickPasandoVallaHastaFachada() {
  CBicho& b = *m_pBicho;
  const bool bFin = CuentaAtras();
  ++m_iTicksSaltoPasados;
  if (!bFin) {
    if (int64_t(m_iTicksEstado) > int64_t(m_iTickMitad)) {
      const float t = float(m_iTicksSaltoPasados) / float(std::max(1, m_iTicksSalto));
      const TVector3& p = b.m_Pos.vPos;
      // Plan position builds up tick by tick from the unit's place, but height is computed afresh
      // from the take-off height, so it follows the curve without gathering error.
      m_ptActual.vPos = {p.x + m_vDireccion.x, p.y + m_vDireccion.y, m_fZ0Salto + m_fASalto * t * t + m_fBSalto * t};
      m_ptActual.pSector = SectorAndandoFachada(b, m_ptActual.vPos);
      m_ptActual.vVel = {0, 0};
      // Taken before the candidate is applied; afterwards p would already be the new place and the
      // difference would be nil.
      m_fVelZ = m_ptActual.vPos.z - p.z;
      if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return FallaOrden();
    }
    if (m_ptActual.pSector) AplicaCandidato();
    return;
  }
  EntraEnFachada(m_pFachadaDestino);
  m_ptActual.vPos = m_vDestino;
  m_ptActual.pSector = SectorAndandoFachada(b, m_vDestino);
  m_ptActual.aAngulo = m_pFachada ? m_pFachada->GetAnguloDentro() : b.m_aAngulo;
  if (!m_ptActual.pSector) return FallaOrden();
  AplicaAngulo();
  AplicaCandidato();
  // The jump's radius of 8 has to go first: RadioEnFachada, called below, reads the radius from
  // the animation and keeps it.
  b.Anim_SetRadioCilindro(m_fRadioVisual);
  QuitaDibujoFachada();
  ParaSecuenciaLibre();
  QuietoEnFachada();
  CumpleOrden();
  RadioEnFachada();
  m_bPuedeApartarse = 1;
}

// ---- Moving on the facade ----

// Towards the destination through the partial points round the map's rectangles.
bool MotorPeaton::EmpiezaAvanceFachada(const TVector3& vDestino, int32_t eEstado) {
  // Only the first leg is found here; AvanceFachada asks for the next at the end of each.
  // PuntoParcial gives 0 when it has a point, and anything else fails the order.
  m_vDestino = vDestino;
  if (m_pFachada->PuntoParcial(m_pBicho->m_Pos.vPos, m_vDestino, m_vDestinoParcial) != 0) {
    FallaOrden();
    return false;
  }
  // The code follows the first leg, not the final destination, since a leg round a rectangle can
  // go another way.
  m_peticion.SetAvance(CodigoDireccionFachada(m_vDestinoParcial));
  SetEstadoInterno(eEstado);
  m_pBicho->m_eEstadoFisico = FST_ENFACHADA;
  m_eEstadoOrden = EJECUTANDO;
  return true;
}

void MotorPeaton::GotoFachada(const TVector3& vDestino) {
  if (!m_pBicho || m_eActividad == ACTIVIDAD_ININTERRUMPIBLE) return;
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "GotoFachada: Id-Fachada %d pos destino %f,%f,%f", m_pFachada ? m_pFachada->GetId() : -1,
                double(vDestino.x), double(vDestino.y), double(vDestino.z));
  if (!Prologo(sz)) return;
  if (m_eActividad != ACTIVIDAD_FACHADA || !m_pFachada) return FallaOrden();
  SetVelocidadDeseada(kVelEnFachada);
  // A unit already there closes the order at once, without passing through the advance state.
  if (Dist2Fachada(m_pBicho->m_Pos.vPos, vDestino) < kAlcanceFachada2) {
    PasaASinHacerNada();
    return CumpleOrden();
  }
  EmpiezaAvanceFachada(vDestino, STIN_AVANZANDO_FACHADA);
}

// Goes to a point on the current facade, from which the unit crosses to pFachada. Giving pConexion
// means the crossing is round a corner and ends at that point; null means the two faces are in
// line.
void MotorPeaton::GotoBuscadorFachada(const TVector3& vDestino, Fachada* pFachada, const TVector3* pConexion) {
  if (!m_pBicho || m_eActividad == ACTIVIDAD_ININTERRUMPIBLE) return;
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "GotoBuscadorFachada: De fachada Id-Fachada %d a %d a la pos %f,%f,%f",
                m_pFachada ? m_pFachada->GetId() : -1, pFachada ? pFachada->GetId() : -1, double(vDestino.x),
                double(vDestino.y), double(vDestino.z));
  if (!Prologo(sz)) return;
  if (m_eActividad != ACTIVIDAD_FACHADA || !m_pFachada || !pFachada) return FallaOrden();
  SetVelocidadDeseada(kVelEnFachada);
  m_bEsquina = pConexion ? 1 : 0;
  m_vDestino = vDestino;
  m_pFachadaDestino = pFachada;
  if (pConexion) m_vPuntoConexion = *pConexion;
  if (Dist2Fachada(m_pBicho->m_Pos.vPos, vDestino) < kAlcanceFachada2) return CambiaDeFachada();
  EmpiezaAvanceFachada(vDestino, STIN_AVANZANDO_FACHADA_BUSCADOR);
}

void MotorPeaton::AvanceFachada(bool bBuscador) {
  bool bAlcanzado = false;
  if (!PasoFachada(m_vDestinoParcial, bAlcanzado)) return;
  AplicaCandidato();
  AplicaAngulo();
  if (!bAlcanzado) return;
  // Compares the end of the leg with the destination, not the unit's place, to tell whether this
  // was the last leg. With bBuscador the order goes on into the change of facade instead of
  // ending.
  if (Dist2Fachada(m_vDestinoParcial, m_vDestino) < kAlcanceFachada2) {
    if (bBuscador) return CambiaDeFachada();
    SetEstadoInterno(STIN_FACHADA_PUNTO_ALCANZADO);
    return CumpleOrden();
  }
  TVector3 siguiente{};
  // The next leg starts from the partial point itself, as the unit may still be up to 2 units from
  // it.
  if (m_pFachada->PuntoParcial(m_vDestinoParcial, m_vDestino, siguiente) != 0) return FallaOrden();
  m_vDestinoParcial = siguiente;
  m_peticion.SetAvance(CodigoDireccionFachada(m_vDestinoParcial));
}

void MotorPeaton::TickFachadaPuntoAlcanzado() {
  // The point-reached state lasts one tick before it becomes plain rest.
  QuietoEnFachada();
}

// ---- Straight up and down ----

void MotorPeaton::EscalaHaciaArriba() {
  if (!m_pBicho || !HistorialFachada("EscalaHaciaArriba", m_pFachada)) return;
  if (m_eActividad != ACTIVIDAD_FACHADA || !m_pFachada) return FallaOrden();
  SetVelocidadDeseada(kVelEnFachada);
  int32_t iTipo = 0;
  const Fachada::TElemento* e = nullptr;
  bool bBase = false, bEncima = false;
  m_pFachada->SubeHastaBorde(m_pBicho, m_pBicho->m_Pos.vPos, true, m_vDestino, iTipo, e, bBase, bEncima);
  // What waits at the top is kept for the arrival. The pointer has no type, so
  // m_iTipoObjetivoFachada tells whether it is a fence or a drainpipe's cable; another kind leaves
  // it null while m_bElementoArriba is still set.
  m_iTipoObjetivoFachada = e ? iTipo : 0;
  m_pObjetivoFachada = !e ? nullptr : iTipo == Fachada::ELEM_VALLA ? static_cast<void*>(e->pValla)
                                    : iTipo == Fachada::ELEM_CANALON ? static_cast<void*>(e->pCable)
                                                                     : nullptr;
  m_bElementoArriba = e ? 1 : 0;
  if (Dist2Fachada(m_vDestino, m_pBicho->m_Pos.vPos) > kAlcanceFachada2) {
    m_peticion.SetAvance(AV_FACHADA_ARRIBA);
    SetEstadoInterno(STIN_ESCALANDO_FACHADA_HACIA_ARRIBA);
    m_eEstadoOrden = EJECUTANDO;
    return;
  }
  if (m_bElementoArriba) SalePorElementoFachada();
}

void MotorPeaton::EscalaHaciaAbajo() {
  if (!m_pBicho || !HistorialFachada("EscalaHaciaAbajo", m_pFachada)) return;
  if (m_eActividad != ACTIVIDAD_FACHADA || !m_pFachada) return FallaOrden();
  SetVelocidadDeseada(kVelEnFachada);
  int32_t iTipo = 0;
  const Fachada::TElemento* e = nullptr;
  bool bBase = false, bEncima = false;
  m_pFachada->SubeHastaBorde(m_pBicho, m_pBicho->m_Pos.vPos, false, m_vDestino, iTipo, e, bBase, bEncima);
  m_bFondo = bBase ? 1 : 0;
  if (Dist2Fachada(m_vDestino, m_pBicho->m_Pos.vPos) > kAlcanceFachada2) {
    m_peticion.SetAvance(AV_FACHADA_ABAJO);
    SetEstadoInterno(STIN_ESCALANDO_FACHADA_HACIA_ABAJO);
    m_eEstadoOrden = EJECUTANDO;
    return;
  }
  // Already at the lower limit, so the arrival is handled now, with no climbing state.
  LlegaAbajoFachada();
}

// At the top of a climb: out through the element there, or at rest.
void MotorPeaton::LlegaArribaFachada() {
  if (m_bElementoArriba) return SalePorElementoFachada();
  SetEstadoInterno(STIN_FACHADA_PUNTO_ALCANZADO);
  CumpleOrden();
}

// At the base: letting go over walkable dry ground, else at rest.
void MotorPeaton::LlegaAbajoFachada() {
  const CSector* s = SectorBajoFachada();
  // Suelta is tried only when the ground allows it, and if it refuses, the unit comes to rest on
  // the face as it does over water or with no sector.
  if (s && s->EsTransitable() && !s->EsAgua() && Suelta(false)) return;
  SetEstadoInterno(STIN_FACHADA_PUNTO_ALCANZADO);
  CumpleOrden();
}

void MotorPeaton::TickEscalandoFachadaArriba() {
  bool bAlcanzado = false;
  if (!PasoFachada(m_vDestino, bAlcanzado)) return;
  AplicaCandidato();
  AplicaAngulo();
  if (bAlcanzado) LlegaArribaFachada();
}

void MotorPeaton::TickEscalandoFachadaAbajo() {
  bool bAlcanzado = false;
  if (!PasoFachada(m_vDestino, bAlcanzado)) return;
  AplicaCandidato();
  AplicaAngulo();
  if (bAlcanzado) LlegaAbajoFachada();
}

// ---- Changing facade ----

void MotorPeaton::CambiaDeFachada() {
  // Needs m_pFachadaDestino and m_bEsquina set beforehand, and m_vPuntoConexion for a corner; the
  // path finder's order and the pad both fill them. In line, everything is done in this call,
  // while a corner only starts a state that runs over several ticks.
  CBicho& b = *m_pBicho;
  Fachada *f = m_pFachada, *g = m_pFachadaDestino;
  if (!m_bEsquina) {
    // In line: over at once, 12 in front of the new face at the shared side.
    const Fachada::TConexion* c = nullptr;
    // Looks for the link to the target among the left connections, then the right ones, and stops
    // at the first match.
    if (f && g) {
      for (int32_t i = 0; i < f->GetNumConexionesIzq() && !c; ++i)
        if (f->GetConexionIzq(i)->pVecina == g) c = f->GetConexionIzq(i);
      for (int32_t i = 0; i < f->GetNumConexionesDer() && !c; ++i)
        if (f->GetConexionDer(i)->pVecina == g) c = f->GetConexionDer(i);
    }
    SetEstadoInterno(STIN_FACHADA_PUNTO_ALCANZADO);
    CumpleOrden();
    // Leaving comes before entering, because EntraEnFachada overwrites the pointer needed to take
    // the unit off the old facade's list.
    SaleDeFachada();
    EntraEnFachada(g);
    if (g) b.m_aAngulo = g->GetAnguloDentro();
    if (c && g) {
      const TVector2 n = g->GetNormalFuera2D();
      const TVector3 p{c->vInferior.x + kSeparacionFachada * n.x, c->vInferior.y + kSeparacionFachada * n.y, b.m_Pos.vPos.z};
      // Only x and y jump to the new face; the height is kept. Without a link or a sector the unit
      // stays in place but still changes facade and heading.
      if (CSector* s = SectorAndandoFachada(b, p)) ColocaEn(p, s);
    }
    b.m_uFlagsBicho |= FL_BICHO_MOVIDO;
    LimpiaObjetivosFachada();
    m_bPuedeApartarse = 1;
    return;
  }
  // Round the corner: the sequence by the side the target lies on and the way the faces turn.
  const bool bIzq = f && g && f->EsConexion(g);
  bool bLado = true;
  if (f && g) {
    float co = 0, si = 0;
    det::cos_sin_float(g->GetAnguloFuera() - f->GetAnguloFuera(), co, si);
    // The sine's sign tells which way the outward directions turn. If the new one is a quarter
    // turn further on, it is 1: a target on the left takes CAMBIO_FACHADA_DRH, one on the right
    // CAMBIO_FACHADA2_IZQ.
    bLado = bIzq ? si >= 0.0f : si <= 0.0f;
  }
  const int32_t iSec = bIzq ? (bLado ? SEC_FACHADA_CAMBIO_FACHADA_DRH : SEC_FACHADA_CAMBIO_FACHADA2_DRH)
                            : (bLado ? SEC_FACHADA_CAMBIO_FACHADA_IZQ : SEC_FACHADA_CAMBIO_FACHADA2_IZQ);
  SecuenciaFachada(iSec);
  m_uFramesCambio = m_iTicksEstado;
  // Read only after SecuenciaFachada, which leaves at least 1, since both turns are divided by it.
  const int32_t n = int32_t(m_uFramesCambio);
  const uint32_t aCara = (g ? g->GetAnguloDentro() : 0u) - (f ? f->GetAnguloDentro() : 0u);
  // The drawing is turned only by what the corner differs from a right angle. With the target on
  // the left and the faces 90 degrees apart, 90 - 90 leaves nothing; 100 degrees leaves 10 to
  // share out.
  const uint32_t aDibujo = bIzq == bLado ? aCara - k90Fachada : aCara + k90Fachada;
  // The division is signed so that a small negative turn stays small: 80 degrees leaves -10, which
  // as an unsigned number would be almost a full circle.
  m_aGiroDibujoCambio = uint32_t(int32_t(aDibujo) / n);
  // The pivot is the corner: the end of the current base on the target's side, at the unit's
  // height. The unit turns round it from where it stands to the connection point, clockwise
  // towards a facade on its left, anticlockwise towards one on its right, whatever the angle.
  const TVector3& p = b.m_Pos.vPos;
  // Without a current facade the pivot falls on the unit itself.
  TVector3 l{p}, r{p};
  if (f) f->GetPuntosBase(&l, &r);
  const TVector3& esquina = bIzq ? l : r;
  m_vPivoteCambio = {esquina.x, esquina.y, p.z};
  const uint32_t A = peaton::Rumbo(m_vPivoteCambio, m_vPuntoConexion), B = peaton::Rumbo(m_vPivoteCambio, p);
  const uint32_t aGiro = bIzq ? B - A : A - B;
  // Over 30 ticks, to the right with A = 100 and B = 10 degrees, the turn is +90, or 3 a tick. To
  // the left with A = 350 and B = 80, B - A is also 90 and is applied as -3 a tick.
  // TerminaCambioFachada's exact placing absorbs what the whole division drops.
  const uint32_t aPorFrame = aGiro / uint32_t(n);
  m_aGiroMovimientoCambio = bIzq ? 0u - aPorFrame : aPorFrame;
  // The starting pose is kept for two uses: each step turns from it, and DeshaceCambioFachada puts
  // the unit back to it.
  m_vPosInicioCambio = p;
  m_aAnguloInicioCambio = b.m_aAngulo;
  m_pSectorInicioCambio = b.m_Pos.pSector;
  m_aGiroDibujoAcumulado = m_aGiroMovimientoAcumulado = 0;
  SetEstadoInterno(STIN_CAMBIANDO_DE_FACHADA);
  b.m_eEstadoFisico = FST_CAMBIANDO_DE_FACHADA;
  b.Anim_FijaPosicionVisual(p.x, p.y, p.z);
  b.Anim_FijaAnguloVisual(int32_t(b.m_aAngulo));
  m_eEstadoOrden = EJECUTANDO;
}

// Moves two poses round the same pivot, the drawn one and the real one, each with its own turn.
// Both come from the starting pose and the total angle, so position errors do not pile up.
void MotorPeaton::PasoCambioFachada() {
  CBicho& b = *m_pBicho;
  const TVector3 d = GiraAlrededor(m_vPosInicioCambio, m_vPivoteCambio, m_aGiroDibujoAcumulado);
  b.Anim_FijaPosicionVisual(d.x, d.y, d.z);
  b.Anim_FijaAnguloVisual(int32_t(m_aAnguloInicioCambio + m_aGiroDibujoAcumulado));
  m_ptActual.vPos = GiraAlrededor(m_vPosInicioCambio, m_vPivoteCambio, m_aGiroMovimientoAcumulado);
  CSector* s0 = m_pSectorInicioCambio;
  // The search starts from the first sector and place each tick, not from the last step.
  m_ptActual.pSector =
      s0 && s0->m_pMapa ? s0->m_pMapa->BuscaSectorDesde(m_vPosInicioCambio, m_ptActual.vPos.x, m_ptActual.vPos.y,
                                                        m_ptActual.vPos.z, s0)
                        : nullptr;
  if (!m_ptActual.pSector) return FallaOrden();
  m_ptActual.aAngulo = m_aAnguloInicioCambio + m_aGiroMovimientoAcumulado;
  m_ptActual.aVelAngular = 0;
  m_ptActual.vVel = {0, 0};
  AplicaCandidato();
  AplicaAngulo();
  // The totals grow after they are used, so the first step shows the starting pose unchanged.
  m_aGiroDibujoAcumulado += m_aGiroDibujoCambio;
  m_aGiroMovimientoAcumulado += m_aGiroMovimientoCambio;
}

void MotorPeaton::TickCambiandoDeFachada() {
  if (!CuentaAtras()) return PasoCambioFachada();
  TerminaCambioFachada();
  SetEstadoInterno(STIN_FACHADA_PUNTO_ALCANZADO);
  CumpleOrden();
}

// The change's end: on the new facade at the connection point, facing it.
void MotorPeaton::TerminaCambioFachada() {
  CBicho& b = *m_pBicho;
  ParaSecuenciaLibre();
  SaleDeFachada();
  Fachada* g = m_pFachadaDestino;
  EntraEnFachada(g);
  CSector* s0 = m_pSectorInicioCambio;
  // Without a sector at the connection point the unit stays where the last step left it, but it
  // still belongs to the new facade and faces its wall. The internal state is left for the caller
  // to set.
  CSector* s = s0 && s0->m_pMapa ? s0->m_pMapa->BuscaSectorDesde(m_vPosInicioCambio, m_vPuntoConexion.x,
                                                                  m_vPuntoConexion.y, m_vPuntoConexion.z, s0)
                                 : nullptr;
  if (g) b.m_aAngulo = g->GetAnguloDentro();
  m_ptActual.aAngulo = b.m_aAngulo;
  if (s) {
    m_ptActual.vPos = m_vPuntoConexion;
    m_ptActual.pSector = s;
    ColocaEn(m_vPuntoConexion, s);
  }
  b.m_uFlagsBicho |= FL_BICHO_MOVIDO;
  QuitaDibujoFachada();
  b.m_eEstadoFisico = FST_ENFACHADA;
  LimpiaObjetivosFachada();
  m_bPuedeApartarse = 1;
}

// Puts the unit back to its starting pose. The facade needs no undoing: during the change the unit
// is still tied to the old one, and only TerminaCambioFachada swaps them.
void MotorPeaton::DeshaceCambioFachada() {
  CBicho& b = *m_pBicho;
  b.m_aAngulo = m_aAnguloInicioCambio;
  m_ptActual.vPos = m_vPosInicioCambio;
  m_ptActual.pSector = m_pSectorInicioCambio;
  m_ptActual.aAngulo = m_aAnguloInicioCambio;
  if (m_pSectorInicioCambio) ColocaEn(m_vPosInicioCambio, m_pSectorInicioCambio);
  b.m_uFlagsBicho |= FL_BICHO_MOVIDO;
  b.m_eEstadoFisico = FST_ENFACHADA;
  QuitaDibujoFachada();
  ParaSecuenciaLibre();
  m_bPuedeApartarse = 1;
}

void MotorPeaton::CancelaCambioDeFachada() {
  if (!m_pBicho || m_eEstadoInterno != STIN_CAMBIANDO_DE_FACHADA) return;
  DeshaceCambioFachada();
  QuietoEnFachada();
}

void MotorPeaton::CompletaCambioDeFachada() {
  if (!m_pBicho || m_eEstadoInterno != STIN_CAMBIANDO_DE_FACHADA) return;
  TerminaCambioFachada();
  QuietoEnFachada();
}

void MotorPeaton::ResuelveCambioFachada() {
  if (m_eEstadoInterno != STIN_CAMBIANDO_DE_FACHADA) return;
  // Goes by the ticks still to run: of 40, with 21 left the change is undone, and with 20 left it
  // is completed.
  if (m_iTicksEstado > m_uFramesCambio / 2)
    DeshaceCambioFachada();
  else
    TerminaCambioFachada();
}

// The stop on a facade: at rest where it is, a running change settled first. Always stops.
bool MotorPeaton::InterrumpeFachada() {
  SetVelocidadDeseada(0);
  m_fVelZ = 0;
  m_iVelAngular = 0;
  m_vVelocidad = {0, 0};
  m_ptActual.vVel = {0, 0};
  m_peticion.SetAvance(0);
  m_peticion.SetQuieto(QU_EN_FACHADA);
  // Has to come before PasaASinHacerNada, as it knows a running change by the internal state.
  ResuelveCambioFachada();
  PasaASinHacerNada();
  return true;
}

// ---- The pad ----

void MotorPeaton::AvanzaEnFachadaSegunPad(bool bVertical, bool bPositivo) {
  if (!m_pBicho || m_eActividad != ACTIVIDAD_FACHADA || !m_pFachada) return;
  const int32_t e = m_eEstadoInterno;
  // The pad may take over from rest, a plain move or a climb. Getting on, a change of facade and
  // the path finder's move are not in the list, so input is ignored until they end.
  if (e != STIN_QUIETO_FACHADA && e != STIN_AVANZANDO_FACHADA && e != STIN_ESCALANDO_FACHADA_HACIA_ARRIBA &&
      e != STIN_ESCALANDO_FACHADA_HACIA_ABAJO && e != STIN_FACHADA_PUNTO_ALCANZADO &&
      e != STIN_CONTROLPAD_AVANZANDO_FACHADA)
    return;
  m_peticion.SetAvance(bVertical ? (bPositivo ? AV_FACHADA_ARRIBA : AV_FACHADA_ABAJO) : (bPositivo ? AV_FACHADA_DERECHA : AV_FACHADA_IZQUIERDA));
  // Holds for a single tick: TickPadAvanzandoFachada clears it, so this has to be called again on
  // every tick the direction is held, or the unit comes to rest.
  m_bPadInput = 1;
  m_bPadVertical = bVertical ? 1 : 0;
  m_bPadPositivo = bPositivo ? 1 : 0;
  if (e != STIN_CONTROLPAD_AVANZANDO_FACHADA) {
    SetVelocidadDeseada(kVelEnFachada);
    SetEstadoInterno(STIN_CONTROLPAD_AVANZANDO_FACHADA);
  }
  ObjetivoPadFachada();
}

// Where the held direction leads on the face, computed again when the direction changes.
void MotorPeaton::ObjetivoPadFachada() {
  CBicho& b = *m_pBicho;
  const TVector3 p = b.m_Pos.vPos;
  bool bColoca = false;
  if (m_bPadVertical) {
    // The search is repeated only when the axis or the sense changes, or after
    // LimpiaObjetivosFachada has cleared the flags.
    if (m_bObjetivoVerticalPad && m_bDireccionObjetivoPad == m_bPadPositivo) return;
    int32_t iTipo = 0;
    const Fachada::TElemento* e = nullptr;
    bool bBase = false, bEncima = false;
    m_pFachada->SubeHastaBorde(&b, p, m_bPadPositivo != 0, m_vDestino, iTipo, e, bBase, bEncima);
    if (m_bPadPositivo) {
      m_iTipoObjetivoFachada = e ? iTipo : 0;
      m_pObjetivoFachada = !e ? nullptr : iTipo == Fachada::ELEM_VALLA ? static_cast<void*>(e->pValla)
                                        : iTipo == Fachada::ELEM_CANALON ? static_cast<void*>(e->pCable)
                                                                         : nullptr;
      m_bElementoArriba = e ? 1 : 0;
      bColoca = bEncima;
    } else {
      m_bFondo = bBase ? 1 : 0;
      // Going down, the flag is read the other way round from going up: the unit is set on the
      // limit when bEncima is false.
      bColoca = !bEncima;
    }
    m_bObjetivoVerticalPad = 1;
    m_bObjetivoLateralPad = 0;
  } else {
    if (m_bObjetivoLateralPad && m_bDireccionObjetivoPad == m_bPadPositivo) return;
    TVector3 p2{};
    Fachada* pVecina = nullptr;
    bool bEsquina = false, bDetras = false;
    m_pFachada->BuscaEsquina(&p, m_bPadPositivo != 0, &m_vDestino, &p2, &pVecina, &bEsquina, &bDetras);
    m_bConexionLateral = pVecina ? 1 : 0;
    if (pVecina) {
      m_pFachadaDestino = pVecina;
      m_bEsquina = bEsquina ? 1 : 0;
      // The connection point is replaced only for a corner; a change in line does not use it.
      if (bEsquina) m_vPuntoConexion = p2;
    }
    bColoca = bDetras;
    m_bObjetivoLateralPad = 1;
    m_bObjetivoVerticalPad = 0;
  }
  m_bDireccionObjetivoPad = m_bPadPositivo;
  if (!bColoca) return;
  // Sets the unit on the limit at once instead of letting it move there. If no sector is found it
  // stays put, and the limit is still kept as the aim.
  if (CSector* s = SectorAndandoFachada(b, m_vDestino)) {
    m_ptActual.vPos = m_vDestino;
    m_ptActual.pSector = s;
    ColocaEn(m_vDestino, s);
  }
}

void MotorPeaton::TickPadAvanzandoFachada() {
  CBicho& b = *m_pBicho;
  if (!m_bPadInput) {
    QuietoEnFachada();
    return;
  }
  m_bPadInput = 0;
  const float k = m_bPadPositivo ? kVelEnFachada : -kVelEnFachada;
  const TVector3& p = b.m_Pos.vPos;
  // Steps along the held axis and does not steer towards m_vDestino, which serves only as the
  // limit. With a base direction of (0.6, 0.8) and the pad to the left, the step is (-0.486,
  // -0.648) at the same height.
  m_ptActual.vPos = m_bPadVertical ? TVector3{p.x, p.y, p.z + k}
                                   : TVector3{p.x + k * m_vDirFachada.x, p.y + k * m_vDirFachada.y, p.z};
  m_ptActual.vVel = {m_ptActual.vPos.x - p.x, m_ptActual.vPos.y - p.y};
  m_fVelZ = m_ptActual.vPos.z - p.z;
  m_ptActual.aAngulo = b.m_aAngulo;
  m_ptActual.aVelAngular = 0;
  m_ptActual.pSector = SectorAndandoFachada(b, m_ptActual.vPos);
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return FallaOrden();
  // On the tick that reaches the limit the candidate is not applied: the unit stays where it is
  // and takes the way out there, if any. With none, it simply waits while the direction is held.
  if (!AlcanzadoFachada(m_vDestino)) {
    AplicaCandidato();
    AplicaAngulo();
    return;
  }
  if (m_bPadVertical && m_bPadPositivo && m_bElementoArriba) return SalePorElementoFachada();
  // At the foot the unit lets go only over walkable ground that is not water, judged by its own
  // sector. Otherwise it stays on the face.
  if (m_bPadVertical && !m_bPadPositivo && m_bFondo) {
    const CSector* s = b.m_Pos.pSector;
    if (s && s->EsTransitable() && !s->EsAgua()) Suelta(false);
    return;
  }
  // The target facade, the corner flag and the connection point were left ready by
  // ObjetivoPadFachada when this direction was first held.
  if (!m_bPadVertical && m_bConexionLateral) CambiaDeFachada();
}
