#pragma once
// Background picture fixtures: random pictures cut into cells (the .CEL record layout), a random
// colour description, and reference models of the colour formula and of a block's decoding.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace prueba {

inline std::vector<uint8_t> DescripcionYUV(std::mt19937& rng) {
  std::vector<uint8_t> d(320);
  for (auto& b : d) b = uint8_t(rng());
  return d;
}

// The colour of (luma range g, chroma q = u * 32 + v, luma l) written from the formula.
inline uint16_t ColorReferencia(const std::vector<uint8_t>& d, uint32_t g, uint32_t q, uint32_t l) {
  const int Y = d[16 * g + l], U = d[256 + (q >> 5)], V = d[288 + (q & 31)];
  auto c = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
  const int r = c(int(std::floor((256.0 * Y + 358.0 * V - 45875.0) / 256.0)));
  const int gr = c(int(std::floor((256.0 * Y - 183.0 * V - 87.0 * U + 34667.0) / 256.0)));
  const int b = c(int(std::floor((256.0 * Y + 454.0 * U - 58129.0) / 256.0)));
  return uint16_t((r >> 3) << 11 | (gr >> 2) << 5 | (b >> 3));
}

struct ImagenPrueba {
  uint32_t zoom = 0, w = 0, h = 0;
  uint32_t cols = 0, filas = 0;
  std::vector<uint16_t> tabla;              // cell numbers by row
  std::vector<std::vector<uint8_t>> celdas;  // 3592 bytes each

  // Random cells; each cell is missing with probability `pFalta`, each block with `pBloque`.
  ImagenPrueba(std::mt19937& rng, uint32_t w_, uint32_t h_, uint32_t zoom_, double pFalta = 0.1, double pBloque = 0.1)
      : zoom(zoom_), w(w_), h(h_), cols((w_ + 63) / 64), filas((h_ + 63) / 64) {
    std::uniform_real_distribution<double> u(0, 1);
    for (uint32_t i = 0; i < cols * filas; ++i) {
      if (u(rng) < pFalta) {
        tabla.push_back(0xFFFF);
        continue;
      }
      tabla.push_back(uint16_t(celdas.size()));
      std::vector<uint8_t> c(3592);
      for (auto& b : c) b = uint8_t(rng());
      for (int r = 0; r < 8; ++r) {
        c[size_t(r)] = 0;
        for (int k = 0; k < 8; ++k)
          if (u(rng) >= pBloque) c[size_t(r)] |= uint8_t(0x80 >> k);
      }
      celdas.push_back(std::move(c));
    }
    // Shuffle the storage order a little: cell numbers need not follow the table.
    if (celdas.size() > 1) {
      std::swap(celdas.front(), celdas.back());
      for (auto& n : tabla)
        if (n == 0) n = uint16_t(celdas.size() - 1);
        else if (n == celdas.size() - 1) n = 0;
    }
  }

  std::vector<uint8_t> Registro() const {
    std::vector<uint8_t> r;
    auto u32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) r.push_back(uint8_t(v >> (8 * i)));
    };
    u32(zoom), u32(w), u32(h), u32(0);
    for (uint16_t n : tabla) r.push_back(uint8_t(n)), r.push_back(uint8_t(n >> 8));
    for (const auto& c : celdas) r.insert(r.end(), c.begin(), c.end());
    return r;
  }

  // The pixel at (x, y) from the format's description; false when its cell or block is missing.
  bool Pixel(const std::vector<uint8_t>& desc, int64_t x, int64_t y, uint16_t& out) const {
    if (x < 0 || y < 0 || x >= int64_t(w) || y >= int64_t(h)) return false;
    const uint16_t n = tabla[size_t(y / 64) * cols + size_t(x / 64)];
    if (n == 0xFFFF) return false;
    const std::vector<uint8_t>& c = celdas[n];
    const int br = int(y % 64) / 8, bc = int(x % 64) / 8, py = int(y % 8), px = int(x % 8);
    if (!(c[size_t(br)] & (0x80 >> bc))) return false;
    const uint8_t* b = c.data() + 8 + (8 * br + bc) * 56;
    auto palabra = [b](int i) {
      return uint32_t(b[4 * i]) | uint32_t(b[4 * i + 1]) << 8 | uint32_t(b[4 * i + 2]) << 16 | uint32_t(b[4 * i + 3]) << 24;
    };
    // The 160 chroma bits, most significant first.
    std::vector<int> bits;
    for (int i = 1; i <= 5; ++i)
      for (int k = 31; k >= 0; --k) bits.push_back(int(palabra(i) >> k) & 1);
    const int entrada = 4 * (py / 2) + px / 2;
    uint32_t q = 0;
    for (int k = 0; k < 10; ++k) q = q << 1 | uint32_t(bits[size_t(entrada * 10 + k)]);
    const int cuadrante = (py / 4) * 2 + px / 4;
    const uint32_t g = (palabra(0) >> (12 - 4 * cuadrante)) & 15;
    const uint32_t l = (palabra(6 + py) >> (28 - 4 * px)) & 15;
    out = ColorReferencia(desc, g, q, l);
    return true;
  }
};

}  // namespace prueba
