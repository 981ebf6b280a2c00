#pragma once
// Inside the drawing context only: the primitives' mode operation.
#include <cstdint>

#include "EngineGrafico/BloqueoSuperficie.h"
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

