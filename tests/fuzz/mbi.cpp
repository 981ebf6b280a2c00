// Fuzz target: the background geometry loader (both layouts) on arbitrary bytes, then one draw of
// whatever loaded.
#include <cstddef>
#include <cstdint>

#include "EngineGrafico/BufferRender3D.h"
#include "EngineGrafico/GeometriaFondo.h"
#include "Platform/DebugOutput.h"
#include "fuzz/StreamMemoria.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool silencio = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    return true;
  }();
  (void)silencio;
  StreamMemoria s(data, size);
  GEGeometriaFondo g;
  if (g.CargaDeStream(&s, nullptr, 1.0f) != 0) return 0;
  TCamaraGeometria cam;  // straight from above
  cam.m[4] = 0, cam.m[5] = -1, cam.m[7] = -1, cam.m[8] = 0;
  GEBufferRender3D t;
  g.Dibuja(cam, t, TRect{}, false, false, 0.05f, 1.0f, 0);
  return 0;
}
