#pragma once
// Small memory surfaces for pixel tests, and the reference pixel model (unpacked channels).
#include <cstdint>
#include <cstring>
#include <memory>

#include "EngineGrafico/Superficie.h"
#include "Platform/DisplayBackend.h"

namespace prueba {

struct SuperficiePrueba {
  std::unique_ptr<platform::DisplayBackend> dd = platform::create_headless_display_backend();
  GESuperficieDD s;

  SuperficiePrueba(uint32_t w, uint32_t h, uint32_t bits = 16, uint32_t r = 0xF800, uint32_t g = 0x07E0,
                   uint32_t b = 0x001F) {
    s.CreaOffscreen(dd.get(), w, h, true, bits, r, g, b);
  }
  uint16_t& at(int x, int y) {
    auto* d = s.GetSuperficieDD();
    return *reinterpret_cast<uint16_t*>(d->data() + y * d->pitch() + x * 2);
  }
  void llena(uint16_t v) {
    for (uint32_t y = 0; y < s.GetInfo().uAlto; ++y)
      for (uint32_t x = 0; x < s.GetInfo().uAncho; ++x) at(x, y) = v;
  }
};

// Reference model: RGB565 split into r5, g6, b5 and recombined; every operation per channel.
struct Rgb {
  int r, g, b;
};
inline Rgb Separa(uint32_t p) { return Rgb{int((p >> 11) & 31), int((p >> 5) & 63), int(p & 31)}; }
inline uint16_t Junta(Rgb c) { return uint16_t((c.r << 11) | (c.g << 5) | c.b); }

template <class F>
uint16_t PorCanal(uint32_t a, uint32_t b, F f) {
  const Rgb x = Separa(a), y = Separa(b);
  return Junta(Rgb{f(x.r, y.r, 31), f(x.g, y.g, 63), f(x.b, y.b, 31)});
}
inline uint16_t RefResta(uint32_t a, uint32_t b) {
  return PorCanal(a, b, [](int p, int q, int) { return p > q ? p - q : 0; });
}
inline uint16_t RefMediaRapida(uint32_t a, uint32_t b) {
  return PorCanal(a, b, [](int p, int q, int) { return (p >> 1) + (q >> 1); });
}
inline uint16_t RefMediaExacta(uint32_t a, uint32_t b) {
  return PorCanal(a, b, [](int p, int q, int) { return (p + q) >> 1; });
}
inline uint16_t RefSumaExacta(uint32_t a, uint32_t b) {
  return PorCanal(a, b, [](int p, int q, int m) { return p + q > m ? m : p + q; });
}
// One-pixel form: a saturating blue sets the lowest green bit, a saturating green the lowest red.
inline uint16_t RefSuma1(uint32_t a, uint32_t b) {
  const Rgb x = Separa(a), y = Separa(b);
  Rgb r = Separa(RefSumaExacta(a, b));
  if (x.b + y.b > 31) r.g |= 1;
  if (x.g + y.g > 63) r.r |= 1;
  return Junta(r);
}
// One scanline run with its depth buffers and mask, for the span tests.
struct Tramo {
  alignas(4) uint16_t pix[48];
  alignas(4) uint16_t z16[48];
  alignas(4) uint32_t z32[48];
  uint8_t masc[64];
};

// Modes 1 to 5 of flat and textured spans with the colour or texel c over d (mode 5 in the pair form
// or the one-pixel form).
inline uint16_t RefModo(int modo, uint16_t d, uint16_t c, bool formaPar) {
  switch (modo) {
    case 1: return c;
    case 2: return RefResta(d, c);
    case 3:
    case 4: return RefMediaRapida(d, c);
    default: return formaPar ? RefSumaExacta(d, c) : RefSuma1(d, c);
  }
}
inline uint16_t RefAlfa(uint32_t d, uint32_t s, int a) {
  return PorCanal(d, s, [a](int p, int q, int) { return (q * a + p * (32 - a)) >> 5; });
}

}  // namespace prueba
