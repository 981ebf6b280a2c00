/*
 * Answers whether a segment can be followed across the sector map, for walking, vehicles, sight,
 * explosions and the line to the camera, and reports where it stops. The tests start a CTraceLine
 * in a given sector and advance it step by step; they differ in which entered sector, crossed side
 * or floor height they refuse. Three local walkers are shared: PruebaPlana for sector and side
 * rules, Mueve, which adds collidable elements and an end height check, and RecorreVision for
 * floors, coverings and levels. Output pointers may be null, and a start that Inicia turns down
 * gives false.
 */
#include "Juego/Mundo/LineasSectores.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Base/Lista.h"
#include "Base/MatematicaDet.h"
#include "EngineGrafico/Camara.h"
#include "Juego/Mundo/ElementoChocable.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Movilidad.h"
#include "Juego/Mundo/TraceLine.h"
#include "Juego/Mundo/VolumenColision.h"

namespace {

// Crossings are parameters along the segment, 0 at its origin and 1 at its end, so this value lies
// beyond any real one. A hit is recognised by h < SIN_CHOQUE.
constexpr float SIN_CHOQUE = 1e8f;
// Added to the floor of an EsVallaOclusora sector in the sight walk: a floor at 5 counts as 35 and
// stops a line crossing at 20.
constexpr float ALTURA_VALLA_OCLUSORA = 30.0f;

// Writes an output only when the caller asked for it. A bare nullptr would make T deduce two ways,
// so calls that write null name T themselves. The value is computed even when p is null.
template <class T>
inline void Pon(T* p, const T& v) {
  if (p) *p = v;
}

// One limit applies per side, the drop limit when EsBajada and the climb limit otherwise. A jump
// equal to the limit passes: with a limit of 2, 2.0 is allowed and 2.1 refused.
inline bool SaltoExcesivo(const CLadoSector* l, float fSubida, float fBajada) {
  return l->m_fSalto > (l->EsBajada() ? fBajada : fSubida);
}

// The floor rule: the segment, rising by dz over the whole walk, runs below the higher floor at a
// crossing at parameter t (at t = 0: the new floor is above the previous one).
inline bool BajoSuelo(float t, float dz, float z0, float hAnterior, float hNuevo) {
  // Same as asking whether z0 + t * dz is under hMax. With z0 = 10, dz = 4, t = 0.5 and floors 11
  // and 13, (13 - 10) / 0.5 = 6 exceeds 4: the line is at 12, below 13.
  const float hMax = hAnterior > hNuevo ? hAnterior : hNuevo;
  return t != 0.0f ? dz < (hMax - z0) / t : hNuevo > hAnterior;
}

inline float Altura(const CSector* s, const TVector2& p) { return s->GetAltura(p.x, p.y); }

// The outputs of a plain test stopped by a refused sector, a refused side or the map's border.
bool Parada(const CTraceLine& tl, CSector* pInicio, CSector** ppSector, TVector3* pPunto, CLadoSector** ppLado) {
  // When the walk has no previous sector to report, the start sector takes its place.
  Pon(ppSector, tl.m_pSectorAnterior ? tl.m_pSectorAnterior : pInicio);
  if (pPunto) tl.PuntoPrevioAjustado(pPunto);
  Pon(ppLado, tl.m_pLadoSalida);
  // Constant, so that a stopped test can return this call directly.
  return false;
}

// A plain walk refusing what `rechaza` refuses on each step: true when the end was reached.
template <class F>
bool Camina(CTraceLine& tl, F&& rechaza) {
  // Only sectors being entered reach `rechaza`; the start sector is not tested. After the loop
  // m_bBloqueado tells a walk cut short by the map from one that got to its end.
  while (tl.Avanza())
    if (rechaza(tl)) return false;
  return !tl.m_bBloqueado;
}

// Success writes only ppSector, leaving pPunto and ppLado as the caller had them. A stop fills all
// three through Parada, and a start refused by Inicia only nulls ppSector.
template <class F>
bool PruebaPlana(const TVector3& a, const TVector3& b, CSector* pSector, CSector** ppSector, TVector3* pPunto,
                 CLadoSector** ppLado, F&& rechaza) {
  CTraceLine tl;
  if (tl.Inicia(a, b, pSector)) {
    Pon<CSector*>(ppSector, nullptr);
    return false;
  }
  if (!Camina(tl, rechaza)) return Parada(tl, pSector, ppSector, pPunto, ppLado);
  Pon(ppSector, tl.m_pSector);
  return true;
}

// ---- movement tests ----

struct TMovimiento {
  float fSubida = 0, fBajada = 0;
  // Gets pContexto back untyped and casts it to the type it expects, so the two must be set as a
  // pair.
  bool (*fnSector)(const CSector*, const void*) = nullptr;
  const void* pContexto = nullptr;
  bool bPruebaInicio = false;  // the start sector must pass too
  // Limits the final height check of Mueve to a last sector that is EsDoble.
  bool bAlturaSoloDoble = false;
  bool bChocables = true;
  const IBicho* pMovil = nullptr;
  const CElementoChocable* pExcluida = nullptr;
};

struct TSalidaMovimiento {
  CSector** ppSector;
  TVector3* pPunto;
  TVector3* pPuntoCruce;
  CLadoSector** ppLado;
};

// The segment's point at parameter h pulled back `fAtras` units, at the sector's floor.
TVector3 PuntoAtras(const CTraceLine& tl, float h, float fAtras, const CSector* s) {
  // The pull back becomes a parameter by dividing by the XY length: h = 0.5 on a segment 10 long,
  // pulled back 0.2, gives t = 0.48. With no XY length h is kept, which avoids dividing by zero.
  const float fLong = tl.LongitudXY();
  const float t = fLong > 0.0f ? h - fAtras / fLong : h;
  const TVector2 q{tl.m_vOrigen.x + t * tl.m_fDx, tl.m_vOrigen.y + t * tl.m_fDy};
  return {q.x, q.y, Altura(s, q)};
}

// Three kinds of stop are reported differently: a collidable element gives points pulled back from
// the crossing, a refused sector, side or border goes through Parada, and a wrong end height sends
// the outputs back to the start. The element is handled first, and h below SIN_CHOQUE is its only
// mark.
bool Mueve(const TMovimiento& m, const TVector3& a, const TVector3& b, CSector* pSector, const TSalidaMovimiento& o) {
  CTraceLine tl;
  if (tl.Inicia(a, b, pSector)) {
    Pon<CSector*>(o.ppSector, nullptr);
    return false;
  }
  // Measures the sector the walk is in now, so it has to run once for the start sector and again
  // after each advance.
  auto chocables = [&](const CTraceLine& t) {
    return m.bChocables && t.m_pSector->HayBichosEsquivables() ? ChocablesEnSector(t, nullptr, m.pMovil, m.pExcluida)
                                                               : SIN_CHOQUE;
  };
  // A refused start leaves h at SIN_CHOQUE, so it is not taken for a collision, and the walk never
  // advances.
  bool bParado = m.bPruebaInicio && !m.fnSector(pSector, m.pContexto);
  float h = bParado ? SIN_CHOQUE : chocables(tl);
  if (!bParado && h >= SIN_CHOQUE) {
    while (tl.Avanza()) {
      const CSector* s = tl.m_pSector;
      // Tested before the elements: a sector that may not be entered is a refusal even if
      // something in it would also be hit.
      if (!m.fnSector(s, m.pContexto) || SaltoExcesivo(tl.m_pLadoSalida, m.fSubida, m.fBajada)) {
        bParado = true;
        break;
      }
      if ((h = chocables(tl)) < SIN_CHOQUE) break;
    }
    bParado = bParado || (h >= SIN_CHOQUE && tl.m_bBloqueado);
  }
  CSector* pAnterior = tl.m_pSectorAnterior ? tl.m_pSectorAnterior : pSector;
  if (h < SIN_CHOQUE) {
    Pon(o.ppSector, pAnterior);
    // pPunto stays 0.2 units short of the crossing and pPuntoCruce a whole unit.
    Pon(o.pPunto, PuntoAtras(tl, h, 0.2f, tl.m_pSector));
    Pon(o.pPuntoCruce, PuntoAtras(tl, h, 1.0f, tl.m_pSector));
    Pon(o.ppLado, tl.m_pLadoSalida);
    return false;
  }
  if (bParado) {
    Parada(tl, pSector, o.ppSector, o.pPunto, o.ppLado);
    // With no progress along the line there is no crossing to give, so the origin is used.
    if (o.pPuntoCruce) *o.pPuntoCruce = tl.m_fT > 0.0f ? PuntoAtras(tl, tl.m_fT, 0.0f, pAnterior) : a;
    return false;
  }
  CSector* pUltimo = tl.m_pSector;
  // Nothing so far has compared the floor with b.z, so the walk may have ended on another level.
  // With a floor at 10, b.z = 12 passes and 14 fails; no side is to blame, so ppLado becomes null.
  if ((!m.bAlturaSoloDoble || pUltimo->EsDoble()) && std::fabs(pUltimo->GetAltura(b.x, b.y) - b.z) > 3.0f) {
    Pon(o.ppSector, pSector);
    Pon(o.pPunto, a);
    Pon(o.pPuntoCruce, a);
    Pon<CLadoSector*>(o.ppLado, nullptr);
    return false;
  }
  Pon(o.ppSector, pUltimo);
  return true;
}

// Carries the mobility arguments through the untyped pContexto. It lives on the caller's stack,
// which is enough because Mueve is done with it before the caller returns.
struct TContextoMovilidad {
  int32_t iMovilidad;
  const TCondicionesSector* pCondiciones;
  TPredicadoSector fnPredicado;
  bool bPermiteFueraMapa;
};

// The optional predicate runs first and a null one accepts. After it the sector must pass both
// EsTransitable and the rules of its mobility type.
bool SectorMovilidad(const CSector* s, const void* p) {
  const auto* c = static_cast<const TContextoMovilidad*>(p);
  if (c->fnPredicado && !c->fnPredicado(s)) return false;
  return s->EsTransitable() && EsSectorTransitable(c->iMovilidad, s, c->pCondiciones, false, c->bPermiteFueraMapa);
}

TMovimiento MovimientoDeMovilidad(int32_t iMovilidad, const TContextoMovilidad* pContexto, const IBicho* pMovil) {
  TMovimiento m;
  // An index outside 0 to NUM_TIPOS_MOVILIDAD - 1 takes its jump limits from type 0; the context
  // still holds the index as given.
  const TParamsMovilidad* p = GetParamsMovilidad(iMovilidad < 0 || iMovilidad >= NUM_TIPOS_MOVILIDAD ? 0 : iMovilidad);
  m.fSubida = p->fSubida;
  m.fBajada = p->fBajada;
  m.fnSector = SectorMovilidad;
  m.pContexto = pContexto;
  m.pMovil = pMovil;
  return m;
}

// ---- sight ----

struct TVision {
  // Filled by position from braces in several places, so the order of these fields matters.
  bool bParado = false;
  bool bBorde = false;  // stopped only by leaving the map
  CSector* pSector = nullptr;
  TVector3 vPunto = {0, 0, 0};
  CLadoSector* pLado = nullptr;
};

// The second-group sectors against a line that passed under a covering: the line is stopped by a
// floor it meets inside a polygon, or by entering an OCLUSOR sector at or below the line.
bool PruebaCubiertos(const TVector3& a, const TVector3& d, const CSector* pInicio, TVision& r) {
  const CMapaSectores* pMapa = pInicio->m_pMapa;
  // The first hit in array order wins, not the nearest one, so the order of m_pSectores2 can
  // decide which sector and point are reported.
  for (uint32_t i = 0; i < pMapa->m_nSectores2; ++i) {
    CSector* s = &pMapa->m_pSectores2[i];
    // A line that starts on this sector's own floor would otherwise meet it at t = 0.
    if (s == pInicio) continue;
    TVector3 q;
    const float t = InterseccionRayoSueloSector(a, d, s, &q);
    // t = 1 is left out, so a line ending exactly on a floor is not stopped by it.
    if (t >= 0.0f && t < 1.0f) {
      r = {true, false, s, q, nullptr};
      return true;
    }
    if (!s->EsOclusor()) continue;
    CLadoSector* pLado;
    const float e = DistanciaAEntradaSector(s, {a.x, a.y}, {d.x, d.y}, &pLado);
    if (!pLado || e < 0.0f || e > 1.0f) continue;
    const TVector2 x{a.x + e * d.x, a.y + e * d.y};
    // With a.z = 20, d.z = -10 and e = 0.5 the line enters at 15: an OCLUSOR floor at 12 stops it,
    // one at 16 lets it pass beneath.
    const float hLinea = a.z + e * d.z;
    if (Altura(s, x) <= hLinea) {
      r = {true, false, s, {x.x, x.y, Altura(s, x)}, pLado};
      return true;
    }
  }
  return false;
}

// The walk with drops of the sight tests (bCamara: the line towards a camera, with the floor
// rule only, covered from the start when the start sector is covered).
void RecorreVision(const TVector3& a, const TVector3& b, CSector* pSector, bool bCamara, TVision& r) {
  CTraceLine tl;
  if (tl.Inicia(a, b, pSector)) {
    // An untraceable start counts as stopped, with a null sector and bBorde clear.
    r.bParado = true;
    return;
  }
  const float dzReal = b.z - a.z;
  // Tiny differences in height count as level for the floor rule, while dzReal keeps the true
  // slope for the intersections after the walk.
  const float dz = std::fabs(dzReal) < 0.0001f ? 0.0f : dzReal;
  const bool bSube = a.z < b.z, bBaja = a.z > b.z;
  // A rising line that starts under a covering must be tested against it too, not only one that
  // enters a covered sector on its way.
  bool bCubierto = (bCamara || bSube) && pSector->EsCubierto();
  // EsDoble sectors met on the way down, tested once the walk is over. Eight fit on the stack; the
  // ninth moves the list to a heap block of 16, then 32 and so on. The block is freed on the last
  // line, so nothing in between may return early.
  CSector* aDobles[8];
  uint32_t nDobles = 0;
  CSector** pDobles = aDobles;
  uint32_t nCapacidad = 8;
  auto recuerda = [&](CSector* s) {
    if (nDobles == nCapacidad) {
      CSector** p = new (std::nothrow) CSector*[nCapacidad * 2];
      if (!p) return;  // without memory the line is tested against the sectors kept so far
      for (uint32_t i = 0; i < nDobles; ++i) p[i] = pDobles[i];
      if (pDobles != aDobles) delete[] pDobles;
      pDobles = p;
      nCapacidad *= 2;
    }
    pDobles[nDobles++] = s;
  };
  // The loop sees only sectors being entered, so the start sector is added by hand.
  if (!bCamara && bBaja && pSector->EsDoble()) recuerda(pSector);
  bool bCruce = false;
  while (tl.AvanzaMultinivel()) {
    CSector* s = tl.m_pSector;
    const CSector* pAnterior = tl.m_pSectorAnterior;
    // An OCLUSOR sector stops sight whatever its floor height. The camera line skips this test and
    // the fence heights below.
    if (!bCamara && s->EsOclusor()) {
      bCruce = true;
      break;
    }
    TVector2 x;
    tl.PuntoActual(&x);
    float hAnterior = Altura(pAnterior, x), hNuevo = Altura(s, x);
    if (!bCamara) {
      if (pAnterior->EsVallaOclusora()) hAnterior += ALTURA_VALLA_OCLUSORA;
      if (s->EsVallaOclusora()) hNuevo += ALTURA_VALLA_OCLUSORA;
    }
    // Uses the higher of the two floors, raised by any fence, at the point where the side is
    // crossed.
    if (BajoSuelo(tl.m_fT, dz, a.z, hAnterior, hNuevo)) {
      bCruce = true;
      break;
    }
    if ((bCamara || bSube) && s->EsCubierto()) bCubierto = true;
    if (!bCamara && bBaja && s->EsDoble()) recuerda(s);
  }
  if (bCruce || tl.m_bBloqueado) {
    r.bParado = true;
    r.bBorde = !bCruce;
    r.pSector = bCruce ? tl.m_pSectorAnterior : tl.m_pSector;
    tl.PuntoAntesDeSalir(&r.vPunto);
    r.pLado = tl.m_pLadoSalida;
  } else {
    r.pSector = tl.m_pSector;
    const TVector3 d{b.x - a.x, b.y - a.y, dzReal};
    // Both late checks need a walk that reached its end. A hit on a covering skips the EsDoble
    // floors, which would otherwise overwrite its result.
    if (!(bCubierto && PruebaCubiertos(a, d, pSector, r))) {
      // Raising the end by 0.1 keeps a line that ends on a floor from being stopped by it. From
      // a.z = 10 to b.z = 0 with a flat floor at 0, the drop becomes 9.9 and the floor is met at
      // 10 / 9.9, about 1.01, past the end.
      const TVector3 dDobles{d.x, d.y, dzReal + 0.1f};
      for (uint32_t i = 0; i < nDobles; ++i) {
        TVector3 q;
        const float t = InterseccionRayoSueloSector(a, dDobles, pDobles[i], &q);
        if (t >= 0.0f && t < 1.0f) {
          r = {true, false, pDobles[i], q, nullptr};
          break;
        }
      }
    }
  }
  if (pDobles != aDobles) delete[] pDobles;
}

}  // namespace

// ---- plain tests ----

bool TrazaLineaTransitable(const TVector3& a, const TVector3& b, CSector* pSector, float fLimSubida, float fLimBajada,
                           CSector** ppSector, TVector3* pPunto) {
  return PruebaPlana(a, b, pSector, ppSector, pPunto, nullptr, [&](const CTraceLine& tl) {
    return !tl.m_pSector->EsTransitable() || SaltoExcesivo(tl.m_pLadoSalida, fLimSubida, fLimBajada);
  });
}

// Here fnPredicado takes the place of EsTransitable instead of adding to it, so a null predicate
// leaves only the jump limits.
bool TrazaLineaTransitableFiltrada(const TVector3& a, const TVector3& b, CSector* pSector, float fLimSubida,
                                   float fLimBajada, TPredicadoSector fnPredicado, CSector** ppSector,
                                   TVector3* pPunto, CLadoSector** ppLado) {
  return PruebaPlana(a, b, pSector, ppSector, pPunto, ppLado, [&](const CTraceLine& tl) {
    return (fnPredicado && !fnPredicado(tl.m_pSector)) || SaltoExcesivo(tl.m_pLadoSalida, fLimSubida, fLimBajada);
  });
}

bool TrazaLineaFlags(const TVector3& a, const TVector3& b, CSector* pSector, uint32_t uRequeridos,
                     uint32_t uProhibidos, CSector** ppSector, TVector3* pPunto) {
  return PruebaPlana(a, b, pSector, ppSector, pPunto, nullptr, [&](const CTraceLine& tl) {
    const uint32_t f = tl.m_pSector->m_uFlags;
    // All required bits and no forbidden one: with uRequeridos 5 and uProhibidos 8, flags 7 pass,
    // flags 4 lack a required bit and flags 13 carry the forbidden one.
    return (f & uRequeridos) != uRequeridos || (f & uProhibidos) != 0;
  });
}

bool TrazaLineaSimple(const TVector3& a, const TVector3& b, CSector* pSector, CSector** ppSector, TVector3* pPunto,
                      CLadoSector** ppLado) {
  return PruebaPlana(a, b, pSector, ppSector, pPunto, ppLado, [](const CTraceLine&) { return false; });
}

// Doesn't go through PruebaPlana because a stop reports the walk's current point, PuntoActual3D,
// rather than the adjusted previous one.
bool TrazaLineaFiltrada(const TVector3& a, const TVector3& b, CSector* pSector, TPredicadoSector fnPredicado,
                        CSector** ppSector, TVector3* pPunto, CLadoSector** ppLado) {
  CTraceLine tl;
  if (tl.Inicia(a, b, pSector)) {
    Pon<CSector*>(ppSector, nullptr);
    return false;
  }
  if (Camina(tl, [&](const CTraceLine& t) { return fnPredicado && !fnPredicado(t.m_pSector); })) {
    Pon(ppSector, tl.m_pSector);
    return true;
  }
  Pon(ppSector, tl.m_pSectorAnterior ? tl.m_pSectorAnterior : pSector);
  if (pPunto) tl.PuntoActual3D(pPunto);
  Pon(ppLado, tl.m_pLadoSalida);
  return false;
}

// Ends with success as soon as pObjetivo is crossed, without going on to b. A walk that gets to b
// without meeting it, or with a null pObjetivo, also returns true, so pAlcanzado has to be read to
// tell the two apart.
bool TrazaLineaHastaLado(const TVector3& a, const TVector3& b, CSector* pSector, float fLimSubida, float fLimBajada,
                         const CLadoSector* pObjetivo, bool* pAlcanzado, CSector** ppSector, TVector3* pPunto) {
  Pon(pAlcanzado, false);
  CTraceLine tl;
  if (tl.Inicia(a, b, pSector)) {
    Pon<CSector*>(ppSector, nullptr);
    return false;
  }
  while (tl.Avanza()) {
    const CLadoSector* l = tl.m_pLadoSalida;
    // Comes before the target check, so a target side with too big a jump, or with a closed sector
    // behind it, is a stop and not a success.
    if (!tl.m_pSector->EsTransitable() || SaltoExcesivo(l, fLimSubida, fLimBajada))
      return Parada(tl, pSector, ppSector, pPunto, nullptr);
    // A side and its m_pGemelo are the same target, whichever of the two the walk left by.
    if (pObjetivo && (l == pObjetivo || l->m_pGemelo == pObjetivo)) {
      Pon(pAlcanzado, true);
      Pon(ppSector, tl.m_pSector);
      if (pPunto) {
        TVector2 q;
        tl.PuntoOCentro(&q, {b.x, b.y});
        *pPunto = {q.x, q.y, Altura(tl.m_pSector, q)};
      }
      return true;
    }
  }
  if (tl.m_bBloqueado) return Parada(tl, pSector, ppSector, pPunto, nullptr);
  Pon(ppSector, tl.m_pSector);
  return true;
}

// Passes over sectors that are not EsTransitable and stops at the first entered one that is,
// giving the side and parameter of that crossing. True means that none was entered before the end,
// with the outputs still null and 1. A start refused by Inicia2D leaves the same outputs but
// returns false.
bool BuscaUltimoSectorTransitable(const TVector2& a, const TVector2& b, CSector* pSector, CLadoSector** ppLado,
                                  float* pT) {
  Pon<CLadoSector*>(ppLado, nullptr);
  Pon(pT, 1.0f);
  CTraceLine tl;
  if (tl.Inicia2D(a, b, pSector)) return false;
  while (tl.Avanza()) {
    if (tl.m_pSector->EsTransitable()) {
      Pon(ppLado, tl.m_pLadoSalida);
      Pon(pT, tl.m_fT);
      return false;
    }
  }
  if (tl.m_bBloqueado) {
    Pon(ppLado, tl.m_pLadoSalida);
    Pon(pT, tl.m_fT);
    return false;
  }
  return true;
}

// Remembers the first refused side but keeps walking, because ppSector wants the sector at the end
// of the line, beyond the obstacle. False with a null ppLado means the border or a failed start,
// with nothing refused on the way.
bool PrimerLadoBloqueante(const TVector2& a, const TVector2& b, CSector* pSector, float fLimSubida, float fLimBajada,
                          CLadoSector** ppLado, CSector** ppSector) {
  Pon<CLadoSector*>(ppLado, nullptr);
  Pon<CSector*>(ppSector, nullptr);
  CTraceLine tl;
  if (tl.Inicia2D(a, b, pSector)) return false;
  CLadoSector* pPrimero = nullptr;
  while (tl.Avanza())
    if (!pPrimero &&
        (!tl.m_pSector->EsTransitable() || SaltoExcesivo(tl.m_pLadoSalida, fLimSubida, fLimBajada)))
      pPrimero = tl.m_pLadoSalida;
  Pon(ppLado, pPrimero);
  Pon(ppSector, tl.m_bBloqueado ? nullptr : tl.m_pSector);
  return !pPrimero && !tl.m_bBloqueado;
}

bool TrazaLineaMovilidad(const TVector3& a, const TVector3& b, CSector* pSector, int32_t iMovilidad,
                         CSector** ppSector, TVector3* pPunto) {
  // Only the mobility type counts here: no conditions or predicate, and none of the element and
  // end height checks that Mueve makes.
  const TContextoMovilidad c{iMovilidad, nullptr, nullptr, false};
  const TParamsMovilidad* p = GetParamsMovilidad(iMovilidad < 0 || iMovilidad >= NUM_TIPOS_MOVILIDAD ? 0 : iMovilidad);
  return PruebaPlana(a, b, pSector, ppSector, pPunto, nullptr, [&](const CTraceLine& tl) {
    return !SectorMovilidad(tl.m_pSector, &c) || SaltoExcesivo(tl.m_pLadoSalida, p->fSubida, p->fBajada);
  });
}

// ---- movement tests ----

bool TrazaLineaMovimiento(const TVector3& a, const TVector3& b, CSector* pSector, int32_t iMovilidad,
                          CSector** ppSector, TVector3* pPunto, const TCondicionesSector* pCondiciones,
                          const IBicho* pMovil) {
  const TContextoMovilidad c{iMovilidad, pCondiciones, nullptr, false};
  return Mueve(MovimientoDeMovilidad(iMovilidad, &c, pMovil), a, b, pSector, {ppSector, pPunto, nullptr, nullptr});
}

bool TrazaLineaMovimientoFiltrada(const TVector3& a, const TVector3& b, CSector* pSector, int32_t iMovilidad,
                                  TPredicadoSector fnPredicado, CSector** ppSector, TVector3* pPunto,
                                  TVector3* pPuntoCruce, const TCondicionesSector* pCondiciones,
                                  CLadoSector** ppLado, const IBicho* pMovil, bool bPermiteFueraMapa) {
  const TContextoMovilidad c{iMovilidad, pCondiciones, fnPredicado, bPermiteFueraMapa};
  return Mueve(MovimientoDeMovilidad(iMovilidad, &c, pMovil), a, b, pSector, {ppSector, pPunto, pPuntoCruce, ppLado});
}

bool CMapaSectores::TrazaLineaMovimientoEnZona(int32_t iZona, int32_t iMovilidad, const TVector3& a,
                                               const TVector3& b, CSector* pSector, CSector** ppSector,
                                               TVector3* pPunto, const TCondicionesSector* pCondiciones,
                                               const IBicho* pMovil) const {
  // TMovimiento has room for one context pointer, so the mobility context is nested beside the
  // zone. The lambda below captures nothing, since fnSector is a plain function pointer, and gets
  // both through this struct.
  struct TContexto {
    TContextoMovilidad movilidad;
    int32_t iZona;
  } c{{iMovilidad, pCondiciones, nullptr, false}, iZona};
  TMovimiento m = MovimientoDeMovilidad(iMovilidad, &c.movilidad, pMovil);
  m.pContexto = &c;
  m.fnSector = [](const CSector* s, const void* p) {
    const auto* c = static_cast<const TContexto*>(p);
    // A negative zone refuses every sector and is caught before the cast to unsigned.
    return c->iZona >= 0 && s->EnZona(uint32_t(c->iZona)) && SectorMovilidad(s, &c->movilidad);
  };
  // Without this a line could begin outside the zone, since only entered sectors are tested
  // otherwise.
  m.bPruebaInicio = true;
  return Mueve(m, a, b, pSector, {ppSector, pPunto, nullptr, nullptr});
}

bool TrazaLineaMovimientoIntendencia(bool (*fnEnFila)(const CSector*, int32_t), int32_t iFila, int32_t iMovilidad,
                                     const TVector3& a, const TVector3& b, CSector* pSector, CSector** ppSector,
                                     TVector3* pPunto, const TCondicionesSector* pCondiciones, const IBicho* pMovil) {
  struct TContexto {
    TContextoMovilidad movilidad;
    bool (*fnEnFila)(const CSector*, int32_t);
    int32_t iFila;
  } c{{iMovilidad, pCondiciones, nullptr, false}, fnEnFila, iFila};
  TMovimiento m = MovimientoDeMovilidad(iMovilidad, &c.movilidad, pMovil);
  m.pContexto = &c;
  m.fnSector = [](const CSector* s, const void* p) {
    const auto* c = static_cast<const TContexto*>(p);
    // A null fnEnFila refuses every sector, the start included.
    return c->fnEnFila && c->fnEnFila(s, c->iFila) && SectorMovilidad(s, &c->movilidad);
  };
  m.bPruebaInicio = true;
  // Unlike the zone test, the end height matters only when the last sector is EsDoble.
  m.bAlturaSoloDoble = true;
  return Mueve(m, a, b, pSector, {ppSector, pPunto, nullptr, nullptr});
}

namespace {
struct TContextoPredicado {
  TPredicadoSector fn;
};

bool SectorPredicado(const CSector* s, const void* p) {
  const TPredicadoSector fn = static_cast<const TContextoPredicado*>(p)->fn;
  return !fn || fn(s);
}

// Leaves mobility types out: the caller's predicate and limits decide. bChocables keeps its
// default, so elements still stop the line.
TMovimiento MovimientoChocables(float fSubida, float fBajada, const TContextoPredicado* pContexto) {
  TMovimiento m;
  m.fSubida = fSubida;
  m.fBajada = fBajada;
  m.fnSector = SectorPredicado;
  m.pContexto = pContexto;
  return m;
}
}  // namespace

bool TrazaLineaChocables(const TVector3& a, const TVector3& b, CSector* pSector, float fLimSubida, float fLimBajada,
                         TPredicadoSector fnPredicado, CSector** ppSector, TVector3* pPunto, CLadoSector** ppLado,
                         const IBicho* pMovil) {
  const TContextoPredicado c{fnPredicado};
  TMovimiento m = MovimientoChocables(fLimSubida, fLimBajada, &c);
  m.pMovil = pMovil;
  return Mueve(m, a, b, pSector, {ppSector, pPunto, nullptr, ppLado});
}

bool TrazaLineaChocablesEntrada(const TVector3& a, const TVector3& b, CSector* pSector, float fLimSubida,
                                float fLimBajada, TPredicadoSector fnPredicado, CSector** ppSector, TVector3* pPunto,
                                CLadoSector** ppLado, const CElementoChocable* pExcluido) {
  const TContextoPredicado c{fnPredicado};
  TMovimiento m = MovimientoChocables(fLimSubida, fLimBajada, &c);
  // Leaves out one element, matched by value, where TrazaLineaChocables leaves out the elements of
  // a creature.
  m.pExcluida = pExcluido;
  return Mueve(m, a, b, pSector, {ppSector, pPunto, nullptr, ppLado});
}

// Serves as the predicate of TrazaLineaVehiculo, so it judges the sectors entered and not the one
// the vehicle starts in.
bool EsSectorDeVehiculo(const CSector* s) {
  return s->EsTransitable() && !s->EsAcuatico() && !s->DejaHuellas() && !s->EsAlambrada();
}

bool TrazaLineaVehiculo(const TVector3& a, const TVector3& b, CSector* pSector, float fLimSubida, float fLimBajada,
                        CSector** ppSector, TVector3* pPunto, const IBicho* pMovil) {
  return TrazaLineaChocables(a, b, pSector, fLimSubida, fLimBajada, EsSectorDeVehiculo, ppSector, pPunto, nullptr,
                             pMovil);
}

// Gives the nearest crossing with the elements listed in the current sector, as a parameter of the
// whole segment, or SIN_CHOQUE. ppEntrada receives the list's own pointer, not a copy, and null
// when nothing is hit.
float ChocablesEnSector(const CTraceLine& tl, const CElementoChocable** ppEntrada, const IBicho* pExcluido,
                        const CElementoChocable* pEntradaExcluida) {
  Pon<const CElementoChocable*>(ppEntrada, nullptr);
  const CSector* s = tl.m_pSector;
  if (!s || !s->m_pChocables) return SIN_CHOQUE;
  // The part of the segment inside this sector: from where the walk entered it to where it leaves
  // it (the end when it lies inside).
  CLadoSector* pLado = nullptr;
  float fFin = DistanciaASalidaSector(s, {tl.m_vOrigen.x, tl.m_vOrigen.y}, {tl.m_fDx, tl.m_fDy}, &pLado);
  if (!pLado || fFin > 1.0f) fFin = 1.0f;
  const float fInicio = std::min(tl.m_fT, 1.0f);
  float fMejor = SIN_CHOQUE;
  for (auto* n = s->m_pChocables->Primero(); n; n = s->m_pChocables->Siguiente(n)) {
    const CElementoChocable* e = n->m_Elemento;
    if ((pEntradaExcluida && *e == *pEntradaExcluida) || (pExcluido && e->GetBicho() == pExcluido)) continue;
    const float h = DistanciaAChocable(tl, *e);
    // For a sector entered at 0.4 and left at 0.7, a crossing at 0.8 is ignored even though the
    // element is listed here. On equal distances the first listed element stays.
    if (h >= fInicio && h <= fFin && h < fMejor) {
      fMejor = h;
      Pon(ppEntrada, e);
    }
  }
  return fMejor;
}

float DistanciaAChocable(const CTraceLine& tl, const CElementoChocable& entrada) {
  const CVolumenColision* v = entrada.GetVolColision();
  // An element without a volume cannot stop the line.
  if (!v) return SIN_CHOQUE;
  float t[2];
  TCruceArista aristas[2];
  // The nearer crossing; a segment wholly inside gives 0.
  const int32_t n = CruceSegmentoVolumen({tl.m_vOrigen.x, tl.m_vOrigen.y}, {tl.m_fDx, tl.m_fDy}, *v,
                                         entrada.GetPosicionConSector(), entrada.GetAngulo(), t, aristas);
  return n == CRUCE_NINGUNO ? SIN_CHOQUE : t[0];
}

// ---- floor tests ----

bool ChocaLineaConSuelo(const TVector3& a, const TVector3& b, CSector* pSector, CSector** ppSector, TVector3* pPunto,
                        CLadoSector** ppLado) {
  CTraceLine tl;
  if (tl.Inicia(a, b, pSector)) {
    Pon<CSector*>(ppSector, nullptr);
    return false;
  }
  const float dzReal = b.z - a.z;
  const float dz = std::fabs(dzReal) < 0.0001f ? 0.0f : dzReal;
  const TVector3 d{b.x - a.x, b.y - a.y, dzReal};
  // Where the line meets the plane of a sector's floor, or the end's XY when there is no cut. The
  // height is read from the floor, so the point lies on it either way.
  auto encuentroSuelo = [&](const CSector* s) {
    const float t = InterseccionRayoPlano(a, d, s);
    const TVector2 q = t == SIN_CORTE ? TVector2{b.x, b.y} : TVector2{a.x + t * d.x, a.y + t * d.y};
    return TVector3{q.x, q.y, Altura(s, q)};
  };
  while (tl.Avanza()) {
    TVector2 x;
    tl.PuntoActual(&x);
    const CSector* pAnterior = tl.m_pSectorAnterior;
    const float hAnterior = Altura(pAnterior, x), hNuevo = Altura(tl.m_pSector, x);
    if (!BajoSuelo(tl.m_fT, dz, a.z, hAnterior, hNuevo)) continue;
    Pon(ppSector, tl.m_pSectorAnterior);
    // Tells a wall from a floor. With a.z = 10, dz = -10 and t = 0.6 the line is at 4. Over a
    // previous floor of 2 and a new one of 6 it hits the step, so the side is reported. Under a
    // previous floor of 5 it had already gone through that floor, so the meeting point is given
    // with no side.
    if (!(hAnterior > a.z + tl.m_fT * dz)) {
      if (pPunto) tl.PuntoAntesDeSalir(pPunto);
      Pon(ppLado, tl.m_pLadoSalida);
    } else {
      Pon(pPunto, encuentroSuelo(pAnterior));
      Pon<CLadoSector*>(ppLado, nullptr);
    }
    return false;
  }
  if (tl.m_bBloqueado) {
    Pon(ppSector, tl.m_pSector);
    if (pPunto) tl.PuntoAntesDeSalir(pPunto);
    Pon(ppLado, tl.m_pLadoSalida);
    return false;
  }
  CSector* pUltimo = tl.m_pSector;
  Pon(ppSector, pUltimo);
  Pon<CLadoSector*>(ppLado, nullptr);
  // A segment of zero length is not held against the floor at its end.
  const bool bDistintos = a.x != b.x || a.y != b.y || a.z != b.z;
  if (bDistintos && pUltimo->GetAltura(b.x, b.y) > b.z) {
    Pon(pPunto, encuentroSuelo(pUltimo));
    return false;
  }
  // Unlike the plain tests, success writes the point too, which is the end itself.
  Pon(pPunto, b);
  return true;
}

bool TrazaLineaTransitable3D(const TVector3& a, const TVector3& b, CSector* pSector, CSector** ppSector,
                             TVector3* pPunto, CLadoSector** ppLado) {
  CTraceLine tl;
  if (tl.Inicia(a, b, pSector)) {
    Pon<CSector*>(ppSector, nullptr);
    return false;
  }
  const float dz = std::fabs(b.z - a.z) < 0.0001f ? 0.0f : b.z - a.z;
  bool bParado = false;
  while (!bParado && tl.Avanza()) {
    TVector2 x;
    tl.PuntoActual(&x);
    // No jump limits here: a step stops the line only when it rises above the line's height at the
    // crossing.
    bParado = !tl.m_pSector->EsTransitable() ||
              BajoSuelo(tl.m_fT, dz, a.z, Altura(tl.m_pSectorAnterior, x), Altura(tl.m_pSector, x));
  }
  if (bParado || tl.m_bBloqueado) {
    Pon(ppSector, tl.m_pSectorAnterior ? tl.m_pSectorAnterior : pSector);
    if (pPunto) tl.PuntoAntesDeSalir(pPunto);
    Pon(ppLado, tl.m_pLadoSalida);
    return false;
  }
  Pon(ppSector, tl.m_pSector);
  return true;
}

bool ChocaLineaConEscalon(const TVector3& a, const TVector3& b, CSector* pSector, CSector** ppSector,
                          TVector3* pPunto, bool* pBloqueado) {
  Pon(pBloqueado, false);
  CTraceLine tl;
  if (tl.Inicia(a, b, pSector)) {
    Pon<CSector*>(ppSector, nullptr);
    return false;
  }
  // The lowest float, so the first crossing with t above 0 always replaces it.
  float fMaxSubida = -3.4028235e38f, fSueloMax = 0.0f;
  TVector2 vCruce{0, 0};
  CSector* pSectorCruce = nullptr;
  bool bParado = false;
  while (tl.Avanza()) {
    TVector2 x;
    tl.PuntoActual(&x);
    const float hAnterior = Altura(tl.m_pSectorAnterior, x), hNuevo = Altura(tl.m_pSector, x);
    // The division below needs t other than 0. Here a higher new floor stops the walk at once, and
    // a level or lower one is passed over.
    if (tl.m_fT == 0.0f) {
      if (hNuevo > hAnterior) {
        bParado = true;
        break;
      }
      continue;
    }
    const float hMax = hAnterior > hNuevo ? hAnterior : hNuevo;
    // The rise over the whole segment needed to clear this floor, which makes crossings at
    // different distances comparable. From a.z = 0, a floor of 4 at t = 0.5 needs 8 and one of 6
    // at t = 0.9 about 6.7, so the nearer, lower step decides.
    const float fSubida = (hMax - a.z) / tl.m_fT;
    if (fSubida > fMaxSubida) {
      fMaxSubida = fSubida;
      vCruce = x;
      pSectorCruce = tl.m_pSector;
      fSueloMax = hMax;
    }
  }
  bParado = bParado || tl.m_bBloqueado;
  // Only a rise greater than the one needed clears the steps; an equal one is blocked. With no
  // step recorded, the result depends on bParado alone.
  if (b.z - a.z > fMaxSubida || !pSectorCruce) {
    if (bParado) {
      Pon(ppSector, tl.m_pSectorAnterior ? tl.m_pSectorAnterior : pSector);
      if (pPunto) tl.PuntoAntesDeSalir(pPunto);
    } else {
      Pon(ppSector, tl.m_pSector);
      Pon(pPunto, b);
    }
    return !bParado;
  }
  pSectorCruce->AcercaAlCentro(vCruce);
  const float hSuelo = Altura(pSectorCruce, vCruce);
  Pon(ppSector, pSectorCruce);
  // The height is read again after AcercaAlCentro has adjusted the point, and the higher value is
  // kept so that the point is not below the step's top.
  Pon(pPunto, TVector3{vCruce.x, vCruce.y, hSuelo > fSueloMax ? hSuelo : fSueloMax});
  // Set for a step only. False with this flag clear means the border, a higher floor at t = 0 or a
  // failed start.
  Pon(pBloqueado, true);
  return false;
}

bool SegmentoSinSubidas(const TVector3& a, const TVector3& b, CSector* pSector, float fAltura) {
  CTraceLine tl;
  if (tl.Inicia(a, b, pSector)) return false;
  while (tl.Avanza()) {
    TVector2 x;
    tl.PuntoActual(&x);
    TVector3 q;
    tl.PuntoDentroSector(&q);
    const float hNuevo = tl.m_pSector->GetAltura(q.x, q.y);
    // A rise counts only if the floor steps up at the crossing, lies above the point inside the
    // sector and differs from a.z by more than fAltura: with a.z = 10 and fAltura = 3, a floor of
    // 12 is tolerated. The border is no rise, so a walk that ends there returns true.
    if (hNuevo > Altura(tl.m_pSectorAnterior, x) && hNuevo > q.z && std::fabs(hNuevo - a.z) > fAltura) return false;
  }
  return true;
}

// ---- tests with drops ----

bool TrazaHastaSector(const TVector3& a, const TVector3& b, CSector* pSector, const CSector* pObjetivo,
                      TVector3* pPuntoCaida, CSector** ppSectorCaida) {
  CTraceLine tl;
  if (tl.Inicia(a, b, pSector)) return false;
  bool bLibre = true;
  while (tl.AvanzaMultinivel()) {
    const CLadoSector* l = tl.m_pLadoSalida;
    // A side without a neighbour is taken as a drop and needs no twin; otherwise the side must
    // have a twin that points back to it.
    const bool bCaida = !l->m_pVecino;
    if (tl.m_pSector->EsHastaTecho() || (!bCaida && (!l->m_pGemelo || l->m_pGemelo->m_pGemelo != l))) {
      bLibre = false;
      break;
    }
  }
  // Written for a failed walk too, so the caller can see the level change recorded so far. Success
  // needs the walk to end in pObjetivo itself.
  Pon(pPuntoCaida, tl.m_vPuntoCambioNivel);
  Pon(ppSectorCaida, tl.m_pSectorCambioNivel);
  return bLibre && !tl.m_bBloqueado && tl.m_pSector == pObjetivo;
}

bool SegmentoLibre(const TVector3& a, const TVector3& b, CSector* pSector) {
  TVision r;
  RecorreVision(a, b, pSector, false, r);
  return !r.bParado;
}

// ppSector is written for both results, the point and side only when the line is stopped. The
// coverings tested are those of pSector's map.
bool CMapaSectores::LineaDeVision(const TVector3& a, const TVector3& b, CSector* pSector, CSector** ppSector,
                                  TVector3* pPunto, CLadoSector** ppLado) const {
  TVision r;
  RecorreVision(a, b, pSector, false, r);
  Pon(ppSector, r.pSector);
  if (r.bParado) {
    Pon(pPunto, r.vPunto);
    Pon(ppLado, r.pLado);
  }
  return !r.bParado;
}

// Simpler than the sight walk: it uses Avanza, has its own occluder flag and ignores fence
// heights. Coverings are tested after entering a covered sector whether the line rises or falls,
// but a covered start sector alone does not trigger that.
bool CMapaSectores::LineaExplosion(const TVector3& a, const TVector3& b, CSector* pSector, CSector** ppSector,
                                   TVector3* pPunto) const {
  CTraceLine tl;
  if (tl.Inicia(a, b, pSector)) {
    Pon<CSector*>(ppSector, nullptr);
    return false;
  }
  const float dz = b.z - a.z;
  bool bCubierto = false, bParado = false;
  while (tl.Avanza()) {
    CSector* s = tl.m_pSector;
    TVector2 x;
    tl.PuntoActual(&x);
    if (s->EsOclusorExplosiones() || BajoSuelo(tl.m_fT, dz, a.z, Altura(tl.m_pSectorAnterior, x), Altura(s, x))) {
      bParado = true;
      break;
    }
    if (s->EsCubierto()) bCubierto = true;
  }
  if (bParado || tl.m_bBloqueado) {
    Pon(ppSector, bParado ? tl.m_pSectorAnterior : tl.m_pSector);
    if (pPunto) tl.PuntoActual3D(pPunto);
    return false;
  }
  Pon(ppSector, tl.m_pSector);
  if (bCubierto) {
    const TVector3 d{b.x - a.x, b.y - a.y, dz};
    for (uint32_t i = 0; i < pSector->m_pMapa->m_nSectores2; ++i) {
      CSector* s = &pSector->m_pMapa->m_pSectores2[i];
      TVector3 q;
      const float t = InterseccionRayoSueloSector(a, d, s, &q);
      // Here t = 1 counts, so an end lying on one of these floors is stopped, and the start sector
      // is not skipped.
      if (t >= 0.0f && t <= 1.0f) {
        Pon(ppSector, s);
        Pon(pPunto, q);
        return false;
      }
    }
  }
  return true;
}

bool LineaHaciaCamara(const TVector3& p, float fCosRot, float fSinRot, float fCosInc, float fSinInc,
                      CSector* pSector) {
  if (!pSector) return false;
  // Towards the camera: against the view direction, up the inclination.
  const TVector3 d{fSinRot * fCosInc, -fCosRot * fCosInc, fSinInc};
  const CMapaSectores* pMapa = pSector->m_pMapa;
  const float fAltura = pMapa->m_fZMax + 100.0f - p.z;
  float k;
  if (d.z > 1e-6f) {
    // Puts the far end 100 units above the map's top. With m_fZMax = 200, p.z = 50 and d.z = 0.5,
    // k = 250 / 0.5 = 500 and the end's z is 300. A point already that high gets k = 0.
    k = fAltura > 0.0f ? fAltura / d.z : 0.0f;
  } else {
    const float dx = pMapa->m_fXMax - pMapa->m_fXMin, dy = pMapa->m_fYMax - pMapa->m_fYMin;
    // With almost no upward slope the division would explode. Width plus depth is at least the
    // diagonal, 700 against 500 on a map of 300 by 400, so a level line runs out past the border.
    k = dx + dy;
  }
  const TVector3 b{p.x + k * d.x, p.y + k * d.y, p.z + k * d.z};
  TVision r;
  RecorreVision(p, b, pSector, true, r);
  // Leaving the map counts as free, since nothing on it stood in the way. A failed start has
  // bBorde clear and gives false.
  return !r.bParado || r.bBorde;
}

bool LineaHaciaCamaraAngulos(const TVector3& p, uint32_t uRotacion, uint32_t uInclinacion, CSector* pSector) {
  // Worked out in double and narrowed to float only for the call.
  const double r = det::radians_from_angle(uRotacion), i = det::radians_from_angle(uInclinacion);
  return LineaHaciaCamara(p, float(det::cos(r)), float(det::sin(r)), float(det::cos(i)), float(det::sin(i)), pSector);
}

bool LineaHaciaCamaraDesdeCamara(const TVector3& p, const GECamara& camara, CSector* pSector) {
  // Takes the values from the camera instead of computing them from angles. Their order must stay
  // cosine and sine of the rotation, then cosine and sine of the inclination.
  return LineaHaciaCamara(p, camara.m0, camara.m1, -camara.m8, -camara.m5, pSector);
}
