// Flat-colour scanline spans: plain, behind the 16-bit depth buffer, through a mask row and on
// the 32-bit depth buffer; and the polygon span table that holds them.
#include <cstring>

#include "EngineGrafico/EstadoSpan.h"
#include "EngineGrafico/Fila565_local.h"
#include "EngineGrafico/SpansGrafico_local.h"
#include "EngineGrafico/SpansTexRapidos_local.h"
#include "EngineGrafico/SpansTexturados_local.h"
#include "EngineGrafico/SpansZ32_local.h"

using spans::Op;
using spans::Prueba;
using spans::SpanTexPares;
using spans::SpanTexParesZ;
using spans::SpanTexUno;
using spans::TexEmpaquetada;
using spans::TexLineal;

namespace {

// One pixel as the pair-writing spans treat it: the pair form with a zero other half.
template <Op op>
inline uint16_t UnoPar(uint32_t d, uint32_t c) {
  if constexpr (op == Op::SumaPar) return static_cast<uint16_t>(SumaSaturada565x2(d, c & 0xFFFF));
  else return spans::Aplica<op>(d, c & 0xFFFF, 0);
}

template <Op op>
inline uint32_t Par(uint32_t d, uint32_t c) {
  if constexpr (op == Op::Copia) return c;
  else if constexpr (op == Op::Resta) return RestaSaturada565x2(d, c);
  else if constexpr (op == Op::MediaRapida) return MediaRapida565x2(d, c);
  else return SumaSaturada565x2(d, c);
}

inline uint32_t Lee32(const uint16_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline void Escribe32(uint16_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// kZ: 0 no depth, 1 depth test, 2 depth test and write.
template <Op op, int kZ>
void SpanPlano() {
  GEEstadoSpan& e = g_EstadoSpan;
  int32_t n = e.m_nPixeles;
  if (n <= 0) return;
  uint16_t* d = e.m_pDestino;
  uint16_t* z = e.m_pZ;
  int32_t iz = e.m_iZ;
  const uint32_t c = e.m_uColor;
  const auto uno = [&](uint32_t color) {
    if constexpr (kZ != 0) {
      if (!(iz < static_cast<int32_t>(*z))) return;
      if constexpr (kZ == 2) *z = static_cast<uint16_t>(iz);
    }
    *d = UnoPar<op>(*d, color);
  };
  if (reinterpret_cast<uintptr_t>(d) & 3) {
    uno(c);
    ++d, --n;
    if constexpr (kZ != 0) ++z, iz = spans::Suma(iz, e.m_iDZ);
  }
  if constexpr (kZ == 0) {
    const int32_t pares = n / 2;
    if constexpr (op == Op::Copia) {
      RellenaFila565(d, c, size_t(2 * pares));
    } else if constexpr (op == Op::SumaPar) {
      SumaColorFila565(d, c, size_t(2 * pares));
    } else {
      // An indexed loop over whole words lets the compiler vectorise the pair forms.
      for (int32_t i = 0; i < pares; ++i) Escribe32(d + 2 * i, Par<op>(Lee32(d + 2 * i), c));
    }
    d += 2 * pares;
    n -= 2 * pares;
  } else {
    for (; n >= 2; n -= 2, d += 2, z += 2, iz = spans::Suma(iz, e.m_iDZ2)) {
      const int32_t iz2 = spans::Suma(iz, e.m_iDZ);
      const bool p1 = iz < static_cast<int32_t>(z[0]), p2 = iz2 < static_cast<int32_t>(z[1]);
      if (p1 && p2) {
        Escribe32(d, Par<op>(Lee32(d), c));
        if constexpr (kZ == 2) {
          z[0] = static_cast<uint16_t>(iz);
          z[1] = static_cast<uint16_t>(iz2);
        }
      } else if (p1) {
        d[0] = UnoPar<op>(d[0], c);
        if constexpr (kZ == 2) z[0] = static_cast<uint16_t>(iz);
      } else if (p2) {
        d[1] = UnoPar<op>(d[1], c >> 16);
        if constexpr (kZ == 2) z[1] = static_cast<uint16_t>(iz2);
      }
    }
  }
  if (n == 1) uno(c);
  e.m_pDestino = d, e.m_pZ = z, e.m_iZ = iz, e.m_nPixeles = 0;
}

// Masked: kCodigo0 draws the pixels whose code is 0, otherwise those whose code is not 0.
template <Op op, bool kCodigo0>
void SpanPlanoMascara() {
  GEEstadoSpan& e = g_EstadoSpan;
  const uint16_t c = static_cast<uint16_t>(e.m_uColor);
  uint16_t* d = e.m_pDestino;
  int32_t iz = e.m_iZ;
  for (int32_t i = 0; i < e.m_nPixeles; ++i, ++d, iz = spans::Suma(iz, e.m_iDZ)) {
    const bool cero = e.m_pMascara[iz >> 16] == 0;
    if (cero == kCodigo0) *d = spans::Aplica<op>(*d, c, 0);
  }
  e.m_pDestino = d, e.m_iZ = iz;
}

// 32-bit depth: 0 store the whole entry, 1 reset it without drawing, 2 test only, 3 store the
// upper half.
template <Op op, int kOperacion>
void SpanPlanoZ32() {
  GEEstadoSpan& e = g_EstadoSpan;
  const uint16_t c = static_cast<uint16_t>(e.m_uColor);
  uint16_t* d = e.m_pDestino;
  uint32_t* z = e.m_pZ32;
  int32_t iz = e.m_iZ;
  for (int32_t i = 0; i < e.m_nPixeles; ++i, ++d, ++z, iz = spans::Suma(iz, e.m_iDZ)) {
    if ((static_cast<uint32_t>(iz) & 0xFFFF) >= (*z & 0xFFFF)) continue;
    if constexpr (kOperacion == 1) {
      *z = 0xFFFF;
      continue;
    }
    if constexpr (kOperacion == 0) *z = static_cast<uint32_t>(iz);
    if constexpr (kOperacion == 3) *z = (*z & 0xFFFFu) | (static_cast<uint32_t>(iz) & 0xFFFF0000u);
    *d = spans::Aplica<op>(*d, c, 0);
  }
  e.m_pDestino = d, e.m_pZ32 = z, e.m_iZ = iz;
}

#define VELTA_MODOS(T, SUMA, ...)                                                                        \
  T<Op::Copia __VA_OPT__(, ) __VA_ARGS__>, T<Op::Resta __VA_OPT__(, ) __VA_ARGS__>,                     \
      T<Op::MediaRapida __VA_OPT__(, ) __VA_ARGS__>, T<Op::MediaRapida __VA_OPT__(, ) __VA_ARGS__>,     \
      T<SUMA __VA_OPT__(, ) __VA_ARGS__>
#define VELTA_VACIO nullptr, nullptr, nullptr, nullptr, nullptr
// The four blend modes after a copy mode of the group's own.
#define VELTA_MODOS_TRAS(COPIA, T, SUMA, ...)                                                          \
  COPIA, T<Op::Resta, __VA_ARGS__>, T<Op::MediaRapida, __VA_ARGS__>, T<Op::MediaRapida, __VA_ARGS__>, \
      T<SUMA, __VA_ARGS__>
// The copy mode of the 3D fillers' textured groups goes through the chosen vector variant.
#define VELTA_MODOS_TEX(TIPO, T, SUMA, ...) VELTA_MODOS_TRAS(SpanTexElegido<TIPO>, T, SUMA, __VA_ARGS__)
// The copy mode of the filtered 32-bit depth groups goes through its own span (SpansZ32).
#define VELTA_MODOS_Z32_FILTRADO(COPIA, PRUEBA) VELTA_MODOS_TRAS(COPIA, SpanTexUno, Op::Suma1, TexLineal, PRUEBA, true)

}  // namespace

const FuncSpan TablaSpansPoligono[kGruposSpansPoligono * 5] = {
    VELTA_VACIO, VELTA_VACIO, VELTA_VACIO, VELTA_VACIO,                               // 0-3
    VELTA_MODOS(SpanPlano, Op::SumaPar, 0),                                           // 4 flat
    VELTA_MODOS(SpanPlano, Op::SumaPar, 1),                                           // 5 depth test
    VELTA_MODOS(SpanPlano, Op::SumaPar, 0),                                           // 6 = group 4
    VELTA_MODOS(SpanPlano, Op::SumaPar, 2),                                           // 7 depth test and write
    VELTA_MODOS(SpanPlanoMascara, Op::Suma1, true),                                   // 8 code 0 drawn
    VELTA_MODOS(SpanPlanoMascara, Op::Suma1, false),                                  // 9 other codes drawn
    VELTA_MODOS(SpanTexUno, Op::Suma1, TexLineal, Prueba::MascaraNo2, false),         // 10 textured masked
    VELTA_MODOS(SpanTexUno, Op::Suma1, TexLineal, Prueba::Mascara2, false),           // 11 code 2 drawn
    VELTA_MODOS(SpanTexUno, Op::Suma1, TexLineal, Prueba::MascaraNo2, true),          // 12 10 filtered
    VELTA_MODOS(SpanTexUno, Op::Suma1, TexLineal, Prueba::Mascara2, true),            // 13 11 filtered
    VELTA_VACIO, VELTA_VACIO, VELTA_VACIO, VELTA_VACIO,                               // 14-17
    VELTA_MODOS_TEX(0, SpanTexPares, Op::SumaPar, TexLineal),                         // 18 textured linear
    VELTA_MODOS_TEX(1, SpanTexParesZ, Op::Suma1, TexLineal),                          // 19 depth
    VELTA_MODOS_TEX(2, SpanTexUno, Op::Suma1, TexLineal, Prueba::Ninguna, true),      // 20 filter
    VELTA_MODOS_TEX(3, SpanTexUno, Op::Suma1, TexLineal, Prueba::Z16, true),          // 21 filter and depth
    VELTA_VACIO, VELTA_VACIO, VELTA_VACIO, VELTA_VACIO,                               // 22-25
    VELTA_MODOS_TEX(4, SpanTexPares, Op::SumaPar, TexEmpaquetada),                    // 26 textured packed
    VELTA_MODOS_TEX(5, SpanTexParesZ, Op::Suma1, TexEmpaquetada),                     // 27 depth
    VELTA_MODOS_TEX(6, SpanTexUno, Op::Suma1, TexEmpaquetada, Prueba::Ninguna, true), // 28 filter
    VELTA_MODOS_TEX(7, SpanTexUno, Op::Suma1, TexEmpaquetada, Prueba::Z16, true),     // 29 filter and depth
    VELTA_MODOS(SpanPlanoZ32, Op::Suma1, 0),                                          // 30 store entry
    VELTA_MODOS(SpanPlanoZ32, Op::Suma1, 1),                                          // 31 reset entry
    VELTA_MODOS(SpanPlanoZ32, Op::Suma1, 2),                                          // 32 test only
    VELTA_MODOS(SpanPlanoZ32, Op::Suma1, 3),                                          // 33 store upper half
};

// Textured linear spans on the 32-bit depth buffer; the even groups are never selected.
const FuncSpan TablaSpansZ32[12 * 5] = {
    VELTA_VACIO, VELTA_MODOS(SpanTexUno, Op::Suma1, TexLineal, Prueba::Z32Entera, false),  // 0, 1 store entry
    VELTA_VACIO, VELTA_MODOS_Z32_FILTRADO(SpanZ32FiltradoEntera, Prueba::Z32Entera),       // 2, 3 filtered
    VELTA_VACIO, VELTA_MODOS(SpanTexUno, Op::Suma1, TexLineal, Prueba::Z32Prueba, false),  // 4, 5 test only
    VELTA_VACIO, VELTA_MODOS_Z32_FILTRADO(SpanZ32FiltradoPrueba, Prueba::Z32Prueba),       // 6, 7 filtered
    VELTA_VACIO, VELTA_MODOS(SpanTexUno, Op::Suma1, TexLineal, Prueba::Z32Alta, false),    // 8, 9 upper half
    VELTA_VACIO, VELTA_MODOS_Z32_FILTRADO(SpanZ32FiltradoAlta, Prueba::Z32Alta),           // 10, 11 filtered
};
