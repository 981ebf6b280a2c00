// A saved pedestrian motor or animation request: a selector byte (0 the motor, 1 the request
// alone), then the record. One that loads is saved again, and that must load again to the same
// bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/PeticionAnimacion.h"
#include "Platform/DebugOutput.h"
#include "StreamBytes.h"

namespace {

template <class T, class F>
void IdaYVuelta(const uint8_t* data, size_t size, F graba) {
  T a;
  StreamBytes s;
  s.datos.assign(data, data + size);
  if (graba(a, false, &s) != 0) return;
  StreamBytes otra;
  if (graba(a, true, &otra) != 0) __builtin_trap();
  T b;
  if (graba(b, false, &otra) != 0) __builtin_trap();
  StreamBytes tercera;
  graba(b, true, &tercera);
  if (tercera.datos != otra.datos) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool silencio = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    return true;
  }();
  (void)silencio;
  if (size < 1) return 0;
  if (data[0] == 0)
    IdaYVuelta<MotorPeaton>(data + 1, size - 1,
                            [](MotorPeaton& m, bool g, StreamBytes* s) { return m.grabacarga(g, s); });
  else if (data[0] == 1)
    IdaYVuelta<PeticionAnimacion>(data + 1, size - 1,
                                  [](PeticionAnimacion& p, bool g, StreamBytes* s) { return p.GrabaCarga(g, s); });
  return 0;
}
