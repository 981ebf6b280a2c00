// A saved cabin-use record; one that loads is saved again and must load again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Juego/Unidades/Componentes.h"
#include "Platform/DebugOutput.h"
#include "StreamBytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool silencio = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    return true;
  }();
  (void)silencio;
  StreamBytes s;
  s.datos.assign(data, data + size);
  CUsoHabitaculo u;
  if (u.grabacarga(false, &s) != 0) return 0;
  StreamBytes otra;
  if (u.grabacarga(true, &otra) != 0) __builtin_trap();
  CUsoHabitaculo v;
  if (v.grabacarga(false, &otra) != 0) __builtin_trap();
  StreamBytes tercera;
  v.grabacarga(true, &tercera);
  if (tercera.datos != otra.datos) __builtin_trap();
  return 0;
}
