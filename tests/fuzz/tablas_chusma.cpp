// The world section's crowd parameter tables ("PRCH") and the allies' global vision groups
// ("VCHC") read alone: the first byte picks the block (0 the tables, 1 the groups, with one unit
// "SOLDADO" for the references); one that loads is saved again and must load again to the same
// bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Juego/Armas/ParametricaChusma.h"
#include "Juego/Armas/VistaGlobal.h"
#include "Juego/Unidades/RepartoObjetivos.h"
#include "Juego/Unidades/StreamMemoria.h"
#include "Platform/DebugOutput.h"
#include "StreamBytes.h"

namespace {

void IdaYVuelta(int32_t (*fnGrabaCarga)(bool, CStreamGrabacarga*), const uint8_t* data, size_t size) {
  StreamBytes s;
  s.datos.assign(data, data + size);
  if (fnGrabaCarga(false, &s) != 0) return;
  StreamBytes otra;
  if (fnGrabaCarga(true, &otra) != 0) __builtin_trap();
  if (fnGrabaCarga(false, &otra) != 0) __builtin_trap();
  StreamBytes tercera;
  fnGrabaCarga(true, &tercera);
  if (tercera.datos != otra.datos) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CBicho soldado;
  static TablaBichos tabla;
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    soldado.SetToken("SOLDADO");
    tabla.Anota(&soldado);
    g_ServiciosGrabacarga.pMundo = &tabla;
    return true;
  }();
  (void)iniciado;
  if (size < 1) return 0;
  switch (data[0]) {
    case 0: IdaYVuelta(GrabaCargaParametricaChusma, data + 1, size - 1); break;
    case 1: IdaYVuelta(GrabaCargaVistaGlobal, data + 1, size - 1); break;
    default: break;
  }
  LiberaParametricaChusma();
  g_RepartoObjetivos.Libera();
  g_RepartoObjetivos.m_aGrupos.clear();
  return 0;
}
