// veltatool cells STEM LEVELS VIEW0.ppm [VIEW1.ppm ...]: cuts the pre-drawn pictures of a
// scenario's camera views into 64 x 64 cells of 3592-byte blocks, at each of the LEVELS (zoom
// indices 0..5 separated by commas: scales 1.0, 0.7, 0.5, 0.35, 0.25, 0.17), and writes:
//   STEM.YUV            the 320-byte colour description (256 Y, 32 U, 32 V) shared by the views;
//   STEM_V<v>_N<n>.CEL  one picture record per view v and level n: u32 zoom index, width, height,
//                       a spare u32, the cell table (rows x columns u16, 0xFFFF none), the cells.
// Written from the cell format, apart from the game's decoder. A set of at most 16 colours (as
// RGB565) encodes exactly, provided colour edges fall on 2 x 2 groups of each level; other
// pictures are approximated. The command prints which.
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "veltatool/Command.h"
#include "veltatool/rle_grid.h"

namespace veltatool {
namespace {

struct Imagen {
  int w = 0, h = 0;
  std::vector<uint16_t> px;  // RGB565
  // Pixels past the right or bottom edge repeat the edge (the blocks there stay whole).
  uint16_t at(int x, int y) const { return px[size_t(std::min(y, h - 1)) * size_t(w) + size_t(std::min(x, w - 1))]; }
};

bool LeePpm(const char* ruta, Imagen& img) { return read_ppm565(ruta, img.w, img.h, img.px); }

constexpr float ESCALAS[6] = {1.0f, 0.7f, 0.5f, 0.35f, 0.25f, 0.17f};

// Nearest-neighbour reduction of a view's picture to a level.
Imagen Reduce(const Imagen& a, uint32_t zoom) {
  const float s = ESCALAS[zoom];
  Imagen b;
  b.w = std::max(1, int(float(a.w) * s));
  b.h = std::max(1, int(float(a.h) * s));
  b.px.resize(size_t(b.w) * size_t(b.h));
  for (int y = 0; y < b.h; ++y)
    for (int x = 0; x < b.w; ++x)
      b.px[size_t(y) * size_t(b.w) + size_t(x)] = a.at(std::min(a.w - 1, int(float(x) / s)), std::min(a.h - 1, int(float(y) / s)));
  return b;
}

int Canal(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }
uint16_t Color(int Y, int U, int V) {
  const int r = Canal((256 * Y + 358 * V - 45875) >> 8), g = Canal((256 * Y - 183 * V - 87 * U + 34667) >> 8),
            b = Canal((256 * Y + 454 * U - 58129) >> 8);
  return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

// (Y, U, V) giving exactly the RGB565 colour; false when there is none.
bool Busca(uint16_t c, std::array<uint8_t, 3>& yuv) {
  for (int Y = 0; Y < 256; ++Y)
    for (int V = 0; V < 256; ++V) {
      if ((Color(Y, 128, V) >> 11) != (c >> 11)) continue;
      for (int U = 0; U < 256; ++U)
        if (Color(Y, U, V) == c) {
          yuv = {uint8_t(Y), uint8_t(U), uint8_t(V)};
          return true;
        }
    }
  return false;
}

// How each pixel is spelled: a luma range per 4 x 4, a chroma per 2 x 2, a luma per pixel.
struct Codificador {
  std::vector<uint8_t> desc = std::vector<uint8_t>(320);
  std::map<uint16_t, int> indice;  // exact mode: colour -> slot 0..15
  bool exacto = false;

  void Prepara(const std::vector<uint16_t>& colores) {
    for (int i = 0; i < 256; ++i) desc[size_t(i)] = uint8_t(i);
    for (int i = 0; i < 32; ++i) desc[size_t(256 + i)] = desc[size_t(288 + i)] = uint8_t(i * 8 + 4);
    if (colores.size() > 16) return;
    exacto = true;
    for (size_t k = 0; k < colores.size(); ++k) {
      std::array<uint8_t, 3> yuv;
      if (!Busca(colores[k], yuv)) {
        exacto = false;
        break;
      }
      desc[k] = yuv[0], desc[256 + k] = yuv[1], desc[288 + k] = yuv[2];
      indice[colores[k]] = int(k);
    }
    if (!exacto) Prepara(std::vector<uint16_t>(17));  // back to the general tables
  }

  // YUV of an RGB565 colour (the inverse of the decoder's formula, rounded).
  static void AYuv(uint16_t c, double& Y, double& U, double& V) {
    const double r = ((c >> 11) << 3) + 4, g = (((c >> 5) & 63) << 2) + 2, b = ((c & 31) << 3) + 4;
    Y = 0.299 * r + 0.587 * g + 0.114 * b;
    U = (b - Y) / 1.772 + 128;
    V = (r - Y) / 1.402 + 128;
  }

  // The 56 bytes of block (bx, by) of the level picture.
  void Bloque(const Imagen& im, int x0, int y0, uint8_t* o) const {
    uint32_t w[14] = {};
    uint32_t rangos[4];
    uint32_t cromas[16];
    uint32_t lumas[8] = {};
    for (int q = 0; q < 4; ++q) {
      double suma = 0;
      for (int k = 0; k < 16; ++k) {
        double Y, U, V;
        AYuv(im.at(x0 + (q & 1) * 4 + k % 4, y0 + (q >> 1) * 4 + k / 4), Y, U, V);
        suma += Y;
      }
      rangos[q] = exacto ? 0 : uint32_t(std::clamp(int(suma / 16) - 8, 0, 240) >> 4);
    }
    for (int e = 0; e < 16; ++e) {
      const int gx = x0 + (e % 4) * 2, gy = y0 + (e / 4) * 2;
      if (exacto) {
        const int k = indice.at(im.at(gx, gy));
        cromas[e] = uint32_t(k * 32 + k);
        continue;
      }
      double su = 0, sv = 0;
      for (int k = 0; k < 4; ++k) {
        double Y, U, V;
        AYuv(im.at(gx + k % 2, gy + k / 2), Y, U, V);
        su += U, sv += V;
      }
      cromas[e] = uint32_t(std::clamp(int(su / 4 / 8), 0, 31) * 32 + std::clamp(int(sv / 4 / 8), 0, 31));
    }
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const uint16_t c = im.at(x0 + x, y0 + y);
        uint32_t l;
        if (exacto) {
          l = uint32_t(indice.at(c));
        } else {
          double Y, U, V;
          AYuv(c, Y, U, V);
          const int q = (y / 4) * 2 + x / 4;
          l = uint32_t(std::clamp(int(Y + 0.5) - int(rangos[q] * 16), 0, 15));
        }
        lumas[y] |= l << (28 - 4 * x);
      }
    w[0] = rangos[0] << 12 | rangos[1] << 8 | rangos[2] << 4 | rangos[3];
    // Sixteen 10-bit chroma values packed from the most significant bit of w1.
    std::vector<int> bits;
    for (uint32_t c : cromas)
      for (int b = 9; b >= 0; --b) bits.push_back(int(c >> b) & 1);
    for (int i = 0; i < 160; ++i) w[1 + i / 32] |= uint32_t(bits[size_t(i)]) << (31 - i % 32);
    for (int y = 0; y < 8; ++y) w[6 + y] = lumas[y];
    for (int i = 0; i < 14; ++i)
      for (int b = 0; b < 4; ++b) o[4 * i + b] = uint8_t(w[i] >> (8 * b));
  }

  std::vector<uint8_t> Registro(const Imagen& im, uint32_t zoom) const {
    const int cols = (im.w + 63) / 64, filas = (im.h + 63) / 64;
    std::vector<uint8_t> r;
    put_u32(r, zoom), put_u32(r, uint32_t(im.w)), put_u32(r, uint32_t(im.h)), put_u32(r, 0);
    for (int i = 0; i < cols * filas; ++i) r.push_back(uint8_t(i)), r.push_back(uint8_t(i >> 8));
    for (int cy = 0; cy < filas; ++cy)
      for (int cx = 0; cx < cols; ++cx) {
        std::vector<uint8_t> celda(3592, 0);
        for (int by = 0; by < 8; ++by)
          for (int bx = 0; bx < 8; ++bx) {
            const int x0 = cx * 64 + bx * 8, y0 = cy * 64 + by * 8;
            if (x0 >= im.w || y0 >= im.h) continue;  // a block wholly outside the picture is not stored
            celda[size_t(by)] |= uint8_t(0x80 >> bx);
            Bloque(im, x0, y0, &celda[8 + size_t(8 * by + bx) * 56]);
          }
        r.insert(r.end(), celda.begin(), celda.end());
      }
    return r;
  }
};

int cells(std::span<char*> args) {
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: veltatool cells STEM LEVELS VIEW0.ppm [VIEW1.ppm ...]\n");
    return 2;
  }
  const std::string stem = args[0];
  std::vector<uint32_t> niveles;
  std::stringstream ls(args[1]);
  for (std::string t; std::getline(ls, t, ',');) {
    const int z = std::atoi(t.c_str());
    if (z < 0 || z > 5 || t.empty()) {
      std::fprintf(stderr, "veltatool cells: bad level '%s'\n", t.c_str());
      return 2;
    }
    niveles.push_back(uint32_t(z));
  }
  std::vector<Imagen> vistas(args.size() - 2);
  for (size_t v = 0; v < vistas.size(); ++v)
    if (!LeePpm(args[v + 2], vistas[v])) {
      std::fprintf(stderr, "veltatool cells: %s is not a binary PPM of 8-bit channels\n", args[v + 2]);
      return 1;
    }
  std::vector<uint16_t> colores;
  for (const Imagen& im : vistas)
    for (uint16_t c : im.px)
      if (std::find(colores.begin(), colores.end(), c) == colores.end() && colores.size() <= 16) colores.push_back(c);
  Codificador cod;
  cod.Prepara(colores);
  if (!write_file((stem + ".YUV").c_str(), cod.desc)) return 1;
  for (size_t v = 0; v < vistas.size(); ++v)
    for (size_t n = 0; n < niveles.size(); ++n) {
      const std::string nombre = stem + "_V" + std::to_string(v) + "_N" + std::to_string(n) + ".CEL";
      if (!write_file(nombre.c_str(), cod.Registro(Reduce(vistas[v], niveles[n]), niveles[n]))) return 1;
    }
  std::printf("cells: %zu views, %zu levels, %s\n", vistas.size(), niveles.size(), cod.exacto ? "exact" : "approximate");
  return 0;
}

Registro registro("cells", "cells STEM LEVELS VIEW0.ppm [VIEW1.ppm ...] (background pictures cut into cells)", cells);

}  // namespace
}  // namespace veltatool
