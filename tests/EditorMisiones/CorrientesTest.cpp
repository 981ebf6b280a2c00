// The currents editor's segments and zone currents over a plan view (viewer pixel (x, y)), and the
// point current of a zone with its checks, on a document of the dialog tests' fixture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "DialogoPrueba.h"
#include "EditorMisiones/DialogosCorrientes.h"
#include "EditorMisiones/EdicionCorrientes.h"
#include "EditorMisiones/EditorTreeFile.h"

namespace VELTA_UNICO {

namespace {

namespace dlg = test_support::dialogs;

// World and viewer share coordinates here: one pixel is one world unit, z is dropped on the way
// out and taken from the argument on the way back. Pick distances in the tests can therefore be
// read straight from the numbers. The ground query answers false, so no height comes from it.
struct EntornoPlano final : EntornoFachadas {
  TPunto2F AVisor(const TVector3& p) const override { return {p.x, p.y}; }
  TVector3 PantallaAMundo(const TPunto2F& s, float z) const override { return {s.x, s.y, z}; }
  bool Suelo(int32_t, const TVector3&, float&) const override { return false; }
};

// World, viewer and camera positions all get the same (x, y), and the cursor counts as over a
// sector. A press is a call to OnLeftDown; bIzq is only the held-button state, which matters to
// OnMouseMove when dragging.
CursorFachadas En(float x, float y, bool bCtrl = false, bool bIzq = false) {
  CursorFachadas c;
  c.vMundo = {x, y, 0};
  c.vVisor = c.vCamara = {x, y};
  c.bSector = true;
  c.bCtrl = bCtrl;
  c.bIzquierdo = bIzq;
  return c;
}

// The written text with every run of blanks and line ends as one blank.
std::string Plano(const std::unique_ptr<EditorNode>& n) {
  std::string s;
  for (char c : WriteEditorTree(*n)) {
    // A blank is added only after a non-blank, so leading ones vanish and a trailing run would
    // leave one.
    if (c != ' ' && c != '\r' && c != '\n') s += c;
    else if (!s.empty() && s.back() != ' ') s += ' ';
  }
  return s;
}

}  // namespace

TEST(EdicionCorrientes, TwoPressesMakeASegmentOfSpeedOneAndCtrlContinuesFromTheLastPoint) {
  EdicionCorrientes c;
  EXPECT_EQ(Plano(c.GuardaLineas()), "( )");
  EXPECT_EQ(Plano(c.GuardaZonas()), "( )");
  c.OnLeftDown(En(10, 10));
  EXPECT_TRUE(c.Pendiente());
  c.OnLeftDown(En(100, 10));
  ASSERT_EQ(c.Segmentos().size(), 1u);
  EXPECT_FALSE(c.Pendiente());
  // Without CTRL this press is the first point of a new segment, so Pendiente() is true again and
  // the count stays at one.
  c.OnLeftDown(En(100, 100));
  EXPECT_TRUE(c.Pendiente()) << "a third press starts another segment";
  EXPECT_EQ(c.Segmentos().size(), 1u);
  EdicionCorrientes d;
  d.OnLeftDown(En(10, 10));
  d.OnLeftDown(En(100, 10));
  // One press is enough here, because the new segment takes (100, 10), the end of the previous
  // one, as its first point.
  d.OnLeftDown(En(100, 100, true));
  ASSERT_EQ(d.Segmentos().size(), 2u) << "with CTRL it continues";
  EXPECT_EQ(d.Segmentos()[1].p0.x, 100);
  EXPECT_EQ(Plano(d.GuardaLineas()),
            "( [ .P0 ( 10.000000 10.000000 0.000000 ) .P1 ( 100.000000 10.000000 0.000000 ) .VEL 1 ] [ .P0 ( 100.000000 "
            "10.000000 0.000000 ) .P1 ( 100.000000 100.000000 0.000000 ) .VEL 1 ] )");
}

TEST(EdicionCorrientes, PickingDragsAnEndTheWheelKeepsTheSpeedWithinOneToThreeAndDelRemovesTheSegment) {
  EntornoPlano e;
  // Both segments are 100 long, at y 0 and y 50, so (50, 50 * k) lies on segment k and 50 pixels
  // from its ends, too far to pick an end instead.
  const auto b = ReadEditorTree("[ .LINEAS ( [ .P0 ( 0 0 0 ) .P1 ( 100 0 0 ) .VEL 2.5 ] [ .P0 ( 0 50 0 ) .P1 ( 100 50 0 ) .VEL 1 ] ) ]");
  EdicionCorrientes c;
  c.Carga(*b);
  // Speed before -> steps -> speed after.
  struct Caso {
    int32_t iSegmento;
    int32_t iPasos;
    // The cases share one editor and build on each other: segment 1 goes from 1 to 1, 1, 2, 3 and
    // 3, held at both limits. Segment 0 starts at 2.5, and one step takes it to 3.5 without a cut
    // to 3.
    float fTras;
  } casos[] = {{1, -1, 1}, {1, 0, 1}, {1, 1, 2}, {1, 1, 3}, {1, 1, 3}, {0, 1, 3.5f}};
  for (const Caso& k : casos) {
    // The move comes first because the wheel acts on the segment the cursor last picked.
    c.OnMouseMove(En(50, k.iSegmento * 50.0f), e);
    ASSERT_EQ(c.SegmentoElegido(), k.iSegmento);
    c.OnWheel(k.iPasos);
    EXPECT_EQ(c.Segmentos()[size_t(k.iSegmento)].fVel, k.fTras);
  }
  EXPECT_NE(Plano(c.GuardaLineas()).find("100.000000 0.000000 0.000000 ) .VEL 3 ]"), std::string::npos) << "3.5 is written 3";
  // An end within 10 pixels is picked before its segment, and dragged while the button is held.
  c.OnMouseMove(En(96, 3), e);
  // (96, 3) is 5 pixels from the end at (100, 0) and 3 from the segment itself, so both are in
  // reach and the end wins. Index 1 is p1.
  EXPECT_EQ(c.ExtremoElegido(), 1);
  c.OnLeftDown(En(96, 3));
  EXPECT_FALSE(c.Pendiente()) << "a press on an end starts nothing";
  c.OnMouseMove(En(120, 20, false, true), e);
  EXPECT_EQ(c.Segmentos()[0].p1.x, 120);
  c.OnKeyDown(EdicionCorrientes::TECLA_SUPR);
  EXPECT_EQ(c.Segmentos().size(), 2u) << "an end alone is not deleted";
  // (50, 51) is 1 pixel from segment 1 and far from its ends, so a whole segment is picked and Del
  // has something to remove.
  c.OnMouseMove(En(50, 51), e);
  c.OnKeyDown(EdicionCorrientes::TECLA_SUPR);
  EXPECT_EQ(c.Segmentos().size(), 1u);
}

TEST(EdicionCorrientes, ZoneCurrentsAreChosenByTypeAndWhatTheEditorCannotEditIsWrittenBackAsRead) {
  // One zone for each way of reading: a current type the dialog does not know, no current at all,
  // and a point current that becomes a record.
  const auto b = ReadEditorTree(
      "[ .ZONAS ( [ .ZONA LAGO .CORRIENTE ( REMOLINO [ .RADIO 4 ] ) ] [ .ZONA SIN_TIPO ]"
      " [ .ZONA RIO .CORRIENTE ( DESDE_PUNTO [ .XYZ ( 1 2 3 ) .VEL 2 ] ) ] ) ]");
  EdicionCorrientes c;
  c.Carga(*b);
  EXPECT_FALSE(c.Registro("LAGO")) << "an unknown type is no record the dialog edits";
  ASSERT_TRUE(c.Registro("RIO"));
  EXPECT_EQ(c.Registro("RIO")->fVel, 2);
  c.FijaTipo("PUENTE", ZonaCorriente::DESDE_PUNTO);
  // Type 0 takes the current away, and RIO then leaves the saved list altogether instead of
  // staying as an empty entry.
  c.FijaTipo("RIO", 0);
  EXPECT_EQ(Plano(c.GuardaZonas()),
            "( [ .ZONA LAGO .CORRIENTE ( REMOLINO [ .RADIO 4 ] ) ] [ .ZONA SIN_TIPO ] [ .ZONA PUENTE .CORRIENTE ( DESDE_PUNTO [ "
            ".XYZ ( 0.000000 0.000000 0.000000 ) .VEL 0 ] ) ] )");
  // Choosing a type for a zone kept as read replaces it.
  c.FijaTipo("LAGO", ZonaCorriente::DESDE_PUNTO);
  EXPECT_EQ(Plano(c.GuardaZonas()).find("REMOLINO"), std::string::npos);
  ASSERT_TRUE(c.Registro("LAGO"));
}

class CorrientesDialogo : public dialogo_prueba::DialogoEditor {};

TEST_F(CorrientesDialogo, ThePointCurrentChecksItsSpeedTruncatesItOnOpeningAndCancelRestoresIt) {
  // The scenario has no CORRIENTES key, so the one compared at the end was made by the currents
  // dialog's OK.
  raiz = "[ .ESCENARIO [ .NOMBRE PATIO ] ]";
  Carga();
  CurrentsDialog* c = AbreCorrientes(nullptr, doc, *Nodo({"ESCENARIO"}), -1);
  ASSERT_TRUE(c);
  c->Edicion().FijaTipo("PUENTE", ZonaCorriente::DESDE_PUNTO);
  // A reference to the editor's own record: what is typed in the dialog shows in it at once,
  // before OK.
  ZonaCorriente& z = *c->Edicion().Registro("PUENTE");
  auto* p = new ZonePointCurrentDialog(z, *c);
  p->SetParentDlg(c);
  CEditorDlg::Open(p, nullptr);
  const auto texto = [&](int32_t id) {
    char sz[64] = {};
    p->GetText(id, sz, sizeof sz);
    return std::string(sz);
  };
  EXPECT_EQ(texto(ZonePointCurrentDialog::ID_PUNTO), "0 0 0");
  EXPECT_EQ(texto(ZonePointCurrentDialog::ID_VELOCIDAD), "0");
  dlg::Press(p->GetHandle(), IDOK);
  EXPECT_TRUE(cajas.Shown("Error|El rango de la velocidad debe oscilar entre 1-3"));
  EXPECT_TRUE(p->EsVisible()) << "refused";
  // Typed speeds: each check against 1-3.
  for (const auto& [t, bVale] : {std::pair{"4", false}, std::pair{"3", true}}) {
    dlg::Type(p->GetHandle(), ZonePointCurrentDialog::ID_VELOCIDAD, t);
    // The typed value reaches the record before it is checked, so 4 is stored although Validate()
    // refuses it. That is why Cancel has to restore.
    EXPECT_EQ(z.fVel, float(std::atoi(t)));
    EXPECT_EQ(p->Validate(), bVale) << t;
  }
  // The value restored is the one from the opening, 0, not the last accepted text, 3.
  dlg::Press(p->GetHandle(), IDCANCEL);
  EXPECT_EQ(z.fVel, 0) << "Cancel restores the speed";
  // A speed with a fraction is truncated as soon as the dialog opens; Cancel gives it back.
  z.fVel = 2.5f;
  auto* q = new ZonePointCurrentDialog(z, *c);
  q->SetParentDlg(c);
  CEditorDlg::Open(q, nullptr);
  EXPECT_EQ(z.fVel, 2);
  dlg::Press(q->GetHandle(), IDCANCEL);
  EXPECT_EQ(z.fVel, 2.5f);
  // The record holds 2.5 again at this point; the writer drops the fraction, hence .VEL 2 in the
  // saved text.
  dlg::Press(c->GetHandle(), IDOK);
  EXPECT_EQ(Plano(Nodo({"ESCENARIO"})->GetByKey("CORRIENTES")->Clone()),
            "[ .LINEAS ( ) .ZONAS ( [ .ZONA PUENTE .CORRIENTE ( DESDE_PUNTO [ .XYZ ( 0.000000 0.000000 0.000000 ) .VEL 2 ] ) ] ) ]");
}

}  // namespace VELTA_UNICO
