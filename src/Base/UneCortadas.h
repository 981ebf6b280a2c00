#pragma once
// Joining texts into the program's fixed-size text buffers.
#include <cstddef>
#include <cstring>
#include <initializer_list>

// The texts one after the other into `destino` (room for `capacidad` bytes, NUL included), cut
// to fit, as snprintf's "%s%s..." writes them: the bytes past the NUL stay as they were. A null
// text writes nothing. Returns the characters written, without the NUL. For lines written every
// tick, where formatting them costs more than the tick's work.
inline std::size_t UneCortadas(char* destino, std::size_t capacidad, std::initializer_list<const char*> partes) {
  if (!destino || capacidad == 0) return 0;
  std::size_t n = 0;
  for (const char* p : partes) {
    if (!p) continue;
    const std::size_t k = strnlen(p, capacidad - 1 - n);
    std::memcpy(destino + n, p, k);
    n += k;
  }
  destino[n] = '\0';
  return n;
}
