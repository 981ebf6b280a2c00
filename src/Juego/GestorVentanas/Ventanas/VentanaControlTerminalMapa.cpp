#include "Juego/GestorVentanas/Ventanas/VentanaControlTerminalMapa.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <cmath>
#include <new>
#include <string_view>
#include <vector>

#include "AppWindow/EventoInput.h"
#include "Base/Msb/Msb.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/Paleta.h"
#include "EngineGrafico/BloqueoSuperficie.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Juego/GestorVentanas/Ventanas/Ventanas_local.h"
#include "Platform/CpuVariants.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

// GCC 12 takes the intrinsics' own undefined-vector idiom for an uninitialised read when they are
// inlined into instrumented builds (a false report inside immintrin.h).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

using namespace ventanas;

uint8_t VentanaControlTerminalMapa::s_nParpadeo = 0;

namespace {
constexpr int32_t kYMapa = 80;
constexpr uint32_t kBitParpadeo = 0x2;
constexpr float kAlturaBusqueda = 100000.0f;
constexpr const char* kExterior = "EXTERIOR";
}  // namespace

// --- world <-> picture ---------------------------------------------------------------------

bool TransformacionMapa::Init(float fLargo, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  const float dx = float(int64_t{x1} - x0), dy = float(int64_t{y1} - y0);
  const float d = std::sqrt(dx * dx + dy * dy);
  if (fLargo == 0.0f || d == 0.0f || !std::isfinite(fLargo)) return false;
  const float fEscala = d / fLargo;
  // The divisions use the distance as the scale gives it back.
  const float d2 = fLargo * fEscala;
  if (d2 == 0.0f || !std::isfinite(d2)) return false;
  m_nX0 = x0;
  m_nY0 = y0;
  m_fEscala = fEscala;
  m_fCos = dx / d2;
  m_fSin = m_fSin2 = dy / d2;
  m_fMenosCos = -dx / d2;
  return true;
}

namespace {
// Truncation toward zero, clamped to the 32-bit range (NaN gives 0); inline, since every dot of
// the map takes two.
inline int32_t Trunca(float v) {
  if (!(v == v)) return 0;
  if (v <= -2147483648.0f) return INT32_MIN;
  if (v >= 2147483648.0f) return INT32_MAX;
  return int32_t(v);
}

// The bodies of AMapaSinOrigen and AMapa, inline for the per-unit loop of the dots.
inline void SinOrigen(const TransformacionMapa& t, float x, float y, int32_t out[2]) {
  out[0] = Trunca((t.m_fCos * x + t.m_fSin * y) * t.m_fEscala);
  out[1] = Trunca((t.m_fSin2 * x + t.m_fMenosCos * y) * t.m_fEscala);
}
inline void ConOrigen(const TransformacionMapa& t, float x, float y, int32_t out[2]) {
  SinOrigen(t, x, y, out);
  out[0] = SumaSatura(out[0], t.m_nX0);
  out[1] = SumaSatura(out[1], t.m_nY0);
}
}  // namespace

void TransformacionMapa::AMapaSinOrigen(float x, float y, int32_t out[2]) const { SinOrigen(*this, x, y, out); }
void TransformacionMapa::AMapa(float x, float y, int32_t out[2]) const { ConOrigen(*this, x, y, out); }

void TransformacionMapa::AMundo(int32_t x, int32_t y, float out[3]) const {
  const float dx = float(int64_t{x} - m_nX0), dy = float(int64_t{y} - m_nY0);
  out[0] = (dy * m_fSin + dx * m_fCos) / m_fEscala;
  out[1] = (dy * m_fMenosCos + dx * m_fSin2) / m_fEscala;
  out[2] = 0.0f;
}

// --- the control ---------------------------------------------------------------------------

// What the drawing keeps between frames. The picture is an 8-bit run-length graphic, and looking
// every pixel up in its palette costs several times a plain copy: an opaque picture is kept as
// 16-bit pixels, made again when the picture or its palette row changes (a colour transform).
struct VentanaControlTerminalMapa::Cache {
  GEBitmap copia;
  bool bOpaca = false;
  const GEGrafico* pFuente = nullptr;
  const uint8_t* pPixeles = nullptr;
  uint32_t uAncho = 0, uAlto = 0;
  std::vector<uint16_t> paleta;  // the palette row the copy was made with
};

VentanaControlTerminalMapa::VentanaControlTerminalMapa() = default;
VentanaControlTerminalMapa::~VentanaControlTerminalMapa() { VentanaControlTerminalMapa::Cierra(); }

int32_t VentanaControlTerminalMapa::Init(ControlTerminal* pDueno, const CMsb* n, const char* szGrafico, float fLargo,
                                         int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  Cierra();
  if (!m_tTransformacion.Init(fLargo, x0, y0, x1, y1)) return 1;
  const TServiciosMiniMapa& s = g_ServiciosMiniMapa;
  m_nEscenarioExterior = s.fnIndiceEscenario ? s.fnIndiceEscenario(kExterior) : -1;
  m_pGrafico = BuscaGrafico(szGrafico);
  if (!m_pGrafico) return 1;
  const int32_t w = GetAnchoPropio(), h = GetAltoPropio();
  const int32_t iPeso = n ? n->GetIntDef("PESO", 0) : 0;
  return VentanaControlTerminal::Init(pDueno, iPeso, -w, kYMapa, w, h, false, false, true);
}

void VentanaControlTerminalMapa::Cierra() {
  if (m_bIniciada) m_pGrafico = nullptr;
  m_pCache.reset();
  VentanaControlTerminal::Cierra();
}

bool VentanaControlTerminalMapa::EsOpacoEn(int32_t x, int32_t y) {
  return m_pGrafico && x >= 0 && y >= 0 && !m_pGrafico->EsTransparente(uint32_t(x), uint32_t(y));
}

int32_t VentanaControlTerminalMapa::GetAnchoPropio() { return m_pGrafico ? int32_t(m_pGrafico->m_uAncho & INT32_MAX) : 0; }
int32_t VentanaControlTerminalMapa::GetAltoPropio() { return m_pGrafico ? int32_t(m_pGrafico->m_uAlto & INT32_MAX) : 0; }

namespace {
// The dot colours of map kinds 1 to 4, of the sides 0 to 2 (kind 6) and the blinking grey.
enum : int32_t { COLOR_GRIS = 4, COLOR_BANDO = 5, NUM_COLORES = 8 };
constexpr uint32_t kTiposMapa = 8;

// The dots are written straight into the locked context: a 2 x 2 outline has no inside, so each is
// one copy-mode fill, clipped to the context like any other.
struct TDibujoPuntos {
  const TransformacionMapa* t;
  int32_t ox, oy;
  int32_t iEscenario;
  uint16_t aColores[NUM_COLORES];
  // Per map kind the colour index, -1 for no dot (kind 6 adds the side).
  int8_t aIndice[kTiposMapa];
  uint8_t* pOrigen;  // context pixel (0, 0)
  ptrdiff_t pitch;
  int32_t ancho, alto;
};

// The colour index of a unit's dot; -1 when it has none.
inline int32_t IndiceColor(const TDibujoPuntos& d, const TBichoMapa& b) {
  const uint32_t tipo = uint32_t(b.iTipoMapa);
  if (tipo >= kTiposMapa) return -1;
  if (tipo != 6) return d.aIndice[tipo];
  return uint32_t(b.iBando) <= 2 ? COLOR_BANDO + b.iBando : -1;
}

// The dot of a unit: the map point of (x, y) moved by the window's offset, every step saturated.
TRect Punto(const TDibujoPuntos& d, float x, float y) {
  int32_t p[2];
  ConOrigen(*d.t, x, y, p);
  return TRect{SumaSatura(p[0], d.ox), SumaSatura(p[1], d.oy), 2, 2};
}

inline uint16_t* PixelContexto(const TDibujoPuntos& d, int32_t x, int32_t y) {
  return reinterpret_cast<uint16_t*>(d.pOrigen + ptrdiff_t{y} * d.pitch + ptrdiff_t{x} * 2);
}

// A 2 x 2 dot at (x, y), clipped to the context.
inline void PintaPunto(const TDibujoPuntos& d, int32_t x, int32_t y, uint16_t color) {
  if (x >= 0 && y >= 0 && x <= d.ancho - 2 && y <= d.alto - 2) {
    uint16_t* p = PixelContexto(d, x, y);
    p[0] = p[1] = color;
    p = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(p) + d.pitch);
    p[0] = p[1] = color;
    return;
  }
  const int32_t x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int32_t x1 = int32_t(std::min<int64_t>(int64_t{x} + 2, d.ancho));
  const int32_t y1 = int32_t(std::min<int64_t>(int64_t{y} + 2, d.alto));
  for (int32_t fy = y0; fy < y1; ++fy)
    for (int32_t fx = x0; fx < x1; ++fx) *PixelContexto(d, fx, fy) = color;
}

// Below this every step of Punto is exact: no saturation, no NaN, no truncation at the limits.
constexpr float kLimiteRapido = 268435456.0f;  // 2^28
constexpr int64_t kLimiteDesplazamiento = 268435456;

// The dot of one unit, in the fast or the saturating steps.
inline void AnotaPunto(const TDibujoPuntos& d, const TBichoMapa& b, bool bRapido, int32_t dx, int32_t dy) {
  const TransformacionMapa& t = *d.t;
  const int32_t iColor = IndiceColor(d, b);
  if (iColor < 0 || b.iEscenario != d.iEscenario || !b.bEnMapas) return;
  const float fx = (t.m_fCos * b.x + t.m_fSin * b.y) * t.m_fEscala;
  const float fy = (t.m_fSin2 * b.x + t.m_fMenosCos * b.y) * t.m_fEscala;
  if (bRapido && std::fabs(fx) < kLimiteRapido && std::fabs(fy) < kLimiteRapido) {
    PintaPunto(d, int32_t(fx) + dx, int32_t(fy) + dy, d.aColores[iColor]);
  } else {
    const TRect r = Punto(d, b.x, b.y);
    PintaPunto(d, r.x, r.y, d.aColores[iColor]);
  }
}

bool Rapido(const TDibujoPuntos& d) {
  const auto pequeno = [](int64_t v) { return v > -kLimiteDesplazamiento && v < kLimiteDesplazamiento; };
  return pequeno(d.t->m_nX0) && pequeno(d.t->m_nY0) && pequeno(d.ox) && pequeno(d.oy);
}

void AnotaPuntosPortable(const TBichoMapa* aBichos, size_t uNum, void* pContexto) {
  const TDibujoPuntos& d = *static_cast<const TDibujoPuntos*>(pContexto);
  const bool bRapido = Rapido(d);
  const int32_t dx = d.t->m_nX0 + d.ox, dy = d.t->m_nY0 + d.oy;
  for (size_t i = 0; i < uNum; ++i) AnotaPunto(d, aBichos[i], bRapido, dx, dy);
}

#if defined(__x86_64__)
// The painting of a batch placed by a vector variant, in unit order: the dots of the units in
// `conPunto` that lie wholly `dentro` at (px, py) in their colour, the others through AnotaPunto.
inline void PintaTanda(const TDibujoPuntos& d, const TBichoMapa* aTanda, uint32_t conPunto, uint32_t dentro,
                       const int32_t* px, const int32_t* py, const int32_t* color, int32_t dx, int32_t dy) {
  // In locals: the byte-wise stores could otherwise change them, so they would be read again.
  uint8_t* const pOrigen = d.pOrigen;
  const ptrdiff_t pitch = d.pitch;
  for (uint32_t m = conPunto; m; m &= m - 1) {
    const uint32_t u = uint32_t(__builtin_ctz(m));
    if (dentro >> u & 1) {
      const uint32_t c = uint32_t(color[u]) * 0x10001u;
      uint8_t* p = pOrigen + ptrdiff_t{py[u]} * pitch + ptrdiff_t{px[u]} * 2;
      std::memcpy(p, &c, 4);
      std::memcpy(p + pitch, &c, 4);
    } else {
      AnotaPunto(d, aTanda[u], true, dx, dy);
    }
  }
}

#define VELTA_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl,avx512dq")))

static_assert(sizeof(TBichoMapa) == 24 && offsetof(TBichoMapa, y) == 4 && offsetof(TBichoMapa, iEscenario) == 8 &&
                  offsetof(TBichoMapa, bEnMapas) == 12 && offsetof(TBichoMapa, iTipoMapa) == 16 &&
                  offsetof(TBichoMapa, iBando) == 20,
              "the dot painter reads the units as six words each");

// Word f of 16 units held in six registers (unit u's word f is word 6 u + f of the 96).
template <int f>
VELTA_AVX512 inline __m512i Campo(const __m512i z[6]) {
  constexpr auto indices = [] {
    std::array<int32_t, 16> r{};
    for (int u = 0; u < 16; ++u) r[size_t(u)] = (6 * u + f) & 31;
    return r;
  }();
  constexpr auto mascara = [](int par) {
    uint32_t m = 0;
    for (int u = 0; u < 16; ++u)
      if ((6 * u + f) / 32 == par) m |= 1u << u;
    return __mmask16(m);
  };
  const __m512i idx = _mm512_loadu_si512(indices.data());
  const __m512i a = _mm512_maskz_permutex2var_epi32(mascara(0), z[0], idx, z[1]);
  const __m512i b = _mm512_maskz_permutex2var_epi32(mascara(1), z[2], idx, z[3]);
  const __m512i c = _mm512_maskz_permutex2var_epi32(mascara(2), z[4], idx, z[5]);
  return _mm512_ternarylogic_epi32(a, b, c, 0xFE);  // a | b | c
}

// As the portable painter, the placing and the tests of 16 units at a time (the same float
// steps in the same order, so the same points); the painting stays in unit order, one unit at a
// time, and units outside the fast steps or crossing an edge go through AnotaPunto.
VELTA_AVX512 void AnotaPuntosAvx512(const TBichoMapa* aBichos, size_t uNum, void* pContexto) {
  const TDibujoPuntos& d = *static_cast<const TDibujoPuntos*>(pContexto);
  const TransformacionMapa& t = *d.t;
  const bool bRapido = Rapido(d);
  const int32_t dx = t.m_nX0 + d.ox, dy = t.m_nY0 + d.oy;
  size_t i = 0;
  if (bRapido) {
    alignas(64) int32_t indiceTipo[16] = {};
    for (uint32_t k = 0; k < kTiposMapa; ++k) indiceTipo[k] = d.aIndice[k];
    alignas(64) int32_t colores[16] = {};
    for (int32_t k = 0; k < NUM_COLORES; ++k) colores[k] = d.aColores[k];
    const __m512i vIndiceTipo = _mm512_load_si512(indiceTipo), vColores = _mm512_load_si512(colores);
    const __m512 vCos = _mm512_set1_ps(t.m_fCos), vSin = _mm512_set1_ps(t.m_fSin), vSin2 = _mm512_set1_ps(t.m_fSin2);
    const __m512 vMenosCos = _mm512_set1_ps(t.m_fMenosCos), escala = _mm512_set1_ps(t.m_fEscala);
    const __m512 limite = _mm512_set1_ps(kLimiteRapido);
    const __m512i vdx = _mm512_set1_epi32(dx), vdy = _mm512_set1_epi32(dy);
    const __m512i maxX = _mm512_set1_epi32(d.ancho - 2), maxY = _mm512_set1_epi32(d.alto - 2);
    alignas(64) int32_t px[16], py[16], color[16];
    for (; i + 16 <= uNum; i += 16) {
      __m512i z[6];
      for (int k = 0; k < 6; ++k) z[k] = _mm512_loadu_si512(reinterpret_cast<const uint8_t*>(aBichos + i) + 64 * k);
      const __m512 x = _mm512_castsi512_ps(Campo<0>(z)), y = _mm512_castsi512_ps(Campo<1>(z));
      const __m512i escenario = Campo<2>(z), enMapas = Campo<3>(z), tipo = Campo<4>(z), bando = Campo<5>(z);
      // IndiceColor: kinds past the table have none, kind 6 takes its side's colour (sides 0 to 2).
      __m512i indice = _mm512_permutexvar_epi32(tipo, vIndiceTipo);
      const __mmask16 seis = _mm512_cmpeq_epi32_mask(tipo, _mm512_set1_epi32(6));
      const __mmask16 bandoValido = _mm512_cmple_epu32_mask(bando, _mm512_set1_epi32(2));
      indice = _mm512_mask_mov_epi32(indice, seis, _mm512_mask_blend_epi32(bandoValido, _mm512_set1_epi32(-1),
                                                                            _mm512_add_epi32(bando, _mm512_set1_epi32(COLOR_BANDO))));
      __mmask16 conPunto = _mm512_cmplt_epu32_mask(tipo, _mm512_set1_epi32(int32_t(kTiposMapa)));
      conPunto &= _mm512_cmpge_epi32_mask(indice, _mm512_setzero_si512());
      conPunto &= _mm512_cmpeq_epi32_mask(escenario, _mm512_set1_epi32(d.iEscenario));
      conPunto &= _mm512_test_epi32_mask(enMapas, _mm512_set1_epi32(0xFF));
      if (!conPunto) continue;
      const __m512 fx = _mm512_mul_ps(_mm512_add_ps(_mm512_mul_ps(vCos, x), _mm512_mul_ps(vSin, y)), escala);
      const __m512 fy = _mm512_mul_ps(_mm512_add_ps(_mm512_mul_ps(vSin2, x), _mm512_mul_ps(vMenosCos, y)), escala);
      // |v| < limit, false for NaN.
      const __mmask16 rapido = _mm512_cmp_ps_mask(_mm512_abs_ps(fx), limite, _CMP_LT_OQ) &
                               _mm512_cmp_ps_mask(_mm512_abs_ps(fy), limite, _CMP_LT_OQ);
      const __m512i vx = _mm512_add_epi32(_mm512_cvttps_epi32(fx), vdx);
      const __m512i vy = _mm512_add_epi32(_mm512_cvttps_epi32(fy), vdy);
      // Wholly inside: 0 <= x <= width - 2 and the same down (as unsigned, a negative is past).
      const __mmask16 dentro = rapido & _mm512_cmple_epu32_mask(vx, maxX) & _mm512_cmple_epu32_mask(vy, maxY) &
                               _mm512_cmpge_epi32_mask(maxX, _mm512_setzero_si512()) &
                               _mm512_cmpge_epi32_mask(maxY, _mm512_setzero_si512());
      _mm512_store_si512(px, vx);
      _mm512_store_si512(py, vy);
      _mm512_store_si512(color, _mm512_permutexvar_epi32(indice, vColores));
      PintaTanda(d, aBichos + i, conPunto, dentro, px, py, color, dx, dy);
    }
  }
  for (; i < uNum; ++i) AnotaPunto(d, aBichos[i], bRapido, dx, dy);
  _mm256_zeroupper();
}

// Words 0 to 3 of units 0 to 3 (the low lanes) and 4 to 7 (the high lanes), `byte` bytes into
// each unit, turned so that vector k holds word k of the eight units in unit order.
__attribute__((target("avx2"))) inline void Cuatro(const TBichoMapa* a, size_t byte, __m256i w[4]) {
  const auto* b = reinterpret_cast<const uint8_t*>(a) + byte;
  __m256i f[4];
  for (int u = 0; u < 4; ++u)
    f[u] = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(b + sizeof(TBichoMapa) * size_t(u + 4)),
                               reinterpret_cast<const __m128i*>(b + sizeof(TBichoMapa) * size_t(u)));
  const __m256i t0 = _mm256_unpacklo_epi32(f[0], f[1]), t1 = _mm256_unpackhi_epi32(f[0], f[1]);
  const __m256i t2 = _mm256_unpacklo_epi32(f[2], f[3]), t3 = _mm256_unpackhi_epi32(f[2], f[3]);
  w[0] = _mm256_unpacklo_epi64(t0, t2), w[1] = _mm256_unpackhi_epi64(t0, t2);
  w[2] = _mm256_unpacklo_epi64(t1, t3), w[3] = _mm256_unpackhi_epi64(t1, t3);
}

// The AVX-512 painter's steps eight units at a time: the same float steps in the same order, the
// painting in unit order.
__attribute__((target("avx2"))) void AnotaPuntosAvx2(const TBichoMapa* aBichos, size_t uNum, void* pContexto) {
  const TDibujoPuntos& d = *static_cast<const TDibujoPuntos*>(pContexto);
  const TransformacionMapa& t = *d.t;
  const bool bRapido = Rapido(d);
  const int32_t dx = t.m_nX0 + d.ox, dy = t.m_nY0 + d.oy;
  size_t i = 0;
  if (bRapido) {
    alignas(32) int32_t indiceTipo[kTiposMapa], colores[NUM_COLORES];
    static_assert(kTiposMapa == 8 && NUM_COLORES == 8, "one vector holds each table");
    for (uint32_t k = 0; k < kTiposMapa; ++k) indiceTipo[k] = d.aIndice[k];
    for (int32_t k = 0; k < NUM_COLORES; ++k) colores[k] = d.aColores[k];
    const __m256i vIndiceTipo = _mm256_load_si256(reinterpret_cast<const __m256i*>(indiceTipo));
    const __m256i vColores = _mm256_load_si256(reinterpret_cast<const __m256i*>(colores));
    const __m256 vCos = _mm256_set1_ps(t.m_fCos), vSin = _mm256_set1_ps(t.m_fSin), vSin2 = _mm256_set1_ps(t.m_fSin2);
    const __m256 vMenosCos = _mm256_set1_ps(t.m_fMenosCos), escala = _mm256_set1_ps(t.m_fEscala);
    const __m256 limite = _mm256_set1_ps(kLimiteRapido), sinSigno = _mm256_castsi256_ps(_mm256_set1_epi32(INT32_MAX));
    const __m256i vdx = _mm256_set1_epi32(dx), vdy = _mm256_set1_epi32(dy), cero = _mm256_setzero_si256();
    const __m256i maxX = _mm256_set1_epi32(d.ancho - 2), maxY = _mm256_set1_epi32(d.alto - 2);
    const __m256i escenario = _mm256_set1_epi32(d.iEscenario), dos = _mm256_set1_epi32(2);
    alignas(32) int32_t px[8], py[8], color[8];
    // Words 2 to 5 are read from byte 8: a read from byte 16 would pass the last unit's end.
    for (; i + 8 <= uNum; i += 8) {
      __m256i w0[4], w2[4];
      Cuatro(aBichos + i, 0, w0);
      Cuatro(aBichos + i, 8, w2);
      const __m256i tipo = w2[2], bando = w2[3];
      // IndiceColor: kinds past the table have none, kind 6 takes its side's colour (sides 0 to 2).
      __m256i indice = _mm256_permutevar8x32_epi32(vIndiceTipo, tipo);
      const __m256i seis = _mm256_cmpeq_epi32(tipo, _mm256_set1_epi32(6));
      const __m256i bandoValido = _mm256_cmpeq_epi32(_mm256_min_epu32(bando, dos), bando);
      const __m256i deBando = _mm256_or_si256(_mm256_add_epi32(bando, _mm256_set1_epi32(COLOR_BANDO)),
                                              _mm256_andnot_si256(bandoValido, _mm256_set1_epi32(-1)));
      indice = _mm256_blendv_epi8(indice, deBando, seis);
      __m256i valido = _mm256_cmpeq_epi32(_mm256_and_si256(tipo, _mm256_set1_epi32(~int32_t(kTiposMapa - 1))), cero);
      valido = _mm256_andnot_si256(_mm256_cmpgt_epi32(cero, indice), valido);
      valido = _mm256_and_si256(valido, _mm256_cmpeq_epi32(w0[2], escenario));
      valido = _mm256_andnot_si256(_mm256_cmpeq_epi32(_mm256_and_si256(w0[3], _mm256_set1_epi32(0xFF)), cero), valido);
      const uint32_t conPunto = uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(valido)));
      if (!conPunto) continue;
      const __m256 x = _mm256_castsi256_ps(w0[0]), y = _mm256_castsi256_ps(w0[1]);
      const __m256 fx = _mm256_mul_ps(_mm256_add_ps(_mm256_mul_ps(vCos, x), _mm256_mul_ps(vSin, y)), escala);
      const __m256 fy = _mm256_mul_ps(_mm256_add_ps(_mm256_mul_ps(vSin2, x), _mm256_mul_ps(vMenosCos, y)), escala);
      // |v| < limit, false for NaN.
      const __m256 rapido = _mm256_and_ps(_mm256_cmp_ps(_mm256_and_ps(fx, sinSigno), limite, _CMP_LT_OQ),
                                          _mm256_cmp_ps(_mm256_and_ps(fy, sinSigno), limite, _CMP_LT_OQ));
      const __m256i vx = _mm256_add_epi32(_mm256_cvttps_epi32(fx), vdx);
      const __m256i vy = _mm256_add_epi32(_mm256_cvttps_epi32(fy), vdy);
      // Wholly inside: 0 <= x <= width - 2 and the same down.
      const __m256i fuera = _mm256_or_si256(_mm256_or_si256(_mm256_cmpgt_epi32(cero, vx), _mm256_cmpgt_epi32(vx, maxX)),
                                            _mm256_or_si256(_mm256_cmpgt_epi32(cero, vy), _mm256_cmpgt_epi32(vy, maxY)));
      const uint32_t dentro =
          uint32_t(_mm256_movemask_ps(_mm256_andnot_ps(_mm256_castsi256_ps(fuera), rapido)));
      _mm256_store_si256(reinterpret_cast<__m256i*>(px), vx);
      _mm256_store_si256(reinterpret_cast<__m256i*>(py), vy);
      _mm256_store_si256(reinterpret_cast<__m256i*>(color), _mm256_permutevar8x32_epi32(vColores, indice));
      PintaTanda(d, aBichos + i, conPunto, dentro, px, py, color, dx, dy);
    }
  }
  for (; i < uNum; ++i) AnotaPunto(d, aBichos[i], bRapido, dx, dy);
  _mm256_zeroupper();
}
#endif

struct TVariantePuntos {
  const char* szNombre;
  void (*pfAnota)(const TBichoMapa*, size_t, void*);
};

std::vector<TVariantePuntos> CreaVariantesPuntos() {
  using namespace platform;
  return choose_variants<TVariantePuntos>(
      {VELTA_X86_64_ONLY({kAvx512f | kAvx512bw | kAvx512vl | kAvx512dq, {"avx512", AnotaPuntosAvx512}},
                         {kAvx2, {"avx2", AnotaPuntosAvx2}})},
      {"portable", AnotaPuntosPortable});
}

const std::vector<TVariantePuntos>& VariantesPuntos() {
  static const std::vector<TVariantePuntos> v = CreaVariantesPuntos();
  return v;
}

void (*g_pfAnotaPuntos)(const TBichoMapa*, size_t, void*) = VariantesPuntos().front().pfAnota;

}  // namespace

std::vector<const char*> ventanas::VariantesPuntosMapa() {
  std::vector<const char*> r;
  for (const auto& v : VariantesPuntos()) r.push_back(v.szNombre);
  return r;
}

bool ventanas::EligeVariantePuntosMapa(const char* szNombre) {
  for (const auto& v : VariantesPuntos())
    if (std::string_view(v.szNombre) == szNombre) {
      g_pfAnotaPuntos = v.pfAnota;
      return true;
    }
  return false;
}

const GEGrafico* VentanaControlTerminalMapa::ImagenADibujar() {
  if (!m_pGrafico) return nullptr;
  if (!m_pCache) m_pCache.reset(new (std::nothrow) Cache);
  if (!m_pCache) return m_pGrafico;
  Cache& c = *m_pCache;
  GEPaleta* pPaleta = m_pGrafico->m_pPaleta;
  const uint16_t* fila = pPaleta && m_pGrafico->UsaPaleta() ? pPaleta->GetFilaDibujo(0) : nullptr;
  const size_t n = fila ? pPaleta->GetNumColores() : 0;
  const bool bVigente = c.pFuente == m_pGrafico && c.pPixeles == m_pGrafico->m_pPixeles &&
                        c.uAncho == m_pGrafico->m_uAncho && c.uAlto == m_pGrafico->m_uAlto &&
                        c.paleta.size() == n && std::equal(fila, fila + n, c.paleta.begin());
  if (!bVigente) {
    c.pFuente = m_pGrafico;
    c.pPixeles = m_pGrafico->m_pPixeles;
    c.uAncho = m_pGrafico->m_uAncho;
    c.uAlto = m_pGrafico->m_uAlto;
    c.paleta.assign(fila, fila + n);
    c.bOpaca = GEContextoGrafico::CopiaOpaca16(m_pGrafico, 0, nullptr, c.copia);
  }
  return c.bOpaca ? &c.copia : m_pGrafico;
}

void VentanaControlTerminalMapa::DibujaPuntos(GEContextoGrafico& sub, const int32_t o[2]) {
  const TServiciosMiniMapa& s = g_ServiciosMiniMapa;
  if (!s.fnHayMundo || !s.fnHayMundo() || !s.fnRecorreBichos) return;
  if (sub.GetAncho() <= 0 || sub.GetAlto() <= 0) return;
  BloqueoSuperficie bloqueo(sub.GetSuperficie());
  const TInfoSuperficie* info = bloqueo.Info();
  if (!info) return;
  const bool bParpadeo = s.fnFlagsJuego && (s.fnFlagsJuego() & kBitParpadeo);
  const uint8_t g = s_nParpadeo;
  TDibujoPuntos d{&m_tTransformacion,
                  o[0],
                  o[1],
                  m_nEscenarioExterior,
                  {sub.RGBToPixel(0, 0, 255), sub.RGBToPixel(255, 0, 0), sub.RGBToPixel(255, 0, 255),
                   sub.RGBToPixel(0, 255, 0), sub.RGBToPixel(g, g, g), sub.RGBToPixel(0, 0, 255),
                   sub.RGBToPixel(255, 0, 0), sub.RGBToPixel(0, 255, 0)},
                  {-1, 0, 1, 2, 3, int8_t(bParpadeo ? COLOR_GRIS : -1), COLOR_BANDO, -1},
                  info->pixels + ptrdiff_t{sub.GetOrigenY()} * info->pitch + ptrdiff_t{sub.GetOrigenX()} * 2,
                  info->pitch,
                  sub.GetAncho(),
                  sub.GetAlto()};
  s.fnRecorreBichos(g_pfAnotaPuntos, &d);
}

void VentanaControlTerminalMapa::Draw(GEContextoGrafico& ctx) {
  if (!Visible()) return;
  {
    GEContextoGrafico sub;
    int32_t o[2];
    PreparaContexto(sub, ctx, o);
    MedidaPerfil perfil("Interfaz");
    if (const GEGrafico* g = ImagenADibujar()) sub.DibujaGrafico(o[0], o[1], g, 0, nullptr, MODO_COPIA, 32, nullptr, 0);
    const TServiciosMiniMapa& s = g_ServiciosMiniMapa;
    float c[2], t[2];
    if (s.fnCentroYTamActivo && s.fnCentroYTamActivo(c, t)) {
      int32_t p[2], q[2];
      m_tTransformacion.AMapa(c[0], c[1], p);
      m_tTransformacion.AMapaSinOrigen(t[0], t[1], q);
      // A turned map can give a negative size: the same rectangle, counted the other way.
      const int32_t w = q[0] < 0 ? SumaSatura(0, -int64_t{q[0]}) : q[0];
      const int32_t h = q[1] < 0 ? SumaSatura(0, -int64_t{q[1]}) : q[1];
      const TRect r{SumaSatura(SumaSatura(p[0], o[0]), -int64_t{w / 2}),
                    SumaSatura(SumaSatura(p[1], o[1]), -int64_t{h / 2}), w, h};
      sub.Rectangulo(r, sub.RGBToPixel(0, 0, 255), MODO_COPIA);
    }
    DibujaPuntos(sub, o);
    s_nParpadeo = uint8_t(s_nParpadeo + 30);
  }
  DibujaContorno(ctx);
  Ventana::Draw(ctx);
}

void VentanaControlTerminalMapa::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  VentanaControlTerminal::EventoRaton(iOrigen, e);
  if (e.iTipo != EVI_MOUSEMOVE || !(m_uFlags & FL_PULSADO) || iOrigen != 0 || !Contiene(e.a, e.b)) return;
  const TServiciosMiniMapa& s = g_ServiciosMiniMapa;
  float w[3];
  m_tTransformacion.AMundo(SumaSatura(e.a, -int64_t{m_rRect.x}), SumaSatura(e.b, -int64_t{m_rRect.y}), w);
  float fAltura = 0.0f;
  if (s.fnAlturaSuelo && s.fnAlturaSuelo(w[0], w[1], kAlturaBusqueda, fAltura)) w[2] = fAltura;
  if (s.fnCentraEnEscenario) s.fnCentraEnEscenario(w, 0);
}
