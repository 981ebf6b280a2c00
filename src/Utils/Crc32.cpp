#include "Utils/Crc32.h"

#include <array>
#include <cstring>

namespace velta {
namespace {

constexpr uint32_t POLINOMIO = 0xEDB88320u;
constexpr int REBANADAS = 16;  // bytes folded per step

using Tablas = std::array<std::array<uint32_t, 256>, REBANADAS>;

// Table k gives the CRC of a byte followed by k zero bytes, so that 16 bytes fold in one step.
constexpr Tablas crea_tablas() {
  Tablas t{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int b = 0; b < 8; ++b) c = (c & 1) ? (c >> 1) ^ POLINOMIO : c >> 1;
    t[0][i] = c;
  }
  for (uint32_t i = 0; i < 256; ++i)
    for (int k = 1; k < REBANADAS; ++k) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
  return t;
}

constexpr Tablas TABLAS = crea_tablas();

inline uint32_t lee32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;  // the build targets little-endian hosts only
}

}  // namespace

uint32_t crc32_update(uint32_t crc, const void* data, size_t n) {
  const auto* p = static_cast<const uint8_t*>(data);
  uint32_t c = ~crc;
  while (n >= REBANADAS) {
    const uint32_t a = lee32(p) ^ c, b = lee32(p + 4), d = lee32(p + 8), e = lee32(p + 12);
    c = TABLAS[15][a & 0xFF] ^ TABLAS[14][(a >> 8) & 0xFF] ^ TABLAS[13][(a >> 16) & 0xFF] ^
        TABLAS[12][a >> 24] ^ TABLAS[11][b & 0xFF] ^ TABLAS[10][(b >> 8) & 0xFF] ^
        TABLAS[9][(b >> 16) & 0xFF] ^ TABLAS[8][b >> 24] ^ TABLAS[7][d & 0xFF] ^
        TABLAS[6][(d >> 8) & 0xFF] ^ TABLAS[5][(d >> 16) & 0xFF] ^ TABLAS[4][d >> 24] ^
        TABLAS[3][e & 0xFF] ^ TABLAS[2][(e >> 8) & 0xFF] ^ TABLAS[1][(e >> 16) & 0xFF] ^
        TABLAS[0][e >> 24];
    p += REBANADAS;
    n -= REBANADAS;
  }
  while (n--) c = (c >> 8) ^ TABLAS[0][(c ^ *p++) & 0xFF];
  return ~c;
}

}  // namespace velta
