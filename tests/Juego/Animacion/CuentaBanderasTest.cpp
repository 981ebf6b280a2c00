/*
 * Checks a tally that takes notes on single-bit masks and then walks the bits seen, giving a
 * three-valued answer for each. A walk goes Empieza, then Fin and Siguiente in turn, then Termina.
 * Its length follows the number of notes accepted, not the number of distinct bits.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Juego/Animacion/CuentaBanderas.h"

namespace VELTA_UNICO {

namespace {

using C = CuentaBanderas;

// The bits an iteration visits with their answers.
std::vector<std::pair<uint32_t, int32_t>> Recorre(C& c) {
  std::vector<std::pair<uint32_t, int32_t>> v;
  for (c.Empieza(); !c.Fin(); c.Siguiente()) v.emplace_back(c.GetMascara(), c.Estado());
  // Termina clears m_bIterando, which the first test reads after its walk.
  c.Termina();
  return v;
}

TEST(CuentaBanderas, IteratesTheSeenBitsWithTheirThreeValuedAnswers) {
  C c;
  EXPECT_EQ(c.Anota(0x4, C::NOTA_CIERTA), 1u);
  EXPECT_EQ(c.Anota(0x10, C::NOTA_FALSA), 2u);
  using P = std::pair<uint32_t, int32_t>;
  EXPECT_EQ(Recorre(c), (std::vector<P>{{0x4, C::CIERTO}, {0x10, C::FALSO}}));
  EXPECT_EQ(c.m_bIterando, 0);
  // A doubtful note still counts, so the total reaches 3 with two bits seen: 0x4 | 0x10 = 0x14.
  EXPECT_EQ(c.Anota(0x4, C::NOTA_DUDOSA), 3u);
  EXPECT_EQ(c.EstadoDe(0x4), C::SIN_RESPUESTA) << "no longer known";
  EXPECT_EQ(c.m_uCiertos & 0x4, 0x4u) << "its true bit stays";
  EXPECT_EQ(c.EstadoDe(0x1), C::SIN_RESPUESTA) << "never seen";
  EXPECT_EQ(c.Anota(0x1, 7), 3u) << "an unknown kind changes nothing";
  EXPECT_EQ(c.m_uVistos, 0x14u);
}

TEST(CuentaBanderas, TwoNotesOfOneBitTakeTwoStepsAndTheSecondKeepsTheMask) {
  C c;
  c.Anota(0x8, C::NOTA_CIERTA);
  c.Anota(0x8, C::NOTA_CIERTA);
  c.Empieza();
  EXPECT_EQ(c.GetMascara(), 0x8u);
  c.Siguiente();
  EXPECT_FALSE(c.Fin());
  EXPECT_EQ(c.GetMascara(), 0x8u) << "no further seen bit";
  c.Siguiente();
  EXPECT_TRUE(c.Fin());
}

// Bit 31 is the last: the iteration never shifts past it.
TEST(CuentaBanderas, StopsAtBit31AndAnEmptyTallyEndsAtOnce) {
  C c;
  c.Empieza();
  EXPECT_TRUE(c.Fin());
  c.Anota(0x80000000u, C::NOTA_FALSA);
  c.Anota(0x80000000u, C::NOTA_FALSA);
  c.Empieza();
  EXPECT_EQ(c.m_iIndice, 31);
  // Forty steps far outrun the two notes, yet the mask must stay on bit 31 and keep its answer.
  for (int i = 0; i < 40; ++i) c.Siguiente();
  EXPECT_EQ(c.GetMascara(), 0x80000000u);
  EXPECT_EQ(c.Estado(), C::FALSO);
}

}  // namespace

}  // namespace VELTA_UNICO
