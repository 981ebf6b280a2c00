// The model visual's skeleton lines reach the frame's bone traces through the wiring, only while
// the mission root holds the list's block.
#include <gtest/gtest.h>

#include "EngineGrafico/ServiciosEscena.h"
#include "Juego/Mundo/TrazasHuesos.h"
#include "Main/Cableado.h"

namespace VELTA_UNICO {

namespace {

TEST(CableadoTrazasHuesos, SkeletonLinesAreTheFramesBonesWhileTheListHasItsBlock) {
  DesconectaServicios();
  ConectaServicios();
  const auto anade = g_ServiciosEscena.fnAnadeLineaDepuracion;
  ASSERT_NE(anade, nullptr);
  LiberaTrazasHuesos();
  EXPECT_EQ(anade({1, 2, 3}, {4, 5, 6}, 0xFFFFFF), 1) << "no block: refused";
  ASSERT_EQ(IniciaTrazasHuesos(), 0);
  EXPECT_EQ(anade({1, 2, 3}, {4, 5, 6}, 0xFFFFFF), 0);
  ASSERT_EQ(GetNumTrazasHuesos(), 1);
  const TTrazaHueso* t = GetTrazaHueso(0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->a[0], 1.0f);
  EXPECT_EQ(t->a[2], 3.0f);
  EXPECT_EQ(t->b[1], 5.0f);
  EXPECT_NE(t->iTipo, 1) << "a bone, not a joint";
  for (int i = 1; i < MAX_TRAZAS_HUESOS; ++i) anade({0, 0, 0}, {1, 1, 1}, 0xFFFFFF);
  EXPECT_EQ(anade({0, 0, 0}, {1, 1, 1}, 0xFFFFFF), 1) << "full: the skeleton trace stops";
  VaciaTrazasHuesos();
  EXPECT_EQ(GetNumTrazasHuesos(), 0);
  LiberaTrazasHuesos();
  DesconectaServicios();
}

}  // namespace

}  // namespace VELTA_UNICO
