// A group-script file (.GSC, MSB text) read by the manager without a world (units and scenarios
// are then not found), run a few ticks with events raised, then saved and loaded back by a
// manager built from the same file to the same bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "Base/Msb/GestorMsb.h"
#include "Juego/Scripts/GestorGruposScript.h"
#include "Juego/Scripts/GrupoScript.h"
#include "Platform/DebugOutput.h"
#include "StreamBytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    return true;
  }();
  (void)iniciado;
  const std::string texto(reinterpret_cast<const char*>(data), size);
  CFicheroMsbTexto doc;
  doc.Carga(texto.c_str());
  if (!doc.EsValido()) return 0;
  GestorGruposScript a;
  a.Init(doc.GetRaiz());
  a.PostCarga();
  for (int t = 0; t < 4; ++t) {
    a.Run();
    a.ActivaVarEventos(0x454E5452);
    for (int32_t i = 0; i < a.GetNumGrupos(); ++i) a.EventoLanzado(a.GetGrupo(i), 0x414C4152);
  }
  StreamBytes s;
  if (a.GrabaCarga(true, &s) != 0) __builtin_trap();
  GestorGruposScript b;
  b.InitDesdeMsb(doc.GetRaiz(), true);
  if (b.GrabaCarga(false, &s) != 0) __builtin_trap();
  StreamBytes t;
  if (b.GrabaCarga(true, &t) != 0) __builtin_trap();
  GestorGruposScript c;
  c.InitDesdeMsb(doc.GetRaiz(), true);
  if (c.GrabaCarga(false, &t) != 0) __builtin_trap();
  StreamBytes u;
  if (c.GrabaCarga(true, &u) != 0 || u.datos != t.datos) __builtin_trap();
  return 0;
}
