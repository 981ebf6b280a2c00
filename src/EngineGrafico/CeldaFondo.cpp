#include "EngineGrafico/CeldaFondo.h"

#include <bit>
#include <cstring>
#include <vector>

#include "EngineGrafico/CeldaFondo_local.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define VELTA_CELDA_X86 1
#endif

// GCC 12 takes the intrinsics' own undefined-vector idiom for an uninitialised read when they are
// inlined into instrumented builds (a false report inside immintrin.h).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

static_assert(std::endian::native == std::endian::little, "pixels are stored as little-endian words");

namespace celda_fondo {

namespace {

uint32_t LeeU32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// The colour row of each chroma entry: the entry's 16 colours (one per luma) in the luma range of
// its quadrant.
inline void FilasColor(const uint8_t* b, const uint16_t* tabla, const uint16_t* f[16]) {
  const uint32_t w0 = LeeU32(b);
  // The 160 chroma bits as three words, most significant first: w1:w2, w3:w4, w5.
  const uint64_t a = uint64_t(LeeU32(b + 4)) << 32 | LeeU32(b + 8);
  const uint64_t c = uint64_t(LeeU32(b + 12)) << 32 | LeeU32(b + 16);
  const uint64_t e = LeeU32(b + 20);
  const uint32_t q[16] = {uint32_t(a >> 54) & 0x3FF,           uint32_t(a >> 44) & 0x3FF, uint32_t(a >> 34) & 0x3FF,
                          uint32_t(a >> 24) & 0x3FF,           uint32_t(a >> 14) & 0x3FF, uint32_t(a >> 4) & 0x3FF,
                          uint32_t((a << 6) | (c >> 58)) & 0x3FF, uint32_t(c >> 48) & 0x3FF, uint32_t(c >> 38) & 0x3FF,
                          uint32_t(c >> 28) & 0x3FF,           uint32_t(c >> 18) & 0x3FF, uint32_t(c >> 8) & 0x3FF,
                          uint32_t((c << 2) | (e >> 30)) & 0x3FF, uint32_t(e >> 20) & 0x3FF, uint32_t(e >> 10) & 0x3FF,
                          uint32_t(e) & 0x3FF};
  // Luma range of each quadrant: top-left, top-right, bottom-left, bottom-right.
  const uint16_t* r[4] = {tabla + ((w0 >> 12) & 15) * 16384, tabla + ((w0 >> 8) & 15) * 16384,
                          tabla + ((w0 >> 4) & 15) * 16384, tabla + (w0 & 15) * 16384};
  // Entries 4 p .. 4 p + 3 serve rows 2 p and 2 p + 1, two columns each.
  for (uint32_t k = 0; k < 16; ++k) f[k] = r[(k >> 3) * 2 + ((k & 3) >> 1)] + q[k] * 16;
}

// Four pixels of a row: two from colour row fa, two from fb, lumas from the top 16 bits of l.
inline uint64_t Cuatro(const uint16_t* fa, const uint16_t* fb, uint32_t l) {
  return uint64_t(fa[l >> 12]) | uint64_t(fa[(l >> 8) & 15]) << 16 | uint64_t(fb[(l >> 4) & 15]) << 32 |
         uint64_t(fb[l & 15]) << 48;
}

void BloquePortable(const uint8_t* b, const uint16_t* tabla, uint16_t* dst, int32_t paso) {
  const uint16_t* f[16];
  FilasColor(b, tabla, f);
  for (uint32_t fila = 0; fila < 8; ++fila, dst += paso) {
    const uint32_t l = LeeU32(b + 24 + 4 * fila);
    const uint16_t* const* g = f + 4 * (fila >> 1);
    const uint64_t izq = Cuatro(g[0], g[1], l >> 16), der = Cuatro(g[2], g[3], l & 0xFFFF);
    std::memcpy(dst, &izq, 8);
    std::memcpy(dst + 4, &der, 8);
  }
}

void Negro(uint16_t* dst, int32_t paso) {
  for (int32_t fila = 0; fila < 8; ++fila) std::memset(dst + ptrdiff_t(fila) * paso, 0, 16);
}

void BloquesPortable(const uint8_t* const* bloques, size_t n, const uint16_t* tabla, uint16_t* dst, int32_t paso) {
  for (size_t i = 0; i < n; ++i, dst += 8) {
    if (bloques[i]) BloquePortable(bloques[i], tabla, dst, paso);
    else Negro(dst, paso);
  }
}

#ifdef VELTA_CELDA_X86
#define VELTA_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl")))

// Colour rows c0 and c1 side by side (a masked broadcast fills the high half: no lane insert).
VELTA_AVX512 inline __m512i DosFilasColor(const uint16_t* c0, const uint16_t* c1) {
  const __m512i bajo = _mm512_castsi256_si512(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(c0)));
  return _mm512_mask_broadcast_i64x4(bajo, 0xF0, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c1)));
}

// The colour row index (0..63) of the 32 pixels of four rows from the luma words at l: word j of
// lane r is row r's pixel j % 8 twice over (lanes hold one row each, the 16 luma bytes in every
// lane), then colour row j / 2 of the pair's four and the pixel's luma, the high nibble of byte
// 3 - j / 2 for even j.
VELTA_AVX512 inline __m512i IndicesCuatroFilas(const uint8_t* l) {
  const __m512i bytes = _mm512_broadcast_i32x4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(l)));
  const __m512i control = _mm512_set_epi8(  //
      -1, 12, -1, 12, -1, 13, -1, 13, -1, 14, -1, 14, -1, 15, -1, 15,   // lane 3: row 3, bytes 15..12
      -1, 8, -1, 8, -1, 9, -1, 9, -1, 10, -1, 10, -1, 11, -1, 11,       // lane 2: row 2
      -1, 4, -1, 4, -1, 5, -1, 5, -1, 6, -1, 6, -1, 7, -1, 7,           // lane 1: row 1
      -1, 0, -1, 0, -1, 1, -1, 1, -1, 2, -1, 2, -1, 3, -1, 3);          // lane 0: row 0
  const __m512i desplaza = _mm512_set1_epi32(0x00000004);  // even words by 4, odd ones by 0
  const __m512i filaColor = _mm512_set4_epi32(0x00300030, 0x00200020, 0x00100010, 0x00000000);
  const __m512i lumas = _mm512_srlv_epi16(_mm512_shuffle_epi8(bytes, control), desplaza);
  return _mm512_ternarylogic_epi64(lumas, _mm512_set1_epi16(15), filaColor, 0xEA);  // (a & b) | c
}

// The pixels of rows 2 par and 2 par + 1 of a block: lanes 0 and 1 hold row 2 par, lanes 2 and 3
// row 2 par + 1 (each row twice, so that a neighbour block's rows can be merged into either).
VELTA_AVX512 inline __m512i ParFilas(const uint16_t* const* filas, const __m512i indices[2], int par) {
  const uint16_t* const* o = filas + 4 * par;
  const __m512i cuatro = indices[par >> 1];
  const __m512i ind = (par & 1) ? _mm512_shuffle_i64x2(cuatro, cuatro, 0xFA) : _mm512_shuffle_i64x2(cuatro, cuatro, 0x50);
  return _mm512_permutex2var_epi16(DosFilasColor(o[0], o[1]), ind, DosFilasColor(o[2], o[3]));
}

// Two rows at a time: their four colour rows (64 colours) sit in two registers and one word
// permutation looks the 16 pixels up; pixel j reads colour row j / 2 at its luma. Two present
// blocks side by side are merged into one 16-pixel store a row.
VELTA_AVX512 void BloquesAvx512(const uint8_t* const* bloques, size_t n, const uint16_t* tabla, uint16_t* dst,
                                int32_t paso) {
  const ptrdiff_t p = paso;
  const uint16_t* filas[2][16];  // each block's colour rows
  for (size_t i = 0; i < n;) {
    const uint8_t* b = bloques[i];
    if (!b) {
      for (ptrdiff_t fila = 0; fila < 8; ++fila) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + fila * p), _mm_setzero_si128());
      ++i, dst += 8;
      continue;
    }
    const uint8_t* c = i + 1 < n ? bloques[i + 1] : nullptr;
    FilasColor(b, tabla, filas[0]);
    const __m512i indices[2] = {IndicesCuatroFilas(b + 24), IndicesCuatroFilas(b + 40)};
    if (c) {
      FilasColor(c, tabla, filas[1]);
      const __m512i indicesC[2] = {IndicesCuatroFilas(c + 24), IndicesCuatroFilas(c + 40)};
      for (int par = 0; par < 4; ++par) {
        const __m512i px = _mm512_mask_blend_epi64(0xCC, ParFilas(filas[0], indices, par),
                                                   ParFilas(filas[1], indicesC, par));
        uint16_t* d = dst + 2 * par * p;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm512_castsi512_si256(px));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + p), _mm512_extracti64x4_epi64(px, 1));
      }
      i += 2, dst += 16;
      continue;
    }
    for (int par = 0; par < 4; ++par) {
      const __m512i px = ParFilas(filas[0], indices, par);
      uint16_t* d = dst + 2 * par * p;
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm512_castsi512_si128(px));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + p), _mm512_extracti32x4_epi32(px, 2));
    }
    ++i, dst += 8;
  }
  _mm256_zeroupper();  // the caller's code is not VEX-encoded
}
#endif

std::vector<TVarianteCeldaFondo> CreaVariantes() {
  std::vector<TVarianteCeldaFondo> v;
#ifdef VELTA_CELDA_X86
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl"))
    v.push_back({"avx512", BloquesAvx512});
#endif
  v.push_back({"portable", BloquesPortable});
  return v;
}

}  // namespace

uint32_t Croma(const uint8_t* b, uint32_t k) {
  const uint32_t bit = 10 * k, i = bit >> 5, o = bit & 31;
  const uint64_t alto = LeeU32(b + 4 + 4 * i), bajo = i + 1 < 5 ? LeeU32(b + 8 + 4 * i) : 0;
  return uint32_t(((alto << 32) | bajo) >> (54 - o)) & 0x3FF;
}

void DecodificaBloque(const uint8_t* b, const uint16_t* tabla, uint16_t* dst, int32_t paso) {
  DecodificaBloques(&b, 1, tabla, dst, paso);
}

void DecodificaBloques(const uint8_t* const* bloques, size_t n, const uint16_t* tabla, uint16_t* dst, int32_t paso) {
  static const auto elegida = VariantesCeldaFondo().front().pfDecodifica;
  elegida(bloques, n, tabla, dst, paso);
}

}  // namespace celda_fondo

std::span<const TVarianteCeldaFondo> VariantesCeldaFondo() {
  static const std::vector<TVarianteCeldaFondo> variantes = celda_fondo::CreaVariantes();
  return variantes;
}
