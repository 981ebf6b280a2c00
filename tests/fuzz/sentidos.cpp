// Saved records of the senses: a selector byte, 0 the logical-sound manager, 1 a hearing, 2 a
// smell, then the record. There is no world, so references read back as nothing. A record that
// loads is saved, loaded and saved again: the two saves must be the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Base/Memoria.h"
#include "Juego/Percepcion/GestorSonidosLogicos.h"
#include "Juego/Unidades/Componentes.h"
#include "Platform/DebugOutput.h"
#include "StreamBytes.h"

namespace {

template <class T>
void IdaYVuelta(const uint8_t* data, size_t size, auto&& fnGrabaCarga) {
  StreamBytes s;
  s.datos.assign(data, data + size);
  T a;
  if (fnGrabaCarga(a, false, &s) != 0) return;
  StreamBytes otra;
  if (fnGrabaCarga(a, true, &otra) != 0) __builtin_trap();
  T b;
  if (fnGrabaCarga(b, false, &otra) != 0) __builtin_trap();
  StreamBytes tercera;
  fnGrabaCarga(b, true, &tercera);
  if (tercera.datos != otra.datos) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    return InicializaBase() == 0;
  }();
  if (!iniciado || size == 0) return 0;
  const auto graba = [](auto& x, bool bGraba, CStreamGrabacarga* s) { return x.grabacarga(bGraba, s); };
  switch (data[0]) {
    case 0:
      IdaYVuelta<GestorSonidosLogicos>(data + 1, size - 1,
                                       [](GestorSonidosLogicos& g, bool bGraba, CStreamGrabacarga* s) {
                                         return g.GrabaCarga(bGraba, s);
                                       });
      break;
    case 1: IdaYVuelta<Oido>(data + 1, size - 1, graba); break;
    case 2: IdaYVuelta<Olfato>(data + 1, size - 1, graba); break;
    default: break;
  }
  return 0;
}
