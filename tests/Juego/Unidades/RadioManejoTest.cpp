// Whether a walker is close enough to handle another unit: the gap is measured from the walker's
// outline to the other's outline, with the walker's extra handling radius as the allowance.
#include <gtest/gtest.h>

#include <utility>

#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"

namespace VELTA_UNICO {

namespace {

// A walker of radius 10 and height 50 at the origin.
struct Caminante {
  CBicho b;
  explicit Caminante(float fRadioExtra) {
    auto* c = new Cilindro;
    c->Init(50, 10);
    b.m_pVolColision = c;
    b.m_fRadioExtraManejo = fRadioExtra;
  }
};

void PonCilindro(CBicho& b, float fRadio, float x, float z = 0.0f) {
  auto* c = new Cilindro;
  c->Init(50, fRadio);
  b.m_pVolColision = c;
  b.m_Pos.vPos = {x, 0, z};
}

}  // namespace

TEST(RadioManejo, CylinderTargetsAreReachedAtTheirOutline) {
  struct Caso {
    float fRadioObjetivo, x, z, fRadioExtra;
    bool bAlcance;
  };
  const Caso casos[] = {
      // radius 0: the gap runs from the walker's edge to the target's centre
      {0, 15, 0, 5, true},
      {0, 15.5f, 0, 5, false},
      // radius 12 and 24: reached at their rim, not at their centre
      {12, 27, 0, 5, true},
      {12, 27.5f, 0, 5, false},
      {24, 39, 0, 5, true},
      {24, 39.5f, 0, 5, false},
      {24, 20, 0, 5, true},  // overlapping: no gap at all
      // the extra handling radius is the whole allowance
      {24, 34, 0, 0, true},
      {24, 34.5f, 0, 0, false},
      {24, 54, 0, 20, true},
      {24, 54.5f, 0, 20, false},
      // a target standing above the walker's top counts the vertical gap too
      {24, 34, 53, 5, true},
      {24, 34, 56, 5, false},
  };
  for (const Caso& k : casos) {
    Caminante yo(k.fRadioExtra);
    CBicho otro;
    PonCilindro(otro, k.fRadioObjetivo, k.x, k.z);
    EXPECT_EQ(yo.b.EstaEnRadioManejo(&otro), k.bAlcance)
        << "radius " << k.fRadioObjetivo << " at x " << k.x << " z " << k.z << " extra " << k.fRadioExtra;
  }
}

TEST(RadioManejo, APointTargetIsMeasuredFromTheWalkersEdge) {
  Caminante yo(5);
  CBicho otro;
  otro.m_pVolColision = new Punto;
  for (const auto& [x, bAlcance] : {std::pair{15.0f, true}, {12.0f, true}, {15.5f, false}, {40.0f, false}}) {
    otro.m_Pos.vPos = {x, 0, 0};
    EXPECT_EQ(yo.b.EstaEnRadioManejo(&otro), bAlcance) << "point at x " << x;
  }
}

TEST(RadioManejo, OnlyACylinderWalkerMeetingAKnownVolumeCanHandle) {
  Caminante yo(5);
  CBicho otro;
  EXPECT_FALSE(yo.b.EstaEnRadioManejo(nullptr));
  EXPECT_FALSE(yo.b.EstaEnRadioManejo(&otro));  // no volume
  otro.m_pVolColision = new CVolumenColision;   // a volume of no kind, right on top of the walker
  EXPECT_FALSE(yo.b.EstaEnRadioManejo(&otro));

  CBicho punto;
  punto.m_pVolColision = new Punto;
  punto.m_fRadioExtraManejo = 1000;
  CBicho cerca;
  PonCilindro(cerca, 10, 5);
  EXPECT_FALSE(punto.EstaEnRadioManejo(&cerca));  // the walker itself must be a cylinder
}

}  // namespace VELTA_UNICO
