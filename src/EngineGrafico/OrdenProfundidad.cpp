// Front-or-behind order of two comparables and the depth sort of an entity list.
#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "Base/Lista.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/OrdenProfundidad_local.h"
#include "EngineGrafico/Volumen.h"
#include "Platform/CpuVariants.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr uint32_t CIL = GEVolumen::TIPO_CILINDRO;

bool EncimaDelPlano(const GEComparable& plano, float x, float y, float z) { return plano.ValorPlano(x, y, z) > 0; }

// Step 2 of the comparison: something that lies wholly above `a` is drawn after it (-1).
bool EncimaDe(const GEComparable& a, const GEComparable& b) {
  if (!a.EsInclinado()) return b.m_vPos.z > -a.m_Plano[3];
  if (b.m_vPos.z > a.m_fTecho) return true;
  if (b.GetTipo() == CIL) return EncimaDelPlano(a, b.m_vPos.x, b.m_vPos.y, b.m_vPos.z);
  return EncimaDelPlano(a, b.m_vIzquierdo.x, b.m_vIzquierdo.y, b.m_vPos.z) &&
         EncimaDelPlano(a, b.m_vDerecho.x, b.m_vDerecho.y, b.m_vPos.z);
}

int32_t DosCilindros(const GEComparable& a, const GEComparable& b) {
  constexpr uint32_t DEL = GEVolumen::PRIORIDAD_DELANTE, DET = GEVolumen::PRIORIDAD_DETRAS;
  const uint32_t pa = a.m_uFlags & (DEL | DET), pb = b.m_uFlags & (DEL | DET);
  const float dx = a.m_vPos.x - b.m_vPos.x, dy = a.m_vPos.y - b.m_vPos.y, r = a.m_fRadio + b.m_fRadio;
  if ((pa || pb) && r * r > dx * dx + dy * dy) {
    if (pa & DEL) return 1;
    if ((pa & DET) || (pb & DEL)) return -1;
    return 1;  // b carries behind
  }
  return a.m_vPos.y >= b.m_vPos.y ? -1 : 1;
}

// 1 when the point lies in front of (nearer than) the prism, -1 behind, 0 when no edge decides.
int32_t PuntoContraPrisma(float x, float y, const GEComparable& p) {
  if (x <= p.m_vIzquierdo.x) return y < p.m_vIzquierdo.y ? 1 : -1;
  if (x >= p.m_vDerecho.x) return y < p.m_vDerecho.y ? 1 : -1;
  for (uint32_t j = 0; j < p.m_nVertices; ++j) {
    const TLineaArista& e = p.m_aAristas[j];
    if (e.A * x + e.B * y + e.C > 0) return e.B < 0 ? 1 : -1;
  }
  return 0;
}

// The first edge of `p` with a positive value at the point: 1 when its B < 0, else -1; 0 for none.
int32_t PrimeraArista(const GEComparable& p, const TVector2& v) {
  for (uint32_t j = 0; j < p.m_nVertices; ++j) {
    const TLineaArista& e = p.m_aAristas[j];
    if (e.A * v.x + e.B * v.y + e.C > 0) return e.B < 0 ? 1 : -1;
  }
  return 0;
}

int32_t DosPrismas(const GEComparable& a, const GEComparable& b) {
  if (a.m_vDerecho.x <= b.m_vIzquierdo.x) return a.m_vDerecho.y < b.m_vIzquierdo.y ? 1 : -1;
  if (a.m_vIzquierdo.x >= b.m_vDerecho.x) return a.m_vIzquierdo.y < b.m_vDerecho.y ? 1 : -1;
  if (a.m_vIzquierdo.x < b.m_vIzquierdo.x && a.m_vDerecho.x > b.m_vDerecho.x)
    return -PrimeraArista(a, b.m_vIzquierdo);  // a spans b: b's leftmost vertex against a's edges
  const TVector2& v = a.m_vIzquierdo.x > b.m_vIzquierdo.x ? a.m_vIzquierdo : a.m_vDerecho;
  return PrimeraArista(b, v);
}

}  // namespace

int32_t GEComparable::Compara(const GEComparable& a, const GEComparable& b) {
  const uint32_t ta = a.GetTipo(), tb = b.GetTipo();
  if (ta == GEVolumen::TIPO_NINGUNO || tb == GEVolumen::TIPO_NINGUNO) return 0;
  if (EncimaDe(a, b)) return -1;
  if (EncimaDe(b, a)) return 1;
  if (ta == CIL && tb == CIL) return DosCilindros(a, b);
  if (ta == CIL) return PuntoContraPrisma(a.m_vPos.x, a.m_vPos.y, b);
  if (tb == CIL) return -PuntoContraPrisma(b.m_vPos.x, b.m_vPos.y, a);
  return DosPrismas(a, b);
}

bool GEComparable::Solapan(const GEComparable& a, const GEComparable& b) {
  if (!RectsSolapan(a.m_Rect, b.m_Rect)) return false;
  if (a.GetTipo() == CIL && b.GetTipo() == CIL) return true;
  return CPoligono2DAristas::Solapa(a.m_Contorno, b.m_Contorno);
}

void PuntosParesPortable(const GEComparable* const* c, size_t n, int32_t* puntos) {
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      const int32_t r = GEComparable::Compara(*c[i], *c[j]);
      puntos[i] += r;
      puntos[j] -= r;
    }
}

#if defined(__SSE2__)
namespace {

// A group's fields for the pair scores, one array each; `cilindro` is -1 for an upright cylinder
// (its pairs with another are scored in the vectors), 0 for anything else (scored by Compara).
struct CamposPares {
  std::vector<float> x, y, z, bajoCero, radio;  // bajoCero: −m_Plano[3], where EncimaDe puts the top
  std::vector<int32_t> prioridad, cilindro;
  explicit CamposPares(const GEComparable* const* c, size_t n)
      : x(n), y(n), z(n), bajoCero(n), radio(n), prioridad(n), cilindro(n) {
    for (size_t k = 0; k < n; ++k) {
      const GEComparable& e = *c[k];
      x[k] = e.m_vPos.x, y[k] = e.m_vPos.y, z[k] = e.m_vPos.z, bajoCero[k] = -e.m_Plano[3], radio[k] = e.m_fRadio;
      prioridad[k] = int32_t(e.m_uFlags & (GEVolumen::PRIORIDAD_DELANTE | GEVolumen::PRIORIDAD_DETRAS));
      cilindro[k] = e.GetTipo() == CIL && !e.EsInclinado() ? -1 : 0;
    }
  }
};

inline __m128i Elige(__m128i m, __m128i si, __m128i no) { return _mm_or_si128(_mm_and_si128(m, si), _mm_andnot_si128(m, no)); }

// Compara(a, b) for upright cylinder a (index i) and the four upright cylinders from j, as its
// steps go: b above a's top −1, a above b's top 1, near with a priority by the priorities, else by
// y. Without kPrioridad no member of the group has a priority, and the nearness is not needed.
template <bool kPrioridad>
inline __m128i CuatroCilindros(const CamposPares& p, size_t i, size_t j) {
  const __m128i uno = _mm_set1_epi32(1), menosUno = _mm_set1_epi32(-1);
  const auto f = [j](const std::vector<float>& v) { return _mm_loadu_ps(v.data() + j); };
  const __m128 ax = _mm_set1_ps(p.x[i]), ay = _mm_set1_ps(p.y[i]);
  const __m128 bx = f(p.x), by = f(p.y);
  const __m128i encimaB = _mm_castps_si128(_mm_cmpgt_ps(f(p.z), _mm_set1_ps(p.bajoCero[i])));
  const __m128i encimaA = _mm_castps_si128(_mm_cmpgt_ps(_mm_set1_ps(p.z[i]), f(p.bajoCero)));
  const __m128i porY = Elige(_mm_castps_si128(_mm_cmpge_ps(ay, by)), menosUno, uno);
  if constexpr (!kPrioridad) return Elige(encimaB, menosUno, Elige(encimaA, uno, porY));
  const __m128 dx = _mm_sub_ps(ax, bx), dy = _mm_sub_ps(ay, by), r = _mm_add_ps(_mm_set1_ps(p.radio[i]), f(p.radio));
  const __m128i cerca = _mm_castps_si128(_mm_cmpgt_ps(_mm_mul_ps(r, r), _mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy))));
  const int32_t pa = p.prioridad[i];
  const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p.prioridad.data() + j));
  const __m128i sinPrioridad = _mm_cmpeq_epi32(_mm_or_si128(_mm_set1_epi32(pa), pb), _mm_setzero_si128());
  const __m128i delanteB = _mm_cmpeq_epi32(_mm_and_si128(pb, _mm_set1_epi32(GEVolumen::PRIORIDAD_DELANTE)),
                                           _mm_set1_epi32(GEVolumen::PRIORIDAD_DELANTE));
  const __m128i porPrioridad = (pa & GEVolumen::PRIORIDAD_DELANTE) ? uno
                               : (pa & GEVolumen::PRIORIDAD_DETRAS) ? menosUno
                                                                    : Elige(delanteB, menosUno, uno);
  const __m128i r0 = Elige(_mm_andnot_si128(sinPrioridad, cerca), porPrioridad, porY);
  return Elige(encimaB, menosUno, Elige(encimaA, uno, r0));
}

template <bool kPrioridad>
void PuntosParesCon(const CamposPares& p, const GEComparable* const* c, size_t n, int32_t* puntos) {
  for (size_t i = 0; i < n; ++i) {
    int32_t suma = 0;
    const auto unaPorUna = [&](size_t j) {
      const int32_t r = GEComparable::Compara(*c[i], *c[j]);
      suma += r;
      puntos[j] -= r;
    };
    size_t j = i + 1;
    if (p.cilindro[i]) {
      __m128i sumas = _mm_setzero_si128();
      for (; j + 4 <= n; j += 4) {
        const __m128i cil = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p.cilindro.data() + j));
        const __m128i r = _mm_and_si128(CuatroCilindros<kPrioridad>(p, i, j), cil);
        sumas = _mm_add_epi32(sumas, r);
        __m128i* q = reinterpret_cast<__m128i*>(puntos + j);
        _mm_storeu_si128(q, _mm_sub_epi32(_mm_loadu_si128(q), r));
        // The lanes that are not upright cylinders, by Compara.
        for (int otros = _mm_movemask_ps(_mm_castsi128_ps(cil)) ^ 0xF; otros; otros &= otros - 1)
          unaPorUna(j + size_t(__builtin_ctz(unsigned(otros))));
      }
      alignas(16) int32_t s[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(s), sumas);
      suma += s[0] + s[1] + s[2] + s[3];
    }
    for (; j < n; ++j) unaPorUna(j);
    puntos[i] += suma;
  }
}

}  // namespace

void PuntosPares(const GEComparable* const* c, size_t n, int32_t* puntos) {
  const CamposPares p(c, n);
  if (std::any_of(p.prioridad.begin(), p.prioridad.end(), [](int32_t k) { return k != 0; }))
    PuntosParesCon<true>(p, c, n, puntos);
  else
    PuntosParesCon<false>(p, c, n, puntos);
}
#else
void PuntosPares(const GEComparable* const* c, size_t n, int32_t* puntos) { PuntosParesPortable(c, n, puntos); }
#endif

namespace {

GEComparable& ComparableDe(const TNodoOrden* n, int32_t v) { return *n->pEntidad->m_apComparables[v]; }

// A rectangle that holds every start point and extent of both (sizes taken as at least 1), so
// that whatever meets a member meets it. Inlined: called for every node, out of line its
// returned record went through memory.
[[gnu::always_inline]] inline TRectVista UneRects(const TRectVista& a, const TRectVista& b) {
  const int64_t x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  const int64_t der = std::max(int64_t(a.x) + std::max(a.w, 1), int64_t(b.x) + std::max(b.w, 1));
  const int64_t abajo = std::max(int64_t(a.y) + std::max(a.h, 1), int64_t(b.y) + std::max(b.h, 1));
  return {int32_t(x), int32_t(y), int32_t(std::min<int64_t>(der - x, INT32_MAX)), int32_t(std::min<int64_t>(abajo - y, INT32_MAX))};
}

// The first member of the group starting at `g` whose comparable meets the node's; both marked.
bool GrupoToca(TNodoOrden* g, TNodoOrden* nodo, int32_t v) {
  if (!RectsSolapan(g->rectGrupo, nodo->rect)) return false;
  GEComparable& c = ComparableDe(nodo, v);
  for (TNodoOrden* m = g; m; m = m->pSiguiente) {
    if (!RectsSolapan(m->rect, nodo->rect)) continue;
    GEComparable& o = ComparableDe(m, v);
    if (GEComparable::Solapan(o, c)) {
      o.m_iMarca = c.m_iMarca = 1;
      return true;
    }
  }
  return false;
}

// s2 in [s1, s1 + n1) as in RectsSolapan, n1 flipped: 1 or 0 as a number, so that the tests
// combine without branches.
inline uint32_t Dentro(int32_t s1, int32_t n1Volteado, int32_t s2) {
  return int32_t((uint32_t(s2) - uint32_t(s1)) ^ 0x80000000u) < n1Volteado ? 1u : 0u;
}

uint64_t ToquesPortable(const TColumnasRects& c, size_t ini, size_t n, const TRectVista& r) {
  uint64_t bits = 0;
  for (size_t k = 0; k < n; ++k) {
    const size_t i = ini + k;
    const uint32_t toca = (Dentro(c.x[i], c.w[i], r.x) | Dentro(r.x, r.w, c.x[i])) &
                          (Dentro(c.y[i], c.h[i], r.y) | Dentro(r.y, r.h, c.y[i]));
    bits |= uint64_t(toca) << k;
  }
  return bits;
}

// The lanes below n of a test made on whole vectors.
inline uint64_t Primeros(uint64_t bits, size_t n) { return n < 64 ? bits & ((uint64_t(1) << n) - 1) : bits; }

#if defined(__x86_64__)
// One axis of RectsSolapan for four rectangles (start s, flipped size t) against r's (start with its
// top bit flipped rsV, flipped size rt): either start within the other's extent. (r's start − s) ^
// sign is rsV − s, and (s − r's start) ^ sign is s − rsV: the flip is an add of the top bit.
inline __m128i EjeSse2(__m128i s, __m128i t, __m128i rsV, __m128i rt) {
  return _mm_or_si128(_mm_cmpgt_epi32(t, _mm_sub_epi32(rsV, s)), _mm_cmpgt_epi32(rt, _mm_sub_epi32(s, rsV)));
}

uint64_t ToquesSse2(const TColumnasRects& c, size_t ini, size_t n, const TRectVista& r) {
  const __m128i signo = _mm_set1_epi32(INT32_MIN);
  const __m128i rx = _mm_xor_si128(_mm_set1_epi32(r.x), signo), ry = _mm_xor_si128(_mm_set1_epi32(r.y), signo);
  const __m128i rw = _mm_set1_epi32(r.w), rh = _mm_set1_epi32(r.h);
  const auto carga = [](const int32_t* v) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(v)); };
  uint64_t bits = 0;
  for (size_t k = 0; k < n; k += 4) {
    const size_t i = ini + k;
    const __m128i toca = _mm_and_si128(EjeSse2(carga(c.x + i), carga(c.w + i), rx, rw),
                                       EjeSse2(carga(c.y + i), carga(c.h + i), ry, rh));
    bits |= uint64_t(_mm_movemask_ps(_mm_castsi128_ps(toca))) << k;
  }
  return Primeros(bits, n);
}

// EjeSse2 for eight rectangles.
__attribute__((target("avx2"))) inline __m256i EjeAvx2(__m256i s, __m256i t, __m256i rsV, __m256i rt) {
  return _mm256_or_si256(_mm256_cmpgt_epi32(t, _mm256_sub_epi32(rsV, s)), _mm256_cmpgt_epi32(rt, _mm256_sub_epi32(s, rsV)));
}

__attribute__((target("avx2"))) inline __m256i CargaAvx2(const int32_t* v) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(v));
}

__attribute__((target("avx2"))) uint64_t ToquesAvx2(const TColumnasRects& c, size_t ini, size_t n,
                                                      const TRectVista& r) {
  const __m256i signo = _mm256_set1_epi32(INT32_MIN);
  const __m256i rx = _mm256_xor_si256(_mm256_set1_epi32(r.x), signo), ry = _mm256_xor_si256(_mm256_set1_epi32(r.y), signo);
  const __m256i rw = _mm256_set1_epi32(r.w), rh = _mm256_set1_epi32(r.h);
  uint64_t bits = 0;
  for (size_t k = 0; k < n; k += 8) {
    const size_t i = ini + k;
    const __m256i toca = _mm256_and_si256(EjeAvx2(CargaAvx2(c.x + i), CargaAvx2(c.w + i), rx, rw),
                                          EjeAvx2(CargaAvx2(c.y + i), CargaAvx2(c.h + i), ry, rh));
    bits |= uint64_t(uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(toca)))) << k;
  }
  return Primeros(bits, n);
}
#endif

std::vector<TVarianteToques> CreaVariantesToques() {
  using namespace platform;
  return choose_variants<TVarianteToques>(
      {VELTA_X86_64_ONLY({kAvx2, {"avx2", ToquesAvx2}}, {kSse2, {"sse2", ToquesSse2}})},
      {"portable", ToquesPortable});
}

}  // namespace

std::span<const TVarianteToques> VariantesToques() {
  static const std::vector<TVarianteToques> v = CreaVariantesToques();
  return v;
}

namespace {

// The groups made so far in drawing order from the back: a new group goes in front of the
// others, so it is added at the end. The groups' rectangles sit beside their heads, one array
// per field, so that the walk over the groups tests many rectangles at a time. Room for every
// node of the list, left uncleared (most of a scene's entities lie out of view): entries are
// written as groups are added, each with the tests' reach past it.
struct Grupos {
  size_t num = 0;
  std::unique_ptr<TNodoOrden*[]> cabezas;  // null: merged away during the current insertion
  std::unique_ptr<TRectVista[]> rects;
  // The same starts, and the sizes flipped (TamVolteado): four arrays of maximo + kHolguraToques.
  std::unique_ptr<int32_t[]> campos;
  int32_t *xs, *ys, *ws, *hs;
  uint64_t (*pfToques)(const TColumnasRects&, size_t, size_t, const TRectVista&) = VariantesToques().front().pfToques;

  explicit Grupos(size_t maximo)
      : cabezas(new TNodoOrden*[maximo]), rects(new TRectVista[maximo]), campos(new int32_t[4 * (maximo + kHolguraToques)]) {
    const size_t paso = maximo + kHolguraToques;
    xs = campos.get(), ys = xs + paso, ws = ys + paso, hs = ws + paso;
    for (int32_t* v : {xs, ys, ws, hs}) std::fill_n(v, kHolguraToques, 0);
  }
  void SetRect(size_t i, const TRectVista& r) {
    rects[i] = r, xs[i] = r.x, ys[i] = r.y, ws[i] = TamVolteado(r.w), hs[i] = TamVolteado(r.h);
  }
  void Anade(TNodoOrden* cabeza, const TRectVista& r) {
    // The entries the tests read past the groups stay defined.
    for (int32_t* v : {xs, ys, ws, hs}) v[num + kHolguraToques] = 0;
    cabezas[num] = cabeza;
    SetRect(num++, r);
  }

  // Calls f(i) for each group i below `fin` whose rectangle meets r (RectsSolapan(rects[i], r)),
  // the last first, until f answers true; returns that i + 1, else 0. Most groups lie apart from
  // the node: the rectangles are tested 64 at a time, every test made, without branches.
  template <class F>
  size_t UltimoQue(size_t fin, const TRectVista& r, F&& f) const {
    const TColumnasRects c{xs, ys, ws, hs};
    const TRectVista rv{r.x, r.y, TamVolteado(r.w), TamVolteado(r.h)};
    constexpr size_t TANDA = 64;
    while (fin > 0) {
      const size_t ini = fin > TANDA ? fin - TANDA : 0;
      for (uint64_t bits = pfToques(c, ini, fin - ini, rv); bits;) {
        const uint32_t k = 63u - uint32_t(__builtin_clzll(bits));
        if (f(ini + k)) return ini + k + 1;
        bits &= ~(uint64_t(1) << k);
      }
      fin = ini;
    }
    return 0;
  }
  // Drops the merged groups; those before the first of them stay where they are.
  void QuitaVacios() {
    size_t k = size_t(std::find(cabezas.get(), cabezas.get() + num, nullptr) - cabezas.get());
    for (size_t i = k; i < num; ++i) {
      if (!cabezas[i]) continue;
      cabezas[k] = cabezas[i], rects[k] = rects[i];
      xs[k] = xs[i], ys[k] = ys[i], ws[k] = ws[i], hs[k] = hs[i];
      ++k;
    }
    num = k;
  }
};

// The node joins the first group (in drawing order) it meets, as that group's new head, and every
// later group it also meets joins right after it; else it starts a group of its own in front.
void Inserta(Grupos& gs, TNodoOrden* nodo, int32_t v) {
  auto toca = [&](size_t i) { return GrupoToca(gs.cabezas[i], nodo, v); };
  const size_t i = gs.UltimoQue(gs.num, nodo->rect, toca);
  if (i == 0) {
    gs.Anade(nodo, nodo->rectGrupo);
    return;
  }
  const size_t k = i - 1;
  TNodoOrden* g = gs.cabezas[k];
  nodo->pSiguiente = g;
  nodo->pUltimo = g->pUltimo;
  nodo->rectGrupo = UneRects(gs.rects[k], nodo->rectGrupo);
  gs.cabezas[k] = nodo;
  bool bUnidos = false;
  gs.UltimoQue(k, nodo->rect, [&](size_t j) {
    if (!toca(j)) return false;
    TNodoOrden* h = gs.cabezas[j];
    h->pUltimo->pSiguiente = nodo->pSiguiente;
    nodo->pSiguiente = h;
    nodo->rectGrupo = UneRects(nodo->rectGrupo, gs.rects[j]);
    gs.cabezas[j] = nullptr;
    bUnidos = true;
    return false;
  });
  gs.SetRect(k, nodo->rectGrupo);
  if (bUnidos) gs.QuitaVacios();
}

// Groups from this size on are scored through field arrays (below it the arrays cost more than
// the few pairs).
constexpr size_t kMiembrosPorCampos = 8;

// Scores every pair of the group and rebuilds it by ascending score (ties keep their order).
TNodoOrden* OrdenaGrupo(TNodoOrden* g, int32_t v, std::vector<TNodoOrden*>& miembros) {
  miembros.clear();
  for (TNodoOrden* m = g; m; m = m->pSiguiente) miembros.push_back(m);
  const size_t n = miembros.size();
  if (n >= kMiembrosPorCampos) {
    // A crowd: its scores through the field arrays.
    std::vector<const GEComparable*> c(n);
    std::vector<int32_t> puntos(n);
    for (size_t k = 0; k < n; ++k) c[k] = &ComparableDe(miembros[k], v), puntos[k] = miembros[k]->iPuntos;
    PuntosPares(c.data(), n, puntos.data());
    for (size_t k = 0; k < n; ++k) miembros[k]->iPuntos = puntos[k];
  } else {
    for (size_t i = 0; i < n; ++i)
      for (size_t j = i + 1; j < n; ++j) {
        const int32_t r = GEComparable::Compara(ComparableDe(miembros[i], v), ComparableDe(miembros[j], v));
        miembros[i]->iPuntos += r;
        miembros[j]->iPuntos -= r;
      }
  }
  // An insertion sort: most groups hold one or two members, and the scoring above is already
  // quadratic.
  for (size_t i = 1; i < miembros.size(); ++i) {
    TNodoOrden* m = miembros[i];
    size_t j = i;
    for (; j > 0 && miembros[j - 1]->iPuntos > m->iPuntos; --j) miembros[j] = miembros[j - 1];
    miembros[j] = m;
  }
  for (size_t i = 0; i + 1 < miembros.size(); ++i) miembros[i]->pSiguiente = miembros[i + 1];
  miembros.back()->pSiguiente = nullptr;
  return miembros.front();
}

}  // namespace

TListaOrdenada OrdenaLista(CLista<GEEntidadVisual*>& lista, int32_t iVista, const TRegistroVisor& visor,
                           const TRectVista* pClip) {
  TListaOrdenada r;
  const int32_t n = lista.Num();
  r.aNodos.reset(new (std::nothrow) TNodoOrden[size_t(std::max(n, 1))]);
  if (!r.aNodos) return r;
  r.bValida = true;
  if (iVista < 0 || iVista >= GEVisual::NUM_VISTAS) return r;
  Grupos grupos(size_t(std::max(n, 0)));
  int32_t usados = 0;
  for (auto* nodoLista = lista.Primero(); nodoLista && usados < n; nodoLista = lista.Siguiente(nodoLista)) {
    GEEntidadVisual* e = nodoLista->m_Elemento;
    if (!e || (e->m_uFlags & GEEntidadVisual::FLAG_OCULTA) || e->ProyectaEnVista(iVista, visor, pClip) != 0) continue;
    TNodoOrden* nodo = &r.aNodos[usados++];
    const TRectVista& r = e->m_apComparables[iVista]->m_Rect;
    *nodo = TNodoOrden{e, 0, nullptr, nodo, UneRects(r, r), r};
    Inserta(grupos, nodo, iVista);
  }
  std::vector<TNodoOrden*> miembros;
  TNodoOrden** cola = &r.pCabeza;
  for (size_t i = grupos.num; i-- > 0;) {
    TNodoOrden* g = grupos.cabezas[i];
    if (!g->pSiguiente) {  // most groups hold one node: nothing to score, its link already ends
      *cola = g;
      cola = &g->pSiguiente;
      continue;
    }
    *cola = OrdenaGrupo(g, iVista, miembros);
    cola = &miembros.back()->pSiguiente;
  }
  return r;
}
