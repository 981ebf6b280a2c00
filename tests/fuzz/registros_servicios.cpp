// Saved records of the world's services read alone: the first byte picks the record (0 a light
// focus, 1 a damage receiver's common prefix, 2 a street lamp, 3 the script groups, 4 the pending
// grenade queue); one that loads is saved again and must load again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Juego/Animacion/Farola.h"
#include "Juego/Armas/GranadasPendientes.h"
#include "Juego/GestorVentanas/GestorImpactos.h"
#include "Juego/Mundo/FocoLogico.h"
#include "Juego/Scripts/GestorGruposScript.h"
#include "Platform/DebugOutput.h"
#include "StreamBytes.h"

namespace {

class Receptor final : public CGestorImpactos {
 public:
  void RecibeImpacto(const TMensajeImpacto&) override {}
  uint8_t EstaDestruido() override { return 0; }
  void DebugInfo(DebugTraceList*) override {}
};

template <class T>
void IdaYVuelta(const uint8_t* data, size_t size) {
  StreamBytes s;
  s.datos.assign(data, data + size);
  T a;
  if (a.GrabaCarga(0, &s) != 0) return;
  StreamBytes otra;
  if (a.GrabaCarga(1, &otra) != 0) __builtin_trap();
  T b;
  if (b.GrabaCarga(0, &otra) != 0) __builtin_trap();
  StreamBytes tercera;
  b.GrabaCarga(1, &tercera);
  if (tercera.datos != otra.datos) __builtin_trap();
}

// The lamp's record goes by its list's name.
struct FarolaGraba : Farola {
  int32_t GrabaCarga(int32_t bGraba, CStreamGrabacarga* p) { return grabacarga(bGraba, p); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool silencio = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    return true;
  }();
  (void)silencio;
  if (size < 1) return 0;
  switch (data[0]) {
    case 0: IdaYVuelta<FocoLogico>(data + 1, size - 1); break;
    case 1: IdaYVuelta<Receptor>(data + 1, size - 1); break;
    case 2: IdaYVuelta<FarolaGraba>(data + 1, size - 1); break;
    case 3: IdaYVuelta<GestorGruposScript>(data + 1, size - 1); break;
    case 4: IdaYVuelta<CGranadasPendientes>(data + 1, size - 1); break;
    default: break;
  }
  return 0;
}
