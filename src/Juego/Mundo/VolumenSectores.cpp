/*
 * Finds which map sectors lie under a cylinder or polygon by spreading from a start sector to the
 * neighbours across its sides, and picks the nearest touched border side for a cylinder. The kind
 * of volume selects two callbacks: one tests a neighbour against the shape, the other may stop the
 * flood. A flood leaves its result in one shared queue, which has to be copied out before the next
 * flood, and no callback or predicate may start a flood of its own. The start sector is queued
 * untested, so callers that can refuse check its sides beforehand.
 */
#include "Juego/Mundo/VolumenSectores.h"

#include <cmath>
#include <new>

#include "Base/Log.h"
#include "Base/Poligono2D.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Utils/Geometria.h"

namespace {

constexpr float LIMITE_TRANSITABLE = 0.2f;

// A side without neighbour blocks whatever the limit. The comparison is strict: with limit 0.2 a
// step of 0.2 passes and one of 0.25 blocks.
bool Bloquea(const CLadoSector& l, float fLimite) { return !l.m_pVecino || l.m_fSalto > fLimite; }

// The segment a-b meets the circle (its nearest point within the radius).
bool SegmentoTocaCirculo(const TVector2& a, const TVector2& b, const TVector2& c, float fRadio) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float l2 = dx * dx + dy * dy;
  // A side of length zero keeps t = 0 and is tested as a point, which avoids dividing by zero.
  float t = l2 > 0.0f ? ((c.x - a.x) * dx + (c.y - a.y) * dy) / l2 : 0.0f;
  // Clamping keeps the nearest point on the side. For a (0,0), b (10,0), centre (12,0) and radius
  // 2, t = 1.2 becomes 1, the nearest point is b, and 4 <= 4 counts as touching.
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  const float px = a.x + t * dx - c.x, py = a.y + t * dy - c.y;
  return px * px + py * py <= fRadio * fRadio;
}

bool InicioEnCirculo(const CLadoSector& l, const TVector2& c, float fRadio) {
  const float dx = l.m_pPunto1->x - c.x, dy = l.m_pPunto1->y - c.y;
  return dx * dx + dy * dy <= fRadio * fRadio;
}

// Crossings of the outline's edges with the side other than at their ends.
bool CruceImpropio(const TVector2& a0, const TVector2& a1, const TVector2& b0, const TVector2& b1) {
  float u = 0.0f, t = 0.0f;
  // Both parameters must lie strictly between 0 and 1, so an outline that merely rests a corner on
  // a wall does not cross it and is not blocked by it.
  return CorteSegmentos2D(a0, a1, b0, b1, u, t, nullptr) && u > 0.0f && u < 1.0f && t > 0.0f && t < 1.0f;
}

bool LadoCruzaContorno(const CLadoSector& l, const CPoligono2DAristas& contorno) {
  const uint32_t n = contorno.GetNumPuntos();
  // The modulo joins the last vertex to the first. An empty outline never enters the loop, so it
  // crosses nothing and n = 0 is never a divisor.
  for (uint32_t k = 0; k < n; ++k) {
    const TVector2 a{contorno[k].x, contorno[k].y}, b{contorno[(k + 1) % n].x, contorno[(k + 1) % n].y};
    if (CruceImpropio(a, b, *l.m_pPunto1, *l.m_pPunto2)) return true;
  }
  return false;
}

// Looks both ways, outline vertices in the sector and sector corners in the outline, because
// either shape may contain the other without a single edge crossing.
bool VerticesDentro(const CSector& s, const CPoligono2DAristas& contorno) {
  for (uint32_t k = 0; k < contorno.GetNumPuntos(); ++k)
    if (s.ContienePunto2D({contorno[k].x, contorno[k].y})) return true;
  for (uint32_t i = 0; i < s.m_nLados; ++i)
    if (contorno.PuntoDentro(*s.m_pLados[i].m_pPunto1)) return true;
  return false;
}

// The flood over neighbours: `cubre` says whether a neighbour is covered and whether it blocks.
// The covered sectors are left in the flood queue, the start first.
template <class FnCubre, class FnAcepta>
bool Inunda(CSector* pInicio, FnCubre cubre, FnAcepta acepta) {
  CColaInundacion& cola = ColaInundacion();
  cola.Vacia();
  // The start does not pass through the callbacks. Failing here leaves the queue empty, since it
  // was cleared first.
  if (!cola.Prepara(pInicio) || !cola.Mete(pInicio)) return false;
  NuevaPasadaSectores(pInicio->m_pMapa);
  pInicio->MarcaVisitado();
  // The queue is also the work list: it grows while it is walked, so its count must be read again
  // on each turn.
  for (uint32_t i = 0; i < cola.Num(); ++i) {
    const CSector* s = cola[i];
    for (uint32_t k = 0; k < s->m_nLados; ++k) {
      CSector* v = s->m_pLados[k].m_pVecino;
      if (!v || v->Visitado()) continue;
      // Marked before the test, so a neighbour that is not covered is not tested again from
      // another side during this pass.
      v->MarcaVisitado();
      bool bPasable = true;
      if (!cubre(*v, &bPasable)) continue;
      // A blocked neighbour arrives here as covered but not passable; the callback decides whether
      // that ends the flood.
      if (!acepta(v, bPasable)) return false;
      if (!cola.Mete(v)) return false;
    }
  }
  return true;
}

void AnadeCola(CArraySectores& sectores) {
  const CColaInundacion& cola = ColaInundacion();
  for (uint32_t i = 0; i < cola.Num(); ++i) sectores.Anade(cola[i]);
}

TVector2 Plano(const TVector3& v) { return {v.x, v.y}; }

constexpr uint32_t CAPACIDAD_SIN_MAPA = 64;

}  // namespace

// Growing does not carry the old contents over, so the queue must be emptied first. If memory runs
// out, the previous array and capacity stay as they were.
bool CColaInundacion::Prepara(const CSector* pInicio) {
  m_bAvisado = false;
  const CMapaSectores* m = pInicio->m_pMapa;
  uint32_t n = CAPACIDAD_SIN_MAPA;
  if (m) n = m->m_pConjunto ? m->m_pConjunto->GetMaxNumSectores() : m->GetNumSectores();
  if (n <= m_nCapacidad) return true;
  std::unique_ptr<CSector*[]> p(new (std::nothrow) CSector*[n]);
  if (!p) {
    GLOG("ERR: Inundacion de sectores: sin memoria para %u sectores\n", n);
    return false;
  }
  m_pElementos = std::move(p);
  m_nCapacidad = n;
  return true;
}

bool CColaInundacion::Mete(CSector* pSector) {
  if (m_nNum < m_nCapacidad) {
    m_pElementos[m_nNum++] = pSector;
    return true;
  }
  if (!m_bAvisado) GLOG("ERR: Inundacion de sectores: la cola de %u sectores esta llena\n", m_nCapacidad);
  m_bAvisado = true;
  return false;
}

// With the capacity back at 0, the next Prepara allocates again.
void CColaInundacion::Libera() {
  m_pElementos.reset();
  m_nCapacidad = m_nNum = 0;
}

CColaInundacion& ColaInundacion() {
  static CColaInundacion cola;
  return cola;
}

bool CirculoTocaSector(const CSector& s, const TVector2& c, float fRadio) {
  for (uint32_t i = 0; i < s.m_nLados; ++i) {
    const CLadoSector& l = s.m_pLados[i];
    if (SegmentoTocaCirculo(*l.m_pPunto1, *l.m_pPunto2, c, fRadio) || InicioEnCirculo(l, c, fRadio)) return true;
  }
  // With no side within the disc, the disc lies wholly inside or wholly outside the sector, so one
  // point of it settles the answer.
  return s.ContienePunto2D({c.x + fRadio, c.y});
}

// The flag is only ever lowered, so the caller must set it to true first.
bool CirculoCruzaLadosSector(const CSector& s, const TVector2& c, float fRadio, float fLimite, bool* pPasable) {
  bool bToca = false;
  for (uint32_t i = 0; i < s.m_nLados; ++i) {
    const CLadoSector& l = s.m_pLados[i];
    if (!SegmentoTocaCirculo(*l.m_pPunto1, *l.m_pPunto2, c, fRadio) && !InicioEnCirculo(l, c, fRadio)) continue;
    bToca = true;
    if (Bloquea(l, fLimite)) {
      if (pPasable) *pPasable = false;
      break;
    }
  }
  return bToca;
}

bool PoligonoTocaSector(const CSector& s, const CPoligono2DAristas& contorno) {
  if (VerticesDentro(s, contorno)) return true;
  // Two long strips laid as a cross overlap with no corner of either inside the other; only the
  // edge crossings reveal it.
  for (uint32_t i = 0; i < s.m_nLados; ++i)
    if (LadoCruzaContorno(s.m_pLados[i], contorno)) return true;
  return false;
}

bool PoligonoCruzaLadosSector(const CSector& s, const CPoligono2DAristas& contorno, float fLimite, bool* pPasable) {
  bool bCruza = false;
  for (uint32_t i = 0; i < s.m_nLados; ++i) {
    const CLadoSector& l = s.m_pLados[i];
    if (!LadoCruzaContorno(l, contorno)) continue;
    bCruza = true;
    if (Bloquea(l, fLimite)) {
      if (pPasable) *pPasable = false;
      break;
    }
  }
  return bCruza;
}

bool PoligonoSobreSector(const CSector& s, const CPoligono2DAristas& contorno, float fLimite, bool* pPasable) {
  // Sides go before vertices: a vertex found inside would answer true without having looked for a
  // blocking side.
  if (PoligonoCruzaLadosSector(s, contorno, fLimite, pPasable)) return true;
  return (!pPasable || *pPasable) && VerticesDentro(s, contorno);
}

bool VolumenSobreSectoresValidos(const CVolumenColision& v, const TVector3& vPos, CSector* pInicio, uint32_t aAngulo,
                                 TPredicadoSectorVolumen fnPredicado, float fLimite) {
  if (!pInicio) return false;
  if (fnPredicado && !fnPredicado(pInicio)) return false;
  const TVector2 c = Plano(vPos);
  bool bPasable = true;
  if (v.m_eTipo == CVolumenColision::VOL_CILINDRO) {
    const float r = static_cast<const Cilindro&>(v).m_fRadio;
    // The flood examines only the sides of neighbours, so those of the start are checked here.
    CirculoCruzaLadosSector(*pInicio, c, r, fLimite, &bPasable);
    if (!bPasable) return false;
    return Inunda(
        pInicio,
        [&](const CSector& s, bool* p) {
          return CirculoCruzaLadosSector(s, c, r, fLimite, p) || s.ContienePunto2D({c.x + r, c.y});
        },
        [&](CSector* s, bool b) { return b && (!fnPredicado || fnPredicado(s)); });
  }
  if (v.m_eTipo == CVolumenColision::VOL_POLIGONO) {
    // This is a reference to the polygon's own cached outline; a predicate that placed the same
    // polygon elsewhere would change the shape in mid-flood.
    const CPoligono2DAristas& contorno = static_cast<const Poligono&>(v).EnPosicion(vPos, aAngulo);
    PoligonoCruzaLadosSector(*pInicio, contorno, fLimite, &bPasable);
    if (!bPasable) return false;
    return Inunda(
        pInicio, [&](const CSector& s, bool* p) { return PoligonoSobreSector(s, contorno, fLimite, p); },
        [&](CSector* s, bool b) { return b && (!fnPredicado || fnPredicado(s)); });
  }
  // For the other kinds only the start's predicate counts.
  return true;
}

// Steps do not stop this flood, and a side without neighbour simply leads nowhere. Existing
// entries of the array are kept, and a flood cut short still appends what it had queued.
void SectoresBajoVolumen(const CVolumenColision& v, const TVector3& vPos, CSector* pInicio, uint32_t aAngulo,
                         CArraySectores& sectores) {
  if (!pInicio) return;
  const TVector2 c = Plano(vPos);
  if (v.m_eTipo == CVolumenColision::VOL_CILINDRO) {
    const float r = static_cast<const Cilindro&>(v).m_fRadio;
    Inunda(pInicio, [&](const CSector& s, bool*) { return CirculoTocaSector(s, c, r); },
           [](CSector*, bool) { return true; });
  } else if (v.m_eTipo == CVolumenColision::VOL_POLIGONO) {
    const CPoligono2DAristas& contorno = static_cast<const Poligono&>(v).EnPosicion(vPos, aAngulo);
    Inunda(pInicio, [&](const CSector& s, bool*) { return PoligonoTocaSector(s, contorno); },
           [](CSector*, bool) { return true; });
  } else {
    return;
  }
  AnadeCola(sectores);
}

// A null start or a volume that is neither cylinder nor polygon answers true and leaves the array
// untouched.
bool SectoresBajoVolumenTransitables(const CVolumenColision& v, const TVector3& vPos, CSector* pInicio,
                                     uint32_t aAngulo, CArraySectores& sectores) {
  if (!pInicio) return true;
  const TVector2 c = Plano(vPos);
  bool bBien = true;
  if (v.m_eTipo == CVolumenColision::VOL_CILINDRO) {
    const float r = static_cast<const Cilindro&>(v).m_fRadio;
    CirculoCruzaLadosSector(*pInicio, c, r, LIMITE_TRANSITABLE, &bBien);
    bBien = bBien && Inunda(
                         pInicio,
                         [&](const CSector& s, bool* p) {
                           return CirculoCruzaLadosSector(s, c, r, LIMITE_TRANSITABLE, p) ||
                                  s.ContienePunto2D({c.x + r, c.y});
                         },
                         [](CSector*, bool b) { return b; });
  } else if (v.m_eTipo == CVolumenColision::VOL_POLIGONO) {
    const CPoligono2DAristas& contorno = static_cast<const Poligono&>(v).EnPosicion(vPos, aAngulo);
    PoligonoCruzaLadosSector(*pInicio, contorno, LIMITE_TRANSITABLE, &bBien);
    bBien = bBien && Inunda(
                         pInicio,
                         [&](const CSector& s, bool* p) { return PoligonoSobreSector(s, contorno, LIMITE_TRANSITABLE, p); },
                         [](CSector*, bool b) { return b; });
  } else {
    return true;
  }
  if (!bBien) {
    // Also drops whatever the caller had in the array before the call.
    sectores.Vacia();
    return false;
  }
  // Reached only after a complete flood, so the queue holds this volume's sectors and not those of
  // an earlier flood.
  AnadeCola(sectores);
  return true;
}

// A null start returns false without writing *ppLado; otherwise it is written, with null when no
// side qualifies.
bool LadoFronteraMasCercano(const Cilindro& cil, const TVector3& vPos, CSector* pInicio,
                            TPredicadoSectorVolumen fnPredicado, CLadoSector** ppLado, float fLimite) {
  if (!pInicio) return false;
  CArraySectores bajo(10);
  SectoresBajoVolumen(cil, vPos, pInicio, 0, bajo);
  const TVector2 c = Plano(vPos);
  const float r = cil.m_fRadio;
  if (pInicio->m_pMapa) pInicio->m_pMapa->NuevaPasadaLados();
  float fMejor = 1e8f;
  CLadoSector* pMejor = nullptr;
  IteradorArraySectores it(bajo);
  for (CSector* s = it.Actual(); s; s = it.Siguiente()) {
    const bool p = fnPredicado ? fnPredicado(s) : true;
    for (uint32_t k = 0; k < s->m_nLados; ++k) {
      CLadoSector& l = s->m_pLados[k];
      if (l.Visitado()) continue;
      // A missing neighbour counts as not satisfying the predicate. With no predicate, the borders
      // are therefore the sides without neighbour.
      const bool q = l.m_pVecino && (fnPredicado ? fnPredicado(l.m_pVecino) : true);
      const bool bFrontera = p != q;
      // Here a step equal to the limit qualifies, unlike in the blocking test.
      if (!bFrontera && !(l.m_fSalto >= fLimite)) continue;
      l.MarcaVisitado();
      if (!SegmentoTocaCirculo(*l.m_pPunto1, *l.m_pPunto2, c, r)) continue;
      // A step alone counts only seen from above: with sector centres at z 3 and z 1, the side
      // qualifies from the first sector and not from the second.
      if (!bFrontera && !(l.m_pVecino && l.m_pVecino->m_vCentro.z < s->m_vCentro.z)) continue;
      const TVector2 a = *l.m_pPunto1, b = *l.m_pPunto2;
      const float dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
      const float t = l2 > 0.0f ? ((c.x - a.x) * dx + (c.y - a.y) * dy) / l2 : 0.0f;
      const TVector2 q2 = t <= 0.0f ? a : (t >= 1.0f ? b : TVector2{a.x + t * dx, a.y + t * dy});
      const float d = std::sqrt((q2.x - c.x) * (q2.x - c.x) + (q2.y - c.y) * (q2.y - c.y));
      // On equal distances the side found first stays, and the start sector's sides are looked at
      // first.
      if (d < fMejor) {
        fMejor = d;
        pMejor = &l;
      }
    }
  }
  if (ppLado) *ppLado = pMejor;
  return pMejor != nullptr;
}
