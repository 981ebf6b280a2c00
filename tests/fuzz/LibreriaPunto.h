#pragma once
// The sprite fuzz targets' install folder: the one-graphic library "Punto" of the hex fixture
// written as DATA\ANIMS\GRL\PUNTO.GRL under the root.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline bool EscribeLibreriaPunto(const std::filesystem::path& raiz) {
  std::ifstream in(std::string(VELTA_FIXTURE_DIR) + "/grl/punto.grl.hex");
  std::string bytes;
  for (std::string linea; std::getline(in, linea);) {
    std::istringstream s(linea.substr(0, linea.find('#')));
    for (std::string t; s >> t;) bytes.push_back(char(std::stoul(t, nullptr, 16)));
  }
  std::filesystem::create_directories(raiz / "DATA" / "ANIMS" / "GRL");
  std::ofstream(raiz / "DATA" / "ANIMS" / "GRL" / "PUNTO.GRL", std::ios::binary) << bytes;
  return !bytes.empty();
}
