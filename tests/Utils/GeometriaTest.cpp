/*
 * Checks plane geometry routines by running tables of hand-worked inputs through them and
 * comparing both the return value and the outputs written through references or pointers. Outputs
 * are first set to values the rows do not expect, such as -99, so a result left unwritten shows
 * up. Return value and outputs are judged separately, because several routines fill in a line
 * parameter even when they report no crossing. Parallel, collinear and zero-length inputs have
 * rows of their own.
 */
#include "Utils/Geometria.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Base/MatematicaDet.h"

namespace VELTA_UNICO {

namespace {

TEST(Geometria, QuadraticRoots) {
  struct Case {
    float a, b, c;
    int32_t raices;
    float r1, r2;
  };
  // Squaring this in float gives infinity, so the last row reaches an infinite discriminant from
  // finite coefficients.
  const float big = std::numeric_limits<float>::max();
  // When one root is reported, r1 and r2 both hold it. For 1, -1e4, 1 the discriminant 1e8 - 4
  // rounds to 1e8 in float, so subtracting its square root from 1e4 would give 0 instead of 1e-4.
  const Case cases[] = {
      {0, 2, -4, 1, 2, 2},        // linear
      {1, 0, -4, 2, -2, 2},       // ascending order
      {1, 0, 4, 0, 0, 0},         // no real root
      {1, -2, 1, 1, 1, 1},        // double root
      {0, 0, 5, 0, 0, 0},         // no equation
      {0, 0, 0, 0, 0, 0},
      {1, -1e4f, 1, 2, 1e-4f, 1e4f},  // no cancellation in the small root
      {1e-39f, 1, 1, 1, -1, -1},  // the large root does not fit a float
      {2, -big, 0, 1, 0, 0},     // D overflows to infinity: only c/q is representable
  };
  for (const Case& c : cases) {
    float r1 = -99, r2 = -99;
    // A wrong count ends the whole test here, because the comparisons below depend on it.
    ASSERT_EQ(ResuelveCuadratica(c.a, c.b, c.c, r1, r2), c.raices) << c.a << " " << c.b << " " << c.c;
    // The zeros that such rows give for r1 and r2 are fillers and are not compared.
    if (c.raices == 0) continue;
    EXPECT_FLOAT_EQ(r1, c.r1) << c.a << " " << c.b << " " << c.c;
    EXPECT_FLOAT_EQ(r2, c.r2) << c.a << " " << c.b << " " << c.c;
  }
}

TEST(Geometria, SegmentAgainstCircle) {
  struct Case {
    // Points on the segment are p + t * d, so d is a displacement and not an end point. In the
    // first row x = -2 + 4t reaches -1 at t = 0.25 and 1 at t = 0.75.
    TVector2 p, d;
    // Counts the distinct crossings with t in 0..1. The parameters t1 and t2 belong to the whole
    // line and are expected even when they fall outside: the segment from x = -0.5 to 0.5 gives
    // -0.5 and 1.5 with a count of 0.
    int32_t cortes;
    float t1, t2;
  };
  // Unit circle around (0, 0).
  const Case cases[] = {
      {{-2, 0}, {4, 0}, 2, 0.25f, 0.75f},   // through
      {{0, 0}, {2, 0}, 1, -0.5f, 0.5f},     // starts inside, leaves
      {{-0.5f, 0}, {1, 0}, 0, -0.5f, 1.5f}, // fully inside
      {{-2, 1}, {4, 0}, 1, 0.5f, 0.5f},     // tangent
      {{-2, 2}, {4, 0}, 0, 0, 0},           // misses
      {{3, 0}, {1, 0}, 0, -4, -2},          // the line meets it behind the start
      {{0.5f, 0}, {0, 0}, 0, 0, 0},         // a point, not a segment
  };
  for (const Case& c : cases) {
    float t1 = -99, t2 = -99;
    EXPECT_EQ(InterseccionSegmentoCirculo(c.p, c.d, {0, 0}, 1.0f, t1, t2), c.cortes) << c.p.x << "," << c.p.y;
    if (c.d.x == 0 && c.d.y == 0) continue;
    // Picks out the row that misses the circle by its start height, so a new row starting at y = 2
    // would have its parameters skipped too.
    if (c.p.y == 2) continue;
    EXPECT_FLOAT_EQ(t1, c.t1) << c.p.x << "," << c.p.y;
    EXPECT_FLOAT_EQ(t2, c.t2) << c.p.x << "," << c.p.y;
  }
  float t1, t2;
  // The fourth argument is the squared radius: both ends lie 2 away from (12, 12), and 4.0 is 2 *
  // 2. The table above cannot show this, since 1 is its own square.
  EXPECT_EQ(InterseccionSegmentoCirculo({10, 12}, {4, 0}, {12, 12}, 4.0f, t1, t2), 2);  // both ends on it
  EXPECT_FLOAT_EQ(t1, 0.0f);
  EXPECT_FLOAT_EQ(t2, 1.0f);
}

TEST(Geometria, TheLinesThroughTwoSegmentsCross) {
  struct Case {
    TVector2 a0, a1, b0, b1;
    bool bCruce, bSalida;  // the lines cross; the segments meet
    // u runs along a0-a1 and t along b0-b1. In the third row the lines meet at (15, 0), so u = 15
    // / 10 = 1.5, and y = 4 - 2t reaches 0 at t = 2.
    float u, t;
  };
  const Case cases[] = {
      {{0, 0}, {10, 0}, {5, -5}, {5, 5}, true, true, 0.5f, 0.5f},      // a plain cross
      {{0, 0}, {10, 0}, {10, 0}, {10, 8}, true, true, 1.0f, 0.0f},     // end on end counts
      {{0, 0}, {10, 0}, {15, 4}, {15, 2}, true, false, 1.5f, 2.0f},    // lines only, beyond both ends
      {{0, 0}, {10, 0}, {-5, -2}, {-5, 2}, true, false, -0.5f, 0.5f},  // before the first segment
      {{0, 0}, {10, 0}, {0, 1}, {10, 1}, false, false, 0, 0},          // parallel
      {{0, 0}, {10, 0}, {2, 0}, {8, 0}, false, false, 0, 0},           // collinear
      {{3, 3}, {3, 3}, {0, 0}, {9, 9}, false, false, 0, 0},            // a point, not a segment
  };
  for (const Case& c : cases) {
    float u = -99, t = -99;
    TVector2 p{-99, -99};
    EXPECT_EQ(CorteSegmentos2D(c.a0, c.a1, c.b0, c.b1, u, t, &p), c.bSalida) << c.b0.x << "," << c.b0.y;
    if (!c.bCruce) {
      EXPECT_EQ(u, -99.0f);  // untouched
      continue;
    }
    EXPECT_FLOAT_EQ(u, c.u) << c.b0.x << "," << c.b0.y;
    EXPECT_FLOAT_EQ(t, c.t) << c.b0.x << "," << c.b0.y;
    // The point is written whenever the lines cross, even if the segments do not meet. Its y is
    // not compared here.
    EXPECT_FLOAT_EQ(p.x, c.a0.x + c.u * (c.a1.x - c.a0.x));
  }
}


// The line family: each test against the cases its contract names, parallel and degenerate input
// included.
TEST(Geometria, LineAndSegmentCrossingsByKind) {
  struct Case {
    const char* nombre;
    int kind;  // 0 lines, 1 segment-ray, 2 segment-line, 3 ray-line, 4 segments
    // The meaning depends on kind. For 0 and 4 these are two pairs of end points; for 1 and 2, c
    // is a point and d a direction; for 3, both b and d are directions.
    TVector2 a, b, c, d;
    bool bSale;
    TVector2 p;  // when bSale
    // On a failing row a nonzero t says that the routine still writes it. Segment and line, off
    // the segment, expects t = 12 / 10 = 1.2 along with a false result.
    float t, s;
  };
  const Case cases[] = {
      {"lines cross beyond both", 0, {0, 0}, {10, 0}, {20, 5}, {20, 10}, true, {20, 0}, 2.0f, -1.0f},
      {"lines parallel", 0, {0, 0}, {10, 0}, {0, 1}, {10, 1}, false, {}, 0, 0},
      {"lines, second degenerate", 0, {0, 0}, {10, 0}, {3, 3}, {3, 3}, false, {}, 0, 0},
      {"ray towards the segment", 1, {0, 0}, {10, 0}, {5, 5}, {0, -1}, true, {5, 0}, 0.5f, 0},
      {"ray pointing away fails though the lines cross on the segment", 1, {0, 0}, {10, 0}, {5, 5}, {0, 1}, false, {}, 0, 0},
      {"ray parallel", 1, {0, 0}, {10, 0}, {0, 5}, {1, 0}, false, {}, 0, 0},
      {"ray beyond the segment's end", 1, {0, 0}, {10, 0}, {15, 5}, {0, -1}, false, {}, 0, 0},
      {"segment and line, line behind the direction counts", 2, {0, 0}, {10, 0}, {5, 5}, {0, 1}, true, {5, 0}, 0.5f, -5.0f},
      {"segment and line, off the segment", 2, {0, 0}, {10, 0}, {12, 5}, {0, 1}, false, {}, 1.2f, 0},
      {"segment and line, degenerate direction", 2, {0, 0}, {10, 0}, {5, 5}, {0, 0}, false, {}, 0, 0},
      {"ray and line ahead", 3, {0, 0}, {1, 0}, {4, -3}, {0, 1}, true, {4, 0}, 4.0f, 3.0f},
      {"ray and line behind", 3, {0, 0}, {1, 0}, {-4, -3}, {0, 1}, false, {}, -4.0f, 0},
      {"ray and line parallel", 3, {0, 0}, {1, 0}, {0, 2}, {3, 0}, false, {}, 0, 0},
      {"segments cross", 4, {0, 0}, {10, 0}, {5, -5}, {5, 5}, true, {5, 0}, 0.5f, 0.5f},
      {"segments: first crossed, second not", 4, {0, 0}, {10, 0}, {5, 1}, {5, 5}, false, {5, 0}, 0.5f, -0.25f},
      {"segments: first not crossed", 4, {0, 0}, {10, 0}, {15, -5}, {15, 5}, false, {}, 0, 0},
      {"segments collinear", 4, {0, 0}, {10, 0}, {2, 0}, {8, 0}, false, {}, 0, 0},
  };
  for (const Case& c : cases) {
    TVector2 p{-99, -99};
    float t = -99, s = -99;
    bool b = false;
    switch (c.kind) {
      case 0: b = InterseccionRectas2D(c.a, c.b, c.c, c.d, &p, &t, &s); break;
      case 1: b = InterseccionSegmentoRayo2D(c.a, c.b, c.c, c.d, &p); break;
      // Despite the name, the second pair is a point and a direction of an unbounded line, so s =
      // -5 is accepted.
      case 2: b = InterseccionSegmentos2D(c.a, c.b, c.c, c.d, &p, &t, &s); break;
      case 3: b = InterseccionRayoRecta2D(c.a, c.b, c.c, c.d, &p, &t, &s); break;
      default: b = CruceSegmentos2D(c.a, c.b, c.c, c.d, &p, &t, &s); break;
    }
    EXPECT_EQ(b, c.bSale) << c.nombre;
    // Kind 4 also writes its outputs when the first segment is crossed and the second is not. The
    // row for that is recognised by its expected x of 5: there 1 + 4s = 0 gives s = -0.25.
    const bool bEscrito = c.bSale || (c.kind == 4 && c.p.x == 5.0f);
    if (bEscrito) {
      EXPECT_FLOAT_EQ(p.x, c.p.x) << c.nombre;
      EXPECT_FLOAT_EQ(p.y, c.p.y) << c.nombre;
    }
    if (c.kind != 1 && (bEscrito || c.t != 0)) { EXPECT_FLOAT_EQ(t, c.t) << c.nombre << ": t written before its range test"; }
    if (c.kind != 1 && bEscrito) { EXPECT_FLOAT_EQ(s, c.s) << c.nombre; }
    if (!c.bSale && !bEscrito) { EXPECT_EQ(p.x, -99.0f) << c.nombre << ": no point on a failure"; }
  }
}

TEST(Geometria, NearestPointsAndDistancesToSegmentsAndLines) {
  TVector2 q{0, 0};
  float t = -1;
  const TVector2 a{0, 0}, b{10, 0}, p{5, 5};
  // The projection of (5, 5) is (5, 0), and the offset of 12 is measured from there, so the height
  // of p itself plays no part in the result.
  PuntoMasCercanoEnSegmento(&p, &a, &b, &q, 12.0f, &t);
  EXPECT_FLOAT_EQ(q.x, 5.0f);
  EXPECT_FLOAT_EQ(q.y, 12.0f) << "moved along the left normal by the offset";
  EXPECT_FLOAT_EQ(t, 0.5f);
  // The unclamped parameter would be -4 / 10 = -0.4.
  const TVector2 lejos{-4, 3};
  PuntoMasCercanoEnSegmento(&lejos, &a, &b, &q, 0.0f, &t);
  EXPECT_FLOAT_EQ(q.x, 0.0f);
  EXPECT_FLOAT_EQ(t, 0.0f) << "clamped to the start";
  PuntoMasCercanoEnSegmento(&p, &a, &a, &q);
  EXPECT_FLOAT_EQ(q.x, 5.0f) << "a segment of no length gives the point itself";
  EXPECT_FLOAT_EQ(q.y, 5.0f);
  q = {7, 7};
  PuntoMasCercanoEnSegmento(nullptr, &a, &b, &q);
  EXPECT_FLOAT_EQ(q.x, 7.0f) << "a null argument does nothing";
  // The height of 40 must not influence the result, which is found in the plane.
  const TVector3 pos{5, -3, 40};
  PuntoMasCercanoEnSegmentoPos(&pos, &a, &b, &q);
  EXPECT_FLOAT_EQ(q.x, 5.0f);
  EXPECT_FLOAT_EQ(q.y, 0.0f);

  TVector2 m{0, 0};
  uint8_t bExtremo = 9;
  EXPECT_FLOAT_EQ(DistanciaPuntoSegmento(a, b, p, &m, &bExtremo), 5.0f);
  EXPECT_EQ(bExtremo, 0);
  // From (13, 4) the nearest point is the end (10, 0), 3 across and 4 up, hence 5. The flag tells
  // this apart from a foot inside the segment.
  EXPECT_FLOAT_EQ(DistanciaPuntoSegmento(a, b, {13, 4}, &m, &bExtremo), 5.0f);
  EXPECT_EQ(bExtremo, 1);
  EXPECT_FLOAT_EQ(m.x, 10.0f) << "beyond the end: the end";
  m = {-9, -9};
  // A distance of 0 therefore does not prove that the point lies on the segment; it is also the
  // answer for a segment without length.
  EXPECT_FLOAT_EQ(DistanciaPuntoSegmento(a, a, p, &m, &bExtremo), 0.0f);
  EXPECT_FLOAT_EQ(m.x, -9.0f) << "degenerate: nothing written";

  // The radius is exclusive: a point at distance 3 is outside radius 3 and inside 3.01. The
  // distance is expected on a false result as well.
  struct Radio {
    TVector2 p;
    float r;
    bool bDentro;
    float d;
  } radios[] = {{{5, 3}, 4, true, 3}, {{5, 5}, 4, false, 5}, {{12, 1}, 4, true, std::hypot(2.0f, 1.0f)},
                {{13, 0}, 3, false, 3}, {{13, 0}, 3.01f, true, 3}};
  for (const Radio& r : radios) {
    float d = -1;
    EXPECT_EQ(SegmentoEnRadio(a, b, r.p, r.r, &d), r.bDentro) << r.p.x << "," << r.p.y << " r " << r.r;
    EXPECT_FLOAT_EQ(d, r.d) << r.p.x << "," << r.p.y;
  }
  float d = -1;
  EXPECT_TRUE(SegmentoEnRadio(a, a, p, 1.0f, &d)) << "a degenerate segment is within";
  EXPECT_EQ(d, 0.0f);

  TVector2 pie{0, 0};
  EXPECT_FLOAT_EQ(DistanciaPuntoRecta(a, b, {30, -4}, &pie), 4.0f) << "the infinite line";
  EXPECT_FLOAT_EQ(pie.x, 30.0f);
  EXPECT_FLOAT_EQ(DistanciaCuadradoPuntoRecta(a, b, {30, -4}), 16.0f);
  EXPECT_EQ(DistanciaPuntoRecta(a, a, p), 0.0f);
  EXPECT_FLOAT_EQ(Distancia2D({1, 1}, {4, 5}), 5.0f);
  EXPECT_FLOAT_EQ(DistanciaCuadrado2D({1, 1}, {4, 5}), 25.0f);
  TVector2 polar{0, 0};
  // The distance 3 and the last argument 2 add up along the angle, so y = 2 + 5 = 7. The x is
  // compared with a tolerance because the cosine of 90 degrees need not come out as exactly 0.
  DesplazaPolar({1, 2}, 3.0f, det::angle_from_degrees(90.0), &polar, 2.0f);
  EXPECT_NEAR(polar.x, 1.0f, 1e-6f);
  EXPECT_FLOAT_EQ(polar.y, 7.0f);
}

// Collinear segments that overlap count as touching here, whereas CorteSegmentos2D and
// CruceSegmentos2D return false for them. Collinear segments with a gap, such as 0..10 and 11..20,
// still do not touch.
TEST(Geometria, SegmentsTouchingCountEndsAndCollinearOverlap) {
  struct Case {
    TVector2 a, b, c, d;
    bool bToca;
  } cases[] = {{{0, 0}, {10, 0}, {5, -5}, {5, 5}, true},  {{0, 0}, {10, 0}, {10, 0}, {10, 5}, true},
               {{0, 0}, {10, 0}, {2, 0}, {8, 0}, true},   {{0, 0}, {10, 0}, {11, 0}, {20, 0}, false},
               {{0, 0}, {10, 0}, {5, 1}, {5, 5}, false}, {{0, 0}, {10, 0}, {0, 1}, {10, 1}, false}};
  for (const Case& c : cases) EXPECT_EQ(SegmentosSeTocan(c.a, c.b, c.c, c.d), c.bToca) << c.c.x << "," << c.c.y;
}

}  // namespace

}  // namespace VELTA_UNICO
