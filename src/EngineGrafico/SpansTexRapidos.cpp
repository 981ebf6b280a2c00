// The choice among the copy-mode textured span variants, and the scalar one.
#include <vector>

#include "EngineGrafico/SpansTexRapidos_local.h"
#include "EngineGrafico/SpansTexturados_local.h"
#include "Platform/CpuVariants.h"

namespace {

const TVarianteSpansTex kEscalar{"escalar", VELTA_SPANS_TEX(spans::SinVector)};

std::vector<TVarianteSpansTex> CreaVariantesSpansTex() {
  using namespace platform;
  constexpr CpuFeatures kAvx512 = kAvx512f | kAvx512bw | kAvx512vl | kAvx512dq | kAvx512vbmi | kBmi2;
  // Both vector sets are compiled on x86-64 alone.
  return choose_variants<TVarianteSpansTex>(
      {VELTA_X86_64_ONLY({kAvx512, *VarianteSpansTexAvx512()}, {kAvx2, *VarianteSpansTexAvx2()})}, kEscalar);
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
