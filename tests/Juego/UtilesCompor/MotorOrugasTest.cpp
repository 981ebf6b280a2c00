// The tracked vehicle on a 200 x 100 field of earth with a wall square at its east: orders, turns,
// reversing, pushes (a push takes over and fails a running order; a dead tank pushed comes to
// rest dead), keys, and a save at tick N that runs on like the uninterrupted motor.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../PruebaSectores.h"
#include "../Unidades/StreamMemoria.h"
#include "MundoMotorPrueba.h"
#include "Base/DebugTraceList.h"
#include "Base/MatematicaDet.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/UtilesCompor/MotorOrugas.h"
#include "Juego/UtilesCompor/MotorRuedas.h"

namespace VELTA_UNICO {

namespace {

// One degree in angle units, rounded down: 2^32 / 360 is about 11930464.7.
const uint32_t kGrado = 11930464u;
uint32_t Grados(double g) { return det::angle_from_degrees(g); }

// Open squares cover x from 0 to 200 in two rows, and the wall fills x from 200 to 300 in the
// lower one. The wheeled vehicle's tests use this fixture too, as its motor passes for a
// MotorOrugas here.
struct Orugas : ::testing::Test {
  std::unique_ptr<CMapasSectores> mapas;
  CMapaSectores* m = nullptr;
  CBicho yo;
  MotorOrugas motor;
  prueba::MundoMotor mundo;
  void SetUp() override {
    mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 100, 0) + prueba::Cuadrado(100, 0, 100, 0) +
                               prueba::Cuadrado(200, 0, 100, 0, "OCLUSOR") + prueba::Cuadrado(0, 100, 100, 0) +
                               prueba::Cuadrado(100, 100, 100, 0));
    ASSERT_TRUE(mapas);
    m = mapas->GetMapa(0);
    mundo.mapa = m;
    Coloca(yo, motor, 50, 50, 0);
  }
  // The motor is declared after the unit and so destroyed before it; clearing the link keeps the
  // unit from holding a pointer to a motor that is gone.
  void TearDown() override { yo.m_pMotor = nullptr; }
  // Registers the unit, puts it on the map and starts its motor, in that order. The name comes
  // from the number of units present, so the fixture's own is TANQUE0 and the next TANQUE1. The
  // world keeps a plain pointer, so a test with a local unit takes it out again before that unit
  // ends.
  void Coloca(CBicho& b, MotorOrugas& mo, float x, float y, uint32_t a) {
    std::snprintf(b.m_szToken, sizeof b.m_szToken, "TANQUE%zu", mundo.bichos.size());
    mundo.bichos.push_back(&b);
    b.m_Pos = {{x, y, 0}, m->GetSector2D(x, y)};
    b.m_aAngulo = a;
    // A failed ASSERT leaves only this helper: PostInit is skipped, but the calling test carries
    // on.
    ASSERT_EQ(mo.Init(nullptr, &b), 0);
    mo.PostInit();
  }
  // Returns how many ticks were really run. A result equal to nMax can mean that the order never
  // ended, so callers also check its state.
  int Corre(int nMax, MotorOrugas& mo) {
    int n = 0;
    for (; n < nMax && mo.GetEstadoOrden() == Motor::EJECUTANDO; ++n) mo.Run();
    return n;
  }
  // Joins the text and the state of the newest line, so a comparison notices both an added line
  // and a changed outcome.
  std::string Historial(const MotorOrugas& mo) const {
    const auto& e = mo.m_Historial[mo.m_iActualHistorial];
    return std::string(e.szTexto) + "#" + std::to_string(e.eEstado);
  }
};

TEST_F(Orugas, InitReadsDefaultsAndEveryOrderIsIgnoredWhenDead) {
  EXPECT_EQ(motor.m_iTipoMotor, 1);
  EXPECT_EQ(motor.m_aVelAngularMax, Grados(4));
  EXPECT_EQ(motor.m_aAcelAngular, Grados(0.5));
  EXPECT_EQ(motor.GetVelMax(), 7.0f);
  EXPECT_EQ(motor.GetAcel(), 0.5f);
  EXPECT_EQ(motor.GetVelocidadGiro(), Grados(3));
  EXPECT_EQ(motor.m_fAlturaEscalon, 15.0f);
  EXPECT_EQ(motor.m_fAlturaBajada, 20.0f);
  EXPECT_EQ(yo.m_eEstadoFisico, FST_ANDANDO);
  // The limit holds in both directions: -20 is cut to -7, the negative of the top speed.
  motor.SetVelocidadDeseada(-20.0f);
  EXPECT_EQ(motor.GetVelocidadDeseada(), -7.0f);

  motor.Muerete();
  EXPECT_EQ(motor.m_iEstado, MotorOrugas::MUERTO);
  EXPECT_TRUE(motor.m_uFlags & Motor::FL_MUERTO);
  // Taken after Muerete, so it holds the line of the death itself and any later line would differ
  // from it.
  const std::string h = Historial(motor);
  motor.SetVelocidadDeseada(3.0f);
  motor.Goto({80, 50, 0});
  motor.Gira(Grados(90));
  motor.Pausa();
  EXPECT_FALSE(motor.EmpiezaControlPorTeclado(2.0f, 4.0f, kGrado));
  EXPECT_EQ(motor.m_iEstado, MotorOrugas::MUERTO);
  // Still the -7 set while alive, so the 3 asked for after death was dropped.
  EXPECT_EQ(motor.GetVelocidadDeseada(), -7.0f);
  EXPECT_EQ(Historial(motor), h) << "no history line";
  motor.SetVelocidadGiro(Grados(5));
  EXPECT_EQ(motor.GetVelocidadGiro(), Grados(5)) << "the one setter a dead motor takes";
}

// Orders from (50, 50) heading east at 4 a tick.
TEST_F(Orugas, OrdersTable) {
  // The counts follow from the distances at 4 a tick. Straight ahead, 40 units take 10 ticks. The
  // wall's edge is 150 units away: 37 ticks cover 148 and the 38th would cross x = 200. The first
  // goal is about 1.58 away, inside the limit of 2, so no tick is needed.
  const struct {
    const char* szCaso;
    TVector3 vDestino;
    int32_t iEstadoInicial;  // right after the order
    bool bAtras;
    int nTicks;              // ticks until the order ends
    int32_t eFinal;
  } casos[] = {
      {"within 2 at once", {51.5f, 50.5f, 0}, MotorOrugas::PUNTOALCANZADO, false, 0, Motor::CUMPLIDO},
      {"straight ahead", {90, 50, 0}, MotorOrugas::AVANZANDO, false, 10, Motor::CUMPLIDO},
      {"45 degrees: turns while creeping", {150, 150, 0}, MotorOrugas::ENCARANDO_AVANZAR, false, 41, Motor::CUMPLIDO},
      {"behind: reverses", {10, 50, 0}, MotorOrugas::ENCARANDO_AVANZAR, true, 10, Motor::CUMPLIDO},
      {"into the wall: fails", {250, 50, 0}, MotorOrugas::AVANZANDO, false, 38, Motor::FALLADO},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.szCaso);
    // Place, heading and motor are all put back, since the case before may have ended anywhere and
    // in a failed state.
    yo.m_Pos = {{50, 50, 0}, m->GetSector2D(50, 50)};
    yo.m_aAngulo = 0;
    motor.PostInit();
    motor.GotoVelocidad(c.vDestino, 4.0f, 0);
    EXPECT_EQ(motor.m_iEstado, c.iEstadoInicial);
    EXPECT_EQ(motor.m_bMarchaAtras != 0, c.bAtras);
    // The sign of the desired speed carries the direction, and it must agree with the reverse flag
    // as soon as the order is given.
    EXPECT_EQ(motor.GetVelocidadDeseada() < 0.0f, c.bAtras);
    int n = 0;
    // The bound of 60 is above the longest case, 41, so an order that never ends shows up as a
    // wrong count and does not hang the test.
    for (; n < 60 && motor.GetEstadoOrden() == Motor::EJECUTANDO; ++n) {
      motor.Run();
      // Checked only while the order runs, because the tick that completes it moves on to another
      // state.
      if (c.bAtras && motor.GetEstadoOrden() == Motor::EJECUTANDO) {
        EXPECT_EQ(motor.m_iEstado, MotorOrugas::ENCARANDO_AVANZAR) << "a reversing tank stays facing";
        EXPECT_LT(yo.m_Pos.vPos.x, 50.0f);
      }
    }
    EXPECT_EQ(n, c.nTicks);
    EXPECT_EQ(motor.GetEstadoOrden(), c.eFinal);
    if (c.eFinal == Motor::CUMPLIDO) {
      // Arriving means being less than one tick's travel from the goal, not exactly on it.
      EXPECT_LT(std::hypot(yo.m_Pos.vPos.x - c.vDestino.x, yo.m_Pos.vPos.y - c.vDestino.y), 4.0f);
      EXPECT_EQ(motor.m_iEstado, MotorOrugas::PUNTOALCANZADO);
      EXPECT_EQ(motor.GetVelocidadActual(), 0.0f);
      EXPECT_EQ(motor.m_Historial[motor.m_iActualHistorial].eEstado, Motor::H_CUMPLIDA);
    } else {
      EXPECT_EQ(motor.m_iEstado, MotorOrugas::ESTADO_FALLADO);
      EXPECT_EQ(motor.m_Historial[motor.m_iActualHistorial].eEstado, Motor::H_FALLADA);
      EXPECT_LE(yo.m_Pos.vPos.x, 200.0f);
    }
  }
  // The check below depends on the history lines the cases left behind, so it would only add noise
  // after a failure.
  if (HasFailure()) return;
  // The history is a ring of 15, and adding 14 steps back by one: from entry 0 it gives 14. The
  // newest line belongs to the wall case, so the one before it is the order to (10, 50).
  EXPECT_EQ(std::string(motor.m_Historial[(motor.m_iActualHistorial + 14) % 15].szTexto),
            "Goto:\t\tx=10.0 y=50.0 z= 0.0\t\t");
}

TEST_F(Orugas, TurnsAcceleratingAndSnapsWithinTwoDegrees) {
  motor.Gira(Grados(1.5));
  EXPECT_EQ(motor.GetEstadoOrden(), Motor::CUMPLIDO) << "under 2 degrees at once";
  motor.Gira(Grados(90));
  EXPECT_EQ(motor.m_iEstado, MotorOrugas::GIRANDO);
  // Half a degree a tick more until within a degree of the 3 a tick turn speed (2 degrees of
  // truncated half degrees are just over a degree short of it).
  const double kEsperado[] = {0.5, 1.5, 3.0, 5.0, 7.5, 10.5, 13.5};
  for (double g : kEsperado) {
    motor.Run();
    EXPECT_NEAR(det::degrees_from_angle(yo.m_aAngulo), g, 1e-6);
  }
  const int n = Corre(100, motor);
  // From 13.5 degrees, 25 ticks of 3 add 75 and give 88.5. One tick earlier the heading is 85.5,
  // still 4.5 short, so the turn goes on.
  EXPECT_EQ(n, 25);
  // The heading is left at 88.5 and not moved onto 90, unlike the object motor, which lands on its
  // target.
  EXPECT_NEAR(det::degrees_from_angle(yo.m_aAngulo), 88.5, 1e-6) << "ends once within 2 degrees";
  EXPECT_EQ(motor.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_FLOAT_EQ(yo.m_Pos.vPos.x, 50.0f) << "turned on the spot";
  // From 88.5 the short way to -90 is 178.5 degrees downwards, so the sign of the turn is
  // negative.
  motor.Gira(Grados(-90));
  motor.Run();
  EXPECT_EQ(int32_t(motor.GetVelocidadGiro()), -int32_t(Grados(3))) << "the turn speed takes the turn's sign";
}

// Turns and push conversions against numpy (tests/fixtures/motores/orugas.txt, made by
// tools/fixtures/make_orugas_oraculo.py).
TEST_F(Orugas, TurnsAndPushesMatchTheOracle) {
  // A "giro" line holds the degrees, the number of ticks and the heading after each. An "empuje"
  // line holds the heading, the push and the sum expected from it.
  std::ifstream in(std::string(VELTA_FIXTURE_DIR) + "/motores/orugas.txt");
  ASSERT_TRUE(in);
  int nGiros = 0, nEmpujes = 0;
  for (std::string linea; std::getline(in, linea);) {
    std::istringstream s(linea);
    std::string k;
    s >> k;
    if (k == "giro") {
      double g;
      size_t n;
      s >> g >> n;
      yo.m_aAngulo = 0;
      motor.PostInit();
      motor.SetVelocidadGiro(3.0f);
      motor.Gira(Grados(g));
      for (size_t i = 0; i < n; ++i) {
        uint32_t a;
        s >> a;
        // Checked before each listed tick, and the order must be complete after the last, so the
        // motor has to use exactly the number of ticks in the line.
        ASSERT_EQ(motor.GetEstadoOrden(), Motor::EJECUTANDO) << linea << " tick " << i;
        motor.Run();
        EXPECT_EQ(yo.m_aAngulo, a) << linea << " tick " << i;
      }
      EXPECT_EQ(motor.GetEstadoOrden(), Motor::CUMPLIDO) << linea;
      ++nGiros;
    } else if (k == "empuje") {
      double rumbo;
      float px, py, sx, sy;
      s >> rumbo >> px >> py >> sx >> sy;
      yo.m_aAngulo = Grados(rumbo);
      // Clears what earlier pushes left, so that each line is measured alone.
      motor.AnulaImpulso();
      TImpulsoMotor im;
      im.vImpulso = {px, py};
      motor.AplicaImpulso(&im);
      EXPECT_NEAR(motor.m_vSumaImpulsos.x, sx, 1e-5f) << linea;
      EXPECT_NEAR(motor.m_vSumaImpulsos.y, sy, 1e-5f) << linea;
      ++nEmpujes;
    }
  }
  // Lines with another keyword are skipped without a word, so the counts are what shows that the
  // fixture was really read.
  EXPECT_EQ(nGiros, 4);
  EXPECT_EQ(nEmpujes, 8);
}

TEST_F(Orugas, PushesTable) {
  // With heading 0 the tracks run along x. A push of (0, 3) gives no travel, while (1, 1) gives
  // the same 2 units as (2, 0). The order column shows that only a running order is failed: an
  // idle tank stays idle and a dead one still reads CUMPLIDO.
  const struct {
    const char* szCaso;
    bool bGoto, bMuerto;
    TVector2 vEmpuje;
    float fMovido;         // x after the first pushed tick
    int32_t eOrdenTrasEmpuje;
    int32_t iEstadoFinal;
  } casos[] = {
      {"sideways push moves nothing", false, false, {0, 3}, 50.0f, Motor::SIN_HACER_NADA,
       MotorOrugas::SIN_HACER_NADA},
      {"along the heading", false, false, {2, 0}, 52.0f, Motor::SIN_HACER_NADA, MotorOrugas::SIN_HACER_NADA},
      {"diagonal: converted to the heading", false, false, {1, 1}, 52.0f, Motor::SIN_HACER_NADA,
       MotorOrugas::SIN_HACER_NADA},
      {"takes over a running goto and fails it", true, false, {2, 0}, 52.0f, Motor::FALLADO,
       MotorOrugas::SIN_HACER_NADA},
      {"a dead tank comes to rest dead", false, true, {2, 0}, 52.0f, Motor::CUMPLIDO, MotorOrugas::MUERTO},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.szCaso);
    CBicho b;
    MotorOrugas mo;
    // Placed at y = 20, away from the fixture's own tank at (50, 50).
    Coloca(b, mo, 50, 20, 0);
    if (c.bGoto) mo.GotoVelocidad({90, 20, 0}, 4.0f, 0);
    if (c.bMuerto) mo.Muerete();
    TImpulsoMotor im;
    im.vImpulso = c.vEmpuje;
    mo.AplicaImpulso(&im);
    EXPECT_EQ(mo.m_iEstado, MotorOrugas::SOLO_SIENDO_IMPULSADO);
    EXPECT_EQ(mo.GetEstadoOrden(), c.eOrdenTrasEmpuje);
    if (c.bGoto) {
      EXPECT_EQ(mo.m_Historial[mo.m_iActualHistorial].eEstado, Motor::H_FALLADA);
    }
    mo.Run();
    EXPECT_NEAR(b.m_Pos.vPos.x, c.fMovido, 1e-5f);
    EXPECT_FLOAT_EQ(b.m_Pos.vPos.y, 20.0f) << "tracks do not slide sideways";
    EXPECT_EQ(mo.m_iEstado, MotorOrugas::SOLO_SIENDO_IMPULSADO);
    // The push lasts one tick. The second Run finds none and starts braking, after which the tank
    // comes to rest in its final state and goes inactive.
    mo.Run();
    EXPECT_EQ(mo.m_iEstado, MotorOrugas::DETENIENDO) << "no push this tick";
    int n = 0;
    for (; n < 100 && mo.m_iEstado == MotorOrugas::DETENIENDO; ++n) mo.Run();
    EXPECT_LT(n, 100);
    EXPECT_EQ(mo.m_iEstado, c.iEstadoFinal);
    EXPECT_FALSE(mo.m_uFlags & Motor::FL_ACTIVO);
    // The unit ends with this pass of the loop, so its pointer must leave the world first.
    mundo.bichos.pop_back();
  }
}

TEST_F(Orugas, KeysBlendTowardTheKeySpeedAndMirrorSteeringInReverse) {
  ASSERT_TRUE(motor.EmpiezaControlPorTeclado(5.0f, 10.0f, Grados(3)));
  EXPECT_FALSE(motor.EmpiezaControlPorTeclado(5.0f, 10.0f, Grados(3))) << "already under keys";
  // Each tick keeps 0.6 of the old speed and adds 0.4 of the key speed: 0.4, then 0.6 * 0.4 + 0.4
  // = 0.64, then 0.6 * 0.64 + 0.4 = 0.784.
  const float kFracciones[] = {0.4f, 0.64f, 0.784f};
  float x = 50.0f;
  for (float f : kFracciones) {
    // Keys count for one tick, so they are given again before each Run; a Run without them is
    // treated as no key held.
    motor.AplicaTeclasControl(0x01);
    motor.Run();
    EXPECT_NEAR(yo.m_Pos.vPos.x - x, 5.0f * f, 1e-4f);
    x = yo.m_Pos.vPos.x;
  }
  EXPECT_TRUE(motor.TengoIniciativaMovimiento());
  EXPECT_FLOAT_EQ(motor.GetVelocidadDeseada(), 5.0f);
  // No key: half the displacement, blended 0.4/0.6: 0.8 of the speed a tick.
  const float v = motor.GetVelocidadActual();
  motor.Run();
  EXPECT_NEAR(motor.GetVelocidadActual(), 0.8f * v, 1e-4f);
  EXPECT_FALSE(motor.TengoIniciativaMovimiento());

  // Reversing while moving backwards: the left key turns right.
  for (int i = 0; i < 6; ++i) {
    motor.AplicaTeclasControl(0x02);
    motor.Run();
  }
  EXPECT_LT(motor.m_vVelocidad.x, 0.0f);
  motor.AplicaTeclasControl(0x02 | 0x04);
  // The turn already has its sign when the keys are applied, before any Run.
  EXPECT_LT(int32_t(motor.GetVelocidadGiro()), 0);
  motor.Run();
  // Read as signed, a heading just below 0 is negative, which means that the tank turned right.
  EXPECT_LT(int32_t(yo.m_aAngulo), 0);

  EXPECT_TRUE(motor.TerminaControlPorTeclado());
  EXPECT_EQ(motor.m_iEstado, MotorOrugas::KEY_CONTROLLED) << "coasts on in the key state";
  // The state alone does not tell whether keys are accepted: it is still KEY_CONTROLLED, yet the
  // forward key no longer registers.
  motor.AplicaTeclasControl(0x01);
  EXPECT_EQ(motor.m_bTeclaAvance, 0) << "keys no longer heard";
}

TEST_F(Orugas, PauseKeepsTheOrderAndResumes) {
  motor.GotoVelocidad({90, 50, 0}, 4.0f, 0);
  motor.Run();
  motor.Pausa();
  EXPECT_TRUE(motor.EstaPausado());
  const float x = yo.m_Pos.vPos.x;
  motor.Run();
  EXPECT_EQ(yo.m_Pos.vPos.x, x);
  EXPECT_EQ(motor.GetEstadoOrden(), Motor::EJECUTANDO);
  motor.ReanudaOrdenAnterior();
  EXPECT_EQ(motor.m_iEstado, MotorOrugas::AVANZANDO);
  // One tick before the pause and 9 after it make the same 10 as the straight run in OrdersTable,
  // so the paused tick cost nothing.
  EXPECT_EQ(Corre(50, motor), 9);
}

TEST_F(Orugas, TransferTestsThePoseOnlyWhenAsked) {
  CSector* pMuro = m->GetSector2D(250, 50);
  // A refused transfer fails the order and leaves the unit where it was. The teleport below asks
  // for the same test and passes because its square is open.
  EXPECT_FALSE(motor.Transfer(pMuro, {250, 50, 0}, 0, true, 0));
  EXPECT_EQ(motor.GetEstadoOrden(), Motor::FALLADO);
  EXPECT_FLOAT_EQ(yo.m_Pos.vPos.x, 50.0f);
  EXPECT_TRUE(motor.Teleport(m->GetSector2D(150, 50), {150, 50, 0}, Grados(45), true));
  EXPECT_EQ(yo.m_Pos.vPos.x, 150.0f);
  EXPECT_EQ(yo.m_aAngulo, Grados(45));
  EXPECT_EQ(motor.GetEstadoOrden(), Motor::CUMPLIDO);
  // A teleport is written to the history as a transfer. Searching backwards from position 0 makes
  // this a test of the beginning of the line.
  EXPECT_EQ(std::string(motor.m_Historial[motor.m_iActualHistorial].szTexto).rfind("Transfer:\tx=150.0", 0), 0u);
}

TEST_F(Orugas, DebugPanelNamesTheState) {
  DebugTraceList l;
  motor.Gira(Grados(90));
  ASSERT_TRUE(motor.DebugInfo(&l));
  EXPECT_STREQ(MotorOrugas::NombreEstado(7), "GIRANDO");
  // 11 is the first number without a name, and the same value is refused when it comes from a
  // saved record.
  EXPECT_STREQ(MotorOrugas::NombreEstado(11), "DESCONOCIDO");
}

// ---- Saved at tick N, loaded, run M ticks: as N + M ticks uninterrupted ----

TEST_F(Orugas, SavedAtTickNRunsOnLikeTheUninterruptedMotor) {
  using Guion = void (*)(MotorOrugas&, int);
  // The lambdas capture nothing, which is what lets them be stored as plain function pointers.
  const struct {
    const char* szCaso;
    Guion fn;
  } guiones[] = {
      {"goto behind", [](MotorOrugas& mo, int) { mo.GotoVelocidad({10, 30, 0}, 4.0f, 0); }},
      {"goto at an angle", [](MotorOrugas& mo, int) { mo.GotoVelocidad({80, 90, 0}, 3.0f, 0); }},
      {"keys", [](MotorOrugas& mo, int) { mo.EmpiezaControlPorTeclado(2.0f, 5.0f, Grados(3)); }},
      // The loaded motor works its heading out afresh; the other one must not keep an old one.
      {"keys, turned from outside", [](MotorOrugas& mo, int) { mo.EmpiezaControlPorTeclado(2.0f, 5.0f, Grados(3)); }},
      {"pushed", [](MotorOrugas& mo, int) {
         TImpulsoMotor im;
         im.vImpulso = {1.5f, 0.5f};
         mo.AplicaImpulso(&im);
       }},
  };
  // Saving and loading resolve units and sectors through the published world, so it has to be in
  // place before the first case.
  ScopedMundoGrabacarga publica(mundo);
  const int kN = 6, kM = 25;
  for (const auto& g : guiones) {
    SCOPED_TRACE(g.szCaso);
    prueba::CompruebaGrabadoEnN<MotorOrugas>(
        mundo, kN, kM, [&](CBicho& b, MotorOrugas& mo) { Coloca(b, mo, 50, 50, Grados(10)); },
        [&](MotorOrugas& mo) { g.fn(mo, 0); },
        [&](MotorOrugas& mo, int i) {
          const std::string sCaso = g.szCaso;
          // The keys depend only on the tick number, so the saved run and the uninterrupted one
          // can be fed the same input. Two ticks in three steer left while driving, the rest drive
          // on without the left key.
          if (sCaso.starts_with("keys")) mo.AplicaTeclasControl(i % 3 == 0 ? 0x41 : 0x05);
          // Every fourth tick the heading is changed behind the motor's back by 7 degrees. A
          // heading vector kept from before would make the two runs drift apart.
          if (sCaso == "keys, turned from outside" && i % 4 == 3) mo.m_pBicho->m_aAngulo += Grados(7);
          mo.Run();
        },
        // The unit's own record carries its place; the motor's only refers to it.
        [](MotorOrugas& mc) { EXPECT_EQ(mc.m_fnSectorValido, &MotorOrugas::SectorValido); });
  }
}

// Fifty tanks driving back and forth across a 50 x 40 field of squares for 3,000 ticks, every
// tank's place, heading, turn, speed and state folded into one hash each tick: the tick's speed
// work must keep every bit.
TEST(OrugasFlota, FiftyTanksOverThreeThousandTicksKeepEveryBit) {
  std::string texto;
  for (int i = 0; i < 50; ++i)
    for (int k = 0; k < 40; ++k) texto += prueba::Cuadrado(float(i) * 50.0f, float(k) * 50.0f, 50.0f, 0);
  const auto mapas = prueba::CargaTexto(texto);
  ASSERT_TRUE(mapas);
  CMapaSectores* m = mapas->GetMapa(0);
  // Each tank is allocated on its own because its motor points at its unit; stored directly in the
  // vector, both would move when it grows.
  struct Tanque {
    CBicho bicho;
    MotorOrugas motor;
    TVector3 vA, vB;
    bool bHaciaB = true;
  };
  std::vector<std::unique_ptr<Tanque>> tanques;
  for (int i = 0; i < 50; ++i) {
    auto& t = *tanques.emplace_back(std::make_unique<Tanque>());
    const float y = 30.0f + float(i) * 38.0f;
    t.vA = {40.0f, y, 0};
    // The goals are shifted by -60 to 60, so the routes slant and some cross. Tank 6 goes from y =
    // 258 to 318 and tank 7 from 296 to 236.
    t.vB = {2400.0f, y + float(i % 7) * 20.0f - 60.0f, 0};
    t.bicho.m_Pos = {t.vA, m->GetSector2D(t.vA.x, t.vA.y)};
    t.bicho.m_aAngulo = det::angle_from_degrees(i * 37.0);
    ASSERT_EQ(t.motor.Init(nullptr, &t.bicho), 0);
    t.motor.PostInit();
  }
  uint64_t h = 1469598103934665603ull;
  // Xor followed by a multiplication depends on the order of the values, so the order of ticks,
  // tanks and fields is part of the expected result.
  const auto mezcla = [&](uint32_t u) { h = (h ^ u) * 1099511628211ull; };
  // Takes the bit pattern and not the value, so even 0.0 and -0.0 count as different.
  const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
  int nOrdenes = 0;
  for (int tick = 0; tick < 3000; ++tick)
    for (auto& t : tanques) {
      // A failed order is replaced just like a completed one, and the tank then heads for the
      // other end.
      if (t->motor.GetEstadoOrden() != Motor::EJECUTANDO) {
        t->motor.GotoVelocidad(t->bHaciaB ? t->vB : t->vA, 6.0f, 0);
        t->bHaciaB = !t->bHaciaB;
        ++nOrdenes;
      }
      t->motor.Run();
      const TVector3& p = t->bicho.m_Pos.vPos;
      for (const uint32_t u : {bits(p.x), bits(p.y), bits(p.z), t->bicho.m_aAngulo, t->motor.m_aVelAngular,
                               bits(t->motor.m_vVelocidad.x), bits(t->motor.m_vVelocidad.y),
                               uint32_t(t->motor.m_iEstado)})
        mezcla(u);
    }
  // The first 50 orders are the starting ones. A change here means that some order ended sooner or
  // later, which the hash alone could not tell from a rounding difference.
  EXPECT_EQ(nOrdenes, 396);
  EXPECT_EQ(h, 14125139368400534551ull);
}

TEST_F(Orugas, LoadRefusesStatesOutOfRangeAndTruncations) {
  ScopedMundoGrabacarga publica(mundo);
  motor.GotoVelocidad({90, 50, 0}, 4.0f, 0);
  motor.Run();
  StreamMemoria s;
  ASSERT_EQ(motor.grabacarga(true, &s), 0);
  // 90 + 80 + 16 = 186 bytes before the end, so the offset does not depend on how long the leading
  // part is.
  const size_t kEstado = s.datos.size() - 90 - 2 * 40 - 16;  // motion records with their sector pairs
  // The cuts lose only the last byte, everything after the state, and nearly the whole record.
  for (const size_t corte : {s.datos.size() - 1, kEstado + 4, size_t(10)}) {
    StreamMemoria t;
    t.datos.assign(s.datos.begin(), s.datos.begin() + long(corte));
    // A fresh motor for each cut, so the flag checked below can only have been set by this load.
    MotorOrugas mo;
    prueba::CapturaLog log;
    EXPECT_EQ(mo.grabacarga(false, &t), 1) << corte;
    EXPECT_FALSE(mo.m_bInicializado);
  }
  // One value just past the last state and one below the first. The rest of the record is
  // untouched, so the number alone must cause the refusal.
  for (const int32_t e : {11, -1}) {
    StreamMemoria t;
    t.datos = s.datos;
    std::memcpy(&t.datos[kEstado], &e, 4);
    MotorOrugas mo;
    prueba::CapturaLog log;
    EXPECT_EQ(mo.grabacarga(false, &t), 1) << e;
    EXPECT_TRUE(log.contains("MotorOrugas: estado")) << log.text;
    EXPECT_FALSE(mo.m_bInicializado);
  }
}

// ---- The wheeled vehicle: the same pipeline, steering in proportion to its speed ----

using Ruedas = Orugas;

// Runs on the tank's fixture under a second name. The first goal lies behind a vehicle heading
// east, so it backs up all the way and ends within 4 of x = 10.
TEST_F(Ruedas, GotoBehindReversesAndAStandingVehicleDoesNotTurnUnderKeys) {
  CBicho b;
  MotorRuedas mo;
  Coloca(b, mo, 50, 50, 0);
  EXPECT_EQ(mo.m_iTipoMotor, MotorRuedas::TIPO_MOTOR);
  EXPECT_FLOAT_EQ(mo.m_fManiobrabilidad, 0.5f);
  EXPECT_EQ(mo.m_fnSectorValido, &MotorRuedas::SectorValido);
  mo.GotoVelocidad({10, 45, 0}, 4.0f, 0);
  EXPECT_LT(mo.m_fVelDeseada, 0.0f) << "behind: drives in reverse";
  EXPECT_EQ(mo.m_iEstado, MotorRuedas::AVANZANDO_Y_GIRANDO);
  Corre(200, mo);
  EXPECT_EQ(mo.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_LT(b.m_Pos.vPos.x, 14.0f);
  // Takes the first vehicle out of the world before the next is put on the same spot.
  mundo.bichos.pop_back();

  CBicho c;
  MotorRuedas mk;
  Coloca(c, mk, 50, 50, 0);
  // Here the turning speed comes first and three speeds follow, unlike the tank's version of the
  // call.
  ASSERT_TRUE(mk.EmpiezaControlPorTeclado(Grados(3), 2.0f, 4.0f, 6.0f, 0));
  // Only the left key is held. Turning is in proportion to speed, so neither the heading nor the
  // desired heading may move while the vehicle stands.
  for (int i = 0; i < 5; ++i) {
    mk.AplicaTeclasControl(0x04);
    mk.Run();
  }
  EXPECT_EQ(c.m_aAngulo, 0u) << "no speed, no turn";
  EXPECT_EQ(mk.m_aAnguloDeseado, 0u) << "the desired heading is pulled back";
  for (int i = 0; i < 10; ++i) {
    mk.AplicaTeclasControl(0x05);
    mk.Run();
  }
  EXPECT_GT(int32_t(c.m_aAngulo), 0) << "moving, the left key turns left";
  EXPECT_GT(c.m_Pos.vPos.x, 50.0f);
  mundo.bichos.pop_back();
}

TEST_F(Ruedas, GoalInsideTheTurningCircleFailsAndAPushFailsARunningGoto) {
  CBicho b;
  MotorRuedas mo;
  Coloca(b, mo, 50, 50, 0);
  // The goal is 10 units away, 6 ahead and 8 to the side. At a speed of 6 the vehicle cannot turn
  // tightly enough and would go round it for ever, so the motor has to notice and fail the order.
  mo.GotoVelocidad({56, 58, 0}, 6.0f, 0);
  Corre(300, mo);
  EXPECT_EQ(mo.GetEstadoOrden(), Motor::FALLADO) << "circles its goal";
  EXPECT_EQ(mo.m_Historial[mo.m_iActualHistorial].eEstado, Motor::H_FALLADA);
  mundo.bichos.pop_back();

  CBicho c;
  MotorRuedas mp;
  Coloca(c, mp, 50, 50, 0);
  mp.GotoVelocidad({150, 50, 0}, 3.0f, 0);
  mp.Run();
  TImpulsoMotor im;
  // The push is square to the heading and still ends the order, so a push need not move the
  // vehicle forward to take over.
  im.vImpulso = {0, 2};
  mp.AplicaImpulso(&im);
  EXPECT_EQ(mp.GetEstadoOrden(), Motor::FALLADO);
  EXPECT_EQ(mp.m_Historial[mp.m_iActualHistorial].eEstado, Motor::H_FALLADA);
  EXPECT_EQ(mp.m_bSuavizado, 0);
  mundo.bichos.pop_back();
}

TEST_F(Ruedas, SkidsInThirdGearWhenTheWheelIsHeld) {
  CBicho b;
  MotorRuedas mo;
  Coloca(b, mo, 50, 150, 0);
  ASSERT_TRUE(mo.EmpiezaControlPorTeclado(Grados(3), 2.0f, 4.0f, 6.0f, 0));
  EXPECT_FLOAT_EQ(mo.m_fVelDerrape, 6.0f * 0.975f);
  bool bDerrapa = false;
  // Fifteen ticks straight on build up speed, then the left key is held as well. The loop stops on
  // the very tick the skid starts, while the counter still has its full starting value.
  for (int i = 0; i < 40 && !bDerrapa; ++i) {
    mo.AplicaTeclasControl(i < 15 ? 0x81 : 0x85);
    mo.Run();
    bDerrapa = mo.m_iEstadoDerrape == MotorRuedas::ST_DERRAPANDO_IZQ;
  }
  EXPECT_TRUE(bDerrapa);
  EXPECT_EQ(mo.m_iContadorDerrape, MotorRuedas::CONTADOR_DERRAPE);
  // No keys are given during these ticks, so the wheel is let go and has time to come back.
  for (int i = 0; i < 30; ++i) mo.Run();
  EXPECT_EQ(mo.m_iEstadoDerrape, MotorRuedas::ST_SIN_DERRAPAR) << "released: the inertia returns to 0";
  DebugTraceList t;
  EXPECT_TRUE(mo.DebugInfo(&t));
  mundo.bichos.pop_back();
}

// A loaded skid counter may hold any value: a spent one ends the skid without counting below the
// smallest int.
TEST_F(Ruedas, ASpentLoadedSkidCounterEndsTheSkid) {
  CBicho b;
  MotorRuedas mo;
  Coloca(b, mo, 50, 150, 0);
  ASSERT_TRUE(mo.EmpiezaControlPorTeclado(Grados(3), 2.0f, 4.0f, 6.0f, 0));
  bool bDerrapa = false;
  for (int i = 0; i < 40 && !bDerrapa; ++i) {
    mo.AplicaTeclasControl(i < 15 ? 0x81 : 0x85);
    mo.Run();
    bDerrapa = mo.m_iEstadoDerrape == MotorRuedas::ST_DERRAPANDO_IZQ;
  }
  ASSERT_TRUE(bDerrapa);
  // Subtracting one from this value would overflow a signed int, which is undefined, so the motor
  // has to test the counter before it counts down. Finding it unchanged afterwards shows that it
  // did.
  mo.m_iContadorDerrape = INT32_MIN;
  mo.m_nInerciaDeVolante = 8;
  mo.Run();
  EXPECT_EQ(mo.m_iEstadoDerrape, MotorRuedas::ST_SIN_DERRAPAR);
  EXPECT_EQ(mo.m_iContadorDerrape, INT32_MIN);
  mundo.bichos.pop_back();
}

TEST_F(Ruedas, GiraWithinTheLeftoverTurnEndsInOneTickAndStatesKeepTheTurn) {
  CBicho b;
  MotorRuedas mo;
  Coloca(b, mo, 50, 50, 0);
  mo.m_fVelDeseada = 1.0f;
  // A turn of 10 degrees a tick is left over and only 5 are asked for. The order keeps that speed,
  // and the tick stops at 5 without running past it.
  mo.m_Pose.aVelAngular = Grados(10);
  mo.Gira(Grados(5));
  EXPECT_EQ(mo.m_Pose.aVelAngular, Grados(10)) << "entering a state keeps the turn";
  mo.Run();
  EXPECT_EQ(b.m_aAngulo, Grados(5));
  EXPECT_EQ(mo.GetEstadoOrden(), Motor::CUMPLIDO);
  mundo.bichos.pop_back();
}

TEST_F(Ruedas, SavedAtTickNRunsOnLikeTheUninterruptedMotor) {
  using Guion = void (*)(MotorRuedas&);
  const struct {
    const char* szCaso;
    Guion fn;
    // 0 means that the case is driven by its order alone, and no keys are applied on any tick.
    uint8_t byTeclas;
  } guiones[] = {
      {"goto behind", [](MotorRuedas& mo) { mo.GotoVelocidad({10, 30, 0}, 4.0f, 0); }, 0},
      {"goto at an angle", [](MotorRuedas& mo) { mo.GotoVelocidad({150, 90, 0}, 3.0f, 0); }, 0},
      {"keys in third gear", [](MotorRuedas& mo) { mo.EmpiezaControlPorTeclado(Grados(3), 2.0f, 4.0f, 6.0f, 0); },
       0x85},
  };
  ScopedMundoGrabacarga publica(mundo);
  const int kN = 7, kM = 25;
  for (const auto& g : guiones) {
    SCOPED_TRACE(g.szCaso);
    // The helper places the vehicle, gives the order and drives each tick through these callbacks,
    // so every run gets the same start and the same input.
    prueba::CompruebaGrabadoEnN<MotorRuedas>(
        mundo, kN, kM, [&](CBicho& b, MotorRuedas& mo) { Coloca(b, mo, 50, 50, Grados(10)); }, g.fn,
        [&](MotorRuedas& mo, int) {
          if (g.byTeclas) mo.AplicaTeclasControl(g.byTeclas);
          mo.Run();
        },
        [](MotorRuedas& mc) { EXPECT_EQ(mc.m_fnSectorValido, &MotorRuedas::SectorValido); });
  }
}

TEST_F(Ruedas, LoadRefusesSkidStatesOutOfRangeAndTruncations) {
  ScopedMundoGrabacarga publica(mundo);
  CBicho b;
  MotorRuedas mo;
  Coloca(b, mo, 50, 50, 0);
  mo.GotoVelocidad({90, 50, 0}, 4.0f, 0);
  mo.Run();
  StreamMemoria s;
  ASSERT_EQ(mo.grabacarga(true, &s), 0);
  // One cut takes just the final byte and the other leaves 10 bytes, so both a late and an early
  // end of data must be refused.
  for (const size_t corte : {s.datos.size() - 1, size_t(10)}) {
    StreamMemoria t;
    t.datos.assign(s.datos.begin(), s.datos.begin() + long(corte));
    MotorRuedas mr;
    prueba::CapturaLog log;
    EXPECT_EQ(mr.grabacarga(false, &t), 1) << corte;
    EXPECT_FALSE(mr.m_bInicializado);
  }
  StreamMemoria t;
  t.datos = s.datos;
  const int32_t e = 3;
  // The skid state sits 16 bytes before the end. The record keeps its full length, so the message
  // checked below shows that the value 3 was refused and not a missing byte.
  std::memcpy(&t.datos[t.datos.size() - 16], &e, 4);
  MotorRuedas mr;
  prueba::CapturaLog log;
  EXPECT_EQ(mr.grabacarga(false, &t), 1);
  EXPECT_TRUE(log.contains("MotorRuedas: derrape")) << log.text;
  mundo.bichos.clear();
}

}  // namespace

}  // namespace VELTA_UNICO
