#pragma once
// The line scanner shared by every stream: `next` gives the next byte or -1 at the end of the
// data; `back` steps back one byte.
#include <cstdint>

template <class Next, class Back>
void escanea_linea(char* buffer, int32_t capacidad, Next next, Back back) {
  if (!buffer || capacidad <= 0) return;
  int32_t n = 0;
  int c = -1;
  while (n < capacidad - 1) {
    c = next();
    if (c < 0 || c == '\r' || c == '\n') break;
    buffer[n++] = static_cast<char>(c);
  }
  buffer[n] = '\0';
  if (c == '\r') {
    int siguiente = next();
    if (siguiente >= 0 && siguiente != '\n') back();
  }
}
