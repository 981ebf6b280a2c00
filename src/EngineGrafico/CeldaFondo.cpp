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
  // The 160 chroma bits as three words, most significant first: w1:w2, w3:w4, w5.
  const uint64_t a = uint64_t(LeeU32(b + 4)) << 32 | LeeU32(b + 8);
  const uint64_t c = uint64_t(LeeU32(b + 12)) << 32 | LeeU32(b + 16);
  const uint64_t e = LeeU32(b + 20);
  const uint32_t q[16] = {uint32_t(a >> 54) & 0x3FF,           uint32_t(a >> 44) & 0x3FF, uint32_t(a >> 34) & 0x3FF,
                          uint32_t(a >> 24) & 0x3FF,           uint32_t(a >> 14) & 0x3FF, uint32_t(a >> 4) & 0x3FF,
                          uint32_t((a << 6) | (c >> 58)) & 0x3FF, uint32_t(c >> 48) & 0x3FF, uint32_t(c >> 38) & 0x3FF,
                          uint32_t(c >> 28) & 0x3FF,           uint32_t(c >> 18) & 0x3FF, uint32_t(c >> 8) & 0x3FF,
                          uint32_t((c << 2) | (e >> 30)) & 0x3FF, uint32_t(e >> 20) & 0x3FF, uint32_t(e >> 10) & 0x3FF,
                          uint32_t(e) & 0x3FF};
  // Luma range of each quadrant: top-left, top-right, bottom-left, bottom-right.
  const uint16_t* r[4] = {tabla + ((w0 >> 12) & 15) * 16384, tabla + ((w0 >> 8) & 15) * 16384,
                          tabla + ((w0 >> 4) & 15) * 16384, tabla + (w0 & 15) * 16384};
  for (uint32_t par = 0; par < 4; ++par) {
    // Rows 2 par and 2 par + 1 share the chroma entries 4 par .. 4 par + 3.
    const uint16_t* const* rq = r + (par >> 1) * 2;
    const uint16_t* f0 = rq[0] + q[4 * par] * 16;
    const uint16_t* f1 = rq[0] + q[4 * par + 1] * 16;
    const uint16_t* f2 = rq[1] + q[4 * par + 2] * 16;
    const uint16_t* f3 = rq[1] + q[4 * par + 3] * 16;
    for (uint32_t k = 0; k < 2; ++k, dst += paso) {
      const uint32_t l = LeeU32(b + 24 + 4 * (2 * par + k));
      dst[0] = f0[l >> 28], dst[1] = f0[(l >> 24) & 15];
      dst[2] = f1[(l >> 20) & 15], dst[3] = f1[(l >> 16) & 15];
      dst[4] = f2[(l >> 12) & 15], dst[5] = f2[(l >> 8) & 15];
      dst[6] = f3[(l >> 4) & 15], dst[7] = f3[l & 15];
    }
  }
}

}  // namespace celda_fondo
