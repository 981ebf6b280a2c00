// The BMP, PCX, IFF PBM and TGA readers on arbitrary bytes: the size query, then the pixels into a
// buffer of exactly the reported size (ASan catches any write past it).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "EngineGrafico/Imagenes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static constexpr LectorImagenMemoria kReaders[] = {DecodificaBMP, DecodificaPCX, DecodificaPBM, DecodificaTGA};
  const std::span<const uint8_t> bytes(data, size);
  for (LectorImagenMemoria reader : kReaders) {
    int32_t w = 0, h = 0, bits = 0;
    if (!reader(bytes, nullptr, nullptr, &w, &h, &bits)) continue;
    const size_t need = size_t(w) * size_t(h) * size_t((bits + 7) / 8);
    if (need > (size_t{1} << 24)) continue;  // keeps the run fast; the limits are tested elsewhere
    std::vector<uint8_t> pixels(need);
    uint8_t palette[768];
    reader(bytes, pixels.data(), palette, &w, &h, &bits);
  }
  return 0;
}
