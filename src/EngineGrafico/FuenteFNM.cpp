// Single-colour fonts: one coverage code per pixel (0 nothing, 1 edge, 2 solid).
#include <new>

#include "Base/Stream.h"
#include "EngineGrafico/Fuente.h"
#include "EngineGrafico/Pixel565.h"

namespace {

// What a code writes over d with colour k (h is half the colour); table by draw mode.
uint16_t Solido(uint32_t modo, uint16_t d, uint16_t k, uint16_t h) {
  switch (modo) {
    case 1: return k;
    // Averages the two colours. The mask clears bits 15, 10 and 4, where halving drops a bit into
    // the neighbouring channel, so the halves add without a carry: 0xFFFF over 0xFFFF gives 0x7BEF
    // + 0x7BEF = 0xF7DE.
    case 3: return uint16_t(h + ((d >> 1) & 0x7BEF));
    case 5: return SumaSaturada565(d, k);
    default: return RestaSaturada565(d, k);
  }
}

// Edge pixels work with the half colour: mode 1 averages where a solid pixel would replace, and
// the others add or subtract half as much.
uint16_t BordeFNM(uint32_t modo, uint16_t d, uint16_t h) {
  switch (modo) {
    case 1: return uint16_t(h + ((d >> 1) & 0x7BEF));
    case 5: return SumaSaturada565(d, h);
    default: return RestaSaturada565(d, h);
  }
}

}  // namespace

int GEFuenteFNM::CargaGlifos(CStream& stream, uint32_t tamDatos) {
  m_pOffsets.reset(new (std::nothrow) uint32_t[m_uNumGlifos + 1]);
  m_pDatos.reset(new (std::nothrow) uint8_t[size_t(tamDatos) + 1]);
  if (!m_pOffsets || !m_pDatos) return 1;
  for (uint32_t i = 0; i < m_uNumGlifos; ++i) {
    uint8_t b[4];
    if (stream.Lee(b, 4) != 4) return 1;
    m_pOffsets[i] = b[0] | (b[1] << 8) | (b[2] << 16) | (uint32_t(b[3]) << 24);
  }
  if (tamDatos && stream.Lee(m_pDatos.get(), int32_t(tamDatos)) != int32_t(tamDatos)) return 1;
  for (uint32_t i = 0; i < m_uNumGlifos; ++i) {
    const TGlifo& g = m_pGlifos[i];
    // Offsets count from the start of the data block. A 10 x 12 glyph at offset 200 needs 200 +
    // 120 = 320 bytes. DibujaFilaGlifo relies on this check and does not compare against the block
    // size again.
    if (g.bPixeles && uint64_t{m_pOffsets[i]} + uint64_t(g.iAncho) * uint64_t(g.iAlto) > tamDatos) return 1;
  }
  return 0;
}

void GEFuenteFNM::LiberaGlifos() {
  m_pDatos.reset();
  m_pOffsets.reset();
}

void GEFuenteFNM::DibujaFilaGlifo(uint8_t caracter, int32_t fila, uint16_t* destino, int32_t cuenta, int32_t columna,
                                  uint16_t color, uint32_t modo) const {
  if (!m_bCargada) return;
  const uint8_t i = m_aMapa[caracter];
  if (i == SIN_GLIFO || i >= m_uNumGlifos) return;
  const TGlifo& g = m_pGlifos[i];
  // A span that leaves the glyph is refused whole, not clipped; the caller clips beforehand.
  // destino[0] receives the pixel of column columna.
  if (!g.bPixeles || fila < 0 || fila >= g.iAlto || columna < 0 || cuenta <= 0 || columna + cuenta > g.iAncho) return;
  const uint8_t* codigos = m_pDatos.get() + m_pOffsets[i] + size_t(fila) * size_t(g.iAncho) + size_t(columna);
  const uint16_t h = uint16_t((color >> 1) & 0x7BEF);
  // Only the low four bits choose the blend, so 0x13 draws as mode 3.
  modo &= 0xF;
  for (int32_t k = 0; k < cuenta; ++k) {
    // Code 0 leaves the target as it was, and in mode 3 so does the edge code.
    if (codigos[k] == 2)
      destino[k] = Solido(modo, destino[k], color, h);
    else if (codigos[k] == 1 && modo != 3)
      destino[k] = BordeFNM(modo, destino[k], h);
  }
}
