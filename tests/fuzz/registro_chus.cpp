// A saved scripted ally ("CHUS" with its parts' sections, its pending order and its script
// actions). Every unit token names one unit, sectors are none. One that loads is saved again, and
// that save must load and save to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Juego/Chusma/ChusmaNuevo/AccionesScript.h"
#include "Juego/Chusma/ChusmaNuevo/AliadoScript.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Scripts/SigueScriptMiembro.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/PathTool.h"
#include "MundoUnBicho.h"
#include "PathToolFuzz.h"
#include "Platform/DebugOutput.h"
#include "StreamBytes.h"

namespace {

MundoUnBicho* g_pMundo1 = nullptr;

template <class T>
CAcScript* CreaAS() {
  return new T;
}

TEntradaRegistro<CAcScript> g_aAcciones[] = {
    {"ASGoTo", &CreaAS<ASGoTo>},         {"ASUsarEscala", &CreaAS<ASUsarEscala>}, {"ASUsarTransfer", &CreaAS<ASUsarTransfer>},
    {"ASCambiarPostura", &CreaAS<ASCambiarPostura>}, {"ASGuia", &CreaAS<ASGuia>},     {"ASUsarRadio", &CreaAS<ASUsarRadio>},
    {"ASAbrirPuertaInterior", &CreaAS<ASAbrirPuertaInterior>},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    g_pMundo1 = new MundoUnBicho;
    g_pMundo1->bicho.SetToken("B");
    g_ServiciosGrabacarga.pMundo = g_pMundo1;
    g_ServiciosMovimiento.fnCreaPathTool = []() -> PathTool* { return new PathToolFuzz; };
    g_ServiciosMovimiento.fnDestruyePathTool = [](PathTool* p) { delete p; };
    g_ServiciosMovimiento.fnCreaRecPatrulla = []() -> IRecPatrulla* { return new CRecPatrulla; };
    g_ServiciosUnidades.fnCreaSigueScript = []() -> CSigueScript* { return new CSigueScriptMiembro; };
    g_RegistroAccionesScript.SetFilas(g_aAcciones);
    return true;
  }();
  (void)iniciado;
  StreamBytes s;
  s.datos.assign(data, data + size);
  CAliadoScript a;
  if (a.grabacarga(false, &s) != 0) return 0;
  StreamBytes otra;
  if (a.grabacarga(true, &otra) != 0) __builtin_trap();
  CAliadoScript b;
  if (b.grabacarga(false, &otra) != 0) __builtin_trap();
  StreamBytes tercera;
  if (b.grabacarga(true, &tercera) != 0 || tercera.datos != otra.datos) __builtin_trap();
  return 0;
}
