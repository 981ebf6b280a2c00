// veltatool font: FNM and FNC bitmap fonts from a text source (the kind from OUT's extension).
//   spacing N / lineheight N      (optional; line height 0 lets the game derive it)
//   palette                       FNC only: "R G B" lines, "end"
//   glyph C OFFSET [empty]        C a character or #CODE; rows ("0 1 2" for FNM, "." "N" "~N"
//                                 for FNC), "end"
#include <cctype>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "veltatool/Command.h"
#include "veltatool/rle_grid.h"

namespace veltatool {
namespace {

struct Glyph {
  uint8_t code;
  int32_t offset;
  bool pixels;
  Grid grid;
};

struct Font {
  int32_t spacing = 0, line_height = 0;
  std::vector<Rgb8> palette;
  std::vector<Glyph> glyphs;
};

uint8_t glyph_code(const std::string& t) {
  if (t.size() > 1 && t[0] == '#') return uint8_t(std::stoul(t.substr(1)));
  if (t.size() != 1) throw std::runtime_error("glyph character '" + t + "'");
  return uint8_t(t[0]);
}

Font parse(const std::vector<SourceLine>& lines) {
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
    } else {
      throw std::runtime_error("line " + std::to_string(lines[at - 1].number) + ": unknown line");
    }
  }
  if (f.glyphs.size() > 255) throw std::runtime_error("more than 255 glyphs");
  return f;
}

// FNM: one coverage byte per pixel (the grid's values; "." counts as 0).
std::vector<uint8_t> fnm_glyph(const Glyph& g) {
  std::vector<uint8_t> out;
  for (const auto& row : g.grid)
    for (const auto& p : row) out.push_back(p.kind == 0 ? 0 : uint8_t(p.value));
  return out;
}

std::vector<uint8_t> fnc_glyph(const Glyph& g) {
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
    const auto data = colour ? fnc_glyph(g) : fnm_glyph(g);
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
    return write_file(args[2], build(parse(lines), ext == ".FNC")) ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "veltatool font: %s: %s\n", args[1], e.what());
    return 1;
  }
}

Registro registro("font", "font build SOURCE OUT.FNM|OUT.FNC", font);

}  // namespace
}  // namespace veltatool
