// The logical focus's developer outlines against the ellipse equation, and the saved word of its
// drawn light, which makes the light again on loading.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "EngineGrafico/Camara.h"
#include "EngineGrafico/Fondo3D.h"
#include "Juego/Mundo/FocoLogico.h"
#include "MundoPrueba.h"
#include "Utils/StreamGrabacarga.h"
#include "VisoresPrueba.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

// Two sides of FocoLogico are checked: the outline points it projects through a camera, which are
// turned back to ground coordinates and put into the ellipse equation, and the word that
// GrabaCargaGrafico writes for its drawn light. For the second, this manager offers one real 3D
// scene as scenario 0, so that lights can be made in it and counted.
struct GestorConEscena : GestorEscenariosFalso {
  GEFondo3D escena;
  GestorConEscena() { escenarios.push_back({}); }
  GEFondo3D* GetFondo(int32_t i) override { return i == 0 ? &escena : nullptr; }
};

TEST(FocoLogico, OutlinesLieOnTheirEllipses) {
  FocoLogico f;
  f.Init("F", 0);
  // The ground direction (30, 40) is oblique on purpose: an outline that ignored the rotation
  // would fail the equation.
  f.SetPosiciones(0, {0, 0, 10}, {30, 40, 0}, 20);  // pointing at 53.13 degrees
  GECamara camara;  // plan view: x stays, y changes sign
  TPunto2F interior[FocoLogico::NUM_PUNTOS_CONTORNO], exterior[FocoLogico::NUM_PUNTOS_CONTORNO];
  f.ContornoInterior(camara, interior);
  f.ContornoExterior(camara, exterior);
  const double ang = std::atan2(40.0, 30.0), co = std::cos(ang), si = std::sin(ang);
  struct Caso {
    const TPunto2F* p;
    const float* elipse;
    const float* centro;
  } casos[] = {{interior, f.m_afElipseInterior, f.m_afCentroInterior},
               {exterior, f.m_afElipseExterior, f.m_afCentroExterior}};
  for (const Caso& c : casos) {
    const double a = c.elipse[0], b = c.elipse[1];
    for (int i = 0; i < FocoLogico::NUM_PUNTOS_CONTORNO; ++i) {
      // The plan view flips y, so the sign is undone before the centre is subtracted.
      const double x = c.p[i].x - c.centro[0], y = -c.p[i].y - c.centro[1];
      // Turns the point by minus the light's angle, so that u runs along the long axis and v
      // across it.
      const double u = x * co + y * si, v = -x * si + y * co;
      EXPECT_NEAR(u * u / (a * a) + v * v / (b * b), 1.0, 1e-3) << i;
      // The outline starts at the far tip of the long axis. Point 10, where the sign of v changes,
      // has no side check.
      if (i == 0) {
        EXPECT_NEAR(u, a, 1e-3);
      } else if (i < 10) {
        EXPECT_GT(v, -1e-3) << i;  // first half on the positive side
      } else if (i > 10) {
        EXPECT_LT(v, 1e-3) << i;
      }
    }
  }
}

TEST(FocoLogico, TheDrawnLightIsSavedAsAWordAndMadeAgainOnLoading) {
  EntornoMundo entorno;
  MundoPublicado w;
  auto* pGestor = new GestorConEscena();
  w.mundo.m_pGestorEscenarios = pGestor;
  FocoLogico con, sin;
  con.Init("CON", 1);
  con.SetPosiciones(0, {0, 0, 10}, {10, 0, 0}, 20);
  con.Enciende(1);
  ASSERT_TRUE(con.m_pFocoGrafico);
  sin.Init("SIN", 0);
  CStreamEscrituraMemoria out(64, 64);
  ASSERT_EQ(con.GrabaCargaGrafico(1, &out), 0);
  ASSERT_EQ(sin.GrabaCargaGrafico(1, &out), 0);
  const std::vector<uint8_t> bytes = prueba::Bytes(out);
  // One 32-bit word per focus, low byte first: 1 for the focus with a drawn light and 0 for the
  // one without.
  ASSERT_EQ(bytes, (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0}));

  // This focus is never switched on here, so the light it has after loading can only come from the
  // saved word.
  FocoLogico cargado;
  cargado.Init("CON", 1);
  cargado.SetPosiciones(0, {0, 0, 10}, {10, 0, 0}, 20);
  CStreamLecturaMemoria in;
  ASSERT_EQ(prueba::CargaBytes(in, bytes), 0);
  EXPECT_EQ(cargado.GrabaCargaGrafico(0, &in), 0);
  EXPECT_TRUE(cargado.m_pFocoGrafico);
  // The scene holds the light of con and the one just made for cargado.
  EXPECT_EQ(pGestor->escena.m_lFocos.Num(), 2);
  EXPECT_EQ(cargado.GrabaCargaGrafico(0, &in), 0);  // the word 0 makes nothing
  EXPECT_EQ(pGestor->escena.m_lFocos.Num(), 2);
  EXPECT_NE(cargado.GrabaCargaGrafico(0, &in), 0);  // nothing left to read
  con.Fin();
  cargado.Fin();
}

}  // namespace

}  // namespace VELTA_UNICO
