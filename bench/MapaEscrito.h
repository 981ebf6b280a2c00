// A sector map written by veltatool's writer and read back by the game's loader, for benchmarks
// that need a plain map of their own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Juego/Mundo/CargadorMapasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "veltatool/sectormap_writer.h"

// The loaded map set, or null when writing or loading fails.
inline std::unique_ptr<CMapasSectores> CargaMapaEscrito(const sectormap::Mapa& mapa, const char* szNombre) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!sectormap::escribe(mapa, bytes, error)) return nullptr;
  CCargadorMapasSectores c;
  std::unique_ptr<CMapasSectores> m;
  if (c.Prepara(1) == 0 && c.LeeMemoria(bytes.data(), bytes.size(), szNombre, 0) == 0) {
    m.reset(c.GetMapas());
    c.PreparaMapas();
  }
  c.Libera();
  return m;
}
