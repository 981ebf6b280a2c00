#include "Platform/PixelConvert.h"

#include <vector>

#include "Platform/CpuVariants.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define VELTA_PIXEL_X86 1
#endif

// GCC 12 takes the intrinsics' own undefined-vector idiom for an uninitialised read when they are
// inlined (a false report inside immintrin.h).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace platform {

namespace {

template <Order32 kOrder>
void RowPortable(const uint16_t* s, uint32_t* d, size_t n) {
  for (size_t i = 0; i < n; ++i) d[i] = kOrder == Order32::kXrgb ? xrgb_from_rgb565(s[i]) : xbgr_from_rgb565(s[i]);
}

#ifdef VELTA_PIXEL_X86
// The formula of xrgb_from_rgb565 on 16-bit lanes, the same steps at every vector width: each
// channel widened to a byte in a lane of its own by one high multiply of the channel at the top of
// its lane (c · 33 / 4 for five bits, c · 65 / 16 for six: the top bits repeated below); the low
// byte's channel and green paired into one lane (lo), the other channel and the opaque byte into
// another (hi); the two interleaved give 32-bit pixels.
#define VELTA_MITADES(set, and_, or_, sll, mulhi)                           \
  const auto r = mulhi(and_(p, set(int16_t(0xF800))), set(264));            \
  const auto g = mulhi(and_(p, set(0x07E0)), set(8320));                    \
  const auto b = mulhi(sll(p, 11), set(264));                               \
  const auto lo = or_(kOrder == Order32::kXrgb ? b : r, sll(g, 8));         \
  const auto hi = or_(kOrder == Order32::kXrgb ? r : b, set(int16_t(0xFF00)))

template <Order32 kOrder>
void RowSse2(const uint16_t* s, uint32_t* d, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    VELTA_MITADES(_mm_set1_epi16, _mm_and_si128, _mm_or_si128, _mm_slli_epi16, _mm_mulhi_epu16);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_unpacklo_epi16(lo, hi));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 4), _mm_unpackhi_epi16(lo, hi));
  }
  RowPortable<kOrder>(s + i, d + i, n - i);
}

// The interleaves work within 128-bit lanes: the pixels' quarters are reordered first so that the
// low and the high interleave each give consecutive pixels (lane 0 pixels 0-3 and 8-11, lane 1
// 4-7 and 12-15). Each half of the 16 loaded into both lanes and one in-lane shuffle picking a
// quarter from each does that without the lane-crossing permute, which costs more here.
__attribute__((target("avx2"))) inline __m256d EnAmbosCarriles(const uint16_t* s) {
  return _mm256_castsi256_pd(_mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s))));
}

template <Order32 kOrder>
__attribute__((target("avx2"))) void RowAvx2(const uint16_t* s, uint32_t* d, size_t n) {
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m256i p = _mm256_castpd_si256(_mm256_shuffle_pd(EnAmbosCarriles(s + i), EnAmbosCarriles(s + i + 8), 0xC));
    VELTA_MITADES(_mm256_set1_epi16, _mm256_and_si256, _mm256_or_si256, _mm256_slli_epi16, _mm256_mulhi_epu16);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_unpacklo_epi16(lo, hi));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i + 8), _mm256_unpackhi_epi16(lo, hi));
  }
  _mm256_zeroupper();  // the caller's code is not VEX-encoded
  RowSse2<kOrder>(s + i, d + i, n - i);
}

// Lane k of the interleaves' input holds pixels 4k..4k+3 (low half: the first 16 pixels out) and
// 16+4k..16+4k+3 (high half: the next 16).
template <Order32 kOrder>
__attribute__((target("avx512f,avx512bw"))) void RowAvx512(const uint16_t* s, uint32_t* d, size_t n) {
  size_t i = 0;
  const __m512i orden = _mm512_setr_epi64(0, 4, 1, 5, 2, 6, 3, 7);
  for (; i + 32 <= n; i += 32) {
    const __m512i p = _mm512_permutexvar_epi64(orden, _mm512_loadu_si512(s + i));
    VELTA_MITADES(_mm512_set1_epi16, _mm512_and_si512, _mm512_or_si512, _mm512_slli_epi16, _mm512_mulhi_epu16);
    _mm512_storeu_si512(d + i, _mm512_unpacklo_epi16(lo, hi));
    _mm512_storeu_si512(d + i + 16, _mm512_unpackhi_epi16(lo, hi));
  }
  _mm256_zeroupper();
  RowSse2<kOrder>(s + i, d + i, n - i);
}
#undef VELTA_MITADES
#endif

std::vector<Rgb565RowVariant> MakeVariants() {
  return choose_variants<Rgb565RowVariant>(
      {VELTA_X86_64_ONLY({kAvx512f | kAvx512bw, {"avx512", RowAvx512<Order32::kXrgb>, RowAvx512<Order32::kXbgr>}},
                         {kAvx2, {"avx2", RowAvx2<Order32::kXrgb>, RowAvx2<Order32::kXbgr>}},
                         {kSse2, {"sse2", RowSse2<Order32::kXrgb>, RowSse2<Order32::kXbgr>}})},
      {"portable", RowPortable<Order32::kXrgb>, RowPortable<Order32::kXbgr>});
}

}  // namespace

std::span<const Rgb565RowVariant> rgb565_row_variants() {
  static const std::vector<Rgb565RowVariant> variants = MakeVariants();
  return variants;
}

void convert_rgb565_to_32(const uint8_t* src, int32_t src_pitch, uint8_t* dst, int32_t dst_pitch, uint32_t width,
                          uint32_t height, Order32 order) {
  static const Rgb565RowVariant& chosen = rgb565_row_variants().front();
  const auto row = order == Order32::kXrgb ? chosen.xrgb : chosen.xbgr;
  for (uint32_t y = 0; y < height; ++y, src += src_pitch, dst += dst_pitch)
    row(reinterpret_cast<const uint16_t*>(src), reinterpret_cast<uint32_t*>(dst), width);
}

}  // namespace platform
