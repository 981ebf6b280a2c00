// veltatool grl: build a GRL library from a text source, list one, render one graphic to PPM.
// Source:
//   palette NAME            then "R G B" lines, "end"
//   graphic NAME PALETTE HOTX HOTY [nopal]   then pixel rows, "end"
// The listing and rendering (grl_read.cpp) read the file through the game's loader.
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "veltatool/Command.h"
#include "veltatool/dumps.h"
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
