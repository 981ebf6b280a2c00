// The run-length image of a rendered model buffer: per interior row, groups of a transparent, an
// edge, a solid and a second edge run, so that the drawer can blend the outline of the figure.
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

namespace {

// The static work buffers serve every image whose worst case fits them.
constexpr uint32_t kFilasEstaticas = 256;
constexpr uint32_t kBytesEstaticos = 57792;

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

// The groups of interior row y (pixel i at column i + 1) from the rows above, at and below it:
// not transparent (a drawn pixel that is an edge pixel by its shade or has a drawn neighbour)
// and solid (drawn, not an edge by its shade, five or more drawn neighbours). The eight
// neighbours are added bit-sliced, 64 pixels at once.
void GruposFila(const BitsFila& a, const BitsFila& m, const BitsFila& b, uint32_t n, uint64_t* noVacio,
                uint64_t* solido) {
  for (uint32_t w = 0; w < (n + 63) / 64; ++w) {
    const uint64_t a0 = Desde(a.dibujado, w, 0), a1 = Desde(a.dibujado, w, 1), a2 = Desde(a.dibujado, w, 2);
    const uint64_t b0 = Desde(b.dibujado, w, 0), b1 = Desde(b.dibujado, w, 1), b2 = Desde(b.dibujado, w, 2);
    const uint64_t m0 = Desde(m.dibujado, w, 0), m2 = Desde(m.dibujado, w, 2);
    const uint64_t centro = Desde(m.dibujado, w, 1), borde = Desde(m.borde, w, 1);
    // Three full adders and a half adder give bits of weight 1 and 2; then the sum's bits.
    const uint64_t sa = a0 ^ a1 ^ a2, ca = (a0 & a1) | (a2 & (a0 ^ a1));
    const uint64_t sb = b0 ^ b1 ^ b2, cb = (b0 & b1) | (b2 & (b0 ^ b1));
    const uint64_t sm = m0 ^ m2, cm = m0 & m2;
    const uint64_t s0 = sa ^ sb ^ sm, c1 = (sa & sb) | (sm & (sa ^ sb));
    const uint64_t t = ca ^ cb ^ cm, u = (ca & cb) | (cm & (ca ^ cb));
    const uint64_t s1 = t ^ c1, v = t & c1;
    const uint64_t s2 = u ^ v, s3 = u & v;
    const uint64_t alguno = a0 | a1 | a2 | b0 | b1 | b2 | m0 | m2;
    const uint64_t cinco = s3 | (s2 & (s1 | s0));
    noVacio[w] = centro & (borde | alguno);
    solido[w] = centro & ~borde & cinco;
  }
}

}  // namespace

std::span<const TVarianteBitsFila> VariantesBitsFila() {
  static const std::vector<TVarianteBitsFila> v = [] {
    std::vector<TVarianteBitsFila> r;
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx2")) r.push_back({"avx2", BitsAvx2});
#endif
    r.push_back({"portable", BitsPortable});
    return r;
  }();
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
  static uint8_t s_aDatos[kBytesEstaticos];
  std::unique_ptr<uint32_t[]> tablaPropia;
  std::unique_ptr<uint8_t[]> datosPropios;
  uint32_t* tabla = s_aTabla;
  uint8_t* datos = s_aDatos;
  if (H >= kFilasEstaticas || peor > kBytesEstaticos) {
    if (peor > (uint64_t(1) << 31)) return 0;
    tablaPropia.reset(new (std::nothrow) uint32_t[filas]);
    datosPropios.reset(new (std::nothrow) uint8_t[size_t(peor)]);
    if (!tablaPropia || !datosPropios) return 0;
    tabla = tablaPropia.get(), datos = datosPropios.get();
    ++EstadisticasConversion().uReservadas;
  } else {
    ++EstadisticasConversion().uEstaticas;
  }

  // Three rows of bits in turn (y − 1, y, y + 1 in slots y − 1, y, y + 1 mod 3) and the groups
  // of the row encoded.
  static BitsFila s_aBits[3];
  static uint64_t s_aNoVacio[kPalabras], s_aSolido[kPalabras];
  static const auto bits = VariantesBitsFila().front().pfBits;
  bits(FilaZ(0), W, nivel, s_aBits[0]);
  bits(FilaZ(1), W, nivel, s_aBits[1]);
  uint32_t largo = 0;
  for (uint32_t y = 1; y + 1 < H; ++y) {
    tabla[y - 1] = largo;
    bits(FilaZ(y + 1), W, nivel, s_aBits[(y + 1) % 3]);
    GruposFila(s_aBits[(y - 1) % 3], s_aBits[y % 3], s_aBits[(y + 1) % 3], n, s_aNoVacio, s_aSolido);
    largo += GEGraficoCache::CodificaFilaGrupos(s_aNoVacio, s_aSolido, FilaColor(y) + 1, n, datos + largo);
  }

  if (pGrafico->Dimensiona(n, filas, largo) == 0) {
    pGrafico->m_iHotX = m_iOrigenX - 1;
    pGrafico->m_iHotY = m_iOrigenY - 1;
    std::memcpy(pGrafico->m_pFilas, tabla, size_t(filas) * 4);
    std::memcpy(pGrafico->m_pPixeles, datos, largo);
  }
  return 1;
}
