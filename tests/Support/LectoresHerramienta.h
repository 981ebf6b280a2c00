#pragma once
// Test support for veltatool's reading commands: copies of the built sample files in a scratch
// folder, damaged at will, and a command run with its exit code and both outputs apart. A
// refusal must be the command's own (exit 1 with its "refused" line and the loader's message),
// never a sanitizer's report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Support/ScratchDir.h"

namespace test_support {

struct Ejecucion {
  int codigo = -1;  // the exit code; -1 when the command did not exit normally
  std::string salida, errores;
};

using Bytes = std::vector<uint8_t>;
using Dano = std::function<void(Bytes&)>;

inline uint32_t Lee32(const Bytes& b, size_t off) {
  return off + 4 <= b.size() ? uint32_t(b[off]) | uint32_t(b[off + 1]) << 8 | uint32_t(b[off + 2]) << 16 |
                                   uint32_t(b[off + 3]) << 24
                             : 0;
}
inline void Pon32(Bytes& b, size_t off, uint32_t v) {
  for (size_t i = 0; i < 4 && off + i < b.size(); ++i) b[off + i] = uint8_t(v >> (8 * i));
}
// Damages: a field set, the file cut to n bytes.
inline Dano Campo(size_t off, uint32_t v) {
  return [=](Bytes& b) { Pon32(b, off, v); };
}
inline Dano Corta(size_t n) {
  return [=](Bytes& b) { b.resize(std::min(b.size(), n)); };
}

struct LectoresHerramienta {
  ScratchDir dir{"velta_lectores_"};

  static Bytes LeeBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // A built sample file (path under the run folder's DATA).
  static Bytes Muestra(const std::string& relativa) {
    return LeeBytes(std::filesystem::path(VELTA_RUN_DIR) / "DATA" / relativa);
  }
  void Escribe(const std::string& nombre, const Bytes& b) const {
    dir.write(nombre, std::string(b.begin(), b.end()));
  }
  // `veltatool ARGS` in the scratch folder.
  Ejecucion Ejecuta(const std::string& args) const {
    const std::string cmd = "cd '" + dir.path.string() + "' && '" + std::string(VELTA_TOOL) + "' " + args +
                            " > salida.txt 2> errores.txt";
    const int rc = std::system(cmd.c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, dir.read("salida.txt"), dir.read("errores.txt")};
  }
  // A refusal as the command makes it: exit 1, its refused line, the loader's message, nothing
  // from the sanitizers.
  static void EsRechazo(const Ejecucion& e, const std::string& mensaje) {
    EXPECT_EQ(e.codigo, 1) << e.errores;
    EXPECT_NE(e.errores.find("refused"), std::string::npos) << e.errores;
    EXPECT_NE(e.errores.find(mensaje), std::string::npos) << e.errores;
    EXPECT_EQ(e.errores.find("Sanitizer"), std::string::npos) << e.errores;
    EXPECT_EQ(e.errores.find("runtime error"), std::string::npos) << e.errores;
  }
};

}  // namespace test_support
