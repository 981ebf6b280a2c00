// The dialog base's transfers between controls and the edited node (blocks and macro instances
// alike), its plain control operations and its list fillers.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ArbolPrueba.h"
#include "DialogoPrueba.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/ListasDatos.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/Motor.h"

namespace VELTA_UNICO {

using namespace arbol_prueba;
using namespace dialogo_prueba;
namespace fs = std::filesystem;

namespace {

// The dialog on the root of the text, its node's key edited through it.
class Controles : public DialogoEditor {
 protected:
  // A macro instance at the root needs a macro handle and anything else a block handle, so the
  // same tests can run on both kinds of node. The call overwrites d, and TearDown ends only the
  // dialog d points to: a test that calls this more than once must end the earlier dialog itself
  // with ForceEnd.
  DlgPrueba* Sobre(const std::string& texto) {
    raiz = texto;
    Carga();
    EditorNode* r = doc.GetRoot();
    EditorNodeHandle* h = r->IsMacro() ? static_cast<EditorNodeHandle*>(doc.OpenMacroHandle(r)) : doc.OpenBlockHandle(r);
    d = new DlgPrueba(h, &doc);
    return d;
  }
  // Uses the dialog base's own text limit for the buffer, so an expected text is compared within
  // the length the editor itself allows.
  std::string Texto(int32_t id) {
    char sz[CEditorDlg::TAM_TEXTO];
    d->GetText(id, sz, sizeof sz);
    return sz;
  }
  // The control's lines, each followed by "|".
  std::string Lineas(CDialogoBase& dialogo, int32_t id) {
    // The bars make the number of lines, their order and their leading blanks visible in one
    // string: two lines "A" and "  B" read "A|  B|", and an empty control gives "".
    std::string s;
    for (int i = 0; i < dialogo.ListGetCount(id); ++i) {
      char sz[64];
      dialogo.ListGetText(id, i, sz, sizeof sz);
      s += std::string(sz) + "|";
    }
    return s;
  }
  // The edit committed and the node written.
  std::string Nodo() {
    // The transfers change the handle's copy of the node. Without the Commit the root would still
    // hold the text given to Sobre, and each comparison would see the old keys.
    d->GetNodeHandle()->Commit();
    return Estructura(*doc.GetRoot());
  }
  void TearDown() override {
    // The table tests have already ended their last dialog with ForceEnd, so the user data is
    // tested first to avoid ending it twice. The dialog goes before the base's TearDown because it
    // was built on the fixture's document.
    if (d && d->GetUserData()) d->ForceEnd();
    DialogoEditor::TearDown();
  }
  DlgPrueba* d = nullptr;
};

}  // namespace

TEST_F(Controles, NodeToControlTransfersOfABlock) {
  struct Caso {
    const char* szNodo;
    std::function<void(DlgPrueba&)> fn;
    int32_t iControl;
    const char* szControl;
  };
  // The rows fix two different answers to an absent key Z: NodeToText empties the control, while
  // NodeToPosition leaves the "x" that was there. Positions lose the decimals of x and y towards
  // zero but keep those of z, so ( 12.9 -3.5 4.25 ) shows as "12 -3 4.25". A place is split over
  // two controls, hence one row for each of them.
  const Caso casos[] = {
      {"[ .K hola ]", [](DlgPrueba& d) { d.NodeToText(ID_TEXTO, "K"); }, ID_TEXTO, "hola"},
      {"[ .K hola ]", [](DlgPrueba& d) { d.SetText(ID_TEXTO, "x"), d.NodeToText(ID_TEXTO, "Z"); }, ID_TEXTO, ""},
      {"[ .P ( 12.9 -3.5 4.25 ) ]", [](DlgPrueba& d) { d.NodeToPosition(ID_POS, "P"); }, ID_POS, "12 -3 4.25"},
      {"[ .P ( 1 2 3 ) ]", [](DlgPrueba& d) { d.SetText(ID_POS, "x"), d.NodeToPosition(ID_POS, "Z"); }, ID_POS, "x"},
      {"[ .P ( 7.8 -9.9 ) ]", [](DlgPrueba& d) { d.NodeToPosition2(ID_POS, "P"); }, ID_POS, "7 -9"},
      {"[ .L [ .ESC PATIO .XYZ ( 1 2 3 ) ] ]", [](DlgPrueba& d) { d.NodeToPlace(ID_ESC, ID_POS, "L"); }, ID_POS, "1 2 3"},
      {"[ .L [ .ESC PATIO .XYZ ( 1 2 3 ) ] ]", [](DlgPrueba& d) { d.NodeToPlace(ID_ESC, ID_POS, "L"); }, ID_ESC, "PATIO"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szNodo);
    // Each row gets a new document and dialog, so no control text is carried from one row to the
    // next.
    Sobre(c.szNodo);
    c.fn(*d);
    EXPECT_EQ(Texto(c.iControl), c.szControl);
    // Must come before the next turn, where Sobre puts another dialog in d.
    d->ForceEnd();
  }
}

TEST_F(Controles, ControlToNodeTransfersOfABlock) {
  struct Caso {
    const char* szNodo;
    std::function<void(DlgPrueba&)> fn;
    const char* szDespues;
  };
  // An emptied text control removes its key, but an empty list or a combo without selection leaves
  // the node as it was. TripleToNode tells three cases apart: "1 2 3" is written, the incomplete
  // "1 2" changes nothing, and an empty text removes the key. The true given to TextToNode joins
  // words with underscores, check state 2 is written as 1, and CodeToNode keeps four characters,
  // EVENTO becoming EVEN.
  const Caso casos[] = {
      {"[ .K a ]", [](DlgPrueba& d) { d.SetText(ID_TEXTO, "dos palabras"), d.TextToNode(ID_TEXTO, "K", true); },
       "[.K dos_palabras]"},
      {"[ .K a .J b ]", [](DlgPrueba& d) { d.SetText(ID_TEXTO, ""), d.TextToNode(ID_TEXTO, "K", false); }, "[.J b]"},
      {"[ ]", [](DlgPrueba& d) { d.Check(ID_PICK1, 2), d.CheckToNode(ID_PICK1, "C"); }, "[.C 1]"},
      {"[ ]", [](DlgPrueba& d) { d.CheckToNode(ID_PICK1, "C"); }, "[.C 0]"},
      {"[ .P x ]", [](DlgPrueba& d) { d.SetText(ID_POS, "1 2 3"), d.TripleToNode(ID_POS, "P"); }, "[.P (1 2 3)]"},
      {"[ .P x ]", [](DlgPrueba& d) { d.SetText(ID_POS, "1 2"), d.TripleToNode(ID_POS, "P"); }, "[.P x]"},
      {"[ .P x ]", [](DlgPrueba& d) { d.TripleToNode(ID_POS, "P"); }, "[]"},
      {"[ ]", [](DlgPrueba& d) { d.SetText(ID_POS, "4 5"), d.PairToNode(ID_POS, "Q"); }, "[.Q (4 5)]"},
      {"[ ]", [](DlgPrueba& d) { d.SetRangoBarra(ID_BARRA, -10, 10), d.SetPosBarra(ID_BARRA, -7), d.SliderToNode(ID_BARRA, "S"); },
       "[.S -7]"},
      {"[ ]", [](DlgPrueba& d) { d.SetText(ID_TEXTO, "EVENTO"), d.CodeToNode(ID_TEXTO, "E"); }, "[.E EVEN]"},
      {"[ .L ( x ) ]", [](DlgPrueba& d) { d.ListToNode(ID_LISTA, "L"); }, "[.L (x)]"},
      {"[ ]", [](DlgPrueba& d) { d.ListAdd(ID_LISTA, "a"), d.ListAdd(ID_LISTA, "b"), d.ListToNode(ID_LISTA, "L"); },
       "[.L (a b)]"},
      {"[ .C x ]", [](DlgPrueba& d) { d.ComboToNode(ID_COMBO, "C"); }, "[.C x]"},
      {"[ ]", [](DlgPrueba& d) { d.ComboAdd(ID_COMBO, "uno"), d.ComboSetCurSel(ID_COMBO, 0), d.ComboToNode(ID_COMBO, "C"); },
       "[.C uno]"},
      {"[ ]",
       [](DlgPrueba& d) { d.SetText(ID_ESC, "CASA"), d.SetText(ID_POS, "1 2 3"), d.PlaceToNode(ID_ESC, ID_POS, "L"); },
       "[.L [.ESC CASA .XYZ (1 2 3)]]"},
  };
  for (const Caso& c : casos) {
    // Several rows start from the same "[ ]", so the expected result is added to tell them apart
    // in a failure.
    SCOPED_TRACE(c.szNodo + std::string(" -> ") + c.szDespues);
    Sobre(c.szNodo);
    c.fn(*d);
    // Nodo commits first, so the row also proves that the change reaches the document and not just
    // the handle's copy.
    EXPECT_EQ(Nodo(), c.szDespues);
    d->ForceEnd();
  }
}

TEST_F(Controles, ChecksCombosSlidersAndListsFromANode) {
  Sobre("[ .C 1 .M Segundo .S 42 .L ( x y ) .F ( Mot 1 ) ]");
  // Starts from unchecked, so that the true below can only come from the node's .C 1.
  d->Check(ID_PICK1, 0);
  d->NodeToCheck(ID_PICK1, "C");
  EXPECT_TRUE(d->IsChecked(ID_PICK1));
  d->NodeToCheck(ID_PICK1, "Z");
  EXPECT_TRUE(d->IsChecked(ID_PICK1)) << "an absent key leaves it";
  for (const char* s : {"primero", "segundo", "MOTOR"}) d->ComboAdd(ID_COMBO, s);
  // The node says "Segundo" and the combo "segundo": item 1 is found without regard to letter
  // case. The absent key that follows leaves that selection in place.
  d->NodeToCombo(ID_COMBO, "M");
  EXPECT_EQ(d->ComboGetCurSel(ID_COMBO), 1) << "letter case ignored";
  d->NodeToCombo(ID_COMBO, "Z");
  EXPECT_EQ(d->ComboGetCurSel(ID_COMBO), 1);
  // Only item 0 of ( Mot 1 ) is compared, as a beginning: "Mot" fits "MOTOR" at index 2, again
  // ignoring letter case. The combo is disabled as well, so the user can't change the value.
  d->NodeToComboFixed("F", ID_COMBO);
  EXPECT_EQ(d->ComboGetCurSel(ID_COMBO), 2) << "the first that begins with item 0";
  EXPECT_FALSE(d->IsControlEnabled(ID_COMBO));
  // The range is set before the transfer so that 42 lies inside it.
  d->SetRangoBarra(ID_BARRA, 0, 100);
  d->NodeToSlider(ID_BARRA, "S");
  EXPECT_EQ(d->GetSliderPos(ID_BARRA), 42);
  // Unlike the check and the combo, the slider does not keep its 42 on an absent key: it goes to
  // 0.
  d->NodeToSlider(ID_BARRA, "Z");
  EXPECT_EQ(d->GetSliderPos(ID_BARRA), 0);
  // A line put in beforehand shows whether the filler empties the list: 1 old line and the 2 of (
  // x y ) make 3.
  d->ListAdd(ID_LISTA, "antes");
  d->NodeToList(ID_LISTA, "L");
  EXPECT_EQ(d->ListGetCount(ID_LISTA), 3) << "not emptied first";
  EXPECT_EQ(d->ListGetCurSel(ID_LISTA), 0);
}

TEST_F(Controles, OnAMacroInstanceKeysAreParametersAndTheBlockOnlyTransfersDoNothing) {
  // The parameter names are written "Vida" and "Pos" but asked for as "vida" and "POS", so the
  // lookups also show that letter case does not count. Vida has one value per level, and the
  // transfer takes the first of 10, 20 and 30.
  Sobre("MACRO M Vida<L@> ( 10 20 30 ) Pos ( 1 2 3 ) ENDMACRO");
  d->NodeToText(ID_TEXTO, "vida");
  EXPECT_EQ(Texto(ID_TEXTO), "10") << "level 0";
  d->NodeToPosition(ID_POS, "POS");
  EXPECT_EQ(Texto(ID_POS), "1 2 3");
  d->SetText(ID_TEXTO, "5");
  // The instance has no Escala yet: writing an absent parameter adds it, and the result below
  // shows it after the existing ones.
  d->TextToNode(ID_TEXTO, "Escala", false);
  d->SetText(ID_POS, "7 8 9");
  d->TripleToNode(ID_POS, "Pos");
  // This call and the next have usable text in their controls, yet neither Par nor Cod appears in
  // the result: these two transfers act on blocks only.
  d->PairToNode(ID_POS, "Par");
  d->CodeToNode(ID_TEXTO, "Cod");
  // Vida keeps its three levels because it was only read; Pos is replaced where it stood.
  EXPECT_EQ(Nodo(), "<M Vida<L@> (10 20 30) Pos (7 8 9) Escala 5>");
}

TEST_F(Controles, PlainOperationsOnControlTexts) {
  Sobre("[ ]");
  // Filled with nines so that zeros can only come from ReadVector writing them, not from values
  // left untouched.
  float v[3] = {9, 9, 9};
  d->ReadVector(ID_POS, v);
  EXPECT_EQ(v[0] + v[1] + v[2], 0.0f) << "an empty text gives zeros";
  // Decimals are cut towards zero, not rounded down: 1.9 gives 1 and -1.9 gives -1, where rounding
  // down would give -2.
  const float w[3] = {1.9f, -1.9f, 3.0f};
  d->WriteVectorInt(ID_POS, w);
  EXPECT_EQ(Texto(ID_POS), "1 -1 3");
  d->ReadVector(ID_POS, v);
  EXPECT_EQ(v[1], -1.0f);
  // The number is read as far as it goes and the letters after it are ignored, so "42abc" is 42.
  d->SetText(ID_TEXTO, "42abc");
  EXPECT_EQ(d->GetControlInt(ID_TEXTO), 42);
  d->SetText(ID_TEXTO, "");
  EXPECT_EQ(d->GetControlFloat(ID_TEXTO), 0.0f);
  EXPECT_FALSE(d->HasText(ID_TEXTO));
  char palabra[8];
  // NextWord skips leading blanks, copies one word and returns what follows it. A null return
  // means the text ended with that word, so a caller must still use the word before it stops.
  EXPECT_EQ(CEditorDlg::NextWord("  sola", palabra, sizeof palabra), nullptr);
  EXPECT_STREQ(palabra, "sola");
  // The rest keeps its leading blank, which is harmless because the next call skips it.
  const char* resto = CEditorDlg::NextWord("una dos", palabra, sizeof palabra);
  EXPECT_STREQ(resto, " dos");
  EXPECT_STREQ(palabra, "una");
  // A null text is accepted and empties the buffer, so the result of one call can be passed to the
  // next without a test.
  EXPECT_EQ(CEditorDlg::NextWord(nullptr, palabra, sizeof palabra), nullptr);
  EXPECT_STREQ(palabra, "");
  // The buffer holds 8 characters: 7 letters and the terminating zero.
  CEditorDlg::NextWord("muylargapalabra", palabra, sizeof palabra);
  EXPECT_STREQ(palabra, "muylarg") << "cut to its buffer";
  char sz[] = "a b  c";
  // Works in place and one for one: the two blanks between b and c become two underscores, so the
  // length does not change.
  CEditorDlg::ReplaceBlanks(sz, '_');
  EXPECT_STREQ(sz, "a_b__c");
  EXPECT_STREQ(CEditorDlg::SkipBlanks("   x "), "x ");
  // Lists and combos.
  for (const char* s : {"Uno", "dos", "tres"}) d->ComboAdd(ID_COMBO, s);
  d->ListAdd(ID_LISTA, "tres");
  EXPECT_TRUE(d->ListContains("tres", ID_LISTA));
  EXPECT_FALSE(d->ListContains("TRES", ID_LISTA)) << "exact";
  // The list holds only "tres", so the combo goes from 3 items to "Uno" and "dos".
  d->RemoveListItemsFromCombo(ID_COMBO, ID_LISTA);
  EXPECT_EQ(d->ComboGetCount(ID_COMBO), 2);
  // Selects "dos", the item the next call moves. "Uno" is then the only one left, and the
  // selection passes to index 0 instead of being lost.
  d->ComboSetCurSel(ID_COMBO, 1);
  d->MoveComboItemToList(ID_COMBO, ID_LISTA);
  EXPECT_EQ(d->ComboGetCount(ID_COMBO), 1);
  EXPECT_EQ(d->ComboGetCurSel(ID_COMBO), 0);
  EXPECT_TRUE(d->ListContains("dos", ID_LISTA));
  d->ListSetCurSel(ID_LISTA, 0);
  // The line moved back joins "Uno", which makes the combo's count 2 again.
  d->MoveListItemToCombo(ID_LISTA, ID_COMBO);
  EXPECT_EQ(d->ComboGetCount(ID_COMBO), 2);
  d->ToggleReadOnly(ID_TEXTO);
  EXPECT_TRUE(d->IsSoloLectura(ID_TEXTO));
  // Boxes.
  cajas.Answer(true);
  // Exactly one answer was queued above, and this call uses it up. The second call finds none and
  // so takes the No branch.
  EXPECT_TRUE(d->ConfirmDelete("CAJA"));
  EXPECT_TRUE(cajas.Asked("Atenci\xF3n|\xBF Est\xE1 seguro de querer borrar CAJA ?"));
  EXPECT_FALSE(d->ConfirmDelete("CAJA")) << "no answer left: No";
}

TEST_F(Controles, TheElementListSortsTopLevelElementsAndIndentsTheNestedOnesInFileOrder) {
  Sobre("[ .BICHOS ( [ .TOKEN ZETA .BICHOS ( [ .TOKEN Z2 ] [ .TOKEN Z1 .BICHOS ( [ .TOKEN Z11 ] ) ] ) ] "
        "MACRO PUERTA token ALFA bichos ( [ .TOKEN A1 ] ) ENDMACRO [ .TOKEN Beta ] [ .TOKEN BETA ] ) ]");
  // The node is taken straight from the document's root: the filler only reads it, so no handle of
  // its own is opened.
  EditorNode* pBichos = doc.GetRoot()->GetByKey("BICHOS");
  const auto lineas = [&] { return Lineas(*d, ID_LISTA); };
  // Sorting touches only the outer level: Z2 stays before Z1 as in the file. Capitals come before
  // small letters, which puts BETA ahead of Beta although the file has them the other way round.
  // The macro instance counts as an element like the blocks, with its parameters "token" and
  // "bichos" read as keys.
  d->FillElementList(ID_LISTA, pBichos, true);
  EXPECT_EQ(lineas(), "ALFA|  A1|BETA|Beta|ZETA|  Z2|  Z1|    Z11|");
  // The exact match also shows that the filler empties the list first; otherwise the eight sorted
  // lines would still stand before these.
  d->FillElementList(ID_LISTA, pBichos, false);
  EXPECT_EQ(lineas(), "ZETA|  Z2|  Z1|    Z11|ALFA|  A1|Beta|BETA|");
  // The dialog's filter hides an element with everything nested in it.
  struct SinZeta : DlgPrueba {
    using DlgPrueba::DlgPrueba;
    // An element without TOKEN is accepted: only a text that was read and equals ZETA is refused.
    bool AcceptElement(EditorNode* e) override {
      char sz[16];
      return !(e->GetKeyText("TOKEN", sz, sizeof sz) && std::string(sz) == "ZETA");
    }
  };
  // Built without node or document: the filler works on the node passed to it, and only
  // AcceptElement differs from the ordinary dialog.
  auto* filtro = new SinZeta(nullptr, nullptr);
  filtro->FillElementList(ID_LISTA, pBichos, false);
  // Of the 8 lines, ZETA goes and takes Z2, Z1 and Z11 with it, which leaves 4.
  EXPECT_EQ(filtro->ListGetCount(ID_LISTA), 4);
  // This dialog is not the one in d, so TearDown would not end it.
  filtro->Termina(IDCANCEL);
}

TEST_F(Controles, FileFillersListTheInstallFoldersFilesUpperCaseAndTheMacroListLeavesThreeOut) {
  Sobre("[ ]");
  // Names in small letters are mixed in so that the upper case of the lists can only come from the
  // fillers. NOTA.TXT and the files of the neighbouring folders are there to be left out.
  for (const char* f : {"DATA/MACROS/puerta.mac", "DATA/MACROS/TRANSFER.MAC", "DATA/MACROS/VENTANA.MAC",
                        "DATA/MACROS/VENTANA_INTERIOR.MAC", "DATA/MACROS/IT_MOCHILA.MAC", "DATA/MACROS/NOTA.TXT",
                        "DATA/ANIMS/a.ani", "DATA/ANIMS/b.AN2", "DATA/ANIMS/ABI/c.abi"})
    dir.write(f, "x");
  // Two folders and a loose file side by side, to tell the folder listing from a listing of
  // everything.
  fs::create_directories(dir / "DATA" / "MISIONES" / "M1");
  fs::create_directories(dir / "DATA" / "MISIONES" / "M2");
  dir.write("DATA/MISIONES/suelto.mis", "x");
  const auto lineas = [&](int32_t id) { return Lineas(*d, id); };
  // TRANSFER, VENTANA and VENTANA_INTERIOR are the three left out; the extension is dropped from
  // the names that remain.
  d->FillMacroList(ID_LISTA);
  EXPECT_EQ(lineas(ID_LISTA), "IT_MOCHILA|PUERTA|");
  d->FillInterfaceMacroCombo(ID_COMBO);
  EXPECT_EQ(lineas(ID_COMBO), "IT_MOCHILA|");
  // The animation fillers keep the extension, unlike the macro ones. Each of them empties the
  // combo first, since only its own file is found afterwards.
  d->FillAnimCombo(ID_COMBO);
  EXPECT_EQ(lineas(ID_COMBO), "A.ANI|");
  d->FillAnim2Combo(ID_COMBO);
  EXPECT_EQ(lineas(ID_COMBO), "B.AN2|");
  d->FillAbiCombo(ID_COMBO);
  EXPECT_EQ(lineas(ID_COMBO), "C.ABI|");
  // The attribute selects what is listed: with the directory flag the folders M1 and M2 appear and
  // suelto.mis does not.
  d->FillFileNames("DATA\\MISIONES\\", "*.*", ID_LISTA, false, true, FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(lineas(ID_LISTA), ".|..|M1|M2|") << "folders only, the listing's own two first";
  EXPECT_EQ(d->ListGetCurSel(ID_LISTA), 0);
  // A folder that does not exist is not an error. The list still holds four lines at this point,
  // so a count of 0 shows that it is emptied even when nothing is found.
  d->FillFileNames("DATA\\NO_HAY\\", "*.*", ID_LISTA, false, true, 0);
  EXPECT_EQ(d->ListGetCount(ID_LISTA), 0);
}

TEST_F(Controles, TheSoundAndTextFillersReadTheirDataFilesLineByLine) {
  Sobre("[ ]");
  // Each line tests one rule: the note is skipped, the name after "*" is not shown, a record
  // without sounds (NADA) gives no item, and ULTI is lost because its line is not ended.
  dir.write("DATA/SONIDOS/SONIDOS.LIS", "; a note\r\n*CLIC CLIC\r\n*PAS1 PASO1 PASO2\r\n*NADA\r\n*ULTI SIN_FIN");
  dir.write("DATA/STR/GLOBAL.STR", "MMAI Menu principal\r\nAB\r\n\r\nXYZW \r\nQQQQ1texto");
  // Put in first to show that the sound filler adds to the combo without emptying it.
  d->ComboAdd(ID_COMBO, "antes");
  d->FillSoundCombo(ID_COMBO);
  std::vector<std::string> sonidos;
  for (int i = 0; i < d->ComboGetCount(ID_COMBO); ++i) {
    char sz[64];
    d->ComboGetText(ID_COMBO, i, sz, sizeof sz);
    sonidos.emplace_back(sz);
  }
  EXPECT_EQ(sonidos, (std::vector<std::string>{"antes", "CLIC", "PASO1 PASO2"})) << "the last record has no line end";
  // Five lines in the file but four in the list: the blank one is skipped, while "AB", shorter
  // than an identifier, still gets its line.
  d->FillTextIdLists(ID_LISTA, ID_COMBO);
  ASSERT_EQ(d->ListGetCount(ID_LISTA), 4);
  char sz[64];
  d->ListGetText(ID_LISTA, 1, sz, sizeof sz);
  EXPECT_STREQ(sz, "AB") << "a short line";
  // The text starts at the sixth character, after four of identifier and one that is dropped
  // whatever it is: "QQQQ1texto" gives "texto". "XYZW " has only five characters, so its text is
  // empty. A line may end in "\r\n" or "\n".
  const std::vector<TLineaTexto> lineas = LineasDeTextos("MMAI Menu principal\r\nAB\r\nXYZW \nQQQQ1texto");
  ASSERT_EQ(lineas.size(), 4u);
  EXPECT_EQ(lineas[0].texto, "Menu principal");
  EXPECT_EQ(lineas[1].texto, "") << "under six characters: no text";
  EXPECT_EQ(lineas[2].texto, "");
  EXPECT_EQ(lineas[3].texto, "texto");
}

TEST_F(Controles, RegistryFillersNameNothingFirstThenEveryRow) {
  Sobre("[ ]");
  // The makers return null: the combo is filled from the rows' names alone, so no engine has to be
  // built.
  static TEntradaRegistro<Motor> filas[] = {{"MotorUno", [] { return static_cast<Motor*>(nullptr); }},
                                           {"MotorDos", [] { return static_cast<Motor*>(nullptr); }}};
  // The registry is global. The old rows are put back right after the filler and before the first
  // ASSERT, since a failing ASSERT leaves the function and would hand these rows to later tests.
  const auto antes = g_RegistroMotores.GetFilas();
  g_RegistroMotores.SetFilas(filas);
  d->FillMotorCombo(ID_COMBO);
  g_RegistroMotores.SetFilas(antes);
  // One entry for no engine and then the 2 rows, in the registry's order.
  ASSERT_EQ(d->ComboGetCount(ID_COMBO), 3);
  char sz[64];
  d->ComboGetText(ID_COMBO, 0, sz, sizeof sz);
  EXPECT_STREQ(sz, "(sin motor)");
  d->ComboGetText(ID_COMBO, 2, sz, sizeof sz);
  EXPECT_STREQ(sz, "MotorDos");
  d->FillPostureCombo(ID_COMBO);
  // The three engine entries are gone: this filler empties the combo first, whereas the shot
  // profile filler below adds its 14 to these 12.
  ASSERT_EQ(d->ComboGetCount(ID_COMBO), 12);
  d->ComboGetText(ID_COMBO, 11, sz, sizeof sz);
  EXPECT_STREQ(sz, "BUSCANDO_EN_VENTANA");
  d->FillShotProfileCombo(ID_COMBO);
  EXPECT_EQ(d->ComboGetCount(ID_COMBO), 12 + 14) << "not emptied first; the empty first profile left out";
}

}  // namespace VELTA_UNICO
