// The developer rolling player: the demos recorded in OUTPUT, the capture folder and switches it
// starts with, and "Play" handing the chosen demo with them to the front end's request.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Base/DlgSelectorFichero.h"
#include "Base/SistemaWnd.h"
#include "Desarrollo/DialogosDesarrollo.h"
#include "Desarrollo/DlgPlayRolling.h"
#include "GestionAplicacion/EntornoGestor.h"
#include "Juego/Mision/GestorPartidas.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

// Receives what "Play" hands over, written as "demo|capture folder|four digits", one digit per
// switch. The test puts a recording function in place of the front end's hook, fills a private
// OUTPUT folder, and only then opens the dialog, whose list has to match the copied files. A click
// sent through the dialog procedure ends in that hook, so the path from list row and boxes to
// request is checked without playing anything. The second test follows the other exchange, in
// which a chooser dialog writes its answer back into the player.
std::string g_sPedido;

TEST(DlgPlayRolling, ListsTheRecordedDemosAndPlaysTheChosenOne) {
  EntornoGestor entorno;
  GestorPartidas partidas;
  CSistemaWnd sistema;
  test_support::ScopedGlobal<GestorPartidas> conPartidas{g_pGestorPartidas, &partidas};
  test_support::ScopedGlobal<CSistemaWnd> conSistema{g_pSistemaWnd, &sistema};
  auto* antes = g_ServiciosAplicacion.fnReproducirRolling;
  g_ServiciosAplicacion.fnReproducirRolling = [](const char* f, const char* p, bool t, bool c, bool tr, bool r) {
    // Adding a bool to '0' gives the character '0' or '1', so the order of the digits is that of
    // the hook's parameters.
    g_sPedido = std::string(f) + "|" + p + "|" + char('0' + t) + char('0' + c) + char('0' + tr) + char('0' + r);
  };
  // The sample's demos, copied into the test's own install folder, which the dialog lists.
  std::vector<std::string> roles;
  const std::filesystem::path salida = entorno.instalacion.dir.path / "OUTPUT";
  for (const auto& e : std::filesystem::directory_iterator(std::string(VELTA_RUN_DIR) + "/OUTPUT"))
    if (e.path().extension() == ".ROL") {
      std::filesystem::copy_file(e.path(), salida / e.path().filename());
      roles.push_back(e.path().filename().string());
    }
  // A directory iterator gives no fixed order, while the dialog's first row is compared with the
  // first name in sorted order.
  std::sort(roles.begin(), roles.end());
  // Stops here because roles[0] is read below.
  ASSERT_FALSE(roles.empty()) << "the sample's demos";

  ASSERT_TRUE(AbreOEnfocaDialogoDesarrollo(CDlgPlayRolling::TOKEN));
  auto* d = dynamic_cast<CDlgPlayRolling*>(sistema.FindVentana(CDlgPlayRolling::TOKEN));
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->ListGetCount(CDlgPlayRolling::ID_LISTA), int(roles.size()));
  char sz[64];
  d->ListGetText(CDlgPlayRolling::ID_LISTA, 0, sz, sizeof sz);
  EXPECT_EQ(std::string(sz), roles[0]);
  d->GetText(CDlgPlayRolling::ID_CAPTURAS, sz, sizeof sz);
  EXPECT_STREQ(sz, "\\VELTA\\OUTPUT\\CAPTURAS\\");
  EXPECT_TRUE(d->IsChecked(CDlgPlayRolling::ID_DEBUG));
  // With this box ticked and the debug box ticked from the start, the expected digits are 0111:
  // only the first switch is off.
  d->Check(CDlgPlayRolling::ID_CURSOR, 1);
  CDialogoBase::ProcedimientoEstatico(d, WM_COMMAND, CDlgPlayRolling::ID_PLAY | (uint64_t(BN_CLICKED) << 16), 0);
  // No row was selected by the test, so the demo played is the one in the first row.
  EXPECT_EQ(g_sPedido, "\\VELTA\\OUTPUT\\" + roles[0] + "|\\VELTA\\OUTPUT\\CAPTURAS\\|0111");
  EXPECT_FALSE(d->EsVisible()) << "the dialog ends";
  g_ServiciosAplicacion.fnReproducirRolling = antes;
}

// "Change" opens the chooser in OUTPUT; what it answers is written into the dialog's edit.
TEST(DlgPlayRolling, ChangeChoosesInOutputAndFillsTheEdit) {
  EntornoGestor entorno;
  GestorPartidas partidas;
  CSistemaWnd sistema;
  test_support::ScopedGlobal<GestorPartidas> conPartidas{g_pGestorPartidas, &partidas};
  test_support::ScopedGlobal<CSistemaWnd> conSistema{g_pSistemaWnd, &sistema};
  ASSERT_TRUE(AbreOEnfocaDialogoDesarrollo(CDlgPlayRolling::TOKEN));
  auto* d = dynamic_cast<CDlgPlayRolling*>(sistema.FindVentana(CDlgPlayRolling::TOKEN));
  ASSERT_NE(d, nullptr);
  CDialogoBase::ProcedimientoEstatico(d, WM_COMMAND, CDlgPlayRolling::ID_CAMBIA | (uint64_t(BN_CLICKED) << 16), 0);
  auto* s = dynamic_cast<CDlgSelectorFichero*>(sistema.FindVentana(CDlgSelectorFichero::TOKEN));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->CarpetaActual(), "\\VELTA\\OUTPUT\\");
  // Accepted without typing a name, the chooser answers with its folder alone, which replaces the
  // longer CAPTURAS path the edit began with.
  CDialogoBase::ProcedimientoEstatico(s, WM_COMMAND, IDOK, 0);
  char sz[260];
  d->GetText(CDlgPlayRolling::ID_CAPTURAS, sz, sizeof sz);
  EXPECT_STREQ(sz, "\\VELTA\\OUTPUT\\");
}

}  // namespace

}  // namespace VELTA_UNICO
