// veltatool font: FNM and FNC bitmap fonts from a text source (the kind from OUT's extension).
//   spacing N / lineheight N      (optional; line height 0 lets the game derive it)
//   palette                       FNC only: "R G B" lines, "end"
//   glyph C OFFSET [empty]        C a character or its code (decimal, or 0x hexadecimal); rows
//                                 ("0 1 2" for FNM, "." "N" "~N" for FNC), "end"
//   ink N                         the FNC palette index of the pixels that builtin and compose
//                                 lines set (default 0; in FNM fonts they are solid, code 2), so
//                                 that one source serves both kinds
//   builtin FIRST LAST [FROM]     glyphs FIRST..LAST from the program's built-in 8 x 16 font (its
//                                 code-page-437 positions FROM.., FROM defaulting to FIRST),
//                                 offset 0
//   mark NAME                     an accent or a stroke: rows ("." empty, a number ink), "end"
//   compose C BASE MARK ROW COL   glyph C: glyph BASE (defined above) with MARK drawn over it,
//                                 the mark's top-left corner at row ROW, column COL
#include <cctype>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineGrafico/ContextoGrafico.h"
#include "veltatool/Command.h"
#include "veltatool/font_source.h"
#include "veltatool/rle_grid.h"

namespace veltatool {
namespace {

// A character stands for itself; a longer token is its code, decimal or hexadecimal after 0x
// ("#CODE" too, where no comment starts: '#' after a blank does).
uint8_t glyph_code(const std::string& t) {
  if (t.size() == 1) return uint8_t(t[0]);
  const std::string cifras = t[0] == '#' ? t.substr(1) : t;
  const bool hex = cifras.size() > 2 && cifras[0] == '0' && (cifras[1] == 'x' || cifras[1] == 'X');
  size_t fin = 0;
  unsigned long v = 0;
  try {
    v = std::stoul(cifras, &fin, hex ? 16 : 10);
  } catch (const std::exception&) {
    fin = 0;
  }
  if (cifras.empty() || fin != cifras.size() || v == 0 || v > 255)
    throw std::runtime_error("glyph character '" + t + "'");
  return uint8_t(v);
}

const Glyph& find_glyph(const Font& f, uint8_t code) {
  for (const Glyph& g : f.glyphs)
    if (g.code == code && g.pixels) return g;
  throw std::runtime_error("no glyph with pixels for code " + std::to_string(code));
}

// Glyphs FIRST..LAST of the built-in 8 x 16 font, from position FROM on.
void add_builtin(Font& f, uint8_t first, uint8_t last, uint8_t from) {
  if (last < first || from + (last - first) > 255) throw std::runtime_error("builtin range");
  for (int c = first; c <= last; ++c) {
    const uint8_t* rows = &g_aFuenteDebug8x16[size_t(from + (c - first)) * 16];
    Grid grid(16, std::vector<GridPixel>(8));
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x)
        if (rows[y] & (0x80 >> x)) grid[size_t(y)][size_t(x)] = {2, 0};
    f.glyphs.push_back({uint8_t(c), 0, true, std::move(grid), true});
  }
}

void add_composed(Font& f, uint8_t code, uint8_t base, const std::string& mark, int row, int col) {
  const auto m = f.marks.find(mark);
  if (m == f.marks.end()) throw std::runtime_error("unknown mark " + mark);
  Glyph g = find_glyph(f, base);
  if (!g.ink) throw std::runtime_error("compose needs a builtin or composed base");
  g.code = code;
  for (size_t y = 0; y < m->second.size(); ++y)
    for (size_t x = 0; x < m->second[y].size(); ++x) {
      if (m->second[y][x].kind == 0) continue;
      const size_t gy = size_t(row) + y, gx = size_t(col) + x;
      if (row < 0 || col < 0 || gy >= g.grid.size() || gx >= g.grid[gy].size())
        throw std::runtime_error("mark " + mark + " falls outside the glyph");
      g.grid[gy][gx] = {2, 0};
    }
  f.glyphs.push_back(std::move(g));
}

}  // namespace

Font parse_font_source(const std::vector<SourceLine>& lines) {
  Font f;
  for (size_t at = 0; at < lines.size();) {
    const auto& t = lines[at++].tokens;
    if (t[0] == "spacing" && t.size() == 2) {
      f.spacing = std::stoi(t[1]);
    } else if (t[0] == "lineheight" && t.size() == 2) {
      f.line_height = std::stoi(t[1]);
    } else if (t[0] == "palette" && t.size() == 1) {
      f.palette = parse_palette(lines, at);
    } else if (t[0] == "glyph" && (t.size() == 3 || t.size() == 4)) {
      f.glyphs.push_back({glyph_code(t[1]), std::stoi(t[2]), t.size() == 3, parse_grid(lines, at, false)});
    } else if (t[0] == "ink" && t.size() == 2) {
      f.ink = uint32_t(std::stoul(t[1]));
    } else if (t[0] == "builtin" && (t.size() == 3 || t.size() == 4)) {
      add_builtin(f, glyph_code(t[1]), glyph_code(t[2]), glyph_code(t[t.size() == 4 ? 3 : 1]));
    } else if (t[0] == "mark" && t.size() == 2) {
      f.marks[t[1]] = parse_grid(lines, at, false);
    } else if (t[0] == "compose" && t.size() == 6) {
      add_composed(f, glyph_code(t[1]), glyph_code(t[2]), t[3], std::stoi(t[4]), std::stoi(t[5]));
    } else {
      throw std::runtime_error("line " + std::to_string(lines[at - 1].number) + ": unknown line");
    }
  }
  if (f.glyphs.size() > 255) throw std::runtime_error("more than 255 glyphs");
  // The game maps each code to one glyph: a second definition would silently win.
  bool seen[256] = {};
  for (const Glyph& g : f.glyphs) {
    if (seen[g.code]) throw std::runtime_error("code " + std::to_string(g.code) + " defined twice");
    seen[g.code] = true;
  }
  return f;
}

Font read_font_source(const char* path) {
  std::vector<SourceLine> lines;
  if (!read_source(path, lines)) throw std::runtime_error(std::string("cannot read the font ") + path);
  return parse_font_source(lines);
}

namespace {

// FNM: one coverage byte per pixel (the grid's values; "." counts as 0).
std::vector<uint8_t> fnm_glyph(const Glyph& g) {
  std::vector<uint8_t> out;
  for (const auto& row : g.grid)
    for (const auto& p : row) out.push_back(p.kind == 0 ? 0 : g.ink ? 2 : uint8_t(p.value));
  return out;
}

std::vector<uint8_t> fnc_glyph(Glyph g, uint32_t ink) {
  if (g.ink)
    for (auto& row : g.grid)
      for (auto& p : row)
        if (p.kind != 0) p.value = ink;
  std::vector<uint32_t> rows;
  const auto runs = encode_rle8(g.grid, rows);
  std::vector<uint8_t> out;
  put_u32(out, uint32_t(runs.size()));
  for (uint32_t r : rows) put_u32(out, r);
  out.insert(out.end(), runs.begin(), runs.end());
  return out;
}

std::vector<uint8_t> build(const Font& f, bool colour) {
  std::vector<uint8_t> block, offsets, records;
  if (colour) {
    put_u32(block, uint32_t(f.palette.size()));
    for (const auto& c : f.palette) block.insert(block.end(), {c.r, c.g, c.b});
  }
  std::string chars;
  for (const Glyph& g : f.glyphs) {
    chars += char(g.code);
    const uint32_t w = g.grid.empty() ? 0 : uint32_t(g.grid[0].size());
    for (uint32_t v : {w, uint32_t(g.grid.size()), uint32_t(g.offset)}) put_u32(records, v);
    records.insert(records.end(), {uint8_t(g.pixels), 0, 0, 0});
    put_u32(offsets, uint32_t(block.size()));
    if (!g.pixels) continue;
    const auto data = colour ? fnc_glyph(g, f.ink) : fnm_glyph(g);
    block.insert(block.end(), data.begin(), data.end());
  }
  std::vector<uint8_t> out;
  put_u32(out, uint32_t(block.size()));
  put_name(out, chars, 260);
  put_u32(out, uint32_t(f.spacing));
  put_u32(out, uint32_t(f.line_height));
  out.insert(out.end(), records.begin(), records.end());
  out.insert(out.end(), offsets.begin(), offsets.end());
  out.insert(out.end(), block.begin(), block.end());
  return out;
}

int font(std::span<char*> args) {
  if (args.size() != 3 || std::string(args[0]) != "build") {
    std::fprintf(stderr, "usage: veltatool font build SOURCE OUT.FNM|OUT.FNC\n");
    return 2;
  }
  std::string out = args[2];
  std::string ext = out.size() >= 4 ? out.substr(out.size() - 4) : "";
  for (char& c : ext) c = char(std::toupper(uint8_t(c)));
  if (ext != ".FNM" && ext != ".FNC") {
    std::fprintf(stderr, "veltatool font: %s: the extension must be .FNM or .FNC\n", args[2]);
    return 2;
  }
  std::vector<SourceLine> lines;
  if (!read_source(args[1], lines)) return 1;
  try {
    return write_file(args[2], build(parse_font_source(lines), ext == ".FNC")) ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "veltatool font: %s: %s\n", args[1], e.what());
    return 1;
  }
}

Registro registro("font", "font build SOURCE OUT.FNM|OUT.FNC", font);

}  // namespace
}  // namespace veltatool
