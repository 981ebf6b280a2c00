#pragma once
// Inside the graphic spans only: the per-pixel operations as compile-time choices and the
// walker of run-length rows shared by the 8-bit sprites and the cached animation frames.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/Pixel565.h"

namespace spans {

// Depth and mask positions step with two's-complement wrap-around: the gradients of a nearly
// degenerate polygon can be anything.
inline int32_t Suma(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

enum class Op { Copia, Resta, MediaRapida, MediaExacta, Suma1, SumaPar, Alfa };

template <Op op>
inline uint16_t Aplica(uint32_t d, uint32_t s, uint32_t alfa) {
  if constexpr (op == Op::Copia) return static_cast<uint16_t>(s);
  else if constexpr (op == Op::Resta) return RestaSaturada565(d, s);
  else if constexpr (op == Op::MediaRapida) return MediaRapida565(d, s);
  else if constexpr (op == Op::MediaExacta) return MediaExacta565(d, s);
  else if constexpr (op == Op::Suma1) return SumaSaturada565(d, s);
  else if constexpr (op == Op::SumaPar) return static_cast<uint16_t>(SumaSaturada565x2(d, s));
  else return MezclaAlfa565(d, s, alfa);
}

// Which mask code 1 leaves alone, beyond the hidden code 2.
struct Excepciones {
  bool codigo1Deja = false;             // code 1 leaves every pixel
  bool codigo1DejaTranslucido = false;  // code 1 leaves translucent pixels (copy mode)
};

// One source pixel onto d. Translucent pixels are half blended in copy mode; masked code 1
// half-blends an opaque copy; code 2 leaves d.
template <Op op, bool kMascara>
inline void Pixel(uint16_t& d, uint16_t s, bool translucido, uint8_t codigo, uint32_t alfa, Excepciones ex) {
  if constexpr (kMascara) {
    if (codigo == 2) return;
    if (codigo == 1) {
      if (ex.codigo1Deja) return;
      if constexpr (op == Op::Copia) {
        if (translucido && ex.codigo1DejaTranslucido) return;
        d = MediaRapida565(d, s);
        return;
      }
    }
  }
  if constexpr (op == Op::Copia) d = translucido ? MediaRapida565(d, s) : s;
  else d = Aplica<op>(d, s, alfa);
}

// Reads the run formats: 8-bit sprites (count byte, index bytes) and animation frames
// (16-bit header whose low byte is the count, RGB565 pixels).
struct FuenteRLE8 {
  static constexpr uint32_t kCabecera = 1, kBytes = 1;
  static constexpr bool kPaleta = true;
  static uint16_t Color(const uint8_t* c, const uint16_t* paleta) { return paleta[*c]; }
};
struct FuenteRLE16 {
  static constexpr uint32_t kCabecera = 2, kBytes = 2;
  static constexpr bool kPaleta = false;
  static uint16_t Color(const uint8_t* c, const uint16_t*) { return static_cast<uint16_t>(c[0] | (c[1] << 8)); }
};

// Position inside a run-length row: the current run's state, the pixels left in it (the current
// one included) and its next colour.
template <class F>
struct CursorRLE {
  const uint8_t* p;  // next run header
  const uint8_t* colores = nullptr;
  uint32_t resto = 0;
  uint32_t estado = 3;  // so that the first run entered is state 0

  void Siguiente() {
    estado = (estado + 1) & 3;
    resto = p[0];
    p += F::kCabecera;
    colores = p;
    if (estado != 0) p += static_cast<size_t>(resto) * F::kBytes;
  }
  // Moves n pixels on; afterwards the cursor stands on a pixel (empty runs passed).
  void Avanza(uint32_t n) {
    while (n >= resto) {
      n -= resto;
      Siguiente();
    }
    resto -= n;
    if (estado != 0) colores += static_cast<size_t>(n) * F::kBytes;
  }
  void Inicia(const uint8_t* fila, uint32_t salto) {
    p = fila;
    estado = 3;
    Siguiente();
    Avanza(salto);
  }
  bool Transparente() const { return estado == 0; }
  bool Translucido() const { return estado & 1; }
  uint16_t Color(const uint16_t* paleta) const { return F::Color(colores, paleta); }
};

// Two destination pixels (one 32-bit word, low half the left pixel) under the pair form of op;
// bit-exact with two single-pixel results.
template <Op op>
inline uint32_t AplicaPar(uint32_t d, uint32_t s, uint32_t alfa) {
  if constexpr (op == Op::Copia) return s;
  else if constexpr (op == Op::Resta) return RestaSaturada565x2(d, s);
  else if constexpr (op == Op::MediaRapida) return MediaRapida565x2(d, s);
  else if constexpr (op == Op::SumaPar) return SumaSaturada565x2(d, s);
  else if constexpr (op == Op::Alfa) return MezclaAlfa565x2(d, s, alfa);
  else return Aplica<op>(d & 0xFFFFu, s & 0xFFFFu, alfa) | (uint32_t(Aplica<op>(d >> 16, s >> 16, alfa)) << 16);
}

inline uint32_t LeePar(const uint16_t* d) {
  uint32_t v;
  std::memcpy(&v, d, 4);
  return v;
}
inline void EscribePar(uint16_t* d, uint32_t v) { std::memcpy(d, &v, 4); }

// One stretch of a non-transparent run: n pixels of colour data onto d. Pixels go out in pairs
// once d is 4-byte aligned; masks are read two codes at a time (2, 2 leaves the pair, 0, 0 draws it
// as unmasked, 1, 1 as 0, 0 but
// half-blending a copied pair).
template <class F, Op op, bool kMascara>
inline void TramoRLE(uint16_t* d, const uint8_t* c, int32_t n, bool translucido, const uint16_t* paleta,
                     const uint8_t* m, uint32_t alfa) {
  const bool media = op == Op::Copia && translucido;
  auto uno = [&](int32_t j) {
    Pixel<op, kMascara>(d[j], F::Color(c + j * F::kBytes, paleta), translucido, kMascara ? m[j] : 0, alfa, {});
  };
  int32_t i = 0;
  if (n > 0 && (reinterpret_cast<uintptr_t>(d) & 2)) uno(i++);
  if constexpr (op == Op::Copia && F::kPaleta && !kMascara) {
    if (!translucido)
      for (; i + 3 < n; i += 4) {  // four indices per step
        uint32_t i4;
        std::memcpy(&i4, c + i, 4);
        EscribePar(d + i, paleta[i4 & 0xFF] | (uint32_t(paleta[(i4 >> 8) & 0xFF]) << 16));
        EscribePar(d + i + 2, paleta[(i4 >> 16) & 0xFF] | (uint32_t(paleta[i4 >> 24]) << 16));
      }
  }
  for (; i + 1 < n; i += 2) {
    if constexpr (kMascara) {
      const uint32_t par = m[i] | (uint32_t(m[i + 1]) << 8);
      if (par == 0x0202) continue;
      if (par != 0 && par != 0x0101) {
        uno(i), uno(i + 1);
        continue;
      }
    }
    const uint32_t s = F::Color(c + i * F::kBytes, paleta) | (uint32_t(F::Color(c + (i + 1) * F::kBytes, paleta)) << 16);
    const bool mitad = media || (kMascara && op == Op::Copia && m[i] == 1);
    EscribePar(d + i, mitad ? MediaRapida565x2(LeePar(d + i), s) : AplicaPar<op>(LeePar(d + i), s, alfa));
  }
  if (i < n) uno(i);
}

// Run-length row spans, unscaled and scaled, for either run format. Unscaled spans go a run at a
// time: a transparent run is crossed in one step.
template <class F, Op op, bool kMascara>
void SpanRLE(const GEGrafico* g, uint32_t fila, uint16_t* d, int32_t n, uint32_t col, const uint16_t* paleta,
             const uint8_t* m, uint32_t alfa) {
  if ((F::kPaleta && !paleta) || (kMascara && !m) || fila >= g->m_uAlto || n <= 0) return;
  CursorRLE<F> c;
  c.Inicia(g->m_pPixeles + g->m_pFilas[fila], col);
  for (int32_t k = 0;;) {
    const int32_t tramo = static_cast<int32_t>(std::min<int64_t>(c.resto, n - k));
    if (!c.Transparente())
      TramoRLE<F, op, kMascara>(d + k, c.colores, tramo, c.Translucido(), paleta, kMascara ? m + k : nullptr, alfa);
    k += tramo;
    if (k >= n) break;
    c.Avanza(static_cast<uint32_t>(tramo));
  }
}

// Scaled spans go a run at a time too: one division finds the destination pixels whose source
// column stays inside the run, so a transparent run is crossed in one step.
template <class F, Op op, bool kMascara, bool kCod1Deja, bool kCod1DejaTransl>
void SpanRLEEsc(const GEGrafico* g, uint32_t fila, uint16_t* d, int32_t n, uint32_t x, uint32_t paso,
                const uint16_t* paleta, const uint8_t* m, uint32_t alfa) {
  if ((F::kPaleta && !paleta) || (kMascara && !m) || fila >= g->m_uAlto || n <= 0) return;
  const uint32_t c0 = x >> 16, ultima = g->m_uAncho - 1;
  CursorRLE<F> c;
  c.Inicia(g->m_pPixeles + g->m_pFilas[fila], c0);
  uint32_t actual = c0;
  uint64_t pos = x;
  for (int32_t k = 0;;) {
    // Rounding may carry the last pixels past the row: they show the last column, so a run that
    // reaches the row's end takes every pixel left.
    const uint64_t fin = static_cast<uint64_t>(actual + c.resto) << 16;
    int32_t tramo = n - k;
    if (paso != 0 && actual + c.resto <= ultima) {
      // A 32-bit division where the numerator fits (always but for steps near 2^32).
      const uint64_t num = fin - pos + paso - 1;
      const uint64_t pasos = num <= UINT32_MAX ? uint64_t(uint32_t(num) / paso) : num / paso;
      tramo = static_cast<int32_t>(std::min<uint64_t>(pasos, static_cast<uint64_t>(tramo)));
    }
    if (!c.Transparente() && op == Op::Copia && !kMascara && paso != 0 && actual + c.resto <= ultima) {
      // Every pixel's column lies inside the run: no clamp, and the blend chosen once.
      const uint8_t* colores = c.colores;
      uint16_t* q = d + k;
      // Positions within the run: below 2^29 (rows are at most 8192 wide).
      uint32_t p = static_cast<uint32_t>(pos) - (actual << 16);
      if (c.Translucido()) {
        for (int32_t j = 0; j < tramo; ++j, p += paso)
          q[j] = MediaRapida565(q[j], F::Color(colores + static_cast<size_t>(p >> 16) * F::kBytes, paleta));
      } else {
        for (int32_t j = 0; j < tramo; ++j, p += paso) q[j] = F::Color(colores + static_cast<size_t>(p >> 16) * F::kBytes, paleta);
      }
    } else if (!c.Transparente()) {
      const Excepciones ex{kCod1Deja, kCod1DejaTransl};
      const bool transl = c.Translucido();
      uint64_t p = pos;
      for (int32_t j = 0; j < tramo; ++j, p += paso) {
        const uint32_t col = static_cast<uint32_t>(std::min<uint64_t>(p >> 16, ultima));
        Pixel<op, kMascara>(d[k + j], F::Color(c.colores + static_cast<size_t>(col - actual) * F::kBytes, paleta),
                            transl, kMascara ? m[col - c0] : 0, alfa, ex);
      }
    }
    k += tramo;
    if (k >= n) return;
    pos += static_cast<uint64_t>(tramo) * paso;
    const uint32_t col = static_cast<uint32_t>(std::min<uint64_t>(pos >> 16, ultima));
    c.Avanza(col - actual);
    actual = col;
  }
}

// The pixels of a drawn run from position p (from the run's start) while p < hasta: copied four
// at a time, blended two at a time; the position past the last one left in p.
template <class F, bool kTranslucido>
[[gnu::always_inline]] inline uint16_t* PixelesEscalados(uint16_t* q, const uint8_t* colores, uint64_t& p,
                                                         uint64_t hasta, uint32_t paso, const uint16_t* paleta) {
  const auto color = [&](uint64_t x) {
    return uint32_t(F::Color(colores + static_cast<size_t>(x >> 16) * F::kBytes, paleta));
  };
  if constexpr (!kTranslucido) {
    const uint64_t paso2 = 2 * uint64_t(paso), paso3 = 3 * uint64_t(paso);
    for (; p + paso3 < hasta; p += 4 * uint64_t(paso), q += 4) {
      q[0] = static_cast<uint16_t>(color(p)), q[1] = static_cast<uint16_t>(color(p + paso));
      q[2] = static_cast<uint16_t>(color(p + paso2)), q[3] = static_cast<uint16_t>(color(p + paso3));
    }
  }
  for (; p + paso < hasta; p += 2 * uint64_t(paso), q += 2) {
    const uint32_t s = color(p) | (color(p + paso) << 16);
    EscribePar(q, kTranslucido ? MediaRapida565x2(LeePar(q), s) : s);
  }
  if (p < hasta) {
    *q = kTranslucido ? MediaRapida565(*q, color(p)) : static_cast<uint16_t>(color(p));
    ++q, p += paso;
  }
  return q;
}

// The scaled copy without a mask (how cached pictures are drawn at zoom), any step but 0: the
// same pixels as SpanRLEEsc, walking the runs in source order, the four kinds of a group in
// turn. Pixel k shows source column (x + k × paso) >> 16, the last column for pixels past it; a
// transparent run is crossed with one division, a drawn run's pixels are those whose position
// lies before its end.
template <class F>
class RecorridoCopiaEscalada {
 public:
  RecorridoCopiaEscalada(const GEGrafico* g, uint32_t fila, uint16_t* d, int32_t n, uint32_t x, uint32_t paso,
                         const uint16_t* paleta)
      : r_(g->m_pPixeles + g->m_pFilas[fila]), q_(d), fin_(d + n), pos_(x),
        posFin_(x + static_cast<uint64_t>(n) * paso), ancho_(g->m_uAncho), paso_(paso), paleta_(paleta) {}

  // The next run, of kind kTipo; false once the span is drawn.
  template <uint32_t kTipo>
  [[gnu::always_inline]] bool Run() {
    const uint32_t len = r_[0];
    const uint8_t* colores = r_ + F::kCabecera;
    r_ = colores + (kTipo != 0 ? static_cast<size_t>(len) * F::kBytes : 0);
    const uint64_t base = static_cast<uint64_t>(col_) << 16;
    if (col_ + len >= ancho_) {
      // The run holding the last column takes every pixel left.
      if constexpr (kTipo != 0) {
        for (; q_ < fin_; ++q_, pos_ += paso_) {
          const uint32_t c = static_cast<uint32_t>(std::min<uint64_t>(pos_ >> 16, ancho_ - 1)) - col_;
          const uint16_t s = F::Color(colores + static_cast<size_t>(c) * F::kBytes, paleta_);
          *q_ = kTipo & 1 ? MediaRapida565(*q_, s) : s;
        }
      }
      return false;
    }
    col_ += len;
    const uint64_t limite = static_cast<uint64_t>(col_) << 16;
    if (pos_ >= limite) return true;
    if constexpr (kTipo == 0) {
      // A 32-bit division where the numerator fits (always but for steps near 2^32).
      const uint64_t num = limite - pos_ + paso_ - 1;
      const uint64_t pasos = num <= UINT32_MAX ? uint64_t(uint32_t(num) / paso_) : num / paso_;
      if (pasos >= static_cast<uint64_t>(fin_ - q_)) return false;
      q_ += pasos, pos_ += pasos * paso_;
      return true;
    } else {
      uint64_t p = pos_ - base;
      q_ = PixelesEscalados<F, kTipo & 1>(q_, colores, p, std::min(limite, posFin_) - base, paso_, paleta_);
      pos_ = base + p;
      return q_ < fin_;
    }
  }

 private:
  const uint8_t* r_;  // the next run's header
  uint16_t* q_;
  uint16_t* const fin_;
  uint64_t pos_;  // of pixel q_
  const uint64_t posFin_;  // of the pixel past the span
  uint32_t col_ = 0;  // the column the next run starts at
  const uint32_t ancho_, paso_;
  const uint16_t* const paleta_;
};

template <class F>
void SpanRLEEscCopia(const GEGrafico* g, uint32_t fila, uint16_t* d, int32_t n, uint32_t x, uint32_t paso,
                     const uint16_t* paleta, const uint8_t* m, uint32_t alfa) {
  if (paso == 0) {
    SpanRLEEsc<F, Op::Copia, false, false, false>(g, fila, d, n, x, paso, paleta, m, alfa);
    return;
  }
  if ((F::kPaleta && !paleta) || fila >= g->m_uAlto || n <= 0) return;
  RecorridoCopiaEscalada<F> runs(g, fila, d, n, x, paso, paleta);
  while (runs.template Run<0>() && runs.template Run<1>() && runs.template Run<2>() && runs.template Run<3>()) {
  }
}

}  // namespace spans
