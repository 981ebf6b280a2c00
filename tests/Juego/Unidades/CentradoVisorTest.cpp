// The dramatic viewers' angle search: its order of tests and the place without a sector.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Juego/Unidades/CentradoVisor.h"

namespace {

constexpr uint32_t G20 = 0x0E38E38E;

TEST(CentradoVisor, SearchOrderOfBuscaAngulosVisibles) {
  const uint32_t R = 0x10000000, I = 0x08000000;
  std::vector<std::pair<uint32_t, uint32_t>> probados;
  uint32_t r = 0, i = 0;
  // Visible only from (R+40, I-20): the 3 * 18 + 5 = 59th test.
  const int32_t n = BuscaAngulosVisibles(
      [&](uint32_t ar, uint32_t ai) {
        probados.push_back({ar, ai});
        return ar == R + 2 * G20 && ai == I - G20;
      },
      R, I, r, i);
  EXPECT_EQ(n, 59);
  EXPECT_EQ(r, R + 2 * G20);
  EXPECT_EQ(i, I - G20);
  ASSERT_GE(probados.size(), 19u);
  const std::vector<std::pair<uint32_t, uint32_t>> primeros = {
      {R, I}, {R, I}, {R + G20, I}, {R - G20, I}, {R + 2 * G20, I}};
  EXPECT_EQ(std::vector(probados.begin(), probados.begin() + 5), primeros);
  EXPECT_EQ(probados[17], std::make_pair(R - 8 * G20, I));
  EXPECT_EQ(probados[18], std::make_pair(R, I));  // the same 18 rotations at I again

  // Nothing visible: 324 tests and nothing written.
  uint32_t r2 = 7, i2 = 9;
  int32_t nTests = 0;
  EXPECT_EQ(BuscaAngulosVisibles([&](uint32_t, uint32_t) { return ++nTests, false; }, R, I, r2, i2), 0);
  EXPECT_EQ(nTests, 324);
  EXPECT_EQ(r2, 7u);
  EXPECT_EQ(i2, 9u);
  EXPECT_FALSE(PosVisibleDesde({{0, 0, 0}, nullptr}, R, I));
}

}  // namespace
