// The viewer's rectangle inside a polygonal limit: moves that slide along an edge, zooms that fit,
// and a target the rectangle is pulled towards.
#include "Juego/GestorVentanas/RectanguloEnPoligono.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Base/Poligono2D.h"

namespace VELTA_UNICO {

namespace {

CPoligono2D Caja(float x0, float y0, float x1, float y1) {
  CPoligono2D p;
  p.SetNumPuntos(4);
  p[0] = {x0, y0};
  p[1] = {x1, y0};
  p[2] = {x1, y1};
  p[3] = {x0, y1};
  return p;
}

}  // namespace

TEST(RectanguloEnPoligono, AFreeMoveKeepsTheVelocityAWallStopsOneAxisAndTheOtherSlides) {
  const CPoligono2D p = Caja(0, 0, 400, 300);
  EXPECT_EQ(TamanoRectanguloZoom(2, 100, 50).x, 50.0f);
  TVector2 v{3, 4};
  bool bChoca = true;
  TRectanguloZoom r = MueveRectanguloEnPoligono(10, 10, 1, 100, 100, p, 3, 4, v, bChoca);
  EXPECT_FALSE(bChoca);
  EXPECT_EQ(r.x, 13.0f);
  EXPECT_EQ(r.y, 14.0f);
  EXPECT_EQ(v.x, 3.0f);
  // 5 pixels from the right edge, moving 10 right and 10 down: x stops at the edge, y goes on.
  v = {10, 10};
  r = MueveRectanguloEnPoligono(295, 50, 1, 100, 100, p, 10, 10, v, bChoca);
  EXPECT_TRUE(bChoca);
  EXPECT_NEAR(r.x, 300.0f, 0.01f);
  EXPECT_EQ(r.y, 60.0f);
  const float l = std::sqrt(v.x * v.x + v.y * v.y);
  EXPECT_NEAR(l, std::sqrt(200.0f), 1e-3f) << "the speed it had";
  EXPECT_GT(v.y, v.x) << "along the displacement made";
  // Pressed against a corner: a pixel or less of displacement stops it.
  v = {5, 5};
  r = MueveRectanguloEnPoligono(300, 200, 1, 100, 100, p, 5, 5, v, bChoca);
  EXPECT_TRUE(bChoca);
  EXPECT_EQ(v.x, 0.0f);
  EXPECT_EQ(v.y, 0.0f);
}

TEST(RectanguloEnPoligono, AZoomOutThatCannotFitStopsAtTheLargestThatDoesAndCentringIsPulledInside) {
  const CPoligono2D p = Caja(0, 0, 400, 300);
  // Zoom 0.5 doubles the size to 200 × 200: it fits, centred on (200, 150).
  TRectanguloZoom r = ZoomRectanguloEnPoligono(150, 100, 1, 100, 100, p, {200, 150}, 0.5f);
  EXPECT_EQ(r.zoom, 0.5f);
  EXPECT_EQ(r.x, 100.0f);
  EXPECT_EQ(r.y, 50.0f);
  // Zoom 0.25 would be 400 × 400, taller than the box: the zoom that fits is 1/3.
  r = ZoomRectanguloEnPoligono(150, 100, 1, 100, 100, p, {200, 150}, 0.25f);
  EXPECT_NEAR(r.zoom, 1.0f / 3.0f, 1e-3f);
  EXPECT_TRUE(RectanguloDentroDePoligono(r.x, r.y, r.zoom, 100, 100, p));
  // A target beyond the corner: as close to it as the rectangle fits.
  r = CentraRectanguloEnPoligono(1, 100, 100, p, {1000, 150});
  EXPECT_TRUE(RectanguloDentroDePoligono(r.x, r.y, 1, 100, 100, p));
  EXPECT_NEAR(r.x, 300.0f, 0.05f);
  EXPECT_EQ(r.y, 100.0f);
  const CPoligono2D vacio;
  EXPECT_EQ(CentroCajaPoligono(vacio).x, 0.0f);
}

}  // namespace VELTA_UNICO
