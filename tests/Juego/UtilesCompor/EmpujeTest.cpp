// Pushing other units: one push per movement serial, units without motor and a still pose block;
// the walk follows the world's colliding list as it changes, and each world's own.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../MundoPrueba.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Motor.h"
#include "Support/GlobalScope.h"

namespace {

CSector* const kSector = reinterpret_cast<CSector*>(0x10);

// Collides with any unit less than one unit away along x.
struct MotorEmpujador final : Motor {
  bool ChocaConBicho(const TPoseMotor& pose, CBicho* p) override { return ChocaCon(pose, p, p->m_Pos.vPos, 0); }
  bool ChocaCon(const TPoseMotor& pose, CBicho*, const TVector3& v, uint32_t) override {
    return std::fabs(pose.vPos.x - v.x) < 1.0f;
  }
};

// Moves by the impulse it was given.
struct MotorEmpujado final : Motor {
  void AnulaImpulso() override { vImpulso = {0, 0}; }
  void AplicaImpulso(const TImpulsoMotor* p) override { vImpulso = p->vImpulso; }
  TPoseMotor* GetPose() override {
    pose.vPos = m_pBicho->m_Pos.vPos;
    return &pose;
  }
  bool CalculaSiguientePose(TPoseMotor* p) override {
    p->vPos.x += vImpulso.x;
    return puede;
  }
  void SetPosicion(const TPoseMotor* p) override { m_pBicho->m_Pos.vPos = p->vPos; }
  TPoseMotor pose;
  TVector2 vImpulso = {0, 0};
  bool puede = true;
};

TEST(EmpujeMotor, PushesOncePerSerial) {
  mundo_prueba::EntornoMundo entorno;
  CMundo mundo;
  test_support::ScopedGlobal<CMundo> pub(g_pMundo, &mundo);
  Cilindro volumen;
  CBicho yo, otro, muro;
  yo.m_pVolColision = &volumen;
  yo.m_Pos = {{0, 0, 0}, kSector};
  CBicho* p = &yo;
  CBicho* po = &otro;
  MotorEmpujador m;
  m.Inicializa(p);
  MotorEmpujado mo;
  mo.Inicializa(po);
  otro.m_pMotor = &mo;
  ASSERT_TRUE(mundo.m_lBichosChoc.m_Lista.Anade(&yo));
  ASSERT_TRUE(mundo.m_lBichosChoc.m_Lista.Anade(&otro));

  TPoseMotor pose;
  pose.vPos = {0, 0, 0};
  pose.vVel = {2.0f, 0.0f};
  otro.m_Pos.vPos = {0.5f, 0, 0};
  Motor::s_uSerieMovimiento = 100;
  EXPECT_FALSE(m.ChocaYEmpuja(pose)) << "pushed clear";
  EXPECT_FLOAT_EQ(otro.m_Pos.vPos.x, 0.5f + 2.2f);
  EXPECT_EQ(m.m_uUltimaSerieEmpuje, 100u);
  otro.m_Pos.vPos = {0.5f, 0, 0};
  EXPECT_TRUE(m.ChocaYEmpuja(pose)) << "one push per serial";
  EXPECT_FLOAT_EQ(otro.m_Pos.vPos.x, 0.5f);
  Motor::s_uSerieMovimiento = 101;
  mo.puede = false;
  EXPECT_TRUE(m.ChocaYEmpuja(pose)) << "the other cannot move";
  Motor::s_uSerieMovimiento = 102;
  pose.vVel = {0, 0};
  mo.puede = true;
  EXPECT_TRUE(m.ChocaYEmpuja(pose)) << "a still pose pushes nobody";
  Motor::s_uSerieMovimiento = 103;
  pose.vVel = {2.0f, 0};
  otro.m_pMotor = nullptr;
  EXPECT_TRUE(m.ChocaYEmpuja(pose)) << "a unit without motor blocks";
  EXPECT_TRUE(m.ChocaConAlguien(pose));
  otro.m_Pos.vPos = {5.0f, 0, 0};
  EXPECT_FALSE(m.ChocaConAlguien(pose));
  EXPECT_FALSE(m.ChocaYEmpuja(pose));
  mundo.m_lBichosChoc.m_Lista.Vacia();
  yo.m_pVolColision = nullptr;
  Motor::ReiniciaSerieMovimiento();
}

// The colliding list's serial: the same while the list stays, a new one after any change, and
// never one of another world's (a reader keeps its copy of the units while the serial stays).
TEST(EmpujeMotor, TheCollidingListsSerialMarksEveryChange) {
  mundo_prueba::EntornoMundo entorno;
  CBicho a, b;
  CMundo uno, otro;
  const uint32_t s0 = uno.SerieChocables();
  EXPECT_NE(s0, 0u);
  EXPECT_EQ(uno.SerieChocables(), s0) << "no change";
  ASSERT_TRUE(uno.m_lBichosChoc.m_Lista.Anade(&a));
  const uint32_t s1 = uno.SerieChocables();
  EXPECT_NE(s1, s0) << "a unit added";
  ASSERT_TRUE(otro.m_lBichosChoc.m_Lista.Anade(&a));
  const uint32_t sOtro = otro.SerieChocables();
  EXPECT_NE(sOtro, s1) << "another world with the same units";
  EXPECT_EQ(uno.SerieChocables(), s1) << "asking another world changes nothing here";
  ASSERT_TRUE(uno.m_lBichosChoc.m_Lista.Anade(&b));
  ASSERT_TRUE(uno.m_lBichosChoc.m_Lista.BorraElemento(&b));
  const uint32_t s2 = uno.SerieChocables();
  EXPECT_NE(s2, s1) << "added and taken out between two readings";
  EXPECT_NE(s2, sOtro);
  uno.m_lBichosChoc.m_Lista.Vacia();
  otro.m_lBichosChoc.m_Lista.Vacia();
}

// The same list operations in a new world at the same address, and changes of the list between
// walks: every walk meets the units listed now, never the ones of before.
TEST(EmpujeMotor, TheWalkFollowsTheCurrentListOfTheCurrentWorld) {
  mundo_prueba::EntornoMundo entorno;
  Cilindro volumen;
  TPoseMotor pose;
  const struct {
    float xOtro;
    bool bChoca;
  } kMundos[] = {{0.5f, true}, {5.0f, false}, {0.2f, true}};
  for (const auto& c : kMundos) {
    CMundo mundo;
    test_support::ScopedGlobal<CMundo> pub(g_pMundo, &mundo);
    // On the heap: a unit of an earlier world would be a freed block, not a reused slot.
    auto yo = std::make_unique<CBicho>(), otro = std::make_unique<CBicho>();
    yo->m_pVolColision = &volumen;
    yo->m_Pos = {{0, 0, 0}, kSector};
    otro->m_Pos = {{c.xOtro, 0, 0}, kSector};
    CBicho* p = yo.get();
    MotorEmpujador m;
    m.Inicializa(p);
    ASSERT_TRUE(mundo.m_lBichosChoc.m_Lista.Anade(yo.get()));
    ASSERT_TRUE(mundo.m_lBichosChoc.m_Lista.Anade(otro.get()));
    EXPECT_EQ(m.ChocaConAlguien(pose), c.bChoca) << c.xOtro;
    ASSERT_TRUE(mundo.m_lBichosChoc.m_Lista.BorraElemento(otro.get()));
    EXPECT_FALSE(m.ChocaConAlguien(pose)) << "left the list";
    ASSERT_TRUE(mundo.m_lBichosChoc.m_Lista.Anade(otro.get()));
    EXPECT_EQ(m.ChocaConAlguien(pose), c.bChoca) << "back in the list";
    mundo.m_lBichosChoc.m_Lista.Vacia();
    yo->m_pVolColision = nullptr;
  }
}

}  // namespace
