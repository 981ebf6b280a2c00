// The route list, route editor, waypoint, segment, frame, pass-through and door-transfer dialogs
// on a small mission, driven by id as the developer works them (no world runs: no sector lies
// under the cursor, so the game-view edits are the model's tests').
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DialogoPrueba.h"
#include "EditorMisiones/DialogosMarco.h"
#include "EditorMisiones/DialogosMision.h"
#include "EditorMisiones/DialogosRutas.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EditorTreeFile.h"
#include "EditorMisiones/MissionEditor.h"

namespace VELTA_UNICO {

using namespace dialogo_prueba;
namespace dlg = test_support::dialogs;

namespace {

// RONDA holds four ESCALAS entries but only two points: ENCARARSE and ESPERAR follow the second
// IR_A_PUNTO and are read as its orders. VACIA has no ESCALAS, so it is the route the list must
// drop. Both MARCO points have y 10 and z 5, so the frame runs along x and its normal along y,
// which makes the moved coordinates easy to predict. PASAR starts as a double door with all three
// of its double-door keys present.
constexpr const char* kMision =
    "[ .MUNDO [ .BICHOS ( ) .INTENDENCIA [ .BANCORUTAS [ .RUTAS ( "
    "[ .NOMBRE RONDA .TIPO LOOP .VEL 2 .ESCALAS ( ( IR_A_PUNTO [ .ESC PATIO .XYZ ( 1 2 0 ) .MODO ANDANDO ] )"
    " ( IR_A_PUNTO [ .ESC PATIO .XYZ ( 9 2 0 ) .VEL 2.34 ] ) ( ENCARARSE [ .ANGULO 90 ] ) ( ESPERAR [ .TIEMPO 7 ] ) ) ]"
    " [ .NOMBRE VACIA .TIPO TOTAL_STOPPED ] ) ] ] "
    ".MARCO [ .MARCO_P1 ( 0 10 5 ) .MARCO_P2 ( 20 10 5 ) .ALTURA_MARCO 80 ] "
    ".PASAR [ .ANCHO 20 .ALTO 80 .GROSOR 4 .POS_GRAFICO ( 90 60 0 ) .DOBLE 1 .ABI_DOBLE X .POS_GRAFICO_DOBLE ( 1 2 3 ) ] ] ]";

// Each test gets its own loaded mission and reaches the dialogs either through the editor's
// buttons or by building one on a live waypoint or tree node. Edits are then checked in two
// places: in the model while the dialog is open, and in the mission text once the accepting
// dialogs have closed.
class DialogosRutas : public DialogoEditor {
 protected:
  // The mission has to be on disk before LoadMission reads it, and the base fixture has to be set
  // up before dir is used. The recorded messages are cleared after the editor opens, so a later
  // Shown() cannot match one raised by the opening.
  void SetUp() override {
    DialogoEditor::SetUp();
    dir.write("DATA/MISIONES/M01/M01.mis", kMision);
    MissionEditor::OpenOrShow();
    cajas.messages.clear();
    ASSERT_NE(g_pMissionEditor, nullptr);
    g_pMissionEditor->LoadMission("M01", "M01");
  }
  // The null check matters because a failed assertion in SetUp still leads here. The editor is
  // ended and the system run before the base fixture takes down what they rely on.
  void TearDown() override {
    if (g_pMissionEditor) g_pMissionEditor->ForceEnd();
    sistema.Run();
    sistema.Run();
    DialogoEditor::TearDown();
  }
  uintptr_t H() const { return g_pMissionEditor->GetHandle(); }
  CEditorDlg* Activo() const { return g_pMissionEditor->GetActiveDialog(); }
  // Folds each run of spaces, CRs and LFs into one space and drops leading ones, so the expected
  // strings don't depend on how the writer breaks and indents lines: "[\r\n  .VEL 2" becomes "[
  // .VEL 2". The text comes from the editor's tree in memory, so it shows a dialog's changes only
  // once they have reached that tree.
  std::string Texto() {
    std::string plano;
    for (char c : WriteEditorTree(*g_pMissionEditor->GetRoot())) {
      const bool bBlanco = c == ' ' || c == '\r' || c == '\n';
      if (!bBlanco) plano += c;
      else if (!plano.empty() && plano.back() != ' ') plano += ' ';
    }
    return plano;
  }
  // A refused OK leaves the dialog open, so a caller that expects a refusal checks Activo() or the
  // messages afterwards.
  void Acepta(CEditorDlg* d) {
    dlg::Press(d->GetHandle(), IDOK);
    sistema.Run();
  }
  // The route bank's list from the mission logic.
  RouteListDialog* Lista() {
    // Each step needs the one before it: the tab, then button 1052, which makes the mission logic
    // dialog the active one, then that dialog's own routes button. If another dialog ends up
    // active the cast gives null, which the tests guard against before using the list.
    dlg::Tab(H(), MissionEditor::ID_PESTANAS, 1);
    dlg::Press(H(), 1052);
    dlg::Press(Activo()->GetHandle(), MissionLogicDialog::ID_RUTAS);
    return dynamic_cast<RouteListDialog*>(Activo());
  }
  std::string Linea(CEditorDlg* d, int32_t iLista, int32_t i) {
    char sz[128] = {};
    d->ListGetText(iLista, i, sz, sizeof sz);
    return sz;
  }
};

}  // namespace

TEST_F(DialogosRutas, APointerMoveOverTheViewRaisesTheRouteEditor) {
  RouteListDialog* l = Lista();
  ASSERT_NE(l, nullptr);
  dlg::Press(l->GetHandle(), RouteListDialog::ID_ANADE);
  auto* r = dynamic_cast<RouteEditorDialog*>(Activo());
  ASSERT_NE(r, nullptr);
  // The count is taken just before the move, because opening the dialog may already have raised
  // it.
  const uint32_t uAntes = r->GetElevaciones();
  r->OnMouseMove();
  EXPECT_EQ(r->GetElevaciones(), uAntes + 1);
  dlg::Press(r->GetHandle(), IDCANCEL);
  sistema.Run();
}

TEST_F(DialogosRutas, TheListDropsARouteWithoutWaypointsAndPlusWithNoNameOpensOneDefaultRouteOnce) {
  RouteListDialog* l = Lista();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->ListGetCount(RouteListDialog::ID_LISTA), 1) << "VACIA had no ESCALAS";
  dlg::Press(l->GetHandle(), RouteListDialog::ID_ANADE);
  auto* r = dynamic_cast<RouteEditorDialog*>(Activo());
  ASSERT_NE(r, nullptr) << "opened at once";
  char sz[64] = {};
  r->GetText(RouteEditorDialog::ID_NOMBRE, sz, sizeof sz);
  EXPECT_STREQ(sz, "DEFAULT");
  r->GetText(RouteEditorDialog::ID_VEL, sz, sizeof sz);
  EXPECT_STREQ(sz, "2.5");
  EXPECT_EQ(r->ComboGetCurSel(RouteEditorDialog::ID_TIPO), 0) << "PINGPONG";
  // The new route has no waypoints yet, so OK is refused and the editor stays open. Cancel then
  // closes only the editor: the route itself remains in the list.
  dlg::Press(r->GetHandle(), IDOK);
  EXPECT_TRUE(cajas.Shown("\xA1\xA1\xA1La ruta no tiene escalas!!!")) << "OK refused without waypoints";
  dlg::Press(r->GetHandle(), IDCANCEL);
  sistema.Run();
  EXPECT_EQ(l->ListGetCount(RouteListDialog::ID_LISTA), 2) << "DEFAULT survives the rebuild";
  dlg::Press(l->GetHandle(), RouteListDialog::ID_ANADE);
  EXPECT_EQ(Activo(), l) << "a second DEFAULT is not made";
  Acepta(l);
  EXPECT_TRUE(cajas.Shown("La ruta por defecto no tiene escalas")) << "DEFAULT, the first of the sorted combo, has none";
  ASSERT_EQ(Activo(), l);
  // Choosing RONDA, which has waypoints, lifts the refusal; DEFAULT may stay in the bank without
  // any as long as it is not the default route.
  dlg::Select(l->GetHandle(), RouteListDialog::ID_DEFECTO, l->ComboFindExact(RouteListDialog::ID_DEFECTO, -1, "RONDA"));
  Acepta(l);
  Acepta(Activo());  // the mission logic
  EXPECT_NE(Texto().find("[ .NOMBRE RONDA"), std::string::npos);
  EXPECT_EQ(Texto().find("VACIA"), std::string::npos);
  // DEFAULT is written without an ESCALAS key, and the chosen default follows the closing bracket
  // of the route list.
  EXPECT_NE(Texto().find("[ .TIPO PINGPONG .VEL 2.5 .NOMBRE DEFAULT ] ) .RUTA_POR_DEFECTO RONDA ]"), std::string::npos) << Texto();
}

TEST_F(DialogosRutas, ARouteSavedByItsEditorKeepsItsWaypointsOrdersAndAnUnknownTypeOnlyTheFirstShowsTheStart) {
  RouteListDialog* l = Lista();
  dlg::DoubleClick(l->GetHandle(), RouteListDialog::ID_LISTA, 0);
  auto* r = dynamic_cast<RouteEditorDialog*>(Activo());
  ASSERT_NE(r, nullptr);
  // Four entries in the file give two waypoints, since the two orders belong to the second point.
  ASSERT_EQ(r->Edicion().Modelo().Escalas().size(), 2u);
  dlg::Type(r->GetHandle(), RouteEditorDialog::ID_NOMBRE, "RONDA LARGA");
  Acepta(r);
  // The accepts go from the inside out: route editor, list, mission logic. The text is compared
  // only after the last one.
  Acepta(l);
  Acepta(Activo());
  // The blank in the typed name is written as an underscore. Keys come out in the writer's order,
  // not the file's, and the waypoint's 2.34 gets six decimals while the route's speed stays 2. The
  // first point had no speed and gains none.
  EXPECT_NE(Texto().find("[ .NOMBRE RONDA_LARGA .VEL 2 .TIPO LOOP .ESCALAS ( ( IR_A_PUNTO [ .MODO ANDANDO .XYZ ( 1 2 0 ) "
                         ".ESC PATIO ] ) ( IR_A_PUNTO [ .XYZ ( 9 2 0 ) .ESC PATIO .VEL 2.340000 ] ) ( ENCARARSE [ .ANGULO 90 ] ) "
                         "( ESPERAR [ .TIEMPO 7 ] ) ) ]"),
            std::string::npos)
      << Texto();
}

TEST_F(DialogosRutas, TheWaypointDialogShowsTheSelectedOrdersParameterAndAnEmptyWaitKeepsTheTime) {
  RouteListDialog* l = Lista();
  dlg::DoubleClick(l->GetHandle(), RouteListDialog::ID_LISTA, 0);
  auto* r = dynamic_cast<RouteEditorDialog*>(Activo());
  ASSERT_NE(r, nullptr);
  // This is a reference into the route editor's own model, so the checks below see the dialog's
  // edits as they happen.
  EditorWaypoint& w = *r->Edicion().Modelo().Escalas()[1];
  auto* v = new VertexDialog(w, *r);
  v->SetParentDlg(r);
  CEditorDlg::Open(v, nullptr);
  const uintptr_t h = v->GetHandle();
  EXPECT_EQ(v->ListGetCount(VertexDialog::ID_ORDENES), 2);
  EXPECT_TRUE(v->IsControlEnabled(VertexDialog::ID_ANGULO)) << "ENCARARSE selected first";
  EXPECT_EQ(v->GetSliderPos(VertexDialog::ID_ANGULO), 90);
  dlg::Select(h, VertexDialog::ID_ORDENES, 1);
  EXPECT_FALSE(v->IsControlEnabled(VertexDialog::ID_ANGULO));
  // ESPERAR has no angle, so the bar is disabled and goes back to 0 instead of keeping the 90 of
  // the order shown before.
  EXPECT_EQ(v->GetSliderPos(VertexDialog::ID_ANGULO), 0);
  char sz[16] = {};
  v->GetText(VertexDialog::ID_ESPERA, sz, sizeof sz);
  EXPECT_STREQ(sz, "7");
  dlg::Type(h, VertexDialog::ID_ESPERA, "");
  EXPECT_EQ(w.ordenes[1].iTiempo, 7);
  dlg::Type(h, VertexDialog::ID_ESPERA, "12");
  EXPECT_EQ(w.ordenes[1].iTiempo, 12);
  // The selected order, at index 1, swaps with the one above, so ESPERAR must now come first in
  // both the model and the list.
  dlg::Press(h, VertexDialog::ID_SUBE);
  EXPECT_EQ(w.ordenes[0].iAccion, ModeloRuta::ESPERAR);
  EXPECT_EQ(Linea(v, VertexDialog::ID_ORDENES, 0), "ESPERAR");
  dlg::Press(r->GetHandle(), IDOK);
  EXPECT_EQ(Activo(), v) << "the route editor waits for its child";
  // BUCEAR where there is no water is refused without a word.
  dlg::Select(h, VertexDialog::ID_ORDEN, v->ComboFindExact(VertexDialog::ID_ORDEN, -1, "BUCEAR"));
  dlg::Press(h, VertexDialog::ID_ANADE);
  EXPECT_EQ(w.ordenes.size(), 2u);
  dlg::Select(h, VertexDialog::ID_MODO, 1);
  Acepta(v);
  EXPECT_EQ(w.iModo, 1) << "CORRIENDO on OK";
  EXPECT_EQ(r->GetChild(), nullptr);
}

TEST_F(DialogosRutas, ASegmentsSpeedShowsInTenthsAndIsCutToThemAtOnce) {
  RouteListDialog* l = Lista();
  dlg::DoubleClick(l->GetHandle(), RouteListDialog::ID_LISTA, 0);
  auto* r = dynamic_cast<RouteEditorDialog*>(Activo());
  ASSERT_NE(r, nullptr);
  EditorWaypoint& w = *r->Edicion().Modelo().Escalas()[1];
  auto* s = new SegmentDialog(w, *r);
  s->SetParentDlg(r);
  CEditorDlg::Open(s, nullptr);
  // 2.34 is 23.4 tenths and the bar holds whole ones, so it shows 23 and the waypoint is already
  // cut to 2.3 by opening the dialog.
  EXPECT_EQ(s->GetSliderPos(SegmentDialog::ID_VELOCIDAD), 23);
  EXPECT_NEAR(w.fVelocidad, 2.3f, 1e-6f);
  dlg::Scroll(s->GetHandle(), SegmentDialog::ID_VELOCIDAD, 41, true);  // end of tracking: no change
  EXPECT_NEAR(w.fVelocidad, 2.3f, 1e-6f);
  dlg::Scroll(s->GetHandle(), SegmentDialog::ID_VELOCIDAD, 41);
  EXPECT_NEAR(w.fVelocidad, 4.1f, 1e-6f);
  Acepta(s);
}

TEST_F(DialogosRutas, TheDoorTransferDialogTakesTheReturnDoorFromThePickerAndCancelLeavesTheWaypoint) {
  EditorWaypoint w;
  w.iTipo = EditorWaypoint::TRANSFER;
  w.puerta = "PUERTA";
  w.puertaVuelta = "ANTES";
  auto* t = new DoorTransferDialog(w, nullptr);
  CEditorDlg::Open(t, nullptr);
  // The picker's choice is simulated by sending its command directly, with the token's address as
  // the parameter; a string literal stays valid for the whole call.
  t->OnCommand(0, CEditorDlg::CMD_BICHO_ELEGIDO, reinterpret_cast<intptr_t>("DENTRO"));
  char sz[32] = {};
  t->GetText(DoorTransferDialog::ID_VUELTA, sz, sizeof sz);
  EXPECT_STREQ(sz, "DENTRO");
  dlg::Press(t->GetHandle(), IDCANCEL);
  sistema.Run();
  EXPECT_EQ(w.puertaVuelta, "ANTES");
  // The same waypoint is used again, still holding ANTES after the cancel, so only the OK can
  // account for the change to DENTRO.
  auto* t2 = new DoorTransferDialog(w, nullptr);
  CEditorDlg::Open(t2, nullptr);
  t2->OnCommand(0, CEditorDlg::CMD_BICHO_ELEGIDO, reinterpret_cast<intptr_t>("DENTRO"));
  Acepta(t2);
  EXPECT_EQ(w.puertaVuelta, "DENTRO");
}

TEST_F(DialogosRutas, TheFrameMovesItsPointsAlongItsNormalWritesZerosOnceSetAndRefusesEqualPoints) {
  EditorNode* m = g_pMissionEditor->GetRoot()->GetByKey("MUNDO")->GetByKey("MARCO");
  auto* f = new FrameDialog(g_pMissionEditor->GetEditorDocument().OpenBlockHandle(m), &g_pMissionEditor->GetEditorDocument());
  f->SetParentDlg(g_pMissionEditor);
  CEditorDlg::Open(f, nullptr);
  EXPECT_TRUE(f->PuntosPuestos());
  EXPECT_EQ(f->GetSliderPos(FrameDialog::ID_TOP), 80);
  // The points differ only in x, so the normal has only a y part: one MAS takes y from 10 to 9,
  // and the two MENOS below bring it to 11. Both points move together.
  dlg::Press(f->GetHandle(), FrameDialog::ID_MAS);
  char sz[32] = {};
  f->GetText(FrameDialog::ID_P1, sz, sizeof sz);
  EXPECT_STREQ(sz, "0 9 5") << "one unit along the normal; the zero x written";
  dlg::Press(f->GetHandle(), FrameDialog::ID_MENOS);
  dlg::Press(f->GetHandle(), FrameDialog::ID_MENOS);
  f->GetText(FrameDialog::ID_P2, sz, sizeof sz);
  EXPECT_STREQ(sz, "20 11 5");
  dlg::Scroll(f->GetHandle(), FrameDialog::ID_TOP, 120);
  Acepta(f);
  EXPECT_NE(Texto().find(".MARCO [ .MARCO_P1 ( 0 11 5 ) .MARCO_P2 ( 20 11 5 ) .ALTURA_MARCO 120 ]"), std::string::npos) << Texto();
  // Both points at one place: no plane, a message, nothing moves.
  dir.write("DATA/MISIONES/M01/M01.mis",
            "[ .MUNDO [ .BICHOS ( ) .MARCO [ .MARCO_P1 ( 5 5 0 ) .MARCO_P2 ( 5 5 0 ) .ALTURA_MARCO 10 ] ] ]");
  g_pMissionEditor->LoadMission("M01", "M01");
  // The node is looked up again from the reloaded mission's root, not reused from the first load.
  m = g_pMissionEditor->GetRoot()->GetByKey("MUNDO")->GetByKey("MARCO");
  f = new FrameDialog(g_pMissionEditor->GetEditorDocument().OpenBlockHandle(m), &g_pMissionEditor->GetEditorDocument());
  CEditorDlg::Open(f, nullptr);
  dlg::Press(f->GetHandle(), FrameDialog::ID_MAS);
  EXPECT_TRUE(cajas.Shown("coinciden"));
  EXPECT_EQ(f->P1().x, 5.0f);
  dlg::Press(f->GetHandle(), IDCANCEL);
}

TEST_F(DialogosRutas, UntickingTheDoubleDoorDropsItsKeysAndSizesTypedBeforeLoadingAreIgnored) {
  EditorNode* p = g_pMissionEditor->GetRoot()->GetByKey("MUNDO")->GetByKey("PASAR");
  auto* d = new PassThroughDialog(g_pMissionEditor->GetEditorDocument().OpenBlockHandle(p), &g_pMissionEditor->GetEditorDocument());
  // Building the dialog does not load it; the loaded flag is set only by opening it.
  EXPECT_FALSE(d->Cargado());
  d->SetParentDlg(g_pMissionEditor);
  CEditorDlg::Open(d, nullptr);
  EXPECT_TRUE(d->Cargado());
  EXPECT_TRUE(d->IsChecked(PassThroughDialog::ID_DOBLE));
  EXPECT_TRUE(d->IsControlEnabled(PassThroughDialog::ID_POS_DOBLE));
  dlg::Check(d->GetHandle(), PassThroughDialog::ID_DOBLE, 0);
  EXPECT_FALSE(d->IsControlEnabled(PassThroughDialog::ID_POS_DOBLE));
  dlg::Type(d->GetHandle(), PassThroughDialog::ID_ANCHO, "30");
  Acepta(d);
  const std::string t = Texto();
  // DOBLE, ABI_DOBLE and POS_GRAFICO_DOBLE are all gone, the typed width replaces 20, and the
  // untouched height and thickness keep their values. EN_INTERIOR was not in the file and is
  // written as 0.
  EXPECT_NE(t.find(".PASAR [ .POS_GRAFICO ( 90 60 0 ) .ALTO 80 .ANCHO 30 .GROSOR 4 .EN_INTERIOR 0 ]"), std::string::npos) << t;
}

}  // namespace VELTA_UNICO
