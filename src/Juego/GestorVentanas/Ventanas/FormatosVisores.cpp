/*
 * Holds a static table of screen layouts written as fractions and turns its records into pixel
 * rectangles on request. InicializaFormatosVisores has to run first, because until then each
 * format reports zero viewers. Callers then ask for a count and resolve each rectangle against the
 * current screen size, so a change of resolution needs no change to the table.
 */
#include "Juego/GestorVentanas/Ventanas/FormatosVisores.h"

#include <cstdlib>
#include <initializer_list>

namespace {
TFormatoVisores s_aFormatos[NUM_FORMATOS_VISORES];

struct Fila {
  int32_t x, y, ancho, alto, mx;
};

void Pon(int32_t f, std::initializer_list<Fila> filas) {
  TFormatoVisores& fmt = s_aFormatos[f];
  for (const Fila& r : filas) {
    TRectFormato& t = fmt.aRects[fmt.iNumVisores++];
    t.bValido = 1;
    t.x = r.x, t.y = r.y, t.ancho = r.ancho, t.alto = r.alto;
    t.mx = r.mx;
  }
}

// With s = 1024, v = -3 and m = 2 the result is 1024 / 3 = 341, then 682. Dividing first keeps
// columns at multiples of one rounded width.
int32_t Resuelve(int32_t v, int32_t m, int32_t s) { return v >= 0 ? v * m : (s / std::abs(v)) * m; }
}  // namespace

void InicializaFormatosVisores() {
  // Pon appends at iNumVisores, so without this reset a second call would write past the six
  // records.
  for (TFormatoVisores& f : s_aFormatos) f = TFormatoVisores{};
  Pon(0, {{0, 0, -1, -1, 1}});
  Pon(1, {{0, 0, -2, -1, 1}, {-2, 0, -2, -1, 1}});
  Pon(2, {{0, 0, -1, -2, 1}, {0, -2, -1, -2, 1}});
  Pon(3, {{0, 0, -3, -1, 0}, {-3, 0, -3, -2, 2}, {-3, -2, -3, -2, 2}});
  s_aFormatos[3].aRects[0].my = 0, s_aFormatos[3].aRects[0].mancho = 2;  // left two thirds
  Pon(4, {{0, 0, -2, -1, 1}, {-2, 0, -2, -2, 1}, {-2, -2, -2, -2, 1}});
  Pon(5, {{0, 0, -2, -2, 1}, {-2, 0, -2, -2, 1}, {0, -2, -2, -2, 1}, {-2, -2, -2, -2, 1}});
  Pon(6, {{0, -2, -1, -2, 1}, {0, 0, -3, -2, 1}, {-3, 0, -3, -2, 1}, {-3, 0, -3, -2, 2}});
  Pon(7, {{0, -2, -2, -2, 1}, {-2, -2, -2, -2, 1}, {0, 0, -3, -2, 1}, {-3, 0, -3, -2, 1}, {-3, 0, -3, -2, 2}});
  Pon(8, {{0, 0, -3, -2, 1}, {-3, 0, -3, -2, 1}, {-3, 0, -3, -2, 2}, {0, -2, -3, -2, 1}, {-3, -2, -3, -2, 1},
          {-3, -2, -3, -2, 2}});
}

const TFormatoVisores* GetFormatoVisores(int32_t iFormato) {
  if (iFormato < 0 || iFormato >= NUM_FORMATOS_VISORES) return nullptr;
  return &s_aFormatos[iFormato];
}

int32_t GetNumVisoresFormato(int32_t iFormato) {
  const TFormatoVisores* f = GetFormatoVisores(iFormato);
  return f ? f->iNumVisores : 0;
}

TRect GetRectFormato(int32_t iFormato, int32_t i, int32_t w, int32_t h) {
  const TFormatoVisores* f = GetFormatoVisores(iFormato);
  if (!f || i < 0 || i >= TFormatoVisores::MAX_VISORES) return {};
  const TRectFormato& t = f->aRects[i];
  TRect r{Resuelve(t.x, t.mx, w), Resuelve(t.y, t.my, h), Resuelve(t.ancho, t.mancho, w), Resuelve(t.alto, t.malto, h)};
  // A fraction of the height other than the whole gets one pixel more.
  if (t.y < -1) ++r.alto;
  // Edges within 3 pixels of the screen's right or bottom edge (or beyond) are pulled to it.
  if (r.x + r.ancho > w - 3) r.ancho = w - r.x;
  // On 480 lines the lower half starts at 240 and is 241 high; 481 exceeds 477, so the height
  // becomes 480 - 240 = 240.
  if (r.y + r.alto > h - 3) r.alto = h - r.y;
  return r;
}
