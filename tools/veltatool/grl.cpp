// veltatool grl: build a GRL library from a text source, list one, render one graphic to PPM.
// Source:
//   palette NAME            then "R G B" lines, "end"
//   graphic NAME PALETTE HOTX HOTY [nopal]   then pixel rows, "end"
// The listing and rendering read the file with a decoder of their own (kept apart from the game).
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "veltatool/Command.h"
#include "veltatool/rle_grid.h"

namespace veltatool {
namespace {

struct SrcPalette {
  std::string name;
  std::vector<Rgb8> colours;
};
struct SrcGraphic {
  std::string name;
  uint32_t palette = 0, kind = 2;
  int32_t hotx = 0, hoty = 0;
  Grid grid;
};

void parse(const std::vector<SourceLine>& lines, std::vector<SrcPalette>& pals, std::vector<SrcGraphic>& gfx) {
  std::map<std::string, uint32_t> index;
  for (size_t at = 0; at < lines.size();) {
    const auto& t = lines[at].tokens;
    const std::string where = "line " + std::to_string(lines[at].number) + ": ";
    ++at;
    if (t[0] == "palette" && t.size() == 2) {
      index[t[1]] = uint32_t(pals.size());
      pals.push_back({t[1], parse_palette(lines, at)});
    } else if (t[0] == "graphic" && (t.size() == 5 || t.size() == 6)) {
      SrcGraphic g;
      g.name = t[1];
      if (!index.count(t[2])) throw std::runtime_error(where + "unknown palette " + t[2]);
      g.palette = index[t[2]];
      g.hotx = std::stoi(t[3]);
      g.hoty = std::stoi(t[4]);
      if (t.size() == 6 && t[5] == "nopal") g.kind |= 0x10;
      g.grid = parse_grid(lines, at, false);
      gfx.push_back(std::move(g));
    } else {
      throw std::runtime_error(where + "expected 'palette NAME' or 'graphic NAME PALETTE HOTX HOTY [nopal]'");
    }
  }
}

std::vector<uint8_t> build(const std::vector<SrcPalette>& pals, const std::vector<SrcGraphic>& gfx) {
  std::vector<uint8_t> data, records;
  std::vector<uint8_t> out;
  for (uint32_t v : {0u, 0u, uint32_t(gfx.size()), uint32_t(pals.size()), 0u, 0u}) put_u32(out, v);
  std::vector<uint32_t> pal_offsets;
  for (const auto& p : pals) {
    pal_offsets.push_back(uint32_t(data.size()));
    for (const auto& c : p.colours) data.insert(data.end(), {c.r, c.g, c.b});
  }
  for (const auto& g : gfx) {
    std::vector<uint32_t> rows;
    const auto runs = encode_rle8(g.grid, rows);
    put_name(records, g.name, 32);
    put_u32(records, uint32_t(data.size()));
    put_u32(records, 0);
    put_u32(records, g.palette);
    put_u32(records, g.kind);
    put_u32(records, g.grid.empty() ? 0 : uint32_t(g.grid[0].size()));
    put_u32(records, uint32_t(g.grid.size()));
    put_u32(records, uint32_t(g.hotx));
    put_u32(records, uint32_t(g.hoty));
    put_u32(data, uint32_t(runs.size()));
    for (uint32_t r : rows) put_u32(data, r);
    data.insert(data.end(), runs.begin(), runs.end());
  }
  out.insert(out.end(), records.begin(), records.end());
  for (size_t i = 0; i < pals.size(); ++i) {
    put_name(out, pals[i].name, 32);
    put_u32(out, pal_offsets[i]);
    put_u32(out, 0);
    put_u32(out, uint32_t(pals[i].colours.size()));
  }
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

int grl_build(std::span<char*> args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: veltatool grl build SOURCE OUT.GRL\n");
    return 2;
  }
  std::vector<SourceLine> lines;
  if (!read_source(args[0], lines)) return 1;
  std::vector<SrcPalette> pals;
  std::vector<SrcGraphic> gfx;
  try {
    parse(lines, pals, gfx);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "veltatool grl: %s: %s\n", args[0], e.what());
    return 1;
  }
  return write_file(args[1], build(pals, gfx)) ? 0 : 1;
}

// The tool's own reading of a library, checked at every step.
struct Library {
  std::vector<uint8_t> bytes;
  uint32_t graphics = 0, palettes = 0;
  size_t data = 0;
  uint32_t u32(size_t at) const {
    if (at + 4 > bytes.size()) throw std::runtime_error("read past the end");
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (uint32_t(bytes[at + 3]) << 24);
  }
  uint8_t u8(size_t at) const {
    if (at >= bytes.size()) throw std::runtime_error("read past the end");
    return bytes[at];
  }
  std::string name(size_t at) const {
    std::string s;
    for (size_t i = 0; i < 32 && u8(at + i); ++i) s += char(u8(at + i));
    return s;
  }
  size_t graphic(uint32_t i) const { return 24 + 64 * size_t(i); }
  size_t palette(uint32_t i) const { return 24 + 64 * size_t(graphics) + 44 * size_t(i); }
};

bool load(const char* path, Library& lib) {
  std::ifstream in(path, std::ios::binary);
  lib.bytes.assign(std::istreambuf_iterator<char>(in), {});
  try {
    lib.graphics = lib.u32(8);
    lib.palettes = lib.u32(12);
    lib.data = 24 + 64 * size_t(lib.graphics) + 44 * size_t(lib.palettes);
    if (lib.data > lib.bytes.size()) throw std::runtime_error("tables past the end");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "veltatool grl: %s: %s\n", path, e.what());
    return false;
  }
  return true;
}

int grl_list(std::span<char*> args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: veltatool grl list FILE.GRL\n");
    return 2;
  }
  Library lib;
  if (!load(args[0], lib)) return 1;
  std::printf("%u graphics, %u palettes\n", lib.graphics, lib.palettes);
  for (uint32_t i = 0; i < lib.palettes; ++i)
    std::printf("palette %s %u colours\n", lib.name(lib.palette(i)).c_str(), lib.u32(lib.palette(i) + 40));
  for (uint32_t i = 0; i < lib.graphics; ++i) {
    const size_t r = lib.graphic(i);
    std::printf("graphic %s %ux%u hot %d,%d palette %u kind 0x%X\n", lib.name(r).c_str(), lib.u32(r + 48),
                lib.u32(r + 52), int32_t(lib.u32(r + 56)), int32_t(lib.u32(r + 60)), lib.u32(r + 40),
                lib.u32(r + 44));
  }
  return 0;
}

// Renders over black as the copy mode would: translucent pixels at half strength.
std::vector<uint8_t> render(const Library& lib, size_t rec) {
  const uint32_t w = lib.u32(rec + 48), h = lib.u32(rec + 52);
  const size_t pal = lib.palette(lib.u32(rec + 40));
  const size_t colours = lib.data + lib.u32(pal + 32);
  const uint32_t ncolours = lib.u32(pal + 40);
  const size_t at = lib.data + lib.u32(rec + 32);
  const size_t runs = at + 4 + 4 * size_t(h);
  std::vector<uint8_t> rgb(size_t(w) * h * 3, 0);
  for (uint32_t y = 0; y < h; ++y) {
    size_t p = runs + lib.u32(at + 4 + 4 * size_t(y));
    int state = 0;
    for (uint32_t x = 0; x < w;) {
      const uint32_t n = lib.u8(p++);
      for (uint32_t k = 0; k < n && x < w; ++k, ++x) {
        if (state == 0) continue;
        const uint8_t idx = lib.u8(p++);
        if (idx >= ncolours) throw std::runtime_error("colour index past the palette");
        for (int c = 0; c < 3; ++c) {
          const uint8_t v = lib.u8(colours + 3 * size_t(idx) + size_t(c));
          rgb[(size_t(y) * w + x) * 3 + size_t(c)] = state == 2 ? v : uint8_t(v >> 1);
        }
      }
      state = (state + 1) % 4;
    }
  }
  return rgb;
}

bool same_name(const std::string& a, std::string b) {
  if (b.size() > 32) b.resize(32);
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(uint8_t(a[i])) != std::toupper(uint8_t(b[i]))) return false;
  return true;
}

int grl_render(std::span<char*> args) {
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: veltatool grl render FILE.GRL NAME OUT.ppm\n");
    return 2;
  }
  Library lib;
  if (!load(args[0], lib)) return 1;
  try {
    for (uint32_t i = 0; i < lib.graphics; ++i) {
      const size_t r = lib.graphic(i);
      if (!same_name(lib.name(r), args[1])) continue;
      return write_ppm(args[2], int(lib.u32(r + 48)), int(lib.u32(r + 52)), render(lib, r)) ? 0 : 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "veltatool grl: %s: %s\n", args[0], e.what());
    return 1;
  }
  std::fprintf(stderr, "veltatool grl: no graphic %s in %s\n", args[1], args[0]);
  return 1;
}

int grl(std::span<char*> args) {
  static const std::map<std::string, CommandFn> kSub = {
      {"build", grl_build}, {"list", grl_list}, {"render", grl_render}};
  if (args.empty() || !kSub.count(args[0])) {
    std::fprintf(stderr, "usage: veltatool grl build|list|render ...\n");
    return 2;
  }
  return kSub.at(args[0])(args.subspan(1));
}

Registro registro("grl", "grl build SOURCE OUT.GRL | grl list FILE | grl render FILE NAME OUT.ppm", grl);

}  // namespace
}  // namespace veltatool
