// The file and folder chooser: the entries of a folder under its root, folders entered and left
// by double clicks, the chosen install name answered on OK, bad names refused, never a way out of
// the root.
#include "Base/DlgSelectorFichero.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/HostPath.h"
#include "Base/Memoria.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace {

// The open-dialog list takes its nodes from the base layer's pool.
struct ConBase {
  // The pool may already have been started by an earlier test in the same process, so it is
  // started only when needed.
  ConBase() {
    if (!BaseIniciada()) InicializaBase();
  }
};

// Gives each test its own scratch install folder and window system. Tests drive the dialog with
// the messages a user's clicks would send, and read the outcome from respuestas, which the
// dialog's callback fills.
class SelectorFichero : public ::testing::Test {
 protected:
  void SetUp() override {
    // The install folder is global to the process, so the old one is kept for TearDown to put
    // back.
    antes = install_dir();
    dir.write("OUTPUT/A.ROL", "a");
    dir.write("OUTPUT/b.txt", "b");
    dir.write("OUTPUT/CAPTURAS/X.BMP", "x");
    // This name reads as a path with a step upwards once backslashes count as separators. The
    // listings expected below leave it out.
    dir.write("OUTPUT/a\\..\\b", "a file whose name holds backslashes");
    // Lies beside OUTPUT, where a name that climbs out of the root would reach it.
    dir.write("FUERA.ROL", "outside the root");
    set_install_dir(dir.root());
  }
  void TearDown() override { set_install_dir(antes); }

  // The callback captures the fixture, so the answers of every chooser a test opens collect in one
  // vector. Tests go on using the returned pointer after the dialog closes, to ask whether it is
  // visible.
  CDlgSelectorFichero* Abre(CDlgSelectorFichero::Modo modo, const char* szNombre) {
    auto* d = new CDlgSelectorFichero();
    EXPECT_TRUE(d->Crea(modo, "\\VELTA\\OUTPUT\\", szNombre, [this](const std::string& s) { respuestas.push_back(s); }));
    return d;
  }
  // Returns the rows in list order, which is how tests know the index to click.
  static std::vector<std::string> Items(CDlgSelectorFichero& d) {
    std::vector<std::string> v;
    char sz[260];
    for (int i = 0; i < d.ListGetCount(CDlgSelectorFichero::ID_LISTA); ++i) {
      d.ListGetText(CDlgSelectorFichero::ID_LISTA, i, sz, sizeof sz);
      v.push_back(sz);
    }
    return v;
  }
  // The selection is set first because the message carries no row index. The control id goes in
  // the low 16 bits and the notification code above them: LBN_DBLCLK, 2, adds 0x20000.
  static void Lista(CDlgSelectorFichero& d, int32_t i, int32_t iCodigo) {
    d.ListSetCurSel(CDlgSelectorFichero::ID_LISTA, i);
    CDialogoBase::ProcedimientoEstatico(&d, WM_COMMAND, CDlgSelectorFichero::ID_LISTA | uint64_t(iCodigo) << 16, 0);
  }
  static void Ok(CDlgSelectorFichero& d) { CDialogoBase::ProcedimientoEstatico(&d, WM_COMMAND, IDOK, 0); }

  test_support::ScratchDir dir;
  std::string antes;
  // Members are built in this order: the pool is started before the window system, and sistema
  // exists before conSistema takes its address.
  ConBase base;
  CSistemaWnd sistema;
  test_support::ScopedGlobal<CSistemaWnd> conSistema{g_pSistemaWnd, &sistema};
  std::vector<std::string> respuestas;
};

TEST_F(SelectorFichero, SavingWalksTheFoldersBelowTheRootAndAnswersTheChosenName) {
  CDlgSelectorFichero* d = Abre(CDlgSelectorFichero::Modo::guardar, "ROLLING.ROL");
  EXPECT_EQ(Items(*d), (std::vector<std::string>{"[CAPTURAS]", "A.ROL", "b.txt"})) << "no way above the root";
  char sz[260];
  d->GetText(CDlgSelectorFichero::ID_NOMBRE, sz, sizeof sz);
  EXPECT_STREQ(sz, "ROLLING.ROL");
  Lista(*d, 0, LBN_DBLCLK);
  EXPECT_EQ(d->CarpetaActual(), "\\VELTA\\OUTPUT\\CAPTURAS\\");
  EXPECT_EQ(Items(*d), (std::vector<std::string>{"[..]", "X.BMP"}));
  Lista(*d, 0, LBN_DBLCLK);
  EXPECT_EQ(d->CarpetaActual(), "\\VELTA\\OUTPUT\\");
  // Row 1 is A.ROL, since the folder takes row 0. A single click only fills in the name and does
  // not close the dialog.
  Lista(*d, 1, LBN_SELCHANGE);
  d->GetText(CDlgSelectorFichero::ID_NOMBRE, sz, sizeof sz);
  EXPECT_STREQ(sz, "A.ROL") << "a file clicked names the file";
  // Entering a folder keeps the name already chosen, so OK joins the new folder to A.ROL. No such
  // file exists in CAPTURAS, and saving does not need one.
  Lista(*d, 0, LBN_DBLCLK);
  Ok(*d);
  EXPECT_EQ(respuestas, (std::vector<std::string>{"\\VELTA\\OUTPUT\\CAPTURAS\\A.ROL"}));
  EXPECT_FALSE(d->EsVisible());
}

TEST_F(SelectorFichero, ABadNameIsRefusedAndTheChooserStaysOpen) {
  CDlgSelectorFichero* d = Abre(CDlgSelectorFichero::Modo::guardar, "..\\..\\FUERA.ROL");
  char sz[260];
  d->GetText(CDlgSelectorFichero::ID_NOMBRE, sz, sizeof sz);
  EXPECT_STREQ(sz, "") << "a proposed name that is not one component is dropped";
  test_support::LogCapture log;
  // Covers an empty name, the two dot names, both kinds of slash, a drive colon, a wildcard and a
  // control character.
  for (const char* szMalo : {"", ".", "..", "..\\FUERA.ROL", "../FUERA.ROL", "C:FUERA.ROL", "*.ROL", "A\tB"}) {
    d->SetText(CDlgSelectorFichero::ID_NOMBRE, szMalo);
    Ok(*d);
    EXPECT_TRUE(d->EsVisible()) << szMalo;
  }
  EXPECT_TRUE(respuestas.empty());
  EXPECT_TRUE(log.contains("WAR: Nombre de fichero no valido"));
  d->SetText(CDlgSelectorFichero::ID_NOMBRE, std::string(201, 'A').c_str());
  Ok(*d);
  EXPECT_TRUE(respuestas.empty()) << "too long";
  // The same dialog still answers after all the refusals, and accepts a name that is not on disk
  // yet.
  d->SetText(CDlgSelectorFichero::ID_NOMBRE, "NUEVO.ROL");
  Ok(*d);
  EXPECT_EQ(respuestas, (std::vector<std::string>{"\\VELTA\\OUTPUT\\NUEVO.ROL"}));
}

TEST_F(SelectorFichero, AFolderChooserListsFoldersOnlyAndAnswersTheFolderShownOrNothingOnCancel) {
  CDlgSelectorFichero* d = Abre(CDlgSelectorFichero::Modo::carpeta, nullptr);
  // A.ROL and b.txt are in this folder too, but are not listed in folder mode.
  EXPECT_EQ(Items(*d), (std::vector<std::string>{"[CAPTURAS]"}));
  EXPECT_FALSE(d->IsControlVisible(CDlgSelectorFichero::ID_NOMBRE));
  Lista(*d, 0, LBN_DBLCLK);
  Ok(*d);
  // The answer is the folder being shown, with its closing backslash, and not a selected row.
  EXPECT_EQ(respuestas, (std::vector<std::string>{"\\VELTA\\OUTPUT\\CAPTURAS\\"}));
  CDlgSelectorFichero* e = Abre(CDlgSelectorFichero::Modo::carpeta, nullptr);
  CDialogoBase::ProcedimientoEstatico(e, WM_COMMAND, IDCANCEL, 0);
  // The one answer is from the first chooser: cancelling closes the dialog without calling the
  // callback.
  EXPECT_EQ(respuestas.size(), 1u);
  EXPECT_FALSE(e->EsVisible());
}

}  // namespace

}  // namespace VELTA_UNICO
