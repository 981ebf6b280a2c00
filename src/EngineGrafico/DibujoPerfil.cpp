/*
 * Draws the profiler's section trees as indented text lines, with a pair of bars beside each line.
 * DibujaProfiler sorts the roots and hands them to a single Dibujo, whose y keeps growing from one
 * tree to the next while x follows the depth. A section's line comes before those of its children,
 * and the walk stops once y reaches the limit. Bar sizes and colours come from CalculaBarraPerfil,
 * which needs no drawing context.
 */
#include "EngineGrafico/DibujoPerfil.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "EngineGrafico/ContextoGrafico.h"
#include "Utils/Profiler.h"

namespace {

constexpr int32_t kColumnaTiempos = 385, kColumnaBarras = 550, kAnchoBarra = 85, kAltoBarra = 11;
constexpr int32_t kAltoLinea = 15, kSangria = 10, kMargenInferior = 20, kMargenIzquierdo = 5;

// Text colour per depth (RGB565); deeper levels take the last one.
constexpr uint16_t kColoresProfundidad[] = {0xFFE0, 0x07FF, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0xF81F, 0x041F,
                                            0xFC1F, 0x8410, 0xF810, 0xFE18, 0xF808, 0x0400, 0xFC00};

// Bar colour: the first row whose limit the percentage does not exceed.
struct TramoColor {
  double limite;
  uint8_t r, g, b;
};
constexpr TramoColor kColoresBarra[] = {
    {20, 0, 255, 0}, {40, 255, 255, 0}, {60, 255, 128, 0}, {80, 200, 0, 0}, {5000, 255, 0, 0}};

struct Dibujo {
  const CProfiler& profiler;
  GEContextoGrafico* ctx;
  int32_t x, y, limite;

  // Divides by ticks per millisecond: at a frequency of 1,000,000, 2,500 ticks give 2.5. A
  // frequency of 0 gives 0 rather than a division by zero.
  double Ms(uint32_t ticks) const {
    const uint32_t f = profiler.DameFrecuencia();
    return f ? ticks / (f * 0.001) : 0.0;
  }

  void Barra(uint32_t ticks, float escala) {
    const BarraPerfil b = CalculaBarraPerfil(Ms(ticks), escala);
    ctx->RellenaRect(TRect{kColumnaBarras, y, b.iAncho, kAltoBarra}, ctx->RGBToPixel(b.r, b.g, b.b), 1);
    ctx->LineaVertical(kColumnaBarras + b.iAncho, y, kAltoBarra, 0, 1);
  }

  void Linea(const CSeccionPerfil& s, int32_t profundidad, float escala) {
    const uint16_t color = kColoresProfundidad[std::min<size_t>(size_t(profundidad), std::size(kColoresProfundidad) - 1)];
    GEContextoGrafico::Printf(ctx, x, y, color, 0, "%s:", s.m_szNombre);
    GEContextoGrafico::Printf(ctx, kColumnaTiempos, y, color, 0, "%6.2f %6.2f %6.2f", Ms(s.m_uUltimo), Ms(s.m_uMedia),
                              Ms(s.m_uPico));
    // Both bars start at the same pixel, so the order matters: drawn second, a longer peak would
    // cover the last value.
    Barra(s.m_uPico, escala);
    Barra(s.m_uUltimo, escala);
    y += kAltoLinea;
  }

  void Arbol(const CSeccionPerfil& s, int32_t profundidad, float escala) {
    // A hidden section hides its whole subtree. The limit is checked before drawing, so with a
    // height of 600 a line may start at 579 and still end by 594.
    if (!s.m_bVisible || y >= limite) return;
    Linea(s, profundidad, escala);
    if (!s.m_bExpandida) return;
    x += kSangria;
    for (const CSeccionPerfil* h : s.m_Hijos) {
      // Leaves the loop and not the method, so the indent is still taken back below.
      if (y >= limite) break;
      if (h) Arbol(*h, profundidad + 1, s.m_fEscala);
    }
    x -= kSangria;
  }
};

}  // namespace

BarraPerfil CalculaBarraPerfil(double ms, float escala) {
  // Written as a negation so that a NaN scale is caught along with zero and negative ones.
  if (!(escala > 0)) return BarraPerfil{0, 255, 0, 0};
  const double porcentaje = ms * 100.0 / escala;
  const double ancho = ms / escala * kAnchoBarra;
  // The comparison comes before the conversion, so a huge width never reaches int32_t. For 35 ms
  // against 70, the width is 42.5, cut to 42, and 50 percent picks the row with limit 60.
  BarraPerfil b{ancho >= kAnchoBarra ? kAnchoBarra : int32_t(ancho), 255, 0, 0};
  for (const TramoColor& t : kColoresBarra)
    if (porcentaje <= t.limite) {
      b.r = t.r, b.g = t.g, b.b = t.b;
      break;
    }
  return b;
}

void DibujaProfiler(const CProfiler& profiler, GEContextoGrafico* ctx, int32_t altoPantalla) {
  if (!ctx) return;
  std::vector<CSeccionPerfil*> raices = profiler.Raices();
  std::stable_sort(raices.begin(), raices.end(),
                   [](const CSeccionPerfil* a, const CSeccionPerfil* b) { return a->m_uUltimo > b->m_uUltimo; });
  const int32_t alto = altoPantalla < 0 ? ctx->GetAlto() : altoPantalla;
  Dibujo d{profiler, ctx, kMargenIzquierdo, profiler.DamePrimeraLinea(), alto - kMargenInferior};
  for (const CSeccionPerfil* r : raices)
    if (r) d.Arbol(*r, 0, CSeccionPerfil::ESCALA_INICIAL);
}
