// Particle effects and emitters: births, ticks, preparation and square drawing.
#include "EngineGrafico/Efecto.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "EngineGrafico/AleatorioEfectos.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/FuenteMascara.h"
#include "EngineGrafico/Pixel565.h"
#include "EngineGrafico/Superficie.h"

namespace {

constexpr uint8_t CODIGO_OCULTO = 2;
constexpr int32_t ERROR_SIN_SUPERFICIE = 10;

// Inside the int32 range a plain conversion is the same truncation toward zero; NaN and values
// out of range go to the checked one, which clamps them.
inline int32_t Trunca(float v) { return v > -2147483520.0f && v < 2147483520.0f ? int32_t(v) : TruncaPixel(v); }

// Trunca of four values at once: the packed conversion gives the lowest integer for anything out
// of range (and NaN), and then the four go through Trunca one by one.
inline void TruncaCuatro(float a, float b, float c, float d, int32_t out[4]) {
#if defined(__SSE2__)
  const __m128i t = _mm_cvttps_epi32(_mm_setr_ps(a, b, c, d));
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(t, _mm_set1_epi32(INT32_MIN))) == 0) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), t);
    return;
  }
#endif
  out[0] = Trunca(a), out[1] = Trunca(b), out[2] = Trunca(c), out[3] = Trunca(d);
}

// Life fraction l / L with a lifetime that may have been left at 0 by a careless definition.
int32_t Vida(const GEDefParticula& d) { return d.iVida > 0 ? d.iVida : 1; }

// Additive blend with each channel saturated. Both pixels spread to (green << 16 | red, blue),
// where every channel's carry lands on a free bit; a carry turns into that channel's full mask.
inline uint32_t Expande565(uint32_t p) { return (p | p << 16) & 0x07E0F81Fu; }
inline uint16_t SumaCanales565(uint32_t d, uint32_t c) {
  const uint32_t e = Expande565(d) + Expande565(c);
  const uint32_t rb = e & 0x00010020u, g = e & 0x08000000u;
  const uint32_t s = (e | (rb - (rb >> 5)) | (g - (g >> 6))) & 0x07E0F81Fu;
  return static_cast<uint16_t>(s | s >> 16);
}

// Two neighbouring pixels spread into one 64-bit word, each as Expande565 in its own 32 bits, and
// packed back. Neither blend below carries out of a pixel's 32 bits, so two pixels go at once.
constexpr uint64_t kMascaraPar565 = 0x07E0F81F07E0F81Full;
inline uint64_t ExpandePar565(uint32_t par) {
  const uint64_t v = (par & 0xFFFFu) | uint64_t(par >> 16) << 32;
  return (v | v << 16) & kMascaraPar565;
}
inline uint32_t JuntaPar565(uint64_t s) {
  const uint64_t t = s | s >> 16;
  return uint32_t(t & 0xFFFFu) | (uint32_t(t >> 16) & 0xFFFF0000u);
}
inline uint32_t SumaCanalesPar565(uint32_t d, uint64_t colorExpandido) {
  const uint64_t e = ExpandePar565(d) + colorExpandido;
  const uint64_t rb = e & 0x0001002000010020ull, g = e & 0x0800000008000000ull;
  return JuntaPar565((e | (rb - (rb >> 5)) | (g - (g >> 6))) & kMascaraPar565);
}
// MezclaAlfa565 of two pixels: each field's two products stay below the next field.
inline uint32_t MezclaAlfaPar565(uint32_t d, uint64_t colorPorAlfa, uint32_t na) {
  return JuntaPar565(((colorPorAlfa + ExpandePar565(d) * na) >> 5) & kMascaraPar565);
}

#if defined(__SSE2__)
// SumaCanalesPar565 of two pixel pairs (a and b) at once, each pixel in a 32-bit lane.
inline void SumaCuadro565(uint16_t* a, uint16_t* b, uint64_t colorExpandido) {
  uint32_t wa, wb;
  std::memcpy(&wa, a, 4);
  std::memcpy(&wb, b, 4);
  const __m128i x = _mm_unpacklo_epi16(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int32_t(wa)), _mm_cvtsi32_si128(int32_t(wb))),
                                       _mm_setzero_si128());
  const __m128i m = _mm_set1_epi32(0x07E0F81F);
  const __m128i c = _mm_set1_epi64x(int64_t(colorExpandido));
  const __m128i e = _mm_add_epi32(_mm_and_si128(_mm_or_si128(x, _mm_slli_epi32(x, 16)), m), c);
  const __m128i rb = _mm_and_si128(e, _mm_set1_epi32(0x00010020)), g = _mm_and_si128(e, _mm_set1_epi32(0x08000000));
  const __m128i s = _mm_and_si128(
      _mm_or_si128(e, _mm_or_si128(_mm_sub_epi32(rb, _mm_srli_epi32(rb, 5)), _mm_sub_epi32(g, _mm_srli_epi32(g, 6)))), m);
  // The low words of the four lanes: lanes 0, 1 into the first dword, lanes 2, 3 into the third.
  const __m128i t = _mm_or_si128(s, _mm_srli_epi32(s, 16));
  const __m128i p = _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, _MM_SHUFFLE(3, 3, 2, 0)), _MM_SHUFFLE(3, 3, 2, 0));
  wa = uint32_t(_mm_cvtsi128_si32(p));
  wb = uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(p, 8)));
  std::memcpy(a, &wa, 4);
  std::memcpy(b, &wb, 4);
}
#endif

uint16_t* Fila(uint8_t* pPixeles, int32_t iPitch, int32_t y) {
  return reinterpret_cast<uint16_t*>(pPixeles + std::ptrdiff_t(y) * iPitch);
}

// A blended row: pixel pairs through the two-pixel form, an odd last pixel alone.
template <typename Par, typename Uno>
inline void MezclaFila(uint16_t* d, int32_t n, Par par, Uno uno) {
  int32_t k = 0;
  for (; k + 2 <= n; k += 2) {
    uint32_t w;
    std::memcpy(&w, d + k, 4);
    w = par(w);
    std::memcpy(d + k, &w, 4);
  }
  if (k < n) d[k] = uno(d[k]);
}

// A blended square (x1 > x0, y1 > y0): additive or alpha. Out of line, so that the drawing loop
// around the solid squares stays small.
[[gnu::noinline]] void RellenaMezcla(uint8_t* pPixeles, int32_t iPitch, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                                     uint16_t color, uint8_t uFlags, int32_t iAlfa) {
  const int32_t n = x1 - x0;
  if (uFlags & GEDefParticula::ADITIVA) {
    const uint64_t ce = ExpandePar565(uint32_t(color) * 0x10001u);
    int32_t y = y0;
#if defined(__SSE2__)
    // Squares two pixels wide (the common particle) two rows at a time: four pixels per step.
    if (n == 2)
      for (; y + 2 <= y1; y += 2) SumaCuadro565(Fila(pPixeles, iPitch, y) + x0, Fila(pPixeles, iPitch, y + 1) + x0, ce);
#endif
    for (; y < y1; ++y)
      MezclaFila(
          Fila(pPixeles, iPitch, y) + x0, n, [ce](uint32_t w) { return SumaCanalesPar565(w, ce); },
          [color](uint16_t p) { return SumaCanales565(p, color); });
  } else if (uFlags & GEDefParticula::ALFA) {
    const uint32_t a = uint32_t(std::clamp(iAlfa, 0, 32));
    const uint64_t ca = ExpandePar565(uint32_t(color) * 0x10001u) * a;
    for (int32_t y = y0; y < y1; ++y)
      MezclaFila(
          Fila(pPixeles, iPitch, y) + x0, n, [ca, a](uint32_t w) { return MezclaAlfaPar565(w, ca, 32u - a); },
          [color, a](uint16_t p) { return MezclaAlfa565(p, color, a); });
  }
}

// One particle's square (x1 > x0, y1 > y0). Solid rows of one and two pixels have their own
// stores, two pixels in one 32-bit word.
inline void Rellena(uint8_t* pPixeles, int32_t iPitch, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                    uint16_t color, uint8_t uFlags, int32_t iAlfa) {
  const int32_t n = x1 - x0;
  if (uFlags & (GEDefParticula::ADITIVA | GEDefParticula::ALFA)) {
    RellenaMezcla(pPixeles, iPitch, x0, y0, x1, y1, color, uFlags, iAlfa);
  } else if (n == 1) {
    for (int32_t y = y0; y < y1; ++y) Fila(pPixeles, iPitch, y)[x0] = color;
  } else if (n == 2) {
    const uint32_t par = uint32_t(color) * 0x10001u;
    for (int32_t y = y0; y < y1; ++y) std::memcpy(Fila(pPixeles, iPitch, y) + x0, &par, 4);
  } else {
    for (int32_t y = y0; y < y1; ++y) {
      uint16_t* d = Fila(pPixeles, iPitch, y) + x0;
      std::fill(d, d + n, color);
    }
  }
}

}  // namespace

// ---- Particles ----

void GEParticula::Nace(const GEDefParticula* pDef) {
  m_pDef = pDef;
  m_vVelocidad = TVector3{0, 0, 0};
  m_iVida = pDef->iVida;
  m_fTam = 1.0f;
  m_iUsuario = pDef->iUsuario;
  m_uFlags = 0;
}

void GEParticula::Actualiza() {
  const GEDefParticula& d = *m_pDef;
  TVector3& v = m_vVelocidad;
  v.x = (v.x + d.vAceleracion.x) * d.vRozamiento.x;
  v.y = (v.y + d.vAceleracion.y) * d.vRozamiento.y;
  v.z = (v.z + d.vAceleracion.z) * d.vRozamiento.z;
  TVector3& p = m_vPosicion;
  p.x += v.x, p.y += v.y, p.z += v.z;
  bool muere = false;
  for (uint32_t i = 0; i < d.uNumPlanos && d.pPlanos; ++i) {
    const GEPlanoParticula& pl = d.pPlanos[i];
    const TVector3& n = pl.vNormal;
    const float e = n.x * p.x + n.y * p.y + n.z * p.z + pl.fDistancia;
    if (e > 0) continue;
    if (pl.uFlags & GEPlanoParticula::MATA) muere = true;
    if (pl.uFlags & GEPlanoParticula::REBOTA) {
      p.x -= 2 * e * n.x, p.y -= 2 * e * n.y, p.z -= 2 * e * n.z;
      const float k = (v.x * n.x + v.y * n.y + v.z * n.z) * (1 + pl.fRestitucion);
      v.x -= k * n.x, v.y -= k * n.y, v.z -= k * n.z;
    }
  }
  if (--m_iVida <= 0 || muere) m_uFlags &= ~VIVA;
}

void TRectCrece::Anade(float x, float y) {
  fMinX = std::min(fMinX, float(SueloPixel(x)));
  fMinY = std::min(fMinY, float(SueloPixel(y)));
  fMaxX = std::max(fMaxX, float(TechoPixel(x)));
  fMaxY = std::max(fMaxY, float(TechoPixel(y)));
}

TRectVista TRectCrece::Rect() const {
  const int32_t x = int32_t(fMinX), y = int32_t(fMinY);
  return TRectVista{x, y, int32_t(fMaxX) - x, int32_t(fMaxY) - y};
}

// ---- Emitters ----

bool GEEmisor::SetDefinicion(GEDefEmisor* pDef) {
  Libera();
  m_pDef = pDef;
  m_iCuenta = 0;
  m_bActivo = 0;
  if (!pDef || pDef->uNum == 0) return pDef != nullptr;
  m_pParticulas = new (std::nothrow) GEParticula[pDef->uNum];
  if (!m_pParticulas) return false;
  m_uNumParticulas = pDef->uNum;
  return true;
}

void GEEmisor::Libera() {
  delete[] m_pParticulas;
  m_pParticulas = nullptr;
  m_uNumParticulas = 0;
  m_pDef = nullptr;
}

void GEEmisor::Vacia() {
  for (uint32_t i = 0; i < m_uNumParticulas; ++i) m_pParticulas[i].m_uFlags &= ~GEParticula::VIVA;
}

uint32_t GEEmisor::CuentaVivas() const {
  uint32_t n = 0;
  for (uint32_t i = 0; i < m_uNumParticulas; ++i) n += m_pParticulas[i].EstaViva() ? 1 : 0;
  return n;
}

void GEEmisor::Emite(uint32_t n) {
  if (m_iCuenta > 0) --m_iCuenta;
  if (!m_pDef) return;
  const GEDefEmisor& d = *m_pDef;
  uint32_t nacidas = 0;
  for (uint32_t i = 0; i < m_uNumParticulas && nacidas < n && m_iCuenta == 0; ++i) {
    GEParticula& p = m_pParticulas[i];
    if (p.EstaViva()) continue;
    p.Nace(&d.Particula);
    p.m_uFlags |= GEParticula::VIVA;
    ++nacidas;
    float ox = 0, oy = 0;
    if (d.uRadio > 0) {
      const float angulo = float(AleatorioEfectos() % 100) * 0.01f * 6.2831855f;
      const float dist = float(uint32_t(AleatorioEfectos()) % d.uRadio);
      ox = dist * std::cos(angulo);
      oy = dist * std::sin(angulo);
    }
    p.m_vVelocidad.x += float(AleatorioEfectos() % 101 - 50) * d.vDispersion.x * 0.01f + d.vVelocidad.x;
    p.m_vVelocidad.y += float(AleatorioEfectos() % 101 - 50) * d.vDispersion.y * 0.01f + d.vVelocidad.y;
    p.m_vVelocidad.z += float(AleatorioEfectos() % 101 - 50) * d.vDispersion.z * 0.01f + d.vVelocidad.z;
    p.m_vPosicion = TVector3{d.vPosicion.x + ox, d.vPosicion.y + oy, d.vPosicion.z};
  }
  if (nacidas == 0 && m_iCuenta == 0) m_iCuenta = d.iRecarga;
}

void GEEmisor::Actualiza() {
  if (m_bActivo && m_pDef) Emite(m_pDef->uNacimientos);
  for (uint32_t i = 0; i < m_uNumParticulas; ++i)
    if (m_pParticulas[i].EstaViva()) m_pParticulas[i].Actualiza();
}

void GEEmisor::Prepara(int32_t iVista, const TRegistroVisor& visor, TRectCrece& rect) {
  if (!visor.pCamara || iVista < 0 || iVista >= GEVisual::NUM_VISTAS) return;
  for (uint32_t i = 0; i < m_uNumParticulas; ++i) {
    GEParticula& p = m_pParticulas[i];
    if (!p.EstaViva()) continue;
    const TPunto2F s = visor.pCamara->MundoAPantalla(p.m_vPosicion);
    p.m_aPantalla[iVista] = s;
    rect.Anade(s.x, s.y);
    const GEDefParticula& d = *p.m_pDef;
    const int32_t L = Vida(d), l = p.m_iVida;
    auto canal = [&](int32_t nace, int32_t muere) { return (muere - (muere - nace) * l / L) & 0xFF; };
    if (d.uFlags & GEDefParticula::INTERPOLA_COLOR) {
      const uint32_t r = uint32_t(canal(d.aColorNace[0], d.aColorMuere[0]));
      const uint32_t g = uint32_t(canal(d.aColorNace[1], d.aColorMuere[1]));
      const uint32_t b = uint32_t(canal(d.aColorNace[2], d.aColorMuere[2]));
      p.m_uColor = (r & 0xF8u) << 8 | (g & 0xFCu) << 3 | b >> 3;
    }
    if (d.uFlags & GEDefParticula::ALFA) p.m_iAlfa = d.uAlfaMuere - (d.uAlfaMuere - d.uAlfaNace) * l / L;
    p.m_fTam = d.fTamMuere - (d.fTamMuere - d.fTamNace) * float(l) / float(L);
    const GERampaColor* rampa = m_pDef ? m_pDef->pRampa : nullptr;
    if ((d.uFlags & GEDefParticula::COLOR_RAMPA) && rampa && rampa->uNumColores > 0 && rampa->pColores) {
      const uint32_t edad = uint32_t(L - l);
      uint32_t t = d.uCicloRampa ? edad % d.uCicloRampa : (rampa->uNumColores - 1) * edad / uint32_t(L);
      if (d.pIndicesRampa) t = d.pIndicesRampa[t];
      p.m_uColor = rampa->pColores[std::min(t, rampa->uNumColores - 1)];
    }
  }
}

namespace {

// What every square of one draw shares, read once into locals: a pixel store may alias anything
// read through a reference, which would reload each of them for every particle.
struct TDibujoCuadros {
  float zoom, x, y;
  int32_t origenX, origenY, x0, y0, xMax, yMax;
  uint8_t* pixeles;
  int32_t pitch;
};

// Half the side of a particle's square on screen: half a pixel at least (a NaN side too).
inline float MitadLado(float zoom, float fTam) {
  const float lado = zoom * fTam;
  return lado >= 1 ? lado / 2 : 0.5f;
}

// One particle's square edge by edge, for any value (out of range and NaN included).
[[gnu::noinline]] void DibujaCuadroEscalar(const GEParticula& p, TPunto2F s, const TDibujoCuadros& c) {
  const float mitad = MitadLado(c.zoom, p.m_fTam);
  const float vx = c.zoom * (s.x - c.x), vy = c.zoom * (s.y - c.y);
  int32_t l[4];
  TruncaCuatro(vx - mitad, vx + mitad, vy - mitad, vy + mitad, l);
  const int32_t x0 = std::max(c.origenX + l[0], c.x0);
  const int32_t x1 = std::min(c.origenX + l[1], c.xMax);
  const int32_t y0 = std::max(c.origenY + l[2], c.y0);
  const int32_t y1 = std::min(c.origenY + l[3], c.yMax);
  if (y1 <= y0 || x1 <= x0) return;
  Rellena(c.pixeles, c.pitch, x0, y0, x1, y1, uint16_t(p.m_uColor), p.m_pDef->uFlags, p.m_iAlfa);
}

// Whether the hidden-code mask covers the particle's centre.
inline bool Oculta(TPunto2F s, const TRectVista& rect, GEFuenteMascara* pMascara) {
  uint8_t codigo[GEFuenteMascara::TAM_BUFFER_FILA];
  codigo[0] = 0;
  const int32_t fila = Trunca(s.y - float(rect.y)), col = Trunca(s.x - float(rect.x));
  return pMascara->DibujaFila(fila, col, 1, codigo, 0) == 0 && codigo[0] == CODIGO_OCULTO;
}

#if defined(__SSE2__)
// A square's four edges (left, right, top, bottom) go through one vector. The clip is applied to
// the float edges before truncation: truncation is monotone and every clip edge, relative to the
// origin, is an integer a float holds exactly, so the clamp commutes with it. Edges at 2^30 or
// beyond (and NaN) leave this path, which keeps every sum far from overflow.
constexpr float kLimiteRapido = 1073741824.0f;
constexpr int32_t kLimiteRecorte = 1 << 24;

struct TCuadrosSSE {
  __m128 zoom, centro, signos, minimo, maximo;
  __m128i origen;
};

// False when a clip edge or the origin is too large for the float clamp to be exact.
bool PreparaSSE(const TDibujoCuadros& c, TCuadrosSSE& k) {
  const int64_t bordes[] = {c.origenX, c.origenY, int64_t(c.x0) - c.origenX, int64_t(c.xMax) - c.origenX,
                            int64_t(c.y0) - c.origenY, int64_t(c.yMax) - c.origenY};
  for (const int64_t b : bordes)
    if (b <= -kLimiteRecorte || b >= kLimiteRecorte) return false;
  constexpr float inf = std::numeric_limits<float>::infinity();
  k.zoom = _mm_set1_ps(c.zoom);
  k.centro = _mm_setr_ps(c.x, c.y, 0, 0);
  k.signos = _mm_setr_ps(-0.0f, 0.0f, -0.0f, 0.0f);
  k.minimo = _mm_setr_ps(float(bordes[2]), -inf, float(bordes[4]), -inf);
  k.maximo = _mm_setr_ps(inf, float(bordes[3]), inf, float(bordes[5]));
  k.origen = _mm_setr_epi32(c.origenX, c.origenX, c.origenY, c.origenY);
  return true;
}

// A particle's square in surface pixels after the clip: lanes (x0, x1, y0, y1), and its extent
// in lanes 0 and 2 (x1 - x0, y1 - y0). Every lane stays below 2^30 in magnitude, so the
// differences cannot overflow. False when an edge leaves the fast range.
struct TBordesSSE {
  __m128i bordes, lados;
};

inline bool BordesSSE(const TCuadrosSSE& k, float fTam, TPunto2F s, TBordesSSE& b) {
  // max(lado / 2, 1 / 2) as MitadLado: maxss gives its second operand for a NaN side.
  const __m128 lado = _mm_mul_ss(_mm_set_ss(fTam), k.zoom);
  const __m128 mitad = _mm_max_ss(_mm_mul_ss(lado, _mm_set_ss(0.5f)), _mm_set_ss(0.5f));
  const __m128 v = _mm_mul_ps(_mm_sub_ps(_mm_setr_ps(s.x, s.y, 0, 0), k.centro), k.zoom);
  const __m128 f = _mm_add_ps(_mm_unpacklo_ps(v, v), _mm_xor_ps(_mm_shuffle_ps(mitad, mitad, 0), k.signos));
  const __m128 dentro = _mm_cmplt_ps(_mm_andnot_ps(_mm_set1_ps(-0.0f), f), _mm_set1_ps(kLimiteRapido));
  if (_mm_movemask_ps(dentro) != 0xF) return false;
  b.bordes = _mm_add_epi32(_mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(f, k.minimo), k.maximo)), k.origen);
  b.lados = _mm_sub_epi32(_mm_shuffle_epi32(b.bordes, _MM_SHUFFLE(2, 3, 0, 1)), b.bordes);
  return true;
}

// Whether the extents of lanes 0 and 2 are both n.
inline bool LadosSon(__m128i lados, int32_t n) {
  return (_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(lados, _mm_set1_epi32(n)))) & 0x5) == 0x5;
}
inline bool Lleno(__m128i lados) {
  return (_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(lados, _mm_setzero_si128()))) & 0x5) == 0x5;
}
inline int32_t Carril(__m128i v, int i) {
  switch (i) {
    case 0: return _mm_cvtsi128_si32(v);
    case 1: return _mm_cvtsi128_si32(_mm_shuffle_epi32(v, 1));
    case 2: return _mm_cvtsi128_si32(_mm_shuffle_epi32(v, 2));
    default: return _mm_cvtsi128_si32(_mm_shuffle_epi32(v, 3));
  }
}

// The particles' squares; with a mask source the hidden ones are left out. Separate loops, so
// that the common one (no mask) keeps its values in registers. kSolido: the emitter's own
// definition draws solid squares, and its particles' solid 2 x 2 squares take two 32-bit stores
// without reading the definition; a particle of another definition has its own flags read.
template <bool kMascara, bool kSolido>
void DibujaCuadrosSSE(const GEParticula* ps, uint32_t n, int32_t iVista, const TDibujoCuadros& d, const TCuadrosSSE& kd,
                      const GEDefParticula* pComun, const TRectVista& rect, GEFuenteMascara* pMascara) {
  const TDibujoCuadros c = d;
  const TCuadrosSSE k = kd;
  for (uint32_t i = 0; i < n; ++i) {
    const GEParticula& p = ps[i];
    if (!p.EstaViva()) continue;
    const TPunto2F s = p.m_aPantalla[iVista];
    if constexpr (kMascara)
      if (Oculta(s, rect, pMascara)) continue;
    TBordesSSE b;
    if (!BordesSSE(k, p.m_fTam, s, b)) {
      DibujaCuadroEscalar(p, s, c);
      continue;
    }
    if (!Lleno(b.lados)) continue;
    const int32_t x0 = Carril(b.bordes, 0), y0 = Carril(b.bordes, 2);
    if (kSolido && p.m_pDef == pComun && LadosSon(b.lados, 2)) {
      const uint32_t par = uint32_t(uint16_t(p.m_uColor)) * 0x10001u;
      uint8_t* fila = c.pixeles + std::ptrdiff_t(y0) * c.pitch + std::ptrdiff_t(x0) * 2;
      std::memcpy(fila, &par, 4);
      std::memcpy(fila + c.pitch, &par, 4);
      continue;
    }
    Rellena(c.pixeles, c.pitch, x0, y0, Carril(b.bordes, 1), Carril(b.bordes, 3), uint16_t(p.m_uColor),
            p.m_pDef->uFlags, p.m_iAlfa);
  }
}

template <bool kMascara>
void DibujaCuadrosSSE(const GEParticula* ps, uint32_t n, int32_t iVista, const TDibujoCuadros& d, const TCuadrosSSE& k,
                      const GEDefParticula* pComun, const TRectVista& rect, GEFuenteMascara* pMascara) {
  if (pComun && !(pComun->uFlags & (GEDefParticula::ADITIVA | GEDefParticula::ALFA)))
    DibujaCuadrosSSE<kMascara, true>(ps, n, iVista, d, k, pComun, rect, pMascara);
  else
    DibujaCuadrosSSE<kMascara, false>(ps, n, iVista, d, k, pComun, rect, pMascara);
}
#endif

template <bool kMascara>
void DibujaCuadros(const GEParticula* ps, uint32_t n, int32_t iVista, const TDibujoCuadros& c, const TRectVista& rect,
                   GEFuenteMascara* pMascara) {
  for (uint32_t i = 0; i < n; ++i) {
    const GEParticula& p = ps[i];
    if (!p.EstaViva()) continue;
    if constexpr (kMascara)
      if (Oculta(p.m_aPantalla[iVista], rect, pMascara)) continue;
    DibujaCuadroEscalar(p, p.m_aPantalla[iVista], c);
  }
}

}  // namespace

void GEEmisor::Dibuja(int32_t iVista, const TParametrosVista& vista, const TInfoSuperficie& sup, const TRect& recorte,
                      const TPunto& origen, const TRectVista& rect, GEFuenteMascara* pMascara) {
  if (iVista < 0 || iVista >= GEVisual::NUM_VISTAS) return;
  const TDibujoCuadros d{vista.zoom, vista.x,  vista.y,  origen.x,   origen.y,  recorte.x,
                         recorte.y,  recorte.x + recorte.ancho, recorte.y + recorte.alto, sup.pixels, sup.pitch};
  const bool conMascara = pMascara && pMascara->TieneMascaras();
#if defined(__SSE2__)
  if (TCuadrosSSE k; PreparaSSE(d, k)) {
    const GEDefParticula* pComun = m_pDef ? &m_pDef->Particula : nullptr;
    if (conMascara)
      DibujaCuadrosSSE<true>(m_pParticulas, m_uNumParticulas, iVista, d, k, pComun, rect, pMascara);
    else
      DibujaCuadrosSSE<false>(m_pParticulas, m_uNumParticulas, iVista, d, k, pComun, rect, nullptr);
    return;
  }
#endif
  if (conMascara)
    DibujaCuadros<true>(m_pParticulas, m_uNumParticulas, iVista, d, rect, pMascara);
  else
    DibujaCuadros<false>(m_pParticulas, m_uNumParticulas, iVista, d, rect, nullptr);
}

void RellenaCuadrado565(uint8_t* pPixeles, int32_t iPitch, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                        uint16_t color, uint8_t uFlags, int32_t iAlfa) {
  Rellena(pPixeles, iPitch, x0, y0, x1, y1, color, uFlags, iAlfa);
}

// ---- Effects ----

int32_t GEEfecto::Crea(uint32_t n) {
  Libera();
  m_iFlags = FINALIZADO;
  if (n == 0) return 0;
  m_pEmisores = new (std::nothrow) GEEmisor[n];
  if (!m_pEmisores) return 1;
  m_uNumEmisores = n;
  return 0;
}

void GEEfecto::SetEmisor(uint32_t i, GEDefEmisor* pDef) {
  if (i < m_uNumEmisores) m_pEmisores[i].SetDefinicion(pDef);
}

void GEEfecto::Libera() {
  delete[] m_pEmisores;
  m_pEmisores = nullptr;
  m_uNumEmisores = 0;
}

uint32_t GEEfecto::CuentaVivas() const {
  uint32_t n = 0;
  for (uint32_t i = 0; i < m_uNumEmisores; ++i) n += m_pEmisores[i].CuentaVivas();
  return n;
}

void GEEfecto::Actualiza() {
  for (uint32_t i = 0; i < m_uNumEmisores; ++i) m_pEmisores[i].Actualiza();
  // Without emitters (a failed Crea, a preset that builds none) there is nothing to wait for.
  if (m_uNumEmisores > 0 && (m_iFlags & ACTIVO) && !(m_iFlags & (TERMINA_ACTIVO | TERMINA_ACTIVO2))) {
    m_iFlags &= ~FINALIZADO;
    return;
  }
  if (CuentaVivas() > 0) {
    m_iFlags &= ~FINALIZADO;
    return;
  }
  m_iFlags = (m_iFlags & ~ACTIVO) | FINALIZADO;
  for (uint32_t i = 0; i < m_uNumEmisores; ++i) {
    m_pEmisores[i].m_bActivo = 0;
    m_pEmisores[i].Vacia();
  }
}

uint32_t GEEfecto::Activa() {
  m_iFlags = (m_iFlags & ~(ACTIVO | FINALIZADO)) | ACTIVO;
  for (uint32_t i = 0; i < m_uNumEmisores; ++i) m_pEmisores[i].m_bActivo = 1;
  return m_uNumEmisores;
}

uint32_t GEEfecto::Desactiva() {
  m_iFlags &= ~ACTIVO;
  for (uint32_t i = 0; i < m_uNumEmisores; ++i) m_pEmisores[i].m_bActivo = 0;
  return m_uNumEmisores;
}

void GEEfecto::Termina() {
  m_iFlags = (m_iFlags & ~ACTIVO) | FINALIZADO;
  for (uint32_t i = 0; i < m_uNumEmisores; ++i) {
    m_pEmisores[i].m_bActivo = 0;
    m_pEmisores[i].Vacia();
  }
}

void GEEfecto::SetPosicion(const TVector3& p) {
  for (uint32_t i = 0; i < m_uNumEmisores; ++i)
    if (m_pEmisores[i].m_pDef) m_pEmisores[i].m_pDef->vPosicion = p;
}

void GEEfecto::SetVelocidad(const TVector3& v) {
  for (uint32_t i = 0; i < m_uNumEmisores; ++i)
    if (m_pEmisores[i].m_pDef) m_pEmisores[i].m_pDef->vVelocidad = v;
}

void GEEfecto::SetPlanos(uint32_t n, const GEPlanoParticula* pPlanos) {
  for (uint32_t i = 0; i < m_uNumEmisores; ++i)
    if (GEDefEmisor* d = m_pEmisores[i].m_pDef) {
      d->Particula.uNumPlanos = n;
      d->Particula.pPlanos = pPlanos;
    }
}

void GEEfecto::PreparaBase(int32_t iVista, const TRegistroVisor& visor, TRectVista& rect) {
  TRectCrece r;
  for (uint32_t i = 0; i < m_uNumEmisores; ++i) m_pEmisores[i].Prepara(iVista, visor, r);
  rect = r.Rect();
}

int32_t GEEfecto::Dibuja(GEContextoGrafico* pContexto, int32_t iVista, const TParametrosVista& vista,
                         const TRectVista& rect, GEFuenteMascara* pMascara) {
  return DibujaBase(pContexto, iVista, vista, rect, pMascara);
}

int32_t GEEfecto::DibujaBase(GEContextoGrafico* pContexto, int32_t iVista, const TParametrosVista& vista,
                             const TRectVista& rect, GEFuenteMascara* pMascara) {
  if (!pContexto || !pContexto->GetSuperficie()) return ERROR_SIN_SUPERFICIE;
  const TRect enVisor{Trunca((float(rect.x) - vista.x) * vista.zoom), Trunca((float(rect.y) - vista.y) * vista.zoom),
                      Trunca(float(rect.w) * vista.zoom), Trunca(float(rect.h) * vista.zoom)};
  TRect recorte;
  TPunto salto;
  // An empty clip draws nothing further down.
  if (!pContexto->RecortaRect(recorte, salto, enVisor)) recorte = TRect{};
  GESuperficie* sup = pContexto->GetSuperficie();
  TInfoSuperficie* info = nullptr;
  if (const int e = sup->Lock(&info); e != 0) return e;
  if (!info) return ERROR_SIN_SUPERFICIE;
  // The particles are placed by their viewer position, so the viewer's pixel (0, 0) is the
  // origin whether or not the clip cut the effect's rectangle.
  const TPunto origen{pContexto->GetOrigenX(), pContexto->GetOrigenY()};
  for (uint32_t i = 0; i < m_uNumEmisores; ++i)
    m_pEmisores[i].Dibuja(iVista, vista, *info, recorte, origen, rect, pMascara);
  sup->Unlock(&info);
  return 0;
}

// ---- The visual ----

int32_t GEVisualEfecto::Init(GEEfecto* pEfecto) {
  Libera();
  if (GEVisual::Init() != 0) return 1;
  m_pEfecto = pEfecto;
  return 0;
}

void GEVisualEfecto::Libera() {
  m_pEfecto = nullptr;
  m_uFlags = 0;
}

bool GEVisualEfecto::Prepara(int32_t iVista, const TRegistroVisor& visor, const TVector3&, uint32_t,
                             const TRegistroEscala& escala) {
  if (!EstaInicializado() || !m_pEfecto || iVista < 0 || iVista >= NUM_VISTAS) return false;
  m_fEscala = escala.fEscala;
  m_fInvEscala = escala.fInversa;
  m_pEfecto->Prepara(iVista, visor, m_aRectVista[iVista]);
  m_aRectEscalado[iVista] = m_aRectVista[iVista];
  return true;
}

void GEVisualEfecto::Dibuja(GEContextoGrafico* pContexto, int32_t iVista, const TRegistroVisor&,
                            const TParametrosVista& vista, GEFuenteMascara* pMascara) {
  if (iVista < 0 || iVista >= NUM_VISTAS) return;
  if (EstaInicializado() && m_pEfecto) m_pEfecto->Dibuja(pContexto, iVista, vista, m_aRectVista[iVista], pMascara);
  m_aRectEscalado[iVista] = m_aRectVista[iVista];
}
