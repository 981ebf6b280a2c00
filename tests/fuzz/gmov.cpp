// A saved movement manager ("GMOV"); one that loads is stepped, so that a sequence or position
// read from the record is shown never to reach outside the primitive tables, then saved again
// and loaded again to the same bytes. A record may carry a patrol follower with its route set.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/PathTool.h"
#include "Platform/DebugOutput.h"
#include "StreamBytes.h"
#include "Utils/CampoGrabacarga.h"

namespace {

// A path tool whose record is its status word.
class PathToolFuzz final : public PathTool {
 public:
  int32_t Init() override { return 0; }
  int32_t SetBicho(CBicho*) override { return 0; }
  void QuitaBicho() override {}
  void Actualiza() override {}
  int32_t Mueve(CSector*, const TVector3&, float, int32_t, uint8_t, int32_t, float, uint8_t) override { return 0; }
  void Para() override {}
  void Frena() override {}
  int32_t GetEstado() const override { return estado; }
  float LongitudCamino(CSector*, const TVector3&, int32_t, int32_t, float) override { return SIN_CAMINO; }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* p) override {
    CCampoGrabacarga c(bGraba, p);
    c.I32(estado);
    return c.Bien() ? 0 : 1;
  }
  int32_t estado = 0;
};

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
