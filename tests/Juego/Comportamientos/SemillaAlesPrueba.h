#pragma once
// The saved soldiers of the fuzz corpus (tests/fuzz/corpus/registro_ales), read by name.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The seed's bytes; empty when it cannot be read.
inline std::vector<uint8_t> LeeSemillaAles(const std::string& nombre) {
  std::ifstream in(std::string(VELTA_SOURCE_DIR) + "/tests/fuzz/corpus/registro_ales/" + nombre + ".bin",
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
