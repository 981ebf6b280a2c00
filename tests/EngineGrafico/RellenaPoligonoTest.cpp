// The polygon fillers of the 3D geometry and the models: the stated cases, exact coverage against
// an exact reference, shared edges, texture addressing and the depth rules of both families.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "EngineGrafico/Material.h"
#include "EngineGrafico/RellenaPoligono.h"

namespace VELTA_UNICO {

namespace {

constexpr int W = 48, H = 40;

struct Lienzo {
  std::vector<uint16_t> px = std::vector<uint16_t>(size_t(W) * H, 0);
  std::vector<uint16_t> z = std::vector<uint16_t>(size_t(W) * H, 0xFFFF);
  std::vector<uint32_t> z32 = std::vector<uint32_t>(size_t(W) * H, 0xFFFFFFFFu);
  uint16_t& at(int x, int y) { return px[size_t(y) * W + x]; }
  int cubiertos() const { return int(std::count_if(px.begin(), px.end(), [](uint16_t p) { return p != 0; })); }
};

std::vector<TVerticeRelleno> Vertices(std::initializer_list<std::pair<float, float>> p, float w = 0) {
  std::vector<TVerticeRelleno> v;
  for (auto& q : p) v.push_back({q.first, q.second, w});
  return v;
}

void Color(Lienzo& l, const std::vector<TVerticeRelleno>& v, uint16_t c = 1, uint32_t modo = 1) {
  RellenaPoligonoColor(uint32_t(v.size()), v.data(), l.px.data(), W, c, modo, nullptr, false);
}

// Rows that hold at least one covered pixel.
std::pair<int, int> Filas(const Lienzo& l) {
  int a = H, b = -1;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (l.px[size_t(y) * W + x]) a = std::min(a, y), b = std::max(b, y);
  return {a, b};
}

TEST(RellenaPoligono, CasosDeLaLista) {
  {  // counter-clockwise on the screen draws, clockwise does not
    Lienzo a, b;
    Color(a, Vertices({{2, 2}, {2, 12}, {14, 12}}));
    Color(b, Vertices({{2, 2}, {14, 12}, {2, 12}}));
    EXPECT_GT(a.cubiertos(), 0);
    EXPECT_EQ(b.cubiertos(), 0);
  }
  {  // every corner in [5, 6): one vertex row, nothing drawn
    Lienzo l;
    Color(l, Vertices({{2, 5.0f}, {3, 5.9f}, {20, 5.5f}}));
    EXPECT_EQ(l.cubiertos(), 0);
  }
  {  // corners at y = 2 and y = 10: rows 2 to 9
    Lienzo l;
    Color(l, Vertices({{20, 2}, {4, 10}, {36, 10}}));
    EXPECT_EQ(Filas(l), std::make_pair(2, 9));
  }
  {  // a sharp top whose first spans are empty still draws the rows below
    Lienzo l;
    Color(l, Vertices({{10.2f, 3.1f}, {6, 20}, {14, 20}}));
    EXPECT_EQ(l.at(10, 3), 0);
    EXPECT_GT(l.cubiertos(), 0);
  }
  {  // an integral left edge at x = 0 starts at column 0, not before the buffer
    std::vector<uint16_t> px(size_t(W) * H + 1, 0);
    const auto v = Vertices({{0, 0}, {0, 4}, {4, 4}, {4, 0}});
    RellenaPoligonoColor(4, v.data(), px.data() + 1, W, 7, 1, nullptr, false);
    EXPECT_EQ(px[0], 0);  // the word before the buffer
    EXPECT_EQ(px[1], 7);  // column 0 of row 0 (sample point (1, 1))
    EXPECT_EQ(px[1 + 2], 7);
    EXPECT_EQ(px[1 + 3], 0);  // sample point x = 4 lies on the open right side
    EXPECT_EQ(px[1 + 4 * W], 0);  // row 4 is past the bottom
  }
}

TEST(RellenaPoligono, ProfundidadDelFondo) {
  Lienzo l;
  const auto v100 = Vertices({{2, 2}, {2, 12}, {14, 12}, {14, 2}}, 100);
  RellenaPoligonoColor(4, v100.data(), l.px.data(), W, 0x1111, 1, l.z.data(), true);
  EXPECT_EQ(l.at(5, 5), 0x1111);  // a cleared buffer takes any depth below 65535
  EXPECT_EQ(l.z[5 * W + 5], 100);
  RellenaPoligonoColor(4, v100.data(), l.px.data(), W, 0x2222, 1, l.z.data(), true);
  EXPECT_EQ(l.at(5, 5), 0x1111);  // equal depth does not pass
  const auto v99 = Vertices({{2, 2}, {2, 12}, {14, 12}, {14, 2}}, 99);
  RellenaPoligonoColor(4, v99.data(), l.px.data(), W, 0x3333, 1, l.z.data(), false);
  EXPECT_EQ(l.at(5, 5), 0x3333);
  EXPECT_EQ(l.z[5 * W + 5], 100);  // tested, not written
  const auto far = Vertices({{2, 2}, {2, 12}, {14, 12}, {14, 2}}, 65535);
  Lienzo m;
  RellenaPoligonoColor(4, far.data(), m.px.data(), W, 0x4444, 1, m.z.data(), true);
  EXPECT_EQ(m.cubiertos(), 0);
}

// A 64-wide texture whose texel (x, y) is x + 64 × (y & 3), a palette that maps an index to itself.
struct Textura {
  std::vector<uint8_t> texels = std::vector<uint8_t>(256 * 256, 0);
  std::vector<uint16_t> paleta = std::vector<uint16_t>(256);
  Textura() {
    for (int i = 0; i < 256; ++i) paleta[size_t(i)] = uint16_t(i + 1);
  }
};

TEST(RellenaPoligono, DireccionesDeTextura) {
  Textura t;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 64; ++x) t.texels[size_t(y) * 256 + x] = uint8_t(x + 64 * (y & 3));
  const auto v = Vertices({{2, 2}, {2, 12}, {14, 12}, {14, 2}});
  {  // u = 70.5 texels everywhere in a 64-wide texture: column 6
    Lienzo l;
    const TCoordRelleno c[4] = {{70.5f * 65536, 1.5f * 65536}, {70.5f * 65536, 1.5f * 65536},
                                {70.5f * 65536, 1.5f * 65536}, {70.5f * 65536, 1.5f * 65536}};
    RellenaPoligonoTexturado(4, v.data(), c, l.px.data(), W, t.texels.data(), 64, 4, t.paleta.data(), 0, 0, 1, nullptr);
    EXPECT_EQ(l.at(5, 5), 6 + 64 + 1);
  }
  {  // one texel per pixel: pixel c samples at x = c + 1
    Lienzo l;
    TCoordRelleno c[4];
    for (int i = 0; i < 4; ++i) c[i] = {(v[size_t(i)].x + 0.5f) * 65536, 0.5f * 65536};
    RellenaPoligonoTexturado(4, v.data(), c, l.px.data(), W, t.texels.data(), 64, 4, t.paleta.data(), 0, 0, 1, nullptr);
    for (int x = 2; x < 13; ++x) EXPECT_EQ(l.at(x, 6), (x + 1) + 1) << x;
  }
  {  // tiled layout: texel (3, 10) lies at byte 2074
    EXPECT_EQ(GEMaterial::Offset(3, 10, true), 2074u);
    std::vector<uint8_t> tes(256 * 256, 0);
    tes[2074] = 9;
    Lienzo l;
    TCoordRelleno c[4];
    for (auto& k : c) k = {3.5f * 65536, 10.5f * 65536};
    RellenaPoligonoTexturado(4, v.data(), c, l.px.data(), W, tes.data(), 16, 16, t.paleta.data(),
                             GEMaterial::FLAG_EMPAQUETADO, 0, 1, nullptr);
    EXPECT_EQ(l.at(5, 5), 10);
    // Filtered, every tap lands on the same texel when the gradients are 0.
    Lienzo f;
    RellenaPoligonoTexturado(4, v.data(), c, f.px.data(), W, tes.data(), 16, 16, t.paleta.data(),
                             GEMaterial::FLAG_EMPAQUETADO, 3, 1, f.z.data());
    EXPECT_EQ(f.at(5, 5), 10);
  }
}

std::vector<TVerticeModelo> Modelo(std::initializer_list<std::pair<float, float>> p, uint32_t w) {
  std::vector<TVerticeModelo> v;
  for (auto& q : p) v.push_back({q.first, q.second, w});
  return v;
}

TEST(RellenaPoligono, FamiliaDeModelos) {
  Lienzo l;
  l.z32[size_t(6) * W + 6] = 0x00001000;  // nearer than 65500 already
  const auto fondo = Modelo({{2, 2}, {2, 12}, {14, 12}, {14, 2}}, 0);
  EXPECT_TRUE(RellenaPoligonoModeloFondo(4, fondo.data(), l.px.data(), W, 0x0F0F, l.z32.data()));
  EXPECT_EQ(l.z32[size_t(5) * W + 5], 0xFFDCu);
  EXPECT_EQ(l.at(5, 5), 0x0F0F);
  EXPECT_EQ(l.z32[size_t(6) * W + 6], 0x1000u);
  EXPECT_EQ(l.at(6, 6), 0);
  // Any later model pixel nearer than 65500 covers the shadow, with its whole word.
  const auto cerca = Modelo({{2, 2}, {2, 12}, {14, 12}, {14, 2}}, 0x00060000u | 300u);
  EXPECT_TRUE(RellenaPoligonoModeloColor(4, cerca.data(), l.px.data(), W, 0x00F0, 1, l.z32.data(), 0));
  EXPECT_EQ(l.at(5, 5), 0x00F0);
  EXPECT_EQ(l.z32[size_t(5) * W + 5], 0x00060000u | 300u);
  // Variant 4 does not exist; a clockwise polygon is culled; one row draws nothing but succeeds.
  EXPECT_FALSE(RellenaPoligonoModeloColor(4, cerca.data(), l.px.data(), W, 1, 1, l.z32.data(), 4));
  const auto horario = Modelo({{2, 2}, {14, 2}, {14, 12}}, 0);
  EXPECT_FALSE(RellenaPoligonoModeloColor(3, horario.data(), l.px.data(), W, 1, 1, l.z32.data(), 0));
  const auto plano = Modelo({{2, 5.1f}, {3, 5.2f}, {14, 5.3f}}, 0);
  EXPECT_TRUE(RellenaPoligonoModeloFondo(3, plano.data(), l.px.data(), W, 1, l.z32.data()));
  // Textured: variant 1 (store 0xFFFF, no colour) resets what the textured filler wrote.
  Textura t;
  std::fill(t.texels.begin(), t.texels.end(), uint8_t(5));
  Lienzo m;
  const TCoordRelleno c[4] = {};
  const auto v = Modelo({{2, 2}, {2, 12}, {14, 12}, {14, 2}}, 500);
  EXPECT_TRUE(RellenaPoligonoModeloTexturado(4, v.data(), c, m.px.data(), W, t.texels.data(), 8, 8, t.paleta.data(), 0,
                                             1, m.z32.data()));
  EXPECT_EQ(m.at(5, 5), 6);
  EXPECT_EQ(m.z32[size_t(5) * W + 5], 500u);
  const auto mas = Modelo({{2, 2}, {2, 12}, {14, 12}, {14, 2}}, 0x00020000u | 400u);
  EXPECT_TRUE(RellenaPoligonoModeloConservaZ(4, mas.data(), c, m.px.data(), W, t.texels.data(), 8, 8, t.paleta.data(), 0,
                                             1, m.z32.data()));
  EXPECT_EQ(m.z32[size_t(5) * W + 5], 0x00020000u | 500u);  // depth kept, upper bits taken
  EXPECT_TRUE(RellenaPoligonoModeloColor(4, mas.data(), m.px.data(), W, 0x7777, 1, m.z32.data(), 1));
  EXPECT_EQ(m.z32[size_t(5) * W + 5], 0xFFFFu);
  EXPECT_EQ(m.at(5, 5), 6);
}

// Exact reference: corners on a 1/65536 grid (as integers K = x × 65536). Pixel (c, r) is covered
// when r runs from floor(min y) to floor(max y) − 1 and xl <= c + 1 < xr on the line Y = r + 1.
using Entero = __int128;
Entero Techo(Entero n, Entero d) {  // ceil(n / d), d > 0
  Entero q = n / d;
  if (q * d < n) ++q;
  return q;
}
Entero Suelo(Entero n, Entero d) {
  Entero q = n / d;
  if (q * d > n) --q;
  return q;
}

std::vector<uint8_t> CoberturaExacta(const std::vector<std::pair<int64_t, int64_t>>& p) {
  constexpr int64_t U = 65536;
  std::vector<uint8_t> c(size_t(W) * H, 0);
  int64_t ymin = INT64_MAX, ymax = INT64_MIN;
  for (auto& q : p) ymin = std::min(ymin, int64_t(Suelo(q.second, U))), ymax = std::max(ymax, int64_t(Suelo(q.second, U)));
  for (int64_t r = ymin; r < ymax; ++r) {
    const Entero Y = Entero(r + 1) * U;
    bool hay = false;
    Entero lN = 0, lD = 1, rN = 0, rD = 1;  // xl = lN / lD, xr = rN / rD (× 65536)
    for (size_t i = 0; i < p.size(); ++i) {
      auto a = p[i], b = p[(i + 1) % p.size()];
      if (a.second == b.second) continue;
      if (a.second > b.second) std::swap(a, b);
      if (Y < a.second || Y > b.second) continue;
      const Entero d = b.second - a.second;
      const Entero n = Entero(a.first) * d + (Y - a.second) * (b.first - a.first);
      if (!hay || n * lD < lN * d) lN = n, lD = d;
      if (!hay || n * rD > rN * d) rN = n, rD = d;
      hay = true;
    }
    if (!hay) continue;
    const int64_t c0 = std::max<int64_t>(int64_t(Techo(lN, lD * U)) - 1, 0);
    const int64_t c1 = int64_t(Techo(rN, rD * U)) - 1;
    for (int64_t x = c0; x < c1; ++x) c[size_t(r) * W + size_t(x)] = 1;
  }
  return c;
}

// Convex hull of random grid points in the winding that draws.
std::vector<std::pair<int64_t, int64_t>> Convexo(std::mt19937& rng, int64_t rejilla) {
  std::uniform_int_distribution<int64_t> dx(2 * 65536 / rejilla, (W - 3) * 65536 / rejilla);
  std::uniform_int_distribution<int64_t> dy(1 * 65536 / rejilla, (H - 2) * 65536 / rejilla);
  std::uniform_int_distribution<int> cuantos(3, 12);
  std::vector<std::pair<int64_t, int64_t>> p;
  for (int i = cuantos(rng); i-- > 0;) p.emplace_back(dx(rng) * rejilla, dy(rng) * rejilla);
  std::sort(p.begin(), p.end());
  p.erase(std::unique(p.begin(), p.end()), p.end());
  const auto cruz = [](auto o, auto a, auto b) {
    return Entero(a.first - o.first) * (b.second - o.second) - Entero(a.second - o.second) * (b.first - o.first);
  };
  std::vector<std::pair<int64_t, int64_t>> h(2 * p.size() + 1);
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cruz(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cruz(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  h.resize(k > 0 ? k - 1 : 0);
  if (h.size() < 3) return {};
  std::reverse(h.begin(), h.end());  // counter-clockwise with y up is clockwise on the screen
  return h;
}

std::vector<TVerticeRelleno> Flotantes(const std::vector<std::pair<int64_t, int64_t>>& p) {
  std::vector<TVerticeRelleno> v;
  for (auto& q : p) v.push_back({float(q.first) / 65536.0f, float(q.second) / 65536.0f, 0});
  return v;
}

TEST(RellenaPoligono, CoberturaExactaEnPoligonosAleatorios) {
  std::mt19937 rng(20261213);
  int probados = 0;
  // Grids of 1/65536 (arbitrary edges), 1/4 and whole pixels (edges through sample points).
  for (int64_t rejilla : {int64_t(1), int64_t(16384), int64_t(65536)})
    for (int i = 0; i < 400; ++i) {
      const auto p = Convexo(rng, rejilla);
      if (p.empty()) continue;
      Lienzo l;
      const auto v = Flotantes(p);
      Color(l, v);
      const auto ref = CoberturaExacta(p);
      for (size_t k = 0; k < ref.size(); ++k)
        ASSERT_EQ(l.px[k] != 0, ref[k] != 0) << "rejilla " << int64_t(rejilla) << " poligono " << i << " pixel "
                                             << k % W << "," << k / W;
      ++probados;
    }
  EXPECT_GT(probados, 1000);
}

TEST(RellenaPoligono, DosTriangulosConUnLadoComunCubrenCadaPixelUnaVez) {
  std::mt19937 rng(7);
  for (int i = 0; i < 500; ++i) {
    // A random convex polygon and the fan of triangles it splits into.
    const auto p = Convexo(rng, 1);
    if (p.size() < 4) continue;
    const auto v = Flotantes(p);
    Lienzo uno, dos;
    Color(uno, v);
    for (size_t k = 1; k + 1 < v.size(); ++k) {
      const std::vector<TVerticeRelleno> t = {v[0], v[k], v[k + 1]};
      RellenaPoligonoColor(3, t.data(), dos.px.data(), W, 1, 5, nullptr, false);  // saturated add counts
    }
    for (size_t k = 0; k < uno.px.size(); ++k) ASSERT_EQ(dos.px[k], uno.px[k]) << i << " pixel " << k % W << "," << k / W;
  }
}

// The model fillers' entries for a polygon the pipeline has already culled and checked, against
// the entries that cull and check it themselves: the whole colour buffer and every depth word,
// on polygons that stress the edge walk (near-integral edges, slivers, huge and tiny slopes,
// corners at pixel centres and on sample points, many corners, corners about the ends of the
// integer edge range) over buffers holding random words.
namespace tomados {

constexpr int kW = 160, kH = 120;

struct Buffers {
  std::vector<uint16_t> px;
  std::vector<uint32_t> z32;
  bool operator==(const Buffers&) const = default;
};

Buffers Aleatorios(std::mt19937& rng) {
  Buffers b{std::vector<uint16_t>(size_t(kW) * kH), std::vector<uint32_t>(size_t(kW) * kH)};
  for (size_t i = 0; i < b.px.size(); ++i) {
    b.px[i] = uint16_t(rng());
    // Empty words, nearer and farther ones, with and without a shade, and depths about the word
    // behind a model (0xFFDC).
    const uint32_t sombra = rng() & 0x7FFE0000u;
    switch (rng() % 6) {
      case 0:
      case 1: b.z32[i] = 0xFFFFFFFFu; break;
      case 2: b.z32[i] = sombra | (0xFFDCu - 3u + rng() % 7u); break;
      default: b.z32[i] = sombra | (rng() % 70000u);
    }
  }
  return b;
}

// A 64 × 64 texture in rows of 256 bytes and a palette, both random.
struct TexturaAleatoria {
  std::vector<uint8_t> texels = std::vector<uint8_t>(256 * 256);
  std::vector<uint16_t> paleta = std::vector<uint16_t>(256);
  explicit TexturaAleatoria(std::mt19937& rng) {
    for (auto& t : texels) t = uint8_t(rng());
    for (auto& c : paleta) c = uint16_t(rng());
  }
};

struct Caso {
  std::vector<TVerticeModelo> v;
  std::vector<TCoordRelleno> t;
  uint32_t filtro = 0, modo = 1;
  uint16_t color = 0;
};

using Relleno = bool (*)(Buffers&, const Caso&, const TexturaAleatoria&);

const struct {
  const char* nombre;
  Relleno tomado, comprobado;
} kRellenos[] = {
    {"textured",
     [](Buffers& b, const Caso& c, const TexturaAleatoria& t) {
       return RellenaPoligonoModeloTexturadoTomado(uint32_t(c.v.size()), c.v.data(), c.t.data(), b.px.data(), kW,
                                                   t.texels.data(), 64, 64, t.paleta.data(), c.filtro, c.modo,
                                                   b.z32.data());
     },
     [](Buffers& b, const Caso& c, const TexturaAleatoria& t) {
       return RellenaPoligonoModeloTexturado(uint32_t(c.v.size()), c.v.data(), c.t.data(), b.px.data(), kW,
                                             t.texels.data(), 64, 64, t.paleta.data(), c.filtro, c.modo, b.z32.data());
     }},
    {"behind the model",
     [](Buffers& b, const Caso& c, const TexturaAleatoria&) {
       return RellenaPoligonoModeloFondoTomado(uint32_t(c.v.size()), c.v.data(), b.px.data(), kW, c.color,
                                               b.z32.data());
     },
     [](Buffers& b, const Caso& c, const TexturaAleatoria&) {
       return RellenaPoligonoModeloFondo(uint32_t(c.v.size()), c.v.data(), b.px.data(), kW, c.color, b.z32.data());
     }},
};

// Corners of the kinds named above, counter-clockwise on the screen (so drawn) in most cases.
std::vector<std::pair<float, float>> Esquinas(std::mt19937& rng, int tipo) {
  std::uniform_real_distribution<float> ux(0.0f, float(kW)), uy(0.0f, float(kH));
  const auto rejilla = [&](float paso, float desplazado) {
    std::vector<std::pair<float, float>> p;
    for (int i = 3 + int(rng() % 5); i-- > 0;)
      p.emplace_back(std::round(ux(rng) / paso) * paso + desplazado, std::round(uy(rng) / paso) * paso + desplazado);
    return p;
  };
  const auto ulp = [&](float v) {
    const int k = int(rng() % 3) - 1;
    return k < 0 ? std::nextafter(v, -1e9f) : k > 0 ? std::nextafter(v, 1e9f) : v;
  };
  switch (tipo) {
    case 0: {  // arbitrary floats
      std::vector<std::pair<float, float>> p;
      for (int i = 3 + int(rng() % 6); i-- > 0;) p.emplace_back(ux(rng), uy(rng));
      return p;
    }
    case 1: return rejilla(1.0f, 0.0f);   // corners on sample points: edges through them
    case 2: return rejilla(1.0f, 0.5f);   // corners at pixel centres
    case 3: return rejilla(0.25f, 0.0f);  // quarter grid
    case 4: {  // near-integral: whole coordinates one ulp off either way
      auto p = rejilla(1.0f, 0.0f);
      for (auto& q : p) q = {ulp(q.first), ulp(q.second)};
      return p;
    }
    case 5: {  // a sliver: a long edge and a third corner a hair beside it
      const float x0 = ux(rng), y0 = uy(rng), x1 = ux(rng), y1 = uy(rng);
      const float t = std::uniform_real_distribution<float>(0, 1)(rng), e = std::pow(10.0f, -float(rng() % 6));
      return {{x0, y0}, {x1, y1}, {x0 + t * (x1 - x0) + e, y0 + t * (y1 - y0) - e}};
    }
    case 6: {  // huge slopes: a row or two tall and wide
      const float y = uy(rng), x0 = ux(rng) * 0.1f, x1 = float(kW) - 1 - ux(rng) * 0.1f;
      return {{x0, y}, {x1, y + 0.01f + float(rng() % 200) / 100.0f}, {x1 - 3, y - float(rng() % 150) / 100.0f}};
    }
    case 7: {  // tiny slopes: tall and a pixel or so wide
      const float x = ux(rng), y0 = uy(rng) * 0.1f + 0.5f, y1 = float(kH) - 1 - uy(rng) * 0.1f;
      return {{x, y0}, {x + float(rng() % 300) / 100.0f, y1}, {x - 0.01f - float(rng() % 200) / 100.0f, (y0 + y1) / 2}};
    }
    case 8: {  // many corners round a circle (up to the fillers' most and past it)
      std::vector<std::pair<float, float>> p;
      const int n = 3 + int(rng() % 34);
      const float cx = 40 + ux(rng) / 2, cy = 30 + uy(rng) / 2, r = 1 + float(rng() % 28);
      for (int i = 0; i < n; ++i)
        p.emplace_back(cx + r * std::cos(6.2831853f * float(i) / float(n)), cy + r * std::sin(6.2831853f * float(i) / float(n)));
      return p;
    }
    default: {  // at the integer range's edges: x and y about 0.5 and row 0 or 1
      std::vector<std::pair<float, float>> p;
      const float bordes[] = {0.0f, std::nextafter(0.5f, 0.0f), 0.5f, std::nextafter(0.5f, 1.0f), 1.0f, 1.5f, 2.0f};
      for (int i = 3 + int(rng() % 3); i-- > 0;)
        p.emplace_back(rng() % 2 ? bordes[rng() % 7] : ux(rng), rng() % 2 ? bordes[rng() % 7] : uy(rng));
      return p;
    }
  }
}

// Four corners from any kind above (a model's faces are mostly quadrilaterals, which take a
// filler of their own): four of a kind's corners, or a triangle with a corner added on, or a hair
// off, the middle of an edge (a collinear corner, or a sliver).
std::vector<std::pair<float, float>> Cuatro(std::mt19937& rng) {
  auto p = Esquinas(rng, int(rng() % 10));
  while (p.size() > 4) p.erase(p.begin() + std::ptrdiff_t(rng() % p.size()));
  if (p.size() == 3) {
    const size_t a = rng() % 3, b = (a + 1) % 3;
    const float t = std::uniform_real_distribution<float>(0.1f, 0.9f)(rng);
    const float e = rng() % 3 == 0 ? 0.0f : std::pow(10.0f, -float(rng() % 6)) * (rng() % 2 ? 1.0f : -1.0f);
    p.insert(p.begin() + std::ptrdiff_t(b), {p[a].first + t * (p[b].first - p[a].first) + e,
                                              p[a].second + t * (p[b].second - p[a].second) - e});
  }
  return p;
}

// The winding that draws, in most cases: the corners sorted round their centre.
void Ordena(std::vector<std::pair<float, float>>& p, std::mt19937& rng) {
  if (rng() % 8 == 0) return;  // left as they came: culled, concave or crossed
  double cx = 0, cy = 0;
  for (auto& q : p) cx += q.first, cy += q.second;
  cx /= double(p.size()), cy /= double(p.size());
  std::sort(p.begin(), p.end(), [&](auto a, auto b) {
    return std::atan2(a.second - cy, a.first - cx) > std::atan2(b.second - cy, b.first - cx);
  });
}

}  // namespace tomados

TEST(RellenaPoligono, ModeloTomadoComoComprobado) {
  using namespace tomados;
  std::mt19937 rng(133);
  const TexturaAleatoria tex(rng);
  int tomados = 0, dibujados = 0, cuadrilateros = 0;
  Buffers antes;
  for (int i = 0; i < 6000; ++i) {
    if (i % 32 == 0) antes = Aleatorios(rng);  // fresh words now and then: filling them costs more than a polygon
    const int tipo = i % 15;  // kinds 10 to 14: four corners
    auto p = tipo < 10 ? Esquinas(rng, tipo) : Cuatro(rng);
    Ordena(p, rng);
    Caso c;
    // Depth and shade of each corner; texture positions from a fraction of a texel a pixel to
    // many, past the texture's size.
    const uint32_t base = rng() % 60000, sombra = rng() & 0x7FFE0000u;
    std::uniform_real_distribution<float> uv(-4e6f, 4e6f);
    for (auto& q : p) {
      q.first = std::clamp(q.first, 0.0f, float(kW - 1)), q.second = std::clamp(q.second, 0.0f, float(kH - 1));
      c.v.push_back({q.first, q.second, rng() % 2 ? base : uint32_t((base + rng() % 3000) | sombra)});
      c.t.push_back(rng() % 3 ? TCoordRelleno{uv(rng), uv(rng)} : TCoordRelleno{q.first * 65536.0f, q.second * 65536.0f});
    }
    // What the pipeline hands over: 3 to 32 corners the cull keeps.
    if (c.v.size() > kMaxEsquinasRelleno || PoligonoModeloDescartado(uint32_t(c.v.size()), c.v.data())) continue;
    ++tomados;
    cuadrilateros += c.v.size() == 4;
    c.filtro = rng() % 5, c.modo = rng() % 2 ? 1 : 1 + rng() % 5, c.color = uint16_t(rng());
    for (const auto& r : kRellenos) {
      Buffers tomado = antes, comprobado = antes;
      ASSERT_EQ(r.tomado(tomado, c, tex), r.comprobado(comprobado, c, tex)) << r.nombre << ", polygon " << i;
      ASSERT_TRUE(tomado == comprobado) << r.nombre << ", polygon " << i << " of kind " << tipo;
      dibujados += tomado.px != antes.px;
    }
  }
  EXPECT_GT(tomados, 5000);
  EXPECT_GT(cuadrilateros, 2000);
  EXPECT_GT(dibujados, 8000);
}

TEST(RellenaPoligono, Poligono8) {
  std::vector<uint8_t> b(size_t(W) * H, 0);
  const TPunto p[4] = {{2, 2}, {2, 10}, {12, 10}, {12, 2}};
  RellenaPoligono8(4, p, b.data(), W, 0xAB);
  int n = 0;
  for (uint8_t v : b) n += v == 0xAB;
  EXPECT_EQ(n, 10 * 8);
  EXPECT_EQ(b[2 * W + 2], 0xAB);
  EXPECT_EQ(b[9 * W + 11], 0xAB);
  EXPECT_EQ(b[10 * W + 2], 0);
  const TPunto h[3] = {{2, 2}, {12, 2}, {12, 10}};  // clockwise
  std::vector<uint8_t> c(size_t(W) * H, 0);
  RellenaPoligono8(3, h, c.data(), W, 1);
  EXPECT_EQ(std::count(c.begin(), c.end(), 1), 0);
}

}  // namespace

}  // namespace VELTA_UNICO
