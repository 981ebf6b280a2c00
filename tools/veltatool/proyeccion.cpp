/*
 * Projects world points onto the picture plane, wraps projected points in a convex outline and
 * tests picture points against it; dentro depends on the winding order envolvente produces.
 */
#include "veltatool/proyeccion.h"

#include <algorithm>
#include <cmath>

namespace veltatool {

// With rot 0 and inc 90 this looks straight down: (x, y, z) lands at (x + ox, oy - y) and height
// has practically no effect.
Punto CamaraVista::proyecta(double x, double y, double z) const {
  const double r = rot * M_PI / 180.0, i = inc * M_PI / 180.0;
  return {std::cos(r) * x + std::sin(r) * y + ox,
          std::sin(r) * std::sin(i) * x - std::cos(r) * std::sin(i) * y - std::cos(i) * z + oy};
}

std::vector<Punto> envolvente(std::vector<Punto> p) {
  std::sort(p.begin(), p.end(), [](const Punto& a, const Punto& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (p.size() < 3) return p;
  std::vector<Punto> h(2 * p.size());
  size_t k = 0;
  auto cruz = [](Punto o, Punto a, Punto b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  // Builds one chain left to right, then the other backwards; popping on <= 0 also drops collinear
  // and duplicate points.
  for (size_t i = 0; i < p.size(); h[k++] = p[i++])
    while (k >= 2 && cruz(h[k - 2], h[k - 1], p[i]) <= 0) --k;
  for (size_t i = p.size() - 1, t = k + 1; i > 0; h[k++] = p[--i])
    while (k >= t && cruz(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
  // The second chain ends on the starting point again, so the last one is cut.
  h.resize(k - 1);
  return h;
}

bool dentro(const std::vector<Punto>& h, double x, double y) {
  if (h.size() < 3) return false;
  for (size_t i = 0; i < h.size(); ++i) {
    const Punto a = h[i], b = h[(i + 1) % h.size()];
    if ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x) < 0) return false;
  }
  return true;
}

}  // namespace veltatool
