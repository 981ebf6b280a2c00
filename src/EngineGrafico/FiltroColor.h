#pragma once
// The colour filter as palettes use it. Its kinds and curves belong to the scene renderer, which
// derives the real filters from this base; a filter that was never set up leaves colours as they are.
// STAND-IN(subsystem 4): the base that palettes call; the filters themselves come with the scene renderer.
#include <cstdint>

class GEFiltroColor {
 public:
  virtual ~GEFiltroColor() = default;

  // Changes the channels (0..255 on entry) in place for the given intensity, writing back
  // integers truncated toward 0. Not initialised: unchanged.
  void Aplica(int32_t& rojo, int32_t& verde, int32_t& azul, float intensidad) const {
    if (m_bInicializado) Filtra(rojo, verde, azul, intensidad);
  }
  bool EstaInicializado() const { return m_bInicializado; }

 protected:
  virtual void Filtra(int32_t&, int32_t&, int32_t&, float) const {}

  bool m_bInicializado = false;
};
