#pragma once
// Inside the engine only: the block decoders of every variant this processor runs, the chosen one
// first (tests compare them all with the portable one). Every variant gives the same bits.
#include <cstddef>
#include <cstdint>
#include <span>

struct TVarianteCeldaFondo {
  const char* szNombre;
  // n blocks side by side: block i (null: black) into the 8 x 8 pixels at dst + 8 i, `iPaso`
  // pixels between rows.
  void (*pfDecodifica)(const uint8_t* const* apBloques, size_t n, const uint16_t* pTabla, uint16_t* pDst,
                       int32_t iPaso);
  // n present blocks stored one after another (a cell's block row) from pPrimero, as pfDecodifica.
  void (*pfDecodificaSeguidos)(const uint8_t* pPrimero, size_t n, const uint16_t* pTabla, uint16_t* pDst,
                               int32_t iPaso);
  // As pfDecodificaSeguidos, each pixel averaged with what dst holds (MediaExacta565).
  void (*pfMediaSeguidos)(const uint8_t* pPrimero, size_t n, const uint16_t* pTabla, uint16_t* pDst, int32_t iPaso);
  // n present blocks of block row `fila` (0..7) from block column `col` of apCeldas[0], going on
  // into apCeldas[1], ... past each cell's last column, as pfDecodificaSeguidos: a row of cells in
  // one call.
  void (*pfDecodificaFila)(const uint8_t* const* apCeldas, uint32_t fila, uint32_t col, size_t n,
                           const uint16_t* pTabla, uint16_t* pDst, int32_t iPaso);
  // As pfDecodificaFila, each pixel averaged with what dst holds (MediaExacta565).
  void (*pfMediaFila)(const uint8_t* const* apCeldas, uint32_t fila, uint32_t col, size_t n, const uint16_t* pTabla,
                      uint16_t* pDst, int32_t iPaso);
};
std::span<const TVarianteCeldaFondo> VariantesCeldaFondo();
