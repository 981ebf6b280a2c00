// The world viewer's camera moves: scrolling with its cap, impulse and decay, the 3D camera list
// choices, and the fast-scroll flag.
#include <gtest/gtest.h>

#include <cfloat>

#include "Base/MatematicaDet.h"
#include "Juego/GestorVentanas/IEscenario.h"
#include "VisoresPrueba.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

TEST(CamaraGiro, ChoicesOfTheCameraList) {
  const std::vector<TCamaraEscenario> l = {{0, 40}, {90, 40}, {180, 40}, {270, 40}};
  struct Caso {
    float r;
    bool siguiente;
    int32_t esperado;
  };
  const Caso casos[] = {
      {100, false, 1}, {100, true, 2},   // between entries: nearest behind, farthest behind
      {90, true, 2},   {90, false, 0},   // on an entry: its neighbours
      {0, false, 3},   {270, true, 0},   // wrapping
      {-260, false, 1}, {460, true, 2},  // rotations outside [0, 360)
  };
  for (const Caso& c : casos) EXPECT_EQ(EligeCamaraGiro(l, c.r, c.siguiente), c.esperado) << c.r << " " << c.siguiente;
  EXPECT_EQ(EligeCamaraGiro({}, 10, true), -1) << "an empty list does nothing";
}

struct Movimientos : ::testing::Test {
  MisionVisores mision;
  void SetUp() override { ASSERT_EQ(mision.Construye(TInfoVisor{0, 400, 300, 0, 1}), 0); }
  VentanaVisorMundo& v() { return *mision.g->GetVisor(0); }
};

TEST_F(Movimientos, ScrollCapAndImpulseFollowTheZoom) {
  struct Caso {
    float zoom, cap, impulso;
  };
  for (const Caso& c : {Caso{0.5f, 36.0f, 2.4f}, Caso{2.0f, 18.0f, 1.2f}}) {
    v().m_bLimites = 0;
    v().SetZoom(c.zoom);
    ASSERT_FLOAT_EQ(v().GetZoom(), c.zoom);
    v().m_fImpulsoX = v().m_fImpulsoY = 0;
    v().ScrollDerecha(12.0f);
    EXPECT_FLOAT_EQ(v().m_fVelMaxScroll, c.cap);
    EXPECT_FLOAT_EQ(v().m_fImpulsoX, c.impulso);
    v().ScrollArriba(12.0f);
    EXPECT_FLOAT_EQ(v().m_fImpulsoY, -c.impulso);
  }
}

TEST_F(Movimientos, ReleasedScrollHalvesEachFrameAndFastFlag) {
  // Zoomed in, so that the 800 x 600 picture has room to scroll.
  v().m_bLimites = 0;
  v().SetZoom(2.0f);
  v().m_fVelMaxScroll = 16.0f;
  v().m_fVelScrollX = 16.0f;
  EXPECT_TRUE(v().ScrollRapido());
  v().m_fVelScrollX = 11.9f;
  EXPECT_FALSE(v().ScrollRapido());
  v().m_fVelScrollX = 8.0f;
  std::vector<float> vistas;
  for (int i = 0; i < 8; ++i) {
    v().InicioFrame();
    v().Run();
    v().FinFrame();
    vistas.push_back(v().m_fVelScrollX);
  }
  const std::vector<float> esperado = {4, 2, 1, 0.5f, 0.25f, 0.125f, 0, 0};
  EXPECT_EQ(vistas, esperado);
}

}  // namespace

}  // namespace VELTA_UNICO
