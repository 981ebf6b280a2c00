/*
 * Checks a byte buffer with a read and write position over memory it copies, adopts, borrows or
 * allocates. A length of 0 means a NUL-terminated string, for reads and writes alike. An access
 * that does not fit sets an error flag and leaves the position where it was, and the caller sees
 * zeros or an empty string instead of stale bytes. Set replaces the previous memory, so one buffer
 * can pass through several modes.
 */
#include "Base/BufferBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

TEST(BufferBytes, StringReadStopsAfterItsNul) {
  const char datos[] = {'a', 'b', '\0', 'c'};
  CBufferBytes buf;
  ASSERT_EQ(buf.Set(sizeof datos, datos, CBufferBytes::MODO_COPIA), 0);
  char destino[8];
  std::memset(destino, 'x', sizeof destino);
  buf.Lee(destino, 0, false, sizeof destino);
  EXPECT_STREQ(destino, "ab");
  // Position 3 is past the NUL, so the next read gets 'c'.
  EXPECT_EQ(buf.GetPosicion(), 3u);
  char c = 0;
  buf.Lee(&c, 1);
  EXPECT_EQ(c, 'c');
  EXPECT_FALSE(buf.HayError());
}

TEST(BufferBytes, OutOfRangeAccessSetsTheErrorReadsZerosAndWritesNothing) {
  const uint8_t datos[] = {1, 2, 3, 4, 'h', 'i'};  // ends without a NUL
  CBufferBytes buf;
  buf.Set(sizeof datos, datos, CBufferBytes::MODO_PRESTADO);
  uint8_t destino[8];
  std::memset(destino, 0xAA, sizeof destino);
  buf.Lee(destino, 4);
  EXPECT_FALSE(buf.HayError());
  buf.Lee(destino, 3);  // 4 + 3 > 6
  EXPECT_TRUE(buf.HayError());
  EXPECT_EQ(destino[0] | destino[1] | destino[2], 0);
  // Only the 3 bytes asked for are zeroed; the 4 from the first read stays.
  EXPECT_EQ(destino[3], 4);
  EXPECT_EQ(buf.GetPosicion(), 4u);
  destino[0] = 'z';
  buf.Lee(destino, 0, false, sizeof destino);  // no NUL before the size
  EXPECT_EQ(destino[0], 0);
  const uint8_t* cadena = buf.LeePuntero(0);  // refused strings read as ""
  ASSERT_NE(cadena, nullptr);
  EXPECT_EQ(cadena[0], 0);
  // In 32 bits, 4 + UINT32_MAX wraps to 3, which would look in range, so this length must be
  // refused without relying on that sum.
  EXPECT_EQ(buf.LeePuntero(UINT32_MAX), nullptr);
  EXPECT_EQ(buf.GetPosicion(), 4u);
  // The error already set does not block later reads: 4 + 2 = 6 still fits.
  const uint8_t* hi = buf.LeePuntero(2);
  ASSERT_NE(hi, nullptr);
  EXPECT_EQ(hi[0], 'h');
  const uint8_t* fuera = buf.LeePuntero(8);  // at the size: zeros
  ASSERT_NE(fuera, nullptr);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(fuera[i], 0);
  EXPECT_EQ(buf.GetPosicion(), 6u);

  CBufferBytes escrito;
  ASSERT_EQ(escrito.Set(4, nullptr, CBufferBytes::MODO_NUEVO), 0);
  EXPECT_EQ(escrito.GetUsado(), 0u);
  EXPECT_EQ(escrito.Escribe("abc", 0), 4u);  // the NUL goes too
  EXPECT_EQ(escrito.GetUsado(), 4u);
  EXPECT_FALSE(escrito.HayError());
  // The result is a running total, not the size of this write, so a refused write still returns 4.
  EXPECT_EQ(escrito.Escribe("d", 1), 4u);  // full: nothing written
  EXPECT_TRUE(escrito.HayError());
  EXPECT_EQ(std::memcmp(escrito.GetDatos(), "abc", 4), 0);
}

TEST(BufferBytes, StringLongerThanTheDestinationIsRefused) {
  const char datos[] = "a long name\0b";
  CBufferBytes buf;
  buf.Set(sizeof datos, datos, CBufferBytes::MODO_PRESTADO);
  char corto[4] = {'q', 'q', 'q', 'q'};
  buf.Lee(corto, 0, false, sizeof corto);
  EXPECT_TRUE(buf.HayError());
  // Only the first byte is touched, enough to make an empty string.
  EXPECT_EQ(corto[0], 0);
  EXPECT_EQ(corto[1], 'q');
  EXPECT_EQ(buf.GetPosicion(), 0u);
  buf.Lee(nullptr, 0, true);  // skipping needs no room
  // The text has 11 characters, so skipping it and its NUL ends at 12.
  EXPECT_EQ(buf.GetPosicion(), 12u);

  CBufferBytes otro;
  // Size 2 takes in the literal's NUL: the string itself is valid, and only the missing
  // destination size makes the read fail.
  otro.Set(2, "b", CBufferBytes::MODO_PRESTADO);
  char sinTam[8] = {'q'};
  test_support::LogCapture log;
  otro.Lee(sinTam, 0);  // a string read must say how much room it has
  EXPECT_TRUE(otro.HayError());
  EXPECT_EQ(sinTam[0], 0);
  EXPECT_EQ(otro.GetPosicion(), 0u);
  EXPECT_NE(log.text.find("ERR: ASSERTGLOG"), std::string::npos);
}

TEST(BufferBytes, ModesOwnOrBorrowTheirMemory) {
  uint8_t fuente[3] = {7, 8, 9};
  CBufferBytes buf;
  ASSERT_EQ(buf.Set(3, fuente, CBufferBytes::MODO_COPIA), 0);
  fuente[0] = 0;
  EXPECT_EQ(buf.GetDatos()[0], 7);
  EXPECT_EQ(buf.GetUsado(), 3u);

  auto* adoptado = new uint8_t[2]{5, 6};
  // Ownership passes to the buffer here, so the test never deletes adoptado.
  ASSERT_EQ(buf.Set(2, adoptado, CBufferBytes::MODO_ADOPTA), 0);  // frees the copy above
  EXPECT_EQ(buf.GetDatos(), adoptado);

  ASSERT_EQ(buf.Set(3, fuente, CBufferBytes::MODO_PRESTADO), 0);  // frees the adopted memory
  EXPECT_EQ(buf.GetDatos(), fuente);
  // A borrowed buffer writes straight into the caller's array, from byte 0.
  buf.Escribe("\x01", 1);
  EXPECT_EQ(fuente[0], 1);

  // Set returns 1 when it fails, here for a zero size and then for a copy with no source, and the
  // buffer is left with size 0.
  EXPECT_EQ(buf.Set(0, nullptr, CBufferBytes::MODO_NUEVO), 1);
  EXPECT_EQ(buf.Set(4, nullptr, CBufferBytes::MODO_COPIA), 1);
  EXPECT_EQ(buf.GetTam(), 0u);
  buf.Lee(fuente, 1);
  EXPECT_TRUE(buf.HayError());
  buf.Libera();
  EXPECT_EQ(buf.GetTam(), 0u);
  EXPECT_EQ(buf.Escribe("x", 1), 0u);
}

}  // namespace

}  // namespace VELTA_UNICO
