// .DES files from arbitrary bytes: both readings (decals with their library, destructions) over a
// two-view stage; what loads is switched: every destruction on and off, every decal in every list.
#include <cstddef>
#include <cstdint>

#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/Pegotes.h"
#include "Platform/DebugOutput.h"
#include "fuzz/StreamMemoria.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool silencio = (platform::set_debug_output_sink([](std::string_view) {}), true);
  (void)silencio;
  GEPegotes pegotes;
  {
    StreamMemoria s(data, size);
    GELectorDES l;
    l.Init(&s, &pegotes, 2);
    if (l.CargaPegotes() == 0) {
      for (int32_t v = -1; v <= 2; ++v)
        for (int32_t i = -1; i <= pegotes.GetNumPegotes() && i < 64; ++i) {
          pegotes.EnciendePegote(i, v, 1);
          pegotes.ApagaPegote(i, v);
        }
      pegotes.QuitaEncendidos(0);
      pegotes.RestauraCamara(1);
    }
  }
  GEFondo3D escena;  // empty: not a pre-drawn scene, so no view is touched
  GEDestrucciones d;
  StreamMemoria s(data, size);
  GELectorDES l;
  l.Init(&s, &d, 2);
  if (l.CargaDestrucciones(&escena) == 0) {
    const uint32_t tabla[4] = {0, 1, 0x10000, 0x20000};
    d.ConvierteMascarasVista(0, tabla, 4);
    for (int32_t i = -1; i <= d.GetNumDestrucciones() && i < 64; ++i) {
      d.Activa(i);
      d.Desactiva(i);
    }
    d.Busca("PUENTE");
  }
  return 0;
}
