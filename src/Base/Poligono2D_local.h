#pragma once
// The even-odd walk shared by both polygon kinds.
#include <cstdint>

#include "Base/Vectores.h"

namespace poligono_detail {

// Counts the crossings of the ray from `p` towards +x. `vertice(i)` gives vertex i and
// `corte(i, y)` the x at which the (non-horizontal) edge from vertex i to i + 1 meets height y.
// A run of vertices at p.y counts the edge into it (at its vertex) and, when the outline turns
// back, the edge out of it as well.
template <class FVertice, class FCorte>
bool DentroParImpar(uint32_t n, const TVector2& p, FVertice vertice, FCorte corte) {
  uint32_t inicio = 0;
  while (inicio < n && vertice(inicio).y == p.y) ++inicio;
  if (inicio == n) return false;  // empty, or flat on the ray
  uint32_t cruces = 0;
  int sentidoEntrada = 0;
  for (uint32_t k = 0; k < n; ++k) {
    const uint32_t i = (inicio + k) % n;
    const TVector2 a = vertice(i);
    const TVector2 b = vertice((i + 1) % n);
    if (a.y == b.y) continue;
    const int sentido = b.y > a.y ? 1 : -1;
    if (a.y == p.y) {  // leaving a run at the ray's height
      if (sentido != sentidoEntrada && a.x > p.x) ++cruces;
    } else if (b.y == p.y) {  // entering one
      sentidoEntrada = sentido;
      if (b.x > p.x) ++cruces;
    } else if ((a.y < p.y) == (p.y < b.y)) {
      if (corte(i, p.y) > p.x) ++cruces;
    }
  }
  return (cruces & 1) != 0;
}

}  // namespace poligono_detail
