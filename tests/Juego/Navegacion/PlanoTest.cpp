// Sloped surfaces through three points and their tilt.
#include <gtest/gtest.h>

#include <string>

#include "Juego/Navegacion/Plano.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

TEST(Plano, ThePlaneThroughThreePointsHoldsEachOfThem) {
  struct Caso {
    TVector3 p1, p2, p3;
    float a, b, c;
  };
  const Caso casos[] = {
      {{0, 0, 5}, {10, 0, 5}, {0, 10, 5}, 0, 0, 5},         // flat
      {{0, 0, 0}, {10, 0, 20}, {0, 10, 0}, 2, 0, 0},        // rising along x
      {{2, 3, 1}, {6, 3, 1}, {2, 7, -7}, 0, -2, 7},         // falling along y, away from the origin
      {{0, 0, 1}, {1, 0, 4}, {0, 1, 0}, 3, -1, 1},          // both slopes
      {{0, 10, 0}, {10, 0, 0}, {0, 0, 10}, -1, -1, 10},     // points given clockwise
  };
  for (const Caso& c : casos) {
    const TPlano p = PlanoPorTresPuntos(c.p1, c.p2, c.p3);
    EXPECT_NEAR(p.a, c.a, 1e-5f);
    EXPECT_NEAR(p.b, c.b, 1e-5f);
    EXPECT_NEAR(p.c, c.c, 1e-4f);
    for (const TVector3& q : {c.p1, c.p2, c.p3}) EXPECT_NEAR(p.a * q.x + p.b * q.y + p.c, q.z, 1e-4f);
  }
}

TEST(Plano, CollinearPointsGiveTheFlatPlaneThroughTheFirstAndAnError) {
  test_support::LogCapture log;
  const TPlano p = PlanoPorTresPuntos({1, 1, 7}, {2, 2, 9}, {5, 5, 3});
  EXPECT_EQ(p.a, 0.0f);
  EXPECT_EQ(p.b, 0.0f);
  EXPECT_EQ(p.c, 7.0f);
  EXPECT_NE(log.text.find("ERR: PlanoPorTresPuntos"), std::string::npos) << log.text;
}

TEST(Plano, TheTiltIsTheSlopeAngleAboutEachAxis) {
  struct Caso {
    float a, b, x, y;
  };
  // A slope of 1 along x alone tilts 45 degrees about x; along both, each angle is asin(1/sqrt(3)).
  const Caso casos[] = {{0, 0, 0, 0}, {1, 0, 0.7853982f, 0}, {0, -1, 0, -0.7853982f}, {1, 1, 0.6154797f, 0.6154797f}};
  for (const Caso& c : casos) {
    float x = 9, y = 9;
    InclinacionPlano(c.a, c.b, &x, &y);
    EXPECT_NEAR(x, c.x, 1e-6f) << c.a << " " << c.b;
    EXPECT_NEAR(y, c.y, 1e-6f) << c.a << " " << c.b;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
