// The facing reach tests: the front zone and segments within reach against Shapely's answers
// (tests/fixtures/alcance, tools/fixtures/make_alcance_oracle.py), the cases worked by hand, the
// fence height, the approach records of a fence and of the facades of CasaFachadas.h.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../Peaton/CasaFachadas.h"
#include "Base/MatematicaDet.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Navegacion/AlcanceFrontal.h"

namespace VELTA_UNICO {

namespace {

uint32_t GradosFrontal(double g) { return det::angle_from_degrees(g); }

TEST(AlcanceFrontal, ZonesAndSegmentsAgreeWithShapely) {
  std::ifstream in(std::string(VELTA_FIXTURE_DIR) + "/alcance/oraculo_frontal.txt");
  ASSERT_TRUE(in) << "oraculo_frontal.txt";
  std::string linea;
  int nZonas = 0, nAlcances = 0;
  while (std::getline(in, linea)) {
    if (linea.empty() || linea[0] == '#') continue;
    std::istringstream s(linea);
    std::string tipo;
    float ox, oy;
    int g, r;
    s >> tipo >> ox >> oy >> g;
    const TVector3 o{ox, oy, 0};
    const TZonaFrontal z = ZonaFrontal(o, GradosFrontal(g));
    if (tipo == "ZONA") {
      float px, py;
      s >> px >> py >> r;
      EXPECT_EQ(EnZonaFrontal(o, {px, py, 0}, z), r != 0) << linea;
      ++nZonas;
    } else {
      float ax, ay, bx, by, R;
      s >> ax >> ay >> bx >> by >> R >> r;
      EXPECT_EQ(SegmentoAlAlcance(o, {ax, ay, 0}, {bx, by, 0}, R, z), r != 0) << linea;
      ++nAlcances;
    }
  }
  EXPECT_GT(nZonas, 100);
  EXPECT_GT(nAlcances, 100);
}

TEST(AlcanceFrontal, CasesWorkedByHand) {
  const TVector3 o{0, 0, 0};
  const TZonaFrontal z = ZonaFrontal(o, 0);
  EXPECT_TRUE(EnZonaFrontal(o, {10, 0, 0}, z));  // straight ahead at 10
  const double r70 = 70.0 * 3.14159265358979323846 / 180.0;
  EXPECT_FALSE(EnZonaFrontal(o, {float(10 * std::cos(r70)), float(10 * std::sin(r70)), 0}, z));
  // A fence across the facing line at 5 is within reach 10; at 15 it is not, unless an end lies in
  // the zone within reach.
  EXPECT_TRUE(SegmentoAlAlcance(o, {5, -30, 0}, {5, 30, 0}, 10.0f, z));
  EXPECT_FALSE(SegmentoAlAlcance(o, {15, -30, 0}, {15, 30, 0}, 10.0f, z));
  EXPECT_TRUE(SegmentoAlAlcance(o, {15, 0, 0}, {8, 0, 0}, 10.0f, z));
}

TEST(AlcanceFrontal, TheFenceHeightAndItsApproachRecord) {
  peaton_prueba::Casa casa;
  CBicho& v = casa.valla;
  v.m_Pos.vPos = {0, 0, 10};
  EXPECT_TRUE(AlturaDeValla({0, 0, 20}, &v));   // exactly 10
  EXPECT_FALSE(AlturaDeValla({0, 0, 20.5f}, &v));
  // A fence across the lawn from (10 20) to (40 20), jumpable both ways.
  CMapaSectores* m = casa.e.w.mundo.GetMapaSectores(0);
  casa.infoValla.posIni = {10, 20, 0};
  casa.infoValla.posFin = {40, 20, 0};
  casa.infoValla.pSectorIni = m->GetSector2D(10, 20);
  casa.infoValla.bHaciaDerecha = casa.infoValla.bHaciaIzquierda = 1;
  struct Caso {
    const char* szCaso;
    TVector3 pos;
    float xRef;
  };
  const Caso casos[] = {
      {"30 long, opposite a point 5 from A: A + 12", {15, 5, 0}, 22},
      {"30 long, opposite its middle", {25, 5, 0}, 25},
  };
  for (const Caso& c : casos) {
    TAproximacion a{};
    ASSERT_TRUE(AproximacionAValla(c.pos, &v, 12.0f, a)) << c.szCaso;
    EXPECT_EQ(a.pObjetivo, &v);
    ASSERT_TRUE(a.accesos[0].bHay && a.accesos[1].bHay) << c.szCaso;
    // The right of A-B (along +x) is -y: 12 below it; the left 12 above.
    EXPECT_NEAR(a.accesos[0].vPunto.x, c.xRef, 1e-3f) << c.szCaso;
    EXPECT_NEAR(a.accesos[0].vPunto.y, 8.0f, 1e-3f) << c.szCaso;
    EXPECT_NEAR(a.accesos[1].vPunto.y, 32.0f, 1e-3f) << c.szCaso;
    EXPECT_EQ(a.bElegido[0] | a.bElegido[1], 0);  // no linked record: no side chosen
  }
  // A fence of 20 uses its middle.
  casa.infoValla.posFin = {30, 20, 0};
  TAproximacion a{};
  ASSERT_TRUE(AproximacionAValla({12, 5, 0}, &v, 12.0f, a));
  EXPECT_NEAR(a.accesos[0].vPunto.x, 20.0f, 1e-3f);
  // Jumpable to one side only.
  casa.infoValla.bHaciaIzquierda = 0;
  ASSERT_TRUE(AproximacionAValla({12, 5, 0}, &v, 12.0f, a));
  EXPECT_TRUE(a.accesos[0].bHay);
  EXPECT_FALSE(a.accesos[1].bHay);
  CBicho otro;
  EXPECT_FALSE(AproximacionAValla({0, 0, 0}, &otro, 12.0f, a));
}

TEST(AlcanceFrontal, AFacadesApproachIsItsClimbingPositionAndTheFenceOnItsTop) {
  peaton_prueba::Casa casa;
  // The fence on F1's top runs along it, 60 high.
  casa.infoValla.posIni = {48, 58, 60};
  casa.infoValla.posFin = {90, 58, 60};
  casa.infoValla.pSectorIni = casa.e.w.mundo.GetMapaSectores(0)->GetSector2D(60, 40);
  casa.infoValla.bHaciaIzquierda = 1;
  const TVector3 pos{70, 30, 0};
  const TZonaFrontal z = ZonaFrontal(pos, GradosFrontal(90));
  EXPECT_TRUE(FachadaAlAlcance(pos, casa.f1, 40.0f, z));
  EXPECT_FALSE(FachadaAlAlcance(pos, casa.f1, 20.0f, z));
  TAproximacion a{};
  ASSERT_TRUE(AproximacionAFachada(pos, 12.0f, 12.0f, casa.f1, a));
  EXPECT_EQ(a.pObjetivo, casa.f1);
  ASSERT_TRUE(a.accesos[1].bHay);
  EXPECT_NEAR(a.accesos[1].vPunto.x, 70.0f, 1e-3f);
  EXPECT_NEAR(a.accesos[1].vPunto.y, 46.0f, 1e-3f);
  EXPECT_FLOAT_EQ(a.accesos[1].vPunto.z, 0.0f);
  // The fence's left side (+y, onto the roof) is its standing place for a unit on top.
  ASSERT_TRUE(a.accesos[0].bHay);
  EXPECT_NEAR(a.accesos[0].vPunto.y, 70.0f, 1e-3f);
  EXPECT_FLOAT_EQ(a.accesos[0].vPunto.z, 60.0f);
}

}  // namespace

}  // namespace VELTA_UNICO
