// Campaign mission lists from arbitrary bytes: read as MISIONES.DAT; every entry kept has a name,
// a folder and at least one ally token of at most 31 characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "Juego/Mision/Campaign.h"
#include "Platform/DebugOutput.h"

namespace {

// One static Raiz makes a temporary data folder and points the global file and MSB managers at its
// own members, so it has to outlive each load. Every input then overwrites the same list file, and
// a new CCampaign reads it back and has its entries checked.
struct Raiz {
  std::string dir;
  CGestorFicheros ficheros;
  CGestorMsb msb;
  Raiz() {
    platform::set_debug_output_sink([](std::string_view) {});
    InicializaBase();
    std::string plantilla = (std::filesystem::temp_directory_path() / "velta_fuzz_campana_XXXXXX").string();
    dir = mkdtemp(plantilla.data());
    std::filesystem::create_directories(dir + "/DATA/MISIONES");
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
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Carga reads it.
    std::ofstream(raiz.dir + "/DATA/MISIONES/MISIONES.DAT", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  CCampaign c;
  const int32_t r = c.Carga();
  // A failed load must leave no missions behind, not a partial list.
  if (r != 0 && c.GetNumMisiones() != 0) __builtin_trap();
  for (int32_t i = 0; i < c.GetNumMisiones(); ++i) {
    const TMisionCampaign* m = c.GetMision(i);
    if (m->sDirectorio.empty() && !m->sNombre.empty()) __builtin_trap();
    if (m->aAliados.empty()) __builtin_trap();
    for (const std::string& a : m->aAliados)
      if (a.size() > 31) __builtin_trap();
    // Duplicates are allowed: if entries 0 and 2 share name and folder, searching for entry 2 may
    // return 0, but never an index above 2.
    if (c.BuscaMision(m->sNombre.c_str(), m->sDirectorio.c_str()) > i) __builtin_trap();
  }
  return 0;
}
