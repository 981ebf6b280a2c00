// The running program's least walker: the gliding pedestrian motor and the straight path tool on
// a map of two squares side by side.
#include <gtest/gtest.h>

#include "../PruebaSectores.h"
#include "Base/MatematicaDet.h"
#include "Juego/Navegacion/PathToolRecto.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Unidades/Bicho.h"

namespace {

struct PeatonRecto : ::testing::Test {
  std::unique_ptr<CMapasSectores> mapas;
  CMapaSectores* m = nullptr;
  CBicho yo;
  MotorPeaton motor;
  void SetUp() override {
    // Two squares of side 10 that touch at x 10: the left floor lies at 0 and the right one at 2,
    // so crossing over must lift the walker.
    mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 10, 0) + prueba::Cuadrado(10, 0, 10, 2));
    ASSERT_TRUE(mapas);
    m = mapas->GetMapa(0);
    yo.m_Pos = {{2, 5, 0}, m->GetSector2D(2, 5)};
    ASSERT_EQ(motor.Init(nullptr, &yo), 0);
    yo.m_pMotor = &motor;
  }
  // The motor is destroyed before the unit, as it is declared after it, so the unit lets go of it
  // first.
  void TearDown() override { yo.m_pMotor = nullptr; }
};

TEST_F(PeatonRecto, GlidesAtItsSpeedOntoTheFloorOfTheSectorsItCrosses) {
  motor.GotoVel({14, 5, 0}, 100.0f, 0);  // 4 a tick at 25 ticks a second
  EXPECT_EQ(motor.GetEstadoOrden(), Motor::EJECUTANDO);
  const float kX[] = {6, 10, 14};
  for (float x : kX) {
    motor.Run();
    EXPECT_FLOAT_EQ(yo.m_Pos.vPos.x, x);
  }
  EXPECT_EQ(yo.m_Pos.pSector, m->GetSector2D(15, 5));
  EXPECT_FLOAT_EQ(yo.m_Pos.vPos.z, 2.0f);
  EXPECT_EQ(yo.m_aAngulo, 0u) << "facing the way it walked";
  EXPECT_EQ(motor.GetEstadoOrden(), Motor::CUMPLIDO);
  motor.Run();
  EXPECT_FLOAT_EQ(yo.m_Pos.vPos.x, 14.0f) << "done: it stays";

  motor.GotoVel({30, 5, 0}, 100.0f, 0);
  // From 14 the first tick reaches 18; the next would reach 22, past the map's edge at 20, so the
  // order fails and the walker stays at 18. The third tick changes nothing.
  for (int i = 0; i < 3; ++i) motor.Run();
  EXPECT_EQ(motor.GetEstadoOrden(), Motor::FALLADO) << "off the map";
  EXPECT_FLOAT_EQ(yo.m_Pos.vPos.x, 18.0f);
}

TEST_F(PeatonRecto, TurnsAtItsRateAndPosturesAreDoneAtOnce) {
  motor.Gira(det::angle_from_degrees(90), 1);
  int n = 0;
  // Four ticks of 20 degrees make 80 and the fifth covers the last 10, ending exactly on the
  // angle. The limit of 10 keeps a turn that never ends from hanging the test.
  for (; motor.GetEstadoOrden() == Motor::EJECUTANDO && n < 10; ++n) motor.Run();
  EXPECT_EQ(n, 5) << "20 degrees a tick";
  EXPECT_EQ(yo.m_aAngulo, det::angle_from_degrees(90));
  EXPECT_TRUE(motor.SetModoAgachado());
  EXPECT_EQ(motor.GetEstadoOrden(), Motor::CUMPLIDO);
}

TEST_F(PeatonRecto, TheStraightToolReportsWhatTheMotorDoes) {
  PathToolRecto pt;
  ASSERT_EQ(pt.Init(), 0);
  // Without a unit the order is refused with 1 and the state becomes FALLADO; the same call
  // succeeds once the unit is set.
  EXPECT_EQ(pt.Mueve(m->GetSector2D(15, 5), {14, 5, 0}, 100.0f, 7, 0, 43, 0.0f, 1), 1) << "no unit";
  EXPECT_EQ(pt.GetEstado(), PathTool::FALLADO);
  ASSERT_EQ(pt.SetBicho(&yo), 0);
  EXPECT_FLOAT_EQ(pt.LongitudCamino(m->GetSector2D(15, 5), {14, 5, 0}, 7, 43, 0.0f), 12.0f);
  ASSERT_EQ(pt.Mueve(m->GetSector2D(15, 5), {14, 5, 0}, 100.0f, 7, 0, 43, 0.0f, 1), 0);
  for (int i = 0; i < 3; ++i) {
    // The tool looks before the motor moves, so it sees the motor's state of the tick before. The
    // walk of 12 takes three ticks of 4, and it is the fourth look that finds it done.
    pt.Actualiza();
    EXPECT_EQ(pt.GetEstado(), PathTool::EJECUTANDO) << i;
    motor.Run();
  }
  pt.Actualiza();
  EXPECT_EQ(pt.GetEstado(), PathTool::CUMPLIDO);
}

}  // namespace
