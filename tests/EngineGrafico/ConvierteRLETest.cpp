// The conversion of a model buffer into its run-length image, checked against a reference of the
// pixel classes and a decoder written here.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "EngineGrafico/BufferModelo3D.h"
#include "EngineGrafico/ConvierteRLE_local.h"
#include "EngineGrafico/GraficoCache.h"

namespace VELTA_UNICO {

namespace {

// A depth word drawn with tag `etiqueta`.
uint32_t Palabra(uint32_t etiqueta) { return (etiqueta << 23) | 100u; }

// Class of the interior pixel (x, y): 0 transparent, 1..4 edge, 5..8 solid.
int Clase(GEBufferModelo3D& b, uint32_t x, uint32_t y, int32_t nivel) {
  const uint32_t w = b.FilaZ(y)[x];
  if ((w & 0xFFFF) == 0xFFFF) return 0;
  if (int32_t((w >> 23) & 0xFF) <= nivel) return 1;
  int n = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if ((dx || dy) && (b.FilaZ(y + dy)[x + dx] & 0xFFFF) != 0xFFFF) ++n;
  return n;
}

// Each pixel of the image as its run kind ('.' transparent, 'o' edge, '#' solid) and colour;
// fails when a row's runs do not cover exactly its width or a count leaves the data.
struct Imagen {
  std::vector<std::string> tipos;
  std::vector<std::vector<uint16_t>> colores;
};
::testing::AssertionResult Decodifica(const GEGraficoCache& g, Imagen& im) {
  for (uint32_t y = 0; y < g.m_uAlto; ++y) {
    std::string t;
    std::vector<uint16_t> c;
    uint64_t p = g.m_pFilas[y];
    for (uint32_t k = 0; t.size() < g.m_uAncho; k = (k + 1) & 3) {
      if (p + 2 > g.GetTamDatos()) return ::testing::AssertionFailure() << "row " << y << " leaves the data";
      const uint32_t n = g.m_pPixeles[p];
      if (g.m_pPixeles[p + 1] != 0) return ::testing::AssertionFailure() << "header byte not 0";
      p += 2;
      if (t.size() + n > g.m_uAncho) return ::testing::AssertionFailure() << "row " << y << " too long";
      for (uint32_t i = 0; i < n; ++i) {
        t += k == 0 ? '.' : k == 2 ? '#' : 'o';
        c.push_back(k ? uint16_t(g.m_pPixeles[p] | g.m_pPixeles[p + 1] << 8) : 0);
        if (k) p += 2;
      }
    }
    im.tipos.push_back(t);
    im.colores.push_back(c);
  }
  return ::testing::AssertionSuccess();
}

// Converts and compares every pixel with the reference classes and colours.
void Comprueba(GEBufferModelo3D& b, int32_t nivel) {
  GEGraficoCache g;
  ASSERT_EQ(b.ConvierteRLE(&g, nivel), 1);
  const uint32_t W = b.Ancho(), H = b.Alto();
  ASSERT_EQ(g.m_uAncho, W - 2);
  ASSERT_EQ(g.m_uAlto, H - 2);
  EXPECT_EQ(g.m_iHotX, b.m_iOrigenX - 1);
  EXPECT_EQ(g.m_iHotY, b.m_iOrigenY - 1);
  Imagen im;
  ASSERT_TRUE(Decodifica(g, im));
  for (uint32_t y = 1; y + 1 < H; ++y)
    for (uint32_t x = 1; x + 1 < W; ++x) {
      const int c = Clase(b, x, y, nivel);
      const char esperado = c == 0 ? '.' : c <= 4 ? 'o' : '#';
      ASSERT_EQ(im.tipos[y - 1][x - 1], esperado) << x << "," << y;
      if (c) {
        ASSERT_EQ(im.colores[y - 1][x - 1], b.FilaColor(y)[x]) << x << "," << y;
      }
    }
}

void Pinta(GEBufferModelo3D& b, uint32_t x, uint32_t y, uint32_t etiqueta = 10) {
  b.FilaZ(y)[x] = Palabra(etiqueta);
  b.FilaColor(y)[x] = uint16_t(0x1000 + x * 37 + y);
}

TEST(ConvierteRLE, TresPorTres) {
  GEBufferModelo3D b;
  ASSERT_EQ(b.Crea(3, 3, true), 0);
  GEGraficoCache g;
  ASSERT_EQ(b.ConvierteRLE(&g, 0), 1);
  Imagen im;
  ASSERT_TRUE(Decodifica(g, im));
  EXPECT_EQ(im.tipos, std::vector<std::string>{"."});
  // Too small: the graphic is emptied.
  GEBufferModelo3D p;
  ASSERT_EQ(p.Crea(2, 9, true), 0);
  EXPECT_EQ(p.ConvierteRLE(&g, 0), 0);
  EXPECT_FALSE(g.TieneDatos());
  // Nothing to do: not allocated, or no graphic.
  GEBufferModelo3D sin;
  EXPECT_EQ(sin.ConvierteRLE(&g, 0), 1);
  EXPECT_EQ(b.ConvierteRLE(nullptr, 0), 1);
}

// A filled 10 × 10 square: corners are edge pixels, the rest solid; a low tag makes an edge pixel.
TEST(ConvierteRLE, Cuadrado) {
  GEBufferModelo3D b;
  ASSERT_EQ(b.Crea(16, 16, true), 0);
  b.m_iOrigenX = 7, b.m_iOrigenY = 9;
  for (uint32_t y = 3; y < 13; ++y)
    for (uint32_t x = 3; x < 13; ++x) Pinta(b, x, y);
  Pinta(b, 8, 8, 2);
  Comprueba(b, 4);
  GEGraficoCache g;
  ASSERT_EQ(b.ConvierteRLE(&g, 4), 1);
  Imagen im;
  ASSERT_TRUE(Decodifica(g, im));
  EXPECT_EQ(im.tipos[2], "..o########o..");
  EXPECT_EQ(im.tipos[3], "..##########..");
  EXPECT_EQ(im.tipos[7], "..#####o####..");
}

// Long rows split runs at 255; 300 rows and wide buffers use allocated work memory.
TEST(ConvierteRLE, FilasLargasYMuchasFilas) {
  const struct {
    uint32_t w, h;
    bool reservada;
  } casos[] = {{602, 3, false}, {20, 300, true}, {602, 40, true}};
  for (const auto& k : casos) {
    GEBufferModelo3D b;
    ASSERT_EQ(b.Crea(k.w, k.h, true), 0);
    for (uint32_t y = 1; y < k.h; y += 2)
      for (uint32_t x = 300; x < k.w - 1 && x < 590; ++x) Pinta(b, x, y);
    const TEstadisticasConversionRLE antes = GEBufferModelo3D::EstadisticasConversion();
    Comprueba(b, 0);
    const TEstadisticasConversionRLE& d = GEBufferModelo3D::EstadisticasConversion();
    EXPECT_EQ(d.uReservadas - antes.uReservadas, k.reservada ? 1u : 0u) << k.w << "x" << k.h;
  }
  // An empty row of 600 pixels: runs of 255, 255 and 90 transparent pixels.
  GEBufferModelo3D b;
  ASSERT_EQ(b.Crea(602, 3, true), 0);
  GEGraficoCache g;
  ASSERT_EQ(b.ConvierteRLE(&g, 0), 1);
  EXPECT_EQ(g.GetTamDatos(), 3u * 8u);
  EXPECT_EQ(g.m_pPixeles[0], 255);
  EXPECT_EQ(g.m_pPixeles[8], 255);
  EXPECT_EQ(g.m_pPixeles[16], 90);
}

// Alternating solid and edge pixels, the worst case of the run buffer, and random figures.
TEST(ConvierteRLE, PeorCasoYFigurasAlAzar) {
  GEBufferModelo3D b;
  ASSERT_EQ(b.Crea(90, 90, true), 0);
  for (uint32_t y = 0; y < 90; ++y)
    for (uint32_t x = 0; x < 90; ++x) Pinta(b, x, y, (x + y) % 2 ? 20 : 1);
  Comprueba(b, 5);
  GEGraficoCache g;
  ASSERT_EQ(b.ConvierteRLE(&g, 5), 1);
  EXPECT_LE(g.GetTamDatos(), 6u * 88u * 88u + 8u * 88u);
  std::mt19937 rng(7);
  // Up to 150 wide: rows of one, two and three words of bits.
  for (int i = 0; i < 40; ++i) {
    const uint32_t w = 3 + rng() % 148, h = 3 + rng() % 60;
    ASSERT_EQ(b.Crea(w, h, true), 0);
    for (uint32_t y = 0; y < h; ++y)
      for (uint32_t x = 0; x < w; ++x)
        if (rng() % 3) Pinta(b, x, y, rng() % 8);
    Comprueba(b, int32_t(rng() % 6));
  }
}

// Every row-to-bits variant gives the portable one's bits: random rows of every width around the
// words' edges, with empty words, shades at and around the level and a negative level.
TEST(ConvierteRLE, CadaVarianteDeBitsComoLaPortable) {
  const auto variantes = VariantesBitsFila();
  ASSERT_FALSE(variantes.empty());
  EXPECT_STREQ(variantes.back().szNombre, "portable");
  std::mt19937 rng(11);
  std::vector<uint32_t> fila(200);
  for (const TVarianteBitsFila& v : variantes)
    for (uint32_t W = 1; W <= 200; ++W)
      for (int32_t nivel : {-1, 0, 3, 255}) {
        for (auto& z : fila) z = rng() % 4 == 0 ? 0xFFFFFFFFu : rng() % 4 == 0 ? (rng() % 6) << 23 : uint32_t(rng());
        auto quiero = std::make_unique<TBitsFilaModelo>(), tengo = std::make_unique<TBitsFilaModelo>();
        variantes.back().pfBits(fila.data(), W, nivel, *quiero);
        v.pfBits(fila.data(), W, nivel, *tengo);
        for (uint32_t w = 0; w <= (W + 63) / 64; ++w) {
          ASSERT_EQ(tengo->dibujado[w], quiero->dibujado[w]) << v.szNombre << " W " << W << " word " << w;
          ASSERT_EQ(tengo->borde[w], quiero->borde[w]) << v.szNombre << " W " << W << " word " << w;
        }
      }
}

// Every whole-buffer variant writes the portable one's row table and runs: for each width it
// takes, empty rows, full rows, figures touching the buffer's edges at column 0 and at the width,
// lone pixels and random figures, levels at and around the shades' ends, heights from 3 to more
// than two blocks of 64 rows.
TEST(ConvierteRLE, CadaVarianteDeConversionComoLaPortable) {
  const auto variantes = VariantesConversionRLE();
  ASSERT_FALSE(variantes.empty());
  EXPECT_STREQ(variantes.back().szNombre, "portable");
  enum class Figura { Vacia, Llena, Bordes, Sueltos, AlAzar, FilasAlternas };
  const struct {
    Figura figura;
    uint32_t alto;
    int32_t nivel;
  } casos[] = {{Figura::Vacia, 3, 0},      {Figura::Vacia, 40, 255},   {Figura::Llena, 3, 5},
               {Figura::Llena, 20, -1},    {Figura::Llena, 20, 300},   {Figura::Bordes, 12, 3},
               {Figura::Sueltos, 15, 0},   {Figura::AlAzar, 30, 2},    {Figura::AlAzar, 9, -7},
               {Figura::AlAzar, 4, 127},   {Figura::FilasAlternas, 17, 4}, {Figura::AlAzar, 66, 2},
               {Figura::Sueltos, 131, 1}};
  std::mt19937 rng(23);
  for (const TVarianteConversionRLE& v : variantes.first(variantes.size() - 1))
    for (uint32_t W = v.uAnchoMin; W <= v.uAnchoMax; ++W)
      for (const auto& k : casos) {
        GEBufferModelo3D b;
        ASSERT_EQ(b.Crea(W, k.alto, true), 0);
        for (uint32_t y = 0; y < k.alto; ++y)
          for (uint32_t x = 0; x < W; ++x) {
            const bool dibuja = k.figura == Figura::Llena ||
                                (k.figura == Figura::Bordes && (x == 0 || x + 1 == W || y == 0 || y + 1 == k.alto ||
                                                                x == 1 || x + 2 == W)) ||
                                (k.figura == Figura::Sueltos && (x * 7 + y * 3) % 11 == 0) ||
                                (k.figura == Figura::AlAzar && rng() % 3 != 0) ||
                                (k.figura == Figura::FilasAlternas && y % 2 == 1);
            if (dibuja) Pinta(b, x, y, k.figura == Figura::Llena ? 9 : rng() % 10);
          }
        const uint32_t filas = k.alto - 2;
        const uint64_t bytes = GEGraficoCache::MaxBytesFila(W - 2) * filas + 32;
        std::vector<uint32_t> tablaQuiero(filas), tablaTengo(filas);
        std::vector<uint8_t> quiero(bytes), tengo(bytes);
        const uint32_t largoQuiero = variantes.back().pfFilas(b, k.nivel, tablaQuiero.data(), quiero.data());
        const uint32_t largoTengo = v.pfFilas(b, k.nivel, tablaTengo.data(), tengo.data());
        const std::string donde =
            std::string(v.szNombre) + " W " + std::to_string(W) + " figure " + std::to_string(int(k.figura));
        ASSERT_EQ(largoTengo, largoQuiero) << donde;
        ASSERT_EQ(tablaTengo, tablaQuiero) << donde;
        ASSERT_TRUE(std::equal(tengo.begin(), tengo.begin() + largoTengo, quiero.begin())) << donde;
      }
}

}  // namespace

}  // namespace VELTA_UNICO
