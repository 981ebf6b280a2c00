#pragma once
// Reads a golden name list (one name a line) from tests/fixtures/unidades/.
#include <fstream>
#include <string>
#include <vector>

namespace listas_doradas {

inline std::vector<std::string> Lee(const char* szFichero) {
  std::vector<std::string> nombres;
  std::ifstream f(std::string(VELTA_FIXTURE_DIR) + "/unidades/" + szFichero);
  for (std::string linea; std::getline(f, linea);)
    if (!linea.empty()) nombres.push_back(linea);
  return nombres;
}

}  // namespace listas_doradas
