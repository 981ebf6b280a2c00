// The per-view polygon and the collision polygon over a plan view: viewer pixel = picture point =
// (x, y) of the world.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "EditorMisiones/EdicionZonas.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/EditorTreeFile.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// The projection drops the height, and the way back puts in whichever height is asked for. There
// is never a floor, so a clicked point can only take its height from elsewhere.
struct EntornoPlano final : EntornoFachadas {
  TPunto2F AVisor(const TVector3& p) const override { return {p.x, p.y}; }
  TVector3 PantallaAMundo(const TPunto2F& s, float z) const override { return {s.x, s.y, z}; }
  bool Suelo(int32_t, const TVector3&, float&) const override { return false; }
};

// Viewer marks go into a string in drawing order: C for a square, r or g for a side, F and the
// number of points for a fill. World marks are only counted.
struct Lienzo final : LienzoFachadas {
  void Cuadrado(const TVector3&, int32_t, uint16_t) override { ++cuadrados; }
  void Linea(const TVector3&, const TVector3&, uint16_t) override { ++lineas; }
  void CuadradoVisor(const TPunto2F&, int32_t, uint16_t) override { orden += 'C'; }
  // Any colour other than ROJO is written as g.
  void LineaVisor(const TPunto2F&, const TPunto2F&, uint16_t c) override { orden += c == EdicionFachadas::ROJO ? 'r' : 'g'; }
  void Texto(const TVector3&, uint16_t, const char*) override {}
  void TextoVisor(const TPunto2F&, uint16_t, const char*) override {}
  void Circulo(const TVector3&, float, float, uint16_t) override {}
  void PoligonoVisor(std::span<const TPunto2F> p, uint16_t, uint32_t) override { orden += "F" + std::to_string(p.size()); }
  std::string orden;
  int cuadrados = 0, lineas = 0;
};

TPunto2F Igual(const TPunto2F& p) { return p; }

CursorFachadas En(float x, float y, bool bIzq = false) {
  CursorFachadas c;
  c.vMundo = {x, y, 0};
  c.vVisor = c.vCamara = {x, y};
  c.bSector = true;
  // A move with this set is a drag of the picked point; without it the move only picks.
  c.bIzquierdo = bIzq;
  return c;
}

// Writes the tree and squeezes each run of blanks and line ends into one blank, so the comparisons
// do not depend on the layout of the file.
std::string Plano(const std::unique_ptr<EditorNode>& n) {
  std::string s;
  for (char c : WriteEditorTree(*n)) {
    if (c != ' ' && c != '\r' && c != '\n') s += c;
    else if (!s.empty() && s.back() != ' ') s += ' ';
  }
  return s;
}

}  // namespace

TEST(PoligonosVista, ViewsOfFewerThanThreePointsAreDroppedOthersWrittenInViewOrderAndAnUnknownViewIsSkipped) {
  test_support::LogCapture log;
  const auto b = ReadEditorTree(
      "[ .POLIGONOS ( [ .VISTA 3 .VERTICES ( ( 1 1 ) ( 5 1 ) ( 5 5 ) ) ] [ .VISTA 7 .VERTICES ( ( 0 0 ) ( 1 0 ) ( 1 1 ) ) ]"
      " [ .VISTA 1 .VERTICES ( ( 2.9 3 ) ( 4 4 ) ( 6 7 ) ) ] [ .VERTICES ( ( 0 0 ) ( 9 9 ) ) ] ) ]");
  PoligonosVista p;
  p.Carga(*b);
  EXPECT_EQ(log.count("WAR: [Editor] POLIGONOS: la vista 7"), 1u) << log.text;
  // The two points stay in memory, where they can still be added to; they are left out only on
  // saving.
  EXPECT_EQ(p.Vista(0).size(), 2u) << "a block without VISTA is view 0";
  // 2.9 is cut to 2, not rounded to 3.
  EXPECT_EQ(p.Vista(1)[0].x, 2) << "whole numbers";
  EXPECT_EQ(Plano(p.GuardaPoligonos()),
            "( [ .VISTA 1 .VERTICES ( ( 2 3 ) ( 4 4 ) ( 6 7 ) ) ] [ .VISTA 3 .VERTICES ( ( 1 1 ) ( 5 1 ) ( 5 5 ) ) ] )");
}

TEST(PoligonosVista, APressOnADrawnSideInsertsThereNearTheClosingSideItAppendsAndTheRightButtonFills) {
  PoligonosVista p;
  for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {100.0f, 0.0f}, {100.0f, 100.0f}}) {
    p.OnMouseMove(En(x, y), 2, Igual);
    p.OnLeftDown(En(x, y), 2);
  }
  ASSERT_EQ(p.Vista(2).size(), 3u);
  p.OnMouseMove(En(50, 3), 2, Igual);
  // The number of the side's first point: the new point goes right after it, at index 1.
  EXPECT_EQ(p.Insercion(), 0);
  Lienzo l;
  p.Dibuja(l, 2, Igual);
  // Three points give two drawn sides, since the closing one is left out, and the first is red
  // because the pointer is near it.
  EXPECT_EQ(l.orden, "rgCCC") << "the side to insert into in red, the squares last";
  p.OnLeftDown(En(50, 3), 2);
  ASSERT_EQ(p.Vista(2).size(), 4u);
  EXPECT_EQ(p.Vista(2)[1].x, 50);
  // Beside the closing side (last to first), which is not drawn: appended.
  p.OnMouseMove(En(48, 52), 2, Igual);
  EXPECT_EQ(p.Insercion(), -1);
  p.OnLeftDown(En(48, 52), 2);
  EXPECT_EQ(p.Vista(2).back().x, 48);
  // Dragging a point; a press on a point adds nothing.
  p.OnMouseMove(En(100, 100), 2, Igual);
  // The points are now (0 0), (50 3), (100 0), (100 100) and (48 52), which makes the corner
  // number 3.
  EXPECT_EQ(p.Elegido(), 3);
  p.OnLeftDown(En(100, 100), 2);
  p.OnMouseMove(En(110, 120, true), 2, Igual);
  EXPECT_EQ(p.Vista(2)[3].y, 120);
  EXPECT_EQ(p.Vista(2).size(), 5u);
  // The right button fills the polygon, of any size; the squares stay on top.
  for (int i = 0; i < 40; ++i) p.Vista(2).push_back({float(i), 200});
  p.OnRightDown();
  Lienzo m;
  p.Dibuja(m, 2, Igual);
  EXPECT_EQ(m.orden.substr(0, 3), "F45");
  // "F45" and then 45 squares, with no room for sides: a filled polygon is drawn without them.
  EXPECT_EQ(m.orden.size(), 3u + 45u);
  // DEL removes the point under the cursor from the shown view only.
  p.OnMouseMove(En(0, 0), 2, Igual);
  p.OnKeyDown(EdicionFachadas::TECLA_SUPR, 2);
  EXPECT_EQ(p.Vista(2).size(), 44u);
  EXPECT_TRUE(p.Vista(0).empty());
}

TEST(PoligonoColision, PointsAreSavedInTheTurnedElementsFrameAndReadBackWhereTheyWere) {
  EntornoPlano e;
  // Angle -> the offset saved for a click at P + (10, 0).
  struct Caso {
    float fAngulo;
    const char* szGuardado;
  } casos[] = {{0, "( ( 10.000000 0.000000 ) )"}, {90, "( ( 0.000000 -10.000000 ) )"}, {180, "( ( -10.000000 0.000000 ) )"}};
  const TVector3 p{100, 200, 8};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.fAngulo);
    PoligonoColision c;
    // The frame comes before any point, because clicks take their height from it and saving
    // measures from it. The point is turned back by the angle: at 90 degrees the offset (10 0)
    // becomes (0 -10).
    c.SetMarco(p, k.fAngulo);
    EXPECT_EQ(Plano(c.GuardaVertices()), "( )") << "no points: an empty list";
    c.OnLeftDown(En(110, 200), e);
    ASSERT_EQ(c.Puntos().size(), 1u);
    EXPECT_EQ(c.Puntos()[0].z, 8) << "at the element's height";
    const auto guardado = c.GuardaVertices();
    EXPECT_EQ(Plano(guardado), k.szGuardado);
    PoligonoColision d;
    d.SetMarco(p, k.fAngulo);
    // Reads from the saved tree with the same place and angle, so the turning must cancel out.
    d.Carga(guardado.get());
    ASSERT_EQ(d.Puntos().size(), 1u);
    // Six decimals in the text and the turning in floats leave a small error, so the places are
    // compared with a tolerance.
    EXPECT_NEAR(d.Puntos()[0].x, 110, 1e-4);
    EXPECT_NEAR(d.Puntos()[0].y, 200, 1e-4);
  }
  // Picked points are dragged and deleted; the prism is drawn from two points on.
  PoligonoColision c;
  c.SetMarco(p, 0);
  c.OnLeftDown(En(110, 200), e);
  Lienzo l;
  c.Dibuja(l, 20);
  EXPECT_EQ(l.lineas, 0);
  c.OnLeftDown(En(130, 220), e);
  c.OnMouseMove(En(131, 221), e);
  // The pointer is one unit off the second point on each axis and still picks it; the press and
  // the drag below depend on this pick.
  EXPECT_EQ(c.Elegido(), 1);
  c.OnLeftDown(En(131, 221), e);
  EXPECT_EQ(c.Puntos().size(), 2u) << "a press on a point adds none";
  c.OnMouseMove(En(140, 230, true), e);
  EXPECT_EQ(c.Puntos()[1].x, 140);
  Lienzo m;
  c.Dibuja(m, 20);
  EXPECT_EQ(m.lineas, 8);
  EXPECT_EQ(m.cuadrados, 3) << "two points and the element";
  // The dragged point is still the picked one, so DEL needs no new move.
  c.OnKeyDown(EdicionFachadas::TECLA_SUPR);
  EXPECT_EQ(c.Puntos().size(), 1u);
}

}  // namespace VELTA_UNICO
