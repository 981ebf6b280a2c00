// Fuzz target: skeleton node and link records of every version read from arbitrary bytes until
// the data run out.
#include <cstddef>
#include <cstdint>

#include "EngineGrafico/LectorEsqueleto.h"
#include "fuzz/StreamMemoria.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const uint32_t versiones[] = {ClaveVersionEsqueleto("1010"), ClaveVersionEsqueleto("1020"),
                                       ClaveVersionEsqueleto("1040"), ClaveVersionEsqueleto("9999")};
  const uint32_t version = versiones[data[0] % 4];
  StreamMemoria s(data + 1, size - 1);
  TNodoEsqueleto nodo;
  TEnlaceEsqueleto enlace;
  LectorNodoEsqueleto ln;
  LectorEnlaceEsqueleto le;
  ln.Init(&s, &nodo, 0.5f);
  le.Init(&s, &enlace);
  for (int i = 0; i < 10000 && !s.FinDeFichero(); ++i) {
    if (ln.Lee(version) != 0) break;
    if (le.Lee() != 0) break;
  }
  return 0;
}
