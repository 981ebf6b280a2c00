/*
 * Solves plane geometry for segments, rays, lines and circles: crossings, nearest points and
 * distances. Most crossing tests get a parameter t as a ratio of cross products, turn it into a
 * point on the first line, and then measure that point along the second line to get s. A zero
 * denominator means parallel input and is rejected before the division. The functions share no
 * state and hand results back through references or optional pointers.
 */
#include "Utils/Geometria.h"

#include <cmath>
#include <limits>
#include <utility>

#include "Base/MatematicaDet.h"

namespace {
constexpr float MAX_FLOAT = std::numeric_limits<float>::max();
// Both ends are included. A NaN fails both comparisons and so counts as outside.
bool EnUnidad(float t) { return t >= 0.0f && t <= 1.0f; }
}  // namespace

int32_t ResuelveCuadratica(float a, float b, float c, float& r1, float& r2) {
  const float d = b * b - 4.0f * a * c;
  if (d < 0.0f) return 0;
  if (d == 0.0f) {
    // Double root, -b / 2a. Each guard checks that the quotient fits in a float before dividing;
    // for a large divisor the product becomes infinity and the guard still passes. With a = b = 0
    // both guards fail and the answer is 0 roots.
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
  // The sign is chosen so that b and s add in magnitude and no digits cancel. For a = 1, b = -5, c
  // = 6: d = 1, s = 1, q = (1 + 5) / 2 = 3, so the roots are 3 / 1 = 3 and 6 / 3 = 2, swapped into
  // 2, 3.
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
  // The linear case ends here, because a = 0 makes bRaizA false. For 2x - 4 = 0: s = 2, q = -(2 +
  // 2) / 2 = -2, and c / q = 2.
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
  // Putting p + t d into the circle equation gives a quadratic in t. For p = (-2, 0), d = (4, 0),
  // a centre at the origin and radio2 = 1: a = 16, b = -16, c = 3, with roots 0.25 and 0.75.
  const float a = d.x * d.x + d.y * d.y;
  const float b = 2.0f * (d.x * hx + d.y * hy);
  const float c = hx * hx + hy * hy - radio2;
  const int32_t raices = ResuelveCuadratica(a, b, c, t1, t2);
  if (raices == 1) return EnUnidad(t1) ? 1 : 0;
  // An answer of 1 does not say which output is in range: roots -1 and 0.5 give 1, and the hit is
  // t2.
  if (raices == 2) return (EnUnidad(t1) ? 1 : 0) + (EnUnidad(t2) ? 1 : 0);
  return 0;
}

bool CorteSegmentos2D(const TVector2& a0, const TVector2& a1, const TVector2& b0, const TVector2& b1, float& u,
                      float& t, TVector2* pPunto) {
  const double ax = double(a1.x) - a0.x, ay = double(a1.y) - a0.y;
  const double bx = double(b1.x) - b0.x, by = double(b1.y) - b0.y;
  // Cramer's rule on a0 + u a = b0 + t b. For a from (0, 0) to (4, 0) and b from (1, -1) to (1,
  // 1): det = 8, u = 2 / 8 = 0.25, t = 4 / 8 = 0.5, and the point is (1, 0).
  const double det = ax * by - ay * bx;
  if (det == 0.0) return false;
  const double cx = double(b0.x) - a0.x, cy = double(b0.y) - a0.y;
  const double du = (cx * by - cy * bx) / det, dt = (cx * ay - cy * ax) / det;
  // A tiny det can push the quotients to infinity; this is tested before any output is written, so
  // they stay untouched as for parallel lines.
  if (!std::isfinite(du) || !std::isfinite(dt)) return false;
  u = float(du), t = float(dt);
  if (pPunto) *pPunto = {float(a0.x + du * ax), float(a0.y + du * ay)};
  return EnUnidad(u) && EnUnidad(t);
}

namespace {
// Signed side of q relative to the line a-b (positive to the left).
float Giro(const TVector2& a, const TVector2& b, const TVector2& q) {
  return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
}
// Bounding box test. It means "on the segment" only for a q already known to be collinear with a
// and b.
bool EnCaja(const TVector2& a, const TVector2& b, const TVector2& q) {
  return std::fmin(a.x, b.x) <= q.x && q.x <= std::fmax(a.x, b.x) && std::fmin(a.y, b.y) <= q.y &&
         q.y <= std::fmax(a.y, b.y);
}
// The parameter of p along the line through c with direction d, by d's larger component.
float ParametroEnRecta(const TVector2& p, const TVector2& c, const TVector2& d) {
  // Dividing by the larger component keeps axis-parallel directions from dividing by zero. The
  // callers have already rejected a zero d as parallel.
  return std::fabs(d.y) >= std::fabs(d.x) ? (p.y - c.y) / d.y : (p.x - c.x) / d.x;
}
TVector2 Punto(const TVector2& a, const TVector2& b, float t) { return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}; }
// The parameter t of segment a-b where the line through c along d crosses it; false when parallel.
bool ParametroSegmentoRecta(const TVector2& a, const TVector2& b, const TVector2& c, const TVector2& d, float& t) {
  const float e = (b.x - a.x) * d.y - (b.y - a.y) * d.x;
  if (e == 0.0f) return false;
  t = (d.y * (c.x - a.x) + d.x * (a.y - c.y)) / e;
  return true;
}
// The parameter along a-b of the crossing with line c-d; false when parallel.
bool ParametroRectas(const TVector2& a, const TVector2& b, const TVector2& c, const TVector2& d, float& t) {
  const TVector2 ab{b.x - a.x, b.y - a.y}, cd{d.x - c.x, d.y - c.y};
  // The same ratio as in ParametroSegmentoRecta, but d is an end point here, so the direction must
  // be formed first. Passing a direction as d would give a wrong crossing.
  const float den = cd.y * ab.x - cd.x * ab.y;
  if (den == 0.0f) return false;
  t = ((a.y - c.y) * cd.x + (c.x - a.x) * cd.y) / den;
  return true;
}
void Escribe(float* p, float v) {
  if (p) *p = v;
}
}  // namespace

bool SegmentosSeTocan(const TVector2& a, const TVector2& b, const TVector2& c, const TVector2& d) {
  // A proper crossing needs a and b strictly on opposite sides of c-d, and c and d strictly on
  // opposite sides of a-b.
  const float d1 = Giro(c, d, a), d2 = Giro(c, d, b), d3 = Giro(a, b, c), d4 = Giro(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  // A zero turn puts that end on the other segment's line, and the box test then decides whether
  // it lies within the segment. This covers touching ends and collinear overlap.
  return (d1 == 0 && EnCaja(c, d, a)) || (d2 == 0 && EnCaja(c, d, b)) || (d3 == 0 && EnCaja(a, b, c)) ||
         (d4 == 0 && EnCaja(a, b, d));
}

bool InterseccionRectas2D(const TVector2& a, const TVector2& b, const TVector2& c, const TVector2& d, TVector2* pP,
                          float* pT, float* pS) {
  float t;
  // Unlike in the other crossing tests pP is required, since s is measured from the point stored
  // there.
  if (!pP || !ParametroRectas(a, b, c, d, t)) return false;
  *pP = Punto(a, b, t);
  Escribe(pT, t);
  Escribe(pS, ParametroEnRecta(*pP, c, {d.x - c.x, d.y - c.y}));
  return true;
}

bool InterseccionSegmentoRayo2D(const TVector2& a, const TVector2& b, const TVector2& c, const TVector2& d,
                                TVector2* pP) {
  float t;
  if (!ParametroSegmentoRecta(a, b, c, d, t) || !EnUnidad(t)) return false;
  const TVector2 p = Punto(a, b, t);
  // A negative parameter puts the crossing behind the ray's origin c.
  if (ParametroEnRecta(p, c, d) < 0.0f) return false;
  if (pP) *pP = p;
  return true;
}

bool InterseccionSegmentos2D(const TVector2& a, const TVector2& b, const TVector2& c, const TVector2& d, TVector2* pP,
                             float* pT, float* pS) {
  float t;
  if (!ParametroSegmentoRecta(a, b, c, d, t)) return false;
  Escribe(pT, t);
  if (!EnUnidad(t)) return false;
  const TVector2 p = Punto(a, b, t);
  // s is handed out without a range test, because the second operand is a whole line; a caller
  // that needs a segment must check it.
  Escribe(pS, ParametroEnRecta(p, c, d));
  if (pP) *pP = p;
  return true;
}

bool InterseccionRayoRecta2D(const TVector2& a, const TVector2& da, const TVector2& c, const TVector2& dc,
                             TVector2* pP, float* pT, float* pS) {
  const float den = da.x * dc.y - da.y * dc.x;
  if (den == 0.0f) return false;
  // The formula of ParametroSegmentoRecta with da in place of b - a. Only t < 0 is refused, as a
  // ray has no far end.
  const float t = (dc.y * (c.x - a.x) + dc.x * (a.y - c.y)) / den;
  Escribe(pT, t);
  if (t < 0.0f) return false;
  const TVector2 p{a.x + t * da.x, a.y + t * da.y};
  Escribe(pS, ParametroEnRecta(p, c, dc));
  if (pP) *pP = p;
  return true;
}

bool CruceSegmentos2D(const TVector2& a, const TVector2& b, const TVector2& c, const TVector2& d, TVector2* pP,
                      float* pT, float* pS) {
  float t;
  if (!ParametroRectas(a, b, c, d, t) || !EnUnidad(t)) return false;
  const TVector2 p = Punto(a, b, t);
  if (pP) *pP = p;
  Escribe(pT, t);
  const float s = ParametroEnRecta(p, c, {d.x - c.x, d.y - c.y});
  Escribe(pS, s);
  return EnUnidad(s);
}

void PuntoMasCercanoEnSegmento(const TVector2* p, const TVector2* a, const TVector2* b, TVector2* q,
                               float fDesplazamiento, float* pT) {
  if (!p || !a || !b || !q) return;
  const float dx = b->x - a->x, dy = b->y - a->y;
  const float dd = dx * dx + dy * dy;
  // There is no direction to project on or offset from, so pT is not written and fDesplazamiento
  // is ignored.
  if (dd == 0.0f) {
    *q = *p;
    return;
  }
  float t = ((p->x - a->x) * dx + (p->y - a->y) * dy) / dd;
  // For a = (0, 0), b = (10, 0), p = (12, 3): t = 1.2 is clamped to 1 and q = (10, 0). An offset
  // of 2 then moves q along the left normal (0, 1) to (10, 2).
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  *q = {a->x + t * dx, a->y + t * dy};
  Escribe(pT, t);
  if (fDesplazamiento > 0.0f) {
    const float l = std::sqrt(dd);
    q->x += -dy / l * fDesplazamiento;
    q->y += dx / l * fDesplazamiento;
  }
}

void PuntoMasCercanoEnSegmentoPos(const TVector3* pPos, const TVector2* a, const TVector2* b, TVector2* q,
                                  float fDesplazamiento, float* pT) {
  if (!pPos) return;
  const TVector2 p{pPos->x, pPos->y};
  PuntoMasCercanoEnSegmento(&p, a, b, q, fDesplazamiento, pT);
}

float DistanciaPuntoSegmento(const TVector2& a, const TVector2& b, const TVector2& p, TVector2* pMasCercano,
                             uint8_t* pEnExtremo) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float dd = dx * dx + dy * dy;
  if (dd == 0.0f) return 0.0f;
  const float t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / dd;
  if (EnUnidad(t)) {
    if (pMasCercano) *pMasCercano = {a.x + t * dx, a.y + t * dy};
    if (pEnExtremo) *pEnExtremo = 0;
    // The cross product is the area of the parallelogram on a-b and a-p; divided by the base
    // length it gives the height. For a = (0, 0), b = (4, 0), p = (1, 3): 12 / 4 = 3.
    return std::fabs(dx * (p.y - a.y) - dy * (p.x - a.x)) / std::sqrt(dd);
  }
  if (pMasCercano) *pMasCercano = t < 0.0f ? a : b;
  if (pEnExtremo) *pEnExtremo = 1;
  return std::fmin(Distancia2D(p, a), Distancia2D(p, b));
}

bool SegmentoEnRadio(const TVector2& a, const TVector2& b, const TVector2& p, float r, float* pDistancia) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float dd = dx * dx + dy * dy;
  if (dd == 0.0f) {
    Escribe(pDistancia, 0.0f);
    return true;
  }
  const float h = std::fabs(dx * (p.y - a.y) - dy * (p.x - a.x)) / std::sqrt(dd);
  Escribe(pDistancia, h);
  // The distance to the infinite line is never more than that to the segment, so h > r settles it
  // without looking at the ends. pDistancia then holds the line distance, not the segment
  // distance.
  if (h > r) return false;
  const float t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / dd;
  if (EnUnidad(t)) return true;
  const float da = Distancia2D(p, a), db = Distancia2D(p, b);
  Escribe(pDistancia, std::fmin(da, db));
  return da < r || db < r;
}

float DistanciaCuadradoPuntoRecta(const TVector2& a, const TVector2& b, const TVector2& p, TVector2* pPie) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float dd = dx * dx + dy * dy;
  if (dd == 0.0f) return 0.0f;
  // t is not clamped, so the foot may lie beyond a or b.
  const float t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / dd;
  const TVector2 f{a.x + t * dx, a.y + t * dy};
  if (pPie) *pPie = f;
  return DistanciaCuadrado2D(p, f);
}

float DistanciaPuntoRecta(const TVector2& a, const TVector2& b, const TVector2& p, TVector2* pPie) {
  return std::sqrt(DistanciaCuadradoPuntoRecta(a, b, p, pPie));
}

float DistanciaCuadrado2D(const TVector2& a, const TVector2& b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  return dx * dx + dy * dy;
}

float Distancia2D(const TVector2& a, const TVector2& b) { return std::sqrt(DistanciaCuadrado2D(a, b)); }

void DesplazaPolar(const TVector2& o, float r1, uint32_t aAngulo, TVector2* pQ, float r2) {
  if (!pQ) return;
  const TVector2 u = det::heading_vector(aAngulo);
  *pQ = {o.x + (r1 + r2) * u.x, o.y + (r1 + r2) * u.y};
}
