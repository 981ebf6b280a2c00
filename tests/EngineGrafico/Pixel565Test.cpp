/*
 * Holds the 5-6-5 pixel operations to reference models on 20000 rounds of random pixels, then to
 * fixed results at the edges of the fields. The generator has a fixed seed, so a failure repeats.
 * The x2 forms carry two pixels in one 32-bit word, and each half is compared separately, so a
 * carry from the low pixel into the high one fails.
 */
#include "EngineGrafico/Pixel565.h"

#include <gtest/gtest.h>

#include <random>

#include "SuperficiePrueba.h"

namespace VELTA_UNICO {

using namespace prueba;

TEST(Pixel565, OperacionesCoincidenConElModeloEnPixelesAleatorios) {
  std::mt19937 rng(7);
  for (int i = 0; i < 20000; ++i) {
    // The weight runs from 0 to 32 inclusive, hence % 33; at 32 the blend is s alone.
    const uint32_t d = rng() & 0xFFFF, s = rng() & 0xFFFF, a = rng() % 33;
    ASSERT_EQ(RestaSaturada565(d, s), RefResta(d, s));
    ASSERT_EQ(MediaRapida565(d, s), RefMediaRapida(d, s));
    ASSERT_EQ(MediaExacta565(d, s), RefMediaExacta(d, s));
    ASSERT_EQ(SumaSaturada565(d, s), RefSuma1(d, s)) << std::hex << d << " " << s;
    ASSERT_EQ(MezclaAlfa565(d, s, a), RefAlfa(d, s, a));
    const uint32_t d2 = rng(), s2 = rng();
    const uint32_t par = SumaSaturada565x2(d2, s2);
    ASSERT_EQ(par & 0xFFFF, RefSumaExacta(d2 & 0xFFFF, s2 & 0xFFFF));
    ASSERT_EQ(par >> 16, RefSumaExacta(d2 >> 16, s2 >> 16));
    const uint32_t media = MediaRapida565x2(d2, s2);
    ASSERT_EQ(media & 0xFFFF, RefMediaRapida(d2 & 0xFFFF, s2 & 0xFFFF));
    ASSERT_EQ(media >> 16, RefMediaRapida(d2 >> 16, s2 >> 16));
  }
}

TEST(Pixel565, CasosConocidos) {
  EXPECT_EQ(SumaSaturada565(0x0001, 0x001F), 0x003F);  // blue saturates, lowest green bit set
  EXPECT_EQ(SumaSaturada565x2(0x0001, 0x001F), 0x001Fu);  // each field alone
  EXPECT_EQ(SumaSaturada565(0x0800, 0xF800), 0xF800);
  EXPECT_EQ(RestaSaturada565(0x0000, 0x0800), 0x0000);
  EXPECT_EQ(MediaExacta565(0x0841, 0x0841), 0x0841);
  // Fields 1, 2, 1 average to 0, 2, 0, because the fast mean loses the odd low bits that the exact
  // one keeps.
  EXPECT_EQ(MediaRapida565(0x0841, 0x0841), 0x0040);
  EXPECT_EQ(MezclaAlfa565(0x0000, 0xFFFF, 32), 0xFFFF);
  EXPECT_EQ(MezclaAlfa565(0xFFFF, 0x0000, 32), 0x0000);
  // A full-alpha blend must not leak blue bits into green (the red/blue result is masked).
  EXPECT_EQ(MezclaAlfa565(0x001F, 0x001F, 16), 0x001F);
}

}  // namespace VELTA_UNICO
