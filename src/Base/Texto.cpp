#include "Base/Texto.h"

#include <cstring>

void CopiaCortada(char* destino, std::size_t capacidad, const char* fuente) {
  if (!destino || capacidad == 0) return;
  if (!fuente) fuente = "";
  const std::size_t n = strnlen(fuente, capacidad - 1);
  std::memcpy(destino, fuente, n);
  destino[n] = '\0';
}

bool IgualesSinMayusculas(const char* a, const char* b, std::size_t maximo) {
  if (!a || !b) return a == b;
  const auto baja = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
  for (std::size_t i = 0; i < maximo; ++i) {
    const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (baja(x) != baja(y)) return false;
    if (x == 0) return true;
  }
  return true;
}
