#pragma once
// A particle effect: a set of emitters whose particles move once per tick. Its owner updates it
// every tick and deletes it once its emitters are gone.
// STAND-IN(subsystem 4): the least the world's particle list calls (update, emitter count,
// release, virtual destruction), under the names of the real effect, which replaces this file.
#include <cstdint>

#include "EngineGrafico/Visual.h"

class GEEfecto {
 public:
  GEEfecto() = default;
  virtual ~GEEfecto() { GEEfecto::Libera(); }
  GEEfecto(const GEEfecto&) = delete;
  GEEfecto& operator=(const GEEfecto&) = delete;

  // Frees the emitters: the count becomes 0.
  virtual void Libera() { m_uNumEmisores = 0; }
  // One tick.
  virtual void Actualiza() {}
  // The rectangle of the live particles for a view.
  virtual void Prepara(int32_t iVista, const TRegistroVisor& visor, TRectVista& rect) = 0;

  uint32_t GetNumEmisores() const { return m_uNumEmisores; }

 protected:
  uint32_t m_uNumEmisores = 0;
};
