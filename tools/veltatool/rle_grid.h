#pragma once
// Text sources of the run-length writers (GRL libraries, RLE16 pictures, fonts) and the
// encoders they share. A source is a list of lines; '#' starts a comment; blocks end with "end".
// Pixel rows are blank-separated tokens:
//   8-bit run-length graphics: "." transparent, "N" opaque colour index, "~N" translucent index;
//   RLE16 graphics: "." transparent, "RRRR" an opaque RGB565 value in hexadecimal;
//   FNM glyphs: 0 nothing, 1 edge, 2 solid.
#include <cstdint>
#include <string>
#include <vector>

namespace veltatool {

struct Rgb8 {
  uint8_t r, g, b;
};

// One pixel of a grid: kind 0 transparent, 1 translucent, 2 opaque; value an index or an RGB565.
struct GridPixel {
  int kind = 0;
  uint32_t value = 0;
};
using Grid = std::vector<std::vector<GridPixel>>;

// The significant lines of a source, split into tokens, with their line numbers for messages.
struct SourceLine {
  int number;
  std::vector<std::string> tokens;
};
// Reads FILE; false (and a message) when it cannot be read.
bool read_source(const char* path, std::vector<SourceLine>& lines);

// Parsers of the blocks that follow a header line, up to "end"; `at` moves past the "end".
// They throw std::runtime_error with the line number on bad input.
std::vector<Rgb8> parse_palette(const std::vector<SourceLine>& lines, size_t& at);
Grid parse_grid(const std::vector<SourceLine>& lines, size_t& at, bool hex16);

// Encoders of one graphic: the row offsets followed by the run data (all rows of equal width).
std::vector<uint8_t> encode_rle8(const Grid& grid, std::vector<uint32_t>& row_offsets);
std::vector<uint8_t> encode_rle16(const Grid& grid, std::vector<uint32_t>& row_offsets);

// Little-endian output helpers.
void put_u32(std::vector<uint8_t>& out, uint32_t v);
void put_name(std::vector<uint8_t>& out, const std::string& name, size_t size);
bool write_file(const char* path, const std::vector<uint8_t>& bytes);
// Writes a binary PPM of RGB triplets.
bool write_ppm(const char* path, int width, int height, const std::vector<uint8_t>& rgb);
// Reads a binary PPM (P6, 8 bits a channel) as RGB565 pixels, row by row; false when it cannot.
bool read_ppm565(const char* path, int& width, int& height, std::vector<uint16_t>& px);
// RGB565 widened to 8 bits per channel (the high bits repeated below).
void widen_565(uint16_t p, uint8_t* rgb);

}  // namespace veltatool
