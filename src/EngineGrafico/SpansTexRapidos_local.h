#pragma once
// Inside the engine only: the copy-mode textured spans of the 3D fillers (groups 18-21 and 26-29 of
// the polygon table, draw mode 1) with the vector part the processor runs best, chosen once, at the
// first call. Every variant gives the same bits as the scalar spans.
#include <cstdint>
#include <span>

#include "EngineGrafico/EstadoSpan.h"

// A kind: bit 0 depth buffer, bit 1 filter, bit 2 packed layout (the group's offset from 18 or 22).
constexpr uint32_t kTiposSpanTex = 8;
constexpr uint32_t TipoSpanTex(bool z, bool filtro, bool empaquetada) {
  return (z ? 1u : 0u) | (filtro ? 2u : 0u) | (empaquetada ? 4u : 0u);
}

struct TVarianteSpansTex {
  const char* szNombre;
  FuncSpan aSpans[kTiposSpanTex];
};

// The variants this processor can run, the chosen one first (tests compare them all); the last
// is the scalar one.
std::span<const TVarianteSpansTex> VariantesSpansTex();

// The chosen variant's span of a kind (what the polygon table holds).
template <uint32_t kTipo>
void SpanTexElegido();
extern template void SpanTexElegido<0>();
extern template void SpanTexElegido<1>();
extern template void SpanTexElegido<2>();
extern template void SpanTexElegido<3>();
extern template void SpanTexElegido<4>();
extern template void SpanTexElegido<5>();
extern template void SpanTexElegido<6>();
extern template void SpanTexElegido<7>();

// The variants with vector parts, each defined by its own file; null where not built.
const TVarianteSpansTex* VarianteSpansTexAvx2();
const TVarianteSpansTex* VarianteSpansTexAvx512();

// The kinds of one variant, its vector part V plugged into the scalar spans.
#define VELTA_SPANS_TEX(V)                                                                              \
  {                                                                                                     \
    spans::SpanTexPares<spans::Op::Copia, spans::TexLineal, V>,                                         \
        spans::SpanTexParesZ<spans::Op::Copia, spans::TexLineal, V>,                                    \
        spans::SpanTexUno<spans::Op::Copia, spans::TexLineal, spans::Prueba::Ninguna, true, V>,         \
        spans::SpanTexUno<spans::Op::Copia, spans::TexLineal, spans::Prueba::Z16, true, V>,             \
        spans::SpanTexPares<spans::Op::Copia, spans::TexEmpaquetada, V>,                                \
        spans::SpanTexParesZ<spans::Op::Copia, spans::TexEmpaquetada, V>,                               \
        spans::SpanTexUno<spans::Op::Copia, spans::TexEmpaquetada, spans::Prueba::Ninguna, true, V>,    \
        spans::SpanTexUno<spans::Op::Copia, spans::TexEmpaquetada, spans::Prueba::Z16, true, V>         \
  }

// A texture's texels turned into their palette colours, one word per texel offset, so that a
// textured span reads one table instead of two. Kept for the last few textures drawn large; each
// use checks the texels and the palette against the copies the table was made from, so a texture
// or palette rewritten in place is never drawn stale. ColoresTexels: the colours of a 256-wide
// texture of `alto` rows in either layout (null for narrower ones, or for a texture first seen
// now: a table pays only when drawn again). The table holds one word per texel offset and 16 more
// after the last, so that a 16-colour window starting at any offset can be read whole. Valid
// until the next call. Main thread only, as the span state.
const uint16_t* ColoresTexels(const uint8_t* texels, uint32_t ancho, uint32_t alto, bool empaquetada,
                              const uint16_t* paleta);

// Drops every table and every texture seen (tests).
void OlvidaColoresTexels();
