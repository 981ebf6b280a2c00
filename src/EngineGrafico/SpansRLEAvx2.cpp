// The scaled copy of animation-frame rows (cached pictures drawn at zoom) with AVX2: each drawn
// run's pixels go eight at a time, their count taken from a compare, so a short run costs no
// count-dependent branch.
#include <algorithm>
#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "EngineGrafico/SpansGrafico_local.h"

namespace spans {

#if defined(__x86_64__)
namespace {

#define VELTA_AVX2 __attribute__((target("avx2,popcnt")))
#define VELTA_AVX2_EN_LINEA __attribute__((target("avx2,popcnt"), always_inline)) inline

// The walk of RecorridoCopiaEscalada<FuenteRLE16>.
struct TRecorrido16 {
  const uint8_t* r;  // the next run's header
  uint16_t* q;
  uint16_t* fin;
  uint64_t pos;     // of pixel q
  uint64_t posFin;  // of the pixel past the span
  uint32_t col;     // the column the next run starts at
  uint32_t ancho, paso;
  __m256i pasos;  // lane j: j × paso
};

// Pixels from position p (from the run's start) while p < hasta, eight a step while eight fit
// before fin: lanes at or past hasta read the run's last pixel and store back what d held. The
// position past the last one drawn is left in p.
template <bool kTranslucido>
VELTA_AVX2_EN_LINEA uint16_t* Ocho(uint16_t* q, const uint16_t* fin, const uint8_t* colores, uint32_t& p,
                                   uint32_t hasta, uint32_t paso, __m256i pasos) {
  const __m256i tope = _mm256_set1_epi32(int32_t(hasta)), ultimo = _mm256_set1_epi32(int32_t(hasta - 1));
  // Each lane reads its pixel as the high half of the word that ends with it (the run's header
  // precedes its first pixel), so nothing past the run is read.
  const int* antes = reinterpret_cast<const int*>(colores - 2);
  const __m128i bajo = _mm_set1_epi16(0x7BEF);
  while (fin - q >= 8) {
    const __m256i v = _mm256_add_epi32(_mm256_set1_epi32(int32_t(p)), pasos);
    const __m256i dentro = _mm256_cmpgt_epi32(tope, v);
    const __m256i idx = _mm256_srli_epi32(_mm256_min_epi32(v, ultimo), 16);
    const __m256i s32 = _mm256_srli_epi32(_mm256_i32gather_epi32(antes, idx, 2), 16);
    __m128i s = _mm_packus_epi32(_mm256_castsi256_si128(s32), _mm256_extracti128_si256(s32, 1));
    const __m128i m = _mm_packs_epi32(_mm256_castsi256_si128(dentro), _mm256_extracti128_si256(dentro, 1));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    if constexpr (kTranslucido)
      s = _mm_add_epi16(_mm_and_si128(_mm_srli_epi16(d, 1), bajo), _mm_and_si128(_mm_srli_epi16(s, 1), bajo));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(q), _mm_blendv_epi8(d, s, m));
    const uint32_t cuenta = uint32_t(__builtin_popcount(uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(dentro)))));
    q += cuenta, p += cuenta * paso;
    if (cuenta < 8 || p >= hasta) return q;
  }
  for (; p < hasta; ++q, p += paso) {
    const uint16_t c = FuenteRLE16::Color(colores + size_t(p >> 16) * 2, nullptr);
    *q = kTranslucido ? MediaRapida565(*q, c) : c;
  }
  return q;
}

// The next run, of kind kTipo; false once the span is drawn.
template <uint32_t kTipo>
VELTA_AVX2_EN_LINEA bool Run(TRecorrido16& w) {
  const uint32_t len = w.r[0];
  const uint8_t* colores = w.r + 2;
  w.r = colores + (kTipo != 0 ? size_t(len) * 2 : 0);
  const uint64_t base = uint64_t(w.col) << 16;
  if (w.col + len >= w.ancho) {
    // The run holding the last column takes every pixel left.
    if constexpr (kTipo != 0) {
      for (; w.q < w.fin; ++w.q, w.pos += w.paso) {
        const uint32_t c = uint32_t(std::min<uint64_t>(w.pos >> 16, w.ancho - 1)) - w.col;
        const uint16_t s = FuenteRLE16::Color(colores + size_t(c) * 2, nullptr);
        *w.q = kTipo & 1 ? MediaRapida565(*w.q, s) : s;
      }
    }
    return false;
  }
  w.col += len;
  const uint64_t limite = uint64_t(w.col) << 16;
  if (w.pos >= limite) return true;
  if constexpr (kTipo == 0) {
    const uint64_t num = limite - w.pos + w.paso - 1;
    const uint64_t pasos = num <= UINT32_MAX ? uint64_t(uint32_t(num) / w.paso) : num / w.paso;
    if (pasos >= uint64_t(w.fin - w.q)) return false;
    w.q += pasos, w.pos += pasos * w.paso;
    return true;
  } else {
    // Positions from the run's start stay below 2^24 + 8 × 2^24: lanes fit 32 bits.
    uint32_t p = uint32_t(w.pos - base);
    w.q = Ocho<kTipo & 1>(w.q, w.fin, colores, p, uint32_t(std::min(limite, w.posFin) - base), w.paso, w.pasos);
    w.pos = base + p;
    return w.q < w.fin;
  }
}

}  // namespace

VELTA_AVX2 void SpanRLEEscCopia16Avx2(const GEGrafico* g, uint32_t fila, uint16_t* d, int32_t n, uint32_t x,
                                      uint32_t paso, const uint16_t*, const uint8_t*, uint32_t) {
  if (fila >= g->m_uAlto || n <= 0) return;
  TRecorrido16 w{g->m_pPixeles + g->m_pFilas[fila], d, d + n, x, x + uint64_t(n) * paso, 0, g->m_uAncho, paso,
                 _mm256_mullo_epi32(_mm256_set1_epi32(int32_t(paso)), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7))};
  while (Run<0>(w) && Run<1>(w) && Run<2>(w) && Run<3>(w)) {
  }
}

#undef VELTA_AVX2
#undef VELTA_AVX2_EN_LINEA
#endif

namespace {

// Read before the constructors have run it answers false: the portable walk.
const bool s_bAvx2 = [] {
#if defined(__x86_64__)
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
#else
  return false;
#endif
}();

// Out of line, so that the chooser stays a test and a jump.
[[gnu::noinline]] void Portable16(const GEGrafico* g, uint32_t fila, uint16_t* d, int32_t n, uint32_t x, uint32_t paso,
                                  const uint16_t* paleta, const uint8_t* m, uint32_t alfa) {
  SpanRLEEscCopia<FuenteRLE16>(g, fila, d, n, x, paso, paleta, m, alfa);
}

}  // namespace

void SpanRLEEscCopiaAnim(const GEGrafico* g, uint32_t fila, uint16_t* d, int32_t n, uint32_t x, uint32_t paso,
                         const uint16_t* paleta, const uint8_t* m, uint32_t alfa) {
#if defined(__x86_64__)
  if (s_bAvx2 && paso - 1 < kPasoMaxAvx2 - 1) return SpanRLEEscCopia16Avx2(g, fila, d, n, x, paso, paleta, m, alfa);
#endif
  Portable16(g, fila, d, n, x, paso, paleta, m, alfa);
}

}  // namespace spans
