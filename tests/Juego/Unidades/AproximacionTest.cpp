// Approach positions on small sector maps: a sector's suitability, the step across the nearest
// side, the 2-unit margin at a side's ends, the swimmer's walk back toward itself, and the way out
// of the water (landing point, facing, the shore across the water toward a border).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../PruebaSectores.h"
#include "Base/MatematicaDet.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Aproximacion.h"
#include "Juego/Unidades/Bicho.h"

namespace VELTA_UNICO {

namespace {

using prueba::Cuadrado;

// A blocked square (0..100) with a walkable one east of it (100..200) and a crouch-only one north.
struct Aproximacion : ::testing::Test {
  std::unique_ptr<CMapasSectores> mapas = prueba::CargaTexto(Cuadrado(0, 0, 100, 0, "OCLUSOR") + Cuadrado(100, 0, 100, 5) +
                                                            Cuadrado(0, 100, 100, 0, "TRANSITABLE SOLOAGACHADO"));
  CSector* S(uint32_t i) { return mapas->GetMapa(0)->GetSectorPorIndice(i); }
  CBicho b;
};

TEST_F(Aproximacion, SuitabilityFollowsThePhysicalState) {
  EXPECT_FALSE(SectorValidoParaBicho(S(0), &b));
  EXPECT_TRUE(SectorValidoParaBicho(S(1), &b));
  EXPECT_FALSE(SectorValidoParaBicho(S(2), &b)) << "crouch-only";
  b.m_eEstadoFisico = FST_AGACHADO;
  EXPECT_TRUE(SectorValidoParaBicho(S(2), &b));
  b.m_eEstadoFisico = FST_NADANDO;
  EXPECT_FALSE(SectorValidoParaBicho(S(1), &b)) << "a swimmer needs water";
  EXPECT_FALSE(SectorValidoParaBicho(nullptr, &b));
}

TEST_F(Aproximacion, APointInABlockedSectorStepsTwelveUnitsIntoTheNearestSuitableNeighbour) {
  CSector* pSector = nullptr;
  TVector3 v{0, 0, 0};
  ASSERT_TRUE(BuscaPosicionValida(TVector3{90, 50, 0}, S(0), &b, &pSector, &v));
  EXPECT_EQ(pSector, S(1));
  EXPECT_FLOAT_EQ(v.x, 112.0f);
  EXPECT_FLOAT_EQ(v.y, 50.0f);
  EXPECT_FLOAT_EQ(v.z, 5.0f) << "the floor there";
  // Already suitable: the point itself.
  ASSERT_TRUE(BuscaPosicionValida(TVector3{150, 50, 5}, S(1), &b, &pSector, &v));
  EXPECT_EQ(v.x, 150.0f);
  // A point beyond the end of the nearest side is put 2 units inside that end first.
  TVector3 p;
  EXPECT_FALSE(ProyectaEnLado(TVector3{90, -30, 0}, TVector2{100, 0}, TVector2{100, 100}, &p));
  EXPECT_FLOAT_EQ(p.y, 2.0f);
  EXPECT_FALSE(ProyectaEnLado(TVector3{90, 130, 0}, TVector2{100, 0}, TVector2{100, 100}, &p));
  EXPECT_FLOAT_EQ(p.y, 98.0f);
  EXPECT_TRUE(ProyectaEnLado(TVector3{90, 30, 0}, TVector2{100, 0}, TVector2{100, 100}, &p));
  EXPECT_FLOAT_EQ(p.x, 100.0f);
  EXPECT_FALSE(ProyectaEnLado(TVector3{90, 30, 0}, TVector2{100, 0}, TVector2{100, 0}, &p)) << "no length";
}

TEST_F(Aproximacion, WalkableSearchSkipsCrouchOnlyOnlyByItsOwnTest) {
  CSector* pSector = nullptr;
  TVector3 v{0, 0, 0};
  ASSERT_TRUE(BuscaPosicionTransitable(TVector3{50, 95, 0}, S(0), &pSector, &v));
  EXPECT_EQ(pSector, S(2)) << "the walkable test does not look at crouch-only";
  EXPECT_FLOAT_EQ(v.y, 112.0f);
}

TEST_F(Aproximacion, ASwimmerWalksBackTowardItselfOrFindsNothing) {
  b.m_eEstadoFisico = FST_NADANDO;
  b.m_Pos = {TVector3{150, 50, 5}, S(1)};
  CSector* pSector = nullptr;
  TVector3 v{0, 0, 0};
  EXPECT_FALSE(BuscaPosicionValida(TVector3{50, 50, 0}, S(0), &b, &pSector, &v)) << "no water on the way";
  EXPECT_EQ(pSector, nullptr);
}

// ---- Getting out of the water ----

// West to east: water, water, shore, water, shore; a crouch-only shore north of the second water,
// and a pool with no shore at all.
std::string Sector(float x0, float y0, const char* szTipo, const char* szFlags = "TRANSITABLE") {
  std::string s = Cuadrado(x0, y0, 100, 0, szFlags);
  return s.insert(s.find(" FLAGS"), std::string(" TIPO ") + szTipo + "\n");
}

struct SalidaAgua : ::testing::Test {
  std::unique_ptr<CMapasSectores> mapas =
      prueba::CargaTexto(Sector(0, 0, "AGUA") + Sector(100, 0, "AGUA") + Sector(200, 0, "ORILLA") +
                         Sector(300, 0, "AGUA") + Sector(400, 0, "ORILLA") + Sector(0, 200, "AGUA") +
                         Sector(100, 100, "ORILLA", "TRANSITABLE SOLOAGACHADO"));
  CSector* S(uint32_t i) { return mapas->GetMapa(0)->GetSectorPorIndice(i); }
  CBicho nadador;
  void SetUp() override {
    ASSERT_TRUE(mapas);
    nadador.m_eEstadoFisico = FST_NADANDO;
  }
};

double Grados(uint32_t a) { return det::degrees_from_angle(a); }

TEST_F(SalidaAgua, LandsFiftyUnitsAwayOrJustAcrossTheShoreAndFacesBack) {
  const struct {
    const char* szCaso;
    TVector3 vPunto;
    uint32_t iSector;
    bool bConBicho;
    uint32_t iOrilla;
    float fX, fY;
  } casos[] = {
      {"30 from the shore: 50 from the swimmer, 1.01 across", {170, 50, 0}, 1, true, 2, 221.01f, 50},
      {"80 from the shore: just across it", {120, 50, 0}, 1, true, 2, 201.01f, 50},
      {"no shore side: the first ring's water sector gives it", {20, 50, 0}, 0, true, 2, 201.01f, 50},
      {"without the unit a crouch-only shore will do", {20, 50, 0}, 0, false, 6, 102, 101.01f},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.szCaso);
    CSector* pSector = nullptr;
    TVector3 v{0, 0, 0};
    uint32_t a = 1;
    ASSERT_TRUE(c.bConBicho ? BuscaSalidaDelAgua(c.vPunto, S(c.iSector), &nadador, &pSector, &v, &a)
                            : BuscaSalidaDelAguaSinBicho(c.vPunto, S(c.iSector), &pSector, &v, &a));
    EXPECT_EQ(pSector, S(c.iOrilla));
    EXPECT_NEAR(v.x, c.fX, 1e-3f);
    EXPECT_NEAR(v.y, c.fY, 1e-3f);
    // Only water between: it faces the swimmer's point.
    const double g = std::atan2(double(c.vPunto.y) - v.y, double(c.vPunto.x) - v.x) * 180.0 / 3.141592653589793;
    EXPECT_NEAR(std::remainder(Grados(a) - g, 360.0), 0.0, 1e-4);
  }
}

TEST_F(SalidaAgua, NoWaterOrNoShoreGivesAClearFailure) {
  CSector* pSector = S(2);
  TVector3 v{0, 0, 0};
  uint32_t a = 0;
  EXPECT_FALSE(BuscaSalidaDelAguaSinBicho({50, 250, 0}, S(5), &pSector, &v, &a)) << "a pool without shore";
  EXPECT_EQ(pSector, nullptr);
  pSector = S(2);
  EXPECT_FALSE(BuscaSalidaDelAgua({250, 50, 0}, S(2), &nadador, &pSector, &v, &a)) << "already ashore";
  EXPECT_EQ(pSector, nullptr);
  EXPECT_FALSE(BuscaSalidaDelAgua({50, 50, 0}, S(0), nullptr, &pSector, &v, &a)) << "no unit";
  // With the second outputs but no scenario to give a river line: only the first part.
  CSector* pSector2 = S(4);
  TVector3 v2{0, 0, 0};
  uint32_t a2 = 0;
  prueba::CapturaLog log;
  EXPECT_TRUE(BuscaSalidaDelAgua({170, 50, 0}, S(1), &nadador, &pSector, &v, &a, &pSector2, &v2, &a2));
  EXPECT_EQ(pSector, S(2));
  EXPECT_EQ(pSector2, nullptr);
}

TEST_F(SalidaAgua, TowardTheBorderItCrossesTheWaterToTheNextShore) {
  CSector* pSector = nullptr;
  TVector3 v{0, 0, 0};
  uint32_t a = 0;
  ASSERT_TRUE(BuscaOrillaHaciaBorde({221, 50, 0}, S(2), {350, 50}, &nadador, &pSector, &v, &a));
  EXPECT_EQ(pSector, S(4));
  EXPECT_NEAR(v.x, 400.2f, 1e-3f) << "entered, then 0.2 toward the reference point";
  EXPECT_NEAR(v.y, 50.0f, 1e-3f);
  EXPECT_NEAR(std::fabs(Grados(a)), 180.0, 1e-4) << "faces from the border back to the landing point";
  // Westward the water ends at the map's edge; a border on the landing point has no direction.
  EXPECT_FALSE(BuscaOrillaHaciaBorde({221, 50, 0}, S(2), {50, 50}, &nadador, &pSector, &v, &a));
  EXPECT_EQ(pSector, nullptr);
  EXPECT_FALSE(BuscaOrillaHaciaBorde({221, 50, 0}, S(2), {221, 50}, &nadador, &pSector, &v, &a));
}

}  // namespace

}  // namespace VELTA_UNICO
