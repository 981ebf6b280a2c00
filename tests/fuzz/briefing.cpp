// Briefing files as MSB text: the player loads (or refuses) them, plays 40 frames with a message
// and a pause in between, and is released; every call reaches a recording environment.
#include <cstddef>
#include <cstdint>

#include "GestionAplicacion/Briefing/Briefing.h"
#include "RaizBriefing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static RaizBriefing raiz;
  raiz.Escribe("BRIEFING/F.BRF", data, size);
  EntornoBriefingFalso entorno;
  entorno.numVisores = 3;
  entorno.cache = &raiz.cache;
  CBriefing b;
  if (b.LoadBriefing("F.BRF") != 0) return 0;
  for (int f = 0; f < 40; ++f) {
    entorno.frame = f;
    entorno.enViaje = f < 5;
    if (f == 10) b.NotificaMensaje("Listo");
    if (f == 12) b.Pausa(true);
    if (f == 13) b.Pausa(false);
    b.Run();
  }
  b.RunFondo();
  b.Libera();
  return 0;
}
