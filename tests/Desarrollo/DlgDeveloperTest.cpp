// The developer panel over a mission root without viewers: global-trace boxes list and unlist
// their traces, switch boxes flip as their hot keys whatever they show and every box follows its
// state at the next refresh, the step box sets step mode from itself, and the frame-rate bar sets
// the mission's rate on its final position only.
#include <gtest/gtest.h>

#include "Base/Memoria.h"
#include "Base/SistemaWnd.h"
#include "Desarrollo/DialogosDesarrollo.h"
#include "Desarrollo/DlgDeveloper.h"
#include "GestionAplicacion/EntornoGestor.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

class DlgDeveloperFixture : public ::testing::Test {
 protected:
  // The mission root reads the manager's switches through its slot, as the program wires it.
  void SetUp() override {
    antes = g_ServiciosMision.fnGetSwitch;
    g_ServiciosMision.fnGetSwitch = [](int32_t n) { return g_pGestorAplicacion->GetCheat(n); };
  }
  void TearDown() override { g_ServiciosMision.fnGetSwitch = antes; }
  CDlgDeveloper* Abre() {
    EXPECT_TRUE(AbreOEnfocaDialogoDesarrollo(CDlgDeveloper::TOKEN));
    return dynamic_cast<CDlgDeveloper*>(sistema.FindVentana(CDlgDeveloper::TOKEN));
  }
  void Pulsa(CDlgDeveloper& d, int32_t iId, int32_t iCheck) {
    d.Check(iId, iCheck);
    CDialogoBase::ProcedimientoEstatico(&d, WM_COMMAND, uint64_t(iId) | (uint64_t(BN_CLICKED) << 16), 0);
  }

  EntornoGestor entorno;
  GestorAplicacion& g = entorno.g;
  CJuego juego;
  CSistemaWnd sistema;
  test_support::ScopedGlobal<CJuego> conJuego{g_pJuego, &juego};
  test_support::ScopedGlobal<CSistemaWnd> conSistema{g_pSistemaWnd, &sistema};
  bool (*antes)(int32_t) = nullptr;
};

TEST_F(DlgDeveloperFixture, BoxesSwitchTracesAndSwitchesAndFollowTheirState) {
  CDlgDeveloper* d = Abre();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Controles().size(), 87u + 21u);
  Pulsa(*d, 1026, 1);  // "Estadistica Tiempos": global trace 3
  EXPECT_TRUE(juego.TieneOpcion(3));
  EXPECT_EQ(juego.GetProfiling(), 1);
  Pulsa(*d, 1026, 0);
  EXPECT_FALSE(juego.TieneOpcion(3));

  juego.AnadeOpcion(0, 0);  // as CTRL+- does
  d->Actualiza();
  EXPECT_TRUE(d->IsChecked(1022)) << "the box follows the key at the next refresh";

  // "Invulnerable (Ctrl I)" flips whatever the box shows.
  const bool bAntes = g.GetCheat(1);
  Pulsa(*d, 1087, bAntes ? 1 : 0);
  EXPECT_NE(g.GetCheat(1), bAntes);
  d->Actualiza();
  EXPECT_EQ(d->IsChecked(1087), g.GetCheat(1));

  // "Paso a Paso" takes the box's state; switching on clears the pending steps.
  g.AnadePaso();
  Pulsa(*d, 1052, 1);
  EXPECT_TRUE(g.GetModoPaso());
  EXPECT_EQ(g.GetPasosRestantes(), 0);
  Pulsa(*d, 1052, 1);
  EXPECT_TRUE(g.GetModoPaso()) << "a box already checked keeps step mode on";

  EXPECT_EQ(Abre(), d) << "CTRL+T again focuses the same panel";
}

TEST_F(DlgDeveloperFixture, TheFrameRateBarSetsTheMissionsRateOnItsFinalPosition) {
  CDlgDeveloper* d = Abre();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetPosBarra(CDlgDeveloper::ID_BARRA_FPS), juego.GetTicksPorSegundo());
  const int32_t iAntes = juego.GetTicksPorSegundo();
  d->SetPosBarra(CDlgDeveloper::ID_BARRA_FPS, 50);
  CDialogoBase::ProcedimientoEstatico(d, WM_HSCROLL, TB_THUMBTRACK, CDlgDeveloper::ID_BARRA_FPS);
  EXPECT_EQ(juego.GetTicksPorSegundo(), iAntes) << "not while the thumb is dragged";
  CDialogoBase::ProcedimientoEstatico(d, WM_HSCROLL, 4, CDlgDeveloper::ID_BARRA_FPS);
  EXPECT_EQ(juego.GetTicksPorSegundo(), 50);
  char sz[8];
  d->GetText(CDlgDeveloper::ID_TEXTO_FPS, sz, sizeof sz);
  EXPECT_STREQ(sz, "50");
  d->SetPosBarra(CDlgDeveloper::ID_BARRA_FPS, 99);
  EXPECT_EQ(d->GetPosBarra(CDlgDeveloper::ID_BARRA_FPS), 50) << "the bar's range is 1 to 50";
}

}  // namespace

}  // namespace VELTA_UNICO
