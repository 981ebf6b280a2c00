// Limits of a 3D view (limit rectangle, anchor, pivot) and of a contour view.
#include "Juego/GestorVentanas/Ventanas/LimitesVista.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "Base/Poligono2D.h"

namespace limites3d {
namespace {

TPunto2F Visible(const TEntrada& e, float z) { return {float(e.w) / z, float(e.h) / z}; }

// Origin that centres the view on the pivot when the camera can turn, and on the limit rectangle
// otherwise, where integer halves make a width of 101 count 50.
TPunto2F Ancla(const TEntrada& e, TPunto2F v) {
  if (e.bPuedeGirar) return {e.vPivote.x - v.x / 2, e.vPivote.y - v.y / 2};
  return {float(e.q.x) - v.x / 2 + float(e.q.ancho / 2), float(e.q.y) - v.y / 2 + float(e.q.alto / 2)};
}

// One axis of the centring rule: s the wanted origin, v the visible size, a the anchor origin.
float EjeCentra(float s, float v, float a, int32_t q0, int32_t qs) {
  const float r = float(q0) + float(qs), ar = a + v;
  // Limits larger than the view clamp the origin, and the anchor can widen the range. With q0 0,
  // qs 1000, v 400 and a 300, a wanted -50 gives 0 and a wanted 700 gives 600.
  if (float(qs) > v) {
    float x = std::max(s, std::min(float(q0), a));
    if (s + v > std::max(r, ar)) x = std::max(r, ar) - v;
    return x;
  }
  // The limits fit in the view, so what counts is which of their two edges the anchored view
  // shows. With both in sight the origin is fixed at the anchor, whatever s asks.
  const bool izq = a <= float(q0) && float(q0) <= ar, der = a <= r && r <= ar;
  if (izq && der) return a;
  if (der) return s < a ? float(q0) : a;
  return s <= a ? a : r - v;
}

// One axis of the scroll rule.
float EjeDesplaza(float x, float d, float v, float a, int32_t q0, int32_t qs) {
  if (d == 0) return x;
  const float c = x + d, r = float(q0) + float(qs), ar = a + v;
  if (float(qs) > v) {
    if (d < 0) {
      // A view already past the limit stays where it is instead of jumping back; otherwise the
      // step is cut at the limit. Positive d mirrors this.
      const float lo = std::min(a, float(q0));
      if (x < lo) return x;
      return c < lo ? lo : c;
    }
    const float hi = std::max(ar, r);
    if (hi < x + v) return x;
    return hi < x + v + d ? hi - v : c;
  }
  const bool inL = x <= float(q0) && float(q0) <= x + v, inR = x <= r && r <= x + v;
  if (inL && inR) {
    if (x == a || (d > 0) == (x > a)) return x;  // at the anchor, or moving away from it
    // A step that would cross the anchor ends on it: from x 0 with a 50, a d of 80 gives 50 and a
    // d of 20 gives 20.
    return (d > 0) == (c > a) ? a : c;
  }
  // With only the near edge in sight, moving left stops at the anchor, or does nothing when the
  // view is already left of it.
  if (inL && d < 0) {
    if (a > x) return x;
    return c < a ? a : c;
  }
  if (inR && d > 0) {
    if (a < x) return x;
    return c > a ? a : c;
  }
  return c;
}

TPunto2F EnCirculo(TPunto2F o, TPunto2F c, float r) {
  const float dx = o.x - c.x, dy = o.y - c.y, l = std::sqrt(dx * dx + dy * dy);
  if (l > r && l > 0) return {c.x + dx * r / l, c.y + dy * r / l};
  return o;
}

}  // namespace

float ZoomMinimo(const TEntrada& e, float z) {
  if (z >= 1.0f || e.q.ancho <= 0 || e.q.alto <= 0) return z;
  // The smaller ratio is the zoom at which the whole rectangle just fits: 800 x 600 pixels over
  // 2000 x 2000 units give 0.4 and 0.3, so a zoom of 0.1 becomes 0.3.
  z = std::max(z, std::min(float(e.w) / float(e.q.ancho), float(e.h) / float(e.q.alto)));
  return std::min(z, 1.0f);
}

TPunto2F Centra(const TEntrada& e, TPunto2F p, float& z) {
  z = ZoomMinimo(e, z);
  const TPunto2F v = Visible(e, z), a = Ancla(e, v);
  return {EjeCentra(p.x - v.x / 2, v.x, a.x, e.q.x, e.q.ancho), EjeCentra(p.y - v.y / 2, v.y, a.y, e.q.y, e.q.alto)};
}

TPunto2F Desplaza(const TEntrada& e, TPunto2F d) {
  const TPunto2F v = Visible(e, e.fZoom), a = Ancla(e, v);
  TPunto2F o{EjeDesplaza(e.x, d.x, v.x, a.x, e.q.x, e.q.ancho), EjeDesplaza(e.y, d.y, v.y, a.y, e.q.y, e.q.alto)};
  // The circle is applied last, so it can still move the origin the axis rules gave.
  if (e.iTipoPivote == 2) o = EnCirculo(o, {e.vPivote.x - v.x / 2, e.vPivote.y - v.y / 2}, e.fZoom * e.fRadio);
  return o;
}

TPunto2F Zoom(const TEntrada& e, TPunto2F p, float& z) {
  z = ZoomMinimo(e, z);
  const float z0 = e.fZoom;
  if (z == z0) return {e.x, e.y};
  const TPunto2F v = Visible(e, z), s{p.x - v.x / 2, p.y - v.y / 2};
  if (e.iTipoPivote == 1) {
    // Zooming in centres p directly; the test for 1.0 keeps the divisor below from being zero.
    if (z >= z0 || z0 == 1.0f) return s;
    // Zooming out drifts towards the pivot, so that a zoom out to 1.0 ends with it centred.
    const float f = std::clamp((z0 - z) / (z0 - 1.0f), 0.0f, 1.0f);
    // From z0 2, a zoom of 1.5 gives f 0.5 and one of 1.0 gives 1; a z0 under 1 gives 0. The drift
    // is made as a scroll from the new origin and zoom, so the axis limits apply to it.
    TEntrada t = e;
    t.x = s.x, t.y = s.y, t.fZoom = z;
    return Desplaza(t, {(e.vPivote.x - p.x) * f, (e.vPivote.y - p.y) * f});
  }
  if (e.iTipoPivote == 2) return EnCirculo(s, {e.vPivote.x - v.x / 2, e.vPivote.y - v.y / 2}, z0 * e.fRadio);
  return s;
}

}  // namespace limites3d

namespace contorno {
namespace {

// Gap in camera units left beyond an edge or vertex after a push, so that the result does not lie
// exactly on it.
constexpr float kHolgura = 0.1f;

// A view rectangle with its corners in turning order: side s starts at c[s], so sides 0 to 3 lie
// on y0, x1, y1 and x0. Muesca picks the push direction from that number.
struct Rect4 {
  TVector2 c[4];
  float x0, y0, x1, y1;
};

Rect4 Rect(float x, float y, float vx, float vy) {
  return {{{x, y}, {x + vx, y}, {x + vx, y + vy}, {x, y + vy}}, x, y, x + vx, y + vy};
}

bool Dentro(const CPoligono2D& c, const TVector2& p) { return c.PuntoDentro(p); }

bool EnRect(const Rect4& r, const TVector2& p) { return p.x > r.x0 && p.x < r.x1 && p.y > r.y0 && p.y < r.y1; }

bool VerticeEnRect(const CPoligono2D& c, const Rect4& r) {
  for (uint32_t i = 0; i < c.GetNumPuntos(); ++i)
    if (EnRect(r, c[i])) return true;
  return false;
}

int32_t Dentros(const CPoligono2D& c, const Rect4& r, bool dentro[4]) {
  int32_t n = 0;
  for (int32_t i = 0; i < 4; ++i) n += (dentro[i] = Dentro(c, r.c[i])) ? 1 : 0;
  return n;
}

float Cruz(TVector2 a, TVector2 b) { return a.x * b.y - a.y * b.x; }
TVector2 Resta(TVector2 a, TVector2 b) { return {a.x - b.x, a.y - b.y}; }
float Largo(TVector2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }

// Parameters of the proper crossing of p0p1 and q0q1 (both strictly inside (0, 1)).
bool Cruce(TVector2 p0, TVector2 p1, TVector2 q0, TVector2 q1, float& t, float& u, bool bPropio) {
  // Solves p0 + t r = q0 + u s: (0, 0) to (10, 0) against (4, -2) to (4, 2) gives t 0.4 and u 0.5.
  // Parallel or zero-length segments count as not crossing. Without bPropio, touching at an end
  // counts too.
  const TVector2 r = Resta(p1, p0), s = Resta(q1, q0);
  const float den = Cruz(r, s);
  if (den == 0) return false;
  const TVector2 qp = Resta(q0, p0);
  t = Cruz(qp, s) / den;
  u = Cruz(qp, r) / den;
  if (bPropio) return t > 0 && t < 1 && u > 0 && u < 1;
  return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

// The first contour edge crossed by the segment a -> b and the parameter along the segment.
int32_t PrimerCruce(const CPoligono2D& c, TVector2 a, TVector2 b, float& tCruce) {
  // First means lowest edge index, not nearest to a; tCruce is written only when an edge is found.
  const uint32_t n = c.GetNumPuntos();
  for (uint32_t i = 0; i < n; ++i) {
    float t, u;
    if (Cruce(a, b, c[i], c[(i + 1) % n], t, u, false)) {
      tCruce = t;
      return int32_t(i);
    }
  }
  return -1;
}

// The crossing of a -> b with the contour nearest a; false when none.
bool CruceMasCercano(const CPoligono2D& c, TVector2 a, TVector2 b, float& tMin) {
  const uint32_t n = c.GetNumPuntos();
  bool hay = false;
  tMin = FLT_MAX;
  for (uint32_t i = 0; i < n; ++i) {
    float t, u;
    if (Cruce(a, b, c[i], c[(i + 1) % n], t, u, false) && t < tMin) tMin = t, hay = true;
  }
  return hay;
}

// Push that takes the view off contour vertices poking into it. A contour edge that properly
// crosses a side leads to a run of vertices inside the view, and the deepest of them sets the push
// away from that side.
void Muesca(const CPoligono2D& c, const Rect4& r, float& dx, float& dy) {
  const uint32_t n = c.GetNumPuntos();
  dx = dy = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const TVector2 a = c[i], b = c[(i + 1) % n];
    for (int32_t s = 0; s < 4; ++s) {
      float t, u;
      if (!Cruce(a, b, r.c[s], r.c[(s + 1) % 4], t, u, true)) continue;
      uint32_t k = EnRect(r, a) ? i : (i + 1) % n;
      bool fin = false;
      for (uint32_t paso = 0; paso < n && EnRect(r, c[k]); ++paso) {
        const TVector2 v = c[k];
        // With y0 100 and a vertex at 103, dy becomes 3.1, which leaves the vertex just outside.
        if (s == 0) dy = std::max(dy, v.y - r.y0 + kHolgura);
        if (s == 1) dx = std::min(dx, v.x - r.x1 - kHolgura);
        if (s == 2) dy = std::min(dy, v.y - r.y1 - kHolgura);
        if (s == 3) dx = std::max(dx, v.x - r.x0 + kHolgura);
        if (++k == n) k = 0, fin = true;
      }
      // The walk wrapped past the last vertex, so the vertices the outer loop had still to reach
      // have been visited.
      if (fin) return;
      break;
    }
  }
}

// The push of an outside corner q that was at q0.
TVector2 EmpujeEsquina(const CPoligono2D& c, TVector2 q0, TVector2 q) {
  const uint32_t n = c.GetNumPuntos();
  float tc;
  int32_t j = PrimerCruce(c, q0, q, tc);
  if (j >= 0) {
    // Slides to the neighbouring edge until the perpendicular from q falls within the edge, in n
    // tries at most. A zero-length edge takes t 0.5 and ends the search.
    for (uint32_t intento = 0; intento < n; ++intento) {
      const TVector2 a = c[uint32_t(j)], b = c[(uint32_t(j) + 1) % n], ab = Resta(b, a);
      const float l2 = ab.x * ab.x + ab.y * ab.y;
      const float t = l2 > 0 ? ((q.x - a.x) * ab.x + (q.y - a.y) * ab.y) / l2 : 0.5f;
      if (t < 0) j = int32_t((uint32_t(j) + n - 1) % n);
      else if (t > 1) j = int32_t((uint32_t(j) + 1) % n);
      else break;
    }
    const TVector2 a = c[uint32_t(j)], b = c[(uint32_t(j) + 1) % n], ab = Resta(b, a);
    const float l = Largo(ab);
    if (l > 0) {
      TVector2 nrm{-ab.y / l, ab.x / l};
      // Towards the side where the corner came from.
      if (nrm.x * (q0.x - a.x) + nrm.y * (q0.y - a.y) < 0) nrm = {-nrm.x, -nrm.y};
      // For an edge on y 0, with q0 at y 2 and q at y -3, the distance is 3 and the push is 3.1
      // towards q0.
      const float dist = std::fabs(nrm.x * (q.x - a.x) + nrm.y * (q.y - a.y));
      return {nrm.x * (dist + kHolgura), nrm.y * (dist + kHolgura)};
    }
  }
  // The vertex nearest the path.
  float mejor = FLT_MAX;
  // Reached when the path crosses no edge or the edge found has no length: the corner goes 0.1
  // past the vertex.
  TVector2 v = q;
  const TVector2 d = Resta(q, q0);
  const float l2 = d.x * d.x + d.y * d.y;
  for (uint32_t i = 0; i < n; ++i) {
    const float t = l2 > 0 ? std::clamp(((c[i].x - q0.x) * d.x + (c[i].y - q0.y) * d.y) / l2, 0.0f, 1.0f) : 0;
    const TVector2 pr{q0.x + d.x * t - c[i].x, q0.y + d.y * t - c[i].y};
    const float dist = Largo(pr);
    if (dist < mejor) mejor = dist, v = c[i];
  }
  const TVector2 hacia = Resta(v, q);
  const float l = Largo(hacia);
  if (l == 0) return {0, 0};
  return {hacia.x / l * (l + kHolgura), hacia.y / l * (l + kHolgura)};
}

bool CuatroDentro(const CPoligono2D& c, float x, float y, float vx, float vy) {
  bool d[4];
  return Dentros(c, Rect(x, y, vx, vy), d) == 4;
}

// Bounding-box recentring of the attempted view at (x, y); the recentred origin out.
bool Recentra(const CPoligono2D& c, float x, float y, float vx, float vy, float& sx, float& sy) {
  float mnx = FLT_MAX, mny = FLT_MAX, mxx = -FLT_MAX, mxy = -FLT_MAX;
  for (uint32_t i = 0; i < c.GetNumPuntos(); ++i)
    mnx = std::min(mnx, c[i].x), mny = std::min(mny, c[i].y), mxx = std::max(mxx, c[i].x), mxy = std::max(mxy, c[i].y);
  // Starts from the view centred on the bounding box and moves it towards the attempted one. sx
  // and sy are written before the failures, so they count only when the result is true.
  sx = (mnx + mxx) / 2 - vx / 2, sy = (mny + mxy) / 2 - vy / 2;
  const Rect4 a = Rect(x, y, vx, vy), s = Rect(sx, sy, vx, vy);
  float mejor = FLT_MAX;
  TVector2 mov{0, 0};
  bool alguna = false;
  for (int32_t i = 0; i < 4; ++i) {
    if (Dentro(c, a.c[i])) continue;
    alguna = true;
    // The crossing nearest the recentred corner along the segment towards the attempted one.
    float t;
    if (!CruceMasCercano(c, s.c[i], a.c[i], t)) return false;
    const TVector2 d = Resta(a.c[i], s.c[i]);
    const float l = Largo(d) * t;
    // The four corners travel by the same vector, so the shortest travel suits the others too:
    // with 30 and 12 the view moves 11.9.
    if (l < mejor) mejor = l, mov = d;
  }
  if (!alguna) return false;
  const float ld = Largo(mov);
  if (ld > 0 && mejor > kHolgura) sx += mov.x / ld * (mejor - kHolgura), sy += mov.y / ld * (mejor - kHolgura);
  return true;
}

// The zoom fit about the centre m; z and the origin in and out.
void AjustaZoom(const CPoligono2D& c, TPunto2F m, int32_t w, int32_t h, float& z, float& x, float& y) {
  float vx = float(w) / z, vy = float(h) / z;
  Rect4 r = Rect(x, y, vx, vy);
  // First step: zoom in until the inside vertex nearest m falls out of the view. At (100, 20) from
  // m with 800 x 600 pixels, the zoom is 800 / 200 + 0.01 = 4.01 and half the width 99.75.
  float mejor = FLT_MAX, dx = 0, dy = 0;
  for (uint32_t i = 0; i < c.GetNumPuntos(); ++i) {
    if (!EnRect(r, c[i])) continue;
    const float ex = c[i].x - m.x, ey = c[i].y - m.y, d = ex * ex + ey * ey;
    if (d < mejor) mejor = d, dx = ex, dy = ey;
  }
  if (mejor != FLT_MAX) {
    const float ax = 2 * std::fabs(dx), ay = 2 * std::fabs(dy);
    const float nz = (ax > ay ? float(w) / std::max(ax, 1e-3f) : float(h) / std::max(ay, 1e-3f)) + 0.01f;
    z = nz, vx = float(w) / z, vy = float(h) / z;
    x = m.x - vx / 2, y = m.y - vy / 2;
    r = Rect(x, y, vx, vy);
  }
  float tMin = FLT_MAX;
  TVector2 dir{0, 0};
  for (int32_t i = 0; i < 4; ++i) {
    if (Dentro(c, r.c[i])) continue;
    const TVector2 mm{m.x, m.y};
    float t;
    if (!CruceMasCercano(c, mm, r.c[i], t)) continue;
    const TVector2 d = Resta(r.c[i], mm);
    const float l = Largo(d) * t;
    if (l < tMin) tMin = l, dir = {d.x / Largo(d), d.y / Largo(d)};
  }
  if (tMin == FLT_MAX || std::fabs(dir.x) <= 0) return;
  const float v = std::max(tMin - kHolgura, 1e-3f);
  // Half the new width is v times |dir.x|: 800 pixels, dir.x 0.8 and v 50 give 40, a zoom of 10.
  z = float(w) / (2 * std::fabs(dir.x) * v);
  x = m.x - float(w) / z / 2, y = m.y - float(h) / z / 2;
}

}  // namespace

bool VistaValida(const CPoligono2D& c, float x, float y, float vx, float vy) {
  const Rect4 r = Rect(x, y, vx, vy);
  bool d[4];
  // Both tests are needed: in a concave contour a notch can enter between two corners that are
  // inside.
  return Dentros(c, r, d) == 4 && !VerticeEnRect(c, r);
}

bool EmpujeMuesca(const CPoligono2D& c, float x, float y, float vx, float vy, TPunto2F& empuje) {
  Muesca(c, Rect(x, y, vx, vy), empuje.x, empuje.y);
  return empuje.x != 0 || empuje.y != 0;
}

bool Desplaza(const CPoligono2D& c, float& x, float& y, float vx, float vy, TPunto2F& d) {
  const float ox = x, oy = y;
  float nx = x + d.x, ny = y + d.y;
  const Rect4 previo = Rect(ox, oy, vx, vy), cand = Rect(nx, ny, vx, vy);
  bool dentro[4];
  const int32_t n = Dentros(c, cand, dentro);
  TVector2 push{0, 0};
  bool hayPush = false;
  if (n == 0) return false;  // the view stays; the delta is returned unchanged
  if (n == 4) {
    TPunto2F m;
    hayPush = EmpujeMuesca(c, nx, ny, vx, vy, m);
    push = {m.x, m.y};
  } else if (n == 3) {
    int32_t k = 0;
    while (dentro[k]) ++k;
    push = EmpujeEsquina(c, previo.c[k], cand.c[k]);
    TPunto2F m;
    if (CuatroDentro(c, nx + push.x, ny + push.y, vx, vy) && EmpujeMuesca(c, nx + push.x, ny + push.y, vx, vy, m))
      push.x += m.x, push.y += m.y;
    hayPush = true;
  } else {
    bool hecho = false;
    for (int32_t k = 0; k < 4 && !hecho; ++k) {
      if (dentro[k]) continue;
      const TVector2 p = EmpujeEsquina(c, previo.c[k], cand.c[k]);
      if (CuatroDentro(c, nx + p.x, ny + p.y, vx, vy)) push = p, hecho = true;
    }
    if (!hecho) {
      // Back along the path of the outside corner whose crossing lies nearest its start.
      float mejor = FLT_MAX;
      TVector2 atras{0, 0};
      const float ld = Largo({d.x, d.y});
      for (int32_t k = 0; k < 4; ++k) {
        if (dentro[k]) continue;
        float t;
        if (PrimerCruce(c, previo.c[k], cand.c[k], t) < 0) continue;
        const float antes = t * ld;
        if (antes < mejor && ld > 0) {
          mejor = antes;
          // Of a step 10 long that crosses at t 0.7, this undoes 3.1 and leaves the corner at 6.9,
          // short of the contour.
          const float mas = (1 - t) * ld + kHolgura;
          atras = {-d.x / ld * mas, -d.y / ld * mas};
        }
      }
      push = atras;
      TPunto2F m;
      if (4 - n == 2 && CuatroDentro(c, nx + push.x, ny + push.y, vx, vy) &&
          EmpujeMuesca(c, nx + push.x, ny + push.y, vx, vy, m))
        push.x += m.x, push.y += m.y;
    }
    hayPush = true;
  }
  if (hayPush) {
    nx += push.x, ny += push.y;
    if (VistaValida(c, nx, ny, vx, vy)) {
      TPunto2F m;
      if (EmpujeMuesca(c, nx, ny, vx, vy, m)) nx += m.x, ny += m.y;
    } else {
      nx = ox, ny = oy;
    }
    // A view that was valid never moves to an invalid one.
    if (!VistaValida(c, nx, ny, vx, vy)) nx = ox, ny = oy;
    x = nx, y = ny;
    // d keeps its length and takes the direction of the movement made: a (6, 8) that ended as (0,
    // 4) returns (0, 10). A movement of at most 1 unit returns zero.
    const TVector2 mov{x - ox, y - oy};
    const float lm = Largo(mov), ld = Largo({d.x, d.y});
    if (lm <= 1) d = {0, 0};
    else d = {mov.x / lm * ld, mov.y / lm * ld};
    return true;
  }
  // Without a push, a step into an invalid view is refused only if the start was valid, so a view
  // that is already invalid can still move.
  if (!VistaValida(c, nx, ny, vx, vy) && VistaValida(c, ox, oy, vx, vy)) {
    d = {0, 0};
    return true;
  }
  x = nx, y = ny;
  return false;
}

void Centra(const CPoligono2D& c, TPunto2F p, int32_t w, int32_t h, float& z, float& x, float& y) {
  float vx = float(w) / z, vy = float(h) / z;
  float sx = p.x - vx / 2, sy = p.y - vy / 2;
  TPunto2F m;
  // The attempts go from the wanted origin to a notch push, or to a recentred view when a corner
  // is outside, and last to a higher zoom. Only that last one changes z.
  if (CuatroDentro(c, sx, sy, vx, vy)) {
    if (!EmpujeMuesca(c, sx, sy, vx, vy, m)) {
      x = sx, y = sy;
      return;
    }
    if (VistaValida(c, sx + m.x, sy + m.y, vx, vy)) {
      x = sx + m.x, y = sy + m.y;
      return;
    }
  } else {
    float rx, ry;
    if (Recentra(c, sx, sy, vx, vy, rx, ry) && CuatroDentro(c, rx, ry, vx, vy)) {
      if (EmpujeMuesca(c, rx, ry, vx, vy, m)) rx += m.x, ry += m.y;
      if (VistaValida(c, rx, ry, vx, vy)) {
        x = rx, y = ry;
        return;
      }
    }
  }
  // Nothing fits at this zoom: zoom in about the point until it does.
  float nz = z, nx = sx, ny = sy;
  // Eight rounds at most; an unchanged zoom ends them, since another round would repeat it. The
  // last attempt is written out.
  for (int32_t i = 0; i < 8 && !VistaValida(c, nx, ny, float(w) / nz, float(h) / nz); ++i) {
    const float antes = nz;
    AjustaZoom(c, p, w, h, nz, nx, ny);
    if (nz == antes) break;
  }
  z = nz, x = nx, y = ny;
}

void Zoom(const CPoligono2D& c, TPunto2F p, int32_t w, int32_t h, float& z, float& x, float& y) {
  Centra(c, p, w, h, z, x, y);
}

}  // namespace contorno
