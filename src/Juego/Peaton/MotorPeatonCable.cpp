// Cables: getting onto a cable from below or over the top of a pole, travelling hand over hand to
// its end (and on along linked cables) or to a point of it, turning round on it, taking hold of a
// pole from it, letting go onto the ground or head first into water, and dying on it.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Mundo/InfoPoste.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/MotorPeaton_local.h"
#include "Juego/Unidades/Bicho.h"

using peaton::GRADO;

namespace {

// Runs a unit's stay on a cable as a state machine: an order sets an internal state and the tick
// methods carry it on. m_pCable and m_bCableReverse are the shared core, since the flag picks both
// the destination node and the heading and so has to be set before RumboCable is called. The
// travelling ticks build a candidate pose in m_ptActual, test it for collision and commit it with
// AplicaCandidato. When a hanging unit changes cable or leaves it by an order, Descuelga runs on
// the old cable before m_pCable is replaced or cleared.
constexpr float kPasoCable = 2.0f, kLlegada2 = 4.0f, kSondaAterrizaje = 70.0f, kApiceSalto = 10.0f;
constexpr float kGravedad = 3.0f;
constexpr uint32_t kGiroCable = 119304647;  // 10 degrees a tick
constexpr int32_t AV_PASANDO_CABLE = 36, QU_PASANDO_CABLE = 12, QU_ULTIMO_FRAME = 13, GIRO_BARRA_180 = 11;
constexpr uint32_t kTicksAntesSalto = 5;
// The head-first jump of a figure without its sequence: forward and down.
constexpr float kSaltoAvance = 16.72f, kSaltoBajada = -82.87f;

// The vector is not normalised: its length is the plan distance from first to last node, which
// Parametro relies on. Nodes in between play no part, so the cable counts as straight in plan.
TVector2 Direccion(const CCable& c) {
  const CCable::TNodo &a = c.GetNodo(0), &b = c.GetNodo(c.GetNumNodos() - 1);
  return {b.x - a.x, b.y - a.y};
}

// The parameter of p's projection on the first-to-last line; 0 for a cable of no length.
float Parametro(const CCable& c, float x, float y) {
  const CCable::TNodo& a = c.GetNodo(0);
  const TVector2 d = Direccion(c);
  const float dd = d.x * d.x + d.y * d.y;
  // The result is not clamped, so callers can tell a point beyond an end. On a cable from (0,0) to
  // (100,0), the point (30,50) gives 3000 / 10000 = 0.3, and x = 120 gives 1.2.
  return dd > 0.0f ? ((x - a.x) * d.x + (y - a.y) * d.y) / dd : 0.0f;
}

// The squared 3D distance to a node.
float Dist2Nodo(const TVector3& p, const CCable::TNodo& n) {
  const float dx = p.x - n.x, dy = p.y - n.y, dz = p.z - n.z;
  return dx * dx + dy * dy + dz * dz;
}

// A null sector is simply refused, so callers may pass the result of a failed search.
bool SueloDeAterrizaje(const CSector* s) { return s && s->EsTransitable() && !s->EsAlambrada(); }

}  // namespace

// ---- Geometry ----

bool MotorPeaton::CableUsable() const { return m_pCable && m_pCable->GetNumNodos() >= 2; }

// Travel towards node 0 is the reversed sense. m_pCable must be set, which callers make sure of
// with CableUsable.
int32_t MotorPeaton::NodoDestinoCable() const { return m_bCableReverse ? 0 : m_pCable->GetNumNodos() - 1; }

// Negating both components turns the heading by half a turn, so the flag alone decides which way
// the unit faces.
uint32_t MotorPeaton::RumboCable() const {
  const TVector2 d = Direccion(*m_pCable);
  return m_bCableReverse ? det::angle_from_atan2(double(-d.y), double(-d.x))
                         : det::angle_from_atan2(double(d.y), double(d.x));
}

// A node's sector as the cable read it, else the one reached walking from the unit.
CSector* MotorPeaton::SectorHacia(int32_t iNodo, float x, float y) const {
  // An index of -1 stands for a point between the ends, which has no node to ask; the walk from
  // the unit's own sector then finds it, or gives null if the unit has none.
  if (iNodo >= 0 && m_pCable->GetNodo(iNodo).pSector) return m_pCable->GetNodo(iNodo).pSector;
  CSector* s = m_pBicho->m_Pos.pSector;
  return s ? BuscaSectorRecorriendo({m_pBicho->m_Pos.vPos.x, m_pBicho->m_Pos.vPos.y}, {x, y}, s) : nullptr;
}

// The unit's point projected onto the cable's line, clamped to its ends, into the candidate.
void MotorPeaton::PuntoColgado() {
  const CCable& c = *m_pCable;
  const TVector3& p = m_pBicho->m_Pos.vPos;
  const float t = Parametro(c, p.x, p.y);
  // Beyond an end the node's own coordinates are used instead of the interpolation, which also
  // lets SectorHacia take the sector stored in that node.
  const int32_t iNodo = t > 1.0f ? c.GetNumNodos() - 1 : t < 0.0f ? 0 : -1;
  const CCable::TNodo& a = c.GetNodo(0);
  const TVector2 d = Direccion(c);
  const float x = iNodo >= 0 ? c.GetNodo(iNodo).x : a.x + t * d.x, y = iNodo >= 0 ? c.GetNodo(iNodo).y : a.y + t * d.y;
  // The height is the unit's own less the offset of the climb-over sequence, which suits only a
  // unit coming from a pole. SiguienteCable overwrites it with the hanging height, and
  // EmpiezaColgarse with the floor's when there is a sector.
  m_ptActual.vPos = {x, y, p.z - PosRelGenZ(SEC_SAL_PALO_POR_ARRIBA)};
  m_ptActual.pSector = SectorHacia(iNodo, x, y);
  m_ptActual.vVel = {0, 0};
}

// Builds the candidate one step of 2 further towards the destination node, without committing
// anything. The step is taken in plan only; the height is worked out afterwards from the new
// point.
void MotorPeaton::PasoCable() {
  const CBicho& b = *m_pBicho;
  const TVector3& p = b.m_Pos.vPos;
  const CCable::TNodo& e = m_pCable->GetNodo(NodoDestinoCable());
  const float dx = e.x - p.x, dy = e.y - p.y, dd = dx * dx + dy * dy;
  TVector2 paso{0, 0};
  // Standing on the node there is no direction to normalise; the guard avoids dividing by zero and
  // leaves the step at nothing.
  if (dd > 0.000001f) {
    const float k = kPasoCable / std::sqrt(dd);
    paso = {dx * k, dy * k};
  }
  m_ptActual.vPos = {p.x + paso.x, p.y + paso.y, p.z};
  m_ptActual.vVel = paso;
  const float t = Parametro(*m_pCable, m_ptActual.vPos.x, m_ptActual.vPos.y);
  // A step that runs off either end is pulled back onto that end's node with no speed left, so the
  // unit cannot overshoot the cable. From x = 99 on a cable ending at 100, the step reaches 101
  // and is set back to 100.
  if (t < 0.0f || t > 1.0f) {
    const CCable::TNodo& n = m_pCable->GetNodo(t < 0.0f ? 0 : m_pCable->GetNumNodos() - 1);
    m_ptActual.vPos = {n.x, n.y, n.z};
    m_ptActual.vVel = {0, 0};
  }
  // Has to follow the clamping, because the hanging height is asked for the final point. The
  // sector search below uses this height too.
  m_ptActual.vPos.z = AlturaColgado(m_ptActual.vPos);
  // Without a sector or its map the candidate gets a null sector, and the travelling ticks then
  // leave the unit where it is for that tick.
  CSector* s = b.m_Pos.pSector;
  m_ptActual.pSector =
      s && s->m_pMapa ? s->m_pMapa->BuscaSectorDesde(p, m_ptActual.vPos.x, m_ptActual.vPos.y, m_ptActual.vPos.z, s)
                      : nullptr;
}

// Passes the unit on to the cable linked at the end it has reached, and returns false with nothing
// changed if there is none usable. On success the candidate already lies on the new cable, ready
// for the caller to commit.
bool MotorPeaton::SiguienteCable() {
  CBicho& b = *m_pBicho;
  CCable* pSiguiente = m_bCableReverse ? m_pCable->GetCableInicio() : m_pCable->GetCableFin();
  if (!pSiguiente || pSiguiente->GetNumNodos() < 2) return false;
  // Both the link and its entry side are read from the old cable with the old sense, so they must
  // be fetched before either member changes.
  const bool bPorInicio = m_bCableReverse ? m_pCable->InicioEntraPorInicio() : m_pCable->FinEntraPorInicio();
  // Entering by the first node means travelling forward, entering by the last means travelling in
  // reverse. A unit that leaves a cable forward and enters the next by its last node gets 1, and
  // so heads for node 0 there.
  m_bCableReverse = bPorInicio ? 0 : 1;
  m_pCable->Descuelga(&b);
  m_pCable = pSiguiente;
  m_iAnguloDeseado = RumboCable();
  // The heading is set at once on unit and candidate alike, so a bend between two linked cables
  // takes no turning ticks.
  b.m_aAngulo = m_iAnguloDeseado;
  m_ptActual.aAngulo = m_iAnguloDeseado;
  PuntoColgado();
  m_ptActual.vPos.z = AlturaColgado(m_ptActual.vPos);
  m_pCable->Cuelga(&b);
  return true;
}

// Where a unit over unusable ground lands: the first of four points 70 to either side of the
// cable that the sector walk reaches on walkable ground of its size. The per-tick horizontal step
// of the fall into *pPaso.
bool MotorPeaton::BuscaAterrizaje(float fVelZ, TVector2* pPaso) {
  if (m_eActividad != ACTIVIDAD_PASANDO_CABLE || !CableUsable()) return false;
  const CBicho& b = *m_pBicho;
  const TVector3& p = b.m_Pos.vPos;
  TVector2 d = Direccion(*m_pCable);
  const float l = std::sqrt(d.x * d.x + d.y * d.y);
  if (!(l > 0.0f) || !b.m_Pos.pSector) return false;
  // Scales the direction to a length of 70, so that swapping its components and changing signs
  // gives the probe points directly.
  d = {d.x * kSondaAterrizaje / l, d.y * kSondaAterrizaje / l};
  const TVector2 sondas[4] = {{p.x - d.y, p.y + d.x}, {p.x + d.y, p.y - d.x}, {p.x + d.y, p.y + d.x}, {p.x - d.y, p.y - d.x}};
  for (const TVector2& q : sondas) {
    CSector* pFin = nullptr;
    TVector3 fin{q.x, q.y, p.z};
    // When the line trace fails its end height is not used; the sector it may have given is still
    // judged below.
    if (!TrazaLineaSimple(p, fin, b.m_Pos.pSector, &pFin, &fin, nullptr)) fin.z = p.z;
    if (!SueloDeAterrizaje(pFin) || !SectorDeTalla(pFin)) continue;
    // The point is moved before its height is read, so both the floor and the step are those of
    // the final landing place.
    pFin->AcercaAlCentro(fin);
    const float f = pFin->GetAltura(fin.x, fin.y);
    int32_t n = 0;
    // Plays the fall in advance to count its ticks, moving first and then adding gravity, the same
    // order as in PasoCaida. From 100 above the floor at -1, eight ticks drop 92 and nine drop
    // 117, so n is 9. The cap of 10000 bounds the loop whatever the starting speed.
    for (float z = p.z, v = fVelZ; z > f && n < 10000; v -= kGravedad) {
      z += v;
      ++n;
    }
    // A unit already at or below the floor makes no pass of the loop; one tick is assumed so that
    // the division holds.
    n = std::max(1, n);
    *pPaso = {(fin.x - p.x) / float(n), (fin.y - p.y) / float(n)};
    // Replaces the point under the unit that SueltaCable stored beforehand. Neither this nor the
    // step is written when all probes fail.
    m_posSueltaCable = {{fin.x, fin.y, f}, pFin};
    return true;
  }
  return false;
}

// ---- Getting on ----

void MotorPeaton::PasaCable(CCable* pCable) {
  // Prologo comes first in the orders and can refuse them; only after it may an order be failed.
  if (!m_pBicho || !Prologo("PasaCable:\t\t\t\t\t\t")) return;
  if (m_eActividad != ACTIVIDAD_HORIZONTAL || !pCable || pCable->GetNumNodos() < 2) return FallaOrden();
  EmpiezaPasarCable(pCable);
}

// Getting on where the unit stands: facing the way of travel first unless within a degree.
void MotorPeaton::EmpiezaPasarCable(CCable* pCable) {
  CBicho& b = *m_pBicho;
  m_pCable = pCable;
  const TVector3& p = b.m_Pos.vPos;
  // The unit travels away from the nearer end: closer to the last node it goes in reverse, towards
  // node 0. A tie counts as forward.
  m_bCableReverse = Dist2Nodo(p, pCable->GetNodo(pCable->GetNumNodos() - 1)) < Dist2Nodo(p, pCable->GetNodo(0)) ? 1 : 0;
  const uint32_t h = RumboCable();
  m_eEstadoOrden = EJECUTANDO;
  // The turn is spread over ticks by TickEncarandoPasarCable, which calls EmpiezaColgarse itself
  // once the heading is within a degree.
  if (peaton::AbsDif(h, b.m_aAngulo) > GRADO) {
    m_iPasoGiro = m_iVelAngularMax;
    m_iAnguloDeseado = h;
    PasaAEncarando(STIN_ENCARANDO_PASAR_CABLE);
    PonPoseGiro(h);
    return;
  }
  m_iAnguloDeseado = h;
  EmpiezaColgarse();
}

// Puts the unit on the floor right under the cable and starts the grabbing sequence. It is not
// hung yet: TickColgandoseDeCable lifts it to the hanging height when the sequence is over.
void MotorPeaton::EmpiezaColgarse() {
  SetEstadoInterno(STIN_COLGANDOSE_DE_CABLE);
  PuntoColgado();
  // PuntoColgado gives a height for hanging, but the sequence starts standing, so the floor's
  // height takes its place. With no sector the unit is left where it stood.
  if (m_ptActual.pSector) m_ptActual.vPos.z = m_ptActual.pSector->GetAltura(m_ptActual.vPos.x, m_ptActual.vPos.y);
  if (m_ptActual.pSector) ColocaEn(m_ptActual.vPos, m_ptActual.pSector);
  PonSecuenciaLibre(SEC_COLGARSE_BARRA, -1);
  m_pBicho->m_eEstadoFisico = FST_TREPANDO;
}

void MotorPeaton::TickEncarandoPasarCable() {
  // A motor loaded in this state without its cable cannot get on.
  if (!CableUsable()) return FallaOrden();
  CandidatoDesdeImpulso();
  PasoDeGiro(m_iPasoGiro);
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return FallaOrden();
  if (peaton::AbsDif(m_ptActual.aAngulo, m_iAnguloDeseado) <= GRADO) {
    QuitaPoseGiro();
    EmpiezaColgarse();
  }
  AplicaAngulo();
}

// Common resting state of a hanging unit. It leaves m_eEstadoOrden alone, so callers complete the
// order themselves.
void MotorPeaton::PasaACableDetenido(int32_t eEstado, int32_t iQuieto) {
  SetEstadoInterno(eEstado);
  m_bPuedeApartarse = 0;
  m_peticion.SetAvance(0);
  m_peticion.SetQuieto(iQuieto);
  m_pBicho->m_eEstadoFisico = FST_PASANDO_CABLE;
}

void MotorPeaton::TickColgandoseDeCable() {
  if (!CuentaAtras()) return;
  CBicho& b = *m_pBicho;
  // The candidate is rebuilt from the unit's committed position, so only the height changes when
  // it goes from the floor to the cable.
  m_ptActual.vPos = b.m_Pos.vPos;
  m_ptActual.pSector = b.m_Pos.pSector;
  m_ptActual.vVel = {0, 0};
  if (!CableUsable()) return FallaOrden();
  m_ptActual.vPos.z = AlturaColgado(m_ptActual.vPos);
  m_pCable->Cuelga(&b);
  PasaACableDetenido(STIN_PASANDO_CABLE_DETENIDO, QU_PASANDO_CABLE);
  ParaSecuenciaLibre();
  CumpleOrden();
  AplicaCandidato();
}

// From the top of a pole (or of the post of a cable access): over onto the cable.
void MotorPeaton::SaltaDePosteACable(bool bInvierte) {
  CBicho& b = *m_pBicho;
  if (bInvierte) {
    // TrepaHastaCable sets the flag to 1 for a unit nearer node 0; flipping it to 0 makes the
    // travel go towards the last node, away from the post.
    m_bCableReverse = m_bCableReverse ? 0 : 1;
  } else {
    const TVector3& p = m_ptActual.vPos;
    m_bCableReverse = Dist2Nodo(p, m_pCable->GetNodo(0)) < Dist2Nodo(p, m_pCable->GetNodo(m_pCable->GetNumNodos() - 1));
  }
  m_iAnguloDeseado = RumboCable();
  // Unit and candidate both take the heading now, so that the sequence plays along the cable
  // without a turn.
  b.m_aAngulo = m_iAnguloDeseado;
  m_ptActual.aAngulo = m_iAnguloDeseado;
  SetEstadoInterno(STIN_SALTANDO_DE_POSTE_A_CABLE);
  PonSecuenciaLibre(SEC_SAL_PALO_POR_ARRIBA, -1);
}

void MotorPeaton::TickSaltandoDePosteACable() {
  if (!CuentaAtras()) return;
  CBicho& b = *m_pBicho;
  if (!CableUsable()) return FallaOrden();
  PuntoColgado();
  // With no sector found the position is not committed, yet the unit is still hung and the order
  // still completed.
  if (m_ptActual.pSector) AplicaCandidato();
  m_pCable->Cuelga(&b);
  QuitaOclusorPoste();
  ParaSecuenciaLibre();
  m_bAgarrado = 0;
  m_bSubiendo = 0;
  PasaACableDetenido(STIN_COLGADO_CABLE_ULTIMO_FRAME, QU_ULTIMO_FRAME);
  CumpleOrden();
}

// ---- Travel ----

// A turn round on the cable is finished at once (a new order over it).
void MotorPeaton::TerminaGiroCable() {
  if (m_eEstadoInterno != STIN_GIRANDO_EN_CABLE && m_eEstadoInterno != STIN_GIRANDO_EN_GOTOPOS_CABLE) return;
  m_pBicho->m_aAngulo = m_iAnguloDeseado;
  QuitaPoseGiro();
  m_peticion.SetQuieto(QU_ULTIMO_FRAME);
  CumpleOrden();
}

void MotorPeaton::GiraEnCable(uint8_t bReverse, bool bAlFinal) {
  m_iPasoGiro = kGiroCable;
  // RumboCable reads the flag, so it must be stored before the desired heading is computed.
  m_bCableReverse = bReverse;
  m_iAnguloDeseado = RumboCable();
  // The state also remembers which travel follows the turn: to the end of the cable or to
  // m_vDestino.
  SetEstadoInterno(bAlFinal ? STIN_GIRANDO_EN_CABLE : STIN_GIRANDO_EN_GOTOPOS_CABLE);
  m_peticion.SetGiro(GIRO_BARRA_180, 0x80000000u);
  m_peticion.SetQuieto(0);
  if (bAlFinal) m_peticion.SetAvance(0);
  m_eEstadoOrden = EJECUTANDO;
}

// Shared body of both travel orders. With bAlFinal the point only chooses the sense, since
// TickPasandoCable runs on to the end node and along linked cables; without it the unit stops at
// the point's projection.
void MotorPeaton::EmpiezaGotoCable(const TVector3& v, bool bAlFinal) {
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "%s    x=%4.1f y=%4.1f z=%4.1f \t", bAlFinal ? "GotoCable:" : "GotoPosCable:",
                double(v.x), double(v.y), double(v.z));
  if (!m_pBicho || !Prologo(sz)) return;
  TerminaGiroCable();
  if (m_eActividad != ACTIVIDAD_PASANDO_CABLE || !CableUsable()) return FallaOrden();
  const CCable& c = *m_pCable;
  const CCable::TNodo& a = c.GetNodo(0);
  const TVector2 d = Direccion(c);
  const float t = Parametro(c, v.x, v.y);
  m_vDestino = v;
  // The destination is brought onto the cable, clamped to its ends. From (0,0) to (100,0), the
  // point (30,50) becomes (30,0), and x = 140 becomes 100.
  if (t >= 1.0f) {
    const CCable::TNodo& n = c.GetNodo(c.GetNumNodos() - 1);
    m_vDestino.x = n.x, m_vDestino.y = n.y;
  } else if (t > 0.0f) {
    m_vDestino.x = a.x + t * d.x, m_vDestino.y = a.y + t * d.y;
  } else {
    m_vDestino.x = a.x, m_vDestino.y = a.y;
  }
  const TVector3& p = m_pBicho->m_Pos.vPos;
  if (m_vDestino.x != p.x || m_vDestino.y != p.y) {
    // The sign of the dot product tells whether the destination lies forwards or backwards. A unit
    // at x = 60 bound for 30 gets -30 * 100, below zero, so it goes in reverse and first turns if
    // it was facing forward.
    const uint8_t r = (m_vDestino.x - p.x) * d.x + (m_vDestino.y - p.y) * d.y < 0.0f ? 1 : 0;
    if (r != m_bCableReverse) return GiraEnCable(r, bAlFinal);
    SetEstadoInterno(bAlFinal ? STIN_PASANDO_CABLE : STIN_GOTOPOS_CABLE);
    m_peticion.SetAvance(AV_PASANDO_CABLE);
    m_eEstadoOrden = EJECUTANDO;
    return;
  }
  // Already exactly at the destination there is no direction to take: at node 0 the unit faces in
  // reverse, elsewhere forward. If it faces that way already, the order is fulfilled on the spot.
  const uint8_t r = p.x == a.x && p.y == a.y ? 1 : 0;
  if (r != m_bCableReverse) return GiraEnCable(r, bAlFinal);
  PasaACableDetenido(STIN_PASANDO_CABLE_DETENIDO, QU_PASANDO_CABLE);
  CumpleOrden();
}

void MotorPeaton::GotoCable(const TVector3& v) { EmpiezaGotoCable(v, true); }
void MotorPeaton::GotoPosCable(const TVector3& v) { EmpiezaGotoCable(v, false); }

// The slots carry the point's address.
void MotorPeaton::GotoCable(intptr_t iPunto) {
  // The address is read during the call and the point copied into m_vDestino, so it need not
  // outlive the order. Zero fails the order.
  if (const auto* v = reinterpret_cast<const TVector3*>(iPunto)) return GotoCable(*v);
  if (m_pBicho && Prologo("GotoCable: NULO \t")) FallaOrden();
}

void MotorPeaton::GotoPosCable(intptr_t iPunto) {
  if (const auto* v = reinterpret_cast<const TVector3*>(iPunto)) return GotoPosCable(*v);
  if (m_pBicho && Prologo("GotoPosCable: NULO \t")) FallaOrden();
}

// Turns the unit by one step a tick while it hangs still, then starts the travel its state stands
// for. The heading wraps at 32 bits, so the differences are taken unsigned and read as signed.
void MotorPeaton::TickGirandoEnCable() {
  const uint32_t a = m_pBicho->m_aAngulo, g = m_iAnguloDeseado;
  m_ptActual.vPos = m_pBicho->m_Pos.vPos;
  m_ptActual.pSector = m_pBicho->m_Pos.pSector;
  m_ptActual.vVel = {0, 0};
  m_ptActual.aVelAngular = 0;
  m_ptActual.aAngulo = g;
  if (a != g) {
    // Always the same way round; a step that passes the goal within 90 degrees snaps onto it.
    const uint32_t n = a - m_iPasoGiro;
    // Passing is a change of sign in the difference to the goal. A half turn also changes sign on
    // its very first step, at the far side, which is why the 90 degree limit is needed. Eighteen
    // steps fall 2 units short of the half turn, and the one degree tolerance below accepts that.
    const bool bPasa = (int32_t(a - g) < 0) != (int32_t(n - g) < 0) || n == g;
    if (!(peaton::AbsDif(n, g) < 90 * GRADO && bPasa)) {
      m_ptActual.aAngulo = n;
      m_ptActual.aVelAngular = 0u - m_iPasoGiro;
    }
  }
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return FallaOrden();
  if (peaton::AbsDif(m_ptActual.aAngulo, g) <= GRADO) {
    QuitaPoseGiro();
    // A failure put off during the turn is delivered only here, once the new heading has been
    // applied.
    if (m_bFalloPendiente) {
      AplicaAngulo();
      return FallaOrden();
    }
    if (m_eEstadoInterno == STIN_GIRANDO_EN_CABLE) {
      SetEstadoInterno(STIN_PASANDO_CABLE);
      m_peticion.SetQuieto(QU_ULTIMO_FRAME);
    } else {
      SetEstadoInterno(STIN_GOTOPOS_CABLE);
    }
    m_peticion.SetAvance(AV_PASANDO_CABLE);
  }
  AplicaAngulo();
}

// Arrival at E: within 2 of it, or past it.
bool MotorPeaton::LlegaEnCable(float ex, float ey) const {
  const TVector3& p = m_pBicho->m_Pos.vPos;
  const TVector3& c = m_ptActual.vPos;
  const float dc = (c.x - ex) * (c.x - ex) + (c.y - ey) * (c.y - ey);
  const float du = (p.x - ex) * (p.x - ex) + (p.y - ey) * (p.y - ey);
  // Squared distances are compared, so 4 stands for 2. The second test catches a step that leaves
  // the unit farther from E than it was, as when the destination lies behind it.
  return dc <= kLlegada2 || dc > du;
}

void MotorPeaton::ParaEnCable() {
  m_ptActual.vVel = {0, 0};
  PasaACableDetenido(STIN_PASANDO_CABLE_DETENIDO, QU_PASANDO_CABLE);
  CumpleOrden();
}

void MotorPeaton::TickPasandoCable() {
  if (!CableUsable()) return FallaOrden();
  PasoCable();
  if (Colisiona(m_ptActual)) return FallaOrden();
  const CCable::TNodo& e = m_pCable->GetNodo(NodoDestinoCable());
  // The order matters: SiguienteCable is tried only on arrival, and the unit stops only if it
  // gives no cable. Either way the commit below uses the candidate as it was last left.
  if (LlegaEnCable(e.x, e.y) && !SiguienteCable()) ParaEnCable();
  if (m_ptActual.pSector) AplicaCandidato();
}

void MotorPeaton::TickGotoPosCable() {
  if (!CableUsable()) return FallaOrden();
  PasoCable();
  if (Colisiona(m_ptActual)) return FallaOrden();
  if (LlegaEnCable(m_vDestino.x, m_vDestino.y)) {
    const CBicho& b = *m_pBicho;
    CSector* s = b.m_Pos.pSector;
    // Arrival may be up to 2 short, so the candidate is moved to the exact point. EmpiezaGotoCable
    // compares coordinates for equality, and a repeated order to the same place depends on this.
    m_ptActual.vPos = {m_vDestino.x, m_vDestino.y, 0};
    if (s && s->m_pMapa)
      m_ptActual.pSector = s->m_pMapa->BuscaSectorDesde(b.m_Pos.vPos, m_vDestino.x, m_vDestino.y, b.m_Pos.vPos.z, s);
    m_ptActual.vPos.z = AlturaColgado(m_ptActual.vPos);
    ParaEnCable();
  }
  if (m_ptActual.pSector) AplicaCandidato();
}

// ---- Leaving ----

void MotorPeaton::CogePosteDesdeCable(CBicho* pPoste) {
  if (!m_pBicho || !Prologo("CogePosteDesdeCable: \t\t\t\t\t")) return;
  if (m_eEstadoInterno == STIN_GIRANDO_EN_CABLE) TerminaGiroCable();
  const TInfoPoste* i = InfoPosteDe(pPoste);
  if (m_eActividad != ACTIVIDAD_PASANDO_CABLE || !i || !CableUsable()) return FallaOrden();
  CBicho& b = *m_pBicho;
  TVector3 v;
  CSector* s = nullptr;
  // No grab point on this cable: the order fails (it would otherwise report nothing).
  if (!m_pCable->PuntoAgarre(pPoste, v, s, b.m_Pos.vPos) || !s) return FallaOrden();
  m_ptActual.vPos = v;
  m_ptActual.pSector = s;
  m_ptActual.vVel = {0, 0};
  // The unit is moved to the grab point first, because the heading to the pole below is measured
  // from its new position.
  ColocaEn(v, s);
  m_pPoste = pPoste;
  PonOclusorPoste(i->posOclusor, i->iRadioOclusor);
  m_iAnguloDeseado = peaton::Rumbo(b.m_Pos.vPos, pPoste->m_Pos.vPos);
  const int32_t n = std::max(1, b.Anim_GetNumFrames(SEC_SAL_DE_BARRA_A_POSTE));
  // Divides the turn among the frames of the sequence so that both end together: 90 degrees over
  // 18 frames makes 5 a tick. At least one frame is assumed, to avoid dividing by zero.
  m_iPasoGiro = peaton::AbsDif(m_iAnguloDeseado, b.m_aAngulo) / uint32_t(n);
  m_pCable->Descuelga(&b);
  m_pCable = nullptr;
  SetEstadoInterno(STIN_COGIENDO_POSTE_DESDE_CABLE);
  QuitaPoseGiro();
  PonSecuenciaLibre(SEC_SAL_DE_BARRA_A_POSTE, -1);
  b.m_eEstadoFisico = FST_TREPANDO;
  m_bPuedeApartarse = 0;
  m_eEstadoOrden = EJECUTANDO;
}

void MotorPeaton::TickCogiendoPosteDesdeCable() {
  PasoDeGiro(m_iPasoGiro);
  AplicaAngulo();
  if (!CuentaAtras()) return;
  const CBicho& b = *m_pBicho;
  m_ptActual.vPos = b.m_Pos.vPos;
  m_ptActual.pSector = b.m_Pos.pSector;
  m_ptActual.vVel = {0, 0};
  // Adds the same offset that PuntoColgado takes away, going from hanging height back to the
  // height on the pole.
  m_ptActual.vPos.z += PosRelGenZ(SEC_SAL_PALO_POR_ARRIBA);
  if (m_ptActual.pSector) AplicaCandidato();
  ParaSecuenciaLibre();
  PasaAPosteDetenido();
  CumpleOrden();
}

bool MotorPeaton::PuedeSoltarCable() const {
  const CSector* s = m_pBicho ? m_pBicho->m_Pos.pSector : nullptr;
  return m_eActividad == ACTIVIDAD_PASANDO_CABLE && s && s->EsTransitable();
}

void MotorPeaton::SueltaCable(bool bPuedesBucear) {
  if (!m_pBicho || !Prologo("SueltaCable: \t\t\t\t\t\t")) return;
  if (m_eActividad != ACTIVIDAD_PASANDO_CABLE) return FallaOrdenODifiere();
  CBicho& b = *m_pBicho;
  CSector* s = b.m_Pos.pSector;
  const TVector3& p = b.m_Pos.vPos;
  // The default landing place is the floor straight below. BuscaAterrizaje overwrites it when that
  // ground will not do.
  m_posSueltaCable = {{p.x, p.y, s ? s->GetAltura(p.x, p.y) : p.z}, s};
  TVector2 paso{0, 0};
  const bool bSuelo = SueloDeAterrizaje(s) && SectorDeTalla(s);
  // Runs while the cable is still held, since the search needs its direction. The -1 is the same
  // starting speed given to m_fVelZ further down, so the tick count fits the real fall.
  if (!bSuelo && !BuscaAterrizaje(-1.0f, &paso)) {
    GLOG("WAR: Imposible soltar al bicho %s de un cable. No hay ninguna posicion valida cercana\n", b.m_szToken);
    return FallaOrdenODifiere();
  }
  if (m_pCable) m_pCable->Descuelga(&b);
  m_pCable = nullptr;
  m_eEstadoOrden = EJECUTANDO;
  // Over water the unit hangs on for 5 more ticks and then dives; the permission to dive is kept
  // until TickCayendoAgua reaches the surface.
  if (s && s->EsAgua()) {
    m_bPuedesBucear = bPuedesBucear ? 1 : 0;
    SetEstadoInterno(STIN_DETENIDO_CABLE_ANTES_SALTO);
    m_peticion.SetAvance(0);
    m_peticion.SetQuieto(QU_PASANDO_CABLE);
    m_iTicksEstado = kTicksAntesSalto;
    return;
  }
  // Stays at zero when the ground below is good, and the fall is then vertical.
  m_ptActual.vVel = paso;
  m_fVelZ = -1.0f;
  PonSecuenciaLibre(SEC_SALTO_BARANDA_T3, 0);
  SetEstadoInterno(STIN_CAYENDO_SAFE);
  m_eModoIninterrumpible = MI_CAYENDO;
  m_bCaida = 0;
  b.m_eEstadoFisico = FST_CAYENDO;
  QuitaPoseGiro();
  m_peticion.SetAvance(0);
  m_peticion.SetQuieto(0);
}

void MotorPeaton::TickDetenidoCableAntesSalto() {
  if (!CuentaAtras()) return;
  CBicho& b = *m_pBicho;
  float fAngulo = 0, fAvance = kSaltoAvance, fBajada = kSaltoBajada;
  if (b.Anim_TieneSecuencia(SEC_CAER_BARRA_DE_CABEZA)) {
    int32_t a = 0;
    b.Anim_GetPosRelGen(SEC_CAER_BARRA_DE_CABEZA, a, fAvance, fBajada);
    fAngulo = float(a);
  }
  SetEstadoInterno(STIN_SALTANDO_AGUA_DESDE_CABLE);
  m_eModoIninterrumpible = MI_SALTANDO_AL_VACIO;
  b.m_eEstadoFisico = FST_SALTANDO;
  const int32_t nFrames = b.Anim_GetNumFrames(SEC_CAER_BARRA_DE_CABEZA);
  // The jump lasts two ticks less than the sequence has frames, or 10 when there are too few; it
  // is therefore never zero and can divide the advance. The default 16.72 over 10 ticks gives
  // 1.672 a tick.
  m_iTicksSalto = nFrames > 2 ? nFrames - 2 : 10;
  m_iTicksEstado = uint32_t(m_iTicksSalto);
  PonSecuenciaLibre(SEC_CAER_BARRA_DE_CABEZA, 0);
  const TVector2 h = det::heading_vector(b.m_aAngulo + uint32_t(int32_t(fAngulo)));
  m_vDireccion = {h.x * fAvance / float(m_iTicksSalto), h.y * fAvance / float(m_iTicksSalto)};
  m_fZ0Salto = b.m_Pos.vPos.z;
  // The height parabola: its apex above the start, its end the sequence's drop below it.
  const float hA = kApiceSalto;
  // The height is z0 + B*t + A*t*t for t from 0 to 1, with A + B equal to the drop. For an apex of
  // 10 and a drop of -82.87, B is about 80.95 and A about -163.82; the top, B*B / (-4*A), is again
  // 10, near t = 0.25.
  m_fBSalto = 2 * hA * (1 + std::sqrt(std::max(0.0f, (hA - fBajada) / hA)));
  m_fASalto = fBajada - m_fBSalto;
}

void MotorPeaton::TickSaltandoAguaDesdeCable() {
  CBicho& b = *m_pBicho;
  const float n = float(std::max(1, m_iTicksSalto));
  // The counter runs down from n to 1, so t goes from 1/n to exactly 1 on the last tick.
  const float t = (n - float(m_iTicksEstado) + 1) / n;
  const TVector3& p = b.m_Pos.vPos;
  TPoseMotor c = m_ptActual;
  c.vPos = {p.x + m_vDireccion.x, p.y + m_vDireccion.y, m_fZ0Salto + m_fBSalto * t + m_fASalto * t * t};
  c.vVel = {0, 0};
  CSector* s = b.m_Pos.pSector;
  c.pSector = s && s->m_pMapa ? s->m_pMapa->BuscaSectorDesde2D({p.x, p.y}, c.vPos.x, c.vPos.y, s) : nullptr;
  // Keeps the speed of the latest step, so that the fall after the jump goes on without a jolt.
  // With the default jump the last tick leaves about -23.
  m_fVelZ = c.vPos.z - p.z;
  if (EsPoseValida(&c) && !Colisiona(c)) {
    // Over dry ground the body only drops: it must not land on the bank.
    if (!c.pSector->EsAcuatico()) {
      // The sector goes back together with the coordinates, since the pair must agree when
      // committed.
      c.vPos.x = p.x, c.vPos.y = p.y;
      c.pSector = s;
    }
    m_ptActual = c;
    AplicaCandidato();
  }
  // Counted even on ticks whose pose was refused, so a blocked jump still ends and becomes a fall.
  if (!CuentaAtras()) return;
  PonSecuenciaLibre(SEC_CAIDA_DE_CABEZA, 0);
  PasaACayendoAgua();
}

// ---- Dying on the cable ----

void MotorPeaton::MuereEnCable() {
  CBicho& b = *m_pBicho;
  b.Anim_Para();
  m_peticion.SetAvance(0);
  m_bPuedeApartarse = 0;
  m_bPalmando = 1;
  m_bHaTerminadoDePalmar = 1;
  m_uFlags |= FL_MUERTO;
  b.m_eEstadoFisico = FST_CAYENDO;
  CaidaHerido(STIN_COLGADO_CABLE_MURIENDO, SEC_CABLE_CAERSE_HERIDO_T1);
}

void MotorPeaton::TickCableMuriendo() {
  if (CuentaAtras()) CaidaHerido(STIN_COLGADO_CABLE_MURIENDO_CAYENDO, SEC_CABLE_CAERSE_HERIDO_T2);
}

void MotorPeaton::TickCableMuriendoCayendo() {
  CBicho& b = *m_pBicho;
  // Shares the flight step of ordinary falls. A refused pose returns before the commit, so the
  // body comes to rest at its last good position.
  PasoCaida();
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual))
    return CaidaHerido(STIN_COLGADO_CABLE_MURIENDO_CAIDO, SEC_CABLE_CAERSE_HERIDO_T3);
  const float F = m_ptActual.pSector->GetAltura(m_ptActual.vPos.x, m_ptActual.vPos.y);
  if (F > m_ptActual.vPos.z) {
    m_ptActual.vPos.z = F;
    // Asks the sector the unit is still in, not the candidate's, which is committed only at the
    // end.
    if (b.m_Pos.pSector && b.m_Pos.pSector->EsAgua()) {
      EfectoSalpicadura(m_ptActual.vPos, m_ptActual.pSector);
      PasaAMuriendoEnAgua();
    } else {
      CaidaHerido(STIN_COLGADO_CABLE_MURIENDO_CAIDO, SEC_CABLE_CAERSE_HERIDO_T3);
    }
  }
  AplicaCandidato();
}
