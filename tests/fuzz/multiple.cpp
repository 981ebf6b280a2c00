// The multiple selection's saved form read from untrusted bytes, in a world of the two squad
// members and a door its references name: loaded or refused; one that loads is saved again, and
// that save must load and save to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "Base/Memoria.h"
#include "Interfaz/Cursores/CursoresItem.h"
#include "Interfaz/CursoresLogicos.h"
#include "Interfaz/SubInterfazMultiple.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/StreamMemoria.h"
#include "Platform/DebugOutput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TablaBichos* mundo = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    if (!BaseIniciada()) InicializaBase();
    CreaCursoresLogicosMulti();
    CreaTablaItemsMulti();
    auto* t = new TablaBichos;
    for (const char* sz : {"COMANDO", "ESPIA", "PUERTA"}) {
      auto* b = new CBicho;
      b->SetToken(sz);
      t->bichos.push_back(b);
    }
    g_ServiciosGrabacarga.pMundo = t;
    return t;
  }();
  (void)mundo;
  StreamMemoria s;
  s.datos.assign(data, data + size);
  SubInterfazMultiple m;
  if (m.grabacarga(false, &s) != 0) return 0;
  StreamMemoria a;
  if (m.grabacarga(true, &a) != 0) std::abort();
  SubInterfazMultiple b;
  if (b.grabacarga(false, &a) != 0) std::abort();
  StreamMemoria c;
  if (b.grabacarga(true, &c) != 0 || c.datos != a.datos) std::abort();
  return 0;
}
