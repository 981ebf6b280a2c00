// A kept user order in its saved form (the verb as a key, then the verb, the union by kind and the
// sub-kind), in the small world of the order tests. One that loads is saved again, and that save
// must load and save to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Juego/Manejables/MundoOrdenes.h"
#include "Juego/Manejables/OrdenesPorVerbo.h"
#include "Platform/DebugOutput.h"
#include "StreamBytes.h"
#include "Utils/CampoGrabacarga.h"

namespace {

bool Carga(StreamBytes& s, TOrdenUsuario& o) {
  CCampoGrabacarga c(false, &s);
  return GrabaCargaOrden(c, false, o, &s);
}

bool Graba(StreamBytes& s, TOrdenUsuario& o) {
  CCampoGrabacarga c(true, &s);
  return GrabaCargaOrden(c, true, o, &s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ordenes_prueba::MundoOrdenes* pMundo = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    auto* p = new ordenes_prueba::MundoOrdenes;
    g_ServiciosGrabacarga.pMundo = p;
    return p;
  }();
  (void)pMundo;
  StreamBytes s;
  s.datos.assign(data, data + size);
  TOrdenUsuario a;
  if (!Carga(s, a)) {
    if (!ordenes_prueba::MismosCampos(a, TOrdenUsuario{})) __builtin_trap();
    return 0;
  }
  StreamBytes otra;
  if (!Graba(otra, a)) __builtin_trap();
  TOrdenUsuario b;
  if (!Carga(otra, b) || !ordenes_prueba::MismosCampos(a, b)) __builtin_trap();
  StreamBytes tercera;
  if (!Graba(tercera, b) || tercera.datos != otra.datos) __builtin_trap();
  return 0;
}
