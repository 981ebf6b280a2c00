// The polygon fillers: one walker of exact edges for every kind, the interpolants each kind
// needs, and the span group each kind draws its rows with.
#include "EngineGrafico/RellenaPoligono.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Base/MatematicaDet.h"
#include "EngineGrafico/EstadoSpan.h"
#include "EngineGrafico/Material.h"
#include "EngineGrafico/Rasterizador_local.h"
#include "EngineGrafico/SpansTexRapidos_local.h"
#include "EngineGrafico/SpansZ32_local.h"

namespace {

using raster::Suelo;
using raster::Trunca;

constexpr uint32_t kMax = raster::kMaxPuntos;

// Groups of TablaSpansPoligono: flat colour (+ depth test + 2 × depth write), textured plain and
// tiled (+ depth + 2 × filter), flat colour on the 32-bit buffer (+ variant).
constexpr uint32_t kGrupoColor = 4, kGrupoPlana = 18, kGrupoTeselada = 26, kGrupoModeloColor = 30;
// Groups of TablaSpansZ32 (+ 2 × filter): store the word, test only, keep the stored depth.
constexpr uint32_t kZ32Entera = 1, kZ32SoloTest = 5, kZ32ConservaZ = 9;
constexpr uint32_t kPalabraFondoModelo = 0xFFDC;

FuncSpan SpanZ32(uint32_t grupo, uint32_t modo) {
  const uint32_t m = modo & 0xF;
  if (m < 1 || m > 5 || grupo >= 12) return nullptr;
  return TablaSpansZ32[grupo * 5 + m - 1];
}

// The corners as the walker sees them. Only the first n entries of the arrays are written and
// read: left unset, they cost nothing per polygon (most polygons are triangles).
struct Forma {
  uint32_t n = 0;
  double x[kMax], y[kMax];
  int32_t fila[kMax];
  bool fijo = false;  // every corner a float from 0.5 to 1024: edges stepped in integers
  uint32_t superior = 0;
  int32_t filaMin = 0, filaMax = 0;
  int32_t colMin = 0, colMax = 0;  // spans are kept inside [colMin, colMax)
  double ax = 0, ay = 0, bx = 0, by = 0, det = 0;
};

enum class Preparacion { Dibuja, Descartado, Vacio };

// Culling by the sign of D in single precision (negative, −0.0 included; +0.0 and non-finite
// values are skipped too), rows, the top corner and the column bounds.
template <class V>
bool Descarta(uint32_t n, const V* v) {
  const float dx1 = v[1].x - v[0].x, dy1 = v[1].y - v[0].y;
  const float dx2 = v[n - 1].x - v[0].x, dy2 = v[n - 1].y - v[0].y;
  const float d = dy1 * dx2 - dy2 * dx1;
  return std::signbit(d) || d == 0.0f || !std::isfinite(d);
}

// kTomado: the caller has culled the polygon and its corners lie from 0 to 2^30 (what the model
// pipeline knows before it hands a polygon over): neither is looked at again, and a floor is a
// truncation.
// kN: the corner count where the caller knows it (0: n), so that the corner loop unrolls.
template <bool kTomado, uint32_t kN, class V>
Preparacion PreparaFormaN(uint32_t cuantas, const V* v, Forma& f) {
  static_assert(std::is_same_v<decltype(V::x), float> && std::is_same_v<decltype(V::y), float>);
  const uint32_t n = kN ? kN : cuantas;
  if (!kTomado && (!v || n < 3 || n > kMax || Descarta(n, v))) return Preparacion::Descartado;
  // The column bounds from the floats (every corner is finite where they are used): the least and
  // greatest float are the least and greatest double, without the doubles' branches.
  float minX = v[0].x, maxX = v[0].x;
  f.n = n;
  // Kept in locals: through f the compiler kept them in memory. Which corner is the top one is
  // anyone's guess, so it is found without a branch: the least of (row, index), the first of
  // the highest rows.
  int64_t superior = INT64_MAX;
  int32_t filaMax = INT32_MIN;
  for (uint32_t i = 0; i < n; ++i) {
    if (!kTomado && (!std::isfinite(v[i].x) || !std::isfinite(v[i].y))) return Preparacion::Descartado;
    f.x[i] = v[i].x, f.y[i] = v[i].y;
    const int32_t fila = kTomado ? int32_t(v[i].y) : Suelo(v[i].y);
    f.fila[i] = fila;
    minX = std::min(minX, v[i].x), maxX = std::max(maxX, v[i].x);
    superior = std::min(superior, int64_t(uint64_t(int64_t(fila)) << 32 | i));
    filaMax = std::max(filaMax, fila);
  }
  const int32_t filaMin = int32_t(superior >> 32);
  f.superior = uint32_t(superior), f.filaMin = filaMin, f.filaMax = filaMax;
  if (filaMin == filaMax) return Preparacion::Vacio;
  // An exact edge never leaves its corners' columns; the bounds only keep malformed (concave)
  // polygons inside the box the caller sized its buffers to.
  f.colMin = std::max((kTomado ? int32_t(minX) : raster::SueloEntero(minX)) - 1, 0);
  if constexpr (kTomado) {
    // From 0 to 2^30 the ceiling is the truncation, one more where it fell short.
    const int32_t truncado = int32_t(maxX);
    f.colMax = truncado + int32_t(float(truncado) < maxX) - 1;
  } else {
    f.colMax = raster::TechoEntero(maxX) - 1;
  }
  f.ax = f.x[1] - f.x[0], f.ay = f.y[1] - f.y[0];
  f.bx = f.x[n - 1] - f.x[0], f.by = f.y[n - 1] - f.y[0];
  f.det = f.bx * f.ay - f.by * f.ax;
  // Floats from 0.5 to 1024 are whole multiples of 2^-24.
  f.fijo = minX >= 0.5 && maxX < 1024.0 && f.filaMin >= 1 && f.filaMax < 1023;
  return Preparacion::Dibuja;
}

template <bool kTomado = false, class V>
Preparacion PreparaForma(uint32_t n, const V* v, Forma& f) {
  return PreparaFormaN<kTomado, 0>(n, v, f);
}

// Interpolated quantities: slot 0 u, 1 v, 2 w. Integer steps wrap (two's complement).
struct Interpolantes {
  bool activo[3] = {};
  double q[3][kMax];  // the corners' values of the active slots (the first n)
  double ddx[3] = {}, ddy[3] = {};
  uint32_t idx[3] = {}, idy[3] = {};
  // The model word: depth and shade interpolated apart and packed.
  bool modelo = false;
  uint32_t w[kMax];  // the corners' words (the first n)
  double dzdx = 0, dzdy = 0, dsdx = 0;

  void Gradientes(const Forma& f, uint32_t k) {
    if (f.det == 0.0) return;
    const uint32_t n = f.n;
    const raster::GradienteQ g =
        raster::Gradiente(f.ax, f.ay, f.bx, f.by, f.det, q[k][1] - q[k][0], q[k][n - 1] - q[k][0]);
    ddx[k] = g.dx, ddy[k] = g.dy;
    idx[k] = static_cast<uint32_t>(Trunca(g.dx));
    idy[k] = static_cast<uint32_t>(Trunca(g.dy));
  }
  // Depth from the differences of the low 16 bits, shade from those of bits 16–30 (zero when
  // conSombra is false); the packed steps carry the depth in bits 0–16 and the shade in 17–30.
  void GradientesModelo(const Forma& f, bool conSombra) {
    modelo = true;
    activo[2] = true;
    if (f.det == 0.0) return;
    const uint32_t n = f.n;
    const auto prof = [&](uint32_t i) { return double(w[i] & 0xFFFFu); };
    const auto sombra = [&](uint32_t i) { return double(static_cast<int32_t>(w[i] & 0x7FFF0000u)); };
    const raster::GradienteQ gz =
        raster::Gradiente(f.ax, f.ay, f.bx, f.by, f.det, prof(1) - prof(0), prof(n - 1) - prof(0));
    raster::GradienteQ gs{0, 0};
    if (conSombra) gs = raster::Gradiente(f.ax, f.ay, f.bx, f.by, f.det, sombra(1) - sombra(0), sombra(n - 1) - sombra(0));
    dzdx = gz.dx, dzdy = gz.dy, dsdx = gs.dx;
    const auto empaqueta = [](double z, double s) {
      return (static_cast<uint32_t>(Trunca(z)) & 0x1FFFFu) | (static_cast<uint32_t>(Trunca(s)) & 0x7FFE0000u);
    };
    idx[2] = empaqueta(gz.dx, gs.dx);
    idy[2] = empaqueta(gz.dy, gs.dy);
  }
  uint32_t PasoDobleModelo() const {
    return ((static_cast<uint32_t>(Trunca(dzdx)) & 0x1FFFFu) * 2u) |
           ((static_cast<uint32_t>(Trunca(dsdx)) & 0x3FFF0000u) << 1);
  }
  // The value at sample point (corner s) + (dx, dy).
  uint32_t Valor(uint32_t k, uint32_t s, double dx, double dy) const {
    if (k == 2 && modelo)
      return ((static_cast<uint32_t>(Trunca(dx * dzdx + dy * dzdy)) + w[s]) & 0xFFFFu) | (w[s] & 0x7FFE0000u);
    return static_cast<uint32_t>(Trunca(q[k][s] + dx * ddx[k] + dy * ddy[k]));
  }
};

// The walker sets fin and PreparaBorde the rest (val for the left edge only): left without
// defaults, the two edges cost no clearing per polygon.
struct Borde {
  uint32_t fin;  // the corner the edge runs to
  int32_t filaFin;
  uint32_t inicio;
  double xa, ya;  // the corner it starts from
  bool entero;    // stepped by paso, else evaluated by recta on each row
  raster::PasoArista paso;
  raster::RectaArista recta;
  int32_t col;
  uint32_t val[3];

  // The column on the row after the last one asked.
  int32_t Siguiente(int32_t fila) {
    if (!entero) return recta.Columna(fila);
    paso.Avanza();
    return paso.Columna();
  }
};

// Sets the edge up at row `fila` from corner `fin` in direction `paso` (+1 left, −1 right),
// passing the corners that lie on this row.
// Kept out of line where the AVX2 walk below inlines its callees: an edge is set up a few times
// a polygon, and inlined it only grew the walk.
__attribute__((noinline)) void PreparaBorde(const Forma& f, Borde& b, int32_t paso, int32_t fila) {
  const uint32_t n = f.n;
  uint32_t ini = b.fin, k = b.fin;
  bool hallada = false;
  for (uint32_t i = 0; i < n && !hallada; ++i) {
    const uint32_t sig = raster::Vecina(k, n, paso > 0);
    hallada = f.fila[sig] != fila;
    ini = k, k = sig;
  }
  // With every corner on one row the edge stands upright at the last one.
  if (!hallada) b.inicio = ini = k = b.fin, b.filaFin = INT32_MIN;
  else b.inicio = ini, b.fin = k, b.filaFin = f.fila[k];
  b.xa = f.x[ini], b.ya = f.y[ini];
  const auto fijo = [](double v) { return int64_t(v * double(raster::fijo::kUno)); };
  b.entero = f.fijo && b.paso.Prepara(fijo(b.xa), fijo(b.ya), fijo(f.x[k]),
                                      hallada ? fijo(f.y[k]) : fijo(b.ya) + raster::fijo::kUno, fila);
  if (b.entero) {
    b.col = b.paso.Columna();
    return;
  }
  b.recta.Prepara(b.xa, b.ya, f.x[k], hallada ? f.y[k] : f.y[ini] + 1.0);
  b.col = b.recta.Columna(fila);
}

// Walks rows filaMin .. filaMax − 1 and hands each non-empty span (row, first column, count,
// interpolants at the first pixel) to porTramo.
template <class PorTramo>
void Recorre(const Forma& f, const Interpolantes& it, PorTramo&& porTramo) {
  Borde izq, der;
  // Both edges end on the first row, so that it sets them up: an edge never ends on the row it
  // is set up on, and the rows after test only where their edges end.
  izq.fin = der.fin = f.superior;
  izq.filaFin = der.filaFin = f.filaMin;
  for (int32_t r = f.filaMin; r < f.filaMax; ++r) {
    if (r == der.filaFin) PreparaBorde(f, der, -1, r);
    else der.col = der.Siguiente(r);
    if (r == izq.filaFin) {
      PreparaBorde(f, izq, +1, r);
      const double dx = double(izq.col) + 1.0 - izq.xa, dy = double(r) + 1.0 - izq.ya;
      for (uint32_t k = 0; k < 3; ++k) izq.val[k] = it.activo[k] ? it.Valor(k, izq.inicio, dx, dy) : 0;
    } else {
      const int32_t col = izq.Siguiente(r);
      const uint32_t ax = static_cast<uint32_t>(col - izq.col);
      for (uint32_t k = 0; k < 3; ++k) izq.val[k] += it.idy[k] + ax * it.idx[k];
      izq.col = col;
    }
    int32_t izquierda = izq.col;
    const int32_t derecha = std::min(der.col, f.colMax);
    uint32_t val[3] = {izq.val[0], izq.val[1], izq.val[2]};
    if (izquierda < f.colMin) {
      const uint32_t salto = static_cast<uint32_t>(f.colMin - izquierda);
      for (uint32_t k = 0; k < 3; ++k) val[k] += salto * it.idx[k];
      izquierda = f.colMin;
    }
    if (derecha > izquierda) porTramo(r, izquierda, derecha - izquierda, val);
  }
}

inline int64_t Pos(int32_t fila, int32_t pitch, int32_t col) { return int64_t(fila) * pitch + col; }

// Texture coordinates into slots 0 and 1.
template <uint32_t kN = 0>
void CargaCoordenadas(Interpolantes& it, const Forma& f, const TCoordRelleno* t) {
  for (uint32_t i = 0; i < (kN ? kN : f.n); ++i) it.q[0][i] = t[i].u, it.q[1][i] = t[i].v;
  it.activo[0] = it.activo[1] = true;
  it.Gradientes(f, 0);
  it.Gradientes(f, 1);
}

void PreparaTexturaSpan(const Interpolantes& it, const uint8_t* texels, uint32_t ancho, uint32_t alto,
                        const uint16_t* paleta) {
  GEEstadoSpan& e = g_EstadoSpan;
  e.m_iDU = int32_t(it.idx[0]), e.m_iDV = int32_t(it.idx[1]);
  e.m_iDUDY = int32_t(it.idy[0]), e.m_iDVDY = int32_t(it.idy[1]);
  e.m_uMascaraU = ancho, e.m_uMascaraV = alto;
  e.m_pTexels = texels, e.m_pPaleta = paleta;
}

// The model's usual rows, drawn straight: most are a few pixels, and the span state's round trip
// cost as much as they do. Out of line, as the AVX2 walk below is.
__attribute__((noinline)) void FilasModelo(const Forma& f, const Interpolantes& it, const TPoligonoZ32& poligono,
                                           uint16_t* destino, int32_t pitch, uint32_t* z) {
  Recorre(f, it, [&](int32_t r, int32_t x, int32_t cuenta, const uint32_t (&val)[3]) {
    uint32_t u = val[0], v = val[1], iz = val[2];
    FilaZ32Filtrada<spans::Prueba::Z32Entera>(poligono, destino + Pos(r, pitch, x), z + Pos(r, pitch, x), cuenta, u, v,
                                              iz);
  });
}

#if defined(__x86_64__)
bool TieneAvx2() {
  static const bool si = __builtin_cpu_supports("avx2");
  return si;
}

// The same with AVX2 rows, the walk and its rows in one function: a call a row cost a good part
// of a row's pixels.
__attribute__((target("avx2"), flatten)) void FilasModeloAvx2(const Forma& f, const Interpolantes& it,
                                                               const TPoligonoZ32& poligono, uint16_t* destino,
                                                               int32_t pitch, uint32_t* z) {
  Recorre(f, it, [&](int32_t r, int32_t x, int32_t cuenta, const uint32_t (&val)[3]) {
    FilaZ32FiltradaAvx2(poligono, destino + Pos(r, pitch, x), z + Pos(r, pitch, x), cuenta, val[0], val[1], val[2]);
  });
}
#endif

// The model fillers that draw textured spans on the 32-bit buffer (kN as for PreparaFormaN).
template <bool kTomado = false, uint32_t kN = 0>
bool ModeloTexturado(uint32_t grupo, bool conSombra, uint32_t n, const TVerticeModelo* v, const TCoordRelleno* t,
                     uint16_t* destino, int32_t pitch, const uint8_t* texels, uint32_t ancho, uint32_t alto,
                     const uint16_t* paleta, uint32_t filtro, uint32_t modo, uint32_t* z) {
  const FuncSpan span = SpanZ32(grupo + (filtro ? 2 : 0), modo);
  if (!span || !t || !destino || !z || !texels || !paleta || !EsTamTexturaValido(ancho) || !EsTamTexturaValido(alto))
    return false;
  Forma f;
  const Preparacion p = PreparaFormaN<kTomado, kN>(n, v, f);
  if (p != Preparacion::Dibuja) return p == Preparacion::Vacio;
  Interpolantes it;
  CargaCoordenadas<kN>(it, f, t);
  for (uint32_t i = 0; i < (kN ? kN : n); ++i) it.w[i] = v[i].w;
  it.GradientesModelo(f, conSombra);
  GEEstadoSpan& e = g_EstadoSpan;
  PreparaTexturaSpan(it, texels, ancho, alto, paleta);
  e.m_iDZ = int32_t(it.idx[2]);
  e.m_iDZ2 = int32_t(it.PasoDobleModelo());
  PreparaSpanLineal(filtro);
  if (span == SpanZ32FiltradoEntera) {
    const TPoligonoZ32 poligono = PoligonoZ32(e);
#if defined(__x86_64__)
    // The checking entries keep the portable rows, so that tests compare the two.
    if (kTomado && TieneAvx2()) {
      FilasModeloAvx2(f, it, poligono, destino, pitch, z);
      return true;
    }
#endif
    FilasModelo(f, it, poligono, destino, pitch, z);
    return true;
  }
  Recorre(f, it, [&](int32_t r, int32_t x, int32_t cuenta, const uint32_t (&val)[3]) {
    e.m_pDestino = destino + Pos(r, pitch, x), e.m_pZ32 = z + Pos(r, pitch, x);
    e.m_nPixeles = cuenta;
    e.m_iU = int32_t(val[0]), e.m_iV = int32_t(val[1]), e.m_iZ = int32_t(val[2]);
    span();
  });
  return true;
}

// The one-colour model fillers.
bool ModeloColor(FuncSpan span, uint32_t n, const TVerticeModelo* v, uint16_t* destino, int32_t pitch, uint16_t color,
                 uint32_t* z) {
  if (!span || !destino || !z) return false;
  Forma f;
  const Preparacion p = PreparaForma(n, v, f);
  if (p != Preparacion::Dibuja) return p == Preparacion::Vacio;
  Interpolantes it;
  for (uint32_t i = 0; i < n; ++i) it.w[i] = v[i].w;
  it.GradientesModelo(f, true);
  GEEstadoSpan& e = g_EstadoSpan;
  e.m_uColor = color * 0x10001u;
  e.m_iDZ = int32_t(it.idx[2]);
  e.m_iDZ2 = int32_t(it.PasoDobleModelo());
  Recorre(f, it, [&](int32_t r, int32_t x, int32_t cuenta, const uint32_t (&val)[3]) {
    e.m_pDestino = destino + Pos(r, pitch, x), e.m_pZ32 = z + Pos(r, pitch, x);
    e.m_nPixeles = cuenta;
    e.m_iZ = int32_t(val[2]);
    span();
  });
  return true;
}

// The fixed word and the colour on the pixels of a span whose stored depth is farther.
constexpr uint32_t kProfundidadFondo = kPalabraFondoModelo & 0xFFFFu;
inline void TramoFondoPorPixel(uint16_t* d, uint32_t* w, int32_t n, uint16_t color) {
  for (int32_t i = 0; i < n; ++i)
    if (kProfundidadFondo < (w[i] & 0xFFFFu)) w[i] = kPalabraFondoModelo, d[i] = color;
}
// The same for the taken polygons (the checking entries keep the pixel loop, and tests compare
// the two).
inline void TramoFondo(uint16_t* d, uint32_t* w, int32_t n, uint16_t color) {
#if defined(__SSE2__)
  // Four pixels at a time, without a branch on each pixel's test (the model's outline decides
  // it, which a predictor foresees badly). The last four end at the span's end and may overlap
  // the block before: they are read and worked out before any store (a load across an earlier
  // store waits for it), so the pixels both cover get the same values twice.
  if (n >= 4) {
    const __m128i bajos = _mm_set1_epi32(0xFFFF), limite = _mm_set1_epi32(int32_t(kProfundidadFondo));
    const __m128i palabra = _mm_set1_epi32(int32_t(kPalabraFondoModelo)), colores = _mm_set1_epi16(int16_t(color));
    struct Bloque {
      __m128i palabras, colores;
    };
    const auto calcula = [&](int32_t i) {
      const __m128i guardada = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + i));
      const __m128i detras = _mm_cmpgt_epi32(_mm_and_si128(guardada, bajos), limite);
      const __m128i cuales = _mm_packs_epi32(detras, detras);
      const __m128i antes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(d + i));
      return Bloque{_mm_or_si128(_mm_andnot_si128(detras, guardada), _mm_and_si128(detras, palabra)),
                    _mm_or_si128(_mm_andnot_si128(cuales, antes), _mm_and_si128(cuales, colores))};
    };
    const auto guarda = [&](int32_t i, const Bloque& b) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(w + i), b.palabras);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(d + i), b.colores);
    };
    const Bloque ultimo = calcula(n - 4);
    for (int32_t i = 0; i < n - 4; i += 4) guarda(i, calcula(i));
    guarda(n - 4, ultimo);
    return;
  }
#endif
  TramoFondoPorPixel(d, w, n, color);
}

// The fixed word behind a model in copy mode (the first one-colour variant), its rows drawn
// straight: a shadow is many small polygons of a few rows each, and the span call cost as much
// as their pixels.
template <bool kTomado = false, uint32_t kN = 0>
bool ModeloFondo(uint32_t n, const TVerticeModelo* v, uint16_t* destino, int32_t pitch, uint16_t color, uint32_t* z) {
  if (!destino || !z) return false;
  Forma f;
  const Preparacion p = PreparaFormaN<kTomado, kN>(n, v, f);
  if (p != Preparacion::Dibuja) return p == Preparacion::Vacio;
  Interpolantes it;  // nothing interpolated
  Recorre(f, it, [&](int32_t r, int32_t x, int32_t cuenta, const uint32_t (&)[3]) {
    if constexpr (kTomado) TramoFondo(destino + Pos(r, pitch, x), z + Pos(r, pitch, x), cuenta, color);
    else TramoFondoPorPixel(destino + Pos(r, pitch, x), z + Pos(r, pitch, x), cuenta, color);
  });
  return true;
}

// Whether a copy-mode polygon covers enough pixels to pay for its texture's colour table: each
// use compares the texels with the table's copy, about a pixel's saving for every four texels.
bool UsaColoresTexels(uint32_t n, const TVerticeRelleno* v, uint32_t modo, uint32_t ancho, uint32_t alto) {
  if ((modo & 0xFu) != 1) return false;
  double doble = 0;  // twice the signed area
  for (uint32_t i = 0, j = n - 1; i < n; j = i++) doble += double(v[j].x) * v[i].y - double(v[i].x) * v[j].y;
  return std::fabs(doble) >= 2.0 * double(ancho) * double(alto) / 4.0;
}

}  // namespace

bool PoligonoModeloDescartado(uint32_t n, const TVerticeModelo* v) { return n >= 3 && n <= kMax && Descarta(n, v); }

void RellenaPoligonoTexturado(uint32_t n, const TVerticeRelleno* v, const TCoordRelleno* t, uint16_t* destino,
                              int32_t pitch, const uint8_t* texels, uint32_t ancho, uint32_t alto,
                              const uint16_t* paleta, uint32_t flags, uint32_t filtro, uint32_t modo, uint16_t* z) {
  const bool teselada = (flags & GEMaterial::FLAG_EMPAQUETADO) != 0;
  const FuncSpan span = SpanPoligono((teselada ? kGrupoTeselada : kGrupoPlana) + (z ? 1 : 0) + (filtro ? 2 : 0), modo);
  if (!span || !t || !destino || !texels || !paleta || !EsTamTexturaValido(ancho) || !EsTamTexturaValido(alto)) return;
  Forma f;
  if (PreparaForma(n, v, f) != Preparacion::Dibuja) return;
  Interpolantes it;
  CargaCoordenadas(it, f, t);
  if (z) {
    for (uint32_t i = 0; i < n; ++i) it.q[2][i] = v[i].w;
    it.activo[2] = true;
    it.Gradientes(f, 2);
  }
  GEEstadoSpan& e = g_EstadoSpan;
  PreparaTexturaSpan(it, texels, ancho, alto, paleta);
  e.m_iDZ = int32_t(it.idx[2]);
  e.m_iDZ2 = int32_t(2u * it.idx[2]);
  if (teselada) PreparaSpanEmpaquetado(filtro);
  else PreparaSpanLineal(filtro);
  if (UsaColoresTexels(n, v, modo, ancho, alto)) e.m_pColores = ColoresTexels(texels, ancho, alto, teselada, paleta);
  Recorre(f, it, [&](int32_t r, int32_t x, int32_t cuenta, const uint32_t (&val)[3]) {
    e.m_pDestino = destino + Pos(r, pitch, x);
    e.m_pZ = z ? z + Pos(r, pitch, x) : nullptr;
    e.m_nPixeles = cuenta;
    e.m_iU = int32_t(val[0]), e.m_iV = int32_t(val[1]), e.m_iZ = int32_t(val[2]);
    span();
  });
}

void RellenaPoligonoColor(uint32_t n, const TVerticeRelleno* v, uint16_t* destino, int32_t pitch, uint16_t color,
                          uint32_t modo, uint16_t* z, bool escribeZ) {
  const FuncSpan span = SpanPoligono(kGrupoColor + (z ? 1 : 0) + (escribeZ ? 2 : 0), modo);
  if (!span || !destino) return;
  Forma f;
  if (PreparaForma(n, v, f) != Preparacion::Dibuja) return;
  Interpolantes it;
  if (z) {
    for (uint32_t i = 0; i < n; ++i) it.q[2][i] = v[i].w;
    it.activo[2] = true;
    it.Gradientes(f, 2);
  }
  GEEstadoSpan& e = g_EstadoSpan;
  e.m_uColor = color * 0x10001u;
  e.m_iDZ = int32_t(it.idx[2]);
  e.m_iDZ2 = int32_t(2u * it.idx[2]);
  Recorre(f, it, [&](int32_t r, int32_t x, int32_t cuenta, const uint32_t (&val)[3]) {
    e.m_pDestino = destino + Pos(r, pitch, x);
    e.m_pZ = z ? z + Pos(r, pitch, x) : nullptr;
    e.m_nPixeles = cuenta;
    e.m_iZ = int32_t(val[2]);
    span();
  });
}

bool RellenaPoligonoModeloTexturado(uint32_t n, const TVerticeModelo* v, const TCoordRelleno* t, uint16_t* destino,
                                    int32_t pitch, const uint8_t* texels, uint32_t ancho, uint32_t alto,
                                    const uint16_t* paleta, uint32_t filtro, uint32_t modo, uint32_t* z) {
  return ModeloTexturado(kZ32Entera, true, n, v, t, destino, pitch, texels, ancho, alto, paleta, filtro, modo, z);
}

bool RellenaPoligonoModeloConservaZ(uint32_t n, const TVerticeModelo* v, const TCoordRelleno* t, uint16_t* destino,
                                    int32_t pitch, const uint8_t* texels, uint32_t ancho, uint32_t alto,
                                    const uint16_t* paleta, uint32_t filtro, uint32_t modo, uint32_t* z) {
  return ModeloTexturado(kZ32ConservaZ, false, n, v, t, destino, pitch, texels, ancho, alto, paleta, filtro, modo, z);
}

bool RellenaPoligonoModeloSoloTest(uint32_t n, const TVerticeModelo* v, const TCoordRelleno* t, uint16_t* destino,
                                   int32_t pitch, const uint8_t* texels, uint32_t ancho, uint32_t alto,
                                   const uint16_t* paleta, uint32_t filtro, uint32_t modo, uint32_t* z) {
  return ModeloTexturado(kZ32SoloTest, true, n, v, t, destino, pitch, texels, ancho, alto, paleta, filtro, modo, z);
}

bool RellenaPoligonoModeloColor(uint32_t n, const TVerticeModelo* v, uint16_t* destino, int32_t pitch, uint16_t color,
                                uint32_t modo, uint32_t* z, uint32_t variante) {
  if (variante > 3) return false;
  return ModeloColor(SpanPoligono(kGrupoModeloColor + variante, modo), n, v, destino, pitch, color, z);
}

bool RellenaPoligonoModeloFondo(uint32_t n, const TVerticeModelo* v, uint16_t* destino, int32_t pitch,
                                uint16_t color, uint32_t* z) {
  return ModeloFondo(n, v, destino, pitch, color, z);
}

bool RellenaPoligonoModeloTexturadoTomado(uint32_t n, const TVerticeModelo* v, const TCoordRelleno* t,
                                          uint16_t* destino, int32_t pitch, const uint8_t* texels, uint32_t ancho,
                                          uint32_t alto, const uint16_t* paleta, uint32_t filtro, uint32_t modo,
                                          uint32_t* z) {
  // A model's faces are mostly quadrilaterals: their corner loops unrolled.
  if (n == 4)
    return ModeloTexturado<true, 4>(kZ32Entera, true, n, v, t, destino, pitch, texels, ancho, alto, paleta, filtro, modo,
                                    z);
  return ModeloTexturado<true>(kZ32Entera, true, n, v, t, destino, pitch, texels, ancho, alto, paleta, filtro, modo, z);
}

bool RellenaPoligonoModeloFondoTomado(uint32_t n, const TVerticeModelo* v, uint16_t* destino, int32_t pitch,
                                      uint16_t color, uint32_t* z) {
  if (n == 4) return ModeloFondo<true, 4>(n, v, destino, pitch, color, z);
  return ModeloFondo<true>(n, v, destino, pitch, color, z);
}

namespace {

// An edge of the integer filler: starts exactly at its corner with a zero error and steps by the
// slope's integer part plus one extra column whenever the error runs out.
struct Borde8 {
  uint32_t fin = 0;
  int32_t filaFin = 0;
  int32_t x = 0, paso = 0, pasoExtra = 0;
  float error = 0, pasoError = 0, reinicio = 1;

  void Avanza() {
    if (std::signbit(error)) error += reinicio, x += pasoExtra;
    else error -= pasoError, x += paso;
  }
};

void PreparaBorde8(const TPunto* p, uint32_t n, Borde8& b, int32_t dir, int32_t fila) {
  uint32_t ini = b.fin, k = b.fin;
  bool hallada = false;
  for (uint32_t i = 0; i < n && !hallada; ++i) {
    const uint32_t sig = raster::Vecina(k, n, dir > 0);
    hallada = p[sig].y != fila;
    ini = k, k = sig;
  }
  b.x = p[ini].x;
  b.error = 0;
  if (!hallada) {
    b.filaFin = INT32_MIN, b.paso = b.pasoExtra = 0, b.pasoError = 0, b.reinicio = 1;
    return;
  }
  b.fin = k, b.filaFin = p[k].y;
  const float m = float(int64_t(p[k].x) - p[ini].x) / float(int64_t(p[k].y) - p[ini].y);
  b.paso = Trunca(m);
  b.pasoExtra = m >= 0 ? b.paso + 1 : b.paso - 1;
  b.pasoError = std::fabs(m - float(b.paso));
  b.reinicio = 1.0f - b.pasoError;
}

}  // namespace

void RellenaPoligono8(uint32_t n, const TPunto* p, uint8_t* destino, int32_t pitch, uint8_t valor) {
  if (!p || !destino || n < 3 || n > kMax) return;
  const int64_t d = (int64_t(p[1].y) - p[0].y) * (int64_t(p[n - 1].x) - p[0].x) -
                    (int64_t(p[n - 1].y) - p[0].y) * (int64_t(p[1].x) - p[0].x);
  if (d < 0) return;
  uint32_t sup = 0;
  int32_t yMax = p[0].y, xMin = p[0].x, xMax = p[0].x;
  for (uint32_t i = 1; i < n; ++i) {
    if (p[i].y < p[sup].y || (p[i].y == p[sup].y && p[i].x < p[sup].x)) sup = i;
    yMax = std::max(yMax, p[i].y), xMin = std::min(xMin, p[i].x), xMax = std::max(xMax, p[i].x);
  }
  Borde8 izq, der;
  izq.fin = der.fin = sup;
  for (int32_t y = p[sup].y; y < yMax; ++y) {
    if (y == p[sup].y || y == izq.filaFin) PreparaBorde8(p, n, izq, +1, y);
    if (y == p[sup].y || y == der.filaFin) PreparaBorde8(p, n, der, -1, y);
    // Kept inside the corners' columns: the stepping of a malformed polygon cannot leave its box.
    const int32_t a = std::max(izq.x, xMin), b = std::min(der.x, xMax);
    if (b > a) std::memset(destino + Pos(y, pitch, a), valor, size_t(b - a));
    izq.Avanza();
    der.Avanza();
  }
}

uint16_t ColorPlanoDepuracion(const TCoordRelleno* t) {
  const auto e = [](float f) { return uint32_t(det::to_int32(double(f))); };
  return uint16_t((e(t[1].v) - e(t[2].u)) ^ (e(t[0].u) + e(t[2].v)) ^ (e(t[0].v) - e(t[1].u)));
}
