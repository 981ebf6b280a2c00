// The choice among the copy-mode textured span variants, and the scalar one.
#include <string_view>
#include <vector>

#include "EngineGrafico/SpansTexRapidos_local.h"
#include "EngineGrafico/SpansTexturados_local.h"

namespace {

const TVarianteSpansTex kEscalar{"escalar", VELTA_SPANS_TEX(spans::SinVector)};

bool Soporta(const char* nombre) {
#if defined(__x86_64__)
  const std::string_view n(nombre);
  if (n == "avx512")
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq") &&
           __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("bmi2");
  if (n == "avx2") return __builtin_cpu_supports("avx2");
#endif
  return false;
}

std::vector<TVarianteSpansTex> CreaVariantesSpansTex() {
  std::vector<TVarianteSpansTex> v;
  for (const TVarianteSpansTex* c : {VarianteSpansTexAvx512(), VarianteSpansTexAvx2()})
    if (c && Soporta(c->szNombre)) v.push_back(*c);
  v.push_back(kEscalar);
  return v;
}

const TVarianteSpansTex& Elegida() {
  static const TVarianteSpansTex elegida = VariantesSpansTex().front();
  return elegida;
}

}  // namespace

std::span<const TVarianteSpansTex> VariantesSpansTex() {
  static const std::vector<TVarianteSpansTex> variantes = CreaVariantesSpansTex();
  return variantes;
}

template <uint32_t kTipo>
void SpanTexElegido() {
  Elegida().aSpans[kTipo]();
}

template void SpanTexElegido<0>();
template void SpanTexElegido<1>();
template void SpanTexElegido<2>();
template void SpanTexElegido<3>();
template void SpanTexElegido<4>();
template void SpanTexElegido<5>();
template void SpanTexElegido<6>();
template void SpanTexElegido<7>();
