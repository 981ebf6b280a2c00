// The zone dialogs on a parameter block of the dialog tests' fixture, without a running world: the
// element stands at the origin.
#include <gtest/gtest.h>

#include <string>

#include "DialogoPrueba.h"
#include "EditorMisiones/DialogosZonas.h"
#include "EditorMisiones/EditorTreeFile.h"

namespace VELTA_UNICO {

namespace {

namespace dlg = test_support::dialogs;

// Opens a zone dialog on the .Z block of the text in raiz and checks what the dialog writes back
// into it. A test sets raiz, calls Carga, opens the dialog with AbreZona, drives its controls,
// presses IDOK and then reads the block through Z.
class DialogosZonas : public dialogo_prueba::DialogoEditor {
 protected:
  template <class D, class... A>
  D* AbreZona(A... a) {
    // The trailing arguments reach D's constructor after the block handle and the document; the
    // cylinder test passes one, the other two pass none.
    auto* d = new D(doc.OpenBlockHandle(Nodo({"Z"})), &doc, a...);
    CEditorDlg::Open(d, nullptr);
    return d;
  }
  // Folds each run of spaces, CRs and LFs into one space and drops leading ones, so the expected
  // strings don't depend on the writer's line breaks or indentation.
  std::string Z() {
    std::string s;
    for (char c : WriteEditorTree(*Nodo({"Z"}))) {
      if (c != ' ' && c != '\r' && c != '\n') s += c;
      else if (!s.empty() && s.back() != ' ') s += ' ';
    }
    return s;
  }
};

}  // namespace

TEST_F(DialogosZonas, TheCylinderWritesItsFixedPositionWithTheScenarioFirstAndSixDecimals) {
  raiz = "[ .Z [ .RADIO 10 .ALTURA 20 ] ]";
  Carga();
  auto* d = AbreZona<CylinderZoneDialog>(false);
  EXPECT_FALSE(d->IsControlEnabled(ID_ZONA_ORIGEN)) << "not fixed: the element's position";
  dlg::Check(d->GetHandle(), ID_ZONA_FIJA, 1);
  EXPECT_TRUE(d->IsControlEnabled(ID_ZONA_ORIGEN));
  d->SetText(ID_ZONA_ORIGEN, "1 2 3");
  d->SetText(ID_ZONA_ESCENARIO, "PATIO");
  dlg::Press(d->GetHandle(), IDOK);
  EXPECT_EQ(Z(), "[ .RADIO 10 .ALTURA 20 .POSFIJA [ .ESC PATIO .XYZ ( 1.000000 2.000000 3.000000 ) ] ]");
}

TEST_F(DialogosZonas, ThePrismKeepsItsPointsWhenFixedCarriesThemWithTheBaseHeightAndSavesWholeOffsets) {
  raiz = "[ .Z [ .ALTURA 30 .VERTICES ( ( 10.5 0 ) ( 0 10 ) ) ] ]";
  Carga();
  auto* d = AbreZona<PrismZoneDialog>();
  ASSERT_EQ(d->Puntos().size(), 2u);
  dlg::Check(d->GetHandle(), ID_ZONA_FIJA, 1);
  EXPECT_EQ(d->Puntos()[0].x, 10.5f) << "the origin control holds the element's position";
  dlg::Scroll(d->GetHandle(), ID_ZONA_BASE, 5);
  EXPECT_EQ(d->Puntos()[1].z, 5) << "the base height carries the points";
  dlg::Press(d->GetHandle(), IDOK);
  // Point 0 is 10.5 in memory but goes out as 10.000000. The base height 5 is written in .XYZ, and
  // the vertices carry just x and y.
  EXPECT_EQ(Z(), "[ .ALTURA 30 .POSFIJA [ .XYZ ( 0 0 5 ) ] .VERTICES ( ( 10.000000 0.000000 ) ( 0.000000 10.000000 ) ) ]");
}

TEST_F(DialogosZonas, IgualarSetsBothWidthsToTheirIntegerMeanAndKeepsThemTogether) {
  raiz = "[ .Z [ .ANCHDER 3 .ANCHIZQ 4 ] ]";
  Carga();
  auto* d = AbreZona<ExtrudedLineZoneDialog>();
  EXPECT_FALSE(d->IsChecked(ExtrudedLineZoneDialog::ID_IGUALAR));
  dlg::Check(d->GetHandle(), ExtrudedLineZoneDialog::ID_IGUALAR, 1);
  // (3 + 4) / 2 is 3 in integers, so the right width stays and the left one drops from 4 to 3.
  EXPECT_EQ(d->GetSliderPos(ExtrudedLineZoneDialog::ID_ANCHO_DER), 3);
  EXPECT_EQ(d->GetSliderPos(ExtrudedLineZoneDialog::ID_ANCHO_IZQ), 3);
  dlg::Scroll(d->GetHandle(), ExtrudedLineZoneDialog::ID_ANCHO_DER, 10);
  EXPECT_EQ(d->GetSliderPos(ExtrudedLineZoneDialog::ID_ANCHO_IZQ), 10);
  dlg::Press(d->GetHandle(), IDOK);
  const std::string z = Z();
  EXPECT_NE(z.find(".ANCHDER 10"), std::string::npos) << z;
  EXPECT_NE(z.find(".ANCHIZQ 10"), std::string::npos) << z;
}

}  // namespace VELTA_UNICO
