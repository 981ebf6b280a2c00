// The JPEG decoder on arbitrary bytes: failures must come back as null, never end the process.
#include <cstddef>
#include <cstdint>

#include "EngineGrafico/Imagenes.h"
#include "EngineGrafico/JPEG_local.h"
#include "Platform/DebugOutput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (platform::set_debug_output_sink([](std::string_view) {}), true);
  (void)quiet;
  const std::span<const uint8_t> bytes(data, size);
  FuenteJPEGMemoria header(bytes);
  PeticionJPEG p;
  p.fuente = &header;
  if (DecodificaJPEG(p) != 0 || int64_t{p.ancho} * p.alto > (1 << 20)) return 0;  // keeps runs fast
  int32_t w = 0, h = 0;
  auto px = DecodificaJPEGMemoria(bytes, &w, &h);
  if (px && w > 0 && h > 0) {
    volatile uint16_t sink = px[size_t(w) * size_t(h) - 1];
    (void)sink;
  }
  return 0;
}
