// The developer mission list: the sample campaign's missions in order; "Arrancar" starts the
// selected one and the dialog ends; nothing opens while the game runs full screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/SistemaWnd.h"
#include "Desarrollo/DialogosDesarrollo.h"
#include "Desarrollo/DlgListaMisiones.h"
#include "GestionAplicacion/EntornoGestor.h"
#include "GestionAplicacion/ServiciosVentana.h"
#include "Juego/Mision/Campaign.h"
#include "Juego/Mision/GestorPartidas.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

// Collects the mission starts the dialog asks for: the fixture swaps the application's start hook
// for one that appends "folder|name" here, so a test compares the exact request and no mission
// runs. The hook is a plain function pointer, which takes only a lambda without captures, so the
// record has to be a global that SetUp empties. The campaign is loaded before any dialog opens,
// because the expected rows come from its own entries. TearDown puts back both hooks, which live
// in globals that outlast the fixture.
std::vector<std::string> g_Arrancadas;

class ListaMisionesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(campana.Carga(), 0);
    // The tests index the last mission as the count minus one, which needs at least one entry.
    ASSERT_GT(campana.GetNumMisiones(), 0);
    g_Arrancadas.clear();
    antesArranca = g_ServiciosAplicacion.fnArrancarMision;
    antesPantalla = g_ServiciosVentana.fnEsPantallaCompleta;
    g_ServiciosAplicacion.fnArrancarMision = [](const char* c, const char* n) {
      g_Arrancadas.push_back(std::string(c) + "|" + n);
    };
  }
  void TearDown() override {
    g_ServiciosAplicacion.fnArrancarMision = antesArranca;
    g_ServiciosVentana.fnEsPantallaCompleta = antesPantalla;
  }

  EntornoGestor entorno;
  CCampaign campana;
  GestorPartidas partidas;
  CSistemaWnd sistema;
  test_support::ScopedGlobal<CCampaign> conCampana{g_pCampaign, &campana};
  test_support::ScopedGlobal<GestorPartidas> conPartidas{g_pGestorPartidas, &partidas};
  test_support::ScopedGlobal<CSistemaWnd> conSistema{g_pSistemaWnd, &sistema};
  void (*antesArranca)(const char*, const char*) = nullptr;
  bool (*antesPantalla)() = nullptr;
};

TEST_F(ListaMisionesFixture, ListsTheCampaignAndStartsTheSelectedMission) {
  ASSERT_TRUE(AbreOEnfocaDialogoDesarrollo(CDlgListaMisiones::TOKEN));
  auto* d = dynamic_cast<CDlgListaMisiones*>(sistema.FindVentana(CDlgListaMisiones::TOKEN));
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->ListGetCount(CDlgListaMisiones::ID_LISTA), campana.GetNumMisiones());
  char sz[64];
  for (int32_t i = 0; i < campana.GetNumMisiones(); ++i) {
    d->ListGetText(CDlgListaMisiones::ID_LISTA, i, sz, sizeof sz);
    EXPECT_EQ(std::string(sz), campana.GetMision(i)->sNombre) << i;
  }
  EXPECT_EQ(d->ListGetCurSel(CDlgListaMisiones::ID_LISTA), 0);
  // With more than one mission the last row differs from the preselected row 0, so the recorded
  // request shows that the selection is read.
  const int32_t iUltima = campana.GetNumMisiones() - 1;
  d->ListSetCurSel(CDlgListaMisiones::ID_LISTA, iUltima);
  CDialogoBase::ProcedimientoEstatico(d, WM_COMMAND, CDlgListaMisiones::ID_ARRANCAR | (uint64_t(BN_CLICKED) << 16), 0);
  const TMisionCampaign& m = *campana.GetMision(iUltima);
  // Comparing the whole vector also proves that one click makes exactly one request.
  EXPECT_EQ(g_Arrancadas, (std::vector<std::string>{m.sDirectorio + "|" + m.sNombre}));
  EXPECT_FALSE(d->EsVisible()) << "the dialog ends";
}

TEST_F(ListaMisionesFixture, NothingOpensOverAFullScreen) {
  // Only the hook's answer changes here; TearDown restores it.
  g_ServiciosVentana.fnEsPantallaCompleta = [] { return true; };
  EXPECT_FALSE(AbreOEnfocaDialogoDesarrollo(CDlgListaMisiones::TOKEN));
  EXPECT_EQ(sistema.NumAbiertos(), 0);
}

}  // namespace

}  // namespace VELTA_UNICO
