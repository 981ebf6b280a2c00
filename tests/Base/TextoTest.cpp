#include "Base/Texto.h"

#include <gtest/gtest.h>

#include <memory>

namespace VELTA_UNICO {

TEST(Texto, CopiaCortadaCutsToTheBufferAndReadsNoFurther) {
  // A source without its NUL in reach: ASan sees any read past the three bytes copied.
  auto fuente = std::make_unique<char[]>(3);
  fuente[0] = 'a', fuente[1] = 'b', fuente[2] = 'c';
  char destino[4] = {'z', 'z', 'z', 'z'};
  CopiaCortada(destino, sizeof destino, fuente.get());
  EXPECT_STREQ(destino, "abc");

  CopiaCortada(destino, sizeof destino, "xy");
  EXPECT_STREQ(destino, "xy");
  CopiaCortada(destino, sizeof destino, nullptr);
  EXPECT_STREQ(destino, "");
  destino[0] = 'q';
  CopiaCortada(destino, 0, "never");
  EXPECT_EQ(destino[0], 'q');
}

}  // namespace VELTA_UNICO
