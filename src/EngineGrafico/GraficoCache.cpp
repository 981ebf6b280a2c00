#include "EngineGrafico/GraficoRLEAnim.h"

#include <cstring>

#include "EngineGrafico/SpansGrafico_local.h"

using spans::Op;

namespace {

using Cursor = spans::CursorRLE<spans::FuenteRLE16>;

inline uint16_t Lee(const uint8_t* c, uint32_t i) { return spans::FuenteRLE16::Color(c + i * 2, nullptr); }

// Saturated add that writes whole runs: unmasked, pairs of one run take the pair form after one
// alignment pixel, lone pixels the one-pixel form; masked, groups of four pixels with the same
// code 0 or 1 take the pair form and the others the one-pixel form.
template <bool kMascara>
void SpanSumaRuns(const GEGrafico* g, uint32_t fila, uint16_t* d, int32_t n, uint32_t col, const uint16_t*,
                  const uint8_t* m, uint32_t) {
  if ((kMascara && !m) || fila >= g->m_uAlto || n <= 0) return;
  Cursor c;
  c.Inicia(g->m_pPixeles + g->m_pFilas[fila], col);
  int32_t k = 0;
  while (true) {
    const uint32_t len = std::min<uint32_t>(c.resto, static_cast<uint32_t>(n - k));
    if (!c.Transparente()) {
      uint16_t* q = d + k;
      uint32_t i = 0;
      if constexpr (!kMascara) {
        if (reinterpret_cast<uintptr_t>(q) & 3) q[0] = SumaSaturada565(q[0], Lee(c.colores, 0)), i = 1;
        for (; i + 1 < len; i += 2) {
          const uint32_t s = Lee(c.colores, i) | (static_cast<uint32_t>(Lee(c.colores, i + 1)) << 16);
          const uint32_t r = SumaSaturada565x2(q[i] | (static_cast<uint32_t>(q[i + 1]) << 16), s);
          q[i] = static_cast<uint16_t>(r), q[i + 1] = static_cast<uint16_t>(r >> 16);
        }
        if (i < len) q[i] = SumaSaturada565(q[i], Lee(c.colores, i));
      } else {
        const uint8_t* mk = m + k;
        for (; i + 4 <= len; i += 4) {
          const bool iguales = mk[i] == mk[i + 1] && mk[i] == mk[i + 2] && mk[i] == mk[i + 3];
          if (iguales && mk[i] == 2) continue;
          for (uint32_t j = i; j < i + 4; ++j) {
            if (mk[j] == 2) continue;
            q[j] = iguales ? static_cast<uint16_t>(SumaSaturada565x2(q[j], Lee(c.colores, j)))
                           : SumaSaturada565(q[j], Lee(c.colores, j));
          }
        }
        for (; i < len; ++i)
          if (mk[i] != 2) q[i] = SumaSaturada565(q[i], Lee(c.colores, i));
      }
    }
    k += static_cast<int32_t>(len);
    if (k >= n) break;
    c.Avanza(len);
  }
}

template <Op op, bool kMascara>
constexpr FuncSpanGrafico Normal = spans::SpanRLE<spans::FuenteRLE16, op, kMascara>;
template <Op op, bool kMascara>
constexpr FuncSpanGraficoEscalado Escalado = spans::SpanRLEEsc<spans::FuenteRLE16, op, kMascara, false, false>;

constexpr EntradaSpanGrafico kNulo{};

}  // namespace

const EntradaSpanGrafico TablaSpansRLEAnim[4 * 6] = {
    kNulo, {Normal<Op::Copia, false>, nullptr}, {Normal<Op::Resta, false>, nullptr},
    {Normal<Op::MediaRapida, false>, nullptr}, {Normal<Op::MediaRapida, false>, nullptr},
    {SpanSumaRuns<false>, nullptr},
    kNulo, {nullptr, Escalado<Op::Copia, false>}, {nullptr, Escalado<Op::Resta, false>},
    {nullptr, Escalado<Op::MediaRapida, false>}, {nullptr, Escalado<Op::MediaRapida, false>},
    {nullptr, Escalado<Op::Suma1, false>},
    kNulo, {Normal<Op::Copia, true>, nullptr}, {Normal<Op::Resta, true>, nullptr},
    {Normal<Op::MediaRapida, true>, nullptr}, {Normal<Op::MediaRapida, true>, nullptr},
    {SpanSumaRuns<true>, nullptr},
    kNulo, {nullptr, Escalado<Op::Copia, true>}, {nullptr, Escalado<Op::Resta, true>},
    {nullptr, Escalado<Op::MediaRapida, true>}, {nullptr, Escalado<Op::MediaRapida, true>},
    {nullptr, Escalado<Op::Suma1, true>},
};

int GEGraficoRLEAnim::Crea(uint32_t ancho, uint32_t alto, uint32_t tamDatos) {
  Libera();
  if (!ReservaBloque(alto, tamDatos)) return 1;
  std::memset(m_pFilas, 0, static_cast<size_t>(alto) * 4);
  m_uAncho = ancho, m_uAlto = alto;
  return 0;
}

void GEGraficoRLEAnim::Libera() {
  if (m_uAncho != 0) LiberaBloque();
  m_uAncho = 0;
}

SpanGrafico GEGraficoRLEAnim::GetFuncionSpan(uint32_t modo, uint32_t, bool escalado, bool mascara) const {
  const uint32_t m = modo & 0xF;
  if (m_uAncho == 0 || m == 0 || m > 5) return {};
  const EntradaSpanGrafico& e = TablaSpansRLEAnim[m + 6 * escalado + 12 * mascara];
  return SpanGrafico{e.pfNormal, e.pfEscalado, 0};
}
