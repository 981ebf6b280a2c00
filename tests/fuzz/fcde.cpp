// Scenario picture containers from arbitrary bytes: the catalogue reader registers or refuses
// them; a registered one answers its picture queries over every view and picture.
#include <cstddef>
#include <cstdint>

#include "EngineGrafico/FuenteBloquesDinamica.h"
#include "Platform/DebugOutput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool silencio = (platform::set_debug_output_sink([](std::string_view) {}), true);
  (void)silencio;
  TFicheroBloques f;
  if (!FuenteBloquesDinamica::LeeCatalogo({data, size}, f, nullptr)) return 0;
  uint64_t suma = 0;
  for (uint32_t v = 0; v < f.Catalogo.uVistas; ++v)
    for (uint32_t n = 0; n < f.Catalogo.uNiveles; ++n) {
      const TNivelCatalogo* nivel = f.Catalogo.Nivel(int32_t(v), int32_t(n));
      if (!nivel) __builtin_trap();
      const TImagenNivel& im = nivel->Imagen;
      for (uint32_t fila = 0; fila < im.uFilas; ++fila) suma += im.Celda(0, fila) + im.Celda(im.uColumnas - 1, fila);
      suma += nivel->uOffsetDatos;
    }
  return suma == 1 ? 1 : 0;
}
