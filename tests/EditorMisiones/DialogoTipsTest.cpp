// The text-id picker on a small global text table: the current id's row, none for an unknown id,
// the lists kept row for row, and the chosen id handed to its owner.
#include <gtest/gtest.h>

#include <string>

#include "DialogoPrueba.h"
#include "EditorMisiones/DialogoTips.h"

namespace VELTA_UNICO {

using namespace dialogo_prueba;
namespace dlg = test_support::dialogs;

namespace {

// The owner: records the ids it is handed.
class Dueno final : public DlgPrueba {
 public:
  Dueno() : DlgPrueba(nullptr, nullptr) {}
  int32_t OnCommand(int32_t, int32_t iId, intptr_t lDato) override {
    if (iId == TipsDialog::CMD_TIP_ELEGIDO) elegidos += std::string(reinterpret_cast<const char*>(lDato)) + "|";
    return 1;
  }
  std::string elegidos;
};

class Tips : public DialogoEditor {
 protected:
  void SetUp() override {
    DialogoEditor::SetUp();
    dueno = new Dueno();
    // Lines shorter than six characters keep what they have; blank lines are skipped.
    dir.write("DATA/STR/GLOBAL.STR", "PUER Una puerta\r\nVENT Una ventana\r\n\r\nAB\r\nCASAS\r\nTEXT sin fin");
  }
  std::string Fila(TipsDialog& d, int32_t iLista, int32_t i) {
    char sz[64] = {};
    d.ListGetText(iLista, i, sz, sizeof sz);
    return sz;
  }
  // Owned by the window system, which ends the dialogs still open.
  Dueno* dueno = nullptr;
};

TEST_F(Tips, TheCurrentIdSelectsItsRowAndOkHandsTheChosenIdToTheOwner) {
  struct TCaso {
    const char* szActual;
    int32_t iFila;
  };
  for (const TCaso& c : {TCaso{"vent", 1}, TCaso{"", 0}, TCaso{"ZZZZ", -1}, TCaso{"CA", 3}}) {
    SCOPED_TRACE(c.szActual);
    auto* d = new TipsDialog(dueno, c.szActual);
    ASSERT_EQ(d->ListGetCount(TipsDialog::ID_IDS), 5);
    EXPECT_EQ(d->ListGetCurSel(TipsDialog::ID_IDS), c.iFila);
    EXPECT_EQ(d->ListGetCurSel(TipsDialog::ID_TEXTOS), c.iFila);
    d->Termina(IDCANCEL);
    sistema.Run();
  }
  auto* d = new TipsDialog(dueno, "ZZZZ");
  EXPECT_EQ(Fila(*d, TipsDialog::ID_IDS, 2), "AB");
  EXPECT_EQ(Fila(*d, TipsDialog::ID_TEXTOS, 2), "");
  EXPECT_EQ(Fila(*d, TipsDialog::ID_IDS, 3), "CASA");
  EXPECT_EQ(Fila(*d, TipsDialog::ID_TEXTOS, 4), "sin fin");
  dlg::Press(d->GetHandle(), TipsDialog::ID_OK);
  EXPECT_EQ(dueno->elegidos, "") << "nothing chosen yet";
  dlg::Select(d->GetHandle(), TipsDialog::ID_TEXTOS, 1);
  EXPECT_EQ(d->ListGetCurSel(TipsDialog::ID_IDS), 1) << "the other list follows";
  dlg::Press(d->GetHandle(), TipsDialog::ID_OK);
  sistema.Run();
  EXPECT_EQ(dueno->elegidos, "VENT|");
}

}  // namespace

}  // namespace VELTA_UNICO
