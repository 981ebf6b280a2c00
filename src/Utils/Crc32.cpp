#include "Utils/Crc32.h"

#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#define VELTA_CRC_PLEGADO 1
#endif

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

uint32_t crc32_tablas(uint32_t crc, const uint8_t* p, size_t n) {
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

#ifdef VELTA_CRC_PLEGADO
// Folding with carry-less multiplication. The data is a polynomial over GF(2); a 16-byte
// accumulator A standing n blocks before block B is replaced by A * x^(128 n) mod P, which
// fits in 96 bits and is added into B. What is left at the end has the same CRC as everything
// before it, so the tables finish the job.

// x^t mod P as a 64-bit operand for the multiplier: coefficient of x^d at bit 63 - d.
uint64_t x_a_la(int t) {
  uint64_t r = 1;  // bit d: coefficient of x^d
  for (int i = 0; i < t; ++i) {
    r <<= 1;
    if (r & (uint64_t{1} << 32)) r ^= 0x104C11DB7u;
  }
  uint64_t v = 0;
  for (int d = 0; d < 32; ++d)
    if (r & (uint64_t{1} << d)) v |= uint64_t{1} << (63 - d);
  return v;
}

// Operands for folding over n blocks. The multiplier's product lands one degree low, hence -1.
__m128i constantes(int n) {
  return _mm_set_epi64x(static_cast<int64_t>(x_a_la(128 * n - 1)), static_cast<int64_t>(x_a_la(128 * n + 63)));
}

__attribute__((target("pclmul,sse2"))) inline __m128i pliega(__m128i a, __m128i k, __m128i b) {
  return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(a, k, 0x00), _mm_clmulepi64_si128(a, k, 0x11)), b);
}

__attribute__((target("pclmul,sse2"))) uint32_t crc32_plegado(uint32_t crc, const uint8_t* p, size_t n) {
  static const __m128i k4 = constantes(4), k1 = constantes(1);
  auto carga = [](const uint8_t* q) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q)); };
  // The initial value enters as the first 32 bits of the data.
  __m128i a0 = _mm_xor_si128(carga(p), _mm_cvtsi32_si128(static_cast<int>(~crc)));
  __m128i a1 = carga(p + 16), a2 = carga(p + 32), a3 = carga(p + 48);
  p += 64;
  n -= 64;
  while (n >= 64) {
    a0 = pliega(a0, k4, carga(p));
    a1 = pliega(a1, k4, carga(p + 16));
    a2 = pliega(a2, k4, carga(p + 32));
    a3 = pliega(a3, k4, carga(p + 48));
    p += 64;
    n -= 64;
  }
  __m128i a = pliega(pliega(pliega(a0, k1, a1), k1, a2), k1, a3);
  while (n >= 16) {
    a = pliega(a, k1, carga(p));
    p += 16;
    n -= 16;
  }
  alignas(16) uint8_t resto[16];
  _mm_store_si128(reinterpret_cast<__m128i*>(resto), a);
  return crc32_tablas(crc32_tablas(0xFFFFFFFFu, resto, 16), p, n);
}

bool hay_plegado() {
  static const bool si = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse2");
  return si;
}
#endif

}  // namespace

uint32_t crc32_update(uint32_t crc, const void* data, size_t n) {
  const auto* p = static_cast<const uint8_t*>(data);
#ifdef VELTA_CRC_PLEGADO
  if (n >= 256 && hay_plegado()) return crc32_plegado(crc, p, n);
#endif
  return crc32_tablas(crc, p, n);
}

}  // namespace velta
