// The facade's walks for climbing units, over its map: round rectangles, to a side or corner, up to
// the top edge and its element, back onto the face; and the element a unit on top gets onto.
#include <cmath>
#include <cstdlib>

#include "Juego/Geometria/Fachada.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/ServiciosComponentes.h"
#include "Utils/Geometria.h"
#include "Base/Distancias.h"

namespace {

// Answers climbing units' questions in world coordinates: a position is projected onto the map,
// walked there in u and v, and turned back with AMundo, which sets it 12 units in front of the
// face. A walk that ends on an upper edge looks up the element on it, and DescensoElemento lowers
// the point to suit the element and the unit. ElementoEnCruce bypasses the map and cuts the
// facade's own vertices in plan. Upper edge i joins vertices i + 2 and i + 3, so n vertices give n
// - 3 upper edges.
constexpr uint32_t k30Grados = 0x15555555u;  // truncate(2^32 / 12)

TVector3 Unitario3(const TVector3& a, const TVector3& b) {
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  // Coincident points give a zero vector, so Plantado then moves only along the normal.
  const float l = std::sqrt(dx * dx + dy * dy + dz * dz);
  return l > 0.0f ? TVector3{dx / l, dy / l, dz / l} : TVector3{0, 0, 0};
}

// w moved 12 along the unit outward normal and 12 along the unit direction from a to b.
TVector3 Plantado(const TVector3& w, const TVector2& n, const TVector3& a, const TVector3& b) {
  const TVector3 d = Unitario3(a, b);
  return {w.x + 12.0f * n.x + 12.0f * d.x, w.y + 12.0f * n.y + 12.0f * d.y, w.z + 12.0f * d.z};
}

// A global sequence id, looked up by name once the lookup service is there and kept (-1: none).
int32_t Secuencia(const char* szNombre, int32_t& iId) {
  // -2 means not asked yet, and is kept while the service is absent so that a later call tries
  // again; -1 is a final answer and is not looked up twice.
  if (iId == -2 && g_ServiciosComponentes.fnBuscaSecuencia) iId = g_ServiciosComponentes.fnBuscaSecuencia(szNombre, true);
  return iId;
}

}  // namespace

float Fachada::DescensoElemento(const TElemento& e, const CBicho* pBicho) {
  switch (e.iTipo) {
    case ELEM_VALLA: {
      static int32_t s_iEncaramarse = -2, s_iSalMuro = -2;
      const int32_t iEncaramarse = Secuencia("FACHADA_ENCARAMARSE_A_VALLA", s_iEncaramarse);
      const int32_t iSalMuro = Secuencia("SAL_MURO_POR_VALLA", s_iSalMuro);
      const bool bEncarama = pBicho && iEncaramarse >= 0 && pBicho->Anim_TieneSecuencia(iEncaramarse);
      const bool bSaltaMuro = pBicho && iSalMuro >= 0 && pBicho->Anim_TieneSecuencia(iSalMuro);
      // The larger drop needs a unit that has the wall sequence and lacks the climbing one; a null
      // unit, or one with neither, gets 33.
      return bEncarama || !bSaltaMuro ? 33.0f : 66.44f;
    }
    case ELEM_CANALON:
      // The drop is the unit's whole collision height, or nothing when there is no unit or volume.
      return pBicho && pBicho->m_pVolColision ? pBicho->m_pVolColision->m_fAltura : 0.0f;
    case ELEM_SALIDA:
      return 44.29f;
    default:
      return 0.0f;
  }
}

int32_t Fachada::PuntoParcial(const TVector3& desde, const TVector3& hasta, TVector3& salida) const {
  if (!m_pMapa) return 1;
  TVector2 a{0, 0}, b{0, 0}, parcial{0, 0};
  m_pMapa->DistanciaABase(desde, a.x, a.y);
  m_pMapa->DistanciaABase(hasta, b.x, b.y);
  const int32_t r = m_pMapa->CalcPuntoParcial(a, b, parcial);
  // A free way leads to the destination's own climbing position: the map's coordinates are
  // clamped to the base, and a corner's approach point stands beyond its end.
  if (r == 0 && !m_pMapa->PrimerRectangulo(a, b, nullptr, 0.0f) && !m_pMapa->RectanguloEnPunto(a) &&
      !m_pMapa->RectanguloEnPunto(b)) {
    // The null from PrimerRectangulo alone would also cover ends inside a rectangle, hence the two
    // extra tests before the unclamped destination is used.
    float u = 0, v = 0;
    m_pMapa->ProyeccionLibre(hasta, u, v);
    m_pMapa->AMundo(u, v, salida);
    return 0;
  }
  // After a failed search parcial is the clamped destination, so salida is filled in even when 1
  // is returned.
  m_pMapa->AMundo(parcial.x, parcial.y, salida);
  return r;
}

int32_t Fachada::BuscaEsquina(const TVector3* p, bool bDerecha, TVector3* pPunto, TVector3* pPunto2,
                              Fachada** ppVecina, bool* pEsquina, bool* pDetras) const {
  if (pPunto) *pPunto = {0, 0, 0};
  if (pPunto2) *pPunto2 = {0, 0, 0};
  if (ppVecina) *ppVecina = nullptr;
  if (pEsquina) *pEsquina = false;
  if (pDetras) *pDetras = false;
  // The outputs are cleared before this test, so a refused call still leaves defined values in
  // those that were given.
  if (!p || !pPunto || !pPunto2 || !ppVecina || !pEsquina || !pDetras || !m_pMapa || m_Vertices.size() < 2) return 1;
  TVector2 q{0, 0}, llegada{0, 0};
  m_pMapa->DistanciaABase(*p, q.x, q.y);
  bool bLibre = false, bEnLado = false;
  const int32_t r = m_pMapa->BordeHorizontal(q, bDerecha, llegada, bLibre, bEnLado);
  m_pMapa->AMundo(llegada.x, llegada.y, *pPunto);
  // Stopped by a rectangle or an upper edge, the walk has no neighbour to look for; pPunto already
  // holds the place reached.
  if (!bEnLado) return r;
  TVector3 w;
  m_pMapa->AMundoEnFachada(llegada.x, llegada.y, w);
  const Fachada* N = nullptr;
  // Several neighbours can share a side at different heights; the first whose connection spans the
  // height of w is taken. Either end of a connection may be the higher one, hence the min and max.
  for (const TConexion& c : bDerecha ? m_ConexionesDer : m_ConexionesIzq) {
    const float lo = std::fmin(c.vInferior.z, c.vSuperior.z), hi = std::fmax(c.vInferior.z, c.vSuperior.z);
    if (w.z < lo || w.z > hi || !c.pVecina) continue;
    N = c.pVecina;
    break;
  }
  if (!N || N->m_Vertices.size() < 2) return r;
  *ppVecina = const_cast<Fachada*>(N);
  // The signed 32-bit cast takes the shorter way round: from 350 to 10 degrees counts as 20, which
  // is under the threshold and no corner. Widening to 64 bits keeps the absolute value valid for a
  // half turn.
  const int64_t giro = static_cast<int32_t>(N->m_aAnguloFuera - m_aAnguloFuera);
  *pEsquina = std::llabs(giro) > static_cast<int64_t>(k30Grados);
  // A neighbour that nearly continues the face needs no turning points: pPunto stays at the border
  // and pPunto2 at zero.
  if (!*pEsquina) return r;
  // Each point stands 12 out from its own facade and 12 back from the shared corner. With the base
  // along +x, outward normal (0, -1) and w at (100, 0, 50), a walk to the right gives pPunto (88,
  // -12, 50).
  const TVector3 &l = m_Vertices[0], &d = m_Vertices[1], &nl = N->m_Vertices[0], &nd = N->m_Vertices[1];
  *pPunto = bDerecha ? Plantado(w, GetNormalFuera2D(), d, l) : Plantado(w, GetNormalFuera2D(), l, d);
  *pPunto2 = bDerecha ? Plantado(w, N->GetNormalFuera2D(), nl, nd) : Plantado(w, N->GetNormalFuera2D(), nd, nl);
  const TVector3 base = bDerecha ? TVector3{d.x - l.x, d.y - l.y, d.z - l.z} : TVector3{l.x - d.x, l.y - d.y, l.z - d.z};
  // Projected on the walking direction, a negative value means the unit has already passed pPunto:
  // at x = 95 with the point at 88, it would have to step back.
  const float dot = (pPunto->x - p->x) * base.x + (pPunto->y - p->y) * base.y + (pPunto->z - p->z) * base.z;
  *pDetras = dot < 0.0f;
  return r;
}

int32_t Fachada::SubeHastaBorde(const CBicho* pBicho, const TVector3& p, bool bArriba, TVector3& salida,
                                int32_t& iTipo, const TElemento*& pElemento, bool& bBase, bool& bEncima) const {
  iTipo = 0;
  pElemento = nullptr;
  bBase = false;
  bEncima = false;
  if (!m_pMapa) return 1;
  TVector2 q{0, 0}, llegada{0, 0};
  m_pMapa->DistanciaABase(p, q.x, q.y);
  int32_t iArista = -1;
  // The two forms differ because BordeVertical refuses an upward walk that lacks the edge pointer
  // or brings a reached flag.
  const int32_t r = bArriba ? m_pMapa->BordeVertical(q, true, llegada, &iArista, nullptr)
                            : m_pMapa->BordeVertical(q, false, llegada, nullptr, &bBase);
  m_pMapa->AMundo(llegada.x, llegada.y, salida);
  if (bArriba && iArista >= 0 && iArista < GetNumVertices() - 3) {
    if (const TElemento* e = BuscaElementoArista(iArista)) {
      iTipo = e->iTipo;
      pElemento = e;
      salida.z -= DescensoElemento(*e, pBicho);
    }
  }
  // Compared after the element's drop, so a unit counts as being up once it reaches the lowered
  // height, not the edge itself.
  bEncima = p.z >= salida.z;
  return r;
}

void Fachada::AjustaPuntoSalida(const CBicho* pBicho, const TVector3& p, TVector3& salida, int32_t& iTipo,
                                const TElemento*& pElemento) const {
  // Without a valid facade or map the outputs keep whatever the caller put in them.
  if (!m_bOk || !m_pMapa) return;
  iTipo = 0;
  pElemento = nullptr;
  // PuntoValido leaves the index alone when it lands anywhere but on an upper edge, so the preset
  // -1 is what marks those cases.
  int32_t iArista = -1;
  m_pMapa->PuntoValido(p, salida, iArista);
  if (iArista < 0 || iArista >= GetNumVertices() - 3) return;
  if (const TElemento* e = BuscaElementoArista(iArista)) {
    iTipo = e->iTipo;
    pElemento = e;
    salida.z -= DescensoElemento(*e, pBicho);
  }
}

const Fachada::TElemento* Fachada::ElementoEnCruce(const TVector2& a, const TVector2& b, bool bConReferencia,
                                                   TVector3& punto) const {
  const int32_t n = GetNumVertices();
  for (int32_t i = 2; i + 1 < n; ++i) {
    const TVector3 &v0 = m_Vertices[size_t(i)], &v1 = m_Vertices[size_t(i + 1)];
    float u = 0, t = 0;
    // The facade's edge goes first so that u runs along it and can interpolate the height: from z
    // = 100 to 140, u = 0.25 gives 110.
    if (!CorteSegmentos2D({v0.x, v0.y}, {v1.x, v1.y}, a, b, u, t, nullptr)) continue;
    const TVector3 cruce{v0.x + u * (v1.x - v0.x), v0.y + u * (v1.y - v0.y), v0.z + u * (v1.z - v0.z)};
    if (const TElemento* e = BuscaElementoArista(i - 2)) {
      punto = cruce;
      return e;
    }
    // Nothing on the crossed edge: the nearest end of an edge that carries a fitting element.
    const TElemento* pMejor = nullptr;
    float fMejor = 0.0f;
    for (int32_t k = 2; k + 1 < n; ++k) {
      const TElemento* e = BuscaElementoArista(k - 2);
      // The exclusion of exits applies only to this fallback; an exit on the crossed edge itself
      // has already been returned.
      if (!e || (bConReferencia && e->iTipo == ELEM_SALIDA)) continue;
      for (int32_t j : {k, k + 1}) {
        const TVector3& v = m_Vertices[size_t(j)];
        const float d2 = Distancia2(v, cruce);
        if (pMejor && !(d2 < fMejor)) continue;
        pMejor = e;
        fMejor = d2;
        punto = v;
      }
    }
    // Only the first edge crossed is considered. If no edge carries a fitting element the result
    // is null and punto is not written.
    return pMejor;
  }
  return nullptr;
}

const Fachada::TElemento* Fachada::CruceBordeSuperior(const TVector2& p, TVector3& salida) const {
  if (!m_bOk) return nullptr;
  // The segment is one normal long, so an upper edge farther out in front of p is not found. Exits
  // are accepted here in the fallback too.
  return ElementoEnCruce(p, {p.x + m_vNormalFuera.x, p.y + m_vNormalFuera.y}, false, salida);
}
