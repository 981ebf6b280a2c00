// The saved records of the selection zones, the collision volumes, the hittable-wall descriptor
// and the area on arbitrary bytes: the first byte picks the kind, the rest is read as its record;
// a record that loads is saved again.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "Juego/Geometria/Areas.h"
#include "Juego/Geometria/DescParedGolpeable.h"
#include "Juego/Geometria/ZonasFijas.h"
#include "Juego/Geometria/ZonasSeleccion.h"
#include "Juego/Intendencia/ZonaSeleccionPuertas.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Platform/DebugOutput.h"
#include "Utils/StreamGrabacarga.h"

namespace {

struct StreamBytes : CStreamGrabacarga {
  std::vector<uint8_t> bytes;
  size_t cursor = 0;
  int32_t Lee(void* p, int32_t n) override {
    if (n < 0 || bytes.size() - cursor < size_t(n)) return MarcaError(), 1;
    std::memcpy(p, bytes.data() + cursor, size_t(n));
    cursor += size_t(n);
    return 0;
  }
  int32_t Escribe(const void* p, int32_t n) override {
    bytes.insert(bytes.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
    return 0;
  }
  size_t DameRestantes() const override { return bytes.size() - cursor; }
};

template <class T>
void Prueba(StreamBytes& s) {
  T objeto;
  if (objeto.grabacarga(0, &s) == 0) {
    StreamBytes w;
    objeto.grabacarga(1, &w);
  }
}

// Kinds without references to world objects (those resolve through the world's services). New
// kinds go at the end: a seed's first byte names its kind.
using FnPrueba = void (*)(StreamBytes&);
const FnPrueba kPruebas[] = {
    Prueba<ZonaSeleccion>, Prueba<ZonaBitmap>, Prueba<ZonaPoliedro>, Prueba<ZonaPolySapelo>,
    Prueba<ZonaPoly3d>,    Prueba<ZonaCilindro>, Prueba<ZonaCharco>, Prueba<ZonaMampara>,
    Prueba<ZonaLinExtru>,  Prueba<Cilindro>,    Prueba<Punto>,      Prueba<Poligono>,
    Prueba<CVolumenColision>, Prueba<DescParedGolpeable>, Prueba<Area>, Prueba<ZonaSeleccionPuertas>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool silencio = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    return true;
  }();
  (void)silencio;
  if (size == 0) return 0;
  StreamBytes s;
  s.bytes.assign(data + 1, data + size);
  kPruebas[data[0] % (sizeof kPruebas / sizeof kPruebas[0])](s);
  return 0;
}
