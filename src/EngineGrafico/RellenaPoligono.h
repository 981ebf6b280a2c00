#pragma once
// The software polygon fillers of the 3D background geometry and the 3D models. Each fills one
// convex polygon of 3 to 32 corners whose corners run counter-clockwise on the screen (x right, y
// down; others are culled) into a raw RGB565 buffer of `pitch` pixels per row, through the span
// routines of EstadoSpan.h. A pixel is covered when its lower-right corner lies inside the polygon
// (top and right boundaries open, bottom and left closed); edge columns are exact. Texture
// coordinates and depth are interpolated affinely from corners 0, 1 and n − 1.
//
// The fillers do not clip: the caller sizes the buffers to the bounding box of what it draws and
// translates the corners into it. A span that would start at column −1 (an integral left edge at
// x = 0) starts at column 0. Polygons with a zero area or non-finite corners are skipped. Main
// thread only: the span state is shared.
#include <cstdint>

#include "EngineGrafico/Rect.h"

// A corner of the background family: w is the depth in depth-buffer units (smaller is nearer).
struct TVerticeRelleno {
  float x = 0, y = 0, w = 0;
};
// A corner of the model family: w is the packed depth word (bits 0–15 depth, 17–30 shade).
struct TVerticeModelo {
  float x = 0, y = 0;
  uint32_t w = 0;
};
// 16.16 texel positions carried in floats (65536 is one texel).
struct TCoordRelleno {
  float u = 0, v = 0;
};

// Textured (flags bit 0: tiled texels), filter level 0–3, draw mode 1–5, 16-bit depth buffer or
// null (tested with w < stored and written on a pass).
void RellenaPoligonoTexturado(uint32_t n, const TVerticeRelleno* v, const TCoordRelleno* t, uint16_t* destino,
                              int32_t pitch, const uint8_t* texels, uint32_t ancho, uint32_t alto,
                              const uint16_t* paleta, uint32_t flags, uint32_t filtro, uint32_t modo, uint16_t* z);
// One colour; with a depth buffer the depth is tested, and written when escribeZ.
void RellenaPoligonoColor(uint32_t n, const TVerticeRelleno* v, uint16_t* destino, int32_t pitch, uint16_t color,
                          uint32_t modo, uint16_t* z, bool escribeZ);
// The fillers take at most this many corners: a larger polygon goes as a fan of pieces sharing
// corner 0. pieza(count, corner indices) is called once per piece, in order.
constexpr uint32_t kMaxEsquinasRelleno = 32;
template <class F>
void AbanicoRelleno(uint32_t n, F&& pieza) {
  for (uint32_t a = 1; a + 1 < n; a += kMaxEsquinasRelleno - 2) {
    const uint32_t resto = n - a < kMaxEsquinasRelleno - 1 ? n - a : kMaxEsquinasRelleno - 1;
    uint32_t indices[kMaxEsquinasRelleno];
    indices[0] = 0;
    for (uint32_t i = 1; i <= resto; ++i) indices[i] = a + i - 1;
    pieza(resto + 1, static_cast<const uint32_t*>(indices));
  }
}
// The colour of the flat-colour debug view of a textured polygon, from the texture coordinates of
// its corners 0, 1 and 2.
uint16_t ColorPlanoDepuracion(const TCoordRelleno* t);

// Integer corners into an 8-bit buffer with one value (the stepping of the error-term walker).
void RellenaPoligono8(uint32_t n, const TPunto* p, uint8_t* destino, int32_t pitch, uint8_t valor);

// The model family works on the 32-bit depth-and-shade buffer: a pixel passes where
// (w & 0xFFFF) < (stored & 0xFFFF). False when culled or no span exists for the combination; true
// otherwise (also when nothing was drawn). Texels are in the plain layout; filter level 0–4.
// Stores the whole word on a pass.
bool RellenaPoligonoModeloTexturado(uint32_t n, const TVerticeModelo* v, const TCoordRelleno* t, uint16_t* destino,
                                    int32_t pitch, const uint8_t* texels, uint32_t ancho, uint32_t alto,
                                    const uint16_t* paleta, uint32_t filtro, uint32_t modo, uint32_t* z);
// Keeps the stored depth and stores bits 16–31 of w over it (the shade is not interpolated).
bool RellenaPoligonoModeloConservaZ(uint32_t n, const TVerticeModelo* v, const TCoordRelleno* t, uint16_t* destino,
                                    int32_t pitch, const uint8_t* texels, uint32_t ancho, uint32_t alto,
                                    const uint16_t* paleta, uint32_t filtro, uint32_t modo, uint32_t* z);
// Writes the colour only.
bool RellenaPoligonoModeloSoloTest(uint32_t n, const TVerticeModelo* v, const TCoordRelleno* t, uint16_t* destino,
                                   int32_t pitch, const uint8_t* texels, uint32_t ancho, uint32_t alto,
                                   const uint16_t* paleta, uint32_t filtro, uint32_t modo, uint32_t* z);
// One colour; variant 0 stores the word and draws, 1 stores 0xFFFF without drawing, 2 draws only,
// 3 draws and stores bits 16–31 over the stored depth. Another variant: false.
bool RellenaPoligonoModeloColor(uint32_t n, const TVerticeModelo* v, uint16_t* destino, int32_t pitch, uint16_t color,
                                uint32_t modo, uint32_t* z, uint32_t variante);
// Whether a polygon of 3 to kMaxEsquinasRelleno corners is culled by every model filler (it
// faces away, or has no area): what the fillers would skip, known before their set-up.
bool PoligonoModeloDescartado(uint32_t n, const TVerticeModelo* v);
// One colour at the fixed word 0xFFDC (depth 65500, shade 0), copy mode: what lies behind a model.
bool RellenaPoligonoModeloFondo(uint32_t n, const TVerticeModelo* v, uint16_t* destino, int32_t pitch,
                                uint16_t color, uint32_t* z);
// RellenaPoligonoModeloTexturado and RellenaPoligonoModeloFondo for a polygon the caller has
// already taken: 3 to kMaxEsquinasRelleno corners, x and y from 0 to 2^30 (inside the buffer),
// that PoligonoModeloDescartado keeps. Neither test is made again (the model pipeline makes both
// before it builds a polygon's texture corners); the pixels are the same.
bool RellenaPoligonoModeloTexturadoTomado(uint32_t n, const TVerticeModelo* v, const TCoordRelleno* t,
                                          uint16_t* destino, int32_t pitch, const uint8_t* texels, uint32_t ancho,
                                          uint32_t alto, const uint16_t* paleta, uint32_t filtro, uint32_t modo,
                                          uint32_t* z);
bool RellenaPoligonoModeloFondoTomado(uint32_t n, const TVerticeModelo* v, uint16_t* destino, int32_t pitch,
                                      uint16_t color, uint32_t* z);
