// A saved mission-logic record (state, subscriptions, demo mode, reactions, route bank,
// interludes, zones, score, rules, flags, end of mission, player information); one that loads is
// saved again, and that save must load and save to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Juego/Intendencia/Intendencia.h"
#include "Juego/Unidades/Registros.h"
#include "Main/TablasRegistros.h"
#include "Platform/DebugOutput.h"
#include "StreamBytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    InstalaTablasRegistros();
    InicializaRegistros();
    return true;
  }();
  (void)iniciado;
  StreamBytes s;
  s.datos.assign(data, data + size);
  CIntendencia a;
  if (a.GrabaCarga(false, &s) != 0) return 0;
  StreamBytes otra;
  if (a.GrabaCarga(true, &otra) != 0) __builtin_trap();
  CIntendencia b;
  if (b.GrabaCarga(false, &otra) != 0) __builtin_trap();
  StreamBytes tercera;
  if (b.GrabaCarga(true, &tercera) != 0 || tercera.datos != otra.datos) __builtin_trap();
  return 0;
}
