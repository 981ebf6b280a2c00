#include "EngineGrafico/Fila565_local.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <new>
#include <vector>

#include "EngineGrafico/Pixel565.h"
#include "Platform/CpuVariants.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define VELTA_FILA565_X86 1
#endif

namespace {

// Portable forms: a pair of pixels per word, which the compiler widens where it can.
inline uint32_t LeePar(const void* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline void EscribePar(uint16_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

void SumaColorPares(uint16_t* d, uint32_t par, size_t n) {
  size_t i = 0;
  for (; i + 1 < n; i += 2) EscribePar(d + i, SumaSaturada565x2(LeePar(d + i), par));
  if (i < n) d[i] = static_cast<uint16_t>(SumaSaturada565x2(d[i], par & 0xFFFFu));
}

void SumaPares(uint16_t* d, const uint8_t* s, size_t n) {
  size_t i = 0;
  for (; i + 1 < n; i += 2) EscribePar(d + i, SumaSaturada565x2(LeePar(d + i), LeePar(s + 2 * i)));
  if (i < n) d[i] = static_cast<uint16_t>(SumaSaturada565x2(d[i], LeePar(s + 2 * i) & 0xFFFFu));
}

// Each channel's average rounded down, without a carry between channels: the common bits plus half
// the differing ones, each channel's lowest differing bit dropped before it falls into the
// channel below.
inline uint64_t Media565x4(uint64_t d, uint64_t s) { return (d & s) + (((d ^ s) >> 1) & 0x7BEF7BEF7BEF7BEFull); }

void MediaPortable(uint16_t* d, const uint16_t* s, size_t n) {
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    uint64_t a, b;
    std::memcpy(&a, d + i, 8);
    std::memcpy(&b, s + i, 8);
    a = Media565x4(a, b);
    std::memcpy(d + i, &a, 8);
  }
  for (; i < n; ++i) d[i] = static_cast<uint16_t>(Media565x4(d[i], s[i]));
}

void DuplicaPortable(uint16_t* d, const uint16_t* s, size_t n) {
  size_t i = 0;
  for (; i + 2 <= n; i += 2) EscribePar(d + i, s[i / 2] * 0x10001u);
  if (i < n) d[i] = s[i / 2];
}

// Pixel by pixel from the given output on.
inline void AmpliaPorPixel(uint16_t* d, const uint16_t* s, const TPlanAmplia565& p, size_t i) {
  for (const size_t n = p.indices.size(); i < n; ++i) d[i] = s[p.indices[i]];
}
void AmpliaPortable(uint16_t* d, const uint16_t* s, const TPlanAmplia565& p) { AmpliaPorPixel(d, s, p, 0); }

#ifdef VELTA_FILA565_X86
inline __m128i Media(__m128i d, __m128i s) {
  const __m128i m = _mm_set1_epi16(0x7BEF);
  return _mm_add_epi16(_mm_and_si128(d, s), _mm_and_si128(_mm_srli_epi16(_mm_xor_si128(d, s), 1), m));
}

void MediaSse2(uint16_t* d, const uint16_t* s, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    auto* p = reinterpret_cast<__m128i*>(d + i);
    _mm_storeu_si128(p, Media(_mm_loadu_si128(p), _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i))));
  }
  MediaPortable(d + i, s + i, n - i);
}

void DuplicaSse2(uint16_t* d, const uint16_t* s, size_t n) {
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i / 2));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_unpacklo_epi16(v, v));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 8), _mm_unpackhi_epi16(v, v));
  }
  DuplicaPortable(d + i, s + i / 2, n - i);
}

// Each channel saturates with one unsigned saturating add of its whole 16-bit lane: the lane's
// other bits are set to ones first, so that the channel's overflow overflows the lane (all ones)
// and nothing carries into the channel from below. The three sums, all ones outside their own
// channel, merge by ANDs. The colour's three parts come masked.
struct TCanales128 {
  __m128i r, g, b;
};
inline TCanales128 Canales(__m128i c) {
  return {_mm_and_si128(c, _mm_set1_epi16(int16_t(0xF800))), _mm_and_si128(c, _mm_set1_epi16(0x07E0)),
          _mm_and_si128(c, _mm_set1_epi16(0x001F))};
}
inline __m128i Suma(__m128i d, const TCanales128& c) {
  const __m128i r = _mm_adds_epu16(_mm_or_si128(d, _mm_set1_epi16(0x07FF)), c.r);
  const __m128i g = _mm_adds_epu16(_mm_or_si128(d, _mm_set1_epi16(int16_t(0xF81F))), c.g);
  const __m128i b = _mm_adds_epu16(_mm_or_si128(d, _mm_set1_epi16(int16_t(0xFFE0))), c.b);
  return _mm_and_si128(_mm_and_si128(r, g), b);
}

void SumaColorSse2(uint16_t* d, uint32_t par, size_t n) {
  const TCanales128 c = Canales(_mm_set1_epi32(static_cast<int32_t>(par)));
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    auto* p = reinterpret_cast<__m128i*>(d + i);
    _mm_storeu_si128(p, Suma(_mm_loadu_si128(p), c));
  }
  SumaColorPares(d + i, par, n - i);
}

void SumaSse2(uint16_t* d, const uint8_t* s, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    auto* p = reinterpret_cast<__m128i*>(d + i);
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 2 * i));
    _mm_storeu_si128(p, Suma(_mm_loadu_si128(p), Canales(sv)));
  }
  SumaPares(d + i, s + 2 * i, n - i);
}

// The SSE2 form's channels, 16 pixels a vector.
struct TCanales256 {
  __m256i r, g, b;
};
__attribute__((target("avx2"))) inline TCanales256 Canales(__m256i c) {
  return {_mm256_and_si256(c, _mm256_set1_epi16(int16_t(0xF800))), _mm256_and_si256(c, _mm256_set1_epi16(0x07E0)),
          _mm256_and_si256(c, _mm256_set1_epi16(0x001F))};
}
__attribute__((target("avx2"))) inline __m256i Suma(__m256i d, const TCanales256& c) {
  const __m256i r = _mm256_adds_epu16(_mm256_or_si256(d, _mm256_set1_epi16(0x07FF)), c.r);
  const __m256i g = _mm256_adds_epu16(_mm256_or_si256(d, _mm256_set1_epi16(int16_t(0xF81F))), c.g);
  const __m256i b = _mm256_adds_epu16(_mm256_or_si256(d, _mm256_set1_epi16(int16_t(0xFFE0))), c.b);
  return _mm256_and_si256(_mm256_and_si256(r, g), b);
}

__attribute__((target("avx2"))) void SumaColorAvx2(uint16_t* d, uint32_t par, size_t n) {
  const TCanales256 c = Canales(_mm256_set1_epi32(static_cast<int32_t>(par)));
  size_t i = 0;
  // Four vectors a step, all read before any is written: one at a time, each read waits on
  // the write before it.
  constexpr size_t kVectores = 4;
  for (; i + 16 * kVectores <= n; i += 16 * kVectores) {
    auto* p = reinterpret_cast<__m256i*>(d + i);
    __m256i dv[kVectores];
    for (size_t k = 0; k < kVectores; ++k) dv[k] = _mm256_loadu_si256(p + k);
    for (size_t k = 0; k < kVectores; ++k) _mm256_storeu_si256(p + k, Suma(dv[k], c));
  }
  for (; i + 16 <= n; i += 16) {
    auto* p = reinterpret_cast<__m256i*>(d + i);
    _mm256_storeu_si256(p, Suma(_mm256_loadu_si256(p), c));
  }
  _mm256_zeroupper();  // the code that follows is not VEX-encoded: it must not pay for the upper halves
  SumaColorSse2(d + i, par, n - i);
}

__attribute__((target("avx2"))) void SumaAvx2(uint16_t* d, const uint8_t* s, size_t n) {
  size_t i = 0;
  // Four vectors a step, all read before any is written (as in SumaColorAvx2): the reads of both
  // rows go out together instead of each waiting behind the write before it.
  constexpr size_t kVectores = 4;
  for (; i + 16 * kVectores <= n; i += 16 * kVectores) {
    auto* p = reinterpret_cast<__m256i*>(d + i);
    const auto* q = reinterpret_cast<const __m256i*>(s + 2 * i);
    __m256i dv[kVectores], sv[kVectores];
    for (size_t k = 0; k < kVectores; ++k) dv[k] = _mm256_loadu_si256(p + k), sv[k] = _mm256_loadu_si256(q + k);
    for (size_t k = 0; k < kVectores; ++k) _mm256_storeu_si256(p + k, Suma(dv[k], Canales(sv[k])));
  }
  for (; i + 16 <= n; i += 16) {
    auto* p = reinterpret_cast<__m256i*>(d + i);
    const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 2 * i));
    _mm256_storeu_si256(p, Suma(_mm256_loadu_si256(p), Canales(sv)));
  }
  _mm256_zeroupper();
  SumaSse2(d + i, s + 2 * i, n - i);
}

__attribute__((target("avx2"))) void DuplicaAvx2(uint16_t* d, const uint16_t* s, size_t n) {
  size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    // The lanes' halves cross over: pixels 0-7 and 8-15 of s each fill one 256-bit store.
    const __m256i v = _mm256_permute4x64_epi64(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i / 2)), 0xD8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_unpacklo_epi16(v, v));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i + 16), _mm256_unpackhi_epi16(v, v));
  }
  _mm256_zeroupper();
  DuplicaSse2(d + i, s + i / 2, n - i);
}

// Two blocks of 8 a step: each block's 16 source bytes loaded into one lane and shuffled by its mask
// (the masks lie side by side, so a pair is one 32-byte load).
__attribute__((target("avx2"))) void AmpliaAvx2(uint16_t* d, const uint16_t* s, const TPlanAmplia565& p) {
  const size_t nBloques = p.bases.size();
  const auto fuente = [&](size_t k) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + p.bases[k])); };
  size_t k = 0;
  for (; k + 2 <= nBloques; k += 2) {
    const __m256i v = _mm256_inserti128_si256(_mm256_castsi128_si256(fuente(k)), fuente(k + 1), 1);
    const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p.mascaras[k].data()));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + 8 * k), _mm256_shuffle_epi8(v, m));
  }
  if (k < nBloques) {
    const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p.mascaras[k].data()));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 8 * k), _mm_shuffle_epi8(fuente(k), m));
    ++k;
  }
  _mm256_zeroupper();
  AmpliaPorPixel(d, s, p, 8 * k);
}

__attribute__((target("avx2"))) void MediaAvx2(uint16_t* d, const uint16_t* s, size_t n) {
  const __m256i m = _mm256_set1_epi16(0x7BEF);
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    auto* p = reinterpret_cast<__m256i*>(d + i);
    const __m256i a = _mm256_loadu_si256(p), b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    _mm256_storeu_si256(p, _mm256_add_epi16(_mm256_and_si256(a, b), _mm256_and_si256(_mm256_srli_epi16(_mm256_xor_si256(a, b), 1), m)));
  }
  _mm256_zeroupper();
  MediaSse2(d + i, s + i, n - i);
}

// 32 pixels a step: green and blue masked in place, added and clamped at their masks by 16-bit
// minimums, red saturated at the top of the lane and merged by one bitwise select (a ternary-logic
// instruction); heads and tails go under a lane mask, so no narrower code follows.
struct TCanales512 {
  __m512i r, g, b;
};
__attribute__((target("avx512f,avx512bw"))) inline TCanales512 Canales(__m512i c) {
  return {_mm512_and_si512(c, _mm512_set1_epi16(int16_t(0xF800))), _mm512_and_si512(c, _mm512_set1_epi16(0x07E0)),
          _mm512_and_si512(c, _mm512_set1_epi16(0x001F))};
}
__attribute__((target("avx512f,avx512bw"))) inline __m512i Suma(__m512i d, const TCanales512& c) {
  constexpr int kRojoOResto = 0xEA;  // (a & b) | c, bit by bit
  const __m512i mR = _mm512_set1_epi16(int16_t(0xF800)), mG = _mm512_set1_epi16(0x07E0), mB = _mm512_set1_epi16(0x001F);
  const __m512i r = _mm512_adds_epu16(d, c.r);
  const __m512i g = _mm512_min_epu16(_mm512_add_epi16(_mm512_and_si512(d, mG), c.g), mG);
  const __m512i b = _mm512_min_epu16(_mm512_add_epi16(_mm512_and_si512(d, mB), c.b), mB);
  return _mm512_ternarylogic_epi32(mR, r, _mm512_or_si512(g, b), kRojoOResto);
}
__attribute__((target("avx512f,avx512bw"))) inline __mmask32 Primeros(size_t n) {
  return __mmask32((uint64_t{1} << n) - 1);
}

// Pixels [i, i + k) under a lane mask of at most 32, then every whole step from an address on a
// 64-byte line on (the rows of large buffers start in the middle of one, and a vector that
// straddles two lines costs two accesses), then the tail under a mask. f(i, mascara) does one step.
template <class F>
__attribute__((target("avx512f,avx512bw"))) inline void Recorre512(const uint16_t* d, size_t n, F&& f) {
  size_t i = std::min(n, ((64 - (reinterpret_cast<uintptr_t>(d) & 63)) & 63) / 2);
  if (i > 0) f(size_t{0}, Primeros(i));
  for (; i + 32 <= n; i += 32) f(i, __mmask32(~0u));
  if (i < n) f(i, Primeros(n - i));
}

// How far ahead the long rows ask for their lines: the processor's own prefetcher falls behind
// when two streams are read and one written at this rate.
constexpr size_t kAdelanto = 2048;
inline void Adelanta(const void* p, size_t i) {
  _mm_prefetch(static_cast<const char*>(p) + 2 * i + kAdelanto, _MM_HINT_T0);
}

__attribute__((target("avx512f,avx512bw"))) void SumaColorAvx512(uint16_t* d, uint32_t par, size_t n) {
  const TCanales512 c = Canales(_mm512_set1_epi32(static_cast<int32_t>(par)));
  Recorre512(d, n, [&](size_t i, __mmask32 k) __attribute__((target("avx512f,avx512bw"))) {
    _mm512_mask_storeu_epi16(d + i, k, Suma(_mm512_maskz_loadu_epi16(k, d + i), c));
  });
  _mm256_zeroupper();
}

__attribute__((target("avx512f,avx512bw"))) void SumaAvx512(uint16_t* d, const uint8_t* s, size_t n) {
  auto paso = [&](size_t i, __mmask32 k) __attribute__((target("avx512f,avx512bw"))) {
    const __m512i sv = _mm512_maskz_loadu_epi16(k, s + 2 * i);
    _mm512_mask_storeu_epi16(d + i, k, Suma(_mm512_maskz_loadu_epi16(k, d + i), Canales(sv)));
  };
  size_t i = std::min(n, ((64 - (reinterpret_cast<uintptr_t>(d) & 63)) & 63) / 2);
  if (i > 0) paso(0, Primeros(i));
  // Four lines a step, all read before any is written: a read that follows a write to the same
  // place in another page (rows the same distance into their pages) waits for that write, and
  // reads in flight together hide the cache's latency.
  for (; i + 128 <= n; i += 128) {
    __m512i sv[4], dv[4];
    for (size_t j = 0; j < 4; ++j) {
      Adelanta(s, i + 32 * j);
      Adelanta(d, i + 32 * j);
    }
    for (size_t j = 0; j < 4; ++j) sv[j] = _mm512_loadu_si512(s + 2 * i + 64 * j);
    for (size_t j = 0; j < 4; ++j) dv[j] = _mm512_loadu_si512(d + i + 32 * j);
    for (size_t j = 0; j < 4; ++j) _mm512_storeu_si512(d + i + 32 * j, Suma(dv[j], Canales(sv[j])));
  }
  for (; i + 32 <= n; i += 32) paso(i, __mmask32(~0u));
  if (i < n) paso(i, Primeros(n - i));
  _mm256_zeroupper();
}
#endif

std::vector<TVarianteFila565> CreaVariantes() {
  using namespace platform;
  return choose_variants<TVarianteFila565>(
      {VELTA_X86_64_ONLY(
          {kAvx512f | kAvx512bw | kAvx2, {"avx512", SumaColorAvx512, SumaAvx512, MediaAvx2, DuplicaAvx2, AmpliaAvx2}},
          {kAvx2, {"avx2", SumaColorAvx2, SumaAvx2, MediaAvx2, DuplicaAvx2, AmpliaAvx2}},
          {kSse2, {"sse2", SumaColorSse2, SumaSse2, MediaSse2, DuplicaSse2, AmpliaPortable}})},
      {"pares", SumaColorPares, SumaPares, MediaPortable, DuplicaPortable, AmpliaPortable});
}

const TVarianteFila565& Elegida() {
  static const TVarianteFila565 elegida = VariantesFila565().front();
  return elegida;
}

}  // namespace

std::span<const TVarianteFila565> VariantesFila565() {
  static const std::vector<TVarianteFila565> variantes = CreaVariantes();
  return variantes;
}

void RellenaFila565(uint16_t* d, uint32_t par, size_t n) {
  // The C library's wide fill stores 32-bit patterns as fast as memset stores bytes.
  if constexpr (sizeof(wchar_t) == 4) {
    wchar_t w;
    std::memcpy(&w, &par, 4);
    std::wmemset(reinterpret_cast<wchar_t*>(d), w, n / 2);
  } else {
    for (size_t i = 0; i + 1 < n; i += 2) EscribePar(d + i, par);
  }
  if (n & 1) d[n - 1] = static_cast<uint16_t>(par);
}

void SumaColorFila565(uint16_t* d, uint32_t par, size_t n) { Elegida().pfSumaColor(d, par, n); }

void SumaFila565(uint16_t* d, const uint8_t* s, size_t n) { Elegida().pfSuma(d, s, n); }

void MediaFila565(uint16_t* d, const uint16_t* s, size_t n) { Elegida().pfMedia(d, s, n); }

void DuplicaFila565(uint16_t* d, const uint16_t* s, size_t n) { Elegida().pfDuplica(d, s, n); }

bool PreparaAmplia565(TPlanAmplia565& plan, size_t n, uint32_t x16, uint32_t paso, size_t anchoFuente) {
  // Emptied, not released: a drawing a frame reuses the room.
  const auto vacia = [&plan] { plan.indices.clear(), plan.bases.clear(), plan.mascaras.clear(); };
  vacia();
  if (paso == 0 || paso >= 0x10000u) return false;
  // Every source pixel inside the row, the positions never past 32 bits (so they only grow).
  const uint64_t ultima = uint64_t(x16) + uint64_t(n > 0 ? n - 1 : 0) * paso;
  if (ultima > UINT32_MAX || (n > 0 && (ultima >> 16) >= anchoFuente)) return false;
  try {
    plan.indices.resize(n);
    uint32_t pos = x16;
    for (size_t i = 0; i < n; ++i, pos += paso) plan.indices[i] = pos >> 16;
    // A step below one pixel keeps a block's 8 sources within 8 pixels of its first; the
    // sources only grow, so the blocks whose load fits the row come first.
    for (size_t k = 0; 8 * k + 8 <= n && plan.indices[8 * k] + 8 <= anchoFuente; ++k) {
      const uint32_t base = plan.indices[8 * k];
      std::array<uint8_t, 16> m{};
      for (size_t j = 0; j < 8; ++j) {
        const uint32_t r = plan.indices[8 * k + j] - base;
        m[2 * j] = uint8_t(2 * r), m[2 * j + 1] = uint8_t(2 * r + 1);
      }
      plan.bases.push_back(base);
      plan.mascaras.push_back(m);
    }
  } catch (const std::bad_alloc&) {
    vacia();
    return false;
  }
  return true;
}

void AmpliaFila565(uint16_t* d, const uint16_t* s, const TPlanAmplia565& plan) { Elegida().pfAmplia(d, s, plan); }
