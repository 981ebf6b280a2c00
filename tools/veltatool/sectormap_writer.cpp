/*
 * Turns a line-based text description of a map into the little-endian bytes of a sector-map file.
 * lee_texto fills a Mapa one statement at a time, and escribe checks its geometry and serialises
 * it; between the two a caller may still change the hash form. Sector numbers in the output are
 * positions in the list that escribe orders by group, not positions in the text. Sides, neighbours
 * and grid cells all depend on that order, so it is fixed before anything is written.
 */
#include "veltatool/sectormap_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>
#include <utility>

namespace sectormap {
namespace {

struct Nombre {
  const char* nombre;
  uint32_t valor;
};

// Bits 18 and 19 have no name here; a source can still set them with a hexadecimal word such as
// 0x40000.
constexpr Nombre FLAGS_SECTOR[] = {
    {"TRANSITABLE", 0x1},        {"OCLUSOR", 0x2},           {"PLANO", 0x4},
    {"DOBLE", 0x8},              {"NOVISTAS", 0x10},         {"SOLOAGACHADO", 0x20},
    {"OCLUSOREXPLOS", 0x40},     {"RALENTIZA", 0x80},        {"ENTERRABLE", 0x100},
    {"ESCALERA", 0x200},         {"DEJAN_HUELLAS", 0x400},   {"ALAMBRADA", 0x800},
    {"SOLO_CANIJOS", 0x1000},    {"SECTOR_VALLA", 0x2000},   {"VALLA_OCLUSORA", 0x4000},
    {"SOMBRA", 0x8000},          {"HASTA_TECHO", 0x10000},   {"FUERA_MAPA", 0x20000},
    {"CUBIERTO", 0x100000},      {"FUERA_DE_MUNDO", 0x200000}, {"HAY_BICHOS_ESQUIV", 0x400000},
    {"AUTOTRANSFER", 0x800000},  {"PUERTA_INTERIOR", 0x1000000}, {"EXCLUIDO_BUSQUEDA", 0x2000000},
};
constexpr Nombre FLAGS_LADO[] = {
    {"ESCALABLE", 0x1}, {"SIN_ENCARAMAR", 0x2}, {"SIN_SOLIDA", 0x8}, {"SIN_ESCALA", 0x10},
};
constexpr Nombre TIPOS[] = {{"TIERRA", 0}, {"NIEVE", 1}, {"AGUA", 2}, {"ORILLA", 3}, {"SUBMARINO", 4}};

// Looks a word up as a hexadecimal value or as an exact, case-sensitive name. `valor` is written
// only on success.
template <size_t N>
bool busca(const Nombre (&tabla)[N], const std::string& palabra, uint32_t& valor) {
  if (palabra.rfind("0x", 0) == 0 || palabra.rfind("0X", 0) == 0) {
    char* fin = nullptr;
    const unsigned long v = std::strtoul(palabra.c_str() + 2, &fin, 16);
    // The whole word must be digits, and "0x" with nothing after it is refused: strtoul would
    // report 0 for it.
    if (*fin || palabra.size() == 2) return false;
    valor = uint32_t(v);
    return true;
  }
  for (const Nombre& n : tabla)
    if (palabra == n.nombre) {
      valor = n.valor;
      return true;
    }
  return false;
}

// Accepts a word only if strtof uses all of it. The finite test refuses "inf", "nan" and overflow
// such as 1e999, so coordinates can later be compared and used as map keys. `valor` is overwritten
// even when the result is false.
bool numero(const std::string& palabra, float& valor) {
  char* fin = nullptr;
  valor = std::strtof(palabra.c_str(), &fin);
  return !palabra.empty() && !*fin && std::isfinite(valor);
}

// ---- binary output ----

struct Salida {
  // Appends to the caller's vector through a reference, so that vector must outlive this object.
  std::vector<uint8_t>& b;
  void u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
  }
  void f32(float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    u32(v);
  }
  void u8(uint8_t v) { b.push_back(v); }
  // A fixed field of 32 bytes that always ends in a zero, since at most 31 characters are copied.
  void nombre(const std::string& s) {
    for (size_t i = 0; i < 32; ++i) b.push_back(i < s.size() && i < 31 ? uint8_t(s[i]) : 0);
  }
};

// Positive when b lies to the left of the line from o to a: (0,0), (1,0), (1,1) gives 1. Zero
// means the three points are in line. It widens to double before subtracting to keep rounding
// small.
double cruz(const Vertice& o, const Vertice& a, const Vertice& b) {
  return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

// Whether a closed convex polygon and a closed square overlap (separating axes).
bool toca_celda(const std::vector<Vertice>& v, float x0, float y0, float lado) {
  double minx = 1e300, maxx = -1e300, miny = 1e300, maxy = -1e300;
  for (const Vertice& p : v) {
    minx = std::min(minx, double(p.x));
    maxx = std::max(maxx, double(p.x));
    miny = std::min(miny, double(p.y));
    maxy = std::max(maxy, double(p.y));
  }
  // The square's own two axes. The comparisons are strict, so mere contact counts: a sector
  // starting at x = 64 also touches the cell from 0 to 64.
  if (maxx < x0 || minx > double(x0) + lado || maxy < y0 || miny > double(y0) + lado) return false;
  const double esquinas[4][2] = {{x0, y0}, {double(x0) + lado, y0}, {double(x0) + lado, double(y0) + lado},
                                 {x0, double(y0) + lado}};
  for (size_t i = 0; i < v.size(); ++i) {
    const Vertice& a = v[i];
    const Vertice& b = v[(i + 1) % v.size()];
    const double nx = double(b.y) - a.y, ny = a.x - double(b.x);  // outward normal of a CCW edge
    // If all four corners lie strictly outside one edge, the line of that edge separates the
    // shapes. This relies on the counter-clockwise order that escribe has already checked.
    bool alguna_dentro = false;
    for (const auto& e : esquinas)
      if ((e[0] - a.x) * nx + (e[1] - a.y) * ny <= 0.0) alguna_dentro = true;
    if (!alguna_dentro) return false;
  }
  return true;
}

}  // namespace

// Serves both the HASH statement and the --hash option. `forma` keeps its value when the name is
// unknown.
bool lee_forma_hash(std::string_view nombre, FormaHash& forma) {
  if (nombre == "NINGUNO" || nombre == "none") forma = FormaHash::Ninguna;
  else if (nombre == "HASH") forma = FormaHash::Hash;
  else if (nombre == "HAS2") forma = FormaHash::Has2;
  else return false;
  return true;
}

// A two-state parser: `actual` is null between sectors and points at the open one from SECTOR to
// FIN, and each state accepts its own statements. On failure `error` holds the line and reason,
// and `mapa` keeps what was read so far.
bool lee_texto(std::string_view texto, Mapa& mapa, std::string& error) {
  std::istringstream in{std::string(texto)};
  std::string linea;
  int n = 0;
  // Points into mapa.sectores. It stays valid because a sector is added only while this is null;
  // growing the vector with a sector open could move that sector.
  Sector* actual = nullptr;
  auto falla = [&](const std::string& motivo) {
    error = "line " + std::to_string(n) + ": " + motivo;
    return false;
  };
  while (std::getline(in, linea)) {
    ++n;
    // Here '#' starts a comment anywhere, even inside a word, so names cannot contain it.
    linea = linea.substr(0, linea.find('#'));
    std::istringstream ls(linea);
    std::vector<std::string> p;
    for (std::string w; ls >> w;) p.push_back(w);
    if (p.empty()) continue;
    const std::string& k = p[0];
    if (!actual) {
      if (k == "MAPA" && p.size() == 2) {
        mapa.nombre = p[1];
      } else if (k == "HASH" && p.size() == 2) {
        if (!lee_forma_hash(p[1], mapa.hash)) return falla("unknown hash form " + p[1]);
      } else if (k == "ZONA" && p.size() == 2) {
        mapa.zonas.push_back(p[1]);
      } else if (k == "SECTOR" && p.size() <= 2) {
        mapa.sectores.emplace_back();
        actual = &mapa.sectores.back();
        actual->etiqueta = p.size() == 2 ? p[1] : "";
        // Kept so that escribe, which no longer sees the text, can still name the sector's line in
        // its errors.
        actual->linea = n;
      } else {
        return falla("unknown statement " + k);
      }
      continue;
    }
    if (k == "FIN" && p.size() == 1) {
      actual = nullptr;
    } else if (k == "TIPO" && p.size() == 2) {
      uint32_t v;
      float f;
      // Names and hexadecimal come first, then plain numbers. A fraction is cut, so "2.7" is
      // stored as 2.
      if (busca(TIPOS, p[1], v)) actual->tipo = uint8_t(v);
      else if (numero(p[1], f) && f >= 0 && f < 256) actual->tipo = uint8_t(f);
      else return falla("bad TIPO " + p[1]);
    } else if (k == "MATERIAL" && p.size() == 2) {
      float f;
      if (!numero(p[1], f) || f < 0 || f >= 256) return falla("bad MATERIAL");
      actual->material = uint8_t(f);
    } else if (k == "FLAGS") {
      for (size_t i = 1; i < p.size(); ++i) {
        uint32_t v;
        if (!busca(FLAGS_SECTOR, p[i], v)) return falla("unknown sector flag " + p[i]);
        // Flags add up over several words and several FLAGS lines; nothing clears one again.
        actual->flags |= v;
      }
    } else if (k == "SUELO" && p.size() == 4) {
      if (!numero(p[1], actual->a) || !numero(p[2], actual->b) || !numero(p[3], actual->c)) return falla("bad SUELO");
    } else if (k == "ALTURA" && p.size() == 2) {
      // A level floor: "ALTURA 50" stores the same as "SUELO 0 0 50". When both are given, the
      // later one wins.
      actual->a = actual->b = 0;
      if (!numero(p[1], actual->c)) return falla("bad ALTURA");
    } else if (k == "ZONAS") {
      for (size_t i = 1; i < p.size(); ++i) {
        // A zone must be declared by a ZONA line before the sector uses it, because its number is
        // its position among the zones read so far.
        const auto it = std::find(mapa.zonas.begin(), mapa.zonas.end(), p[i]);
        if (it == mapa.zonas.end()) return falla("unknown zone " + p[i]);
        const size_t z = size_t(it - mapa.zonas.begin());
        // Zone 37, counted from 0, is bit 5 of word 1.
        actual->zonas[z / 32] |= 1u << (z % 32);
      }
    } else if (k == "V" && p.size() >= 3) {
      Vertice v{0, 0, 0};
      if (!numero(p[1], v.x) || !numero(p[2], v.y)) return falla("bad vertex");
      for (size_t i = 3; i < p.size(); ++i) {
        uint32_t f;
        if (!busca(FLAGS_LADO, p[i], f)) return falla("unknown side flag " + p[i]);
        // The flags belong to the side that runs from this vertex to the next one, or back to the
        // first for the last vertex.
        v.flags_lado |= f;
      }
      actual->vertices.push_back(v);
    } else {
      return falla("unknown sector statement " + k);
    }
  }
  if (actual) return falla("SECTOR without FIN");
  return true;
}

// Works in two passes: it checks everything and numbers the points and sides, then writes.
// `salida` is cleared only after the last check, so a refused map leaves it as it was.
bool escribe(const Mapa& mapa, std::vector<uint8_t>& salida, std::string& error) {
  if (mapa.nombre.size() > 31) return error = "map name longer than 31 characters", false;
  if (mapa.zonas.size() > 128) return error = "more than 128 zones", false;
  for (const std::string& z : mapa.zonas)
    if (z.size() > 31) return error = "zone name longer than 31 characters: " + z, false;
  // First group in text order, then the DOBLE sectors.
  std::vector<const Sector*> orden;
  // `orden` holds pointers into mapa.sectores and sets the final sector numbers. With A, B (DOBLE)
  // and C in the text, the numbers are A 0, C 1, B 2, and n1 is 2.
  for (const Sector& s : mapa.sectores)
    if (!(s.flags & FLAG_DOBLE)) orden.push_back(&s);
  const size_t n1 = orden.size();
  for (const Sector& s : mapa.sectores)
    if (s.flags & FLAG_DOBLE) orden.push_back(&s);
  // Also catches a map with no sectors, which keeps the bounding box below meaningful.
  if (n1 == 0) return error = "no sector outside the second group", false;
  // Shared points, and every side by its two points.
  std::map<std::pair<float, float>, uint32_t> indices;
  std::vector<std::pair<float, float>> puntos;
  // Returns the number of a point, adding it on first sight. Points are the same only when both
  // coordinates are equal, so neighbouring sectors must spell a shared corner with the same
  // values.
  auto punto = [&](const Vertice& v) {
    const auto clave = std::make_pair(v.x, v.y);
    const auto it = indices.find(clave);
    if (it != indices.end()) return it->second;
    puntos.push_back(clave);
    return indices[clave] = uint32_t(puntos.size() - 1);
  };
  // The direction matters: two counter-clockwise neighbours run along their common side in
  // opposite senses, one as (3, 7) and the other as (7, 3).
  std::map<std::pair<uint32_t, uint32_t>, std::pair<uint32_t, uint32_t>> lados;  // (p1, p2) -> (sector, side)
  for (uint32_t j = 0; j < orden.size(); ++j) {
    const Sector& s = *orden[j];
    const std::string donde = "sector at line " + std::to_string(s.linea);
    const size_t n = s.vertices.size();
    if (n < 3 || n > 20) return error = donde + ": needs 3 to 20 vertices", false;
    // A vertex may lie on the line of its two sides (where a neighbour's side starts), but the
    // outline must turn left somewhere and never right.
    double area = 0;
    for (size_t i = 0; i < n; ++i) {
      const double c = cruz(s.vertices[i], s.vertices[(i + 1) % n], s.vertices[(i + 2) % n]);
      // For points in line the dot product tells going on from turning back. From (0,0) over
      // (10,0) to (20,0) it is -100 and passes; returning to (5,0) gives 50 and is refused.
      // Repeated points give 0 and are refused too.
      if (c < 0.0 || (c == 0.0 && (s.vertices[i].x - s.vertices[(i + 1) % n].x) *
                                              (s.vertices[(i + 2) % n].x - s.vertices[(i + 1) % n].x) +
                                          (s.vertices[i].y - s.vertices[(i + 1) % n].y) *
                                              (s.vertices[(i + 2) % n].y - s.vertices[(i + 1) % n].y) >= 0.0))
        return error = donde + ": not convex and counter-clockwise at vertex " + std::to_string((i + 1) % n), false;
      // Accumulates twice the signed area. Only the sign is used, so it is not halved.
      area += double(s.vertices[i].x) * s.vertices[(i + 1) % n].y - double(s.vertices[(i + 1) % n].x) * s.vertices[i].y;
    }
    if (!(area > 0.0)) return error = donde + ": no area", false;
    for (size_t i = 0; i < n; ++i) {
      const uint32_t a = punto(s.vertices[i]), b = punto(s.vertices[(i + 1) % n]);
      // The same side in the same direction would put two sectors on the same side of one edge,
      // and the neighbour lookup needs one answer.
      if (!lados.emplace(std::make_pair(a, b), std::make_pair(j, uint32_t(i))).second)
        return error = donde + ": side " + std::to_string(i) + " repeats another sector's side", false;
    }
  }
  Salida o{salida};
  salida.clear();
  o.u32(mapa.hash == FormaHash::Ninguna ? 0 : 1);
  o.u32(1);
  o.u32(uint32_t(mapa.zonas.size()));
  for (const std::string& z : mapa.zonas) o.nombre(z);
  o.nombre(mapa.nombre);
  size_t total_lados = 0;
  // Outlines are closed, so a sector has as many sides as vertices.
  for (const Sector* s : orden) total_lados += s->vertices.size();
  o.u32(uint32_t(puntos.size()));
  o.u32(uint32_t(total_lados));
  o.u32(uint32_t(orden.size()));
  o.u32(uint32_t(orden.size() - n1));
  for (const auto& p : puntos) {
    o.f32(p.first);
    o.f32(p.second);
  }
  for (const Sector* s : orden) {
    const size_t n = s->vertices.size();
    for (size_t i = 0; i < n; ++i) {
      // Each point was entered during the checks, so these lookups find existing entries and add
      // none.
      const uint32_t a = indices[{s->vertices[i].x, s->vertices[i].y}];
      const uint32_t b = indices[{s->vertices[(i + 1) % n].x, s->vertices[(i + 1) % n].y}];
      // The neighbour owns this side reversed. Without one, the all-ones value is written in place
      // of a sector number.
      const auto gemelo = lados.find({b, a});
      o.u32(a);
      o.u32(0);
      o.u32(0);
      o.u32(gemelo == lados.end() ? 0xFFFFFFFFu : gemelo->second.first);
      o.u32(s->vertices[i].flags_lado);
    }
  }
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  // The sides were written sector by sector in `orden`, so a running count matches their
  // positions: after a triangle with 0 to 2, a square gets 3 to 6. Both loops must keep the same
  // order.
  uint32_t siguiente_lado = 0;
  for (const Sector* s : orden) {
    float sx0 = 1e30f, sy0 = 1e30f, sx1 = -1e30f, sy1 = -1e30f;
    for (const Vertice& v : s->vertices) {
      sx0 = std::min(sx0, v.x);
      sy0 = std::min(sy0, v.y);
      sx1 = std::max(sx1, v.x);
      sy1 = std::max(sy1, v.y);
    }
    x0 = std::min(x0, sx0);
    y0 = std::min(y0, sy0);
    x1 = std::max(x1, sx1);
    y1 = std::max(y1, sy1);
    o.u32(uint32_t(s->vertices.size()));
    o.u8(s->tipo);
    o.u8(s->material);
    o.u8(0);
    o.u8(0);
    o.u32(s->flags);
    o.f32(s->a);
    o.f32(s->b);
    o.f32(s->c);
    o.u32(0);
    o.u32(0);
    for (uint32_t z : s->zonas) o.u32(z);
    o.f32(sx0);
    o.f32(sy0);
    o.u32(0);
    o.f32(sx1);
    o.f32(sy1);
    o.u32(0);
    for (size_t i = 0; i < s->vertices.size(); ++i) o.u32(siguiente_lado++);
  }
  if (mapa.hash == FormaHash::Ninguna) return true;
  // 64-unit cells from the map's minimum corner.
  const int32_t columnas = (int32_t(x1 + 1.0f - x0) >> 6) + 1;
  const int32_t filas = (int32_t(y1 + 1.0f - y0) >> 6) + 1;
  // Stored row by row: cell (c, f) is at f * columnas + c, the order in which the cells are
  // written.
  std::vector<std::vector<uint32_t>> celdas(size_t(columnas) * size_t(filas));
  for (uint32_t j = 0; j < orden.size(); ++j) {
    float sx0 = 1e30f, sy0 = 1e30f, sx1 = -1e30f, sy1 = -1e30f;
    for (const Vertice& v : orden[j]->vertices) {
      sx0 = std::min(sx0, v.x);
      sy0 = std::min(sy0, v.y);
      sx1 = std::max(sx1, v.x);
      sy1 = std::max(sy1, v.y);
    }
    // The cells around the sector's box; the overlap test decides.
    const int32_t c0 = std::max(0, int32_t((sx0 - x0) / 64.0f) - 1), c1 = std::min(columnas - 1, int32_t((sx1 - x0) / 64.0f) + 1);
    // One cell of margin on each side keeps contacts in view. In a map starting at y = 0, a sector
    // from 64 to 128 scans rows 0 to 3 where they exist, and rows 0, 1 and 2 touch it.
    const int32_t f0 = std::max(0, int32_t((sy0 - y0) / 64.0f) - 1), f1 = std::min(filas - 1, int32_t((sy1 - y0) / 64.0f) + 1);
    for (int32_t f = f0; f <= f1; ++f)
      for (int32_t c = c0; c <= c1; ++c)
        if (toca_celda(orden[j]->vertices, x0 + 64.0f * float(c), y0 + 64.0f * float(f), 64.0f))
          celdas[size_t(f) * size_t(columnas) + size_t(c)].push_back(j);
  }
  uint32_t referencias = 0;
  // A sector counts once for each cell it touches, so this total can exceed the number of sectors.
  for (const auto& c : celdas) referencias += uint32_t(c.size());
  if (mapa.hash == FormaHash::Has2) {
    o.u32(0x48415332);
    o.u32(referencias);
  } else {
    o.u32(0x48415348);
  }
  o.u32(0);
  o.u32(uint32_t(columnas));
  o.u32(uint32_t(filas));
  // An empty cell still writes its zero count, because a cell is known only by its place in the
  // sequence. Within a cell the sector numbers ascend, since sectors were added in order.
  for (const auto& c : celdas) {
    o.u32(uint32_t(c.size()));
    for (uint32_t j : c) o.u32(j);
  }
  return true;
}

}  // namespace sectormap
