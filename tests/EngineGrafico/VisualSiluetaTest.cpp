// The silhouette visual: the outline of a model image, its colour levels and band, anti-aliasing.
#include "EngineGrafico/VisualSilueta.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineGrafico/GraficoCache.h"

namespace VELTA_UNICO {

namespace {

// A source image of w × h pixels whose '#' cells are solid (the rest transparent).
void Fuente(GEGraficoCache& g, const std::vector<std::string>& filas) {
  const uint32_t w = uint32_t(filas[0].size()), h = uint32_t(filas.size());
  std::vector<uint8_t> datos(size_t(GEGraficoCache::MaxBytesFila(w)) * h);
  std::vector<uint32_t> tabla;
  uint32_t largo = 0;
  for (const std::string& f : filas) {
    std::vector<uint8_t> clases;
    std::vector<uint16_t> colores(w, 0x1234);
    for (char c : f) clases.push_back(c == '#' ? 8 : 0);
    tabla.push_back(largo);
    largo += GEGraficoCache::CodificaFila(clases.data(), colores.data(), w, datos.data() + largo);
  }
  ASSERT_EQ(g.Dimensiona(w, h, largo), 0);
  for (uint32_t y = 0; y < h; ++y) g.m_pFilas[y] = tabla[y];
  std::copy_n(datos.begin(), largo, g.m_pPixeles);
}

// Row y decoded: per pixel its run kind ('.' transparent, 'o' edge, '#' solid) and its colour.
struct Fila {
  std::string tipos;
  std::vector<uint16_t> colores;
};
Fila Decodifica(const GEGraficoCache& g, uint32_t y) {
  Fila r;
  const uint8_t* p = g.m_pPixeles + g.m_pFilas[y];
  for (uint32_t tipo = 0; r.tipos.size() < g.m_uAncho; tipo = (tipo + 1) & 3) {
    const uint32_t n = p[0];
    p += 2;
    for (uint32_t i = 0; i < n; ++i) {
      r.tipos += tipo == 0 ? '.' : tipo == 2 ? '#' : 'o';
      r.colores.push_back(tipo == 0 ? 0 : uint16_t(p[0] | p[1] << 8));
      if (tipo) p += 2;
    }
  }
  return r;
}

std::vector<std::string> Tipos(const GEGraficoCache& g) {
  std::vector<std::string> v;
  for (uint32_t y = 0; y < g.m_uAlto; ++y) v.push_back(Decodifica(g, y).tipos);
  return v;
}

// One opaque pixel: its left and right neighbours and the pixels one column to its left in the
// rows above and below.
TEST(VisualSilueta, UnPixelDaCuatro) {
  GEGraficoCache f;
  Fuente(f, {"...", ".#.", "..."});
  f.m_iHotX = 4, f.m_iHotY = 7;
  GEVisualSilueta s;
  ASSERT_EQ(s.Init(GEVisualSilueta::BANDA_UNIFORME), 0);
  EXPECT_EQ(s.GetTipo(), GEVisualSilueta::TIPO);
  EXPECT_EQ(s.GetLimiteFilas(), 128);
  s.SetColor(255, 255, 255);
  s.m_iNivelAtenuacion = 31;
  s.ConstruyeContorno(0, &f, true, false);
  const GEGraficoCache* c = s.GetContorno(0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Tipos(*c), (std::vector<std::string>{".......", "..#....", "..#.#..", "..#....", "......."}));
  EXPECT_EQ(c->m_iHotX, 6);
  EXPECT_EQ(c->m_iHotY, 8);
  EXPECT_EQ(s.GetLimiteFilas(), 5 + 32);
  EXPECT_EQ(s.GetContorno(1), nullptr);
  // A pixel on the last column reads the padding on the right as empty.
  GEGraficoCache borde;
  Fuente(borde, {"..#"});
  s.ConstruyeContorno(1, &borde, true, false);
  ASSERT_NE(s.GetContorno(1), nullptr);
  EXPECT_EQ(Tipos(*s.GetContorno(1)), (std::vector<std::string>{"...#...", "...#.#.", "...#..."}));
}

TEST(VisualSilueta, NivelesDeAtenuacion) {
  GEGraficoCache f;
  Fuente(f, {"...", ".#.", "..."});
  const struct {
    int32_t nivel;
    uint16_t color;
  } casos[] = {{31, 0xFFFF}, {32, 0x0000}, {30, 0xF7DE}, {0, 0x0400}};
  for (const auto& k : casos) {
    GEVisualSilueta s;
    ASSERT_EQ(s.Init(GEVisualSilueta::BANDA_UNIFORME), 0);
    s.SetColor(255, 255, 255);
    s.m_iNivelAtenuacion = k.nivel;
    s.ConstruyeContorno(0, &f, true, false);
    ASSERT_NE(s.GetContorno(0), nullptr);
    EXPECT_EQ(Decodifica(*s.GetContorno(0), 2).colores[2], k.color) << k.nivel;
  }
  EXPECT_EQ(GEVisualSilueta::Atenua(0x0821), 0x0000);
  EXPECT_EQ(GEVisualSilueta::Atenua(0x0000), 0x0000);
}

// Band row 0: the full colour only in the last output row; rows above it are black.
TEST(VisualSilueta, BandaEnLaFilaCero) {
  GEGraficoCache f;
  Fuente(f, {"...", "...", ".#."});
  GEVisualSilueta s;
  ASSERT_EQ(s.Init(GEVisualSilueta::BANDA_BARRIDO), 0);
  s.SetColor(255, 0, 0);
  s.ConstruyeContorno(0, &f, true, false);
  const GEGraficoCache* c = s.GetContorno(0);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->m_uAlto, 5u);
  const Fila ultima = Decodifica(*c, 4), penultima = Decodifica(*c, 3);
  EXPECT_EQ(ultima.tipos, "..#....");
  EXPECT_EQ(ultima.colores[2], 0xF800);
  EXPECT_EQ(penultima.tipos, "..#.#..");
  EXPECT_EQ(penultima.colores[2], 0);
  EXPECT_EQ(penultima.colores[4], 0);
}

// Anti-aliasing puts one half-colour pixel before and after each outline run inside the row;
// without it none is written.
TEST(VisualSilueta, Antialias) {
  GEGraficoCache f;
  Fuente(f, {"...", ".#.", "..."});
  GEVisualSilueta s;
  ASSERT_EQ(s.Init(GEVisualSilueta::BANDA_UNIFORME), 0);
  EXPECT_FALSE(s.m_bAntialias) << "no global parameter: off";
  s.SetColor(255, 255, 255);
  s.m_iNivelAtenuacion = 31;
  s.m_bAntialias = true;
  s.ConstruyeContorno(0, &f, true, false);
  ASSERT_NE(s.GetContorno(0), nullptr);
  const Fila medio = Decodifica(*s.GetContorno(0), 2);
  EXPECT_EQ(medio.tipos, ".o#o#o.");
  EXPECT_EQ(medio.colores[1], (0xFFFF >> 1) & 0x7BEF);
  // Nothing is built from an empty source; the view keeps what it had.
  GEGraficoCache vacia;
  s.ConstruyeContorno(0, &vacia, true, false);
  EXPECT_NE(s.GetContorno(0), nullptr);
}

}  // namespace

}  // namespace VELTA_UNICO
