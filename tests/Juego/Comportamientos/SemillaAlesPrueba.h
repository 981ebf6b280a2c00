#pragma once
// The saved soldiers of the fuzz corpus (tests/fuzz/corpus/registro_ales), read by name, and a
// saved soldier loaded back.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "Juego/Comportamientos/AlemanScript.h"

// The seed's bytes; empty when it cannot be read.
inline std::vector<uint8_t> LeeSemillaAles(const std::string& nombre) {
  std::ifstream in(std::string(VELTA_SOURCE_DIR) + "/tests/fuzz/corpus/registro_ales/" + nombre + ".bin",
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A saved soldier loaded into `cargado`: read whole, and saved back byte for byte.
inline void RecargaAles(const std::vector<uint8_t>& datos, CAlemanScript& cargado) {
  StreamMemoria s;
  s.datos = datos;
  ASSERT_EQ(cargado.grabacarga(false, &s), 0);
  EXPECT_EQ(s.DameRestantes(), 0u);
  StreamMemoria otra;
  EXPECT_EQ(cargado.grabacarga(true, &otra), 0);
  EXPECT_EQ(otra.datos, datos) << "saved back byte for byte";
}
