// veltatool rle: RLE16 pictures from text sources.
//   rle frame SOURCE OUT     one "rlc " block from a grid ("frame", rows, "end")
//   rle sequence SOURCE OUT  one "rlcS" block ("sequence NAME X Y", "frame" grids, "endsequence")
//   rle anim SOURCE OUT      an "rlcA" animated picture:
//       background W H   then H rows of W hex pixels, "end"
//       or background picture FILE.ppm   a whole picture (a binary PPM, relative to the source's
//                                        folder; veltatool grl render or paint makes one)
//       sequence NAME X Y   then "frame [N]" grids (each shown N frames), an optional
//                           "repeat N" (all of them N times over), then "endsequence"
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "veltatool/Command.h"
#include "veltatool/rle_grid.h"

namespace veltatool {
namespace {

void put_f32(std::vector<uint8_t>& out, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  put_u32(out, v);
}

void put_frame(std::vector<uint8_t>& out, const Grid& grid) {
  std::vector<uint32_t> rows;
  const auto runs = encode_rle16(grid, rows);
  out.insert(out.end(), {'r', 'l', 'c', ' '});
  put_u32(out, grid.empty() ? 0 : uint32_t(grid[0].size()));
  put_u32(out, uint32_t(grid.size()));
  put_u32(out, 0);
  put_u32(out, uint32_t(4 * rows.size() + runs.size()));
  for (uint32_t r : rows) put_u32(out, r);
  out.insert(out.end(), runs.begin(), runs.end());
}

const std::vector<std::string>& expect(const std::vector<SourceLine>& lines, size_t at, const char* word, size_t n) {
  if (at >= lines.size() || lines[at].tokens[0] != word || lines[at].tokens.size() != n)
    throw std::runtime_error("line " + std::to_string(at < lines.size() ? lines[at].number : 0) +
                             ": expected '" + word + "'");
  return lines[at].tokens;
}

// A count of a "frame N" or "repeat N" line: 1 to 1000.
uint32_t repeats(const SourceLine& l) {
  if (l.tokens.size() == 1) return 1;
  const unsigned long n = l.tokens.size() == 2 ? std::stoul(l.tokens[1]) : 0;
  if (n < 1 || n > 1000) throw std::runtime_error("line " + std::to_string(l.number) + ": a count is 1..1000");
  return uint32_t(n);
}

// One "rlcS" block from "sequence NAME X Y", its "frame [N]" grids (each written N times), an
// optional "repeat N" (the frames so far N times over) and "endsequence".
void put_sequence(std::vector<uint8_t>& out, const std::vector<SourceLine>& lines, size_t& at) {
  const auto& t = expect(lines, at++, "sequence", 4);
  std::vector<uint8_t> frames;
  uint32_t nframes = 0;
  while (at < lines.size() && lines[at].tokens[0] == "frame") {
    const uint32_t n = repeats(lines[at++]);
    std::vector<uint8_t> one;
    put_frame(one, parse_grid(lines, at, true));
    for (uint32_t k = 0; k < n; ++k) frames.insert(frames.end(), one.begin(), one.end());
    nframes += n;
  }
  if (at < lines.size() && lines[at].tokens[0] == "repeat") {
    const uint32_t n = repeats(lines[at++]);
    const std::vector<uint8_t> once = frames;
    for (uint32_t k = 1; k < n; ++k) frames.insert(frames.end(), once.begin(), once.end());
    nframes *= n;
  }
  expect(lines, at++, "endsequence", 1);
  out.insert(out.end(), {'r', 'l', 'c', 'S'});
  put_name(out, t[1], 32);
  put_u32(out, nframes);
  put_f32(out, std::stof(t[2]));
  put_f32(out, std::stof(t[3]));
  out.insert(out.end(), frames.begin(), frames.end());
}

// The background's pixels, opaque, from a PPM picture.
Grid picture_grid(const std::filesystem::path& path) {
  int w = 0, h = 0;
  std::vector<uint16_t> px;
  if (!read_ppm565(path.string().c_str(), w, h, px)) throw std::runtime_error("cannot read the picture " + path.string());
  Grid grid(size_t(h), std::vector<GridPixel>(size_t(w), GridPixel{}));
  for (size_t y = 0; y < size_t(h); ++y)
    for (size_t x = 0; x < size_t(w); ++x) grid[y][x] = {2, px[y * size_t(w) + x]};
  return grid;
}

std::vector<uint8_t> build_anim(const std::vector<SourceLine>& lines, const std::filesystem::path& folder) {
  size_t at = 0;
  const auto& bg = expect(lines, at++, "background", 3);
  Grid back;
  if (bg[1] == "picture") {
    back = picture_grid(folder / bg[2]);
  } else {
    const uint32_t w = uint32_t(std::stoul(bg[1])), h = uint32_t(std::stoul(bg[2]));
    back = parse_grid(lines, at, true);
    if (back.size() != h || (h && back[0].size() != w)) throw std::runtime_error("background size differs from its rows");
  }
  const uint32_t h = uint32_t(back.size()), w = back.empty() ? 0 : uint32_t(back[0].size());
  std::vector<uint8_t> seqs;
  uint32_t count = 0;
  for (; at < lines.size(); ++count) put_sequence(seqs, lines, at);
  std::vector<uint8_t> out = {'r', 'l', 'c', 'A'};
  for (uint32_t v : {w, h, count}) put_u32(out, v);
  for (const auto& row : back)
    for (const auto& p : row) out.push_back(uint8_t(p.value)), out.push_back(uint8_t(p.value >> 8));
  out.insert(out.end(), seqs.begin(), seqs.end());
  return out;
}

int rle(std::span<char*> args) {
  const std::string kind = args.empty() ? "" : args[0];
  if (args.size() != 3 || (kind != "frame" && kind != "sequence" && kind != "anim")) {
    std::fprintf(stderr, "usage: veltatool rle frame|sequence|anim SOURCE OUT\n");
    return 2;
  }
  std::vector<SourceLine> lines;
  if (!read_source(args[1], lines)) return 1;
  std::vector<uint8_t> out;
  try {
    if (kind == "anim") {
      out = build_anim(lines, std::filesystem::path(args[1]).parent_path());
    } else if (kind == "sequence") {
      size_t at = 0;
      put_sequence(out, lines, at);
    } else {
      size_t at = 0;
      expect(lines, at++, "frame", 1);
      put_frame(out, parse_grid(lines, at, true));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "veltatool rle: %s: %s\n", args[1], e.what());
    return 1;
  }
  return write_file(args[2], out) ? 0 : 1;
}

Registro registro("rle", "rle frame|sequence|anim SOURCE OUT  (RLE16 \"rlc \", \"rlcS\" or \"rlcA\")", rle);

}  // namespace
}  // namespace veltatool
