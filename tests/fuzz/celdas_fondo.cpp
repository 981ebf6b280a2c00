// Background pictures from arbitrary bytes: a picture record (the .CEL layout) registered with the
// least block source, shown by a cache at a viewer size, zoom and origin taken from the first
// bytes, and drawn by every drawer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Base/Memoria.h"
#include "EngineGrafico/CacheFondo.h"
#include "EngineGrafico/FuenteBloquesMemoria.h"
#include "fuzz/Lienzo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Lienzo lienzo;
  static const bool base = (InicializaBase(), true);
  (void)base;
  if (size < 8) return 0;
  const uint32_t ancho = 1 + data[0] % 96, alto = 1 + data[1] % 64;
  const float zoom = 0.25f + float(data[2] % 16) * 0.25f;
  const float ox = float(int8_t(data[3])) * 3.5f, oy = float(int8_t(data[4])) * 2.25f;
  static FuenteBloquesMemoria fuente;
  static const bool registrada = [] {
    const std::vector<uint8_t> yuv(320, 0x80);
    fuente.Init();
    return fuente.RegistraMemoria(0, yuv, nullptr);
  }();
  if (!registrada || !fuente.AnadeImagen(0, 0, 0, {data + 8, size - 8})) return 0;
  GECacheFondo cache;
  if (!cache.Init(&fuente, ancho, alto, 1 + data[5] % 2)) return 0;
  cache.SetVista(0, 0, zoom, false);
  for (int frame = 0; frame < 2; ++frame) {
    cache.Actualiza(ox, oy, true);
    fuente.PideBloques(&cache);
    fuente.ProcesaPeticiones();
  }
  cache.Dibuja(&lienzo.ctx, -ox * zoom, -oy * zoom, false);
  cache.DibujaMezcla(&lienzo.ctx, -ox * zoom + 1.5f, -oy * zoom, false);
  static std::vector<uint16_t> buf(200 * 150);
  cache.VuelcaNormal(buf.data(), 200, ox, oy, 200, 150, false);
  cache.VuelcaAmpliado(buf.data(), 200, ox, oy, 200, 150, false);
  return 0;
}
