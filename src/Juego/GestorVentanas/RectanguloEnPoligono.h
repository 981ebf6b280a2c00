#pragma once
// The world viewer's rectangle kept inside a polygonal map limit, in viewer pixels: a rectangle
// of an unzoomed size w × h shows w / zoom × h / zoom pixels, its top-left corner at (x, y). It is
// inside when its four corners are inside the polygon (or on its edges).
#include <cstdint>

#include "Base/Vectores.h"

class CPoligono2D;

struct TRectanguloZoom {
  float x = 0, y = 0, zoom = 1;
};

// (w / zoom, h / zoom).
TVector2 TamanoRectanguloZoom(float fZoom, int32_t iAncho, int32_t iAlto);
bool RectanguloDentroDePoligono(float x, float y, float fZoom, int32_t iAncho, int32_t iAlto, const CPoligono2D& poligono);
// Moves the rectangle by (vx, vy). When the whole move would leave the polygon, it goes as far as
// it can along x and then along y (so it slides along an edge), `bChoca` is set and the velocity
// becomes the displacement made, rescaled to the speed it had (zero when that displacement is a
// pixel or less); otherwise `bChoca` is cleared and the velocity stays. A rectangle that starts
// outside the polygon moves freely.
TRectanguloZoom MueveRectanguloEnPoligono(float x, float y, float fZoom, int32_t iAncho, int32_t iAlto,
                                          const CPoligono2D& poligono, float vx, float vy, TVector2& vVelocidad,
                                          bool& bChoca);
// The rectangle of the new zoom centred on the centre, moved inside; when it cannot fit, the zoom
// nearest the new one between the current and the new that fits (the rectangle as it was when none).
TRectanguloZoom ZoomRectanguloEnPoligono(float x, float y, float fZoom, int32_t iAncho, int32_t iAlto,
                                         const CPoligono2D& poligono, const TVector2& vCentro, float fZoomNuevo);
// The rectangle centred on the target, moved inside: pulled from the target towards the polygon's
// bounding-box centre up to the first place where it fits (left at the target when even the centre
// does not hold it).
TRectanguloZoom CentraRectanguloEnPoligono(float fZoom, int32_t iAncho, int32_t iAlto, const CPoligono2D& poligono,
                                           const TVector2& vObjetivo);
// The centre of the polygon's bounding box; (0, 0) for an empty polygon.
TVector2 CentroCajaPoligono(const CPoligono2D& poligono);
