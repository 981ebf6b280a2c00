/*
 * Names common angles as unsigned 32-bit values, so sums wrap at a full turn by themselves:
 * ANG_270 + ANG_180 is ANG_90.
 */
#pragma once
// Binary angles: a full turn is 2^32; each constant is degrees * 2^32 / 360, truncated.
#include <cstdint>

inline constexpr uint32_t ANG_0 = 0x00000000;
inline constexpr uint32_t ANG_10 = 0x071C71C7;
inline constexpr uint32_t ANG_20 = 0x0E38E38E;
inline constexpr uint32_t ANG_30 = 0x15555555;
inline constexpr uint32_t ANG_45 = 0x20000000;
inline constexpr uint32_t ANG_60 = 0x2AAAAAAA;
inline constexpr uint32_t ANG_90 = 0x40000000;
// Truncation shows in sums: ANG_60 + ANG_60 is 0x55555554, one less than this.
inline constexpr uint32_t ANG_120 = 0x55555555;
inline constexpr uint32_t ANG_135 = 0x60000000;
inline constexpr uint32_t ANG_180 = 0x80000000;
inline constexpr uint32_t ANG_225 = 0xA0000000;
inline constexpr uint32_t ANG_270 = 0xC0000000;
inline constexpr uint32_t ANG_315 = 0xE0000000;
