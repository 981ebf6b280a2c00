// The macro-instance dialog on the fixture macros: rows built from the header for every kind,
// the layout, per-difficulty sets, the values written back, the mandatory check, and the saved
// instance expanded by the game's macro reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "EditorMisiones/ArbolPrueba.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "EditorMisiones/DialogoPrueba.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/WinEdit_Macro/MacroInstanceDialog.h"

namespace VELTA_UNICO {

using namespace arbol_prueba;
using namespace dialogo_prueba;
namespace dlg = test_support::dialogs;
namespace fs = std::filesystem;

namespace {

// The path comes from the source directory fixed at build time, so the tests do not depend on the
// working directory.
const fs::path kFijos = fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/editor";

// Each test works on its own copy of the macro files in the temporary directory and on a mission
// given as text. The tests open one element's dialog, drive its controls by id, and after an
// accepted OK read the result from doc and no longer from the dialog.
class DialogoMacro : public DialogoEditor {
 protected:
  void SetUp() override {
    // The base set-up comes first, because dir is used right after it.
    DialogoEditor::SetUp();
    fs::create_directories(dir.path / "DATA");
    fs::copy(kFijos / "MACROS", dir.path / "DATA" / "MACROS", fs::copy_options::recursive);
  }
  // The instance's dialog, opened as the element list opens it.
  MacroInstanceDialog* Abre(const std::string& mision, int32_t iElemento) {
    // Carga takes no argument, so the mission text has to be in raiz before the call.
    raiz = mision;
    Carga();
    // The lookups are not checked, so a mission passed here needs a MUNDO with a BICHOS list and
    // an element at this index.
    EditorNode* e = doc.GetRoot()->GetByKey("MUNDO")->GetByKey("BICHOS")->GetChild(iElemento);
    auto* d = new MacroInstanceDialog(doc.OpenMacroHandle(e), &doc);
    CEditorDlg::Open(d, nullptr);
    return d;
  }
  MacroInstanceDialog* AbreFijo(const char* szFichero, int32_t iElemento) {
    return Abre(LeeFichero(kFijos / szFichero), iElemento);
  }
  uint16_t Main(MacroInstanceDialog* d, const char* szNombre) {
    // The id belongs to the set currently shown, so for a parameter held per level it depends on
    // the selected difficulty. Tests reach the row's other controls by offsets from it, such as
    // Main - 1 for the text of a position. An unknown name fails the test and gives 0.
    for (const auto& p : d->Params())
      if (std::string(p->szName) == szNombre) return p->Current().uMain;
    ADD_FAILURE() << szNombre;
    return 0;
  }
  std::string Instancia(int32_t i) {
    return WriteEditorTree(*doc.GetRoot()->GetByKey("MUNDO")->GetByKey("BICHOS")->GetChild(i));
  }
  CGestorMsb msb;
};

}  // namespace

TEST_F(DialogoMacro, EveryKindBuildsItsRowAndTheInstanceWrittenBackExpandsInTheGame) {
  MacroInstanceDialog* d = AbreFijo("macro_todos.mis", 0);
  // The streamed front() is evaluated only when the expectation fails, which is when the list has
  // at least one message.
  EXPECT_TRUE(cajas.messages.empty()) << "every kind is known: " << cajas.messages.front();
  // One parameter for each entry of the kind table.
  EXPECT_EQ(d->Params().size(), 49u);
  EXPECT_EQ(d->Titulo(), "Macro: TODOS");
  // The description is taken while the dialog is still open; the next step presses OK and closes
  // it.
  test_support::ExpectGolden(dlg::Describe(), kFijos / "macro_todos_dialogo.txt");
  dlg::Press(d->GetHandle(), IDOK);
  EXPECT_TRUE(cajas.messages.empty()) << cajas.messages.front();
  sistema.Run();
  const std::string texto = WriteEditorTree(*doc.GetRoot());
  test_support::ExpectGolden(texto + "\n", kFijos / "macro_todos.out.mis");
  // The game's reader expands the saved instance from the same macro file.
  CFicheroMsb* f = msb.LoadText(texto.c_str());
  ASSERT_NE(f, nullptr);
  const CMsb* pElemento = f->GetRaiz()->GetTagged("MUNDO")->GetTagged("BICHOS")->GetIndexed(0);
  ASSERT_NE(pElemento, nullptr);
  // Each value is wrapped in a list by the fixture's body, so that a removed one leaves it empty.
  const auto valor = [&](const char* szNombre) {
    // Null means either that the tag is missing or that its list is empty; the assertion on
    // P_TOKEN first shows that the wrapping works for a value that is present.
    const CMsb* l = pElemento->GetTagged(szNombre);
    return l ? l->GetIndexed(0) : nullptr;
  };
  ASSERT_NE(valor("P_TOKEN"), nullptr);
  EXPECT_STREQ(valor("P_TOKEN")->GetStringPtr(), "T1");
  EXPECT_STREQ(valor("P_POSMUNDO")->GetTagged("ESC")->GetStringPtr(), "PATIO");
  EXPECT_EQ(valor("P_ANGULO")->GetInt(), 90) << "a track bar keeps whole degrees";
  EXPECT_EQ(valor("P_CABLES"), nullptr) << "removed: no cable of that name here";
  EXPECT_STREQ(valor("P_BICHOS")->GetIndexed(0)->GetTagged("TOKEN")->GetStringPtr(), "DENTRO") << "left as it was";
  // Closed last, since every value read above belongs to this file.
  msb.Close(f);
}

TEST_F(DialogoMacro, TypedValuesAreWrittenByTheirKindsRules) {
  MacroInstanceDialog* d = AbreFijo("macro_todos.mis", 0);
  const uintptr_t h = d->GetHandle();
  // A token is a single word, so the blank is saved as an underscore.
  dlg::Type(h, Main(d, "P_TOKEN"), "DOS PALABRAS");
  // Blanks and an empty text differ: blanks leave the stored 12 alone, while an empty field, as
  // for P_CADENA below, removes the parameter.
  dlg::Type(h, Main(d, "P_NUMERO"), "   ");
  dlg::Type(h, Main(d, "P_CADENA"), "");
  dlg::Type(h, Main(d, "P_MULTICADENA"), "X  Y ");
  dlg::Check(h, Main(d, "P_BOOL"), 0);
  // The three level boxes follow the main one, which stays checked. The parameter is therefore
  // kept with an empty list instead of being removed.
  for (int k = 1; k <= 3; ++k) dlg::Check(h, Main(d, "P_DIFICULTAD") + k, 0);
  dlg::Select(h, Main(d, "P_BANDO"), 1);
  dlg::Check(h, Main(d, "P_ABI"), 0);
  dlg::Scroll(h, Main(d, "P_RADIO"), 70, true);
  d->SetText(Main(d, "P_POSICION") - 1, "1 2");  // a typed position of two numbers
  dlg::Press(h, IDOK);
  sistema.Run();
  const std::string s = Instancia(0);
  EXPECT_NE(s.find("P_TOKEN DOS_PALABRAS"), std::string::npos) << s;
  EXPECT_NE(s.find("P_NUMERO 12"), std::string::npos) << "only blanks: unchanged";
  // P_MULTICADENA does not match this search, because the text before its CADENA is different.
  EXPECT_EQ(s.find("P_CADENA "), std::string::npos) << "empty: deleted";
  EXPECT_NE(s.find("P_MULTICADENA ( X Y )"), std::string::npos);
  EXPECT_NE(s.find("P_BOOL 0"), std::string::npos) << "touched";
  EXPECT_NE(s.find("P_DIFICULTAD ( )"), std::string::npos) << "Activar without a level";
  EXPECT_NE(s.find("P_BANDO ALIADO"), std::string::npos) << "the sorted list's entry 1";
  EXPECT_EQ(s.find("P_ABI"), std::string::npos) << "an unchecked optional choice goes";
  EXPECT_NE(s.find("P_RADIO 70"), std::string::npos);
  EXPECT_EQ(s.find("P_CABLES"), std::string::npos) << "<sin_cable>: no cable of that name here";
  EXPECT_NE(s.find("P_PATRULLAJE [ .NO_EXISTE 1 ]"), std::string::npos);
  EXPECT_NE(s.find("P_POSICION ( 10.5 20 3 )"), std::string::npos) << "fewer than three numbers: refused, unchanged";
}

TEST_F(DialogoMacro, PerDifficultyParametersShowASetPerLevelAndSingleOnesAreConverted) {
  MacroInstanceDialog* d = AbreFijo("macro_todos.mis", 1);
  const uintptr_t h = d->GetHandle();
  // The rows follow the header's order; the name is asserted so that a change in the fixture is
  // noticed before the index is relied on.
  const MacroParam* cantidad = d->Params()[1].get();
  ASSERT_STREQ(cantidad->szName, "CANTIDAD");
  EXPECT_TRUE(d->IsChecked(cantidad->uLevelBox)) << "held per level";
  char szVida[16];
  // Level -1 asks for the single value. The conversion has already happened on opening, before
  // anything is pressed.
  EXPECT_EQ(d->GetNodeHandle()->GetParamText("Vida", szVida, sizeof szVida, -1), std::string("7"))
      << "a per-level value under a single header line becomes its first level";
  char sz[32];
  d->GetText(cantidad->apSets[2]->uMain, sz, sizeof sz);
  EXPECT_STREQ(sz, "3") << "each set shows its level";
  // Choosing a level only swaps which set of controls is visible; every set keeps its own text.
  dlg::Check(h, cantidad->auLevelRadios[2], 1);
  EXPECT_EQ(cantidad->iCurrentSet, 2);
  EXPECT_TRUE(d->IsControlVisible(cantidad->apSets[2]->uMain));
  EXPECT_FALSE(d->IsControlVisible(cantidad->apSets[0]->uMain));
  // Without the box the parameter has one value again: set 0 returns and the level radios are
  // disabled.
  dlg::Check(h, cantidad->uLevelBox, 0);
  EXPECT_EQ(cantidad->iCurrentSet, 0) << "unchecking shows the N set again";
  EXPECT_TRUE(d->IsControlVisible(cantidad->apSets[0]->uMain));
  EXPECT_FALSE(d->IsControlEnabled(cantidad->auLevelRadios[1]));
  dlg::Press(h, IDOK);
  sistema.Run();
  // CANTIDAD held a value per level, and only the 1 of set 0 is written; the 3 seen in set 2 is
  // dropped because the level box was unchecked before OK.
  EXPECT_EQ(Instancia(1),
            "MACRO NIVELES\r\n  Token N1\r\n  CANTIDAD 1\r\n  Sitio ( 4 5 6 )\r\n  Vida 7\r\n  Nombre SIN_NOMBRE\r\n"
            "  Bando NEUTRAL\r\nENDMACRO")
      << "single values from the N sets; the untouched optional BOOL stored as 0 goes";
}

TEST_F(DialogoMacro, MissingMandatoryValuesAreListedAndTheDialogStays) {
  MacroInstanceDialog* d = AbreFijo("macro_todos.mis", 1);
  dlg::Type(d->GetHandle(), Main(d, "Token"), "");
  dlg::Type(d->GetHandle(), Main(d, "Vida"), "");
  dlg::Press(d->GetHandle(), IDOK);
  // Both empty fields are gathered into one message instead of one box each, and every line names
  // the difficulty whose set is empty.
  ASSERT_EQ(cajas.messages.size(), 1u);
  EXPECT_EQ(cajas.messages[0],
            "Atenci\xF3n|Se ha dejado los siguientes campos obligatorios sin rellenar:\n\n\tToken, dificultad normal.\n"
            "\tVida, dificultad normal.\n");
  EXPECT_TRUE(d->EsVisible());
}

TEST_F(DialogoMacro, AHeaderWithoutParametersShowsTheNoteAndTheButtonsBelowIt) {
  MacroInstanceDialog* d = Abre("[ .MUNDO [ .BICHOS ( MACRO VACIA ENDMACRO ) ] ]", 0);
  const std::string s = dlg::Describe();
  // The dialog's description is UTF-8, so the accented letter takes two bytes here, while message
  // boxes are compared with a single byte such as \xF3.
  EXPECT_NE(s.find("\"Par\xC3\xA1metros con '*' son opcionales\" @10,10"), std::string::npos) << s;
  // With no rows the buttons move up to 25 below the note. The leading 1 is the control id, the
  // value of IDOK.
  EXPECT_NE(s.find("1 button \"OK\" @10,35"), std::string::npos) << s;
  EXPECT_EQ(d->GetAncho(), 220);
}

TEST_F(DialogoMacro, UnknownKindsAreListedInThePluralMessage) {
  Abre("[ .MUNDO [ .BICHOS ( MACRO INVENTADA ENDMACRO ) ] ]", 0);
  // The three kinds share one box and are listed in header order. TEXTO and LISTA are names that
  // the kind table does not hold either.
  ASSERT_EQ(cajas.messages.size(), 1u);
  EXPECT_EQ(cajas.messages[0],
            "Atenci\xF3n|Alguien se ha inventado, o ya no se soportan 3 tipos de datos:\n\n\tTEXTO Nombre\n\tLISTA Sitio\n"
            "\tRARO Otro\n\nLos strings de los tipos est\xE1n definidos en WinEdit_Macro, en CtrlName[].");
}

TEST_F(DialogoMacro, OneUnknownKindGivesTheSingularMessage) {
  MacroInstanceDialog* d = Abre("[ .MUNDO [ .BICHOS ( MACRO UNA_INVENTADA ENDMACRO ) ] ]", 0);
  ASSERT_EQ(cajas.messages.size(), 1u);
  // Only the beginning is compared, but it includes the blank line after the first name, so a
  // second listed kind would fail.
  EXPECT_EQ(cajas.messages[0].find("Atenci\xF3n|Alguien se ha inventado, o ya no se soporta 1 tipo de dato:\n\n\tTEXTO Nombre\n\n"), 0u)
      << cajas.messages[0];
  EXPECT_EQ(d->Params().size(), 1u) << "the known line still makes its row";
}

// "Z" beside a picked world position opens the height slider over the dialog; its moves set the
// position's height, a click back on the dialog closes it, and "Z" again opens it anew.
TEST_F(DialogoMacro, TheHeightButtonOpensTheSliderWhoseMovesSetThePositionsHeightUntilTheDialogTakesTheFocus) {
  MacroInstanceDialog* d = AbreFijo("macro_todos.mis", 0);
  const uintptr_t h = d->GetHandle();
  // The row's ids are relative to this picking button: the position text is at m - 2 and the "Z"
  // button at m + 2.
  const uint16_t m = Main(d, "P_POSMUNDOCONZ");
  const auto deslizador = [] {
    // The slider is recognised as the topmost dialog; 0 means that none is open.
    for (const auto& v : platform::dialogs::collect())
      if (v.topmost) return v.handle;
    return uintptr_t{0};
  };
  const auto posicion = [&] {
    char sz[64] = {};
    d->GetText(m - 2, sz, sizeof sz);
    return std::string(sz);
  };
  // Picking has to be on before "Z" can be pressed.
  dlg::Check(h, m, 1);
  ASSERT_TRUE(d->IsControlEnabled(m + 2)) << "Z while picking";
  dlg::Press(h, m + 2);
  const uintptr_t s = deslizador();
  ASSERT_NE(s, 0u);
  EXPECT_TRUE(d->EsVisible());
  // No world here: the bar keeps 0 to 100, its top the highest.
  dlg::Scroll(s, 1255, 30);
  // The bar counts from the top, so the height is 100 minus its place: 30 gives 70, and 90 below
  // gives 10. The x and y of the position stay 5 and 6.
  EXPECT_EQ(posicion(), "5 6 70");
  dlg::Scroll(s, 1255, 90, true);
  EXPECT_EQ(posicion(), "5 6 10");
  // Control 0 addresses the dialog itself, as when the user clicks back on it.
  dlg::Do(h, 0, dlg::ActionKind::focus);
  sistema.Run();
  EXPECT_EQ(deslizador(), 0u) << "closed when the dialog took the focus";
  dlg::Press(h, m + 2);
  ASSERT_NE(deslizador(), 0u);
  dlg::Press(h, m + 2);
  sistema.Run();
  EXPECT_EQ(deslizador(), 0u) << "Z again closes it";
  dlg::Press(h, m + 2);
  dlg::Press(h, IDOK);
  sistema.Run();
  EXPECT_EQ(deslizador(), 0u) << "closed with the dialog";
  // The slider was opened twice more after the last move without being scrolled, and the height is
  // still 10: opening it does not change the value.
  EXPECT_NE(Instancia(0).find("P_POSMUNDOCONZ [ .XYZ ( 5 6 10 ) .ESC PATIO ]"), std::string::npos) << Instancia(0);
}

}  // namespace VELTA_UNICO
