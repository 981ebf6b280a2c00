#pragma once
// Test support for the loaders: a scratch directory that is also the file system's root, the
// veltatool writers run on text sources, hex fixtures and captured log lines.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Base/GestorFicheros.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "Support/ScratchDir.h"

namespace prueba {

namespace fs = std::filesystem;

// A scratch directory made the root of a file system that g_pGestorFicheros points to.
struct RaizPrueba {
  test_support::ScratchDir scratch;
  fs::path dir = scratch.path;
  CGestorFicheros ficheros;
  test_support::ScopedGlobal<CGestorFicheros> conFicheros{g_pGestorFicheros, &ficheros};

  RaizPrueba() { ficheros.Init(scratch.root().c_str()); }
  std::string ruta(const std::string& nombre) const { return (dir / nombre).string(); }
  void escribe(const std::string& nombre, const std::string& texto) const {
    std::ofstream(dir / nombre, std::ios::binary) << texto;
  }
  void escribe(const std::string& nombre, const std::vector<uint8_t>& bytes) const {
    std::ofstream(dir / nombre, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  std::vector<uint8_t> lee(const std::string& nombre) const {
    std::ifstream in(dir / nombre, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Runs `veltatool ARGS` (paths relative to the scratch directory); true on exit code 0.
  bool herramienta(const std::string& args) const {
    const std::string cmd = "cd '" + dir.string() + "' && '" + std::string(VELTA_TOOL) + "' " + args + " > tool.log 2>&1";
    return std::system(cmd.c_str()) == 0;
  }
  // Writes SOURCE text and runs a writer command on it.
  bool construye(const std::string& comando, const std::string& fuente, const std::string& salida) const {
    escribe("fuente.txt", fuente);
    return herramienta(comando + " fuente.txt " + salida);
  }
};

// Bytes of a hex fixture: hex digit pairs, blanks and '#' comments to the end of the line.
inline std::vector<uint8_t> LeeHex(const fs::path& p) {
  std::ifstream in(p);
  std::vector<uint8_t> out;
  for (std::string linea; std::getline(in, linea);) {
    linea = linea.substr(0, linea.find('#'));
    std::istringstream s(linea);
    for (std::string t; s >> t;) out.push_back(uint8_t(std::stoul(t, nullptr, 16)));
  }
  return out;
}

using CapturaLog = test_support::LogCapture;

}  // namespace prueba
