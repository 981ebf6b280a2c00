#pragma once
// Inside the polygon rasterisers only: bounding box, edge walking, texture gradients and the
// mask row buffer shared by every polygon kind of the drawing context.
//
// Edges are sampled at the lower boundary of each scanline: pixel i of scanline y is covered when
// ceil(xl) − 1 <= i < ceil(xr) − 1, xl and xr the left and right edges at y + 1. The edge x is
// evaluated from the edge's upper vertex at every scanline (not accumulated), so an edge shared by
// two polygons gives both the same pixels and no rounding drifts along a long edge.
#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Base/Vectores.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/EstadoSpan.h"
#include "EngineGrafico/FuenteMascara.h"
#include "EngineGrafico/Rect.h"
#include "EngineGrafico/Superficie.h"

struct GEMaterial;

namespace raster {

constexpr uint32_t kMaxPuntos = 32;

// Float to i32 truncated toward 0, saturated (NaN gives 0): gradients of degenerate polygons can
// be anything. The processor's truncation gives INT32_MIN for NaN and for anything out of range,
// so only that one answer is looked at again (a polygon's set-up truncates a dozen values).
inline int32_t Trunca(double v) {
#if defined(__SSE2__)
  const int32_t t = _mm_cvttsd_si32(_mm_set_sd(v));
  if (t != INT32_MIN) [[likely]]
    return t;
  return v > 0 ? INT32_MAX : v < 0 ? INT32_MIN : 0;
#else
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
#endif
}

// floor and ceil as integers: by truncation where the value is far inside the range (the
// library calls cost more than the rest of a small polygon's set-up), else as Trunca does.
inline int32_t SueloEntero(double v) {
  if (std::fabs(v) < 1e9) {
    const int32_t t = static_cast<int32_t>(v);
    return double(t) > v ? t - 1 : t;
  }
  return Trunca(std::floor(v));
}
inline int32_t TechoEntero(double v) {
  if (std::fabs(v) < 1e9) {
    const int32_t t = static_cast<int32_t>(v);
    return double(t) < v ? t + 1 : t;
  }
  return Trunca(std::ceil(v));
}

inline int32_t Suelo(float v) { return SueloEntero(static_cast<double>(v)); }

// ceil(x) − 1 for the edge from (xa, ya) to (xb, yb) (float values) at y = fila + 1: the column
// of the edge on that scanline. Exact: where double precision leaves the ceiling in doubt, the
// sign of (C − xa)(yb − ya) − (Y − ya)(xb − xa) is evaluated without rounding. A horizontal edge
// gives the column of xa; x beyond ±1e9 is clamped there.
int32_t ColumnaArista(double xa, double ya, double xb, double yb, int32_t fila);

// ColumnaArista of one edge row after row, its slope divided once: x is only used to find the
// ceiling where it is far from an integer (its error stays far below ColumnaArista's margin of
// doubt), and the rows in doubt go to ColumnaArista, so the columns are the same.
// Prepara sets every member: left without defaults, an edge costs no clearing per polygon.
struct RectaArista {
  double xa, ya, xb, yb, pendiente;
  bool fija;  // horizontal or vertical: the column of xa on every row
  int32_t colFija;

  void Prepara(double x0, double y0, double x1, double y1) {
    xa = x0, ya = y0, xb = x1, yb = y1;
    fija = y1 == y0 || x1 == x0;
    pendiente = 0, colFija = 0;
    if (fija) colFija = TechoEntero(std::clamp(x0, -1e9, 1e9)) - 1;
    else pendiente = (x1 - x0) / (y1 - y0);
  }
  int32_t Columna(int32_t fila) const {
    if (fija) return colFija;
    const double x = xa + (double(fila) + 1.0 - ya) * pendiente;
    if (std::fabs(x) < 1e8) {
      const double c = TechoEntero(x), duda = 1e-11 * (std::fabs(xa) + std::fabs(x - xa) + 1.0);
      if (c - x > 2 * duda && x - (c - 1.0) > 2 * duda) return int32_t(c) - 1;
    }
    return ColumnaArista(xa, ya, xb, yb, fila);
  }
};

// ColumnaArista of one edge row after row by integer steps, the corners in units of 2^-24 below
// 1024 in magnitude (every float from 0.5 up is a whole number of them): ceil(x) at each row's
// lower boundary is carried as a quotient and its remainder, so a row costs an add and a compare
// and the columns are ColumnaArista's exactly.
namespace fijo {
constexpr int kBits = 24;
constexpr int64_t kUno = int64_t(1) << kBits;
}  // namespace fijo

struct PasoArista {
  // x at the row's boundary is entera + num / den (den = dy·2^24, dy in units of 2^-24);
  // techo = entera + ceil(num / den) and resto = (techo − entera)·den − num, in [0, den).
  // Set by a Prepara that returns true (no defaults: an edge costs no clearing per polygon).
  int64_t resto, den;
  int64_t pasoResto;  // what a row takes from resto, in [0, den)
  int32_t techo;      // ceil(x) at the current row's lower boundary
  int32_t paso;       // floor of the slope

  // The edge from (xa, ya) to (xb, yb) in units of 2^-24 at row `fila`, whose lower boundary
  // must lie within one row below ya. False where the edge does not run down (yb <= ya) or the
  // row is another: the caller keeps the double-precision edge.
  bool Prepara(int64_t xa, int64_t ya, int64_t xb, int64_t yb, int32_t fila) {
    const int64_t dy = yb - ya, dx = xb - xa;
    if (dy <= 0) return false;
    const int64_t t = (int64_t(fila) + 1) * fijo::kUno - ya;  // the row's boundary below ya
    if (t <= 0 || t > fijo::kUno) return false;
    // xa = entera·2^24 + frac; x − entera = (frac·dy + t·dx) / (dy·2^24). Each product stays
    // below 2^59 (|dx|, dy < 2^35, frac and t <= 2^24).
    const int64_t entera = xa >> fijo::kBits, frac = xa & (fijo::kUno - 1);
    const int64_t num = frac * dy + t * dx;
    den = dy << fijo::kBits;
    // The corrections below go either way about evenly: added as flags, not branched on.
    int64_t q = num / den;
    q += int64_t(q * den < num);
    resto = q * den - num;
    techo = int32_t(entera + q);
    // A row adds 2^24·dx to num: paso·den plus (dx − paso·dy)·2^24.
    int64_t p = dx / dy;
    p -= int64_t(p * dy > dx);
    paso = int32_t(p);
    pasoResto = (dx - p * dy) << fijo::kBits;
    return true;
  }
  int32_t Columna() const { return techo - 1; }
  // A branch, not a mask: its outcomes are what lets the predictor foresee where a row's span
  // ends (masked, the fillers' pixel loops mispredicted their ends more).
  void Avanza() {
    techo += paso;
    resto -= pasoResto;
    if (resto < 0) resto += den, ++techo;
  }
};

// The corner after k (adelante) or before it, of n (k < n): without the division of a modulo,
// which costs more than the rest of an edge's step.
inline uint32_t Vecina(uint32_t k, uint32_t n, bool adelante) {
  if (adelante) return k + 1 == n ? 0 : k + 1;
  return k == 0 ? n - 1 : k - 1;
}

// Gradients of a quantity over a plane through three corners: (ax, ay) and (bx, by) are corners 1
// and n − 1 minus corner 0, dq1 and dqn the quantity's differences, det = bx·ay − by·ax (not 0).
struct GradienteQ {
  double dx, dy;
};
inline GradienteQ Gradiente(double ax, double ay, double bx, double by, double det, double dq1, double dqn) {
  return {(ay * dqn - by * dq1) / det, (bx * dq1 - ax * dqn) / det};
}

// The locked surface's info when it holds 16-bit pixels, else null.
inline const TInfoSuperficie* Info16(const TInfoSuperficie* i) {
  return i && i->pixels && i->uBytesPorPixel == 2 ? i : nullptr;
}

// The rounded bounding box (no +1) and the top vertex.
struct Caja {
  int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
  uint32_t superior = 0;
  TRect recortada;  // the box clipped to the context, in surface coordinates
  TPunto salto;     // what the clip cut from the box's left and top
};

// False (nothing to draw) for a bad point count, null points, or a box with nothing left after
// clipping (also a box without width or height).
bool CalculaCaja(const GEContextoGrafico& c, uint32_t n, const TVector2* p, Caja& caja);

// Texture gradients from points 0, 1 and n − 1 (16.16 per pixel and per scanline).
struct Gradientes {
  const TVector3* tex = nullptr;  // u, v (and an unused weight) per point
  float dudx = 0, dvdx = 0, dudy = 0, dvdy = 0;
  int32_t iDU = 0, iDV = 0, iDUDY = 0, iDVDY = 0;
};
// A polygon whose three points are collinear has no gradients: they are left 0.
Gradientes CalculaGradientes(const TVector2* p, const TVector3* tex, uint32_t n);

// Per-polygon texture fields of the span state and the span set-up for the material's layout.
// False, logged, for a material that cannot be drawn.
bool PreparaTextura(GEMaterial* mat, const Gradientes& g, uint32_t nivelFiltro);

// One edge: from its upper vertex (x0, y0) to its lower one; X = ceil(x) − 1 at the current
// scanline's lower boundary. The left edge of textured kinds also tracks u and v at pixel X + 1.
struct Arista {
  uint32_t fin = 0;  // index of the end vertex
  int32_t yFin = 0;  // rounded y at which the edge ends
  double x0 = 0, y0 = 0, x1 = 0, y1 = 1;
  int32_t X = 0;
  int32_t yX = 0;  // the scanline X belongs to
  uint32_t u = 0, v = 0;

  int32_t EvaluaX(int32_t scanline) const { return ColumnaArista(x0, y0, x1, y1, scanline); }
};

// A run of scanline y: context columns [x, x + n), with u, v at x.
struct Tramo {
  int32_t y, x, n;
  uint16_t* destino;
  int32_t u, v;
};

// Sets up an edge leaving vertex `desde` in direction `paso` (+1 left, −1 right) at scanline y.
void PreparaArista(Arista& a, const TVector2* p, uint32_t n, uint32_t desde, int32_t paso, int32_t y,
                   const Gradientes* g);

// Walks the polygon's scanlines and hands every run that crosses the context to porTramo
// (also runs of 0 or fewer pixels, as the span contract allows). Rows above the context are
// walked without drawing. The surface must be locked (info).
template <class PorTramo>
void Recorre(const GEContextoGrafico& c, const TInfoSuperficie& info, uint32_t n, const TVector2* p,
             const Caja& caja, const Gradientes* g, PorTramo&& porTramo) {
  Arista izq, der;
  izq.fin = der.fin = caja.superior;
  const int32_t fondo = std::min(caja.maxY, c.GetAlto());
  uint8_t* fila = info.pixels + static_cast<int64_t>(c.GetOrigenY() + std::max(caja.minY, 0)) * info.pitch +
                  static_cast<int64_t>(c.GetOrigenX()) * 2;
  // Above the context only the scanlines where an edge ends are visited: everything tracked
  // between them is linear in the rows skipped.
  const auto siguiente = [&](int32_t y) {
    if (y + 1 >= 0) return y + 1;
    int32_t s = 0;
    if (izq.yFin > y) s = std::min(s, izq.yFin);
    if (der.yFin > y) s = std::min(s, der.yFin);
    return s;
  };
  for (int32_t y = caja.minY; y < fondo; y = siguiente(y)) {
    if (y == caja.minY || y == der.yFin) {
      PreparaArista(der, p, n, der.fin, -1, y, nullptr);
    } else {
      der.X = der.EvaluaX(y);
    }
    if (y == caja.minY || y == izq.yFin) {
      PreparaArista(izq, p, n, izq.fin, +1, y, g);
    } else {
      const int32_t xl = izq.EvaluaX(y);
      if (g) {
        // Rows down and xl − X columns across.
        const uint32_t ay = static_cast<uint32_t>(y - izq.yX), ax = static_cast<uint32_t>(xl - izq.X);
        izq.u += ay * static_cast<uint32_t>(g->iDUDY) + ax * static_cast<uint32_t>(g->iDU);
        izq.v += ay * static_cast<uint32_t>(g->iDVDY) + ax * static_cast<uint32_t>(g->iDV);
      }
      izq.X = xl;
      izq.yX = y;
    }
    if (y < 0) continue;
    const int32_t x = std::max(izq.X, 0);
    const int32_t fin = std::min(der.X, c.GetAncho());
    const uint32_t dentro = static_cast<uint32_t>(x - izq.X);
    Tramo t{y, x, fin - x, reinterpret_cast<uint16_t*>(fila) + x,
            static_cast<int32_t>(izq.u + dentro * static_cast<uint32_t>(g ? g->iDU : 0)),
            static_cast<int32_t>(izq.v + dentro * static_cast<uint32_t>(g ? g->iDV : 0))};
    porTramo(t);
    fila += info.pitch;
  }
}

// The one program-wide buffer that mask rows are fetched into.
constexpr uint32_t kTamFilaMascara = GEFuenteMascara::TAM_BUFFER_FILA;
extern uint8_t g_aFilaMascara[kTamFilaMascara];

// Whether a clipped width may be drawn through a mask of this level.
inline bool CabeEnMascara(uint64_t ancho, int32_t nivel) {
  return (ancho << ((32u - uint32_t(nivel)) % 32u)) < kTamFilaMascara;
}

// Mask sampling of one polygon: at scale 1 one code per pixel; scaled, the row and column
// positions advance by 65536 / scale per pixel.
struct MuestreoMascara {
  bool escalado = false;
  float escala = 1.0f;
  double pasoF = 65536.0;
  int32_t paso = 0x10000;
  float offX = 0, offY = 0;  // floats kept for the scaled kind
  int32_t offXi = 0, offYi = 0;
  int64_t posFila = 0;  // 16.16 mask row of the next drawn scanline (scaled)
  bool filaIniciada = false;

  static MuestreoMascara Escala1(const TVector2& off);
  // False for a scale that is not a positive finite number.
  static bool Escalado(const TVector2& off, float escala, MuestreoMascara& m);
  // Positions the mask needs for a clipped width (the size test's w).
  uint64_t AnchoPrueba(int32_t w) const;
  enum class Consulta { Escrita, Vacia, Fuera };
  // Asks the mask for the run: Escrita when it wrote the codes (m_pMascara, m_iZ and m_iDZ are
  // then set for the masked span), Vacia when it wrote none, Fuera when the run's positions do not
  // fit the buffer (the run is not drawn).
  Consulta Llena(GEFuenteMascara* mascara, const Tramo& t);
};

}  // namespace raster
