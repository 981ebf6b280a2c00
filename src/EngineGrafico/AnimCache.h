#pragma once
// The cache that loads each animation once per world and shares it among the objects that
// animate with it; the world creates one when it starts and releases it at its end.
// STAND-IN(subsystem 4): set-up and release only.
#include <cstdint>

class GEAnimCache {
 public:
  GEAnimCache() = default;
  virtual ~GEAnimCache() { GEAnimCache::Libera(); }
  GEAnimCache(const GEAnimCache&) = delete;
  GEAnimCache& operator=(const GEAnimCache&) = delete;

  // The sprite folder and the 3D-animation folder. 0.
  int32_t Init(const char* /*szCarpeta*/, const char* /*szCarpetaAnimaciones*/) {
    Libera();
    m_bInicializado = 1;
    return 0;
  }
  virtual void Libera() { m_bInicializado = 0; }

  uint8_t m_bInicializado = 0;
};
