// Full saved games ("SAVT") from arbitrary bytes, loaded by a mission root over an install
// directory without missions: the container and the header are read, and whatever they hold, the
// load fails (no mission file) and leaves nothing running. The sections after the header have
// targets of their own (mundo, gvvi).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "Juego/GestorVentanas/Ventanas/FormatosVisores.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Mundo.h"
#include "Platform/DebugOutput.h"

namespace {

struct Raiz {
  std::string dir;
  CGestorFicheros ficheros;
  CGestorMsb msb;
  Raiz() {
    platform::set_debug_output_sink([](std::string_view) {});
    if (!BaseIniciada()) InicializaBase();
    std::string plantilla = (std::filesystem::temp_directory_path() / "velta_fuzz_partida_XXXXXX").string();
    dir = mkdtemp(plantilla.data());
    std::filesystem::create_directories(dir + "/OUTPUT");
    ficheros.Init((dir + "/").c_str());
    msb.Init();
    g_pGestorFicheros = &ficheros;
    g_pGestorMsb = &msb;
    InicializaFormatosVisores();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Raiz raiz;
  {
    std::ofstream(raiz.dir + "/OUTPUT/F.SAV", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  CJuego juego;
  if (juego.CargaPartida("OUTPUT\\F.SAV") == 0 || juego.EnMarcha() || g_pMundo) __builtin_trap();
  return 0;
}
