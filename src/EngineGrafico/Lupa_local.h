#pragma once
// Inside the engine only: the lens write-back of every variant this processor runs, the chosen one
// first (tests compare them all with the portable one). Every variant gives the same bits.
#include <cstddef>
#include <cstdint>
#include <span>

// One write-back of a lens: rows 1 .. alto - 1 and columns 1 .. ancho - 1 of the clipped square,
// each pixel the 2 x 2 per-channel average of the buffer pixels the map names at its own and the
// previous row and column; a map entry of 0 (outside the lens) keeps the destination pixel.
struct TFilasLupa {
  const uint16_t* pBuffer;   // the captured square; pBuffer[0] is what entry 0 names
  const uint16_t* pMapa;     // the map at the first clipped row and column
  ptrdiff_t iPasoMapa;       // map entries from one row to the next
  int32_t ancho, alto;       // the clipped square, at most the lens size (255)
  uint16_t* pDestino;        // the surface at the first clipped row and column
  ptrdiff_t iPasoDestino;    // bytes from one surface row to the next
  bool bRojo;                // the red cast
  bool bEspejo;              // written right to left (column j to ancho - j)
};

struct TVarianteLupa {
  const char* szNombre;
  void (*pfFilas)(const TFilasLupa& f);
};
std::span<const TVarianteLupa> VariantesLupa();
