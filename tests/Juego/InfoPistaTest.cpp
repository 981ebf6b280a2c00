// Trail crossings: the side of a heading, recording and dropping units, ageing, point lookups.
#include <gtest/gtest.h>

#include <memory>

#include "Juego/GestorVentanas/InfoPista.h"
#include "PruebaSectores.h"

namespace VELTA_UNICO {

namespace {

using prueba::BichoPrueba;

// Two points in front and none behind, so a unit on side 0 can be recorded and one on side 1
// cannot. The tests switch sides by changing just the unit's heading.
struct Pista : ::testing::Test {
  TInfoPista p;
  TPuntoInspeccion delante[2] = {{1, 2, 3, nullptr}, {4, 5, 6, nullptr}};
  void SetUp() override {
    p.m_vFinal = {0, 0};
    p.m_vInicial = {10, 0};  // track angle 0
    p.m_nPuntosDelante = 2;
    p.m_pPuntosDelante = delante;
  }
};

TEST_F(Pista, SideOfAHeading) {
  struct Caso {
    uint32_t aAngulo;
    // Angles are 32-bit fractions of a turn. The cases agree with side 0 being the half turn that
    // ends at the track angle, itself included: for track angle 0 that takes in 0 and 0xC0000000.
    int32_t iLado;
  } casos[] = {{0u, 0}, {0x80000000u, 1}, {0x40000000u, 1}, {0xC0000000u, 0}};
  for (const Caso& c : casos) EXPECT_EQ(p.LadoDeRumbo(c.aAngulo), c.iLado) << c.aAngulo;
  // Track from (0,0) to (0,10): a quarter turn with single-precision pi, a little short of 2^30.
  p.m_vInicial = {0, 10};
  // 2^30 is 1073741824, so the limit falls 30 units short of it; one unit more changes side.
  EXPECT_EQ(p.LadoDeRumbo(1073741794u), 0);
  EXPECT_EQ(p.LadoDeRumbo(1073741795u), 1);
  EXPECT_EQ(p.LadoDeRumbo(0x40000000u), 1);
}

TEST_F(Pista, RecordRefreshAndDropBySide) {
  BichoPrueba b;
  b.m_aAngulo = 0;  // side 0: front points
  p.RegistraBicho(&b);
  p.RegistraBicho(&b);
  // Registering a known unit refreshes its entry instead of adding another.
  ASSERT_EQ(p.m_lBichosRecientes.Num(), 1);
  p.EnvejeceRecientes();
  EXPECT_EQ(p.BuscaReciente(&b)->iEdad, 1);
  p.RegistraBicho(&b);
  EXPECT_EQ(p.BuscaReciente(&b)->iEdad, 0) << "refreshed";
  b.m_aAngulo = 0x40000000u;  // side 1: no behind points
  p.RegistraBicho(&b);
  EXPECT_EQ(p.m_lBichosRecientes.Num(), 0) << "dropped";
  p.RegistraBicho(&b);
  EXPECT_EQ(p.m_lBichosRecientes.Num(), 0) << "not recorded";
  p.RegistraBicho(nullptr);
  EXPECT_EQ(p.m_lBichosRecientes.Num(), 0);
}

TEST_F(Pista, EntriesLive75AgeingsAndVanishedUnitsGo) {
  BichoPrueba b;
  p.RegistraBicho(&b);
  // An entry goes when its age passes 75, so it survives the 75th ageing and the next removes it.
  for (int i = 0; i < 75; ++i) p.EnvejeceRecientes();
  ASSERT_NE(p.BuscaReciente(&b), nullptr);
  EXPECT_EQ(p.BuscaReciente(&b)->iEdad, 75);
  p.EnvejeceRecientes();
  EXPECT_EQ(p.BuscaReciente(&b), nullptr);
  auto c = std::make_unique<BichoPrueba>();
  p.RegistraBicho(c.get());
  c.reset();
  EXPECT_EQ(p.m_lBichosRecientes.Num(), 1);
  p.EnvejeceRecientes();
  EXPECT_EQ(p.m_lBichosRecientes.Num(), 0) << "a unit gone leaves at the next ageing";
}

TEST_F(Pista, PointLookups) {
  EXPECT_EQ(p.GetNumPuntos(0), 2u);
  EXPECT_EQ(p.GetNumPuntos(1), 0u);
  // Only 0 and 1 are sides; another value gives no points and a null pointer instead of an error.
  EXPECT_EQ(p.GetNumPuntos(2), 0u);
  EXPECT_EQ(p.GetPunto(0, 1), &delante[1]);
  EXPECT_EQ(p.GetPunto(0, 2), nullptr);
  EXPECT_EQ(p.GetPunto(1, 0), nullptr);
  EXPECT_EQ(p.GetPunto(2, 0), nullptr);
  p.m_nPuntosDelante = 0;
  p.m_pPuntosDelante = nullptr;
  EXPECT_EQ(p.GetPunto(0, 0), nullptr);
}

}  // namespace

}  // namespace VELTA_UNICO
