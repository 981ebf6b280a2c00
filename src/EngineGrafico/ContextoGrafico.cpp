/*
 * Draws pixels, lines, rectangles, cylinders and debug text on a 16-bit surface through a view, a
 * window with its own origin and size. Callers give coordinates relative to the view; each shape
 * is clipped to it, and only then does Pixel add the origin to reach surface memory. Drawing locks
 * the surface through BloqueoSuperficie and stops when that yields no info. A mode whose low four
 * bits are 1 is a plain copy, which the fills and lines write directly; other modes combine the
 * colour with the pixel already there.
 */
#include "EngineGrafico/ContextoGrafico.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "EngineGrafico/ContextoGrafico_local.h"
#include "EngineGrafico/Fila565_local.h"

namespace {

// Clips [pos, pos + len) to [0, limit): returns the new start and length (length may be ≤ 0).
void RecortaTramo(int32_t& pos, int32_t& len, int32_t limite) {
  // The length must shrink before the start moves to 0. With pos = -5, len = 20 and limit 10, the
  // length becomes 15 and is then cut to 10.
  if (pos < 0) len += pos, pos = 0;
  // Summed in 64 bits, as a far start plus a long length can pass the 32-bit range. A start beyond
  // the limit leaves a negative length.
  if (static_cast<int64_t>(pos) + len > limite) len = limite - pos;
}

// Whether [pos, pos + len) may meet [0, limite) (0 <= limite < 2^31): with len > 0, pos + len - 1
// must lie in [0, limite + len - 1), one unsigned compare in 32 bits. The right side never wraps;
// the left wraps only for pos < 0, and lands above the right side exactly when the span ends at or
// before 0. (A view of width 0 answers yes for spans across 0; the clipping then draws nothing.)
bool PuedeSolapar(int32_t pos, int32_t len, uint32_t limite) {
  // With len 10 and limit 100 the right side is 109: pos -10 wraps to 4294967295 and fails, -9
  // gives 0 and passes, 99 gives 108 and passes, 100 gives 109 and fails.
  const uint32_t ultimo = static_cast<uint32_t>(len) - 1u;
  return len > 0 && static_cast<uint32_t>(pos) + ultimo < limite + ultimo;
}

// Copies one colour into a short row (n <= 16) four pixels a store; the last store overlaps when
// n is not a multiple of four.
void RellenaFilaCorta(uint16_t* p, int32_t n, uint16_t color) {
  // Below four pixels the overlapping last store would begin before p, so these go one by one.
  if (n < 4) {
    for (int32_t i = 0; i < n; ++i) p[i] = color;
    return;
  }
  const uint64_t cuatro = color * 0x0001000100010001ull;
  for (int32_t i = 0; i + 4 <= n; i += 4) std::memcpy(p + i, &cuatro, 8);
  // For n = 6 the loop writes pixels 0-3 and this store writes 2-5.
  std::memcpy(p + n - 4, &cuatro, 8);
}

// Writes n pixels from p with the mode; copy fills whole 32-bit words where it can.
void EscribeTramo(uint16_t* p, int32_t n, uint16_t color, uint32_t modo) {
  if (n <= 0) return;
  if ((modo & 0xF) == 1) {
    // One single pixel first when p is not on a 4-byte boundary, so that the row fill starts on a
    // whole word.
    if (reinterpret_cast<uintptr_t>(p) & 2) *p++ = color, --n;
    RellenaFila565(p, color * 0x10001u, static_cast<size_t>(n));
    return;
  }
  for (int32_t i = 0; i < n; ++i) p[i] = OperacionModoContexto(modo, p[i], color);
}

}  // namespace

// The view covers the whole surface. Its size is read once here, so a surface that changes size
// needs a new Init; a null surface gives an empty view.
int GEContextoGrafico::Init(GESuperficie* s) {
  m_pSuperficie = s;
  m_iOrigenX = m_iOrigenY = 0;
  m_iAncho = s ? static_cast<int32_t>(s->GetInfo().uAncho) : 0;
  m_iAlto = s ? static_cast<int32_t>(s->GetInfo().uAlto) : 0;
  return 0;
}

int GEContextoGrafico::InitEnRect(GESuperficie* s, const TRect& r) {
  m_pSuperficie = s;
  const int32_t anchoS = s ? static_cast<int32_t>(s->GetInfo().uAncho) : 0;
  const int32_t altoS = s ? static_cast<int32_t>(s->GetInfo().uAlto) : 0;
  m_iOrigenX = r.x, m_iAncho = r.ancho;
  m_iOrigenY = r.y, m_iAlto = r.alto;
  // Cuts the rectangle to the surface: x = -10 with width 50 becomes origin 0 and width 40. One
  // wholly outside ends with size 0 after the max below.
  RecortaTramo(m_iOrigenX, m_iAncho, anchoS);
  RecortaTramo(m_iOrigenY, m_iAlto, altoS);
  m_iAncho = std::max(m_iAncho, 0);
  m_iAlto = std::max(m_iAlto, 0);
  return 0;
}

// The rectangle is relative to the parent and cut to it, so a child cannot draw outside its
// parent. With a parent at x = 100 and 200 wide, a child at 150 and 100 wide gets origin 250 and
// width 50.
void GEContextoGrafico::InitSubContexto(const GEContextoGrafico& padre, const TRect& r) {
  m_pSuperficie = padre.m_pSuperficie;
  int32_t x = r.x, w = r.ancho, y = r.y, h = r.alto;
  RecortaTramo(x, w, padre.m_iAncho);
  RecortaTramo(y, h, padre.m_iAlto);
  m_iOrigenX = padre.m_iOrigenX + x;
  m_iOrigenY = padre.m_iOrigenY + y;
  m_iAncho = std::max(w, 0);
  m_iAlto = std::max(h, 0);
}

// On success `a` is the visible part in surface coordinates, unlike `r`, which is relative to the
// view. `salto` is how many columns and rows were cut from the left and top, so a caller with
// source data knows where to start reading. On false, `a` is left untouched.
bool GEContextoGrafico::RecortaRect(TRect& a, TPunto& salto, const TRect& r) const {
  // INT32_MIN cannot be negated; such a rectangle is wholly outside, so the clamped cut is unused.
  const auto corte = [](int32_t v) { return v < 0 ? int32_t(std::min<int64_t>(-int64_t{v}, INT32_MAX)) : 0; };
  int32_t x = r.x, w = r.ancho;
  salto.x = corte(x);
  RecortaTramo(x, w, m_iAncho);
  if (w <= 0) return false;
  int32_t y = r.y, h = r.alto;
  salto.y = corte(y);
  RecortaTramo(y, h, m_iAlto);
  if (h <= 0) return false;
  a = TRect{x + m_iOrigenX, y + m_iOrigenY, w, h};
  return true;
}

// Each channel drops its low bits and moves to its place in the surface's format. With losses 3,
// 2, 3 and shifts 11, 5, 0, the colour (255, 128, 0) gives 63488 + 1024 = 64512.
uint16_t GEContextoGrafico::RGBToPixel(uint32_t r, uint32_t g, uint32_t b) const {
  if (!m_pSuperficie) return 0;
  const TInfoSuperficie& i = m_pSuperficie->GetInfo();
  return static_cast<uint16_t>((((r & 0xFF) >> i.uPerdidaRojo) << i.uDespRojo) +
                               (((g & 0xFF) >> i.uPerdidaVerde) << i.uDespVerde) +
                               (((b & 0xFF) >> i.uPerdidaAzul) << i.uDespAzul));
}

// Red is in the lowest byte, then green, then blue.
uint16_t GEContextoGrafico::ColorRefToPixel(uint32_t c) const {
  return RGBToPixel(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// One bit per side crossed: 1 left, 2 right, 4 above, 8 below; 0 means inside. Linea relies on
// these values.
uint32_t GEContextoGrafico::CodigoRecorte(int32_t x, int32_t y) const {
  return (x < 0 ? 1u : 0u) | (x >= m_iAncho ? 2u : 0u) | (y < 0 ? 4u : 0u) | (y >= m_iAlto ? 8u : 0u);
}

// Does no clipping: the caller must have brought x and y inside the view. The pitch counts bytes,
// hence the arithmetic on a byte pointer.
uint16_t* GEContextoGrafico::Pixel(const TInfoSuperficie& i, int32_t x, int32_t y) const {
  return reinterpret_cast<uint16_t*>(i.pixels + static_cast<ptrdiff_t>(m_iOrigenY + y) * i.pitch +
                                     static_cast<ptrdiff_t>(m_iOrigenX + x) * 2);
}

void GEContextoGrafico::PutPixel(int32_t x, int32_t y, uint16_t color, uint32_t modo) {
  if (CodigoRecorte(x, y) != 0) return;
  BloqueoSuperficie b(m_pSuperficie);
  if (!b.Info()) return;
  uint16_t* p = Pixel(*b.Info(), x, y);
  *p = OperacionModoContexto(modo, *p, color);
}

void GEContextoGrafico::LineaHorizontal(int32_t x, int32_t y, int32_t len, uint16_t color, uint32_t modo) {
  if (y < 0 || y >= m_iAlto) return;
  // A negative length runs left and leaves out x itself: x = 10 with length -3 draws 7, 8 and 9.
  if (len < 0) x += len, len = -len;
  RecortaTramo(x, len, m_iAncho);
  if (len <= 0) return;
  BloqueoSuperficie b(m_pSuperficie);
  if (b.Info()) EscribeTramo(Pixel(*b.Info(), x, y), len, color, modo);
}

void GEContextoGrafico::LineaVertical(int32_t x, int32_t y, int32_t len, uint16_t color, uint32_t modo) {
  if (x < 0 || x >= m_iAncho) return;
  if (len < 0) y += len, len = -len;
  RecortaTramo(y, len, m_iAlto);
  if (len <= 0) return;
  BloqueoSuperficie b(m_pSuperficie);
  if (!b.Info()) return;
  uint8_t* p = reinterpret_cast<uint8_t*>(Pixel(*b.Info(), x, y));
  for (int32_t i = 0; i < len; ++i, p += b.Info()->pitch) {
    uint16_t* q = reinterpret_cast<uint16_t*>(p);
    *q = OperacionModoContexto(modo, *q, color);
  }
}

void GEContextoGrafico::Linea(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t color, uint32_t modo) {
  if (x1 == x2 && y1 == y2) return;
  uint32_t c[2] = {CodigoRecorte(x1, y1), CodigoRecorte(x2, y2)};
  // Both ends lie beyond the same side, so no part can be visible. This also rules out a zero dx
  // in the first clipping loop: with equal x, an end off the left or right would have the other
  // end off the same side.
  if (c[0] & c[1]) return;
  int32_t* xs[2] = {&x1, &x2};
  int32_t* ys[2] = {&y1, &y2};
  if (c[0] | c[1]) {
    // Products in 64 bits: far-away end points must not overflow.
    const int64_t dx = static_cast<int64_t>(x2) - x1, dy = static_cast<int64_t>(y2) - y1;
    // Left and right are cut first and the codes are refreshed, because moving an end along the
    // line changes its y. Both loops use the slope of the whole line, taken before either end
    // moved.
    for (int e = 0; e < 2; ++e) {
      if (!(c[e] & 3)) continue;
      const int64_t nx = (c[e] & 1) ? 0 : m_iAncho;
      *ys[e] = static_cast<int32_t>(*ys[e] + static_cast<int64_t>(static_cast<__int128>(nx - *xs[e]) * dy / dx));
      *xs[e] = static_cast<int32_t>(nx);
      c[e] = CodigoRecorte(*xs[e], *ys[e]);
    }
    for (int e = 0; e < 2; ++e) {
      if (!(c[e] & 12) || dy == 0) continue;
      const int64_t ny = (c[e] & 4) ? 0 : m_iAlto;
      *xs[e] = static_cast<int32_t>(*xs[e] + static_cast<int64_t>(static_cast<__int128>(ny - *ys[e]) * dx / dy));
      *ys[e] = static_cast<int32_t>(ny);
    }
  }
  // An empty view would give std::clamp an upper bound below its lower one.
  if (m_iAncho <= 0 || m_iAlto <= 0) return;
  // The start is drawn, so it must be a pixel of the view; the end is not drawn and may lie one
  // past the last column or row.
  x1 = std::clamp(x1, 0, m_iAncho - 1), y1 = std::clamp(y1, 0, m_iAlto - 1);
  x2 = std::clamp(x2, 0, m_iAncho), y2 = std::clamp(y2, 0, m_iAlto);
  if (x1 == x2 && y1 == y2) return;
  BloqueoSuperficie b(m_pSuperficie);
  if (!b.Info()) return;
  const int32_t ddx = x2 - x1, ddy = y2 - y1;
  // Stepping along the longer axis leaves no gaps. The other coordinate advances in 16.16 fixed
  // point: from (0, 0) to (4, 2) the increment is 32768 and y runs 0, 0, 1, 1, without reaching
  // the end point.
  const bool ejeX = std::abs(ddx) >= std::abs(ddy);
  const int32_t mayor = ejeX ? ddx : ddy, menor = ejeX ? ddy : ddx;
  const int32_t paso = mayor > 0 ? 1 : -1;
  const int32_t n = std::abs(mayor);
  // n is at least 1 here, since coinciding ends have already returned.
  const int64_t incr = static_cast<int64_t>(menor) * 65536 / n;
  int64_t m = static_cast<int64_t>(ejeX ? y1 : x1) * 65536;
  int32_t a = ejeX ? x1 : y1;
  for (int32_t i = 0; i < n; ++i, a += paso, m += incr) {
    const int32_t v = static_cast<int32_t>(m >> 16);
    uint16_t* p = ejeX ? Pixel(*b.Info(), a, v) : Pixel(*b.Info(), v, a);
    *p = (modo & 0xF) == 1 ? color : OperacionModoContexto(modo, *p, color);
  }
}

void GEContextoGrafico::Rectangulo(const TRect& r, uint16_t color, uint32_t modo) {
  LineaHorizontal(r.x, r.y, r.ancho, color, modo);
  LineaHorizontal(r.x, r.y + r.alto - 1, r.ancho, color, modo);
  // The sides leave out the top and bottom rows, so from 2 × 2 upwards a combining mode touches
  // each corner just once.
  LineaVertical(r.x, r.y + 1, r.alto - 2, color, modo);
  LineaVertical(r.x + r.ancho - 1, r.y + 1, r.alto - 2, color, modo);
}

void GEContextoGrafico::RectanguloGrueso(const TRect& r, uint16_t color, uint32_t grosor, uint32_t modo) {
  TRect q = r;
  for (uint32_t i = 0; i < grosor; ++i) {
    Rectangulo(q, color, modo);
    // Each ring lies one pixel further in, so the border grows inwards: a 10 × 10 rectangle
    // continues with 8 × 8 and 6 × 6.
    q = TRect{q.x + 1, q.y + 1, q.ancho - 2, q.alto - 2};
  }
}

void GEContextoGrafico::RellenaRect(const TRect& r, uint16_t color, uint32_t modo) {
  if (r.ancho <= 0 || r.alto <= 0) return;
  TRect a;
  TPunto salto;
  if (!RecortaRect(a, salto, r)) return;
  BloqueoSuperficie b(m_pSuperficie);
  if (!b.Info()) return;
  // RecortaRect returned surface coordinates and Pixel adds the origin again, so it is taken off
  // first.
  uint8_t* fila = reinterpret_cast<uint8_t*>(Pixel(*b.Info(), a.x - m_iOrigenX, a.y - m_iOrigenY));
  const int64_t total = int64_t{a.ancho} * a.alto;
  if (int64_t{a.ancho} * 2 == b.Info()->pitch && total <= INT32_MAX) {  // whole rows back to back: one run
    EscribeTramo(reinterpret_cast<uint16_t*>(fila), static_cast<int32_t>(total), color, modo);
    return;
  }
  for (int32_t y = 0; y < a.alto; ++y, fila += b.Info()->pitch)
    EscribeTramo(reinterpret_cast<uint16_t*>(fila), a.ancho, color, modo);
}

void GEContextoGrafico::RellenaRects(const TRect* rects, const uint16_t* colores, size_t n, uint32_t modo) {
  if (n == 0) return;
  // One lock serves the whole list, instead of one for each rectangle. Colour i belongs to
  // rectangle i.
  BloqueoSuperficie b(m_pSuperficie);
  if (!b.Info()) return;
  const TInfoSuperficie& info = *b.Info();
  const bool copia = (modo & 0xF) == 1;
  // Read once: the pixel stores below could otherwise be taken to change them.
  const auto anchoVista = static_cast<uint32_t>(std::max(m_iAncho, 0)), altoVista = static_cast<uint32_t>(std::max(m_iAlto, 0));
  for (size_t i = 0; i < n; ++i) {
    const TRect& r = rects[i];
    // Most marks of a long list lie off the view: those are dropped first, one compare an axis.
    if (!PuedeSolapar(r.x, r.ancho, anchoVista) || !PuedeSolapar(r.y, r.alto, altoVista)) continue;
    // Sixteen is the widest row RellenaFilaCorta accepts. The right and bottom tests subtract the
    // size from the view instead of adding it to the position, which could overflow.
    if (copia && r.ancho <= 16 && r.x >= 0 && r.y >= 0 && r.x <= m_iAncho - r.ancho && r.y <= m_iAlto - r.alto) {
      // A small square wholly inside: plain stores, no clipping.
      auto* fila = reinterpret_cast<uint8_t*>(Pixel(info, r.x, r.y));
      for (int32_t y = 0; y < r.alto; ++y, fila += info.pitch) RellenaFilaCorta(reinterpret_cast<uint16_t*>(fila), r.ancho, colores[i]);
      continue;
    }
    TRect a;
    TPunto salto;
    if (!RecortaRect(a, salto, r)) continue;
    auto* fila = reinterpret_cast<uint8_t*>(Pixel(info, a.x - m_iOrigenX, a.y - m_iOrigenY));
    for (int32_t y = 0; y < a.alto; ++y, fila += info.pitch) {
      auto* p = reinterpret_cast<uint16_t*>(fila);
      if (copia && a.ancho <= 4) std::fill_n(p, a.ancho, colores[i]);  // a dot: plain stores
      else EscribeTramo(p, a.ancho, colores[i], modo);
    }
  }
}

void GEContextoGrafico::RellenaFuera(const TRect& r, uint16_t color, uint32_t modo) {
  TRect a;
  TPunto salto;
  if (!RecortaRect(a, salto, r)) {
    // With nothing of the rectangle visible, the whole view counts as outside.
    RellenaRect(TRect{0, 0, m_iAncho, m_iAlto}, color, modo);
    return;
  }
  const int32_t l = a.x - m_iOrigenX, t = a.y - m_iOrigenY, w = a.ancho, h = a.alto, bajo = t + h;
  // Full-width bands above and below, then the sides only between them, so no pixel is combined
  // twice. In a 100 × 80 view, a 30 × 40 rectangle at (20, 10) leaves 100 × 10, 100 × 30, 20 × 40
  // and 50 × 40.
  if (t > 0) RellenaRect(TRect{0, 0, m_iAncho, t}, color, modo);
  if (bajo < m_iAlto) RellenaRect(TRect{0, bajo, m_iAncho, m_iAlto - bajo}, color, modo);
  if (l > 0) RellenaRect(TRect{0, t, l, bajo - t}, color, modo);
  if (l + w < m_iAncho) RellenaRect(TRect{l + w, t, m_iAncho - (l + w), bajo - t}, color, modo);
}

void GEContextoGrafico::Cilindro(int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t h, uint16_t cArriba,
                                 uint16_t cLado, uint16_t cAbajo, uint32_t modo) {
  // (cx, cy) is the centre of the lower ellipse and h goes up from it; a negative height is turned
  // into the same body measured from its other end.
  if (h < 0) cy += h, h = -h;
  rx = std::abs(rx), ry = std::abs(ry);
  if (cx + rx <= 0 || cx - rx >= m_iAncho || cy + ry <= 0 || cy - ry - h >= m_iAlto) return;
  // The number of segments grows with the root of the larger radius, is at least 10 and is rounded
  // up to even: radius 50 gives 10, 170 gives 14, 400 gives 20.
  int32_t n = std::max(static_cast<int32_t>(std::sqrt(static_cast<double>(std::max(rx, ry)))), 10);
  n += n & 1;
  // A full turn is 2^32 here and 2^31 is half a turn, hence the division below to get radians. Ten
  // segments make steps of 429496729, about 0.628 radians.
  const uint32_t paso = static_cast<uint32_t>(0x100000000ull / static_cast<uint32_t>(n));
  int32_t px = rx, py = 0;
  for (int32_t k = 1; k <= n; ++k) {
    const float ang = static_cast<float>(static_cast<uint32_t>(k) * paso) * 3.14159265f / 2147483648.0f;
    const int32_t qx = static_cast<int32_t>(std::cos(ang) * static_cast<float>(rx));
    const int32_t qy = static_cast<int32_t>(std::sin(ang) * static_cast<float>(ry));
    // Each segment leaves out its end point, which the next one draws as its start.
    Linea(cx + px, cy + py - h, cx + qx, cy + qy - h, cArriba);
    Linea(cx + px, cy + py, cx + qx, cy + qy, cAbajo);
    px = qx, py = qy;
  }
  LineaVertical(cx - rx, cy - h + 1, h - 1, cLado, modo);
  LineaVertical(cx + rx, cy - h + 1, h - 1, cLado, modo);
}

void GEContextoGrafico::CilindroUnColor(int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t h, uint16_t color,
                                        uint32_t modo) {
  Cilindro(cx, cy, rx, ry, h, color, color, color, modo);
}

void GEContextoGrafico::DibujaCaracterDebug(int32_t x, int32_t y, uint8_t car, uint16_t color) {
  TRect a;
  TPunto salto;
  if (!RecortaRect(a, salto, TRect{x, y, 8, 16})) return;
  BloqueoSuperficie b(m_pSuperficie);
  if (!b.Info()) return;
  // Sixteen bytes per character, one per row, with the highest bit as the leftmost pixel. `salto`
  // skips the rows and columns cut off by the view, so a half-hidden letter keeps its shape.
  const uint8_t* glifo = &g_aFuenteDebug8x16[car * 16];
  for (int32_t f = 0; f < a.alto; ++f) {
    const uint8_t bits = glifo[salto.y + f];
    uint16_t* p = Pixel(*b.Info(), a.x - m_iOrigenX, a.y - m_iOrigenY + f);
    for (int32_t c = 0; c < a.ancho; ++c)
      if (bits & (0x80 >> (salto.x + c))) p[c] = color;
  }
}

void GEContextoGrafico::TextoDebug(int32_t x, int32_t y, uint16_t color, uint16_t sombra, const char* texto) {
  if (!texto) return;
  for (const char* p = texto; *p; ++p) {
    const char ch = *p;
    if (ch == '\t') {
      // Three digits follow; a text that ends or breaks off earlier keeps its colour.
      int32_t niveles[3];
      int i = 0;
      // Each digit scales 0-9 to 0-255, so 5 becomes 141, and a tab with 900 selects full red. The
      // terminator is not a digit, so the scan cannot run past the end.
      for (; i < 3 && p[i + 1] >= '0' && p[i + 1] <= '9'; ++i) niveles[i] = (p[i + 1] - '0') * 255 / 9;
      if (i == 3) color = RGBToPixel(niveles[0], niveles[1], niveles[2]);
      p += i;
      continue;
    }
    if (ch == '\n') {
      // A new line goes back to the left edge of the view, not to the x the text began at.
      x = 0, y += 16;
      continue;
    }
    // The shadow goes first, one pixel right and down, so that the letter covers it where they
    // overlap.
    DibujaCaracterDebug(x + 1, y + 1, static_cast<uint8_t>(ch), sombra);
    DibujaCaracterDebug(x, y, static_cast<uint8_t>(ch), color);
    x += 8;
  }
}

void GEContextoGrafico::Printf(GEContextoGrafico* ctx, int32_t x, int32_t y, uint16_t color, uint16_t sombra,
                               const char* formato, ...) {
  if (!ctx || !formato) return;
  char buffer[2000];
  va_list args;
  va_start(args, formato);
  // Text beyond 1999 characters is cut off, and the buffer still ends in a terminator.
  std::vsnprintf(buffer, sizeof buffer, formato, args);
  va_end(args);
  ctx->TextoDebug(x, y, color, sombra, buffer);
}
