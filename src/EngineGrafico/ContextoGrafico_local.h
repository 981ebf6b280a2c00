#pragma once
// Inside the drawing context only: the primitives' mode operation and the scoped surface lock.
#include <cstdint>

#include "EngineGrafico/Pixel565.h"
#include "EngineGrafico/Superficie.h"

// Result of mode (low four bits) for destination d and colour c.
inline uint16_t OperacionModoContexto(uint32_t modo, uint32_t d, uint32_t c) {
  switch (modo & 0xF) {
    case 1: return static_cast<uint16_t>(c);
    case 3: return MediaRapida565(d, c);
    case 5: return SumaSaturada565(d, c);
    default: return RestaSaturada565(c, d);  // colour minus destination
  }
}

// One counted lock of a surface for the duration of an operation. Everything drawn through a
// context is 16-bit: a surface of other pixels (or without a pointer) counts as a failed lock,
// so nothing is written past the end of its rows.
class BloqueoSuperficie {
 public:
  explicit BloqueoSuperficie(GESuperficie* s) : m_pSuperficie(s) {
    if (s && s->Lock(&m_pInfo) != 0) m_pInfo = nullptr;
    if (m_pInfo && (m_pInfo->uBytesPorPixel != 2 || !m_pInfo->pixels)) m_pSuperficie->Unlock(&m_pInfo), m_pInfo = nullptr;
  }
  ~BloqueoSuperficie() {
    if (m_pInfo) m_pSuperficie->Unlock(&m_pInfo);
  }
  BloqueoSuperficie(const BloqueoSuperficie&) = delete;
  BloqueoSuperficie& operator=(const BloqueoSuperficie&) = delete;
  // Null when the lock failed.
  TInfoSuperficie* Info() const { return m_pInfo; }

 private:
  GESuperficie* m_pSuperficie;
  TInfoSuperficie* m_pInfo = nullptr;
};
