// Camera projection: rows, screen-to-world round trips and the pixel floor and ceiling.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EngineGrafico/Camara.h"

namespace VELTA_UNICO {

namespace {

// The exact ratio is about 11930464.71, so each degree falls short by 0.71 units. The type has to
// be unsigned: 200 * kGrado is 2386092800, above INT32_MAX but below 2^32.
constexpr uint32_t kGrado = 11930464u;  // binary units per degree, truncated

TEST(Camara, TopDownViewDropsHeightAndMirrorsY) {
  GECamara c;
  c.InitXY(0, 0x40000000u, {0, 0});
  for (float z : {0.0f, 7.5f, -3.0f}) {
    const TPunto2F p = c.MundoAPantalla({3, 4, z});
    EXPECT_NEAR(p.x, 3, 1e-6);
    EXPECT_NEAR(p.y, -4, 1e-6);
  }
  EXPECT_EQ(c.tz, 0);
}

TEST(Camara, RowsFollowRotationAndInclination) {
  GECamara c;
  c.Init(0x40000000u, 0x20000000u, {1, 2, 3});  // rotation 90, inclination 45
  const float h = std::sqrt(0.5f);
  // sin 45 and cos 45 are both sqrt(0.5), which is why the second and third rows hold the same
  // numbers. The -h in m5 is the factor that lifts higher points in the last check.
  const float want[9] = {0, 1, 0, h, 0, -h, h, 0, -h};
  const float got[9] = {c.m0, c.m1, c.m2, c.m3, c.m4, c.m5, c.m6, c.m7, c.m8};
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(got[k], want[k], 1e-6) << k;
  EXPECT_EQ(c.tx, 1);
  EXPECT_EQ(c.ty, 2);
  EXPECT_EQ(c.tz, 3);
  // Higher points rise on the screen by z cos i.
  EXPECT_NEAR(c.MundoAPantalla({0, 0, 10}).y - c.MundoAPantalla({0, 0, 0}).y, -10 * h, 1e-5);
}

TEST(Camara, ScreenToWorldRoundTrips) {
  const uint32_t rotaciones[] = {0, 30 * kGrado, 0x40000000u, 200 * kGrado, 0xC0000000u};
  // 0 and 180 degrees are left out because the sine is zero there, and a screen point plus a
  // height no longer fixes one world point.
  const uint32_t inclinaciones[] = {1 * kGrado, 40 * kGrado, 0x40000000u, 120 * kGrado, 179 * kGrado};
  for (uint32_t r : rotaciones)
    for (uint32_t i : inclinaciones) {
      GECamara c;
      c.Init(r, i, {12.5f, -7.25f, 4});
      for (float z : {0.0f, 25.0f, -10.0f}) {
        const TPunto2F s{123.25f, -45.5f};
        const TVector3 w = c.PantallaAMundo(s, z);
        EXPECT_EQ(w.z, z);
        const TPunto2F back = c.MundoAPantalla(w);
        // The factor is 2 pi / 2^32, from binary units to radians. Dividing by the sine widens the
        // tolerance as the view flattens: at 1 degree and z = 25 it is 0.026 / 0.01745, about 1.5
        // pixels.
        const float tol = 1e-3f * (1 + std::fabs(z)) / float(std::sin(i * 1.4629180792671596e-9));
        EXPECT_NEAR(back.x, s.x, tol) << r << " " << i << " " << z;
        EXPECT_NEAR(back.y, s.y, tol) << r << " " << i << " " << z;
      }
    }
}

// At inclination 0 the projection has no inverse, so only the exact height and finite coordinates
// are required, not a round trip.
TEST(Camara, HorizontalViewGivesAPointAtTheAskedHeight) {
  GECamara c;
  c.Init(0, 0, {0, 0, 0});
  const TVector3 w = c.PantallaAMundo({5, 5}, 2);
  EXPECT_EQ(w.z, 2);
  EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
}

TEST(Camara, IntegerProjectionFloors) {
  GECamara c;
  c.InitXY(0, 0x40000000u, {0, 0});
  const TVectorI2 p = c.MundoAPantallaEntero({-0.5f, -2.5f, 0});  // projects to (-0.5, 2.5)
  // Truncation would give 0 here; the floor of -0.5 is -1.
  EXPECT_EQ(p.x, -1);
  EXPECT_EQ(p.y, 2);
}

TEST(Camara, PixelFloorAndCeiling) {
  struct Caso {
    float v;
    int32_t suelo, techo, trunca;
  };
  // The columns are value, floor, ceiling and truncation. 8388607.5 is the largest float with a
  // fractional part, 1e20 must saturate at INT32_MAX, and NaN must give 0.
  const Caso casos[] = {{2.5f, 2, 3, 2},     {-0.5f, -1, 0, 0},  {-1.5f, -2, -1, -1},   {3.0f, 3, 3, 3},
                        {-4.0f, -4, -4, -4}, {0.0f, 0, 0, 0},    {1e-7f, 0, 1, 0},      {-1e-7f, -1, 0, 0},
                        {8388607.5f, 8388607, 8388608, 8388607}, {1e20f, INT32_MAX, INT32_MAX, INT32_MAX},
                        {std::numeric_limits<float>::quiet_NaN(), 0, 0, 0}};
  for (const Caso& c : casos) {
    EXPECT_EQ(SueloPixel(c.v), c.suelo) << c.v;
    EXPECT_EQ(TechoPixel(c.v), c.techo) << c.v;
    EXPECT_EQ(TruncaPixel(c.v), c.trunca) << c.v;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
