#include "Utils/Geometria.h"

#include <gtest/gtest.h>

#include <limits>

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

}  // namespace
