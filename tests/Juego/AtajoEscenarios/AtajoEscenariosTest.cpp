// The scenario shortcut window's layout on the screen, the scenario under a point, the wheel's
// zoom-out and row steps and the paging keys, remembered in the preferences.
#include <gtest/gtest.h>

#include "AppWindow/EventoInput.h"
#include "Juego/AtajoEscenarios/AtajoEscenarios.h"
#include "Juego/Mision/Preferencias.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

// Drives CAtajoEscenarios without a mission's files: Prepara gets a mission name and a scenario
// count, then made-up wheel, click and key events go through Raton and Tecla. The tests read the
// resulting layout, selection and first row from the window's fields. Zoom-out and first row are
// also checked in the Preferencias object that the fixture installs as the global one.
TEventoInput Rueda(int32_t iMuescas, uint32_t uModificadores = 0) {
  TEventoInput e;
  e.iTipo = EVI_MOUSEWHEEL;
  // One wheel notch is 120 units, and the sign gives the direction: Rueda(-3) carries -360.
  e.c = iMuescas * 120;
  e.uModificadores = uModificadores;
  return e;
}

TEventoInput Tecla(int32_t iTecla) {
  TEventoInput e;
  e.iTipo = EVI_KEYDOWN;
  e.a = iTecla;
  return e;
}

class AtajoFixture : public ::testing::Test {
 protected:
  Preferencias prefs;
  // Points the global at prefs, so it stands after prefs and before atajo, which is then destroyed
  // while the global is still set.
  test_support::ScopedGlobal<Preferencias> conPrefs{g_pPreferencias, &prefs};
  CAtajoEscenarios atajo;
};

TEST_F(AtajoFixture, LaysSevenScenariosOutOnA640By480Screen) {
  ASSERT_TRUE(atajo.Prepara("MUESTRA", 7));
  EXPECT_EQ(atajo.m_uZoomOut, 2u);
  // A cell is the scaled icon plus a margin: 256 / 2 + 24 = 152 wide and 192 / 2 + 16 = 112 high.
  // The screen fits 640 / 152 = 4 columns and 480 / 112 = 4 rows; seven scenarios need 2 rows.
  EXPECT_EQ(atajo.m_iAnchoCelda, 152);
  EXPECT_EQ(atajo.m_iAltoCelda, 112);
  EXPECT_EQ(atajo.m_iColumnas, 4);
  EXPECT_EQ(atajo.m_iFilasTotales, 2);
  EXPECT_EQ(atajo.m_iFilasVisibles, 4);
  EXPECT_EQ(atajo.GetVentana()->GetRect().ancho, 640);
  EXPECT_FALSE(atajo.Mostrada());
}

TEST_F(AtajoFixture, FindsTheScenarioUnderAPointAndRefusesPastTheLastColumnOrScenario) {
  ASSERT_TRUE(atajo.Prepara("MUESTRA", 7));
  struct TCaso {
    int32_t x, y, iIndice;
  };
  // The index is row * 4 + column, so (304, 112) gives 4 + 2 = 6. Column 4 at x = 613 is still on
  // the screen but must give -1, not run on to index 4 of the next row.
  for (const TCaso c : {TCaso{0, 0, 0}, TCaso{151, 111, 0}, TCaso{152, 0, 1}, TCaso{3 * 152 + 5, 0, 3},
                        TCaso{4 * 152 + 5, 0, -1}, TCaso{0, 112, 4}, TCaso{2 * 152, 112, 6}, TCaso{3 * 152, 112, -1},
                        TCaso{-1, 0, -1}}) {
    EXPECT_EQ(atajo.IndiceEnPunto(c.x, c.y), c.iIndice) << c.x << "," << c.y;
  }
  TEventoInput clic;
  clic.iTipo = EVI_LBUTTONDOWN;
  // Column 160 / 152 = 1 and row 120 / 112 = 1 give index 1 * 4 + 1 = 5.
  clic.a = 160, clic.b = 120;
  atajo.Raton(clic);
  EXPECT_EQ(atajo.m_iSeleccion, 5);
}

TEST_F(AtajoFixture, TheWheelWithControlShiftsTheZoomOutWithinOneToEight) {
  // Must be set before Prepara, which takes the zoom-out from the preferences.
  prefs.m_iZoomOutAtajoEscenarios = 8;
  ASSERT_TRUE(atajo.Prepara("MUESTRA", 24));
  ASSERT_EQ(atajo.m_uZoomOut, 8u);
  // Each notch halves the zoom-out: 8, 4, 2, 1.
  atajo.Raton(Rueda(3, MOD_CONTROL));
  EXPECT_EQ(atajo.m_uZoomOut, 1u);
  EXPECT_EQ(prefs.m_iZoomOutAtajoEscenarios, 1);
  EXPECT_EQ(atajo.m_iAnchoCelda, 256 + 24);
  atajo.Raton(Rueda(-3, MOD_CONTROL));
  EXPECT_EQ(atajo.m_uZoomOut, 8u);
  atajo.Raton(Rueda(-40, MOD_CONTROL));
  EXPECT_EQ(atajo.m_uZoomOut, 8u) << "many notches stay at the end";
  atajo.Raton(Rueda(40, MOD_CONTROL));
  EXPECT_EQ(atajo.m_uZoomOut, 1u);
}

TEST_F(AtajoFixture, RowsMoveWithinTheListAndAreRemembered) {
  prefs.m_iZoomOutAtajoEscenarios = 1;  // 280 x 208 cells: 2 columns, 2 visible rows
  ASSERT_TRUE(atajo.Prepara("MUESTRA", 11));
  ASSERT_EQ(atajo.m_iColumnas, 2);
  ASSERT_EQ(atajo.m_iFilasVisibles, 2);
  ASSERT_EQ(atajo.m_iFilasTotales, 6);
  atajo.Raton(Rueda(-10));
  // The last first row is 6 total - 2 visible = 4, so ten notches stop there.
  EXPECT_EQ(atajo.m_iPrimeraFila, 4) << "towards the user while rows remain below";
  EXPECT_EQ(prefs.GetAtajoEscenariosMision("MUESTRA"), 4);
  atajo.Raton(Rueda(10));
  EXPECT_EQ(atajo.m_iPrimeraFila, 0);
  // A page is the number of visible rows, here 2, so the first row goes 0, 2, 4 and then stays.
  EXPECT_TRUE(atajo.Tecla(Tecla(0x22)));  // PGDOWN
  EXPECT_EQ(atajo.m_iPrimeraFila, 2);
  atajo.Tecla(Tecla(0x22));
  EXPECT_EQ(atajo.m_iPrimeraFila, 4);
  atajo.Tecla(Tecla(0x22));
  EXPECT_EQ(atajo.m_iPrimeraFila, 4) << "the last page stays";
  atajo.Tecla(Tecla(0x28));  // DOWN
  EXPECT_EQ(atajo.m_iPrimeraFila, 4);
  atajo.Tecla(Tecla(0x21));  // PGUP
  atajo.Tecla(Tecla(0x21));
  atajo.Tecla(Tecla(0x21));
  EXPECT_EQ(atajo.m_iPrimeraFila, 0);
  atajo.Tecla(Tecla(0x26));  // UP
  EXPECT_EQ(atajo.m_iPrimeraFila, 0);
  EXPECT_FALSE(atajo.Tecla(Tecla('A'))) << "other keys are not taken";
  EXPECT_EQ(prefs.GetAtajoEscenariosMision("MUESTRA"), 0);
}

TEST_F(AtajoFixture, AMissionWithoutScenariosOrTextIsRefused) {
  EXPECT_FALSE(atajo.Prepara("MUESTRA", 0));
  EXPECT_FALSE(atajo.EsUsable());
  EXPECT_FALSE(atajo.Prepara(nullptr, 3));
  // Carga reports failure as 1, whereas Prepara returns false.
  EXPECT_EQ(atajo.Carga(nullptr), 1);
  EXPECT_EQ(atajo.Carga("NO_EXISTE"), 1) << "no file";
  EXPECT_FALSE(atajo.EsUsable());
}

TEST(ZoomOutAtajo, KeepsOneTwoFourOrEight) {
  for (int32_t v : {1, 2, 4, 8}) EXPECT_EQ(ZoomOutAtajoValido(v), uint32_t(v));
  // Other values fall back to 2 rather than to the nearest valid one: 16 gives 2, not 8.
  for (int32_t v : {0, 3, 16, -2}) EXPECT_EQ(ZoomOutAtajoValido(v), 2u) << v;
}

}  // namespace

}  // namespace VELTA_UNICO
