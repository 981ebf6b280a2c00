// The run-length image of a rendered model buffer: per interior row, groups of a transparent, an
// edge, a solid and a second edge run, so that the drawer can blend the outline of the figure.
#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

// GCC 12 takes the intrinsics' own undefined-vector idiom for an uninitialised read when they are
// inlined into instrumented builds (a false report inside immintrin.h).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "EngineGrafico/BufferModelo3D.h"
#include "EngineGrafico/ConvierteRLE_local.h"
#include "EngineGrafico/GraficoCache.h"
#include "Platform/CpuVariants.h"

namespace {

// The static work buffers serve every image whose worst case fits them.
constexpr uint32_t kFilasEstaticas = 256;
constexpr uint32_t kBytesEstaticos = 57792;
// What a variant may write past the last row's runs.
constexpr uint32_t kHolgura = 32;

constexpr uint32_t kPalabras = TBitsFilaModelo::PALABRAS;
using BitsFila = TBitsFilaModelo;

// Bits of one buffer row of W columns, 64 columns a word.
void BitsPortable(const uint32_t* z, uint32_t W, int32_t nivel, BitsFila& b) {
  const uint32_t palabras = (W + 63) / 64;
  for (uint32_t w = 0; w < palabras; ++w) {
    uint64_t d = 0, t = 0;
    for (uint32_t k = 0, x = w * 64; k < 64 && x < W; ++k, ++x) {
      d |= uint64_t((z[x] & 0xFFFFu) != 0xFFFFu) << k;
      t |= uint64_t(int32_t((z[x] >> 23) & 0xFFu) <= nivel) << k;
    }
    b.dibujado[w] = d, b.borde[w] = t;
  }
  b.dibujado[palabras] = b.borde[palabras] = 0;
}
#if defined(__x86_64__)
// Eight columns a step: the sign bits of the two comparisons give the bits.
__attribute__((target("avx2"))) void BitsAvx2(const uint32_t* z, uint32_t W, int32_t nivel, BitsFila& b) {
  const uint32_t palabras = (W + 63) / 64;
  const __m256i vacio = _mm256_set1_epi32(0xFFFF), nv = _mm256_set1_epi32(nivel), ff = _mm256_set1_epi32(0xFF);
  const __m256i carriles = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  for (uint32_t w = 0; w < palabras; ++w) {
    uint64_t d = 0, t = 0;
    for (uint32_t k = 0; k < 8; ++k) {
      const uint32_t x = w * 64 + k * 8;
      if (x >= W) break;
      __m256i v;
      uint32_t dentro = 0xFF;
      if (W - x >= 8) {
        v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(z + x));
      } else {
        const __m256i m = _mm256_cmpgt_epi32(_mm256_set1_epi32(int32_t(W - x)), carriles);
        v = _mm256_maskload_epi32(reinterpret_cast<const int*>(z + x), m);
        dentro = (1u << (W - x)) - 1;
      }
      const __m256i es_vacio = _mm256_cmpeq_epi32(_mm256_and_si256(v, vacio), vacio);
      const __m256i sobre = _mm256_cmpgt_epi32(_mm256_and_si256(_mm256_srli_epi32(v, 23), ff), nv);
      const uint32_t dib = ~uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(es_vacio))) & dentro;
      const uint32_t bor = ~uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(sobre))) & dentro;
      d |= uint64_t(dib) << (8 * k), t |= uint64_t(bor) << (8 * k);
    }
    b.dibujado[w] = d, b.borde[w] = t;
  }
  b.dibujado[palabras] = b.borde[palabras] = 0;
}
#endif

// Word w of a row's bits moved down by k columns (0..2): bit i holds column i + k.
inline uint64_t Desde(const uint64_t* f, uint32_t w, uint32_t k) {
  return k == 0 ? f[w] : (f[w] >> k) | (f[w + 1] << (64 - k));
}

// The groups of 64 interior pixels from the bits of their neighbours (rows above a, at m and
// below b; column offsets 0, 1 and 2 for pixel i at column i + 1): not transparent (a drawn pixel
// that is an edge pixel by its shade or has a drawn neighbour) and solid (drawn, not an edge by its
// shade, five or more drawn neighbours). The eight neighbours are added bit-sliced; T is a word or
// a vector of words (several rows at once).
// (By reference: a vector passed by value would change the calling convention outside AVX code.)
template <class T>
[[gnu::always_inline]] inline void Grupos(const T& a0, const T& a1, const T& a2, const T& m0, const T& m2, const T& b0,
                                          const T& b1, const T& b2, const T& centro, const T& borde, T& noVacio,
                                          T& solido) {
  // Three full adders and a half adder give bits of weight 1 and 2; then the sum's bits.
  const T sa = a0 ^ a1 ^ a2, ca = (a0 & a1) | (a2 & (a0 ^ a1));
  const T sb = b0 ^ b1 ^ b2, cb = (b0 & b1) | (b2 & (b0 ^ b1));
  const T sm = m0 ^ m2, cm = m0 & m2;
  const T s0 = sa ^ sb ^ sm, c1 = (sa & sb) | (sm & (sa ^ sb));
  const T t = ca ^ cb ^ cm, u = (ca & cb) | (cm & (ca ^ cb));
  const T s1 = t ^ c1, v = t & c1;
  const T s2 = u ^ v, s3 = u & v;
  const T alguno = a0 | a1 | a2 | b0 | b1 | b2 | m0 | m2;
  const T cinco = s3 | (s2 & (s1 | s0));
  noVacio = centro & (borde | alguno);
  solido = centro & ~borde & cinco;
}

// The groups of interior row y (pixel i at column i + 1) from the rows above, at and below it.
void GruposFila(const BitsFila& a, const BitsFila& m, const BitsFila& b, uint32_t n, uint64_t* noVacio,
                uint64_t* solido) {
  for (uint32_t w = 0; w < (n + 63) / 64; ++w) {
    Grupos(Desde(a.dibujado, w, 0), Desde(a.dibujado, w, 1), Desde(a.dibujado, w, 2), Desde(m.dibujado, w, 0),
           Desde(m.dibujado, w, 2), Desde(b.dibujado, w, 0), Desde(b.dibujado, w, 1), Desde(b.dibujado, w, 2),
           Desde(m.dibujado, w, 1), Desde(m.borde, w, 1), noVacio[w], solido[w]);
  }
}

// Any width: three rows of bits in turn (y − 1, y, y + 1 in slots y − 1, y, y + 1 mod 3) and the
// groups of each row encoded.
uint32_t FilasPortable(const GEBufferModelo3D& buf, int32_t nivel, uint32_t* tabla, uint8_t* datos) {
  const uint32_t W = buf.Ancho(), H = buf.Alto(), n = W - 2;
  static BitsFila s_aBits[3];
  static uint64_t s_aNoVacio[kPalabras], s_aSolido[kPalabras];
  static const auto bits = VariantesBitsFila().front().pfBits;
  bits(buf.FilaZ(0), W, nivel, s_aBits[0]);
  bits(buf.FilaZ(1), W, nivel, s_aBits[1]);
  uint32_t largo = 0;
  for (uint32_t y = 1; y + 1 < H; ++y) {
    tabla[y - 1] = largo;
    bits(buf.FilaZ(y + 1), W, nivel, s_aBits[(y + 1) % 3]);
    GruposFila(s_aBits[(y - 1) % 3], s_aBits[y % 3], s_aBits[(y + 1) % 3], n, s_aNoVacio, s_aSolido);
    largo += GEGraficoCache::CodificaFilaGrupos(s_aNoVacio, s_aSolido, buf.FilaColor(y) + 1, n, datos + largo);
  }
  return largo;
}

#if defined(__x86_64__)
// Rows of kMinCorta to 64 columns (every picture but the largest), one word of bits a row, kept
// in registers from the depth words to the runs. Colours go 8 at a time, empty runs included:
// up to 16 bytes are written past a row's runs (kHolgura) and read past its pixels (inside the
// buffer, so at least kMinCorta wide).
constexpr uint32_t kMinCorta = 8;

struct TBitsPalabra {
  uint64_t dibujado, borde;
};

// Eight columns' depth words: all ones in the lanes of the empty columns and in those above the
// level.
struct TOchoColumnas {
  __m256i vacio, sobre;
};
__attribute__((target("avx2,bmi,bmi2"))) inline TOchoColumnas Compara(__m256i v, __m256i tope) {
  const __m256i vacio = _mm256_set1_epi32(0xFFFF), tono = _mm256_set1_epi32(0x7F800000);
  return {_mm256_cmpeq_epi32(_mm256_and_si256(v, vacio), vacio), _mm256_cmpgt_epi32(_mm256_and_si256(v, tono), tope)};
}

// Eight columns from x: the empty and the above-the-level columns' bits added to e and s.
__attribute__((target("avx2,bmi,bmi2"))) inline void OchoColumnas(__m256i v, uint32_t x, __m256i tope, uint64_t& e,
                                                                   uint64_t& s) {
  const TOchoColumnas c = Compara(v, tope);
  e |= uint64_t(uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(c.vacio)))) << x;
  s |= uint64_t(uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(c.sobre)))) << x;
}

// The lanes of four groups of eight columns as 32 bits in column order: the lanes narrowed to
// bytes (which interleaves the groups by halves) and put back in order before one byte mask.
__attribute__((target("avx2,bmi,bmi2"))) inline uint32_t Bits32(__m256i a, __m256i b, __m256i c, __m256i d) {
  const __m256i bytes = _mm256_packs_epi16(_mm256_packs_epi32(a, b), _mm256_packs_epi32(c, d));
  const __m256i orden = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
  return uint32_t(_mm256_movemask_epi8(_mm256_permutevar8x32_epi32(bytes, orden)));
}

// The columns from x to x + 31 (past W but the last eight from x + 24 masked by `ultimos`): their
// bits added to e and s, four groups of eight at once.
__attribute__((target("avx2,bmi,bmi2"))) inline void TreintaYDosColumnas(const uint32_t* z, uint32_t x, bool enteras,
                                                                         __m256i ultimos, __m256i tope, uint64_t& e,
                                                                         uint64_t& s) {
  const auto* v = reinterpret_cast<const __m256i*>(z + x);
  const TOchoColumnas c0 = Compara(_mm256_loadu_si256(v), tope), c1 = Compara(_mm256_loadu_si256(v + 1), tope);
  const TOchoColumnas c2 = Compara(_mm256_loadu_si256(v + 2), tope);
  const TOchoColumnas c3 = Compara(
      enteras ? _mm256_loadu_si256(v + 3) : _mm256_maskload_epi32(reinterpret_cast<const int*>(v + 3), ultimos), tope);
  e |= uint64_t(Bits32(c0.vacio, c1.vacio, c2.vacio, c3.vacio)) << x;
  s |= uint64_t(Bits32(c0.sobre, c1.sobre, c2.sobre, c3.sobre)) << x;
}

// The lanes of the columns of a last group of eight: (W − 1) % 8 + 1 of them.
__attribute__((target("avx2,bmi,bmi2"))) inline __m256i UltimasColumnas(uint32_t W) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(int32_t((W - 1) % 8 + 1)), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// A row of W (at most 64) columns: thirty-two at a time while more than 24 are left, then eight,
// the last eight masked by `ultimos` (UltimasColumnas); the bits are the complements within the
// row.
__attribute__((target("avx2,bmi,bmi2"))) inline TBitsPalabra BitsCorta(const uint32_t* z, uint32_t W,
                                                                        __m256i ultimos, __m256i tope) {
  uint64_t e = 0, s = 0;
  uint32_t x = 0;
  for (; x + 24 < W; x += 32) TreintaYDosColumnas(z, x, x + 32 <= W, ultimos, tope, e, s);
  for (; x + 8 < W; x += 8) OchoColumnas(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(z + x)), x, tope, e, s);
  if (x < W) OchoColumnas(_mm256_maskload_epi32(reinterpret_cast<const int*>(z + x), ultimos), x, tope, e, s);
  const uint64_t fila = W == 64 ? ~uint64_t(0) : (uint64_t(1) << W) - 1;
  return {~e & fila, ~s & fila};
}

// n pixels (at most 64) in 16-byte steps.
inline uint8_t* CopiaConHolgura(uint8_t* p, const uint16_t* c, uint32_t n) {
  std::memcpy(p, c, 16);
  for (uint32_t i = 8; i < n; i += 8) std::memcpy(p + 2 * i, c + i, 16);
  return p + 2 * size_t(n);
}

// One row's runs as CodificaFilaGrupos writes them, n at most 62.
__attribute__((target("avx2,bmi,bmi2"))) inline uint8_t* CodificaCorta(uint64_t noVacio, uint64_t solido,
                                                                         const uint16_t* colores, uint32_t n,
                                                                         uint8_t* p) {
  const uint64_t noBorde = ~(noVacio & ~solido), noSolido = ~solido;
  const auto emite = [&](uint32_t& x, uint64_t otros, bool conColores) __attribute__((always_inline)) {
    const uint32_t e = std::min(n, x + uint32_t(std::countr_zero(otros >> x)));
    const uint16_t cabecera = uint16_t(e - x);
    std::memcpy(p, &cabecera, 2);
    p = conColores ? CopiaConHolgura(p + 2, colores + x, e - x) : p + 2;
    x = e;
  };
  // Once the row is covered, the group's other runs are empty: their headers are zeros.
  const auto cierra = [&](uint32_t vacios) __attribute__((always_inline)) {
    std::memset(p, 0, 8);
    return p + 2 * vacios;
  };
  for (uint32_t x = 0;;) {
    emite(x, noVacio, false);
    if (x == n) return cierra(3);
    emite(x, noBorde, true);
    if (x == n) return cierra(2);
    emite(x, noSolido, true);
    if (x == n) return cierra(1);
    emite(x, noBorde, true);
    if (x == n) return p;
  }
}

// The groups of rows 0 to filas − 1 from the bits of rows −1 to filas (dib and bor from row −1,
// readable 4 words past filas + 1), four rows a step.
typedef uint64_t TCuatroPalabras __attribute__((vector_size(32)));
__attribute__((target("avx2,bmi,bmi2"))) inline void GruposCuatroFilas(const uint64_t* dib, const uint64_t* bor,
                                                                         uint32_t filas, uint64_t* noVacio,
                                                                         uint64_t* solido) {
  for (uint32_t i = 0; i < filas; i += 4) {
    TCuatroPalabras a, m, b, t, nv, so;
    std::memcpy(&a, dib + i, sizeof a), std::memcpy(&m, dib + i + 1, sizeof m);
    std::memcpy(&b, dib + i + 2, sizeof b), std::memcpy(&t, bor + i + 1, sizeof t);
    const TCuatroPalabras a1 = a >> 1, a2 = a >> 2, m1 = m >> 1, m2 = m >> 2, b1 = b >> 1, b2 = b >> 2, t1 = t >> 1;
    Grupos(a, a1, a2, m, m2, b, b1, b2, m1, t1, nv, so);
    std::memcpy(noVacio + i, &nv, sizeof nv), std::memcpy(solido + i, &so, sizeof so);
  }
}

// Blocks of up to 64 interior rows: the bits of the block's rows and its two neighbours, the
// groups four rows at a time, then each row's runs.
__attribute__((target("avx2,bmi,bmi2"))) uint32_t FilasCortasAvx2(const GEBufferModelo3D& buf, int32_t nivel,
                                                                   uint32_t* tabla, uint8_t* datos) {
  constexpr uint32_t kBloque = 64;
  const uint32_t W = buf.Ancho(), H = buf.Alto(), n = W - 2;
  // The shade test on the shade's bits in place: a level outside −1..255 answers as its end does.
  const __m256i tope = _mm256_set1_epi32(int32_t(uint32_t(std::clamp(nivel, -1, 255)) << 23));
  const __m256i ultimos = UltimasColumnas(W);
  uint64_t dib[kBloque + 6], bor[kBloque + 6], noVacio[kBloque + 3], solido[kBloque + 3];
  uint8_t* p = datos;
  for (uint32_t y0 = 1; y0 + 1 < H; y0 += kBloque) {
    const uint32_t filas = std::min(kBloque, H - 1 - y0);
    for (uint32_t i = 0; i < filas + 2; ++i) {
      const TBitsPalabra b = BitsCorta(buf.FilaZ(y0 - 1 + i), W, ultimos, tope);
      dib[i] = b.dibujado, bor[i] = b.borde;
    }
    // The last step of four rows reads up to four words past them.
    std::fill_n(dib + filas + 2, 4, 0), std::fill_n(bor + filas + 2, 4, 0);
    GruposCuatroFilas(dib, bor, filas, noVacio, solido);
    for (uint32_t i = 0; i < filas; ++i) {
      tabla[y0 - 1 + i] = uint32_t(p - datos);
      p = CodificaCorta(noVacio[i], solido[i], buf.FilaColor(y0 + i) + 1, n, p);
    }
  }
  return uint32_t(p - datos);
}
#endif

}  // namespace

std::span<const TVarianteBitsFila> VariantesBitsFila() {
  using namespace platform;
  static const std::vector<TVarianteBitsFila> v =
      choose_variants<TVarianteBitsFila>({VELTA_X86_64_ONLY({kAvx2, {"avx2", BitsAvx2}})}, {"portable", BitsPortable});
  return v;
}

std::span<const TVarianteConversionRLE> VariantesConversionRLE() {
  using namespace platform;
  static const std::vector<TVarianteConversionRLE> v = choose_variants<TVarianteConversionRLE>(
      {VELTA_X86_64_ONLY({kAvx2 | kBmi | kBmi2, {"avx2 short rows", kMinCorta, 64, FilasCortasAvx2}})},
      {"portable", 3, GEBufferModelo3D::MAX_LADO, FilasPortable});
  return v;
}

TEstadisticasConversionRLE& GEBufferModelo3D::EstadisticasConversion() {
  static TEstadisticasConversionRLE s;
  return s;
}

int32_t GEBufferModelo3D::ConvierteRLE(GEGraficoCache* pGrafico, int32_t nivel) const {
  if (!m_bReservado || !pGrafico || m_Color.m_uAncho == 0 || m_Z.m_uAncho == 0) return 1;
  const uint32_t W = m_Color.m_uAncho, H = m_Color.m_uAlto;
  if (m_Z.m_uAncho != W || m_Z.m_uAlto != H) return 1;
  if (W <= 2 || H <= 2) {
    pGrafico->Libera();
    return 0;
  }
  if (W > MAX_LADO) return 0;
  const uint32_t n = W - 2, filas = H - 2;
  const uint64_t peor = GEGraficoCache::MaxBytesFila(n) * filas;

  static uint32_t s_aTabla[kFilasEstaticas];
  static uint8_t s_aDatos[kBytesEstaticos + kHolgura];
  std::unique_ptr<uint32_t[]> tablaPropia;
  std::unique_ptr<uint8_t[]> datosPropios;
  uint32_t* tabla = s_aTabla;
  uint8_t* datos = s_aDatos;
  if (H >= kFilasEstaticas || peor > kBytesEstaticos) {
    if (peor > (uint64_t(1) << 31)) return 0;
    tablaPropia.reset(new (std::nothrow) uint32_t[filas]);
    datosPropios.reset(new (std::nothrow) uint8_t[size_t(peor) + kHolgura]);
    if (!tablaPropia || !datosPropios) return 0;
    tabla = tablaPropia.get(), datos = datosPropios.get();
    ++EstadisticasConversion().uReservadas;
  } else {
    ++EstadisticasConversion().uEstaticas;
  }

  uint32_t largo = 0;
  for (const TVarianteConversionRLE& v : VariantesConversionRLE())
    if (W >= v.uAnchoMin && W <= v.uAnchoMax) {
      largo = v.pfFilas(*this, nivel, tabla, datos);
      break;
    }

  if (pGrafico->Dimensiona(n, filas, largo) == 0) {
    pGrafico->m_iHotX = m_iOrigenX - 1;
    pGrafico->m_iHotY = m_iOrigenY - 1;
    std::memcpy(pGrafico->m_pFilas, tabla, size_t(filas) * 4);
    std::memcpy(pGrafico->m_pPixeles, datos, largo);
  }
  return 1;
}
