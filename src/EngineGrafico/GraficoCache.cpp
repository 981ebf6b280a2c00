/*
 * Encodes rows of 16-bit pixels as runs, keeps them in reusable storage and supplies the spans
 * that draw them. Dimensiona finds storage by trying the current one, then a cluster block, then a
 * block of its own; Coloca lays out the row table and the run data in it. CodificaFila turns pixel
 * classes into two bit masks, from which CodificaFilaGrupos writes the runs. Coloca zeroes the row
 * offsets, so they have to be set before the rows are read. The statistics are shared by all the
 * graphics.
 */
#include "EngineGrafico/GraficoCache.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "EngineGrafico/ClusterMemoria.h"
#include "EngineGrafico/SpansGrafico_local.h"

using spans::Op;

namespace {

using CursorCache = spans::CursorRLE<spans::FuenteRLE16>;

inline uint16_t Lee(const uint8_t* c, uint32_t i) { return spans::FuenteRLE16::Color(c + i * 2, nullptr); }

// Saturated add that writes whole runs: unmasked, pairs of one run take the pair form after one
// alignment pixel, lone pixels the one-pixel form; masked, groups of four pixels with the same
// code 0 or 1 take the pair form and the others the one-pixel form.
template <bool kMascara>
void SpanSumaRuns(const GEGrafico* g, uint32_t fila, uint16_t* d, int32_t n, uint32_t col, const uint16_t*,
                  const uint8_t* m, uint32_t) {
  if ((kMascara && !m) || fila >= g->m_uAlto || n <= 0) return;
  CursorCache c;
  c.Inicia(g->m_pPixeles + g->m_pFilas[fila], col);
  int32_t k = 0;
  while (true) {
    // A step ends with the current run or with the pixels asked for, whichever comes first.
    const uint32_t len = std::min<uint32_t>(c.resto, static_cast<uint32_t>(n - k));
    if (!c.Transparente()) {
      uint16_t* q = d + k;
      uint32_t i = 0;
      if constexpr (!kMascara) {
        // A destination at an address ending in 2 takes one single pixel first, so the pairs after
        // it start on a 4-byte boundary.
        if (reinterpret_cast<uintptr_t>(q) & 3) q[0] = SumaSaturada565(q[0], Lee(c.colores, 0)), i = 1;
        for (; i + 1 < len; i += 2) {
          // The first pixel of a pair sits in the low half and the second in the high half, for
          // source and destination alike.
          const uint32_t s = Lee(c.colores, i) | (static_cast<uint32_t>(Lee(c.colores, i + 1)) << 16);
          const uint32_t r = SumaSaturada565x2(q[i] | (static_cast<uint32_t>(q[i + 1]) << 16), s);
          q[i] = static_cast<uint16_t>(r), q[i + 1] = static_cast<uint16_t>(r >> 16);
        }
        if (i < len) q[i] = SumaSaturada565(q[i], Lee(c.colores, i));
      } else {
        const uint8_t* mk = m + k;
        for (; i + 4 <= len; i += 4) {
          // Groups are counted from the first pixel drawn of each run, not from the start of the
          // row. All four codes decide the form, although each pixel is then added by itself.
          const bool iguales = mk[i] == mk[i + 1] && mk[i] == mk[i + 2] && mk[i] == mk[i + 3];
          if (iguales && mk[i] == 2) continue;
          for (uint32_t j = i; j < i + 4; ++j) {
            if (mk[j] == 2) continue;
            q[j] = iguales ? static_cast<uint16_t>(SumaSaturada565x2(q[j], Lee(c.colores, j)))
                           : SumaSaturada565(q[j], Lee(c.colores, j));
          }
        }
        // The one to three pixels left after the last full group.
        for (; i < len; ++i)
          if (mk[i] != 2) q[i] = SumaSaturada565(q[i], Lee(c.colores, i));
      }
    }
    k += static_cast<int32_t>(len);
    // Leaving before Avanza matters: at the end of a row there need not be another run to move to.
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

// Four groups of six modes: unscaled, scaled, unscaled masked, scaled masked. Mode 2, scaled and
// masked, is slot 2 + 6 + 12 = 20. Slot 0 of each group is empty, and modes 3 and 4 share their
// functions. GetFuncionSpan computes the same index, so order and group size must change together.
const EntradaSpanGrafico TablaSpansRLEAnim[4 * 6] = {
    kNulo, {Normal<Op::Copia, false>, nullptr}, {Normal<Op::Resta, false>, nullptr},
    {Normal<Op::MediaRapida, false>, nullptr}, {Normal<Op::MediaRapida, false>, nullptr},
    {SpanSumaRuns<false>, nullptr},
    kNulo, {nullptr, spans::SpanRLEEscCopia<spans::FuenteRLE16>}, {nullptr, Escalado<Op::Resta, false>},
    {nullptr, Escalado<Op::MediaRapida, false>}, {nullptr, Escalado<Op::MediaRapida, false>},
    {nullptr, Escalado<Op::Suma1, false>},
    kNulo, {Normal<Op::Copia, true>, nullptr}, {Normal<Op::Resta, true>, nullptr},
    {Normal<Op::MediaRapida, true>, nullptr}, {Normal<Op::MediaRapida, true>, nullptr},
    {SpanSumaRuns<true>, nullptr},
    kNulo, {nullptr, Escalado<Op::Copia, true>}, {nullptr, Escalado<Op::Resta, true>},
    {nullptr, Escalado<Op::MediaRapida, true>}, {nullptr, Escalado<Op::MediaRapida, true>},
    {nullptr, Escalado<Op::Suma1, true>},
};

namespace {

// This limit also lets the size fit the signed 32-bit m_iTamAlmacen.
constexpr uint64_t kMaxAlmacen = 1ull << 30;
constexpr int32_t kTamBloqueCache = int32_t(CClusterMemoria::TAM_BLOQUE);
// The count of a run is stored in one byte.
constexpr uint32_t kMaxRun = 255;

uint64_t BytesCache(uint32_t alto, uint32_t tamDatos) { return uint64_t(alto) * 4 + tamDatos; }

// Calls f(kind, first pixel, count) for each run of a row until `ancho` pixels are covered; false
// when the row leaves the data first.
template <class F>
bool RecorreFilaCache(const uint8_t* datos, uint64_t tam, uint64_t p, uint32_t ancho, F&& f) {
  uint32_t tipo = 0, cubierto = 0;
  while (cubierto < ancho) {
    // Each run starts with two bytes, the count and one that is skipped; the kinds other than 0
    // then hold two bytes per pixel. A transparent run of 3 takes 2 bytes, a solid run of 3 takes
    // 8.
    if (p + 2 > tam) return false;
    const uint32_t n = datos[p];
    p += 2;
    if (tipo != 0) {
      if (p + uint64_t(n) * 2 > tam) return false;
      p += uint64_t(n) * 2;
    }
    const uint32_t k = std::min(n, ancho - cubierto);
    // Empty runs are not reported, but they still advance the kind.
    if (k > 0 && !f(tipo, cubierto, k)) return true;
    cubierto += k;
    tipo = (tipo + 1) & 3;
  }
  return true;
}

// Word w of the pixels of a run kind: 0 transparent, 1 and 3 edge, 2 solid.
inline uint64_t DelTipo(const uint64_t* noVacio, const uint64_t* solido, uint32_t w, uint32_t tipo) {
  if (tipo == 0) return ~noVacio[w];
  if (tipo == 2) return solido[w];
  return noVacio[w] & ~solido[w];
}

// The end of the run of kind `tipo` from x, at most fin: 64 pixels a step.
inline uint32_t FinRun(const uint64_t* noVacio, const uint64_t* solido, uint32_t x, uint32_t fin, uint32_t tipo) {
  while (x < fin) {
    const uint32_t w = x >> 6;
    // The shift brings pixel x to bit 0, so the trailing zeros count the pixels that still match.
    // With x = 70 and the first different pixel at 73, word 1 is shifted by 6 and bit 3 is the
    // lowest set: 70 + 3 = 73. Zero means the rest of the word matches and the search goes on in
    // the next one.
    if (const uint64_t otros = ~DelTipo(noVacio, solido, w, tipo) >> (x & 63))
      return std::min(fin, x + uint32_t(std::countr_zero(otros)));
    x = (w + 1) << 6;
  }
  return fin;
}

// n pixels copied in blocks of fixed size (the runs are short: a call per run would cost more),
// the last block overlapping the one before it.
inline void CopiaColores(uint8_t* p, const uint16_t* c, uint32_t n) {
  const auto* s = reinterpret_cast<const uint8_t*>(c);
  const size_t b = size_t(n) * 2;
  if (b >= 16) {
    // The strict comparison leaves the last 1 to 16 bytes to the final copy. For 10 pixels, 20
    // bytes, the loop copies bytes 0 to 15 and the final copy 4 to 19. Source and destination must
    // not overlap.
    for (size_t i = 0; i + 16 < b; i += 16) std::memcpy(p + i, s + i, 16);
    std::memcpy(p + b - 16, s + b - 16, 16);
  } else if (b >= 8) {
    std::memcpy(p, s, 8), std::memcpy(p + b - 8, s + b - 8, 8);
  } else if (b >= 4) {
    std::memcpy(p, s, 4), std::memcpy(p + b - 4, s + b - 4, 4);
  } else if (b == 2) {
    std::memcpy(p, s, 2);
  }
}

}  // namespace

uint32_t GEGraficoCache::CodificaFilaGrupos(const uint64_t* noVacio, const uint64_t* solido, const uint16_t* colores,
                                            uint32_t n, uint8_t* datos) {
  // Colours are stored little-endian, as the host holds them: a run's pixels copy as they lie.
  static_assert(std::endian::native == std::endian::little);
  // The output is not bounded here, so datos must have room for the worst row. Kinds always go
  // round in full cycles of four, with empty runs for those absent: three solid pixels give 2 + 2
  // + (2 + 6) + 2 = 14 bytes.
  uint8_t* p = datos;
  uint32_t x = 0;
  // The run of kind k from x to e.
  const auto emite = [&](uint32_t k, uint32_t e) {
    const uint32_t cuenta = e - x;
    p[0] = uint8_t(cuenta);
    p[1] = 0;
    p += 2;
    if (k != 0) {
      CopiaColores(p, colores + x, cuenta);
      p += size_t(cuenta) * 2;
    }
    x = e;
  };
  // No run can pass 64 pixels here, so the one-byte count needs no splitting.
  if (n <= 64) {
    // One word (a model image's row, mostly): the four kinds' bits kept at hand.
    const uint64_t tipos[4] = {~noVacio[0], noVacio[0] & ~solido[0], solido[0], noVacio[0] & ~solido[0]};
    while (x < n)
      for (uint32_t k = 0; k < 4; ++k) {
        // x reaches 64 when a full word is finished before the cycle of kinds ends, and shifting a
        // 64-bit value by 64 is undefined.
        const uint64_t otros = x < 64 ? ~tipos[k] >> x : 0;
        emite(k, otros ? std::min(n, x + uint32_t(std::countr_zero(otros))) : n);
      }
  } else {
    // Longer runs are split at 255. A solid run of 300 becomes 255 pixels, empty runs of kinds 3,
    // 0 and 1, and then the other 45.
    while (x < n)
      for (uint32_t k = 0; k < 4; ++k) emite(k, FinRun(noVacio, solido, x, std::min(n, x + kMaxRun), k));
  }
  return uint32_t(p - datos);
}

uint32_t GEGraficoCache::CodificaFila(const uint8_t* clases, const uint16_t* colores, uint32_t n, uint8_t* datos) {
  // Scratch masks kept between calls, growing to the widest row seen. They are shared by all
  // callers, so two calls must not run at once.
  static std::vector<uint64_t> s_noVacio, s_solido;
  // The extra word covers a partial last one, and gives n = 0 the word that CodificaFilaGrupos
  // reads before it tests n.
  const size_t palabras = size_t(n) / 64 + 1;
  if (s_noVacio.size() < palabras) s_noVacio.resize(palabras), s_solido.resize(palabras);
  for (size_t w = 0; w < palabras; ++w) {
    uint64_t nv = 0, so = 0;
    // Class 0 is transparent, 1 to 4 edge, 5 and above solid. A solid pixel sets both bits, which
    // DelTipo relies on to tell edge from solid.
    for (uint32_t k = 0, x = uint32_t(w * 64); k < 64 && x < n; ++k, ++x)
      nv |= uint64_t(clases[x] >= 1) << k, so |= uint64_t(clases[x] >= 5) << k;
    s_noVacio[w] = nv, s_solido[w] = so;
  }
  return CodificaFilaGrupos(s_noVacio.data(), s_solido.data(), colores, n, datos);
}

TEstadisticasGraficoCache& GEGraficoCache::Estadisticas() {
  static TEstadisticasGraficoCache s;
  return s;
}

void GEGraficoCache::Coloca(uint32_t ancho, uint32_t alto, uint32_t tamDatos) {
  m_pFilas = reinterpret_cast<uint32_t*>(m_pAlmacen);
  m_pPixeles = m_pAlmacen + size_t(alto) * 4;
  // The size asked for, not the capacity of the storage, so the bounded walks stop at this
  // graphic's data even in a larger reused block.
  m_uTamPixeles = tamDatos;
  std::memset(m_pFilas, 0, size_t(alto) * 4);
  m_uAncho = ancho, m_uAlto = alto;
  m_uTipo = TIPO;
}

void GEGraficoCache::SueltaAlmacen() {
  // The sign of m_iTamAlmacen records who owns the storage: negative for a cluster block, which
  // goes back to the cluster; positive for the graphic's own block; 0 for none.
  if (m_iTamAlmacen < 0) GetClusterRLE16().Devuelve(m_pAlmacen);
  else if (m_iTamAlmacen > 0) LiberaBloque();
  m_pAlmacen = nullptr;
  m_iTamAlmacen = 0;
  m_pFilas = nullptr, m_pPixeles = nullptr, m_uTamPixeles = 0;
}

int32_t GEGraficoCache::Reserva(uint32_t ancho, uint32_t alto, uint32_t tamDatos) {
  const uint64_t n = BytesCache(alto, tamDatos);
  // Tested before anything is released: a size over the limit leaves the old contents in place,
  // whereas running out of memory further down leaves the graphic empty.
  if (n > kMaxAlmacen) {
    ++Estadisticas().uFallos;
    return 1;
  }
  SueltaAlmacen();
  m_uAncho = 0;
  if (!ReservaBloque(alto, tamDatos)) {
    ++Estadisticas().uFallos;
    return 1;
  }
  m_pAlmacen = reinterpret_cast<uint8_t*>(m_pBloque.get());
  m_iTamAlmacen = int32_t(n);
  Coloca(ancho, alto, tamDatos);
  ++Estadisticas().uReservas;
  return 0;
}

int32_t GEGraficoCache::ReservaEnCluster(uint32_t ancho, uint32_t alto, uint32_t tamDatos) {
  if (BytesCache(alto, tamDatos) > uint64_t(kTamBloqueCache)) {
    ++Estadisticas().uDemasiadoGrandes;
    return 1;
  }
  // The new block is requested before the old storage is let go, so a failure here leaves the
  // graphic as it was.
  void* bloque = GetClusterRLE16().Pide();
  if (!bloque) {
    ++Estadisticas().uFallos;
    return 1;
  }
  SueltaAlmacen();
  m_pAlmacen = static_cast<uint8_t*>(bloque);
  m_iTamAlmacen = -kTamBloqueCache;
  Coloca(ancho, alto, tamDatos);
  ++Estadisticas().uBloques;
  return 0;
}

int32_t GEGraficoCache::Reutiliza(uint32_t ancho, uint32_t alto, uint32_t tamDatos) {
  const uint64_t capacidad = uint64_t(m_iTamAlmacen < 0 ? -int64_t(m_iTamAlmacen) : m_iTamAlmacen);
  // The need must be strictly below the capacity: storage of 140 bytes is reused for 139 but not
  // for 140. The recorded capacity does not shrink, so a small picture does not stop a larger one
  // from reusing the storage later.
  if (!m_pAlmacen || BytesCache(alto, tamDatos) >= capacidad) return 1;
  Coloca(ancho, alto, tamDatos);
  ++Estadisticas().uReutilizados;
  return 0;
}

int32_t GEGraficoCache::Dimensiona(uint32_t ancho, uint32_t alto, uint32_t tamDatos) {
  // Each attempt counts its own outcome, so a request the cluster turns down adds to a failure
  // counter even when Reserva then succeeds.
  if (Reutiliza(ancho, alto, tamDatos) == 0 || ReservaEnCluster(ancho, alto, tamDatos) == 0) return 0;
  return Reserva(ancho, alto, tamDatos);
}

void GEGraficoCache::Libera() {
  SueltaAlmacen();
  m_uAncho = m_uAlto = 0;
}

bool GEGraficoCache::EsTransparente(uint32_t x, uint32_t y) const {
  if (x >= m_uAncho || y >= m_uAlto) return true;
  bool transparente = true;
  // If the data ends before x is reached, the pixel stays transparent.
  RecorreFilaCache(m_pPixeles, m_uTamPixeles, m_pFilas[y], m_uAncho, [&](uint32_t tipo, uint32_t desde, uint32_t n) {
    if (x >= desde + n) return true;
    transparente = tipo == 0;
    return false;
  });
  return transparente;
}

bool GEGraficoCache::TiposFila(uint32_t fila, uint8_t* destino) const {
  if (fila >= m_uAlto || m_uAncho == 0) return false;
  // destino needs room for m_uAncho bytes. When the walk fails midway, the kinds found so far stay
  // written and the rest is 0.
  std::memset(destino, 0, m_uAncho);
  return RecorreFilaCache(m_pPixeles, m_uTamPixeles, m_pFilas[fila], m_uAncho, [&](uint32_t tipo, uint32_t desde, uint32_t n) {
    std::memset(destino + desde, int(tipo), n);
    return true;
  });
}

bool GEGraficoCache::FilasValidas() const {
  for (uint32_t f = 0; f < m_uAlto; ++f)
    if (!RecorreFilaCache(m_pPixeles, m_uTamPixeles, m_pFilas[f], m_uAncho, [](uint32_t, uint32_t, uint32_t) { return true; }))
      return false;
  return true;
}

SpanGrafico GEGraficoCache::GetFuncionSpan(uint32_t modo, uint32_t, bool escalado, bool mascara) const {
  // Only the low four bits choose the mode. Higher ones, such as the 0x100 that GEBitmapRLE tests,
  // have no effect here.
  const uint32_t m = modo & 0xF;
  if (m_uAncho == 0 || m == 0 || m > 5) return {};
  const EntradaSpanGrafico& e = TablaSpansRLEAnim[m + 6 * escalado + 12 * mascara];
  return SpanGrafico{e.pfNormal, e.pfEscalado, 0};
}
