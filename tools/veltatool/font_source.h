#pragma once
// The text form of the bitmap fonts (veltatool font build), parsed: what the font writer encodes
// and what the graphic writer draws labels with.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "veltatool/rle_grid.h"

namespace veltatool {

struct Glyph {
  uint8_t code;
  int32_t offset;  // rows the glyph rises above the baseline
  bool pixels;
  Grid grid;
  bool ink = false;  // from builtin or compose: every pixel set is ink
};

struct Font {
  int32_t spacing = 0, line_height = 0;
  std::vector<Rgb8> palette;
  std::vector<Glyph> glyphs;
  uint32_t ink = 0;
  std::map<std::string, Grid> marks;
};

// Throw std::runtime_error (with the line) on a bad source or one that cannot be read.
Font parse_font_source(const std::vector<SourceLine>& lines);
Font read_font_source(const char* path);

}  // namespace veltatool
