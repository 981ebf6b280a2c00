#pragma once
// The limit rules of a viewer's view that are pure functions of their inputs: the 3D limit
// rectangle with its anchor and pivot, and the contour polygon of a pre-drawn view. Camera units
// throughout; V is the visible size (viewer size / zoom).
#include <cstdint>

#include "EngineGrafico/Camara.h"
#include "EngineGrafico/Rect.h"

class CPoligono2D;

namespace limites3d {

// Everything a 3D rule reads.
struct TEntrada {
  float x = 0, y = 0;   // current origin
  float fZoom = 1;      // current zoom
  int32_t w = 0, h = 0; // viewer size in pixels
  TRect q{};            // limit rectangle
  bool bPuedeGirar = false;
  TPunto2F vPivote{0, 0};  // the pivot's camera point ((0, 0) without pivot)
  int32_t iTipoPivote = 0;
  float fRadio = 1.0f;
};

float ZoomMinimo(const TEntrada& e, float z);
// The origin centring the point p at zoom z (z raised by the minimum zoom; its final value out).
TPunto2F Centra(const TEntrada& e, TPunto2F p, float& z);
// The origin after scrolling by d at the current zoom.
TPunto2F Desplaza(const TEntrada& e, TPunto2F d);
// The origin after zooming about p to z (z raised by the minimum zoom; its final value out).
TPunto2F Zoom(const TEntrada& e, TPunto2F p, float& z);

}  // namespace limites3d

namespace contorno {

// The view at origin (x, y) with visible size (vx, vy) is valid: its four corners inside the
// contour and no contour vertex inside it.
bool VistaValida(const CPoligono2D& c, float x, float y, float vx, float vy);
// The notch push of a view whose corners are inside; false when there is none.
bool EmpujeMuesca(const CPoligono2D& c, float x, float y, float vx, float vy, TPunto2F& empuje);
// Scrolling from (x, y) by d. Writes the new origin and the movement made back into d; true when
// a push was involved.
bool Desplaza(const CPoligono2D& c, float& x, float& y, float vx, float vy, TPunto2F& d);
// Centring on p at zoom z for a viewer of w x h pixels; the origin and zoom out.
void Centra(const CPoligono2D& c, TPunto2F p, int32_t w, int32_t h, float& z, float& x, float& y);
// Zooming about p to zoom z: as Centra (a contour view zooms about the point by centring on it).
void Zoom(const CPoligono2D& c, TPunto2F p, int32_t w, int32_t h, float& z, float& x, float& y);

}  // namespace contorno
