// The boat on a 300 x 100 stretch of water with a raised water step and a shore of land at its east:
// it thrusts by its acceleration, sails straight at its goal, turns its stern to goals behind it,
// reports arrival at once and drifts to rest, keeps its rate of turn across a new go-to, and fails
// on land or over a step; keys, the panel and a save at tick N that runs on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>

#include "../PruebaSectores.h"
#include "../Unidades/StreamMemoria.h"
#include "Base/DebugTraceList.h"
#include "Base/MatematicaDet.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/UtilesCompor/MotorZodiac.h"
#include "MundoMotorPrueba.h"

namespace VELTA_UNICO {

namespace {

uint32_t Grados(double g) { return det::angle_from_degrees(g); }

// Like a plain square but of water and with its height as a parameter, so the same helper makes
// the level stretch (z = 0) and the raised step (z = 1).
std::string Agua(float x0, float y0, float lado, float z) {
  std::ostringstream s;
  s << "SECTOR\n TIPO AGUA\n FLAGS TRANSITABLE\n ALTURA " << z << "\n V " << x0 << ' ' << y0 << "\n V " << x0 + lado
    << ' ' << y0 << "\n V " << x0 + lado << ' ' << y0 + lado << "\n V " << x0 << ' ' << y0 + lado << "\nFIN\n";
  return s.str();
}

struct Zodiac : ::testing::Test {
  std::unique_ptr<CMapasSectores> mapas;
  CMapaSectores* m = nullptr;
  prueba::MundoMotor mundo;
  void SetUp() override {
    // Water from x 0 to 300; land east of it; a water step 1 unit up north of the first square.
    mapas = prueba::CargaTexto(Agua(0, 0, 100, 0) + Agua(100, 0, 100, 0) + Agua(200, 0, 100, 0) +
                               prueba::Cuadrado(300, 0, 100, 0) + Agua(0, 100, 100, 1));
    ASSERT_TRUE(mapas);
    m = mapas->GetMapa(0);
    mundo.mapa = m;
  }
  // The height is 0 whatever the sector, so a start on the raised square would not lie on its
  // surface. The list length gives the name, and the world keeps a plain pointer to b, which must
  // outlive its entry.
  void Coloca(CBicho& b, MotorZodiac& mo, float x, float y, uint32_t a) {
    std::snprintf(b.m_szToken, sizeof b.m_szToken, "BOTE%zu", mundo.bichos.size());
    mundo.bichos.push_back(&b);
    b.m_Pos = {{x, y, 0}, m->GetSector2D(x, y)};
    b.m_aAngulo = a;
    ASSERT_EQ(mo.Init(nullptr, &b), 0);
    mo.PostInit();
  }
  // Counts ticks until the order ends, not until the boat is still: a boat that has arrived may go
  // on drifting after this returns.
  static int Corre(int nMax, MotorZodiac& mo) {
    int n = 0;
    for (; n < nMax && mo.GetEstadoOrden() == Motor::EJECUTANDO; ++n) mo.Run();
    return n;
  }
};

TEST_F(Zodiac, InitTakesTheBoatDefaultsAndTheWaterRule) {
  CBicho b;
  MotorZodiac mo;
  Coloca(b, mo, 50, 50, 0);
  EXPECT_EQ(mo.m_iTipoMotor, MotorZodiac::TIPO_MOTOR);
  EXPECT_FLOAT_EQ(mo.GetVelMax(), 5.0f);
  EXPECT_FLOAT_EQ(mo.GetAcel(), 0.8f);
  EXPECT_EQ(mo.m_aAcelAngular, Grados(0.15));
  EXPECT_FLOAT_EQ(mo.m_fAlturaEscalon, 0.1f);
  EXPECT_FLOAT_EQ(mo.m_fAlturaBajada, 0.1f);
  // The water rule is a function pointer held by the motor, so the test compares the address
  // itself; x = 350 below lies in the land square.
  EXPECT_EQ(mo.m_fnSectorValido, &MotorZodiac::SectorValido);
  EXPECT_EQ(b.m_eEstadoFisico, FST_NADANDO);
  EXPECT_FALSE(MotorZodiac::SectorValido(m->GetSector2D(350, 50)));
}

// The speed grows by the acceleration a tick, overshoots once and is then held; a goal behind is
// reached stern first with the desired speed keeping its sign; arrival fulfils the order at once
// and the boat drifts on until it is still.
TEST_F(Zodiac, SailsSternFirstGainingItsAccelerationAndDriftsToRest) {
  CBicho b;
  MotorZodiac mo;
  Coloca(b, mo, 250, 50, 0);
  // The boat is at x = 250 facing angle 0, towards greater x, and the goal is at x = 50, exactly
  // behind it. This is the case where it sails backwards instead of turning round.
  mo.GotoVelocidad({50, 50, 0}, 3.0f, 0);
  EXPECT_EQ(mo.m_bMarchaAtras, 1);
  EXPECT_FLOAT_EQ(mo.m_fVelDeseada, 3.0f) << "the sign is kept";
  // Distance covered in a tick: four gains of 0.8 reach 3.2, past the wanted 3.0, and the next
  // tick brings it back to 3.0.
  const float kPasos[] = {0.8f, 1.6f, 2.4f, 3.2f, 3.0f, 3.0f};
  float x = 250.0f;
  for (float f : kPasos) {
    mo.Run();
    // x falls as the boat goes astern, so the previous x minus the new one gives a positive step.
    EXPECT_NEAR(x - b.m_Pos.vPos.x, f, 1e-4f);
    EXPECT_FLOAT_EQ(b.m_Pos.vPos.y, 50.0f) << "straight along the line to the goal";
    EXPECT_EQ(b.m_aAngulo, 0u) << "the stern points at the goal";
    x = b.m_Pos.vPos.x;
  }
  const int n = Corre(200, mo);
  EXPECT_LT(n, 200);
  EXPECT_EQ(mo.GetEstadoOrden(), Motor::CUMPLIDO);
  // The order and the motion end apart: the order is already fulfilled here while the internal
  // state is still the one of stopping. Code that waits for the order must not take the boat to be
  // at rest.
  EXPECT_EQ(mo.m_iEstado, MotorZodiac::DETENIENDO) << "still drifting";
  EXPECT_EQ(mo.m_Historial[mo.m_iActualHistorial].eEstado, Motor::H_CUMPLIDA);
  float v = mo.GetVelocidadActual();
  EXPECT_GT(v, 0.01f);
  mo.Run();
  // One tick of drift leaves nine tenths of the speed, so 1.0 would become 0.9 and then 0.81. It
  // never reaches zero by this alone, hence the bounded loop below that waits for the state to
  // change.
  EXPECT_NEAR(mo.GetVelocidadActual(), 0.9f * v, 1e-4f) << "drift decays by 0.9 a tick";
  int k = 0;
  for (; k < 200 && mo.m_iEstado == MotorZodiac::DETENIENDO; ++k) mo.Run();
  EXPECT_LT(k, 200);
  EXPECT_EQ(mo.m_iEstado, MotorZodiac::SIN_HACER_NADA);
  EXPECT_FALSE(mo.m_uFlags & Motor::FL_ACTIVO);
  // The goal is at x = 50 and the boat comes from greater x, so the drift has to carry it to less
  // than 2 units before the goal, or past it.
  EXPECT_LT(b.m_Pos.vPos.x, 52.0f);
}

TEST_F(Zodiac, OrdersTable) {
  const struct {
    const char* szCaso;
    TVector3 vDestino;
    bool bEmpuje, bMuerto;
    // A value of -1 leaves the final order state unchecked; the run must still end within its 300
    // ticks.
    int32_t eOrden;           // after the run
    // Compared with the end of the history text followed by # and the entry's state number. An
    // empty string matches any entry.
    const char* szHistorial;  // the entry's end
  } casos[] = {
      {"goal on land: the step leaves the water and the order fails", {350, 50, 0}, false, false, Motor::FALLADO,
       "#3"},
      // Held at the step's foot, the stalled boat ends its order there (the tracked motor's arrival rule).
      {"goal over a step higher than 0.1 is not reached", {50, 150, 1}, false, false, -1, ""},
      {"a push takes over the running go-to and fails it", {250, 50, 0}, true, false, Motor::FALLADO, "#3"},
      {"dead: the order is ignored", {250, 50, 0}, false, true, Motor::CUMPLIDO, "Muerete:\t\t\t\t\t\t\t#2"},
      {"within 2 units: fulfilled at once", {51, 51, 0}, false, false, Motor::CUMPLIDO, "#2"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.szCaso);
    CBicho b;
    MotorZodiac mo;
    Coloca(b, mo, 50, 50, 0);
    // Death has to come before the go-to, because the case is about an order given to a dead
    // motor.
    if (c.bMuerto) mo.Muerete();
    mo.GotoVelocidad(c.vDestino, 4.0f, 0);
    if (c.bEmpuje) {
      // The push arrives while the go-to is running and before any tick, so the change of state
      // comes from AplicaImpulso itself and not from Run.
      TImpulsoMotor im;
      im.vImpulso = {1, 0};
      mo.AplicaImpulso(&im);
      EXPECT_EQ(mo.m_iEstado, MotorZodiac::SOLO_SIENDO_IMPULSADO);
    }
    EXPECT_LT(Corre(300, mo), 300);
    if (c.eOrden >= 0) {
      EXPECT_EQ(mo.GetEstadoOrden(), c.eOrden);
    }
    const auto& e = mo.m_Historial[mo.m_iActualHistorial];
    const std::string s = std::string(e.szTexto) + "#" + std::to_string(e.eEstado);
    // Takes as many characters from the end as are expected: for "#3" the last two. If the entry
    // were shorter than the expected text, the start position would wrap round and substr would
    // throw.
    EXPECT_EQ(s.substr(s.size() - std::strlen(c.szHistorial)), c.szHistorial) << s;
    EXPECT_TRUE(MotorZodiac::SectorValido(b.m_Pos.pSector)) << "never leaves the water";
    // The raised square begins at y = 100, so a y below that shows the boat stayed at the foot of
    // the 1 unit step, ten times the 0.1 it may climb.
    EXPECT_LT(b.m_Pos.vPos.y, 100.0f) << "never climbs the step";
    // The boat is local to this pass, so its pointer is taken out of the world before it is
    // destroyed.
    mundo.bichos.pop_back();
  }
}

TEST_F(Zodiac, AGotoWhileTurningKeepsTheRateOfTurnAndSteersWhileSailing) {
  CBicho b;
  MotorZodiac mo;
  Coloca(b, mo, 150, 50, 0);
  mo.Gira(Grados(90));
  // Four ticks of a turn in place raise the rate to 4 * 0.15 = 0.6 degrees a tick, far from
  // finishing the 90 degrees, so the go-to below interrupts a turn that is under way.
  for (int i = 0; i < 4; ++i) mo.Run();
  const uint32_t aVel = mo.m_aVelAngular;
  EXPECT_NE(aVel, 0u);
  EXPECT_EQ(aVel, 4 * Grados(0.15)) << "ramps by the angular acceleration";
  // The goal is 100 units ahead and 40 to the side, about 22 degrees off the bow, so the boat has
  // to steer and not just sail straight.
  mo.GotoVelocidad({250, 90, 0}, 3.0f, 0);
  EXPECT_EQ(mo.m_aVelAngular, aVel) << "the tracked motor would reset it";
  EXPECT_EQ(mo.m_iEstado, MotorZodiac::ENCARANDO_NAVEGAR);
  EXPECT_LT(Corre(300, mo), 300);
  EXPECT_EQ(mo.GetEstadoOrden(), Motor::CUMPLIDO);
  // The order is fulfilled near the goal and not on it, so the position is checked with a margin
  // of 4 units.
  EXPECT_NEAR(b.m_Pos.vPos.x, 250.0f, 4.0f);
  EXPECT_NEAR(b.m_Pos.vPos.y, 90.0f, 4.0f);
}

TEST_F(Zodiac, KeysThrustByTheAccelerationAndMirrorSteeringWhenReversingEvenAtRest) {
  CBicho b;
  MotorZodiac mo;
  Coloca(b, mo, 150, 50, 0);
  ASSERT_TRUE(mo.EmpiezaControlPorTeclado(4.0f, 6.0f, Grados(3)));
  // Blended 0.1 / 0.9: 0.08, then 0.08·0.1 + ... — each tick gains at most the acceleration.
  float vAnterior = 0.0f;
  for (int i = 0; i < 8; ++i) {
    mo.AplicaTeclasControl(0x01);
    mo.Run();
    const float v = mo.GetVelocidadActual();
    EXPECT_GT(v, vAnterior);
    // The small addition absorbs float rounding; the limit itself is the 0.8 acceleration.
    EXPECT_LE(v - vAnterior, 0.8f + 1e-5f);
    vAnterior = v;
  }
  CBicho c;
  MotorZodiac quieto;
  Coloca(c, quieto, 150, 20, 0);
  ASSERT_TRUE(quieto.EmpiezaControlPorTeclado(4.0f, 6.0f, Grados(3)));
  // No Run follows: the rate of turn is already set by AplicaTeclasControl, so it can be read
  // while the boat has not moved at all.
  quieto.AplicaTeclasControl(0x02 | 0x04);  // back and left, standing still
  // The rate is an unsigned angle, and reading it as signed shows its direction: a small turn the
  // other way is a huge unsigned value but a small negative one.
  EXPECT_LT(int32_t(quieto.GetVelocidadGiro()), 0) << "mirrored although the boat does not move";
  // The same keys, speeds and turn limit on a tracked motor, as the contrast: its sign comes out
  // opposite, so the mirroring at rest belongs to the boat alone.
  MotorOrugas tanque;
  CBicho t;
  t.m_Pos = {{150, 80, 0}, m->GetSector2D(150, 80)};
  ASSERT_EQ(tanque.Init(nullptr, &t), 0);
  ASSERT_TRUE(tanque.EmpiezaControlPorTeclado(4.0f, 6.0f, Grados(3)));
  tanque.AplicaTeclasControl(0x02 | 0x04);
  EXPECT_GT(int32_t(tanque.GetVelocidadGiro()), 0) << "a standing tank is not mirrored";
  mo.Para();
  EXPECT_EQ(mo.m_aVelAngular, 0u);
  EXPECT_EQ(mo.m_bTeclaGiro, 0);
}

TEST_F(Zodiac, DebugPanelUsesTheBoatNames) {
  CBicho b;
  MotorZodiac mo;
  Coloca(b, mo, 150, 50, 0);
  mo.GotoVelocidad({250, 90, 0}, 3.0f, 0);
  DebugTraceList l;
  l.Init();
  ASSERT_TRUE(mo.DebugInfo(&l));
  ASSERT_EQ(l.GetNumEntradas(), 1);
  EXPECT_STREQ(l.GetTitulo(0), "MOTOR: Zodiac ");
  EXPECT_STREQ(l.GetTexto(0), "EstadoInterno: ENCARANDO_NAVEGAR\n");
  // Only this line of the body is searched for, so other lines can be added to the panel without
  // breaking the test.
  EXPECT_NE(std::string(l.GetBody(0)).find("Iniciativa Por Teclas: NO.\n"), std::string::npos);
  EXPECT_STREQ(MotorZodiac::NombreEstado(5), "NAVEGANDO");
  EXPECT_STREQ(MotorZodiac::NombreEstado(12), "DESCONOCIDO");
}

// The start angle of 10 degrees keeps the runs off the axes: the first goal is about 12 degrees
// from the bow, and the one behind about 170, so turning and reversing are both under way around
// the save.
TEST_F(Zodiac, SavedAtTickNRunsOnLikeTheUninterruptedMotor) {
  using Guion = void (*)(MotorZodiac&);
  const struct {
    const char* szCaso;
    // A plain function pointer, so the scripts must be lambdas without captures; what they need
    // comes in through the motor.
    Guion fn;
    bool bTeclas;
  } guiones[] = {
      {"goto at an angle", [](MotorZodiac& mo) { mo.GotoVelocidad({250, 90, 0}, 4.0f, 0); }, false},
      {"goto behind", [](MotorZodiac& mo) { mo.GotoVelocidad({20, 50, 0}, 4.0f, 0); }, false},
      {"keys", [](MotorZodiac& mo) { mo.EmpiezaControlPorTeclado(2.0f, 5.0f, Grados(3)); }, true},
  };
  ScopedMundoGrabacarga publica(mundo);
  const int kN = 7, kM = 30;
  for (const auto& g : guiones) {
    SCOPED_TRACE(g.szCaso);
    prueba::CompruebaGrabadoEnN<MotorZodiac>(
        mundo, kN, kM, [&](CBicho& b, MotorZodiac& mo) { Coloca(b, mo, 150, 50, Grados(10)); }, g.fn,
        [&](MotorZodiac& mo, int i) {
          // The keys depend only on the tick number, so two runs given the same numbers get the
          // same input. Ticks 0, 3, 6 and so on send 0x41, the others 0x05.
          if (g.bTeclas) mo.AplicaTeclasControl(i % 3 == 0 ? 0x41 : 0x05);
          mo.Run();
        },
        [](MotorZodiac& mc) {
          // Checked on the loaded motor as well, since with another sector rule or step height it
          // could enter sectors that the saved boat refuses, and the runs would part only once it
          // got there.
          EXPECT_EQ(mc.m_fnSectorValido, &MotorZodiac::SectorValido);
          EXPECT_FLOAT_EQ(mc.m_fAlturaEscalon, 0.1f);
        });
  }
}

TEST_F(Zodiac, LoadRefusesStatesOutOfRangeAndTruncations) {
  ScopedMundoGrabacarga publica(mundo);
  CBicho b;
  MotorZodiac mo;
  Coloca(b, mo, 150, 50, 0);
  mo.GotoVelocidad({250, 50, 0}, 4.0f, 0);
  mo.Run();
  StreamMemoria s;
  ASSERT_EQ(mo.grabacarga(true, &s), 0);
  // Offset of the state, counted back from the end of the record: 90 + 80 + 16 = 186 bytes. A
  // field added to or removed from that tail changes this sum, and a stale one would make the test
  // overwrite some other value.
  const size_t kEstado = s.datos.size() - 90 - 2 * 40 - 16;
  // Three cuts: one byte from the end, straight after the four bytes of the state, and ten bytes
  // into the record. A load has to return 1 and leave the motor uninitialised wherever the data
  // runs out.
  for (const size_t corte : {s.datos.size() - 1, kEstado + 4, size_t(10)}) {
    StreamMemoria t;
    t.datos.assign(s.datos.begin(), s.datos.begin() + long(corte));
    MotorZodiac mal;
    prueba::CapturaLog log;
    EXPECT_EQ(mal.grabacarga(false, &t), 1) << corte;
    EXPECT_FALSE(mal.m_bInicializado);
  }
  StreamMemoria t;
  t.datos = s.datos;
  const int32_t e = 11;
  // Works on a copy with only the state replaced, so the rest of the record stays valid; the log
  // must name the refused number, 11.
  std::memcpy(&t.datos[kEstado], &e, 4);
  MotorZodiac mal;
  prueba::CapturaLog log;
  EXPECT_EQ(mal.grabacarga(false, &t), 1);
  EXPECT_TRUE(log.contains("estado 11")) << log.text;
}

}  // namespace

}  // namespace VELTA_UNICO
