// The saved-game field readers on arbitrary bytes: the "SAVT" envelope, then a run of field
// reads chosen by the data itself (strings, tokens, polygons, references without a world, the
// random generator's state).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Base/Poligono2D.h"
#include "Platform/DebugOutput.h"
#include "Utils/Aleatorio.h"
#include "Utils/GrabaCarga.h"
#include "Utils/MemoryStream.h"

namespace {

using Lectura = void (*)(CStreamGrabacarga*);

char g_szBuffer[16];
char g_szToken[TAM_TOKEN];

const Lectura kLecturas[] = {
    [](CStreamGrabacarga* s) { GrabaCargaString(0, g_szBuffer, sizeof g_szBuffer, s); },
    [](CStreamGrabacarga* s) { GrabaCargaToken(0, g_szToken, s); },
    [](CStreamGrabacarga* s) {
      CPoligono2D p;
      GrabaCargaPoligono2D(0, &p, s);
    },
    [](CStreamGrabacarga* s) {
      CBicho* p = nullptr;
      GrabaCargaBicho(0, &p, s);
    },
    [](CStreamGrabacarga* s) {
      TPuntoCaminoLado p{};
      GrabaCargaPuntoCaminoLado(0, &p, s);
    },
    [](CStreamGrabacarga* s) {
      CCable* p = nullptr;
      GrabaCargaCableRef(0, &p, s);
    },
    [](CStreamGrabacarga* s) {
      CObjetoNombrado* p = nullptr;
      GrabaCargaObjetoNombradoRef(0, &p, s);
    },
    [](CStreamGrabacarga* s) {
      TDescriptorPos p{};
      GrabaCargaPosicion(0, &p, s);
    },
    [](CStreamGrabacarga* s) {
      uint8_t campo[13];
      GrabaCargaCampo(s, 0, campo, sizeof campo);
    },
    [](CStreamGrabacarga* s) {
      CAleatorio r;
      r.grabacarga(0, s);
    },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (platform::set_debug_output_sink([](std::string_view) {}), true);
  (void)quiet;
  test_support::MemoryStream file(std::vector<uint8_t>(data, data + size));
  CStreamLecturaMemoria s;
  if (s.CargaDeFichero(&file) != 0 || s.DameTamano() == 0) return 0;
  // The first payload byte chooses the readers; they run until the stream fails.
  uint8_t elige = 0;
  if (s.Lee(&elige, 1)) return 0;
  for (int i = 0; i < 64 && !s.HayError(); ++i) {
    kLecturas[elige % (sizeof kLecturas / sizeof kLecturas[0])](&s);
    elige = static_cast<uint8_t>(elige * 31 + 7);
  }
  return 0;
}
