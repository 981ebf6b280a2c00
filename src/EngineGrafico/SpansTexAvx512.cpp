// The vector part of the copy-mode textured spans with AVX-512 (F, BW, VL, VBMI), 32 pixels a step,
// the last step masked. Texel offsets come from vectors of positions. Where the offsets of 16
// pixels (and of their filter taps) lie within 256 bytes, the texels are picked with byte permutes
// from that stretch of the texture, read with masked loads that touch no byte outside it; otherwise
// they are read one by one. Palette rows are looked up with word permutes; depth is tested and
// written under masks.
#include "EngineGrafico/SpansTexRapidos_local.h"
#include "EngineGrafico/SpansTexturados_local.h"

#include <algorithm>
#include <type_traits>

#if defined(__x86_64__)
#if defined(__GNUC__) && !defined(__clang__)
// GCC 12's AVX-512 headers build their undefined vectors from themselves, which its own
// uninitialised-use check then reports (fixed in GCC 13).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
#include <immintrin.h>

#define VELTA_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi,avx512dq,bmi,bmi2")))

namespace {

using spans::TexEmpaquetada;
using spans::TexLineal;

VELTA_AVX512 inline __m512i Iota() { return _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15); }

// The offsets of 16 lanes from the first for a single step s and a double step d: pairs walk
// d from pixel to pixel two on, with s to the odd pixel between; single pixels walk s.
VELTA_AVX512 inline __m512i Carriles(bool pares, uint32_t s, uint32_t d) {
  const __m512i j = Iota();
  if (!pares) return _mm512_mullo_epi32(j, _mm512_set1_epi32(int32_t(s)));
  return _mm512_add_epi32(_mm512_mullo_epi32(_mm512_srli_epi32(j, 1), _mm512_set1_epi32(int32_t(d))),
                          _mm512_mullo_epi32(_mm512_and_si512(j, _mm512_set1_epi32(1)), _mm512_set1_epi32(int32_t(s))));
}
// What 16 lanes walk.
inline uint32_t Paso16(bool pares, uint32_t s, uint32_t d) { return pares ? 8u * d : 16u * s; }

VELTA_AVX512 inline __m512i Y(__m512i a, uint32_t m) { return _mm512_and_si512(a, _mm512_set1_epi32(int32_t(m))); }

// The positions of 16 lanes in each layout, their texel offsets and those of the filter taps.
template <class T>
struct Capa;

template <>
struct Capa<TexLineal> {
  __m512i carrU, carrV, pasoU, pasoV, mu, mv, fx, gx, fy, gy;
  Capa() = default;
  VELTA_AVX512 Capa(const GEEstadoSpan& e, bool pares) {
    carrU = Carriles(pares, uint32_t(e.m_iDU), uint32_t(e.m_iDU2));
    carrV = Carriles(pares, uint32_t(e.m_iDV), uint32_t(e.m_iDV2));
    pasoU = _mm512_set1_epi32(int32_t(Paso16(pares, uint32_t(e.m_iDU), uint32_t(e.m_iDU2))));
    pasoV = _mm512_set1_epi32(int32_t(Paso16(pares, uint32_t(e.m_iDV), uint32_t(e.m_iDV2))));
    mu = _mm512_set1_epi32(int32_t(e.m_uMascaraU)), mv = _mm512_set1_epi32(int32_t(e.m_uMascaraV >> 8));
    fx = _mm512_set1_epi32(e.m_iFiltroUX), gx = _mm512_set1_epi32(e.m_iFiltroVX);
    fy = _mm512_set1_epi32(e.m_iFiltroUY), gy = _mm512_set1_epi32(e.m_iFiltroVY);
  }
  VELTA_AVX512 void Inicia(const TexLineal& t, __m512i& u, __m512i& v) const {
    u = _mm512_add_epi32(_mm512_set1_epi32(int32_t(t.u)), carrU);
    v = _mm512_add_epi32(_mm512_set1_epi32(int32_t(t.v)), carrV);
  }
  VELTA_AVX512 void Paso(__m512i& u, __m512i& v) const {
    u = _mm512_add_epi32(u, pasoU), v = _mm512_add_epi32(v, pasoV);
  }
  // (v >> 8) keeps the row times 256, as the scalar texel does.
  VELTA_AVX512 __m512i Indice(__m512i u, __m512i v) const {
    return _mm512_add_epi32(_mm512_and_si512(_mm512_srai_epi32(v, 8), mv), _mm512_and_si512(_mm512_srli_epi32(u, 16), mu));
  }
  VELTA_AVX512 void Vecinos(__m512i u, __m512i v, __m512i (&n)[4]) const {
    n[0] = Indice(_mm512_sub_epi32(u, fx), _mm512_sub_epi32(v, gx));
    n[1] = Indice(_mm512_add_epi32(u, fx), _mm512_add_epi32(v, gx));
    n[2] = Indice(_mm512_sub_epi32(u, fy), _mm512_sub_epi32(v, gy));
    n[3] = Indice(_mm512_add_epi32(u, fy), _mm512_add_epi32(v, gy));
  }
};

// Packed positions move as numbers (see NumeroU): lane offsets and steps are built as numbers and
// packed, with the gap bits set so that one addition and mask adds them.
VELTA_AVX512 inline __m512i EmpaquetadoU(__m512i x) {
  return _mm512_or_si512(Y(x, 0x3FFFu), Y(_mm512_slli_epi32(x, 4), 0x3FC0000u));
}
VELTA_AVX512 inline __m512i EmpaquetadoV(__m512i x) {
  return _mm512_or_si512(_mm512_or_si512(Y(x, 0x3FFFu), Y(_mm512_slli_epi32(x, 1), 0x38000u)),
                         Y(_mm512_slli_epi32(x, 9), 0x7C000000u));
}

template <>
struct Capa<TexEmpaquetada> {
  __m512i carrU, carrV, pasoU, pasoV, mu, mv, f[8];
  Capa() = default;
  VELTA_AVX512 Capa(const GEEstadoSpan& e, bool pares) {
    using namespace spans;
    const uint32_t su = NumeroU(e.m_uDUEmp), du = NumeroU(e.m_uDU2Emp);
    const uint32_t sv = NumeroV(e.m_uDVEmp), dv = NumeroV(e.m_uDV2Emp);
    carrU = _mm512_or_si512(EmpaquetadoU(Carriles(pares, su, du)), _mm512_set1_epi32(int32_t(kHuecoU)));
    carrV = _mm512_or_si512(EmpaquetadoV(Carriles(pares, sv, dv)), _mm512_set1_epi32(int32_t(kHuecoV)));
    pasoU = _mm512_set1_epi32(int32_t(spans::EmpaquetadoU(Paso16(pares, su, du)) | kHuecoU));
    pasoV = _mm512_set1_epi32(int32_t(spans::EmpaquetadoV(Paso16(pares, sv, dv)) | kHuecoV));
    mu = _mm512_set1_epi32(int32_t(e.m_uMascaraUEmp)), mv = _mm512_set1_epi32(int32_t(e.m_uMascaraVEmp));
    for (int k = 0; k < 8; ++k) f[k] = _mm512_set1_epi32(int32_t(e.m_aFiltroEmp[k]));
  }
  VELTA_AVX512 void Inicia(const TexEmpaquetada& t, __m512i& u, __m512i& v) const {
    u = _mm512_and_si512(_mm512_add_epi32(_mm512_set1_epi32(int32_t(t.u)), carrU), mu);
    v = _mm512_and_si512(_mm512_add_epi32(_mm512_set1_epi32(int32_t(t.v)), carrV), mv);
  }
  VELTA_AVX512 void Paso(__m512i& u, __m512i& v) const {
    u = _mm512_and_si512(_mm512_add_epi32(u, pasoU), mu), v = _mm512_and_si512(_mm512_add_epi32(v, pasoV), mv);
  }
  VELTA_AVX512 __m512i Indice(__m512i u, __m512i v) const { return _mm512_srli_epi32(_mm512_add_epi32(u, v), 15); }
  VELTA_AVX512 __m512i Toma(__m512i u, __m512i v, int k) const {
    return Indice(_mm512_and_si512(_mm512_add_epi32(u, f[2 * k]), mu), _mm512_and_si512(_mm512_add_epi32(v, f[2 * k + 1]), mv));
  }
  // −x, +x, −y, +y, as the scalar filter orders them.
  VELTA_AVX512 void Vecinos(__m512i u, __m512i v, __m512i (&n)[4]) const {
    n[0] = Toma(u, v, 2), n[1] = Toma(u, v, 3), n[2] = Toma(u, v, 0), n[3] = Toma(u, v, 1);
  }
};

VELTA_AVX512 inline uint32_t Carril0(__m512i a) { return uint32_t(_mm_cvtsi128_si32(_mm512_castsi512_si128(a))); }
VELTA_AVX512 inline uint32_t Carril15(__m512i a) {
  return uint32_t(_mm_extract_epi32(_mm512_extracti32x4_epi32(a, 3), 3));
}

// The texture bytes from p to p + r (r < 256), read with masked loads that leave every other
// byte alone, and byte lookups into them.
VELTA_AVX512 inline __m512i Trozo(const uint8_t* p, uint32_t r, uint32_t k) {
  if (r < 64 * k) return _mm512_setzero_si512();
  const uint32_t bytes = std::min<uint32_t>(r - 64 * k + 1, 64);
  return _mm512_maskz_loadu_epi8(_bzhi_u64(~0ull, bytes), p + 64 * k);
}

struct Ventana {
  __m512i w[4];
  bool ancha;
  VELTA_AVX512 Ventana(const uint8_t* p, uint32_t r) {
    w[0] = Trozo(p, r, 0), w[1] = Trozo(p, r, 1);
    ancha = r >= 128;
    w[2] = ancha ? Trozo(p, r, 2) : _mm512_setzero_si512();
    w[3] = ancha ? Trozo(p, r, 3) : _mm512_setzero_si512();
  }
  // Bytes at the offsets b (each at most r) from p.
  VELTA_AVX512 __m512i Busca(__m512i b) const {
    const __m512i baja = _mm512_permutex2var_epi8(w[0], b, w[1]);
    if (!ancha) return baja;
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(b), baja, _mm512_permutex2var_epi8(w[2], b, w[3]));
  }
};

// 16 texels one by one, two words of eight bytes.
VELTA_AVX512 inline __m128i TexelsSueltos(const uint8_t* tex, __m512i idx) {
  alignas(64) uint32_t ix[16];
  _mm512_store_si512(ix, idx);
  uint64_t q[2];
  for (int h = 0; h < 2; ++h) {
    uint64_t x = 0;
    for (int j = 0; j < 8; ++j) {
      x |= uint64_t(tex[ix[8 * h + j]]) << (8 * j);
      // Keeps the compiler from building the word through memory a byte at a time, which
      // stalls every later load of it (four times slower).
      asm("" : "+r"(x));
    }
    q[h] = x;
  }
  return _mm_set_epi64x(int64_t(q[1]), int64_t(q[0]));
}

// Four runs of 16 bytes as one vector.
VELTA_AVX512 inline __m512i Junta(const __m128i (&b)[4]) {
  return _mm512_inserti64x4(_mm512_castsi256_si512(_mm256_set_m128i(b[1], b[0])), _mm256_set_m128i(b[3], b[2]), 1);
}

// Offsets from the window's start as bytes.
VELTA_AVX512 inline __m128i Bytes(__m512i idx, __m512i base) { return _mm512_cvtepi32_epi8(_mm512_sub_epi32(idx, base)); }

// The least and greatest offsets of lanes whose least and greatest are mn and mx: lanes 0 and
// 15 are the ends of the walk unless it wraps, which a check of every lane finds; then a full
// search.
VELTA_AVX512 inline void Extremos(__m512i mn, __m512i mx, uint32_t& base, uint32_t& r) {
  base = std::min(Carril0(mn), Carril15(mn)), r = std::max(Carril0(mx), Carril15(mx)) - base;
  const __m512i vb = _mm512_set1_epi32(int32_t(base)), vr = _mm512_set1_epi32(int32_t(r));
  if (!(_mm512_cmpgt_epu32_mask(_mm512_sub_epi32(mn, vb), vr) | _mm512_cmpgt_epu32_mask(_mm512_sub_epi32(mx, vb), vr)))
    return;
  base = _mm512_reduce_min_epu32(mn), r = _mm512_reduce_max_epu32(mx) - base;
}

// The texels of 16 lanes, from a window when they lie within 256 bytes.
VELTA_AVX512 inline __m128i Texels16(const uint8_t* tex, __m512i idx) {
  uint32_t base, r;
  Extremos(idx, idx, base, r);
  if (r >= 256) return TexelsSueltos(tex, idx);
  const Ventana w(tex + base, r);
  return _mm512_castsi512_si128(w.Busca(_mm512_castsi128_si512(Bytes(idx, _mm512_set1_epi32(int32_t(base))))));
}

// The ends of 32 lanes of the linear layout, followed in scalar code: when both ends lie on one
// texture row and in one repeat of its width, every lane lies between them (the lanes walk one
// step each, without wrapping), and the window is known without looking at the lanes.
struct FilaLineal {
  bool activa;
  uint32_t u, v, pasoU, pasoV, finU, finV, mu, mv, periodo;

  FilaLineal() = default;
  FilaLineal(const GEEstadoSpan& e, bool pares, int64_t carriles) : activa(false), u(0), v(0) {
    const int64_t du = e.m_iDU, dv = e.m_iDV, k = carriles - 1;
    // The double steps are twice the single ones (the linear set-up makes them so).
    if (pares && (uint32_t(e.m_iDU2) != 2u * uint32_t(du) || uint32_t(e.m_iDV2) != 2u * uint32_t(dv))) return;
    // Ends closer than a row (v) or than 256 texels (u) lie in one row or repeat exactly when
    // their upper bits agree: a wrap of the 32 bits would change those.
    activa = k * du > -(1 << 24) && k * du < (1 << 24) && k * dv > -0x10000 && k * dv < 0x10000;
    finU = uint32_t(k * du), finV = uint32_t(k * dv);
    pasoU = uint32_t(carriles * du), pasoV = uint32_t(carriles * dv);
    mu = e.m_uMascaraU, mv = e.m_uMascaraV >> 8;
    periodo = 16 + uint32_t(__builtin_ctz(e.m_uMascaraU + 1));
  }
  FilaLineal(const FilaLineal& f, const TexLineal& t) : FilaLineal(f) { u = t.u, v = t.v; }
  // The window of this block, if the ends lie on one row: its start, its size − 1 and a column
  // such that lane j's texel lies ((u_j >> 16) − column) & (width − 1) into it. Ends in one
  // repeat of the width bound the lanes; otherwise the window is the whole row.
  bool Ventana(uint32_t& base, uint32_t& r, uint32_t& columna) const {
    const uint32_t u31 = u + finU, v31 = v + finV;
    if (!activa || ((v ^ v31) >> 16) != 0) return false;
    base = uint32_t(int32_t(v) >> 8) & mv;
    if (((u ^ u31) >> periodo) != 0) {
      columna = 0, r = mu;
      return true;
    }
    const uint32_t a = u >> 16, b = u31 >> 16;
    columna = std::min(a, b), r = std::max(a, b) - columna;
    base += columna & mu;
    return true;
  }
  void Avanza() { u += pasoU, v += pasoV; }
};

// Byte j < 16 of a permute of two vectors of 16 offsets: the low byte of the first's lane j; byte
// 16 + j: that of the second's lane j.
alignas(64) constexpr uint8_t kBajosDePares[64] = {
    0,  4,  8,  12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60, 64, 68, 72, 76, 80, 84,
    88, 92, 96, 100, 104, 108, 112, 116, 120, 124, 0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44,
    48, 52, 56, 60, 64, 68, 72, 76, 80, 84, 88, 92, 96, 100, 104, 108, 112, 116, 120, 124};

// The centre and four filter taps of 16 lanes: the neighbours as [−x | +x | −y | +y], 16 bytes
// each. One window when all 80 offsets fit, else each tap on its own.
VELTA_AVX512 inline void Texels16x5(const uint8_t* tex, __m512i c, const __m512i (&n)[4], __m128i& centro,
                                    __m512i& vecinos) {
  const __m512i mn = _mm512_min_epu32(_mm512_min_epu32(_mm512_min_epu32(c, n[0]), _mm512_min_epu32(n[1], n[2])), n[3]);
  const __m512i mx = _mm512_max_epu32(_mm512_max_epu32(_mm512_max_epu32(c, n[0]), _mm512_max_epu32(n[1], n[2])), n[3]);
  uint32_t base, r;
  Extremos(mn, mx, base, r);
  if (r < 256) {
    const Ventana w(tex + base, r);
    // The taps' low bytes in tap order, less the base's: every offset lies within 256 bytes of the
    // base, so the byte difference is its place in the window. Two byte permutes take the low
    // bytes of two taps each (the upper halves of their results are not used).
    const __m512i bajos = _mm512_load_si512(kBajosDePares);
    const __m512i n01 = _mm512_permutex2var_epi8(n[0], bajos, n[1]);
    const __m512i n23 = _mm512_permutex2var_epi8(n[2], bajos, n[3]);
    const __m512i todos = _mm512_sub_epi8(_mm512_inserti64x4(n01, _mm512_castsi512_si256(n23), 1),
                                          _mm512_set1_epi8(char(base)));
    vecinos = w.Busca(todos);
    centro = _mm512_castsi512_si128(w.Busca(_mm512_castsi128_si512(Bytes(c, _mm512_set1_epi32(int32_t(base))))));
    return;
  }
  centro = Texels16(tex, c);
  vecinos = _mm512_castsi128_si512(Texels16(tex, n[0]));
  vecinos = _mm512_inserti32x4(vecinos, Texels16(tex, n[1]), 1);
  vecinos = _mm512_inserti32x4(vecinos, Texels16(tex, n[2]), 2);
  vecinos = _mm512_inserti32x4(vecinos, Texels16(tex, n[3]), 3);
}

// A palette row of 256 colours in eight registers, 32 lookups at a time (indices in words).
struct Paleta512 {
  __m512i p[8];
  Paleta512() = default;
  VELTA_AVX512 explicit Paleta512(const uint16_t* fila) {
    for (int k = 0; k < 8; ++k) p[k] = _mm512_loadu_si512(fila + 32 * k);
  }
  VELTA_AVX512 __m512i Busca(__m512i t) const {
    const __m512i r0 = _mm512_permutex2var_epi16(p[0], t, p[1]), r1 = _mm512_permutex2var_epi16(p[2], t, p[3]);
    const __m512i r2 = _mm512_permutex2var_epi16(p[4], t, p[5]), r3 = _mm512_permutex2var_epi16(p[6], t, p[7]);
    const __mmask32 b6 = _mm512_test_epi16_mask(t, _mm512_set1_epi16(64));
    const __mmask32 b7 = _mm512_test_epi16_mask(t, _mm512_set1_epi16(128));
    return _mm512_mask_blend_epi16(b7, _mm512_mask_blend_epi16(b6, r0, r1), _mm512_mask_blend_epi16(b6, r2, r3));
  }
};

// The same row as its low and high bytes, four registers each, 64 lookups at a time (indices in
// bytes): two halves of 32 colours in pixel order.
struct PaletaBytes {
  __m512i lo[4], hi[4];
  PaletaBytes() = default;
  VELTA_AVX512 explicit PaletaBytes(const uint16_t* fila) {
    // Byte 2i of the two registers of 32 colours is colour i's low byte, 2i + 1 its high one.
    alignas(64) static constexpr uint8_t kPares[64] = {
        0,  2,  4,  6,  8,  10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42,
        44, 46, 48, 50, 52, 54, 56, 58, 60, 62, 64, 66, 68, 70, 72, 74, 76, 78, 80, 82, 84, 86,
        88, 90, 92, 94, 96, 98, 100, 102, 104, 106, 108, 110, 112, 114, 116, 118, 120, 122, 124, 126};
    const __m512i pares = _mm512_load_si512(kPares), impares = _mm512_add_epi8(pares, _mm512_set1_epi8(1));
    for (int k = 0; k < 4; ++k) {
      const __m512i a = _mm512_loadu_si512(fila + 64 * k), b = _mm512_loadu_si512(fila + 64 * k + 32);
      lo[k] = _mm512_permutex2var_epi8(a, pares, b), hi[k] = _mm512_permutex2var_epi8(a, impares, b);
    }
  }
  VELTA_AVX512 void Busca(__m512i t, __m512i& primeros, __m512i& ultimos) const {
    const __mmask64 alta = _mm512_movepi8_mask(t);
    const __m512i l = _mm512_mask_blend_epi8(alta, _mm512_permutex2var_epi8(lo[0], t, lo[1]), _mm512_permutex2var_epi8(lo[2], t, lo[3]));
    const __m512i h = _mm512_mask_blend_epi8(alta, _mm512_permutex2var_epi8(hi[0], t, hi[1]), _mm512_permutex2var_epi8(hi[2], t, hi[3]));
    // The interleaves work within 128-bit lanes: pixels 0-7, 16-23, ... and 8-15, 24-31, ...
    const __m512i a = _mm512_unpacklo_epi8(l, h), b = _mm512_unpackhi_epi8(l, h);
    primeros = _mm512_permutex2var_epi64(a, _mm512_setr_epi64(0, 1, 8, 9, 2, 3, 10, 11), b);
    ultimos = _mm512_permutex2var_epi64(a, _mm512_setr_epi64(4, 5, 12, 13, 6, 7, 14, 15), b);
  }
};

VELTA_AVX512 inline __m512i Palabras(__m128i a, __m128i b) { return _mm512_cvtepu8_epi16(_mm256_set_m128i(b, a)); }
VELTA_AVX512 inline __m512i Y16(__m512i a, uint16_t m) { return _mm512_and_si512(a, _mm512_set1_epi16(int16_t(m))); }

// The five-tap filter per channel, as spans::FiltroCincoTomas: each output channel is
// (centre + floor(sum of the four / 4)) / 2, floored. Green is summed in place (four fit in 16
// bits), red and blue at the bottom.
VELTA_AVX512 inline __m512i Filtra(__m512i c, const __m512i (&n)[4]) {
  __m512i sr = _mm512_setzero_si512(), sg = sr, sb = sr;
  for (const __m512i& x : n) {
    sr = _mm512_add_epi16(sr, _mm512_srli_epi16(x, 11));
    sg = _mm512_add_epi16(sg, Y16(x, 0x07E0));
    sb = _mm512_add_epi16(sb, Y16(x, 0x001F));
  }
  const __m512i r = Y16(_mm512_add_epi16(Y16(_mm512_srli_epi16(c, 1), 0x7C00), Y16(_mm512_slli_epi16(sr, 8), 0x7C00)), 0xF800);
  const __m512i g = Y16(_mm512_srli_epi16(_mm512_add_epi16(Y16(c, 0x07E0), Y16(_mm512_srli_epi16(sg, 2), 0x07E0)), 1), 0x07E0);
  const __m512i b = _mm512_srli_epi16(_mm512_add_epi16(Y16(c, 0x001F), _mm512_srli_epi16(sb, 2)), 1);
  return _mm512_or_si512(r, _mm512_or_si512(g, b));
}

// The depth of 32 pixels, in two vectors of 16 as the scalar loop steps it; and, while every lane
// lies within 0..65535 (where the signed test against the stored word is an unsigned one of 16
// bits), in one vector of 32 words too.
template <bool kZ>
struct Profundidad {
  struct Pasos {
    Pasos() = default;
    Pasos(const GEEstadoSpan&, bool) {}
  };
  VELTA_AVX512 Profundidad(const Pasos&, int32_t, int32_t) {}
  VELTA_AVX512 void Escribe(uint16_t* d, uint16_t*, __m512i color, __mmask32 resto) const {
    _mm512_mask_storeu_epi16(d, resto, color);
  }
  void Avanza() {}
};

template <>
struct Profundidad<true> {
  // Of the polygon: lane offsets and steps.
  struct Pasos {
    __m512i carriles, paso, paso16;
    uint32_t pasoBloque;
    int64_t menor, mayor;  // the lanes' least and greatest offsets from lane 0 in a block
    int32_t dz, dz2;
    bool pares;
    Pasos() = default;
    VELTA_AVX512 Pasos(const GEEstadoSpan& e, bool p) : dz(e.m_iDZ), dz2(e.m_iDZ2), pares(p) {
      const uint32_t s = uint32_t(dz), dd = uint32_t(dz2);
      carriles = Carriles(pares, s, dd);
      paso = _mm512_set1_epi32(int32_t(Paso16(pares, s, dd)));
      pasoBloque = 2u * Paso16(pares, s, dd);
      paso16 = _mm512_set1_epi16(int16_t(pasoBloque));
      Extremos(32, menor, mayor);
    }
    // Even lanes walk k double steps, odd ones a single step more (single steps: k of them).
    void Extremos(int64_t lanes, int64_t& lo, int64_t& hi) const {
      const int64_t k = pares ? (lanes / 2 - 1) * int64_t(dz2) : (lanes - 2) * int64_t(dz);
      const int64_t fin[4] = {0, k, int64_t(dz), int64_t(dz) + k};
      lo = *std::min_element(fin, fin + 4), hi = *std::max_element(fin, fin + 4);
    }
  };

  const Pasos& p;
  __m512i z0, z1, z16;
  int32_t iz;   // lane 0
  bool todo16;  // every lane of the run within 0..65535

  VELTA_AVX512 Profundidad(const Pasos& pasos, int32_t iz0, int32_t n) : p(pasos), iz(iz0) {
    z0 = _mm512_add_epi32(_mm512_set1_epi32(iz0), p.carriles);
    z1 = _mm512_add_epi32(z0, p.paso);
    z16 = _mm512_inserti64x4(_mm512_castsi256_si512(_mm512_cvtepi32_epi16(z0)), _mm512_cvtepi32_epi16(z1), 1);
    int64_t lo, hi;
    p.Extremos((int64_t(n) + 31) / 32 * 32, lo, hi);
    todo16 = int64_t(iz0) + lo >= 0 && int64_t(iz0) + hi <= 0xFFFF;
  }
  VELTA_AVX512 void Escribe(uint16_t* d, uint16_t* z, __m512i color, __mmask32 resto) const {
    const __m512i zv = _mm512_maskz_loadu_epi16(resto, z);
    __mmask32 pasa;
    if (todo16 || (int64_t(iz) + p.menor >= 0 && int64_t(iz) + p.mayor <= 0xFFFF)) {
      pasa = _mm512_mask_cmplt_epu16_mask(resto, z16, zv);
    } else {
      const __mmask16 p0 = _mm512_cmpgt_epi32_mask(_mm512_cvtepu16_epi32(_mm512_castsi512_si256(zv)), z0);
      const __mmask16 p1 = _mm512_cmpgt_epi32_mask(_mm512_cvtepu16_epi32(_mm512_extracti64x4_epi64(zv, 1)), z1);
      pasa = resto & _mm512_kunpackw(p1, p0);
    }
    _mm512_mask_storeu_epi16(z, pasa, z16);
    _mm512_mask_storeu_epi16(d, pasa, color);
  }
  VELTA_AVX512 void Avanza() {
    const __m512i dos = _mm512_add_epi32(p.paso, p.paso);
    z0 = _mm512_add_epi32(z0, dos), z1 = _mm512_add_epi32(z1, dos);
    z16 = _mm512_add_epi16(z16, p.paso16);
    iz = int32_t(uint32_t(iz) + p.pasoBloque);
  }
};

VELTA_AVX512 inline __mmask32 Resto(int32_t quedan) {
  return quedan >= 32 ? __mmask32(~0u) : __mmask32(_bzhi_u32(~0u, uint32_t(quedan)));
}

// What a kind of span derives from the per-polygon fields, kept from run to run while they stay.
// The set-ups count polygons, so that a palette row rewritten for the next polygon is read again.
template <class T, bool kZ, bool kFiltro>
struct Poligono {
  // Linear runs without filter look their colours up 64 at a time; the others 32 at a time (the
  // filtered ones their taps 64 at a time).
  static constexpr bool kBytes = std::is_same_v<T, TexLineal> && !kFiltro;
  // Behind the depth buffer the unfiltered loop walks double steps; otherwise single ones.
  static constexpr bool kPares = kZ && !kFiltro;

  bool valido;
  uint32_t poligono;
  const uint16_t* fila;
  int32_t clave[6];
  Capa<T> capa;
  typename Profundidad<kZ>::Pasos z;
  FilaLineal lineal;
  Paleta512 palabras;
  PaletaBytes bytes;

  static void Clave(const GEEstadoSpan& e, int32_t (&c)[6]) {
    c[0] = e.m_iDU, c[1] = e.m_iDV, c[2] = e.m_iDU2, c[3] = e.m_iDV2, c[4] = e.m_iDZ, c[5] = e.m_iDZ2;
  }
  bool Vale(const GEEstadoSpan& e) const {
    int32_t c[6];
    Clave(e, c);
    return valido && poligono == e.m_uPoligono && fila == e.m_pPaleta && std::equal(c, c + 6, clave);
  }
  VELTA_AVX512 void Prepara(const GEEstadoSpan& e) {
    valido = true, poligono = e.m_uPoligono, fila = e.m_pPaleta;
    Clave(e, clave);
    capa = Capa<T>(e, kPares);
    z = typename Profundidad<kZ>::Pasos(e, kPares);
    if constexpr (kBytes) {
      lineal = FilaLineal(e, kPares, 64);
      bytes = PaletaBytes(e.m_pPaleta);
    } else {
      palabras = Paleta512(e.m_pPaleta);
      // The filter's four taps are looked up 64 at a time, as bytes.
      if constexpr (kFiltro) bytes = PaletaBytes(e.m_pPaleta);
    }
  }
};

// The kind's set-up for this polygon (main thread only, like the span state).
template <class P>
VELTA_AVX512 const P& DelPoligono(const GEEstadoSpan& e) {
  static P p;
  if (!p.Vale(e)) p.Prepara(e);
  return p;
}

// Below this many pixels the set-up costs more than the scalar loop.
constexpr int32_t kMinimo = 16;

struct VectorAvx512 {
  template <class T, bool kZ>
  VELTA_AVX512 static int32_t Pares(const GEEstadoSpan& e, uint16_t* d, uint16_t* z, int32_t n, int32_t& iz, T& t) {
    if (n < kMinimo) return 0;
    const auto& pol = DelPoligono<Poligono<T, kZ, false>>(e);
    const Capa<T>& capa = pol.capa;
    __m512i u, v;
    capa.Inicia(t, u, v);
    Profundidad<kZ> prof(pol.z, iz, n);
    if constexpr (std::is_same_v<T, TexLineal>) {
      // Linear, 64 pixels a step: the scalar ends decide the window; v is only needed when they
      // do not.
      FilaLineal fila(pol.lineal, t);
      const PaletaBytes& bytes = pol.bytes;
      for (int32_t i = 0; i < n; i += 64, fila.Avanza()) {
        __m512i uu[4] = {u};
        for (int k = 1; k < 4; ++k) uu[k] = _mm512_add_epi32(uu[k - 1], capa.pasoU);
        u = _mm512_add_epi32(uu[3], capa.pasoU);
        uint32_t base, r, columna;
        __m512i texels;
        if (fila.Ventana(base, r, columna)) {
          const __m512i c = _mm512_set1_epi32(int32_t(columna));
          __m128i b[4];
          for (int k = 0; k < 4; ++k)
            b[k] = _mm512_cvtepi32_epi8(_mm512_and_si512(_mm512_sub_epi32(_mm512_srli_epi32(uu[k], 16), c), capa.mu));
          const Ventana w(e.m_pTexels + base, r);
          texels = w.Busca(Junta(b));
        } else {
          __m512i vv = _mm512_add_epi32(_mm512_set1_epi32(int32_t(fila.v)), capa.carrV);
          __m128i b[4];
          for (int k = 0; k < 4; ++k, vv = _mm512_add_epi32(vv, capa.pasoV))
            b[k] = Texels16(e.m_pTexels, capa.Indice(uu[k], vv));
          texels = Junta(b);
        }
        __m512i c0, c1;
        bytes.Busca(texels, c0, c1);
        prof.Escribe(d + i, kZ ? z + i : nullptr, c0, Resto(n - i));
        prof.Avanza();
        if (n - i > 32) prof.Escribe(d + i + 32, kZ ? z + i + 32 : nullptr, c1, Resto(n - i - 32));
        prof.Avanza();
      }
    } else {
      for (int32_t i = 0; i < n; i += 32) {
        const __m512i i0 = capa.Indice(u, v);
        capa.Paso(u, v);
        const __m512i i1 = capa.Indice(u, v);
        capa.Paso(u, v);
        const __m256i texels = _mm256_set_m128i(Texels16(e.m_pTexels, i1), Texels16(e.m_pTexels, i0));
        prof.Escribe(d + i, kZ ? z + i : nullptr, pol.palabras.Busca(_mm512_cvtepu8_epi16(texels)), Resto(n - i));
        prof.Avanza();
      }
    }
    _mm256_zeroupper();  // the scalar code that follows is not VEX-encoded
    if constexpr (kZ) {
      t.AvanzaDoble(e, uint32_t(n) / 2);
      iz = int32_t(uint32_t(iz) + uint32_t(n) / 2 * uint32_t(e.m_iDZ2));
    } else {
      t.Avanza(e, uint32_t(n));
    }
    return n;
  }

  template <class T, bool kZ>
  VELTA_AVX512 static int32_t Filtrados(const GEEstadoSpan& e, uint16_t* d, uint16_t* z, int32_t n, int32_t& iz,
                                        T& t) {
    if (n < kMinimo) return 0;
    const auto& pol = DelPoligono<Poligono<T, kZ, true>>(e);
    const Capa<T>& capa = pol.capa;
    __m512i u, v;
    capa.Inicia(t, u, v);
    const Paleta512& paleta = pol.palabras;
    Profundidad<kZ> prof(pol.z, iz, n);
    // Taps of both halves into tap order: [tap k, first half | tap k, second half | ...].
    const __m512i orden01 = _mm512_setr_epi64(0, 1, 8, 9, 2, 3, 10, 11);
    const __m512i orden23 = _mm512_setr_epi64(4, 5, 12, 13, 6, 7, 14, 15);
    for (int32_t i = 0; i < n; i += 32) {
      __m128i c[2];
      __m512i vec[2];
      for (int h = 0; h < 2; ++h) {
        __m512i nb[4];
        capa.Vecinos(u, v, nb);
        Texels16x5(e.m_pTexels, capa.Indice(u, v), nb, c[h], vec[h]);
        capa.Paso(u, v);
      }
      const __m512i t01 = _mm512_permutex2var_epi64(vec[0], orden01, vec[1]);
      const __m512i t23 = _mm512_permutex2var_epi64(vec[0], orden23, vec[1]);
      __m512i vecinos[4];
      pol.bytes.Busca(t01, vecinos[0], vecinos[1]);
      pol.bytes.Busca(t23, vecinos[2], vecinos[3]);
      const __m512i color = Filtra(paleta.Busca(Palabras(c[0], c[1])), vecinos);
      prof.Escribe(d + i, kZ ? z + i : nullptr, color, Resto(n - i));
      prof.Avanza();
    }
    _mm256_zeroupper();
    t.Avanza(e, uint32_t(n));
    iz = int32_t(uint32_t(iz) + uint32_t(n) * uint32_t(e.m_iDZ));
    return n;
  }
};

const TVarianteSpansTex kAvx512{"avx512", VELTA_SPANS_TEX(VectorAvx512)};

}  // namespace

const TVarianteSpansTex* VarianteSpansTexAvx512() { return &kAvx512; }

#else

const TVarianteSpansTex* VarianteSpansTexAvx512() { return nullptr; }

#endif
