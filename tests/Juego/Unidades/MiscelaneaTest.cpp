// The unit utilities and queries that need no world: angle differences, the field of view and
// its strict boundary, same-place and far distances, life percentage, transfer rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "Base/MatematicaDet.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Miscelanea.h"

namespace VELTA_UNICO {

namespace {

TEST(Miscelanea, AngleDifferences) {
  struct Caso {
    uint32_t a, b, d;
  };
  for (const Caso& c : {Caso{0, 0x80000000u, 0x7FFFFFFFu}, Caso{0x7FFFFFFFu, 0x80000001u, 2},
                        Caso{10, 4, 6}, Caso{0xFFFFFFFFu, 1, 2}, Caso{5, 5, 0}})
    EXPECT_EQ(DiferenciaAngular(c.a, c.b), c.d) << c.a << " " << c.b;
  EXPECT_EQ(AnguloDeVector(1, 0), 0u);
  // The single-precision pi of the scale makes a quarter turn 30 units short of 0x40000000.
  EXPECT_EQ(AnguloDeVector(0, 1), 1073741794u);
}

TEST(Miscelanea, TheFieldOfViewBoundaryIsOutside) {
  CBicho b;
  b.m_Pos.vPos = {0, 0, 0};
  b.m_aAngulo = 0;
  EXPECT_TRUE(EstaEnAnguloDeVisionPunto(&b, {10, 1}, 45.0f));
  EXPECT_FALSE(EstaEnAnguloDeVisionPunto(&b, {-10, 0}, 45.0f));
  // Straight up: inside a half-angle just above its direction, outside at exactly it.
  const uint32_t d = AnguloDeVector(0, 10);
  EXPECT_FALSE(EstaEnAnguloBinario(&b, {0, 10}, d));
  EXPECT_TRUE(EstaEnAnguloBinario(&b, {0, 10}, d + 1));
  EXPECT_FALSE(EstaEnAnguloDeVision(&b, nullptr, 45.0f));
}

// The field of view settles most points without the exact arc tangent; every answer must be the
// one the exact direction gives, near the boundary and the opposite direction above all.
TEST(Miscelanea, TheFieldOfViewAgreesWithTheExactDirection) {
  CBicho b;
  auto exacta = [](const TVector2& v, const TVector2& p, uint32_t aFacing, uint32_t aSemi) {
    return DiferenciaAngular(AnguloDeVector(p.x - v.x, p.y - v.y), aFacing) < aSemi;
  };
  int iFallos = 0;
  auto compara = [&](const TVector2& v, const TVector2& p, uint32_t aFacing, uint32_t aSemi) {
    b.m_Pos.vPos = {v.x, v.y, 0};
    b.m_aAngulo = aFacing;
    if (EstaEnAnguloBinario(&b, p, aSemi) != exacta(v, p, aFacing, aSemi) && ++iFallos <= 10)
      ADD_FAILURE() << "from " << v.x << "," << v.y << " to " << p.x << "," << p.y << " facing " << aFacing
                    << " half-angle " << aSemi;
  };
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const TVector2 puntos[] = {{10, 1},     {0, 10},      {-10, 0},    {-10, -0.0f}, {-10, 1e-30f}, {-10, -1e-30f},
                             {3, -4},     {1e-30f, 1},  {1e30f, -1}, {-0.0f, -5},  {0, 0},        {inf, 1},
                             {nan, 1},    {-7, 7},      {7, 7},      {-1e-3f, 1e6f}};
  const uint32_t semis[] = {0, 1, 64, 0x20000000u, 0x40000000u, 0x7FFFFFFFu, 0x80000000u, 0x80000001u, 0xFFFFFFFFu};
  // Facings around the boundary and around the opposite direction, for fixed points.
  for (const TVector2& p : puntos)
    for (uint32_t aSemi : semis) {
      const uint32_t a = AnguloDeVector(p.x, p.y);
      for (uint32_t aBase : {a + aSemi, a - aSemi, a + 0x80000000u})
        for (int k = -80; k <= 80; ++k) compara({0, 0}, p, aBase + uint32_t(k), aSemi);
    }
  // Random places, facings and half-angles, with facings often near the boundary.
  std::mt19937 rng(30);
  std::uniform_real_distribution<float> xy(-3000.0f, 3000.0f);
  for (int i = 0; i < 100000; ++i) {
    const TVector2 v{xy(rng), xy(rng)}, p{xy(rng), xy(rng)};
    const uint32_t aSemi = rng();
    uint32_t aFacing = rng();
    if (i % 2) aFacing = AnguloDeVector(p.x - v.x, p.y - v.y) + (i % 4 == 1 ? aSemi : -aSemi) + rng() % 201 - 100;
    compara(v, p, aFacing, aSemi);
  }
  // Half-angles in degrees convert as det::angle_from_degrees does, wrapping included.
  for (float fGrados : {0.0f, 0.5f, 45.0f, 90.0f, 179.99f, 180.0f, 270.0f, 360.0f, 1000.0f, -45.0f, 1e12f, nan})
    for (const TVector2& p : puntos) {
      b.m_Pos.vPos = {0, 0, 0};
      b.m_aAngulo = 0x12345678u;
      EXPECT_EQ(EstaEnAnguloDeVisionPunto(&b, p, fGrados),
                exacta({0, 0}, p, b.m_aAngulo, det::angle_from_degrees(fGrados)))
          << fGrados << " to " << p.x << "," << p.y;
    }
  EXPECT_EQ(iFallos, 0);
}

TEST(Miscelanea, SamePlaceAndFarDistances) {
  CSector s1, s2;
  CMapaSectores* pMapa = reinterpret_cast<CMapaSectores*>(&s2);  // any address stands for a map
  s1.m_pMapa = s2.m_pMapa = pMapa;
  const TDescriptorPos a{{0, 0, 0}, &s1}, b5{{3, 4, 0}, &s2}, b501{{5.01f, 0, 0}, &s2};
  EXPECT_TRUE(MismaPosicion(a, b5));
  EXPECT_FALSE(MismaPosicion(a, b501));
  EXPECT_FLOAT_EQ(DistanciaCuadradoPos(a, b5), 25.0f);
  CSector otro;
  const TDescriptorPos lejos{{1, 0, 0}, &otro}, sinSector{{1, 0, 0}, nullptr};
  EXPECT_FLOAT_EQ(DistanciaCuadradoPos(a, lejos), DISTANCIA_LEJANA);
  EXPECT_FLOAT_EQ(DistanciaCuadradoPos(a, sinSector), DISTANCIA_LEJANA);
  EXPECT_FLOAT_EQ(DistanciaCuadradoBichos(nullptr, nullptr), DISTANCIA_LEJANA);
}

TEST(Miscelanea, LifePercentageAndTransferRules) {
  CBicho b;
  EXPECT_FLOAT_EQ(b.GetPorcentajeVida(), 0.0f);
  b.m_iVidaInicial = 200;
  b.m_iVida = 50;
  EXPECT_FLOAT_EQ(b.GetPorcentajeVida(), 25.0f);
  // A live, free German keeps his rifle (type 14); dead, tied or stunned he does not.
  CBicho aleman, rifle, comando;
  aleman.m_eBando = ALEMAN;
  comando.m_eBando = ALIADO;
  rifle.m_eTipoInfoEspecial = 14;
  rifle.m_pContenidoEn = &aleman;
  EXPECT_FALSE(rifle.EsTransferibleA(&comando));
  EXPECT_FALSE(rifle.PuedeQuitarseASuPortador());
  for (uint32_t uVis : {FV_ATADO_Y_AMORDAZADO, FV_ATONTADO}) {
    aleman.m_uFlagsVisibilidad[0] = uVis;
    EXPECT_TRUE(rifle.EsTransferibleA(&comando));
  }
  aleman.m_uFlagsVisibilidad[0] = 0;
  aleman.m_uFlagsBicho |= FL_BICHO_MUERTO;
  EXPECT_TRUE(rifle.PuedeQuitarseASuPortador());
  // Objects in use never go; a type-44 receiver never takes anything.
  rifle.m_bEnUso = 1;
  EXPECT_FALSE(rifle.EsTransferibleA(&comando));
  rifle.m_bEnUso = 0;
  comando.m_eTipoInfoEspecial = 44;
  EXPECT_FALSE(rifle.EsTransferibleA(&comando));
  // From an ally to a German only when marked.
  CBicho botella;
  botella.m_pContenidoEn = &comando;
  EXPECT_FALSE(botella.EsTransferibleA(&aleman));
  botella.m_bTransferibleAAleman = 1;
  EXPECT_TRUE(botella.EsTransferibleA(&aleman));
}

}  // namespace

}  // namespace VELTA_UNICO
