#pragma once
// The profiler's developer overlay: every root's tree as text lines (name, then last, average and
// peak in milliseconds) with two bars, the peak under the last value, scaled by the parent's
// scale (70 ms fill a bar at the roots).
#include <cstdint>

class CProfiler;
class CSeccionPerfil;
class GEContextoGrafico;

// Draws from the profiler's first line down to altoPantalla − 20 (altoPantalla < 0: the context's
// height). Roots are drawn largest last value first; the profiler's own order is left as it is.
void DibujaProfiler(const CProfiler& profiler, GEContextoGrafico* pContexto, int32_t altoPantalla = -1);

// One bar: width (at most 85) and RGB colour for `ms` milliseconds against `escala`.
struct BarraPerfil {
  int32_t iAncho;
  uint8_t r, g, b;
};
BarraPerfil CalculaBarraPerfil(double ms, float escala);
