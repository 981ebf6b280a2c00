#pragma once
// RGB565 frames to the 32-bit pixels a video device shows: a streaming pass at the widest vectors
// the processor has (chosen once, at the first call). Every variant gives the same bits.
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// The byte order of a 32-bit pixel word (little-endian): XRGB (0xXXRRGGBB, blue in the low byte)
// or XBGR (0xXXBBGGRR, red in the low byte). The pad byte is written 0xFF (opaque where the
// format reads it as alpha).
enum class Order32 { kXrgb, kXbgr };

// One pixel: each channel widened by repeating its top bits (8-bit red = red << 3 | red >> 2), so
// that narrowing it back by truncation gives the RGB565 value again.
constexpr uint32_t xrgb_from_rgb565(uint16_t p) {
  const uint32_t v = p;
  return 0xFF000000u | (v & 0xF800u) << 8 | (v & 0xE000u) << 3 | (v & 0x07E0u) << 5 | (v & 0x0600u) >> 1 |
         (v & 0x001Fu) << 3 | (v & 0x001Cu) >> 2;
}
constexpr uint32_t xbgr_from_rgb565(uint16_t p) {
  const uint32_t x = xrgb_from_rgb565(p);
  return (x & 0xFF00FF00u) | (x >> 16 & 0xFFu) | (x & 0xFFu) << 16;
}

// width × height pixels; pitches in bytes; rows aligned to their pixel size (2 and 4 bytes).
void convert_rgb565_to_32(const uint8_t* src, int32_t src_pitch, uint8_t* dst, int32_t dst_pitch, uint32_t width,
                          uint32_t height, Order32 order);

// The row variants this processor can run, the chosen one first (tests compare them all).
struct Rgb565RowVariant {
  const char* name;
  void (*xrgb)(const uint16_t* src, uint32_t* dst, size_t n);
  void (*xbgr)(const uint16_t* src, uint32_t* dst, size_t n);
};
std::span<const Rgb565RowVariant> rgb565_row_variants();

}  // namespace platform
