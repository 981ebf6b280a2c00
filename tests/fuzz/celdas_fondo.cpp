// Background pictures from arbitrary bytes: a picture record (the .CEL layout) packed by veltatool's
// writer into a container, registered with the streaming block source, shown by a cache at a
// viewer size, zoom and origin taken from the first bytes, its cells read by the loading thread,
// and drawn by every drawer.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "EngineGrafico/CacheFondo.h"
#include "EngineGrafico/FuenteBloquesDinamica.h"
#include "Platform/DebugOutput.h"
#include "Support/ScratchDir.h"
#include "fuzz/Lienzo.h"
#include "veltatool/fcde_writer.h"

namespace {

struct Entorno {
  test_support::ScratchDir dir{"velta_fuzz_celdas_"};
  CGestorFicheros ficheros;
  FuenteBloquesDinamica fuente;
  Entorno() {
    platform::set_debug_output_sink([](std::string_view) {});
    if (!BaseIniciada()) InicializaBase();
    ficheros.Init(dir.root().c_str());
    g_pGestorFicheros = &ficheros;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Lienzo lienzo;
  static Entorno e;
  if (size < 8) return 0;
  const uint32_t ancho = 1 + data[0] % 96, alto = 1 + data[1] % 64;
  const float zoom = 0.25f + float(data[2] % 16) * 0.25f;
  const float ox = float(int8_t(data[3])) * 3.5f, oy = float(int8_t(data[4])) * 2.25f;
  std::string error;
  const std::vector<uint8_t> desc(320, 0x80);
  veltatool::FcdeVistas vistas(1);
  vistas[0].emplace_back(data + 8, data + size);
  const std::vector<uint8_t> bytes = veltatool::fcde_container(desc, vistas, error);
  if (bytes.empty()) return 0;
  e.dir.write("F.FCDE", std::string(bytes.begin(), bytes.end()));
  FuenteBloquesDinamica& fuente = e.fuente;
  fuente.Init();
  if (!fuente.RegistraFichero(0, "F.FCDE", nullptr)) return 0;
  {
    GECacheFondo cache;
    if (!cache.Init(&fuente, ancho, alto, 1 + data[5] % 2)) return 0;
    cache.SetVista(0, 0, zoom, false);
    for (int frame = 0; frame < 2; ++frame) {
      cache.Actualiza(ox, oy, true);
      fuente.PideBloques(&cache);
      fuente.ProcesaPeticiones();
      while (fuente.GetPendientes() > 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    cache.Dibuja(&lienzo.ctx, -ox * zoom, -oy * zoom, false);
    cache.DibujaMezcla(&lienzo.ctx, -ox * zoom + 1.5f, -oy * zoom, false);
    static std::vector<uint16_t> buf(200 * 150);
    cache.VuelcaNormal(buf.data(), 200, ox, oy, 200, 150, false);
    cache.VuelcaAmpliado(buf.data(), 200, ox, oy, 200, 150, false);
  }
  fuente.Libera();
  return 0;
}
