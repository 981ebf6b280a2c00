#pragma once
// A short move of bytes in line: a message's header taken off its front costs no call. Up to 64
// bytes go as two pieces that may overlap each other, both read before either is written, so the
// ranges may overlap too; longer ones go to memmove.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform::net::detail {

template <size_t k>
inline void move_two_pieces(uint8_t* dst, const uint8_t* src, size_t n) {
  uint8_t first[k], last[k];
  std::memcpy(first, src, k);
  std::memcpy(last, src + n - k, k);
  std::memcpy(dst, first, k);
  std::memcpy(dst + n - k, last, k);
}

inline void move_bytes(uint8_t* dst, const uint8_t* src, size_t n) {
  if (n >= 32) {
    if (n > 64) {
      std::memmove(dst, src, n);
      return;
    }
    move_two_pieces<32>(dst, src, n);
  } else if (n >= 16) {
    move_two_pieces<16>(dst, src, n);
  } else if (n >= 8) {
    move_two_pieces<8>(dst, src, n);
  } else if (n >= 4) {
    move_two_pieces<4>(dst, src, n);
  } else if (n > 0) {
    const uint8_t a = src[0], b = src[n / 2], c = src[n - 1];
    dst[0] = a;
    dst[n / 2] = b;
    dst[n - 1] = c;
  }
}

}  // namespace platform::net::detail
