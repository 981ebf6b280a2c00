// The visual and instance-record bases and the camera projection the frame visual uses.
#include <gtest/gtest.h>

#include "EngineGrafico/Camara.h"
#include "EngineGrafico/InstanciaVisual.h"

namespace VELTA_UNICO {

namespace {

// Counts releases and still forwards to the base, so the base's own clean-up runs too.
struct Record : GEInstanciaVisual {
  int releases = 0;
  int32_t Libera() override {
    ++releases;
    return GEInstanciaVisual::Libera();
  }
  void Operacion1() override {}
  void Operacion2() override {}
  void Operacion3() override {}
  void Operacion4() override {}
  void Operacion5() override {}
};

TEST(InstanciaVisual, InitReleasesThroughTheDerivedRecord) {
  Record r;
  EXPECT_FALSE(r.EstaInicializado());
  r.Init();
  // Sets a link so that the second Init has something to clear.
  r.SetEnlace(&r);
  r.Init();
  // Both calls to Init release first, even the one on a fresh record.
  EXPECT_EQ(r.releases, 2);
  EXPECT_TRUE(r.EstaInicializado());
  EXPECT_EQ(r.GetEnlace(), nullptr);
  EXPECT_TRUE(r.ConsultaVerdadero());
  EXPECT_EQ(r.ConsultaUno(), 1.0f);
  EXPECT_EQ(r.ConsultaCero(), 0);
}

TEST(Camara, TopDownViewIgnoresHeight) {
  GECamara c;
  // Angles split a full turn into 2^32 parts, so 0x40000000 is 90 degrees, straight down. Ground y
  // is negated because screen y grows downwards.
  c.Init(0, 0x40000000u, {0, 0, 0});
  for (float z : {0.0f, 10.0f}) {
    const TPunto2F p = c.MundoAPantalla({3, 4, z});
    EXPECT_NEAR(p.x, 3, 1e-5);
    EXPECT_NEAR(p.y, -4, 1e-5);
  }
  c.Init(0, 0x20000000u, {5, 6, 0});  // 45 degrees: height lifts points
  // A smaller y is higher on the screen.
  EXPECT_LT(c.MundoAPantalla({0, 0, 10}).y, c.MundoAPantalla({0, 0, 0}).y);
  EXPECT_NEAR(c.MundoAPantalla({0, 0, 0}).x, 5, 1e-5);
}

}  // namespace

}  // namespace VELTA_UNICO
