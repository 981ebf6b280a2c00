// A sector map written by veltatool's writer and read back by the game's loader, for benchmarks
// that need a plain map of their own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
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

// A field of square walkable sectors of side fLado, iAncho columns by iAlto rows from the origin,
// numbered column by column.
inline std::unique_ptr<CMapasSectores> CargaCampoCuadrado(int iAncho, int iAlto, float fLado) {
  sectormap::Mapa mapa;
  mapa.nombre = "CAMPO";
  for (int i = 0; i < iAncho; ++i)
    for (int k = 0; k < iAlto; ++k) {
      sectormap::Sector s;
      s.flags = 0x1;  // transitable earth
      const float x = float(i) * fLado, y = float(k) * fLado;
      for (auto [a, b] : {std::pair{x, y}, {x + fLado, y}, {x + fLado, y + fLado}, {x, y + fLado}})
        s.vertices.push_back({a, b, 0});
      mapa.sectores.push_back(std::move(s));
    }
  return CargaMapaEscrito(mapa, "campo.sec");
}
