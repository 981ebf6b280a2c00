#pragma once
// Little-endian fields of files, saved games and packets. Every format is read and written byte
// by byte through these, never by casting structs, so the layout does not depend on the host.
#include <bit>
#include <cstdint>
#include <cstring>

inline uint16_t LeeU16LE(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t LeeU32LE(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
inline int32_t LeeI32LE(const uint8_t* p) { return static_cast<int32_t>(LeeU32LE(p)); }
inline float LeeF32LE(const uint8_t* p) {
  const uint32_t u = LeeU32LE(p);
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

// A 32-bit value whose bytes in memory are in little-endian order (the value itself on a
// little-endian host), and back: a field moved as one word is not stored byte by byte first.
inline uint32_t U32ComoLE(uint32_t v) {
  if constexpr (std::endian::native == std::endian::little) return v;
  return __builtin_bswap32(v);
}

inline void PonU16LE(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void PonU32LE(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}
