// The filtered textured spans of the 32-bit depth buffer in copy mode. A model's polygons are
// small and many, so a span is a few pixels: what it derives from the palette row is kept while
// the row's contents stay, and the state is read once per run (the depth stores could otherwise
// alias its words and make the compiler read it again for every pixel).
#include "EngineGrafico/SpansZ32_local.h"

#include <cstring>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "EngineGrafico/SpansGrafico_local.h"
#include "Platform/CpuVariants.h"

namespace {

using spans::Prueba;

constexpr uint32_t kColores = 256;  // a texel indexes one of 256 colours

bool FilaIgualPortable(const uint16_t* a, const uint16_t* b) { return std::memcmp(a, b, kColores * 2) == 0; }

#if defined(__x86_64__)
// The row's 512 bytes in 16 vectors, their differences gathered and tested once: the library's
// compare costs twice as much on a row that matches, which is what a polygon's row nearly always
// does.
__attribute__((target("avx2"))) bool FilaIgualAvx2(const uint16_t* a, const uint16_t* b) {
  __m256i diferencia = _mm256_setzero_si256();
  for (uint32_t i = 0; i < kColores; i += 16) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
    const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
    diferencia = _mm256_or_si256(diferencia, _mm256_xor_si256(x, y));
  }
  const bool igual = _mm256_testz_si256(diferencia, diferencia) != 0;
  _mm256_zeroupper();
  return igual;
}
#endif

void FilaZ32EnteraPortable(const TPoligonoZ32& p, uint16_t* d, uint32_t* z, int32_t n, uint32_t u, uint32_t v,
                           uint32_t iz) {
  FilaZ32Filtrada<Prueba::Z32Entera>(p, d, z, n, u, v, iz);
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) void FilaZ32EnteraAvx2(const TPoligonoZ32& p, uint16_t* d, uint32_t* z, int32_t n,
                                                        uint32_t u, uint32_t v, uint32_t iz) {
  FilaZ32FiltradaAvx2(p, d, z, n, u, v, iz);
}
#endif

// Palette rows spread for the filter (Expande565), a few at a time: a model's materials take
// turns. A row is taken again by its contents, not its address, so a row rewritten in place
// between polygons is spread anew.
class PaletasExpandidas {
 public:
  const uint32_t* Para(const uint16_t* fila) {
    if (!m_pfIgual) m_pfIgual = VariantesFilaPaleta().front().pfIgual;
    for (uint32_t i = 0; i < kEntradas; ++i) {
      const uint32_t k = (m_uUltima + i) % kEntradas;
      Entrada& en = m_aEntradas[k];
      if (en.bValida && m_pfIgual(en.aCopia, fila)) return Usa(k);
    }
    m_uSiguiente = (m_uSiguiente + 1) % kEntradas;
    Entrada& en = m_aEntradas[m_uSiguiente];
    std::memcpy(en.aCopia, fila, sizeof en.aCopia);
    for (uint32_t i = 0; i < kColores; ++i) en.aColor[i] = spans::Expande565(en.aCopia[i]);
    en.bValida = true;
    return Usa(m_uSiguiente);
  }

 private:
  static constexpr uint32_t kEntradas = 4;
  struct Entrada {
    bool bValida = false;
    uint16_t aCopia[kColores];
    uint32_t aColor[kColores];
  };
  const uint32_t* Usa(uint32_t k) {
    m_uUltima = k;
    return m_aEntradas[k].aColor;
  }
  Entrada m_aEntradas[kEntradas];
  uint32_t m_uUltima = 0, m_uSiguiente = 0;
  bool (*m_pfIgual)(const uint16_t*, const uint16_t*) = nullptr;  // chosen at the first row
};

PaletasExpandidas s_Paletas;

// The polygon of the last run drawn through the span state, kept while its set-up stays.
struct PoligonoGuardado {
  bool bValido = false;
  uint32_t uPoligono = 0;
  const uint16_t* pFila = nullptr;
  const uint8_t* pTexels = nullptr;
  TPoligonoZ32 datos;
};
PoligonoGuardado s_Poligono;

__attribute__((noinline)) const TPoligonoZ32& TomaPoligono(const GEEstadoSpan& e) {
  PoligonoGuardado& p = s_Poligono;
  p.bValido = true, p.uPoligono = e.m_uPoligono, p.pFila = e.m_pPaleta, p.pTexels = e.m_pTexels;
  p.datos = PoligonoZ32(e);
  return p.datos;
}

inline const TPoligonoZ32& PoligonoDe(const GEEstadoSpan& e) {
  const PoligonoGuardado& p = s_Poligono;
  if (p.bValido && p.uPoligono == e.m_uPoligono && p.pFila == e.m_pPaleta && p.pTexels == e.m_pTexels) return p.datos;
  return TomaPoligono(e);
}

template <Prueba kPrueba>
void SpanZ32Filtrado() {
  GEEstadoSpan& e = g_EstadoSpan;
  const int32_t n = e.m_nPixeles;
  if (n <= 0) return;
  const spans::TexLineal inicio(e);
  uint32_t u = inicio.u, v = inicio.v, iz = uint32_t(e.m_iZ);
  FilaZ32Filtrada<kPrueba>(PoligonoDe(e), e.m_pDestino, e.m_pZ32, n, u, v, iz);
  e.m_iU = int32_t(u), e.m_iV = int32_t(v), e.m_iZ = int32_t(iz);
  e.m_pDestino += n, e.m_pZ32 += n;
}

}  // namespace

std::span<const TVarianteFilaPaleta> VariantesFilaPaleta() {
  using namespace platform;
  static const std::vector<TVarianteFilaPaleta> kVariantes = choose_variants<TVarianteFilaPaleta>(
      {VELTA_X86_64_ONLY({kAvx2, {"avx2", FilaIgualAvx2}})}, {"portable", FilaIgualPortable});
  return kVariantes;
}

std::span<const TVarianteFilaZ32> VariantesFilaZ32() {
  using namespace platform;
  static const std::vector<TVarianteFilaZ32> kVariantes = choose_variants<TVarianteFilaZ32>(
      {VELTA_X86_64_ONLY({kAvx2, {"avx2", FilaZ32EnteraAvx2}})}, {"portable", FilaZ32EnteraPortable});
  return kVariantes;
}

TPoligonoZ32 PoligonoZ32(const GEEstadoSpan& e) {
  TPoligonoZ32 p;
  p.pTexels = e.m_pTexels;
  p.pColor = s_Paletas.Para(e.m_pPaleta);
  p.du = uint32_t(e.m_iDU), p.dv = uint32_t(e.m_iDV), p.dz = uint32_t(e.m_iDZ);
  p.mu = e.m_uMascaraU, p.mv = e.m_uMascaraV >> 8;
  p.fx = uint32_t(e.m_iFiltroUX), p.gx = uint32_t(e.m_iFiltroVX);
  p.fy = uint32_t(e.m_iFiltroUY), p.gy = uint32_t(e.m_iFiltroVY);
#if defined(__SSE2__)
  const auto vecino = [](uint32_t x, uint32_t y) {
    return _mm_setr_epi32(int32_t(0u - x), int32_t(x), int32_t(0u - y), int32_t(y));
  };
  p.vecinoU = vecino(p.fx, p.fy), p.vecinoV = vecino(p.gx, p.gy);
  p.pasoU = _mm_set1_epi32(int32_t(p.du)), p.pasoV = _mm_set1_epi32(int32_t(p.dv));
  p.mascaraU = _mm_set1_epi32(int32_t(p.mu)), p.mascaraV = _mm_set1_epi32(int32_t(p.mv));
#endif
  return p;
}

void SpanZ32FiltradoEntera() { SpanZ32Filtrado<Prueba::Z32Entera>(); }
void SpanZ32FiltradoPrueba() { SpanZ32Filtrado<Prueba::Z32Prueba>(); }
void SpanZ32FiltradoAlta() { SpanZ32Filtrado<Prueba::Z32Alta>(); }

std::span<const TParSpanZ32> ParesSpanZ32Filtrado() {
  using spans::Op;
  using spans::SpanTexUno;
  using spans::TexLineal;
  static const TParSpanZ32 kPares[] = {
      {"entera", SpanZ32FiltradoEntera, SpanTexUno<Op::Copia, TexLineal, Prueba::Z32Entera, true>},
      {"prueba", SpanZ32FiltradoPrueba, SpanTexUno<Op::Copia, TexLineal, Prueba::Z32Prueba, true>},
      {"alta", SpanZ32FiltradoAlta, SpanTexUno<Op::Copia, TexLineal, Prueba::Z32Alta, true>},
  };
  return kPares;
}
