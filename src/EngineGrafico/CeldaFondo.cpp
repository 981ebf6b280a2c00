#include "EngineGrafico/CeldaFondo.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

#include "EngineGrafico/CeldaFondo_local.h"
#include "EngineGrafico/Fila565_local.h"
#include "Platform/CpuVariants.h"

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

void SeguidosPortable(const uint8_t* primero, size_t n, const uint16_t* tabla, uint16_t* dst, int32_t paso) {
  for (size_t i = 0; i < n; ++i, dst += 8) BloquePortable(primero + i * TAM_BLOQUE, tabla, dst, paso);
}

// A row of cells as one run of stored blocks a cell.
template <auto Seguidos>
void FilaPorCeldas(const uint8_t* const* celdas, uint32_t fila, uint32_t col, size_t n, const uint16_t* tabla,
                   uint16_t* dst, int32_t paso) {
  for (; n > 0; ++celdas, col = 0) {
    const size_t k = std::min<size_t>(n, 8 - col);
    Seguidos(Bloque(*celdas, fila, col), k, tabla, dst, paso);
    dst += 8 * k, n -= k;
  }
}

// Through a scratch of up to a cell's row, averaged by the row kernels (vectorised where the
// processor has them).
void MediaSeguidosPortable(const uint8_t* primero, size_t n, const uint16_t* tabla, uint16_t* dst, int32_t paso) {
  uint16_t px[8 * 64];
  for (size_t i = 0; i < n; i += 8, primero += 8 * TAM_BLOQUE, dst += 64) {
    const size_t k = std::min<size_t>(8, n - i);
    SeguidosPortable(primero, k, tabla, px, 64);
    for (ptrdiff_t fila = 0; fila < 8; ++fila) MediaFila565(dst + fila * paso, px + 64 * fila, 8 * k);
  }
}

#ifdef VELTA_CELDA_X86
#define VELTA_AVX2 __attribute__((target("avx2")))
#define VELTA_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl")))

// Two decoded rows (one a lane, p pixels apart in the picture) into the picture, or, with Media,
// blended with what it holds (as MediaExacta565: common bits plus half the differing ones). Shared
// by the AVX2 and AVX-512 decoders; AVX-512 includes AVX2, so it inlines into both.
template <bool Media>
VELTA_AVX2 __attribute__((always_inline)) inline void EscribeDosFilas(__m256i filas, uint16_t* d, ptrdiff_t p) {
  if constexpr (Media) {
    const __m256i viejas = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + p)), 1);
    const __m256i mitad = _mm256_and_si256(_mm256_srli_epi16(_mm256_xor_si256(viejas, filas), 1),
                                           _mm256_set1_epi16(0x7BEF));
    filas = _mm256_add_epi16(_mm256_and_si256(viejas, filas), mitad);
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm256_castsi256_si128(filas));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d + p), _mm256_extracti128_si256(filas, 1));
}

// A missing block: eight black rows of eight.
VELTA_AVX2 __attribute__((always_inline)) inline void BloqueNegro(uint16_t* dst, ptrdiff_t p) {
  for (ptrdiff_t fila = 0; fila < 8; ++fila) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + fila * p), _mm_setzero_si128());
}

// The offset in the table of each chroma entry's colour row (as FilasColor), sixteen at once:
// entry k is the 10 bits at bit 10 k of the chroma words from the top, read from the 64 bits of
// words 1 + i and 2 + i (i = 10 k / 32) shifted down by 54 - 10 k % 32.
VELTA_AVX512 inline void OffsetsFilasAvx512(const uint8_t* b, uint32_t off[16]) {
  const __m512i w = _mm512_maskz_loadu_epi32(0x3FFF, b);  // the block's 14 words, nothing past it
  const __m512i pares0 = _mm512_setr_epi32(2, 1, 2, 1, 2, 1, 2, 1, 3, 2, 3, 2, 3, 2, 4, 3);
  const __m512i pares1 = _mm512_setr_epi32(4, 3, 4, 3, 5, 4, 5, 4, 5, 4, 6, 5, 6, 5, 6, 5);
  const __m512i corre0 = _mm512_setr_epi64(54, 44, 34, 24, 46, 36, 26, 48);
  const __m512i corre1 = _mm512_setr_epi64(38, 28, 50, 40, 30, 52, 42, 32);
  const __m512i diez = _mm512_set1_epi64(0x3FF);
  const __m512i q0 = _mm512_and_si512(_mm512_srlv_epi64(_mm512_permutexvar_epi32(pares0, w), corre0), diez);
  const __m512i q1 = _mm512_and_si512(_mm512_srlv_epi64(_mm512_permutexvar_epi32(pares1, w), corre1), diez);
  const __m512i q = _mm512_inserti64x4(_mm512_zextsi256_si512(_mm512_cvtepi64_epi32(q0)), _mm512_cvtepi64_epi32(q1), 1);
  // The luma range of entry k's quadrant, from w0.
  const __m512i cuadrante = _mm512_setr_epi32(12, 12, 8, 8, 12, 12, 8, 8, 4, 4, 0, 0, 4, 4, 0, 0);
  const __m512i rango = _mm512_and_si512(_mm512_srlv_epi32(_mm512_set1_epi32(int32_t(LeeU32(b))), cuadrante),
                                         _mm512_set1_epi32(15));
  _mm512_storeu_si512(off, _mm512_add_epi32(_mm512_slli_epi32(rango, 14), _mm512_slli_epi32(q, 4)));
}

VELTA_AVX512 inline __m256i FilaColor(const uint16_t* c) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c)); }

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

// The 8 x 8 pixels of block b from its colour rows' offsets, two rows at a time: their four
// colour rows (64 colours) sit in two registers and one word permutation looks the 16 pixels up;
// pixel j reads colour row j / 2 at its luma. Blending averages each pair of rows with what dst
// holds (as MediaExacta565: common bits plus half the differing ones, each channel's lowest
// differing bit dropped). Inlined into each variant's loop.
template <bool Media>
VELTA_AVX512 __attribute__((always_inline)) inline void BloqueAvx512(const uint8_t* b, const uint32_t off[16],
                                                                     const uint16_t* tabla, uint16_t* dst, ptrdiff_t p) {
  const __m512i indices[2] = {IndicesCuatroFilas(b + 24), IndicesCuatroFilas(b + 40)};
  for (ptrdiff_t par = 0; par < 4; ++par) {
    // The offsets read two at a time (fewer moves out of the vector registers).
    uint64_t o01, o23;
    std::memcpy(&o01, off + 4 * par, 8);
    std::memcpy(&o23, off + 4 * par + 2, 8);
    const __m512i t01 = _mm512_inserti64x4(_mm512_castsi256_si512(FilaColor(tabla + uint32_t(o01))), FilaColor(tabla + (o01 >> 32)), 1);
    const __m512i t23 = _mm512_inserti64x4(_mm512_castsi256_si512(FilaColor(tabla + uint32_t(o23))), FilaColor(tabla + (o23 >> 32)), 1);
    // Pairs 0 and 2 read the low half of their indices, 1 and 3 the high half.
    const __m512i px = _mm512_permutex2var_epi16(t01, indices[par >> 1], t23);
    const __m256i filas = (par & 1) ? _mm512_extracti64x4_epi64(px, 1) : _mm512_castsi512_si256(px);
    EscribeDosFilas<Media>(filas, dst + 2 * par * p, p);
  }
}

VELTA_AVX512 void BloquesAvx512(const uint8_t* const* bloques, size_t n, const uint16_t* tabla, uint16_t* dst,
                                int32_t paso) {
  alignas(64) uint32_t off[16];
  for (size_t i = 0; i < n; ++i, dst += 8) {
    if (!bloques[i]) {
      BloqueNegro(dst, paso);
      continue;
    }
    OffsetsFilasAvx512(bloques[i], off);
    BloqueAvx512<false>(bloques[i], off, tabla, dst, paso);
  }
  _mm256_zeroupper();  // the caller's code is not VEX-encoded
}

template <bool Media>
VELTA_AVX512 void SeguidosAvx512(const uint8_t* primero, size_t n, const uint16_t* tabla, uint16_t* dst,
                                 int32_t paso) {
  alignas(64) uint32_t off[16];
  for (size_t i = 0; i < n; ++i, dst += 8) {
    OffsetsFilasAvx512(primero + i * TAM_BLOQUE, off);
    BloqueAvx512<Media>(primero + i * TAM_BLOQUE, off, tabla, dst, paso);
  }
  _mm256_zeroupper();
}

#define VELTA_AVX512VBMI __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi")))

// Byte k of the chroma bits counted from the top: words 1..5 are stored little-endian, most
// significant word first.
constexpr uint8_t ByteCroma(uint32_t k) { return uint8_t(4 + 4 * (k / 4) + 3 - k % 4); }

// For entry k: the bytes that make dword k (low word: the two bytes holding its 10 chroma bits,
// high byte first; high word: w0's low 16 bits) and the per-word right shifts that bring chroma
// and luma range down.
struct ControlOffsets {
  alignas(64) uint8_t bytes[64];
  alignas(64) uint16_t corre[32];
  constexpr ControlOffsets() : bytes{}, corre{} {
    constexpr uint16_t cuadrante[4] = {12, 8, 4, 0};  // top-left, top-right, bottom-left, bottom-right
    for (uint32_t k = 0; k < 16; ++k) {
      const uint32_t bit = 10 * k;
      bytes[4 * k] = ByteCroma(bit / 8 + 1), bytes[4 * k + 1] = ByteCroma(bit / 8);
      bytes[4 * k + 2] = 0, bytes[4 * k + 3] = 1;
      corre[2 * k] = uint16_t(6 - bit % 8);
      corre[2 * k + 1] = cuadrante[(k >> 3) * 2 + ((k & 3) >> 1)];
    }
  }
};
constexpr ControlOffsets CONTROL_OFFSETS;

// As OffsetsFilasAvx512 in four operations: a byte permutation gathers each entry's chroma bytes
// and w0 into a dword, a shift and a mask leave chroma and range, and a multiply-add gives
// range * 16384 + chroma * 16.
VELTA_AVX512VBMI inline void OffsetsFilasVbmi(const uint8_t* b, uint32_t off[16]) {
  const __m512i w = _mm512_maskz_loadu_epi32(0x3FFF, b);  // the block's 14 words, nothing past it
  const __m512i pares = _mm512_permutexvar_epi8(_mm512_load_si512(CONTROL_OFFSETS.bytes), w);
  const __m512i campos = _mm512_and_si512(_mm512_srlv_epi16(pares, _mm512_load_si512(CONTROL_OFFSETS.corre)),
                                          _mm512_set1_epi32(0x000F03FF));
  _mm512_storeu_si512(off, _mm512_madd_epi16(campos, _mm512_set1_epi32(16384 << 16 | 16)));
}

VELTA_AVX512VBMI void BloquesAvx512Vbmi(const uint8_t* const* bloques, size_t n, const uint16_t* tabla, uint16_t* dst,
                                        int32_t paso) {
  alignas(64) uint32_t off[16];
  for (size_t i = 0; i < n; ++i, dst += 8) {
    if (!bloques[i]) {
      BloqueNegro(dst, paso);
      continue;
    }
    OffsetsFilasVbmi(bloques[i], off);
    BloqueAvx512<false>(bloques[i], off, tabla, dst, paso);
  }
  _mm256_zeroupper();
}

template <bool Media>
VELTA_AVX512VBMI void SeguidosAvx512Vbmi(const uint8_t* primero, size_t n, const uint16_t* tabla, uint16_t* dst,
                                         int32_t paso) {
  alignas(64) uint32_t off[16];
  for (size_t i = 0; i < n; ++i, dst += 8) {
    OffsetsFilasVbmi(primero + i * TAM_BLOQUE, off);
    BloqueAvx512<Media>(primero + i * TAM_BLOQUE, off, tabla, dst, paso);
  }
  _mm256_zeroupper();
}
#endif

#ifdef VELTA_CELDA_X86
// The byte shuffle indices of a block, a 16-bit lane per pixel: bytes 2 l and 2 l + 1 of a half
// colour row, l the pixel's luma; only their low four bits count, and bit 4 (l >= 8: the row's
// second half) is moved up to bit 7 for the blend. Each lane holds two rows' quarter rows (words
// 0..3 the upper row's, 4..7 the lower row's): the low lane rows 2 q and 2 q + 1, the high lane
// rows 2 q + 4 and 2 q + 5; idx[2 q] columns 0..3, idx[2 q + 1] columns 4..7. All eight row words
// are read at once (rows 0..3 in the low lane, 4..7 in the high one), so every step serves both
// lanes.
VELTA_AVX2 inline void IndicesBloqueAvx2(const uint8_t* b, __m256i idx[4]) {
  // Pixel x of a row sits in byte 3 - x / 2 of its row word: 2 l of each byte's high and low
  // nibble, interleaved, put the pixel at byte 6 - 2 (x / 2) + x % 2 of its row's eight.
  const __m256i dobles = _mm256_set1_epi8(0x1E);
  const __m256i izquierda = _mm256_setr_epi8(6, 6, 7, 7, 4, 4, 5, 5, 14, 14, 15, 15, 12, 12, 13, 13,  //
                                             6, 6, 7, 7, 4, 4, 5, 5, 14, 14, 15, 15, 12, 12, 13, 13);
  const __m256i derecha = _mm256_setr_epi8(2, 2, 3, 3, 0, 0, 1, 1, 10, 10, 11, 11, 8, 8, 9, 9,  //
                                           2, 2, 3, 3, 0, 0, 1, 1, 10, 10, 11, 11, 8, 8, 9, 9);
  const __m256i impar = _mm256_set1_epi16(0x0100);
  const __m256i filas = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + 24));
  const __m256i altos = _mm256_and_si256(_mm256_srli_epi16(filas, 3), dobles);
  const __m256i bajos = _mm256_and_si256(_mm256_slli_epi16(filas, 1), dobles);
  // Rows 0, 1 | 4, 5, then rows 2, 3 | 6, 7.
  const __m256i pares[2] = {_mm256_unpacklo_epi8(altos, bajos), _mm256_unpackhi_epi8(altos, bajos)};
  for (int q = 0; q < 2; ++q) {
    idx[2 * q] = _mm256_or_si256(_mm256_shuffle_epi8(pares[q], izquierda), impar);
    idx[2 * q + 1] = _mm256_or_si256(_mm256_shuffle_epi8(pares[q], derecha), impar);
  }
}

// For chroma entry k (dword k % 8 of register k / 8): the two bytes holding its 10 bits as the
// high word (high byte first, -1 clears the rest) out of the 16 bytes from b + 4 (entries 0..7)
// or b + 8 (entries 8..15), and the right shift that leaves chroma * 16 in bits 4..13; then the
// left shift that brings its quadrant's luma range to bits 14..17.
struct ControlOffsetsAvx2 {
  alignas(32) int8_t bytes[2][32];
  alignas(32) int32_t corre[2][8];
  alignas(32) int32_t rango[2][8];
  constexpr ControlOffsetsAvx2() : bytes{}, corre{}, rango{} {
    constexpr int32_t cuadrante[4] = {12, 8, 4, 0};  // top-left, top-right, bottom-left, bottom-right
    for (uint32_t k = 0; k < 16; ++k) {
      const uint32_t bit = 10 * k, base = k < 8 ? 4 : 8;
      int8_t* d = bytes[k / 8] + 4 * (k % 8);
      d[0] = -1, d[1] = -1;
      d[2] = int8_t(ByteCroma(bit / 8 + 1) - base), d[3] = int8_t(ByteCroma(bit / 8) - base);
      corre[k / 8][k % 8] = int32_t(18 - bit % 8);
      rango[k / 8][k % 8] = 14 - cuadrante[(k >> 3) * 2 + ((k & 3) >> 1)];
    }
  }
};
constexpr ControlOffsetsAvx2 CONTROL_OFFSETS_AVX2;

// The table offset of each chroma entry's colour row (range * 16384 + chroma * 16, as
// FilasColor), eight at a time in vector registers rather than sixteen field extractions in
// general ones: one shuffle gathers each entry's chroma bytes, a variable shift and a mask leave
// chroma * 16, and w0 shifted per quadrant gives the range.
VELTA_AVX2 inline void OffsetsFilasAvx2(const uint8_t* b, uint32_t off[16]) {
  const __m256i w0 = _mm256_set1_epi32(int32_t(LeeU32(b)));
  for (int mitad = 0; mitad < 2; ++mitad) {
    const __m256i ventana =
        _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 4 + 4 * mitad)));
    const __m256i pares = _mm256_shuffle_epi8(
        ventana, _mm256_load_si256(reinterpret_cast<const __m256i*>(CONTROL_OFFSETS_AVX2.bytes[mitad])));
    const __m256i corre = _mm256_load_si256(reinterpret_cast<const __m256i*>(CONTROL_OFFSETS_AVX2.corre[mitad]));
    const __m256i croma = _mm256_and_si256(_mm256_srlv_epi32(pares, corre), _mm256_set1_epi32(0x3FF0));
    const __m256i sube = _mm256_load_si256(reinterpret_cast<const __m256i*>(CONTROL_OFFSETS_AVX2.rango[mitad]));
    const __m256i rango = _mm256_and_si256(_mm256_sllv_epi32(w0, sube), _mm256_set1_epi32(0x3C000));
    _mm256_store_si256(reinterpret_cast<__m256i*>(off + 8 * mitad), _mm256_add_epi32(croma, rango));
  }
}

// The first halves (8 colours) of colour rows a and c, a's in the low lane and c's in the high
// one, and then their second halves: a broadcast half joined by dwords to the other whole row,
// rather than a lane insertion, which takes a turn of the two pipes the shuffles and shifts
// share (the broadcast is a plain load, the join runs on any pipe). Each reads within the rows.
VELTA_AVX2 inline __m256i MitadRepetida(const uint16_t* c) {
  return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(c)));
}
VELTA_AVX2 inline __m256i FilaColorAvx2(const uint16_t* c) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c));
}
VELTA_AVX2 inline __m256i PrimerasMitadesAvx2(const uint16_t* a, const uint16_t* c) {
  return _mm256_blend_epi32(MitadRepetida(c), FilaColorAvx2(a), 0x0F);
}
VELTA_AVX2 inline __m256i SegundasMitadesAvx2(const uint16_t* a, const uint16_t* c) {
  return _mm256_blend_epi32(MitadRepetida(a + 8), FilaColorAvx2(c), 0xF0);
}

// Four quarter rows, as IndicesBloqueAvx2 lays them out: one shuffle looks up a half of colour
// row a in the low lane and of a + 8 in the high one (four shuffles for 16 pixels instead of
// eight with both lanes on one colour row); colour rows a and a + 1 are merged by dwords and each
// pixel's half chosen.
VELTA_AVX2 __attribute__((always_inline)) inline __m256i CuartosAvx2(__m256i indices, const uint32_t* off,
                                                                      const uint16_t* tabla, ptrdiff_t a) {
  // The offsets read two at a time (fewer loads).
  uint64_t o01, o89;
  std::memcpy(&o01, off + a, 8);
  std::memcpy(&o89, off + a + 8, 8);
  const uint16_t* o[4] = {tabla + uint32_t(o01), tabla + (o01 >> 32), tabla + uint32_t(o89), tabla + (o89 >> 32)};
  const __m256i bajas = _mm256_blend_epi32(_mm256_shuffle_epi8(PrimerasMitadesAvx2(o[0], o[2]), indices),
                                           _mm256_shuffle_epi8(PrimerasMitadesAvx2(o[1], o[3]), indices), 0xAA);
  const __m256i altas = _mm256_blend_epi32(_mm256_shuffle_epi8(SegundasMitadesAvx2(o[0], o[2]), indices),
                                           _mm256_shuffle_epi8(SegundasMitadesAvx2(o[1], o[3]), indices), 0xAA);
  return _mm256_blendv_epi8(bajas, altas, _mm256_slli_epi16(indices, 3));
}

// The 8 x 8 pixels of block b from its colour rows' offsets, four rows at a time: rows 2 q,
// 2 q + 1 and 2 q + 4, 2 q + 5 (q = 0, 1), whose quarter rows join into whole rows within the
// lanes. Blending averages with what dst holds (MediaExacta565).
template <bool Media>
VELTA_AVX2 __attribute__((always_inline)) inline void BloqueAvx2(const uint8_t* b, const uint32_t* off,
                                                                 const uint16_t* tabla, uint16_t* dst, ptrdiff_t p) {
  __m256i idx[4];
  IndicesBloqueAvx2(b, idx);
  for (ptrdiff_t q = 0; q < 2; ++q) {
    // Entries 4 q .. 4 q + 3 serve rows 2 q and 2 q + 1, entries 4 q + 8 .. rows 2 q + 4 and 2 q + 5.
    const __m256i izquierda = CuartosAvx2(idx[2 * q], off, tabla, 4 * q);
    const __m256i derecha = CuartosAvx2(idx[2 * q + 1], off, tabla, 4 * q + 2);
    EscribeDosFilas<Media>(_mm256_unpacklo_epi64(izquierda, derecha), dst + 2 * q * p, 4 * p);
    EscribeDosFilas<Media>(_mm256_unpackhi_epi64(izquierda, derecha), dst + (2 * q + 1) * p, 4 * p);
  }
}

// Blocks one after another into dst: `primero`, then each `tras(actual)` gives the next. The colour
// rows' offsets are made a block ahead: they reach the table loads through memory, and that wait
// then overlaps the previous block's lookups. Where a block may be missing (null), it is drawn black.
template <bool Media, bool PuedeFaltar, class Tras>
VELTA_AVX2 __attribute__((always_inline)) inline void AdelantadoAvx2(const uint8_t* primero, Tras tras, size_t n,
                                                                     const uint16_t* tabla, uint16_t* dst,
                                                                     int32_t paso) {
  alignas(32) uint32_t off[2][16];
  uint32_t *esta = off[0], *proxima = off[1];
  const uint8_t* actual = primero;
  if (!PuedeFaltar || actual) OffsetsFilasAvx2(actual, esta);
  for (size_t i = 0; i < n; ++i, dst += 8) {
    const bool hay = i + 1 < n;
    const uint8_t* siguiente = hay ? tras(actual) : actual;
    if (hay && (!PuedeFaltar || siguiente)) OffsetsFilasAvx2(siguiente, proxima);
    if (PuedeFaltar && !actual) BloqueNegro(dst, paso);
    else BloqueAvx2<Media>(actual, esta, tabla, dst, paso);
    actual = siguiente;
    std::swap(esta, proxima);
  }
  _mm256_zeroupper();
}

VELTA_AVX2 void BloquesAvx2(const uint8_t* const* bloques, size_t n, const uint16_t* tabla, uint16_t* dst,
                            int32_t paso) {
  if (n == 0) return;
  AdelantadoAvx2<false, true>(bloques[0], [bloques, i = size_t(0)](const uint8_t*) mutable { return bloques[++i]; }, n,
                              tabla, dst, paso);
}

template <bool Media>
VELTA_AVX2 void SeguidosAvx2(const uint8_t* primero, size_t n, const uint16_t* tabla, uint16_t* dst, int32_t paso) {
  if (n == 0) return;
  AdelantadoAvx2<Media, false>(primero, [](const uint8_t* actual) { return actual + TAM_BLOQUE; }, n, tabla, dst, paso);
}

// A row of cells: the look-ahead goes on across each cell's edge, where a call a cell would start
// it again.
template <bool Media>
VELTA_AVX2 void FilaAvx2(const uint8_t* const* celdas, uint32_t fila, uint32_t col, size_t n, const uint16_t* tabla,
                         uint16_t* dst, int32_t paso) {
  if (n == 0) return;
  const size_t inicioFila = OFFSET_BLOQUES + 8 * fila * TAM_BLOQUE;
  const auto tras = [celdas, inicioFila, k = size_t(col)](const uint8_t* actual) mutable {
    return (++k & 7) ? actual + TAM_BLOQUE : celdas[k >> 3] + inicioFila;
  };
  AdelantadoAvx2<Media, false>(celdas[0] + inicioFila + col * TAM_BLOQUE, tras, n, tabla, dst, paso);
}
#endif

std::vector<TVarianteCeldaFondo> CreaVariantes() {
  using namespace platform;
  constexpr CpuFeatures kAvx512 = kAvx512f | kAvx512bw | kAvx512vl;
  return choose_variants<TVarianteCeldaFondo>(
      {VELTA_X86_64_ONLY(
          {kAvx512 | kAvx512vbmi,
           {"avx512vbmi", BloquesAvx512Vbmi, SeguidosAvx512Vbmi<false>, SeguidosAvx512Vbmi<true>,
            FilaPorCeldas<SeguidosAvx512Vbmi<false>>, FilaPorCeldas<SeguidosAvx512Vbmi<true>>}},
          {kAvx512,
           {"avx512", BloquesAvx512, SeguidosAvx512<false>, SeguidosAvx512<true>, FilaPorCeldas<SeguidosAvx512<false>>,
            FilaPorCeldas<SeguidosAvx512<true>>}},
          {kAvx2, {"avx2", BloquesAvx2, SeguidosAvx2<false>, SeguidosAvx2<true>, FilaAvx2<false>, FilaAvx2<true>}})},
      {"portable", BloquesPortable, SeguidosPortable, MediaSeguidosPortable, FilaPorCeldas<SeguidosPortable>,
       FilaPorCeldas<MediaSeguidosPortable>});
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

void DecodificaSeguidos(const uint8_t* primero, size_t n, const uint16_t* tabla, uint16_t* dst, int32_t paso) {
  static const auto elegida = VariantesCeldaFondo().front().pfDecodificaSeguidos;
  elegida(primero, n, tabla, dst, paso);
}

void MediaSeguidos(const uint8_t* primero, size_t n, const uint16_t* tabla, uint16_t* dst, int32_t paso) {
  static const auto elegida = VariantesCeldaFondo().front().pfMediaSeguidos;
  elegida(primero, n, tabla, dst, paso);
}

void DecodificaFila(const uint8_t* const* celdas, uint32_t fila, uint32_t col, size_t n, const uint16_t* tabla,
                    uint16_t* dst, int32_t paso) {
  static const auto elegida = VariantesCeldaFondo().front().pfDecodificaFila;
  elegida(celdas, fila, col, n, tabla, dst, paso);
}

}  // namespace celda_fondo

std::span<const TVarianteCeldaFondo> VariantesCeldaFondo() {
  static const std::vector<TVarianteCeldaFondo> variantes = celda_fondo::CreaVariantes();
  return variantes;
}
