// A frame of the world viewers as the player sees it: four quarters with their borders (red
// around the active viewer, black around the others) and, in the active viewer, a cable pulled
// down by a unit hanging on it, compared pixel by pixel with a golden grid.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "VisoresPrueba.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

std::string Golden(const std::string& nombre, const std::string& actual) {
  const std::string ruta = std::string(VELTA_SOURCE_DIR) + "/tests/fixtures/visores/" + nombre;
  if (std::getenv("VELTA_ACTUALIZA_GOLDEN")) std::ofstream(ruta) << actual;
  std::ifstream in(ruta);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(VisorDibujo, QuartersWithBordersAndACableWithAHangingUnitMatchTheGolden) {
  MisionVisores mision;
  mision.m.w = 160, mision.m.h = 120;
  ASSERT_EQ(mision.Construye(TInfoVisor{0, 400, 300, 0, 1}), 0);
  GVentanasVisor& g = *mision.g;
  g.SetFormato(5, false, {});
  g.SetVisorActivo(g.GetVisor(0));
  for (int32_t i = 0; i < 4; ++i) ASSERT_EQ(g.GetVisor(i)->m_nBorde, 2);
  // The cable crosses viewer 0 at a third of its height between camera points 10 and 66 of its
  // interior, on the ground; the unit hangs from its middle, 30 units below it, by a point (no
  // volume: it holds the cable over 10 units each side).
  const GERenderEscena& r = *g.GetVisor(0)->GetRender();
  auto mundo = [&](float sx, float sy) {
    return r.m_Camara.PantallaAMundo({r.m_fOrigenX + sx / r.m_fZoom, r.m_fOrigenY + sy / r.m_fZoom}, 0);
  };
  const TVector3 a = mundo(10, 18), b = mundo(66, 18);
  const TPuntoCable puntos[2] = {{a.x, a.y, a.z, 0}, {b.x, b.y, b.z, 0}};
  const TColgadoCable unidad{{(a.x + b.x) / 2, (a.y + b.y) / 2, a.z - 30}, 0, 0, 0};
  TCableVisor cable;
  cable.iEscenario = 0, cable.bMostrado = true;
  cable.iNumPuntos = 2, cable.aPuntos = puntos;
  cable.iNumColgados = 1, cable.aColgados = &unidad;
  mision.m.cables.push_back(cable);

  Lienzo l(160, 120);
  // The pictures have no cells: the renderer leaves the interiors as they were (blue).
  l.sup.llena(l.ctx.RGBToPixel(0, 0, 255));
  for (int32_t i = 0; i < 4; ++i) g.GetVisor(i)->Draw(l.ctx);
  const std::map<uint16_t, char> leyenda = {{l.ctx.RGBToPixel(0, 0, 255), '~'},
                                            {0, '.'},
                                            {l.ctx.RGBToPixel(255, 0, 0), 'R'},
                                            {l.ctx.RGBToPixel(255, 255, 255), 'w'}};
  const std::string s = l.Rejilla(leyenda);
  EXPECT_EQ(s, Golden("cuartos_cable.txt", s));
}

}  // namespace

}  // namespace VELTA_UNICO
