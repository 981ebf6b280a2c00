// Wall correction on a two-sector map: a walkable square beside one the motor refuses. Cylinders
// slide at r + 0.1 off the wall (turning 1 degree at a time), stop r + 0.1 from a corner without
// turning; a point ends 0.2 back toward its sector's centre.
#include <gtest/gtest.h>

#include <cmath>

#include "../PruebaSectores.h"
#include "Base/MatematicaDet.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Mundo/VolumenSectores.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Motor.h"

namespace VELTA_UNICO {

namespace {

const uint32_t kUnGrado = 11930464u;

bool Transitable(const CSector* s) { return s->EsTransitable(); }

// Accepts a pose whose sector the motor may use, a volume wholly over walkable ground and a side
// into walkable ground.
struct MotorPared final : Motor {
  bool EsPoseValida(const TPoseMotor* p) override { return p->pSector && p->pSector->EsTransitable(); }
  bool EsPoseValidaVolumen(CVolumenColision* v, const TVector3& pos, CSector* s, uint32_t a) const override {
    ++nPruebasVolumen;
    return VolumenSobreSectoresValidos(*v, pos, s, a, Transitable, 0.5f);
  }
  bool EsLadoTransitable(CLadoSector* l) const override { return l->m_pVecino && l->m_pVecino->EsTransitable(); }
  mutable int nPruebasVolumen = 0;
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

// A 4 x 2 outline heading along x: front-left, front-right, back-right, back-left.
struct ParedPoligono : Pared {
  Poligono caja;
  void SetUp() override {
    Pared::SetUp();
    CPoligono2D c;
    c.SetNumPuntos(4);
    c[0] = {2, 1};
    c[1] = {2, -1};
    c[2] = {-2, -1};
    c[3] = {-2, 1};
    ASSERT_EQ(caja.InitDePuntos(2, c), 0);
  }
};

TEST_F(ParedPoligono, OneCornerIntoTheWallTurnsAlongItWithinTenDegrees) {
  struct Caso {
    const char* nombre;
    float fGrados, x;
    uint32_t uNoArrastrar;  // the front-right corner's words
    bool bCorrige;
  };
  // At 10 degrees only the front-right corner passes x = 10: the smallest turn puts it on the wall
  // (about -7 degrees) and the unit steps 0.4 back off the wall. At 20 degrees that turn is 13.5
  // degrees: refused. A corner that may not drag anticlockwise skips the negative turn; the other
  // one (+43 degrees) is refused as well.
  const Caso casos[] = {
      {"shallow", 10, 7.95f, 0, true},
      {"steep", 20, 7.9f, 0, false},
      {"no drag", 10, 7.95f, 2, false},
      {"no drag the other way", 10, 7.95f, 1, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    caja.m_pNoArrastrar.reset();
    if (c.uNoArrastrar) {
      caja.m_pNoArrastrar = std::make_unique<uint32_t[]>(4);
      caja.m_pNoArrastrar[1] = c.uNoArrastrar;
    }
    const uint32_t a = det::angle_from_degrees(c.fGrados);
    Coloca(c.x - 0.3f, 5.0f, a, &caja);
    TPoseMotor pose = Pose(c.x, 5.0f, a);
    ASSERT_EQ(motor.CorrigeMovimiento(&pose), c.bCorrige);
    if (!c.bCorrige) continue;
    EXPECT_NEAR(pose.vPos.x, c.x - 0.4f, 1e-4f);
    EXPECT_NEAR(pose.vPos.y, 5.0f, 1e-4f);
    EXPECT_EQ(pose.pSector, m->GetSector2D(5, 5));
    const double fGiro = det::degrees_from_angle(pose.aAngulo - a);
    EXPECT_NEAR(fGiro > 180 ? fGiro - 360 : fGiro, -6.974, 0.01);
  }
}

TEST_F(ParedPoligono, BothFrontCornersIntoTheWallStop) {
  Coloca(8.0f, 5.0f, 0, &caja);
  TPoseMotor pose = Pose(8.5f, 5.0f, 0);
  EXPECT_FALSE(motor.CorrigeMovimiento(&pose));
  EXPECT_EQ(pose.vPos.x, 8.5f) << "a refused pose is left alone";
}

TEST_F(ParedPoligono, NoCornerBlockedKeepsTheOwnersHeading) {
  // Nothing of the outline crosses the wall at the owner's heading: only this tick's turn goes.
  Coloca(5.0f, 5.0f, 0, &caja);
  TPoseMotor pose = Pose(5.5f, 5.0f, det::angle_from_degrees(3));
  ASSERT_TRUE(motor.CorrigeMovimiento(&pose));
  EXPECT_EQ(pose.aAngulo, 0u);
  EXPECT_EQ(pose.vPos.x, 5.5f);
}

}  // namespace

}  // namespace VELTA_UNICO
