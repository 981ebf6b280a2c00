#include "Base/Texto.h"
#include "Base/UneCortadas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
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

// Every cut, from no room to more than enough, writes the bytes snprintf writes and leaves the
// rest of the buffer alone.
TEST(Texto, UneCortadasWritesWhatSnprintfWritesAtEveryCut) {
  for (std::size_t capacidad = 0; capacidad <= 16; ++capacidad) {
    SCOPED_TRACE(capacidad);
    char esperado[20], obtenido[20];
    std::memset(esperado, '#', sizeof esperado);
    std::memset(obtenido, '#', sizeof obtenido);
    const int n = std::snprintf(esperado, capacidad, "%s%s%s", "Sec: ", "", "ANDAR\n");
    const std::size_t m = UneCortadas(obtenido, capacidad, {"Sec: ", "", nullptr, "ANDAR\n"});
    EXPECT_EQ(std::memcmp(esperado, obtenido, sizeof esperado), 0);
    if (capacidad > 0) { EXPECT_EQ(m, std::min<std::size_t>(std::size_t(n), capacidad - 1)); }
  }
}

}  // namespace VELTA_UNICO
