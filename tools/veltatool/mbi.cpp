// veltatool mbi: writes a background geometry file (".mbi") from a text source, in the full layout
// ("NIBM": 32-bit fields, float coordinates) or the compact one ("1IBM": 8/16-bit polygon data and
// a block table). Written from the file layout, apart from the game's reader; it writes what the
// source says without judging it, so that tests can make refused files too.
//
// `mbi dump FILE` (mbi_dump.cpp) reads a file through the game's loader.
//
// Source lines ('#' starts a comment):
//   layout full|compact
//   magic HEX                      header word instead of the layout's
//   count vertices|polygons|materials|blocks N   counts written instead of the real ones
//   vertex X Y Z
//   polygon MAT [nvert N] I U V  I U V ...   corners in file order (the reader reverses them:
//                                  list them clockwise seen from the front); U, V in texture units
//   block NAME X Y Z FIRST END      (compact layout)
//   material W H [skip K] [ramp R G B R G B] [color I R G B] TEXELS   (material_text.h)
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "veltatool/Command.h"
#include "veltatool/dumps.h"
#include "veltatool/material_text.h"

namespace {

struct Corner {
  uint32_t index;
  double u, v;
};
struct Polygon {
  uint32_t material;
  std::optional<uint32_t> nvert;
  std::vector<Corner> corners;
};
struct Block {
  std::string name;
  float x, y, z;
  uint32_t first, end;
};
struct Source {
  bool compact = false;
  std::optional<uint32_t> magic;
  std::map<std::string, uint32_t> counts;
  std::vector<float> vertices;
  std::vector<Polygon> polygons;
  std::vector<Block> blocks;
  std::vector<veltatool::TextMaterial> materials;
};

void put8(std::string& b, uint32_t v) { b += static_cast<char>(v & 0xFF); }
void put16(std::string& b, uint32_t v) {
  put8(b, v);
  put8(b, v >> 8);
}
void put32(std::string& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}
void putf(std::string& b, float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  put32(b, u);
}

bool material(Source& s, std::istringstream& in) {
  veltatool::TextMaterial m;
  if (!veltatool::parse_material(in, m)) return false;
  s.materials.push_back(std::move(m));
  return true;
}

bool parse(std::istream& text, Source& s) {
  int line_no = 0;
  for (std::string line; std::getline(text, line);) {
    ++line_no;
    line = line.substr(0, line.find('#'));
    std::istringstream in(line);
    std::string kw;
    if (!(in >> kw)) continue;
    bool ok = true;
    if (kw == "layout") {
      std::string l;
      in >> l;
      ok = l == "full" || l == "compact";
      s.compact = l == "compact";
    } else if (kw == "magic") {
      std::string h;
      ok = bool(in >> h);
      if (ok) s.magic = uint32_t(std::stoul(h, nullptr, 16));
    } else if (kw == "count") {
      std::string what;
      uint32_t n;
      ok = bool(in >> what >> n);
      s.counts[what] = n;
    } else if (kw == "vertex") {
      float x, y, z;
      ok = bool(in >> x >> y >> z);
      s.vertices.insert(s.vertices.end(), {x, y, z});
    } else if (kw == "polygon") {
      Polygon p;
      ok = bool(in >> p.material);
      std::string t;
      while (ok && in >> t) {
        if (t == "nvert") {
          uint32_t n;
          ok = bool(in >> n);
          p.nvert = n;
          continue;
        }
        Corner c{uint32_t(std::stoul(t)), 0, 0};
        ok = bool(in >> c.u >> c.v);
        p.corners.push_back(c);
      }
      s.polygons.push_back(std::move(p));
    } else if (kw == "block") {
      Block b;
      ok = bool(in >> b.name >> b.x >> b.y >> b.z >> b.first >> b.end) && b.name.size() < 32;
      s.blocks.push_back(b);
    } else if (kw == "material") {
      ok = material(s, in);
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "veltatool mbi: line %d: cannot read \"%s\"\n", line_no, line.c_str());
      return false;
    }
  }
  return true;
}

uint32_t count(const Source& s, const char* what, size_t real) {
  const auto it = s.counts.find(what);
  return it != s.counts.end() ? it->second : uint32_t(real);
}

// 12 fractional bits, truncated toward zero, as the compact layout stores them.
uint32_t fixed12(double v) { return uint32_t(int32_t(std::trunc(v * 4096.0))) & 0xFFFF; }

std::string mbi_file(const Source& s) {
  std::string b;
  put32(b, s.magic.value_or(s.compact ? 0x4D424931u : 0x4D42494Eu));
  put32(b, count(s, "vertices", s.vertices.size() / 3));
  put32(b, count(s, "polygons", s.polygons.size()));
  for (float f : s.vertices) putf(b, f);
  for (const Polygon& p : s.polygons) {
    const uint32_t n = p.nvert.value_or(uint32_t(p.corners.size()));
    if (s.compact) {
      put8(b, n);
      put8(b, p.material);
    } else {
      put32(b, n);
      put32(b, p.material);
    }
    for (const Corner& c : p.corners) {
      if (s.compact) {
        put16(b, c.index);
        put16(b, fixed12(c.u));
        put16(b, fixed12(c.v));
      } else {
        put32(b, c.index);
        putf(b, float(c.u));
        putf(b, float(c.v));
      }
    }
  }
  if (s.compact) {
    put32(b, count(s, "blocks", s.blocks.size()));
    for (const Block& k : s.blocks) {
      char name[32] = {};
      std::memcpy(name, k.name.data(), k.name.size());
      b.append(name, 32);
      putf(b, k.x), putf(b, k.y), putf(b, k.z);
      put32(b, k.first), put32(b, k.end);
    }
  }
  put32(b, count(s, "materials", s.materials.size()));
  for (const veltatool::TextMaterial& m : s.materials) {
    put32(b, m.skip);
    for (uint32_t i = 0; i < m.skip; ++i) put32(b, 0x5A5A0000u + i);
    put32(b, m.w);
    put32(b, m.h);
    b.append(reinterpret_cast<const char*>(m.palette), 768);
    b.append(reinterpret_cast<const char*>(m.texels.data()), m.texels.size());
  }
  return b;
}

int run(std::span<char*> args) {
  if (!args.empty() && std::strcmp(args[0], "dump") == 0) return veltatool::mbi_dump(args.subspan(1));
  if (args.size() != 2) {
    std::fprintf(stderr, "veltatool mbi: bad arguments\n");
    return 2;
  }
  std::ifstream in(args[0]);
  Source s;
  if (!in) {
    std::fprintf(stderr, "veltatool mbi: cannot read %s\n", args[0]);
    return 1;
  }
  if (!parse(in, s)) return 1;
  std::ofstream out(args[1], std::ios::binary);
  out << mbi_file(s);
  if (!out) {
    std::fprintf(stderr, "veltatool mbi: cannot write %s\n", args[1]);
    return 1;
  }
  return 0;
}

veltatool::Registro registro("mbi",
                             "mbi SOURCE.TXT OUT.MBI | mbi dump FILE   background geometry file (full or compact "
                             "layout)",
                             run);

}  // namespace
