// The editor window's element page: filters, order, moves, deletion and restoring, nesting,
// new elements with fresh tokens, the section openers; driven by id as the user works them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ArbolPrueba.h"
#include "Base/Msb/GestorMsb.h"
#include "DialogoPrueba.h"
#include "EditorMisiones/DialogosMision.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/MissionEditor.h"
#include "EditorMisiones/WinEdit_Macro/MacroInstanceDialog.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

using namespace arbol_prueba;
using namespace dialogo_prueba;
namespace dlg = test_support::dialogs;
namespace fs = std::filesystem;

namespace {

// BICHOS has five top-level elements and CAMION holds two more, so the full list shows seven
// entries. LLAVE has no side, PUERTA1 has no position, and COMANDO's two backpacks differ only in
// ITEMS, so a test can tell which one was deleted. Expected lists and new token numbers in the
// tests depend on these counts.
constexpr const char* kMision =
    "[ .MUNDO [ .BICHOS ( "
    "[ .TOKEN COMANDO .BANDO ALIADO .POS [ .ESC PATIO .XYZ ( 10 20 0 ) ] .COMPORTAMIENTO ( ComporComando ) ] "
    "[ .TOKEN CAMION .BANDO NEUTRAL .POS [ .ESC CASA .XYZ ( 1 2 0 ) ] "
    ".BICHOS ( [ .TOKEN CAJA .BANDO NEUTRAL ] [ .TOKEN LLAVE ] ) ] "
    "MACRO PISTOLA Token PISTOLA1 PosMundo [ .ESC PATIO .XYZ ( 5 5 0 ) ] ENDMACRO "
    "MACRO PUERTA Token PUERTA1 ENDMACRO "
    "[ .TOKEN ALEMAN1 .BANDO ALEMAN .POS [ .ESC PATIO .XYZ ( 7 7 0 ) ] ] ) "
    ".ENTES ( ( EntePatrulla [ .TOKEN RONDA1 .ESC PATIO .XYZ ( 0 0 0 ) ] ) "
    "( EntePatrulla [ .TOKEN RONDA2 .ESC CASA .XYZ ( 0 0 0 ) ] ) ) ] "
    ".INTERFAZ [ .SUBINTERFACES ( ( MOCHILA [ .TOKEN COMANDO .ITEMS ( ) ] ) "
    "( MOCHILA [ .TOKEN COMANDO .ITEMS ( A ) ] ) ) ] ]";

class PaginaElementos : public DialogoEditor {
 protected:
  void SetUp() override {
    DialogoEditor::SetUp();
    dir.write("DATA/MISIONES/M01/M01.mis", kMision);
    dir.write("DATA/MISIONES/M02/M02.mis", "[ .MUNDO [ .BICHOS ( ) ] ]");
    // M03 holds the special cases of the section dialogs: the flag A twice, the sound code ZZZZ
    // that sonidos.lis lacks, and a COMANDO that already has its backpack.
    dir.write("DATA/MISIONES/M03/M03.mis",
              "[ .MUNDO [ .BICHOS ( [ .TOKEN COMANDO ] ) .INTENDENCIA [ .FLAGS ( A B A ) ] "
              ".SONIDOSAMBIENTE ( [ .FLISONIDO AMB2 .VOL 3 ] [ .FLISONIDO ZZZZ ] ) ] "
              ".INTERFAZ [ .SUBINTERFACES ( ( MOCHILA [ .TOKEN COMANDO .ITEMS ( ) ] ) ) ] ]");
    dir.write("DATA/SONIDOS/sonidos.lis", "* AMB1 VIENTO.WAV\r\n* AMB2 LLUVIA.WAV\r\n");
    // A macro file has one line for each parameter, a line of dashes, and a body where $Token is
    // replaced. Neither macro call in the mission names a side, so the side has to come from these
    // bodies. One file uses CRLF and the other plain LF.
    dir.write("DATA/MACROS/PISTOLA.MAC", "TOKEN Token\r\nPOSMUNDO PosMundo\r\n---\r\n[ .TOKEN $Token .BANDO ALIADO ]\r\n");
    dir.write("DATA/MACROS/PUERTA.MAC",
              "TOKEN Token\n---\n[ .TOKEN $Token .BANDO NEUTRAL .COMPORTAMIENTO ( ComporTransfer [ ] ) ]\n");
  }
  void TearDown() override {
    // A test may end with the window or its children still open. They are ended and the system run
    // here, before the base fixture is taken down.
    if (g_pMissionEditor) g_pMissionEditor->ForceEnd();
    sistema.Run();
    sistema.Run();
    DialogoEditor::TearDown();
  }
  MissionEditor* Editor(const char* szMision = "M01") {
    MissionEditor::OpenOrShow();
    // Messages from opening the window are dropped, but those from loading the mission stay for
    // the test to see.
    cajas.messages.clear();
    if (g_pMissionEditor) g_pMissionEditor->LoadMission(szMision, szMision);
    return g_pMissionEditor;
  }
  uintptr_t H() const { return g_pMissionEditor ? g_pMissionEditor->GetHandle() : 0; }
  // Joins the entries in their shown order, each followed by a bar. As a nested entry carries two
  // spaces for each level, one comparison covers order, nesting and count.
  std::string Lista() {
    std::string s;
    for (int i = 0; i < g_pMissionEditor->ListGetCount(MissionEditor::ID_LISTA); ++i) {
      char sz[128];
      g_pMissionEditor->ListGetText(MissionEditor::ID_LISTA, i, sz, sizeof sz);
      s += std::string(sz) + "|";
    }
    return s;
  }
  // The whole text must match, indentation included, so a nested unit is asked for as "  CAJA".
  // The result is -1 when no entry has that text.
  int Entrada(const char* szTexto) { return g_pMissionEditor->ListFindExact(MissionEditor::ID_LISTA, -1, szTexto); }
  void Elige(std::initializer_list<const char*> textos) {
    bool bPrimera = true;
    for (const char* t : textos) {
      // The first text is selected with 0 and the others with 2, so each later entry adds to the
      // selection and does not replace it.
      dlg::Select(H(), MissionEditor::ID_LISTA, Entrada(t), bPrimera ? 0 : 2);
      bPrimera = false;
    }
  }
  // This is the tree in memory, not the file on disk, so an edit can be checked without saving the
  // mission.
  std::string Texto() { return WriteEditorTree(*g_pMissionEditor->GetRoot()); }
  void Golden(const char* szNombre) {
    test_support::ExpectGolden(Texto() + "\n", fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/editor/elementos" / szNombre);
  }
  // The game's reader for the macros' bodies, where the behaviour test parses them.
  CGestorMsb msb;
  // Declared after msb, so it goes first and the global does not outlive the object it points at.
  test_support::ScopedGlobal<CGestorMsb> conMsb{g_pGestorMsb, &msb};
};

}  // namespace

TEST_F(PaginaElementos, EachFilterListsItsSideAndMacrosWithoutBandoTakeTheirFilesSide) {
  MissionEditor* e = Editor();
  ASSERT_NE(e, nullptr);
  struct Caso {
    int32_t iFiltro;
    const char* lista;
  };
  const Caso casos[] = {
      {MissionEditor::ID_TODOS, "COMANDO|CAMION|  CAJA|  LLAVE|PISTOLA1|PUERTA1|ALEMAN1|"},
      {MissionEditor::ID_ALIADOS, "COMANDO|PISTOLA1|"},
      {MissionEditor::ID_ALEMANES, "ALEMAN1|"},
      {MissionEditor::ID_NEUTRALES, "CAMION|  CAJA|PUERTA1|"},
      {MissionEditor::ID_PATRULLA, "RONDA1|RONDA2|"},
  };
  for (const Caso& c : casos) {
    dlg::Press(H(), c.iFiltro);
    EXPECT_EQ(Lista(), c.lista) << c.iFiltro;
    EXPECT_TRUE(e->IsChecked(c.iFiltro));
    // Putting one element into another is offered only when all the elements are listed.
    EXPECT_EQ(e->IsControlEnabled(MissionEditor::ID_METER), c.iFiltro == MissionEditor::ID_TODOS);
  }
  // The filter is still the patrol one from the last case, so of the two patrol entities only
  // RONDA1, which is in PATIO, passes the scenario check.
  e->SetViewScenario("PATIO");
  dlg::Check(H(), MissionEditor::ID_ESTE_ESCENARIO, 1);
  EXPECT_EQ(Lista(), "RONDA1|") << "patrol entities of the scenario";
  dlg::Press(H(), MissionEditor::ID_TODOS);
  EXPECT_EQ(Lista(), "COMANDO|PISTOLA1|ALEMAN1|") << "no position, or another scenario, is hidden";
  EXPECT_FALSE(e->IsControlEnabled(MissionEditor::ID_SUBIR)) << "moves count the shown entries only";
  dlg::Check(H(), MissionEditor::ID_ESTE_ESCENARIO, 0);
  dlg::Check(H(), MissionEditor::ID_ORDENAR, 1);
  // Sorting orders the top-level elements by text, and CAMION keeps its nested units right below
  // it. The shown order is then not the mission's order, so the move buttons are off.
  EXPECT_EQ(Lista(), "ALEMAN1|CAMION|  CAJA|  LLAVE|COMANDO|PISTOLA1|PUERTA1|");
  EXPECT_FALSE(e->IsControlEnabled(MissionEditor::ID_SUBIR));
  EXPECT_FALSE(e->IsControlEnabled(MissionEditor::ID_BAJAR));
  // PUERTA.MAC has ComporTransfer inside its COMPORTAMIENTO and PISTOLA.MAC has no behaviour at
  // all, so only PUERTA1 counts as a transfer.
  EXPECT_TRUE(e->TransferTokens().Contains("PUERTA1")) << "a macro's behaviour read from its body";
  EXPECT_FALSE(e->TransferTokens().Contains("PISTOLA1"));
}

TEST_F(PaginaElementos, SubirAndBajarMoveTopLevelElementsPastTheNeighboursSubtree) {
  MissionEditor* e = Editor();
  Elige({"PISTOLA1"});
  // PISTOLA1 goes from index 4 to index 1 in one press, because its neighbour CAMION counts
  // together with CAJA and LLAVE. The two presses of BAJAR then take it back past that subtree to
  // index 4, and past PUERTA1 to index 5.
  dlg::Press(H(), MissionEditor::ID_SUBIR);
  EXPECT_EQ(Lista(), "COMANDO|PISTOLA1|CAMION|  CAJA|  LLAVE|PUERTA1|ALEMAN1|");
  EXPECT_EQ(e->GetSelectedIndex(), 1) << "the moved entry stays selected";
  dlg::Press(H(), MissionEditor::ID_BAJAR);
  dlg::Press(H(), MissionEditor::ID_BAJAR);
  EXPECT_EQ(Lista(), "COMANDO|CAMION|  CAJA|  LLAVE|PUERTA1|PISTOLA1|ALEMAN1|");
  Elige({"  CAJA"});
  dlg::Press(H(), MissionEditor::ID_SUBIR);
  EXPECT_EQ(Lista(), "COMANDO|CAMION|  CAJA|  LLAVE|PUERTA1|PISTOLA1|ALEMAN1|") << "a nested entry does not move";
  Elige({"COMANDO"});
  // COMANDO is already the first element, so the press changes nothing.
  dlg::Press(H(), MissionEditor::ID_SUBIR);
  EXPECT_EQ(Lista(), "COMANDO|CAMION|  CAJA|  LLAVE|PUERTA1|PISTOLA1|ALEMAN1|");
}

TEST_F(PaginaElementos, DeletingAContainerWithItsNestedUnitIsUndoneWithTheUnitInside) {
  MissionEditor* e = Editor();
  Elige({"CAMION", "  CAJA"});
  // The question comes up while the button is being pressed, so its answer has to be queued
  // beforehand.
  cajas.Answer(true);
  dlg::Press(H(), MissionEditor::ID_BORRAR);
  EXPECT_TRUE(cajas.Asked("TODOS los elementos seleccionados"));
  EXPECT_EQ(Lista(), "COMANDO|PISTOLA1|PUERTA1|ALEMAN1|");
  EXPECT_TRUE(e->IsControlEnabled(MissionEditor::ID_DESBORRAR));
  dlg::Press(H(), MissionEditor::ID_DESBORRAR);
  // The container comes back at the end of the list, not at its old place between COMANDO and
  // PISTOLA1. Selecting CAJA along with it made no second record, so one press restores everything
  // and the button goes off.
  EXPECT_EQ(Lista(), "COMANDO|PISTOLA1|PUERTA1|ALEMAN1|CAMION|  CAJA|  LLAVE|") << "one record: CAJA went with CAMION";
  EXPECT_FALSE(e->IsControlEnabled(MissionEditor::ID_DESBORRAR));
  // A nested unit alone comes back into its container.
  Elige({"  LLAVE"});
  cajas.Answer(true);
  dlg::Press(H(), MissionEditor::ID_BORRAR);
  EXPECT_EQ(Lista(), "COMANDO|PISTOLA1|PUERTA1|ALEMAN1|CAMION|  CAJA|");
  dlg::Press(H(), MissionEditor::ID_DESBORRAR);
  EXPECT_EQ(Lista(), "COMANDO|PISTOLA1|PUERTA1|ALEMAN1|CAMION|  CAJA|  LLAVE|");
  // No leaves everything.
  Elige({"ALEMAN1"});
  // No answer was queued for this question, and it counts as No.
  dlg::Press(H(), MissionEditor::ID_BORRAR);
  // The literal is split after \xBF because a hex escape takes as many hex digits as follow, and
  // the D and e of Desea would be read as part of it.
  EXPECT_TRUE(cajas.Asked("\xBF" "Desea borrar este elemento?"));
  EXPECT_NE(Entrada("ALEMAN1"), -1);
  Golden("borrar_desborrar.txt");
}

TEST_F(PaginaElementos, DeletingASquadMemberAsksForEachOfItsBackpacksUntilOneGoes) {
  MissionEditor* e = Editor();
  Elige({"COMANDO"});
  // The answers are used in the order in which the questions come: the deletion first, then one
  // for each backpack.
  cajas.Answer(true);   // delete it
  cajas.Answer(false);  // not the first backpack
  cajas.Answer(true);   // the second
  dlg::Press(H(), MissionEditor::ID_BORRAR);
  size_t n = 0;
  for (const std::string& q : cajas.questions) n += q.find("mochila asociada al comando COMANDO") != std::string::npos;
  EXPECT_EQ(n, 2u);
  EXPECT_FALSE(e->ElementTokens().Contains("COMANDO"));
  // The backpack left is the one with the empty ITEMS, the first in the list and the one answered
  // with No; the one holding A has gone.
  EXPECT_NE(Texto().find(".SUBINTERFACES ( ( MOCHILA [ .TOKEN COMANDO .ITEMS ( ) ] ) )"), std::string::npos) << Texto();
}

TEST_F(PaginaElementos, APatrolEntityDeletedAndRestoredGoesBackAtTheEndOfEntes) {
  Editor();
  // Patrol entities are listed only under their own filter, so it has to be chosen before RONDA1
  // can be selected.
  dlg::Press(H(), MissionEditor::ID_PATRULLA);
  Elige({"RONDA1"});
  cajas.Answer(true);
  dlg::Press(H(), MissionEditor::ID_BORRAR);
  EXPECT_EQ(Lista(), "RONDA2|");
  dlg::Press(H(), MissionEditor::ID_DESBORRAR);
  EXPECT_EQ(Lista(), "RONDA2|RONDA1|");
}

TEST_F(PaginaElementos, PuttingIntoAndTakingOutNestAndUnnestUnits) {
  MissionEditor* e = Editor();
  Elige({"ALEMAN1"});
  // Sends the command straight to the window with the container's token as its last parameter. The
  // element that moves is the one selected, so Elige has to come first.
  e->OnCommand(0, CEditorDlg::CMD_BICHO_ELEGIDO, reinterpret_cast<intptr_t>("COMANDO"));
  EXPECT_EQ(Lista(), "COMANDO|  ALEMAN1|CAMION|  CAJA|  LLAVE|PISTOLA1|PUERTA1|");
  Elige({"  ALEMAN1"});
  e->OnCommand(0, CEditorDlg::CMD_BICHO_ELEGIDO, reinterpret_cast<intptr_t>("COMANDO"));
  EXPECT_EQ(Lista(), "COMANDO|  ALEMAN1|CAMION|  CAJA|  LLAVE|PISTOLA1|PUERTA1|") << "its own container: nothing";
  Elige({"CAMION"});
  // CAMION moves with its whole subtree, so CAJA and LLAVE go one level deeper, from two spaces to
  // four.
  e->OnCommand(0, CEditorDlg::CMD_BICHO_ELEGIDO, reinterpret_cast<intptr_t>("PISTOLA1"));
  EXPECT_EQ(Lista(), "COMANDO|  ALEMAN1|PISTOLA1|  CAMION|    CAJA|    LLAVE|PUERTA1|") << "into a macro instance";
  Elige({"  ALEMAN1"});
  dlg::Press(H(), MissionEditor::ID_SACAR);
  // A unit taken out goes to the end of the top-level elements, not next to the container it left.
  EXPECT_EQ(Lista(), "COMANDO|PISTOLA1|  CAMION|    CAJA|    LLAVE|PUERTA1|ALEMAN1|");
  EXPECT_EQ(e->GetRoot()->GetByKey("MUNDO")->GetByKey("BICHOS")->GetChild(0)->GetByKey("BICHOS"), nullptr)
      << "the emptied list goes";
  Golden("meter_sacar.txt");
}

TEST_F(PaginaElementos, NewUnitsTakeTokensNumberedFromTheListAndCancellingTheirDialogTakesThemAway) {
  MissionEditor* e = Editor();
  dlg::Press(H(), MissionEditor::ID_NUEVO_BICHO);
  // The seven entries in the list give the number 07. After the cancel there are seven again, so
  // the next unit gets 07 once more; with that one accepted there are eight, and the one after it
  // gets 08.
  EXPECT_NE(Entrada("<BICHO07>"), -1) << Lista();
  ASSERT_NE(e->GetActiveDialog(), e);
  EXPECT_EQ(e->GetActiveDialog()->Titulo(), "Editor de bicho (<BICHO07>)");
  dlg::Press(e->GetActiveDialog()->GetHandle(), IDCANCEL);
  // The system has to run after a dialog is closed before the test looks at the list or the tree.
  sistema.Run();
  EXPECT_EQ(Entrada("<BICHO07>"), -1) << "cancelled: gone";
  // The mission text is parsed and written by the same writer, so the two sides can differ only in
  // content, not in layout.
  EXPECT_EQ(Texto(), WriteEditorTree(*Lee(kMision)));
  dlg::Press(H(), MissionEditor::ID_NUEVO_BICHO);
  dlg::Press(e->GetActiveDialog()->GetHandle(), IDOK);
  sistema.Run();
  dlg::Press(H(), MissionEditor::ID_NUEVO_BICHO);
  EXPECT_NE(Entrada("<BICHO08>"), -1) << "numbered from the entries now listed";
  dlg::Press(e->GetActiveDialog()->GetHandle(), IDOK);
  sistema.Run();
  e->OnCommand(0, CEditorDlg::CMD_ALIADO_ELEGIDO, reinterpret_cast<intptr_t>("FRANCOTIRADOR"));
  EXPECT_TRUE(e->IsChecked(MissionEditor::ID_ALIADOS));
  dlg::Press(e->GetActiveDialog()->GetHandle(), IDOK);
  sistema.Run();
  e->OnCommand(0, CEditorDlg::CMD_ALIADO_ELEGIDO, reinterpret_cast<intptr_t>("COMANDO"));
  EXPECT_TRUE(cajas.Shown("El comando COMANDO ya existe"));
  // Two queued squad members come with the next accepted dialog, in order.
  e->QueueAlly("ESPIA");
  e->QueueAlly("ARTIFICIERO");
  e->QueueAlly("ESPIA");
  // Called directly in place of an accepted dialog, since that is the moment when the queue is
  // emptied. The second ESPIA in the queue must not make a second unit.
  e->OnChildOK();
  Golden("nuevos.txt");
}

TEST_F(PaginaElementos, ANewMacroInstanceOpensItsDialogWhichRefusesATokenInUseAndCancelTakesItAway) {
  MissionEditor* e = Editor();
  e->OnCommand(0, CEditorDlg::CMD_MACRO_ELEGIDA, reinterpret_cast<intptr_t>("PISTOLA"));
  auto* d = dynamic_cast<MacroInstanceDialog*>(e->GetActiveDialog());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Titulo(), "Macro: PISTOLA (<MACRO07>)");
  // The front message is read only if the check fails, as the macro evaluates what is streamed
  // only then; an empty list is never asked for its first entry.
  EXPECT_TRUE(cajas.messages.empty()) << cajas.messages.front();
  // Params()[0] is Token, the first parameter line of PISTOLA.MAC, and COMANDO is already the
  // token of a unit in the mission.
  dlg::Type(d->GetHandle(), d->Params()[0]->Current().uMain, "COMANDO");
  dlg::Press(d->GetHandle(), IDOK);
  ASSERT_EQ(cajas.messages.size(), 2u);
  EXPECT_EQ(cajas.messages[0], "Atenci\xF3n|Token repetido o no v\xE1lido.");
  // The first message says what is wrong in general and the second names the field and the
  // difficulty it belongs to.
  EXPECT_NE(cajas.messages[1].find("\tToken, dificultad normal.\n"), std::string::npos) << cajas.messages[1];
  EXPECT_EQ(e->GetActiveDialog(), d) << "the dialog stays";
  // The token typed above is a change not accepted, so Cancel asks before dropping it.
  cajas.Answer(true);  // the changes may go
  dlg::Press(d->GetHandle(), IDCANCEL);
  sistema.Run();
  EXPECT_EQ(Texto(), WriteEditorTree(*Lee(kMision))) << "the new instance went with the cancel";
}

TEST_F(PaginaElementos, ANewPatrolEntityMakesEntesAndCancellingLeavesItEmpty) {
  MissionEditor* e = Editor("M02");
  dlg::Press(H(), MissionEditor::ID_NUEVO_ENTE);
  EXPECT_TRUE(e->IsChecked(MissionEditor::ID_PATRULLA));
  ASSERT_NE(e->GetActiveDialog(), e);
  EXPECT_EQ(e->GetActiveDialog()->Titulo(), "Propiedades del ente patrulla") << "no title suffix";
  dlg::Press(e->GetActiveDialog()->GetHandle(), IDCANCEL);
  sistema.Run();
  // Cancel takes away the new entity but not the ENTES list that was made for it, which stays
  // empty.
  EXPECT_EQ(Texto(), "[ .MUNDO [ .BICHOS ( ) .ENTES ( ) ] ]");
  dlg::Press(H(), MissionEditor::ID_NUEVO_ENTE);
  dlg::Press(e->GetActiveDialog()->GetHandle(), IDOK);
  sistema.Run();
  // The number comes from the patrol list, which was empty, so it starts at 00 although the
  // mission has a BICHOS list too.
  EXPECT_EQ(Lista(), "<ENTE00>|") << "listed once accepted";
  Golden("nuevo_ente.txt");
}

TEST_F(PaginaElementos, SectionOpenersMakeTheirSectionOnceOfItsKindAndPlace) {
  MissionEditor* e = Editor("M02");
  struct Caso {
    int32_t iPagina, iBoton;
    const char* szEsperado;
  };
  const Caso casos[] = {{2, 1077, ".CABLES ( )"},
                        {2, 1076, ".MAPA_INVASION [ ]"},
                        {2, 1073, ".DETECTORES_EXPlOSION ( )"},
                        {1, 1067, ".VISORES [ ]"},
                        {3, 1074, ".HUELLAS [ ]"}};
  for (const Caso& c : casos) {
    dlg::Tab(H(), MissionEditor::ID_PESTANAS, c.iPagina);
    dlg::Press(H(), c.iBoton);
    ASSERT_NE(e->GetActiveDialog(), e) << c.iBoton;
    // The section is made when its button is pressed, so it stays in the mission even though its
    // dialog is cancelled.
    dlg::Press(e->GetActiveDialog()->GetHandle(), IDCANCEL);
    sistema.Run();
    // The text is searched byte for byte, so the small l in DETECTORES_EXPlOSION counts. The
    // brackets show the kind: parentheses for a list, square brackets for a block.
    EXPECT_NE(Texto().find(c.szEsperado), std::string::npos) << Texto();
  }
  EXPECT_NE(e->GetRoot()->GetByKey("VISORES"), nullptr) << "at the top level";
  EXPECT_EQ(e->GetRoot()->GetByKey("MUNDO")->GetByKey("VISORES"), nullptr);
  const std::string una = Texto();
  dlg::Tab(H(), MissionEditor::ID_PESTANAS, 2);
  dlg::Press(H(), 1077);
  dlg::Press(e->GetActiveDialog()->GetHandle(), IDOK);
  sistema.Run();
  EXPECT_EQ(Texto(), una) << "a second press opens the section there; its placeholder commits nothing";
  EXPECT_TRUE(e->GetRoot()->m_bModificado) << "Cancel of the window will ask";
}

TEST_F(PaginaElementos, TheMissionLogicDialogKeepsItsIdentifierAndFlagNamesAndMakesTheRuleList) {
  MissionEditor* e = Editor("M03");
  dlg::Tab(H(), MissionEditor::ID_PESTANAS, 1);
  dlg::Press(H(), 1052);
  CEditorDlg* d = e->GetActiveDialog();
  ASSERT_NE(d, e);
  EXPECT_EQ(d->Titulo(), "Intendencia");
  EXPECT_EQ(e->FlagNames().GetCount(), 2) << "a repeated flag once";
  // Typed before the rules' dialog opens, so the test also shows that the field keeps its text
  // while a dialog above it is opened and cancelled.
  dlg::Type(d->GetHandle(), 1082, "42");
  dlg::Press(d->GetHandle(), 3);
  ASSERT_NE(e->GetActiveDialog(), d) << "the rules' dialog";
  dlg::Press(e->GetActiveDialog()->GetHandle(), IDCANCEL);
  sistema.Run();
  dlg::Press(d->GetHandle(), IDOK);
  sistema.Run();
  // FLAGS keeps its repeated A, although FlagNames counts it once: the names are only collected
  // from the mission, and the list itself is left as written. REGLAS is there although its dialog
  // was cancelled.
  EXPECT_NE(Texto().find(".INTENDENCIA [ .FLAGS ( A B A ) .REGLAS ( ) .INTENDENCIA_LOCAL 42 ]"), std::string::npos) << Texto();
}

TEST_F(PaginaElementos, TheInterfaceDialogWritesTheMultipleInterfaceAndAddsSubinterfacesQueueingTheirAllies) {
  MissionEditor* e = Editor("M03");
  dlg::Tab(H(), MissionEditor::ID_PESTANAS, 1);
  dlg::Press(H(), 1061);
  CEditorDlg* d = e->GetActiveDialog();
  ASSERT_NE(d, e);
  // The dialog has its own handle; H() always gives that of the main window, whose controls are
  // not these.
  const uintptr_t h = d->GetHandle();
  EXPECT_FALSE(d->IsChecked(InterfaceDialog::ID_BASICO));
  EXPECT_TRUE(d->IsControlEnabled(InterfaceDialog::ID_MACRO)) << "no MULTIPLE: left enabled";
  EXPECT_EQ(d->ComboFindExact(InterfaceDialog::ID_DUENOS, -1, "COMANDO"), -1) << "already has a backpack";
  dlg::Select(h, InterfaceDialog::ID_DUENOS, d->ComboFindExact(InterfaceDialog::ID_DUENOS, -1, "ESPIA"));
  cajas.Answer(true);
  dlg::Press(h, InterfaceDialog::ID_MAS_MOCHILA);
  EXPECT_TRUE(cajas.Asked("El aliado ESPIA no ha sido creado a\xFAn. \xBF" "Desea crearlo?"));
  dlg::Press(h, InterfaceDialog::ID_MAS_OTRO);
  // The mission's own backpack, the one added for ESPIA and the other subinterface make three.
  EXPECT_EQ(d->ListGetCount(InterfaceDialog::ID_SUBINTERFACES), 3) << "refilled after each change";
  dlg::Press(h, IDOK);
  sistema.Run();
  // Answering yes only queued ESPIA; the unit itself is made once the interface dialog is
  // accepted.
  EXPECT_NE(e->FindUnit("ESPIA", nullptr, nullptr), nullptr) << "the queued squad member made on OK";
  Golden("interfaz.txt");
}

TEST_F(PaginaElementos, TheAmbientSoundsDialogListsUnknownCodesAndAddsAndRemovesByPosition) {
  MissionEditor* e = Editor("M03");
  dlg::Tab(H(), MissionEditor::ID_PESTANAS, 3);
  dlg::Press(H(), 1065);
  CEditorDlg* d = e->GetActiveDialog();
  ASSERT_NE(d, e);
  const uintptr_t h = d->GetHandle();
  ASSERT_EQ(d->ListGetCount(AmbientSoundsDialog::ID_LISTA), 2);
  char sz[64];
  d->ListGetText(AmbientSoundsDialog::ID_LISTA, 1, sz, sizeof sz);
  EXPECT_STREQ(sz, "ZZZZ") << "a code the sound list lacks is listed as it is";
  dlg::Select(h, AmbientSoundsDialog::ID_LISTA, 1);
  dlg::Press(h, AmbientSoundsDialog::ID_MENOS);
  // Index 0 of the sound list is AMB1, the first line of sonidos.lis, so the new entry gets that
  // code.
  dlg::Select(h, AmbientSoundsDialog::ID_SONIDOS, 0);
  dlg::Press(h, AmbientSoundsDialog::ID_MAS);
  ASSERT_NE(e->GetActiveDialog(), d) << "the new sound's dialog at once";
  // It wants a scenario and positions before its OK: left by Cancel, the sound stays listed.
  dlg::Press(e->GetActiveDialog()->GetHandle(), IDCANCEL);
  sistema.Run();
  dlg::Press(h, IDOK);
  sistema.Run();
  // ZZZZ was removed by its position and AMB1 added after AMB2, which keeps its volume. The new
  // entry has only its code, as its own dialog was cancelled.
  EXPECT_NE(Texto().find(".SONIDOSAMBIENTE ( [ .FLISONIDO AMB2 .VOL 3 ] [ .FLISONIDO AMB1 ] )"), std::string::npos) << Texto();
}

}  // namespace VELTA_UNICO
