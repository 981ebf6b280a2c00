// Fuzz target: the scenario thumbnail cache reader on arbitrary bytes, with and without the
// running mission's scenario names; what it reads writes back to bytes that read the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Juego/AtajoEscenarios/FicheroAtajo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<std::string> kEscenarios = {"PATIO", "CASA"};
  (void)LeeAtajo(data, size, &kEscenarios);
  const TLecturaAtajo r = LeeAtajo(data, size, nullptr);
  if (r.error != EErrorAtajo::ninguno) return 0;
  const std::vector<uint8_t> bytes = EscribeAtajo(r.registros);
  const TLecturaAtajo otra = LeeAtajo(bytes.data(), bytes.size(), nullptr);
  if (otra.error != EErrorAtajo::ninguno || otra.registros.size() != r.registros.size()) std::abort();
  for (size_t i = 0; i < r.registros.size(); ++i)
    if (otra.registros[i].sFichero != r.registros[i].sFichero || otra.registros[i].sNombre != r.registros[i].sNombre ||
        otra.registros[i].icono.pixeles != r.registros[i].icono.pixeles)
      std::abort();
  return 0;
}
