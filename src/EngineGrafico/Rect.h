#pragma once
#include <cstdint>

// A rectangle of pixels: top-left corner and size.
struct TRect {
  int32_t x = 0, y = 0;
  int32_t ancho = 0, alto = 0;
};

struct TPunto {
  int32_t x = 0, y = 0;
};
