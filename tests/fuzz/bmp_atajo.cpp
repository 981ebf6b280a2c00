// Fuzz target: the shortcut window's 8-bit BMP reader on arbitrary bytes, then the icon made
// from whatever it accepted.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Juego/AtajoEscenarios/FicheroAtajo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TImagenAtajo imagen;
  std::string sError;
  if (!LeeBmpAtajo(data, size, imagen, sError)) return 0;
  if (imagen.iAncho <= 0 || imagen.iAlto <= 0 || imagen.pixeles.size() != size_t(imagen.iAncho) * size_t(imagen.iAlto))
    std::abort();
  const TIconoAtajo icono = HazIconoAtajo(imagen);
  if (icono.pixeles.size() != TAM_PIXELES_ATE) std::abort();
  return 0;
}
