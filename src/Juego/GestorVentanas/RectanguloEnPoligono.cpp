// The viewer's rectangle against its polygonal limit: corner tests and bisections, no trig.
#include "Juego/GestorVentanas/RectanguloEnPoligono.h"

#include <algorithm>
#include <cmath>

#include "Base/Poligono2D.h"

namespace {

// Enough halvings to land within a hundredth of a pixel on any screen.
constexpr int32_t kPasosBiseccion = 20;

// Tests only the corners, border included; for a convex outline that is enough to prove the whole
// rectangle inside.
bool Cabe(const TVector2& p, const TVector2& tam, const CPoligono2D& poly) {
  const TVector2 esquinas[4] = {{p.x, p.y}, {p.x + tam.x, p.y}, {p.x + tam.x, p.y + tam.y}, {p.x, p.y + tam.y}};
  for (const TVector2& e : esquinas)
    if (!poly.PuntoDentroOBorde(e)) return false;
  return true;
}

// The largest t of [0, 1] for which desde + t·(hasta − desde) fits, desde fitting.
float Alcance(const TVector2& desde, const TVector2& hasta, const TVector2& tam, const CPoligono2D& poly) {
  if (Cabe(hasta, tam, poly)) return 1;
  // lo is always a fraction that fits and hi one that does not, so returning lo never oversteps
  // the limit. This holds only if desde itself fits, which the callers check first.
  float lo = 0, hi = 1;
  for (int32_t i = 0; i < kPasosBiseccion; ++i) {
    const float t = (lo + hi) * 0.5f;
    const TVector2 p{desde.x + t * (hasta.x - desde.x), desde.y + t * (hasta.y - desde.y)};
    (Cabe(p, tam, poly) ? lo : hi) = t;
  }
  return lo;
}

// From a centre to the corner with the least x and y: centre (100, 50) and size 40 by 20 give (80,
// 40).
TVector2 Centrado(const TVector2& c, const TVector2& tam) { return {c.x - tam.x * 0.5f, c.y - tam.y * 0.5f}; }

// The rectangle placed centred on c, pulled towards the box centre until it fits; false when even
// there it does not.
bool Coloca(const TVector2& c, const TVector2& tam, const CPoligono2D& poly, TVector2& salida) {
  const TVector2 deseada = Centrado(c, tam);
  const TVector2 refugio = Centrado(CentroCajaPoligono(poly), tam);
  if (Cabe(deseada, tam, poly)) return salida = deseada, true;
  // Alcance needs a fitting start, so there is nothing to search from here. salida stays
  // untouched, and CentraRectanguloEnPoligono relies on that.
  if (!Cabe(refugio, tam, poly)) return false;
  const float t = Alcance(refugio, deseada, tam, poly);
  salida = {refugio.x + t * (deseada.x - refugio.x), refugio.y + t * (deseada.y - refugio.y)};
  return true;
}

}  // namespace

// A greater zoom covers less of the plane: 800 by 600 at zoom 2 gives 400 by 300. fZoom is a
// divisor and must not be zero.
TVector2 TamanoRectanguloZoom(float fZoom, int32_t iAncho, int32_t iAlto) {
  return {static_cast<float>(iAncho) / fZoom, static_cast<float>(iAlto) / fZoom};
}

bool RectanguloDentroDePoligono(float x, float y, float fZoom, int32_t iAncho, int32_t iAlto, const CPoligono2D& poligono) {
  return Cabe({x, y}, TamanoRectanguloZoom(fZoom, iAncho, iAlto), poligono);
}

TVector2 CentroCajaPoligono(const CPoligono2D& poligono) {
  const uint32_t n = poligono.GetNumPuntos();
  // Point 0 is read next, so an outline without points has to leave here.
  if (n == 0) return {0, 0};
  float x0 = poligono[0].x, x1 = x0, y0 = poligono[0].y, y1 = y0;
  for (uint32_t i = 1; i < n; ++i) {
    x0 = std::min(x0, poligono[i].x), x1 = std::max(x1, poligono[i].x);
    y0 = std::min(y0, poligono[i].y), y1 = std::max(y1, poligono[i].y);
  }
  return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
}

TRectanguloZoom MueveRectanguloEnPoligono(float x, float y, float fZoom, int32_t iAncho, int32_t iAlto,
                                          const CPoligono2D& poligono, float vx, float vy, TVector2& vVelocidad,
                                          bool& bChoca) {
  const TVector2 tam = TamanoRectanguloZoom(fZoom, iAncho, iAlto);
  const TVector2 desde{x, y}, hasta{x + vx, y + vy};
  bChoca = false;
  // A rectangle that already lies outside moves freely and reports no collision, so it is not held
  // where it is. vVelocidad is left as it was on this path.
  if (!Cabe(desde, tam, poligono) || Cabe(hasta, tam, poligono)) return {hasta.x, hasta.y, fZoom};
  bChoca = true;
  // The axes are advanced one after the other, x first and then y from the place x reached, so a
  // step blocked on one axis can still slide along the other.
  const float tx = Alcance(desde, {hasta.x, desde.y}, tam, poligono);
  const TVector2 medio{desde.x + tx * vx, desde.y};
  const float ty = Alcance(medio, {medio.x, hasta.y}, tam, poligono);
  const TVector2 fin{medio.x, medio.y + ty * vy};
  const float dx = fin.x - x, dy = fin.y - y;
  const float d = std::sqrt(dx * dx + dy * dy);
  const float fVelocidad = std::sqrt(vx * vx + vy * vy);
  // The speed is kept but turned to the direction really travelled: velocity (3, 4) with x fully
  // blocked moves 4 along y and becomes (0, 5). A travel of 1 or less stops it, which also keeps d
  // = 0 out of the division.
  vVelocidad = d <= 1.0f ? TVector2{0, 0} : TVector2{dx / d * fVelocidad, dy / d * fVelocidad};
  return {fin.x, fin.y, fZoom};
}

TRectanguloZoom ZoomRectanguloEnPoligono(float x, float y, float fZoom, int32_t iAncho, int32_t iAlto,
                                         const CPoligono2D& poligono, const TVector2& vCentro, float fZoomNuevo) {
  TVector2 p;
  // The sign is tested before the size is computed, because the size divides by the zoom.
  if (fZoomNuevo > 0 && Coloca(vCentro, TamanoRectanguloZoom(fZoomNuevo, iAncho, iAlto), poligono, p))
    return {p.x, p.y, fZoomNuevo};
  // The zoom nearest the new one that still fits.
  float lo = 0, hi = 1;
  // The current rectangle is the answer when none of the tried zooms can be placed.
  TRectanguloZoom mejor{x, y, fZoom};
  for (int32_t i = 0; i < kPasosBiseccion; ++i) {
    const float t = (lo + hi) * 0.5f;
    // Going from zoom 1 to 0.5, the first try is 0.75; the next is 0.625 if that fits, 0.875 if
    // not.
    const float z = fZoom + t * (fZoomNuevo - fZoom);
    if (z > 0 && Coloca(vCentro, TamanoRectanguloZoom(z, iAncho, iAlto), poligono, p)) {
      lo = t;
      mejor = {p.x, p.y, z};
    } else {
      hi = t;
    }
  }
  return mejor;
}

TRectanguloZoom CentraRectanguloEnPoligono(float fZoom, int32_t iAncho, int32_t iAlto, const CPoligono2D& poligono,
                                           const TVector2& vObjetivo) {
  const TVector2 tam = TamanoRectanguloZoom(fZoom, iAncho, iAlto);
  // p needs this value beforehand: it is what is returned when the rectangle does not fit even at
  // the box centre.
  TVector2 p = Centrado(vObjetivo, tam);
  Coloca(vObjetivo, tam, poligono, p);
  return {p.x, p.y, fZoom};
}
