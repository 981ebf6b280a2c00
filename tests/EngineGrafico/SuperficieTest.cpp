/*
 * Checks GESuperficieDD on small headless memory surfaces: how a pixel format is described, how
 * locks nest, and how fills, plain blits and scaled blits clip and convert. Every test builds its
 * own surfaces through SuperficiePrueba, which holds the display backend next to the surface
 * created from it, so nothing carries over between tests. Pixels are checked directly in the
 * surface memory; at() steps two bytes per pixel, so the 24 and 32-bit cases read raw bytes
 * instead.
 */
#include "EngineGrafico/Superficie.h"

#include <gtest/gtest.h>

#include "SuperficiePrueba.h"

namespace VELTA_UNICO {

using namespace prueba;

TEST(Superficie, FormatosLeenPerdidasYDesplazamientos) {
  // Expected loss is 8 minus the channel's bits and expected shift is the mask's lowest set bit:
  // green 0x07E0 has 6 bits from bit 5, giving loss 2 and shift 5.
  struct Caso {
    uint32_t bits, r, g, b, bpp, pr, pg, pb, dr, dg, db;
  } casos[] = {
      {16, 0xF800, 0x07E0, 0x001F, 2, 3, 2, 3, 11, 5, 0},
      {15, 0x7C00, 0x03E0, 0x001F, 2, 3, 3, 3, 10, 5, 0},
      {32, 0xFF0000, 0xFF00, 0xFF, 4, 0, 0, 0, 16, 8, 0},
      {24, 0xFF0000, 0xFF00, 0xFF, 3, 0, 0, 0, 16, 8, 0},
  };
  for (const Caso& c : casos) {
    SuperficiePrueba p(3, 2, c.bits, c.r, c.g, c.b);
    const TInfoSuperficie& i = p.s.GetInfo();
    EXPECT_EQ(i.uBytesPorPixel, c.bpp) << c.bits;
    EXPECT_EQ(i.uPerdidaRojo, c.pr);
    EXPECT_EQ(i.uPerdidaVerde, c.pg);
    EXPECT_EQ(i.uPerdidaAzul, c.pb);
    EXPECT_EQ(i.uDespRojo, c.dr);
    EXPECT_EQ(i.uDespVerde, c.dg);
    EXPECT_EQ(i.uDespAzul, c.db);
  }
  // The helper still passes its default 5-6-5 masks here, yet an 8-bit surface must report a red
  // mask of 0.
  SuperficiePrueba pal(4, 4, 8);
  EXPECT_EQ(pal.s.GetInfo().uBytesPorPixel, 1u);
  EXPECT_EQ(pal.s.GetInfo().uMascaraRojo, 0u);
}

TEST(Superficie, LocksAnidadosBloqueanUnaVez) {
  SuperficiePrueba p(4, 4);
  TInfoSuperficie *a = nullptr, *b = nullptr;
  ASSERT_EQ(p.s.Lock(&a), 0);
  ASSERT_EQ(p.s.Lock(&b), 0);
  EXPECT_TRUE(p.s.GetSuperficieDD()->locked());
  // Either pointer may be given back first; only the unlock that brings the count to zero releases
  // the memory and nulls the pointer it receives.
  p.s.Unlock(&b);
  EXPECT_NE(b, nullptr);  // the first unlock only counts
  EXPECT_TRUE(p.s.GetSuperficieDD()->locked());
  p.s.Unlock(&a);
  EXPECT_EQ(a, nullptr);
  EXPECT_FALSE(p.s.GetSuperficieDD()->locked());
}

TEST(Superficie, LockRechazadoNoCambiaLaCuenta) {
  SuperficiePrueba p(4, 4);
  p.s.GetSuperficieDD()->set_refuse_lock(true);
  TInfoSuperficie* a = nullptr;
  // The two failures have their own codes: 11 when the surface refuses the lock, 10 when the
  // object has no surface at all.
  EXPECT_EQ(p.s.Lock(&a), 11);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(p.s.GetNumLocks(), 0u);
  GESuperficieDD vacia;
  EXPECT_EQ(vacia.Lock(&a), 10);
}

TEST(Superficie, LiberarPoneACeroLaCuentaDeLocks) {
  SuperficiePrueba p(4, 4);
  TInfoSuperficie* a = nullptr;
  ASSERT_EQ(p.s.Lock(&a), 0);
  // Releases with one lock still outstanding; a then refers to the old surface and is not used
  // again.
  p.s.Libera();
  EXPECT_EQ(p.s.GetNumLocks(), 0u);
  // A new surface in the same object must really be locked, not handed out stale.
  ASSERT_EQ(p.s.CreaOffscreen(p.dd.get(), 2, 2, true, 16, 0xF800, 0x07E0, 0x1F), 0);
  TInfoSuperficie* b = nullptr;
  ASSERT_EQ(p.s.Lock(&b), 0);
  EXPECT_TRUE(p.s.GetSuperficieDD()->locked());
  EXPECT_EQ(b->pixels, p.s.GetSuperficieDD()->data());
  p.s.Unlock(&b);
}

TEST(Superficie, RellenaEmpaquetaElColorEnAnchosImpares) {
  // An odd row of 16-bit pixels is not a whole number of 32-bit words, so a fill working in pairs
  // must still reach the last pixel and stay inside the row.
  for (uint32_t ancho : {1u, 3u, 5u}) {
    SuperficiePrueba p(ancho, 2);
    p.s.Rellena(255, 0, 0);
    for (uint32_t y = 0; y < 2; ++y)
      for (uint32_t x = 0; x < ancho; ++x) EXPECT_EQ(p.at(x, y), 0xF800);
  }
  SuperficiePrueba p24(3, 1, 24, 0xFF0000, 0xFF00, 0xFF);
  p24.s.Rellena(1, 2, 3);
  const uint8_t* d = p24.s.GetSuperficieDD()->data();
  // Bytes 6 to 8 are the third pixel; 0x010203 lies in memory lowest byte first, so blue 3 comes
  // before green 2 and red 1.
  EXPECT_EQ(d[6], 3);
  EXPECT_EQ(d[7], 2);
  EXPECT_EQ(d[8], 1);
}

TEST(Superficie, BlitRecortaContraDestinoYOrigen) {
  SuperficiePrueba o(8, 8), d(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) o.at(x, y) = uint16_t(y * 16 + x);
  d.llena(0xFFFF);
  // Five columns and three rows fall off the top left, leaving 3 x 5 pixels read from source (5,
  // 3): destination (0, 0) gets 3 * 16 + 5 = 53.
  d.s.Blit(-5, -3, o.s, 0, 0, 8, 8, false);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(d.at(x, y), (x < 3 && y < 5) ? uint16_t((y + 3) * 16 + x + 5) : 0xFFFF) << x << "," << y;
  // Source overhang shifts the destination.
  d.llena(0xFFFF);
  // The overhang removes two columns and one row, so source (0, 0) lands on (2, 1) and source (1,
  // 2), value 33, on (3, 3).
  d.s.Blit(0, 0, o.s, -2, -1, 4, 4, false);
  EXPECT_EQ(d.at(2, 1), 0);
  EXPECT_EQ(d.at(1, 1), 0xFFFF);
  EXPECT_EQ(d.at(3, 3), uint16_t(2 * 16 + 1));
}

// Scrolling a surface over itself: the moved rectangle arrives intact in every direction.
TEST(Superficie, BlitSobreSiMismaConSolape) {
  struct Caso {
    int x, y, xo, yo;
  };
  // Moves down-right, up-left, straight down and down-left; copying top to bottom while moving
  // down would overwrite rows not yet read.
  for (const Caso c : {Caso{2, 1, 0, 0}, Caso{0, 0, 2, 1}, Caso{1, 2, 1, 0}, Caso{0, 1, 3, 0}}) {
    SuperficiePrueba s(8, 8);
    const auto valor = [](int x, int y) { return uint16_t(y * 16 + x + 1); };
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) s.at(x, y) = valor(x, y);
    s.s.Blit(c.x, c.y, s.s, c.xo, c.yo, 5, 5, false);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x)
        ASSERT_EQ(s.at(c.x + x, c.y + y), valor(c.xo + x, c.yo + y)) << c.x << c.y << c.xo << c.yo << " " << x << "," << y;
  }
}

TEST(Superficie, BlitEntreFormatosConvierteSalvoForzado) {
  SuperficiePrueba o(2, 1), d(2, 1, 32, 0xFF0000, 0xFF00, 0xFF);
  o.at(0, 0) = 0xF800;
  d.s.Blit(0, 0, o.s, 0, 0, 2, 1, false);
  uint32_t v;
  std::memcpy(&v, d.s.GetSuperficieDD()->data(), 4);
  // Red 31 becomes 31 << 3 = 0xF8: the conversion shifts and does not stretch full red to 255.
  EXPECT_EQ(v, 0xF80000u);
  // Forced, the 16-bit value arrives unconverted; only the low half is compared because the second
  // source pixel was never set.
  d.s.Blit(0, 0, o.s, 0, 0, 2, 1, true);
  std::memcpy(&v, d.s.GetSuperficieDD()->data(), 4);
  EXPECT_EQ(v & 0xFFFF, 0xF800u);
}

TEST(Superficie, BlitConservaLaCuentaDeLocks) {
  SuperficiePrueba o(4, 4), d(4, 4);
  TInfoSuperficie* i = nullptr;
  ASSERT_EQ(d.s.Lock(&i), 0);
  // Blitting into a surface the caller has locked must leave that caller's lock in place.
  d.s.Blit(0, 0, o.s, 0, 0, 4, 4, false);
  EXPECT_EQ(d.s.GetNumLocks(), 1u);
  d.s.Unlock(&i);
}

TEST(Superficie, BlitsEscalados) {
  SuperficiePrueba o(4, 4), d(8, 8);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) o.at(x, y) = uint16_t(y * 4 + x + 1);
  // The device path takes the far edges as exclusive: 3 × 3 source pixels onto 7 × 7.
  d.llena(0);
  EXPECT_EQ(d.s.BlitEscalado(TRect{0, 0, 8, 8}, o.s, TRect{0, 0, 4, 4}), 0);
  EXPECT_EQ(d.at(0, 0), 1);
  EXPECT_EQ(d.at(6, 6), 11);  // source (2, 2)
  EXPECT_EQ(d.at(7, 7), 0);   // last row and column untouched
  d.llena(0);
  EXPECT_EQ(d.s.BlitEscaladoGDI(TRect{0, 0, 8, 8}, o.s, TRect{0, 0, 4, 4}), 0);
  // Here the whole 4 x 4 source covers all 8 x 8: column 7 reads 7 * 4 / 8 = 3, so the last corner
  // is 16, and columns 1 and 2 read 0 and 1.
  EXPECT_EQ(d.at(7, 7), 16);
  EXPECT_EQ(d.at(1, 0), 1);
  EXPECT_EQ(d.at(2, 0), 2);
  // Rectangles outside a surface are refused rather than read or written out of bounds.
  EXPECT_NE(d.s.BlitEscaladoGDI(TRect{4, 4, 8, 8}, o.s, TRect{0, 0, 4, 4}), 0);
  EXPECT_NE(d.s.BlitEscalado(TRect{0, 0, 8, 8}, o.s, TRect{-1, 0, 4, 4}), 0);
}

TEST(Superficie, PixelesDeMenosDeUnByteNoSeCopian) {
  SuperficiePrueba o(8, 2), d(8, 2, 4);
  // Half a byte per pixel rounds down to 0, a size with which no copy can step along a row.
  EXPECT_EQ(d.s.GetInfo().uBytesPorPixel, 0u);
  d.s.Blit(0, 0, o.s, 0, 0, 8, 2, false);  // must not write 8 bytes into a 4-byte row
  d.s.Blit(0, 0, o.s, 0, 0, 8, 2, true);
  EXPECT_NE(d.s.BlitEscaladoGDI(TRect{0, 0, 8, 2}, o.s, TRect{0, 0, 8, 2}), 0);
  d.s.Rellena(255, 255, 255);
}

// A 5-5-5 surface described with 15 bits still holds two bytes per pixel in every row.
TEST(Superficie, QuinceBitsOcupanDosBytesPorPixel) {
  SuperficiePrueba s(100, 3, 15, 0x7C00, 0x03E0, 0x001F);
  ASSERT_TRUE(s.s.EstaCreada());
  EXPECT_EQ(s.s.GetInfo().uBytesPorPixel, 2u);
  // at() relies on this pitch: with one byte per pixel the rows would be too short and the loop
  // below would read outside them.
  ASSERT_GE(s.s.GetSuperficieDD()->pitch(), 200);
  s.s.Rellena(255, 0, 0);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(s.at(x, y), 0x7C00) << x << "," << y;
}

}  // namespace VELTA_UNICO
