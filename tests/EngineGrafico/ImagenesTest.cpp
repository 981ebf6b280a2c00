// Picture readers against pixels decoded by outside tools (tests/fixtures/pictures), the BMP
// writer, and hostile inputs that must be refused or clipped.
#include "EngineGrafico/Imagenes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Base/GestorFicheros.h"
#include "Support/CapturaLog.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace {

const std::filesystem::path kDir = std::filesystem::path(VELTA_FIXTURE_DIR) / "pictures";

std::vector<uint8_t> read_file(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

struct Rgb {
  int w = 0, h = 0;
  std::vector<uint8_t> px;  // RGB triplets
};

Rgb read_ppm(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::string magic;
  int maxval = 0;
  Rgb out;
  f >> magic >> out.w >> out.h >> maxval;
  f.get();
  out.px.resize(size_t(out.w) * size_t(out.h) * 3);
  f.read(reinterpret_cast<char*>(out.px.data()), std::streamsize(out.px.size()));
  return out;
}

struct Case {
  std::string file, reader;
  int w, h, bits;
  std::string expected;
  int step;
};

std::vector<Case> manifest() {
  std::ifstream f(kDir / "pictures.txt");
  std::vector<Case> cases;
  for (std::string line; std::getline(f, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    Case c;
    s >> c.file >> c.reader >> c.w >> c.h >> c.bits >> c.expected >> c.step;
    cases.push_back(c);
  }
  return cases;
}

const std::map<std::string, LectorImagenMemoria> kReaders = {
    {"BMP", DecodificaBMP}, {"PCX", DecodificaPCX}, {"PBM", DecodificaPBM}, {"TGA", DecodificaTGA}};

// Decodes with the two-call protocol and returns RGB triplets (palette resolved, BGR swapped).
bool decode_indexed(LectorImagenMemoria reader, const std::vector<uint8_t>& data, Rgb& out, int& bits) {
  int32_t w = 0, h = 0, b = 0;
  if (!reader(data, nullptr, nullptr, &w, &h, &b)) return false;
  const int bpp = (b + 7) / 8;
  std::vector<uint8_t> px(size_t(w) * size_t(h) * size_t(bpp));
  uint8_t pal[768];
  if (!reader(data, px.data(), pal, &w, &h, &b)) return false;
  out.w = w, out.h = h, bits = b;
  out.px.clear();
  for (size_t i = 0; i < size_t(w) * size_t(h); ++i) {
    const uint8_t* p = bpp == 1 ? pal + 3 * px[i] : &px[i * size_t(bpp)];
    if (bpp == 1)
      out.px.insert(out.px.end(), {p[0], p[1], p[2]});
    else
      out.px.insert(out.px.end(), {p[2], p[1], p[0]});
  }
  return true;
}

TEST(Pictures, EveryIndexedReaderMatchesOutsideEncoders) {
  int checked = 0;
  for (const Case& c : manifest()) {
    if (c.reader == "JPEG") continue;
    SCOPED_TRACE(c.file);
    const auto data = read_file(kDir / c.file);
    ASSERT_FALSE(data.empty());
    Rgb got;
    int bits = 0;
    const bool ok = decode_indexed(kReaders.at(c.reader), data, got, bits);
    if (c.expected == "-") {
      EXPECT_FALSE(ok);
      continue;
    }
    ASSERT_TRUE(ok);
    EXPECT_EQ(got.w, c.w);
    EXPECT_EQ(got.h, c.h);
    EXPECT_EQ(bits, c.bits);
    EXPECT_EQ(got.px, read_ppm(kDir / c.expected).px);
    // The dispatcher finds the same reader.
    int32_t w = 0, h = 0, b = 0;
    EXPECT_EQ(DecodificaImagen(data, nullptr, nullptr, &w, &h, &b), 1);
    EXPECT_EQ(w, c.w);
    ++checked;
  }
  EXPECT_GE(checked, 20);
}

TEST(Pictures, JpegWithinOneStepOfDjpegFastDct) {
  for (const Case& c : manifest()) {
    if (c.reader != "JPEG") continue;
    SCOPED_TRACE(c.file);
    int32_t w = -1, h = -1;
    auto px = DecodificaJPEGMemoria(read_file(kDir / c.file), &w, &h);
    if (c.expected == "-") {
      EXPECT_EQ(px, nullptr);
      continue;
    }
    ASSERT_NE(px, nullptr);
    ASSERT_EQ(w, c.w);
    ASSERT_EQ(h, c.h);
    const Rgb want = read_ppm(kDir / c.expected);
    int worst = 0;
    for (int y = 0; y < want.h; ++y)
      for (int x = 0; x < want.w; ++x) {
        const uint16_t p = px[size_t(y * c.step) * size_t(w) + size_t(x * c.step)];
        const uint8_t* e = &want.px[(size_t(y) * size_t(want.w) + size_t(x)) * 3];
        const int d[3] = {(p >> 11) - (e[0] >> 3), ((p >> 5) & 63) - (e[1] >> 2), (p & 31) - (e[2] >> 3)};
        for (int k : d) worst = std::max(worst, std::abs(k));
      }
    EXPECT_LE(worst, 1);
  }
}

TEST(Pictures, JpegFailureIsLoggedNotFatal) {
  test_support::LogCapture log;
  const auto data = read_file(kDir / "jpeg_corrupt_header.jpg");
  EXPECT_EQ(DecodificaJPEGMemoria(data, nullptr, nullptr), nullptr);
  const std::vector<uint8_t> garbage(100, 0x5A);
  EXPECT_EQ(DecodificaJPEGMemoria(garbage, nullptr, nullptr), nullptr);
  EXPECT_NE(log.text.find("djpeglib: "), std::string::npos);
  EXPECT_NE(log.text.find("Error: Cannot decode"), std::string::npos);
}

TEST(Pictures, FileFrontEndsReachDiskAndFileSystem) {
  int32_t w = 0, h = 0, b = 0;
  const std::string bmp = (kDir / "bmp8.bmp").string();
  EXPECT_EQ(CargaImagen(bmp.c_str(), nullptr, nullptr, &w, &h, &b), 1);
  EXPECT_EQ(w, 21);
  const std::string tga = (kDir / "tga1_top.tga").string();
  EXPECT_EQ(CargaImagen(tga.c_str(), nullptr, nullptr, &w, &h, &b), 1);
  EXPECT_EQ(LeeTGA(tga.c_str(), nullptr, nullptr, &w, &h, &b), 1);
  EXPECT_EQ(LeeBMP(tga.c_str(), nullptr, nullptr, &w, &h, &b), 0);

  CGestorFicheros ficheros;
  ficheros.Init((std::string(VELTA_FIXTURE_DIR) + "\\").c_str());
  CGestorFicheros* antes = g_pGestorFicheros;
  g_pGestorFicheros = &ficheros;
  auto px = LeeJPEG("PICTURES\\JPEG_17X9_444.JPG", &w, &h);  // letter case as the game writes it
  g_pGestorFicheros = antes;
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(w, 17);
  EXPECT_EQ(h, 9);
  auto same = DecodificaJPEGMemoria(read_file(kDir / "jpeg_17x9_444.jpg"), &w, &h);
  EXPECT_TRUE(std::equal(px.get(), px.get() + 17 * 9, same.get()));
}

// A tiny 8-bit RLE BMP of 4 x 2 pixels whose runs overshoot the row and whose delta leaves the
// picture: every write must land inside the 8 output bytes.
TEST(Pictures, BmpRleRunsAndDeltasAreClipped) {
  std::vector<uint8_t> f = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) f.push_back(uint8_t(v >> (8 * i))); };
  auto put16 = [&](uint16_t v) { f.push_back(uint8_t(v)), f.push_back(uint8_t(v >> 8)); };
  put32(40), put32(4), put32(2), put16(1), put16(8), put32(1), put32(0), put32(0), put32(0), put32(3), put32(0);
  for (int i = 0; i < 3; ++i) put32(0x00010101u * uint32_t(i));  // palette
  const uint32_t off = uint32_t(f.size());
  f[10] = uint8_t(off);
  // row 0 (bottom): run of 9 pixels of 1 (cut at 4); row 1: delta far right, run of 2, then
  // an absolute run of 5 that passes the end; delta down out of the picture; run of 3.
  for (uint8_t b : {9, 1, 0, 0, 0, 2, 200, 0, 2, 2, 1, 0, 5, 1, 2, 1, 2, 1, 0, 0, 2, 0, 9, 3, 2, 0, 1})
    f.push_back(b);
  uint8_t px[8];
  int32_t w = 0, h = 0, b = 0;
  ASSERT_EQ(DecodificaBMP(f, px, nullptr, &w, &h, &b), 1);
  const uint8_t want[8] = {0, 0, 0, 0, 1, 1, 1, 1};  // top row untouched, bottom row all 1
  EXPECT_EQ(std::vector<uint8_t>(px, px + 8), std::vector<uint8_t>(want, want + 8));
}

TEST(Pictures, HostileHeadersAreRefused) {
  std::vector<uint8_t> bmp = read_file(kDir / "bmp24.bmp");
  auto patch32 = [](std::vector<uint8_t> d, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) d[at + size_t(i)] = uint8_t(v >> (8 * i));
    return d;
  };
  const std::vector<std::vector<uint8_t>> bad = {
      patch32(bmp, 22, 0x80000000u),  // height INT_MIN
      patch32(bmp, 18, 0),            // width 0
      patch32(bmp, 18, 1u << 20),     // width past the limit
      patch32(bmp, 14, 12),           // core header
      std::vector<uint8_t>(bmp.begin(), bmp.begin() + 20),
  };
  for (const auto& d : bad) EXPECT_EQ(DecodificaBMP(d, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  // A BMP cut in the middle of its pixels still reads, the missing rows cleared.
  std::vector<uint8_t> cut(bmp.begin(), bmp.begin() + 54 + 52);
  std::vector<uint8_t> px(17 * 9 * 3, 0xEE);
  ASSERT_EQ(DecodificaBMP(cut, px.data(), nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(px[0], 0);                     // top row: never stored
  EXPECT_NE(px[8 * 17 * 3 + 3], 0xEE);     // bottom row: decoded
}

TEST(Pictures, BmpWriterLengthAndPixels) {
  const test_support::ScratchDir scratch;
  const std::filesystem::path& dir = scratch.path;
  const std::string one = (dir / "one.bmp").string();
  const uint16_t pixel = 0xF81F | (0x15 << 5);  // red 31, green 21, blue 31
  ASSERT_EQ(GrabaBMP(one.c_str(), &pixel, nullptr, 1, 1, 16, 0), 1);
  auto d = read_file(one);
  ASSERT_EQ(d.size(), 60u);
  EXPECT_EQ(d[2] | (d[3] << 8), 60);
  EXPECT_EQ(d[54], 31 << 3);
  EXPECT_EQ(d[55], 21 << 2);
  EXPECT_EQ(d[56], 31 << 3);

  // Every depth reads back through the BMP reader as the same RGB, rows from the top.
  const int w = 5, h = 3;
  uint8_t pal[768];
  for (int i = 0; i < 768; ++i) pal[i] = uint8_t(i * 7);
  std::vector<uint8_t> p8(w * h), p24(w * h * 3), p32(w * h * 4);
  std::vector<uint16_t> p16(w * h);
  for (int i = 0; i < w * h; ++i) {
    p8[size_t(i)] = uint8_t(i * 11);
    const uint8_t* c = pal + 3 * p8[size_t(i)];
    p24[size_t(i) * 3] = c[2], p24[size_t(i) * 3 + 1] = c[1], p24[size_t(i) * 3 + 2] = c[0];
    p32[size_t(i) * 4] = c[2], p32[size_t(i) * 4 + 1] = c[1], p32[size_t(i) * 4 + 2] = c[0], p32[size_t(i) * 4 + 3] = 9;
    p16[size_t(i)] = uint16_t(((c[0] >> 3) << 11) | ((c[1] >> 2) << 5) | (c[2] >> 3));
  }
  struct Depth { int bits; const void* px; };
  for (const Depth& dp : {Depth{8, p8.data()}, Depth{16, p16.data()}, Depth{24, p24.data()}, Depth{32, p32.data()}}) {
    SCOPED_TRACE(dp.bits);
    const std::string name = (dir / ("d" + std::to_string(dp.bits) + ".bmp")).string();
    ASSERT_EQ(GrabaBMP(name.c_str(), dp.px, pal, w, h, dp.bits, 0), 1);
    const auto file = read_file(name);
    EXPECT_EQ(file.size(), 56u + 16u * h);
    Rgb got;
    int bits = 0;
    ASSERT_TRUE(decode_indexed(DecodificaBMP, file, got, bits));
    for (int i = 0; i < w * h; ++i) {
      const uint8_t* c = pal + 3 * p8[size_t(i)];
      const int mask = dp.bits == 16 ? 0xF8 : 0xFF;
      // 8-bit palette entries are written in their stored order into the blue, green, red slots.
      const int r = dp.bits == 8 ? c[2] : c[0], b = dp.bits == 8 ? c[0] : c[2];
      EXPECT_EQ(got.px[size_t(i) * 3], r & mask);
      EXPECT_EQ(got.px[size_t(i) * 3 + 1], c[1] & (dp.bits == 16 ? 0xFC : 0xFF));
      EXPECT_EQ(got.px[size_t(i) * 3 + 2], b & mask);
    }
  }
  // A frame whose lock gave no pixels writes no file.
  const std::string nada = (dir / "nada.bmp").string();
  EXPECT_EQ(GrabaBMP(nada.c_str(), nullptr, nullptr, 4, 4, 16, 0), 0);
  EXPECT_FALSE(std::filesystem::exists(nada));
}

}  // namespace

}  // namespace VELTA_UNICO
