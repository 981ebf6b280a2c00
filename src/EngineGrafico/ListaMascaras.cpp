// The mask list and the depth mask.
#include "EngineGrafico/ListaMascaras.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "Base/Log.h"
#include "EngineGrafico/Camara.h"
#include "EngineGrafico/ListaMascaras_local.h"
#include "EngineGrafico/MascaraGraficaDelta.h"
#include "EngineGrafico/ServiciosEscena.h"
#include "EngineGrafico/Volumen.h"
#include "Platform/CpuVariants.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// The comparison yields 0 or 1 and the shift makes it 0 or 2 without a branch; a depth equal to t
// gives 0.
void UmbralPortable(const uint16_t* prof, uint8_t* out, int64_t n, uint16_t t) {
  for (int64_t j = 0; j < n; ++j) out[j] = uint8_t((prof[j] < t) << 1);
}

#if defined(__x86_64__)
// 32 depths a step: the unsigned compare made signed by flipping the sign bits, the two halves
// packed to bytes. A row of 32 or more ends with a step that overlaps the one before (the same
// bytes again); shorter rows take the portable loop.
__attribute__((target("avx2"))) void UmbralAvx2(const uint16_t* prof, uint8_t* out, int64_t n, uint16_t t) {
  if (n < 32) return UmbralPortable(prof, out, n, t);
  const __m256i signo = _mm256_set1_epi16(int16_t(0x8000)), dos = _mm256_set1_epi8(2);
  const __m256i umbral = _mm256_set1_epi16(int16_t(t ^ 0x8000));
  const auto paso = [&](int64_t j) __attribute__((target("avx2"))) {
    const __m256i a = _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(prof + j)), signo);
    const __m256i b = _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(prof + j + 16)), signo);
    // The pack works within 128-bit lanes and leaves the quarters as a low, b low, a high, b high;
    // the permutation 0xD8 below restores column order. A true word, -1, saturates to 0xFF.
    const __m256i bytes = _mm256_packs_epi16(_mm256_cmpgt_epi16(umbral, a), _mm256_cmpgt_epi16(umbral, b));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + j),
                        _mm256_and_si256(_mm256_permute4x64_epi64(bytes, 0xD8), dos));
  };
  int64_t j = 0;
  for (; j + 64 <= n; j += 64) paso(j), paso(j + 32);
  if (j + 32 <= n) paso(j), j += 32;
  // For n = 70 the loop covers 0 to 63 and this step writes 38 to 69, so nothing past the row is
  // touched.
  if (j < n) paso(n - 32);
  _mm256_zeroupper();
}

// 64 depths a step compared into a mask that selects the 2s; the last step masked.
__attribute__((target("avx512f,avx512bw"))) void UmbralAvx512(const uint16_t* prof, uint8_t* out, int64_t n,
                                                                uint16_t t) {
  const __m512i umbral = _mm512_set1_epi16(int16_t(t)), dos = _mm512_set1_epi8(2);
  int64_t j = 0;
  for (; j + 64 <= n; j += 64) {
    const __mmask32 bajo = _mm512_cmplt_epu16_mask(_mm512_loadu_si512(prof + j), umbral);
    const __mmask32 alto = _mm512_cmplt_epu16_mask(_mm512_loadu_si512(prof + j + 32), umbral);
    _mm512_storeu_si512(out + j, _mm512_maskz_mov_epi8(_mm512_kunpackd(alto, bajo), dos));
  }
  if (j < n) {
    // Here n - j is 1 to 63, so the shift stays in range; 40 columns left set 32 bits in a and 8
    // in b.
    const __mmask64 resto = (uint64_t(1) << (n - j)) - 1;
    const __mmask32 a = __mmask32(resto), b = __mmask32(resto >> 32);
    const __mmask32 bajo = _mm512_mask_cmplt_epu16_mask(a, _mm512_maskz_loadu_epi16(a, prof + j), umbral);
    const __mmask32 alto = _mm512_mask_cmplt_epu16_mask(b, _mm512_maskz_loadu_epi16(b, prof + j + 32), umbral);
    _mm512_mask_storeu_epi8(out + j, resto, _mm512_maskz_mov_epi8(_mm512_kunpackd(alto, bajo), dos));
  }
  _mm256_zeroupper();  // the caller's code is not VEX-encoded
}
#endif

std::vector<TVarianteUmbral> CreaVariantes() {
  using namespace platform;
  return choose_variants<TVarianteUmbral>(
      {VELTA_X86_64_ONLY({kAvx512f | kAvx512bw, {"avx512", UmbralAvx512}}, {kAvx2, {"avx2", UmbralAvx2}})},
      {"portable", UmbralPortable});
}

// Chosen once, during this file's static initialisation. The pointer is null until then, so no
// depth row may be drawn by an initialiser that runs earlier.
const auto s_fnUmbral = VariantesUmbral().front().pfUmbral;

}  // namespace

std::span<const TVarianteUmbral> VariantesUmbral() {
  static const std::vector<TVarianteUmbral> variantes = CreaVariantes();
  return variantes;
}

// The array holds borrowed pointers, so releasing the list deletes no mask. With n of 0 or less
// nothing is allocated, and a new list then refuses masks in Anade.
int32_t GEListaMascaras::Init(int32_t n) {
  Inicializa();
  m_iNum = 0;
  if (n > 0) {
    m_apMascaras.reset(new (std::nothrow) GEMascaraGraficaDelta*[size_t(n)]());
    if (!m_apMascaras) {
      Libera();
      return 1;
    }
    m_iCapacidad = n;
  }
  return 0;
}

void GEListaMascaras::Libera() {
  if (!EstaPreparada()) return;
  m_iNum = m_iCapacidad = 0;
  m_apMascaras.reset();
  GEFuenteMascara::Libera();
}

void GEListaMascaras::Vacia() {
  if (EstaPreparada()) m_iNum = 0;
}

int32_t GEListaMascaras::Anade(GEMascaraGraficaDelta* pMascara) {
  if (!pMascara || !pMascara->EsActiva()) return 2;
  if (m_iNum < m_iCapacidad) {
    m_apMascaras[m_iNum++] = pMascara;
    return 0;
  }
  if (g_ServiciosEscena.fnAvisaLimiteMascaras && g_ServiciosEscena.fnAvisaLimiteMascaras())
    GLOG("WAR: Cuidadin!. Demasiadas mascaras para un visualdinamico: Limite rebasado.\n");
  return 2;
}

// Hands each mask the index that DibujaFila later uses for it, so it belongs after the last Anade.
// The first nonzero result leaves the masks after it unprepared.
int32_t GEListaMascaras::Prepara(const TRectVista& rect) {
  for (int32_t i = 0; i < m_iNum; ++i)
    if (const int32_t r = m_apMascaras[i]->Prepara(i, rect); r != 0) return r;
  return 0;
}

// Masks are drawn at the list's own level and thinned afterwards, so out needs room for cuenta <<
// d bytes. With cuenta 4 and d 1, eight columns are drawn and 0, 2, 4 and 6 kept. If masks are
// present, a level under m_iNivel returns 0 with out unwritten.
int32_t GEListaMascaras::DibujaFila(int32_t fila, int32_t x, int32_t cuenta, uint8_t* out, int32_t nivel) {
  if (cuenta <= 0) return 0;
  if (m_iNum == 0) {
    for (int32_t j = 0; j < cuenta; ++j) out[j] = uint8_t(j & 1);
    return 0;
  }
  if (nivel < m_iNivel) return 0;
  const int32_t d = std::min(nivel - m_iNivel, 30);
  const int64_t n = int64_t(cuenta) << d;
  if (n > INT32_MAX) return 0;
  const int32_t f = int32_t(std::clamp<int64_t>(int64_t(fila) << d, INT32_MIN, INT32_MAX));
  const int32_t c = int32_t(std::clamp<int64_t>(int64_t(x) << d, INT32_MIN, INT32_MAX));
  int32_t r = m_apMascaras[0]->DibujaFila(0, f, c, int32_t(n), out);
  for (int32_t i = 1; i < m_iNum && r == 0; ++i) r = m_apMascaras[i]->CombinaFila(i, f, c, int32_t(n), out);
  // Thinning in place works going forward, as the source index is never below the target.
  if (d > 0)
    for (int32_t j = 0; j < cuenta; ++j) out[j] = out[size_t(j) << d];
  return r;
}

int32_t GEListaMascaras::DibujaFilaEscalada(int32_t fila, int32_t x, int32_t cuenta, uint8_t* out, float) {
  return DibujaFila(fila, x, cuenta, out, 0);
}

// The new list shares the mask pointers, so the masks must outlive it too. Room for m_iNum is
// enough, and the order is kept. The closing Prepara gives the masks their new indices. The caller
// owns the result.
GEFuenteMascara* GEListaMascaras::Recorta(const TRectVista& rect, int32_t) {
  auto* p = new (std::nothrow) GEListaMascaras();
  if (!p) return nullptr;
  if (p->Init(m_iNum) != 0) {
    delete p;
    return nullptr;
  }
  p->m_iNivel = m_iNivel;
  for (int32_t i = 0; i < m_iNum; ++i)
    if (m_apMascaras[i]->EsActiva() && RectsSolapan(m_apMascaras[i]->GetRect(), rect)) p->Anade(m_apMascaras[i]);
  p->Prepara(rect);
  return p;
}

int32_t GEMascaraProfundidad::Init(const TBufferProfundidad& buffer, int32_t iOrigenX, int32_t iOrigenY,
                                   int32_t iReferencia, float fEscala, int32_t iFilaBase, int32_t iPendienteArriba,
                                   int32_t iPendienteAbajo) {
  Inicializa();
  m_Buffer = buffer;
  m_iOrigenX = iOrigenX, m_iOrigenY = iOrigenY;
  m_iReferencia = iReferencia;
  m_fEscala = fEscala;
  m_fInvEscala = fEscala != 0 ? 1.0f / fEscala : 0.0f;
  m_iFilaBase = iFilaBase;
  m_iPendienteArriba = iPendienteArriba, m_iPendienteAbajo = iPendienteAbajo;
  if (!buffer.pDatos || buffer.iAncho <= 0 || buffer.iAlto <= 0) {
    Libera();
    return 1;
  }
  return 0;
}

// Starts from the stored origin, so repeated calls do not add up: origin 10 and rect.x 50 give 60
// however often it runs.
int32_t GEMascaraProfundidad::Prepara(const TRectVista& rect) {
  m_iX = int32_t(std::clamp<int64_t>(int64_t(m_iOrigenX) + rect.x, INT32_MIN, INT32_MAX));
  m_iY = int32_t(std::clamp<int64_t>(int64_t(m_iOrigenY) + rect.y, INT32_MIN, INT32_MAX));
  m_iW = rect.w, m_iH = rect.h;
  return 0;
}

// The threshold is m_iReferencia at the base row, with a separate slope above and below it.
// Reference 1000, base 100 and slopes 2 and 3 give 980 at row 90 and 970 at row 110. It can leave
// the 16-bit range, hence the 64-bit result.
int64_t GEMascaraProfundidad::Umbral(int64_t filaRel) const {
  const int64_t rel = filaRel - m_iFilaBase;
  if (filaRel < m_iFilaBase) return int64_t(m_iReferencia) + int64_t(m_iPendienteArriba) * rel;
  return int64_t(m_iReferencia) - int64_t(m_iPendienteAbajo) * rel;
}

int32_t GEMascaraProfundidad::DibujaFila(int32_t fila, int32_t x, int32_t cuenta, uint8_t* out, int32_t nivel) {
  if (m_fEscala != 1.0f || cuenta <= 0) return 0;
  // The common row first: at the mask's own level, wholly inside the buffer, a threshold that
  // fits the depths. It is what the general path below does for it, without its clipping.
  if (nivel == m_iNivel && m_Buffer.pDatos) {
    const int64_t filaBuffer = int64_t(m_iY) + fila, c0 = int64_t(m_iX) + x;
    if (filaBuffer >= 0 && filaBuffer < m_Buffer.iAlto && c0 >= 0 && c0 + cuenta <= m_Buffer.iAncho) {
      const int64_t umbral = Umbral(fila);
      if (umbral > 0 && umbral <= 0xFFFF) {
        s_fnUmbral(m_Buffer.pDatos + filaBuffer * m_Buffer.iAncho + c0, out, cuenta, uint16_t(umbral));
        return 0;
      }
    }
  }
  const auto libre = [&](int64_t a, int64_t b) {
    if (a < b) std::memset(out + a, 0, size_t(b - a));
    return 0;
  };
  if (!m_Buffer.pDatos) return libre(0, cuenta);
  const uint32_t d = uint32_t(nivel - m_iNivel) & 31;
  const int64_t paso = int64_t(1) << d;
  const int64_t posiciones = int64_t(cuenta) * paso;
  const int64_t filaRel = int64_t(fila) * paso;
  const int64_t filaBuffer = int64_t(m_iY) + filaRel;
  if (filaBuffer < 0 || filaBuffer >= m_Buffer.iAlto) return libre(0, cuenta);
  const int64_t c0 = int64_t(m_iX) + x;
  if (c0 + posiciones <= 0 || c0 >= m_Buffer.iAncho) return libre(0, cuenta);
  const int64_t umbral = Umbral(filaRel);
  const uint16_t* prof = m_Buffer.pDatos + filaBuffer * m_Buffer.iAncho;
  // Outputs [j0, j1) read buffer columns c0 + j * paso inside the buffer; the rest are 0.
  const int64_t j0 = c0 >= 0 ? 0 : (-c0 + paso - 1) >> d;
  const int64_t j1 = std::min<int64_t>(cuenta, (int64_t(m_Buffer.iAncho) - c0 + paso - 1) >> d);
  // No unsigned depth is below a threshold of 0 or less. j0 can reach j1 when the steps pass the
  // buffer's edge without landing inside it.
  if (umbral <= 0 || j0 >= j1) return libre(0, cuenta);
  libre(0, j0);
  libre(j1, cuenta);
  // Every 16-bit depth is below such a threshold; narrowing 0x10001 would compare against 1
  // instead.
  if (umbral > 0xFFFF) {
    std::memset(out + j0, 2, size_t(j1 - j0));
    return 0;
  }
  const uint16_t t = uint16_t(umbral);
  if (paso == 1) {
    s_fnUmbral(prof + c0 + j0, out + j0, j1 - j0, t);
  } else {
    for (int64_t j = j0; j < j1; ++j) out[j] = uint8_t((prof[c0 + j * paso] < t) << 1);
  }
  return 0;
}

int32_t GEMascaraProfundidad::DibujaFilaEscalada(int32_t fila, int32_t x, int32_t cuenta, uint8_t* out, float s) {
  if (cuenta <= 0) return 0;
  // Clearing first lets the early exits and the skipped columns leave a 0.
  std::memset(out, 0, size_t(cuenta));
  if (!m_Buffer.pDatos || !(s > 0) || !std::isfinite(s)) return 0;
  const double filaRel = double(fila) * s;
  // Floor rather than truncation: -0.5 becomes row -1 and is rejected instead of landing on row 0.
  const int64_t filaBuffer = int64_t(std::floor(m_iY + filaRel));
  if (filaBuffer < 0 || filaBuffer >= m_Buffer.iAlto) return 0;
  const int64_t umbral = Umbral(int64_t(std::floor(filaRel)));
  const uint16_t* prof = m_Buffer.pDatos + filaBuffer * m_Buffer.iAncho;
  for (int32_t j = 0; j < cuenta; ++j) {
    const double c = std::floor(double(m_iX) + (double(x) + j) * s);
    if (c < 0) continue;
    // Columns never decrease as j grows, since s is positive, so the rest lie outside too.
    if (c >= m_Buffer.iAncho) break;
    out[j] = prof[int64_t(c)] < umbral ? 2 : 0;
  }
  return 0;
}

GEFuenteMascara* GEMascaraProfundidad::Recorta(const TRectVista& rect, int32_t profundidad) {
  auto* p = new (std::nothrow) GEMascaraProfundidad();
  if (!p) return nullptr;
  // The base row counts from the target rectangle, whose current y is m_iY - m_iOrigenY. Base 20
  // in a rectangle at 100 becomes 10 in one at 110. This relies on Prepara having run on this
  // mask.
  const int64_t base = int64_t(m_iFilaBase) + m_iY - m_iOrigenY - rect.y;
  p->Init(m_Buffer, m_iOrigenX, m_iOrigenY, profundidad != 0 ? profundidad : m_iReferencia, m_fEscala,
          int32_t(std::clamp<int64_t>(base, INT32_MIN, INT32_MAX)), m_iPendienteArriba, m_iPendienteAbajo);
  p->m_iNivel = m_iNivel;
  p->m_fEscalaProfundidad = m_fEscalaProfundidad;
  p->m_fZMin = m_fZMin;
  p->Prepara(rect);
  return p;
}
