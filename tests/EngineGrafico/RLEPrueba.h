#pragma once
// Builds run-length rows from random runs and keeps what every pixel should be; fills a
// run-length graphic from a function of its pixels.
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "EngineGrafico/Grafico.h"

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

// The graphic made `ancho` x `alto` with the colour index fnIndice(x, y) at each pixel (0 is
// transparent), stored as alternating transparent and opaque runs of at most 255 pixels.
template <class F>
int LlenaRLE(GEBitmapRLE& g, uint32_t ancho, uint32_t alto, F fnIndice) {
  std::vector<uint8_t> runs;
  std::vector<uint32_t> filas;
  for (uint32_t y = 0; y < alto; ++y) {
    filas.push_back(uint32_t(runs.size()));
    for (uint32_t x = 0; x < ancho;) {
      uint32_t n = 0;
      while (x + n < ancho && n < 255 && fnIndice(x + n, y) == 0) ++n;
      runs.push_back(uint8_t(n));  // transparent
      x += n;
      runs.push_back(0);  // translucent, empty
      n = 0;
      while (x + n < ancho && n < 255 && fnIndice(x + n, y) != 0) ++n;
      runs.push_back(uint8_t(n));  // opaque
      for (uint32_t k = 0; k < n; ++k) runs.push_back(uint8_t(fnIndice(x + k, y)));
      x += n;
      runs.push_back(0);  // translucent, empty
    }
  }
  if (g.Crea(ancho, alto, uint32_t(runs.size())) != 0) return 1;
  std::memcpy(g.m_pFilas, filas.data(), filas.size() * 4);
  std::memcpy(g.m_pPixeles, runs.data(), runs.size());
  return 0;
}

}  // namespace prueba
