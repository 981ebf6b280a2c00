// Wall correction on a two-sector map: a walkable square beside one the motor refuses. Cylinders
// slide at r + 0.1 off the wall (turning 1 degree at a time), stop r + 0.1 from a corner without
// turning; a point ends 0.2 back toward its sector's centre.
#include <gtest/gtest.h>

#include <cmath>

#include "../PruebaSectores.h"
#include "Base/MatematicaDet.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Motor.h"

namespace {

const uint32_t kUnGrado = 11930464u;

bool Transitable(const CSector* s) { return s->EsTransitable(); }

// Accepts a pose whose sector the motor may use.
struct MotorPared final : Motor {
  bool EsPoseValida(const TPoseMotor* p) override { return p->pSector && p->pSector->EsTransitable(); }
};

struct Pared : ::testing::Test {
  std::unique_ptr<CMapasSectores> mapas;
  CMapaSectores* m = nullptr;
  CBicho yo;
  MotorPared motor;
  Cilindro cil;
  Punto punto;
  void SetUp() override {
    mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 10, 0) + prueba::Cuadrado(10, 0, 10, 0, "OCLUSOR"));
    ASSERT_TRUE(mapas);
    m = mapas->GetMapa(0);
    CBicho* p = &yo;
    motor.Inicializa(p);
    motor.m_fnSectorValido = Transitable;
    motor.m_fAlturaEscalon = 0.5f;
    motor.m_fAlturaBajada = 0.5f;
    cil.Init(2, 1);
  }
  void TearDown() override { yo.m_pVolColision = nullptr; }
  void Coloca(float x, float y, uint32_t aAngulo, CVolumenColision* v) {
    yo.m_Pos = {{x, y, 0}, m->GetSector2D(x, y)};
    yo.m_aAngulo = aAngulo;
    yo.m_pVolColision = v;
  }
  TPoseMotor Pose(float x, float y, uint32_t aAngulo) {
    TPoseMotor p;
    p.vPos = {x, y, 0};
    p.pSector = m->GetSector2D(x, y);
    p.aAngulo = aAngulo;
    return p;
  }
};

TEST_F(Pared, CylinderSlidesAlongTheWallTurningOneDegreeAtATime) {
  // Heading 30 degrees into the wall at x = 10: the pose moves back to x = 10 - 1.1 with its y.
  const uint32_t a30 = det::angle_from_degrees(30);
  Coloca(8.5f, 5.0f, a30, &cil);
  TPoseMotor pose = Pose(9.5f, 5.6f, a30);
  ASSERT_TRUE(motor.CorrigeMovimiento(&pose));
  EXPECT_NEAR(pose.vPos.x, 8.9f, 1e-4f);
  EXPECT_NEAR(pose.vPos.y, 5.6f, 1e-4f);
  EXPECT_EQ(pose.pSector, m->GetSector2D(5, 5));
  // The direction of the move (about 56 degrees) is more than 2 degrees off: one degree toward it.
  EXPECT_EQ(pose.aAngulo, a30 + kUnGrado);

  // Moving almost along its heading: no turn.
  const uint32_t a = det::angle_from_radians(det::atan2(0.6, 0.4));
  Coloca(8.5f, 5.0f, a, &cil);
  pose = Pose(9.5f, 5.6f, a);
  ASSERT_TRUE(motor.CorrigeMovimiento(&pose));
  EXPECT_EQ(pose.aAngulo, a);
}

TEST_F(Pared, CylinderAtAConvexCornerKeepsItsDistanceWithoutTurning) {
  // An L of three squares: the wall's corner at (10, 10) points into the walkable ground.
  mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 10, 0) + prueba::Cuadrado(10, 0, 10, 0) +
                             prueba::Cuadrado(0, 10, 10, 0));
  ASSERT_TRUE(mapas);
  m = mapas->GetMapa(0);
  Coloca(9.0f, 8.5f, 0, &cil);
  TPoseMotor pose = Pose(9.9f, 9.5f, 0);
  ASSERT_TRUE(motor.CorrigeMovimiento(&pose));
  const float d = std::hypot(pose.vPos.x - 10.0f, pose.vPos.y - 10.0f);
  EXPECT_NEAR(d, 1.1f, 1e-4f);
  EXPECT_EQ(pose.aAngulo, 0u);
}

TEST_F(Pared, PointStopsJustInsideItsSector) {
  Coloca(5.0f, 5.0f, 0, &punto);
  TPoseMotor pose = Pose(11.0f, 7.0f, 0);
  ASSERT_TRUE(motor.CorrigeMovimiento(&pose));
  // The foot (10, 7) moved 0.2 toward the centre (5, 5).
  const float d = std::hypot(5.0f, 2.0f);
  EXPECT_NEAR(pose.vPos.x, 10.0f - 0.2f * 5.0f / d, 1e-4f);
  EXPECT_NEAR(pose.vPos.y, 7.0f - 0.2f * 2.0f / d, 1e-4f);
  EXPECT_EQ(pose.pSector, m->GetSector2D(5, 5));
  EXPECT_EQ(pose.aAngulo, kUnGrado) << "turned one degree toward the direction of the move";

  // A free move is left as it was.
  pose = Pose(6.0f, 4.0f, 0);
  EXPECT_TRUE(motor.DeslizaPunto(&pose, Transitable));
  EXPECT_EQ(pose.vPos.x, 6.0f);
  EXPECT_EQ(pose.aAngulo, 0u);
}

TEST_F(Pared, NothingToCorrectWithoutVolumeOrSector) {
  Coloca(5.0f, 5.0f, 0, nullptr);
  TPoseMotor pose = Pose(11.0f, 7.0f, 0);
  EXPECT_FALSE(motor.CorrigeMovimiento(&pose));
  Coloca(5.0f, 5.0f, 0, &cil);
  pose.pSector = nullptr;
  EXPECT_FALSE(motor.CorrigeMovimiento(&pose));
}

}  // namespace
