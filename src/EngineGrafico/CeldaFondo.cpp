#include "EngineGrafico/CeldaFondo.h"

namespace celda_fondo {

namespace {
uint32_t LeeU32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
}  // namespace

uint32_t Croma(const uint8_t* b, uint32_t k) {
  const uint32_t bit = 10 * k, i = bit >> 5, o = bit & 31;
  const uint64_t alto = LeeU32(b + 4 + 4 * i), bajo = i + 1 < 5 ? LeeU32(b + 8 + 4 * i) : 0;
  return uint32_t(((alto << 32) | bajo) >> (54 - o)) & 0x3FF;
}

void DecodificaBloque(const uint8_t* b, const uint16_t* tabla, uint16_t* dst, int32_t paso) {
  const uint32_t w0 = LeeU32(b);
  const uint32_t rangos[4] = {(w0 >> 12) & 15, (w0 >> 8) & 15, (w0 >> 4) & 15, w0 & 15};
  const uint16_t* filas[16];
  for (uint32_t k = 0; k < 16; ++k) {
    const uint32_t cuadrante = (k >> 3) * 2 + ((k & 3) >> 1);
    filas[k] = tabla + rangos[cuadrante] * 16384 + Croma(b, k) * 16;
  }
  for (uint32_t r = 0; r < 8; ++r, dst += paso) {
    const uint32_t lumas = LeeU32(b + 24 + 4 * r);
    const uint16_t* const* f = filas + 4 * (r >> 1);
    for (uint32_t c = 0; c < 8; ++c) dst[c] = f[c >> 1][(lumas >> (28 - 4 * c)) & 15];
  }
}

}  // namespace celda_fondo
