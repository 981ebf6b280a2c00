// The bank of positions' and the cables' dialogs on a small mission, driven by id as the user
// works them: what each writes back, what it keeps, what it deletes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DialogoPrueba.h"
#include "EditorMisiones/DialogoAcciones.h"
#include "EditorMisiones/DialogoListaPalabras.h"
#include "EditorMisiones/DialogosBancoCables.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EditorTreeFile.h"
#include "EditorMisiones/MissionEditor.h"

namespace VELTA_UNICO {

using namespace dialogo_prueba;
namespace dlg = test_support::dialogs;

namespace {

// Each entry carries a case of its own. RONDA has a point and a key, ZONA_TARGET, that must
// survive an edit of the others; VIGIA has both a point and a transfer; SUELTO has two nodes and
// no anchors; ATADO has an anchor at either end and no node list. The tests compare whole blocks
// of the written text, so a key added or moved here changes their expected strings too.
constexpr const char* kMision =
    "[ .MUNDO [ .BICHOS ( ) .INTENDENCIA [ .FLAGS ( A B ) ] "
    ".BANCOPOSICIONES ( [ .NOMBRE RONDA .POS [ .ESC PATIO .XYZ ( 60 60 0 ) ] .ANGULO 0 .ZONA_TARGET Z ] "
    "[ .NOMBRE VIGIA .POS [ .ESC CASA .XYZ ( 130 85 0 ) ] .ANGULO 270 .TRANSFER VENTANA_SALON ] ) "
    ".CABLES ( [ .ESC CASA .TOKEN SUELTO .NODOS ( [ .POS ( 10 10 0 ) .ALTURA 50 ] [ .POS ( 100 10 0 ) .ALTURA 60 ] ) ] "
    "[ .ESC CASA .TOKEN ATADO .VENTANAINICIO VENTANA .POSTE_FIN POSTE1 .ELECTRIFICABLE 1 .ELECTRIFICADO 1 ] ) ] ]";

// Writes kMision into the scratch folder and loads it into a fresh editor for each test. The tests
// then go down through nested dialogs, accept them from the innermost outwards, and compare the
// document's text: an entry's OK refills its list, and the document is read once the list has been
// accepted as well.
class BancoCables : public DialogoEditor {
 protected:
  void SetUp() override {
    DialogoEditor::SetUp();
    // The mission has to be on disk before LoadMission asks for it by name below.
    dir.write("DATA/MISIONES/M01/M01.mis", kMision);
    MissionEditor::OpenOrShow();
    cajas.messages.clear();
    ASSERT_NE(g_pMissionEditor, nullptr);
    g_pMissionEditor->LoadMission("M01", "M01");
  }
  void TearDown() override {
    // A test may end with dialogs still open, after a failed ASSERT or by leaving its list
    // unaccepted, so the editor is ended here whatever state it is in. The pointer is null if
    // SetUp stopped at its own ASSERT.
    if (g_pMissionEditor) g_pMissionEditor->ForceEnd();
    sistema.Run();
    sistema.Run();
    DialogoEditor::TearDown();
  }
  uintptr_t H() const { return g_pMissionEditor->GetHandle(); }
  CEditorDlg* Activo() const { return g_pMissionEditor->GetActiveDialog(); }
  // The document's text on one line, each run of blanks and line ends as one blank.
  std::string Texto() {
    std::string plano;
    for (char c : WriteEditorTree(*g_pMissionEditor->GetRoot())) {
      const bool bBlanco = c == ' ' || c == '\r' || c == '\n';
      // A blank is added just after a non-blank, so leading blanks vanish and a line end with its
      // indentation counts as one: "[", line end, two spaces, ".MUNDO" gives "[ .MUNDO". Expected
      // strings can then be written without regard to the writer's layout.
      if (!bBlanco) plano += c;
      else if (!plano.empty() && plano.back() != ' ') plano += ' ';
    }
    return plano;
  }
  // The section's list dialog from page 2, and the entry's dialog on row i.
  CEditorDlg* Lista(int32_t iBoton) {
    // The section buttons are pressed with page 2 in front. The result is whatever dialog is
    // active after the press, so callers check its type with dynamic_cast before relying on it.
    dlg::Tab(H(), MissionEditor::ID_PESTANAS, 2);
    dlg::Press(H(), iBoton);
    return Activo();
  }
  CEditorDlg* Entrada(CEditorDlg* pLista, int32_t iLista, int32_t iEdita, int32_t i) {
    // The row is selected first because the edit button works on the list's selection.
    dlg::Select(pLista->GetHandle(), iLista, i);
    dlg::Press(pLista->GetHandle(), iEdita);
    return Activo();
  }
  void Acepta(CEditorDlg* d) {
    dlg::Press(d->GetHandle(), IDOK);
    // The pending work runs before the caller looks at the list or the document again. Callers
    // here do not use the accepted dialog afterwards.
    sistema.Run();
  }
  std::string Linea(CEditorDlg* d, int32_t iLista, int32_t i) {
    // Zeroed, so a call that writes nothing gives an empty string.
    char sz[128] = {};
    d->ListGetText(iLista, i, sz, sizeof sz);
    return sz;
  }
};

// The blank in the name becomes an underscore, since a blank would split the value into two words
// in the tree's text. The coordinates lose their fraction: 100.7 gives 100 and 5.9 gives 5, where
// rounding would give 101 and 6. The sector word PATIO stays although the point beside it is
// replaced, and ESTADO_LOGICO appears with its default.
TEST_F(BancoCables, APositionsNameAndPointAreStoredAsWordsAndTruncatedIntegersItsOtherKeysKept) {
  CEditorDlg* lista = Lista(8);
  ASSERT_NE(dynamic_cast<PositionBankDialog*>(lista), nullptr);
  EXPECT_EQ(Linea(lista, PositionBankDialog::ID_LISTA, 1), "VIGIA");
  CEditorDlg* d = Entrada(lista, PositionBankDialog::ID_LISTA, PositionBankDialog::ID_EDITA, 0);
  ASSERT_NE(dynamic_cast<PositionDialog*>(d), nullptr);
  dlg::Type(d->GetHandle(), PositionDialog::ID_NOMBRE, "RONDA NORTE");
  dlg::Type(d->GetHandle(), PositionDialog::ID_POS, "100.7 200.2 5.9");
  Acepta(d);
  EXPECT_EQ(Linea(lista, PositionBankDialog::ID_LISTA, 0), "RONDA_NORTE") << "refilled on OK";
  Acepta(lista);
  EXPECT_NE(Texto().find("[ .ZONA_TARGET Z .NOMBRE RONDA_NORTE .POS [ .XYZ ( 100 200 5 ) .ESC PATIO ] .ANGULO 0 "
                         ".ESTADO_LOGICO NORMAL ]"),
            std::string::npos)
      << Texto();
}

// VIGIA is loaded with both .POS and .TRANSFER, and the transfer wins: accepted untouched, it
// loses its point. State 0 turns it into a position by point, which starts at 0 0 0 and not at the
// old 130 85 0. State 10 keeps it by transfer, and with the field emptied neither key is written.
TEST_F(BancoCables, ATransferPositionStaysOneUntilTheStateChangesAndAWindowStateDropsThePoint) {
  struct TCaso {
    const char* szQue;
    int32_t iEstado;  // -1: the combo left alone
    // nullptr leaves the field as loaded; "" types an empty text over it.
    const char* szTransfer;
    const char* szEsperado;
  };
  const TCaso casos[] = {
      {"loaded by transfer, state untouched", -1, nullptr,
       "[ .NOMBRE VIGIA .TRANSFER VENTANA_SALON .ANGULO 270 .ESTADO_LOGICO NORMAL ]"},
      {"a state at no window", 0, nullptr,
       "[ .NOMBRE VIGIA .POS [ .XYZ ( 0 0 0 ) ] .ANGULO 270 .ESTADO_LOGICO NORMAL ]"},
      {"VIGILANDO_VENTANA, its transfer emptied", 10, "",
       "[ .NOMBRE VIGIA .ANGULO 270 .ESTADO_LOGICO VIGILANDO_VENTANA ]"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.szQue);
    // Loaded again for each case, so that the edits of the case before do not reach this one.
    g_pMissionEditor->LoadMission("M01", "M01");
    CEditorDlg* lista = Lista(8);
    auto* d = dynamic_cast<PositionDialog*>(Entrada(lista, PositionBankDialog::ID_LISTA, PositionBankDialog::ID_EDITA, 1));
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->IsByTransfer());
    if (c.iEstado >= 0) {
      dlg::Select(d->GetHandle(), PositionDialog::ID_ESTADO, c.iEstado);
      // State 10 is the window state in this table, so choosing it must leave the position by
      // transfer and choosing 0 must not.
      EXPECT_EQ(d->IsByTransfer(), c.iEstado == 10);
    }
    if (c.szTransfer) dlg::Type(d->GetHandle(), PositionDialog::ID_TRANSFER, c.szTransfer);
    Acepta(d);
    Acepta(lista);
    EXPECT_NE(Texto().find(c.szEsperado), std::string::npos) << Texto();
  }
}

// "+" puts the new entry into the list before its dialog opens, so Cancel drops the dialog's edits
// but not the entry: two positions become three.
TEST_F(BancoCables, PlusThenCancelLeavesAnUnnamedEmptyPositionAndMinusTheLastLeavesAnEmptyList) {
  CEditorDlg* lista = Lista(8);
  dlg::Press(lista->GetHandle(), PositionBankDialog::ID_MAS);
  CEditorDlg* d = Activo();
  ASSERT_NE(dynamic_cast<PositionDialog*>(d), nullptr);
  dlg::Press(d->GetHandle(), IDCANCEL);
  sistema.Run();
  // Filled again from the node, so that the count below is the document's.
  lista->LoadFromNode();
  EXPECT_EQ(lista->ListGetCount(PositionBankDialog::ID_LISTA), 3);
  EXPECT_EQ(Linea(lista, PositionBankDialog::ID_LISTA, 2), "<Sin_Nombre>");
  // Row 0 each time, because the rows below move up after a deletion.
  for (int k = 0; k < 3; ++k) {
    dlg::Select(lista->GetHandle(), PositionBankDialog::ID_LISTA, 0);
    dlg::Press(lista->GetHandle(), PositionBankDialog::ID_MENOS);
  }
  dlg::Press(lista->GetHandle(), PositionBankDialog::ID_MENOS);  // nothing selected: nothing done
  Acepta(lista);
  // The key itself stays, with an empty list as its value.
  EXPECT_NE(Texto().find(".BANCOPOSICIONES ( )"), std::string::npos) << Texto();
}

// Every move of the pointer over the game view brings the cable's dialog to the top: the view is
// what it is worked over.
TEST_F(BancoCables, APointerMoveOverTheViewRaisesTheCablesDialog) {
  CEditorDlg* lista = Lista(1077);
  auto* d = dynamic_cast<CableDialog*>(Entrada(lista, CablesDialog::ID_LISTA, CablesDialog::ID_EDITA, 0));
  ASSERT_NE(d, nullptr);
  // Read after the dialog has opened, so that any raising done while opening is not counted.
  const uint32_t uAntes = d->GetElevaciones();
  d->OnMouseMove();
  d->OnMouseMove();
  EXPECT_EQ(d->GetElevaciones(), uAntes + 2);
  Acepta(d);
}

// SUELTO is accepted untouched and gains just the defaults for elasticity and electrification.
// ATADO ends with neither .VENTANAINICIO nor .POSTE_FIN, because both of their boxes are unticked
// by then, and gets an empty .NODOS that its source did not have. Its .ELECTRIFICADO 1 stays as
// loaded, ahead of the keys written again, though its control is disabled.
TEST_F(BancoCables, ACableWrittenBackKeepsItsNodesAndLooseEndsAndItsAnchorsFollowTheTickedBoxes) {
  CEditorDlg* lista = Lista(1077);
  ASSERT_NE(dynamic_cast<CablesDialog*>(lista), nullptr);
  auto* d = dynamic_cast<CableDialog*>(Entrada(lista, CablesDialog::ID_LISTA, CablesDialog::ID_EDITA, 0));
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Nodes().size(), 2u);
  EXPECT_EQ(d->CurrentHeight(), 60) << "the last node's height";
  Acepta(d);
  d = dynamic_cast<CableDialog*>(Entrada(lista, CablesDialog::ID_LISTA, CablesDialog::ID_EDITA, 1));
  ASSERT_NE(d, nullptr);
  // Ticked on loading because the cable has .VENTANAINICIO.
  EXPECT_TRUE(d->IsChecked(CableDialog::kInicio.iCheckTransfer));
  EXPECT_TRUE(d->IsControlEnabled(CableDialog::ID_ELECTRIFICADO));
  // "Cable" takes over from "Transfer"; the end's pole unticked; not electrifiable any more.
  dlg::Check(d->GetHandle(), CableDialog::kInicio.iCheckCable, 1);
  EXPECT_FALSE(d->IsChecked(CableDialog::kInicio.iCheckTransfer));
  dlg::Check(d->GetHandle(), CableDialog::kFin.iCheckPoste, 0);
  dlg::Check(d->GetHandle(), CableDialog::ID_ELECTRIFICABLE, 0);
  EXPECT_FALSE(d->IsControlEnabled(CableDialog::ID_ELECTRIFICADO));
  Acepta(d);
  Acepta(lista);
  const std::string t = Texto();
  EXPECT_NE(t.find("[ .TOKEN SUELTO .ESC CASA .ELASTICIDAD 0 .NODOS ( [ .POS ( 10 10 0 ) .ALTURA 50 ] "
                   "[ .POS ( 100 10 0 ) .ALTURA 60 ] ) .ELECTRIFICABLE 0 ]"),
            std::string::npos)
      << "no anchor invented for a loose end: " << t;
  EXPECT_NE(t.find("[ .ELECTRIFICADO 1 .TOKEN ATADO .ESC CASA .ELASTICIDAD 0 .NODOS ( ) .ELECTRIFICABLE 0 ]"),
            std::string::npos)
      << t;
}

// The new cable is accepted without a token and shows as row 2, after SUELTO and ATADO. Deleting
// row 0 takes SUELTO away, so two rows remain and ATADO moves up to the top.
TEST_F(BancoCables, ANewCableIsNamedAsAPlaceholderAndMinusDeletesTheSelectedOne) {
  CEditorDlg* lista = Lista(1077);
  dlg::Press(lista->GetHandle(), CablesDialog::ID_MAS);
  CEditorDlg* d = Activo();
  ASSERT_NE(dynamic_cast<CableDialog*>(d), nullptr);
  Acepta(d);
  EXPECT_EQ(Linea(lista, CablesDialog::ID_LISTA, 2), "<Cable_sin_token>");
  dlg::Select(lista->GetHandle(), CablesDialog::ID_LISTA, 0);
  dlg::Press(lista->GetHandle(), CablesDialog::ID_MENOS);
  EXPECT_EQ(lista->ListGetCount(CablesDialog::ID_LISTA), 2);
  EXPECT_EQ(Linea(lista, CablesDialog::ID_LISTA, 0), "ATADO");
}

TEST_F(BancoCables, TheFlagListAddsEachWordOnceAndWritesItsRowsBackInOrder) {
  dlg::Tab(H(), MissionEditor::ID_PESTANAS, 1);
  dlg::Press(H(), 1052);
  CEditorDlg* logica = Activo();
  dlg::Press(logica->GetHandle(), 1119);
  auto* d = dynamic_cast<WordListDialog*>(Activo());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->ListGetCount(WordListDialog::ID_LISTA), 2);
  // Starting from A and B, the empty word and the repeated A are refused. Words are compared with
  // their case, so "a" counts as new: A, B, C, a.
  for (const char* w : {"C", "", "A", "a"}) {
    dlg::Type(d->GetHandle(), WordListDialog::ID_NUEVO, w);
    dlg::Press(d->GetHandle(), WordListDialog::ID_MAS);
  }
  EXPECT_EQ(d->ListGetCount(WordListDialog::ID_LISTA), 4) << "C and a added; the empty word and A not";
  dlg::Select(d->GetHandle(), WordListDialog::ID_LISTA, 0);
  dlg::Press(d->GetHandle(), WordListDialog::ID_MENOS);
  Acepta(d);
  // Three names once A is deleted, and already there before the logic dialog itself is accepted.
  EXPECT_EQ(g_pMissionEditor->FlagNames().GetCount(), 3) << "the logic dialog's names refilled";
  Acepta(logica);
  EXPECT_NE(Texto().find(".INTENDENCIA [ .FLAGS ( B C a ) ]"), std::string::npos) << Texto();
}

// A unit's actions edited on their own list: each class added once with empty parameters, the
// selected action deleted by "-", the parameters of the others kept.
TEST_F(BancoCables, TheActionListAddsEachClassOnceAndMinusDeletesTheSelectedAction) {
  EditorNode* pMundo = g_pMissionEditor->GetRoot()->GetByKey("MUNDO");
  EditorBlockHandle* hMundo = (&g_pMissionEditor->GetEditorDocument())->OpenBlockHandle(pMundo);
  ASSERT_NE(hMundo, nullptr);
  EditorListNode acciones;
  // An action is a list of two items, the class name and a block of parameters: ( Accion [ .X 1 ]
  // ).
  auto una = std::make_unique<EditorListNode>();
  una->Append(std::make_unique<EditorValueNode>("Accion"));
  auto params = std::make_unique<EditorBlockNode>();
  params->Append("X", std::make_unique<EditorValueNode>("1"));
  una->Append(std::move(params));
  acciones.Append(std::move(una));
  hMundo->SetNode("ACCIONES", &acciones);
  // Committed before the list handle is opened below, which looks ACCIONES up in the tree.
  hMundo->Commit();
  (&g_pMissionEditor->GetEditorDocument())->CloseHandle(hMundo);
  EditorListHandle* h = (&g_pMissionEditor->GetEditorDocument())->OpenListHandle(pMundo->GetByKey("ACCIONES"), false);
  ASSERT_NE(h, nullptr);
  auto* d = new ActionsDialog(h, (&g_pMissionEditor->GetEditorDocument()));
  CEditorDlg::Open(d, nullptr);
  // The combo is given exactly these three classes, so that the indices selected below are known.
  d->ComboReset(ActionsDialog::ID_CLASES);
  for (const char* c : {"Accion", "Ac_DejarPisadasLogicas", "Ac_DejarPisadasGraficas"}) d->ComboAdd(ActionsDialog::ID_CLASES, c);
  // Class 2 is added, then refused as a repeat, and class 0 is refused because the list was loaded
  // with it: one row plus one makes two.
  for (int k : {2, 2, 0}) {
    dlg::Select(d->GetHandle(), ActionsDialog::ID_CLASES, k);
    dlg::Press(d->GetHandle(), ActionsDialog::ID_MAS);
  }
  ASSERT_EQ(d->ListGetCount(ActionsDialog::ID_LISTA), 2) << "Ac_DejarPisadasGraficas once, Accion already there";
  dlg::Select(d->GetHandle(), ActionsDialog::ID_LISTA, 1);
  EXPECT_EQ(d->GetRememberedRow(), 1);
  dlg::Press(d->GetHandle(), ActionsDialog::ID_MENOS);
  dlg::Select(d->GetHandle(), ActionsDialog::ID_CLASES, 1);
  dlg::Press(d->GetHandle(), ActionsDialog::ID_MAS);
  Acepta(d);
  // The surviving Accion still has its X, while the class added last has an empty block. The
  // deleted Ac_DejarPisadasGraficas leaves nothing between them.
  EXPECT_NE(Texto().find(".ACCIONES ( ( Accion [ .X 1 ] ) ( Ac_DejarPisadasLogicas [ ] ) )"), std::string::npos) << Texto();
}

}  // namespace

}  // namespace VELTA_UNICO
