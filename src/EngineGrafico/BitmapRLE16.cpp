// 16-bit run-length sprites: loading, checking, transparency and their span functions.
#include "EngineGrafico/BitmapRLE16.h"

#include <algorithm>
#include <cstring>

#include "Base/BytesLE.h"
#include "Base/Log.h"
#include "Base/Stream.h"
#include "EngineGrafico/Imagenes.h"
#include "EngineGrafico/Pixel565.h"

namespace {

// The header holds the tag, width, height, a word that is not read here, and the block size at
// offset 16.
constexpr uint32_t TAM_CABECERA = 20;
constexpr uint32_t TIPO_CREADO = 1;
// Added to TIPO_CREADO after a successful load it gives 0x11, the class's TIPO.
constexpr uint32_t BIT_RLE16 = 0x10;

// Walks a row forward: runs alternate transparent and opaque, two bytes per opaque pixel. Reading
// stops at the data's end (the rest of the row then counts as transparent).
class CursorFila16 {
 public:
  CursorFila16(const uint8_t* fila, const uint8_t* fin) : m_pSiguiente(fila), m_pFin(fin) {}
  // Pixel data of column c (columns asked in increasing order), or null when transparent.
  const uint8_t* En(uint32_t c) {
    // Skips as many runs as needed, empty ones included. With runs of 2 transparent and 3 opaque
    // pixels, column 3 lies in the second, which starts at 2, so its pixel is 2 bytes into the
    // data. The cursor cannot go back, hence the increasing order.
    while (c >= m_uInicio + m_uLargo)
      if (!SiguienteRun()) return nullptr;
    return m_bOpaco ? m_pDatos + 2 * size_t(c - m_uInicio) : nullptr;
  }

 private:
  bool SiguienteRun() {
    m_uInicio += m_uLargo;
    m_bOpaco = !m_bOpaco;
    if (m_pSiguiente >= m_pFin) return false;
    m_uLargo = *m_pSiguiente++;
    if (!m_bOpaco) return true;
    // An opaque run whose pixels would pass the end is refused whole, before any pointer into it
    // is set.
    if (size_t(m_pFin - m_pSiguiente) < 2 * size_t(m_uLargo)) return false;
    m_pDatos = m_pSiguiente;
    m_pSiguiente += 2 * size_t(m_uLargo);
    return true;
  }

  const uint8_t* m_pSiguiente;
  const uint8_t* m_pFin;
  const uint8_t* m_pDatos = nullptr;
  uint32_t m_uInicio = 0, m_uLargo = 0;
  bool m_bOpaco = true;  // so that the first run is transparent
};

enum class OpBitmap { Copia, Resta, Media, Suma };

// Combines one source pixel with the destination. Mask code 2 leaves the destination alone; code 1
// turns a plain copy into an average, while the other operations treat it like code 0.
template <OpBitmap op, bool kMascara>
inline void Pon(uint16_t& d, uint16_t s, uint8_t codigo) {
  if (kMascara && codigo == 2) return;
  if constexpr (op == OpBitmap::Copia) d = (kMascara && codigo == 1) ? MediaRapida565(d, s) : s;
  else if constexpr (op == OpBitmap::Resta) d = RestaSaturada565(d, s);
  else if constexpr (op == OpBitmap::Media) d = MediaRapida565(d, s);
  else d = SumaSaturada565(d, s);
}

// Unscaled spans walk whole runs: opaque runs are copied in one piece in the plain copy mode.
template <OpBitmap op, bool kMascara>
void Span(const GEGrafico* g, uint32_t fila, uint16_t* d, int32_t n, uint32_t col, const uint16_t*, const uint8_t* m,
          uint32_t) {
  if ((kMascara && !m) || fila >= g->m_uAlto || n <= 0 || col >= g->m_uAncho) return;
  const uint8_t* fin = static_cast<const GEBitmapRLE16*>(g)->FinDatos();
  const uint8_t* p = g->m_pPixeles + g->m_pFilas[fila];
  // Clips the span to the row: with width 10, col 7 and n 8 it ends at 7 + min(8, 3) = 10.
  const uint32_t hasta = col + std::min<uint32_t>(uint32_t(n), g->m_uAncho - col);
  bool opaco = false;
  for (uint32_t x = 0; x < hasta && p < fin; opaco = !opaco) {
    const uint32_t largo = *p++;
    const uint8_t* datos = p;
    if (opaco) {
      if (size_t(fin - p) < 2 * size_t(largo)) return;
      p += 2 * size_t(largo);
    }
    // The part of the run inside the span. A run of 5 from column 2 with col 4 gives columns 4 to
    // 6, read from byte 2 * (4 − 2) of its data and written from d[0]; destination and mask both
    // count from col.
    const uint32_t a = std::max(x, col), b = std::min(x + largo, hasta);
    if (opaco && a < b) {
      if constexpr (op == OpBitmap::Copia && !kMascara) {
        // Copies the stored little-endian bytes as they are, so it relies on the destination words
        // having that order too; the other branch assembles each pixel with LeeU16LE.
        std::memcpy(d + (a - col), datos + 2 * size_t(a - x), 2 * size_t(b - a));
      } else {
        for (uint32_t i = a; i < b; ++i)
          Pon<op, kMascara>(d[i - col], LeeU16LE(datos + 2 * size_t(i - x)), kMascara ? m[i - col] : 0);
      }
    }
    x += largo;
  }
}

// Source positions are 16.16 fixed point. Starting at 0x18000 (1.5) with a step of 0x8000 (0.5),
// the columns are 1, 2, 2, 3, 3. The step is unsigned, so columns never decrease, as the run
// cursor requires.
template <OpBitmap op, bool kMascara>
void SpanEsc(const GEGrafico* g, uint32_t fila, uint16_t* d, int32_t n, uint32_t x, uint32_t paso, const uint16_t*,
             const uint8_t* m, uint32_t) {
  if ((kMascara && !m) || fila >= g->m_uAlto || n <= 0 || g->m_uAncho == 0) return;
  const auto* b = static_cast<const GEBitmapRLE16*>(g);
  CursorFila16 c(g->m_pPixeles + g->m_pFilas[fila], b->FinDatos());
  // The mask is indexed by source column counted from this first one, not by destination pixel: a
  // column shown twice uses the same mask code twice.
  const uint32_t c0 = std::min<uint32_t>(x >> 16, g->m_uAncho - 1);
  // 64 bits, so that adding the step cannot wrap round to the start of the row.
  uint64_t pos = x;
  for (int32_t k = 0; k < n; ++k, pos += paso) {
    // Rounding may carry the last pixel past the row: it shows the last column.
    const uint32_t col = uint32_t(std::min<uint64_t>(pos >> 16, g->m_uAncho - 1));
    if (const uint8_t* p = c.En(col)) Pon<op, kMascara>(d[k], LeeU16LE(p), kMascara ? m[col - c0] : 0);
  }
}

// N and E fill one of the two function pointers and leave the other null, so a table entry tells
// which kind of span it holds.
constexpr EntradaSpanGrafico N(FuncSpanGrafico f) { return EntradaSpanGrafico{f, nullptr}; }
constexpr EntradaSpanGrafico E(FuncSpanGraficoEscalado f) { return EntradaSpanGrafico{nullptr, f}; }

}  // namespace

// Groups: unscaled, scaled, masked, scaled and masked; entries by mode (3 and 4 both average).
const EntradaSpanGrafico TablaSpansRLE16[4 * 6] = {
    {}, N(Span<OpBitmap::Copia, false>), N(Span<OpBitmap::Resta, false>), N(Span<OpBitmap::Media, false>),
    N(Span<OpBitmap::Media, false>), N(Span<OpBitmap::Suma, false>),
    {}, E(SpanEsc<OpBitmap::Copia, false>), E(SpanEsc<OpBitmap::Resta, false>), E(SpanEsc<OpBitmap::Media, false>),
    E(SpanEsc<OpBitmap::Media, false>), E(SpanEsc<OpBitmap::Suma, false>),
    {}, N(Span<OpBitmap::Copia, true>), N(Span<OpBitmap::Resta, true>), N(Span<OpBitmap::Media, true>),
    N(Span<OpBitmap::Media, true>), N(Span<OpBitmap::Suma, true>),
    {}, E(SpanEsc<OpBitmap::Copia, true>), E(SpanEsc<OpBitmap::Resta, true>), E(SpanEsc<OpBitmap::Media, true>),
    E(SpanEsc<OpBitmap::Media, true>), E(SpanEsc<OpBitmap::Suma, true>),
};

int GEBitmapRLE16::Crea(uint32_t ancho, uint32_t alto, uint32_t tamDatos) {
  Libera();
  if (!ReservaBloque(alto, tamDatos)) return 1;
  // Until the caller fills the table, every row starts at offset 0 of the run data.
  std::memset(m_pFilas, 0, size_t(alto) * 4);
  m_uAncho = ancho, m_uAlto = alto, m_uTipo = TIPO_CREADO;
  m_pPaleta = nullptr;
  return 0;
}

void GEBitmapRLE16::Libera() {
  // The width doubles as the mark that a block is held; clearing it makes a second call do
  // nothing.
  if (m_uAncho != 0) LiberaBloque();
  m_uAncho = 0;
}

int GEBitmapRLE16::Carga(CStream* s) {
  Libera();
  if (!s) return 1;
  uint8_t cab[TAM_CABECERA];
  if (s->Lee(cab, TAM_CABECERA) != int32_t(TAM_CABECERA) || std::memcmp(cab, "rlc ", 4) != 0) return 1;
  // The block size counts the row table as well as the runs: 10 rows and a size of 300 mean 40
  // bytes of offsets and 260 of run data.
  const uint32_t ancho = LeeU32LE(cab + 4), alto = LeeU32LE(cab + 8), tam = LeeU32LE(cab + 16);
  const int64_t resto = int64_t(s->DameTamano()) - s->DamePosicion();
  const uint64_t tabla = uint64_t{alto} * 4;
  if (tam < tabla || int64_t{tam} > resto || ancho > uint32_t(MAX_LADO_IMAGEN) || alto > uint32_t(MAX_LADO_IMAGEN)) {
    GLOG("ERR: RLE16: bloque de %ux%u con %u bytes no valido\n", ancho, alto, tam);
    return 1;
  }
  if (Crea(ancho, alto, uint32_t(tam - tabla)) != 0) return 1;
  if (s->Lee(m_pFilas, int32_t(tabla)) != int32_t(tabla) ||
      (tam > tabla && s->Lee(m_pPixeles, int32_t(tam - tabla)) != int32_t(tam - tabla))) {
    Libera();
    return 1;
  }
  // Must pass before the graphic is used: the span functions add a row's offset to the pixel
  // pointer without checking it.
  if (!FilasValidas()) {
    GLOG("ERR: RLE16: las filas de %ux%u no cubren su ancho\n", ancho, alto);
    Libera();
    return 1;
  }
  m_iHotX = m_iHotY = 0;
  m_pPaleta = nullptr;
  // Adding works as setting the bit because Crea has just reset the kind to 1.
  m_uTipo += BIT_RLE16;
  return 0;
}

bool GEBitmapRLE16::FilasValidas() const {
  for (uint32_t f = 0; f < m_uAlto; ++f) {
    if (m_pFilas[f] > m_uTamPixeles) return false;
    const uint8_t* p = m_pPixeles + m_pFilas[f];
    bool opaco = false;
    for (uint32_t x = 0; x < m_uAncho; opaco = !opaco) {
      if (p >= FinDatos()) return false;
      const uint32_t n = *p++;
      // Runs must end exactly at the width. Empty runs are accepted, and they are needed: a row
      // that starts opaque begins with a 0 count, and 300 opaque pixels are stored as 0, 255, 0,
      // 45, since a count is one byte.
      if (x + n > m_uAncho) return false;
      if (opaco) {
        if (size_t(FinDatos() - p) < 2 * size_t(n)) return false;
        p += 2 * size_t(n);
      }
      x += n;
    }
  }
  return true;
}

bool GEBitmapRLE16::EsTransparente(uint32_t x, uint32_t y) const {
  if (x >= m_uAncho || y >= m_uAlto) return true;
  // A new cursor walks from the start of the row on each call, so the cost grows with x.
  return CursorFila16(m_pPixeles + m_pFilas[y], FinDatos()).En(x) == nullptr;
}

SpanGrafico GEBitmapRLE16::GetFuncionSpan(uint32_t modo, uint32_t, bool escalado, bool mascara) const {
  const uint32_t m = modo & 0xF;
  if (m_uAncho == 0 || m > 5) return {};
  // Each group has 6 entries: mode 2, scaled and masked, is 2 + 6 + 12 = 20, the masked scaled
  // subtraction. Mode 0 gives an entry with both pointers null.
  const EntradaSpanGrafico& e = TablaSpansRLE16[m + 6 * escalado + 12 * mascara];
  return SpanGrafico{e.pfNormal, e.pfEscalado, 0};
}
