// The console item panels: where a row of cells is placed within 640 x 480, the faces table's
// limit, the object panels' cells, and the blinking cursor only on the chosen cell.
#include <gtest/gtest.h>

#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Grafico.h"
#include "Interfaz/PanelesConsola.h"
#include "Interfaz/ServiciosInterfaz.h"
#include "Support/GlobalScope.h"
#include "SupraPrueba.h"

namespace VELTA_UNICO {

namespace {

struct Paneles : ::testing::Test {
  supra::Entorno e;
  Paneles() { e.recursos.AnadeLibreria("DATA\\INTERFAZ\\TERMINALCONSOLA.GRL"); }
};

TEST_F(Paneles, ARowIsCentredOnItsPositionAndKeptInsideTheScreen) {
  VentanaPanelConsola v;
  ASSERT_EQ(v.Init(230, "P", 50, 20, 10, {}), 0);
  struct Caso {
    int32_t x, y, n;
    TRect esperado;
  } casos[] = {{620, 100, 2, {539, 90, 100, 20}},   // pulled back to end at 639
               {20, 5, 2, {0, 0, 100, 20}},          // negative corners become 0
               {320, 479, 1, {295, 459, 50, 20}},    // pulled up to end at 479
               {320, 240, 0, {320, 240, 0, 0}}};     // empty
  for (const Caso& c : casos) {
    v.SetContenido(c.x, c.y, -1, c.n, c.n ? 1 : 0, std::vector<const GEGrafico*>(size_t(c.n), nullptr));
    const TRect r = v.GetRect();
    EXPECT_EQ(r.x, c.esperado.x) << c.x;
    EXPECT_EQ(r.y, c.esperado.y) << c.y;
    EXPECT_EQ(r.ancho, c.esperado.ancho);
    EXPECT_EQ(r.alto, c.esperado.alto);
  }
  v.SetContenido(0, 0, -1, 20, 1, std::vector<const GEGrafico*>(20, nullptr));
  EXPECT_EQ(v.m_Celdas.size(), 10u) << "cells past the capacity are dropped";
}

TEST_F(Paneles, ThreeFacesAtTheTopCentreAndTheThirtyThirdFaceIsRefused) {
  PanelCarasConsola caras;
  ASSERT_EQ(caras.Init(&e.recursos, e.raiz), 0);
  EXPECT_EQ(caras.GetFrente()->GetPadre(), e.raiz);
  EXPECT_EQ(caras.GetFondo()->GetCapa(), VentanaPanelConsola::CAPA_FONDO);
  const GEGrafico* g = e.recursos.BuscaGrafico("FONDOITEMS");
  for (int32_t i = 0; i < PanelCarasConsola::MAX_CARAS; ++i) EXPECT_EQ(caras.AnadeCara(92, g), 0);
  EXPECT_EQ(caras.AnadeCara(93, g), 1);
  caras.Muestra({92, 92, 92}, 1, 320, 0);
  const TRect r = caras.GetFrente()->GetRect();
  EXPECT_EQ(r.x, 203);
  EXPECT_EQ(r.y, 0);
  EXPECT_EQ(r.ancho, 234);
  EXPECT_EQ(caras.GetFondo()->m_Celdas[0], e.recursos.BuscaGrafico("FONDOCARA"));
  caras.Muestra({}, -1, 320, 0);
  EXPECT_EQ(caras.GetFrente()->GetRect().ancho, 0);
}

// An object panel's cells are the application's cursor graphics by number, one row centred on the
// position in 78 x 78 cells; the first object panel shows its background under each cell, the
// second none.
TEST_F(Paneles, AnObjectPanelsCellsAreCursorGraphicsByNumberOverItsBackgroundOrNone) {
  // The cursor table of the test: number 3 and number 7, no others.
  static const GEGrafico *s_pTres = nullptr, *s_pSiete = nullptr;
  s_pTres = e.recursos.BuscaGrafico("CURSORCARAS1");
  s_pSiete = e.recursos.BuscaGrafico("CURSORCARAS2");
  ASSERT_TRUE(s_pTres && s_pSiete);
  test_support::ScopedGlobal<const GEGrafico*(int32_t)> cursor{
      g_ServiciosInterfaz.fnGraficoCursor, +[](int32_t n) { return n == 3 ? s_pTres : n == 7 ? s_pSiete : nullptr; }};
  const GEGrafico* fondo = e.recursos.BuscaGrafico("FONDOITEMS");
  for (const bool bConFondo : {true, false}) {
    SCOPED_TRACE(bConFondo);
    PanelObjetosConsola p;
    ASSERT_EQ(p.Init(&e.recursos, nullptr, bConFondo), 0);
    EXPECT_EQ(p.GetFrente()->GetCapa(), VentanaPanelConsola::CAPA_FRENTE);
    EXPECT_EQ(p.GetFondo()->GetCapa(), VentanaPanelConsola::CAPA_FONDO);
    p.Muestra({3, 0, 7}, 2, 320, 240);
    const TRect r = p.GetFrente()->GetRect();
    EXPECT_EQ(r.x, 320 - (3 * 78 + 1) / 2);
    EXPECT_EQ(r.y, 240 - (78 + 1) / 2);
    EXPECT_EQ(r.ancho, 3 * 78);
    EXPECT_EQ(r.alto, 78);
    EXPECT_EQ(p.GetFrente()->m_Celdas, (std::vector<const GEGrafico*>{s_pTres, nullptr, s_pSiete}));
    EXPECT_EQ(p.GetFrente()->m_iSeleccion, 2);
    EXPECT_EQ(p.GetFondo()->m_Celdas, std::vector<const GEGrafico*>(3, bConFondo ? fondo : nullptr));
    EXPECT_EQ(p.GetFondo()->m_iSeleccion, -1) << "the back has no cursor";
    EXPECT_EQ(p.GetFondo()->GetRect().x, r.x);
    p.Muestra({}, -1, 0, 0);
    EXPECT_EQ(p.GetFrente()->GetRect().ancho, 0) << "hidden: no cells";
    EXPECT_TRUE(p.GetFondo()->m_Celdas.empty());
  }
}

TEST_F(Paneles, TheCursorIsDrawnOnlyOnTheChosenCell) {
  PanelElementosConsola p;
  ASSERT_EQ(p.Init(&e.recursos, nullptr), 0);
  ASSERT_EQ(p.GetFrente()->m_Cursores.size(), 2u);
  p.SetCelda(5, nullptr);
  p.SetCelda(200, e.recursos.BuscaGrafico("FONDOITEMS"));
  EXPECT_EQ(p.GetCelda(200), nullptr);
  prueba::Lienzo l(640, 480);
  auto dibuja = [&](int32_t iSeleccion) {
    l.sup.llena(0);
    p.Muestra({5, 5}, iSeleccion, 320, 240);
    p.GetFrente()->Draw(l.ctx);
    int32_t n = 0;
    for (int32_t y = 0; y < 480; ++y)
      for (int32_t x = 0; x < 640; ++x) n += l.sup.at(x, y) != 0;
    return n;
  };
  EXPECT_EQ(dibuja(-1), 0) << "empty cells, no cursor";
  EXPECT_GT(dibuja(1), 0) << "the cursor frame";
}

}  // namespace

}  // namespace VELTA_UNICO
