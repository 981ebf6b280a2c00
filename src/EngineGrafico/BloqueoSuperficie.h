#pragma once
// The scoped 16-bit surface lock of the drawing primitives, for code that writes many pixels of a
// context under one lock.
#include "EngineGrafico/Superficie.h"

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
