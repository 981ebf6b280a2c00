// The editor window (loading, saving with a backup, its tab pages, the stack of shown dialogs, its
// end) and the four pickers, driven by id through the drawing layer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ArbolPrueba.h"
#include "DialogoPrueba.h"
#include "EditorMisiones/ListDialogs.h"
#include "EditorMisiones/MissionEditor.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "Platform/Events.h"
#include "Platform/Keys.h"
#include "Platform/Window.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

using namespace arbol_prueba;
using namespace dialogo_prueba;
namespace dlg = test_support::dialogs;
namespace fs = std::filesystem;

namespace {

// The expected lists and lookups of the tests below come from this text: three top-level elements
// (COMANDO, PUERTA and a macro whose token is ESPIA), LLAVE nested inside PUERTA, and a rail
// system for each of two scenarios. A change here has to be carried into those expectations.
constexpr const char* kMision =
    "[ .MUNDO [ .BICHOS ( [ .TOKEN COMANDO .COMPORTAMIENTO ( ComporComando ) ] "
    "[ .TOKEN PUERTA .COMPORTAMIENTO ( ComporTransfer ) .BICHOS ( [ .TOKEN LLAVE ] ) ] "
    "MACRO ARBOL token ESPIA PosMundo [ .ESC PATIO .XYZ ( 1 2 0 ) ] ENDMACRO ) "
    ".ENTES ( ( EntePatrulla [ .TOKEN RONDA1 .ESC PATIO .XYZ ( 0 0 0 ) ] ) ) "
    ".RAILES_NUEVOS ( [ .ESCENARIO CASA .N 1 ] [ .ESCENARIO PATIO .N 2 ] ) ] ]";

// What a picker hands its owner.
class Dueno : public CEditorDlg {
 public:
  // It has no node and no document, since it serves only as the dialog that pickers report to.
  Dueno() : CEditorDlg("IDD_PRUEBA_EDITOR", nullptr, nullptr) {}
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override {
    // The data is read as text only for the pickers' own commands, because for other ids it need
    // not be a string pointer. Each entry is the id, the code and the text, copied at once: "1999
    // 3 LLAVE" is row 3 of the element picker.
    if (iId >= CMD_BICHO_ELEGIDO && iId <= CMD_ALIADO_ELEGIDO)
      recibido.push_back(std::to_string(iId) + " " + std::to_string(iCodigo) + " " + reinterpret_cast<const char*>(lDato));
    return 1;
  }
  std::vector<std::string> recibido;
};

class VentanaEditor : public DialogoEditor {
 protected:
  // M01 holds two missions and M02 one, so the mission picker's second list visibly changes with
  // the folder.
  void SetUp() override {
    DialogoEditor::SetUp();
    dir.write("DATA/MISIONES/M01/M01.mis", kMision);
    dir.write("DATA/MISIONES/M01/OTRA.mis", "( )");
    dir.write("DATA/MISIONES/M02/M02.mis", "( )");
  }
  // Ending the editor does not delete it at once; the object goes in a later Run. The runs
  // therefore come before the base fixture is taken down.
  void TearDown() override {
    if (g_pMissionEditor) g_pMissionEditor->ForceEnd();
    sistema.Run();
    sistema.Run();
    DialogoEditor::TearDown();
  }
  // The window made as CTRL+E makes it, then the mission loaded.
  MissionEditor* Editor(const char* szMision = "M01") {
    // The pointer is tested again because the window may not have been made; callers then get
    // null. The messages of the opening are dropped so that tests can count just the ones they
    // cause.
    MissionEditor::OpenOrShow();
    cajas.messages.clear();  // the start's: no mission runs
    if (g_pMissionEditor) g_pMissionEditor->LoadMission(szMision, szMision);
    return g_pMissionEditor;
  }
  // Read afresh on each call, so it gives 0 once the editor is gone instead of a stale handle.
  uintptr_t H() const { return g_pMissionEditor ? g_pMissionEditor->GetHandle() : 0; }
  // Every line ends with "|", including the last, and an empty list gives an empty string. Indents
  // are kept, so nesting shows in the result.
  std::string Lineas(CDialogoBase& d, int32_t id) {
    std::string s;
    for (int i = 0; i < d.ListGetCount(id); ++i) {
      char sz[128];
      d.ListGetText(id, i, sz, sizeof sz);
      s += std::string(sz) + "|";
    }
    return s;
  }
};

}  // namespace

TEST_F(VentanaEditor, CtrlETwiceMakesOneEditorWhoseSecondPressShowsTheActiveDialog) {
  test_support::LogCapture log;
  MissionEditor* e = Editor();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->GetActiveDialog(), e) << "the editor is the bottom of its stack";
  // Hidden first, so the second call has something to do: it must show the same window and not
  // create another, which the single log line confirms.
  e->Muestra(false);
  MissionEditor::OpenOrShow();
  EXPECT_EQ(g_pMissionEditor, e);
  EXPECT_TRUE(e->EsVisible());
  EXPECT_EQ(log.count("INF: [Editor] Creado el editor de misiones"), 1u);
  EXPECT_EQ(e->Titulo(), "M01") << "the caption is the mission's name";
}

TEST_F(VentanaEditor, ALoadListsTheElementsAndTheirTokensAndTheServicesFindThem) {
  MissionEditor* e = Editor();
  EXPECT_FALSE(e->IsReadOnly());
  // A nested element follows its container, indented by two spaces. This is file order; the
  // element picker sorts the same tokens.
  EXPECT_EQ(Lineas(*e, MissionEditor::ID_LISTA), "COMANDO|PUERTA|  LLAVE|ESPIA|");
  EXPECT_TRUE(e->ElementTokens().Contains("ESPIA"));
  EXPECT_FALSE(e->ElementTokens().Contains("LLAVE")) << "top-level elements only";
  EXPECT_EQ(e->TransferTokens().GetCount(), 1);
  EXPECT_STREQ(e->TransferTokens().GetAt(0), "PUERTA");
  EXPECT_TRUE(e->IsChecked(MissionEditor::ID_TODOS));
  EXPECT_TRUE(e->TokenInUse("COMANDO"));
  EXPECT_FALSE(e->TokenInUse("LLAVE")) << "nested units are not searched";
  // Tokens compare with case, so the lower-case spelling counts as free.
  EXPECT_FALSE(e->TokenInUse("comando"));
  EditorNode* rail = e->FindRailSystem("PATIO");
  ASSERT_NE(rail, nullptr);
  // N tells the two rail systems apart: 2 belongs to PATIO, so the search matched the scenario and
  // did not simply return the first entry.
  EXPECT_EQ(rail->GetKeyInt("N"), 2);
  EXPECT_EQ(e->FindRailSystem("CUARTEL"), nullptr);
  e->SetInstancePreview(true, "LLAVE", {1, 2, 3}, 4, 90.0f);
  TInstancePreview p;
  e->GetInstancePreview(p);
  EXPECT_EQ(p.iEscenario, 4);
  ASSERT_NE(p.pElemento, nullptr) << "found through the nested lists";
  EXPECT_EQ(WriteEditorTree(*p.pElemento), "[ .TOKEN LLAVE ]");
  e->SetInstancePreview(false, nullptr, {7, 8, 9}, 0, 0);
  TInstancePreview q;
  // A value no call here sets, so finding it unchanged proves that the structure was not written
  // to.
  q.iEscenario = 77;
  e->GetInstancePreview(q);
  EXPECT_EQ(q.iEscenario, 77) << "left alone without a preview";
  e->FlagNames().Add("F1");
  e->FlagNames().Add("F2");
  e->ComboReset(ID_COMBO);
}

// Page 0 holds the element list; the later pages hold a label at x 25 and its control at x 200 on
// each row. Changing page hides the controls of the others but not the bottom row.
TEST_F(VentanaEditor, TheTabPagesShowExactlyTheirControlsAndPagesOneToThreeArePairsAtFixedPlaces) {
  MissionEditor* e = Editor();
  EXPECT_TRUE(e->IsControlVisible(MissionEditor::ID_LISTA));
  EXPECT_FALSE(e->IsControlVisible(1068));
  EXPECT_TRUE(e->IsControlVisible(MissionEditor::ID_GUARDAR)) << "the bottom row always";
  dlg::Tab(H(), MissionEditor::ID_PESTANAS, 2);
  EXPECT_FALSE(e->IsControlVisible(MissionEditor::ID_LISTA));
  // Each pair is the left control's id and the right one's, listed from top to bottom because the
  // loop derives the expected height from the position.
  const int32_t pagina2[][2] = {{1466, 1068}, {1467, 1079}, {1468, 1076}, {1469, 8},    {1470, 1078}, {1471, 1069},
                                {1472, 1073}, {1473, 1070}, {1474, 1077}, {1475, 1072}, {1480, 1080}};
  int32_t y = 50;
  for (const auto& par : pagina2) {
    SCOPED_TRACE(par[1]);
    EXPECT_TRUE(e->IsControlVisible(par[0]) && e->IsControlVisible(par[1]));
    EXPECT_EQ(e->GetRectControl(par[0]).x, 25);
    EXPECT_EQ(e->GetRectControl(par[1]).x, 200);
    EXPECT_EQ(e->GetRectControl(par[1]).y, y);
    y += 30;
  }
  // Eleven steps of 30 from 50 end at 380, one step past the last row at 350.
  EXPECT_EQ(y, 380) << "eleven pairs, 50 to 350";
  EXPECT_FALSE(e->IsControlVisible(1067)) << "page 1's";
  // Hidden controls keep their place, so a page that is not shown can be checked too.
  EXPECT_EQ(e->GetRectControl(1067).y, 50) << "each page starts at 50";
  // The window is found by its caption, which is the name of the loaded mission.
  const auto v = dlg::Find("M01");
  ASSERT_TRUE(v);
  EXPECT_EQ(dlg::Control(*v, MissionEditor::ID_PESTANAS)->items,
            (std::vector<std::string>{"Bichos", "General", "Elementos de Mapa", "Miscel\xE1nea"}));
}

TEST_F(VentanaEditor, GuardarBacksTheFileUpAndSavesItAndEachSaveReplacesTheBackup) {
  MissionEditor* e = Editor();
  // Set by hand so that the save has a flag to clear.
  e->GetRoot()->m_bModificado = true;
  dlg::Press(H(), MissionEditor::ID_GUARDAR);
  const fs::path mis = dir / "DATA/MISIONES/M01/M01.mis", bak = dir / "DATA/MISIONES/M01/M01.bak";
  // The backup holds the file's bytes from before the save, in their original layout, while the
  // mission file itself is rewritten in the editor's layout.
  EXPECT_EQ(LeeFichero(bak), kMision);
  const std::string una = LeeFichero(mis);
  EXPECT_EQ(una, WriteEditorTree(*Lee(kMision))) << "in the editor's layout";
  EXPECT_FALSE(e->GetRoot()->m_bModificado);
  EXPECT_TRUE(cajas.messages.empty()) << "no message follows a save";
  // Nothing has changed since the last save, yet the button saves again: the backup now holds the
  // first save's text instead of the original.
  dlg::Press(H(), MissionEditor::ID_GUARDAR);
  EXPECT_EQ(LeeFichero(bak), una) << "overwritten by the next save";
  EXPECT_EQ(LeeFichero(mis), una) << "written again to the same bytes";
  // With no mission running there is nothing to try the changes on: nothing is written.
  e->GetRoot()->m_bModificado = true;
  // Removed so that a backup made by the next button could not be mistaken for the earlier one.
  fs::remove(bak);
  dlg::Press(H(), MissionEditor::ID_PROBAR);
  EXPECT_FALSE(fs::exists(bak));
  EXPECT_EQ(LeeFichero(mis), una);
  EXPECT_TRUE(cajas.Shown("No hay ninguna misi\xF3n en marcha que reiniciar: no se ha guardado nada"));
  // The backup can also be made without the window, from a path with backslashes; an empty path
  // answers false.
  EXPECT_TRUE(MissionEditor::BackupFile("DATA\\MISIONES\\M01\\M01.mis"));
  EXPECT_FALSE(MissionEditor::BackupFile(""));
}

TEST_F(VentanaEditor, AWriteProtectedFileLoadsWarnsAndRefusesEverySaveWhileOkStillCloses) {
  const fs::path mis = dir / "DATA/MISIONES/M01/M01.mis";
  // The protection has to be in place before the load, since that is when the editor decides
  // whether the document is read-only.
  fs::permissions(mis, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove);
  MissionEditor* e = Editor();
  // The file is writable again from here, so the refusals below come from the state kept at load
  // time and not from the disk.
  fs::permissions(mis, fs::perms::owner_write, fs::perm_options::add);
  ASSERT_NE(e->GetRoot(), nullptr) << "the document loads all the same";
  EXPECT_TRUE(e->IsReadOnly());
  EXPECT_TRUE(cajas.Shown("El fichero M01.MIS est\xE1 protegido contra escritura. No podr\xE1 guardar los cambios"));
  cajas.messages.clear();
  dlg::Press(H(), MissionEditor::ID_GUARDAR);
  dlg::Press(H(), MissionEditor::ID_PROBAR);
  // One message for each of the two buttons.
  EXPECT_EQ(cajas.messages.size(), 2u);
  EXPECT_TRUE(cajas.Shown("Archivo protegido contra escritura..."));
  EXPECT_FALSE(fs::exists(dir / "DATA/MISIONES/M01/M01.bak"));
  dlg::Press(H(), IDOK);
  EXPECT_FALSE(e->EsVisible()) << "OK closes after its message";
}

TEST_F(VentanaEditor, AFailedSaveKeepsTheWindowOpenOnOk) {
  MissionEditor* e = Editor();
  e->GetRoot()->m_bModificado = true;
  // The backup is made before the mission is written, so with no file to copy the save stops there
  // and OK must not close the window.
  fs::remove(dir / "DATA/MISIONES/M01/M01.mis");  // nothing to back up
  dlg::Press(H(), IDOK);
  EXPECT_TRUE(e->EsVisible());
  EXPECT_TRUE(cajas.Shown("No se ha podido hacer la copia de seguridad"));
  EXPECT_TRUE(e->GetRoot()->m_bModificado) << "the changes stay";
}

TEST_F(VentanaEditor, OkAndCancelWaitForOpenChildDialogsAndCancelAsksBeforeDroppingChanges) {
  MissionEditor* e = Editor();
  EditorNode* pMundo = e->GetRoot()->GetByKey("MUNDO");
  auto* hijo = new DlgPrueba(e->GetEditorDocument().OpenBlockHandle(pMundo), &e->GetEditorDocument());
  hijo->SetParentDlg(e);
  // Opening the child hides the editor and puts the child on top of the stack.
  CEditorDlg::Open(hijo, nullptr);
  EXPECT_EQ(e->GetActiveDialog(), hijo);
  EXPECT_FALSE(e->EsVisible());
  EXPECT_EQ(e->GetRegisteredCount(), 1);
  // Shown again by hand so that its buttons can be pressed while the child is still open.
  e->Muestra(true);
  for (int32_t id : {IDOK, IDCANCEL}) {
    dlg::Press(H(), id);
    EXPECT_TRUE(e->EsVisible()) << id;
  }
  // One message for each refused button; neither OK nor Cancel closes the editor over an open
  // child.
  EXPECT_EQ(cajas.messages.size(), 2u);
  dlg::Press(hijo->GetHandle(), IDOK);
  // The child is deleted in this run, so its pointer must not be used afterwards.
  sistema.Run();
  EXPECT_EQ(e->GetActiveDialog(), e) << "the child left the stack";
  EXPECT_EQ(e->GetRegisteredCount(), 0) << "and the registered list when deleted";
  EXPECT_TRUE(e->GetRoot()->m_bModificado);
  dlg::Press(H(), IDCANCEL);
  EXPECT_TRUE(cajas.Asked("Se han producidos cambios, \xBFSeguro que quiere deshecharlos?"));
  EXPECT_TRUE(e->EsVisible()) << "No";
  // Until told otherwise the question is answered No, which is why the first Cancel left the
  // window open.
  cajas.Answer(true);
  dlg::Press(H(), IDCANCEL);
  EXPECT_FALSE(e->EsVisible());
  sistema.Run();
  EXPECT_EQ(g_pMissionEditor, nullptr);
}

TEST_F(VentanaEditor, TheEditorsEndClosesItsDialogsInnermostFirstBeforeTheDocumentGoes) {
  MissionEditor* e = Editor();
  EditorDocument& doc2 = e->GetEditorDocument();
  EditorNode* pMundo = e->GetRoot()->GetByKey("MUNDO");
  auto* a = new DlgPrueba(doc2.OpenBlockHandle(pMundo), &doc2);
  a->SetParentDlg(e);
  CEditorDlg::Open(a, nullptr);
  // The list is taken from the first dialog's private copy, not from the document's tree. It must
  // therefore close before the dialog that owns that copy, which is why the order of closing
  // matters.
  auto* b = new DlgPrueba(doc2.OpenListHandle(a->GetNodeHandle()->GetByKey("BICHOS"), false), &doc2);
  b->SetParentDlg(a);
  CEditorDlg::Open(b, nullptr);
  auto* picker = new ListaMacrosDlg(e);
  CEditorDlg::Open(picker, nullptr);
  EXPECT_EQ(e->GetShownCount(), 4);
  e->ForceEnd();  // the editor ends, ending the others first
  // The ended dialogs and the document can still be asked here because deletion waits for the run
  // further down.
  EXPECT_FALSE(a->EsVisible() || b->EsVisible() || picker->EsVisible());
  EXPECT_EQ(doc2.GetOpenCount(), 0) << "their edits closed, innermost first";
  EXPECT_FALSE(doc2.GetRoot()->m_bContieneAbierto);
  sistema.Run();
  EXPECT_EQ(g_pMissionEditor, nullptr);
  EXPECT_EQ(sistema.NumAbiertos(), 0);
}

TEST_F(VentanaEditor, TheGameViewsDrawingGoesToTheActiveDialogInEveryViewer) {
  struct Contador : DlgPrueba {
    using DlgPrueba::DlgPrueba;
    // Counts its calls, so the test sees both that the active dialog was asked to draw and how
    // often.
    int32_t DrawOverlay() override { return ++dibujos; }
    int dibujos = 0;
  };
  MissionEditor* e = Editor();
  auto* c = new Contador(nullptr, nullptr);
  CEditorDlg::Open(c, nullptr);
  GEContextoGrafico uno, dos;
  e->OnGameDraw(uno, nullptr, 0, 0);
  e->OnGameDraw(dos, nullptr, 1, 0);
  // One call for each of the two viewers, each with its own graphics context.
  EXPECT_EQ(c->dibujos, 2);
  e->SetViewScenario("CASA");
  EXPECT_STREQ(e->GetCurrentScenario(), "CASA");
  e->SetViewCamera(3, 0x40000000u, 0);
  // A full turn is 2 to the 32nd, so 0x40000000 is a quarter of it: 90 degrees.
  EXPECT_FLOAT_EQ(e->GetViewRotation(), 90.0f);
}

TEST_F(VentanaEditor, HoldingCtrlLIMOpensOneCollisionToolAndAfterItClosesTheKeysOpenItAgain) {
  // Injected keys need a window to arrive at, and they count as held only after the messages are
  // pumped.
  auto ventana = platform::Window::create(platform::WindowDesc{"teclas", 64, 48, false});
  ASSERT_TRUE(ventana) << platform::Window::last_error();
  platform::set_window_proc(*ventana, [](const platform::Message&) -> int64_t { return 0; });
  MissionEditor* e = Editor();
  for (int vk : {platform::vk::CONTROL, int('L'), int('I'), int('M')}) platform::inject::key(*ventana, vk, true);
  platform::pump_messages(*ventana);
  // Several frames pass with the keys held, and still only one tool may open.
  for (int f = 0; f < 5; ++f) e->GameRun();
  EXPECT_TRUE(g_bColisionToolOpen);
  EXPECT_EQ(e->GetShownCount(), 3) << "the editor and the tool twice";
  CEditorDlg* herramienta = e->GetActiveDialog();
  ASSERT_NE(herramienta, e);
  // The tool stands on the stack twice, so closing it has to remove both entries or the editor
  // would not become active again.
  dlg::Press(herramienta->GetHandle(), IDCANCEL);
  sistema.Run();
  EXPECT_FALSE(g_bColisionToolOpen);
  EXPECT_EQ(e->GetShownCount(), 1) << "both entries went";
  e->GameRun();
  EXPECT_TRUE(g_bColisionToolOpen) << "again while the keys are held";
  // The keys are released and the input state reset so that later tests do not find them still
  // held.
  for (int vk : {platform::vk::CONTROL, int('L'), int('I'), int('M')}) platform::inject::key(*ventana, vk, false);
  platform::pump_messages(*ventana);
  platform::set_window_proc(*ventana, {});
  platform::reset_input_state();
}

// --- The pickers ---

TEST_F(VentanaEditor, TheAllyPickerOffersTheTypesNotYetUsedInTableOrder) {
  Editor();
  auto* dueno = new Dueno();
  auto* p = new SelectAllyDlg(dueno);
  // The mission uses none of these types, so all six are offered.
  EXPECT_EQ(Lineas(*p, SelectAllyDlg::ID_COMBO), "FRANCOTIRADOR|LANCHERO|CONDUCTOR|ARTIFICIERO|TAMSIRA|RATERO|");
  EXPECT_TRUE(p->EsVisible()) << "shown at once";
  p->ComboSetCurSel(SelectAllyDlg::ID_COMBO, 2);
  dlg::Press(p->GetHandle(), SelectAllyDlg::ID_OK);
  EXPECT_EQ(dueno->recibido, std::vector<std::string>{"2001 0 CONDUCTOR"});
  EXPECT_FALSE(p->EsVisible());
  // Every type used: it says so and ends.
  for (const char* t : {"FRANCOTIRADOR", "LANCHERO", "CONDUCTOR", "ARTIFICIERO", "TAMSIRA", "RATERO"})
    g_pMissionEditor->ElementTokens().Add(t);
  // With all six tokens added there is nothing left to choose, so the constructor itself reports
  // it and the dialog ends without an Open.
  auto* lleno = new SelectAllyDlg(dueno);
  EXPECT_TRUE(cajas.Shown("La misi\xF3n actual tiene todos los aliados posibles"));
  EXPECT_FALSE(lleno->EsVisible());
  dueno->Termina(IDCANCEL);
}

TEST_F(VentanaEditor, TheElementPickerSendsTheLineWithoutItsIndentOnceByOkOrByADoubleClick) {
  Editor();
  auto* dueno = new Dueno();
  auto* p = new ListaBichosDlg(dueno);
  CEditorDlg::Open(p, nullptr);
  // Sorting keeps LLAVE under its container PUERTA instead of moving it among the top-level names.
  EXPECT_EQ(Lineas(*p, ListaBichosDlg::ID_LISTA), "COMANDO|ESPIA|PUERTA|  LLAVE|") << "sorted";
  dlg::Select(p->GetHandle(), ListaBichosDlg::ID_LISTA, 3);
  dlg::Press(p->GetHandle(), IDOK);
  EXPECT_EQ(dueno->recibido, std::vector<std::string>{"1999 3 LLAVE"});
  EXPECT_FALSE(p->EsVisible());
  auto* q = new ListaBichosDlg(dueno);
  CEditorDlg::Open(q, nullptr);
  dlg::DoubleClick(q->GetHandle(), ListaBichosDlg::ID_LISTA, 1);
  // Two entries after two pickers: neither OK nor the double click reported its choice twice.
  EXPECT_EQ(dueno->recibido.size(), 2u);
  EXPECT_EQ(dueno->recibido.back(), "1999 1 ESPIA");
  EXPECT_FALSE(q->EsVisible());
  dueno->Termina(IDCANCEL);
}

TEST_F(VentanaEditor, TheMacroPickerNeverOffersTheThreeWindowAndTransferMacros) {
  for (const char* f : {"DATA/MACROS/PISTOLA.MAC", "DATA/MACROS/TRANSFER.MAC", "DATA/MACROS/VENTANA.MAC",
                        "DATA/MACROS/VENTANA_INTERIOR.MAC", "DATA/MACROS/ARBOL.MAC"})
    dir.write(f, "x");
  auto* dueno = new Dueno();
  auto* p = new ListaMacrosDlg(dueno);
  CEditorDlg::Open(p, nullptr);
  EXPECT_EQ(Lineas(*p, ListaMacrosDlg::ID_LISTA), "ARBOL|PISTOLA|");
  // Clears the selection, so OK has nothing to send and the dialog must stay open.
  p->ListSetCurSel(ListaMacrosDlg::ID_LISTA, -1);
  dlg::Press(p->GetHandle(), ListaMacrosDlg::ID_OK);
  EXPECT_TRUE(p->EsVisible()) << "nothing chosen: it stays";
  dlg::DoubleClick(p->GetHandle(), ListaMacrosDlg::ID_LISTA, 1);
  EXPECT_EQ(dueno->recibido, std::vector<std::string>{"2000 1 PISTOLA"});
  EXPECT_FALSE(p->EsVisible());
  dueno->Termina(IDCANCEL);
}

TEST_F(VentanaEditor, TheMissionPickerListsFoldersAndTheirMissionsAndOnlyADoubleClickLoads) {
  MissionEditor* e = Editor();
  auto* p = new LoadMissionDlg(e);
  CEditorDlg::Open(p, nullptr);
  EXPECT_EQ(Lineas(*p, LoadMissionDlg::ID_CARPETAS), "M01|M02|") << "without the listing's own two";
  // The second list stays empty until a folder is selected.
  EXPECT_EQ(Lineas(*p, LoadMissionDlg::ID_MISIONES), "");
  dlg::Select(p->GetHandle(), LoadMissionDlg::ID_CARPETAS, 0);
  EXPECT_EQ(Lineas(*p, LoadMissionDlg::ID_MISIONES), "M01|OTRA|");
  dlg::Select(p->GetHandle(), LoadMissionDlg::ID_CARPETAS, 1);
  EXPECT_EQ(Lineas(*p, LoadMissionDlg::ID_MISIONES), "M02|") << "the list replaced";
  dlg::Select(p->GetHandle(), LoadMissionDlg::ID_MISIONES, 0);
  // A folder and a mission are both selected, yet the caption still names M01 afterwards.
  dlg::Press(p->GetHandle(), IDOK);
  EXPECT_EQ(e->Titulo(), "M01") << "OK loads nothing";
  auto* q = new LoadMissionDlg(e);
  CEditorDlg::Open(q, nullptr);
  dlg::Select(q->GetHandle(), LoadMissionDlg::ID_CARPETAS, 1);
  dlg::DoubleClick(q->GetHandle(), LoadMissionDlg::ID_MISIONES, 0);
  EXPECT_EQ(e->Titulo(), "M02");
  // The chosen folder and the mission name build the path, with backslashes and the extension
  // added.
  EXPECT_EQ(e->GetEditorDocument().GetPath(), "DATA\\MISIONES\\M02\\M02.mis");
  EXPECT_FALSE(q->EsVisible());
}

}  // namespace VELTA_UNICO
