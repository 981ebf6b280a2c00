#pragma once
// Inside the engine only: the rectangle tests of the depth sort's group walk, for every variant
// this processor runs, the chosen one first (tests compare them all with RectsSolapan). Every
// variant gives the same bits.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "EngineGrafico/Visual.h"

// A rectangle's size as the group walk keeps it: below 0 taken as 0 (it never holds a start), the
// top bit flipped, so that a signed comparison stands for an unsigned one.
inline int32_t TamVolteado(int32_t n) { return int32_t(uint32_t(std::max(n, 0)) ^ 0x80000000u); }

// Rectangles one array per field, the sizes flipped.
struct TColumnasRects {
  const int32_t *x, *y, *w, *h;
};

// Entries the arrays hold past the last one tested: the vector forms read whole vectors and drop
// the lanes past n.
inline constexpr size_t kHolguraToques = 7;

struct TVarianteToques {
  const char* szNombre;
  // Bit k, for k < n <= 64, set where rectangle ini + k meets r (RectsSolapan(rectangle, r)); r's
  // sizes flipped too. Entries ini + n .. ini + n + kHolguraToques - 1 are read, not used.
  uint64_t (*pfToques)(const TColumnasRects& c, size_t ini, size_t n, const TRectVista& rVolteado);
};
std::span<const TVarianteToques> VariantesToques();

class GEComparable;

// The pair scores of a group: puntos[i] gains GEComparable::Compara(c[i], c[j]) and puntos[j]
// loses it, for every i < j. The portable form scores each pair in turn; PuntosPares scores pairs
// of upright cylinders (most of a crowd) four at a time, with the same answers.
void PuntosParesPortable(const GEComparable* const* c, size_t n, int32_t* puntos);
void PuntosPares(const GEComparable* const* c, size_t n, int32_t* puntos);
