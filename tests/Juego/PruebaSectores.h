#pragma once
// Test support for the sector maps: maps written by veltatool from text, loaded by the game's
// loader, hex fixtures, captured log lines and a unit with the fields the world reads.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/CargadorMapasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Platform/DebugOutput.h"
#include "Support/CapturaLog.h"
#include "veltatool/sectormap_writer.h"

namespace prueba {

namespace fs = std::filesystem;

// Captures the log lines; captures may nest (each one sees the lines logged while it lives).
using CapturaLog = test_support::LogCapture;

struct DirTemporal {
  fs::path dir;
  DirTemporal() {
    std::random_device rd;
    dir = fs::temp_directory_path() / ("velta_sectores_" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir);
  }
  ~DirTemporal() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string ruta(const std::string& nombre) const { return (dir / nombre).string(); }
  // Runs veltatool with ARGS in this directory; true on exit code 0.
  bool herramienta(const std::string& args) const {
    const std::string cmd = "cd '" + dir.string() + "' && '" + std::string(VELTA_TOOL) + "' " + args + " > tool.log 2>&1";
    return std::system(cmd.c_str()) == 0;
  }
  std::string log() const { return lee_texto(ruta("tool.log")); }
  static std::string lee_texto(const std::string& ruta) {
    std::ifstream in(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

inline std::vector<uint8_t> LeeBytes(const std::string& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string Fixture(const std::string& nombre) {
  return std::string(VELTA_FIXTURE_DIR) + "/sectores/" + nombre;
}

// Bytes of a hex fixture: hex digit pairs, blanks and '#' comments to the end of the line.
inline std::vector<uint8_t> LeeHex(const std::string& ruta) {
  std::ifstream in(ruta);
  std::vector<uint8_t> out;
  for (std::string linea; std::getline(in, linea);) {
    linea = linea.substr(0, linea.find('#'));
    std::istringstream s(linea);
    for (std::string t; s >> t;) out.push_back(uint8_t(std::stoul(t, nullptr, 16)));
  }
  return out;
}

// The file veltatool's writer makes of the text (hash form NINGUNO, HASH or HAS2); empty on
// failure.
inline std::vector<uint8_t> ConstruyeMapa(const std::string& texto, const std::string& forma = "NINGUNO") {
  sectormap::Mapa mapa;
  std::string error;
  std::vector<uint8_t> bytes;
  if (!sectormap::lee_texto(texto, mapa, error) || !sectormap::lee_forma_hash(forma, mapa.hash) ||
      !sectormap::escribe(mapa, bytes, error)) {
    ADD_FAILURE() << error;
    return {};
  }
  return bytes;
}

// One map read by the game's loader, or null (log kept in `log` when given).
inline std::unique_ptr<CMapasSectores> CargaBytes(const std::vector<uint8_t>& bytes, std::string* log = nullptr,
                                                  bool bPrepara = true) {
  CapturaLog captura;
  CCargadorMapasSectores cargador;
  std::unique_ptr<CMapasSectores> mapas;
  if (cargador.Prepara(1) == 0 && cargador.LeeMemoria(bytes.data(), bytes.size(), "prueba.sec", 0) == 0) {
    mapas.reset(cargador.GetMapas());
    if (bPrepara) cargador.PreparaMapas();
  }
  cargador.Libera();
  if (log) *log = captura.text;
  return mapas;
}

inline std::unique_ptr<CMapasSectores> CargaTexto(const std::string& texto, const std::string& forma = "NINGUNO") {
  return CargaBytes(ConstruyeMapa(texto, forma));
}

// A flat square sector's text.
inline std::string Cuadrado(float x0, float y0, float lado, float z, const std::string& flags = "TRANSITABLE") {
  std::ostringstream s;
  s << "SECTOR\n FLAGS " << flags << "\n ALTURA " << z << "\n V " << x0 << ' ' << y0 << "\n V " << x0 + lado << ' '
    << y0 << "\n V " << x0 + lado << ' ' << y0 + lado << "\n V " << x0 << ' ' << y0 + lado << "\nFIN\n";
  return s.str();
}

// Ground 0..300 x 0..100 in three squares and a bridge at 30 over the middle, open at its ends
// (its sides have no neighbours).
inline std::unique_ptr<CMapasSectores> Puente() {
  return CargaTexto(Cuadrado(0, 0, 100, 0) + Cuadrado(100, 0, 100, 0) + Cuadrado(200, 0, 100, 0) +
                    "SECTOR\n FLAGS TRANSITABLE DOBLE\n ALTURA 30\n V 60 40\n V 240 40\n V 240 60\n V 60 60\nFIN\n");
}

struct BichoPrueba : IBicho {
  uint32_t uFlagsMotor = 0;
  int32_t RecibeMensaje(int32_t, intptr_t) override { return 0; }
  void DebugInfo(DebugTraceList*) override {}
  uint32_t GetFlagsMotor() const override { return uFlagsMotor; }
};

}  // namespace prueba
