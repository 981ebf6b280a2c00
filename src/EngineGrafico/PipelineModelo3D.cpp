// The 3D model pipeline: pose the bones, project a mesh object, pack its depth words and fill its
// polygons (and its flat shadow) into a model buffer.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Base/MatematicaDet.h"
#include "EngineGrafico/Animacion/TablaPistas.h"
#include "EngineGrafico/BufferModelo3D.h"
#include "EngineGrafico/ContenedorMateriales.h"
#include "EngineGrafico/ControladorHuesos.h"
#include "EngineGrafico/Esqueleto.h"
#include "EngineGrafico/GeometriaFondo.h"
#include "EngineGrafico/Modelo3D.h"
#include "EngineGrafico/Paleta.h"
#include "EngineGrafico/PipelineModelo3D_local.h"
#include "EngineGrafico/RellenaPoligono.h"
#include "EngineGrafico/TexturaDepuracion.h"

namespace {

constexpr float kProfundidadMaxima = 65499.0f;

bool Bit(const uint32_t m[2], uint32_t b) { return b < 64 && ((m[b >> 5] >> (b & 31)) & 1u); }
void PonBit(uint32_t m[2], uint32_t b, bool on) {
  if (b >= 64) return;
  const uint32_t k = 1u << (b & 31);
  m[b >> 5] = on ? (m[b >> 5] | k) : (m[b >> 5] & ~k);
}

// Rotation and translation of bone b from one table of tracks.
void Muestrea(const GETablaPistas& t, uint32_t b, float frame, float L, bool loop, GEQuaternion& q, float v[3]) {
  t.MuestreaRotacion(b, frame, L, loop, q.x, q.y, q.z, q.w);
  t.MuestreaPosicion(b, frame, L, loop, v[0], v[1], v[2]);
}


float Fila(const float m[9], int i, const float d[3]) { return m[3 * i] * d[0] + m[3 * i + 1] * d[1] + m[3 * i + 2] * d[2]; }

bool EsObjeto(const GEEsqueleto* e, int32_t objeto) { return e && objeto >= 0 && uint32_t(objeto) < e->GetNumObjetos(); }

using pipeline_modelo3d::TCajaEsquinas;

#if VELTA_PROYECCION_SSE2
// A corner a vector: x and y moved into the buffer, the depth (0 added: hidden stays hidden, and
// nothing else equals it) and the word. The record {x, y, word} is a shuffle of it; the tests of
// all the corners are made together.
template <bool kPalabra>
[[gnu::always_inline]] inline bool EsquinasCuatro(const TCajaEsquinas& c, const TVerticeProyectado* vp,
                                                  const GEPoligono3D& p, TVerticeModelo* vm) {
  const uint32_t n = p.m_uNumVertices;
  const int16_t* idx = p.m_pIndices;
  const __m128 desplazamiento = _mm_setr_ps(c.ox, c.oy, 0, 0);
  const __m128 xy = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, 0, 0));
  const auto carga = [&](uint32_t i) { return _mm_loadu_ps(&vp[idx[i]].x); };
  const __m128 v0 = carga(0), v1 = carga(1), v2 = carga(2), v3 = carga(n - 1);
  const __m128 e0 = _mm_add_ps(v0, desplazamiento), e1 = _mm_add_ps(v1, desplazamiento);
  const __m128 e2 = _mm_add_ps(v2, desplazamiento), e3 = _mm_add_ps(v3, desplazamiento);
  const auto registro = [&](__m128 e, __m128 v) {
    return kPalabra ? _mm_shuffle_ps(e, v, _MM_SHUFFLE(3, 3, 1, 0)) : _mm_and_ps(e, xy);
  };
  const __m128 r0 = registro(e0, v0), r1 = registro(e1, v1), r2 = registro(e2, v2), r3 = registro(e3, v3);
  // The cull reads corners 0, 1 and n − 1 alone, as the portable corners make it.
  TVerticeModelo tri[4];
  _mm_storeu_ps(&tri[0].x, r0), _mm_storeu_ps(&tri[1].x, r1), _mm_storeu_ps(&tri[2].x, r3);
  if (PoligonoModeloDescartado(3, tri)) return false;
  const __m128 cero = _mm_setzero_ps(), tope = _mm_setr_ps(c.ancho, c.alto, 0, 0);
  const __m128 oculto = _mm_setr_ps(0, 0, kZOculto, 0);
  const auto dentro = [&](__m128 e) { return _mm_and_ps(_mm_cmpge_ps(e, cero), _mm_cmple_ps(e, tope)); };
  const __m128 enCaja = _mm_and_ps(_mm_and_ps(dentro(e0), dentro(e1)), _mm_and_ps(dentro(e2), dentro(e3)));
  const __m128 visibles = _mm_and_ps(_mm_and_ps(_mm_cmpneq_ps(e0, oculto), _mm_cmpneq_ps(e1, oculto)),
                                     _mm_and_ps(_mm_cmpneq_ps(e2, oculto), _mm_cmpneq_ps(e3, oculto)));
  if (((_mm_movemask_ps(enCaja) & 3) | (_mm_movemask_ps(visibles) & 4)) != 7) return false;
  // In order: each 16-byte store runs into the next record, which the next store writes.
  _mm_storeu_ps(&vm[0].x, r0), _mm_storeu_ps(&vm[1].x, r1), _mm_storeu_ps(&vm[2].x, r2);
  _mm_storeu_ps(&vm[n - 1].x, r3);
  return true;
}
#endif

}  // namespace

namespace pipeline_modelo3d {

// The cull comes before the corners' tests: most polygons of a model face away (a hidden or
// non-finite corner is refused either way).
template <bool kPalabra>
bool EsquinasPortable(const TCajaEsquinas& c, const TVerticeProyectado* vp, const GEPoligono3D& p,
                      TVerticeModelo* vm) {
  const uint32_t n = p.m_uNumVertices;
  const auto esquina = [&](uint32_t i) {
    const TVerticeProyectado& v = vp[p.m_pIndices[i]];
    return TVerticeModelo{v.x + c.ox, v.y + c.oy, kPalabra ? v.w : 0};
  };
  const auto visible = [&](uint32_t i) { return vp[p.m_pIndices[i]].z != kZOculto; };
  const auto dentro = [&](const TVerticeModelo& e) { return e.x >= 0 && e.x <= c.ancho && e.y >= 0 && e.y <= c.alto; };
  // The cull reads corners 0, 1 and n − 1 alone (as a triangle of those its answer is the same),
  // so it is made on them before anything is stored.
  const TVerticeModelo tri[3] = {esquina(0), esquina(1), esquina(n - 1)};
  if (n <= kMaxEsquinasRelleno && PoligonoModeloDescartado(3, tri)) return false;
  if (!visible(0) || !visible(1) || !visible(n - 1) || !dentro(tri[0]) || !dentro(tri[1]) || !dentro(tri[2]))
    return false;
  vm[0] = tri[0], vm[1] = tri[1], vm[n - 1] = tri[2];
  for (uint32_t i = 2; i + 1 < n; ++i) {
    if (!visible(i)) return false;
    vm[i] = esquina(i);
    if (!dentro(vm[i])) return false;
  }
  return true;
}

template bool EsquinasPortable<true>(const TCajaEsquinas&, const TVerticeProyectado*, const GEPoligono3D&,
                                     TVerticeModelo*);
template bool EsquinasPortable<false>(const TCajaEsquinas&, const TVerticeProyectado*, const GEPoligono3D&,
                                      TVerticeModelo*);

void MultiplicaPortable(const float a[9], const float b[9], float r[9]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[3 * i + j] = a[3 * i] * b[j] + a[3 * i + 1] * b[3 + j] + a[3 * i + 2] * b[6 + j];
}

void CoordenadasTexturaPortable(const TCoordTextura* c, uint32_t n, const TEscalaTextura& e, TCoordRelleno* t) {
  for (uint32_t i = 0; i < n; ++i)
    t[i] = TCoordRelleno{(float(c[i].u) + e.du) * e.escU + 32768.0f, (float(c[i].v) + e.dv) * e.escV + 32768.0f};
}

void ProyectaVerticesPortable(const TPasoHueso& paso, const TVector3* v, uint32_t primero, uint32_t fin,
                              TVerticeProyectado* vp) {
  const TVector3& h = paso.h;
  for (uint32_t i = primero; i < fin; ++i) {
    const float d[3] = {v[i].x - h.x, v[i].y - h.y, v[i].z - h.z};
    vp[i] = TVerticeProyectado{paso.o[0] + Fila(paso.M, 0, d), paso.o[1] + Fila(paso.M, 1, d),
                               paso.o[2] + Fila(paso.M, 2, d), 0};
  }
}

TLimitesProyeccion LimitesPortable(TVerticeProyectado* vp, uint32_t n) {
  // The bounds in locals: stored through a reference on every vertex they would be written back
  // to memory each time (the vertex stores may alias them).
  uint32_t visibles = 0;
  float minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;
  for (uint32_t i = 0; i < n; ++i) {
    TVerticeProyectado& p = vp[i];
    if (p.z == kZOculto) continue;
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
      p.z = kZOculto;
      continue;
    }
    if (visibles++ == 0) {
      minX = maxX = p.x, minY = maxY = p.y, minZ = maxZ = p.z;
      continue;
    }
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
  }
  return {visibles, minX, maxX, minY, maxY, minZ, maxZ};
}

#if VELTA_PROYECCION_SSE2
static_assert(sizeof(TVerticeProyectado) == 16 && sizeof(TVector3) == 12);

namespace {

// Vertex i of a bone's step; its fourth lane (the word) 0.
struct TPasoSse2 {
  __m128 c0, c1, c2, o, tres;
  const TVector3& h;
  explicit TPasoSse2(const TPasoHueso& paso)
      : c0(_mm_setr_ps(paso.M[0], paso.M[3], paso.M[6], 0)),
        c1(_mm_setr_ps(paso.M[1], paso.M[4], paso.M[7], 0)),
        c2(_mm_setr_ps(paso.M[2], paso.M[5], paso.M[8], 0)),
        o(_mm_setr_ps(paso.o[0], paso.o[1], paso.o[2], 0)),
        tres(_mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0))),
        h(paso.h) {}
  __m128 operator()(const TVector3& v) const {
    const __m128 dx = _mm_set1_ps(v.x - h.x), dy = _mm_set1_ps(v.y - h.y), dz = _mm_set1_ps(v.z - h.z);
    const __m128 fila = _mm_add_ps(_mm_add_ps(_mm_mul_ps(c0, dx), _mm_mul_ps(c1, dy)), _mm_mul_ps(c2, dz));
    return _mm_and_ps(_mm_add_ps(o, fila), tres);
  }
};

// Whether a vertex counts into the bounds: x, y and depth finite (|p| <= the largest float is
// false for infinities and NaN) and the depth not the hidden mark (the NaN lanes of `oculto`
// always differ). One test: a vertex that fails is hidden, which leaves a hidden one as it was.
struct TCuentaSse2 {
  __m128 absoluto = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF)), mayorFinito = _mm_set1_ps(3.40282347e38f);
  __m128 oculto = _mm_setr_ps(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(),
                              kZOculto, std::numeric_limits<float>::quiet_NaN());
  bool operator()(__m128 p) const {
    const __m128 si = _mm_and_ps(_mm_cmple_ps(_mm_and_ps(p, absoluto), mayorFinito), _mm_cmpneq_ps(p, oculto));
    return (_mm_movemask_ps(si) & 7) == 7;
  }
};

}  // namespace

// The three rows as lanes x, y, depth: lane k of c0·dx + c1·dy + c2·dz, summed in that order, is
// row k's product as Fila sums it; the fourth lane is cleared before the store (the word 0).
void ProyectaVerticesSse2(const TPasoHueso& paso, const TVector3* v, uint32_t primero, uint32_t fin,
                          TVerticeProyectado* vp) {
  const TPasoSse2 paso4(paso);
  for (uint32_t i = primero; i < fin; ++i) _mm_storeu_ps(&vp[i].x, paso4(v[i]));
}

void ProyectaYLimitaSse2(const TPasoHueso& paso, const TVector3* v, uint32_t primero, uint32_t fin,
                         TVerticeProyectado* vp, TLimitesEnCurso& l) {
  const TPasoSse2 paso4(paso);
  const TCuentaSse2 cuenta;
  const __m128 ocultaZ = _mm_setr_ps(0, 0, kZOculto, 0);
  const __m128 sinZ = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, 0, -1));
  __m128 mn = l.mn, mx = l.mx;
  uint32_t visibles = l.uVisibles;
  for (uint32_t i = primero; i < fin; ++i) {
    const __m128 p = paso4(v[i]);
    if (!cuenta(p)) [[unlikely]] {
      _mm_storeu_ps(&vp[i].x, _mm_or_ps(_mm_and_ps(p, sinZ), ocultaZ));
      continue;
    }
    _mm_storeu_ps(&vp[i].x, p);
    ++visibles;
    mn = _mm_min_ps(p, mn), mx = _mm_max_ps(p, mx);
  }
  l.mn = mn, l.mx = mx, l.uVisibles = visibles;
}

TLimitesProyeccion TLimitesEnCurso::Limites() const {
  if (uVisibles == 0) return {};
  alignas(16) float a[4], b[4];
  _mm_store_ps(a, mn), _mm_store_ps(b, mx);
  return {uVisibles, a[0], b[0], a[1], b[1], a[2], b[2]};
}

// Row i of r is a[3i]·(row 0 of b) + a[3i + 1]·(row 1) + a[3i + 2]·(row 2), summed in the portable
// order lane by lane. The rows of b are read within its nine floats (the third from b + 5,
// shifted); the fourth lanes are not stored.
void MultiplicaSse2(const float a[9], const float b[9], float r[9]) {
  const __m128 b0 = _mm_loadu_ps(b), b1 = _mm_loadu_ps(b + 3);
  const __m128 b2 = _mm_shuffle_ps(_mm_loadu_ps(b + 5), _mm_loadu_ps(b + 5), _MM_SHUFFLE(3, 3, 2, 1));
  const auto fila = [&](int i) {
    const __m128 s = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(a[3 * i]), b0), _mm_mul_ps(_mm_set1_ps(a[3 * i + 1]), b1));
    return _mm_add_ps(s, _mm_mul_ps(_mm_set1_ps(a[3 * i + 2]), b2));
  };
  const __m128 f0 = fila(0), f1 = fila(1), f2 = fila(2);
  // In order: each row's fourth lane lands on the next row's first float, which its store writes.
  _mm_storeu_ps(r, f0), _mm_storeu_ps(r + 3, f1);
  _mm_storel_pi(reinterpret_cast<__m64*>(r + 6), f2);
  _mm_store_ss(r + 8, _mm_shuffle_ps(f2, f2, _MM_SHUFFLE(2, 2, 2, 2)));
}

// Two corners a step: u and v of each as lanes, widened with their sign, scaled as the portable
// loop does.
void CoordenadasTexturaSse2(const TCoordTextura* c, uint32_t n, const TEscalaTextura& e, TCoordRelleno* t) {
  static_assert(sizeof(TCoordTextura) == 4 && sizeof(TCoordRelleno) == 8);
  const __m128 desplazamiento = _mm_setr_ps(e.du, e.dv, e.du, e.dv), escala = _mm_setr_ps(e.escU, e.escV, e.escU, e.escV);
  const __m128 mitad = _mm_set1_ps(32768.0f);
  const auto calcula = [&](__m128i pares) {
    const __m128 f = _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(pares, pares), 16));
    return _mm_add_ps(_mm_mul_ps(_mm_add_ps(f, desplazamiento), escala), mitad);
  };
  uint32_t i = 0;
  for (; i + 2 <= n; i += 2)
    _mm_storeu_ps(&t[i].u, calcula(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(c + i))));
  if (i < n) {
    int32_t par;
    std::memcpy(&par, c + i, sizeof par);
    _mm_storel_pi(reinterpret_cast<__m64*>(&t[i].u), calcula(_mm_cvtsi32_si128(par)));
  }
}

// min_ps(p, m) is (p < m ? p : m) and max_ps(p, m) is (p > m ? p : m): std::min(m, p) and
// std::max(m, p) lane by lane, so the bounds come out as the portable loop's.
// From the infinities the first visible vertex is taken whole (it is finite).
TLimitesProyeccion LimitesSse2(TVerticeProyectado* vp, uint32_t n) {
  const TCuentaSse2 cuenta;
  __m128 mn = _mm_set1_ps(std::numeric_limits<float>::infinity()), mx = _mm_sub_ps(_mm_setzero_ps(), mn);
  uint32_t visibles = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const __m128 p = _mm_loadu_ps(&vp[i].x);
    if (!cuenta(p)) {
      vp[i].z = kZOculto;
      continue;
    }
    ++visibles;
    mn = _mm_min_ps(p, mn), mx = _mm_max_ps(p, mx);
  }
  return TLimitesEnCurso{mn, mx, visibles}.Limites();
}

template <bool kPalabra>
bool EsquinasCuatroSse2(const TCajaEsquinas& c, const TVerticeProyectado* vp, const GEPoligono3D& p,
                        TVerticeModelo* vm) {
  return EsquinasCuatro<kPalabra>(c, vp, p, vm);
}
template bool EsquinasCuatroSse2<true>(const TCajaEsquinas&, const TVerticeProyectado*, const GEPoligono3D&,
                                       TVerticeModelo*);
template bool EsquinasCuatroSse2<false>(const TCajaEsquinas&, const TVerticeProyectado*, const GEPoligono3D&,
                                        TVerticeModelo*);
#endif

}  // namespace pipeline_modelo3d

namespace {

// Triangles and quadrilaterals (most of a model) take the vector corners.
template <bool kPalabra>
bool Esquinas(const TCajaEsquinas& c, const TVerticeProyectado* vp, const GEPoligono3D& p, TVerticeModelo* vm) {
#if VELTA_PROYECCION_SSE2
  if (p.m_uNumVertices <= 4) return EsquinasCuatro<kPalabra>(c, vp, p, vm);
#endif
  return pipeline_modelo3d::EsquinasPortable<kPalabra>(c, vp, p, vm);
}

#if VELTA_PROYECCION_SSE2
constexpr auto ProyectaVertices = pipeline_modelo3d::ProyectaVerticesSse2;
constexpr auto Limites = pipeline_modelo3d::LimitesSse2;
constexpr auto Multiplica = pipeline_modelo3d::MultiplicaSse2;
constexpr auto CoordenadasTextura = pipeline_modelo3d::CoordenadasTexturaSse2;
#else
constexpr auto ProyectaVertices = pipeline_modelo3d::ProyectaVerticesPortable;
constexpr auto Limites = pipeline_modelo3d::LimitesPortable;
constexpr auto Multiplica = pipeline_modelo3d::MultiplicaPortable;
constexpr auto CoordenadasTextura = pipeline_modelo3d::CoordenadasTexturaPortable;
#endif

// The vertex array of one projection written in order: [0, escritos) holds its final values.
class OcultosEnOrden {
 public:
  OcultosEnOrden(TVerticeProyectado* vp, uint32_t n, bool enOrden) : vp_(vp), n_(n) {
    if (!enOrden) Desordena();
  }
  bool EnOrden() const { return enOrden_; }
  // Before a range [primero, fin) is written: the gap up to it hidden, or the order given up.
  void Pasa(uint32_t primero, uint32_t fin) {
    if (!EnOrden() || primero >= fin) return;
    if (primero < escritos_) return Desordena();
    Oculta(escritos_, primero);
  }
  // A range left hidden (its bone is not posed).
  void Oculta(uint32_t primero, uint32_t fin) {
    if (!EnOrden() || primero >= fin) return;
    Rellena(primero, fin);
    escritos_ = fin;
  }
  void Proyecta(const pipeline_modelo3d::TPasoHueso& paso, const TVector3* v, uint32_t primero, uint32_t fin) {
    if (!EnOrden() || primero >= fin) return ProyectaVertices(paso, v, primero, fin, vp_);
#if VELTA_PROYECCION_SSE2
    pipeline_modelo3d::ProyectaYLimitaSse2(paso, v, primero, fin, vp_, limites_);
#else
    ProyectaVertices(paso, v, primero, fin, vp_);
#endif
    escritos_ = fin;
  }
  // The bounds of the array, the rest of it hidden (in order only).
  pipeline_modelo3d::TLimitesProyeccion Termina() {
    Rellena(escritos_, n_);
#if VELTA_PROYECCION_SSE2
    return limites_.Limites();
#else
    return Limites(vp_, n_);
#endif
  }

 private:
  // Every vertex not yet written hidden; the passes that follow overwrite and hide as they come.
  void Desordena() {
    Rellena(escritos_, n_);
    escritos_ = n_, enOrden_ = false;
  }
  void Rellena(uint32_t primero, uint32_t fin) {
#if VELTA_PROYECCION_SSE2
    // One store a vertex (the fill's three): the bits of {0, 0, kZOculto, 0}.
    const __m128 oculto = _mm_setr_ps(0, 0, kZOculto, 0);
    for (uint32_t i = primero; i < fin; ++i) _mm_storeu_ps(&vp_[i].x, oculto);
#else
    std::fill(vp_ + primero, vp_ + fin, TVerticeProyectado{0, 0, kZOculto, 0});
#endif
  }

  TVerticeProyectado* vp_;
  uint32_t n_;
  uint32_t escritos_ = 0;
  bool enOrden_ = true;
#if VELTA_PROYECCION_SSE2
  pipeline_modelo3d::TLimitesEnCurso limites_;
#endif
};

}  // namespace

int32_t GEModelo3D::TransformaMallas(const GEEstadoModelo3D* pEstado, GEDatosRenderModelo& datos,
                                     GEControladorHuesos* pControlador, int32_t objeto) {
  const GEEsqueleto* e = m_pEsqueleto.get();
  if (!pEstado || !e || e->GetNumObjetos() == 0 || (objeto != -1 && !EsObjeto(e, objeto))) return 1;
  const uint32_t B = e->GetNumHuesos();
  if (const int32_t r = datos.Prepara(B, pEstado->m_aMascaraHuesos[0], pEstado->m_aMascaraHuesos[1])) return r;
  // Bones posed: those of the mask that move the object, and every ancestor of one.
  uint32_t* mascara = datos.m_aMascara;
  if (objeto != -1) {
    const GEObjeto3D& o = *e->GetObjeto(uint32_t(objeto));
    for (uint32_t b = 0; b < B; ++b)
      if (o.m_pRangos[b].Vacio()) PonBit(mascara, b, false);
  }
  for (uint32_t b = B; b-- > 0;)
    if (Bit(mascara, b) && e->GetHueso(b)->m_iPadre >= 0) PonBit(mascara, uint32_t(e->GetHueso(b)->m_iPadre), true);

  const GEEstadoModelo3D& s = *pEstado;
  TPoseHueso* poses = datos.GetPoses();
  for (uint32_t b = 0; b < B; ++b) {
    TPoseHueso& pose = poses[b];
    const GEHueso& h = *e->GetHueso(b);
    if (!Bit(mascara, b)) {
      pose = TPoseHueso{};
      pose.m_vMundo[0] = h.x, pose.m_vMundo[1] = h.y, pose.m_vMundo[2] = h.z;
      continue;
    }
    GEQuaternion q;
    float v[3] = {0, 0, 0};
    if (s.m_pPistasActual) {
      Muestrea(*s.m_pPistasActual, b, s.m_fFrameActual, s.m_fNumFramesActual, s.m_uFlagsPose & 1u, q, v);
      if (s.m_pPistasMezcla) {
        GEQuaternion qb;
        float vb[3];
        Muestrea(*s.m_pPistasMezcla, b, s.m_fFrameMezcla, s.m_fNumFramesMezcla, s.m_uFlagsPose & 2u, qb, vb);
        const float t = s.m_fPesoMezcla;
        // From the blended rotation (negated when the two lie apart) to the current one by t.
        q = GEQuaternion::Interpola(qb, q, t);
        for (int c = 0; c < 3; ++c) v[c] = vb[c] + t * (v[c] - vb[c]);
      }
    }
    pose.m_qLocal = q;
    for (int c = 0; c < 3; ++c) pose.m_vLocal[c] = v[c];
    const TPoseHueso* padre = h.m_iPadre >= 0 ? &poses[h.m_iPadre] : nullptr;
    const GEHueso* registroPadre = h.m_iPadre >= 0 ? e->GetHueso(uint32_t(h.m_iPadre)) : nullptr;
    if (pControlador && pControlador->Controla(b))
      pControlador->Calcula(b, pose, padre, registroPadre, h);
    else
      GEControladorHuesos::ComponePose(pose, padre, registroPadre, h, true);
  }
  if (s.m_fEscala != 1.0f)
    for (uint32_t b = 0; b < B; ++b) {
      if (!Bit(mascara, b)) continue;
      for (float& c : poses[b].m_vMundo) c *= s.m_fEscala;
      for (float& c : poses[b].m_aMatriz) c *= s.m_fEscala;
    }
  if (B > 0)
    for (int c = 0; c < 3; ++c) m_vPosicionRaiz[c] = poses[0].m_vMundo[c];
  return 0;
}

int32_t GEModelo3D::Proyecta(const GEEstadoModelo3D* pEstado, const GEDatosRenderModelo& datos,
                             GEProyeccionModelo3D& proy, int32_t objeto, const TCamaraGeometria& cam,
                             uint32_t anguloOffset, bool bSombra, const TVector3* pOffsetOjo, bool bPerspectiva,
                             const TVector3* pPosOjo) {
  const GEEsqueleto* e = m_pEsqueleto.get();
  proy.m_uNumVertices = proy.m_uNumVisibles = 0;
  if (!pEstado || !EsObjeto(e, objeto)) return 1;
  const GEObjeto3D& o = *e->GetObjeto(uint32_t(objeto));
  const uint32_t B = std::min(e->GetNumHuesos(), datos.GetNumHuesos()), V = o.m_uNumVertices;
  if (!proy.Reserva(V, B)) return 1;
  TVerticeProyectado* vp = proy.GetVertices();
  const bool perspectiva = bPerspectiva && pOffsetOjo && pPosOjo;
  // While the bones' ranges come in ascending order without overlapping (as a model's do), each
  // vertex is written once, the gaps hidden as they are passed, and the bounds are gathered as
  // the vertices are stepped, in the order the bounds pass reads them. Else every vertex is
  // hidden first and the passes below run as they are (from the range that broke the order on).
  OcultosEnOrden ocultos(vp, V, !perspectiva);
  proy.m_uNumVertices = V;

  // Camera rows r0 (x), r1 (depth), r2 (y); a shadow pushes every point along the light by its
  // height and lays it on the ground (each row r becomes r × S).
  float r0[3] = {cam.m[0], cam.m[1], cam.m[2]}, r1[3] = {cam.m[3], cam.m[4], cam.m[5]}, r2[3] = {cam.m[6], cam.m[7], cam.m[8]};
  float lx = 0, ly = 0, elevacion = 0;
  if (bSombra) {
    const double theta = det::radians_from_angle(pEstado->m_uAnguloLuz - anguloOffset);
    lx = pEstado->m_fLargoSombra * float(det::cos(theta));
    ly = pEstado->m_fLargoSombra * float(det::sin(theta));
    elevacion = pEstado->m_fElevacionSombra * r2[2];
    for (float* r : {r0, r1, r2}) r[2] = r[0] * lx + r[1] * ly;
  }
  const float C[9] = {r0[0], r0[1], r0[2], r2[0], r2[1], r2[2], -r1[0], -r1[1], r1[2]};
  const TPoseHueso* poses = datos.GetPoses();
  for (uint32_t b = 0; b < B; ++b) {
    const GERangoHueso& rango = o.m_pRangos[b];
    if (rango.Vacio()) continue;
    ocultos.Pasa(rango.uPrimero, std::min(rango.uFin, V));
    if (!datos.EstaPosado(b)) {
      ocultos.Oculta(rango.uPrimero, std::min(rango.uFin, V));
      continue;
    }
    const TPoseHueso& pose = poses[b];
    const GEHueso& h = *e->GetHueso(b);
    float X = pose.m_vMundo[0], Y = pose.m_vMundo[1], Z = pose.m_vMundo[2];
    if (bSombra) {
      X += (Z + pEstado->m_fDesplAlturaSombra) * lx;
      Y += (Z + pEstado->m_fDesplAlturaSombra) * ly;
      Z = 0;
    }
    const float ox = r0[0] * X + r0[1] * Y + cam.tx;
    const float oy = r2[0] * X + r2[1] * Y + r2[2] * Z + cam.ty + elevacion;
    const float od = r1[2] * Z - (r1[0] * X + r1[1] * Y) + cam.tz;
    float M[9];
    Multiplica(C, pose.m_aMatriz, M);
    if (h.m_uFlags & 2) {  // faces the screen
      const float frente[9] = {1, 0, 0, 0, 0, -1, 0, 1, 0};
      std::copy_n(frente, 9, M);
    }
    if (h.m_uFlags & 1) {  // stands upright
      const float c = std::clamp(M[7], -1.0f, 1.0f), sn = std::sqrt(1.0f - c * c);
      const float A[9] = {1, 0, 0, 0, c, sn, 0, -sn, c};
      float MA[9];
      Multiplica(M, A, MA);
      std::copy_n(MA, 9, M);
    }
    const uint32_t fin = std::min(rango.uFin, V);
    if (!perspectiva) {
      pipeline_modelo3d::TPasoHueso paso{{}, {ox, oy, od}, {h.x, h.y, h.z}};
      std::copy_n(M, 9, paso.M);
      ocultos.Proyecta(paso, o.m_pVertices.get(), rango.uPrimero, fin);
      continue;
    }
    // In perspective every vertex is drawn towards the eye; one outside its view fails the lot.
    for (uint32_t i = rango.uPrimero; i < fin; ++i) {
      const TVector3& v = o.m_pVertices[i];
      const float d[3] = {v.x - h.x, v.y - h.y, v.z - h.z};
      const float x = ox + Fila(M, 0, d), y = oy + Fila(M, 1, d), z = od + Fila(M, 2, d);
      const float px = x + pOffsetOjo->x - pPosOjo->x, py = y + pOffsetOjo->y - pPosOjo->y;
      const float pz = z + pOffsetOjo->z - pPosOjo->z;
      if (!(pz >= 32.0f && px >= -320.0f && px <= 320.0f && py >= -240.0f && py <= 240.0f)) return 1;
      const float f = 170.0f / pz;
      vp[i] = TVerticeProyectado{px * f + pPosOjo->x - pOffsetOjo->x, py * f + pPosOjo->y - pOffsetOjo->y,
                                 pz + pPosOjo->z - pOffsetOjo->z, 0};
    }
  }
  pipeline_modelo3d::TLimitesProyeccion l;
  if (ocultos.EnOrden()) {
    l = ocultos.Termina();
  } else {
    // Vertices of unposed bones stay hidden, whatever another bone did with them; nothing
    // sensible can be drawn of a non-finite vertex.
    for (uint32_t b = 0; b < B; ++b) {
      const GERangoHueso& rango = o.m_pRangos[b];
      if (rango.Vacio() || datos.EstaPosado(b)) continue;
      for (uint32_t i = rango.uPrimero; i < std::min(rango.uFin, V); ++i) vp[i].z = kZOculto;
    }
    l = Limites(vp, V);
  }
  proy.m_uNumVisibles = l.uVisibles;
  if (l.uVisibles > 0) {
    proy.m_fMinX = l.minX, proy.m_fMaxX = l.maxX, proy.m_fMinY = l.minY, proy.m_fMaxY = l.maxY;
    proy.m_fMinZ = l.minZ, proy.m_fMaxZ = l.maxZ;
  }
  return l.uVisibles > 0 ? 0 : 1;
}

int32_t GEModelo3D::CalculaProfundidad(const TVector3& vMin, const TVector3& vMax, const GEEstadoModelo3D* pEstado,
                                       const GEDatosRenderModelo& datos, GEProyeccionModelo3D& proy, int32_t objeto) {
  const GEEsqueleto* e = m_pEsqueleto.get();
  if (!pEstado || !EsObjeto(e, objeto) || proy.m_uNumVisibles == 0) return 1;
  const GEObjeto3D& o = *e->GetObjeto(uint32_t(objeto));
  if (proy.m_uNumVertices < o.m_uNumVertices) return 1;
  const float zmin = float(det::floor_to_int32(vMin.z));
  float rango = float(det::ceil_to_int32(vMax.z)) - zmin;
  if (!(rango > 0.0f)) rango = 1.0f;
  const float s = kProfundidadMaxima / rango;
  const uint32_t B = std::min(e->GetNumHuesos(), datos.GetNumHuesos());
  TVerticeProyectado* vp = proy.GetVertices();
  // In locals: read through the records on every vertex they would be loaded again after each
  // word stored (the stores may alias them).
  const bool sombreado = pEstado->m_bSombreadoAltura;
  const uint32_t V = o.m_uNumVertices;
  for (uint32_t b = 0; b < B; ++b) {
    const GERangoHueso& r = o.m_pRangos[b];
    if (r.Vacio() || !datos.EstaPosado(b)) continue;
    const TPoseHueso& pose = datos.GetPoses()[b];
    const GEHueso& h = *e->GetHueso(b);
    for (uint32_t i = r.uPrimero, fin = std::min(r.uFin, V); i < fin; ++i) {
      TVerticeProyectado& p = vp[i];
      if (p.z == kZOculto) continue;
      const uint32_t d = pipeline_modelo3d::PalabraProfundidad(s * (p.z - zmin), kProfundidadMaxima);
      uint32_t altura = 10;
      if (sombreado) {
        const TVector3& v = o.m_pVertices[i];
        const float dv[3] = {v.x - h.x, v.y - h.y, v.z - h.z};
        altura = pipeline_modelo3d::SombraAltura(pose.m_vMundo[2] + Fila(pose.m_aMatriz, 2, dv));
      }
      p.w = d + (altura << 23);
    }
  }
  return 0;
}

int32_t GEModelo3D::Rasteriza(uint32_t fila, const GEEstadoModelo3D* pEstado, const GEProyeccionModelo3D& proy,
                              const GEProyeccionModelo3D* pSombra, GEBufferModelo3D& buffer, int32_t objeto,
                              int32_t objetoSombra, const GEControladorHuesos* pProveedor) {
  const GEEsqueleto* e = m_pEsqueleto.get();
  if (!e || !buffer.m_bReservado) return 1;
  const TAjustesModelo3D& aj = Ajustes();
  const int32_t pitch = int32_t(buffer.Ancho());
  uint16_t* destino = buffer.FilaColor(0);
  uint32_t* z = buffer.FilaZ(0);
  // Projected coordinates are screen points; the buffer holds screen point (0, 0) at its origin.
  const float ox = float(buffer.m_iOrigenX), oy = float(buffer.m_iOrigenY);
  // The fillers do not clip: a polygon reaching out of the buffer (projected for other bounds) is
  // not drawn.
  const float ancho = float(buffer.Ancho()), alto = float(buffer.Alto());
  const TCajaEsquinas caja{ox, oy, ancho, alto};
  // One polygon's corners and one fan piece's at a time: only the first entries a polygon fills
  // are read. Kept for the program (the fillers are main-thread only): their members start at
  // zero, and clearing them on every call cost more than a small model's polygon loop.
  static TVerticeModelo vm[255], pv[kMaxEsquinasRelleno];
  static TCoordRelleno tc[255], pt[kMaxEsquinasRelleno];

  if (objeto != -1) {
    if (!EsObjeto(e, objeto)) return 1;
    const GEObjeto3D& o = *e->GetObjeto(uint32_t(objeto));
    if (proy.m_uNumVertices < o.m_uNumVertices) return 1;
    const TVerticeProyectado* vp = proy.GetVertices();
    int32_t anterior = -1;
    GEMaterial* mat = nullptr;
    const uint16_t* paleta = nullptr;
    const uint8_t* texels = nullptr;
    pipeline_modelo3d::TEscalaTextura escala;
    // A model's polygons come in runs of one file material: it is looked up again where it changes.
    int32_t materialFichero = -1, m = -1;
    GEMaterial* mm = nullptr;
    for (uint32_t k = 0; k < o.m_uNumPoligonos; ++k) {
      const GEPoligono3D& p = o.m_pPoligonos[k];
      const uint32_t n = p.m_uNumVertices;
      if (n < 3 || !p.m_pIndices) continue;
      if (p.m_uMaterial != materialFichero) {
        materialFichero = p.m_uMaterial;
        m = GetRemapeo(p.m_uMaterial);
        if (m >= 0 && pEstado && pEstado->m_pRemapeoMateriales)
          m = uint32_t(m) < pEstado->m_uNumRemapeoMateriales ? pEstado->m_pRemapeoMateriales[m] : -1;
        mm = m >= 0 && m_pMateriales ? m_pMateriales->GetMaterial(uint32_t(m)) : nullptr;
      }
      if (!mm) continue;
      if (m != anterior) {
        anterior = m, mat = mm;
        GEPaleta* pal = GetPaletaDepuracion(mat->m_pPaleta);
        // The texture test's palette has one row, which stands in for every shade of the model.
        paleta = pal ? pal->GetFilaDibujo(pal != mat->m_pPaleta ? 0 : fila) : nullptr;
        texels = GetTexturaDepuracion(mat, mat->m_pTexels);
        escala.escU = float(16 * mat->m_uAncho - 16), escala.escV = float(16 * mat->m_uAlto - 16);
        int32_t iu = 0;
        escala.dv = 0;
        if (pProveedor && pProveedor->TieneDesplazamientoTextura(m))
          pProveedor->GetDesplazamientoTextura(m, iu, escala.dv);
        escala.du = float(iu);
      }
      // Culled before the texture corners are made.
      if (mat->m_uFlags != 0 || !Esquinas<true>(caja, vp, p, vm)) continue;
      CoordenadasTextura(p.m_pCoords, n, escala, tc);
      const uint16_t plano = aj.bColorPlano ? ColorPlanoDepuracion(tc) : 0;
      const auto pieza = [&](uint32_t cuenta, const TVerticeModelo* v, const TCoordRelleno* t) {
        if (aj.bColorPlano)
          RellenaPoligonoModeloColor(cuenta, v, destino, pitch, plano, aj.uModo, z, 0);
        else if (paleta && texels)
          RellenaPoligonoModeloTexturado(cuenta, v, t, destino, pitch, texels, mat->m_uAncho, mat->m_uAlto, paleta,
                                         aj.uNivelFiltro, aj.uModo, z);
      };
      // A polygon the fillers take whole is its own single piece, culled and checked by Esquinas.
      if (n <= kMaxEsquinasRelleno) {
        if (!aj.bColorPlano && paleta && texels)
          RellenaPoligonoModeloTexturadoTomado(n, vm, tc, destino, pitch, texels, mat->m_uAncho, mat->m_uAlto, paleta,
                                               aj.uNivelFiltro, aj.uModo, z);
        else
          pieza(n, vm, tc);
        continue;
      }
      AbanicoRelleno(n, [&](uint32_t cuenta, const uint32_t* idx) {
        for (uint32_t i = 0; i < cuenta; ++i) pv[i] = vm[idx[i]], pt[i] = tc[idx[i]];
        pieza(cuenta, pv, pt);
      });
    }
  }

  if (objetoSombra != -1 && pSombra && EsObjeto(e, objetoSombra)) {
    const GEObjeto3D& o = *e->GetObjeto(uint32_t(objetoSombra));
    if (pSombra->m_uNumVertices < o.m_uNumVertices) return 0;
    const TVerticeProyectado* vp = pSombra->GetVertices();
    const uint8_t* c = pEstado ? pEstado->m_aColorSombra : nullptr;
    const uint16_t color = c ? uint16_t((c[0] >> 3) << 11 | (c[1] >> 2) << 5 | (c[2] >> 3)) : 0;
    for (uint32_t k = 0; k < o.m_uNumPoligonos; ++k) {
      const GEPoligono3D& p = o.m_pPoligonos[k];
      const uint32_t n = p.m_uNumVertices;
      if (n < 3 || !p.m_pIndices) continue;
      if (!Esquinas<false>(caja, vp, p, vm)) continue;
      if (n <= kMaxEsquinasRelleno) {
        RellenaPoligonoModeloFondoTomado(n, vm, destino, pitch, color, z);
        continue;
      }
      AbanicoRelleno(n, [&](uint32_t cuenta, const uint32_t* idx) {
        for (uint32_t i = 0; i < cuenta; ++i) pv[i] = vm[idx[i]];
        RellenaPoligonoModeloFondo(cuenta, pv, destino, pitch, color, z);
      });
    }
  }
  return 0;
}
