#pragma once
// Sector-map files from a text description, written apart from the game's loader.
//
// Text (one statement per line, '#' starts a comment, names and numbers separated by blanks):
//   MAPA name                 the map name (at most 31 characters)
//   HASH NINGUNO|HASH|HAS2    the hash section to write (default NINGUNO)
//   ZONA name                 a named zone (at most 128)
//   SECTOR [label]            starts a sector, ended by FIN; inside it:
//     TIPO TIERRA|NIEVE|AGUA|ORILLA|SUBMARINO|n
//     MATERIAL n
//     FLAGS name... | 0xHEX   sector flags (DOBLE puts the sector in the second group)
//     SUELO a b c             floor z = a x + b y + c      ALTURA z   a flat floor
//     ZONAS name...
//     V x y [side flags...]   a vertex, counter-clockwise; the flags belong to the side that
//                             starts at it (ESCALABLE, SIN_ENCARAMAR, SIN_SOLIDA, SIN_ESCALA, 0xHEX)
// Sectors are convex, counter-clockwise, of 3 to 20 vertices (a vertex may lie on the line of its two
// sides, where a neighbour's side starts). Points are shared by coordinates; a
// side whose reversed twin belongs to another sector gets that sector as neighbour (both ways).
// First-group sectors keep their order, then come the DOBLE ones.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sectormap {

enum class FormaHash { Ninguna, Hash, Has2 };

struct Vertice {
  float x, y;
  uint32_t flags_lado;
};

struct Sector {
  std::string etiqueta;
  int linea = 0;
  uint8_t tipo = 0;
  uint8_t material = 0;
  uint32_t flags = 0;
  float a = 0, b = 0, c = 0;
  uint32_t zonas[4] = {};
  std::vector<Vertice> vertices;
};

struct Mapa {
  std::string nombre;
  FormaHash hash = FormaHash::Ninguna;
  std::vector<std::string> zonas;
  std::vector<Sector> sectores;
};

constexpr uint32_t FLAG_DOBLE = 0x8;

bool lee_texto(std::string_view texto, Mapa& mapa, std::string& error);
bool lee_forma_hash(std::string_view nombre, FormaHash& forma);
// The file bytes; false (with the reason) when the map breaks a rule above.
bool escribe(const Mapa& mapa, std::vector<uint8_t>& salida, std::string& error);

}  // namespace sectormap
