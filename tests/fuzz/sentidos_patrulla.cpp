// A patrol's saved senses on arbitrary bytes. Every unit token names one unit, sectors are none.
// One that loads runs a patrol tick and is saved again; that save must load and save to the same
// bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Juego/Percepcion/Sentidos.h"
#include "Juego/Unidades/Bicho.h"
#include "Platform/DebugOutput.h"
#include "MundoUnBicho.h"
#include "StreamBytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    static MundoUnBicho mundo;
    mundo.bicho.SetToken("B");
    g_ServiciosGrabacarga.pMundo = &mundo;
    return true;
  }();
  (void)iniciado;
  StreamBytes s;
  s.datos.assign(data, data + size);
  Sentidos a;
  if (a.grabacarga(false, &s) != 0) return 0;
  a.Ordena();
  while (a.GetEventos().size() > 1) a.SacaEvento();
  StreamBytes otra;
  if (a.grabacarga(true, &otra) != 0) __builtin_trap();
  Sentidos b;
  if (b.grabacarga(false, &otra) != 0) __builtin_trap();
  StreamBytes tercera;
  if (b.grabacarga(true, &tercera) != 0 || tercera.datos != otra.datos) __builtin_trap();
  a.Vacia();
  a.Fin();
  b.Fin();
  return 0;
}
