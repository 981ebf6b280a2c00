// A soldier's saved perception on arbitrary bytes. Every unit token names one unit, sectors are
// none. One that loads is saved again; that save must load and save to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"
#include "Platform/DebugOutput.h"
#include "StreamBytes.h"

namespace {

// Any non-empty token resolves to the same unit, and that unit is always written as "B". A
// reference loaded as "XYZ" is therefore saved as "B", so a save may differ from the input it came
// from; the target compares two saves with each other instead. The sector answers agree among
// themselves: no maps, null pointers and -1 for indices.
class UnBicho final : public IMundoGrabacarga {
 public:
  CBicho bicho;
  CBicho* GetBicho(const char* sz, bool) override { return sz && sz[0] ? &bicho : nullptr; }
  const char* TokenBicho(const CBicho* p) override { return p ? "B" : ""; }
  CEnte* GetEnte(const char*, bool) override { return nullptr; }
  const char* TokenEnte(const CEnte*) override { return ""; }
  bool HayMapasSectores() override { return false; }
  int32_t NumeroSector(const CSector*) override { return -1; }
  int32_t IndiceMapaDeSector(const CSector*) override { return -1; }
  CSector* GetSector(int32_t, int32_t) override { return nullptr; }
  CSector* SectorDeLado(const CLadoSector*) override { return nullptr; }
  int32_t IndiceLado(const CLadoSector*) override { return -1; }
  CLadoSector* GetLado(CSector*, int32_t) override { return nullptr; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    // Static because g_ServiciosGrabacarga keeps its address for all later runs; a local would
    // leave that pointer dangling once the lambda returns.
    static UnBicho mundo;
    mundo.bicho.SetToken("B");
    g_ServiciosGrabacarga.pMundo = &mundo;
    return true;
  }();
  (void)iniciado;
  StreamBytes s;
  s.datos.assign(data, data + size);
  CPercepcion a;
  if (a.grabacarga(false, &s) != 0) return 0;
  StreamBytes otra;
  if (a.grabacarga(true, &otra) != 0) __builtin_trap();
  CPercepcion b;
  // This reads the stream just written by a, with no rewind in between, so StreamBytes has to
  // start reading at the first byte after a save.
  if (b.grabacarga(false, &otra) != 0) __builtin_trap();
  StreamBytes tercera;
  if (b.grabacarga(true, &tercera) != 0 || tercera.datos != otra.datos) __builtin_trap();
  a.Fin();
  b.Fin();
  return 0;
}
