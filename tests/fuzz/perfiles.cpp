// Player profiles files from arbitrary bytes: read (a file without a readable profile is refused),
// written back, and the written file must read again to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "Juego/Mision/Perfiles.h"
#include "Platform/DebugOutput.h"

namespace {

// Built once and kept for the whole process: the globals point at its own members, so it must not
// be copied, moved or destroyed while a run uses them.
struct Raiz {
  std::string dir;
  CGestorFicheros ficheros;
  CGestorMsb msb;
  Raiz() {
    platform::set_debug_output_sink([](std::string_view) {});
    InicializaBase();
    // mkdtemp replaces the trailing XXXXXX in place, hence the writable string, and creates a
    // fresh directory, so processes running at once do not share a PERFILES.DAT.
    std::string plantilla = (std::filesystem::temp_directory_path() / "velta_fuzz_perfiles_XXXXXX").string();
    dir = mkdtemp(plantilla.data());
    std::filesystem::create_directories(dir + "/OUTPUT");
    ficheros.Init((dir + "/").c_str());
    msb.Init();
    g_pGestorFicheros = &ficheros;
    g_pGestorMsb = &msb;
  }
  std::string Lee() const {
    std::ifstream in(dir + "/OUTPUT/PERFILES.DAT", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Raiz raiz;
  {
    // Opening truncates, so a short input keeps no tail of the previous one. The temporary stream
    // closes at the end of the statement, before Lee reads the file.
    std::ofstream(raiz.dir + "/OUTPUT/PERFILES.DAT", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  Perfiles p;
  if (p.Lee() != 0) return 0;
  // With a highest id of 7, the next one must be at least 8.
  if (p.GetIdSiguiente() <= p.GetIdMaximo()) __builtin_trap();
  p.Graba();
  // Taken before q.Graba, which overwrites the same file.
  const std::string primera = raiz.Lee();
  Perfiles q;
  if (q.Lee() != 0 || q.GetNumPerfiles() != p.GetNumPerfiles()) __builtin_trap();
  q.Graba();
  if (raiz.Lee() != primera) __builtin_trap();
  return 0;
}
