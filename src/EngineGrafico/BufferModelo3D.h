#pragma once
// GEBufferModelo3D: the off-screen target a 3D model is rasterised into: RGB565 colours and 32-bit
// depth words (bits 0–15 depth, smaller is nearer; bits 23–29 a height shade; 0xFFFFFFFF where
// nothing was drawn), the same size, with a free border of one pixel. Screen point (0, 0) lies at
// buffer position (m_iOrigenX, m_iOrigenY).
#include <cstdint>

#include "EngineGrafico/Grafico.h"

class GEGraficoCache;

// Where the run-length conversions found their work memory.
struct TEstadisticasConversionRLE {
  uint32_t uEstaticas = 0;   // the two static buffers
  uint32_t uReservadas = 0;  // an allocation of the worst case
};

class GEBufferModelo3D {
 public:
  // Largest side and pixel count a buffer may have (larger ones are refused as if no memory).
  static constexpr uint32_t MAX_LADO = 8192;
  static constexpr uint32_t MAX_PIXELES = 1u << 24;

  GEBitmap m_Color;  // 16 bits per pixel
  GEBitmap m_Z;      // 32 bits per pixel
  bool m_bReservado = false;
  int32_t m_iOrigenX = 0, m_iOrigenY = 0;

  uint32_t Ancho() const { return m_bReservado ? m_Color.m_uAncho : 0; }
  uint32_t Alto() const { return m_bReservado ? m_Color.m_uAlto : 0; }
  // Row y (y < Alto()).
  uint16_t* FilaColor(uint32_t y) { return reinterpret_cast<uint16_t*>(m_Color.m_pPixeles + m_Color.m_pFilas[y]); }
  uint32_t* FilaZ(uint32_t y) { return reinterpret_cast<uint32_t*>(m_Z.m_pPixeles + m_Z.m_pFilas[y]); }
  const uint16_t* FilaColor(uint32_t y) const {
    return reinterpret_cast<const uint16_t*>(m_Color.m_pPixeles + m_Color.m_pFilas[y]);
  }
  const uint32_t* FilaZ(uint32_t y) const { return reinterpret_cast<const uint32_t*>(m_Z.m_pPixeles + m_Z.m_pFilas[y]); }
  // Allocates a W × H pair, releasing what was held; with `limpia` every depth word is empty
  // (0xFFFFFFFF) and every colour 0. 0, or 1 without memory (nothing held then).
  int32_t Crea(uint32_t w, uint32_t h, bool limpia);
  void Libera();
  // Turns the buffer, less its one-pixel border, into the run-length image `pGrafico` (hot spot:
  // the origin − 1). A drawn pixel is an edge pixel when its shade (bits 23–30 of its depth word)
  // is not above `nivel`, else by its drawn neighbours: none transparent, 1–4 edge, 5–8 solid.
  // 1; 0 when a side is 2 pixels or less (the graphic is emptied) or the work memory cannot be
  // had. 1 without doing anything when the buffer is not allocated or the graphic is null.
  int32_t ConvierteRLE(GEGraficoCache* pGrafico, int32_t nivel) const;

  static TEstadisticasConversionRLE& EstadisticasConversion();
};

// Sizes the buffer to the projected bounds: width ceil(maxX) − floor(minX), height likewise, both
// at least 1, plus a border of one pixel on every side; origin (1 − floor(minX), 1 − floor(minY)).
// With `limpia` every depth word becomes 0xFFFFFFFF and every colour 0. 0, or 1 for an empty or
// oversized rectangle or no memory (the buffer is then freed).
int32_t PreparaBufferModelo3D(float fMinX, float fMinY, float fMaxX, float fMaxY, GEBufferModelo3D& b, bool bLimpia);
