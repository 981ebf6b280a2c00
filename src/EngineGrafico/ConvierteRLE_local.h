#pragma once
// Inside the engine only: the model images' run-length conversion and its row-to-bits step, each
// in every variant this processor runs, the chosen one first (tests compare them all with the
// portable one, the last). Every variant gives the same bits and the same runs.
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

struct TVarianteConversionRLE {
  const char* szNombre;
  uint32_t uAnchoMin, uAnchoMax;  // the buffer widths it takes
  // The runs of every interior row of the buffer into datos (which holds the worst case and 32
  // bytes more) and each row's start into tabla; the bytes written.
  uint32_t (*pfFilas)(const GEBufferModelo3D& b, int32_t nivel, uint32_t* tabla, uint8_t* datos);
};
std::span<const TVarianteConversionRLE> VariantesConversionRLE();
