// A saved squad behaviour (its fields, the info record, its parts, the weapon handler, its member
// script, the pending order and the user actions by type id) and the user actions' own blocks.
// Every unit token names one unit, sectors are none. One that loads is saved again, and that save
// must load and save to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Armas/GestorDisparadorAliado.h"
#include "Juego/Manejables/ServiciosManejables.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Scripts/SigueScriptMiembro.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/UtilesCompor/PathTool.h"
#include "Main/TablasRegistros.h"
#include "PathToolFuzz.h"
#include "Platform/DebugOutput.h"
#include "MundoUnBicho.h"
#include "StreamBytes.h"
#include "Utils/CampoGrabacarga.h"

namespace {

MundoUnBicho* g_pMundo1 = nullptr;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    InstalaTablasRegistros();
    InicializaRegistros();
    g_pMundo1 = new MundoUnBicho;
    g_pMundo1->bicho.SetToken("B");
    g_ServiciosGrabacarga.pMundo = g_pMundo1;
    g_ServiciosMovimiento.fnCreaPathTool = []() -> PathTool* { return new PathToolFuzz; };
    g_ServiciosMovimiento.fnDestruyePathTool = [](PathTool* p) { delete p; };
    g_ServiciosManejables.fnCreaGestorDisparadorAliado = CreaGestorDisparadorAliado;
    g_ServiciosUnidades.fnCreaSigueScript = []() -> CSigueScript* { return new CSigueScriptMiembro; };
    return true;
  }();
  (void)iniciado;
  StreamBytes s;
  s.datos.assign(data, data + size);
  CComporUsuario a;
  if (a.grabacarga(false, &s) != 0) return 0;
  StreamBytes otra;
  if (a.grabacarga(true, &otra) != 0) __builtin_trap();
  CComporUsuario b;
  if (b.grabacarga(false, &otra) != 0) __builtin_trap();
  StreamBytes tercera;
  if (b.grabacarga(true, &tercera) != 0 || tercera.datos != otra.datos) __builtin_trap();
  a.Desliga();
  b.Desliga();
  return 0;
}
