// Magnifier lenses: distortion maps, the filtered write-back and the lens visual.
#include "EngineGrafico/Lupa.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

// GCC 12 takes the intrinsics' own undefined-vector idiom for an uninitialised read when they are
// inlined into instrumented builds (a false report inside immintrin.h).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "Base/Log.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/FuenteMascara.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/Lupa_local.h"
#include "EngineGrafico/ServiciosEfectos.h"
#include "EngineGrafico/Superficie.h"
#include "Platform/CpuVariants.h"

namespace {

constexpr double DOS_ENTRE_PI = 0.63661975;
constexpr uint16_t ROJO = 0xF800;

uint16_t* Fila16(const GEBitmap& b, uint32_t r) { return reinterpret_cast<uint16_t*>(b.m_pPixeles + b.m_pFilas[r]); }

uint16_t Entrada(uint32_t w, int32_t sx, int32_t sy) {
  const int32_t c = int32_t(w / 2);
  const int32_t n = int32_t(w);
  return uint16_t(((c + sx) % n + n) % n + (((c + sy) % n + n) % n) * n);
}

float Tramado(uint32_t k, uint32_t r) { return ((k & 1) ? 0.5f : 0.0f) + ((r & 1) ? 0.25f : 0.0f); }

}  // namespace

GELupa::GELupa() = default;
GELupa::~GELupa() = default;

uint32_t GELupa::GetTam() const { return m_pMapa ? m_pMapa->m_uAncho : 0; }

int32_t GELupa::Crea(uint32_t uTam) {
  Libera();
  const uint32_t w = std::min(uTam, TAM_MAXIMO) | 1u;
  m_pMapa = std::make_unique<GEBitmap>();
  m_pBuffer = std::make_unique<GEBitmap>();
  if (m_pMapa->Crea(w, w, 16) != 0 || m_pBuffer->Crea(w, w, 16) != 0) {
    Libera();
    return 1;
  }
  for (GEBitmap* b : {m_pMapa.get(), m_pBuffer.get()}) {
    std::memset(b->m_pPixeles, 0, size_t(w) * w * 2);
    b->m_iHotX = b->m_iHotY = int32_t(w >> 1);
  }
  return 0;
}

void GELupa::Libera() {
  m_aMapaEspejo.clear();
  m_bSinInvertir = false;
  m_pMapa.reset();
  m_pBuffer.reset();
  m_pSalida.reset();
}

void GELupa::CalculaMapaEsferico(float a, float b) {
  if (!m_pMapa) return;
  m_aMapaEspejo.clear();
  const uint32_t w = m_pMapa->m_uAncho, m = w / 2;
  for (uint32_t r = 0; r < w; ++r) {
    uint16_t* fila = Fila16(*m_pMapa, r);
    for (uint32_t k = 0; k < w; ++k) {
      const float dx = float(int32_t(k) - int32_t(m)), dy = float(int32_t(r) - int32_t(m));
      const float rho = std::sqrt(dx * dx + dy * dy) / float(m);
      if (rho > 1.0f) {
        fila[k] = 0;
        continue;
      }
      const float f = float(std::asin(double(b + (1.0f - b) * rho)) * DOS_ENTRE_PI) / a;
      const float d = Tramado(k, r);
      fila[k] = Entrada(w, int32_t(dx * f + d), int32_t(dy * f + d));
    }
  }
}

void GELupa::CalculaMapaAsimetrico(float a, float b, float c) {
  if (!m_pMapa) return;
  m_aMapaEspejo.clear();
  const uint32_t w = m_pMapa->m_uAncho, m = w / 2;
  for (uint32_t r = 0; r < w; ++r) {
    uint16_t* fila = Fila16(*m_pMapa, r);
    for (uint32_t k = 0; k < w; ++k) {
      const float dx = float(int32_t(k) - int32_t(m)), dy = float(int32_t(r) - int32_t(m));
      const float hx = dx >= 1.0f ? std::trunc(dx * a) : dx;
      const float rho = std::sqrt(hx * hx + dy * dy) / float(m);
      if (rho > 1.0f) {
        fila[k] = 0;
        continue;
      }
      const float o = float(std::asin(double(c + (1.0f - c) * rho)));
      const float u = float(k) / float(w & ~1u);
      const float v = u + o * float(DOS_ENTRE_PI) / b * (1.0f - u);
      const float d = Tramado(k, r);
      fila[k] = Entrada(w, int32_t(dx * v + d), int32_t(dy * v + d));
    }
  }
}

bool GELupa::Captura(GEContextoGrafico& ctx, int32_t x, int32_t y, bool bEspejo, TRect& recorte, TPunto& salto,
                     const uint16_t** ppEspejo) {
  if (!m_pMapa || !m_pBuffer || !ctx.GetSuperficie()) return false;
  const int32_t w = int32_t(m_pMapa->m_uAncho), m = w / 2;
  const TRect cuadro{x - m, y - m, w, w};
  if (!ctx.RecortaRect(recorte, salto, cuadro)) return false;
  const auto invierte = [&] {
    for (int32_t r = 0; r < w; ++r) std::reverse(Fila16(*m_pBuffer, uint32_t(r)), Fila16(*m_pBuffer, uint32_t(r)) + w);
  };
  const bool entero = recorte.ancho == w && recorte.alto == w;
  if (m_bSinInvertir && !entero && m_pBuffer->m_uAncho) {
    Fila16(*m_pBuffer, 0)[0] = m_uPrimerPixel;
    invierte();
  }
  m_bSinInvertir = false;
  ctx.CapturaRect(m_pBuffer.get(), cuadro);
  if (!m_pBuffer->m_uAncho) return false;
  const bool porMapa = bEspejo && entero && ppEspejo && *ppEspejo;
  if (ppEspejo && !porMapa) *ppEspejo = nullptr;
  if (porMapa) {
    m_bSinInvertir = true;
    m_uPrimerPixel = Fila16(*m_pBuffer, 0)[0];
  } else if (bEspejo) {
    invierte();
  }
  return true;
}

namespace {

// A pixel spread to (green << 16 | red, blue): the sum of four leaves every channel room.
inline uint32_t Expande(uint32_t p) { return (p | p << 16) & 0x07E0F81Fu; }

// The per-channel average (fraction dropped) of four pixels, two channel groups per 32-bit word.
inline uint16_t Media4(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  const uint32_t e = ((Expande(a) + Expande(b) + Expande(c) + Expande(d)) >> 2) & 0x07E0F81Fu;
  return uint16_t(e | e >> 16);
}

// The red cast: each channel loses its lowest bit and is halved, red gains 7.
inline uint16_t Rojiza(uint32_t v) {
  const uint32_t R5 = ((v >> 11) & ~1u) / 2 + 7, G6 = (((v >> 5) & 0x3Fu) & ~1u) / 2, B5 = ((v & 0x1Fu) & ~1u) / 2;
  return uint16_t(R5 << 11 | G6 << 5 | B5);
}

}  // namespace

// The 2 x 2 average of the buffer pixels the map names at (R-1..R, C-1..C), per channel.
uint16_t GELupa::Filtra(uint32_t R, uint32_t C, bool bRojo) const {
  const uint16_t* m0 = Fila16(*m_pMapa, R - 1);
  const uint16_t* m1 = Fila16(*m_pMapa, R);
  const uint16_t* buf = reinterpret_cast<const uint16_t*>(m_pBuffer->m_pPixeles);
  const uint16_t v = Media4(buf[m0[C - 1]], buf[m1[C - 1]], buf[m0[C]], buf[m1[C]]);
  return bRojo ? Rojiza(v) : v;
}

namespace {

// A pixel split for summing four per channel in 16 bits: red at bits 8-12 and blue at 0-4 in one
// word, green at 0-5 in the other; a sum of four leaves every channel room.
struct Canales {
  uint16_t rb[GELupa::TAM_MAXIMO];
  uint16_t g[GELupa::TAM_MAXIMO];
};

inline uint16_t RojoAzul(uint16_t p) { return uint16_t(((p >> 3) & 0x1F00u) | (p & 0x1Fu)); }
inline uint16_t Verde(uint16_t p) { return uint16_t((p >> 5) & 0x3Fu); }

inline void Separa(const uint16_t* p, int32_t n, Canales& c) {
  for (int32_t j = 0; j < n; ++j) c.rb[j] = RojoAzul(p[j]), c.g[j] = Verde(p[j]);
}

// The pixel of the channel sums of four, each divided by 4 (fraction dropped): what Media4 gives.
// All in 16 bits, so that the row loop keeps eight pixels a vector.
inline uint16_t Junta(uint16_t rb, uint16_t g) {
  return uint16_t(uint16_t(rb << 1) & 0xF800u) | uint16_t(uint16_t(g << 3) & 0x07E0u) | uint16_t((rb >> 2) & 0x1Fu);
}

// Filtra over every pixel of the clipped square but its first row and column, row by row: each
// map row's pixels are gathered once (as "this row", then as the next one's "row above"), and the
// averages are taken a row at a time over channel-split words, which vectorises.
void FilasPortable(const TFilasLupa& f) {
  const int32_t n = f.ancho;
  // The buffer pixels a map row names, from the column left of the first one written, split.
  uint16_t recogidos[GELupa::TAM_MAXIMO];
  const auto recoge = [&](const uint16_t* m) {
    for (int32_t j = 0; j < n; ++j) recogidos[j] = f.pBuffer[m[j]];
  };
  Canales filas[2], pares;
  Canales* arriba = &filas[0];
  Canales* actual = &filas[1];
  if (f.alto > 1) {
    recoge(f.pMapa);
    Separa(recogidos, n, *arriba);
  }
  for (int32_t i = 1; i < f.alto; ++i) {
    const uint16_t* m1 = f.pMapa + i * f.iPasoMapa;
    uint16_t* dst = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(f.pDestino) + i * f.iPasoDestino);
    recoge(m1);
    // Each column's two named pixels, this row's and the row above's.
    for (int32_t j = 0; j < n; ++j) {
      actual->rb[j] = RojoAzul(recogidos[j]);
      actual->g[j] = Verde(recogidos[j]);
      pares.rb[j] = uint16_t(arriba->rb[j] + actual->rb[j]);
      pares.g[j] = uint16_t(arriba->g[j] + actual->g[j]);
    }
    // A pixel's average: its column's pair and the left column's.
    const auto media = [&](int32_t j) {
      return Junta(uint16_t(pares.rb[j - 1] + pares.rb[j]), uint16_t(pares.g[j - 1] + pares.g[j]));
    };
    // Entry 0 of the map (outside the lens) keeps the pixel: blends rather than branches.
    if (f.bRojo) {
      for (int32_t j = 1; j < n; ++j) dst[j] = m1[j] ? Rojiza(media(j)) : dst[j];
    } else if (f.bEspejo) {
      for (int32_t j = 1; j < n; ++j) dst[n - j] = m1[j] ? media(j) : dst[n - j];
    } else {
      for (int32_t j = 1; j < n; ++j) dst[j] = m1[j] ? media(j) : dst[j];
    }
    std::swap(arriba, actual);
  }
}

#if defined(__x86_64__)
#define VELTA_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl")))

inline __mmask32 Columnas(int32_t resto) { return resto >= 32 ? __mmask32(0xFFFFFFFFu) : __mmask32((1u << resto) - 1); }

inline __mmask32 Invierte32(uint32_t x) {
  x = ((x >> 1) & 0x55555555u) | ((x & 0x55555555u) << 1);
  x = ((x >> 2) & 0x33333333u) | ((x & 0x33333333u) << 2);
  x = ((x >> 4) & 0x0F0F0F0Fu) | ((x & 0x0F0F0F0Fu) << 4);
  x = ((x >> 8) & 0x00FF00FFu) | ((x & 0x00FF00FFu) << 8);
  return __mmask32((x >> 16) | (x << 16));
}

// Separa of 32 pixels: red at bits 8-12 and blue at 0-4 of one word, green at 0-5 of the other.
VELTA_AVX512 inline void Separa32(__m512i p, __m512i& rb, __m512i& g) {
  rb = _mm512_or_si512(_mm512_and_si512(_mm512_srli_epi16(p, 3), _mm512_set1_epi16(0x1F00)),
                       _mm512_and_si512(p, _mm512_set1_epi16(0x1F)));
  g = _mm512_and_si512(_mm512_srli_epi16(p, 5), _mm512_set1_epi16(0x3F));
}

// The portable loop's channel-split words, 32 pixels a step: a step splits its row's named pixels
// (Separa), adds the row above's to make the column pairs and keeps this row's for the next one;
// an output pixel adds its column's pair to the left column's (the previous step's last word for
// the first), is joined (Junta) and written under a mask.
VELTA_AVX512 void FilasAvx512(const TFilasLupa& f) {
  const int32_t n = f.ancho;
  if (f.alto < 2 || n < 1) return;
  alignas(64) uint16_t arribaRB[GELupa::TAM_MAXIMO + 1], arribaG[GELupa::TAM_MAXIMO + 1];
  // The named pixels of a row, read one by one (a gather instruction is no faster).
  uint16_t px[GELupa::TAM_MAXIMO];
  const auto lee = [&](const uint16_t* m) {
#pragma GCC unroll 8
    for (int32_t j = 0; j < n; ++j) px[j] = f.pBuffer[m[j]];
  };
  const __m512i m1F = _mm512_set1_epi16(0x1F), mF800 = _mm512_set1_epi16(int16_t(0xF800));
  // Word l of the left neighbours: the previous step's last pair for l = 0, else this step's l - 1.
  alignas(64) static constexpr uint16_t kIzquierda[32] = {31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41,
                                                          42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52,
                                                          53, 54, 55, 56, 57, 58, 59, 60, 61, 62};
  alignas(64) static constexpr uint16_t kInvierte[32] = {31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21,
                                                         20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10,
                                                         9,  8,  7,  6,  5,  4,  3,  2,  1,  0};
  const __m512i izquierda = _mm512_load_si512(kIzquierda), invierte = _mm512_load_si512(kInvierte);
  lee(f.pMapa);
  for (int32_t j = 0; j < n; j += 32) {
    const __mmask32 k = Columnas(n - j);
    __m512i rb, g;
    Separa32(_mm512_maskz_loadu_epi16(k, px + j), rb, g);
    _mm512_mask_storeu_epi16(arribaRB + j, k, rb);
    _mm512_mask_storeu_epi16(arribaG + j, k, g);
  }
  for (int32_t i = 1; i < f.alto; ++i) {
    const uint16_t* m = f.pMapa + i * f.iPasoMapa;
    const uintptr_t dst = reinterpret_cast<uintptr_t>(f.pDestino) + uintptr_t(i * f.iPasoDestino);
    __m512i anteriorRB = _mm512_setzero_si512(), anteriorG = _mm512_setzero_si512();  // the previous step's pairs
    lee(m);
    for (int32_t j = 0; j < n; j += 32) {
      const __mmask32 k = Columnas(n - j);
      const __mmask32 dentro = _mm512_mask_test_epi16_mask(k, _mm512_maskz_loadu_epi16(k, m + j), _mm512_set1_epi16(-1));
      __m512i rb, g;
      Separa32(_mm512_maskz_loadu_epi16(k, px + j), rb, g);
      const __m512i parRB = _mm512_add_epi16(_mm512_maskz_loadu_epi16(k, arribaRB + j), rb);
      const __m512i parG = _mm512_add_epi16(_mm512_maskz_loadu_epi16(k, arribaG + j), g);
      _mm512_mask_storeu_epi16(arribaRB + j, k, rb);
      _mm512_mask_storeu_epi16(arribaG + j, k, g);
      const __m512i sumaRB = _mm512_add_epi16(parRB, _mm512_permutex2var_epi16(anteriorRB, izquierda, parRB));
      const __m512i sumaG = _mm512_add_epi16(parG, _mm512_permutex2var_epi16(anteriorG, izquierda, parG));
      anteriorRB = parRB, anteriorG = parG;
      // Junta: red from bits 10-14 of the red-blue sums, green from bits 2-7 of its own, blue
      // from bits 2-6 (ternary logic 0xE4: (a & c) | (b & ~c)).
      const __m512i rg = _mm512_ternarylogic_epi32(_mm512_slli_epi16(sumaRB, 1), _mm512_slli_epi16(sumaG, 3), mF800, 0xE4);
      __m512i v = _mm512_ternarylogic_epi32(_mm512_srli_epi16(sumaRB, 2), rg, m1F, 0xE4);
      // Rojiza: each channel's lowest bit dropped and halved, red gains 7.
      if (f.bRojo)
        v = _mm512_add_epi16(_mm512_and_si512(_mm512_srli_epi16(v, 1), _mm512_set1_epi16(0x7BEF)),
                             _mm512_set1_epi16(7 << 11));
      // Column 0 is not written; entry 0 keeps the pixel.
      const __mmask32 escribe = j == 0 ? __mmask32(dentro & ~1u) : dentro;
      if (f.bEspejo) {
        // Column j + l goes to n - j - l: reversed, the 32 end at n - j.
        void* d = reinterpret_cast<void*>(dst + uintptr_t(ptrdiff_t(n - j - 31) * 2));
        _mm512_mask_storeu_epi16(d, Invierte32(escribe), _mm512_permutexvar_epi16(invierte, v));
      } else {
        _mm512_mask_storeu_epi16(reinterpret_cast<void*>(dst + uintptr_t(j) * 2), escribe, v);
      }
    }
  }
  _mm256_zeroupper();
}
#endif

#if defined(__x86_64__)
#define VELTA_AVX2 __attribute__((target("avx2")))

VELTA_AVX2 inline __m256i Carga16(const uint16_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
VELTA_AVX2 inline void Guarda16(uint16_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

// Separa of 16 pixels.
VELTA_AVX2 inline void Separa16(__m256i p, __m256i& rb, __m256i& g) {
  rb = _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi16(p, 3), _mm256_set1_epi16(0x1F00)),
                       _mm256_and_si256(p, _mm256_set1_epi16(0x1F)));
  g = _mm256_and_si256(_mm256_srli_epi16(p, 5), _mm256_set1_epi16(0x3F));
}

// Words reversed: within each lane by a byte shuffle, then the lanes swapped.
VELTA_AVX2 inline __m256i AlReves16(__m256i v) {
  const __m256i invierte = _mm256_setr_epi8(14, 15, 12, 13, 10, 11, 8, 9, 6, 7, 4, 5, 2, 3, 0, 1, 14, 15, 12, 13, 10,
                                            11, 8, 9, 6, 7, 4, 5, 2, 3, 0, 1);
  return _mm256_permute4x64_epi64(_mm256_shuffle_epi8(v, invierte), 0x4E);
}

// The portable loop's channel-split words, 16 pixels a step. A row's named pixels are read two
// rows ahead of the row written and split one row ahead, so that each pass's stores have landed
// before the next reads them back across the stores' boundaries. A step adds its columns' and the
// left columns' words of this row and the row above, joins them and blends the result over the
// destination where the map names a pixel. The columns that fill no whole step are done first by
// a step ending at the row's end, which the steps after it overlap with the same bits. Rows under
// 17 go through the portable loop.
VELTA_AVX2 void FilasAvx2(const TFilasLupa& f) {
  const int32_t n = f.ancho;
  if (f.alto < 2 || n < 1) return;
  if (n < 17) return FilasPortable(f);
  constexpr int32_t kHolgura = 16;  // the split runs in whole steps past the row's end
  struct Partida {
    alignas(32) uint16_t rb[GELupa::TAM_MAXIMO + kHolgura];
    alignas(32) uint16_t g[GELupa::TAM_MAXIMO + kHolgura];
  };
  Partida filas[3];
  alignas(32) uint16_t px[2][GELupa::TAM_MAXIMO + kHolgura] = {};
  const uint16_t* buf = f.pBuffer;
  // The named pixels of row i, four to a store.
  const auto lee = [&](int32_t i, uint16_t* d) {
    const uint16_t* m = f.pMapa + i * f.iPasoMapa;
    int32_t j = 0;
    for (; j + 4 <= n; j += 4) {
      uint64_t w = buf[m[j]];
      // Keeps the compiler from assembling the words in vector lanes, an insert a pixel (slower).
      asm("" : "+r"(w));
      w |= uint64_t(buf[m[j + 1]]) << 16 | uint64_t(buf[m[j + 2]]) << 32 | uint64_t(buf[m[j + 3]]) << 48;
      std::memcpy(d + j, &w, 8);
    }
    for (; j < n; ++j) {
      uint32_t e = m[j];
      asm("" : "+r"(e));
      d[j] = buf[e];
    }
  };
  const auto separa = [&](const uint16_t* p, Partida& d) __attribute__((target("avx2"))) {
    for (int32_t j = 0; j < n; j += 16) {
      __m256i rb, g;
      Separa16(Carga16(p + j), rb, g);
      Guarda16(d.rb + j, rb), Guarda16(d.g + j, g);
    }
  };
  const __m256i m1F = _mm256_set1_epi16(0x1F), mF800 = _mm256_set1_epi16(int16_t(0xF800)), m07E0 = _mm256_set1_epi16(0x07E0);
  Partida* arriba = &filas[0];
  Partida* actual = &filas[1];
  Partida* siguiente = &filas[2];
  // Row r's named pixels go to px[r & 1].
  lee(0, px[0]);
  separa(px[0], *arriba);
  lee(1, px[1]);
  separa(px[1], *actual);
  if (f.alto > 2) lee(2, px[0]);
  for (int32_t i = 1; i < f.alto; ++i) {
    if (i + 1 < f.alto) separa(px[(i + 1) & 1], *siguiente);
    if (i + 2 < f.alto) lee(i + 2, px[i & 1]);
    const uint16_t* m = f.pMapa + i * f.iPasoMapa;
    uint16_t* dst = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(f.pDestino) + i * f.iPasoDestino);
    const Partida& a = *arriba;
    const Partida& c = *actual;
    // Columns j .. j + 15.
    const auto paso = [&](int32_t j) __attribute__((target("avx2"))) {
      const __m256i sumaRB = _mm256_add_epi16(_mm256_add_epi16(Carga16(a.rb + j - 1), Carga16(a.rb + j)),
                                              _mm256_add_epi16(Carga16(c.rb + j - 1), Carga16(c.rb + j)));
      const __m256i sumaG = _mm256_add_epi16(_mm256_add_epi16(Carga16(a.g + j - 1), Carga16(a.g + j)),
                                             _mm256_add_epi16(Carga16(c.g + j - 1), Carga16(c.g + j)));
      __m256i v = _mm256_or_si256(
          _mm256_or_si256(_mm256_and_si256(_mm256_slli_epi16(sumaRB, 1), mF800), _mm256_and_si256(_mm256_slli_epi16(sumaG, 3), m07E0)),
          _mm256_and_si256(_mm256_srli_epi16(sumaRB, 2), m1F));
      if (f.bRojo)
        v = _mm256_add_epi16(_mm256_and_si256(_mm256_srli_epi16(v, 1), _mm256_set1_epi16(0x7BEF)),
                             _mm256_set1_epi16(7 << 11));
      // Entry 0 keeps the pixel.
      const __m256i fuera = _mm256_cmpeq_epi16(Carga16(m + j), _mm256_setzero_si256());
      if (f.bEspejo) {
        // Columns j .. j + 15 go to n - j .. n - j - 15.
        uint16_t* d = dst + (n - j - 15);
        Guarda16(d, _mm256_blendv_epi8(AlReves16(v), Carga16(d), AlReves16(fuera)));
      } else {
        Guarda16(dst + j, _mm256_blendv_epi8(v, Carga16(dst + j), fuera));
      }
    };
    paso(n - 16);
    for (int32_t j = 1; j < n - 16; j += 16) paso(j);
    std::swap(arriba, actual);
    std::swap(actual, siguiente);
  }
  _mm256_zeroupper();
}
#endif

std::vector<TVarianteLupa> CreaVariantesLupa() {
  using namespace platform;
  return choose_variants<TVarianteLupa>(
      {VELTA_X86_64_ONLY({kAvx512f | kAvx512bw | kAvx512vl, {"avx512", FilasAvx512}}, {kAvx2, {"avx2", FilasAvx2}})},
      {"portable", FilasPortable});
}

const auto s_fnFilas = VariantesLupa().front().pfFilas;

}  // namespace

std::span<const TVarianteLupa> VariantesLupa() {
  static const std::vector<TVarianteLupa> variantes = CreaVariantesLupa();
  return variantes;
}

const uint16_t* GELupa::MapaEspejo() {
  if (!m_pMapa) return nullptr;
  const uint32_t w = m_pMapa->m_uAncho;
  if (m_aMapaEspejo.empty()) {
    m_aMapaEspejo.resize(size_t(w) * w);
    m_bEspejoUtil = true;
    for (uint32_t r = 0; r < w; ++r) {
      const uint16_t* fila = Fila16(*m_pMapa, r);
      for (uint32_t k = 0; k < w; ++k) {
        // Entry e names column e % w of the reversed row e / w: column w - 1 - e % w as captured.
        const uint32_t e = fila[k];
        m_bEspejoUtil &= e != w - 1;
        m_aMapaEspejo[size_t(r) * w + k] = e == 0 ? 0 : uint16_t(e / w * w + (w - 1 - e % w));
      }
    }
  }
  return m_bEspejoUtil ? m_aMapaEspejo.data() : nullptr;
}

void GELupa::DibujaDirecto(GEContextoGrafico* pContexto, int32_t x, int32_t y, bool bRojo, bool bEspejo) {
  TRect rc;
  TPunto salto;
  // A mirrored lens reads the capture through the mirrored map rather than reversing its rows.
  const uint16_t* espejo = bEspejo ? MapaEspejo() : nullptr;
  if (!pContexto || !Captura(*pContexto, x, y, bEspejo, rc, salto, &espejo)) return;
  GESuperficie* sup = pContexto->GetSuperficie();
  TInfoSuperficie* info = nullptr;
  if (sup->Lock(&info) != 0 || !info) return;
  uint16_t* buf = reinterpret_cast<uint16_t*>(m_pBuffer->m_pPixeles);
  buf[0] = bRojo ? ROJO : 0;
  const TFilasLupa f{buf,
                     (espejo ? espejo + size_t(salto.y) * m_pMapa->m_uAncho : Fila16(*m_pMapa, uint32_t(salto.y))) + salto.x,
                     ptrdiff_t(m_pMapa->m_uAncho),
                     rc.ancho,
                     rc.alto,
                     reinterpret_cast<uint16_t*>(info->pixels + std::ptrdiff_t(rc.y) * info->pitch) + rc.x,
                     std::ptrdiff_t(info->pitch),
                     bRojo && !bEspejo,
                     bEspejo};
  s_fnFilas(f);
  sup->Unlock(&info);
}

void GELupa::CreaSalida() {
  if (m_pSalida || !m_pBuffer) return;
  auto s = std::make_unique<GEBitmap>();
  const uint32_t w = m_pBuffer->m_uAncho;
  if (s->Crea(w, w, 16) != 0) return;
  std::memset(s->m_pPixeles, 0, size_t(w) * w * 2);
  s->m_iHotX = s->m_iHotY = int32_t(w >> 1);
  m_pSalida = std::move(s);
}

void GELupa::DibujaSalida(GEContextoGrafico* pContexto, int32_t x, int32_t y, bool bRojo, bool bEspejo) {
  TRect rc;
  TPunto salto;
  if (!pContexto || !Captura(*pContexto, x, y, bEspejo, rc, salto)) return;
  CreaSalida();
  if (!m_pSalida) return;
  const uint16_t* buf = reinterpret_cast<const uint16_t*>(m_pBuffer->m_pPixeles);
  reinterpret_cast<uint16_t*>(m_pBuffer->m_pPixeles)[0] = bRojo ? ROJO : 0;
  const int32_t w = int32_t(m_pBuffer->m_uAncho);
  for (int32_t i = 0; i < rc.alto; ++i) {
    const uint32_t R = uint32_t(salto.y + i);
    const uint16_t* mapa = Fila16(*m_pMapa, R);
    uint16_t* out = Fila16(*m_pSalida, R);
    for (int32_t j = 0; j < rc.ancho; ++j) {
      const uint32_t C = uint32_t(salto.x + j);
      const uint16_t v = (R == 0 || C == 0 || mapa[C] == 0) ? buf[R * uint32_t(w) + C] : Filtra(R, C, bRojo && !bEspejo);
      out[bEspejo && j > 0 ? salto.x + rc.ancho - j : int32_t(C)] = v;
    }
  }
}

void GELupa::DibujaPrismaticos(GEContextoGrafico* pContexto, int32_t x, int32_t y) {
  const int32_t m = int32_t(GetTam() / 2);
  DibujaDirecto(pContexto, x - m, y, false, false);
  DibujaDirecto(pContexto, x + m, y, false, true);
}

// ---- The lens visual ----

int32_t GEVisualGraficoLupa::Init(int32_t iTipoLupa) {
  GEVisual::Libera();
  m_iTipoLupa = iTipoLupa;
  if (GEVisual::Init() != 0) return 1;
  m_iTipo = TIPO;
  return 0;
}

GELupa* GEVisualGraficoLupa::GetLupa() const {
  if (m_iTipoLupa != 0) {
    g_AssertGlog.Falla("false", "EngineGrafico/GEVisualGraficoLupa", __LINE__,
                       "SE HA INTENTADO CREAR UN VISUALGRAFICOLUPA CON UN TIPO DE LUPA DESCONOCIDO\n");
    return nullptr;
  }
  return g_ServiciosEfectos.fnLupa ? g_ServiciosEfectos.fnLupa(0) : nullptr;
}

bool GEVisualGraficoLupa::Prepara(int32_t iVista, const TRegistroVisor& visor, const TVector3& vPos, uint32_t,
                                  const TRegistroEscala& escala) {
  if (iVista < 0 || iVista >= NUM_VISTAS) return false;
  m_fEscala = escala.fEscala;
  m_fInvEscala = escala.fInversa;
  m_aRectVista[iVista] = TRectVista{0, 0, 0, 0};
  GELupa* lupa = GetLupa();
  if (!lupa || !visor.pCamara) return false;
  lupa->CreaSalida();
  const GEBitmap* s = lupa->GetSalida();
  if (!s) return false;
  const TPunto2F p = visor.pCamara->MundoAPantalla(vPos);
  m_aRectVista[iVista] = TRectVista{SueloPixel(p.x - float(s->m_iHotX)), SueloPixel(p.y - float(s->m_iHotY)),
                                    int32_t(s->m_uAncho), int32_t(s->m_uAlto)};
  m_aRectEscalado[iVista] = m_aRectVista[iVista];
  return true;
}

void GEVisualGraficoLupa::Dibuja(GEContextoGrafico* pContexto, int32_t iVista, const TRegistroVisor&,
                                 const TParametrosVista& vista, GEFuenteMascara* pMascara) {
  if (!pContexto || iVista < 0 || iVista >= NUM_VISTAS) return;
  const TRectVista& r = m_aRectVista[iVista];
  if (r.w <= 0 || r.h <= 0) return;
  GELupa* lupa = GetLupa();
  const GEBitmap* s = lupa ? lupa->GetSalida() : nullptr;
  if (!s) return;
  const int32_t x = SueloPixel((float(r.x + s->m_iHotX) - vista.x) * vista.zoom);
  const int32_t y = SueloPixel((float(r.y + s->m_iHotY) - vista.y) * vista.zoom);
  lupa->DibujaEnSalida(pContexto, x, y, false);
  const bool masc = pMascara && pMascara->TieneMascaras();
  pContexto->DibujaGrafico(x, y, lupa->GetSalida(), 0, nullptr, 1, masc ? 0 : 32, masc ? pMascara : nullptr, 0);
}
