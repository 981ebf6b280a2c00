#pragma once
// What the polygon rasterisers need of a scene renderer: painting the scenario's background
// under a rectangle into a 16-bit bitmap. The scene rendering replaces this with its own
// renderer, which implements both operations.
// STAND-IN(subsystem 4): only the background painting the polygon fillers call.
#include <cstdint>

class GEBitmap;

class GERenderEscena {
 public:
  virtual ~GERenderEscena() = default;
  // Paints the background from (x, y) in background coordinates into the bitmap (its whole size
  // when w and h cover it); nothing when there is no background or the bitmap has no pixels.
  virtual void PintaFondo(GEBitmap* pBitmap, int32_t x, int32_t y, int32_t w, int32_t h, int32_t reservado) = 0;
  // The same sampled at `escala` (16.16) source pixels per bitmap pixel.
  virtual void PintaFondoEscalado(GEBitmap* pBitmap, float x, float y, int32_t w, int32_t h, int32_t reservado,
                                  uint32_t escala) = 0;
};
