// Tutorial scripts as MSB text: loaded (or refused) against a world of one unit and two
// scenarios, run 40 frames with an event raised and the unit moved and killed on the way.
#include <cstddef>
#include <cstdint>

#include "GestionAplicacion/Tutorial/ScriptTutorial.h"
#include "RaizBriefing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static RaizBriefing raiz;
  raiz.Escribe("BRIEFING/F.TUT", data, size);
  EntornoBriefingFalso entorno;
  entorno.unidades.push_back({"COMANDO", {{10, 10, 0}, entorno.Sector(0), 0, false}});
  ScriptTutorial s;
  if (s.Init("F.TUT") != 0) return 0;
  for (int f = 0; f < 40; ++f) {
    entorno.frame = f;
    entorno.enViaje = f < 3;
    if (f == 20) entorno.unidades[0].estado.bMuerto = true;
    s.Run();
    s.NotificaEvento(0x45564E31);
  }
  s.Termina();
  s.Libera();
  return 0;
}
