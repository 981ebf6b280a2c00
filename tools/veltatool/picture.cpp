// veltatool picture FILE OUT.ppm: decodes a picture (BMP, PCX, IFF PBM, TGA or JPEG) with the
// game's own readers and writes its pixels, reduced to RGB565 and widened back to 8 bits.
#include <cstdio>
#include <fstream>
#include <vector>

#include "EngineGrafico/Imagenes.h"
#include "veltatool/Command.h"
#include "veltatool/rle_grid.h"

namespace veltatool {
namespace {

uint16_t pack565(int r, int g, int b) { return uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)); }

// One pixel of the readers' output as RGB565: palette index, 16-bit x1r5g5b5, BGR or BGRA.
uint16_t to565(const uint8_t* p, int bytes, const uint8_t* pal) {
  if (bytes == 1) return pack565(pal[3 * p[0]], pal[3 * p[0] + 1], pal[3 * p[0] + 2]);
  if (bytes == 2) {
    const int v = p[0] | (p[1] << 8);
    return uint16_t(((v & 0x7FE0) << 1) | (v & 0x1F));
  }
  return pack565(p[2], p[1], p[0]);
}

std::vector<uint16_t> decode(const std::vector<uint8_t>& data, int32_t& w, int32_t& h) {
  int32_t bits = 0;
  if (DecodificaImagen(data, nullptr, nullptr, &w, &h, &bits)) {
    const int bytes = (bits + 7) / 8;
    std::vector<uint8_t> px(size_t(w) * size_t(h) * size_t(bytes));
    uint8_t pal[768];
    if (DecodificaImagen(data, px.data(), pal, &w, &h, &bits)) {
      std::vector<uint16_t> out(size_t(w) * size_t(h));
      for (size_t i = 0; i < out.size(); ++i) out[i] = to565(&px[i * size_t(bytes)], bytes, pal);
      return out;
    }
  }
  auto jpeg = DecodificaJPEGMemoria(data, &w, &h);
  if (!jpeg) return {};
  return std::vector<uint16_t>(jpeg.get(), jpeg.get() + size_t(w) * size_t(h));
}

int picture(std::span<char*> args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: veltatool picture FILE OUT.ppm\n");
    return 2;
  }
  std::ifstream in(args[0], std::ios::binary);
  const std::vector<uint8_t> data(std::istreambuf_iterator<char>(in), {});
  int32_t w = 0, h = 0;
  const auto px = decode(data, w, h);
  if (px.empty()) {
    std::fprintf(stderr, "veltatool picture: %s is not a picture the game reads\n", args[0]);
    return 1;
  }
  std::vector<uint8_t> rgb(px.size() * 3);
  for (size_t i = 0; i < px.size(); ++i) widen_565(px[i], &rgb[3 * i]);
  return write_ppm(args[1], w, h, rgb) ? 0 : 1;
}

Registro registro("picture", "picture FILE OUT.ppm  (BMP, PCX, IFF PBM, TGA or JPEG through the game's readers)",
                  picture);

}  // namespace
}  // namespace veltatool
