#include "Utils/Geometria.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {
constexpr float MAX_FLOAT = std::numeric_limits<float>::max();
bool EnUnidad(float t) { return t >= 0.0f && t <= 1.0f; }
}  // namespace

int32_t ResuelveCuadratica(float a, float b, float c, float& r1, float& r2) {
  const float d = b * b - 4.0f * a * c;
  if (d < 0.0f) return 0;
  if (d == 0.0f) {
    if (std::fabs(b / 2.0f) < std::fabs(a * MAX_FLOAT)) {
      r1 = r2 = -b / 2.0f / a;
      return 1;
    }
    if (std::fabs(2.0f * c) < std::fabs(b * MAX_FLOAT)) {
      r1 = r2 = -2.0f * c / b;
      return 1;
    }
    return 0;
  }
  const float s = std::sqrt(d);
  const float q = b < 0.0f ? (s - b) / 2.0f : -(b + s) / 2.0f;
  const bool bRaizA = std::fabs(q) < std::fabs(a * MAX_FLOAT);
  const bool bRaizB = std::fabs(c) < std::fabs(q * MAX_FLOAT);
  if (bRaizA && bRaizB) {
    r1 = q / a;
    r2 = c / q;
    if (r2 < r1) std::swap(r1, r2);
    return 2;
  }
  if (bRaizA) {
    r1 = r2 = q / a;
    return 1;
  }
  if (bRaizB) {
    r1 = r2 = c / q;
    return 1;
  }
  return 0;
}

int32_t InterseccionSegmentoCirculo(const TVector2& p, const TVector2& d, const TVector2& centro, float radio2,
                                    float& t1, float& t2) {
  const float hx = p.x - centro.x;
  const float hy = p.y - centro.y;
  const float a = d.x * d.x + d.y * d.y;
  const float b = 2.0f * (d.x * hx + d.y * hy);
  const float c = hx * hx + hy * hy - radio2;
  const int32_t raices = ResuelveCuadratica(a, b, c, t1, t2);
  if (raices == 1) return EnUnidad(t1) ? 1 : 0;
  if (raices == 2) return (EnUnidad(t1) ? 1 : 0) + (EnUnidad(t2) ? 1 : 0);
  return 0;
}

bool InterseccionSegmentos2D(const TVector2& a0, const TVector2& a1, const TVector2& b0, const TVector2& b1, float& u,
                             float& t, TVector2* pPunto) {
  const double ax = double(a1.x) - a0.x, ay = double(a1.y) - a0.y;
  const double bx = double(b1.x) - b0.x, by = double(b1.y) - b0.y;
  const double det = ax * by - ay * bx;
  if (det == 0.0) return false;
  const double cx = double(b0.x) - a0.x, cy = double(b0.y) - a0.y;
  const double du = (cx * by - cy * bx) / det, dt = (cx * ay - cy * ax) / det;
  if (!std::isfinite(du) || !std::isfinite(dt)) return false;
  u = float(du), t = float(dt);
  if (pPunto) *pPunto = {float(a0.x + du * ax), float(a0.y + du * ay)};
  return EnUnidad(u) && EnUnidad(t);
}
