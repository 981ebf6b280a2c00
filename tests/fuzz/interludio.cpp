// Interlude files as MSB text: loaded (or refused) with the sample's box figure and a one-graphic
// library at hand, run 40 frames and released.
#include <cstddef>
#include <cstdint>

#include "GestionAplicacion/Briefing/Interludio.h"
#include "RaizBriefing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static RaizBriefing raiz;
  raiz.Escribe("INTERLUDIOS/F.INT", data, size);
  EntornoBriefingFalso entorno;
  entorno.cache = &raiz.cache;
  CInterludio i;
  if (i.Arranca("F.INT", TVectorI2{10, 20}, true) != 0) return 0;
  for (int f = 0; f < 40; ++f) i.Run();
  i.Libera();
  return 0;
}
