#pragma once
// Builds run-length rows from random runs and keeps what every pixel should be.
#include <cstdint>
#include <random>
#include <vector>

namespace prueba {

struct FilaRLE {
  std::vector<uint8_t> bytes;      // the row's runs as stored
  std::vector<int> estado;         // per pixel: 0 transparent, 1/3 translucent, 2 opaque
  std::vector<uint32_t> valor;     // per pixel: colour index or 16-bit pixel
};

// Runs of up to maxRun pixels (empty runs included) covering exactly `ancho` pixels.
// bytesPixel 1: count byte + indices; 2: 16-bit header + RGB565 pixels.
inline FilaRLE CreaFilaRLE(std::mt19937& rng, uint32_t ancho, uint32_t bytesPixel, uint32_t maxRun = 5,
                           bool empiezaVacia = false) {
  FilaRLE f;
  uint32_t estado = 0, cubierto = 0;
  bool primera = true;
  while (cubierto < ancho) {
    uint32_t n = (primera && empiezaVacia) ? 0 : rng() % (maxRun + 1);
    primera = false;
    n = std::min(n, ancho - cubierto);
    f.bytes.push_back(uint8_t(n));
    if (bytesPixel == 2) f.bytes.push_back(uint8_t(rng()));  // the high byte is not read
    for (uint32_t i = 0; i < n; ++i) {
      const uint32_t v = bytesPixel == 1 ? rng() & 0xFF : rng() & 0xFFFF;
      f.estado.push_back(int(estado));
      f.valor.push_back(estado ? v : 0);
      if (estado) {
        f.bytes.push_back(uint8_t(v));
        if (bytesPixel == 2) f.bytes.push_back(uint8_t(v >> 8));
      }
    }
    cubierto += n;
    estado = (estado + 1) & 3;
  }
  return f;
}

}  // namespace prueba
