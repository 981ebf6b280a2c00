// veltatool avi OUT WIDTH HEIGHT FRAMES FPS: an uncompressed 24-bit AVI (one video stream, an
// index), each frame one colour stepping through a small table, for the briefing's video line.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "veltatool/Command.h"
#include "veltatool/rle_grid.h"

namespace veltatool {
namespace {

// Builds the whole video in one byte vector and writes it out at the end. Chunks nest as in any
// RIFF file: open leaves room for a size and returns its position, and close fills it in once the
// contents are known, so inner chunks must be closed before the ones around them. build lays down
// the headers, then the frames, noting where each starts, and last the index made from those
// notes. avi checks the numbers first, since build divides by the frame rate.
void fourcc(std::vector<uint8_t>& o, const char* c) {
  for (int i = 0; i < 4; ++i) o.push_back(uint8_t(c[i]));
}
// Low byte first, as RIFF files store their numbers.
void u16(std::vector<uint8_t>& o, uint32_t v) { o.push_back(uint8_t(v)), o.push_back(uint8_t(v >> 8)); }
// Overwrites four bytes that must already exist. Positions are kept as offsets because the vector
// may move its storage as it grows.
void patch(std::vector<uint8_t>& o, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) o[at + size_t(i)] = uint8_t(v >> (8 * i));
}
// Opens a chunk (or a list with its type); returns where its size goes.
size_t open(std::vector<uint8_t>& o, const char* id, const char* type = nullptr) {
  fourcc(o, id);
  const size_t at = o.size();
  put_u32(o, 0);
  if (type) fourcc(o, type);
  return at;
}
// The size counts what follows the size field itself, hence the 4 taken off.
void close(std::vector<uint8_t>& o, size_t at) {
  if ((o.size() - at) % 2) o.push_back(0);
  patch(o, at, uint32_t(o.size() - at - 4));
}

std::vector<uint8_t> build(uint32_t w, uint32_t h, uint32_t frames, uint32_t fps) {
  static const uint8_t kColores[][3] = {{200, 40, 40}, {40, 200, 40}, {40, 40, 200}, {200, 200, 40}};
  // Rows of a DIB are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes of pixels and a
  // row of 16.
  const uint32_t fila = (w * 3 + 3) & ~3u, tam = fila * h;
  std::vector<uint8_t> o;
  const size_t riff = open(o, "RIFF", "AVI ");
  const size_t hdrl = open(o, "LIST", "hdrl");
  const size_t avih = open(o, "avih");
  // The main header starts with microseconds per frame, so 25 frames a second gives 40000. 0x10 is
  // the flag that announces the index.
  for (uint32_t v : {1000000u / fps, tam * fps, 0u, 0x10u, frames, 0u, 1u, tam, w, h, 0u, 0u, 0u, 0u}) put_u32(o, v);
  close(o, avih);
  const size_t strl = open(o, "LIST", "strl");
  const size_t strh = open(o, "strh");
  fourcc(o, "vids"), fourcc(o, "DIB ");
  // The rate is given as a fraction, fps over a scale of 1.
  for (uint32_t v : {0u, 0u, 0u, 1u, fps, 0u, frames, tam, 0xFFFFFFFFu, 0u}) put_u32(o, v);
  u16(o, 0), u16(o, 0), u16(o, w), u16(o, h);
  close(o, strh);
  const size_t strf = open(o, "strf");
  for (uint32_t v : {40u, w, h}) put_u32(o, v);
  u16(o, 1), u16(o, 24);
  for (uint32_t v : {0u, tam, 0u, 0u, 0u, 0u}) put_u32(o, v);
  close(o, strf);
  close(o, strl);
  close(o, hdrl);
  const size_t movi = open(o, "LIST", "movi");
  std::vector<uint32_t> offsets;
  for (uint32_t f = 0; f < frames; ++f) {
    // Index offsets count from the "movi" type word, four bytes past the list's size field, so the
    // first frame gets 4. The position is taken before open adds the chunk's header.
    offsets.push_back(uint32_t(o.size() - (movi + 4)));
    const size_t c = open(o, "00db");
    const uint8_t* k = kColores[f % 4];
    for (uint32_t y = 0; y < h; ++y) {
      // DIB pixels are stored blue, green, red, the reverse of the colour table.
      for (uint32_t x = 0; x < w; ++x) o.push_back(k[2]), o.push_back(k[1]), o.push_back(k[0]);
      for (uint32_t p = w * 3; p < fila; ++p) o.push_back(0);
    }
    close(o, c);
  }
  close(o, movi);
  const size_t idx = open(o, "idx1");
  // One entry per frame: chunk id, key frame flag, offset, and the size of the data without its
  // 8-byte header.
  for (uint32_t off : offsets) fourcc(o, "00db"), put_u32(o, 0x10), put_u32(o, off), put_u32(o, tam);
  close(o, idx);
  close(o, riff);
  return o;
}

int avi(std::span<char*> args) {
  if (args.size() != 5) {
    std::fprintf(stderr, "usage: veltatool avi OUT WIDTH HEIGHT FRAMES FPS\n");
    return 2;
  }
  const long w = std::atol(args[1]), h = std::atol(args[2]), n = std::atol(args[3]), fps = std::atol(args[4]);
  // atol gives 0 for text that is not a number, so such arguments are refused here too. The check
  // is made on signed values, before the conversion to unsigned could hide a negative one.
  if (w <= 0 || h <= 0 || n <= 0 || fps <= 0 || w > 4096 || h > 4096) {
    std::fprintf(stderr, "veltatool avi: sizes, frames and rate must be positive\n");
    return 2;
  }
  return write_file(args[0], build(uint32_t(w), uint32_t(h), uint32_t(n), uint32_t(fps))) ? 0 : 1;
}

const Registro registro("avi", "avi OUT WIDTH HEIGHT FRAMES FPS (an uncompressed 24-bit video)", avi);

}  // namespace
}  // namespace veltatool
