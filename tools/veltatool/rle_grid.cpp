// Source parsing and run-length encoding shared by the grl, rle and font commands.
#include "veltatool/rle_grid.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace veltatool {
namespace {

// The number is the one stored in SourceLine, so the message points at the user's own file even
// though blank and comment lines were dropped before parsing.
[[noreturn]] void fail(const SourceLine& line, const std::string& what) {
  throw std::runtime_error("line " + std::to_string(line.number) + ": " + what);
}

// Reads one unsigned number no larger than `max`. stoul throws both for a token without digits and
// for overflow; the catch turns either into the same line-numbered error.
uint32_t number(const SourceLine& line, const std::string& token, int base, uint32_t max) {
  size_t used = 0;
  unsigned long v = 0;
  try {
    v = std::stoul(token, &used, base);
  } catch (...) {
    fail(line, "bad number '" + token + "'");
  }
  // stoul stops at the first character it cannot use, so `used` must cover the whole token: "12x"
  // uses 2 of 3 characters and is refused.
  if (used != token.size() || v > max) fail(line, "bad number '" + token + "'");
  return uint32_t(v);
}

// A lone "~" leaves an empty string, which number() refuses. With hex16 a "~" token also fails as
// a bad number, so such a grid holds only kinds 0 and 2.
GridPixel pixel(const SourceLine& line, const std::string& t, bool hex16) {
  if (t == ".") return {0, 0};
  if (hex16) return {2, number(line, t, 16, 0xFFFF)};
  if (t[0] == '~') return {1, number(line, t.substr(1), 10, 255)};
  return {2, number(line, t, 10, 255)};
}

// Emits zero-count runs until `state` (cycling through `states`) accepts `kind`.
template <typename Accepts>
void reach_state(std::vector<uint8_t>& out, int& state, int states, Accepts accepts) {
  // Ends only when some state accepts the kind. The two-state RLE16 cycle has none for kind 1, so
  // its grids must hold no translucent pixels.
  while (!accepts(state)) {
    out.push_back(0);
    state = (state + 1) % states;
  }
}

// Runs of one row; `kind_of_state` maps a state to the pixel kind it holds; opaque and
// translucent runs carry `bytes` bytes per pixel.
template <typename KindOf>
void encode_row(const std::vector<GridPixel>& row, int states, KindOf kind_of_state, int bytes,
                std::vector<uint8_t>& out) {
  // Each row starts again at state 0, so it can be decoded from its own offset without the rows
  // before it.
  int state = 0;
  for (size_t x = 0; x < row.size();) {
    const int kind = row[x].kind;
    // With the four RLE8 states the row "5 . ." gives 0 0 1 5 0 2: two empty runs to reach opaque,
    // one pixel of value 5, an empty translucent run, then two transparent pixels.
    reach_state(out, state, states, [&](int s) { return kind_of_state(s) == kind; });
    // The count must fit one byte. A longer run goes on after empty runs for the states between:
    // 300 transparent pixels in RLE8 become 255 0 0 0 45.
    size_t n = 0;
    while (x + n < row.size() && row[x + n].kind == kind && n < 255) ++n;
    out.push_back(uint8_t(n));
    if (kind != 0)
      for (size_t k = 0; k < n; ++k)
        for (int b = 0; b < bytes; ++b) out.push_back(uint8_t(row[x + k].value >> (8 * b)));
    x += n;
    state = (state + 1) % states;
  }
}

template <typename Row>
std::vector<uint8_t> encode(const Grid& grid, std::vector<uint32_t>& offsets, Row row_fn) {
  std::vector<uint8_t> data;
  offsets.clear();
  for (const auto& row : grid) {
    // Taken before the row is encoded, so it is the row's start counted from the beginning of the
    // run data.
    offsets.push_back(uint32_t(data.size()));
    row_fn(row, data);
  }
  return data;
}

}  // namespace

// Appends to `lines` without clearing it. An empty file is still a success.
bool read_source(const char* path, std::vector<SourceLine>& lines) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "veltatool: cannot read %s\n", path);
    return false;
  }
  int n = 0;
  for (std::string text; std::getline(in, text);) {
    ++n;
    // A '#' joined to the character before it stays in its token, so "A#1" is read whole.
    if (auto hash = text.find('#'); hash != std::string::npos && (hash == 0 || text[hash - 1] == ' '))
      text.resize(hash);
    std::istringstream s(text);
    SourceLine line{n, {}};
    for (std::string t; s >> t;) line.tokens.push_back(t);
    // Lines without tokens are dropped here, which is why the parsers can read tokens[0]
    // unchecked.
    if (!line.tokens.empty()) lines.push_back(std::move(line));
  }
  return true;
}

std::vector<Rgb8> parse_palette(const std::vector<SourceLine>& lines, size_t& at) {
  std::vector<Rgb8> colours;
  for (; at < lines.size() && lines[at].tokens[0] != "end"; ++at) {
    const SourceLine& l = lines[at];
    if (l.tokens.size() != 3) fail(l, "a colour is three numbers");
    colours.push_back({uint8_t(number(l, l.tokens[0], 10, 255)), uint8_t(number(l, l.tokens[1], 10, 255)),
                       uint8_t(number(l, l.tokens[2], 10, 255))});
  }
  // The loop stops at "end" or at the end of the source; only the second leaves `at` equal to the
  // size.
  if (at == lines.size()) throw std::runtime_error("palette without end");
  ++at;
  return colours;
}

Grid parse_grid(const std::vector<SourceLine>& lines, size_t& at, bool hex16) {
  Grid grid;
  for (; at < lines.size() && lines[at].tokens[0] != "end"; ++at) {
    const SourceLine& l = lines[at];
    // The first row sets the width for the whole grid.
    if (!grid.empty() && l.tokens.size() != grid[0].size()) fail(l, "rows differ in width");
    std::vector<GridPixel> row;
    for (const auto& t : l.tokens) row.push_back(pixel(l, t, hex16));
    grid.push_back(std::move(row));
  }
  if (at == lines.size()) throw std::runtime_error("grid without end");
  ++at;
  return grid;
}

std::vector<uint8_t> encode_rle8(const Grid& grid, std::vector<uint32_t>& offsets) {
  // Translucent appears on both sides of opaque, so a soft-edged shape (transparent, translucent,
  // opaque, translucent, transparent) needs no empty runs.
  static constexpr int kKindOfState[4] = {0, 1, 2, 1};  // transparent, translucent, opaque, translucent
  return encode(grid, offsets, [](const std::vector<GridPixel>& row, std::vector<uint8_t>& out) {
    encode_row(row, 4, [](int s) { return kKindOfState[s]; }, 1, out);
  });
}

// Two bytes per opaque pixel, low byte first: the row "F800 ." becomes 0 1 00 F8 1.
std::vector<uint8_t> encode_rle16(const Grid& grid, std::vector<uint32_t>& offsets) {
  return encode(grid, offsets, [](const std::vector<GridPixel>& row, std::vector<uint8_t>& out) {
    encode_row(row, 2, [](int s) { return s == 0 ? 0 : 2; }, 2, out);
  });
}

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// Writes exactly `size` bytes, padding with zeros. A name of `size` characters or more is cut and
// gets no terminator.
void put_name(std::vector<uint8_t>& out, const std::string& name, size_t size) {
  for (size_t i = 0; i < size; ++i) out.push_back(i < name.size() ? uint8_t(name[i]) : 0);
}

bool write_file(const char* path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  // After a failed open the stream is already in a failed state and this does nothing, so the test
  // below reports that case too.
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (out) return true;
  std::fprintf(stderr, "veltatool: cannot write %s\n", path);
  return false;
}

bool read_ppm565(const char* path, int& width, int& height, std::vector<uint16_t>& px) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxval = 0;
  in >> magic;
  auto skip = [&] {
    while (in >> std::ws && in.peek() == '#') in.ignore(1 << 20, '\n');
  };
  skip(), in >> width, skip(), in >> height, skip(), in >> maxval;
  // Takes exactly one separator byte. Skipping all white space here would also eat leading pixel
  // bytes that happen to equal a blank.
  in.get();
  if (!in || magic != "P6" || maxval != 255 || width <= 0 || height <= 0 || width > 16384 || height > 16384) return false;
  std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
  in.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size()));
  if (!in) return false;
  // `px` is touched only once the whole body has been read; width and height may already have
  // changed when the result is false.
  px.resize(size_t(width) * size_t(height));
  for (size_t i = 0; i < px.size(); ++i)
    px[i] = uint16_t((rgb[3 * i] >> 3) << 11 | (rgb[3 * i + 1] >> 2) << 5 | (rgb[3 * i + 2] >> 3));
  return true;
}

bool write_ppm(const char* path, int width, int height, const std::vector<uint8_t>& rgb) {
  std::string head = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  std::vector<uint8_t> bytes(head.begin(), head.end());
  bytes.insert(bytes.end(), rgb.begin(), rgb.end());
  return write_file(path, bytes);
}

// Full scale stays full scale: 31 becomes 248 | 7 = 255 and 63 becomes 252 | 3 = 255. The shifts
// in read_ppm565 give the same 565 value back.
void widen_565(uint16_t p, uint8_t* rgb) {
  const int r = p >> 11, g = (p >> 5) & 63, b = p & 31;
  rgb[0] = uint8_t((r << 3) | (r >> 2));
  rgb[1] = uint8_t((g << 2) | (g >> 4));
  rgb[2] = uint8_t((b << 3) | (b >> 2));
}

}  // namespace veltatool
