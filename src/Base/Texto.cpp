#include "Base/Texto.h"

#include <cstring>

void CopiaCortada(char* destino, std::size_t capacidad, const char* fuente) {
  if (!destino || capacidad == 0) return;
  if (!fuente) fuente = "";
  const std::size_t n = strnlen(fuente, capacidad - 1);
  std::memcpy(destino, fuente, n);
  destino[n] = '\0';
}

int ComparaSinMayusculas(const char* a, const char* b) {
  const auto minuscula = [](char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u;
  };
  if (!a) a = "";
  if (!b) b = "";
  for (;; ++a, ++b) {
    const int d = minuscula(*a) - minuscula(*b);
    if (d != 0 || *a == 0) return d;
  }
}
