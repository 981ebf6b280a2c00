// Old run-length masks from arbitrary data (the first four bytes give the width and height,
// 1..255), converted to the delta format: the converted mask must answer every row exactly as
// the old one does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "EngineGrafico/MascaraGrafica.h"
#include "EngineGrafico/MascaraGraficaDelta.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const int32_t w = 1 + data[0] % 255 + (data[1] & 3) * 255, h = 1 + data[2] % 200;
  GEMascaraGrafica vieja;
  if (vieja.Carga({0, 0, w, h}, data + 4, uint32_t(size - 4)) != 0) return 0;
  GEMascaraGraficaDelta nueva;
  if (!ConvierteMascara(vieja, nueva)) return 0;
  vieja.Prepara(0, vieja.GetRect());
  nueva.Prepara(0, nueva.GetRect());
  std::vector<uint8_t> a(static_cast<size_t>(w)), b(static_cast<size_t>(w));
  for (int32_t y = 0; y < h; ++y) {
    vieja.DibujaFila(0, y, 0, w, a.data());
    nueva.DibujaFila(0, y, 0, w, b.data());
    if (a != b) std::abort();
  }
  return 0;
}
