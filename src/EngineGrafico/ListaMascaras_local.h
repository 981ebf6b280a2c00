#pragma once
// Inside the engine only: the depth-mask row comparisons of every variant this processor runs, the
// chosen one first (tests compare them all with the portable one). Every variant gives the same
// bytes.
#include <cstdint>
#include <span>

struct TVarianteUmbral {
  const char* szNombre;
  // out[j] = 2 where prof[j] < t, else 0, for j < n.
  void (*pfUmbral)(const uint16_t* prof, uint8_t* out, int64_t n, uint16_t t);
};
std::span<const TVarianteUmbral> VariantesUmbral();
