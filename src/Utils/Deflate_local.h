#pragma once
// Constants and code tables shared by the DEFLATE encoder and decoder (RFC 1951).
#include <array>
#include <cstdint>
#include <cstring>

namespace velta::deflate_detail {

constexpr int MIN_MATCH = 3;
constexpr int MAX_MATCH = 258;
constexpr int VENTANA = 32768;           // history a distance may reach
constexpr int NUM_LITLEN = 288;          // literal/length alphabet (286 and 287 never used)
constexpr int NUM_LITLEN_USADOS = 286;
constexpr int NUM_DIST = 30;             // 30 and 31 never used
constexpr int NUM_LONGCOD = 19;          // code-length alphabet
constexpr int FIN_BLOQUE = 256;
constexpr int MAX_BITS = 15;
constexpr int MAX_BITS_LONGCOD = 7;

// Order in which the code-length code lengths are stored.
constexpr std::array<uint8_t, NUM_LONGCOD> ORDEN_LONGCOD = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                           11, 4,  12, 3, 13, 2, 14, 1, 15};

constexpr std::array<uint16_t, 29> BASE_LONGITUD = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,
                                                    15, 17, 19, 23, 27, 31, 35, 43, 51,  59,
                                                    67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> EXTRA_LONGITUD = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, NUM_DIST> BASE_DISTANCIA = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, NUM_DIST> EXTRA_DISTANCIA = {0, 0, 0, 0, 1, 1, 2,  2,  3,  3,
                                                           4, 4, 5, 5, 6, 6, 7,  7,  8,  8,
                                                           9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Reverses the low `n` bits: Huffman codes are sent most significant bit first into an
// LSB-first bit stream.
constexpr uint32_t invierte_bits(uint32_t v, int n) {
  uint32_t r = 0;
  for (int i = 0; i < n; ++i, v >>= 1) r = (r << 1) | (v & 1);
  return r;
}

inline uint64_t lee64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;  // little-endian hosts only
}

inline void escribe64(uint8_t* p, uint64_t v) { std::memcpy(p, &v, 8); }

}  // namespace velta::deflate_detail
