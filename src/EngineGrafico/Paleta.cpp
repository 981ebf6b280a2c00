/*
 * Turns a palette's RGB triplets into rows of 16-bit pixels, one row per lighting level or tint.
 * Crea allocates triplets, rows and stamps, and the caller then fills the triplets in. A row is
 * written explicitly by the CalculaFila pair or SetPixel, or derived by GetFilaDibujo when its
 * stamp differs from the transformation's. The explicit writers leave the stamp alone, so what
 * they write survives the next draw only if the stamp already matches or no transformation is set.
 */
#include "EngineGrafico/Paleta.h"

#include <algorithm>
#include <new>

#include "EngineGrafico/FiltroColor.h"

const TFormatoPixel g_FormatoPixel565 = {3, 2, 3, 11, 5, 0};
GETransformacionPaletaDefecto g_TransformacionPaletaDefecto;

namespace {

// Channels must be 0..255, so the three fields never overlap and adding equals or-ing. In 565,
// (255, 128, 8) gives (31 << 11) + (32 << 5) + 1 = 0xFC01.
uint16_t Empaqueta(const TFormatoPixel& f, uint32_t r, uint32_t g, uint32_t b) {
  return static_cast<uint16_t>(((r >> f.uPerdidaRojo) << f.uDespRojo) + ((g >> f.uPerdidaVerde) << f.uDespVerde) +
                               ((b >> f.uPerdidaAzul) << f.uDespAzul));
}

uint32_t Escala(uint8_t c, float factor) {
  const float v = static_cast<float>(c) * factor;
  // Tested before the cast, since converting a negative or NaN float to unsigned is undefined. NaN
  // fails every comparison, hence the negated form.
  if (!(v > 0.0f)) return 0;  // negative (and NaN) clamp to 0
  return v >= 255.0f ? 255u : static_cast<uint32_t>(v);
}

}  // namespace

void GETransformacionPaleta::AplicaFila(uint32_t fila, uint32_t numFilas, uint16_t* destino,
                                        const uint8_t* t, int32_t cuenta) const {
  for (int32_t i = 0; i < cuenta; ++i, t += 3) {
    uint8_t r, g, b;
    Transforma(fila, numFilas, t[0], t[1], t[2], r, g, b);
    destino[i] = static_cast<uint16_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3));
  }
}

void GETransformacionPaletaDefecto::Transforma(uint32_t fila, uint32_t numFilas, uint8_t r, uint8_t g, uint8_t b,
                                               uint8_t& rOut, uint8_t& gOut, uint8_t& bOut) const {
  const uint8_t color[3] = {r, g, b};
  uint8_t out[3];
  g_SombreadoPaleta.Calcula(fila, numFilas, color, out);
  rOut = out[0], gOut = out[1], bOut = out[2];
}

int GEPaleta::Crea(uint32_t numColores, uint32_t numFilas) {
  Libera();
  if (numColores == 0) return 1;
  m_pTripletes.reset(new (std::nothrow) uint8_t[numColores * 3ull]());
  // Set before SetNumFilas, which sizes the rows by it.
  m_uNumColores = numColores;
  // A palette may have no rows yet (it is then drawn with none).
  if (!m_pTripletes || (numFilas != 0 && SetNumFilas(numFilas) != 0)) {
    m_pTripletes.reset();
    m_pFilas.reset();
    m_pSellos.reset();
    m_uNumColores = m_uNumFilas = 0;
    return 1;
  }
  m_pTransformacion = &g_TransformacionPaletaDefecto;
  return 0;
}

void GEPaleta::Libera() {
  if (m_uNumColores == 0) return;
  m_pTripletes.reset();
  m_pFilas.reset();
  m_pSellos.reset();
  m_uNumColores = m_uNumFilas = 0;
}

int GEPaleta::SetNumFilas(uint32_t numFilas) {
  // The pointer test sends 0 rows on a palette without rows down to the failure return instead of
  // reporting success.
  if (numFilas == m_uNumFilas && m_pFilas) return 0;
  m_pFilas.reset();
  m_pSellos.reset();
  // The count stays 0 until both blocks exist, so a failed allocation leaves a palette whose row
  // accessors refuse every row.
  m_uNumFilas = 0;
  if (numFilas == 0) return 1;
  // 256 spare entries: a graphic's 8-bit index above the colour count must not read past the block.
  m_pFilas.reset(new (std::nothrow) uint16_t[static_cast<uint64_t>(numFilas) * m_uNumColores + 256]());
  // Zeroed stamps differ from the default transformation's 1, so each new row is computed at its
  // first draw.
  m_pSellos.reset(new (std::nothrow) uint32_t[numFilas]());
  if (!m_pFilas || !m_pSellos) {
    m_pFilas.reset();
    m_pSellos.reset();
    return 1;
  }
  m_uNumFilas = numFilas;
  return 0;
}

void GEPaleta::CalculaFila(const TFormatoPixel& f, float fr, float fg, float fb, uint32_t fila, uint32_t primero,
                           int32_t cuenta) {
  if (fila >= m_uNumFilas || primero >= m_uNumColores) return;
  const uint32_t resto = m_uNumColores - primero;
  // Clamped to the end of the row: with 256 colours, primero 250 and cuenta 20 give n = 6.
  const uint32_t n = cuenta < 0 ? resto : std::min<uint32_t>(static_cast<uint32_t>(cuenta), resto);
  uint16_t* destino = &m_pFilas[static_cast<uint64_t>(fila) * m_uNumColores + primero];
  const uint8_t* t = &m_pTripletes[primero * 3ull];
  const bool identidad = fr == 1.0f && fg == 1.0f && fb == 1.0f;
  for (uint32_t i = 0; i < n; ++i, t += 3) {
    destino[i] = identidad ? Empaqueta(f, t[0], t[1], t[2])
                           : Empaqueta(f, Escala(t[0], fr), Escala(t[1], fg), Escala(t[2], fb));
  }
}

void GEPaleta::CalculaFilaFiltro(const TFormatoPixel& f, const GEFiltroColor& filtro, float intensidad, uint32_t fila,
                                 uint32_t primero, int32_t cuenta) {
  if (cuenta == 0 || fila >= m_uNumFilas || primero >= m_uNumColores) return;
  const uint32_t resto = m_uNumColores - primero;
  const uint32_t n = cuenta < 0 ? resto : std::min<uint32_t>(static_cast<uint32_t>(cuenta), resto);
  uint16_t* destino = &m_pFilas[static_cast<uint64_t>(fila) * m_uNumColores + primero];
  const uint8_t* t = &m_pTripletes[primero * 3ull];
  for (uint32_t i = 0; i < n; ++i, t += 3) {
    int32_t r = t[0], g = t[1], b = t[2];
    filtro.Aplica(r, g, b, intensidad);
    // Values outside 0..255 wrap instead of clamping: 260 packs as 4.
    destino[i] = Empaqueta(f, uint32_t(r) & 0xFF, uint32_t(g) & 0xFF, uint32_t(b) & 0xFF);
  }
}

void GEPaleta::SetPixel(uint32_t fila, uint32_t color, uint16_t pixel) {
  if (fila < m_uNumFilas && color < m_uNumColores) m_pFilas[static_cast<uint64_t>(fila) * m_uNumColores + color] = pixel;
}

const uint16_t* GEPaleta::GetFilaDibujo(uint32_t fila) {
  if (fila >= m_uNumFilas) return nullptr;
  uint16_t* pixeles = &m_pFilas[static_cast<uint64_t>(fila) * m_uNumColores];
  // Inequality, not order, marks a row stale, so the owner may change the stamp to any different
  // value.
  if (m_pTransformacion && m_pSellos[fila] != m_pTransformacion->m_uSello) {
    m_pTransformacion->AplicaFila(fila, m_uNumFilas, pixeles, m_pTripletes.get(), static_cast<int32_t>(m_uNumColores));
    m_pSellos[fila] = m_pTransformacion->m_uSello;
  }
  return pixeles;
}
