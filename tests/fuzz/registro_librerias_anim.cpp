// The saved sprite-library cache: initialised byte, entry count, 256-byte paths; the libraries are
// looked for in an empty install folder. A record that loads is saved again and must load again to
// the same bytes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Juego/Animacion/Animacion2d.h"
#include "Platform/DebugOutput.h"
#include "fuzz/StreamBytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CGestorFicheros ficheros;
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    if (InicializaBase() != 0) return false;
    const auto raiz = std::filesystem::temp_directory_path() / "velta_fuzz_librerias_anim";
    std::filesystem::create_directories(raiz);
    ficheros.Init((raiz.string() + "\\").c_str());
    g_pGestorFicheros = &ficheros;
    return true;
  }();
  if (!iniciado) return 0;
  StreamBytes entrada;
  entrada.datos.assign(data, data + size);
  GestorLibreriasAnim g;
  if (g.grabacarga(0, &entrada) != 0) return 0;
  StreamBytes salida;
  if (g.grabacarga(1, &salida) != 0) __builtin_trap();
  GestorLibreriasAnim otra;
  StreamBytes vuelta;
  vuelta.datos = salida.datos;
  if (otra.grabacarga(0, &vuelta) != 0) __builtin_trap();
  StreamBytes segunda;
  if (otra.grabacarga(1, &segunda) != 0 || segunda.datos != salida.datos) __builtin_trap();
  return 0;
}
