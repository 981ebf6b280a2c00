/*
 * Copies text into fixed buffers and compares it ignoring ASCII case; the unbounded comparison is
 * the bounded one with the largest possible limit.
 */
#include "Base/Texto.h"

#include <cstdint>
#include <cstring>

void CopiaCortada(char* destino, std::size_t capacidad, const char* fuente) {
  if (!destino || capacidad == 0) return;
  if (!fuente) fuente = "";
  const std::size_t n = strnlen(fuente, capacidad - 1);
  std::memcpy(destino, fuente, n);
  destino[n] = '\0';
}

namespace {
unsigned char Mayuscula(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 32) : u;
}
}  // namespace

bool IgualesSinCasoN(const char* a, const char* b, std::size_t n) {
  if (!a || !b) return false;
  for (std::size_t i = 0; i < n; ++i) {
    // Equal bytes need no case folding (the usual case in keyword and name tables).
    if (a[i] != b[i] && Mayuscula(a[i]) != Mayuscula(b[i])) return false;
    // Both bytes match at this point, so a NUL ends both texts at once, which keeps the loop from
    // reading past them.
    if (a[i] == '\0') return true;
  }
  return true;
}

bool IgualesSinCaso(const char* a, const char* b) { return IgualesSinCasoN(a, b, SIZE_MAX); }
