// Water meshes: loading, animation and the row painters.
#include "EngineGrafico/MallaAgua.h"
#include "Base/BytesLE.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "Base/MatematicaDet.h"
#include "Base/Stream.h"
#include "EngineGrafico/Agua.h"
#include "EngineGrafico/AleatorioEfectos.h"
#include "EngineGrafico/MallaAgua_local.h"
#include "EngineGrafico/Paleta.h"
#include "Platform/CpuVariants.h"
#include "Utils/Argumentos.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define VELTA_AGUA_X86 1
#endif

// GCC 12 takes the intrinsics' own undefined-vector idiom for an uninitialised read when they are
// inlined into instrumented builds (a false report inside immintrin.h).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace {

constexpr uint32_t TAM_VERTICE = 40, TAM_TRIANGULO = 80, TAM_FILA = 8, TAM_ENTRADA = 12;

// A value times 65536 through 64 bits, keeping the low 32 bits (16.16 coordinates wrap).
int32_t Fijo16(float v) { return int32_t(uint32_t(uint64_t(det::to_int64(double(v) * 65536.0)))); }

uint16_t Media(uint16_t c, uint16_t d) { return uint16_t(((c & 0xF7DE) + (d & 0xF7DE)) >> 1); }

inline uint16_t Color(const uint16_t* colores, uint32_t u, uint32_t v) {
  return colores[((v >> 8) & 0xFF00) | ((u >> 16) & 0xFF)];
}

// Pairs of pixels per 32-bit store once the destination is aligned to 4 bytes.
void ColoresPortable(const uint16_t* colores, uint32_t& u, uint32_t& v, uint32_t du, uint32_t dv, uint16_t* p,
                     int32_t k) {
  int32_t i = 0;
  if (k > 0 && (reinterpret_cast<uintptr_t>(p) & 2) != 0) {
    p[0] = Color(colores, u, v);
    u += du, v += dv;
    i = 1;
  }
  for (; i + 1 < k; i += 2) {
    const uint16_t par[2] = {Color(colores, u, v), Color(colores, u + du, v + dv)};
    u += 2 * du, v += 2 * dv;
    std::memcpy(p + i, par, 4);
  }
  if (i < k) {
    p[i] = Color(colores, u, v);
    u += du, v += dv;
  }
}

#ifdef VELTA_AGUA_X86
#define VELTA_AVX2 __attribute__((target("avx2")))
// Eight pixels a step: their texel offsets at once, the colours read one by one and stored four
// to a word (a gather instruction is no faster here); the rest through the portable loop.
VELTA_AVX2 void ColoresAvx2(const uint16_t* colores, uint32_t& u, uint32_t& v, uint32_t du, uint32_t dv, uint16_t* p,
                            int32_t k) {
  int32_t i = 0;
  if (k >= 8) {
    const __m256i j = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i vu = _mm256_add_epi32(_mm256_set1_epi32(int32_t(u)), _mm256_mullo_epi32(j, _mm256_set1_epi32(int32_t(du))));
    __m256i vv = _mm256_add_epi32(_mm256_set1_epi32(int32_t(v)), _mm256_mullo_epi32(j, _mm256_set1_epi32(int32_t(dv))));
    const __m256i du8 = _mm256_set1_epi32(int32_t(du * 8)), dv8 = _mm256_set1_epi32(int32_t(dv * 8));
    const __m256i bajo = _mm256_set1_epi32(0xFF), alto = _mm256_set1_epi32(0xFF00);
    alignas(32) uint32_t ix[8];
    for (; i + 8 <= k; i += 8) {
      const __m256i idx = _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(vv, 8), alto),
                                          _mm256_and_si256(_mm256_srli_epi32(vu, 16), bajo));
      _mm256_store_si256(reinterpret_cast<__m256i*>(ix), idx);
      const uint64_t a = uint64_t(colores[ix[0]]) | uint64_t(colores[ix[1]]) << 16 | uint64_t(colores[ix[2]]) << 32 |
                         uint64_t(colores[ix[3]]) << 48;
      const uint64_t b = uint64_t(colores[ix[4]]) | uint64_t(colores[ix[5]]) << 16 | uint64_t(colores[ix[6]]) << 32 |
                         uint64_t(colores[ix[7]]) << 48;
      std::memcpy(p + i, &a, 8);
      std::memcpy(p + i + 4, &b, 8);
      vu = _mm256_add_epi32(vu, du8), vv = _mm256_add_epi32(vv, dv8);
    }
    u += uint32_t(i) * du, v += uint32_t(i) * dv;
    _mm256_zeroupper();
  }
  ColoresPortable(colores, u, v, du, dv, p + i, k - i);
}

namespace avx2 {
// Columns c0 .. c0 + 15 of texture row r as two byte tables, each in both 128-bit lanes: the
// colours' low bytes and their high bytes.
VELTA_AVX2 inline void Ventana(const uint16_t* colores, uint32_t r, uint32_t c0, __m256i& bajos, __m256i& altos) {
  const uint8_t* b = reinterpret_cast<const uint8_t*>(colores + 65536) + r * ANCHO_BYTES_AGUA + c0;
  bajos = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b)));
  altos = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 256 * ANCHO_BYTES_AGUA)));
}

// The whole texel coordinates of pixels 0 .. 15 (first vector) and 16 .. 31 (second) of a step
// as words, from the coordinates a of the even pixels 0, 2 .. 14, the step d a pixel and d16 = 16 d:
// lane e holds pixels 2e and 2e + 1, so that packing the two puts every 128-bit lane's bytes in
// the order the final interleaves store.
VELTA_AVX2 inline void Enteros(__m256i a, __m256i d, __m256i d16, __m256i& w1, __m256i& w2) {
  const __m256i c = _mm256_add_epi32(a, d16);
  w1 = _mm256_blend_epi16(_mm256_srli_epi32(a, 16), _mm256_add_epi32(a, d), 0xAA);
  w2 = _mm256_blend_epi16(_mm256_srli_epi32(c, 16), _mm256_add_epi32(c, d), 0xAA);
}


// Whether every step of 32 pixels with these gradients reads within 16 columns of two rows: a
// step's ends lie 31 |d| apart, so their columns at most that many whole texels and one more.
inline bool SiempreEnVentana16(uint32_t du, uint32_t dv) {
  const uint32_t au = int32_t(du) < 0 ? 0u - du : du, av = int32_t(dv) < 0 ? 0u - dv : dv;
  return ((uint64_t(31) * au) >> 16) + 1 < 16 && ((uint64_t(31) * av) >> 16) + 1 < 2;
}

// The steps of ColoresAvx2Ventana from pixel 0 while 32 remain; returns the pixels done. With
// kSiempre (SiempreEnVentana16 holds) no step needs its window checked, only whether it spans one
// row or two. The pixels' coordinates are stepped as vectors, their first's as scalars.
template <bool kSiempre>
VELTA_AVX2 inline int32_t PasosVentana(const uint16_t* colores, uint32_t& u, uint32_t& v, uint32_t du, uint32_t dv,
                                       uint16_t* p, int32_t k) {
  // The 32 pixels' lowest and highest coordinates lie these offsets from the first's.
  const uint32_t bajaU = int32_t(du) < 0 ? 31 * du : 0, altaU = 31 * du - bajaU;
  const uint32_t bajaV = int32_t(dv) < 0 ? 31 * dv : 0, altaV = 31 * dv - bajaV;
  const __m256i pares = _mm256_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14);
  const __m256i du1 = _mm256_set1_epi32(int32_t(du)), du16 = _mm256_set1_epi32(int32_t(16 * du));
  const __m256i dv1 = _mm256_set1_epi32(int32_t(dv)), dv16 = _mm256_set1_epi32(int32_t(16 * dv));
  const __m256i du32 = _mm256_set1_epi32(int32_t(32 * du)), dv32 = _mm256_set1_epi32(int32_t(32 * dv));
  // The even pixels' coordinates of the current step.
  __m256i paresU = _mm256_add_epi32(_mm256_set1_epi32(int32_t(u)), _mm256_mullo_epi32(pares, du1));
  __m256i paresV = _mm256_add_epi32(_mm256_set1_epi32(int32_t(v)), _mm256_mullo_epi32(pares, dv1));
  const __m256i quince = _mm256_set1_epi16(15), uno = _mm256_set1_epi16(1);
  int32_t i = 0;
  for (; i + 32 <= k; i += 32, u += 32 * du, v += 32 * dv, paresU = _mm256_add_epi32(paresU, du32),
                      paresV = _mm256_add_epi32(paresV, dv32)) {
    const uint32_t c0 = ((u + bajaU) >> 16) & 0xFF, r0 = ((v + bajaV) >> 16) & 0xFF;
    const uint32_t filas = (((v + altaV) >> 16) - r0) & 0xFF;
    if (!kSiempre) {
      const uint32_t columnas = (((u + altaU) >> 16) - c0) & 0xFF;
      if (columnas >= 16 || filas >= 2) [[unlikely]] {
        uint32_t uu = u, vv = v;
        ColoresAvx2(colores, uu, vv, du, dv, p + i, 32);
        continue;
      }
    }
    __m256i w1, w2;
    Enteros(paresU, du1, du16, w1, w2);
    const __m256i base = _mm256_set1_epi16(int16_t(c0));
    w1 = _mm256_and_si256(_mm256_sub_epi16(w1, base), quince);
    w2 = _mm256_and_si256(_mm256_sub_epi16(w2, base), quince);
    __m256i bajos, altos;
    Ventana(colores, r0, c0, bajos, altos);
    __m256i lo, hi;
    if (filas == 0) {
      const __m256i idx = _mm256_packus_epi16(w1, w2);
      lo = _mm256_shuffle_epi8(bajos, idx), hi = _mm256_shuffle_epi8(altos, idx);
    } else {
      // Bit 4 of an index picks the second row (the shuffles read bits 0-3).
      __m256i f1, f2;
      Enteros(paresV, dv1, dv16, f1, f2);
      const __m256i fila0 = _mm256_set1_epi16(int16_t(r0));
      f1 = _mm256_slli_epi16(_mm256_and_si256(_mm256_sub_epi16(f1, fila0), uno), 4);
      f2 = _mm256_slli_epi16(_mm256_and_si256(_mm256_sub_epi16(f2, fila0), uno), 4);
      const __m256i idx = _mm256_packus_epi16(_mm256_or_si256(w1, f1), _mm256_or_si256(w2, f2));
      const __m256i segunda = _mm256_slli_epi16(idx, 3);
      __m256i bajos1, altos1;
      Ventana(colores, (r0 + 1) & 0xFF, c0, bajos1, altos1);
      lo = _mm256_blendv_epi8(_mm256_shuffle_epi8(bajos, idx), _mm256_shuffle_epi8(bajos1, idx), segunda);
      hi = _mm256_blendv_epi8(_mm256_shuffle_epi8(altos, idx), _mm256_shuffle_epi8(altos1, idx), segunda);
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i), _mm256_unpacklo_epi8(lo, hi));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i + 16), _mm256_unpackhi_epi8(lo, hi));
  }
  return i;
}
}  // namespace avx2

// Water is drawn magnified, so 32 neighbouring pixels mostly read texels within 16 columns of one
// or two neighbouring rows: a step loads those colours' low and high bytes and looks the 32 pixels
// up with byte shuffles. Steps whose texels lie wider apart go through the loop above.
VELTA_AVX2 void ColoresAvx2Ventana(const uint16_t* colores, uint32_t& uSale, uint32_t& vSale, uint32_t du,
                                   uint32_t dv, uint16_t* p, int32_t k) {
  using namespace avx2;
  uint32_t u = uSale, v = vSale;  // kept in registers: the stores could alias the caller's
  int32_t i = 0;
  if (k >= 32) {
    i = SiempreEnVentana16(du, dv) ? PasosVentana<true>(colores, u, v, du, dv, p, k)
                                   : PasosVentana<false>(colores, u, v, du, dv, p, k);
    _mm256_zeroupper();
  }
  uSale = u, vSale = v;
  ColoresAvx2(colores, uSale, vSale, du, dv, p + i, k - i);
}

#define VELTA_AVX512 __attribute__((target("avx512f,avx512bw")))
namespace avx512 {
// Window index 32 (row - r0) + column - c0 of the 32 pixels of a step, pixels 0-3, 8-11, 16-19,
// 24-27 at (u, v) and the others at (u, v) + 4 (du, dv): packing their high words puts the 32 in
// order (the pack works within 128-bit lanes). The permutation reads the low 6 bits.
VELTA_AVX512 inline __m512i Indices(__m512i u, __m512i v, __m512i du4, __m512i dv4, uint32_t c0, uint32_t r0) {
  const __m512i columnas = _mm512_packus_epi32(_mm512_srli_epi32(u, 16), _mm512_srli_epi32(_mm512_add_epi32(u, du4), 16));
  const __m512i filas = _mm512_packus_epi32(_mm512_srli_epi32(v, 16), _mm512_srli_epi32(_mm512_add_epi32(v, dv4), 16));
  return _mm512_sub_epi16(_mm512_add_epi16(columnas, _mm512_slli_epi16(filas, 5)),
                          _mm512_set1_epi16(int16_t(c0 + 32 * r0)));
}

// Columns c0 .. c0 + 31 (wrapping past 255) of a texture row.
VELTA_AVX512 inline __m512i Ventana(const uint16_t* f, uint32_t c0) {
  if (c0 <= 224) return _mm512_loadu_si512(f + c0);
  // The head from the row's end, the tail from its start (masked loads read nothing outside).
  const __mmask32 cabeza = (1u << (256 - c0)) - 1;
  const void* inicio = reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(f + c0) - 512);
  return _mm512_mask_loadu_epi16(_mm512_maskz_loadu_epi16(cabeza, f + c0), ~cabeza, inicio);
}

// Whether the n pixels from (u, v) all read texels of one window of 32 columns of two
// neighbouring rows, from the lowest column c0 and row r0 their ends reach. Columns (and rows)
// move monotonically along the pixels; with steps under 7 texels a pixel they cover less than 224
// of the 256, so when both ends fall in the window every pixel between them does.
inline bool EnVentana(uint32_t u, uint32_t v, uint32_t du, uint32_t dv, uint32_t n, uint32_t& c0, uint32_t& r0) {
  const uint32_t bajaU = int32_t(du) < 0 ? (n - 1) * du : 0, altaU = (n - 1) * du - bajaU;
  const uint32_t bajaV = int32_t(dv) < 0 ? (n - 1) * dv : 0, altaV = (n - 1) * dv - bajaV;
  c0 = ((u + bajaU) >> 16) & 0xFF, r0 = ((v + bajaV) >> 16) & 0xFF;
  return ((((u + altaU) >> 16) - c0) & 0xFF) < 32 && ((((v + altaV) >> 16) - r0) & 0xFF) < 2;
}

// Whether EnVentana holds for n pixels wherever they start: the ends lie (n - 1) |d| apart, so
// their columns at most that many whole texels and one more (the same for rows).
inline bool SiempreEnVentana(uint32_t du, uint32_t dv, uint32_t n) {
  const uint32_t au = int32_t(du) < 0 ? 0u - du : du, av = int32_t(dv) < 0 ? 0u - dv : dv;
  return ((uint64_t(n - 1) * au) >> 16) + 1 < 32 && ((uint64_t(n - 1) * av) >> 16) + 1 < 2;
}

// The window's lowest column and row, when SiempreEnVentana holds.
inline void Esquina(uint32_t u, uint32_t v, uint32_t du, uint32_t dv, uint32_t n, uint32_t& c0, uint32_t& r0) {
  const uint32_t bajaU = int32_t(du) < 0 ? (n - 1) * du : 0, bajaV = int32_t(dv) < 0 ? (n - 1) * dv : 0;
  c0 = ((u + bajaU) >> 16) & 0xFF, r0 = ((v + bajaV) >> 16) & 0xFF;
}
}  // namespace avx512

// Water is drawn magnified, so 32 neighbouring pixels mostly read texels within 32 columns of two
// neighbouring texture rows: a step loads those 2 x 32 colours and one word permutation looks the
// 32 pixels up (at small gradients a step of 64 shares one window). Steps whose texels lie wider
// apart go through the AVX2 loop.
VELTA_AVX512 void ColoresAvx512(const uint16_t* colores, uint32_t& uSale, uint32_t& vSale, uint32_t du, uint32_t dv,
                                uint16_t* p, int32_t k) {
  using namespace avx512;
  // Kept in registers: the vector stores could otherwise alias the caller's u and v.
  uint32_t u = uSale, v = vSale;
  int32_t i = 0;
  const auto corto = [](uint32_t d) { return int32_t(d) >= -(7 << 16) && int32_t(d) <= (7 << 16); };
  if (k >= 32 && corto(du) && corto(dv)) {
    const __m512i j = _mm512_setr_epi32(0, 1, 2, 3, 8, 9, 10, 11, 16, 17, 18, 19, 24, 25, 26, 27);
    __m512i vu = _mm512_add_epi32(_mm512_set1_epi32(int32_t(u)), _mm512_mullo_epi32(j, _mm512_set1_epi32(int32_t(du))));
    __m512i vv = _mm512_add_epi32(_mm512_set1_epi32(int32_t(v)), _mm512_mullo_epi32(j, _mm512_set1_epi32(int32_t(dv))));
    const __m512i du4 = _mm512_set1_epi32(int32_t(4 * du)), dv4 = _mm512_set1_epi32(int32_t(4 * dv));
    const __m512i du32 = _mm512_set1_epi32(int32_t(32 * du)), dv32 = _mm512_set1_epi32(int32_t(32 * dv));
    uint32_t c0, r0;
    const bool dobles = int32_t(du) >= -(31 << 16) / 63 && int32_t(du) <= (31 << 16) / 63 &&
                        int32_t(dv) >= -(1 << 16) / 32 && int32_t(dv) <= (1 << 16) / 32;
    // Small gradients keep every step in its window: the tests below reduce to its corner.
    const bool siempre64 = dobles && SiempreEnVentana(du, dv, 64), siempre32 = SiempreEnVentana(du, dv, 32);
    while (i + 32 <= k) {
      const bool puede64 = dobles && i + 64 <= k;
      bool doble;
      if (puede64 && siempre64) {
        Esquina(u, v, du, dv, 64, c0, r0);
        doble = true;
      } else {
        doble = puede64 && EnVentana(u, v, du, dv, 64, c0, r0);
      }
      if (!doble && siempre32) Esquina(u, v, du, dv, 32, c0, r0);
      if (doble || siempre32 || EnVentana(u, v, du, dv, 32, c0, r0)) [[likely]] {
        const __m512i f0 = Ventana(colores + (r0 << 8), c0), f1 = Ventana(colores + (((r0 + 1) & 0xFF) << 8), c0);
        _mm512_storeu_si512(p + i, _mm512_permutex2var_epi16(f0, Indices(vu, vv, du4, dv4, c0, r0), f1));
        vu = _mm512_add_epi32(vu, du32), vv = _mm512_add_epi32(vv, dv32);
        if (doble) {
          _mm512_storeu_si512(p + i + 32, _mm512_permutex2var_epi16(f0, Indices(vu, vv, du4, dv4, c0, r0), f1));
          vu = _mm512_add_epi32(vu, du32), vv = _mm512_add_epi32(vv, dv32);
          u += 32 * du, v += 32 * dv, i += 32;
        }
        u += 32 * du, v += 32 * dv;
      } else {
        ColoresAvx2(colores, u, v, du, dv, p + i, 32);
        vu = _mm512_add_epi32(vu, du32), vv = _mm512_add_epi32(vv, dv32);
      }
      i += 32;
    }
    _mm256_zeroupper();
  }
  ColoresAvx2(colores, u, v, du, dv, p + i, k - i);
  uSale = u, vSale = v;
}
#endif

std::vector<TVarianteColoresAgua> CreaVariantesAgua() {
  using namespace platform;
  return choose_variants<TVarianteColoresAgua>({VELTA_X86_64_ONLY({kAvx512f | kAvx512bw, {"avx512", ColoresAvx512}},
                                                                  {kAvx2, {"avx2 window", ColoresAvx2Ventana}},
                                                                  {kAvx2, {"avx2", ColoresAvx2}})},
                                               {"portable", ColoresPortable});
}

template <class T>
std::unique_ptr<T[]> Nuevo(uint64_t n) {
  return std::unique_ptr<T[]>(new (std::nothrow) T[size_t(std::max<uint64_t>(n, 1))]());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// GETrianguloAgua

void GETrianguloAgua::CalculaGradientes(const TVerticeAgua* p) {
  const TVerticeAgua &a = p[aVertices[0]], &b = p[aVertices[1]], &c = p[aVertices[2]];
  fDuDy02 = fDy02 != 0.0f ? (c.u - a.u) / fDy02 : 0.0f;
  fDvDy02 = fDy02 != 0.0f ? (c.v - a.v) / fDy02 : 0.0f;
  const float den = fDy02 * fDx01 - fDx02 * fDy01;
  const float h = den != 0.0f ? 65536.0f / den : 0.0f;
  iDuDx = det::to_int32(double(((b.u - a.u) * fDy02 - (c.u - a.u) * fDy01) * h));
  iDvDx = det::to_int32(double(((b.v - a.v) * fDy02 - (c.v - a.v) * fDy01) * h));
  if (uDosPartes) {
    fDuDy21 = fDy21 != 0.0f ? (b.u - c.u) / fDy21 : 0.0f;
    fDvDy21 = fDy21 != 0.0f ? (b.v - c.v) / fDy21 : 0.0f;
    if (fDuDy21 == 0.0f && fDvDy21 == 0.0f) fDuDy21 = 1.0f;
  }
  iUltimaFila = -1;
}

void GETrianguloAgua::UVEnFila(const TVerticeAgua* p, int32_t iFila, int32_t& u, int32_t& v) {
  if (iFila != iUltimaFila) {
    const TVerticeAgua &a = p[aVertices[0]], &c = p[aVertices[2]];
    const float f = float(iFila);
    if (uDosPartes && f >= c.y) {
      fU = (f - c.y) * fDuDy21 + c.u;
      fV = (f - c.y) * fDvDy21 + c.v;
    } else {
      fU = (f - a.y) * fDuDy02 + a.u;
      fV = (f - a.y) * fDvDy02 + a.v;
    }
    iUltimaFila = iFila;
  }
  u = Fijo16(fU);
  v = Fijo16(fV);
}

// ---------------------------------------------------------------------------------------------
// GEMallaAgua: loading

void GEMallaAgua::Libera() {
  if (!m_pVertices) return;
  m_pVertices.reset();
  m_pTriangulos.reset();
  m_pSellosVertices.reset();
  m_pSellosTriangulos.reset();
  m_pFilas.reset();
  m_pEntradas.reset();
  m_uNumVertices = m_uNumTriangulos = m_uNumEntradas = 0;
  m_iNumFilas = m_iPrimeraFila = 0;
  m_pTexels = nullptr;
  m_pFilaPaleta = nullptr;
  m_iFilaCache = m_iRestoCache = -1;
}

int32_t GEMallaAgua::Carga(GMA* pAlmacen, CStream* s) {
  Libera();
  m_pTexelsColores = nullptr;  // a new store may hold other texels at the same place
  m_uContador = CONTADOR_INICIAL;
  m_pAlmacen = pAlmacen;
  uint8_t cab[TAM_CABECERA];
  if (!s || s->Lee(cab, int32_t(TAM_CABECERA)) != int32_t(TAM_CABECERA)) return 1;
  std::memcpy(m_szNombre, cab, 8);
  const uint32_t V = LeeU32LE(cab + 8), T = LeeU32LE(cab + 12), E = LeeU32LE(cab + 16), R = LeeU32LE(cab + 24);
  const int32_t primera = int32_t(LeeU32LE(cab + 28));
  m_uPagina = LeeU32LE(cab + 32);
  if (V == 0 || T == 0 || E == 0 || R == 0) return 1;
  const uint64_t tam = uint64_t(V) * TAM_VERTICE + uint64_t(T) * TAM_TRIANGULO + uint64_t(R) * TAM_FILA +
                       uint64_t(E) * TAM_ENTRADA;
  const int64_t resto = int64_t(s->DameTamano()) - int64_t(s->DamePosicion());
  if (resto < 0 || tam > uint64_t(resto) || tam > uint64_t(INT32_MAX) || int64_t(primera) + R > INT32_MAX) return 1;
  auto bloque = Nuevo<uint8_t>(tam);
  auto vertices = Nuevo<TVerticeAgua>(V);
  auto triangulos = Nuevo<GETrianguloAgua>(T);
  auto sellosV = Nuevo<uint32_t>(V), sellosT = Nuevo<uint32_t>(T);
  auto filas = Nuevo<TFila>(R);
  auto entradas = Nuevo<TEntrada>(E);
  if (!bloque || !vertices || !triangulos || !sellosV || !sellosT || !filas || !entradas) return 1;
  if (s->Lee(bloque.get(), int32_t(tam)) != int32_t(tam)) return 1;
  const uint64_t baseT = uint64_t(V) * TAM_VERTICE, baseF = baseT + uint64_t(T) * TAM_TRIANGULO;
  const uint64_t baseE = baseF + uint64_t(R) * TAM_FILA;
  for (uint32_t i = 0; i < V; ++i) {
    const uint8_t* p = bloque.get() + uint64_t(i) * TAM_VERTICE;
    TVerticeAgua& x = vertices[i];
    x.x = LeeF32LE(p), x.y = LeeF32LE(p + 4), x.u = LeeF32LE(p + 8), x.v = LeeF32LE(p + 12);
    x.fVelFaseU = LeeF32LE(p + 16), x.fVelFaseV = LeeF32LE(p + 20);
  }
  for (uint32_t i = 0; i < T; ++i) {
    const uint8_t* p = bloque.get() + baseT + uint64_t(i) * TAM_TRIANGULO;
    GETrianguloAgua& t = triangulos[i];
    for (int k = 0; k < 3; ++k) {
      // A vertex reference must name one of the vertex records.
      const uint32_t off = LeeU32LE(p + 4 * k);
      if (off % TAM_VERTICE != 0 || off / TAM_VERTICE >= V) return 1;
      t.aVertices[k] = off / TAM_VERTICE;
    }
    t.fDx02 = LeeF32LE(p + 44), t.fDy02 = LeeF32LE(p + 48), t.fDx01 = LeeF32LE(p + 52), t.fDy01 = LeeF32LE(p + 56);
    t.fDy21 = LeeF32LE(p + 64);
    t.uDosPartes = LeeU32LE(p + 68);
  }
  uint64_t usadas = 0;
  for (uint32_t i = 0; i < R; ++i) {
    const uint32_t n = LeeU32LE(bloque.get() + baseF + uint64_t(i) * TAM_FILA + 4);
    if (usadas + n > E) return 1;  // the rows take their entries in order, within the E there are
    filas[i] = TFila{uint32_t(usadas), n};
    usadas += n;
  }
  for (uint32_t i = 0; i < E; ++i) {
    const uint8_t* p = bloque.get() + baseE + uint64_t(i) * TAM_ENTRADA;
    const uint64_t off = LeeU32LE(p);
    if (off < baseT || (off - baseT) % TAM_TRIANGULO != 0 || (off - baseT) / TAM_TRIANGULO >= T) return 1;
    entradas[i] = TEntrada{uint32_t((off - baseT) / TAM_TRIANGULO), int32_t(LeeU32LE(p + 4)), int32_t(LeeU32LE(p + 8))};
    if (entradas[i].iFin < entradas[i].iIni) return 1;
  }
  const bool deriva = g_pArgumentos && g_pArgumentos->FindSwitch("AvanceAgua");
  m_fVelocidadU = deriva ? 1.0f : 0.0f;
  m_fVelocidadV = 0.0f;
  m_fDesplazaU = m_fDesplazaV = 0.0f;
  for (uint32_t i = 0; i < V; ++i) {
    TVerticeAgua& x = vertices[i];
    x.fVelFaseU *= 0.3f, x.fVelFaseV *= 0.3f;
    x.fBaseU = x.u, x.fBaseV = x.v;
    x.fFaseU = float(AleatorioEfectos() % 360);
    x.fFaseV = float(AleatorioEfectos() % 360);
  }
  m_pVertices = std::move(vertices);
  m_pTriangulos = std::move(triangulos);
  m_pSellosVertices = std::move(sellosV);
  m_pSellosTriangulos = std::move(sellosT);
  m_pFilas = std::move(filas);
  m_pEntradas = std::move(entradas);
  m_uNumVertices = V, m_uNumTriangulos = T, m_uNumEntradas = E;
  m_iNumFilas = int32_t(R), m_iPrimeraFila = primera;
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Animation

void GEMallaAgua::SeleccionaPaleta(int32_t iFila) {
  m_pTexels = nullptr;
  m_pFilaPaleta = nullptr;
  if (!m_pVertices || !m_pAlmacen) return;
  GEPaleta* p = m_pAlmacen->GetPaleta(m_uPagina);
  const uint8_t* t = m_pAlmacen->GetPagina(m_uPagina);
  if (!p || !t) return;
  const uint16_t* fila = p->GetFilaDibujo(uint32_t(iFila));
  if (!fila || p->GetNumColores() < 256) return;
  // One lookup a pixel: the page's texels through the row, made when either changed.
  if (!m_pColores || !m_pPaletaColores || m_pTexelsColores != t ||
      std::memcmp(m_pPaletaColores.get(), fila, 256 * sizeof(uint16_t)) != 0) {
    if (!m_pColores) m_pColores.reset(new (std::nothrow) uint16_t[PALABRAS_COLORES_AGUA]);
    if (!m_pPaletaColores) m_pPaletaColores.reset(new (std::nothrow) uint16_t[256]);
    m_pTexelsColores = nullptr;
    if (!m_pColores || !m_pPaletaColores) return;
    std::memcpy(m_pPaletaColores.get(), fila, 256 * sizeof(uint16_t));
    for (uint32_t i = 0; i < 65536; ++i) m_pColores[i] = fila[t[i]];
    SeparaBytesAgua(m_pColores.get());
    m_pTexelsColores = t;
  }
  m_pFilaPaleta = fila;
  m_pTexels = t;
}

void GEMallaAgua::Avanza() {
  ++m_uContador;
  m_fDesplazaU = float(m_uContador) * m_fVelocidadU;
  m_fDesplazaV = float(m_uContador) * m_fVelocidadV;
}

void GEMallaAgua::AnimaVertice(uint32_t i) {
  if (m_pSellosVertices[i] == m_uContador) return;
  m_pSellosVertices[i] = m_uContador;
  TVerticeAgua& x = m_pVertices[i];
  const double cu = det::cos(det::radians_from_angle(det::angle_from_degrees(double(x.fFaseU))));
  const double cv = det::cos(det::radians_from_angle(det::angle_from_degrees(double(x.fFaseV))));
  x.u = x.fBaseU + 10.0f * float(cu) + m_fDesplazaU;
  x.v = x.fBaseV + 7.0f * float(cv) + m_fDesplazaV;
  x.fFaseU += x.fVelFaseU;
  x.fFaseV += x.fVelFaseV;
}

void GEMallaAgua::AnimaRegion(int32_t x, int32_t y, int32_t w, int32_t h) {
  if (!m_pVertices) return;
  const int64_t ini = std::max<int64_t>(y, m_iPrimeraFila);
  const int64_t fin = std::min<int64_t>(int64_t(y) + h, int64_t(m_iPrimeraFila) + m_iNumFilas);
  for (int64_t f = ini; f < fin; ++f) {
    const TFila& fila = m_pFilas[size_t(f - m_iPrimeraFila)];
    if (fila.uNum == 0) continue;
    const TEntrada* e = &m_pEntradas[fila.uPrimera];
    if (int64_t(e[0].iIni) >= int64_t(x) + w || e[fila.uNum - 1].iFin < x) continue;
    for (uint32_t k = 0; k < fila.uNum; ++k) {
      const uint32_t t = e[k].uTriangulo;
      if (m_pSellosTriangulos[t] == m_uContador) continue;
      m_pSellosTriangulos[t] = m_uContador;
      GETrianguloAgua& tri = m_pTriangulos[t];
      for (uint32_t v : tri.aVertices) AnimaVertice(v);
      tri.CalculaGradientes(m_pVertices.get());
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Painting

int32_t GEMallaAgua::BuscaEntrada(int32_t fila, int32_t c, int32_t n) {
  if (!m_pVertices || fila < m_iPrimeraFila || int64_t(fila) >= int64_t(m_iPrimeraFila) + m_iNumFilas) return -1;
  uint32_t e, resto;
  if (m_iFilaCache == fila && m_iRestoCache > 0 && c > m_pEntradas[m_uEntradaCache].iIni) {
    e = m_uEntradaCache, resto = uint32_t(m_iRestoCache);
  } else {
    const TFila& f = m_pFilas[size_t(fila - m_iPrimeraFila)];
    e = f.uPrimera, resto = f.uNum;
  }
  while (resto > 0 && m_pEntradas[e].iFin <= c) ++e, --resto;
  if (resto == 0 || int64_t(m_pEntradas[e].iIni) >= int64_t(c) + n) return -1;
  m_iFilaCache = fila, m_uEntradaCache = e, m_iRestoCache = int32_t(resto);
  return int32_t(e);
}

inline bool GEMallaAgua::Inicio(int32_t fila, int32_t c, int32_t n, TInicio& r) {
  const int32_t e0 = BuscaEntrada(fila, c, n);
  if (e0 < 0) return false;
  r.e = &m_pEntradas[e0];
  r.t = &m_pTriangulos[r.e->uTriangulo];
  int32_t iu, iv;
  r.t->UVEnFila(m_pVertices.get(), fila, iu, iv);
  r.u = uint32_t(iu) + uint32_t(int64_t(c - r.e->iIni) * r.t->iDuDx);
  r.v = uint32_t(iv) + uint32_t(int64_t(c - r.e->iIni) * r.t->iDvDx);
  return true;
}

namespace {
const auto s_fnColores = VariantesColoresAgua().front().pfColores;
}

template <bool kMezcla>
void GEMallaAgua::Pinta(int32_t fila, int32_t c, int32_t& n, uint16_t*& d) {
  if (!m_pTexels || n <= 0) return;
  TInicio r;
  if (!Inicio(fila, c, n, r)) return;
  const TEntrada* e = r.e;
  GETrianguloAgua* t = r.t;
  uint32_t u = r.u, v = r.v;
  const uint16_t* colores = m_pColores.get();
  int64_t col = c;
  for (;;) {
    const uint32_t du = uint32_t(t->iDuDx), dv = uint32_t(t->iDvDx);
    const int32_t k = int32_t(std::clamp<int64_t>(std::min<int64_t>(n, e->iFin - col), 0, n));
    if (kMezcla) {
      uint16_t* p = d;
      const auto texel = [&]() {
        const uint16_t color = Color(colores, u, v);
        u += du, v += dv;
        return color;
      };
      // Pairs of pixels per 32-bit store once the destination is aligned to 4 bytes.
      int32_t i = 0;
      if (k > 0 && (reinterpret_cast<uintptr_t>(p) & 2) != 0) {
        p[0] = Media(texel(), p[0]);
        i = 1;
      }
      for (; i + 1 < k; i += 2) {
        uint16_t par[2];
        par[0] = texel();
        par[1] = texel();
        par[0] = Media(par[0], p[i]), par[1] = Media(par[1], p[i + 1]);
        std::memcpy(p + i, par, 4);
      }
      if (i < k) p[i] = Media(texel(), p[i]);
    } else {
      s_fnColores(colores, u, v, du, dv, d, k);
    }
    d += k, n -= k, col += k;
    if (n <= 0 || m_iRestoCache <= 1) return;
    ++m_uEntradaCache, --m_iRestoCache;
    e = &m_pEntradas[m_uEntradaCache];
    t = &m_pTriangulos[e->uTriangulo];
  }
}

void GEMallaAgua::PintaTramo(int32_t fila, int32_t c, int32_t& n, uint16_t*& d) { Pinta<false>(fila, c, n, d); }
void GEMallaAgua::PintaTramoMezcla(int32_t fila, int32_t c, int32_t& n, uint16_t*& d) { Pinta<true>(fila, c, n, d); }

void GEMallaAgua::SaltaTramo(int32_t& n, uint16_t*& d) {
  if (n > 0) d += n;
  n = 0;
}

template <bool kMezcla>
void GEMallaAgua::PintaEscalado(int32_t fila, uint32_t paso, int32_t fin, int32_t& n, int64_t& x, uint16_t*& d) {
  if (!m_pTexels || n <= 0 || paso == 0 || (x >> 16) >= fin) return;
  const int32_t c = int32_t(std::clamp<int64_t>(x >> 16, INT32_MIN, INT32_MAX));
  const int64_t fuentes = ((int64_t(n) * paso) >> 16) + 1;  // source columns this run may reach
  TInicio r;
  if (!Inicio(fila, c, int32_t(std::min<int64_t>(fuentes, INT32_MAX)), r)) return;
  const TEntrada* e = r.e;
  GETrianguloAgua* t = r.t;
  uint32_t u = r.u, v = r.v;
  int32_t iu, iv;
  const uint16_t* colores = m_pColores.get();
  for (;;) {
    const uint32_t du = uint32_t((int64_t(t->iDuDx) * paso) >> 16), dv = uint32_t((int64_t(t->iDvDx) * paso) >> 16);
    // The destination pixels whose source column lies before the entry's end (and the run's).
    const int64_t limite = int64_t(std::min(e->iFin, fin)) << 16;
    const int64_t k = std::clamp<int64_t>((limite - x + paso - 1) / int64_t(paso), 0, n);
    for (int64_t i = 0; i < k; ++i) {
      const uint16_t color = Color(colores, u, v);
      d[i] = kMezcla ? Media(color, d[i]) : color;
      u += du, v += dv;
    }
    d += k, n -= int32_t(k), x += k * int64_t(paso);
    if (n <= 0 || (x >> 16) >= fin || m_iRestoCache <= 1) return;
    ++m_uEntradaCache, --m_iRestoCache;
    e = &m_pEntradas[m_uEntradaCache];
    t = &m_pTriangulos[e->uTriangulo];
    t->UVEnFila(m_pVertices.get(), fila, iu, iv);
    u = uint32_t(iu), v = uint32_t(iv);
  }
}

void GEMallaAgua::PintaTramoEscalado(int32_t fila, uint32_t paso, int32_t fin, int32_t& n, int64_t& x, uint16_t*& d) {
  PintaEscalado<false>(fila, paso, fin, n, x, d);
}
void GEMallaAgua::PintaTramoEscaladoMezcla(int32_t fila, uint32_t paso, int32_t fin, int32_t& n, int64_t& x,
                                           uint16_t*& d) {
  PintaEscalado<true>(fila, paso, fin, n, x, d);
}

void GEMallaAgua::SaltaTramoEscalado(uint32_t paso, int32_t fin, int32_t& n, int64_t& x, uint16_t*& d) {
  if (paso == 0 || n <= 0) return;
  const int64_t k = ((int64_t(fin) << 16) - x) / int64_t(paso);
  if (k > 2) {
    const int64_t m = std::min<int64_t>(k, n);
    d += m, n -= int32_t(m), x += m * int64_t(paso);
  }
  while (n > 0 && (x >> 16) < fin) ++d, --n, x += paso;
}

void SeparaBytesAgua(uint16_t* colores) {
  uint8_t* bajos = reinterpret_cast<uint8_t*>(colores + 65536);
  uint8_t* altos = bajos + 256 * ANCHO_BYTES_AGUA;
  for (uint32_t r = 0; r < 256; ++r)
    for (uint32_t c = 0; c < ANCHO_BYTES_AGUA; ++c) {
      const uint16_t color = colores[(r << 8) | (c & 0xFF)];
      bajos[r * ANCHO_BYTES_AGUA + c] = uint8_t(color), altos[r * ANCHO_BYTES_AGUA + c] = uint8_t(color >> 8);
    }
}

std::span<const TVarianteColoresAgua> VariantesColoresAgua() {
  static const std::vector<TVarianteColoresAgua> variantes = CreaVariantesAgua();
  return variantes;
}
