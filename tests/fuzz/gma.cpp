// Mesh-view stores (.GMA) from arbitrary bytes: the store loads (or refuses) them, every view's
// meshes are read, animated and painted row by row, plain, blended and zoomed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "EngineGrafico/Agua.h"
#include "EngineGrafico/MallaAgua.h"
#include "Platform/DebugOutput.h"

namespace {

struct Raiz {
  std::string dir;
  CGestorFicheros ficheros;
  Raiz() {
    platform::set_debug_output_sink([](std::string_view) {});
    InicializaBase();
    std::string plantilla = (std::filesystem::temp_directory_path() / "velta_fuzz_gma_XXXXXX").string();
    dir = mkdtemp(plantilla.data());
    ficheros.Init((dir + "/").c_str());
    g_pGestorFicheros = &ficheros;
  }
};

void PintaFilas(GEMallaAgua& m) {
  uint16_t fila[96];
  // Rows come from the input: walk them in 64 bits so the bounds cannot overflow.
  const int64_t primera = m.m_iPrimeraFila;
  const int64_t fin = std::min({primera + m.m_iNumFilas + 1, primera + 64, int64_t{INT32_MAX}});
  for (int64_t y64 = std::max<int64_t>(primera - 1, INT32_MIN); y64 < fin; ++y64) {
    const int32_t y = static_cast<int32_t>(y64);
    for (int k = 0; k < 2; ++k) {
      int32_t n = 96;
      uint16_t* p = fila;
      for (int32_t c = -8; n > 0 && c < 96;) {
        const int32_t antes = n;
        if (k == 0) m.PintaTramo(y, c, n, p);
        else m.PintaTramoMezcla(y, c, n, p);
        if (n == antes) GEMallaAgua::SaltaTramo(n, p);
        c += antes - n;
      }
    }
    int32_t n = 96;
    uint16_t* p = fila;
    int64_t x = 0;
    for (int vuelta = 0; vuelta < 256 && n > 0; ++vuelta) {
      const int32_t antes = n;
      m.PintaTramoEscalado(y, 0x8000, 200, n, x, p);
      if (n == antes) GEMallaAgua::SaltaTramoEscalado(0x8000, 200, n, x, p);
      if (n == antes) break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Raiz raiz;
  if (FILE* f = std::fopen((raiz.dir + "/A.GMA").c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  GMA gma;
  if (gma.Carga("A.GMA") != 0) return 0;
  for (uint32_t v = 0; v < gma.GetNumVistas() && v < 8; ++v) {
    gma.CargaVista(int32_t(v), nullptr);
    for (uint32_t k = 0; k < gma.GetNumMallas(v) && k < 8; ++k) {
      GEMallaAgua& m = gma.GetMallas(v)[k];
      if (!m.TieneDatos()) continue;
      m.SeleccionaPaleta(0);
      m.Avanza();
      // The first row comes from the input: step above it without overflowing.
      m.AnimaRegion(-16, static_cast<int32_t>(std::max<int64_t>(int64_t{m.m_iPrimeraFila} - 1, INT32_MIN)), 256, 66);
      PintaFilas(m);
    }
  }
  return 0;
}
