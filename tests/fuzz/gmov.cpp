// A saved movement manager ("GMOV"); one that loads is stepped, so that a sequence or position
// read from the record is shown never to reach outside the primitive tables, then saved again
// and loaded again to the same bytes. A record may carry a patrol follower with its route set.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/PathTool.h"
#include "PathToolFuzz.h"
#include "Platform/DebugOutput.h"
#include "StreamBytes.h"
#include "Utils/CampoGrabacarga.h"

namespace {

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    g_ServiciosMovimiento.fnCreaPathTool = []() -> PathTool* { return new PathToolFuzz; };
    g_ServiciosMovimiento.fnDestruyePathTool = [](PathTool* p) { delete p; };
    g_ServiciosMovimiento.fnCreaRecPatrulla = []() -> IRecPatrulla* { return new CRecPatrulla; };
    return true;
  }();
  (void)iniciado;
  StreamBytes s;
  s.datos.assign(data, data + size);
  GestorMovimiento g;
  if (g.grabacarga(&s, false) != 0) return 0;
  StreamBytes otra;
  if (g.grabacarga(&otra, true) != 0) __builtin_trap();
  GestorMovimiento h;
  if (h.grabacarga(&otra, false) != 0) __builtin_trap();
  StreamBytes tercera;
  h.grabacarga(&tercera, true);
  if (tercera.datos != otra.datos) __builtin_trap();
  for (int i = 0; i < 4; ++i) g.Run();
  g.Frena();
  g.Pausa();
  g.Reanuda();
  g.Para();
  return 0;
}
