#pragma once
// Short copies without a call: most pieces the hot paths copy (a cut block's share of a row, a
// class name, a word of text) are a few bytes, and memcpy with a length costs more to start than
// such a copy takes.
#include <cstddef>
#include <cstdint>
#include <cstring>

// n bytes from `fuente` to `destino` (not overlapping): up to 16 by two overlapping fixed-size
// moves, more by memcpy.
[[gnu::always_inline]] inline void CopiaCorta(void* destino, const void* fuente, std::size_t n) {
  auto* d = static_cast<unsigned char*>(destino);
  const auto* s = static_cast<const unsigned char*>(fuente);
  if (n >= 8) {
    if (n > 16) {
      std::memcpy(d, s, n);
      return;
    }
    uint64_t a, b;
    std::memcpy(&a, s, 8), std::memcpy(&b, s + n - 8, 8);
    std::memcpy(d, &a, 8), std::memcpy(d + n - 8, &b, 8);
  } else if (n >= 4) {
    uint32_t a, b;
    std::memcpy(&a, s, 4), std::memcpy(&b, s + n - 4, 4);
    std::memcpy(d, &a, 4), std::memcpy(d + n - 4, &b, 4);
  } else if (n >= 2) {
    uint16_t a, b;
    std::memcpy(&a, s, 2), std::memcpy(&b, s + n - 2, 2);
    std::memcpy(d, &a, 2), std::memcpy(d + n - 2, &b, 2);
  } else if (n == 1) {
    *d = *s;
  }
}
