// Saved path records: a selector byte (0 a search result, 1 a path, 2 a path follower, 3 a path
// tool), then the record. One that loads is saved, loaded again and saved again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Juego/GestorVentanas/CaminoSectores.h"
#include "Juego/Peaton/PathFollower.h"
#include "Juego/Peaton/PathToolBuscador.h"
#include "Juego/UtilesCompor/Path.h"
#include "Platform/DebugOutput.h"
#include "StreamBytes.h"

namespace {

template <class T>
void IdaYVuelta(const uint8_t* data, size_t size) {
  StreamBytes s;
  s.datos.assign(data, data + size);
  T a;
  if (a.grabacarga(false, &s) != 0) return;
  StreamBytes otra;
  if (a.grabacarga(true, &otra) != 0) __builtin_trap();
  T b;
  if (b.grabacarga(false, &otra) != 0) __builtin_trap();
  StreamBytes tercera;
  b.grabacarga(true, &tercera);
  if (tercera.datos != otra.datos) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    return true;
  }();
  (void)iniciado;
  if (size < 1) return 0;
  switch (data[0] & 3) {
    case 0:
      IdaYVuelta<CCaminoSectores>(data + 1, size - 1);
      break;
    case 1:
      IdaYVuelta<CPath>(data + 1, size - 1);
      break;
    case 2:
      IdaYVuelta<PathFollower>(data + 1, size - 1);
      break;
    default:
      IdaYVuelta<PathToolBuscador>(data + 1, size - 1);
      break;
  }
  return 0;
}
