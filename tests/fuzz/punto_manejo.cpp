// The handling-point descriptor's saved block. A block that loads is saved, loaded and saved again:
// the two saves must be the same bytes; a refused one leaves the descriptor released.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Base/Memoria.h"
#include "Juego/Unidades/Componentes.h"
#include "Platform/DebugOutput.h"
#include "StreamBytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    return InicializaBase() == 0;
  }();
  if (!iniciado) return 0;
  StreamBytes s;
  s.datos.assign(data, data + size);
  CPuntoManejo a;
  if (!a.GrabaCarga(false, &s)) {
    if (a.m_bInicializado || a.NumPuntos() != 0) __builtin_trap();
    return 0;
  }
  StreamBytes otra;
  if (!a.GrabaCarga(true, &otra)) __builtin_trap();
  CPuntoManejo b;
  if (!b.GrabaCarga(false, &otra)) __builtin_trap();
  StreamBytes tercera;
  b.GrabaCarga(true, &tercera);
  if (tercera.datos != otra.datos) __builtin_trap();
  return 0;
}
