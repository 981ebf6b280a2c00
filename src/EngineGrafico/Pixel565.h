#pragma once
// RGB565 pixel arithmetic shared by the drawing context and every span function.
//
// d is the destination pixel, s the source (or colour) pixel. Pair forms work on two pixels
// packed in a 32-bit word (low half = left pixel).
#include <cstdint>

// Saturated add of one pixel: a channel that overflows becomes all ones; the carry bit itself is
// ORed in, so a saturating blue also sets the lowest green bit and a saturating green the lowest
// red bit.
inline uint16_t SumaSaturada565(uint32_t d, uint32_t s) {
  const uint32_t S = (d & 0xF81Fu) + (s & 0xF81Fu);
  const uint32_t T = (d & 0x07E0u) + (s & 0x07E0u);
  const uint32_t cS = S & 0x10020u;
  const uint32_t cT = T & 0x0800u;
  return static_cast<uint16_t>((cS - (cS >> 5)) | (cT - (cT >> 6)) | S | T);
}

// Saturated add of two pixels; every field saturates on its own (no carry bleeds into the field
// above), so the result equals a per-channel clamp.
inline uint32_t SumaSaturada565x2(uint32_t d, uint32_t s) {
  // Fields laid out with a free bit above each: low blue, low red, high green...
  const uint32_t a = (d & 0x07E0F81Fu) + (s & 0x07E0F81Fu);
  const uint32_t ca5 = a & 0x00010020u, ca6 = a & 0x08000000u;
  const uint32_t ra = (a | (ca5 - (ca5 >> 5)) | (ca6 - (ca6 >> 6))) & 0x07E0F81Fu;
  // ...and, shifted down by 5, low green, high blue, high red.
  const uint32_t b = ((d >> 5) & 0x07C0F83Fu) + ((s >> 5) & 0x07C0F83Fu);
  const uint32_t cb5 = b & 0x08010000u, cb6 = b & 0x00000040u;
  const uint32_t rb = (b | (cb5 - (cb5 >> 5)) | (cb6 - (cb6 >> 6))) & 0x07C0F83Fu;
  return ra | (rb << 5);
}

// Per-channel a − b clamped at 0 (guard bits above each field catch the borrow).
inline uint16_t RestaSaturada565(uint32_t a, uint32_t b) {
  const uint32_t S = ((a & 0xF81Fu) | 0x10020u) - (b & 0xF81Fu);
  const uint32_t T = ((a & 0x07E0u) | 0x0800u) - (b & 0x07E0u);
  const uint32_t gS = S & 0x10020u;
  const uint32_t gT = T & 0x0800u;
  return static_cast<uint16_t>((S & (gS - (gS >> 5))) | (T & (gT - (gT >> 6))));
}

inline uint32_t RestaSaturada565x2(uint32_t a, uint32_t b) {
  return RestaSaturada565(a & 0xFFFFu, b & 0xFFFFu) |
         (static_cast<uint32_t>(RestaSaturada565(a >> 16, b >> 16)) << 16);
}

// Average that drops the lowest bit of every channel first.
inline uint16_t MediaRapida565(uint32_t d, uint32_t s) {
  return static_cast<uint16_t>(((s & 0xF7DEu) + (d & 0xF7DEu)) >> 1);
}
inline uint32_t MediaRapida565x2(uint32_t d, uint32_t s) {
  return ((d >> 1) & 0x7BEF7BEFu) + ((s >> 1) & 0x7BEF7BEFu);
}

// Average that keeps every bit (the lowest bit of each channel rounds down).
inline uint16_t MediaExacta565(uint32_t d, uint32_t s) {
  const uint32_t rb = (((s & 0xF81Fu) + (d & 0xF81Fu)) >> 1) & 0xF81Fu;
  const uint32_t g = (((s & 0x07E0u) + (d & 0x07E0u)) >> 1) & 0x07E0u;
  return static_cast<uint16_t>(rb | g);
}

// Blend with alpha a in 0..32 (32 = all source).
inline uint16_t MezclaAlfa565(uint32_t d, uint32_t s, uint32_t a) {
  const uint32_t na = 32u - a;
  const uint32_t rb = (((s & 0xF81Fu) * a + (d & 0xF81Fu) * na) >> 5) & 0xF81Fu;
  const uint32_t g = (((s & 0x07E0u) * a + (d & 0x07E0u) * na) >> 5) & 0x07E0u;
  return static_cast<uint16_t>(rb | g);
}
inline uint32_t MezclaAlfa565x2(uint32_t d, uint32_t s, uint32_t a) {
  return MezclaAlfa565(d & 0xFFFFu, s & 0xFFFFu, a) |
         (static_cast<uint32_t>(MezclaAlfa565(d >> 16, s >> 16, a)) << 16);
}
