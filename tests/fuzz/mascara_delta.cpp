// Delta mask rows from arbitrary data: the first four bytes give the width and height (1..255),
// the rest is the mask (block table and payload); every row is drawn and combined at a few
// offsets through a few cache slots, once decoded from the blocks for each row and once from the
// rows the mask keeps: both must answer alike.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "EngineGrafico/MascaraGraficaDelta.h"

namespace {

std::vector<uint8_t> Filas(const uint8_t* datos, size_t tam, int32_t w, int32_t h) {
  std::vector<uint8_t> r;
  GEMascaraGraficaDelta m;
  if (m.Asigna({7, -3, w, h}, datos, uint32_t(tam)) != 0) return r;
  static uint8_t fila[4096];
  for (int32_t slot : {0, 2}) {
    m.Prepara(slot, {0, -10, w + 20, h + 20});
    for (int32_t y = 0; y < h + 20; ++y) {
      std::memset(fila, 3, sizeof fila);
      m.CombinaFila(slot, y, 9, w / 2 + 1, fila);
      r.insert(r.end(), fila, fila + w / 2 + 1);
      m.DibujaFila(slot, y, 0, w + 20, fila);
      m.CombinaFila(slot, y, 9, w / 2 + 1, fila);
      r.insert(r.end(), fila, fila + w + 20);
    }
  }
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const int32_t w = 1 + (data[0] | data[1] << 8) % 1100, h = 1 + (data[2] | data[3] << 8) % 300;
  const uint64_t presupuesto = GEMascaraGraficaDelta::GetPresupuestoFilas();
  GEMascaraGraficaDelta::SetPresupuestoFilas(0);
  const std::vector<uint8_t> decodificadas = Filas(data + 4, size - 4, w, h);
  GEMascaraGraficaDelta::SetPresupuestoFilas(presupuesto);
  if (Filas(data + 4, size - 4, w, h) != decodificadas) std::abort();
  return 0;
}
