// The small map dialogs on a small mission without a running world: the height slider's notices
// and place, the point list, floating zones, explosion detectors, hittable walls, brother
// transfers and automatic transfers; what each writes back and what it keeps.
#include <gtest/gtest.h>

#include <string>

#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "DialogoPrueba.h"
#include "EditorMisiones/DialogoDeslizadorAltura.h"
#include "EditorMisiones/DialogoListaVectores.h"
#include "EditorMisiones/DialogosDetectoresParedes.h"
#include "EditorMisiones/DialogosTransfers.h"
#include "EditorMisiones/DialogosZonasFlotantes.h"
#include "EditorMisiones/EditorTreeFile.h"
#include "Juego/Armas/DetectorExplosion.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

using namespace dialogo_prueba;
namespace dlg = test_support::dialogs;

namespace {

// The slider's owner: records what it is told.
class Dueno final : public DlgPrueba {
 public:
  // Both base arguments are null: the owner is built with no document block behind it, since the
  // slider test only needs its controls and its notices.
  Dueno() : DlgPrueba(nullptr, nullptr) {}
  int32_t OnCommand(int32_t, int32_t iId, intptr_t lDato) override {
    // Keeps the notices in arrival order and drops every id outside 302 to 304, so a test can
    // compare the whole history as one string. Only 302 carries its value: a move to 70 adds
    // "302:70 ", while 304 adds just "304 ".
    if (iId >= 302 && iId <= 304) avisos += std::to_string(iId) + (iId == 302 ? ":" + std::to_string(lDato) : "") + " ";
    return 1;
  }
  std::string avisos;
};

constexpr const char* kMision =
    "[ .MUNDO [ .PUNTOS ( ( 10 20 30 ) ( 1.5 -2 0 ) ) "
    ".ZONASFLOTANTES ( [ .NOMBRE VIEJA .ESCENARIO PATIO .LISTA_POLYS ( ( ( 180 20 ) ( 180 140 ) ( 240 140 ) ) ) ] "
    "[ .NOMBRE ENTERA .ESCENARIO CASA .TODO_EL_ESCENARIO 1 ] ) "
    ".DETECTORES_EXPlOSION ( [ .TOKEN D1 .POSMUNDO [ .ESC PATIO .XYZ ( 1200 850 12.5 ) ] .RADIO 20 "
    ".ACCION [ .OTRA 1 .METRALLA ( HIERRO ) ] .DESTRUCCIONES_MAPA ( PUENTE ) ] ) "
    ".PAREDES_GOLPEABLES ( [ .NOMBRE PARED .ESCENARIO CASA .BASEIZ ( 150 60 0 ) .BASEDER ( 150 140 0 ) .ALTURA 60 ] ) "
    ".TRANSFERS_HERMANOS ( ( A B ) ) "
    ".AUTOTRANSFERS ( [ .ESC 0 .POS ( 20 20 0 ) .ESCDEST 2 .POSDEST ( 5 5 0 ) .ANGDEST 90 ] ) ] ]";

// Dialogs are created with new and no test deletes them or touches one again after accepting it;
// results are read from the document instead.
class DialogosMapa : public DialogoEditor {
 protected:
  void SetUp() override {
    DialogoEditor::SetUp();
    // The text has to be in raiz before Carga runs. Doing this in SetUp gives each test its own
    // fresh mission, so edits in one cannot reach another.
    raiz = kMision;
    Carga();
  }
  // The result is used without a null check, here and in the helpers below, so the key must be one
  // that kMision holds under .MUNDO.
  EditorNode* Seccion(const char* szClave) { return Nodo({"MUNDO", szClave}); }
  EditorNode* Entrada(const char* szClave, int32_t i) { return Seccion(szClave)->GetChild(i); }
  template <class TDialogo>
  TDialogo* AbreBloque(const char* szClave, int32_t i) {
    // The entry is looked up by position on each call, so a test that reopens a block after
    // accepting it works on the tree as it stands then, not on an old node.
    auto* d = new TDialogo(doc.OpenBlockHandle(Entrada(szClave, i)), &doc);
    CEditorDlg::Open(d, nullptr);
    return d;
  }
  void Acepta(CEditorDlg* d) {
    // The system runs after the press so that whatever closing the dialog leaves pending is
    // finished before the caller reads the document.
    dlg::Press(d->GetHandle(), IDOK);
    sistema.Run();
  }
  std::string Texto(const char* szClave) { return WriteEditorTree(*Seccion(szClave)); }
  // The document's text on one line.
  std::string Plano(const char* szClave) {
    // Each run of spaces and line ends becomes one space and leading ones vanish, so expected
    // texts need not follow the writer's indentation: "(\r\n  ( 10" becomes "( ( 10". Tests that
    // must prove nothing was rewritten compare Texto, where layout counts too.
    std::string plano;
    for (char c : Texto(szClave)) {
      const bool bBlanco = c == ' ' || c == '\r' || c == '\n';
      if (!bBlanco) plano += c;
      else if (!plano.empty() && plano.back() != ' ') plano += ' ';
    }
    return plano;
  }
};

}  // namespace

TEST_F(DialogosMapa, TheHeightSliderStandsUprightBesideItsButtonAndTellsItsOwnerEveryMoveTheFocusLossAndItsEnd) {
  auto* dueno = new Dueno();
  CEditorDlg::Open(dueno, nullptr);
  // A known origin lets the slider's expected place be written as 100 and 50 plus the button's own
  // offsets.
  dueno->SetPosicion(100, 50);
  dueno->SetText(ID_POS, "10 20 30");
  HeightSliderDialog* s = HeightSliderDialog::OpenBeside(*dueno, ID_POS, 0, ID_PICK1);
  ASSERT_NE(s, nullptr);
  const TRectControl r = dueno->GetRectControl(ID_PICK1);
  EXPECT_EQ(s->GetX(), 100 + r.x + HeightSliderDialog::kDesplX);
  // The bottom edge is compared, not the top, so the check holds whatever the slider's height.
  EXPECT_EQ(s->GetY() + s->GetAlto(), 50 + r.y + HeightSliderDialog::kDesplAbajo) << "its bottom 15 below the button's top";
  // Without this flag the loop would pass silently if the slider were not among the collected
  // dialogs.
  bool bVisto = false;
  for (const auto& v : platform::dialogs::collect()) {
    if (v.handle != s->GetHandle()) continue;
    bVisto = true;
    EXPECT_TRUE(v.topmost);
    ASSERT_NE(dlg::Control(v, HeightSliderDialog::ID_BARRA), nullptr);
    EXPECT_TRUE(dlg::Control(v, HeightSliderDialog::ID_BARRA)->vertical);
  }
  EXPECT_TRUE(bVisto);
  EXPECT_TRUE(dueno->EsVisible()) << "the owner stays shown";
  // No sector under the point: the bar keeps its 0 to 100; the top is the highest height.
  dlg::Scroll(s->GetHandle(), HeightSliderDialog::ID_BARRA, 30);
  // The bar counts from its top, so the height told is 100 minus the position: 30 gives 70, and 0
  // gives 100.
  dlg::Scroll(s->GetHandle(), HeightSliderDialog::ID_BARRA, 0, true);
  // Moving the focus to the owner takes it from the slider, which is what brings the 304.
  dlg::Do(dueno->GetHandle(), 0, dlg::ActionKind::focus);
  EXPECT_EQ(dueno->avisos, "302:70 302:100 304 ");
  // The slider gets the focus back so that the last focus change below would count as another loss
  // if it were still listening.
  dlg::Do(s->GetHandle(), 0, dlg::ActionKind::focus);
  CDialogoBase::ProcedimientoEstatico(s->GetUserData(), WM_COMMAND, IDCANCEL, 0);  // as its owner ends it
  dlg::Do(dueno->GetHandle(), 0, dlg::ActionKind::focus);
  EXPECT_EQ(dueno->avisos, "302:70 302:100 304 303 ") << "once ended it tells nothing more";
}

TEST_F(DialogosMapa, ThePointListWritesEachPointBackAsThreeFloatsAndKeepsThemWithoutAClick) {
  auto* d = new Vector3DListDialog(doc.OpenListHandle(Seccion("PUNTOS"), false), &doc, -1);
  CEditorDlg::Open(d, nullptr);
  ASSERT_EQ(d->Points().size(), 2u);
  EXPECT_EQ(d->GetScenario(), -1) << "fixed by the first click";
  // Neither call has a point or sector to act on, so both points must still be there when the
  // dialog is accepted.
  d->OnKeyDown(CEditorDlg::TECLA_SUPR);  // over no point: nothing
  d->OnLeftDown();                        // over no sector: nothing
  Acepta(d);
  // Unlike the zones and detectors below, this list is rewritten even when nothing changed: 10
  // comes back as 10.000000, so the text cannot be compared with the one read.
  EXPECT_EQ(Plano("PUNTOS"), "( ( 10.000000 20.000000 30.000000 ) ( 1.500000 -2.000000 0.000000 ) )");
}

TEST_F(DialogosMapa, AnOlderZoneAcceptedUnchangedStaysAsReadAndChangedGetsItsKindAndThreeNumberVertices) {
  test_support::LogCapture log;
  const std::string antes = Texto("ZONASFLOTANTES");
  auto* d = AbreBloque<FloatingZoneDialog>("ZONASFLOTANTES", 0);
  EXPECT_EQ(log.count("Cargando una zona flotante antigua. Se asume que es poligonal"), 1u);
  EXPECT_TRUE(d->IsPolygonal());
  ASSERT_EQ(d->Polygons().size(), 1u);
  Acepta(d);
  // Compared with layout included: the assumed kind and the third coordinate must not leak into a
  // zone that nobody edited.
  EXPECT_EQ(Texto("ZONASFLOTANTES"), antes);
  d = AbreBloque<FloatingZoneDialog>("ZONASFLOTANTES", 0);
  // One changed field is enough to have the whole block written in the newer form: spaces in the
  // name become underscores, each vertex gains a zero height and the kind is stated.
  dlg::Type(d->GetHandle(), FloatingZoneDialog::ID_NOMBRE, "PUERTA DEL PATIO");
  Acepta(d);
  EXPECT_NE(Plano("ZONASFLOTANTES")
                .find("[ .NOMBRE PUERTA_DEL_PATIO .ESCENARIO PATIO .LISTA_POLYS ( ( ( 180.000000 20.000000 0.000000 ) "
                      "( 180.000000 140.000000 0.000000 ) ( 240.000000 140.000000 0.000000 ) ) ) .TODO_EL_ESCENARIO 0 ]"),
            std::string::npos)
      << Plano("ZONASFLOTANTES");
  // Whole scenario: the polygons go; and back to polygonal with none: an empty list.
  d = AbreBloque<FloatingZoneDialog>("ZONASFLOTANTES", 0);
  dlg::Check(d->GetHandle(), FloatingZoneDialog::ID_TODO, 1);
  // The name can't be edited for a whole scenario, yet the text below shows that the stored one is
  // kept.
  EXPECT_FALSE(d->IsControlEnabled(FloatingZoneDialog::ID_NOMBRE));
  Acepta(d);
  EXPECT_NE(Plano("ZONASFLOTANTES").find("[ .NOMBRE PUERTA_DEL_PATIO .ESCENARIO PATIO .TODO_EL_ESCENARIO 1 ]"),
            std::string::npos)
      << Plano("ZONASFLOTANTES");
  // Rewriting entry 0 leaves the order alone, so ENTERA is still at index 1.
  d = AbreBloque<FloatingZoneDialog>("ZONASFLOTANTES", 1);
  EXPECT_FALSE(d->IsPolygonal());
  dlg::Check(d->GetHandle(), FloatingZoneDialog::ID_POLIGONAL, 1);
  d->OnRightDown();  // nothing under construction: no polygon
  Acepta(d);
  EXPECT_NE(Plano("ZONASFLOTANTES").find("[ .NOMBRE ENTERA .ESCENARIO CASA .LISTA_POLYS ( ) .TODO_EL_ESCENARIO 0 ]"),
            std::string::npos)
      << Plano("ZONASFLOTANTES");
}

TEST_F(DialogosMapa, TheZoneListAddsAPlaceholderZoneDeletesTheSelectedOneAndRefillsWhenItsZoneCloses) {
  auto* l = new SectionListDialog(kListaZonasFlotantes, doc.OpenListHandle(Seccion("ZONASFLOTANTES"), false), &doc);
  CEditorDlg::Open(l, nullptr);
  // In this dialog 1495 is the list, 1103 adds an entry and opens its dialog, and 1104 deletes the
  // selected row.
  EXPECT_EQ(l->ListGetCount(1495), 2);
  dlg::Press(l->GetHandle(), 1103);
  ASSERT_EQ(l->ListGetCount(1495), 3);
  const uintptr_t z = dlg::Handle("Zona Flotante");
  ASSERT_NE(z, 0u);
  // Cancelling the zone's dialog does not take back the entry: it was added before the dialog
  // opened and stays as <Sin_Nombre>.
  dlg::Press(z, IDCANCEL);
  sistema.Run();
  // Row 0 is VIEJA, so ENTERA and the new placeholder must remain, in that order.
  dlg::Select(l->GetHandle(), 1495, 0);
  dlg::Press(l->GetHandle(), 1104);
  Acepta(l);
  EXPECT_NE(Plano("ZONASFLOTANTES").find("( [ .NOMBRE ENTERA .ESCENARIO CASA .TODO_EL_ESCENARIO 1 ] [ .NOMBRE <Sin_Nombre> ] )"),
            std::string::npos)
      << Plano("ZONASFLOTANTES");
}

TEST_F(DialogosMapa, ADetectorsShrapnelGoesIntoItsActionBlockSortedOnceAndItsListsCanBeEmptied) {
  const std::string antes = Texto("DETECTORES_EXPlOSION");
  auto* d = AbreBloque<ExplosionDetectorDialog>("DETECTORES_EXPlOSION", 0);
  char sz[64];
  d->GetText(ExplosionDetectorDialog::ID_POS, sz, sizeof sz);
  EXPECT_STREQ(sz, "1200 850 12.5");
  d->ComboGetText(ExplosionDetectorDialog::ID_INTENSIDAD, d->ComboGetCurSel(ExplosionDetectorDialog::ID_INTENSIDAD), sz, sizeof sz);
  EXPECT_STREQ(sz, "EXPLOSION_MAYOR") << "none read: the first of the sorted list";
  Acepta(d);
  // The combo shows an intensity although none was read, but showing it is not an edit:
  // .INTENSIDAD_DETECCION is written only once something else changes.
  EXPECT_EQ(Texto("DETECTORES_EXPlOSION"), antes) << "accepted unchanged";
  d = AbreBloque<ExplosionDetectorDialog>("DETECTORES_EXPlOSION", 0);
  const uintptr_t h = d->GetHandle();
  // With HIERRO already read, the three presses must give ARCILLA HIERRO MADERA: sorted, and
  // MADERA once.
  for (int k : {2, 0, 2}) {  // MADERA, ARCILLA, MADERA again
    dlg::Select(h, ExplosionDetectorDialog::ID_METRALLAS, k);
    dlg::Press(h, ExplosionDetectorDialog::ID_MAS_METRALLA);
  }
  dlg::Select(h, ExplosionDetectorDialog::ID_DESTRUCCION, 0);
  // PUENTE was the only entry, so .DESTRUCCIONES_MAPA is written as an empty list and not left
  // out.
  dlg::Press(h, ExplosionDetectorDialog::ID_MENOS_DESTRUCCION);
  Acepta(d);
  EXPECT_NE(Plano("DETECTORES_EXPlOSION")
                .find("[ .TOKEN D1 .POSMUNDO [ .ESC PATIO .XYZ ( 1200 850 12.5 ) ] .RADIO 20 .INTENSIDAD_DETECCION "
                      "EXPLOSION_MAYOR .ACCION [ .OTRA 1 .METRALLA ( ARCILLA HIERRO MADERA ) ] .DESTRUCCIONES_MAPA ( ) ]"),
            std::string::npos)
      << Plano("DETECTORES_EXPlOSION");
  // The game's detector reads what was written: every kind of shrapnel, the position.
  CGestorMsb msb;
  // The section is only a list, so it is wrapped in a block under .L to give the parser one root.
  // The temporary string lives until LoadText returns.
  CFicheroMsb* f = msb.LoadText(("[ .L " + Texto("DETECTORES_EXPlOSION") + " ]").c_str());
  ASSERT_NE(f, nullptr);
  DetectorExplosion detector;
  EXPECT_EQ(detector.Init(f->GetRaiz()->GetTagged("L")->GetIndexed(0)), 0);
  // Equality with the three flags joined also proves that no further material was set.
  EXPECT_EQ(detector.m_iMateriales, DetectorExplosion::MADERA | DetectorExplosion::ARCILLA | DetectorExplosion::HIERRO);
  EXPECT_EQ(detector.m_iIntensidad, DetectorExplosion::EXPLOSION_MAYOR);
  EXPECT_FLOAT_EQ(detector.m_vPos.z, 12.5f);
  msb.Close(f);
}

TEST_F(DialogosMapa, AWallNeedsANameAndBothBasesAndItsNameIsOneWord) {
  auto* l = new SectionListDialog(kListaParedes, doc.OpenListHandle(Seccion("PAREDES_GOLPEABLES"), false), &doc);
  CEditorDlg::Open(l, nullptr);
  dlg::Press(l->GetHandle(), 1103);
  const uintptr_t w = dlg::Handle("Pared Golpeable");
  ASSERT_NE(w, 0u);
  // Every field is still empty here, so the press must be refused.
  dlg::Press(w, IDOK);
  EXPECT_TRUE(cajas.Shown("Error|Rellene los campos correctamente"));
  EXPECT_EQ(dlg::Handle("Pared Golpeable"), w) << "refused: the dialog stays";
  dlg::Type(w, HittableWallDialog::ID_NOMBRE, "muro del patio");
  dlg::Type(w, HittableWallDialog::ID_BASE_IZ, "1 2 3");
  dlg::Type(w, HittableWallDialog::ID_BASE_DER, "4 5 6");
  // The height was never typed and does not hold up the acceptance; it is written as 0.
  dlg::Press(w, IDOK);
  sistema.Run();
  Acepta(l);
  EXPECT_NE(Plano("PAREDES_GOLPEABLES").find("[ .NOMBRE muro_del_patio .BASEIZ ( 1 2 3 ) .BASEDER ( 4 5 6 ) .ALTURA 0 ]"),
            std::string::npos)
      << Plano("PAREDES_GOLPEABLES");
}

TEST_F(DialogosMapa, BrotherTransfersPairByClickUndoAndRefuseATransferAlreadyPaired) {
  auto* d = new BrotherTransfersDialog(doc.OpenListHandle(Seccion("TRANSFERS_HERMANOS"), false), &doc);
  // The rows must exist before Open, because opening is what applies the pairs read from the
  // document. The right column gets a blank per row so that both lists share the same indices.
  for (const char* t : {"A", "B", "C", "D"}) {
    d->ListAdd(BrotherTransfersDialog::ID_IZQUIERDA, t);
    d->ListAdd(BrotherTransfersDialog::ID_DERECHA, "");
  }
  CEditorDlg::Open(d, nullptr);
  // Joins both columns by index, so a row missing from only one of them shows up as a shifted
  // pair.
  const auto filas = [&] {
    std::string s;
    for (int i = 0; i < d->ListGetCount(BrotherTransfersDialog::ID_IZQUIERDA); ++i) {
      char a[32] = {}, b[32] = {};
      d->ListGetText(BrotherTransfersDialog::ID_IZQUIERDA, i, a, sizeof a);
      d->ListGetText(BrotherTransfersDialog::ID_DERECHA, i, b, sizeof b);
      s += std::string(a) + "-" + b + " ";
    }
    return s;
  };
  EXPECT_EQ(filas(), "C- D- A-B ") << "the loaded pair moved to one row at the end";
  // ChooseBrother works on the selected row, here C.
  dlg::Select(d->GetHandle(), BrotherTransfersDialog::ID_DERECHA, 0);
  d->ChooseBrother("C");
  EXPECT_EQ(filas(), "C- D- A-B ") << "its own brother: nothing";
  d->ChooseBrother("B");
  // B already belongs to the A-B row. \xE1 is the accented a in a one-byte code page, and the
  // space after it ends the escape.
  EXPECT_TRUE(cajas.Shown("El transfer elegido ya est\xE1 asociado"));
  d->ChooseBrother("D");
  // D's own row goes when it becomes C's brother, so each transfer appears once and A-B moves up
  // to row 1.
  EXPECT_EQ(filas(), "C-D A-B ");
  EXPECT_EQ(d->ListGetCurSel(BrotherTransfersDialog::ID_IZQUIERDA), 0) << "the row stays selected";
  dlg::Select(d->GetHandle(), BrotherTransfersDialog::ID_IZQUIERDA, 1);
  dlg::Press(d->GetHandle(), BrotherTransfersDialog::ID_DESHACER);
  // Undoing splits the pair into two rows with a blank right side, so both can be paired again.
  EXPECT_EQ(filas(), "C-D A- B- ");
  Acepta(d);
  // Rows without a brother are not written, so A and B leave no trace in the section.
  EXPECT_EQ(Plano("TRANSFERS_HERMANOS"), "( ( C D ) )");
}

TEST_F(DialogosMapa, AnAutomaticTransferFromAScenarioWithoutASectorMapIsKeptAsReadAndLetsOkThrough) {
  const std::string antes = Texto("AUTOTRANSFERS");
  auto* d = new AutoTransfersDialog(doc.OpenListHandle(Seccion("AUTOTRANSFERS"), false), &doc);
  CEditorDlg::Open(d, nullptr);
  ASSERT_EQ(d->Transfers().size(), 1u);
  EXPECT_EQ(d->Transfers()[0].iEscOrigen, 0) << "an index of two characters or fewer";
  EXPECT_EQ(d->Transfers()[0].iEscDestino, 2);
  EXPECT_FALSE(d->Transfers()[0].bEditado);
  Acepta(d);
  // The message after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(cajas.messages.empty()) << cajas.messages.front();
  EXPECT_EQ(Texto("AUTOTRANSFERS"), antes);
}

TEST_F(DialogosMapa, ADestinationAngleIsTheWholeDegreesTowardTheMouseInThePlane) {
  struct TCaso {
    TVector3 hacia;
    int32_t iGrados;
  };
  // Height plays no part, as the 5 in the first case shows. The opposite direction gives -180 and
  // not 180, and two equal points give 0. For (-10, -10.2) the angle is about -134.4, and -134 is
  // expected, so rounding down to -135 would fail.
  for (const TCaso& c : {TCaso{{10, 0, 5}, 0}, TCaso{{0, -10, 0}, -90}, TCaso{{-10, 0, 0}, -180}, TCaso{{0, 10, 0}, 90},
                         TCaso{{10, 10, 0}, 45}, TCaso{{-10, -10.2f, 0}, -134}, TCaso{{0, 0, 0}, 0}}) {
    SCOPED_TRACE(testing::Message() << c.hacia.x << " " << c.hacia.y);
    EXPECT_EQ(AutoTransfersDialog::AngleTowards({0, 0, 0}, c.hacia), c.iGrados);
  }
}

}  // namespace VELTA_UNICO
