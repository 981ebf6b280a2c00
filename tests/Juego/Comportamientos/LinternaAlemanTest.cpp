// The lamp beam's sway over its first ticks, against tools/fixtures/haz_linterna.py.
#include <gtest/gtest.h>

#include "Juego/Comportamientos/LinternaAleman.h"

namespace VELTA_UNICO {

namespace {

// The rows must run in order from tick 1, because fFase carries the sway from one call to the
// next.
TEST(LinternaAleman, TheBeamSwaysAsTheReferenceScriptComputes) {
  struct Tick {
    int iTick;
    double dInclinacion, dAlcance, dX, dY;
  } ticks[] = {
      {1, -23.8785, 158.1245, 230.4888, 139.3086}, {2, -24.1935, 155.8047, 229.1578, 137.1398},
      {3, -24.5752, 153.0680, 227.5617, 134.6040}, {4, -24.9875, 150.2009, 225.9210, 131.8792},
      {5, -25.3934, 147.4638, 224.4394, 129.1227},
  };
  float fFase = 0.0f;
  const TVector3 vPos{100.0f, 50.0f, 0.0f};
  for (const Tick& k : ticks) {
    const THazLinterna h = AvanzaHazLinterna(fFase, vPos, 0x10000000u);
    EXPECT_NEAR(h.dInclinacion, k.dInclinacion, 1e-4) << k.iTick;
    EXPECT_NEAR(h.dAlcance, k.dAlcance, 1e-3) << k.iTick;
    // The reach is the ground distance from the unit to the target: on tick 1 the target is
    // 130.4888 by 89.3086 away, which gives 158.1245. The source sits 40 above the unit.
    EXPECT_NEAR(h.vObjetivo.x, k.dX, 2e-3) << k.iTick;
    EXPECT_NEAR(h.vObjetivo.y, k.dY, 2e-3) << k.iTick;
    EXPECT_EQ(h.vObjetivo.z, 0.0f);
    EXPECT_EQ(h.vFuente.z, 40.0f);
    EXPECT_EQ(h.vFuente.x, 100.0f);
  }
}

}  // namespace

}  // namespace VELTA_UNICO
