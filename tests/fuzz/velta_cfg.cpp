// Preferences files from arbitrary bytes: loaded (a file that does not read is recreated from the
// defaults), written back, and the written file must read again without being recreated.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "Juego/Mision/Preferencias.h"
#include "Platform/DebugOutput.h"

namespace {

struct Raiz {
  std::string dir;
  CGestorFicheros ficheros;
  CGestorMsb msb;
  Raiz() {
    platform::set_debug_output_sink([](std::string_view) {});
    InicializaBase();
    std::string plantilla = (std::filesystem::temp_directory_path() / "velta_fuzz_cfg_XXXXXX").string();
    dir = mkdtemp(plantilla.data());
    std::filesystem::create_directories(dir + "/OUTPUT");
    ficheros.Init((dir + "/").c_str());
    msb.Init();
    g_pGestorFicheros = &ficheros;
    g_pGestorMsb = &msb;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Raiz raiz;
  {
    std::ofstream(raiz.dir + "/OUTPUT/VELTA.CFG", std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  Preferencias p;
  p.Carga();
  if (p.m_iNivel < 0 || p.m_iNivel > 2 || p.m_iModoVideo < 0 || p.m_iModoVideo > 3) __builtin_trap();
  if (p.Graba() != 0) return 0;
  Preferencias q;
  if (q.Lee() != 0) __builtin_trap();
  if (q.Texto() != p.Texto()) __builtin_trap();
  return 0;
}
