#pragma once
// Polygon fixtures: random convex polygons, the coverage reference, a scriptable mask and a
// background painter whose pixels are a known function of the background position.
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "Base/Vectores.h"
#include "EngineGrafico/Grafico.h"
#include "FuenteMascaraPrueba.h"
#include "EngineGrafico/RenderEscena.h"

namespace prueba {

using Poligono = std::vector<TVector2>;

// Convex hull of random points on a quarter-pixel grid inside [x0, x1] × [y0, y1], in the winding
// that draws (the edge after the top vertex is the left one). Collinear points are dropped.
inline Poligono PoligonoConvexo(std::mt19937& rng, float x0, float y0, float x1, float y1, int puntos) {
  std::uniform_int_distribution<int> dx(0, int((x1 - x0) * 4)), dy(0, int((y1 - y0) * 4));
  std::vector<std::pair<float, float>> p;
  for (int i = 0; i < puntos; ++i) p.emplace_back(x0 + dx(rng) / 4.0f, y0 + dy(rng) / 4.0f);
  std::sort(p.begin(), p.end());
  p.erase(std::unique(p.begin(), p.end()), p.end());
  if (p.size() < 3) return {};
  const auto cruz = [](auto o, auto a, auto b) {
    return double(a.first - o.first) * (b.second - o.second) - double(a.second - o.second) * (b.first - o.first);
  };
  std::vector<std::pair<float, float>> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cruz(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cruz(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  h.resize(k - 1);
  if (h.size() < 3 || h.size() > 32) return {};
  Poligono r;
  for (auto& q : h) r.push_back(TVector2{q.first, q.second});
  double area = 0;
  for (size_t i = 0; i < r.size(); ++i) {
    const auto& a = r[i];
    const auto& b = r[(i + 1) % r.size()];
    area += double(a.x) * b.y - double(b.x) * a.y;
  }
  if (area > 0) std::reverse(r.begin(), r.end());
  return r;
}

// Reference coverage, in double: pixel (i, y) is covered when the polygon's span on the line
// Y = y + 1 runs [xl, xr) with ceil(xl) − 1 <= i < ceil(xr) − 1; rows from floor(min y) to
// floor(max y) excluded; nothing when the rounded box has no width or height. Clipped to w × h.
inline std::vector<uint8_t> Cobertura(const Poligono& p, int w, int h) {
  std::vector<uint8_t> c(size_t(w) * h, 0);
  int minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
  for (auto& q : p) {
    minX = std::min(minX, int(std::floor(q.x))), maxX = std::max(maxX, int(std::floor(q.x)));
    minY = std::min(minY, int(std::floor(q.y))), maxY = std::max(maxY, int(std::floor(q.y)));
  }
  if (maxX == minX || maxY == minY) return c;
  for (int y = std::max(minY, 0); y < std::min(maxY, h); ++y) {
    const double Y = y + 1.0;
    double xl = 1e30, xr = -1e30;
    for (size_t i = 0; i < p.size(); ++i) {
      const TVector2 a = p[i], b = p[(i + 1) % p.size()];
      if (a.y == b.y || Y < std::min(a.y, b.y) || Y > std::max(a.y, b.y)) continue;
      const double x = a.x + (Y - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y);
      xl = std::min(xl, x), xr = std::max(xr, x);
    }
    if (xl > xr) continue;
    for (int i = std::max(int(std::ceil(xl)) - 1, 0); i < std::min(int(std::ceil(xr)) - 1, w); ++i)
      c[size_t(y) * w + i] = 1;
  }
  return c;
}

// Mask codes as a function of the mask position; rows where vacia(row) is true write nothing.
struct MascaraPrueba : FuenteMascaraPrueba {
  int (*codigo)(int fila, int col) = [](int f, int c) { return int(unsigned(f * 7 + c * 13 + (f * c) % 5) % 3); };
  bool (*vacia)(int fila) = [](int f) { return ((f % 7) + 7) % 7 == 3; };
  int llamadas = 0;
  int32_t DibujaFila(int32_t fila, int32_t col, int32_t cuenta, uint8_t* buffer, int32_t) override {
    ++llamadas;
    if (vacia(fila)) return 1;
    for (int k = 0; k < cuenta; ++k) buffer[k] = uint8_t(codigo(fila, col + k));
    return 0;
  }
};

// Background pixel of background position (x, y).
inline uint16_t PixelFondo(int x, int y) { return uint16_t((x * 2654435761u) ^ (y * 40503u) ^ (x * y)); }

struct PintorPrueba : GERenderEscena {
  bool cargado = true;
  bool FondoCargado() const override { return cargado; }
  int llamadas = 0;
  int x = 0, y = 0, w = 0, h = 0;
  float fx = 0, fy = 0;
  uint32_t escala = 0;
  void CopiaFondo(GEBitmap* b, int32_t px, int32_t py, int32_t pw, int32_t ph, int32_t) override {
    ++llamadas, x = px, y = py, w = pw, h = ph;
    for (int j = 0; j < ph; ++j)
      for (int i = 0; i < pw; ++i) Pixel(b, i, j) = PixelFondo(px + i, py + j);
  }
  void CopiaFondoEscalado(GEBitmap* b, float px, float py, int32_t pw, int32_t ph, uint32_t e) override {
    ++llamadas, fx = px, fy = py, w = pw, h = ph, escala = e;
    for (int j = 0; j < ph; ++j)
      for (int i = 0; i < pw; ++i) Pixel(b, i, j) = 0x7BEF;
  }
  static uint16_t& Pixel(GEBitmap* b, int i, int j) {
    return reinterpret_cast<uint16_t*>(b->m_pPixeles + b->m_pFilas[j])[i];
  }
};

}  // namespace prueba
