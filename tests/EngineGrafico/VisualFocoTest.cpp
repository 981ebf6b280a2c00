#include <gtest/gtest.h>

#include "EngineGrafico/Camara.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/RenderEscena.h"
#include "EngineGrafico/Paleta.h"
#include "EngineGrafico/VisualFoco.h"
#include "PoligonoPrueba.h"
#include "SuperficiePrueba.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

// Looking straight down: ground point (x, y) shows at (x, −y).
constexpr uint32_t kCenital = 0x40000000;


struct Escenario {
  GECamara camara;
  TRegistroVisor visor{0, kCenital, &camara};
  GEVisualFoco foco;
  Escenario(float radio, float estiramiento) {
    camara.Init(0, kCenital, TVector3{0, 0, 0});
    EXPECT_EQ(foco.Init(radio), 0);
    foco.SetEstiramiento(estiramiento);
    foco.Prepara(0, visor, TVector3{20, -16, 0}, 0, TRegistroEscala{0, 1, 1});
    EXPECT_FALSE(foco.PreparaDibujo(nullptr, 0, visor, TParametrosVista{0, 0, 1}, 0, false));
  }
};

}  // namespace

TEST(VisualFoco, TexturaYPaleta) {
  GEVisualFoco f;
  ASSERT_EQ(f.Init(5.0f), 0);
  EXPECT_TRUE(f.EstaInicializado());
  EXPECT_TRUE(f.EsActivo());
  EXPECT_EQ(f.GetTipo(), 2);
  const GEMaterial* m = f.GetMaterial();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->m_uAncho, 256u);
  EXPECT_EQ(m->m_uFlags, 0u);
  EXPECT_EQ(m->m_pTexels[31 * 256 + 31], 32);  // the centre
  EXPECT_EQ(m->m_pTexels[0], 0);               // a corner of the spot
  EXPECT_EQ(m->m_pTexels[31 * 256 + 100], 0);  // outside the 64 × 64 spot
  // From the centre outwards the weight never grows, and it spans 0..32.
  for (int j = 32; j < 64; ++j) EXPECT_LE(m->m_pTexels[31 * 256 + j], m->m_pTexels[31 * 256 + j - 1]) << j;
  EXPECT_GT(m->m_pTexels[31 * 256 + 57], 0);
  EXPECT_LT(m->m_pTexels[31 * 256 + 57], 32);
  // Colour 32 is (89, 89, 44); colours above 32 are black.
  const uint16_t* fila = m->m_pPaleta->GetFilaDibujo(0);
  EXPECT_EQ(fila[32], uint16_t((89 >> 3) << 11 | (89 >> 2) << 5 | (44 >> 3)));
  EXPECT_EQ(fila[0], 0);
  EXPECT_EQ(fila[200], 0);
  f.Libera();
  EXPECT_FALSE(f.EstaInicializado());
  EXPECT_EQ(f.GetMaterial(), nullptr);
  f.SetRadio(3.0f);  // ignored once released
}

TEST(VisualFoco, RectanguloDeLaVista) {
  TRectVista r;
  {
    Escenario e(8.0f, 0.0f);  // a square of side 16 around (20, 16)
    ASSERT_TRUE(e.foco.GetRect(r, 0));
    EXPECT_EQ(r.x, 12);
    EXPECT_EQ(r.y, 8);
    EXPECT_EQ(r.w, 16);
    EXPECT_EQ(r.h, 16);
    ASSERT_TRUE(e.foco.GetRectEscalado(r, 0));
    EXPECT_EQ(r.w, 16);
  }
  {
    Escenario e(8.0f, 1.0f);  // stretched ahead (+x) to 2 radii
    ASSERT_TRUE(e.foco.GetRect(r, 0));
    EXPECT_EQ(r.x, 12);
    EXPECT_EQ(r.w, 24);
    EXPECT_EQ(r.h, 16);
  }
  // Preparing the view empties its rectangles until the corners are projected again.
  Escenario e(8.0f, 0.0f);
  e.foco.Prepara(0, e.visor, TVector3{0, 0, 0}, 0, TRegistroEscala{0, 1, 1});
  EXPECT_FALSE(e.foco.GetRect(r, 0));
}

TEST(VisualFoco, DibujoSumadoSinRenderEnDibujo) {
  GERenderEscena::SetRenderEnDibujo(nullptr);
  Escenario e(8.0f, 0.0f);
  SuperficiePrueba s(48, 40);
  s.llena(0);
  GEContextoGrafico c;
  c.Init(&s.s);
  e.foco.Dibuja(&c, 0, e.visor, TParametrosVista{0, 0, 1}, nullptr);
  const uint16_t centro = uint16_t((89 >> 3) << 11 | (89 >> 2) << 5 | (44 >> 3));
  EXPECT_EQ(s.at(20, 16), centro);
  EXPECT_EQ(s.at(12, 8), 0);  // the rounded corner of the spot stays dark
  EXPECT_EQ(s.at(30, 16), 0);
  // Added: drawing again doubles the light (saturating per channel).
  e.foco.Dibuja(&c, 0, e.visor, TParametrosVista{0, 0, 1}, nullptr);
  EXPECT_EQ(s.at(20, 16), RefSumaExacta(centro, centro));
}

TEST(VisualFoco, DibujoSobreElFondoDelRenderEnDibujo) {
  struct {
    PintorPrueba pintor;
  } fondo;
  GERenderEscena::SetRenderEnDibujo(&fondo.pintor);
  Escenario e(8.0f, 0.0f);
  SuperficiePrueba s(48, 40);
  s.llena(0);
  GEContextoGrafico c;
  c.Init(&s.s);
  e.foco.Dibuja(&c, 0, e.visor, TParametrosVista{0, 0, 1}, nullptr);
  EXPECT_EQ(fondo.pintor.llamadas, 1);
  // Full weight at the centre shows the background pixel of the same background position.
  EXPECT_EQ(s.at(20, 16), PixelFondo(20, 16));
  EXPECT_EQ(s.at(30, 16), 0);
  // Zoomed: the background is painted scaled.
  e.foco.Dibuja(&c, 0, e.visor, TParametrosVista{0, 0, 2}, nullptr);
  EXPECT_EQ(fondo.pintor.escala, 32768u);
  EXPECT_EQ(s.at(40, 32), 0x7BEF);
  // With the renderer's background not loaded, the same visual adds its light instead.
  fondo.pintor.cargado = false;
  s.llena(0);
  e.foco.Dibuja(&c, 0, e.visor, TParametrosVista{0, 0, 1}, nullptr);
  EXPECT_EQ(fondo.pintor.llamadas, 2);
  EXPECT_EQ(s.at(20, 16), uint16_t((89 >> 3) << 11 | (89 >> 2) << 5 | (44 >> 3)));
  GERenderEscena::SetRenderEnDibujo(nullptr);
}

}  // namespace VELTA_UNICO
