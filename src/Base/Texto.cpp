#include "Base/Texto.h"

#include <cstring>

void CopiaCortada(char* destino, std::size_t capacidad, const char* fuente) {
  if (!destino || capacidad == 0) return;
  if (!fuente) fuente = "";
  const std::size_t n = strnlen(fuente, capacidad - 1);
  std::memcpy(destino, fuente, n);
  destino[n] = '\0';
}
