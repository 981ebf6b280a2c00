// The three-component helpers: difference, dot and cross products, also in place.
#include "Base/Vectores.h"

#include <gtest/gtest.h>

namespace VELTA_UNICO {

namespace {

TEST(Vectores, DifferenceDotAndCrossProducts) {
  const TVector3 a{1, 2, 3}, b{4, -5, 6};
  TVector3 d{};
  TVector3::Resta(d, a, b);
  EXPECT_FLOAT_EQ(d.x, -3);
  EXPECT_FLOAT_EQ(d.y, 7);
  EXPECT_FLOAT_EQ(d.z, -3);
  EXPECT_FLOAT_EQ(TVector3::Producto(a, b), 4 - 10 + 18);
  TVector3 c{};
  TVector3::ProductoVectorial(c, a, b);
  EXPECT_FLOAT_EQ(c.x, 2 * 6 - 3 * -5);
  EXPECT_FLOAT_EQ(c.y, 3 * 4 - 1 * 6);
  EXPECT_FLOAT_EQ(c.z, 1 * -5 - 2 * 4);
  EXPECT_FLOAT_EQ(TVector3::Producto(c, a), 0) << "perpendicular to both";
  TVector3 e = a;
  TVector3::ProductoVectorial(e, e, b);  // in place
  EXPECT_FLOAT_EQ(e.x, c.x);
  EXPECT_FLOAT_EQ(e.y, c.y);
  EXPECT_FLOAT_EQ(e.z, c.z);
}

}  // namespace

}  // namespace VELTA_UNICO
