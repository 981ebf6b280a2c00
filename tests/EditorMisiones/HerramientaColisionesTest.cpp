// The collision-map test tool's rules: the speed ramp and friction, the vertices the clicks make
// and drag and DEL removes, the keypad zoom.
#include "EditorMisiones/HerramientaColisiones.h"

#include <gtest/gtest.h>

#include <vector>

#include "Base/Poligono2D.h"

namespace VELTA_UNICO {

namespace {

// Clicks the corners of a 2000 x 1000 box. They lie much farther apart than the 15 pixels within
// which a press takes hold of an existing vertex, so each adds one, and the tool has the polygon
// it needs to move.
void ConCaja(PruebaColisiones& p) {
  for (TPunto2F v : {TPunto2F{0, 0}, TPunto2F{2000, 0}, TPunto2F{2000, 1000}, TPunto2F{0, 1000}}) p.Pulsa(v);
}

}  // namespace

TEST(HerramientaColisiones, RightHeldRampsToFiveAndReleasedFrictionBringsItBackToRest) {
  PruebaColisiones p;
  ConCaja(p);
  EXPECT_EQ(p.vPos.x, 320.0f) << "the tool starts at its origin";
  TeclasColisiones t;
  t.bDerecha = true;
  std::vector<float> vx;
  for (int i = 0; i < 30; ++i) {
    p.Poll(t);
    vx.push_back(p.vVelocidad.x);
  }
  EXPECT_NEAR(vx[0], 0.2f, 1e-6f);
  EXPECT_NEAR(vx[1], 0.4f, 1e-6f);
  // Each poll adds 0.2, so the 24th reaches 4.8.
  EXPECT_NEAR(vx[23], 4.8f, 1e-4f);
  // The bound allows one step above five; the last poll must read exactly 5.
  for (int i = 24; i < 30; ++i) EXPECT_LE(vx[size_t(i)], 5.2f + 1e-4f);
  EXPECT_EQ(vx[29], 5.0f);
  t.bDerecha = false;
  p.Poll(t);
  EXPECT_NEAR(p.vVelocidad.x, 4.8f, 1e-4f);
  // At 0.2 a poll, 4.8 needs 24 polls, so 40 leave it at rest with some to spare.
  for (int i = 0; i < 40; ++i) p.Poll(t);
  EXPECT_EQ(p.vVelocidad.x, 0.0f);
  p.Origen();
  EXPECT_EQ(p.vPos.x, 320.0f);
  EXPECT_EQ(p.vVelocidad.x, 0.0f) << "Origen also stops it";
}

TEST(HerramientaColisiones, APressNearAVertexAddsNoneDelRemovesOnlyWithinTenAndFewerThanThreeDoNotMove) {
  PruebaColisiones p;
  p.Pulsa({100, 100});
  // About 11.2 pixels from the first vertex.
  p.Pulsa({110, 105});
  EXPECT_EQ(p.vertices.size(), 1u) << "within 15 pixels: a drag";
  p.Arrastra({112, 100});
  EXPECT_EQ(p.vertices[0].x, 112.0f);
  p.Pulsa({300, 100});
  TeclasColisiones t;
  t.bDerecha = true;
  p.Poll(t);
  EXPECT_EQ(p.vVelocidad.x, 0.0f) << "two vertices make no polygon";
  // 11 pixels away, one too many; the next attempt is at 9.
  p.Borra({300, 111});
  EXPECT_EQ(p.vertices.size(), 2u);
  p.Borra({300, 109});
  EXPECT_EQ(p.vertices.size(), 1u);
  p.Borra({112, 100});
  EXPECT_TRUE(p.vertices.empty());
  EXPECT_EQ(p.Poligono().GetNumPuntos(), 0u) << "rebuilt when emptied too";
}

TEST(HerramientaColisiones, KeypadStarRestoresZoomOneAboutTheCentreAndMinusNeverGoesBelowTheFloor) {
  PruebaColisiones p;
  ConCaja(p);
  TeclasColisiones t;
  t.bMas = true;
  for (int i = 0; i < 10; ++i) p.Poll(t);
  EXPECT_NEAR(p.fZoom, 1.2f, 1e-4f);
  // Taken while zoomed, since the star key must change the zoom without shifting this point.
  const TVector2 c = p.Centro();
  t = {};
  t.bPor = true;
  p.Poll(t);
  EXPECT_EQ(p.fZoom, 1.0f);
  EXPECT_NEAR(p.Centro().x, c.x, 1e-3f);
  EXPECT_NEAR(p.Centro().y, c.y, 1e-3f);
  p.fZoom = 0.03f;
  p.iAncho = p.iAlto = 1;
  t = {};
  t.bMenos = true;
  p.Poll(t);
  EXPECT_GE(p.fZoom, PruebaColisiones::ZOOM_MINIMO);
}

}  // namespace VELTA_UNICO
