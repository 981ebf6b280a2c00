// Stage files from arbitrary bytes: the scene loads (or refuses) them, and every mask of every view
// that loaded answers each of its rows; every view's comparables are built.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "EngineGrafico/Fondo3D.h"
#include "Platform/DebugOutput.h"

namespace {

struct Raiz {
  std::string dir;
  CGestorFicheros ficheros;
  Raiz() {
    platform::set_debug_output_sink([](std::string_view) {});
    InicializaBase();
    std::string plantilla = (std::filesystem::temp_directory_path() / "velta_fuzz_escenario_XXXXXX").string();
    dir = mkdtemp(plantilla.data());
    ficheros.Init((dir + "/").c_str());
    g_pGestorFicheros = &ficheros;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Raiz raiz;
  if (FILE* f = std::fopen((raiz.dir + "/S.ESC").c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  GEFondo3D escena;
  if (escena.Init("S.ESC", 0, nullptr, nullptr, nullptr, true) != 0) return 0;
  uint8_t fila[4096];
  for (uint32_t v = 0; v < escena.m_uNumVistas; ++v) {
    GEVistaFondo* vista = escena.GetCamara(v);
    escena.CreaComparablesVista(int32_t(v));
    for (uint32_t g = 0; g < vista->GetNumGrupos(); ++g)
      for (uint32_t k = 0; k < vista->GetGrupo(g)->GetNumMascaras(); ++k) {
        GEMascaraGraficaDelta* m = vista->GetGrupo(g)->GetMascara(k);
        const TRectVista r = m->GetRect();
        // The rect comes from the input: shift it without overflowing.
        const auto desplaza = [](int32_t v, int32_t d) {
          return static_cast<int32_t>(std::max<int64_t>(int64_t{v} - d, INT32_MIN));
        };
        m->Prepara(int32_t(k % 4), {desplaza(r.x, 3), desplaza(r.y, 2), 2000, 512});
        for (int32_t y = 0; y < 512; ++y) {
          m->DibujaFila(int32_t(k % 4), y, 0, 2000, fila);
          m->CombinaFila(int32_t(k % 4), y, 5, 64, fila);
        }
      }
  }
  return 0;
}
