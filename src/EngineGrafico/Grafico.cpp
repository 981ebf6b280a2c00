/*
 * Gives graphics their storage, reads their rows and picks the span that draws them. A graphic
 * holds one block with the row table first and the pixels after it, and every reader reaches a row
 * through its offset in that table. Crea frees the old contents and reserves the block; for
 * run-length graphics the caller then fills offsets and data, which FilasValidas can check. Width
 * 0 marks an empty graphic, and both Libera and the span choice go by it. The run-length readers
 * share one bounded walk, RecorreFila.
 */
#include "EngineGrafico/Grafico.h"

#include <cstring>
#include <new>

namespace {

// Largest block a graphic may ask for: far above any picture, well below overflow.
constexpr uint64_t kMaxBloque = 1ull << 31;

}  // namespace

int GEGrafico::DecodificaFila(uint8_t* destino, uint32_t, uint32_t, uint32_t cuenta) const {
  std::memset(destino, 0, static_cast<size_t>(cuenta) * BytesPorPixel());
  return 0;
}

bool GEGrafico::ReservaBloque(uint32_t alto, uint64_t bytesPixeles) {
  // Computed in 64 bits so that the limit is tested on the true size. Keeping the total within
  // 2^31 also lets the 32-bit row offsets reach every pixel.
  const uint64_t total = static_cast<uint64_t>(alto) * 4 + bytesPixeles;
  if (total > kMaxBloque) return false;
  // Rounded up to whole words plus a spare one: 2 rows and 5 pixel bytes make 13 bytes, so (13 +
  // 3) / 4 + 1 = 5 words. Allocating words keeps the row table aligned.
  m_pBloque.reset(new (std::nothrow) uint32_t[(total + 3) / 4 + 1]);
  if (!m_pBloque) return false;
  m_pFilas = m_pBloque.get();
  m_pPixeles = reinterpret_cast<uint8_t*>(m_pBloque.get() + alto);
  m_uTamPixeles = bytesPixeles;
  return true;
}

void GEGrafico::LiberaBloque() {
  m_pBloque.reset();
  m_pFilas = nullptr;
  m_pPixeles = nullptr;
  m_uTamPixeles = 0;
}

// ---- GEBitmap ----

int GEBitmap::Crea(uint32_t ancho, uint32_t alto, uint32_t bits) {
  Libera();
  uint32_t tipo;
  switch (bits) {
    case 8: tipo = 0; break;
    case 16: tipo = 0x10; break;
    case 32: tipo = 0x20; break;
    default: return 1;
  }
  const uint32_t bpp = bits / 8;
  if (!ReservaBloque(alto, static_cast<uint64_t>(ancho) * alto * bpp)) return 1;
  for (uint32_t f = 0; f < alto; ++f) m_pFilas[f] = f * ancho * bpp;
  m_uAncho = ancho, m_uAlto = alto, m_uTipo = tipo;
  m_pPaleta = nullptr;
  return 0;
}

void GEBitmap::Libera() {
  if (m_uAncho != 0) LiberaBloque();
  m_uAncho = 0;
}

int GEBitmap::DecodificaFila(uint8_t* destino, uint32_t f, uint32_t p, uint32_t c) const {
  return GEGrafico::DecodificaFila(destino, f, p, c);
}

SpanGrafico GEBitmap::GetFuncionSpan(uint32_t modo, uint32_t alfa, bool escalado, bool mascara) const {
  const uint32_t m = modo & 0xF;
  if (m_uAncho == 0 || m_uTipo == 0x20 || m > 6) return {};
  const EntradaSpanGrafico& e =
      (m_uTipo == 0x10 ? TablaSpansBitmap16 : TablaSpansBitmap8)[m + 7 * escalado + 14 * mascara];
  return SpanGrafico{e.pfNormal, e.pfEscalado, alfa > 32 ? 32 : alfa};
}

// ---- GEBitmapRLE ----

int GEBitmapRLE::Crea(uint32_t ancho, uint32_t alto, uint32_t tamDatos) {
  Libera();
  if (!ReservaBloque(alto, tamDatos)) return 1;
  // Only the row table is cleared; the run data stays undefined until the caller writes it.
  std::memset(m_pFilas, 0, static_cast<size_t>(alto) * 4);
  m_uAlto = alto;
  m_uAncho = ancho;
  m_uTipo = 2;
  return 0;
}

void GEBitmapRLE::Libera() {
  if (m_uAncho != 0) LiberaBloque();
  m_uAncho = 0;
}

namespace {

// Bounded walk of one run-length row: calls f(state, colour pointer or null, pixels) per run
// until `ancho` pixels are covered. False when the row leaves the data first.
template <class F>
bool RecorreFila(const uint8_t* datos, uint64_t tam, uint32_t inicio, uint32_t ancho, F&& f) {
  // Example for a width of 6: the bytes 2, 3 a b c, 1 d give 2 transparent pixels, 3 translucent
  // and 1 opaque. An empty run still uses its count byte and moves the state on, so the walk ends
  // even on a row of zeros.
  uint64_t p = inicio;
  uint32_t estado = 0, cubierto = 0;
  while (cubierto < ancho) {
    if (p >= tam) return false;
    const uint32_t cuenta = datos[p++];
    // The whole run must lie inside the data, even when only its first pixels are within the
    // width.
    if (estado != 0 && p + cuenta > tam) return false;
    const uint32_t n = std::min(cuenta, ancho - cubierto);
    // A callback that returns false has what it wanted. That is an early stop, not an error, so
    // the result is still true.
    if (!f(estado, estado ? datos + p : nullptr, cubierto, n)) return true;
    if (estado != 0) p += cuenta;
    cubierto += n;
    estado = (estado + 1) & 3;
  }
  return true;
}

}  // namespace

bool GEBitmapRLE::EsTransparente(uint32_t x, uint32_t y) const {
  if (x >= m_uAncho || y >= m_uAlto) return true;
  bool transparente = true;
  // Runs that end at or before x are passed, empty ones included.
  RecorreFila(m_pPixeles, m_uTamPixeles, m_pFilas[y], m_uAncho, [&](uint32_t e, const uint8_t*, uint32_t desde, uint32_t n) {
    if (x >= desde + n) return true;
    transparente = e == 0;
    return false;
  });
  return transparente;
}

int GEBitmapRLE::DecodificaFila(uint8_t* destino, uint32_t fila, uint32_t primera, uint32_t cuenta) const {
  // Cleared first, so pixels outside the graphic, or after the point where a row's data runs out,
  // read as 0.
  std::memset(destino, 0, cuenta);
  if (fila >= m_uAlto || primera >= m_uAncho) return 0;
  // Limiting the count by the columns left, instead of limiting the sum, keeps a huge cuenta from
  // wrapping around.
  const uint32_t fin = primera + std::min(cuenta, m_uAncho - primera);
  RecorreFila(m_pPixeles, m_uTamPixeles, m_pFilas[fila], m_uAncho, [&](uint32_t e, const uint8_t* c, uint32_t desde, uint32_t n) {
    for (uint32_t i = std::max(desde, primera); i < std::min(desde + n, fin); ++i)
      destino[i - primera] = e ? c[i - desde] : 0;
    // Once fin is reached the remaining runs are not visited.
    return desde + n < fin;
  });
  return 0;
}

bool GEBitmapRLE::FilasValidas() const {
  for (uint32_t f = 0; f < m_uAlto; ++f) {
    if (m_pFilas[f] >= m_uTamPixeles && m_uAncho > 0) return false;
    if (!RecorreFila(m_pPixeles, m_uTamPixeles, m_pFilas[f], m_uAncho, [](uint32_t, const uint8_t*, uint32_t, uint32_t) { return true; }))
      return false;
  }
  return true;
}

SpanGrafico GEBitmapRLE::GetFuncionSpan(uint32_t modo, uint32_t, bool escalado, bool mascara) const {
  const uint32_t m = modo & 0xF;
  if (m_uAncho == 0 || m > 5) return {};
  // The mirrored copy exists for mode 1 alone, unscaled and unmasked. It sits in slot 0 of the
  // table, so plain mode 0 resolves to that same slot.
  if (modo & 0x100) {
    if (m != 1 || escalado || mascara) return {};
    return SpanGrafico{TablaSpansRLE[0].pfNormal, nullptr, 0};
  }
  // Four groups of six modes: mode 2, scaled and masked, is slot 2 + 6 + 12 = 20.
  const EntradaSpanGrafico& e = TablaSpansRLE[m + 6 * escalado + 12 * mascara];
  return SpanGrafico{e.pfNormal, e.pfEscalado, 0};
}
