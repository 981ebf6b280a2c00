// A video-mode change asked of the program reaches the application manager, and through it the
// running mission, only when the window took the mode.
#include <gtest/gtest.h>

#include "AppWindow/AppWindow.h"
#include "EngineGrafico/Display.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/GestorDispositivosInput.h"
#include "Juego/Mision/Juego.h"
#include "Main/Programa.h"
#include "Support/GlobalScope.h"
#include "Support/VentanaPrueba.h"

namespace VELTA_UNICO {

namespace {

// The fixture opens a test window and puts its own CJuego in g_pJuego, while g_pGestorAplicacion
// starts null. The test can then call CambiaModoVideo without a manager, with one, and after the
// window is released, reading the mission's stored size each time.
class ModoVideo : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(prueba.Abre(gdi)); }
  GestorDispositivosInput gdi;
  test_support::VentanaPrueba prueba;
  AppWindow& ventana = prueba.ventana;
  CJuego juego;
  GestorAplicacion gestor;
  // Members are destroyed in reverse order, so both scoped globals go before the juego and gestor
  // they may point to.
  test_support::ScopedGlobal<CJuego> conJuego{g_pJuego, &juego};
  test_support::ScopedGlobal<GestorAplicacion> conGestor{g_pGestorAplicacion, nullptr};
};

TEST_F(ModoVideo, TheMissionIsToldOfEveryModeTheWindowTook) {
  EXPECT_EQ(CambiaModoVideo(800, 600), 0) << "without the manager the change still happens";
  // g_pJuego is already set here, so a width still at 0 shows that the mission hears of a mode
  // only through the manager.
  EXPECT_EQ(juego.GetAnchoModoVideo(), 0u);
  g_pGestorAplicacion = &gestor;
  EXPECT_EQ(CambiaModoVideo(320, 240), 0);
  EXPECT_EQ(juego.GetAnchoModoVideo(), 320u);
  EXPECT_EQ(juego.GetAltoModoVideo(), 240u);
  TModoVideo actual;
  ASSERT_EQ(ventana.GetInfoDisplay(actual), 0);
  EXPECT_EQ(actual.uAncho, 320u);
  EXPECT_EQ(actual.uBpp, 16u);
  ventana.Libera();
  EXPECT_NE(CambiaModoVideo(800, 600), 0) << "no display to take the mode";
  // A notice sent despite the failure would have left 800 here instead of the earlier 320.
  EXPECT_EQ(juego.GetAnchoModoVideo(), 320u) << "nobody is told of a mode not taken";
}

}  // namespace

}  // namespace VELTA_UNICO
