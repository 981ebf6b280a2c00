// The patrols' saved records. The first byte picks: 0 an entity's "ENTE" record, 1 a patrol
// ("ENTE" with its state block, members, senses, routes and followers), 2 a patrol soldier's
// "CPAT"; the rest is the record. Every unit token names one unit, sectors are none. One that
// loads is saved, loaded again and saved again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/Mundo/Ente.h"
#include "Juego/Patrullas/EntePatrulla.h"
#include "Juego/Patrullas/Patrullero.h"
#include "Juego/Scripts/SigueScriptMiembro.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/PathTool.h"
#include "MundoUnBicho.h"
#include "PathToolFuzz.h"
#include "Platform/DebugOutput.h"
#include "StreamBytes.h"

namespace {

template <class T>
void Prueba(const uint8_t* data, size_t size) {
  StreamBytes s;
  s.datos.assign(data, data + size);
  auto a = std::make_unique<T>();
  if (a->grabacarga(false, &s) != 0) return;
  StreamBytes otra;
  if (a->grabacarga(true, &otra) != 0) __builtin_trap();
  auto b = std::make_unique<T>();
  if (b->grabacarga(false, &otra) != 0) __builtin_trap();
  StreamBytes tercera;
  if (b->grabacarga(true, &tercera) != 0 || tercera.datos != otra.datos) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    auto* pMundo = new MundoUnBicho;
    pMundo->bicho.SetToken("B");
    g_ServiciosGrabacarga.pMundo = pMundo;
    g_ServiciosMovimiento.fnCreaPathTool = []() -> PathTool* { return new PathToolFuzz; };
    g_ServiciosMovimiento.fnDestruyePathTool = [](PathTool* p) { delete p; };
    g_ServiciosMovimiento.fnCreaRecPatrulla = []() -> IRecPatrulla* { return new CRecPatrulla; };
    g_ServiciosUnidades.fnCreaSigueScript = []() -> CSigueScript* { return new CSigueScriptMiembro; };
    return true;
  }();
  (void)iniciado;
  if (size < 1) return 0;
  const uint8_t* d = data + 1;
  const size_t n = size - 1;
  switch (data[0]) {
    case 0: Prueba<Ente>(d, n); break;
    case 1: Prueba<EntePatrulla>(d, n); break;
    case 2: Prueba<CPatrullero>(d, n); break;
    default: break;
  }
  return 0;
}
