// Approach positions on small sector maps: a sector's suitability, the step across the nearest
// side, the 2-unit margin at a side's ends, and the swimmer's walk back toward itself.
#include <gtest/gtest.h>

#include "../PruebaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Aproximacion.h"
#include "Juego/Unidades/Bicho.h"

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

}  // namespace
