#include "Utils/Aleatorio.h"

#include <gtest/gtest.h>

#include <vector>

#include "Utils/Angulos.h"

namespace {

std::vector<int32_t> draw(CAleatorio& r, int n) {
  std::vector<int32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.NextRandom());
  return out;
}

TEST(AleatorioTest, GoldenSequences) {
  struct Case {
    const char* name;
    uint32_t seed;
    std::vector<int32_t> first;
  };
  const Case cases[] = {
      {"", 0x12345678u, {13289, 23359, 19469, 24737}},
      {nullptr, 0x12345678u, {13289, 23359, 19469, 24737}},
      {"M1", 0x701A6349u, {23569, 13382, 18246, 11164}},
      {"Soldado", 0x6C7B4A17u, {22695, 8762, 10153, 2967}},
      {"\xE1\xF1", 0x7015CE89u, {26204, 10927, 2097, 20589}},  // 8-bit characters count as negative
  };
  for (const Case& c : cases) {
    CAleatorio r;
    EXPECT_EQ(r.SeedFromString(c.name), 0);
    EXPECT_TRUE(r.m_bInicializado);
    EXPECT_EQ(r.m_uSemilla, c.seed) << (c.name ? c.name : "null");
    EXPECT_EQ(draw(r, 4), c.first) << (c.name ? c.name : "null");
  }
  CAleatorio zero;
  EXPECT_EQ(draw(zero, 3), (std::vector<int32_t>{38, 7719, 21238}));
  EXPECT_EQ(CAleatorio::GetMaxRandom(), 0x7FFF);
  zero.Reset();
  EXPECT_FALSE(zero.m_bInicializado);
}

TEST(AngulosTest, ConstantsAreTruncatedFractionsOfTheTurn) {
  const std::pair<uint32_t, uint32_t> cases[] = {{ANG_10, 10}, {ANG_20, 20}, {ANG_30, 30}, {ANG_45, 45},
                                                 {ANG_60, 60}, {ANG_90, 90}, {ANG_120, 120}, {ANG_135, 135},
                                                 {ANG_180, 180}, {ANG_225, 225}, {ANG_270, 270},
                                                 {ANG_315, 315}, {ANG_0, 0}};
  for (auto [value, degrees] : cases)
    EXPECT_EQ(value, static_cast<uint32_t>((uint64_t{degrees} << 32) / 360)) << degrees;
}

}  // namespace
