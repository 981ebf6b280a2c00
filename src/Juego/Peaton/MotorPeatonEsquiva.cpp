// Avoidance: walkers steer round the walkers standing in or crossing their way (a detour point,
// re-planned every third tick, when the global parameters switch it on), the avoiding go-to
// orders go round the vehicles and volumes of the sector by their corners, and a resting unit
// that others wait for steps aside.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Juego/Geometria/ContactoVolumen.h"
#include "Juego/Mundo/ElementoChocable.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/TraceLine.h"
#include "Juego/Mundo/TramosPared.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/MotorPeaton_local.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/ParametrosGlobales.h"

using namespace peaton;

namespace {

// With no global parameters loaded the answer is false, so the walker searches below return before
// they look at any unit.
bool EsquivaPeatones() { return g_pParametrosGlobales && g_pParametrosGlobales->m_bEsquivarPeatones; }

// Gives null for a null unit and for a motor of another class, so callers can pass
// m_pPeatonEsquivado unchecked and must test the result.
MotorPeaton* PeatonDe(const CBicho* u) { return u ? dynamic_cast<MotorPeaton*>(u->m_pMotor) : nullptr; }

// The avoidance disc of a unit: its centre (the body offset ahead along its facing) and radius.
TVector3 CentroDisco(const CBicho& u, const MotorPeaton* m) {
  // Without a walker motor the offset is 0, which centres the disc on the unit's own position;
  // RadioDisco then supplies its fixed 12.
  const float k = m ? m->m_fDesplEsquiva : 0.0f;
  const TVector2 f = det::heading_vector(u.m_aAngulo);
  return {u.m_Pos.vPos.x + k * f.x, u.m_Pos.vPos.y + k * f.y, u.m_Pos.vPos.z};
}
float RadioDisco(const MotorPeaton* m) { return m ? m->m_fMargenEsquiva : 12.0f; }
// A unit with no volume, or with one that is not a cylinder, counts as a point of radius 0.
float RadioVolumen(const CBicho& b) {
  const CVolumenColision* v = b.m_pVolColision;
  return v && v->m_eTipo == CVolumenColision::VOL_CILINDRO ? static_cast<const Cilindro*>(v)->m_fRadio : 0.0f;
}

// Whether the point lies inside the volume for the corner search. A cylinder's corners are the
// points at its radius, so its rim (to a float's rounding) is outside here: with the volume's own
// rim-inclusive test every corner found would be refused on the next round.
bool DentroDeVolumen(const TVector2& p, const CVolumenColision& v, const TVector3& q, uint32_t a) {
  if (v.m_eTipo != CVolumenColision::VOL_CILINDRO) return PuntoEnVolumen(p, v, q, a);
  // For a radius of 100 the limit is 99.9, so a corner placed at 100 from the centre is outside
  // even when rounding puts it at 99.99.
  const float r = static_cast<const Cilindro&>(v).m_fRadio * 0.999f;
  return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) < r * r;
}

// Calls f for every unit of the grid cells in [c0, c1] widened by one cell on each side that is not
// at the grid's edge, until f answers true.
template <class F>
void RecorreCeldas(const CSector* pSector, const TVector2& a, const TVector2& b, F f) {
  // f sees the units of the whole rectangle of cells between a and b, not just those on the line,
  // so it has to do its own exact distance or crossing test. Cell entries that are not a CBicho
  // are skipped.
  if (!pSector || !pSector->m_pMapa) return;
  const CRejilla& r = pSector->m_pMapa->m_HashBichos;
  if (r.GetColumnas() <= 0) return;
  const CRejilla::TPosCelda ca = r.CeldaDePunto(a.x, a.y), cb = r.CeldaDePunto(b.x, b.y);
  // The segment may run towards lower columns or rows, hence the min and max before widening.
  // Columns 4 to 6 become 3 to 7, and a range starting at column 0 stays at 0. The extra ring
  // catches units whose disc reaches in from a neighbouring cell.
  int32_t i0 = std::min(ca.iColumna, cb.iColumna), i1 = std::max(ca.iColumna, cb.iColumna);
  int32_t j0 = std::min(ca.iFila, cb.iFila), j1 = std::max(ca.iFila, cb.iFila);
  i0 = std::max(i0 - 1, 0), j0 = std::max(j0 - 1, 0);
  i1 = std::min(i1 + 1, r.GetColumnas() - 1), j1 = std::min(j1 + 1, r.GetFilas() - 1);
  for (int32_t i = i0; i <= i1; ++i)
    for (int32_t j = j0; j <= j1; ++j) {
      const CRejilla::TCelda* c = r.GetCelda(i, j);
      for (int32_t n = 0; c && n < c->bichos.n; ++n)
        if (auto* u = dynamic_cast<CBicho*>(c->bichos.pDatos[n]); u && f(u)) return;
    }
}

}  // namespace

// The last point of a detour or corner list becomes the point walked to; the direction from S to
// it, at the desired speed, is kept.
void MotorPeaton::ApuntaAlUltimo(const CListaPuntos& l, const TVector3& S) {
  // The list must hold at least one point. With S at (0,0), a last point of (30,40) and a desired
  // speed of 5, the direction is (3,4). When S already is that point the direction is zero, which
  // avoids a division by zero.
  m_vDestino = l.Ultimo();
  const TVector2 d{m_vDestino.x - S.x, m_vDestino.y - S.y};
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  m_vDireccion = len > 0.0f ? TVector2{d.x / len * m_fVelDeseada, d.y / len * m_fVelDeseada} : TVector2{0, 0};
}

// ---- Which walkers to avoid ----

bool MotorPeaton::EsPeatonAEsquivar(CBicho* u) {
  // Leaves out the unit itself, the one held as occupant of the goal, and units whose motor type
  // is not 0. This is not a pure query: the last step may record the unit in m_pPeatonEnContacto.
  const CBicho& b = *m_pBicho;
  if (!u || u == m_pOcupanteDestino || u == &b || !u->m_pMotor || u->m_pMotor->m_iTipoMotor != 0) return false;
  const float h = b.m_pVolColision ? b.m_pVolColision->m_fAltura : 0.0f;
  const float hu = u->m_pVolColision ? u->m_pVolColision->m_fAltura : 0.0f;
  const float z = b.m_Pos.vPos.z, zu = u->m_Pos.vPos.z;
  // The two bodies must overlap in height unless they share a sector. With both heights 70 and z =
  // 0, a unit at 60 overlaps (-10 < 0 and 130 > 0), while one at 80 does not and counts only if it
  // is in the same sector.
  if (!((zu - h < z && zu + hu > z) || u->m_Pos.pSector == b.m_Pos.pSector)) return false;
  return EsAEsquivarEnMovimiento(u);
}

// Same exclusions as EsPeatonAEsquivar, but height is compared with the side being crossed and the
// unit's sector does not matter, so walkers beyond the side are found too.
bool MotorPeaton::EsPeatonEnPaso(CBicho* u) {
  const CBicho& b = *m_pBicho;
  if (!u || u == m_pOcupanteDestino || u == &b || !u->m_pMotor || u->m_pMotor->m_iTipoMotor != 0 || !m_pLadoPaso)
    return false;
  const float hu = u->m_pVolColision ? u->m_pVolColision->m_fAltura : 0.0f;
  const float a1 = m_pLadoPaso->m_fAltura1, a2 = m_pLadoPaso->m_fAltura2;
  const float z = u->m_Pos.vPos.z;
  // For side heights 0 and 10 and a unit 18 tall, the unit's z must lie strictly between -18 and
  // 28.
  if (!(z > std::min(a1, a2) - hu && z < std::max(a1, a2) + hu)) return false;
  return EsAEsquivarEnMovimiento(u);
}

// Standing units are always avoided; a runner avoids the walkers ahead of it or crossing its way;
// two moving walkers do not avoid each other (the one touching is kept for the queue test).
bool MotorPeaton::EsAEsquivarEnMovimiento(CBicho* u) {
  const CBicho& b = *m_pBicho;
  if (u->m_pMotor->GetEstadoOrden() != EJECUTANDO) return true;
  if (EstaCorriendo() && !u->m_pMotor->EstaCorriendo()) {
    // With a desired heading of 90 degrees, a walker seen at 120 is avoided, being 30 off. One
    // seen at 180 is avoided only if its own heading differs by more than 30 degrees; at 100 it is
    // ignored. This branch returns either way, so it never records a contact.
    if (AbsDif(Rumbo(b.m_Pos.vPos, u->m_Pos.vPos), m_iAnguloDeseado) < 45 * GRADO) return true;
    return AbsDif(u->m_pMotor->GetAnguloDeseado(), m_iAnguloDeseado) > 30 * GRADO;
  }
  // The first touching unit is kept and later ones do not replace it. Touching means that this
  // unit's position is closer to the other's disc centre than that disc's radius plus its own body
  // radius.
  if (!m_pPeatonEnContacto) {
    const TVector3 c = CentroDisco(*u, PeatonDe(u));
    const float r = RadioDisco(PeatonDe(u)) + RadioVolumen(b);
    if (Distancia2Horizontal(b.m_Pos.vPos, c) < r * r) m_pPeatonEnContacto = u;
  }
  return false;
}

void MotorPeaton::BuscaOcupanteDestino(CSector* pSector) {
  // Must be cleared before the search, because EsPeatonAEsquivar rejects the unit held here and
  // the same occupant would not be found again. Once set, the detour search ignores that unit, so
  // the walker does not try to go round somebody who stands on its goal.
  m_pOcupanteDestino = nullptr;
  if (!EsquivaPeatones() || m_lRodeo.EstaVacia()) return;
  const TVector3 H = m_lRodeo.Primero();
  const float r = m_fMargenEsquiva;
  RecorreCeldas(pSector, {H.x, H.y}, {H.x, H.y}, [&](CBicho* u) {
    if (!EsPeatonAEsquivar(u)) return false;
    const MotorPeaton* m = PeatonDe(u);
    // Both margins are added: with 12 for the other unit and 10 for this one, a disc centre nearer
    // than 22 to the goal occupies it.
    const float ru = RadioDisco(m) + r;
    if (Distancia2Horizontal(CentroDisco(*u, m), H) >= ru * ru) return false;
    m_pOcupanteDestino = u;
    if (MotorPeaton* mu = PeatonDe(u)) mu->m_bEsquivadoPorOtro = 1;
    return true;
  });
}

// The first point of m_lRodeo is the goal and a detour is appended behind it, so the last point is
// the one walked to. Among the discs cut by the straight line from S to the goal, one unit is
// chosen and one point is added. Returns true when a unit had to be avoided.
bool MotorPeaton::BuscaRodeoPeatones(CSector* pSector, const TVector3& S) {
  if (!EsquivaPeatones() || m_lRodeo.EstaVacia()) return false;
  const TVector3 T = m_lRodeo.Primero();
  const TVector2 D{T.x - S.x, T.y - S.y};
  float fMejor = 1e8f;
  CBicho* pElegido = nullptr;
  TVector3 vCentro{0, 0, 0};
  float fRadio = 0;
  RecorreCeldas(pSector, {S.x, S.y}, {S.x + D.x, S.y + D.y}, [&](CBicho* u) {
    if (!EsPeatonAEsquivar(u)) return false;
    const MotorPeaton* m = PeatonDe(u);
    const TVector3 c = CentroDisco(*u, m);
    const float r = RadioDisco(m) + m_fMargenEsquiva + 1.0f;
    float t[2];
    if (CruceSegmentoCirculo({c.x, c.y}, r, {S.x, S.y}, D, t) == CRUCE_NINGUNO) return false;
    // A later unit has to cut the line earlier by more than a sixteenth of the margin, so near
    // ties stay with the one found first. With a margin of 1.6 the step is 0.1: a crossing at 0.45
    // does not replace one at 0.5.
    if (t[0] < fMejor - m_fMargenEsquiva / 16.0f) {
      fMejor = t[0];
      pElegido = u;
      vCentro = c;
      fRadio = r;
    }
    return false;
  });
  bool bRodeo = false;
  if (pElegido) {
    TVector3 vPunto = T;
    // If the disc centre lies outside this sector, the first side point that falls inside it is
    // taken. When neither does, vPunto is still the goal, so a second copy of the goal is appended
    // and the walker goes straight on.
    if (pSector && pSector->ContienePunto2D({vCentro.x, vCentro.y})) {
      PuntoDeRodeo(pSector, vCentro, fRadio, S, {D.x, D.y, 0}, vPunto);
    } else {
      TVector3 lat[2];
      if (PuntosLaterales(vCentro, fRadio, S, {D.x, D.y, 0}, lat)) {
        for (const TVector3& q : lat)
          if (pSector && pSector->ContienePunto2D({q.x, q.y})) {
            vPunto = q;
            break;
          }
      }
    }
    m_lRodeo.Anade(vPunto);
    if (MotorPeaton* m = PeatonDe(pElegido)) m->m_bEsquivadoPorOtro = 1;
    bRodeo = true;
  }
  // Stored even when null, so that the ticks between two plans stop marking a unit that is no
  // longer in the way.
  m_pPeatonEsquivado = pElegido;
  ApuntaAlUltimo(m_lRodeo, S);
  return bRodeo;
}

bool MotorPeaton::ReplanificaRodeo() {
  // From 3 the counter goes to 2 and 1, and those two ticks just renew the mark on the avoided
  // unit and return true, whether or not a detour exists. The third call reaches 0 and plans
  // again.
  if (--m_iCuentaReplanifica > 0) {
    if (MotorPeaton* m = PeatonDe(m_pPeatonEsquivado)) m->m_bEsquivadoPorOtro = 1;
    return true;
  }
  m_iCuentaReplanifica = 3;
  // A candidate pose without a sector cannot be searched from, so planning restarts at the unit's
  // real position.
  if (!m_ptActual.pSector) m_ptActual.vPos = m_pBicho->m_Pos.vPos, m_ptActual.pSector = m_pBicho->m_Pos.pSector;
  // Drops the old detour point but never the goal, which is the single point left when Num() is 1.
  if (m_lRodeo.Num() > 1) m_lRodeo.QuitaUltimo();
  return BuscaRodeoPeatones(m_ptActual.pSector, m_ptActual.vPos);
}

// Looks for a unit standing on the crossing point m_vDestinoBusc and moves that point along the
// side, written as A + w * D with w running from 0 to 1. As in BuscaOcupanteDestino, the occupant
// must be cleared first or EsPeatonEnPaso would reject it.
void MotorPeaton::BuscaPasoLibre(CSector* pSector) {
  m_pOcupanteDestino = nullptr;
  if (!EsquivaPeatones() || !m_pLadoPaso) return;
  const TVector2 A = *m_pLadoPaso->m_pPunto1;
  const TVector2 D{m_pLadoPaso->m_fDx, m_pLadoPaso->m_fDy};
  const TVector3 R = m_bHaySiguientePunto ? m_vSiguientePunto : m_vDestinoBusc;
  TVector3 vNuevo{0, 0, 0};
  CBicho* pOcupante = nullptr;
  const float rPropio = RadioVolumen(*m_pBicho);
  RecorreCeldas(pSector, {m_vDestinoBusc.x, m_vDestinoBusc.y}, {m_vDestinoBusc.x, m_vDestinoBusc.y}, [&](CBicho* u) {
    if (!EsPeatonEnPaso(u)) return false;
    const MotorPeaton* m = PeatonDe(u);
    const TVector3 c = CentroDisco(*u, m);
    const float r = RadioDisco(m) + rPropio;
    if (Distancia2Horizontal(c, m_vDestinoBusc) >= r * r) return false;
    float t[2];
    float w;
    // The circle is widened by 15 percent so that the new point clears the one used in the test
    // above: with r = 20 the crossings lie 23 from the centre.
    switch (CruceSegmentoCirculo({c.x, c.y}, r * 1.15f, A, D, t)) {
      case CRUCE_UNO:
        // A single crossing must lie strictly within the side; otherwise this unit is passed over
        // and the search goes on with the next.
        if (!(t[0] > 0.0f && t[0] < 1.0f)) return false;
        w = t[0];
        break;
      case CRUCE_DOS: {
        const TVector3 p0{A.x + t[0] * D.x, A.y + t[0] * D.y, 0}, p1{A.x + t[1] * D.x, A.y + t[1] * D.y, 0};
        w = Distancia2Horizontal(p0, R) > Distancia2Horizontal(p1, R) ? t[0] : t[1];
        break;
      }
      case CRUCE_DENTRO: {
        // The circle covers the whole side, so no point is clear of it. The point near whichever
        // end is farther from the disc centre is used, 5 percent in from the corner.
        const TVector3 p0{A.x + 0.05f * D.x, A.y + 0.05f * D.y, 0}, p1{A.x + 0.95f * D.x, A.y + 0.95f * D.y, 0};
        w = Distancia2Horizontal(p0, c) > Distancia2Horizontal(p1, c) ? 0.05f : 0.95f;
        break;
      }
      default: return false;
    }
    vNuevo = {A.x + w * D.x, A.y + w * D.y, m_vDestinoBusc.z};
    pOcupante = u;
    return true;
  });
  if (!pOcupante) return;
  m_pOcupanteDestino = pOcupante;
  // Only the goal at the front is replaced, and detour points behind it stay. With m_iBloqueo set
  // the list is left alone, yet the occupant is still recorded and marked.
  if (!m_lRodeo.EstaVacia() && m_lRodeo.m_iBloqueo == 0) {
    m_lRodeo.QuitaPrimero();
    m_lRodeo.InsertaDelante(vNuevo);
  }
  if (MotorPeaton* m = PeatonDe(pOcupante)) m->m_bEsquivadoPorOtro = 1;
}

// ---- Corners of the avoidable volumes ----

bool MotorPeaton::BuscaEsquinasEsquivables(CSector* pSector, const TVector3& S) {
  // m_lEsquinas works as a stack with the goal at the bottom. Each round tests the line from S to
  // the top point and pushes a corner of a volume in the way, until the line is clear. This early
  // exit leaves m_vDestino and m_vDireccion untouched, so callers cannot count on them being set
  // here.
  if (!pSector || !pSector->m_pChocables || pSector->m_pChocables->Num() == 0 || m_lEsquinas.EstaVacia()) return true;
  const int32_t nAntes = m_lEsquinas.Num();
  bool bBien = true, bPara = false;
  int32_t iRonda = 0;
  while (!bPara) {
    ++iRonda;
    const TVector3 T = m_lEsquinas.Ultimo();
    m_vDestino = T;
    const TVector2 D{T.x - S.x, T.y - S.y};
    float fMejor = 1e8f;
    bool bHallado = false;
    CLista<CElementoChocable*>& l = *pSector->m_pChocables;
    for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
      const CElementoChocable& e = *n->m_Elemento;
      const CVolumenColision* v = e.GetVolColision();
      if (!v) continue;
      const TVector3& q = e.GetPosicion();
      const uint32_t a = e.GetAngulo();
      if (DentroDeVolumen({T.x, T.y}, *v, q, a)) {
        GLOG("ERR: Se ha mandado a un bicho (%s) un GotoVelEsq/GotoBuscadorEsq a una posicion (%4.2f,%4.2f,%4.2f) "
             "dentro de un vehiculo o un volumen esquivable.\n",
             m_pBicho->m_szToken, double(T.x), double(T.y), double(T.z));
        // The result becomes false, but the volume is skipped rather than ending the search, so
        // the remaining ones are still gone round.
        bBien = false;
        continue;
      }
      float t[2];
      TCruceArista ar[2];
      const int32_t r = CruceSegmentoVolumen({S.x, S.y}, D, *v, q, a, t, ar);
      if (r == CRUCE_NINGUNO) continue;
      const float w0 = std::min(t[0], t[1]), w1 = std::max(t[0], t[1]);
      if (!(w0 < fMejor || w1 < fMejor)) continue;
      bool bEsquina;
      if (v->m_eTipo == CVolumenColision::VOL_CILINDRO) {
        bEsquina = PuntoDeRodeo(pSector, q, static_cast<const Cilindro*>(v)->m_fRadio, S, {D.x, D.y, 0}, m_vDestino);
      } else if (v->m_eTipo == CVolumenColision::VOL_POLIGONO) {
        // With one crossing there is a single edge, which then serves as both entry and exit edge.
        const int32_t i0 = ar[0].iArista, i1 = r == CRUCE_DOS ? ar[1].iArista : ar[0].iArista;
        bEsquina = i0 >= 0 && RodeaPoligono(pSector, static_cast<const Poligono&>(*v), q, a, S, {D.x, D.y, 0},
                                            m_vDestino, i0, i1);
      } else {
        bEsquina = false;
      }
      if (!bEsquina) {
        const IBicho* u = e.GetBicho();
        GLOG("Error bicho %s esquivando vehiculo %s\n", m_pBicho->m_szToken, u ? u->m_szToken : "Vol. especial");
        bBien = false;
        // Ends the rounds once this pass over the list is done; the continue alone would only move
        // on to the next volume.
        bPara = true;
        continue;
      }
      if (w0 < fMejor) {
        fMejor = w0;
        bHallado = true;
      }
    }
    if (bHallado) m_lEsquinas.Anade(m_vDestino);
    if (!bHallado || bPara) break;
    // Starting with one point, the tenth round leaves eleven, and all ten corners are dropped
    // again. bBien is not changed, so the caller may still get true and walk straight at the old
    // top point.
    if (iRonda >= 10) {
      GLOG("INF: Problema con la busqueda de esquinas esquivables\n");
      while (m_lEsquinas.Num() > nAntes) m_lEsquinas.QuitaUltimo();
      break;
    }
  }
  // m_vDestino served as a scratch value during the rounds, so it is set again from the list that
  // was finally kept.
  ApuntaAlUltimo(m_lEsquinas, S);
  return bBien;
}

bool MotorPeaton::ReplanificaEsquinas() {
  if (!m_ptActual.pSector) m_ptActual.vPos = m_pBicho->m_Pos.vPos, m_ptActual.pSector = m_pBicho->m_Pos.pSector;
  // Removes just the newest corner; older corners and the goal remain, and the search may push a
  // new one on top.
  if (m_lEsquinas.Num() > 1) m_lEsquinas.QuitaUltimo();
  return BuscaEsquinasEsquivables(m_ptActual.pSector, m_ptActual.vPos);
}

// ---- The avoiding go-to orders ----

void MotorPeaton::GotoVelEsq(const TVector3& v, float fVel, int32_t iFlags) {
  const uint32_t uFlags = uint32_t(iFlags);
  if (!EmpiezaGotoRecto("GotoVelEsq", v, fVel, uFlags)) return;
  m_eProxGiro = 0;
  const CBicho& b = *m_pBicho;
  // The limits are squared: within 4 units with flag 1, or 2 units without it, the order is
  // fulfilled at once and no walking state is entered.
  if (Distancia2Horizontal(b.m_Pos.vPos, v) <= ((uFlags & 1) ? 16.0f : 4.0f)) {
    PasaAPuntoAlcanzado();
    CumpleOrdenHistorial();
    return;
  }
  // Set before the search because a sector with no avoidable volumes returns without touching it.
  m_vDestino = v;
  m_lEsquinas.Vacia();
  m_lEsquinas.Anade(v);
  if (!BuscaEsquinasEsquivables(b.m_Pos.pSector, b.m_Pos.vPos)) return FallaOrden();
  if (m_eEstadoInterno != STIN_SIN_HACER_NADA) m_bDerribandoPuerta = 0;
  m_bGiroAnimado = m_bCurvaCorriendo = m_bAcercandose = m_bFrenando = 0;
  m_bInercias = 1;
  m_bSinEncarar = (uFlags & 2) ? 1 : 0;
  m_bPrimerNodoPath = m_eEstadoInterno != STIN_PUNTOALCANZADO;
  if (m_uCapacidades & 32) {
    m_vDestino = m_lEsquinas.Ultimo();
    m_iAnguloDeseado = Rumbo(b.m_Pos.vPos, m_vDestino);
    // Turning on the spot needs more than 91 degrees and either a unit that is not running or flag
    // 4 on the first node of a path. A runner without that flag takes the same turn while moving.
    if (AbsDif(m_iAnguloDeseado, b.m_aAngulo) > 91 * GRADO && (((uFlags & 4) && m_bPrimerNodoPath) || !m_bCorriendo)) {
      PasaAEncarando(STIN_ENCARANDO_GOTOVEL_ESQUIV);
      m_iPasoGiro = m_bCorriendo ? 15 * GRADO : 8 * GRADO;
      PonPoseGiro(m_iAnguloDeseado);
      m_peticion.Aplica();
      m_eEstadoOrden = EJECUTANDO;
      return;
    }
  }
  SetEstadoInterno(STIN_GOTOVEL_ESQUIV);
  PonPoseAvance();
  m_peticion.Aplica();
  m_eEstadoOrden = EJECUTANDO;
}

void MotorPeaton::GotoBuscEsq(const TVector3& v, CLadoSector* pLado, float fVel, const TVector3* pSiguiente,
                              uint32_t uFlags, int32_t iTramo) {
  char sz[TAM_TEXTO_HISTORIAL];
  if (pLado)
    std::snprintf(sz, sizeof sz, "GotoBuscEsq:    x=%4.1f y=%4.1f z=%4.1f Par:%i->%i  ", double(v.x), double(v.y),
                  double(v.z), IdSector(pLado->m_pSector), IdSector(pLado->m_pVecino));
  else
    std::snprintf(sz, sizeof sz, "GotoBuscEsq: x=%4.1f y=%4.1f z=%4.1f Par: NULA ", double(v.x), double(v.y), double(v.z));
  if (!Prologo(sz)) return;
  const int32_t nTramos = pLado && pLado->m_pTramos ? pLado->m_pTramos->Num() : 0;
  // iTramo may be -1 or an index into the side's stretches: with 3 of them, -1 to 2 is accepted. A
  // side without a neighbour or without stretches fails the order.
  if (m_eActividad != ACTIVIDAD_HORIZONTAL || !pLado || !pLado->m_pVecino || !(fVel > 0.0f) || nTramos == 0 ||
      iTramo < -1 || iTramo >= nTramos)
    return FallaOrden();
  m_iPasoGiro = m_iVelAngularMax;
  m_bCorriendo = (uFlags & 1) && m_eModoHorizontal != MH_LLEVANDO_ALGO ? 1 : 0;
  if (FilaEstado(m_eEstadoInterno).uPropiedades & PROP_SECUENCIA_LIBRE) ParaSecuenciaLibre();
  CBicho& b = *m_pBicho;
  // The side must belong to the sector the unit stands in, since the corner search below starts
  // from that sector and the unit's position.
  if (pLado->m_pSector != b.m_Pos.pSector) return FallaOrden();
  m_pLadoPaso = pLado;
  m_iTramoPaso = iTramo;
  m_lEsquinas.Vacia();
  m_lEsquinas.Anade(v);
  if (!BuscaEsquinasEsquivables(pLado->m_pSector, b.m_Pos.vPos)) return FallaOrden();
  m_vDestino = m_lEsquinas.Ultimo();
  float t = 0;
  // A unit already on the side crosses straight away: the crossing pose is computed, checked and
  // applied, and the order ends without a walking tick.
  if (EstaEnLado(&t)) {
    m_bLadoCruzado = 1;
    CalculaCruceLado(t);
    if (!EsPoseValida(&m_ptActual)) return FallaOrden();
    m_ptActual.vVel = m_vVelocidad;
    ColocaEn(m_ptActual.vPos, m_ptActual.pSector);
    PasaAPuntoAlcanzado();
    CumpleOrdenHistorial();
    return;
  }
  m_fVelDeseada = fVel;
  m_bHaySiguientePunto = pSiguiente ? 1 : 0;
  if (pSiguiente) m_vSiguientePunto = *pSiguiente;
  m_eProxGiro = CalculaProxGiro(pSiguiente);
  if (m_eEstadoInterno != STIN_SIN_HACER_NADA) m_bDerribandoPuerta = 0;
  m_bCurvaCorriendo = m_bFrenando = m_bGiroAnimado = m_bArranque = 0;
  m_bPrimerNodoPath = m_eEstadoInterno != STIN_PUNTOALCANZADO;
  m_bInercias = 1;
  m_bSinEncarar = (uFlags & 2) ? 1 : 0;
  if (m_uCapacidades & 32) {
    m_iAnguloDeseado = Rumbo(b.m_Pos.vPos, m_vDestino);
    // Unlike GotoVelEsq, flag 4 on the first node forces the turn whatever the angle, and above 91
    // degrees a runner turns on the spot as well.
    if (((uFlags & 4) && m_bPrimerNodoPath) || AbsDif(m_iAnguloDeseado, b.m_aAngulo) > 91 * GRADO) {
      PasaAEncarando(STIN_ENCARANDO_GOTOBUSC_ESQUIV);
      m_iPasoGiro = m_bCorriendo ? 15 * GRADO : 8 * GRADO;
      PonPoseGiro(m_iAnguloDeseado);
      m_eEstadoOrden = EJECUTANDO;
      return;
    }
  }
  SetEstadoInterno(STIN_GOTOBUSC_ESQUIV);
  PonPoseAvance();
  m_eEstadoOrden = EJECUTANDO;
}

// ---- The avoiding ticks ----

void MotorPeaton::TickEncarandoEsquiv() {
  PasoDeGiro(m_iPasoGiro);
  // The unit turns without moving, so the candidate takes its real position; the checks then test
  // the new angle at the place where it stands.
  m_ptActual.vPos = m_pBicho->m_Pos.vPos;
  m_ptActual.pSector = m_pBicho->m_Pos.pSector;
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return FallaOrden();
  if (AbsDif(m_ptActual.aAngulo, m_iAnguloDeseado) < GRADO) {
    // Read before SetEstadoInterno overwrites the state, because it selects the walking state to
    // enter and is used again for the pose.
    const bool bVel = m_eEstadoInterno == STIN_ENCARANDO_GOTOVEL_ESQUIV;
    SetEstadoInterno(bVel ? STIN_GOTOVEL_ESQUIV : STIN_GOTOBUSC_ESQUIV);
    if (!bVel || !m_bCurvaCorriendo) PonPoseAvance();
    m_bArranque = 1;
  }
  AplicaAngulo();
}

// A blocked avoiding walk backs off, slows down and looks for its corners again from where it
// stands; the facing state's tick then runs at once.
bool MotorPeaton::RetrocedeEsquiv(const TPoseMotor& guardado, int32_t eEncarando) {
  m_fVelDeseada *= 0.8f;
  // The rejected step has to be undone first, since ReplanificaEsquinas searches from m_ptActual.
  m_ptActual = guardado;
  // With inertia off, a second block fails the order instead of backing off again, which stops an
  // endless retry. Reaching a corner turns it back on, but the speed stays reduced: 5 becomes 4,
  // and 3.2 after another block.
  m_bInercias = 0;
  PasaAEncarando(eEncarando);
  m_iAnguloDeseado = Rumbo(m_pBicho->m_Pos.vPos, m_vDestino);
  m_iPasoGiro = m_bCorriendo ? 15 * GRADO : 8 * GRADO;
  if (!ReplanificaEsquinas()) {
    FallaOrden();
    return false;
  }
  EjecutaTickEstado();
  return true;
}

// The corner (or point) counts as reached when near, when it was passed, or within a step.
bool MotorPeaton::EsquinaAlcanzada(float e) {
  // Both distances are squared: c from the current position, e from the candidate. Once a step has
  // come closer the flag stays set, so a later step that moves away means the corner was passed:
  // 25 to 9 sets it, then 9 to 16 counts as reached. The fixed limits are 2 units running and
  // about 1.4 walking.
  const float c = Distancia2Horizontal(m_pBicho->m_Pos.vPos, m_vDestino);
  if (!m_bAcercandose) m_bAcercandose = e < c ? 1 : 0;
  return e < (m_bCorriendo ? 4.0f : 2.0f) || (m_bAcercandose && e > c) || e < m_fVelDeseada * m_fVelDeseada;
}

void MotorPeaton::TickGotoVelEsquiv() {
  CBicho& b = *m_pBicho;
  const TPoseMotor guardado = m_ptActual;
  m_vDestino = m_lEsquinas.Ultimo();
  m_iAnguloDeseado = Rumbo(b.m_Pos.vPos, m_vDestino);
  m_iPasoGiro = m_bCorriendo ? 15 * GRADO : 8 * GRADO;
  PasoDeGiro(m_iPasoGiro);
  AplicaAngulo();
  CalculaDesplazamiento();
  const bool bValida = EsPoseValida(&m_ptActual);
  if (!bValida || Colisiona(m_ptActual)) {
    if (m_bInercias) {
      RetrocedeEsquiv(guardado, STIN_ENCARANDO_GOTOVEL_ESQUIV);
      return;
    }
    if (bValida) GLOG("MotorPeaton ha cambiado de sector o un bicho impide moverle con las inercias desactivadas. Nunca deberia ocurrir\n");
    return FallaOrden();
  }
  RecortaEnSalidaSector();
  const float e = Distancia2Horizontal(m_ptActual.vPos, m_vDestino);
  // DecideFrenada runs first, and when it answers true the corner test is skipped for this tick.
  if (!DecideFrenada(e, m_lEsquinas.Num()) && EsquinaAlcanzada(e)) {
    if (m_lEsquinas.Num() > 1) {
      const TVector3& q = m_ptActual.vPos;
      const TVector3& p = b.m_Pos.vPos;
      // A negative product means the corner is still ahead of the step, so the candidate snaps
      // onto it. Going from (0,0) to (3,0) with the corner at (4,0) gives -3 and moves it to
      // (4,0); a corner at (2,0) gives +3 and the candidate stays.
      if ((q.x - m_vDestino.x) * (q.x - p.x) + (q.y - m_vDestino.y) * (q.y - p.y) < 0.0f)
        m_ptActual.vPos.x = m_vDestino.x, m_ptActual.vPos.y = m_vDestino.y;
      if (!m_ptActual.pSector) m_ptActual.vPos = p, m_ptActual.pSector = b.m_Pos.pSector;
      m_lEsquinas.QuitaUltimo();
      if (!BuscaEsquinasEsquivables(m_ptActual.pSector, m_ptActual.vPos)) return FallaOrden();
      m_bInercias = 1;
    } else {
      Llega();
    }
  }
  if (m_ptActual.pSector) m_ptActual.vPos.z = m_ptActual.pSector->GetAltura(m_ptActual.vPos.x, m_ptActual.vPos.y);
  AplicaCandidato();
}

void MotorPeaton::TickGotoBuscEsquiv() {
  CBicho& b = *m_pBicho;
  const int32_t nTramos = m_pLadoPaso && m_pLadoPaso->m_pTramos ? m_pLadoPaso->m_pTramos->Num() : 0;
  if (nTramos == 0 || m_iTramoPaso < -1 || m_iTramoPaso >= nTramos) return FallaOrden();
  const TPoseMotor guardado = m_ptActual;
  if (!m_ptActual.pSector) m_ptActual.vPos = b.m_Pos.vPos, m_ptActual.pSector = b.m_Pos.pSector;
  // Corners are searched again on every tick here, while TickGotoVelEsquiv does so on reaching one
  // or after a block.
  if (m_lEsquinas.Num() > 1) m_lEsquinas.QuitaUltimo();
  BuscaEsquinasEsquivables(m_ptActual.pSector, m_ptActual.vPos);
  m_vDestino = m_lEsquinas.Ultimo();
  m_iAnguloDeseado = Rumbo(b.m_Pos.vPos, m_vDestino);
  m_iPasoGiro = m_bCorriendo ? 15 * GRADO : 8 * GRADO;
  PasoDeGiro(m_iPasoGiro);
  AplicaAngulo();
  CalculaDesplazamientoPorLado();
  if (!EsPoseValida(&m_ptActual)) {
    if (m_bInercias) {
      RetrocedeEsquiv(guardado, STIN_ENCARANDO_GOTOBUSC_ESQUIV);
      return;
    }
    return FallaOrden();
  }
  // Handled before the collision test: once the side is crossed, the adjusted pose is applied and
  // the order ends.
  if (m_bLadoCruzado) {
    AjustaCruceLado();
    m_vVelocidad = m_ptActual.vVel;
    ColocaEn(m_ptActual.vPos, m_ptActual.pSector);
    PasaAPuntoAlcanzado();
    CumpleOrdenHistorial();
    return;
  }
  if (Colisiona(m_ptActual)) {
    if (m_bInercias) {
      RetrocedeEsquiv(guardado, STIN_ENCARANDO_GOTOBUSC_ESQUIV);
      return;
    }
    GLOG("MotorPeaton ha cambiado de sector pero no ha rebasado pared (y con las inercias desactivadas). Nunca deberia ocurrir\n");
    return FallaOrden();
  }
  RecortaEnSalidaSector();
  // While a corner is pending the side is not tested; arrival at the side counts only when the
  // goal is the one point left.
  if (m_lEsquinas.Num() > 1) {
    const float e = Distancia2Horizontal(m_ptActual.vPos, m_vDestino);
    if (EsquinaAlcanzada(e)) {
      m_lEsquinas.QuitaUltimo();
      if (!BuscaEsquinasEsquivables(m_ptActual.pSector, m_ptActual.vPos)) return FallaOrden();
      m_bInercias = 1;
    }
  } else {
    float t = 0;
    if (EstaEnLado(&t)) {
      CalculaCruceLado(t);
      if (!EsPoseValida(&m_ptActual)) return FallaOrden();
      m_ptActual.vVel = m_vVelocidad;
      ColocaEn(m_ptActual.vPos, m_ptActual.pSector);
      PasaAPuntoAlcanzado();
      CumpleOrdenHistorial();
      return;
    }
  }
  if (m_ptActual.pSector) m_ptActual.vPos.z = m_ptActual.pSector->GetAltura(m_ptActual.vPos.x, m_ptActual.vPos.y);
  AplicaCandidato();
}

// ---- Stepping aside ----

void MotorPeaton::CalculaPasoApartarse() {
  CBicho& b = *m_pBicho;
  // The candidate starts as the unit's present pose at rest, and that is what remains when no
  // contact pushes it.
  m_ptActual.vPos = b.m_Pos.vPos;
  m_ptActual.pSector = b.m_Pos.pSector;
  m_ptActual.aAngulo = b.m_aAngulo;
  m_ptActual.aVelAngular = 0;
  m_ptActual.vVel = {0, 0};
  TVector2 paso{0, 0};
  double fSuma = 0;
  int32_t n = 0;
  for (const CBicho* w : m_Contactos) {
    // Contacts of a lower collision type do not push, nor do those whose motor names this unit as
    // the one it is not pushed by.
    if (!w || w->m_eTipoColision < b.m_eTipoColision) continue;
    if (w->m_pMotor && w->m_pMotor->GetBichoNoEmpujadoPorMi() == &b) continue;
    uint32_t a;
    if (Distancia2Horizontal(w->m_Pos.vPos, b.m_Pos.vPos) < 1e-6f) {
      // Two units on the same spot have no bearing between them, so a repeatable one is made from
      // the name. "Abc" gives 3 * 65 * 13 = 2535 degrees, which is 15 past seven full turns. The
      // signed char cast keeps the result equal on platforms where plain char is unsigned.
      const int32_t k = int32_t(std::strlen(b.m_szToken)) * int32_t(static_cast<signed char>(b.m_szToken[0])) * 13;
      a = det::angle_from_degrees(double(k));
    } else {
      a = Rumbo(w->m_Pos.vPos, b.m_Pos.vPos);
    }
    const TVector2* v = w->m_pMotor ? w->m_pMotor->GetVectorVelocidad() : nullptr;
    // The sign of the cross product tells on which side of the contact's path this unit stands. A
    // contact at (0,0) moving along (1,0) with this unit at (5,-1) gives 1, so 10 degrees are
    // added; a contact without a velocity vector has them subtracted.
    const bool bIzq = v && v->x * (w->m_Pos.vPos.y - b.m_Pos.vPos.y) - v->y * (w->m_Pos.vPos.x - b.m_Pos.vPos.x) > 0.0f;
    a += bIzq ? 10 * GRADO : 0u - 10 * GRADO;
    const TVector2 u = det::heading_vector(a);
    paso.x += 1.6f * u.x;
    paso.y += 1.6f * u.y;
    fSuma += det::degrees_from_angle(a);
    ++n;
  }
  if (n == 0) return;
  const float l2 = paso.x * paso.x + paso.y * paso.y;
  if (l2 > 3.0f) paso = {paso.x * 3.0f / l2, paso.y * 3.0f / l2};
  const uint32_t m = det::angle_from_degrees(fSuma / n);
  // The body turns at most 10 degrees a tick: a difference of 40 turns it by 10, and one of 8
  // leaves the angle as it is. Reading the unsigned difference as signed picks the direction of
  // the turn.
  if (AbsDif(m, b.m_aAngulo) > 10 * GRADO)
    m_ptActual.aAngulo = b.m_aAngulo + (int32_t(m - b.m_aAngulo) >= 0 ? 10 * GRADO : 0u - 10 * GRADO);
  m_ptActual.vPos = {b.m_Pos.vPos.x + paso.x, b.m_Pos.vPos.y + paso.y, b.m_Pos.vPos.z};
  m_ptActual.vVel = paso;
  CSector* pFin = nullptr;
  if (b.m_Pos.pSector && TrazaLineaTransitable(b.m_Pos.vPos, m_ptActual.vPos, b.m_Pos.pSector, 10.0f, 10.0f, &pFin, nullptr) && pFin) {
    m_ptActual.pSector = pFin;
    m_ptActual.vPos.z = pFin->GetAltura(m_ptActual.vPos.x, m_ptActual.vPos.y);
  } else {
    // A null sector marks a step that the line trace could not complete; TickApartandose tests for
    // it before using the sector.
    m_ptActual.pSector = nullptr;
  }
}

void MotorPeaton::TickApartandose() {
  CalculaPasoApartarse();
  // A step that ends in an auto-transfer sector is not applied, so stepping aside does not take
  // the unit into one. The slide may change the sector, which is why the same test is repeated
  // after it.
  const bool bAuto = m_ptActual.pSector && m_ptActual.pSector->EsAutoTransfer();
  if (!bAuto) {
    if (EsPoseValida(&m_ptActual) && !Colisiona(m_ptActual)) {
      AplicaCandidato();
      AplicaAngulo();
    } else if (DeslizaPunto(&m_ptActual, &MotorPeaton::TestSectorAndando) && m_ptActual.pSector &&
               SectorDeTalla(m_ptActual.pSector) && !m_ptActual.pSector->EsAutoTransfer()) {
      AplicaCandidato();
      AplicaAngulo();
    }
  }
  // The count is held at 0 while others wait. After that it goes 1, 2, 3, and the third tick puts
  // the unit back to rest; losing either of the two flags below ends it at once.
  m_iContadorApartarse = m_iNumEsperando > 0 ? 0 : m_iContadorApartarse + 1;
  if (m_bApartable && m_bPuedeApartarse && m_iContadorApartarse < 3) return;
  PonPoseQuieto();
  PasaASinHacerNada();
}
