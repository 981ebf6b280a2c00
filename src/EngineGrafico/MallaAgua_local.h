#pragma once
// Inside the engine only: the water row painters of every variant this processor runs, the chosen
// one first (tests compare them all with the portable one). Every variant gives the same bits.
#include <cstdint>
#include <span>

struct TVarianteColoresAgua {
  const char* szNombre;
  // k opaque pixels into p from u, v stepping by du, dv (16.16, wrapping): the colour of texel
  // (v >> 16 & 255, u >> 16 & 255) of the 256 x 256 table each; u and v come back stepped past
  // them.
  void (*pfColores)(const uint16_t* colores, uint32_t& u, uint32_t& v, uint32_t du, uint32_t dv, uint16_t* p,
                    int32_t k);
};
std::span<const TVarianteColoresAgua> VariantesColoresAgua();
