#pragma once
// Inside the engine only: the water row painters of every variant this processor runs, the chosen
// one first (tests compare them all with the portable one). Every variant gives the same bits.
#include <cstdint>
#include <span>

// A page's colours as the row painters read them: the 256 x 256 table (row v >> 16, column u >> 16),
// then the same colours' low bytes and their high bytes apart, in rows of ANCHO_BYTES_AGUA that
// repeat the first 16 columns past column 255 (so that 16 columns load from any column).
constexpr uint32_t ANCHO_BYTES_AGUA = 256 + 16;
constexpr uint32_t PALABRAS_COLORES_AGUA = 65536 + 256 * ANCHO_BYTES_AGUA;  // both byte planes, in words
// The byte planes from the table before them.
void SeparaBytesAgua(uint16_t* colores);

struct TVarianteColoresAgua {
  const char* szNombre;
  // k opaque pixels into p from u, v stepping by du, dv (16.16, wrapping): the colour of texel
  // (v >> 16 & 255, u >> 16 & 255) of the 256 x 256 table each; u and v come back stepped past
  // them. The table is followed by its byte planes.
  void (*pfColores)(const uint16_t* colores, uint32_t& u, uint32_t& v, uint32_t du, uint32_t dv, uint16_t* p,
                    int32_t k);
};
std::span<const TVarianteColoresAgua> VariantesColoresAgua();
