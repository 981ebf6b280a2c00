// Colour filters (curves, grey, colourise, tint) and the palette shading, against a reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "EngineGrafico/FiltroColor.h"
#include "EngineGrafico/Paleta.h"
#include "FiltroPrueba.h"

namespace VELTA_UNICO {

namespace {

std::array<int32_t, 3> Aplica(const GEFiltroColor& f, int32_t a, int32_t b, int32_t c, float i = 1.0f) {
  f.Aplica(a, b, c, i);
  return {a, b, c};
}

TEST(FiltroColor, CurvesAndTheirEdges) {
  GEFiltroColor f;
  // Not set up, or kind 0 without curves: unchanged.
  EXPECT_EQ(Aplica(f, 10, 20, 30), (std::array<int32_t, 3>{10, 20, 30}));
  f.InitCurvas(0, GEFiltroColor::TIPO_CURVAS);
  EXPECT_TRUE(f.EstaPreparado());
  EXPECT_EQ(Aplica(f, 10, 20, 30, 2.0f), (std::array<int32_t, 3>{10, 20, 30}));
  // (0, 0), (255, 128): 100 -> about 50.2.
  TCurvaFiltro c;
  c.nPuntos = 2, c.aX[1] = 255, c.aY[1] = 128;
  EXPECT_NEAR(GEFiltroColor::EvaluaCurva(c, 100), 50.2f, 0.01f);
  // Equal x values take the second point's y (no division by zero); past the last point v itself.
  TCurvaFiltro d;
  d.nPuntos = 3, d.aX[1] = 0, d.aY[1] = 100, d.aX[2] = 100, d.aY[2] = 50;
  EXPECT_EQ(GEFiltroColor::EvaluaCurva(d, 0), 100.f);
  EXPECT_EQ(GEFiltroColor::EvaluaCurva(d, 50), 75.f);
  EXPECT_EQ(GEFiltroColor::EvaluaCurva(d, 120), 120.f);
  // Fewer than two points: the value passes.
  TCurvaFiltro uno;
  uno.nPuntos = 1;
  EXPECT_EQ(GEFiltroColor::EvaluaCurva(uno, 77.5f), 77.5f);
  // Kind 0 only changes the named channels, times the intensity, unclamped (then truncated).
  prueba::UnaCurva(f, 2, {{0, 0}, {255, 255}});
  EXPECT_EQ(Aplica(f, 200, 200, 200, 1.5f), (std::array<int32_t, 3>{200, 300, 200}));
  // A channel named by two curves is transformed twice.
  f.InitCurvas(2, GEFiltroColor::TIPO_CURVAS);
  for (int k = 0; k < 2; ++k) {
    TCurvaFiltro& x = *f.GetCurva(k);
    x.uCanales = 1, x.nPuntos = 2, x.aX[1] = 255, x.aY[1] = 128;
  }
  EXPECT_EQ(Aplica(f, 200, 0, 0)[0], int32_t(GEFiltroColor::EvaluaCurva(*f.GetCurva(0), GEFiltroColor::EvaluaCurva(*f.GetCurva(0), 200))));
  // Kind 1: grey times the intensity, then the curves without it.
  prueba::UnaCurva(f, 4, {{0, 255}, {255, 0}}, GEFiltroColor::TIPO_GRIS_CURVAS);
  EXPECT_EQ(Aplica(f, 30, 60, 90, 2.0f), (std::array<int32_t, 3>{120, 120, 255 - 120}));
  f.Libera();
  EXPECT_FALSE(f.EstaPreparado());
  EXPECT_EQ(f.GetNumCurvas(), 0);
}

TEST(FiltroColor, ColouriseAndTint) {
  GEFiltroColor f;
  f.InitTinte(255, 128, 0, GEFiltroColor::TIPO_COLOREA);
  EXPECT_EQ(Aplica(f, 0, 0, 0), (std::array<int32_t, 3>{0, 0, 0}));
  EXPECT_EQ(Aplica(f, 255, 255, 255), (std::array<int32_t, 3>{255, 255, 255}));
  const auto medio = Aplica(f, 127, 128, 127);
  EXPECT_NEAR(medio[0], 255, 1);
  EXPECT_NEAR(medio[1], 128, 1);
  EXPECT_NEAR(medio[2], 0, 1);
  // Clamped after the intensity.
  EXPECT_EQ(Aplica(f, 255, 255, 255, 3.0f), (std::array<int32_t, 3>{255, 255, 255}));
  f.InitTinte(200, 100, 50, GEFiltroColor::TIPO_TINTE);
  EXPECT_EQ(f.GetNumCurvas(), 0);
  EXPECT_EQ(Aplica(f, 255, 255, 255), (std::array<int32_t, 3>{200, 100, 50}));
  EXPECT_EQ(Aplica(f, 0, 0, 0), (std::array<int32_t, 3>{0, 0, 0}));
  // Other kinds leave the colour.
  f.InitTinte(1, 2, 3, 9);
  EXPECT_EQ(Aplica(f, 7, 8, 9), (std::array<int32_t, 3>{7, 8, 9}));
}

// The tabulated filter answers as Aplica for every kind (two curves over overlapping channels,
// grey, colourise, tint, an unknown kind, not set up) and intensity, over a grid of colours.
TEST(FiltroColor, TableAnswersAsAplica) {
  struct Caso {
    int32_t tipo;
    bool curvas;
    float intensidad;
  };
  const Caso casos[] = {{GEFiltroColor::TIPO_CURVAS, true, 1.0f},       {GEFiltroColor::TIPO_CURVAS, true, 0.7f},
                        {GEFiltroColor::TIPO_GRIS_CURVAS, true, 1.0f},  {GEFiltroColor::TIPO_GRIS_CURVAS, true, 1.3f},
                        {GEFiltroColor::TIPO_COLOREA, false, 1.0f},     {GEFiltroColor::TIPO_COLOREA, false, 0.6f},
                        {GEFiltroColor::TIPO_TINTE, false, 1.0f},       {9, false, 1.0f},
                        {-1, false, 1.0f}};
  for (const Caso& c : casos) {
    GEFiltroColor f;
    prueba::FiltroDeCadaTipo(f, c.tipo, c.curvas);
    GETablaFiltro t;
    ASSERT_TRUE(t.Crea(f, c.intensidad));
    for (int32_t r = 0; r < 256; r += 3)
      for (int32_t g = 0; g < 256; g += 7)
        for (int32_t b = 0; b < 256; b += 5) {
          int32_t x = r, y = g, z = b;
          t.Aplica(x, y, z);
          ASSERT_EQ((std::array<int32_t, 3>{x, y, z}), Aplica(f, r, g, b, c.intensidad))
              << "kind " << c.tipo << " intensity " << c.intensidad << " at " << r << " " << g << " " << b;
        }
  }
}

TEST(SombreadoPaleta, LevelsAgainstTheFormula) {
  const uint8_t color[3] = {200, 100, 31};
  for (uint32_t l = 0; l < 32; ++l) {
    uint8_t out[3];
    g_SombreadoPaleta.Calcula(l, 32, color, out);
    for (int k = 0; k < 3; ++k) {
      const uint32_t c = color[k];
      const uint32_t esperado = l > 16 ? (c * (32 - l) * 16 + (l - 16) * 4096) >> 8 : l == 16 ? c : (c * l * 16) >> 8;
      EXPECT_EQ(out[k], esperado) << l << " " << k;
    }
  }
  uint8_t out[3];
  g_SombreadoPaleta.Calcula(0, 32, color, out);
  EXPECT_EQ(out[0] | out[1] | out[2], 0);
  // The palettes' default rows are these shades.
  GEPaleta p;
  ASSERT_EQ(p.Crea(1, 32), 0);
  p.GetTripletes()[0] = 200, p.GetTripletes()[1] = 100, p.GetTripletes()[2] = 31;
  for (uint32_t l : {0u, 7u, 16u, 31u}) {
    g_SombreadoPaleta.Calcula(l, 32, color, out);
    EXPECT_EQ(p.GetFilaDibujo(l)[0], uint16_t((out[0] >> 3) << 11 | (out[1] >> 2) << 5 | (out[2] >> 3))) << l;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
