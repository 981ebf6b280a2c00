// The developer rolling recorder: every mission file of DATA\MISIONES listed as "<folder>\<name>",
// the file to record and its switches, and "Rec" starting the chosen mission while recording.
#include <gtest/gtest.h>

#include <string>

#include "Base/DlgSelectorFichero.h"
#include "Base/SistemaWnd.h"
#include "Desarrollo/DialogosDesarrollo.h"
#include "Desarrollo/DlgPlayRolling.h"
#include "Desarrollo/DlgRecRolling.h"
#include "GestionAplicacion/ServiciosVentana.h"
#include "GestionAplicacion/EntornoGestor.h"
#include "Juego/Mision/GestorPartidas.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

std::string g_sGrabacion;

// The application manager, the saved games and the window system the dialogs open in.
class DlgRecRolling : public ::testing::Test {
 protected:
  EntornoGestor entorno;
  GestorPartidas partidas;
  CSistemaWnd sistema;
  test_support::ScopedGlobal<GestorPartidas> conPartidas{g_pGestorPartidas, &partidas};
  test_support::ScopedGlobal<CSistemaWnd> conSistema{g_pSistemaWnd, &sistema};
};

TEST_F(DlgRecRolling, ListsTheMissionFilesAndRecordsTheChosenOne) {
  auto* antes = g_ServiciosAplicacion.fnGrabarRolling;
  g_ServiciosAplicacion.fnGrabarRolling = [](const char* c, const char* n, const char* f, bool bInterfaz, bool bTraza) {
    g_sGrabacion = std::string(c) + "|" + n + "|" + f + "|" + char('0' + bInterfaz) + char('0' + bTraza);
  };
  ASSERT_TRUE(AbreOEnfocaDialogoDesarrollo(CDlgRecRolling::TOKEN));
  auto* d = dynamic_cast<CDlgRecRolling*>(sistema.FindVentana(CDlgRecRolling::TOKEN));
  ASSERT_NE(d, nullptr);
  const int32_t i = d->ListFindExact(CDlgRecRolling::ID_LISTA, -1, "MUESTRA\\MUESTRA");
  ASSERT_GE(i, 0) << "the sample mission is listed";
  EXPECT_GE(d->ListFindExact(CDlgRecRolling::ID_LISTA, -1, "MUESTRA\\SEGUNDA"), 0) << "every mission file of a folder";
  char sz[64];
  d->GetText(CDlgRecRolling::ID_FICHERO, sz, sizeof sz);
  EXPECT_STREQ(sz, "\\VELTA\\OUTPUT\\ROLLING.ROL");
  // "Continuar Grabando Quick Rolling" asks the application manager and keeps the dialog open.
  ASSERT_FALSE(entorno.g.m_bSigueQuickRolling);
  CDialogoBase::ProcedimientoEstatico(d, WM_COMMAND, CDlgRecRolling::ID_SIGUE_QUICK | (uint64_t(BN_CLICKED) << 16), 0);
  EXPECT_TRUE(entorno.g.m_bSigueQuickRolling);
  EXPECT_TRUE(d->EsVisible());
  EXPECT_EQ(g_sGrabacion, "") << "nothing recorded yet";
  d->ListSetCurSel(CDlgRecRolling::ID_LISTA, i);
  CDialogoBase::ProcedimientoEstatico(d, WM_COMMAND, CDlgRecRolling::ID_REC | (uint64_t(BN_CLICKED) << 16), 0);
  EXPECT_EQ(g_sGrabacion, "MUESTRA|MUESTRA|\\VELTA\\OUTPUT\\ROLLING.ROL|01");
  EXPECT_FALSE(d->EsVisible()) << "the dialog ends";
  g_ServiciosAplicacion.fnGrabarRolling = antes;
}

// "Change" opens the chooser in OUTPUT; what it answers is written into the dialog's edit.
TEST_F(DlgRecRolling, ChangeChoosesInOutputAndFillsTheEdit) {
  ASSERT_TRUE(AbreOEnfocaDialogoDesarrollo(CDlgRecRolling::TOKEN));
  auto* d = dynamic_cast<CDlgRecRolling*>(sistema.FindVentana(CDlgRecRolling::TOKEN));
  ASSERT_NE(d, nullptr);
  CDialogoBase::ProcedimientoEstatico(d, WM_COMMAND, CDlgRecRolling::ID_CAMBIA | (uint64_t(BN_CLICKED) << 16), 0);
  auto* s = dynamic_cast<CDlgSelectorFichero*>(sistema.FindVentana(CDlgSelectorFichero::TOKEN));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->CarpetaActual(), "\\VELTA\\OUTPUT\\");
  s->SetText(CDlgSelectorFichero::ID_NOMBRE, "OTRO.ROL");
  CDialogoBase::ProcedimientoEstatico(s, WM_COMMAND, IDOK, 0);
  char sz[260];
  d->GetText(CDlgRecRolling::ID_FICHERO, sz, sizeof sz);
  EXPECT_STREQ(sz, "\\VELTA\\OUTPUT\\OTRO.ROL");
}

// What the main menu's ALT+R and ALT+P ask for: each rolling dialog opens once, and asked again
// the open one takes the focus; over a full screen nothing opens.
TEST_F(DlgRecRolling, EachRollingDialogOpensOnceAndIsFocusedWhenAskedAgain) {
  for (const char* szToken : {CDlgRecRolling::TOKEN, CDlgPlayRolling::TOKEN}) {
    SCOPED_TRACE(szToken);
    const int32_t nAntes = sistema.NumAbiertos();
    ASSERT_TRUE(AbreOEnfocaDialogoDesarrollo(szToken));
    CDialogoBase* d = sistema.FindVentana(szToken);
    ASSERT_NE(d, nullptr);
    sistema.QuitaFoco();
    ASSERT_FALSE(d->TieneFoco());
    ASSERT_TRUE(AbreOEnfocaDialogoDesarrollo(szToken));
    EXPECT_EQ(sistema.NumAbiertos(), nAntes + 1) << "one dialog";
    EXPECT_EQ(sistema.FindVentana(szToken), d);
    EXPECT_TRUE(d->TieneFoco());
  }
  auto* antes = g_ServiciosVentana.fnEsPantallaCompleta;
  g_ServiciosVentana.fnEsPantallaCompleta = [] { return true; };
  CDialogoBase* d = sistema.FindVentana(CDlgRecRolling::TOKEN);
  sistema.QuitaFoco();
  EXPECT_FALSE(AbreOEnfocaDialogoDesarrollo(CDlgRecRolling::TOKEN));
  EXPECT_FALSE(d->TieneFoco()) << "nothing over a full screen";
  g_ServiciosVentana.fnEsPantallaCompleta = antes;
}

}  // namespace

}  // namespace VELTA_UNICO
