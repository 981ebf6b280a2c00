/*
 * Checks the two polygon classes on outlines small enough to work out by hand. CPoligono2D holds
 * plain points and is tested for containment, orientation and transformation; CPoligono2DAristas
 * also keeps a line equation per edge, used for containment and overlap. The helpers Poligono and
 * Aristas build either kind from one list of points, so ExpectInside can demand the same answers
 * from both. Many coordinates are picked to fall exactly on vertices and edges, where a changed
 * comparison such as < for <= would show.
 */
#include "Base/Poligono2D.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace VELTA_UNICO {

namespace {

CPoligono2D Poligono(std::initializer_list<TVector2> puntos) {
  CPoligono2D p;
  p.SetNumPuntos(static_cast<uint32_t>(puntos.size()));
  uint32_t i = 0;
  for (const TVector2& v : puntos) p[i++] = v;
  return p;
}

// CalculaAristas has to come last, since it derives the lines from the points already set. It also
// removes repeated points, so the result may have fewer than were given.
CPoligono2DAristas Aristas(std::initializer_list<TVector2> puntos) {
  CPoligono2DAristas p;
  p.SetNumPuntos(static_cast<uint32_t>(puntos.size()));
  uint32_t i = 0;
  for (const TVector2& v : puntos) p.SetPunto(i++, v.x, v.y);
  p.CalculaAristas();
  return p;
}

struct InsideCase {
  TVector2 punto;
  bool dentro;
};

// Both polygons must come from the same outline. The word edges in a failure message marks the
// CPoligono2DAristas answer.
void ExpectInside(const CPoligono2D& p, const CPoligono2DAristas& a, std::initializer_list<InsideCase> cases) {
  for (const InsideCase& c : cases) {
    EXPECT_EQ(p.PuntoDentro(c.punto), c.dentro) << c.punto.x << "," << c.punto.y;
    EXPECT_EQ(a.PuntoDentro(c.punto), c.dentro) << "edges " << c.punto.x << "," << c.punto.y;
  }
}

TEST(Poligono2D, UnitSquareCountsBottomAndTopEdgesInside) {
  const auto square = {TVector2{0, 0}, TVector2{1, 0}, TVector2{1, 1}, TVector2{0, 1}};
  ExpectInside(Poligono(square), Aristas(square),
               {{{0.5f, 0.5f}, true}, {{1.5f, 0.5f}, false}, {{0.5f, 0.0f}, true}, {{0.5f, 1.0f}, true},
                {{-0.5f, 0.5f}, false}, {{0.5f, 1.5f}, false}});
  // An outline without points contains nothing, not even the origin.
  EXPECT_FALSE(CPoligono2D().PuntoDentro({0, 0}));
  EXPECT_FALSE(CPoligono2DAristas().PuntoDentro({0, 0}));
}

TEST(Poligono2D, RayThroughVerticesCountsOnlyRealCrossings) {
  // The ray from (-5, 0) only touches the lowest vertex: outside for both kinds.
  const auto diamond = {TVector2{-1, 1}, TVector2{0, 0}, TVector2{1, 1}, TVector2{0, 2}};
  // From (-5, 1) the ray meets both side vertices, two crossings, so the point is outside; from
  // (0, 1) only (1, 1) lies ahead, one crossing, so it is inside.
  ExpectInside(Poligono(diamond), Aristas(diamond),
               {{{-5, 0}, false}, {{-5, 2}, false}, {{-5, 1}, false}, {{0, 1}, true}, {{-0.5f, 1}, true}});
  // The ray passes through a vertex where the outline keeps going up: one crossing.
  const auto triangle = {TVector2{0, 0}, TVector2{4, 0}, TVector2{2, 2}, TVector2{1, 1}};
  // From (-3, 1) the ray crosses at the vertex (1, 1) and again at x = 3, which makes two.
  // Counting the vertex once per edge would give three and put the point inside.
  ExpectInside(Poligono(triangle), Aristas(triangle), {{{-3, 1}, false}, {{1.5f, 1}, true}});
  // A horizontal edge on the ray between two rising edges is passed through once.
  const auto step = {TVector2{0, 0}, TVector2{2, 0}, TVector2{2, 1}, TVector2{3, 1}, TVector2{3, 2}, TVector2{0, 2}};
  // From (-1, 1) the left side counts one and the edge from (2, 1) to (3, 1) one more, so the
  // point is outside.
  ExpectInside(Poligono(step), Aristas(step),
               {{{-1, 1}, false}, {{4, 1}, false}, {{1, 1.5f}, true}, {{2.5f, 0.5f}, false}, {{1, 0.5f}, true}});
  // A plateau at the ray's height where the outline turns back: no crossing.
  const auto hat = {TVector2{0, 0}, TVector2{4, 0}, TVector2{3, 1}, TVector2{1, 1}};
  ExpectInside(Poligono(hat), Aristas(hat), {{{-2, 1}, false}, {{-2, 0.5f}, false}, {{2, 0.5f}, true}});
}

TEST(Poligono2D, ConvexTurnAndOrientation) {
  CPoligono2D ccw = Poligono({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // The sign gives the direction, positive for counter-clockwise with y up and negative for
  // clockwise; 0 means that the outline is not convex.
  EXPECT_GT(ccw.GiroConvexo(), 0.0f);
  CPoligono2D cw = Poligono({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  EXPECT_LT(cw.GiroConvexo(), 0.0f);
  EXPECT_TRUE(cw.OrientaPositivo());
  EXPECT_GT(cw.GiroConvexo(), 0.0f);
  // The order of the points is reversed as a whole, so the former last point, (1, 0), comes first.
  EXPECT_EQ(cw[0].x, 1.0f);  // reversed
  EXPECT_EQ(cw[0].y, 0.0f);
  EXPECT_TRUE(cw.OrientaNegativo());
  EXPECT_LT(cw.GiroConvexo(), 0.0f);

  const std::vector<TVector2> concave = {{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}, {0, 2}};
  CPoligono2D c = Poligono({concave[0], concave[1], concave[2], concave[3], concave[4]});
  EXPECT_EQ(c.GiroConvexo(), 0.0f);
  // With no convex direction to start from, both calls refuse and leave the points in their order.
  EXPECT_FALSE(c.OrientaPositivo());
  EXPECT_FALSE(c.OrientaNegativo());
  for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(c[i].x, concave[i].x);
  // A self-crossing outline whose turns all agree is not convex either.
  CPoligono2D star = Poligono({{0, 0}, {2, 1}, {4, 0}, {3, 2}, {4, 4}, {2, 3}, {0, 4}, {1, 2}});
  EXPECT_EQ(star.GiroConvexo(), 0.0f);
  CPoligono2D pentagram = Poligono({{0, 3}, {2, -3}, {-3, 1}, {3, 1}, {-2, -3}});
  // The turns all go the same way, with cross products -22, -24, -24, -22 and -24, but the outline
  // goes round twice. Checking the signs alone would take it for convex.
  EXPECT_EQ(pentagram.GiroConvexo(), 0.0f);
  EXPECT_EQ(Poligono({{0, 0}, {1, 1}}).GiroConvexo(), 0.0f);
  EXPECT_EQ(Poligono({{0, 0}, {1, 1}, {2, 2}}).GiroConvexo(), 0.0f);  // collinear
}

TEST(Poligono2D, TransformKeepsItsFormula) {
  CPoligono2D p = Poligono({{1, 2}, {-3, 0.5f}});
  CPoligono2D d;
  d.SetNumPuntos(2);
  // At angle 0 the y axis is flipped before the offset is added: (1, 2) becomes (10 + 1, 20 - 2).
  // The angle is an integer in which 1 << 30 is a quarter turn.
  p.Transforma(d, {10, 20}, 0);
  EXPECT_FLOAT_EQ(d[0].x, 11.0f);
  EXPECT_FLOAT_EQ(d[0].y, 18.0f);
  p.Transforma(d, {0, 0}, 1 << 30);  // a quarter turn: (x, y) -> (y, x)
  EXPECT_NEAR(d[0].x, 2.0f, 1e-6f);
  EXPECT_NEAR(d[0].y, 1.0f, 1e-6f);
  EXPECT_NEAR(d[1].x, 0.5f, 1e-6f);
  EXPECT_NEAR(d[1].y, -3.0f, 1e-6f);
  p.Transforma(p, {1, 1}, 0);  // in place
  EXPECT_FLOAT_EQ(p[1].x, -2.0f);
  EXPECT_FLOAT_EQ(p[1].y, 0.5f);
}

TEST(Poligono2D, SetNumPuntosReportsEmptiness) {
  CPoligono2D p;
  // A non-zero result here means that the polygon has no points; the count of 0 still takes
  // effect, as the null GetPuntos below shows.
  EXPECT_NE(p.SetNumPuntos(0), 0);
  EXPECT_EQ(p.SetNumPuntos(3), 0);
  EXPECT_EQ(p.SetNumPuntos(3), 0);
  EXPECT_EQ(p.GetNumPuntos(), 3u);
  EXPECT_NE(p.SetNumPuntos(0), 0);
  EXPECT_EQ(p.GetPuntos(), nullptr);
}

TEST(Poligono2DAristas, DropsRepeatedPointsAndComputesLines) {
  const TVector2 A{0, 0}, B{0, 2}, C{3, 0};
  CPoligono2DAristas p = Aristas({A, A, B, C});
  ASSERT_EQ(p.GetNumPuntos(), 3u);
  const TVector2 expected[] = {A, B, C};
  for (uint32_t i = 0; i < 3; ++i) {
    const TVector2& v = expected[i];
    const TVector2& w = expected[(i + 1) % 3];
    EXPECT_EQ(p[i].x, v.x);
    EXPECT_EQ(p[i].y, v.y);
    // Each edge keeps a, b and c so that a*x + b*y + c is 0 along its line. From B (0, 2) to C (3,
    // 0) that is a = -2, b = -3, c = 6.
    EXPECT_EQ(p[i].a, w.y - v.y);
    EXPECT_EQ(p[i].b, v.x - w.x);
    EXPECT_EQ(p[i].c, -(p[i].a * v.x + p[i].b * v.y));
    EXPECT_EQ(p.ValorArista(i, v), 0.0f);
    EXPECT_EQ(p.ValorArista(i, w), 0.0f);
  }
  // Only neighbours are compared, so a point that comes back later is kept. Below, A, B, B, A
  // shrinks to two points, which is no polygon, and the count drops to 0.
  EXPECT_EQ(Aristas({A, B, A, B}).GetNumPuntos(), 4u);
  EXPECT_EQ(Aristas({A, B, C, A}).GetNumPuntos(), 3u);  // the closing repeat goes
  EXPECT_EQ(Aristas({A, B, B, A}).GetNumPuntos(), 0u);  // too few left
  // Stored clockwise (y up), the interior gives positive edge values.
  EXPECT_GT(p.ValorArista(0, {1, 0.5f}), 0.0f);
  // For the edge from B to C the value at (1, 0.5) is -2 - 1.5 + 6 = 2.5.
  EXPECT_GT(p.ValorArista(1, {1, 0.5f}), 0.0f);
  EXPECT_GT(p.ValorArista(2, {1, 0.5f}), 0.0f);
}

TEST(Poligono2DAristas, OverlapOfClockwiseOutlines) {
  // The points go up the left side first, which is clockwise with y up, the order that gives
  // positive edge values inside.
  auto square = [](float x, float y, float s) {
    return Aristas({{x, y}, {x, y + s}, {x + s, y + s}, {x + s, y}});
  };
  CPoligono2DAristas base = square(0, 0, 2);
  struct Case {
    CPoligono2DAristas other;
    bool solapa;
  };
  // In the cross neither outline has a vertex inside the other, so testing vertices alone would
  // miss it. The band's bounding box overlaps the base, but its near side lies on x + y = 4.2 and
  // the base reaches only 4 at its corner (2, 2).
  Case cases[] = {
      {square(1, 1, 2), true},    // corners inside each other
      {square(0.5f, 0.5f, 1), true},  // contained
      {square(3, 0, 1), false},   // apart
      {Aristas({{-1, 0.5f}, {-1, 1.5f}, {3, 1.5f}, {3, 0.5f}}), true},  // a cross: no vertex inside
      {Aristas({{1.3f, 3.5f}, {3.5f, 1.3f}, {3.2f, 1}, {1, 3.2f}}), false},  // a band past the corner
  };
  for (Case& c : cases) {
    EXPECT_EQ(CPoligono2DAristas::Solapa(base, c.other), c.solapa);
    // The answer must not depend on which polygon comes first.
    EXPECT_EQ(CPoligono2DAristas::Solapa(c.other, base), c.solapa);
  }
  EXPECT_FALSE(CPoligono2DAristas::Solapa(base, CPoligono2DAristas()));
}

TEST(Poligono2D, PointOnTheBoundaryIsInsideForBorderTest) {
  const CPoligono2D ccw = Poligono({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  const CPoligono2D cw = Poligono({{0, 0}, {0, 4}, {4, 4}, {4, 0}});
  // Corners and points on all four sides count as inside, whichever way the outline runs.
  const InsideCase cases[] = {
      {{2, 2}, true},  {{0, 0}, true},  {{4, 4}, true},   {{2, 0}, true},   {{4, 1}, true},
      {{0, 3}, true},  {{5, 2}, false}, {{-1, -1}, false}, {{2, 4.5f}, false}, {{8, 8}, false},
  };
  for (const CPoligono2D* p : {&ccw, &cw})
    for (const InsideCase& c : cases)
      EXPECT_EQ(p->PuntoDentroOBorde(c.punto), c.dentro) << c.punto.x << "," << c.punto.y;
  // A diagonal edge: the point on it is caught by the cross product.
  const CPoligono2D tri = Poligono({{0, 0}, {4, 0}, {0, 4}});
  // On the edge from (4, 0) to (0, 4) the cross product for (2, 2) is -4*2 - 4*(-2) = 0, so the
  // point lies on it; for (2.5, 2.5) it is -4.
  EXPECT_TRUE(tri.PuntoDentroOBorde({2, 2}));
  EXPECT_TRUE(tri.PuntoDentroOBorde({1, 1}));
  EXPECT_FALSE(tri.PuntoDentroOBorde({2.5f, 2.5f}));
  EXPECT_FALSE(CPoligono2D().PuntoDentroOBorde({0, 0}));
}

}  // namespace

}  // namespace VELTA_UNICO
