#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/EstadoSpan.h"
#include "EngineGrafico/Mascara.h"
#include "EngineGrafico/Material.h"
#include "EngineGrafico/Paleta.h"
#include "EngineGrafico/Rasterizador_local.h"
#include "EngineGrafico/TexturaDepuracion.h"
#include "PoligonoPrueba.h"
#include "SuperficiePrueba.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

constexpr int W = 64, H = 48;

struct Lienzo {
  SuperficiePrueba s{W, H};
  GEContextoGrafico c;
  Lienzo() {
    c.Init(&s.s);
    s.llena(0);
  }
  std::vector<uint16_t> pixeles() {
    std::vector<uint16_t> v;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) v.push_back(s.at(x, y));
    return v;
  }
  void llenaAzar(std::mt19937& rng) {
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) s.at(x, y) = uint16_t(rng());
  }
};

std::string Texto(const Poligono& p) {
  std::string s;
  for (auto& q : p) s += "(" + std::to_string(q.x) + "," + std::to_string(q.y) + ")";
  return s;
}

// A palette of 256 colours: colour i is the pixel value i, or anything given.
struct PaletaPrueba {
  GEPaleta p;
  explicit PaletaPrueba(uint16_t (*color)(int) = [](int i) { return uint16_t(i); }) {
    p.Crea(256, 1);
    p.SetTransformacion(nullptr);
    for (int i = 0; i < 256; ++i) p.SetPixel(0, uint32_t(i), color(i));
  }
};

// A 256 × 256 texture in the linear layout and its packed copy.
struct TexturaPrueba {
  std::vector<uint8_t> lineal = std::vector<uint8_t>(256 * 256), empaquetada = std::vector<uint8_t>(256 * 256);
  template <class F>
  explicit TexturaPrueba(F texel) {
    for (uint32_t y = 0; y < 256; ++y)
      for (uint32_t x = 0; x < 256; ++x) {
        lineal[y * 256 + x] = uint8_t(texel(x, y));
        empaquetada[((y >> 3) << 11) + (x << 3) + (y & 7)] = uint8_t(texel(x, y));
      }
  }
  GEMaterial material(GEPaleta* pal, bool empaquetado, uint32_t w = 256, uint32_t h = 256) {
    GEMaterial m;
    m.Init(w, h, empaquetado ? empaquetada.data() : lineal.data(), pal);
    if (empaquetado) m.m_uFlags |= GEMaterial::FLAG_EMPAQUETADO;
    return m;
  }
};

// Texture coordinates of an affine mapping u = a·x + b·y + c (16.16 units), likewise v.
std::vector<TVector3> Mapeo(const Poligono& p, double au, double bu, double cu, double av, double bv, double cv) {
  std::vector<TVector3> t;
  for (auto& q : p) t.push_back(TVector3{float(au * q.x + bu * q.y + cu), float(av * q.x + bv * q.y + cv), 1.0f});
  return t;
}

}  // namespace

TEST(Rasterizador, CuadradoYCasosLimite) {
  Lienzo l;
  const Poligono cuadrado{{10, 10}, {10, 20}, {20, 20}, {20, 10}};
  l.c.PoligonoRelleno(4, cuadrado.data(), 0xFFFF, 1);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      ASSERT_EQ(l.s.at(x, y), (x >= 9 && x <= 18 && y >= 10 && y <= 19) ? 0xFFFF : 0) << x << "," << y;

  // The other winding, one rounded y, one rounded x: nothing.
  const Poligono casos[] = {{{10, 10}, {20, 10}, {20, 20}, {10, 20}},
                            {{10, 10.2f}, {30, 10.9f}, {5, 10.5f}},
                            {{10, 10}, {10, 30}, {10.5f, 30}, {10.5f, 10}}};
  for (const auto& p : casos) {
    Lienzo v;
    v.c.PoligonoRelleno(uint32_t(p.size()), p.data(), 0xFFFF, 1);
    EXPECT_EQ(v.pixeles(), std::vector<uint16_t>(W * H, 0)) << Texto(p);
  }

  // Partly above and left of the context: walked from the top, drawn from row 0 and column 0.
  Lienzo a;
  const Poligono arriba{{-5, -7}, {-5, 3}, {6, 3}, {6, -7}};
  a.c.PoligonoRelleno(4, arriba.data(), 0x001F, 1);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(a.s.at(x, y), (x <= 4 && y <= 2) ? 0x001F : 0) << x << "," << y;

  // Far above the context: only what reaches it is drawn, without walking every row up there.
  Lienzo alto;
  const Poligono largo{{10.5f, -4e8f}, {0.5f, 10.5f}, {20.5f, 10.5f}};
  alto.c.PoligonoRelleno(3, largo.data(), 1, 1);
  EXPECT_EQ(alto.pixeles(), [&] {
    const auto c = Cobertura(largo, W, H);
    return std::vector<uint16_t>(c.begin(), c.end());
  }());

  // Bad input draws nothing: null points, too few or too many points, modes outside 1..5.
  Lienzo b;
  b.c.PoligonoRelleno(4, nullptr, 0xFFFF, 1);
  b.c.PoligonoRelleno(2, cuadrado.data(), 0xFFFF, 1);
  std::vector<TVector2> muchos(33, TVector2{5, 5});
  muchos[1] = {5, 30}, muchos[2] = {30, 30};
  b.c.PoligonoRelleno(33, muchos.data(), 0xFFFF, 1);
  b.c.PoligonoRelleno(4, cuadrado.data(), 0xFFFF, 6);
  b.c.PoligonoRelleno(4, cuadrado.data(), 0xFFFF, 0);
  EXPECT_EQ(b.pixeles(), std::vector<uint16_t>(W * H, 0));
}

// Random convex polygons on a quarter-pixel grid, some crossing the context's edges, against the
// reference exactly.
TEST(Rasterizador, CoberturaComoLaReferencia) {
  std::mt19937 rng(1234);
  int probados = 0;
  for (int i = 0; i < 600; ++i) {
    const bool fuera = i % 4 == 0;
    const Poligono p = fuera ? PoligonoConvexo(rng, -12, -12, W + 12, H + 12, 3 + int(rng() % 12))
                             : PoligonoConvexo(rng, 0, 0, W - 1, H - 1, 3 + int(rng() % 12));
    if (p.empty()) continue;
    ++probados;
    Lienzo l;
    l.c.PoligonoRelleno(uint32_t(p.size()), p.data(), 1, 1);
    const auto ref = Cobertura(p, W, H);
    const auto pix = l.pixeles();
    for (size_t k = 0; k < pix.size(); ++k)
      ASSERT_EQ(pix[k], ref[k]) << Texto(p) << " pixel " << k % W << "," << k / W;
  }
  EXPECT_GT(probados, 500);
}

// The triangles from every edge of a convex polygon to a point inside it cover the polygon's
// pixels exactly once (x never integral, so no sliver loses pixels to the empty-box rule).
TEST(Rasterizador, AbanicoCubreUnaSolaVez) {
  std::mt19937 rng(77);
  for (int i = 0; i < 200; ++i) {
    Poligono p = PoligonoConvexo(rng, 2, 2, W - 3, H - 3, 4 + int(rng() % 10));
    if (p.empty()) continue;
    for (auto& q : p) q.x = std::floor(q.x) + ((rng() & 1) ? 0.25f : 0.75f);
    float cx = 0, cy = 0;
    for (auto& q : p) cx += q.x, cy += q.y;
    const TVector2 centro{std::floor(cx / p.size()) + 0.25f, std::round(cy / p.size() * 4) / 4};
    Lienzo total, abanico;
    total.c.PoligonoRelleno(uint32_t(p.size()), p.data(), 1, 1);
    for (size_t k = 0; k < p.size(); ++k) {
      const TVector2 t[3] = {centro, p[k], p[(k + 1) % p.size()]};
      abanico.c.PoligonoRelleno(3, t, 1, 5);  // additive: a pixel drawn twice shows 2
    }
    ASSERT_EQ(abanico.pixeles(), total.pixeles()) << Texto(p) << " centro " << centro.x << "," << centro.y;
  }
}

TEST(Rasterizador, PoligonoColorSinMascaraActiva) {
  Lienzo l;
  MascaraPrueba m;  // never prepared: not active
  const Poligono cuadrado{{10, 10}, {10, 20}, {20, 20}, {20, 10}};
  l.c.PoligonoColor(4, cuadrado.data(), {0, 0}, 1.0f, 0xFFFF, &m, true, 1, 0);
  l.c.PoligonoColor(4, cuadrado.data(), {0, 0}, 1.0f, 0xFFFF, nullptr, true, 1, 0);
  EXPECT_EQ(l.pixeles(), std::vector<uint16_t>(W * H, 0));
  EXPECT_EQ(m.llamadas, 0);
  l.c.PoligonoColor(4, cuadrado.data(), {0, 0}, 1.0f, 0xFFFF, &m, false, 1, 0);
  EXPECT_EQ(l.s.at(9, 10), 0xFFFF);
}

TEST(Rasterizador, PasoDeTexturaPorPixel) {
  Lienzo l;
  PaletaPrueba pal;
  TexturaPrueba tex([](uint32_t x, uint32_t) { return x; });
  GEMaterial mat = tex.material(&pal.p, false);
  const Poligono p{{0, 0}, {0, 64}, {64, 64}, {64, 0}};
  const TVector3 t[4] = {{0, 0, 1}, {0, 64 * 65536.0f, 1}, {64 * 65536.0f, 64 * 65536.0f, 1}, {64 * 65536.0f, 0, 1}};
  l.c.PoligonoTexturado(4, p.data(), t, &mat, false, 1);
  EXPECT_EQ(g_EstadoSpan.m_iDU, 65536);
  EXPECT_EQ(g_EstadoSpan.m_iDV, 0);
  EXPECT_EQ(g_EstadoSpan.m_iDVDY, 65536);
}

// Every pixel's texel is the one the gradient formulas give at the pixel's sample point
// (x + 1, y + 1), away from texel boundaries where truncation may tip it.
TEST(Rasterizador, TexturaSegunLosGradientes) {
  std::mt19937 rng(5);
  PaletaPrueba pal;
  TexturaPrueba porColumna([](uint32_t x, uint32_t) { return x; });
  TexturaPrueba porFila([](uint32_t, uint32_t y) { return y; });
  std::uniform_real_distribution<double> g(-3.0 * 65536, 3.0 * 65536), c(0, 200.0 * 65536);
  int comprobados = 0;
  for (int i = 0; i < 150; ++i) {
    // Every third polygon starts far above the context: the rows up there are walked in jumps.
    const Poligono p = i % 3 ? PoligonoConvexo(rng, 0, 0, W - 1, H - 1, 3 + int(rng() % 10))
                             : PoligonoConvexo(rng, -10, -400, W + 10, H - 1, 3 + int(rng() % 10));
    if (p.empty()) continue;
    // Gradients come from points 0, 1 and n − 1: skip the ill-conditioned nearly collinear ones,
    // where the float texture coordinates' rounding dominates.
    const double ax = p[1].x - p[0].x, ay = p[1].y - p[0].y, bx = p.back().x - p[0].x, by = p.back().y - p[0].y;
    if (std::abs(bx * ay - by * ax) < 0.25 * std::hypot(ax, ay) * std::hypot(bx, by)) continue;
    const double au = g(rng), bu = g(rng), cu = c(rng), av = g(rng), bv = g(rng), cv = c(rng);
    const auto t = Mapeo(p, au, bu, cu, av, bv, cv);
    for (int eje = 0; eje < 2; ++eje) {
      Lienzo l;
      l.s.llena(0xFFFF);
      GEMaterial mat = (eje ? porFila : porColumna).material(&pal.p, false);
      l.c.PoligonoTexturado(uint32_t(p.size()), p.data(), t.data(), &mat, false, 1);
      const auto cob = Cobertura(p, W, H);
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
          if (!cob[y * W + x]) {
            ASSERT_EQ(l.s.at(x, y), 0xFFFF);
            continue;
          }
          const double q = (eje ? av * (x + 1) + bv * (y + 1) + cv : au * (x + 1) + bu * (y + 1) + cu) / 65536;
          const double frac = q - std::floor(q);
          if (frac < 0.01 || frac > 0.99) continue;
          ++comprobados;
          ASSERT_EQ(l.s.at(x, y), uint16_t(int64_t(std::floor(q)) & 255))
              << Texto(p) << " eje " << eje << " pixel " << x << "," << y << " q " << q;
        }
    }
  }
  EXPECT_GT(comprobados, 20000);
}

// The packed and the linear layout of one texture draw the same pixels, plain and filtered.
TEST(Rasterizador, EmpaquetadaComoLineal) {
  std::mt19937 rng(11);
  PaletaPrueba pal([](int i) { return uint16_t(i * 2654435761u >> 8); });
  TexturaPrueba tex([](uint32_t x, uint32_t y) { return (x * 7 + y * 31 + x * y) & 255; });
  for (int i = 0; i < 60; ++i) {
    const Poligono p = PoligonoConvexo(rng, -4, -4, W + 3, H + 3, 3 + int(rng() % 10));
    if (p.empty()) continue;
    const auto paso = [&] { return double(int(rng() % 64) - 32) * 16 * 64; };
    const auto t = Mapeo(p, paso(), paso(), 1 << 20, paso(), paso(), 1 << 21);
    for (bool filtro : {false, true}) {
      for (int modo = 1; modo <= 5; ++modo) {
        Lienzo a, b;
        GEMaterial lin = tex.material(&pal.p, false), emp = tex.material(&pal.p, true);
        a.c.PoligonoTexturado(uint32_t(p.size()), p.data(), t.data(), &lin, filtro, modo);
        b.c.PoligonoTexturado(uint32_t(p.size()), p.data(), t.data(), &emp, filtro, modo);
        ASSERT_EQ(a.pixeles(), b.pixeles()) << Texto(p) << " filtro " << filtro << " modo " << modo;
      }
    }
  }
}

TEST(Rasterizador, MaterialesRechazados) {
  PaletaPrueba pal;
  GEPaleta corta;
  corta.Crea(16, 1);
  TexturaPrueba tex([](uint32_t, uint32_t) { return 200; });
  const Poligono p{{10, 10}, {10, 20}, {20, 20}, {20, 10}};
  const auto t = Mapeo(p, 65536, 0, 0, 0, 65536, 0);
  GEMaterial malos[4] = {tex.material(&pal.p, false, 48, 64), tex.material(&pal.p, false, 512, 64),
                         tex.material(&corta, false), tex.material(nullptr, false)};
  for (auto& m : malos) {
    Lienzo l;
    l.c.PoligonoTexturado(4, p.data(), t.data(), &m, false, 1);
    EXPECT_EQ(l.pixeles(), std::vector<uint16_t>(W * H, 0));
  }
  // Masked textured kinds refuse packed materials.
  MascaraPrueba m;
  m.Activa();
  GEMaterial emp = tex.material(&pal.p, true);
  Lienzo l;
  l.c.PoligonoTextura(4, p.data(), t.data(), &emp, {0, 0}, 1.0f, &m, false, false, 1, 0);
  EXPECT_EQ(l.pixeles(), std::vector<uint16_t>(W * H, 0));
}

// The texture test mode draws its checkerboard through the polygon instead of the material.
TEST(Rasterizador, ModoDePruebaDeTexturas) {
  PaletaPrueba pal([](int) { return uint16_t(0x5A5A); });
  TexturaPrueba tex([](uint32_t, uint32_t) { return 77; });
  GEMaterial mat = tex.material(&pal.p, false);
  const Poligono p{{0, 0}, {0, 40}, {40, 40}, {40, 0}};
  const auto t = Mapeo(p, 65536, 0, 0, 0, 65536, 0);
  InitTexturaDepuracion();
  AvanzaTexturaDepuracion();
  Lienzo prueba;
  prueba.c.PoligonoTexturado(4, p.data(), t.data(), &mat, false, 1);
  ApagaTexturaDepuracion();
  Lienzo normal;
  normal.c.PoligonoTexturado(4, p.data(), t.data(), &mat, false, 1);
  LiberaTexturaDepuracion();
  std::set<uint16_t> colores;
  for (int y = 0; y < 39; ++y)
    for (int x = 0; x < 39; ++x) {
      colores.insert(prueba.s.at(x, y));
      EXPECT_EQ(normal.s.at(x, y), 0x5A5A);
    }
  EXPECT_GE(colores.size(), 2u);
  EXPECT_EQ(colores.count(0x5A5A), 0u);
}

TEST(Mascara, RecorteContraElRectangulo) {
  struct Fija : GEMascara {
    int32_t DibujaFila(int32_t, int32_t, int32_t, int32_t, uint8_t*) override { return 0; }
    int32_t CombinaFila(int32_t, int32_t, int32_t, int32_t, uint8_t*) override { return 0; }
  } m;
  EXPECT_FALSE(m.EsActiva());
  m.Inicializa();
  EXPECT_TRUE(m.EsActiva() && m.EsValida());
  m.SetRect(TRectVista{10, 10, 20, 20});
  EXPECT_EQ(m.Prepara(0, TRectVista{15, 0, 100, 100}), 0);
  EXPECT_EQ(m.m_iVisibleX, 0);
  EXPECT_EQ(m.m_iVisibleAncho, 15);
  EXPECT_EQ(m.m_iSaltoX, 5);
  EXPECT_EQ(m.m_iVisibleY, 10);
  EXPECT_EQ(m.m_iVisibleAlto, 20);
  EXPECT_EQ(m.m_iSaltoY, 0);
  // Cut on the right and at the bottom too.
  m.Recorta(TRectVista{0, 15, 25, 10});
  EXPECT_EQ(m.m_iVisibleX, 10);
  EXPECT_EQ(m.m_iVisibleAncho, 15);
  EXPECT_EQ(m.m_iVisibleY, 0);
  EXPECT_EQ(m.m_iVisibleAlto, 10);
  EXPECT_EQ(m.m_iSaltoY, 5);
  m.Libera();
  EXPECT_FALSE(m.EsValida());
}

// A context inside the surface: points are relative to its origin and runs are clipped to it.
TEST(Rasterizador, SubContexto) {
  Lienzo l;
  GEContextoGrafico sub;
  sub.InitEnRect(&l.s.s, TRect{5, 7, 10, 8});
  const Poligono p{{-3, -3}, {-3, 4}, {30, 4}, {30, -3}};
  sub.PoligonoRelleno(4, p.data(), 0xFFFF, 1);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      ASSERT_EQ(l.s.at(x, y), (x >= 5 && x < 15 && y >= 7 && y < 11) ? 0xFFFF : 0) << x << "," << y;
}

TEST(Rasterizador, TamanoDeLosTexels) {
  EXPECT_EQ(GEMaterial::TamTexels(4, true), 8u * 256);  // packed strips always hold 8 rows
  EXPECT_EQ(GEMaterial::TamTexels(4, false), 4u * 256);
  EXPECT_EQ(GEMaterial::TamTexels(64, true), 64u * 256);
}

// The integer edge stepper against the exact column it replaces, row after row from the edge's
// first row to a few rows past its end: corners with every float bit set, corners on sample
// points and whole columns (where the ceiling is in doubt), one ulp beside them, upright, steep
// and flat edges, negative coordinates; and the corners it leaves to the double-precision edge.
namespace {
// v in units of 2^-24 where it is a whole number of them below 1024.
bool Fijo(float v, int64_t& r) {
  if (!(std::fabs(v) < 1024.0f)) return false;
  const double e = double(v) * double(raster::fijo::kUno);
  r = int64_t(e);
  return double(r) == e;
}
}  // namespace

TEST(Rasterizador, PasoAristaComoColumnaArista) {
  struct Arista {
    float xa, ya, xb, yb;
  };
  const auto compara = [](const Arista& a, const char* que) {
    int64_t xa, ya, xb, yb;
    if (!Fijo(a.xa, xa) || !Fijo(a.ya, ya) || !Fijo(a.xb, xb) || !Fijo(a.yb, yb)) return false;
    const int32_t fila = int32_t(std::floor(a.ya));
    raster::PasoArista p;
    if (!p.Prepara(xa, ya, xb, yb, fila)) return false;
    for (int32_t r = fila; r <= int32_t(std::floor(a.yb)) + 3; ++r, p.Avanza()) {
      const int32_t esperada = raster::ColumnaArista(a.xa, a.ya, a.xb, a.yb, r);
      if (p.Columna() != esperada) {
        ADD_FAILURE() << que << " (" << a.xa << ", " << a.ya << ") - (" << a.xb << ", " << a.yb << ") row " << r
                      << ": " << p.Columna() << " against " << esperada;
        return true;
      }
    }
    return true;
  };
  const float arriba = std::nextafter(7.0f, 8.0f), abajo = std::nextafter(7.0f, 6.0f);
  const Arista casos[] = {
      {3.0f, 1.0f, 3.0f, 9.0f},         // upright on a whole column
      {3.5f, 1.25f, 3.5f, 9.75f},       // upright between columns
      {1.0f, 1.0f, 9.0f, 9.0f},         // through every sample point
      {9.0f, 0.5f, 1.0f, 8.5f},         // leftward through sample points
      {2.0f, 1.0f, 10.0f, 5.0f},        // two columns a row, exact
      {arriba, 2.0f, arriba, 6.0f},     // one ulp right of a column
      {abajo, 2.0f, abajo, 6.0f},       // one ulp left of a column
      {7.0f, 2.0f, 11.0f, arriba},      // meets a sample point one ulp late
      {1.0f, 3.0f, 900.0f, 3.5f},       // flat: hundreds of columns in one row
      {1.0f, 3.0f, 1.5f, 900.0f},       // steep
      {-5.25f, -9.0f, -0.75f, -2.5f},   // negative corners
      {-900.0f, -900.0f, 1000.0f, 1000.0f},
      {1023.0f, 0.5f, 0.5f, 1023.5f},   // the largest corners taken
  };
  for (const Arista& a : casos) EXPECT_TRUE(compara(a, "case")) << a.xa << ", " << a.ya;

  std::mt19937 rng(133);
  std::uniform_real_distribution<float> pos(-1000.0f, 1000.0f), alto(0.0f, 1.0f);
  std::uniform_int_distribution<int> rejilla(0, 3);
  int probadas = 0;
  for (int i = 0; i < 20000; ++i) {
    // Arbitrary floats, or corners on a grid of 1/4, 1/2 or whole units.
    const int g = rejilla(rng);
    const auto toma = [&](float v) { return g == 0 ? v : std::round(v * float(1 << (g - 1))) / float(1 << (g - 1)); };
    Arista a{toma(pos(rng)), toma(pos(rng)), toma(pos(rng)), 0};
    // Heights from a fraction of a row to hundreds of rows.
    const float h = std::pow(alto(rng), 4.0f) * 600.0f;
    a.yb = toma(std::min(a.ya + h, 1023.0f));
    if (!(a.yb > a.ya)) continue;
    probadas += compara(a, "random");
  }
  EXPECT_GT(probadas, 15000);

  // Left to the double-precision edge: an edge that does not run down, a row that is not the
  // edge's first.
  raster::PasoArista p;
  const int64_t u = raster::fijo::kUno;
  EXPECT_FALSE(p.Prepara(0, 5 * u, 3 * u, 5 * u, 5));      // flat
  EXPECT_FALSE(p.Prepara(0, 5 * u, 3 * u, 2 * u, 5));      // upward
  EXPECT_FALSE(p.Prepara(0, 5 * u, 3 * u, 9 * u, 6));      // a later row
  EXPECT_FALSE(p.Prepara(0, 5 * u, 3 * u, 9 * u, 3));      // an earlier row
  EXPECT_TRUE(p.Prepara(0, 5 * u - 1, 3 * u, 9 * u, 4));   // just above the row's boundary
}

// The saturating truncation against its definition: NaN gives 0, values beyond the range its
// ends, everything else the truncation toward 0. Round the range's ends, round 0, and random bits.
TEST(Rasterizador, TruncaComoSuDefinicion) {
  const auto definicion = [](double v) -> int32_t {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return int32_t(std::trunc(v));
  };
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> casos = {0.0, -0.0, 0.5, -0.5, 1.0, -1.0, 0.999999, -0.999999, inf, -inf, nan, -nan,
                               1e300, -1e300, 5e-324, -5e-324};
  for (double borde : {2147483647.0, 2147483648.0, -2147483648.0, -2147483649.0})
    for (double v = std::nextafter(std::nextafter(borde, -inf), -inf), k = 0; k < 5; ++k, v = std::nextafter(v, inf))
      casos.push_back(v), casos.push_back(v + 0.5), casos.push_back(v - 0.5);
  std::mt19937_64 rng(133);
  for (int i = 0; i < 20000; ++i) {
    uint64_t bits = rng();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    casos.push_back(v);
    casos.push_back(std::ldexp(double(int64_t(rng())), -int(rng() % 64)));  // magnitudes about the range
  }
  for (double v : casos) ASSERT_EQ(raster::Trunca(v), definicion(v)) << v;
}

}  // namespace VELTA_UNICO
