#include "Base/CopiaCorta.h"

#include <gtest/gtest.h>

#include <memory>

namespace VELTA_UNICO {

// Every length across the move sizes' edges, at every alignment: exactly the n bytes copied and
// the bytes around them left alone.
TEST(CopiaCorta, CopiesExactlyTheBytesAskedForAtEveryLengthAndAlignment) {
  unsigned char fuente[64], destino[64];
  for (size_t n = 0; n <= 40; ++n)
    for (size_t desplazamiento = 0; desplazamiento < 8; ++desplazamiento) {
      for (size_t i = 0; i < sizeof fuente; ++i) fuente[i] = static_cast<unsigned char>(i * 37 + 1), destino[i] = 0xEE;
      CopiaCorta(destino + desplazamiento, fuente + desplazamiento, n);
      for (size_t i = 0; i < sizeof destino; ++i) {
        const bool copiado = i >= desplazamiento && i < desplazamiento + n;
        ASSERT_EQ(destino[i], copiado ? fuente[i] : 0xEE) << "n " << n << ", offset " << desplazamiento << ", byte " << i;
      }
    }
}

// Blocks of exactly n bytes: a move that reads or writes past the piece trips the sanitizer.
TEST(CopiaCorta, StaysInsideBlocksOfExactlyTheLength) {
  for (size_t n = 1; n <= 24; ++n) {
    auto fuente = std::make_unique<unsigned char[]>(n);
    auto destino = std::make_unique<unsigned char[]>(n);
    for (size_t i = 0; i < n; ++i) fuente[i] = static_cast<unsigned char>(200 - i);
    CopiaCorta(destino.get(), fuente.get(), n);
    for (size_t i = 0; i < n; ++i) ASSERT_EQ(destino[i], fuente[i]) << "n " << n;
  }
}

}  // namespace VELTA_UNICO
