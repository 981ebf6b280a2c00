// An INTENDENCIA section as MSB text, read by the mission logic without a world (every name that
// needs one is then not found), run a few ticks with an event raised, then saved and loaded back
// to the same bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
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
  const std::string texto(reinterpret_cast<const char*>(data), size);
  CFicheroMsbTexto doc;
  doc.Carga(texto.c_str());
  if (!doc.EsValido()) return 0;
  CIntendencia i;
  i.Init(doc.GetRaiz());
  for (int t = 0; t < 3; ++t) i.Run();
  i.LanzaEvento(0x48555445);
  i.NotificaSonido(8, nullptr);
  StreamBytes a;
  if (i.GrabaCarga(true, &a) != 0) __builtin_trap();
  CIntendencia j;
  if (j.GrabaCarga(false, &a) != 0) __builtin_trap();
  StreamBytes b;
  if (j.GrabaCarga(true, &b) != 0 || b.datos != a.datos) __builtin_trap();
  return 0;
}
