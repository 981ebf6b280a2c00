#pragma once
// Inside the engine only: the row-to-bits step of the model images' run-length conversion, in
// every variant this processor runs, the chosen one first (tests compare them all with the
// portable one, the last). Every variant gives the same bits.
#include <cstdint>
#include <span>

#include "EngineGrafico/BufferModelo3D.h"

// A row as bits, one per column (bit x % 64 of word x / 64), with a zero word past the last.
struct TBitsFilaModelo {
  static constexpr uint32_t PALABRAS = GEBufferModelo3D::MAX_LADO / 64 + 1;
  uint64_t dibujado[PALABRAS];  // the pixel holds a depth (low 16 bits not 0xFFFF)
  uint64_t borde[PALABRAS];     // its shade is not above the conversion level
};

struct TVarianteBitsFila {
  const char* szNombre;
  // Bits of one buffer row of W (at most MAX_LADO) depth words.
  void (*pfBits)(const uint32_t* z, uint32_t W, int32_t nivel, TBitsFilaModelo& b);
};
std::span<const TVarianteBitsFila> VariantesBitsFila();
