// The weapons' saved records: a selector byte, then 0 a shot timing, 1 to 14 the shot object of
// that weapon kind, 15 a weapon list, 16 an allied bullet. One that loads is saved again, loaded
// again and saved to the same bytes (a weapon list is only loaded).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "Juego/Armas/ListaArmas.h"
#include "Juego/Armas/Shoot.h"
#include "Juego/Armas/TiemposDisparador.h"
#include "Juego/Mundo/Bala.h"
#include "Platform/DebugOutput.h"
#include "StreamBytes.h"

namespace {

template <class F>
void IdaYVuelta(StreamBytes& s, F nuevo) {
  auto a = nuevo();
  if (!a || a->grabacarga(false, &s) != 0) return;
  StreamBytes otra;
  if (a->grabacarga(true, &otra) != 0) __builtin_trap();
  auto b = nuevo();
  if (b->grabacarga(false, &otra) != 0) __builtin_trap();
  StreamBytes tercera;
  if (b->grabacarga(true, &tercera) != 0 || tercera.datos != otra.datos) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    return true;
  }();
  (void)iniciado;
  if (size < 1) return 0;
  StreamBytes s;
  s.datos.assign(data + 1, data + size);
  const int32_t k = data[0];
  if (k == 0) {
    IdaYVuelta(s, [] { return std::make_unique<TiemposDisparador>(); });
  } else if (k <= 14) {
    IdaYVuelta(s, [k] { return CreaShoot(k); });
  } else if (k == 15) {
    // A list saved off its last refresh scans its unit again, which a record alone has not.
    CListaArmas l;
    if (l.grabacarga(false, &s) == 0) l.Limpia();
  } else if (k == 16) {
    IdaYVuelta(s, [] { return std::make_unique<BalaAliada>(); });
  }
  return 0;
}
