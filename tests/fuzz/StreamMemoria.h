/*
 * Serves reads and seeks from a buffer it does not own, which must outlive the stream. The
 * position stays between 0 and the size.
 */
#pragma once
// A read-only CStream over the fuzzer's bytes.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Base/Stream.h"

class StreamMemoria final : public CStream {
 public:
  // The cap of 1 << 30 keeps the size within int32_t.
  StreamMemoria(const uint8_t* d, size_t n) : m_pDatos(d), m_iTam(int32_t(std::min<size_t>(n, 1 << 30))) {
    m_bAbierto = true;
  }
  int32_t Lee(void* p, int32_t n) override {
    if (!p || n <= 0) return 0;
    const int32_t k = std::min(n, m_iTam - m_iPos);
    if (k <= 0) return 0;
    std::memcpy(p, m_pDatos + m_iPos, size_t(k));
    m_iPos += k;
    return k;
  }
  bool FinDeFichero() override { return m_iPos >= m_iTam; }
  int32_t Posiciona(int32_t off, int32_t origen) override {
    // Summed in 64 bits so that no offset overflows, then clamped: in 10 bytes, 5 on from position
    // 8 gives 10.
    int64_t p = origen == POS_ACTUAL ? int64_t{m_iPos} + off : origen == POS_FINAL ? int64_t{m_iTam} + off : off;
    m_iPos = int32_t(std::clamp<int64_t>(p, 0, m_iTam));
    return 0;
  }
  int32_t DamePosicion() override { return m_iPos; }
  int32_t DameTamano() override { return m_iTam; }

 private:
  const uint8_t* m_pDatos;
  int32_t m_iTam;
  int32_t m_iPos = 0;
};
