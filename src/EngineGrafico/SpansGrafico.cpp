// Row spans of plain bitmaps and of run-length 8-bit sprites, and their tables.
#include <algorithm>
#include <cstring>

#include "EngineGrafico/Fila565_local.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/SpansGrafico_local.h"

using spans::Op;

namespace {

// With 2 bytes per pixel the colour is read directly and the palette is ignored; with 1 byte the
// pixel is an index into it. memcpy lets the byte pointer be read as 16 bits without an aliasing
// problem.
template <uint32_t kBpp>
inline uint16_t PixelBitmap(const uint8_t* fila, uint32_t col, const uint16_t* paleta) {
  if constexpr (kBpp == 2) {
    uint16_t v;
    std::memcpy(&v, fila + col * 2, 2);
    return v;
  } else {
    return paleta[fila[col]];
  }
}

// Two adjacent source pixels as one word (low half the left one).
template <uint32_t kBpp>
inline uint32_t ParBitmap(const uint8_t* fila, uint32_t col, const uint16_t* paleta) {
  // This reads col + 1 as well, so the caller must know that both pixels exist.
  if constexpr (kBpp == 2) {
    uint32_t v;
    std::memcpy(&v, fila + col * 2, 4);
    return v;
  } else {
    return paleta[fila[col]] | (uint32_t(paleta[fila[col + 1]]) << 16);
  }
}

// Pixels go out in pairs once d is 4-byte aligned; masked spans read two mask bytes at a time,
// leave a pair under 2, 2 and draw a pair under 0, 0 or 1, 1 (a copy then half-blends) at once.
template <Op op, uint32_t kBpp, bool kMascara>
void SpanBitmap(const GEGrafico* g, uint32_t fila, uint16_t* d, int32_t n, uint32_t col, const uint16_t* paleta,
                const uint8_t* m, uint32_t alfa) {
  // The column test also protects the next line, where the unsigned m_uAncho - col would wrap for
  // a column beyond the row.
  if ((kBpp == 1 && !paleta) || (kMascara && !m) || fila >= g->m_uAlto || col >= g->m_uAncho || n <= 0) return;
  // The span is cut at the row's end: width 100, column 90 and n = 20 leave 10 pixels.
  const uint32_t cuenta = std::min<uint32_t>(static_cast<uint32_t>(n), g->m_uAncho - col);
  // Rows of a plain bitmap lie back to back, so the start is computed from the width and the row
  // table is not needed.
  const uint8_t* src = g->m_pPixeles + static_cast<size_t>(fila) * g->m_uAncho * kBpp + col * kBpp;
  if constexpr (op == Op::Copia && kBpp == 2 && !kMascara) {
    std::memcpy(d, src, cuenta * 2);
    return;
  }
  if constexpr (op == Op::SumaPar && kBpp == 2 && !kMascara) {
    SumaFila565(d, src, cuenta);
    return;
  }
  auto uno = [&](uint32_t k) {
    spans::Pixel<op, kMascara>(d[k], PixelBitmap<kBpp>(src, k, paleta), false, kMascara ? m[k] : 0, alfa, {});
  };
  uint32_t k = 0;
  // An address that is 2 past a multiple of 4 gets one single pixel first, which aligns the pairs
  // that follow. The count is at least 1 here, so that pixel exists.
  if (reinterpret_cast<uintptr_t>(d) & 2) uno(k++);
  if constexpr (op == Op::Copia && kBpp == 1 && !kMascara) {
    for (; k + 3 < cuenta; k += 4) {  // four indices per step
      uint32_t i4;
      std::memcpy(&i4, src + k, 4);
      spans::EscribePar(d + k, paleta[i4 & 0xFF] | (uint32_t(paleta[(i4 >> 8) & 0xFF]) << 16));
      spans::EscribePar(d + k + 2, paleta[(i4 >> 16) & 0xFF] | (uint32_t(paleta[i4 >> 24]) << 16));
    }
  }
  if constexpr (!kMascara) {
    // A plain loop over whole pairs, which the compiler can widen further.
    const uint32_t pares = (cuenta - k) / 2;
    uint16_t* dp = d + k;
    const uint8_t* sp = src + k * kBpp;
    for (uint32_t j = 0; j < pares; ++j)
      spans::EscribePar(dp + 2 * j, spans::AplicaPar<op>(spans::LeePar(dp + 2 * j), ParBitmap<kBpp>(sp, 2 * j, paleta), alfa));
    // At most one pixel is now left, so the pair loop below does nothing for unmasked spans. With
    // 7 pixels from an aligned start, three pairs bring k to 6 and the last line draws the
    // seventh.
    k += 2 * pares;
  }
  for (; k + 1 < cuenta; k += 2) {
    if constexpr (kMascara) {
      const uint32_t par = m[k] | (uint32_t(m[k + 1]) << 8);
      if (par == 0x0202) continue;
      // Codes that differ, such as 0 and 2, need a different treatment for each pixel, so the pair
      // is split.
      if (par != 0 && par != 0x0101) {
        uno(k), uno(k + 1);
        continue;
      }
    }
    const uint32_t dv = spans::LeePar(d + k), sv = ParBitmap<kBpp>(src, k, paleta);
    // Testing one code is enough, since only 0, 0 and 1, 1 get this far.
    const bool mitad = kMascara && op == Op::Copia && m[k] == 1;
    spans::EscribePar(d + k, mitad ? MediaRapida565x2(dv, sv) : spans::AplicaPar<op>(dv, sv, alfa));
  }
  if (k < cuenta) uno(k);
}

// x and paso are 16.16 fixed point, and pixel k shows column (x + k * paso) >> 16. The mask is
// indexed by source column counted from the first one, not by destination pixel. With x = 2.5 and
// paso = 0.5 the columns are 2, 3, 3, 4, 4 and the mask entries 0, 1, 1, 2, 2.
template <Op op, uint32_t kBpp, bool kMascara, bool kCod1Deja>
void SpanBitmapEsc(const GEGrafico* g, uint32_t fila, uint16_t* d, int32_t n, uint32_t x, uint32_t paso,
                   const uint16_t* paleta, const uint8_t* m, uint32_t alfa) {
  if ((kBpp == 1 && !paleta) || (kMascara && !m) || fila >= g->m_uAlto) return;
  const uint8_t* src = g->m_pPixeles + static_cast<size_t>(fila) * g->m_uAncho * kBpp;
  const uint32_t c0 = x >> 16;
  // The position is 64 bits wide so that a large step cannot wrap it back to a valid column and
  // slip past the width test.
  uint64_t pos = x;
  for (int32_t k = 0; k < n; ++k, pos += paso) {
    const uint32_t col = static_cast<uint32_t>(pos >> 16);
    // Destination pixels beyond the row's last column stay untouched, whereas the scaled
    // run-length spans repeat that column.
    if (col >= g->m_uAncho) break;
    spans::Pixel<op, kMascara>(d[k], PixelBitmap<kBpp>(src, col, paleta), false, kMascara ? m[col - c0] : 0, alfa,
                               spans::Excepciones{kCod1Deja, false});
  }
}

// Source pixels first, first + 1, ... written from the last destination pixel leftwards, a run
// at a time.
void SpanRLEEspejo(const GEGrafico* g, uint32_t fila, uint16_t* d, int32_t n, uint32_t col, const uint16_t* paleta,
                   const uint8_t*, uint32_t) {
  // The width is not checked here, so the caller must keep col + n within the row.
  if (!paleta || fila >= g->m_uAlto || n <= 0) return;
  spans::CursorRLE<spans::FuenteRLE8> c;
  c.Inicia(g->m_pPixeles + g->m_pFilas[fila], col);
  for (int32_t k = 0;;) {
    // The run may be longer than what is left of the span, or already partly skipped by Inicia;
    // the shorter length wins.
    const int32_t tramo = static_cast<int32_t>(std::min<int64_t>(c.resto, n - k));
    if (!c.Transparente()) {
      // k pixels are already done from the right. With n = 5 and runs of 2 and 3, the first run
      // fills d[4] and d[3], the second d[2] down to d[0].
      uint16_t* dst = d + (n - 1 - k);
      if (c.Translucido())
        for (int32_t i = 0; i < tramo; ++i) dst[-i] = MediaRapida565(dst[-i], paleta[c.colores[i]]);
      else
        for (int32_t i = 0; i < tramo; ++i) dst[-i] = paleta[c.colores[i]];
    }
    k += tramo;
    // Leaving before Avanza matters: a span that ends with its row would otherwise make the cursor
    // read a run header beyond the row.
    if (k >= n) break;
    c.Avanza(static_cast<uint32_t>(tramo));
  }
}

// N fills the unscaled slot of an entry and E the scaled one, leaving the other null, so an
// entry's group decides which pointer can be called.
constexpr EntradaSpanGrafico N(FuncSpanGrafico f) { return EntradaSpanGrafico{f, nullptr}; }
constexpr EntradaSpanGrafico E(FuncSpanGraficoEscalado f) { return EntradaSpanGrafico{nullptr, f}; }
// Both pointers are null where a mode has no span, as in mode 0 of the bitmap groups.
constexpr EntradaSpanGrafico kNulo{};

}  // namespace

// Groups: unscaled, scaled, masked, scaled and masked; entries by mode.
const EntradaSpanGrafico TablaSpansRLE[4 * 6] = {
    N(SpanRLEEspejo), N(spans::SpanRLE<spans::FuenteRLE8, Op::Copia, false>), N(spans::SpanRLE<spans::FuenteRLE8, Op::Resta, false>),
    N(spans::SpanRLE<spans::FuenteRLE8, Op::MediaRapida, false>), N(spans::SpanRLE<spans::FuenteRLE8, Op::MediaRapida, false>), N(spans::SpanRLE<spans::FuenteRLE8, Op::SumaPar, false>),
    kNulo, E(spans::SpanRLEEscCopia<spans::FuenteRLE8>), E(spans::SpanRLEEsc<spans::FuenteRLE8, Op::Resta, false, false, false>),
    E(spans::SpanRLEEsc<spans::FuenteRLE8, Op::MediaRapida, false, false, false>), E(spans::SpanRLEEsc<spans::FuenteRLE8, Op::MediaRapida, false, false, false>),
    E(spans::SpanRLEEsc<spans::FuenteRLE8, Op::Suma1, false, false, false>),
    kNulo, N(spans::SpanRLE<spans::FuenteRLE8, Op::Copia, true>), N(spans::SpanRLE<spans::FuenteRLE8, Op::Resta, true>), N(spans::SpanRLE<spans::FuenteRLE8, Op::MediaRapida, true>),
    N(spans::SpanRLE<spans::FuenteRLE8, Op::MediaRapida, true>), N(spans::SpanRLE<spans::FuenteRLE8, Op::Suma1, true>),
    kNulo, E(spans::SpanRLEEsc<spans::FuenteRLE8, Op::Copia, true, false, true>), E(spans::SpanRLEEsc<spans::FuenteRLE8, Op::Resta, true, false, false>),
    E(spans::SpanRLEEsc<spans::FuenteRLE8, Op::MediaRapida, true, true, false>), E(spans::SpanRLEEsc<spans::FuenteRLE8, Op::MediaRapida, true, true, false>),
    E(spans::SpanRLEEsc<spans::FuenteRLE8, Op::Suma1, true, false, false>),
};

// Each group has 7 entries, so an entry sits at group * 7 + mode: scaled mode 4 is 1 * 7 + 4 = 11.
// B is the bytes per pixel, OP4 the operation of mode 4 without a mask, and COD1 whether mask code
// 1 leaves the pixel in scaled modes 3 and 4. Masked mode 4 uses MediaRapida whatever OP4 is.
// SumaPar appears only in the unscaled, unmasked group; the others add pixel by pixel with Suma1.
#define VELTA_GRUPOS_BITMAP(B, OP4, COD1)                                                                  \
  kNulo, N(SpanBitmap<Op::Copia, B, false>), N(SpanBitmap<Op::Resta, B, false>),                          \
      N(SpanBitmap<Op::MediaRapida, B, false>), N(SpanBitmap<OP4, B, false>),                             \
      N(SpanBitmap<Op::SumaPar, B, false>), N(SpanBitmap<Op::Alfa, B, false>), kNulo,                     \
      E(SpanBitmapEsc<Op::Copia, B, false, false>), E(SpanBitmapEsc<Op::Resta, B, false, false>),         \
      E(SpanBitmapEsc<Op::MediaRapida, B, false, false>), E(SpanBitmapEsc<OP4, B, false, false>),         \
      E(SpanBitmapEsc<Op::Suma1, B, false, false>), E(SpanBitmapEsc<Op::Alfa, B, false, false>), kNulo,   \
      N(SpanBitmap<Op::Copia, B, true>), N(SpanBitmap<Op::Resta, B, true>),                               \
      N(SpanBitmap<Op::MediaRapida, B, true>), N(SpanBitmap<Op::MediaRapida, B, true>),                   \
      N(SpanBitmap<Op::Suma1, B, true>), N(SpanBitmap<Op::Alfa, B, true>), kNulo,                         \
      E(SpanBitmapEsc<Op::Copia, B, true, false>), E(SpanBitmapEsc<Op::Resta, B, true, false>),           \
      E(SpanBitmapEsc<Op::MediaRapida, B, true, COD1>), E(SpanBitmapEsc<Op::MediaRapida, B, true, COD1>), \
      E(SpanBitmapEsc<Op::Suma1, B, true, false>), E(SpanBitmapEsc<Op::Alfa, B, true, false>)

// Without a mask, mode 4 takes the exact average here, so it differs from mode 3. In the scaled
// masked blends code 1 draws like code 0.
const EntradaSpanGrafico TablaSpansBitmap16[4 * 7] = {VELTA_GRUPOS_BITMAP(2, Op::MediaExacta, false)};
// Modes 3 and 4 are the same for 8-bit bitmaps, and in their scaled masked form code 1 leaves the
// destination as it was.
const EntradaSpanGrafico TablaSpansBitmap8[4 * 7] = {VELTA_GRUPOS_BITMAP(1, Op::MediaRapida, true)};
#undef VELTA_GRUPOS_BITMAP
