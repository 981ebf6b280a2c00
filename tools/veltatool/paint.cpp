// veltatool paint SOURCE OUT.ppm: paints a picture from a text description, for the sample
// scenario's pre-drawn views (no outside tool needed to make them).
//   size WIDTH HEIGHT
//   fill R G B
//   rect X Y WIDTH HEIGHT R G B
//   poly R G B X1 Y1 X2 Y2 X3 Y3 ...     filled, even-odd, pixel centres tested
//   stripes X Y WIDTH HEIGHT STEP R G B   every other STEP-wide vertical band
//   camera ROTATION INCLINATION OFFX OFFY  the view's camera (degrees) for the world shapes below
//   ground X0 Y0 X1 Y1 R G B               a ground rectangle (height 0) seen through the camera
//   box X0 Y0 X1 Y1 Z0 Z1 R G B R2 G2 B2   an upright box: its outline in the second colour, its
//                                          top in the first
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "veltatool/Command.h"
#include "veltatool/proyeccion.h"
#include "veltatool/rle_grid.h"

namespace veltatool {
namespace {

struct Lienzo {
  int w = 0, h = 0;
  std::vector<uint8_t> rgb;
  void pon(int x, int y, const int c[3]) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    for (int k = 0; k < 3; ++k) rgb[size_t(y * w + x) * 3 + size_t(k)] = uint8_t(c[k]);
  }
};

int num(const SourceLine& l, size_t i) {
  if (i >= l.tokens.size()) throw std::runtime_error("line " + std::to_string(l.number) + ": missing number");
  return std::stoi(l.tokens[i]);
}

void Poligono(Lienzo& L, const std::vector<int>& p, const int c[3]) {
  const size_t n = p.size() / 2;
  for (int y = 0; y < L.h; ++y)
    for (int x = 0; x < L.w; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      bool dentro = false;
      for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = p[2 * i], yi = p[2 * i + 1], xj = p[2 * j], yj = p[2 * j + 1];
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) dentro = !dentro;
      }
      if (dentro) L.pon(x, y, c);
    }
}

void Convexo(Lienzo& L, const std::vector<Punto>& h, const int c[3]) {
  for (int y = 0; y < L.h; ++y)
    for (int x = 0; x < L.w; ++x)
      if (dentro(h, x + 0.5, y + 0.5)) L.pon(x, y, c);
}

int paint(std::span<char*> args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: veltatool paint SOURCE OUT.ppm\n");
    return 2;
  }
  std::vector<SourceLine> lineas;
  if (!read_source(args[0], lineas)) return 1;
  Lienzo L;
  CamaraVista cam;
  try {
    for (const SourceLine& l : lineas) {
      const std::string& op = l.tokens[0];
      if (op == "size") {
        L.w = num(l, 1), L.h = num(l, 2);
        if (L.w <= 0 || L.h <= 0 || L.w > 16384 || L.h > 16384) throw std::runtime_error("bad size");
        L.rgb.assign(size_t(L.w) * size_t(L.h) * 3, 0);
      } else if (op == "fill") {
        const int c[3] = {num(l, 1), num(l, 2), num(l, 3)};
        for (int y = 0; y < L.h; ++y)
          for (int x = 0; x < L.w; ++x) L.pon(x, y, c);
      } else if (op == "rect" || op == "stripes") {
        const int x0 = num(l, 1), y0 = num(l, 2), w = num(l, 3), h = num(l, 4);
        const int paso = op == "stripes" ? num(l, 5) : 0, b = op == "stripes" ? 6 : 5;
        const int c[3] = {num(l, size_t(b)), num(l, size_t(b + 1)), num(l, size_t(b + 2))};
        for (int y = y0; y < y0 + h; ++y)
          for (int x = x0; x < x0 + w; ++x)
            if (!paso || ((x - x0) / paso) % 2 == 0) L.pon(x, y, c);
      } else if (op == "camera") {
        cam = CamaraVista{double(num(l, 1)), double(num(l, 2)), double(num(l, 3)), double(num(l, 4))};
      } else if (op == "ground") {
        const int x0 = num(l, 1), y0 = num(l, 2), x1 = num(l, 3), y1 = num(l, 4);
        const int c[3] = {num(l, 5), num(l, 6), num(l, 7)};
        Convexo(L, envolvente({cam.proyecta(x0, y0, 0), cam.proyecta(x1, y0, 0), cam.proyecta(x1, y1, 0), cam.proyecta(x0, y1, 0)}), c);
      } else if (op == "box") {
        const double x0 = num(l, 1), y0 = num(l, 2), x1 = num(l, 3), y1 = num(l, 4), z0 = num(l, 5), z1 = num(l, 6);
        const int techo[3] = {num(l, 7), num(l, 8), num(l, 9)}, lado[3] = {num(l, 10), num(l, 11), num(l, 12)};
        std::vector<Punto> todo, arriba;
        for (double x : {x0, x1})
          for (double y : {y0, y1}) {
            todo.push_back(cam.proyecta(x, y, z0));
            todo.push_back(cam.proyecta(x, y, z1));
            arriba.push_back(cam.proyecta(x, y, z1));
          }
        Convexo(L, envolvente(todo), lado);
        Convexo(L, envolvente(arriba), techo);
      } else if (op == "poly") {
        const int c[3] = {num(l, 1), num(l, 2), num(l, 3)};
        std::vector<int> p;
        for (size_t i = 4; i < l.tokens.size(); ++i) p.push_back(num(l, i));
        if (p.size() < 6 || p.size() % 2) throw std::runtime_error("line " + std::to_string(l.number) + ": bad polygon");
        Poligono(L, p, c);
      } else {
        throw std::runtime_error("line " + std::to_string(l.number) + ": unknown '" + op + "'");
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "veltatool paint: %s: %s\n", args[0], e.what());
    return 1;
  }
  if (L.w == 0) {
    std::fprintf(stderr, "veltatool paint: %s: no size\n", args[0]);
    return 1;
  }
  return write_ppm(args[1], L.w, L.h, L.rgb) ? 0 : 1;
}

Registro registro("paint", "paint SOURCE OUT.ppm (a picture from a text description)", paint);

}  // namespace
}  // namespace veltatool
