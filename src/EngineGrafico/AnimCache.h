#pragma once
// The cache that loads each animation once per world and shares it among the objects that
// animate with it; the world creates one when it starts and releases it at its end.
// STAND-IN(subsystem 4): set-up and release only, under the names of the real cache
// (EngineGrafico/Animacion/AnimCache.h), which replaces this file.
#include <cstdint>

class GEAnimCache {
 public:
  GEAnimCache() = default;
  virtual ~GEAnimCache() { GEAnimCache::Libera(); }
  GEAnimCache(const GEAnimCache&) = delete;
  GEAnimCache& operator=(const GEAnimCache&) = delete;

  // The sequence-table folder and the animation-data folder. 0.
  int32_t Init(const char* /*szCarpetaTablas*/, const char* /*szCarpetaDatos*/) {
    Libera();
    m_bInicializado = true;
    return 0;
  }
  virtual void Libera() { m_bInicializado = false; }
  bool EstaInicializado() const { return m_bInicializado; }

 private:
  bool m_bInicializado = false;
};
