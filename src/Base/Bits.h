#pragma once
// Bit sets of 64 flags, bit counting and the XOR checksum of the network debug records.
#include <cstdint>

// Number of set bits.
int32_t CuentaBits(uint32_t uValor);

// Two 32-bit words handled as one set of 64 flags.
struct TFlags64 {
  uint32_t m_uBits[2] = {0, 0};

  // True when a and b share a flag.
  static bool Intersecta(const TFlags64& a, const TFlags64& b) {
    return ((a.m_uBits[0] & b.m_uBits[0]) | (a.m_uBits[1] & b.m_uBits[1])) != 0;
  }
  static void Une(TFlags64& a, const TFlags64& b) {
    a.m_uBits[0] |= b.m_uBits[0];
    a.m_uBits[1] |= b.m_uBits[1];
  }
  static void Quita(TFlags64& a, const TFlags64& b) {
    a.m_uBits[0] &= ~b.m_uBits[0];
    a.m_uBits[1] &= ~b.m_uBits[1];
  }
};

inline void CopiaPar(TFlags64& destino, const TFlags64& fuente) {
  destino.m_uBits[0] = fuente.m_uBits[0];
  destino.m_uBits[1] = fuente.m_uBits[1];
}

// XORs `n` bytes, taken as little-endian 8-byte groups, into the two words (first 4 bytes into
// uPalabra1, last 4 into uPalabra2); each of the n mod 8 trailing bytes goes into uPalabra1.
// Starts from the given words when bContinua, else from 0.
void ChecksumXor(const void* pDatos, uint32_t n, uint32_t& uPalabra1, uint32_t& uPalabra2, bool bContinua);
