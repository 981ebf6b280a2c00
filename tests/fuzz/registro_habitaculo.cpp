// A saved cabin record read with a truck and three units known by token; one that loads is saved
// again and must load again to the same bytes, and its passengers can still leave.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/StreamMemoria.h"
#include "Platform/DebugOutput.h"
#include "StreamBytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool silencio = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    return true;
  }();
  (void)silencio;
  CBicho camion, a, b, c;
  camion.SetToken("CAMION1");
  a.SetToken("CONDUCTOR");
  b.SetToken("PASAJERO");
  c.SetToken("TERCERO");
  TablaBichos tabla;
  for (CBicho* p : {&camion, &a, &b, &c}) tabla.Anota(p);
  ScopedMundoGrabacarga conTabla(tabla);
  StreamBytes s;
  s.datos.assign(data, data + size);
  CHabitaculo h;
  if (h.GrabaCarga(0, &s) != 0) return 0;
  StreamBytes otra;
  if (h.GrabaCarga(1, &otra) != 0) __builtin_trap();
  CHabitaculo h2;
  if (h2.GrabaCarga(0, &otra) != 0) __builtin_trap();
  StreamBytes tercera;
  h2.GrabaCarga(1, &tercera);
  if (tercera.datos != otra.datos) __builtin_trap();
  h2.MeteBicho(&c, FST_ANDANDO);
  for (CBicho* p : {&a, &b, &c}) h2.SacaBicho(p, FST_ANDANDO, true);
  return 0;
}
