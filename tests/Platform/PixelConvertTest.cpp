#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Platform/PixelConvert.h"

namespace VELTA_UNICO {

// Every RGB565 value, through every variant this processor runs, in both byte orders: each
// channel widened by repeating its top bits, opaque, and narrowed back by truncation to the same
// value.
TEST(PixelConvert, CadaVarianteEnsanchaCadaValorYVuelve) {
  std::vector<uint16_t> src(65536 + 37);
  for (size_t i = 0; i < src.size(); ++i) src[i] = uint16_t(i * 40503u);
  for (const platform::Rgb565RowVariant& v : platform::rgb565_row_variants()) {
    std::vector<uint32_t> xrgb(src.size(), 0), xbgr(src.size(), 0);
    v.xrgb(src.data(), xrgb.data(), src.size());
    v.xbgr(src.data(), xbgr.data(), src.size());
    for (size_t i = 0; i < src.size(); ++i) {
      const uint32_t p = src[i], r = p >> 11, g = (p >> 5) & 63, b = p & 31;
      const uint32_t r8 = r << 3 | r >> 2, g8 = g << 2 | g >> 4, b8 = b << 3 | b >> 2;
      ASSERT_EQ(xrgb[i], 0xFF000000u | r8 << 16 | g8 << 8 | b8) << v.name << " pixel " << i;
      ASSERT_EQ(xbgr[i], 0xFF000000u | b8 << 16 | g8 << 8 | r8) << v.name << " pixel " << i;
      const uint32_t x = xrgb[i];
      ASSERT_EQ(((x >> 8) & 0xF800) | ((x >> 5) & 0x07E0) | ((x >> 3) & 0x1F), p) << v.name;
    }
  }
}

// Widths around the vector sizes, rows apart by their pitches: nothing is written past a row.
TEST(PixelConvert, FilasConPasoNoSeSalen) {
  for (uint32_t w : {1u, 7u, 8u, 15u, 16u, 17u, 31u, 32u, 33u, 65u}) {
    const uint32_t h = 3, pasoSrc = (w * 2 + 6) & ~3u, pasoDst = w * 4 + 12;
    std::vector<uint8_t> src(size_t(pasoSrc) * h), dst(size_t(pasoDst) * h, 0xAB);
    for (size_t i = 0; i < src.size(); ++i) src[i] = uint8_t(i * 7 + 1);
    platform::convert_rgb565_to_32(src.data(), int32_t(pasoSrc), dst.data(), int32_t(pasoDst), w, h,
                                   platform::Order32::kXbgr);
    for (uint32_t y = 0; y < h; ++y)
      for (uint32_t x = 0; x < pasoDst; ++x) {
        const uint8_t got = dst[size_t(y) * pasoDst + x];
        if (x >= w * 4) {
          ASSERT_EQ(got, 0xAB) << "w " << w << " row " << y << " byte " << x;
          continue;
        }
        if (x % 4) continue;
        uint16_t p;
        uint32_t q;
        std::memcpy(&p, src.data() + size_t(y) * pasoSrc + x / 2, 2);
        std::memcpy(&q, dst.data() + size_t(y) * pasoDst + x, 4);
        ASSERT_EQ(q, platform::xbgr_from_rgb565(p)) << "w " << w << " row " << y << " pixel " << x / 4;
      }
  }
}

}  // namespace VELTA_UNICO
