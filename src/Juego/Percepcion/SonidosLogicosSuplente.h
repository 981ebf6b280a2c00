#pragma once
// STAND-IN(subsystem 16): the logical-sound manager, until perception exists: no events, every
// radius accepted.
#include "Juego/Mundo/InterfacesMundo.h"

class CSonidosLogicosSuplente final : public ISonidosLogicos {
 public:
  int32_t Init() override { return 0; }
  void Run() override {}
  int32_t SetRadio(uint32_t, float) override { return 0; }
};
