// veltatool grl: build a GRL library from a text source, list one, render one graphic to PPM.
// Source:
//   palette NAME            then "R G B" lines, "end"
//   graphic NAME PALETTE HOTX HOTY [nopal]   then pixel rows, "end"
//   font FILE               the font source (veltatool font's text form) that text lines draw with
//   texts FILE              the text table (.STR) whose ids text lines name
//   canvas NAME PALETTE HOTX HOTY WIDTH HEIGHT COLOUR [nopal]   a graphic filled with one colour
//                           index (or left transparent by "."), then drawing lines, "end":
//     box X Y W H FILL EDGE          a rectangle of FILL with a one-pixel EDGE ('.' leaves either)
//     text ID COLOUR X Y W H [SCALE] the text of ID in COLOUR, centred in the box, each font pixel
//                                    SCALE x SCALE; a text wider or taller than its box is refused
//   A box (of either line) that leaves its canvas is refused: what it holds would be cut unseen.
// A '~' in a graphic's NAME stands for a blank (the game names some graphics with one).
// FILE names are relative to the source's folder. The listing and rendering (grl_read.cpp) read
// the file through the game's loader.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "veltatool/Command.h"
#include "veltatool/dumps.h"
#include "veltatool/font_source.h"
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

// A text table: each line a four-character id, one separator and the text up to the line's end
// or a '#'.
std::map<std::string, std::string> read_texts(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the texts " + path.string());
  std::map<std::string, std::string> texts;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() < 4) continue;
    std::string text = line.size() > 5 ? line.substr(5) : "";
    texts.emplace(line.substr(0, 4), text.substr(0, text.find('#')));
  }
  return texts;
}

struct Lettering {
  std::optional<Font> font;
  std::map<uint8_t, const Glyph*> glyphs;
  std::map<std::string, std::string> texts;
};

int32_t integer(const SourceLine& l, size_t i) {
  try {
    return std::stoi(l.tokens.at(i));
  } catch (const std::exception&) {
    throw std::runtime_error("line " + std::to_string(l.number) + ": bad number");
  }
}

// A colour index, or nothing for ".".
std::optional<uint32_t> colour(const SourceLine& l, size_t i) {
  if (l.tokens.at(i) == ".") return std::nullopt;
  const int32_t v = integer(l, i);
  if (v < 0 || v > 255) throw std::runtime_error("line " + std::to_string(l.number) + ": a colour index is 0..255");
  return uint32_t(v);
}

void put(Grid& grid, int32_t x, int32_t y, uint32_t c) {
  if (y >= 0 && x >= 0 && size_t(y) < grid.size() && size_t(x) < grid[size_t(y)].size())
    grid[size_t(y)][size_t(x)] = {2, c};
}

// The box X Y W H of a line's tokens 1 to 4, refused unless it lies on the canvas.
void inside_canvas(const Grid& grid, const SourceLine& l, size_t first) {
  const int64_t x = integer(l, first), y = integer(l, first + 1), w = integer(l, first + 2), h = integer(l, first + 3);
  const int64_t rows = int64_t(grid.size()), cols = grid.empty() ? 0 : int64_t(grid[0].size());
  if (w < 0 || h < 0 || x < 0 || y < 0 || x + w > cols || y + h > rows)
    throw std::runtime_error("line " + std::to_string(l.number) + ": the box " + std::to_string(x) + "," +
                             std::to_string(y) + " " + std::to_string(w) + "x" + std::to_string(h) +
                             " leaves the " + std::to_string(cols) + "x" + std::to_string(rows) + " canvas");
}

void box(Grid& grid, const SourceLine& l) {
  inside_canvas(grid, l, 1);
  const int64_t x = integer(l, 1), y = integer(l, 2), w = integer(l, 3), h = integer(l, 4);
  const auto fill = colour(l, 5), edge = colour(l, 6);
  for (int64_t py = y; py < y + h; ++py)
    for (int64_t px = x; px < x + w; ++px) {
      const bool on_edge = px == x || py == y || px == x + w - 1 || py == y + h - 1;
      if (on_edge && edge) put(grid, int32_t(px), int32_t(py), *edge);
      else if (fill) put(grid, int32_t(px), int32_t(py), *fill);
    }
}

// The text laid out as the game lays it: each glyph its width plus the font's spacing apart, its
// top `offset` rows above the baseline, which lies the tallest rise below the line's top.
void text(Grid& grid, const SourceLine& l, const Lettering& lt) {
  const std::string where = "line " + std::to_string(l.number) + ": ";
  if (!lt.font) throw std::runtime_error(where + "text before any font line");
  const auto found = lt.texts.find(l.tokens[1]);
  if (found == lt.texts.end()) throw std::runtime_error(where + "no text " + l.tokens[1]);
  const std::string& s = found->second;
  const auto ink = colour(l, 2);
  if (!ink) throw std::runtime_error(where + "a text has a colour index");
  inside_canvas(grid, l, 3);
  const int32_t bx = integer(l, 3), by = integer(l, 4), bw = integer(l, 5), bh = integer(l, 6);
  const int32_t scale = l.tokens.size() == 8 ? integer(l, 7) : 1;
  if (scale < 1 || scale > 8) throw std::runtime_error(where + "a scale is 1..8");
  int32_t width = 0, rise = 0, depth = 0;
  std::vector<const Glyph*> run;
  for (unsigned char c : s) {
    const auto g = lt.glyphs.find(c);
    if (g == lt.glyphs.end()) throw std::runtime_error(where + "the font has no glyph " + std::to_string(c));
    run.push_back(g->second);
    width += (g->second->grid.empty() ? 0 : int32_t(g->second->grid[0].size())) + lt.font->spacing;
    rise = std::max(rise, g->second->offset);
  }
  for (const Glyph* g : run) depth = std::max(depth, rise - g->offset + int32_t(g->grid.size()));
  width -= s.empty() ? 0 : lt.font->spacing;
  if (width * scale > bw || depth * scale > bh)
    throw std::runtime_error(where + "'" + s + "' (" + std::to_string(width * scale) + "x" +
                             std::to_string(depth * scale) + ") does not fit its box");
  int32_t pen = bx + (bw - width * scale) / 2;
  const int32_t top = by + (bh - depth * scale) / 2;
  for (const Glyph* g : run) {
    for (size_t gy = 0; g->pixels && gy < g->grid.size(); ++gy)
      for (size_t gx = 0; gx < g->grid[gy].size(); ++gx) {
        if (g->grid[gy][gx].kind == 0) continue;
        for (int32_t k = 0; k < scale * scale; ++k)
          put(grid, pen + int32_t(gx) * scale + k % scale, top + (rise - g->offset + int32_t(gy)) * scale + k / scale,
              *ink);
      }
    pen += ((g->grid.empty() ? 0 : int32_t(g->grid[0].size())) + lt.font->spacing) * scale;
  }
}

Grid canvas(const std::vector<SourceLine>& lines, size_t& at, int32_t w, int32_t h, std::optional<uint32_t> fill,
            const Lettering& lt) {
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096) throw std::runtime_error("a canvas is 1..4096 pixels a side");
  const GridPixel background = fill ? GridPixel{2, *fill} : GridPixel{0, 0};
  Grid grid(size_t(h), std::vector<GridPixel>(size_t(w), background));
  for (; at < lines.size() && lines[at].tokens[0] != "end"; ++at) {
    const SourceLine& l = lines[at];
    if (l.tokens[0] == "box" && l.tokens.size() == 7) box(grid, l);
    else if (l.tokens[0] == "text" && (l.tokens.size() == 7 || l.tokens.size() == 8)) text(grid, l, lt);
    else
      throw std::runtime_error("line " + std::to_string(l.number) +
                               ": expected 'box X Y W H FILL EDGE' or 'text ID COLOUR X Y W H [SCALE]'");
  }
  if (at == lines.size()) throw std::runtime_error("canvas without end");
  ++at;
  return grid;
}

// NAME PALETTE HOTX HOTY of a graphic's or a canvas's line, and "nopal" as its last token.
SrcGraphic header(const std::vector<std::string>& t, const std::string& where,
                  const std::map<std::string, uint32_t>& index, bool last_is_flag) {
  SrcGraphic g;
  g.name = t[1];
  std::replace(g.name.begin(), g.name.end(), '~', ' ');
  const auto p = index.find(t[2]);
  if (p == index.end()) throw std::runtime_error(where + "unknown palette " + t[2]);
  g.palette = p->second;
  g.hotx = std::stoi(t[3]);
  g.hoty = std::stoi(t[4]);
  if (last_is_flag && t.back() == "nopal") g.kind |= 0x10;
  return g;
}

void parse(const std::vector<SourceLine>& lines, const std::filesystem::path& folder, std::vector<SrcPalette>& pals,
           std::vector<SrcGraphic>& gfx) {
  std::map<std::string, uint32_t> index;
  Lettering lt;
  for (size_t at = 0; at < lines.size();) {
    const auto& t = lines[at].tokens;
    const std::string where = "line " + std::to_string(lines[at].number) + ": ";
    ++at;
    if (t[0] == "palette" && t.size() == 2) {
      index[t[1]] = uint32_t(pals.size());
      pals.push_back({t[1], parse_palette(lines, at)});
    } else if (t[0] == "graphic" && (t.size() == 5 || t.size() == 6)) {
      SrcGraphic g = header(t, where, index, t.size() == 6);
      g.grid = parse_grid(lines, at, false);
      gfx.push_back(std::move(g));
    } else if (t[0] == "font" && t.size() == 2) {
      lt.font = read_font_source((folder / t[1]).string().c_str());
      lt.glyphs.clear();
      for (const Glyph& g : lt.font->glyphs) lt.glyphs[g.code] = &g;
    } else if (t[0] == "texts" && t.size() == 2) {
      lt.texts = read_texts(folder / t[1]);
    } else if (t[0] == "canvas" && (t.size() == 8 || t.size() == 9)) {
      SrcGraphic g = header(t, where, index, t.size() == 9);
      g.grid = canvas(lines, at, std::stoi(t[5]), std::stoi(t[6]), colour(lines[at - 1], 7), lt);
      gfx.push_back(std::move(g));
    } else {
      throw std::runtime_error(where + "expected 'palette', 'graphic', 'font', 'texts' or 'canvas'");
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
    parse(lines, std::filesystem::path(args[0]).parent_path(), pals, gfx);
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
