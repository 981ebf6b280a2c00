// The projection's steps against what they stand for: the vector forms against the portable loops
// (vertices stepped by a bone, the bounds pass that hides non-finite vertices) on random, huge,
// tiny and non-finite values, hidden vertices and matrices that turn everything to infinity; the
// depth word and height shade against the library's truncation; a polygon's corners, the vector
// ones against the portable ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "Base/MatematicaDet.h"
#include "EngineGrafico/PipelineModelo3D_local.h"

namespace VELTA_UNICO {

namespace {

using namespace pipeline_modelo3d;

// The depth word and the height shade against the library's truncation they stand for.
TEST(ProyeccionVertices, PalabrasComoLaTruncacionDeLaBiblioteca) {
  constexpr float maxima = 65499.0f;
  std::vector<float> valores = {0.0f,
                                -0.0f,
                                std::numeric_limits<float>::denorm_min(),
                                0.5f,
                                0.99999994f,
                                1.0f,
                                1.0000001f,
                                1.5f,
                                127.0f,
                                128.0f,
                                255.9f,
                                65498.996f,
                                65499.0f,
                                65499.004f,
                                65500.0f,
                                2147483520.0f,
                                2147483648.0f,
                                4294967296.0f,
                                1e30f,
                                std::numeric_limits<float>::max(),
                                std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::quiet_NaN()};
  for (size_t i = 0, n = valores.size(); i < n; ++i) valores.push_back(-valores[i]);
  std::mt19937 g(7);
  for (int i = 0; i < 20000; ++i) valores.push_back(std::bit_cast<float>(uint32_t(g())));
  for (float f : valores) {
    EXPECT_EQ(PalabraProfundidad(f, maxima), uint32_t(std::clamp(det::to_int32(f), 0, int32_t(maxima)))) << f;
    EXPECT_EQ(SombraAltura(f), f > 1.0f ? uint32_t(det::to_int32(f)) & 0x7Fu : 1u) << f;
  }
}

#if VELTA_PROYECCION_SSE2

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kMax = std::numeric_limits<float>::max();
constexpr float kDenormal = std::numeric_limits<float>::denorm_min();

// Equal bits, or both NaN (which NaN a sum of two gives depends on the operand order the compiler
// picked; a vertex with one is hidden either way).
bool Iguales(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b) || (a != a && b != b); }

void EsperaIguales(const std::vector<TVerticeProyectado>& a, const std::vector<TVerticeProyectado>& b, int caso) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_TRUE(Iguales(a[i].x, b[i].x) && Iguales(a[i].y, b[i].y) && Iguales(a[i].z, b[i].z) && a[i].w == b[i].w)
        << "case " << caso << " vertex " << i << ": " << a[i].x << ' ' << a[i].y << ' ' << a[i].z << ' ' << a[i].w
        << " against " << b[i].x << ' ' << b[i].y << ' ' << b[i].z << ' ' << b[i].w;
  }
}

// Kinds of values a coordinate takes.
enum class Tipo { Normal, Grande, Diminuto, Especial, Mezcla };

float Valor(Tipo t, std::mt19937& g) {
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  const float especiales[] = {0.0f, -0.0f, kInf, -kInf, kNaN, -kNaN, kMax, -kMax, kDenormal, -kDenormal,
                              kZOculto, 1.0f, -1.0f, 65536.0f};
  switch (t) {
    case Tipo::Normal: return 400.0f * u(g);
    case Tipo::Grande: return 3.0e38f * u(g);
    case Tipo::Diminuto: return 1.0e-38f * u(g);
    case Tipo::Especial: return especiales[g() % std::size(especiales)];
    case Tipo::Mezcla: return Valor(Tipo(g() % 4), g);
  }
  return 0;
}

TEST(ProyeccionVertices, CadaPasoVectorialComoElPortable) {
  struct Caso {
    Tipo vertices, matriz;
    uint32_t n;
  };
  const Caso casos[] = {
      {Tipo::Normal, Tipo::Normal, 1},    {Tipo::Normal, Tipo::Normal, 70},   {Tipo::Grande, Tipo::Normal, 40},
      {Tipo::Normal, Tipo::Grande, 40},   {Tipo::Diminuto, Tipo::Normal, 40}, {Tipo::Normal, Tipo::Diminuto, 40},
      {Tipo::Especial, Tipo::Normal, 60}, {Tipo::Normal, Tipo::Especial, 60}, {Tipo::Mezcla, Tipo::Mezcla, 200},
  };
  std::mt19937 g(1337);
  int numero = 0;
  for (const Caso& c : casos)
    for (int vuelta = 0; vuelta < 50; ++vuelta, ++numero) {
      TPasoHueso paso{};
      for (float& m : paso.M) m = Valor(c.matriz, g);
      for (float& o : paso.o) o = Valor(c.matriz, g);
      paso.h = {Valor(c.vertices, g), Valor(c.vertices, g), Valor(c.vertices, g)};
      std::vector<TVector3> v(c.n);
      for (TVector3& p : v) p = {Valor(c.vertices, g), Valor(c.vertices, g), Valor(c.vertices, g)};
      // Stepped over a part of the array only: what lies outside stays as it was (a hidden vertex).
      const uint32_t primero = c.n > 2 ? g() % (c.n / 2) : 0, fin = c.n - (c.n > 2 ? g() % (c.n / 4 + 1) : 0);
      std::vector<TVerticeProyectado> a(c.n, TVerticeProyectado{7, 8, kZOculto, 9}), b = a;
      ProyectaVerticesPortable(paso, v.data(), primero, fin, a.data());
      ProyectaVerticesSse2(paso, v.data(), primero, fin, b.data());
      EsperaIguales(a, b, numero);

      // The bounds of what was stepped, with some vertices hidden first and some made non-finite.
      for (TVerticeProyectado& p : a) {
        const uint32_t r = g() % 16;
        if (r == 0) p.z = kZOculto;
        else if (r == 1) (&p.x)[g() % 3] = g() % 2 ? kNaN : -kInf;
      }
      b = a;
      const TLimitesProyeccion la = LimitesPortable(a.data(), c.n), lb = LimitesSse2(b.data(), c.n);
      EsperaIguales(a, b, numero);
      EXPECT_EQ(la.uVisibles, lb.uVisibles) << "case " << numero;
      const float fa[] = {la.minX, la.maxX, la.minY, la.maxY, la.minZ, la.maxZ};
      const float fb[] = {lb.minX, lb.maxX, lb.minY, lb.maxY, lb.minZ, lb.maxZ};
      for (int k = 0; k < 6; ++k)
        EXPECT_EQ(std::bit_cast<uint32_t>(fa[k]), std::bit_cast<uint32_t>(fb[k])) << "case " << numero << " bound " << k;
    }
}

// Signed zeros and equal values: which of two equal bounds is kept shows in its sign bit.
TEST(ProyeccionVertices, LosLimitesGuardanElPrimeroDeDosIguales) {
  const std::vector<std::vector<float>> filas = {
      {0.0f, -0.0f, 0.0f}, {-0.0f, 0.0f, -0.0f}, {kZOculto + 1, -0.0f, 0.0f}, {3, 3, 3, 3}, {-kMax, kMax, -0.0f},
  };
  for (const auto& f : filas) {
    std::vector<TVerticeProyectado> a;
    for (float x : f) a.push_back({x, -x, x, 0});
    a.push_back({1, 1, kZOculto, 0});  // hidden: not counted
    std::vector<TVerticeProyectado> b = a;
    const TLimitesProyeccion la = LimitesPortable(a.data(), uint32_t(a.size()));
    const TLimitesProyeccion lb = LimitesSse2(b.data(), uint32_t(b.size()));
    EXPECT_EQ(la.uVisibles, f.size());
    EXPECT_EQ(std::memcmp(&la, &lb, sizeof la), 0) << f[0] << ' ' << f[1];
  }
  // Nothing visible: no bounds.
  std::vector<TVerticeProyectado> ocultos(5, TVerticeProyectado{kNaN, 1, kZOculto, 0});
  ocultos[2] = {kInf, 0, 0, 0};
  const TLimitesProyeccion l = LimitesSse2(ocultos.data(), 5);
  EXPECT_EQ(l.uVisibles, 0u);
  EXPECT_EQ(ocultos[2].z, kZOculto);
}


// Stepping with the bounds gathered on the way against stepping and then reading the bounds:
// bones over ascending ranges that do not overlap, with gaps between them (left hidden) and none,
// ranges of one vertex, empty ones and one running to the end, over values of every kind (the
// hidden mark and non-finite results included).
TEST(ProyeccionVertices, LosLimitesAlProyectarComoLosDeDespues) {
  struct Caso {
    Tipo vertices, matriz;
    uint32_t n, huesos;
    bool huecos;
  };
  const Caso casos[] = {
      {Tipo::Normal, Tipo::Normal, 1, 1, false},     {Tipo::Normal, Tipo::Normal, 60, 6, false},
      {Tipo::Normal, Tipo::Normal, 60, 6, true},     {Tipo::Especial, Tipo::Normal, 80, 8, true},
      {Tipo::Normal, Tipo::Especial, 80, 8, false},  {Tipo::Grande, Tipo::Grande, 40, 5, true},
      {Tipo::Diminuto, Tipo::Normal, 40, 5, true},   {Tipo::Mezcla, Tipo::Mezcla, 200, 20, true},
      {Tipo::Mezcla, Tipo::Mezcla, 30, 30, false},
  };
  std::mt19937 g(9001);
  int numero = 0;
  for (const Caso& c : casos)
    for (int vuelta = 0; vuelta < 60; ++vuelta, ++numero) {
      std::vector<TVector3> v(c.n);
      for (TVector3& p : v) p = {Valor(c.vertices, g), Valor(c.vertices, g), Valor(c.vertices, g)};
      // Range ends: ascending cut points; with gaps, every other range is left out.
      std::vector<uint32_t> cortes = {0, c.n};
      for (uint32_t k = 1; k < c.huesos; ++k) cortes.push_back(g() % (c.n + 1));
      std::sort(cortes.begin(), cortes.end());
      std::vector<TVerticeProyectado> a(c.n, TVerticeProyectado{0, 0, kZOculto, 0}), b(c.n, TVerticeProyectado{5, 6, 7, 8});
      TLimitesEnCurso enCurso;
      uint32_t escritos = 0;
      for (size_t k = 0; k + 1 < cortes.size(); ++k) {
        if (c.huecos && g() % 2) continue;
        TPasoHueso paso{};
        for (float& m : paso.M) m = Valor(c.matriz, g);
        for (float& o : paso.o) o = Valor(c.matriz, g);
        paso.h = {Valor(c.vertices, g), Valor(c.vertices, g), Valor(c.vertices, g)};
        // Some vertices land on the hidden mark.
        if (g() % 4 == 0 && cortes[k] < cortes[k + 1]) paso.o[2] = kZOculto, paso.M[6] = paso.M[7] = paso.M[8] = 0;
        ProyectaVerticesPortable(paso, v.data(), cortes[k], cortes[k + 1], a.data());
        for (; escritos < cortes[k]; ++escritos) b[escritos] = TVerticeProyectado{0, 0, kZOculto, 0};
        ProyectaYLimitaSse2(paso, v.data(), cortes[k], cortes[k + 1], b.data(), enCurso);
        escritos = std::max(escritos, cortes[k + 1]);
      }
      for (; escritos < c.n; ++escritos) b[escritos] = TVerticeProyectado{0, 0, kZOculto, 0};
      const TLimitesProyeccion la = LimitesPortable(a.data(), c.n), lb = enCurso.Limites();
      EsperaIguales(a, b, numero);
      EXPECT_EQ(la.uVisibles, lb.uVisibles) << "case " << numero;
      EXPECT_EQ(std::memcmp(&la, &lb, sizeof la), 0) << "case " << numero;
    }
}


// The bone matrix product and a polygon's texture corners, vector against portable, bit for bit
// (NaN as NaN): matrices of every kind of value, and coordinates at both ends of their range over
// the scales and scrolls of materials, for every corner count a polygon has in one step or two
// (odd counts end on a single corner).
TEST(ProyeccionVertices, ProductoYCoordenadasComoLosPortables) {
  std::mt19937 g(77);
  for (const Tipo t : {Tipo::Normal, Tipo::Grande, Tipo::Diminuto, Tipo::Especial, Tipo::Mezcla})
    for (int vuelta = 0; vuelta < 200; ++vuelta) {
      float a[9], b[9], ra[9], rb[9];
      for (float& x : a) x = Valor(t, g);
      for (float& x : b) x = Valor(vuelta % 2 ? t : Tipo::Normal, g);
      MultiplicaPortable(a, b, ra);
      MultiplicaSse2(a, b, rb);
      for (int k = 0; k < 9; ++k) EXPECT_TRUE(Iguales(ra[k], rb[k])) << int(t) << ' ' << vuelta << ' ' << k;
    }
  const TEscalaTextura escalas[] = {{0, 0, 0, 0}, {16 * 64 - 16, 16 * 32 - 16, 0, 0}, {4080, 4080, 3, -7.5f},
                                    {16 * 256 - 16, 16, -4096, 4096.25f}};
  const int16_t extremos[] = {INT16_MIN, -4096, -1, 0, 1, 4095, 4096, INT16_MAX};
  for (const TEscalaTextura& e : escalas)
    for (uint32_t n = 1; n <= 9; ++n)
      for (int vuelta = 0; vuelta < 50; ++vuelta) {
        // Exactly n coordinates (the sanitizer sees a read past them), one record more than n out
        // (a write past n shows).
        std::vector<TCoordTextura> c(n);
        for (TCoordTextura& k : c)
          k = vuelta % 2 ? TCoordTextura{extremos[g() % 8], extremos[g() % 8]} : TCoordTextura{int16_t(g()), int16_t(g())};
        std::vector<TCoordRelleno> ta(n + 1, TCoordRelleno{-1, -2}), tb = ta;
        CoordenadasTexturaPortable(c.data(), n, e, ta.data());
        CoordenadasTexturaSse2(c.data(), n, e, tb.data());
        EXPECT_EQ(std::memcmp(ta.data(), tb.data(), ta.size() * sizeof(TCoordRelleno)), 0) << n << ' ' << vuelta;
      }
}


// The vector corners of triangles and quadrilaterals against the portable ones: whether the
// polygon is taken and, where it is, its records {x, y, word} bit for bit. Corners lie inside the
// buffer, on each of its edges, just past them, far off, hidden, non-finite or at -0; the windings
// go both ways and degenerate (repeated corners), so the cull answers either way.
TEST(ProyeccionVertices, LasEsquinasVectorialesComoLasPortables) {
  std::mt19937 g(4242);
  const TCajaEsquinas caja{3.5f, -2.25f, 40.0f, 30.0f};
  // Buffer coordinates: the vertex holds the coordinate less the buffer's origin.
  const float xs[] = {0.0f, 0.5f, 17.25f, 39.75f, 40.0f, std::nextafter(40.0f, 41.0f), std::nextafter(0.0f, -1.0f),
                      -3.0f, 45.0f, 1e30f};
  const float ys[] = {0.0f, 0.5f, 12.0f, 29.5f, 30.0f, std::nextafter(30.0f, 31.0f), -0.5f, 33.0f};
  const auto coordenada = [&](float dentro, float origen, uint32_t r) {
    if (r == 0) return kNaN;
    if (r == 1) return g() % 2 ? kInf : -kInf;
    return dentro - origen;
  };
  std::vector<TVerticeProyectado> vp(24);
  int numero = 0, tomados = 0;
  for (int vuelta = 0; vuelta < 4000; ++vuelta) {
    for (TVerticeProyectado& v : vp) {
      v.x = coordenada(xs[g() % std::size(xs)], caja.ox, g() % 40);
      v.y = coordenada(ys[g() % std::size(ys)], caja.oy, g() % 40);
      const uint32_t r = g() % 24;
      v.z = r == 0 ? kZOculto : r == 1 ? kNaN : r == 2 ? -0.0f : Valor(Tipo::Normal, g);
      // Words as the depth pass writes them, and any bits (denormals, NaN patterns, the sign bit).
      v.w = g() % 2 ? (g() % 65500) + ((g() % 128) << 23) : uint32_t(g());
    }
    // Most vertices inside, so that many polygons get past the box.
    if (vuelta % 2)
      for (TVerticeProyectado& v : vp)
        if (g() % 4) v.x = xs[g() % 4] - caja.ox, v.y = ys[g() % 4] - caja.oy;
    for (uint32_t n : {3u, 4u}) {
      int16_t indices[4];
      for (int16_t& i : indices) i = int16_t(g() % (vuelta % 3 ? vp.size() : 3));
      GEPoligono3D p;
      p.m_pIndices = indices;
      p.m_uNumVertices = uint8_t(n);
      for (bool palabra : {false, true}) {
        TVerticeModelo a[6], b[6];
        const bool ta = palabra ? EsquinasPortable<true>(caja, vp.data(), p, a)
                                : EsquinasPortable<false>(caja, vp.data(), p, a);
        const bool tb = palabra ? EsquinasCuatroSse2<true>(caja, vp.data(), p, b)
                                : EsquinasCuatroSse2<false>(caja, vp.data(), p, b);
        ASSERT_EQ(ta, tb) << "case " << numero;
        if (ta) {
          ++tomados;
          EXPECT_EQ(std::memcmp(a, b, n * sizeof(TVerticeModelo)), 0) << "case " << numero;
        }
        ++numero;
      }
    }
  }
  // Both answers were seen often.
  EXPECT_GT(tomados, numero / 20);
  EXPECT_LT(tomados, numero - numero / 20);
}

#endif

}  // namespace

}  // namespace VELTA_UNICO
