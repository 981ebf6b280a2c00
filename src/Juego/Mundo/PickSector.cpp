// Picking: the sector and world point under a screen point of a camera. The view ray is taken
// between its points at the map's top (T) and bottom (B) heights.
#include <cmath>
#include <utility>

#include "EngineGrafico/Camara.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Movilidad.h"
#include "Juego/Mundo/TraceLine.h"

namespace {

// Height given with a pick that lies on a floor; a real height comes only together with a side.
constexpr float SIN_ALTURA = -10000.0f;

// t is not clamped, and CortaRayoConCaja may pass one outside 0 to 1.
inline TVector3 Lerp(const TVector3& a, const TVector3& b, float t) {
  return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
}

// The point moved towards the sector's centre (half the squared distance when that is below 0.2)
// at the sector's floor height.
TVector3 HaciaCentro(const CSector* s, TVector2 q) {
  // q is a copy. The height is read after the move because a sloping floor differs between the two
  // points.
  s->AcercaAlCentro(q);
  return {q.x, q.y, s->GetAltura(q.x, q.y)};
}

struct TPick {
  CSector* pSector = nullptr;
  TVector3 vPunto = {0, 0, 0};
  CLadoSector* pLado = nullptr;
  float fAltura = SIN_ALTURA;
};

// Null outputs are skipped, so a caller may ask for just some of the results.
void Entrega(const TPick& p, CSector** ppSector, TVector3* pPunto, CLadoSector** ppLado, float* pAltura) {
  if (ppSector) *ppSector = p.pSector;
  if (pPunto) *pPunto = p.vPunto;
  if (ppLado) *ppLado = p.pLado;
  if (pAltura) *pAltura = p.fAltura;
}

// The ray's meeting point with the sector's floor inside its polygon, moved to the centre.
bool EncuentroSuelo(const TVector3& o, const TVector3& d, const CSector* s, TVector3* pPunto) {
  TVector2 q;
  // On failure *pPunto stays untouched, and the caller can put its own point there.
  if (InterseccionRayoPlanoSector(o, d, s, &q) == SIN_CORTE) return false;
  *pPunto = HaciaCentro(s, q);
  return true;
}

}  // namespace

// Follows the ray down from the map's top, sector by sector through their shared sides, and stops
// at the first floor or wall it runs into. Outputs are written only on success, so PickSector can
// go on to the next method with its values intact.
bool CMapaSectores::PickDesdeArriba(const TVector3& vT, const TVector3& vB, CSector** ppSector, TVector3* pPunto,
                                    CLadoSector** ppLado, float* pAltura) const {
  CSector* s = GetSector2DSinDobles(vT.x, vT.y);
  if (!s) return false;
  const TVector2 o{vT.x, vT.y}, d{vB.x - vT.x, vB.y - vT.y};
  const float f = s->GetAltura(vT.x, vT.y);
  // A floor at the top height is hit at once, and a vertical ray has no side to leave through.
  // Returning here also keeps fLong above zero for the division below.
  if (f == m_fZMax || (d.x == 0.0f && d.y == 0.0f)) {
    Entrega({s, {vT.x, vT.y, f}, nullptr, SIN_ALTURA}, ppSector, pPunto, ppLado, pAltura);
    return true;
  }
  const TVector3 d3{vB.x - vT.x, vB.y - vT.y, vB.z - vT.z};
  const float fLong = std::sqrt(d.x * d.x + d.y * d.y);
  float gAnterior = 0.0f;
  // The bound ends the walk even if the sides lead round in a circle.
  for (uint32_t n = 0; n <= GetNumSectores(); ++n) {
    CLadoSector* pLado;
    const float g = DistanciaASalidaSector(s, o, d, &pLado);
    // Fractions run from 0 at the top height to 1 at the bottom, so an exit beyond 1 is cut to the
    // ray's end. A missing side also gives 1, which keeps the later test from reading a null
    // pLado.
    const float ge = !pLado || g > 1.0f ? 1.0f : g;
    const TVector2 x{o.x + ge * d.x, o.y + ge * d.y};
    // With a top of 200, a bottom of 0 and ge = 0.25 the ray is at 150 here.
    const float fRayo = m_fZMax + ge * (m_fZMin - m_fZMax);
    const float fActual = s->GetAltura(x.x, x.y);
    // The ray is at or under the floor by the time it leaves, so it met that floor inside this
    // sector. If the exact cut is not found, the exit point stands in for it.
    if (fActual >= fRayo) {
      TVector3 p;
      if (!EncuentroSuelo(vT, d3, s, &p)) p = HaciaCentro(s, x);
      Entrega({s, p, nullptr, SIN_ALTURA}, ppSector, pPunto, ppLado, pAltura);
      return true;
    }
    if (ge >= 1.0f || !pLado->m_pVecino) return false;
    CSector* v = pLado->m_pVecino;
    if (v->GetAltura(x.x, x.y) >= fRayo) {
      // A wall was hit: the point stays in the sector before it, 0.2 back along the ray. For a hit
      // at (10, 10) and d = (3, 4), fLong is 5 and the point is (9.88, 9.84).
      TVector2 q{x.x - 0.2f * d.x / fLong, x.y - 0.2f * d.y / fLong};
      if (!s->ContienePunto2D(q)) {
        // The sector is too thin for that step back, so the middle of the ray's stretch between
        // entry and exit is used.
        const float h = (gAnterior + g) * 0.5f;
        q = {o.x + h * d.x, o.y + h * d.y};
      }
      Entrega({s, {q.x, q.y, s->GetAltura(q.x, q.y)}, pLado, fRayo}, ppSector, pPunto, ppLado, pAltura);
      return true;
    }
    s = v;
    gAnterior = g;
  }
  return false;
}

// Walks the same ray upwards from the bottom height. It does not stop at the first hit: each new
// candidate replaces the one before, so the one nearest the top of the ray wins. This serves rays
// whose top point has no sector or whose walk down found nothing.
bool CMapaSectores::PickDesdeAbajo(const TVector3& vT, const TVector3& vB, CSector** ppSector, TVector3* pPunto,
                                   CLadoSector** ppLado, float* pAltura) const {
  CSector* s = GetSector2DSinDobles(vB.x, vB.y);
  if (!s) return false;
  TPick candidato;
  bool bHay = false;
  const float f = s->GetAltura(vB.x, vB.y);
  if (f == m_fZMin) {
    candidato = {s, {vB.x, vB.y, f}, nullptr, SIN_ALTURA};
    bHay = true;
  }
  const TVector2 o{vB.x, vB.y}, d{vT.x - vB.x, vT.y - vB.y};
  const TVector3 d3{vT.x - vB.x, vT.y - vB.y, vT.z - vB.z};
  const float fLong = std::sqrt(d.x * d.x + d.y * d.y);
  // A vertical ray skips the walk, leaving just the candidate from a floor at the bottom height.
  for (uint32_t n = 0; fLong > 0.0f && n <= GetNumSectores(); ++n) {
    CLadoSector* pLado;
    const float u = DistanciaASalidaSector(s, o, d, &pLado);
    const bool bFin = !pLado || u >= 1.0f;
    const float ue = bFin ? 1.0f : u;
    const TVector2 x{o.x + ue * d.x, o.y + ue * d.y};
    const float fRayo = m_fZMin + ue * (m_fZMax - m_fZMin);
    CSector* v = bFin ? nullptr : pLado->m_pVecino;
    TVector3 p;
    // The ray is above the floor on leaving. If it was above on entering too, there is no cut
    // inside the sector and the earlier candidate stays.
    if (s->GetAltura(x.x, x.y) <= fRayo) {
      if (EncuentroSuelo(vB, d3, s, &p)) {
        candidato = {s, p, nullptr, SIN_ALTURA};
        bHay = true;
      }
    } else if (v && v->GetAltura(x.x, x.y) <= fRayo) {
      // The ray is still under this floor but over the neighbour's, so it comes out through the
      // wall between them. The point goes 0.2 into the lower neighbour, while pLado belongs to the
      // higher sector.
      TVector2 q{x.x + 0.2f * d.x / fLong, x.y + 0.2f * d.y / fLong};
      if (!v->ContienePunto2D(q)) {
        // For a thin neighbour, the middle of its stretch of the ray is taken; the larger of w and
        // u keeps h from falling before the crossing.
        const float w = DistanciaASalidaSector(v, o, d, nullptr);
        const float h = (u + (w > u ? w : u)) * 0.5f;
        q = {o.x + h * d.x, o.y + h * d.y};
      }
      candidato = {v, {q.x, q.y, v->GetAltura(q.x, q.y)}, pLado, fRayo};
      bHay = true;
    }
    if (!v) break;
    s = v;
  }
  if (bHay) Entrega(candidato, ppSector, pPunto, ppLado, pAltura);
  return bHay;
}

// Tests each second-group sector directly, without walking sides, and keeps the cut nearest the
// top of the ray; on a tie the first one stays. ppSector and pPunto must not be null, and both are
// left alone when nothing is hit.
bool CMapaSectores::PickDobles(const TVector3& vT, const TVector3& vB, CSector** ppSector, TVector3* pPunto) const {
  const TVector3 d{vB.x - vT.x, vB.y - vT.y, vB.z - vT.z};
  float fMejor = 2.0f;
  TVector2 qMejor{0, 0};
  CSector* pMejor = nullptr;
  for (uint32_t i = 0; i < m_nSectores2; ++i) {
    TVector2 q;
    const float t = InterseccionRayoPlanoSector(vT, d, &m_pSectores2[i], &q);
    if (t >= 0.0f && t <= 1.0f && t < fMejor) {
      fMejor = t;
      qMejor = q;
      pMejor = &m_pSectores2[i];
    }
  }
  if (!pMejor) return false;
  *ppSector = pMejor;
  *pPunto = HaciaCentro(pMejor, qMejor);
  return true;
}

// Fallback that needs no starting sector: it steps through the hash cells under the ray and tests
// the sectors listed in each. The ray here spans heights 2000 to -2000, so its fractions differ
// from those of the other picks.
bool CMapaSectores::PickPorCeldas(const TPunto2F& vPantalla, const GECamara& camara, CSector** ppSector,
                                  TVector3* pPunto, CLadoSector** ppLado, float* pAltura) {
  const TVector3 r0 = camara.PantallaAMundo(vPantalla, 2000.0f), r1 = camara.PantallaAMundo(vPantalla, -2000.0f);
  const TVector2 o{r0.x, r0.y}, d{r1.x - r0.x, r1.y - r0.y};
  if (d.x == 0.0f && d.y == 0.0f) return false;
  const TVector3 d3{r1.x - r0.x, r1.y - r0.y, r1.z - r0.z};
  TVector2 vMin, vMax;
  GetLimitesHash(&vMin, &vMax);
  // Clip the ray's start to the table.
  float tInicio = 0.0f;
  // Each axis narrows the range of the ray inside the table. For a table from 0 to 100, a start at
  // -50 and a d of 200, ta is 0.25 and tb 0.75; if the ranges of both axes do not overlap, the ray
  // misses.
  if (!(o.x >= vMin.x && o.x < vMax.x && o.y >= vMin.y && o.y < vMax.y)) {
    float t0 = 0.0f, t1 = 1.0f;
    const float ds[2] = {d.x, d.y}, os[2] = {o.x, o.y}, mins[2] = {vMin.x, vMin.y}, maxs[2] = {vMax.x, vMax.y};
    for (int k = 0; k < 2; ++k) {
      if (ds[k] == 0.0f) {
        if (os[k] < mins[k] || os[k] >= maxs[k]) return false;
        continue;
      }
      float ta = (mins[k] - os[k]) / ds[k], tb = (maxs[k] - os[k]) / ds[k];
      if (ta > tb) std::swap(ta, tb);
      if (ta > t0) t0 = ta;
      if (tb < t1) t1 = tb;
    }
    if (t0 > t1) return false;
    tInicio = t0;
  }
  const float fEntradaX = o.x + tInicio * d.x, fEntradaY = o.y + tInicio * d.y;
  int32_t c, f;
  m_HashSectores.CeldaDePunto(fEntradaX, fEntradaY, &c, &f);
  // An entry point on the table's upper edge, or rounding, can give a cell just outside; it is
  // pulled back to the border cell.
  if (c < 0) c = 0;
  if (f < 0) f = 0;
  if (c >= m_HashSectores.GetColumnas()) c = m_HashSectores.GetColumnas() - 1;
  if (f >= m_HashSectores.GetFilas()) f = m_HashSectores.GetFilas() - 1;
  // Starts a fresh set of visit marks, so a sector listed in several cells is tested once per
  // pick.
  NuevaPasadaSectores(this);
  TPick borde;
  bool bBorde = false;
  float fBordeY = 3.4028235e38f;
  const int32_t nCeldas = m_HashSectores.GetColumnas() * m_HashSectores.GetFilas();
  for (int32_t n = 0; n < nCeldas; ++n) {
    const CRejillaSectores::TCelda* pCelda = m_HashSectores.Celda(c, f);
    if (!pCelda) break;
    for (int32_t i = 0; i < pCelda->n; ++i) {
      CSector* s = pCelda->pSectores[i];
      if (s->Visitado()) continue;
      s->MarcaVisitado();
      CLadoSector* pEntrada;
      float te = DistanciaAEntradaSector(s, o, d, &pEntrada);
      if (!pEntrada) te = 0.0f;
      CLadoSector* pSalida;
      const float ts = DistanciaASalidaSector(s, o, d, &pSalida);
      // The ray leaves through an outer wall. Such edges are kept in case nothing better turns up,
      // and the one closest past the cursor in screen y wins: with the cursor at 300, edges at 340
      // and 320 leave 320, and one at 290 is ignored.
      if (pSalida && !pSalida->m_pVecino) {
        const TVector2 x{o.x + ts * d.x, o.y + ts * d.y};
        const TPunto2F ps = camara.MundoAPantalla({x.x, x.y, s->GetAltura(x.x, x.y)});
        if (ps.y > vPantalla.y && ps.y < fBordeY) {
          fBordeY = ps.y;
          borde = {s, HaciaCentro(s, x), pSalida, r0.z + ts * d3.z};
          bBorde = true;
        }
      }
      const TVector2 xe{o.x + te * d.x, o.y + te * d.y};
      const float fRayo = r0.z + te * d3.z;
      if (fRayo >= s->GetAltura(xe.x, xe.y)) {
        TVector3 p;
        // A floor hit counts only if the line check between the point and the camera passes;
        // otherwise the search goes on.
        if (EncuentroSuelo(r0, d3, s, &p) && LineaHaciaCamaraDesdeCamara(p, camara, s)) {
          Entrega({s, p, nullptr, SIN_ALTURA}, ppSector, pPunto, ppLado, pAltura);
          return true;
        }
      } else if (pEntrada && pEntrada->m_pVecino && pEntrada->m_pVecino->GetAltura(xe.x, xe.y) <= fRayo) {
        CSector* v = pEntrada->m_pVecino;
        Entrega({v, HaciaCentro(v, xe), pEntrada, fRayo}, ppSector, pPunto, ppLado, pAltura);
        return true;
      }
    }
    const TVector2 p1{m_HashSectores.EsquinaX(c), m_HashSectores.EsquinaY(f)};
    const TVector2 p2{p1.x + CRejillaSectores::LADO, p1.y + CRejillaSectores::LADO};
    switch (PasoRejilla(p1, p2, o, d)) {
      case PASO_ABAJO: --f; break;
      case PASO_ARRIBA: ++f; break;
      case PASO_DERECHA: ++c; break;
      case PASO_IZQUIERDA: --c; break;
      // A break here would leave just the switch, so the counter is pushed to its end to stop the
      // walk.
      default: n = nCeldas; break;
    }
  }
  if (!bBorde) return false;
  Entrega(borde, ppSector, pPunto, ppLado, pAltura);
  return true;
}

// Last resort: cuts the line with the map's bounding box. t may fall outside 0 to 1, and of two
// hits the one nearest vT is taken, so 0.3 beats 0.8. A line enters and leaves a box once, hence
// the stop at two.
bool CMapaSectores::CortaRayoConCaja(const TVector3& vT, const TVector3& vB, TVector3* pPunto) const {
  const TVector3 d{vB.x - vT.x, vB.y - vT.y, vB.z - vT.z};
  struct TCara {
    int eje;
    float valor;
  };
  const TCara caras[6] = {{2, m_fZMax}, {2, m_fZMin}, {0, m_fXMax}, {0, m_fXMin}, {1, m_fYMax}, {1, m_fYMin}};
  const float o[3] = {vT.x, vT.y, vT.z}, dd[3] = {d.x, d.y, d.z};
  const float mins[3] = {m_fXMin, m_fYMin, m_fZMin}, maxs[3] = {m_fXMax, m_fYMax, m_fZMax};
  int nImpactos = 0;
  float tMejor = 0.0f;
  for (const TCara& cara : caras) {
    if (dd[cara.eje] == 0.0f) continue;
    const float t = (cara.valor - o[cara.eje]) / dd[cara.eje];
    bool bDentro = true;
    for (int k = 0; k < 3 && bDentro; ++k)
      if (k != cara.eje) {
        const float v = o[k] + t * dd[k];
        bDentro = v > mins[k] && v < maxs[k];
      }
    if (!bDentro) continue;
    if (nImpactos == 0 || std::fabs(t) < std::fabs(tMejor)) tMejor = t;
    if (++nImpactos == 2) break;
  }
  if (nImpactos == 0) return false;
  *pPunto = Lerp(vT, vB, tMejor);
  return true;
}

// Tries the picks in order, from above, from below and by cells, with the box last. On failure
// ppSector and ppLado are null, while pPunto and pAltura keep what the caller had.
bool CMapaSectores::PickSector(const TPunto2F& vPantalla, const GECamara& camara, CSector** ppSector,
                               TVector3* pPunto, CLadoSector** ppLado, float* pAltura) {
  CSector* pSector = nullptr;
  CLadoSector* pLado = nullptr;
  TVector3 vPunto{0, 0, 0};
  float fAltura = SIN_ALTURA;
  if (ppSector) *ppSector = nullptr;
  if (ppLado) *ppLado = nullptr;
  if (!m_bCargado) return false;
  const TVector3 vT = camara.PantallaAMundo(vPantalla, m_fZMax), vB = camara.PantallaAMundo(vPantalla, m_fZMin);
  bool bPick = PickDesdeArriba(vT, vB, &pSector, &vPunto, &pLado, &fAltura) ||
               PickDesdeAbajo(vT, vB, &pSector, &vPunto, &pLado, &fAltura);
  // Runs even after a successful pick, and its hit replaces that one; the side and height are
  // reset because they belonged to the replaced pick.
  if (PickDobles(vT, vB, &pSector, &vPunto)) {
    pLado = nullptr;
    fAltura = SIN_ALTURA;
    bPick = true;
  }
  if (!bPick) bPick = PickPorCeldas(vPantalla, camara, &pSector, &vPunto, &pLado, &fAltura);
  if (!bPick) {
    pSector = nullptr;
    pLado = nullptr;
    // A box hit returns true with a null sector, so callers must check the sector and not just the
    // result.
    if (!CortaRayoConCaja(vT, vB, &vPunto)) return false;
    bPick = true;
  }
  // Picks from below and by cells give the higher sector's side; its twin belongs to the lower
  // sector, where the point lies.
  if (pLado && pLado->EsBajada() && pLado->m_pGemelo) pLado = pLado->m_pGemelo;
  if (ppSector) *ppSector = pSector;
  if (pPunto) *pPunto = vPunto;
  if (ppLado) *ppLado = pLado;
  if (pAltura) *pAltura = fAltura;
  return bPick;
}
