#pragma once
// STAND-IN(subsystem 16): the logical-sound manager, until perception exists: no events, every
// radius accepted; every code is heard nowhere (radius 0), so that walkers' footsteps are quiet
// rather than unknown.
#include "Juego/Mundo/InterfacesMundo.h"

class CSonidosLogicosSuplente final : public ISonidosLogicos {
 public:
  int32_t Init() override { return 0; }
  void Run() override {}
  int32_t SetRadio(uint32_t, float) override { return 0; }
  float GetRadio(uint32_t) const override { return 0.0f; }
};
