// Delta mask rows from arbitrary data: the first four bytes give the width and height (1..255),
// the rest is the mask (block table and payload); every row is drawn and combined at a few
// offsets through a few cache slots.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "EngineGrafico/MascaraGraficaDelta.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const int32_t w = 1 + (data[0] | data[1] << 8) % 1100, h = 1 + (data[2] | data[3] << 8) % 300;
  GEMascaraGraficaDelta m;
  if (m.Asigna({7, -3, w, h}, data + 4, uint32_t(size - 4)) != 0) return 0;
  static uint8_t fila[4096];
  for (int32_t slot : {0, 2}) {
    m.Prepara(slot, {0, -10, w + 20, h + 20});
    for (int32_t y = 0; y < h + 20; ++y) {
      m.DibujaFila(slot, y, 0, w + 20, fila);
      m.CombinaFila(slot, y, 9, w / 2 + 1, fila);
    }
  }
  return 0;
}
