/*
 * Decides which units and dummies a unit sees, by testing candidates against squared ranges, a
 * field shaped as a wedge, an obelisk or a circle, and a clear line from the eye. Run alternates
 * two halves: one tick searches and fills the current lists, the next keeps the entries in the
 * watched scenario and moves the others to the earlier lists. A search swaps the lists, then sets
 * light, ranges and geometry in that order, as each step uses the one before. Point queries
 * between searches reuse the ranges and edge normals left behind. Angles are 32-bit binary angles
 * that wrap at a full turn.
 */
#include "Juego/Percepcion/VistaTriangular.h"

#include <algorithm>
#include <cstdio>

#include "Base/DebugTraceList.h"
#include "Base/Distancias.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/GestorVentanas/IEscenario.h"
#include "Juego/Geometria/LineasDespejadas.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"

namespace {

// Night thresholds as fractions of the squared effective range: a third and two thirds.
constexpr double kFraccionCercaNoche = 0.1111108809709549;
// About the squares of one third and two thirds, since the ranges they scale are squared: an
// effective range of 300 gives night ranges of about 100 and 200.
constexpr double kFraccionNoche = 0.4444435238838196;
// The square of 1.5: a unit seen at up to 200 stays in sight up to 300. The search box in
// CalculaGeometria is widened by the same 1.5, so the two must change together.
constexpr float kFactorYaVisto = 2.25f;
// 40 degrees: how far off a window's facing an eye may be to see the unit leaning out of it.
constexpr uint32_t kMaxDesvioVentana = 477218588u;

TVector2 Direccion(uint32_t a) { return det::heading_vector(a); }
// The direction turned a quarter turn to the left, so a positive dot product with it means a point
// on the left of the edge.
TVector2 Normal(uint32_t a) {
  const TVector2 d = Direccion(a);
  return {-d.y, d.x};
}
float PuntoVista(const TVector2& a, const TVector2& b) { return a.x * b.x + a.y * b.y; }
TVector2 Resta(const TVector2& a, const TVector2& b) { return {a.x - b.x, a.y - b.y}; }
TVector2 Xy(const TVector3& v) { return {v.x, v.y}; }

// The wrapped difference's magnitude, -2^31 counting as 2^31 - 1.
uint32_t MagnitudGiro(uint32_t a, uint32_t b) {
  // The unsigned subtraction wraps, which gives the shorter way round: 10 degrees against 350 is
  // 20, not 340.
  const int32_t d = static_cast<int32_t>(a - b);
  if (d == INT32_MIN) return 0x7FFFFFFFu;
  return static_cast<uint32_t>(d < 0 ? -d : d);
}

// Moves the angle towards the target by at most the step.
uint32_t Acerca(uint32_t aActual, uint32_t aObjetivo, uint32_t aPaso) {
  // Landing exactly on the target when it is within a step keeps the angle from swinging round it.
  // Otherwise the sign of the wrapped difference picks the shorter way: from 350 degrees to 10
  // with a step of 5 gives 355. A step of 0 never moves the angle.
  if (MagnitudGiro(aObjetivo, aActual) <= aPaso) return aObjetivo;
  return static_cast<int32_t>(aObjetivo - aActual) > 0 ? aActual + aPaso : aActual - aPaso;
}

CBicho* ComoBicho(IBicho* p) { return dynamic_cast<CBicho*>(p); }

// A low target is seen only within the short range, unless it was already in sight.
bool EsObjetivoBajo(const CBicho& b) {
  switch (b.m_eEstadoFisico) {
    case FST_AGACHADO:
    case FST_TUMBADO:
    case FST_PEGADO_PARED:
      return true;
    case FST_NADANDO:
      // A swimmer with an order under way is not low for that reason, but the flags and the shadow
      // below can still make him so.
      if (b.m_pMotor && b.m_pMotor->GetEstadoOrden() == Motor::SIN_HACER_NADA) return true;
      break;
    default:
      break;
  }
  if (b.m_uFlagsBicho & (FL_CANIJO_PARA_VISTA | FL_DISFRAZADO_PARA_VISTA)) return true;
  // Shadow hides only units of the ALIADO side.
  return b.m_Pos.pSector && b.m_Pos.pSector->EsSombra() && b.m_eBando == ALIADO;
}

}  // namespace

int32_t VistaTriangular::Init(CMsb* pNodo, CBicho* pBicho) {
  Libera();
  // The base Init clears only the base's fields, so the shape, ranges and head angles are cleared
  // here, before a null unit can end the call.
  ResetTriangular();
  if (Vista::Init(pNodo, pBicho) != 0) return 1;
  m_aAmplitud = det::angle_from_degrees(pNodo ? pNodo->GetFloatDef("AMPLITUD", 60.0f) : 60.0f);
  // Without a node the amplitude still gets its 60 degrees, but the turning speed is 0 and the
  // head cannot turn.
  m_aVelGiroCabeza = pNodo ? det::angle_from_degrees(pNodo->GetFloatDef("VELGIROCABEZA", 2.0f)) : 0;
  m_bNocturna = 0;
  m_iTipo = 1;
  m_fRangoMaximo2 = RANGO_MAXIMO_INICIAL * RANGO_MAXIMO_INICIAL;
  m_aAmplitudObelisco = det::angle_from_degrees(120.0);
  m_fRangoPicoObelisco2 = RANGO_PICO_OBELISCO_INICIAL * RANGO_PICO_OBELISCO_INICIAL;
  // Units whose tokens differ in parity look on alternate ticks.
  int32_t iSuma = 0;
  for (int32_t i = 0; pBicho->m_szToken[i]; ++i) iSuma += i * static_cast<signed char>(pBicho->m_szToken[i]);
  // For the token "AB1" the sum is 0*65 + 1*66 + 2*49 = 164, which is even, so the phase is 1. Run
  // flips it before testing it, so this unit publishes on its first tick and searches on its
  // second.
  m_byFase = (iSuma % 2 == 0) ? 1 : 0;
  SetSubtipo(QUESITO);
  return 0;
}

void VistaTriangular::ResetTriangular() {
  m_aAmplitud = m_aAnguloCabeza = m_aInclinacionCabeza = m_aVelGiroCabeza = 0;
  m_vNormal1 = m_vNormal2 = m_vNormal3 = m_vNormal4 = {0, 0};
  m_vPuntoObelisco1 = m_vPuntoObelisco2 = {0, 0};
  m_aAmplitudObelisco = 0;
  m_fRangoPicoObelisco2 = 0.0f;
  m_uSubtipo = QUESITO;
  m_byFase = 0;
  m_fRangoMaximo2 = m_fRangoHorizontal2 = m_fRangoAgachado2 = m_fRangoNocturno2 = 0.0f;
  m_bRangoFijo = m_bNocturna = 0;
  for (auto& v : m_avTriangulo) v = {0, 0};
  for (float& f : m_afCaja) f = 0.0f;
  m_fZOjo = 0.0f;
}

// Gives the shape tests their edge normals before the first search has run.
void VistaTriangular::PostInit() {
  if (!EstaActiva()) return;
  TOjoVista ojo;
  GetOjo(ojo);
  if (ojo.pSector) CalculaGeometria(ojo);
}

void VistaTriangular::CalculaRangos() {
  const double c = det::cos(det::radians_from_angle(m_aInclinacionCabeza));
  // The cosine is applied twice because the range is squared. A maximum of 300 with the head
  // tilted 60 degrees gives 90000 * 0.25 = 22500, a reach of 150. From a quarter turn of tilt on,
  // nothing is in range.
  m_fRangoHorizontal2 = c > 0.0 ? float(double(m_fRangoMaximo2) * c * c) : 0.0f;
  if (m_bNocturna) {
    m_fRangoAgachado2 = float(double(m_fRangoHorizontal2) * kFraccionCercaNoche);
    m_fRangoNocturno2 = float(double(m_fRangoHorizontal2) * kFraccionNoche);
  } else {
    // A quarter of the square is half the distance. The night range can be 0 by day because it is
    // read only when the night flag is set.
    m_fRangoAgachado2 = m_fRangoHorizontal2 * 0.25f;
    m_fRangoNocturno2 = 0.0f;
  }
}

// Wedges of 180 degrees or more never meet the far line, and an obelisk of no amplitude has
// parallel edges: the search then covers the box round the eye.
bool VistaTriangular::CajaCubre() const {
  if (m_uSubtipo >= CIRCULAR) return true;
  // Half the amplitude is compared with a quarter turn: from there on an edge runs parallel to the
  // far line or away from it.
  if ((m_aAmplitud >> 1) >= 0x40000000u) return true;
  return m_uSubtipo == OBELISCO && m_aAmplitud == 0;
}

void VistaTriangular::CalculaGeometria(const TOjoVista& ojo) {
  const uint32_t h = ojo.aAngulo + m_aAnguloCabeza;
  const uint32_t a2 = m_aAmplitud >> 1, o2 = m_aAmplitudObelisco >> 1;
  const TVector2 e = Xy(ojo.vPos);
  // Inside the wedge is to the right of the first edge and to the left of the second, which is why
  // DentroForma tests the two normals with opposite signs.
  m_vNormal1 = Normal(h + a2);
  m_vNormal2 = Normal(h - a2);
  if (m_uSubtipo == OBELISCO) {
    const float p = std::sqrt(m_fRangoPicoObelisco2);
    const TVector2 d3 = Direccion(h + o2), d4 = Direccion(h - o2);
    // The obelisk's side edges start at these two points, at the peak range from the eye, and not
    // at the eye. They open by the sight's amplitude, while the lines from the eye to the points
    // open by the obelisk's own.
    m_vPuntoObelisco1 = {e.x + p * d3.x, e.y + p * d3.y};
    m_vPuntoObelisco2 = {e.x + p * d4.x, e.y + p * d4.y};
    m_vNormal3 = Normal(h + o2);
    m_vNormal4 = Normal(h - o2);
  }
  // Half the box is 1.5 times the longer range, to reach units that were already seen and so get
  // the longer limit; with a smaller box they would never be candidates.
  const float r = 1.5f * std::sqrt(std::max(m_fRangoAgachado2, m_fRangoHorizontal2));
  m_afCaja[0] = e.x - r, m_afCaja[1] = e.y + r, m_afCaja[2] = e.x + r, m_afCaja[3] = e.y - r;
  m_fZOjo = ojo.vPos.z;
  // Gives the corners a defined value for shapes that return before the triangle is worked out.
  for (auto& v : m_avTriangulo) v = e;
  if (CajaCubre()) return;
  // Where a line through q in direction d meets the far line (distance r along the heading).
  const TVector2 u = Direccion(h);
  const TVector2 d1 = Direccion(h + a2), d2 = Direccion(h - a2);
  auto enLejana = [&](const TVector2& q, const TVector2& d) {
    // Solves (q + t*d - e)·u = r for t. The divisor is the cosine of half the amplitude, not zero
    // because CajaCubre has already sent wide fields away. With 60 degrees and r = 300 from the
    // eye, t is 300 / 0.866, about 346.
    const float t = (r - PuntoVista(Resta(q, e), u)) / PuntoVista(d, u);
    return TVector2{q.x + t * d.x, q.y + t * d.y};
  };
  if (m_uSubtipo == QUESITO) {
    m_avTriangulo[1] = enLejana(e, d1);
    m_avTriangulo[2] = enLejana(e, d2);
    return;
  }
  const TVector2 p1 = m_vPuntoObelisco1, p2 = m_vPuntoObelisco2;
  const float cruz = d1.x * d2.y - d1.y * d2.x;
  const TVector2 w = Resta(p2, p1);
  // The distance along the first edge to where both edge lines cross, which is the corner of the
  // triangle behind the two points. Looking along x with the points at (0, 1) and (0, -1) and an
  // amplitude of 90 degrees, cruz is -1, s is about -1.414 and the corner is (-1, 0). CajaCubre
  // has excluded amplitude 0, where cruz would be 0.
  const float s = (w.x * d2.y - w.y * d2.x) / cruz;
  m_avTriangulo[0] = {p1.x + s * d1.x, p1.y + s * d1.y};
  m_avTriangulo[1] = enLejana(p1, d1);
  m_avTriangulo[2] = enLejana(p2, d2);
}

// Tests the shape alone; range is the caller's matter. Points on an edge count as inside. The
// normals and obelisk points are those of the last CalculaGeometria, while the eye position is
// passed in.
bool VistaTriangular::DentroForma(const TVector2& p, const TVector2& e) const {
  switch (m_uSubtipo) {
    case QUESITO:
      return PuntoVista(Resta(p, e), m_vNormal1) <= 0.0f && PuntoVista(Resta(p, e), m_vNormal2) >= 0.0f;
    case OBELISCO:
      return PuntoVista(Resta(p, m_vPuntoObelisco1), m_vNormal1) <= 0.0f &&
             PuntoVista(Resta(p, m_vPuntoObelisco2), m_vNormal2) >= 0.0f && PuntoVista(Resta(p, e), m_vNormal3) <= 0.0f &&
             PuntoVista(Resta(p, e), m_vNormal4) >= 0.0f;
    case CIRCULAR:
      return true;
    default:
      return false;
  }
}

void VistaTriangular::Run() {
  // The phase is flipped before it is tested, so a phase of 0 searches on the next tick.
  m_byFase ^= 1;
  if (m_byFase)
    Mira();
  else
    Publica();
}

void VistaTriangular::Mira() {
  // The request left by Activa is carried out here, so the lists stay readable until the next
  // search tick.
  if (m_bApagar) {
    VaciaListas();
    m_bApagar = 0;
    m_uFlags &= ~FL_VISTA_ACTIVA;
    return;
  }
  if (!EstaActiva() || !m_pBicho) return;
  // Done before the eye is known, so an eye without a sector ends the search with empty current
  // lists and not with old sightings.
  IntercambiaListas();
  TOjoVista ojo;
  GetOjo(ojo);
  if (ojo.pSector && g_pMundo) {
    if (const IEscenario* pEsc = g_pMundo->GetEscenario(ojo.pSector->GetIndiceEscenario()))
      m_bNocturna = pEsc->m_iModoLuz == CMundo::MODO_LUZ_NOCHE ? 1 : 0;
  }
  // Must follow the night flag, and the geometry must follow the ranges, as the box is sized from
  // them.
  CalculaRangos();
  if (!ojo.pSector) return;
  CalculaGeometria(ojo);
  const bool bAleman = m_pBicho->m_eBando == ALEMAN;
  // With the invisible setting on, ALEMAN watchers find nothing and their lists stay empty; the
  // witness test below still runs.
  if (!(bAleman && g_pJuego && g_pJuego->GetInvisible())) {
    BuscaBichos(ojo);
    BuscaDummies(ojo);
  }
  TVector3 vTestigo;
  CSector* pSectorTestigo = nullptr;
  if (bAleman && g_pMundo && g_pMundo->GetTestigo(&vTestigo, &pSectorTestigo) &&
      VePuntoOjo(vTestigo, pSectorTestigo, ojo, nullptr, false))
    g_pMundo->AnadeCandidatoTestigo(m_pBicho);
}

void VistaTriangular::Publica() {
  if (!m_pVistos) return;
  const int32_t s = GetIndiceEscenario();
  for (int32_t i = 0; i < m_pVistos->Num();) {
    // An entry that goes is first copied to the earlier list, then the last entry takes its place
    // and the tail is deleted. The index does not advance, so the moved entry is tested too: from
    // [A, B, C] with A elsewhere, the list becomes [C, B]. The next search makes the earlier list
    // current and empties it, so A no longer counts as already seen there.
    TBichoVisto& e = (*m_pVistos)[i];
    if (s != -1 && e.ref && e.ref->m_iEscenario == s) {
      e.ref->m_uFlagsBicho |= FL_BICHO_VISTO_AUX;
      ++i;
      continue;
    }
    AnadeVisto(*m_pVistosAntes, e.ref.Get(), e.byCerca, e.pos);
    const int32_t iUltimo = m_pVistos->Num() - 1;
    if (i != iUltimo) {
      (*m_pVistos)[i].ref.Apunta((*m_pVistos)[iUltimo].ref);
      (*m_pVistos)[i].byCerca = (*m_pVistos)[iUltimo].byCerca;
      (*m_pVistos)[i].pos = (*m_pVistos)[iUltimo].pos;
    }
    m_pVistos->Borra(iUltimo);
  }
  for (int32_t i = 0; i < m_pDummiesVistos->Num();) {
    TDummyVisto& e = (*m_pDummiesVistos)[i];
    CBicho* pDueno = e.ref ? e.ref->GetDueno() : nullptr;
    // The dummy's own scenario decides, but the seen flag goes to its owner.
    if (s != -1 && pDueno && e.ref->GetIndiceEscenario() == s) {
      pDueno->m_uFlagsBicho |= FL_BICHO_VISTO_AUX;
      ++i;
      continue;
    }
    AnadeVisto(*m_pDummiesVistosAntes, e.ref.Get(), e.byCerca, e.pos);
    const int32_t iUltimo = m_pDummiesVistos->Num() - 1;
    if (i != iUltimo) {
      (*m_pDummiesVistos)[i].ref.Apunta((*m_pDummiesVistos)[iUltimo].ref);
      (*m_pDummiesVistos)[i].byCerca = (*m_pDummiesVistos)[iUltimo].byCerca;
      (*m_pDummiesVistos)[i].pos = (*m_pDummiesVistos)[iUltimo].pos;
    }
    m_pDummiesVistos->Borra(iUltimo);
  }
}

bool VistaTriangular::EstabaVisto(const CBicho* pBicho) const {
  for (int32_t i = 0; m_pVistosAntes && i < m_pVistosAntes->Num(); ++i)
    if ((*m_pVistosAntes)[i].ref.Get() == pBicho) return true;
  return false;
}

void VistaTriangular::RangosParaBicho(const TOjoVista& ojo, const CBicho& b, float& d2, float& fLejos,
                                      float& fCerca) const {
  d2 = Distancia2Horizontal(ojo.vPos, b.m_Pos.vPos);
  if (m_bRangoFijo) {
    // With a fixed range both limits are equal, so whatever is within reach counts as near, and
    // posture makes no difference.
    fLejos = fCerca = m_bNocturna ? m_fRangoNocturno2 : m_fRangoHorizontal2;
  } else if (EsObjetivoBajo(b)) {
    // Both limits are the short one: with a daytime range of 300, a crouching unit is first seen
    // at 150 and is near at once.
    fLejos = fCerca = m_fRangoAgachado2;
  } else {
    fLejos = m_bNocturna ? m_fRangoNocturno2 : m_fRangoHorizontal2;
    fCerca = m_fRangoAgachado2;
  }
  // A unit once seen stays in sight further out.
  if (EstabaVisto(&b)) {
    // Both limits grow, so a standing unit seen by day at 300 is kept up to 450 and counts as near
    // up to 225.
    fLejos *= kFactorYaVisto;
    fCerca *= kFactorYaVisto;
  }
}

bool VistaTriangular::VeBicho(const TOjoVista& ojo, const CBicho& b) const {
  if (!DentroForma(Xy(b.m_Pos.vPos), Xy(ojo.vPos))) return false;
  TVector3 vCima;
  GetPosAlturaBicho(vCima, &b, 0.0f);
  return LineaDespejada(ojo.vPos, ojo.pSector, vCima, &b, ojo.pDueno);
}

void VistaTriangular::ExaminaBicho(const TOjoVista& ojo, IBicho* pCandidato) {
  CBicho* b = ComoBicho(pCandidato);
  // Units on another map than the eye's are out before any distance is measured.
  if (!b || b == m_pBicho || !b->m_Pos.pSector || !ojo.pSector || b->m_Pos.pSector->m_pMapa != ojo.pSector->m_pMapa)
    return;
  if (!IntersectaTipoVisto(b->m_uFlagsVisibilidad, m_auPuedeVer)) return;
  float d2 = 0, fLejos = 0, fCerca = 0;
  RangosParaBicho(ojo, *b, d2, fLejos, fCerca);
  uint8_t byCerca = 0;
  if (d2 > fLejos) {
    // By night a unit beyond its limit is still seen if it is lit and within the full horizontal
    // range, but never as near. With a range of 300, a standing unit at 250 is past the night
    // limit of 200 and needs the light.
    if (!(m_bNocturna && d2 < m_fRangoHorizontal2 && (b->m_uFlagsBicho & FL_BICHO_ILUMINADO))) return;
  } else {
    byCerca = d2 <= fCerca ? 1 : 0;
  }
  if (!VeBicho(ojo, *b)) return;
  b->m_uFlagsBicho |= FL_BICHO_VISTO_AUX;
  AnadeVisto(*m_pVistos, b, byCerca, b->m_Pos);
}

void VistaTriangular::BuscaBichosCelda(const TOjoVista& ojo, const CRejilla& r, int32_t iColumna, int32_t iFila) {
  const CRejilla::TCelda* pCelda = r.GetCelda(iColumna, iFila);
  if (!pCelda) return;
  for (int32_t k = 0; k < pCelda->bichos.n; ++k) ExaminaBicho(ojo, pCelda->bichos.pDatos[k]);
}

void VistaTriangular::BuscaBichos(const TOjoVista& ojo) {
  if (!ojo.pSector || !ojo.pSector->m_pMapa || !m_pVistos) return;
  const CRejilla& r = ojo.pSector->m_pMapa->m_HashBichosVisibles;
  if (r.GetColumnas() <= 0 || r.GetFilas() <= 0) return;
  float fMinX = m_afCaja[0], fMaxY = m_afCaja[1], fMaxX = m_afCaja[2], fMinY = m_afCaja[3];
  if (!CajaCubre()) {
    // The box round the triangle covers more than the field itself; that costs only extra
    // candidates, as ExaminaBicho tests each one again.
    fMinX = fMaxX = m_avTriangulo[0].x;
    fMinY = fMaxY = m_avTriangulo[0].y;
    for (const TVector2& v : m_avTriangulo) {
      fMinX = std::min(fMinX, v.x), fMaxX = std::max(fMaxX, v.x);
      fMinY = std::min(fMinY, v.y), fMaxY = std::max(fMaxY, v.y);
    }
  }
  const CRejilla::TPosCelda c0 = r.CeldaDePunto(fMinX, fMinY), c1 = r.CeldaDePunto(fMaxX, fMaxY);
  for (int32_t x = c0.iColumna; x <= c1.iColumna; ++x)
    for (int32_t y = c0.iFila; y <= c1.iFila; ++y) BuscaBichosCelda(ojo, r, x, y);
}

void VistaTriangular::BuscaDummies(const TOjoVista& ojo) {
  if (!g_pMundo || !m_pDummiesVistos) return;
  const CLista<CDummy*>& l = g_pMundo->m_lDummies.m_Lista;
  for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
    CDummy* d = n->m_Elemento;
    CBicho* pDueno = d ? d->GetDueno() : nullptr;
    // Only dummies carrying the substitute flag and having an owner can stand for a unit.
    if (!pDueno || !(d->m_uFlags & CDummy::FL_DUMMY_SUSTITUTO) || !d->m_Pos.pSector || !ojo.pSector) continue;
    if (d->m_Pos.pSector->m_pMapa != ojo.pSector->m_pMapa || pDueno == m_pBicho) continue;
    if (!IntersectaTipoVisto(d->m_uFlagsVisibilidad, m_auPuedeVer)) continue;
    if (const CBicho* pVentana = pDueno->m_pVentanaMirada; pVentana && pVentana->m_eTipoInfoEspecial == 1) {
      const uint32_t aHaciaOjo = det::angle_from_atan2(double(ojo.vPos.y) - pVentana->m_Pos.vPos.y,
                                                       double(ojo.vPos.x) - pVentana->m_Pos.vPos.x);
      // The angle goes from the window to the eye: with the window facing 90 degrees, an eye at
      // 120 can see the dummy and one at 140 cannot.
      if (MagnitudGiro(aHaciaOjo, pVentana->m_aAngulo) > kMaxDesvioVentana) continue;
    }
    uint8_t byCerca = 0;
    const bool bCorto = (pDueno->m_uFlagsBicho & FL_DISFRAZADO_PARA_VISTA) != 0;
    if (!VePuntoOjo(d->m_Pos.vPos, d->m_Pos.pSector, ojo, &byCerca, bCorto)) continue;
    pDueno->m_uFlagsBicho |= FL_BICHO_VISTO_AUX;
    // The dummy's position was the one tested, but the entry keeps the owner's.
    AnadeVisto(*m_pDummiesVistos, d, byCerca, pDueno->m_Pos);
  }
}

bool VistaTriangular::VePuntoOjo(const TVector3& vPunto, CSector* pSector, const TOjoVista& ojo, uint8_t* pbyCerca,
                                 bool bCorto) const {
  if (!pSector || !ojo.pSector || pSector->m_pMapa != ojo.pSector->m_pMapa) return false;
  const float d2 = Distancia2Horizontal(ojo.vPos, vPunto);
  uint8_t byCerca = 0;
  if (!m_bNocturna) {
    // A point exactly at the limit is refused here, while ExaminaBicho accepts a unit at its
    // limit. The extra reach for things already seen does not apply to points either.
    if (d2 >= (bCorto ? m_fRangoAgachado2 : m_fRangoHorizontal2)) return false;
    byCerca = d2 <= m_fRangoAgachado2 ? 1 : 0;
  } else if (d2 >= (bCorto ? m_fRangoAgachado2 : m_fRangoNocturno2)) {
    // Beyond the night limit a point must be lit and within the full range, and it is left as not
    // near.
    if (d2 >= m_fRangoHorizontal2 || !g_pMundo || !g_pMundo->EstaIluminado(vPunto, pSector->GetIndiceEscenario()))
      return false;
  } else {
    byCerca = d2 <= m_fRangoAgachado2 ? 1 : 0;
  }
  if (!DentroForma(Xy(vPunto), Xy(ojo.vPos))) return false;
  // Written before the line is tested, so the value means something only when the result is true.
  if (pbyCerca) *pbyCerca = byCerca;
  return LineaDespejada(ojo.vPos, ojo.pSector, vPunto, ojo.pDueno, nullptr);
}

void VistaTriangular::MiraAPunto(const TVector3& vPunto) {
  if (!m_pBicho) return;
  const TVector3& p = m_pBicho->m_Pos.vPos;
  const uint32_t aObjetivo =
      det::angle_from_atan2(double(vPunto.y) - p.y, double(vPunto.x) - p.x) - m_pBicho->m_aAngulo;
  m_aAnguloCabeza = Acerca(m_aAnguloCabeza, aObjetivo, m_aVelGiroCabeza);
  m_aInclinacionCabeza = 0;
}

void VistaTriangular::GiraCabezaHacia(uint32_t aGiro, uint32_t aInclinacion) {
  m_aAnguloCabeza = Acerca(m_aAnguloCabeza, aGiro, m_aVelGiroCabeza);
  m_aInclinacionCabeza = Acerca(m_aInclinacionCabeza, aInclinacion, m_aVelGiroCabeza);
}

bool VistaTriangular::VePuntoCercano(const TVector3& vPunto) const {
  TOjoVista ojo;
  GetOjo(ojo);
  // The raised height affects only the line of sight, because the distance is measured
  // horizontally.
  const TVector3 vObjetivo = {vPunto.x, vPunto.y, vPunto.z + 10.0f};
  if (Distancia2Horizontal(ojo.vPos, vObjetivo) > m_fRangoAgachado2) return false;
  return LineaDespejada(ojo.vPos, ojo.pSector, vObjetivo, ojo.pDueno, nullptr);
}

bool VistaTriangular::VePunto(const TVector3& vPunto) const {
  TOjoVista ojo;
  GetOjo(ojo);
  // Adds the shape test to VePuntoCercano, which by itself accepts points behind the unit.
  if (!DentroForma(Xy(vPunto), Xy(ojo.vPos))) return false;
  return VePuntoCercano(vPunto);
}

bool VistaTriangular::DebugInfo(DebugTraceList* pTraza) {
  if (!Vista::DebugInfo(pTraza)) return false;
  static constexpr const char* kSubtipos[] = {"QUESITO", "OBELISCO", "CIRCULAR"};
  // The bound keeps an unknown subtype from reading past the names.
  const char* szSubtipo = m_uSubtipo < 3 ? kSubtipos[m_uSubtipo] : "DESCONOCIDO";
  char sz[512];
  std::snprintf(sz, sizeof sz,
                "Amplitud Vista   : %f\nRango Horizontal : %f\nRango Horiz. Aga.: %f\nRango Maximo     : %f\n"
                "Angulo de Cabeza : %f\nSubtipo de Vista Triangular: %s\n\nAmplitud Obelisco: %f\n"
                "Rango Pico Obelisco: %f\n",
                det::degrees_from_angle(m_aAmplitud), double(GetRangoHorizontal()), double(GetRangoAgachado()),
                double(GetRangoMaximo()), det::degrees_from_angle(m_aAnguloCabeza), szSubtipo,
                det::degrees_from_angle(m_aAmplitudObelisco), double(GetRangoPicoObelisco()));
  pTraza->AddEntry("VISTA: Triangular", "", sz);
  return true;
}
