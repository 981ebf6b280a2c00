// The dialog base's drawing over the game view, into a small surface through a renderer that
// shows the ground from straight above (world x and y are the viewer's pixels at zoom 1).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "DialogoPrueba.h"
#include "EditorMisiones/MissionEditor.h"
#include "Support/GlobalScope.h"
#include "Support/ArnesEditor.h"
#include "EditorMisiones/DialogosZonas.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/RenderEscena.h"
#include "EngineGrafico/SuperficiePrueba.h"

namespace VELTA_UNICO {

using namespace dialogo_prueba;
namespace fs = std::filesystem;

namespace {

constexpr int32_t W = 96, H = 64;
// 16-bit pixels with 5 bits of red, 6 of green and 5 of blue: 0xF800 is full red, 0x07E0 full
// green and 0xFFE0 both together. None of them is 0, the value the surface is cleared to.
constexpr uint16_t kRojo = 0xF800, kAmarillo = 0xFFE0, kVerde = 0x07E0;

// Lets a test run drawing calls from inside the overlay: DrawEntry reaches DrawOverlay, which
// calls fn. With no fn set it draws nothing.
class DlgDibujo : public CEditorDlg {
 public:
  DlgDibujo() : CEditorDlg("IDD_PRUEBA_EDITOR", nullptr, nullptr) {}
  int32_t DrawOverlay() override {
    if (fn) fn(*this);
    return 0;
  }
  // Runs the dialog's frames without drawing; the dotted lines take their phase from the frame
  // counter this advances.
  void Frames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) Run();
  }
  std::function<void(DlgDibujo&)> fn;
};

class Dibujo : public DialogoEditor {
 protected:
  void SetUp() override {
    DialogoEditor::SetUp();
    ctx.Init(&sup.s);
    sup.llena(0);
    vista.m_Camara.Init(0, 0xC0000000u, {0, 0, 0});
    // Made after the base's SetUp, and ended in TearDown before the base's, so it lives entirely
    // within the fixture's set-up.
    d = new DlgDibujo();
  }
  void TearDown() override {
    d->Termina(IDCANCEL);
    DialogoEditor::TearDown();
  }
  // Clears the surface first, so counts and rows see one drawing only. The function runs before
  // this returns, which is why tests may capture their locals by reference.
  void Dibuja(std::function<void(DlgDibujo&)> fn) {
    sup.llena(0);
    d->fn = std::move(fn);
    d->DrawEntry(ctx, &vista, 1, 0);
  }
  int Cuenta(uint16_t c) {
    int n = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) n += sup.at(x, y) == c;
    return n;
  }
  // The x of every coloured pixel of row y.
  std::string Fila(int y) {
    // Takes any pixel that is not 0, whatever its colour, so it also catches something drawn in an
    // unexpected one.
    std::string s;
    for (int x = 0; x < W; ++x)
      if (sup.at(x, y)) s += std::to_string(x) + " ";
    return s;
  }

  prueba::SuperficiePrueba sup{W, H};
  GEContextoGrafico ctx;
  GERenderEscena vista;
  DlgDibujo* d = nullptr;
};

}  // namespace

TEST_F(Dibujo, DottedLinesDrawADotEveryTenPixelsThatWalksOnePixelAFrame) {
  // From a counter of 7 it runs 3 frames and reaches 10; from 20 it runs a full 10 and reaches 30,
  // still a multiple.
  d->Frames(10 - d->GetFrameCounter() % 10);  // the counter at a multiple of 10
  Dibuja([](DlgDibujo& e) { e.DrawDottedLineScreen({0, 10}, {35, 10}, kVerde); });
  EXPECT_EQ(Cuenta(kVerde), 3 * 2) << "35 pixels: three 2-pixel dots";
  // The first dot is a whole interval from the start, not at x = 0: dots at 10, 20 and 30, each 2
  // pixels wide.
  EXPECT_EQ(Fila(10), "10 11 20 21 30 31 ");
  d->Frames(1);
  Dibuja([](DlgDibujo& e) { e.DrawDottedLineScreen({0, 10}, {35, 10}, kVerde); });
  EXPECT_EQ(Fila(10), "11 12 21 22 31 32 ") << "one pixel on";
  // With the one frame above, 10 in all: the phase is back at 0.
  d->Frames(9);
  Dibuja([](DlgDibujo& e) { e.DrawDottedLineScreen({0, 10}, {35, 10}, kVerde); });
  EXPECT_EQ(Fila(10), "10 11 20 21 30 31 ") << "every 10 frames again";
  Dibuja([](DlgDibujo& e) { e.DrawDottedLineScreen({0, 10}, {9, 10}, kVerde); });
  EXPECT_EQ(Cuenta(kVerde), 0) << "under 10 pixels: none";
}

TEST_F(Dibujo, AnElementMarkerShowsOnlyInTheEditorsScenarioRedWithoutAColour) {
  auto* editor = new MissionEditor();
  // The marker finds the current scenario through this global, so the editor has to be in place
  // before anything is drawn.
  test_support::ScopedGlobal<MissionEditor> conEditor(g_pMissionEditor, editor);
  editor->SetViewScenario("PATIO");
  Dibuja([](DlgDibujo& e) { e.DrawElementMarker({20, 20, 0}, "CASA", kVerde); });
  EXPECT_EQ(Cuenta(kVerde), 0);
  // Colour 0 means red here. The marker is 8 x 8 around the point: from 20 - 4 = 16 to 23 on each
  // axis, 64 pixels.
  Dibuja([](DlgDibujo& e) { e.DrawElementMarker({20, 20, 0}, "PATIO", 0); });
  EXPECT_EQ(Cuenta(kRojo), 64);
  EXPECT_EQ(sup.at(16, 16), kRojo);
  EXPECT_EQ(sup.at(23, 23), kRojo);
  EXPECT_EQ(sup.at(24, 24), 0);
  // From a position and a scenario control.
  d->SetText(ID_POS, "40 30 0");
  // The same 8 x 8 marker read from the controls: its corner is at 40 - 4 = 36 and 30 - 4 = 26.
  d->SetText(ID_ESC, "PATIO");
  Dibuja([](DlgDibujo& e) { e.DrawControlMarker(ID_POS, ID_ESC); });
  EXPECT_EQ(sup.at(36, 26), kRojo);
  editor->Termina(IDCANCEL);
  // The editor goes when the frame is run, not in Termina itself, so the global can be tested only
  // after this.
  sistema.Run();
  EXPECT_EQ(g_pMissionEditor, nullptr) << "the editor's end clears the global";
}

TEST_F(Dibujo, ACircleOfHeightZeroIsOneRingOfFourteenSegments) {
  Dibuja([](DlgDibujo& e) { e.DrawCircle({48, 32, 0}, 20, 0, kVerde); });
  for (int i = 0; i < 14; ++i) {
    const float a = float(i) * 2.0f * 3.14159265f / 14.0f;
    // The corners are cut to whole pixels: i = 0 gives (68, 32), the radius of 20 to the right of
    // the centre.
    const int x = int(48 + 20 * std::cos(a)), y = int(32 + 20 * std::sin(a));
    EXPECT_EQ(sup.at(x, y), kVerde) << i;
  }
  // The centre stays empty: the circle is an outline, not a disc.
  EXPECT_EQ(sup.at(48, 32), 0);
  const int anillo = Cuenta(kVerde);
  // With a height, the ring raised by it and the vertical edges: here the view is from above,
  // so they fall on the same ring.
  Dibuja([](DlgDibujo& e) { e.DrawCircle({48, 32, 0}, 20, 5, kVerde); });
  EXPECT_EQ(Cuenta(kVerde), anillo);
}

TEST_F(Dibujo, AnAngleArrowPointsAlongTheAngleWithItsTipFiftyUnitsOut) {
  Dibuja([](DlgDibujo& e) { e.DrawAngleArrow({10, 30, 0}, 0); });
  // The tip is at 10 + 50 = 60, so the last pixel covered is 59. The base is at 10 + 20 = 30, 5
  // units to each side of the axis: y = 25 and y = 35.
  EXPECT_EQ(sup.at(59, 30), kAmarillo) << "at the tip";
  EXPECT_EQ(sup.at(30, 25), kAmarillo) << "a base corner";
  EXPECT_EQ(sup.at(30, 35), kAmarillo);
  EXPECT_EQ(sup.at(62, 30), 0);
  EXPECT_EQ(sup.at(10, 30), 0) << "it starts 20 units out";
  Dibuja([](DlgDibujo& e) { e.DrawAngleArrow({40, 0, 0}, 90); });
  // The tip narrows to about one pixel around x = 40, and rounding may put it on either side, so
  // both are accepted.
  EXPECT_TRUE(sup.at(39, 49) == kAmarillo || sup.at(40, 49) == kAmarillo) << "90 degrees: along y";
  EXPECT_EQ(Fila(55), "") << "and no further";
}

TEST_F(Dibujo, PicturePointsGoThroughTheViewsOriginAndZoom) {
  // Picture point 10 lands on (10 - 5) * 2 = 10. The square's size is in screen pixels and is not
  // zoomed: size 2 covers 9 and 10, 4 pixels in all.
  vista.m_fOrigenX = 5, vista.m_fOrigenY = 5, vista.m_fZoom = 2;
  Dibuja([](DlgDibujo& e) { e.DrawSquareCam({10, 10}, 2, kRojo); });
  EXPECT_EQ(sup.at(9, 9), kRojo);
  EXPECT_EQ(sup.at(10, 10), kRojo);
  EXPECT_EQ(Cuenta(kRojo), 4);
  Dibuja([](DlgDibujo& e) { e.DrawSquare({10, 10, 0}, 4, kRojo); });
  EXPECT_EQ(sup.at(8, 8), kRojo) << "world points through the renderer: ((10 - 5) * 2)";
}

TEST_F(Dibujo, PointListsStarsAndPolygons) {
  const TVector3 puntos[] = {{10, 10, 0}, {40, 10, 0}, {40, 40, 0}};
  Dibuja([&](DlgDibujo& e) { e.DrawPointList(puntos, kVerde, true); });
  EXPECT_EQ(sup.at(25, 10), kVerde);
  // (25, 25) lies on the side from (40, 40) back to (10, 10), which is drawn only because the list
  // is closed.
  EXPECT_EQ(sup.at(25, 25), kVerde) << "closed back to the first";
  // The mark on (10, 10) reaches from 8 to 12. (12, 12) is also on the closing side, so red there
  // shows that the marks are drawn over the lines.
  EXPECT_EQ(sup.at(12, 12), kRojo) << "a 5 x 5 mark at each point";
  // An empty list must draw nothing, even when asked to close back to a first point it does not
  // have.
  Dibuja([](DlgDibujo& e) { e.DrawPointList({}, kVerde, true); });
  EXPECT_EQ(Cuenta(kVerde) + Cuenta(kRojo), 0);
  Dibuja([](DlgDibujo& e) { e.DrawStar({48, 32, 0}, 4, 5, 20, kVerde, 0); });
  // 48 + 20 = 68: the outer radius to the right of the centre.
  EXPECT_EQ(sup.at(68, 32), kVerde) << "point 0 at the outer radius along x";
  // Counter-clockwise on the screen (the rasterizer's front face).
  const TPunto2F cuadro[] = {{10, 10}, {10, 30}, {30, 30}, {30, 10}};
  Dibuja([&](DlgDibujo& e) { e.DrawPolygonScreen(cuadro, kVerde, 1); });
  // The square is 20 x 20, about 400 pixels, while its outline alone would be near 80: more than
  // 300 means it was filled.
  EXPECT_GT(Cuenta(kVerde), 300);
  Dibuja([&](DlgDibujo& e) { e.DrawPolygonCamReversed(cuadro, kVerde); });
  EXPECT_EQ(Cuenta(kVerde), 0) << "reversed, it faces away";
}

TEST_F(Dibujo, TextsAreDrawnAsTheyStandAndNothingIsDrawnOutsideTheOverlay) {
  // The percent signs must not be taken as a format: there are no arguments for them to read.
  Dibuja([](DlgDibujo& e) { e.DrawTextScreen({2, 2}, kVerde, "%s%n%d"); });
  EXPECT_GT(Cuenta(kVerde), 0);
  sup.llena(0);
  // Called directly and not from DrawOverlay: without a DrawEntry under way, the drawing calls
  // must leave the surface alone.
  d->DrawSquareScreen({10, 10}, 4, kRojo);
  d->DrawText({10, 10, 0}, kRojo, "x");
  EXPECT_EQ(Cuenta(kRojo), 0);
}

// The sphere zone's dialog over the element (its preview at 48, 32): one green ellipse of radius
// 20 across and 15 deep, the picture of a flat cylinder; a golden frame of the overlay as '#' and
// '.', and no second ring inside it.
TEST_F(Dibujo, TheSphereZoneIsOneEllipseOfTheRadiusAcrossAndThreeQuartersOfItDeep) {
  auto* editor = new MissionEditor();
  test_support::ScopedGlobal<MissionEditor> conEditor(g_pMissionEditor, editor);
  // The zone block has only a radius; the place where it is drawn comes from the editor's instance
  // preview, so this has to be set before the drawing.
  editor->SetInstancePreview(true, "ESFERA", {48, 32, 0}, 0, 0);
  raiz = "[ .ZONA [ .RADIO 20 ] ]";
  Carga();
  auto* z = new SphereZoneDialog(doc.OpenBlockHandle(Nodo({"ZONA"})), &doc);
  CEditorDlg::Open(z, nullptr);
  sup.llena(0);
  // Drawn directly and not through Dibuja, which would draw the fixture's own dialog instead of
  // this one.
  z->DrawEntry(ctx, &vista, 1, 0);
  std::string rejilla;
  // The limits start the wrong way round so that the first green pixel sets all four.
  int x0 = W, x1 = -1, y0 = H, y1 = -1;
  for (int y = 0; y < H; ++y, rejilla += '\n')
    for (int x = 0; x < W; ++x) {
      const bool b = sup.at(x, y) == kVerde;
      rejilla += b ? '#' : '.';
      if (b) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  test_support::ExpectGolden(rejilla, fs::path(VELTA_FIXTURE_DIR) / "editor" / "zona_esfera.txt");
  // A radius of 20 gives 2 * 20 = 40 across and 2 * 15 = 30 deep, with a pixel or two allowed for
  // rounding.
  EXPECT_NEAR(x1 - x0, 40, 1) << "across: the radius each side";
  EXPECT_NEAR(y1 - y0, 30, 2) << "deep: three quarters of it";
  // Row 32 passes through the centre: a second ring or a filled shape would add more pixels
  // between the two sides.
  EXPECT_EQ(Fila(32), std::to_string(x0) + " " + std::to_string(x1) + " ") << "one ring: only its two sides on the middle row";
  z->Termina(IDCANCEL);
  editor->Termina(IDCANCEL);
  // Runs the frame that removes both dialogs while conEditor is still in scope.
  sistema.Run();
}

}  // namespace VELTA_UNICO
