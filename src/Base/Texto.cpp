#include "Base/Texto.h"

#include <cstring>

void CopiaCortada(char* destino, std::size_t capacidad, const char* fuente) {
  if (!destino || capacidad == 0) return;
  if (!fuente) fuente = "";
  const std::size_t n = strnlen(fuente, capacidad - 1);
  std::memcpy(destino, fuente, n);
  destino[n] = '\0';
}

bool IgualesSinCaso(const char* a, const char* b) {
  if (!a || !b) return false;
  const auto mayuscula = [](char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 'a' && u <= 'z' ? u - ('a' - 'A') : u;
  };
  for (;; ++a, ++b) {
    if (mayuscula(*a) != mayuscula(*b)) return false;
    if (*a == '\0') return true;
  }
}
