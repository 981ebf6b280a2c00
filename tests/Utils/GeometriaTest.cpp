#include "Utils/Geometria.h"

#include <gtest/gtest.h>

#include <limits>

namespace VELTA_UNICO {

namespace {

TEST(Geometria, QuadraticRoots) {
  struct Case {
    float a, b, c;
    int32_t raices;
    float r1, r2;
  };
  const float big = std::numeric_limits<float>::max();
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
    ASSERT_EQ(ResuelveCuadratica(c.a, c.b, c.c, r1, r2), c.raices) << c.a << " " << c.b << " " << c.c;
    if (c.raices == 0) continue;
    EXPECT_FLOAT_EQ(r1, c.r1) << c.a << " " << c.b << " " << c.c;
    EXPECT_FLOAT_EQ(r2, c.r2) << c.a << " " << c.b << " " << c.c;
  }
}

TEST(Geometria, SegmentAgainstCircle) {
  struct Case {
    TVector2 p, d;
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
    if (c.p.y == 2) continue;
    EXPECT_FLOAT_EQ(t1, c.t1) << c.p.x << "," << c.p.y;
    EXPECT_FLOAT_EQ(t2, c.t2) << c.p.x << "," << c.p.y;
  }
  float t1, t2;
  EXPECT_EQ(InterseccionSegmentoCirculo({10, 12}, {4, 0}, {12, 12}, 4.0f, t1, t2), 2);  // both ends on it
  EXPECT_FLOAT_EQ(t1, 0.0f);
  EXPECT_FLOAT_EQ(t2, 1.0f);
}

TEST(Geometria, SegmentsCrossing) {
  struct Case {
    TVector2 a0, a1, b0, b1;
    bool bCruce, bSalida;  // the lines cross; the segments meet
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
    EXPECT_EQ(InterseccionSegmentos2D(c.a0, c.a1, c.b0, c.b1, u, t, &p), c.bSalida) << c.b0.x << "," << c.b0.y;
    if (!c.bCruce) {
      EXPECT_EQ(u, -99.0f);  // untouched
      continue;
    }
    EXPECT_FLOAT_EQ(u, c.u) << c.b0.x << "," << c.b0.y;
    EXPECT_FLOAT_EQ(t, c.t) << c.b0.x << "," << c.b0.y;
    EXPECT_FLOAT_EQ(p.x, c.a0.x + c.u * (c.a1.x - c.a0.x));
  }
}

}  // namespace

}  // namespace VELTA_UNICO
