// Bitmap fonts from arbitrary bytes (the first byte's low bit picks the kind, the rest is the
// file): loaded through the file system, measured and drawn.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "Base/GestorFicheros.h"
#include "EngineGrafico/Fuente.h"
#include "fuzz/Lienzo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Lienzo lienzo;
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / "velta_fuzz_font";
    std::filesystem::create_directories(d);
    return d;
  }();
  static CGestorFicheros ficheros;
  static bool listo = (ficheros.Init((dir.string() + "\\").c_str()), g_pGestorFicheros = &ficheros, true);
  (void)listo;
  if (size == 0) return 0;
  const char* nombre = (data[0] & 1) ? "f.fnc" : "f.fnm";
  std::ofstream(dir / nombre, std::ios::binary).write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
  auto f = FontFactory(nombre);
  if (!f || !f->EstaCargada()) return 0;
  const char* texto = "Hola\tx9\nMUNDO az\x80\xff";
  f->GetAnchoTexto(texto);
  TRectTexto r;
  f->Medida(1, 2, texto, r);
  lienzo.ctx.DibujaTexto(f.get(), 2, 20, 0xFFFF, texto, 1);
  lienzo.ctx.DibujaTexto(f.get(), -5, 3, 0xF800, texto, 0x13);
  return 0;
}
