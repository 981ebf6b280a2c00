#pragma once
// The briefing fuzz targets' install: a temporary root with the file system and the MSB manager
// set up, the interludes' one-graphic library and the sample's box figure, and a recording
// environment with an animation cache on that root. Each input is written as one file.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "EngineGrafico/Animacion/AnimCache.h"
#include "GestionAplicacion/EntornoBriefingFalso.h"
#include "Platform/DebugOutput.h"

struct RaizBriefing {
  std::string dir;
  CGestorFicheros ficheros;
  CGestorMsb msb;
  GEAnimCache cache;

  RaizBriefing() {
    platform::set_debug_output_sink([](std::string_view) {});
    InicializaBase();
    std::string plantilla = (std::filesystem::temp_directory_path() / "velta_fuzz_briefing_XXXXXX").string();
    dir = mkdtemp(plantilla.data());
    for (const char* d : {"/DATA/BRIEFING", "/DATA/INTERLUDIOS", "/DATA/ANIMS/ABI"})
      std::filesystem::create_directories(dir + d);
    Copia(std::string(VELTA_RUN_DIR) + "/DATA/ANIMS/ABI/COMANDO.ABI", dir + "/DATA/ANIMS/ABI/COMANDO.ABI");
    EscribeHex(std::string(VELTA_FIXTURE_DIR) + "/grl/punto.grl.hex", dir + "/DATA/INTERLUDIOS/PUNTO.GRL");
    ficheros.Init((dir + "/").c_str());
    g_pGestorFicheros = &ficheros;
    msb.Init();
    g_pGestorMsb = &msb;
    cache.Init("DATA\\ANIMS\\TABLAS\\", "DATA\\ANIMS\\ABI\\");
  }
  static void Copia(const std::string& de, const std::string& a) {
    std::ifstream in(de, std::ios::binary);
    std::ofstream(a, std::ios::binary) << std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void EscribeHex(const std::string& hex, const std::string& a) {
    std::ifstream in(hex);
    std::string bytes;
    for (std::string linea; std::getline(in, linea);) {
      std::istringstream s(linea.substr(0, linea.find('#')));
      for (std::string t; s >> t;) bytes.push_back(char(std::stoul(t, nullptr, 16)));
    }
    std::ofstream(a, std::ios::binary) << bytes;
  }
  // The input as that file under DATA.
  void Escribe(const char* szRelativa, const uint8_t* data, size_t size) const {
    if (FILE* f = std::fopen((dir + "/DATA/" + szRelativa).c_str(), "wb")) {
      std::fwrite(data, 1, size, f);
      std::fclose(f);
    }
  }
};
