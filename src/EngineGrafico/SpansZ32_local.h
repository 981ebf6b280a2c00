#pragma once
// Inside the engine only: the copy-mode filtered textured spans of the 32-bit depth buffer (draw
// mode 1 of the filtered groups of TablaSpansZ32, the model fillers' usual spans). They read the
// palette row through its colours already spread for the filter's sums; the bits are those of
// the one-pixel template spans. A filler may also draw its rows straight through FilaZ32Filtrada,
// without the span state's round trip.
#include <cstddef>
#include <cstdint>
#include <span>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "EngineGrafico/EstadoSpan.h"
#include "EngineGrafico/SpansTexturados_local.h"

// Store the word, test only, store the upper half.
void SpanZ32FiltradoEntera();
void SpanZ32FiltradoPrueba();
void SpanZ32FiltradoAlta();

// Each of the spans above with the template span it stands for (tests compare them).
struct TParSpanZ32 {
  const char* szNombre;
  FuncSpan pfRapido, pfPlantilla;
};
std::span<const TParSpanZ32> ParesSpanZ32Filtrado();

// Whether two palette rows (256 colours) hold the same colours: each variant this processor
// runs, the one the spans use first and the portable one last (tests compare them).
struct TVarianteFilaPaleta {
  const char* szNombre;
  bool (*pfIgual)(const uint16_t* a, const uint16_t* b);
};
std::span<const TVarianteFilaPaleta> VariantesFilaPaleta();

// What the runs of one polygon share: the steps, the filter's offsets, the masks and the palette
// row spread (valid until the next polygon's set-up).
struct TPoligonoZ32 {
  const uint8_t* pTexels = nullptr;
  const uint32_t* pColor = nullptr;
  uint32_t du = 0, dv = 0, dz = 0, mu = 0, mv = 0;
  uint32_t fx = 0, gx = 0, fy = 0, gy = 0;
#if defined(__SSE2__)
  // The same in the lanes of the neighbours' vector (−x, +x, −y, +y), made once per polygon:
  // a model's rows are a few pixels, and making them on every row cost as much as a pixel.
  __m128i vecinoU = _mm_setzero_si128(), vecinoV = _mm_setzero_si128();
  __m128i pasoU = _mm_setzero_si128(), pasoV = _mm_setzero_si128();
  __m128i mascaraU = _mm_setzero_si128(), mascaraV = _mm_setzero_si128();
#endif
};
// From the span state after the polygon's set-up (PreparaSpanLineal).
TPoligonoZ32 PoligonoZ32(const GEEstadoSpan& e);

// FilaZ32Filtrada<Z32Entera> as a function: each variant this processor runs, the AVX2 one first
// (FilaZ32FiltradaAvx2 below, which the model fillers draw their rows with), the portable one
// last (tests compare them).
using FuncFilaZ32 = void (*)(const TPoligonoZ32& p, uint16_t* d, uint32_t* z, int32_t n, uint32_t u, uint32_t v,
                             uint32_t iz);
struct TVarianteFilaZ32 {
  const char* szNombre;
  FuncFilaZ32 pfFila;
};
std::span<const TVarianteFilaZ32> VariantesFilaZ32();

// One run of n pixels from texture position (u, v) and depth word iz; moves them past the run.
// The four neighbours' texel offsets are found side by side in the lanes of one vector, and the
// centre's in another: u and v kept in vectors leave the scalar registers to the pixel's sums.
template <spans::Prueba kPrueba>
inline void FilaZ32Filtrada(const TPoligonoZ32& p, uint16_t* d, uint32_t* z, int32_t n, uint32_t& u, uint32_t& v,
                            uint32_t& iz) {
  using spans::Prueba;
  const uint32_t* color = p.pColor;
  const uint8_t* texels = p.pTexels;
  constexpr uint32_t kM = 0x07E0F81Fu;
  const uint32_t cuenta = n > 0 ? uint32_t(n) : 0u;
#if defined(__SSE2__)
  const __m128i cu = _mm_set1_epi32(int32_t(u)), cv = _mm_set1_epi32(int32_t(v));
  __m128i vu = _mm_add_epi32(cu, p.vecinoU), vv = _mm_add_epi32(cv, p.vecinoV);
  __m128i centroU = cu, centroV = cv;
  const __m128i du = p.pasoU, dv = p.pasoV, mu = p.mascaraU, mv = p.mascaraV;
  for (uint32_t* const fin = z + cuenta; z != fin; ++z, ++d, iz += p.dz) {
    const __m128i nu = vu, nv = vv, su = centroU, sv = centroV;
    vu = _mm_add_epi32(vu, du), vv = _mm_add_epi32(vv, dv);
    centroU = _mm_add_epi32(centroU, du), centroV = _mm_add_epi32(centroV, dv);
    const uint32_t guardada = *z;
    if ((iz & 0xFFFFu) >= (guardada & 0xFFFFu)) continue;
    if constexpr (kPrueba == Prueba::Z32Entera) *z = iz;
    if constexpr (kPrueba == Prueba::Z32Alta) *z = (guardada & 0xFFFFu) | (iz & 0xFFFF0000u);
    const __m128i fila = _mm_and_si128(_mm_srai_epi32(nv, 8), mv), col = _mm_and_si128(_mm_srli_epi32(nu, 16), mu);
    alignas(16) uint32_t k[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(k), _mm_add_epi32(fila, col));
    const uint32_t vecinos = color[texels[k[0]]] + color[texels[k[1]]] + color[texels[k[2]]] + color[texels[k[3]]];
    const uint32_t centro = uint32_t(_mm_cvtsi128_si32(
        _mm_add_epi32(_mm_and_si128(_mm_srai_epi32(sv, 8), mv), _mm_and_si128(_mm_srli_epi32(su, 16), mu))));
    const uint32_t m = ((color[texels[centro]] + ((vecinos >> 2) & kM)) >> 1) & kM;
    *d = uint16_t(m | (m >> 16));
  }
  u += cuenta * p.du, v += cuenta * p.dv;
#else
  // Row and column added as addresses: no zero extension of their 32-bit sum.
  const auto texel = [&](uint32_t a, uint32_t b) {
    return texels[size_t(uint32_t(int32_t(b) >> 8) & p.mv) + size_t((a >> 16) & p.mu)];
  };
  for (uint32_t* const fin = z + cuenta; z != fin; ++z, ++d, iz += p.dz, u += p.du, v += p.dv) {
    const uint32_t guardada = *z;
    if ((iz & 0xFFFFu) >= (guardada & 0xFFFFu)) continue;
    if constexpr (kPrueba == Prueba::Z32Entera) *z = iz;
    if constexpr (kPrueba == Prueba::Z32Alta) *z = (guardada & 0xFFFFu) | (iz & 0xFFFF0000u);
    const uint32_t vecinos = color[texel(u - p.fx, v - p.gx)] + color[texel(u + p.fx, v + p.gx)] +
                             color[texel(u - p.fy, v - p.gy)] + color[texel(u + p.fy, v + p.gy)];
    const uint32_t m = ((color[texel(u, v)] + ((vecinos >> 2) & kM)) >> 1) & kM;
    *d = uint16_t(m | (m >> 16));
  }
#endif
}

#if defined(__x86_64__)
// FilaZ32Filtrada<Z32Entera> with AVX2 (the callers check that the processor has it). Lanes 0-3
// hold the neighbours' positions (−x, +x, −y, +y), lane 4 the centre's; lanes 5-7 follow the
// centre unused.
__attribute__((target("avx2"))) inline void FilaZ32FiltradaAvx2(const TPoligonoZ32& p, uint16_t* d, uint32_t* z,
                                                                 int32_t n, uint32_t u, uint32_t v, uint32_t iz) {
  const uint32_t* color = p.pColor;
  const uint8_t* texels = p.pTexels;
  constexpr uint32_t kM = 0x07E0F81Fu;
  const __m256i du = _mm256_set1_epi32(int32_t(p.du)), dv = _mm256_set1_epi32(int32_t(p.dv));
  const __m256i mu = _mm256_set1_epi32(int32_t(p.mu)), mv = _mm256_set1_epi32(int32_t(p.mv));
  __m256i vu = _mm256_add_epi32(_mm256_set1_epi32(int32_t(u)), _mm256_zextsi128_si256(p.vecinoU));
  __m256i vv = _mm256_add_epi32(_mm256_set1_epi32(int32_t(v)), _mm256_zextsi128_si256(p.vecinoV));
  for (uint32_t* const fin = z + (n > 0 ? n : 0); z != fin; ++z, ++d, iz += p.dz) {
    const __m256i pu = vu, pv = vv;
    vu = _mm256_add_epi32(vu, du), vv = _mm256_add_epi32(vv, dv);
    if ((iz & 0xFFFFu) >= (*z & 0xFFFFu)) continue;
    *z = iz;
    const __m256i k =
        _mm256_add_epi32(_mm256_and_si256(_mm256_srai_epi32(pv, 8), mv), _mm256_and_si256(_mm256_srli_epi32(pu, 16), mu));
    alignas(32) uint32_t o[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(o), k);
    const uint32_t vecinos = color[texels[o[0]]] + color[texels[o[1]]] + color[texels[o[2]]] + color[texels[o[3]]];
    const uint32_t m = ((color[texels[o[4]]] + ((vecinos >> 2) & kM)) >> 1) & kM;
    *d = uint16_t(m | (m >> 16));
  }
}
#endif
