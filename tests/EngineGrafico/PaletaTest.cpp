/*
 * Exercises a palette that keeps source colours as byte triplets and derives from them rows of
 * packed 16-bit pixels, one row per shade. Rows are filled in two ways: explicitly, with channel
 * factors or a colour filter, or on demand by a transformation when a row is fetched for drawing.
 * A stamp per row links the two: fetching compares it with the transformation's stamp, while
 * explicit fills leave it at 0. Crea has to succeed before triplets or rows are used.
 */
#include "EngineGrafico/Paleta.h"

#include "EngineGrafico/FiltroColor.h"
#include "FiltroPrueba.h"

#include <gtest/gtest.h>

namespace VELTA_UNICO {

namespace {

// Counts the rows it computes.
class TransformacionContada : public GETransformacionPaleta {
 public:
  mutable int llamadas = 0;
  void Transforma(uint32_t, uint32_t, uint8_t r, uint8_t g, uint8_t b, uint8_t& ro, uint8_t& go,
                  uint8_t& bo) const override {
    // Called once per colour, so computing one row of a four-colour palette adds 4.
    ++llamadas;
    ro = r, go = g, bo = b;
  }
};

}  // namespace

TEST(Paleta, CreaYLibera) {
  GEPaleta p;
  EXPECT_EQ(p.Crea(0, 4), 1);
  EXPECT_EQ(p.GetNumColores(), 0u);
  ASSERT_EQ(p.Crea(16, 4), 0);
  EXPECT_EQ(p.GetTransformacion(), &g_TransformacionPaletaDefecto);
  EXPECT_EQ(p.GetSelloFila(0), 0u);
  // The last pixel of the last row: new rows start zeroed, which later tests rely on to spot
  // untouched pixels.
  EXPECT_EQ(p.GetFila(3)[15], 0);
  ASSERT_EQ(p.Crea(8, 0), 0);  // no rows: drawn with none
  EXPECT_EQ(p.GetFilaDibujo(0), nullptr);
  EXPECT_EQ(p.SetNumFilas(2), 0);
  EXPECT_NE(p.GetFilaDibujo(1), nullptr);
  p.Libera();
  EXPECT_EQ(p.GetNumFilas(), 0u);
  EXPECT_EQ(p.GetFilaDibujo(0), nullptr);
}

TEST(Paleta, CalculaFilaEmpaquetaYEscala) {
  GEPaleta p;
  ASSERT_EQ(p.Crea(3, 2), 0);
  uint8_t* t = p.GetTripletes();
  t[0] = 255, t[1] = 128, t[2] = 8;
  t[3] = 10, t[4] = 20, t[5] = 30;
  p.CalculaFila(g_FormatoPixel565, 1, 1, 1, 0, 0, -1);
  EXPECT_EQ(p.GetFila(0)[0], 0xFC01);
  // Products saturate before packing: 255 and 128 doubled both become 255, and 8 becomes 16,
  // giving 31, 63 and 2 in 5-6-5.
  p.CalculaFila(g_FormatoPixel565, 2, 2, 2, 1, 0, 1);
  EXPECT_EQ(p.GetFila(1)[0], 0xFFE2);
  EXPECT_EQ(p.GetFila(1)[1], 0);  // count 1 only
  p.CalculaFila(g_FormatoPixel565, -1, 0.5f, 1, 1, 1, 100);  // clamped at 0; count cut to the colours
  EXPECT_EQ(p.GetFila(1)[1], ((20 / 2) >> 2) << 5 | (30 >> 3));
  EXPECT_EQ(p.GetSelloFila(1), 0u);  // explicit rows keep their stamp
}

TEST(Paleta, CalculaFilaFiltroPasaCadaTripletePorElFiltro) {
  GEPaleta p;
  ASSERT_EQ(p.Crea(3, 1), 0);
  uint8_t* t = p.GetTripletes();
  t[0] = 200, t[1] = 100, t[2] = 8;
  t[3] = 10, t[4] = 20, t[5] = 30;
  t[6] = 255, t[7] = 255, t[8] = 255;
  // v * 255 / 128 up to 128, v itself above; at intensity 2 channels pass 255 on purpose.
  GEFiltroColor filtro;
  prueba::UnaCurva(filtro, 7, {{0, 0}, {128, 255}});
  // The result wraps to a byte instead of saturating: 255 gives 510, kept as 254, while 10 gives
  // 39.
  auto canal = [](int v) { return (v <= 128 ? int(v * 255.0 / 128.0 * 2.0) : 2 * v) & 0xFF; };
  auto pixel = [&](int r, int g, int b) { return uint16_t((canal(r) >> 3) << 11 | (canal(g) >> 2) << 5 | (canal(b) >> 3)); };
  p.CalculaFilaFiltro(g_FormatoPixel565, filtro, 2.0f, 0, 0, 0);  // count 0: nothing
  EXPECT_EQ(p.GetFila(0)[0], 0);
  p.CalculaFilaFiltro(g_FormatoPixel565, filtro, 2.0f, 0, 1, -1);  // up to the last colour
  EXPECT_EQ(p.GetFila(0)[0], 0);
  EXPECT_EQ(p.GetFila(0)[1], pixel(10, 20, 30));
  EXPECT_EQ(p.GetFila(0)[2], pixel(255, 255, 255));
  // A filter that was never set up leaves the colours as they are.
  const GEFiltroColor sinIniciar;
  // The intensity of 0.5 is not applied either: 200, 100, 8 are packed unscaled.
  p.CalculaFilaFiltro(g_FormatoPixel565, sinIniciar, 0.5f, 0, 0, 1);
  EXPECT_EQ(p.GetFila(0)[0], ((200 >> 3) << 11) | ((100 >> 2) << 5) | (8 >> 3));
  EXPECT_EQ(p.GetSelloFila(0), 0u);
}

TEST(Paleta, FilaDeDibujoSeRecalculaSoloConSelloNuevo) {
  TransformacionContada t;
  t.m_uSello = 5;
  GEPaleta p;
  ASSERT_EQ(p.Crea(4, 2), 0);
  p.SetTransformacion(&t);
  p.GetFilaDibujo(0);
  EXPECT_EQ(t.llamadas, 4);
  p.GetFilaDibujo(0);
  EXPECT_EQ(t.llamadas, 4);
  // The palette holds a pointer to t, so a stamp changed here is seen at the next fetch.
  t.m_uSello = 6;
  p.GetFilaDibujo(0);
  EXPECT_EQ(t.llamadas, 8);
  EXPECT_EQ(p.GetSelloFila(0), 6u);
  EXPECT_EQ(p.SetNumFilas(2), 0);  // same count keeps rows and stamps
  EXPECT_EQ(p.GetSelloFila(0), 6u);
  // A different count starts the rows afresh with stamp 0, so they are due for computing again.
  EXPECT_EQ(p.SetNumFilas(3), 0);
  EXPECT_EQ(p.GetSelloFila(0), 0u);
  EXPECT_EQ(p.SetNumFilas(0), 1);
  EXPECT_EQ(p.GetFilaDibujo(0), nullptr);
  // With no transformation, fetching returns the row as stored, so a pixel written by hand
  // survives.
  p.SetTransformacion(nullptr);
  ASSERT_EQ(p.SetNumFilas(1), 0);
  p.SetPixel(0, 1, 0x1234);
  EXPECT_EQ(p.GetFilaDibujo(0)[1], 0x1234);
}

TEST(Paleta, TransformacionPorDefecto) {
  const GETransformacionPaleta& t = g_TransformacionPaletaDefecto;
  EXPECT_EQ(t.m_uSello, 1u);
  // Below the middle a channel becomes c × half × row >> 8: 200 × 16 × 8 >> 8 = 100. With 40 rows
  // that can pass 255 (378 at row 19), hence the clamp.
  struct Caso {
    uint32_t fila, filas;
    uint8_t c, esperado;
  } casos[] = {
      {16, 32, 200, 200},                       // middle row: unchanged
      {8, 32, 200, 100},                        // darkening, linear for 32 rows
      {0, 32, 200, 0},                          //
      {24, 32, 100, (100 * 128 + 8 * 4096) >> 8},  // toward white
      {31, 32, 255, 255},                       // would be 263: clamped
      {19, 40, 255, 255},                       // 255 × 20 × 19 >> 8 clamped
  };
  for (const Caso& c : casos) {
    uint8_t r, g, b;
    t.Transforma(c.fila, c.filas, c.c, c.c, c.c, r, g, b);
    EXPECT_EQ(r, c.esperado) << c.fila << "/" << c.filas;
    EXPECT_EQ(b, c.esperado);
  }
  uint16_t pix[1];
  const uint8_t trip[3] = {0xFF, 0xFF, 0xFF};
  t.AplicaFila(16, 32, pix, trip, 1);
  EXPECT_EQ(pix[0], 0xFFFF);
}

}  // namespace VELTA_UNICO
