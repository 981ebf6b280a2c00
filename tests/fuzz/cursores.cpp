// A logical cursor's saved body: the first byte names the cursor by its id, the rest is the body
// its grabacarga reads (the initialised byte, then the cursor's fields). A body that loads is saved
// again, and that save must load and save to the same bytes. Ids without a cursor are refused.
#include <cstdint>
#include <vector>

#include "Interfaz/Cursores/CursorLogicoSimple.h"
#include "Interfaz/CursoresLogicos.h"
#include "StreamBytes.h"

namespace {

// The program's table of cursors, made once for the run.
bool Tabla() {
  static const bool bCreada = CreaCursoresLogicosSimples() == 0;
  return bCreada;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!Tabla() || size < 1) return 0;
  CursorLogicoSimple* pCursor = data[0] < NUM_CURSORES_SIMPLES ? BuscaCursorLogicoSimple(data[0]) : nullptr;
  if (!pCursor) return 0;
  StreamBytes s;
  s.datos.assign(data + 1, data + size);
  if (pCursor->grabacarga(false, &s) != 0) return 0;
  StreamBytes otra;
  if (pCursor->grabacarga(true, &otra) != 0) __builtin_trap();
  StreamBytes lectura;
  lectura.datos = otra.datos;
  if (pCursor->grabacarga(false, &lectura) != 0) __builtin_trap();
  StreamBytes tercera;
  if (pCursor->grabacarga(true, &tercera) != 0 || tercera.datos != otra.datos) __builtin_trap();
  return 0;
}
