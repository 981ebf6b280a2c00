// The vector part of the copy-mode textured spans with AVX2, 16 pixels a step, a run's last block
// ending at its end (the scalar loop draws runs under 16 pixels and an odd last pixel behind the
// depth buffer). Texel offsets, filter taps and depth come from vectors of positions; the
// depth test and write and the filter work on the 16 pixels at once; the texels and their
// palette colours are read one by one, each colour into its lane.
#include "EngineGrafico/SpansTexRapidos_local.h"
#include "EngineGrafico/SpansTexturados_local.h"

#if defined(__x86_64__)
#include <immintrin.h>

#include <algorithm>
#include <type_traits>

#define VELTA_AVX2 __attribute__((target("avx2,bmi,bmi2")))

namespace {

using spans::TexEmpaquetada;
using spans::TexLineal;

VELTA_AVX2 inline __m256i Iota() { return _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7); }
VELTA_AVX2 inline __m256i Uno(uint32_t x) { return _mm256_set1_epi32(int32_t(x)); }
VELTA_AVX2 inline __m256i Y(__m256i a, uint32_t m) { return _mm256_and_si256(a, Uno(m)); }

// The offsets of the lanes from the first pixel for a single step s and a double step d (see the
// AVX-512 variant), lane j holding pixel p[j] (pixel j unless given), and what k pixels walk.
VELTA_AVX2 inline __m256i Carriles(bool pares, uint32_t s, uint32_t d, __m256i p) {
  if (!pares) return _mm256_mullo_epi32(p, Uno(s));
  return _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(p, 1), Uno(d)),
                          _mm256_mullo_epi32(_mm256_and_si256(p, Uno(1)), Uno(s)));
}
VELTA_AVX2 inline __m256i Carriles(bool pares, uint32_t s, uint32_t d) { return Carriles(pares, s, d, Iota()); }
inline uint32_t PasoDe(bool pares, uint32_t s, uint32_t d, uint32_t k) { return pares ? k / 2 * d : k * s; }
inline uint32_t Paso8(bool pares, uint32_t s, uint32_t d) { return PasoDe(pares, s, d, 8); }

// The pair blocks' lanes: one vector holds pixels 0-3 and 8-11 of a block, the other 4-7 and
// 12-15, so that a pack (which works within each half) puts the 16 texel offsets in order.
VELTA_AVX2 inline __m256i PixelesPar(uint32_t primero) {
  return _mm256_add_epi32(_mm256_setr_epi32(0, 1, 2, 3, 8, 9, 10, 11), Uno(primero));
}

template <class T>
struct Capa;

template <>
struct Capa<TexLineal> {
  __m256i carrU, carrV, pasoU, pasoV, mu, mv, fx, gx, fy, gy;
  Capa() = default;
  // Lanes holding pixels p, a step moving k pixels.
  VELTA_AVX2 Capa(const GEEstadoSpan& e, bool pares, __m256i p = Iota(), uint32_t k = 8) {
    carrU = Carriles(pares, uint32_t(e.m_iDU), uint32_t(e.m_iDU2), p);
    carrV = Carriles(pares, uint32_t(e.m_iDV), uint32_t(e.m_iDV2), p);
    pasoU = Uno(PasoDe(pares, uint32_t(e.m_iDU), uint32_t(e.m_iDU2), k));
    pasoV = Uno(PasoDe(pares, uint32_t(e.m_iDV), uint32_t(e.m_iDV2), k));
    mu = Uno(e.m_uMascaraU), mv = Uno(e.m_uMascaraV >> 8);
    fx = Uno(uint32_t(e.m_iFiltroUX)), gx = Uno(uint32_t(e.m_iFiltroVX));
    fy = Uno(uint32_t(e.m_iFiltroUY)), gy = Uno(uint32_t(e.m_iFiltroVY));
  }
  VELTA_AVX2 void Inicia(const TexLineal& t, __m256i& u, __m256i& v) const {
    u = _mm256_add_epi32(Uno(t.u), carrU), v = _mm256_add_epi32(Uno(t.v), carrV);
  }
  VELTA_AVX2 void Paso(__m256i& u, __m256i& v) const { u = _mm256_add_epi32(u, pasoU), v = _mm256_add_epi32(v, pasoV); }
  VELTA_AVX2 __m256i Indice(__m256i u, __m256i v) const {
    return _mm256_add_epi32(_mm256_and_si256(_mm256_srai_epi32(v, 8), mv), _mm256_and_si256(_mm256_srli_epi32(u, 16), mu));
  }
  VELTA_AVX2 void Vecinos(__m256i u, __m256i v, __m256i (&n)[4]) const {
    n[0] = Indice(_mm256_sub_epi32(u, fx), _mm256_sub_epi32(v, gx));
    n[1] = Indice(_mm256_add_epi32(u, fx), _mm256_add_epi32(v, gx));
    n[2] = Indice(_mm256_sub_epi32(u, fy), _mm256_sub_epi32(v, gy));
    n[3] = Indice(_mm256_add_epi32(u, fy), _mm256_add_epi32(v, gy));
  }
};

VELTA_AVX2 inline __m256i EmpaquetadoU(__m256i x) { return _mm256_or_si256(Y(x, 0x3FFFu), Y(_mm256_slli_epi32(x, 4), 0x3FC0000u)); }
VELTA_AVX2 inline __m256i EmpaquetadoV(__m256i x) {
  return _mm256_or_si256(_mm256_or_si256(Y(x, 0x3FFFu), Y(_mm256_slli_epi32(x, 1), 0x38000u)),
                         Y(_mm256_slli_epi32(x, 9), 0x7C000000u));
}

template <>
struct Capa<TexEmpaquetada> {
  __m256i carrU, carrV, pasoU, pasoV, mu, mv, f[8];
  Capa() = default;
  VELTA_AVX2 Capa(const GEEstadoSpan& e, bool pares, __m256i p = Iota(), uint32_t k = 8) {
    using namespace spans;
    const uint32_t su = NumeroU(e.m_uDUEmp), du = NumeroU(e.m_uDU2Emp);
    const uint32_t sv = NumeroV(e.m_uDVEmp), dv = NumeroV(e.m_uDV2Emp);
    carrU = _mm256_or_si256(EmpaquetadoU(Carriles(pares, su, du, p)), Uno(kHuecoU));
    carrV = _mm256_or_si256(EmpaquetadoV(Carriles(pares, sv, dv, p)), Uno(kHuecoV));
    pasoU = Uno(spans::EmpaquetadoU(PasoDe(pares, su, du, k)) | kHuecoU);
    pasoV = Uno(spans::EmpaquetadoV(PasoDe(pares, sv, dv, k)) | kHuecoV);
    mu = Uno(e.m_uMascaraUEmp), mv = Uno(e.m_uMascaraVEmp);
    for (int k = 0; k < 8; ++k) f[k] = Uno(e.m_aFiltroEmp[k]);
  }
  VELTA_AVX2 void Inicia(const TexEmpaquetada& t, __m256i& u, __m256i& v) const {
    u = _mm256_and_si256(_mm256_add_epi32(Uno(t.u), carrU), mu);
    v = _mm256_and_si256(_mm256_add_epi32(Uno(t.v), carrV), mv);
  }
  VELTA_AVX2 void Paso(__m256i& u, __m256i& v) const {
    u = _mm256_and_si256(_mm256_add_epi32(u, pasoU), mu), v = _mm256_and_si256(_mm256_add_epi32(v, pasoV), mv);
  }
  VELTA_AVX2 __m256i Indice(__m256i u, __m256i v) const { return _mm256_srli_epi32(_mm256_add_epi32(u, v), 15); }
  VELTA_AVX2 __m256i Toma(__m256i u, __m256i v, int k) const {
    return Indice(_mm256_and_si256(_mm256_add_epi32(u, f[2 * k]), mu), _mm256_and_si256(_mm256_add_epi32(v, f[2 * k + 1]), mv));
  }
  VELTA_AVX2 void Vecinos(__m256i u, __m256i v, __m256i (&n)[4]) const {
    n[0] = Toma(u, v, 2), n[1] = Toma(u, v, 3), n[2] = Toma(u, v, 0), n[3] = Toma(u, v, 1);
  }
};

// The palette colours of 8 texel offsets, four to each of the words a and b (a texture has at
// most 256 × 256 texels, so an offset fits 16 bits): each offset taken out by a bit-field
// extract, each colour read straight into its lane.
VELTA_AVX2 inline __m128i Ocho(const uint8_t* tex, const uint16_t* paleta, uint64_t a, uint64_t b) {
  // The first colour broadcast from memory: no move from a general register.
  __m128i x = _mm_broadcastw_epi16(_mm_loadu_si16(paleta + tex[_bextr_u64(a, 0, 16)]));
  x = _mm_insert_epi16(x, paleta[tex[_bextr_u64(a, 16, 16)]], 1);
  x = _mm_insert_epi16(x, paleta[tex[_bextr_u64(a, 32, 16)]], 2);
  x = _mm_insert_epi16(x, paleta[tex[a >> 48]], 3);
  x = _mm_insert_epi16(x, paleta[tex[_bextr_u64(b, 0, 16)]], 4);
  x = _mm_insert_epi16(x, paleta[tex[_bextr_u64(b, 16, 16)]], 5);
  x = _mm_insert_epi16(x, paleta[tex[_bextr_u64(b, 32, 16)]], 6);
  return _mm_insert_epi16(x, paleta[tex[b >> 48]], 7);
}

// The colours of 16 offsets in order (16 words, each below 65536).
VELTA_AVX2 inline __m256i Colores16(const uint8_t* tex, const uint16_t* paleta, __m256i off) {
  const __m128i lo = _mm256_castsi256_si128(off), hi = _mm256_extracti128_si256(off, 1);
  return _mm256_set_m128i(
      Ocho(tex, paleta, uint64_t(_mm_cvtsi128_si64(hi)), uint64_t(_mm_extract_epi64(hi, 1))),
      Ocho(tex, paleta, uint64_t(_mm_cvtsi128_si64(lo)), uint64_t(_mm_extract_epi64(lo, 1))));
}

// The colours of 8 offsets read from a texture's colour table (ColoresTexels), as Ocho.
VELTA_AVX2 inline __m128i OchoDeTabla(const uint16_t* colores, uint64_t a, uint64_t b) {
  __m128i x = _mm_broadcastw_epi16(_mm_loadu_si16(colores + _bextr_u64(a, 0, 16)));
  x = _mm_insert_epi16(x, colores[_bextr_u64(a, 16, 16)], 1);
  x = _mm_insert_epi16(x, colores[_bextr_u64(a, 32, 16)], 2);
  x = _mm_insert_epi16(x, colores[a >> 48], 3);
  x = _mm_insert_epi16(x, colores[_bextr_u64(b, 0, 16)], 4);
  x = _mm_insert_epi16(x, colores[_bextr_u64(b, 16, 16)], 5);
  x = _mm_insert_epi16(x, colores[_bextr_u64(b, 32, 16)], 6);
  return _mm_insert_epi16(x, colores[b >> 48], 7);
}

// Words rel (each below 16) of the 16 at ventana, in order.
VELTA_AVX2 inline __m256i DeVentana(const uint16_t* ventana, __m256i rel) {
  const __m256i bajos = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(ventana)));
  const __m256i altos = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(ventana + 8)));
  // Word k of a half is bytes 2k, 2k + 1; the shuffle reads the low four bits of each.
  const __m256i bytes = _mm256_add_epi16(_mm256_mullo_epi16(rel, _mm256_set1_epi16(0x0202)), _mm256_set1_epi16(0x0100));
  return _mm256_blendv_epi8(_mm256_shuffle_epi8(bajos, bytes), _mm256_shuffle_epi8(altos, bytes),
                            _mm256_cmpgt_epi16(rel, _mm256_set1_epi16(7)));
}

// The colours of 16 offsets in order from a colour table. Where they all lie within 16 words of
// the least (a texture drawn at about its size or larger), the window is read whole and each
// pixel's word taken out by byte shuffles, one per half of the window; elsewhere one by one.
VELTA_AVX2 inline __m256i Colores16DeTabla(const uint16_t* colores, __m256i off) {
  const __m128i lo = _mm256_castsi256_si128(off), hi = _mm256_extracti128_si256(off, 1);
  const uint32_t menor = uint32_t(_mm_cvtsi128_si32(_mm_minpos_epu16(_mm_min_epu16(lo, hi)))) & 0xFFFFu;
  const __m128i todos = _mm_set1_epi32(-1);
  const uint32_t mayorNegado =
      uint32_t(_mm_cvtsi128_si32(_mm_minpos_epu16(_mm_xor_si128(_mm_max_epu16(lo, hi), todos)))) & 0xFFFFu;
  if (0xFFFFu - mayorNegado - menor < 16)
    return DeVentana(colores + menor, _mm256_sub_epi16(off, _mm256_set1_epi16(int16_t(menor))));
  return _mm256_set_m128i(OchoDeTabla(colores, uint64_t(_mm_cvtsi128_si64(hi)), uint64_t(_mm_extract_epi64(hi, 1))),
                          OchoDeTabla(colores, uint64_t(_mm_cvtsi128_si64(lo)), uint64_t(_mm_extract_epi64(lo, 1))));
}

// Where a block's colours come from: the texels and the palette, or the texture's colour table.
struct DePaleta {
  const uint8_t* tex;
  const uint16_t* paleta;
  VELTA_AVX2 __m256i operator()(__m256i off) const { return Colores16(tex, paleta, off); }
};
struct DeTabla {
  const uint16_t* colores;
  VELTA_AVX2 __m256i operator()(__m256i off) const { return Colores16DeTabla(colores, off); }
};

// The colours of 16 texel offsets (8 + 8 lanes, each below 65536), in order.
template <class L>
VELTA_AVX2 inline __m256i Colores(const L& lee, __m256i i0, __m256i i1) {
  // The pack works within each half; the offsets are below 65536, so it narrows them exactly.
  return lee(_mm256_permute4x64_epi64(_mm256_packus_epi32(i0, i1), 0xD8));
}

VELTA_AVX2 inline bool Iguales(__m256i a, __m256i b) {
  const __m256i x = _mm256_xor_si256(a, b);
  return _mm256_testz_si256(x, x);
}

VELTA_AVX2 inline __m256i Y16(__m256i a, uint16_t m) { return _mm256_and_si256(a, _mm256_set1_epi16(int16_t(m))); }

// The five-tap filter per channel (see the AVX-512 variant).
VELTA_AVX2 inline __m256i Filtra(__m256i c, const __m256i (&n)[4]) {
  __m256i sr = _mm256_setzero_si256(), sg = sr, sb = sr;
  for (const __m256i& x : n) {
    sr = _mm256_add_epi16(sr, _mm256_srli_epi16(x, 11));
    sg = _mm256_add_epi16(sg, Y16(x, 0x07E0));
    sb = _mm256_add_epi16(sb, Y16(x, 0x001F));
  }
  const __m256i r = Y16(_mm256_add_epi16(Y16(_mm256_srli_epi16(c, 1), 0x7C00), Y16(_mm256_slli_epi16(sr, 8), 0x7C00)), 0xF800);
  const __m256i g = Y16(_mm256_srli_epi16(_mm256_add_epi16(Y16(c, 0x07E0), Y16(_mm256_srli_epi16(sg, 2), 0x07E0)), 1), 0x07E0);
  const __m256i b = _mm256_srli_epi16(_mm256_add_epi16(Y16(c, 0x001F), _mm256_srli_epi16(sb, 2)), 1);
  return _mm256_or_si256(r, _mm256_or_si256(g, b));
}

VELTA_AVX2 inline __m256i Palabras16(__m256i a, __m256i b) {
  // Low 16 bits of 8 + 8 lanes, in order (the pack works within each half).
  const __m256i m = Uno(0xFFFF);
  return _mm256_permute4x64_epi64(_mm256_packus_epi32(_mm256_and_si256(a, m), _mm256_and_si256(b, m)), 0xD8);
}

// The depth of a block of 16 pixels as 16 words in pixel order, stepped as words (their low
// bits are exact whatever the depth). While every lane lies within 0..65535 the test is made on
// the words (an unsigned minimum); elsewhere on 32-bit lanes.
template <bool kZ>
struct Profundidad {
  VELTA_AVX2 Profundidad(const GEEstadoSpan&, int32_t, bool) {}
  bool Dentro(const GEEstadoSpan&, int32_t) const { return false; }
  template <bool>
  VELTA_AVX2 void Escribe(uint16_t* d, uint16_t*, __m256i color) const {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), color);
  }
  void Avanza() {}
};

template <>
struct Profundidad<true> {
  __m256i nz, pasoNz, carr, paso;
  int32_t iz;
  uint32_t pasoBloque;
  int64_t pasoExacto, menor, mayor;

  VELTA_AVX2 Profundidad(const GEEstadoSpan& e, int32_t iz0, bool pares) : iz(iz0) {
    const uint32_t s = uint32_t(e.m_iDZ), dd = uint32_t(e.m_iDZ2);
    carr = Carriles(pares, s, dd);
    paso = Uno(Paso8(pares, s, dd));
    const __m256i z0 = _mm256_add_epi32(_mm256_set1_epi32(iz0), carr);
    nz = Palabras16(z0, _mm256_add_epi32(z0, paso));
    pasoBloque = PasoDe(pares, s, dd, 16);
    pasoNz = _mm256_set1_epi16(int16_t(uint16_t(pasoBloque)));
    pasoExacto = pares ? 8 * int64_t(e.m_iDZ2) : 16 * int64_t(e.m_iDZ);
    const int64_t a = pares ? int64_t(e.m_iDZ2) * 7 : int64_t(e.m_iDZ) * 14;
    const int64_t b = int64_t(e.m_iDZ) + a;
    menor = std::min({int64_t(0), a, int64_t(e.m_iDZ), b}), mayor = std::max({int64_t(0), a, int64_t(e.m_iDZ), b});
  }
  // Whether all lanes of the next `bloques` blocks lie within 0..65535. The blocks' first depths
  // lie between those of the first and last (none wraps when these are so near 0).
  VELTA_AVX2 bool Dentro(const GEEstadoSpan&, int32_t bloques) const {
    const int64_t fin = int64_t(iz) + int64_t(bloques - 1) * pasoExacto;
    return std::min(int64_t(iz), fin) + menor >= 0 && std::max(int64_t(iz), fin) + mayor <= 0xFFFF;
  }
  // The pixels that pass take the colour and the depth. kDentro: every lane known within
  // 0..65535; there the depth kept is the lesser of the two, and a pixel fails where that is the
  // old one (the test is strict).
  template <bool kDentro>
  VELTA_AVX2 void Escribe(uint16_t* d, uint16_t* z, __m256i color) const {
    const __m256i zv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(z));
    const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
    if (kDentro || (int64_t(iz) + menor >= 0 && int64_t(iz) + mayor <= 0xFFFF)) {
      const __m256i cerca = _mm256_min_epu16(zv, nz);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(z), cerca);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_blendv_epi8(color, dv, _mm256_cmpeq_epi16(cerca, zv)));
      return;
    }
    const __m256i z0 = _mm256_add_epi32(_mm256_set1_epi32(iz), carr), z1 = _mm256_add_epi32(z0, paso);
    const __m256i p0 = _mm256_cmpgt_epi32(_mm256_cvtepu16_epi32(_mm256_castsi256_si128(zv)), z0);
    const __m256i p1 = _mm256_cmpgt_epi32(_mm256_cvtepu16_epi32(_mm256_extracti128_si256(zv, 1)), z1);
    const __m256i pasa = _mm256_permute4x64_epi64(_mm256_packs_epi32(p0, p1), 0xD8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(z), _mm256_blendv_epi8(zv, nz, pasa));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_blendv_epi8(dv, color, pasa));
  }
  VELTA_AVX2 void Avanza() {
    nz = _mm256_add_epi16(nz, pasoNz);
    iz = int32_t(uint32_t(iz) + pasoBloque);
  }
};

// Below this many pixels the set-up costs more than the scalar loop.
constexpr int32_t kMinimo = 16;

// t and iz moved from a run's first pixel to pixel k: double steps behind the depth buffer (k even),
// single ones without it or with the filter.
template <class T>
inline void Salta(const GEEstadoSpan& e, bool pares, int32_t k, T& t, int32_t& iz) {
  if (pares) {
    t.AvanzaDoble(e, uint32_t(k) / 2);
    iz = int32_t(uint32_t(iz) + uint32_t(k) / 2 * uint32_t(e.m_iDZ2));
  } else {
    t.Avanza(e, uint32_t(k));
    iz = int32_t(uint32_t(iz) + uint32_t(k) * uint32_t(e.m_iDZ));
  }
}

struct VectorAvx2 {
  // Blocks of 16 pixels from pixel `desde` while a whole one fits before `hasta`; iz and t as at
  // the run's first pixel. c0 and c1: the lanes of pixels 0-3 and 8-11, and 4-7 and 12-15.
  template <class T, bool kZ>
  VELTA_AVX2 static void BloquesPares(const GEEstadoSpan& e, const Capa<T>& c0, const Capa<T>& c1, uint16_t* d,
                                      uint16_t* z, int32_t desde, int32_t hasta, int32_t iz, T t) {
    Salta(e, kZ, desde, t, iz);
    Profundidad<kZ> prof(e, iz, kZ);
    const bool dentro = kZ && prof.Dentro(e, (hasta - desde) / 16);
    if constexpr (std::is_same_v<T, TexLineal>) {
      if (e.m_pColores && EnFila(e))
        return ConDentro(dentro, [&](auto kDentro) VELTA_AVX2 {
          RecorreFila<kZ, decltype(kDentro)::value>(e, DeTabla{e.m_pColores}, c0, c1, prof, d, z, desde, hasta, t);
        });
    }
    ConLector(e, [&](const auto& lee) VELTA_AVX2 {
      ConDentro(dentro, [&](auto kDentro) VELTA_AVX2 {
        RecorrePares<T, kZ, decltype(kDentro)::value>(lee, c0, c1, prof, d, z, desde, hasta, t);
      });
    });
  }

  // f(lee) with the block loops' colour source: the texture's colour table where the filler set
  // one, else its texels and palette. Read once: the colour and depth stores may alias the span
  // state.
  template <class F>
  VELTA_AVX2 static void ConLector(const GEEstadoSpan& e, F f) {
    if (e.m_pColores) return f(DeTabla{e.m_pColores});
    f(DePaleta{e.m_pTexels, e.m_pPaleta});
  }

  // f(kDentro) with the run's depth bound as a constant of the loop it calls.
  template <class F>
  VELTA_AVX2 static void ConDentro(bool dentro, F f) {
    if (dentro) f(std::true_type{});
    else f(std::false_type{});
  }

  // kDentro: every block's depths known within 0..65535.
  template <class T, bool kZ, bool kDentro, class L>
  VELTA_AVX2 static void RecorrePares(const L& lee, const Capa<T>& c0, const Capa<T>& c1, Profundidad<kZ> prof,
                                      uint16_t* d, uint16_t* z, int32_t desde, int32_t hasta, const T& t) {
    __m256i u0, v0, u1, v1;
    c0.Inicia(t, u0, v0), c1.Inicia(t, u1, v1);
    for (int32_t i = desde; i + 16 <= hasta; i += 16) {
      // The offsets are below 65536, so the pack narrows them exactly.
      const __m256i off = _mm256_packus_epi32(c0.Indice(u0, v0), c0.Indice(u1, v1));
      c0.Paso(u0, v0), c0.Paso(u1, v1);
      prof.template Escribe<kDentro>(d + i, kZ ? z + i : nullptr, lee(off));
      prof.Avanza();
    }
  }

  // A run along one row of a linear texture at most a texel a pixel forwards: a block's texels
  // then lie within the 16 from its first pixel's, unless the row wraps inside the block.
  static bool EnFila(const GEEstadoSpan& e) {
    return e.m_iDV == 0 && e.m_iDV2 == 0 && e.m_iDU >= 0 && e.m_iDU <= 0x10000;
  }

  // As RecorrePares along one row: each block's columns (16-bit) against its first pixel's.
  template <bool kZ, bool kDentro>
  VELTA_AVX2 static void RecorreFila(const GEEstadoSpan& e, const DeTabla& lee, const Capa<TexLineal>& c0,
                                     const Capa<TexLineal>& c1, Profundidad<kZ> prof, uint16_t* d, uint16_t* z,
                                     int32_t desde, int32_t hasta, const TexLineal& t) {
    __m256i u0, v0, u1, v1;
    c0.Inicia(t, u0, v0), c1.Inicia(t, u1, v1);
    const uint32_t fila = uint32_t(int32_t(t.v) >> 8) & (e.m_uMascaraV >> 8);
    const uint16_t* colores = lee.colores + fila;
    const __m256i columnas = _mm256_set1_epi16(int16_t(e.m_uMascaraU)), alFila = _mm256_set1_epi16(int16_t(fila));
    const __m256i fuera = _mm256_set1_epi16(int16_t(0xFFF0));
    for (int32_t i = desde; i + 16 <= hasta; i += 16) {
      // Pixels 0-3, 4-7 | 8-11, 12-15: the pack puts the columns in order.
      const __m256i col =
          _mm256_and_si256(_mm256_packus_epi32(_mm256_srli_epi32(u0, 16), _mm256_srli_epi32(u1, 16)), columnas);
      u0 = _mm256_add_epi32(u0, c0.pasoU), u1 = _mm256_add_epi32(u1, c0.pasoU);
      const __m128i primera = _mm256_castsi256_si128(col);
      const __m256i rel = _mm256_sub_epi16(col, _mm256_broadcastw_epi16(primera));
      const __m256i color = _mm256_testz_si256(rel, fuera)
                                ? DeVentana(colores + (uint32_t(_mm_cvtsi128_si32(primera)) & 0xFFFFu), rel)
                                : lee(_mm256_add_epi16(col, alFila));
      prof.template Escribe<kDentro>(d + i, kZ ? z + i : nullptr, color);
      prof.Avanza();
    }
  }

  template <class T, bool kZ>
  VELTA_AVX2 static void BloquesFiltrados(const GEEstadoSpan& e, const Capa<T>& capa, uint16_t* d, uint16_t* z,
                                          int32_t desde, int32_t hasta, int32_t iz, T t) {
    Salta(e, false, desde, t, iz);
    const Profundidad<kZ> prof(e, iz, false);
    const bool dentro = kZ && prof.Dentro(e, (hasta - desde) / 16);
    ConLector(e, [&](const auto& lee) VELTA_AVX2 {
      ConDentro(dentro, [&](auto kDentro) VELTA_AVX2 {
        RecorreFiltrados<T, kZ, decltype(kDentro)::value>(lee, capa, prof, d, z, desde, hasta, t);
      });
    });
  }

  template <class T, bool kZ, bool kDentro, class L>
  VELTA_AVX2 static void RecorreFiltrados(const L& lee, const Capa<T>& capa, Profundidad<kZ> prof, uint16_t* d,
                                          uint16_t* z, int32_t desde, int32_t hasta, const T& t) {
    __m256i u, v;
    capa.Inicia(t, u, v);
    for (int32_t i = desde; i + 16 <= hasta; i += 16) {
      __m256i c[2], nb[2][4];
      for (int h = 0; h < 2; ++h) {
        capa.Vecinos(u, v, nb[h]);
        c[h] = capa.Indice(u, v);
        capa.Paso(u, v);
      }
      // Where the filter's taps are under a texel apart (a magnified texture), a neighbour often
      // falls on the centre's texel in every pixel of the block: its colours are the centre's.
      const __m256i centro = Colores(lee, c[0], c[1]);
      const auto vecino = [&](int k) VELTA_AVX2 {
        return Iguales(nb[0][k], c[0]) && Iguales(nb[1][k], c[1]) ? centro : Colores(lee, nb[0][k], nb[1][k]);
      };
      const __m256i vecinos[4] = {vecino(0), vecino(1), vecino(2), vecino(3)};
      prof.template Escribe<kDentro>(d + i, kZ ? z + i : nullptr, Filtra(centro, vecinos));
      prof.Avanza();
    }
  }

  // The pair blocks' lanes of the polygon being drawn, made at its first run: they depend on its
  // set-up only, and a polygon's rows are many short runs.
  template <class T, bool kZ>
  VELTA_AVX2 static const Capa<T>* CapasPares(const GEEstadoSpan& e) {
    static Capa<T> capas[2];
    static uint32_t poligono = 0;
    static bool hechas = false;
    if (!hechas || poligono != e.m_uPoligono) {
      capas[0] = Capa<T>(e, kZ, PixelesPar(0), 16), capas[1] = Capa<T>(e, kZ, PixelesPar(4), 16);
      poligono = e.m_uPoligono, hechas = true;
    }
    return capas;
  }

  // The whole run but an odd last pixel behind the depth buffer. Where the run is not whole
  // blocks, its last block ends at the run's end and overlaps the one before: the pixels drawn
  // twice take the same colours, and behind the depth buffer their second test fails (the depth
  // now stored is their own, and the test is strict), so they stay as the first pass left them.
  template <class T, bool kZ>
  VELTA_AVX2 static int32_t Pares(const GEEstadoSpan& e, uint16_t* d, uint16_t* z, int32_t n, int32_t& iz, T& t) {
    if (n < kMinimo) return 0;
    // Behind the depth buffer the scalar loop walks double steps, so blocks start at even pixels.
    const int32_t hechos = kZ ? n & ~1 : n;
    const Capa<T>* capas = CapasPares<T, kZ>(e);
    const Capa<T>&c0 = capas[0], &c1 = capas[1];
    BloquesPares<T, kZ>(e, c0, c1, d, z, 0, hechos, iz, t);
    if (hechos & 15) BloquesPares<T, kZ>(e, c0, c1, d, z, hechos - 16, hechos, iz, t);
    _mm256_zeroupper();  // the scalar code that follows is not VEX-encoded
    Salta(e, kZ, hechos, t, iz);
    return hechos;
  }

  // The whole run, its last block as in Pares.
  template <class T, bool kZ>
  VELTA_AVX2 static int32_t Filtrados(const GEEstadoSpan& e, uint16_t* d, uint16_t* z, int32_t n, int32_t& iz, T& t) {
    if (n < kMinimo) return 0;
    const Capa<T> capa(e, false);
    BloquesFiltrados<T, kZ>(e, capa, d, z, 0, n, iz, t);
    if (n & 15) BloquesFiltrados<T, kZ>(e, capa, d, z, n - 16, n, iz, t);
    _mm256_zeroupper();
    Salta(e, false, n, t, iz);
    return n;
  }
};

const TVarianteSpansTex kAvx2{"avx2", VELTA_SPANS_TEX(VectorAvx2)};

}  // namespace

const TVarianteSpansTex* VarianteSpansTexAvx2() { return &kAvx2; }

#else

const TVarianteSpansTex* VarianteSpansTexAvx2() { return nullptr; }

#endif
