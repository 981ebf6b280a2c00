#pragma once
// Inside the span tables only: the textured scanline spans (linear and packed layouts, five-tap
// filter, 16-bit and 32-bit depth, mask rows) as templates that the tables instantiate once per
// draw mode and variant. The copy-mode spans of the 3D fillers take a vector part (SpansTexRapidos):
// these templates keep the per-pixel rules, the alignment pixel and the tails, and hand the middle
// of a run to it.
#include <atomic>
#include <cstdint>
#include <cstring>

#include "EngineGrafico/EstadoSpan.h"
#include "EngineGrafico/SpansGrafico_local.h"

namespace spans {

// Texture position in the linear layout: u, v in 16.16, rows of 256 bytes.
struct TexLineal {
  uint32_t u, v;
  explicit TexLineal(const GEEstadoSpan& e) : u(uint32_t(e.m_iU)), v(0) {
    // The rasterisers store u and v apart just before the call; read as one word (as the compiler
    // likes to) the load waits until both stores have left, every run.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    v = uint32_t(e.m_iV);
  }
  static uint8_t Texel(const GEEstadoSpan& e, uint32_t u, uint32_t v) {
    // (v >> 8) keeps the row in bits 8..15: the row times 256.
    const uint32_t fila = uint32_t(int32_t(v) >> 8) & (e.m_uMascaraV >> 8);
    return e.m_pTexels[fila + ((u >> 16) & e.m_uMascaraU)];
  }
  uint16_t Color(const GEEstadoSpan& e) const { return e.m_pPaleta[Texel(e, u, v)]; }
  void Paso(const GEEstadoSpan& e) { u += uint32_t(e.m_iDU), v += uint32_t(e.m_iDV); }
  void PasoDoble(const GEEstadoSpan& e) { u += uint32_t(e.m_iDU2), v += uint32_t(e.m_iDV2); }
  // The colour one step ahead, without moving.
  uint16_t ColorSiguiente(const GEEstadoSpan& e) const {
    return e.m_pPaleta[Texel(e, u + uint32_t(e.m_iDU), v + uint32_t(e.m_iDV))];
  }
  // The four filter neighbours: −x, +x, −y, +y.
  void Vecinos(const GEEstadoSpan& e, uint16_t (&c)[4]) const {
    const uint32_t fx = uint32_t(e.m_iFiltroUX), gx = uint32_t(e.m_iFiltroVX);
    const uint32_t fy = uint32_t(e.m_iFiltroUY), gy = uint32_t(e.m_iFiltroVY);
    c[0] = e.m_pPaleta[Texel(e, u - fx, v - gx)];
    c[1] = e.m_pPaleta[Texel(e, u + fx, v + gx)];
    c[2] = e.m_pPaleta[Texel(e, u - fy, v - gy)];
    c[3] = e.m_pPaleta[Texel(e, u + fy, v + gy)];
  }
  void Guarda(GEEstadoSpan& e) const { e.m_iU = int32_t(u), e.m_iV = int32_t(v); }
  // k single steps, or k double steps, at once.
  void Avanza(const GEEstadoSpan& e, uint32_t k) { u += k * uint32_t(e.m_iDU), v += k * uint32_t(e.m_iDV); }
  void AvanzaDoble(const GEEstadoSpan& e, uint32_t k) { u += k * uint32_t(e.m_iDU2), v += k * uint32_t(e.m_iDV2); }
};

// The packed layout read as plain numbers: a position or a step without its gap bits is a
// fixed-point value (14 fraction bits, then the integer), and one packed addition and mask adds
// such values modulo the texture size. Gap bits: u 14-17; v 14 and 18-25.
constexpr uint32_t kHuecoU = 0x3C000u, kHuecoV = 0x3FC4000u;
inline uint32_t NumeroU(uint32_t p) { return (p & 0x3FFFu) | ((p >> 4) & 0x3FC000u); }
inline uint32_t EmpaquetadoU(uint32_t x) { return (x & 0x3FFFu) | ((x << 4) & 0x3FC0000u); }
inline uint32_t NumeroV(uint32_t p) { return (p & 0x3FFFu) | ((p >> 1) & 0x1C000u) | ((p >> 9) & 0x3E0000u); }
inline uint32_t EmpaquetadoV(uint32_t x) {
  return (x & 0x3FFFu) | ((x << 1) & 0x38000u) | ((x << 9) & 0x7C000000u);
}

// Texture position in the packed layout: one addition and one mask per coordinate step.
struct TexEmpaquetada {
  uint32_t u, v;
  explicit TexEmpaquetada(const GEEstadoSpan& e) : u(EmpaquetaU(e.m_iU, e.m_uMascaraUEmp)), v(0) {
    std::atomic_signal_fence(std::memory_order_seq_cst);  // as in TexLineal
    v = EmpaquetaV(e.m_iV, e.m_uMascaraVEmp);
  }
  static uint8_t Texel(const GEEstadoSpan& e, uint32_t u, uint32_t v) { return e.m_pTexels[(u + v) >> 15]; }
  uint16_t Color(const GEEstadoSpan& e) const { return e.m_pPaleta[Texel(e, u, v)]; }
  void Paso(const GEEstadoSpan& e) {
    u = (u + e.m_uDUEmp) & e.m_uMascaraUEmp, v = (v + e.m_uDVEmp) & e.m_uMascaraVEmp;
  }
  void PasoDoble(const GEEstadoSpan& e) {
    u = (u + e.m_uDU2Emp) & e.m_uMascaraUEmp, v = (v + e.m_uDV2Emp) & e.m_uMascaraVEmp;
  }
  uint16_t ColorSiguiente(const GEEstadoSpan& e) const {
    return e.m_pPaleta[Texel(e, (u + e.m_uDUEmp) & e.m_uMascaraUEmp, (v + e.m_uDVEmp) & e.m_uMascaraVEmp)];
  }
  void Vecinos(const GEEstadoSpan& e, uint16_t (&c)[4]) const {
    const uint32_t* f = e.m_aFiltroEmp;  // −y, +y, −x, +x
    const auto en = [&](int k) {
      return e.m_pPaleta[Texel(e, (u + f[2 * k]) & e.m_uMascaraUEmp, (v + f[2 * k + 1]) & e.m_uMascaraVEmp)];
    };
    c[0] = en(2), c[1] = en(3), c[2] = en(0), c[3] = en(1);
  }
  void Guarda(GEEstadoSpan& e) const { e.m_iU = int32_t(u), e.m_iV = int32_t(v); }
  // k single steps, or k double steps, at once: k times the step, added as a number.
  void Avanza(const GEEstadoSpan& e, uint32_t k) { SumaNumeros(k * NumeroU(e.m_uDUEmp), k * NumeroV(e.m_uDVEmp), e); }
  void AvanzaDoble(const GEEstadoSpan& e, uint32_t k) {
    SumaNumeros(k * NumeroU(e.m_uDU2Emp), k * NumeroV(e.m_uDV2Emp), e);
  }
  void SumaNumeros(uint32_t nu, uint32_t nv, const GEEstadoSpan& e) {
    u = (u + (EmpaquetadoU(nu) | kHuecoU)) & e.m_uMascaraUEmp;
    v = (v + (EmpaquetadoV(nv) | kHuecoV)) & e.m_uMascaraVEmp;
  }
};

// Five-tap filter: the centre weighs one half, each neighbour one eighth (channels floored).
// The neighbours are summed with green moved to the high half, so that every channel has room
// for the carries of four values.
inline uint32_t Expande565(uint32_t c) { return (c | (c << 16)) & 0x07E0F81Fu; }

// The centre is added in the same spread form: a channel's sum of two fits below the next
// channel's bits, so one shift halves all three.
inline uint16_t FiltroCincoTomas(uint16_t centro, const uint16_t (&c)[4]) {
  const uint32_t s = ((Expande565(c[0]) + Expande565(c[1]) + Expande565(c[2]) + Expande565(c[3])) >> 2) & 0x07E0F81Fu;
  const uint32_t m = ((Expande565(centro) + s) >> 1) & 0x07E0F81Fu;
  return uint16_t(m | (m >> 16));
}

template <class T, bool kFiltro>
inline uint16_t ColorTex(const GEEstadoSpan& e, const T& t) {
  if constexpr (kFiltro) {
    uint16_t c[4];
    t.Vecinos(e, c);
    return FiltroCincoTomas(t.Color(e), c);
  } else {
    return t.Color(e);
  }
}

inline uint32_t Lee32(const uint16_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline void Escribe32(uint16_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// A pair of source pixels (c0 low) onto the destination pair word, in the pair forms.
template <Op op>
inline uint32_t ParTex(uint32_t d, uint32_t c) {
  if constexpr (op == Op::Copia) return c;
  else if constexpr (op == Op::Resta) return RestaSaturada565x2(d, c);
  else if constexpr (op == Op::MediaRapida) return MediaRapida565x2(d, c);
  else return SumaSaturada565x2(d, c);
}

// The vector part of a copy-mode span: it draws the first pixels of what is left of a run (d, z, n,
// iz and the texture position t as the scalar loop holds them) exactly as that loop would, and
// answers how many it drew, having moved iz and t on as the loop would have. The depth pairs walk
// double steps (an odd last pixel leaves iz and t after the pairs); the others single steps. The
// scalar spans have none.
struct SinVector {
  template <class T, bool kZ>
  static int32_t Pares(const GEEstadoSpan&, uint16_t*, uint16_t*, int32_t, int32_t&, T&) {
    return 0;
  }
  template <class T, bool kZ>
  static int32_t Filtrados(const GEEstadoSpan&, uint16_t*, uint16_t*, int32_t, int32_t&, T&) {
    return 0;
  }
};

// Plain textured spans (no filter, no depth): an alignment pixel, pairs, a last pixel.
template <Op op, class T, class V = SinVector>
void SpanTexPares() {
  GEEstadoSpan& e = g_EstadoSpan;
  int32_t n = e.m_nPixeles;
  if (n <= 0) return;
  uint16_t* d = e.m_pDestino;
  T t(e);
  const auto uno = [&] {
    *d = Aplica<op>(*d, t.Color(e), 0);
    t.Paso(e);
    ++d, --n;
  };
  if (reinterpret_cast<uintptr_t>(d) & 3) uno();
  if constexpr (op == Op::Copia) {
    int32_t iz = 0;
    const int32_t k = V::template Pares<T, false>(e, d, nullptr, n, iz, t);
    d += k, n -= k;
  }
  for (; n >= 2; n -= 2, d += 2) {
    const uint32_t c0 = t.Color(e);
    t.Paso(e);
    const uint32_t c1 = t.Color(e);
    t.Paso(e);
    Escribe32(d, ParTex<op>(Lee32(d), c0 | (c1 << 16)));
  }
  if (n == 1) uno();
  t.Guarda(e);
  e.m_pDestino = d, e.m_nPixeles = 0;
}

// Textured spans behind the 16-bit depth buffer, with depth write, working on pairs.
template <Op op, class T, class V = SinVector>
void SpanTexParesZ() {
  GEEstadoSpan& e = g_EstadoSpan;
  int32_t n = e.m_nPixeles;
  if (n <= 0) return;
  uint16_t* d = e.m_pDestino;
  uint16_t* z = e.m_pZ;
  int32_t iz = e.m_iZ;
  T t(e);
  const auto uno = [&] {
    if (iz < int32_t(*z)) {
      *z = uint16_t(iz);
      *d = Aplica<op>(*d, t.Color(e), 0);
    }
  };
  if (reinterpret_cast<uintptr_t>(d) & 3) {
    uno();
    t.Paso(e);
    ++d, ++z, --n, iz = spans::Suma(iz, e.m_iDZ);
  }
  if constexpr (op == Op::Copia) {
    const int32_t k = V::template Pares<T, true>(e, d, z, n, iz, t);
    d += k, z += k, n -= k;
  }
  for (; n >= 2; n -= 2, d += 2, z += 2, iz = spans::Suma(iz, e.m_iDZ2)) {
    const int32_t iz2 = spans::Suma(iz, e.m_iDZ);
    if (iz < int32_t(z[0])) z[0] = uint16_t(iz), d[0] = Aplica<op>(d[0], t.Color(e), 0);
    if (iz2 < int32_t(z[1])) z[1] = uint16_t(iz2), d[1] = Aplica<op>(d[1], t.ColorSiguiente(e), 0);
    t.PasoDoble(e);
  }
  if (n == 1) uno();
  t.Guarda(e);
  e.m_pDestino = d, e.m_pZ = z, e.m_iZ = iz, e.m_nPixeles = 0;
}

// What decides whether a pixel of a one-pixel span is drawn.
enum class Prueba { Ninguna, Z16, MascaraNo2, Mascara2, Z32Entera, Z32Prueba, Z32Alta };

// One pixel at a time: filtered, masked and 32-bit depth variants.
template <Op op, class T, Prueba kPrueba, bool kFiltro, class V = SinVector>
void SpanTexUno() {
  GEEstadoSpan& e = g_EstadoSpan;
  uint16_t* d = e.m_pDestino;
  uint16_t* z = e.m_pZ;
  uint32_t* z32 = e.m_pZ32;
  int32_t iz = e.m_iZ;
  T t(e);
  int32_t i = 0;
  if constexpr (op == Op::Copia && kFiltro && (kPrueba == Prueba::Ninguna || kPrueba == Prueba::Z16)) {
    if (e.m_nPixeles > 0) {
      i = V::template Filtrados<T, kPrueba == Prueba::Z16>(e, d, z, e.m_nPixeles, iz, t);
      d += i;
      if constexpr (kPrueba == Prueba::Z16) z += i;
    }
  }
  for (; i < e.m_nPixeles; ++i, ++d, iz = spans::Suma(iz, e.m_iDZ), t.Paso(e)) {
    bool pasa = true;
    if constexpr (kPrueba == Prueba::MascaraNo2) pasa = e.m_pMascara[iz >> 16] != 2;
    if constexpr (kPrueba == Prueba::Mascara2) pasa = e.m_pMascara[iz >> 16] == 2;
    if constexpr (kPrueba == Prueba::Z16) {
      pasa = iz < int32_t(*z);
      if (pasa) *z = uint16_t(iz);
      ++z;
    }
    if constexpr (kPrueba >= Prueba::Z32Entera) {
      pasa = (uint32_t(iz) & 0xFFFFu) < (*z32 & 0xFFFFu);
      if (pasa && kPrueba == Prueba::Z32Entera) *z32 = uint32_t(iz);
      if (pasa && kPrueba == Prueba::Z32Alta) *z32 = (*z32 & 0xFFFFu) | (uint32_t(iz) & 0xFFFF0000u);
      ++z32;
    }
    if (pasa) *d = Aplica<op>(*d, ColorTex<T, kFiltro>(e, t), 0);
  }
  t.Guarda(e);
  e.m_pDestino = d, e.m_pZ = z, e.m_pZ32 = z32, e.m_iZ = iz;
}

}  // namespace spans
