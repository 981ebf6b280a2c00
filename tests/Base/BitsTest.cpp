/*
 * Checks bit counting, set operations on a 64-bit flag pair held as two 32-bit words, and an XOR
 * checksum that keeps two running words.
 */
#include "Base/Bits.h"

#include <gtest/gtest.h>

namespace VELTA_UNICO {

namespace {

TEST(Bits, CountsBits) {
  const std::pair<uint32_t, int32_t> cases[] = {{0, 0}, {1, 1}, {0x80000000u, 1}, {0xFFFFFFFFu, 32}, {0xF0F0u, 8}};
  for (auto [valor, bits] : cases) EXPECT_EQ(CuentaBits(valor), bits) << valor;
}

TEST(Bits, Flags64WorkOnBothWords) {
  TFlags64 a{{0x1, 0x0}}, b{{0x0, 0x8}}, c{{0x0, 0x18}};
  EXPECT_FALSE(TFlags64::Intersecta(a, b));
  EXPECT_TRUE(TFlags64::Intersecta(b, c));
  TFlags64::Une(a, c);
  EXPECT_EQ(a.m_uBits[0], 0x1u);
  EXPECT_EQ(a.m_uBits[1], 0x18u);
  // Only the bits of b go: 0x18 without 0x8 leaves 0x10.
  TFlags64::Quita(a, b);
  EXPECT_EQ(a.m_uBits[1], 0x10u);
  TFlags64 d;
  CopiaPar(d, a);
  EXPECT_EQ(d.m_uBits[0], 0x1u);
  EXPECT_EQ(d.m_uBits[1], 0x10u);
}

TEST(Bits, ChecksumXorFoldsGroupsOfEightAndTheTailIntoWordOne) {
  const uint8_t datos[9] = {0x01, 0x02, 0x03, 0x04, 0x10, 0x20, 0x30, 0x40, 0xFF};
  uint32_t w1 = 123, w2 = 456;
  ChecksumXor(datos, 9, w1, w2, false);
  // The first byte is the lowest, so 01 02 03 04 reads as 0x04030201. The ninth byte, 0xFF, goes
  // into w1, and the starting 123 is discarded because the last argument is false.
  EXPECT_EQ(w1, 0x04030201u ^ 0xFFu);
  EXPECT_EQ(w2, 0x40302010u);
  ChecksumXor(datos, 8, w1, w2, true);  // continuing: the group cancels itself
  EXPECT_EQ(w1, 0xFFu);
  EXPECT_EQ(w2, 0u);
  ChecksumXor(datos, 0, w1, w2, false);
  EXPECT_EQ(w1, 0u);
}

}  // namespace

}  // namespace VELTA_UNICO
