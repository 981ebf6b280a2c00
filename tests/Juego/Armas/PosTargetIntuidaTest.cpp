// The predicted position of a watched target: twenty ticks of its observed movement ahead, held
// back by walls; a new target, or one fed twice in a tick, has no movement.
#include <gtest/gtest.h>

#include "ArmasPrueba.h"
#include "Juego/Armas/PosTargetIntuida.h"
#include "Juego/Unidades/Target.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using armas_prueba::MundoArmas;

struct Prediccion : ::testing::Test {
  MundoArmas m;
  PosTargetIntuida p;

  // Observes the unit at x (y 500) on the given tick.
  void Observa(CBicho* b, float x, int32_t iTick) {
    b->m_Pos = {{x, 500, 0}, m.Sector(x, 500)};
    TTarget t;
    t.SetBicho(b);
    p.Intuye(t, iTick);
  }
};

TEST_F(Prediccion, FollowsTheObservedMovementTwentyTicksAheadUntilAWall) {
  struct Caso {
    float x0, x1;     // two observations a tick apart
    float fEsperada;  // predicted x; < 0: somewhere short of the map's east wall at 1000
  } casos[] = {{300, 300, 300}, {300, 305, 405}, {400, 395, 295}, {950, 955, -1}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.x0);
    p = PosTargetIntuida{};
    CBicho* b = m.Nueva("BLANCO", ALIADO, {c.x0, 500, 0});
    Observa(b, c.x0, 10);
    Observa(b, c.x1, 11);
    const TDescriptorPos r = p.GetPosIntuida();
    ASSERT_NE(r.pSector, nullptr);
    if (c.fEsperada >= 0) { EXPECT_FLOAT_EQ(r.vPos.x, c.fEsperada); }
    else EXPECT_LE(r.vPos.x, 1000.0f);
    EXPECT_FLOAT_EQ(r.vPos.y, 500.0f);
  }
}

TEST_F(Prediccion, ANewTargetAGapOrASecondCallInATickLeavesNoMovement) {
  CBicho* a = m.Nueva("A", ALIADO, {300, 500, 0});
  CBicho* b = m.Nueva("B", ALIADO, {300, 500, 0});
  Observa(a, 300, 10);
  Observa(b, 310, 11);  // another unit
  EXPECT_FLOAT_EQ(p.GetPosIntuida().vPos.x, 310.0f);
  Observa(b, 320, 13);  // a tick missed
  EXPECT_FLOAT_EQ(p.GetPosIntuida().vPos.x, 320.0f);
  test_support::LogCapture log;
  Observa(b, 330, 13);  // the same tick again: the last observation stays
  EXPECT_TRUE(log.contains("ERR: PosTargetIntuida: Se ha llamado varias veces a Intuye\n"));
  EXPECT_FLOAT_EQ(p.GetPosIntuida().vPos.x, 320.0f);
  EXPECT_EQ(p.m_pBicho, b);
}

TEST_F(Prediccion, WithoutSectorsTheLastObservationStands) {
  CBicho* b = m.Nueva("B", ALIADO, {300, 500, 0});
  Observa(b, 300, 10);
  b->m_Pos = {{310, 500, 0}, nullptr};
  TTarget t;
  t.SetBicho(b);
  p.Intuye(t, 11);
  EXPECT_FLOAT_EQ(p.GetPosIntuida().vPos.x, 310.0f);
  EXPECT_EQ(p.GetPosIntuida().pSector, nullptr);
}

}  // namespace

}  // namespace VELTA_UNICO
