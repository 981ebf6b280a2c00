#pragma once
// The 3592-byte cell of a pre-drawn background picture: an 8-byte presence mask (byte r is block
// row r; bit 7 - c marks block column c stored) and 64 blocks of 56 bytes, row by row. A block is
// 14 little-endian words: w0 bits 12-15, 8-11, 4-7, 0-3 the luma ranges of the top-left, top-right,
// bottom-left and bottom-right 4 x 4 quadrants; w1..w5 sixteen 10-bit chroma values (w1 most
// significant, entry k for the 2 x 2 pixels at rows 2(k/4).., columns 2(k%4)..); w6..w13 the pixel
// rows, eight 4-bit lumas each (leftmost in bits 28-31). A pixel's colour is
// tabla[range * 16384 + chroma * 16 + luma].
#include <cstddef>
#include <cstdint>

namespace celda_fondo {

constexpr uint32_t TAM_CELDA = 3592;
constexpr uint32_t TAM_BLOQUE = 56;
constexpr uint32_t OFFSET_BLOQUES = 8;

inline bool BloquePresente(const uint8_t* pCelda, uint32_t fila, uint32_t col) {
  return (pCelda[fila] & (0x80u >> col)) != 0;
}
inline const uint8_t* Bloque(const uint8_t* pCelda, uint32_t fila, uint32_t col) {
  return pCelda + OFFSET_BLOQUES + (8 * fila + col) * TAM_BLOQUE;
}
// The 10-bit chroma value of entry k (0..15) of a block.
uint32_t Croma(const uint8_t* pBloque, uint32_t k);
// Writes the 8 x 8 pixels of a block, `iPaso` pixels between rows.
void DecodificaBloque(const uint8_t* pBloque, const uint16_t* pTabla, uint16_t* pDst, int32_t iPaso);
// n blocks side by side: block i (null: black) into the 8 x 8 pixels at pDst + 8 i.
void DecodificaBloques(const uint8_t* const* apBloques, size_t n, const uint16_t* pTabla, uint16_t* pDst,
                       int32_t iPaso);
// n present blocks stored one after another from pPrimero (part of a cell's block row), as above.
void DecodificaSeguidos(const uint8_t* pPrimero, size_t n, const uint16_t* pTabla, uint16_t* pDst, int32_t iPaso);
// The same blended: each pixel becomes the exact average of what dst holds and the block's
// (MediaExacta565).
void MediaSeguidos(const uint8_t* pPrimero, size_t n, const uint16_t* pTabla, uint16_t* pDst, int32_t iPaso);
// n present blocks of block row `fila` from block column `col` of apCeldas[0], on into apCeldas[1],
// ... past each cell's last column, as DecodificaSeguidos.
void DecodificaFila(const uint8_t* const* apCeldas, uint32_t fila, uint32_t col, size_t n, const uint16_t* pTabla,
                    uint16_t* pDst, int32_t iPaso);

}  // namespace celda_fondo
