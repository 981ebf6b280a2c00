/*
 * Counts set bits and folds a byte range into two XOR words.
 */
#include "Base/Bits.h"

#include <bit>

#include "Base/BytesLE.h"

int32_t CuentaBits(uint32_t uValor) { return std::popcount(uValor); }

void ChecksumXor(const void* pDatos, uint32_t n, uint32_t& uPalabra1, uint32_t& uPalabra2, bool bContinua) {
  uint32_t w1 = bContinua ? uPalabra1 : 0;
  uint32_t w2 = bContinua ? uPalabra2 : 0;
  const auto* p = static_cast<const uint8_t*>(pDatos);
  uint32_t i = 0;
  // Comparing n - i cannot wrap, as i + 8 could for huge n. With 11 bytes, one group is followed
  // by three single bytes.
  for (; n - i >= 8; i += 8) {
    w1 ^= LeeU32LE(p + i);
    w2 ^= LeeU32LE(p + i + 4);
  }
  for (; i < n; ++i) w1 ^= p[i];
  uPalabra1 = w1;
  uPalabra2 = w2;
}
