// The object motor on a field of two squares, one of them not transitable: turns accelerating by
// 5 degrees up to 45 a tick, a lighter unit blocks the turn and a heavier one does not, a carried
// object gives its turn up, transfers test the sector only, and the saved body runs on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../MundoPrueba.h"
#include "../PruebaSectores.h"
#include "../Unidades/StreamMemoria.h"
#include "Base/DebugTraceList.h"
#include "Base/MatematicaDet.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/UtilesCompor/MotorObjeto.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

// Angles are whole uint32_t units that wrap once a circle, so a negative turn such as -90 is held
// as its 270 degree equivalent.
uint32_t Grados(double g) { return det::angle_from_degrees(g); }

// One unit stands in the middle of the open square, with the OCLUSOR square starting at x = 100.
// The map container is declared first and so destroyed last, because m and the unit's sector both
// point into it.
struct Objeto : ::testing::Test {
  std::unique_ptr<CMapasSectores> mapas;
  CMapaSectores* m = nullptr;
  CBicho yo;
  MotorObjeto motor;
  void SetUp() override {
    mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 100, 0) + prueba::Cuadrado(100, 0, 100, 0, "OCLUSOR"));
    ASSERT_TRUE(mapas);
    m = mapas->GetMapa(0);
    std::strcpy(yo.m_szToken, "CAJA");
    yo.m_Pos = {{50, 50, 0}, m->GetSector2D(50, 50)};
    // Set to something other than walking before the motor starts, so that the FST_ANDANDO seen by
    // the first test can only come from Init or PostInit.
    yo.m_eEstadoFisico = FST_NADANDO;
    ASSERT_EQ(motor.Init(nullptr, &yo), 0);
    motor.PostInit();
  }
};

TEST_F(Objeto, TurnsAcceleratingUpToItsTurnSpeed) {
  EXPECT_EQ(motor.m_iTipoMotor, 4);
  EXPECT_EQ(yo.m_eEstadoFisico, FST_ANDANDO);
  EXPECT_EQ(motor.GetVelocidadGiro(), Grados(45));
  EXPECT_EQ(motor.m_aAcelAngular, Grados(5));
  // No Run follows: a turn this small is completed inside Gira itself, which leaves the angle on
  // 0.9 degrees or on 0 but in any case settles the order.
  motor.Gira(Grados(0.9));
  EXPECT_EQ(motor.GetEstadoOrden(), Motor::CUMPLIDO) << "under a degree at once";
  EXPECT_EQ(motor.m_iEstado, MotorObjeto::PUNTOALCANZADO);

  motor.Gira(Grados(90));
  EXPECT_TRUE(motor.TengoIniciativaMovimiento());
  // The speed grows by 5 each tick, so the steps are 5, 10, 15, 20 and 25 and these are their
  // running sums. The sixth step would be 30 and reach 105, so the motor stops on the target.
  const double kEsperado[] = {5, 15, 30, 50, 75};
  for (double g : kEsperado) {
    motor.Run();
    // Five degrees is not a whole number of angle units, so the running sums miss the ideal value
    // by a few units. Ninety degrees is exactly a quarter of the range, which lets the last tick
    // be compared for equality.
    EXPECT_NEAR(det::degrees_from_angle(yo.m_aAngulo), g, 1e-5);
    EXPECT_EQ(motor.GetEstadoOrden(), Motor::EJECUTANDO);
  }
  motor.Run();
  EXPECT_EQ(yo.m_aAngulo, Grados(90)) << "the target exactly on the sixth tick";
  EXPECT_EQ(motor.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(motor.m_Historial[motor.m_iActualHistorial].eEstado, Motor::H_CUMPLIDA);
  EXPECT_STREQ(motor.m_Historial[motor.m_iActualHistorial].szTexto, "Gira:\t\tAng=90.0\t\t\t\t");

  // From rest again the other way: 45 a tick once the speed is within 10 degrees of it.
  motor.m_aVelAngular = Grados(40);
  // The unit faces 90, so the target is half a circle away. One tick at the full 45 takes it down
  // from 90 to 45; adding only 5 to the stored 40 would not show the jump to full speed.
  motor.Gira(Grados(-90));
  motor.Run();
  EXPECT_EQ(yo.m_aAngulo, Grados(45));
}

TEST_F(Objeto, PauseKeepsMovingWithoutTurningAndACarriedObjectGivesUp) {
  motor.Gira(Grados(90));
  // Pausing holds the turn but leaves the motor active. The first tick after resuming moves 5
  // degrees and not 10, so the paused tick did not build up any turning speed either.
  motor.Pausa();
  EXPECT_TRUE(motor.EstaPausado());
  EXPECT_TRUE(motor.m_uFlags & Motor::FL_ACTIVO);
  motor.Run();
  EXPECT_EQ(yo.m_aAngulo, 0u);
  motor.ReanudaOrdenAnterior();
  motor.Run();
  EXPECT_NEAR(det::degrees_from_angle(yo.m_aAngulo), 5.0, 1e-5);

  CBicho portador;
  // Being carried clears only the active flag. The state and the order stay as they were, so a
  // caller that looks at the order alone still sees it running.
  yo.m_pPortador = &portador;
  motor.Run();
  EXPECT_FALSE(motor.m_uFlags & Motor::FL_ACTIVO);
  EXPECT_EQ(motor.m_iEstado, MotorObjeto::GIRANDO);
  EXPECT_EQ(motor.GetEstadoOrden(), Motor::EJECUTANDO);
  // The carrier is a local of this test and the unit belongs to the fixture, so the pointer is
  // cleared before the carrier goes.
  yo.m_pPortador = nullptr;

  // Neither later order may change the state or add a history line, which is why the newest line
  // must still be the one for Muerete.
  motor.Muerete();
  motor.Gira(Grados(10));
  motor.Para();
  EXPECT_EQ(motor.m_iEstado, MotorObjeto::MUERTO) << "orders ignored";
  EXPECT_STREQ(motor.m_Historial[motor.m_iActualHistorial].szTexto, "Muerete:\t\t\t\t\t\t\t");
}

TEST_F(Objeto, OnlyALighterUnitInTheWayBlocksTheTurn) {
  mundo_prueba::EntornoMundo entorno;
  CMundo mundo;
  // The motor finds other units through g_pMundo, so the world is published for the length of this
  // test only.
  test_support::ScopedGlobal<CMundo> publica(g_pMundo, &mundo);
  // The units own their volumes.
  auto* vol = new Cilindro;
  auto* volOtro = new Cilindro;
  vol->Init(2, 1);
  volOtro->Init(2, 3);
  yo.m_pVolColision = vol;
  yo.m_eTipoColision = 2;
  CBicho otro;
  otro.m_Pos = {{51, 50, 0}, m->GetSector2D(51, 50)};
  otro.m_pVolColision = volOtro;
  ASSERT_TRUE(mundo.m_lBichosChoc.m_Lista.Anade(&yo));
  ASSERT_TRUE(mundo.m_lBichosChoc.m_Lista.Anade(&otro));
  // This unit has type 2. Type 1 is heavier and type 3 lighter, so only type 3 at the same height
  // stops the turn; the same unit raised to z = 5 is out of the way.
  const struct {
    int32_t iTipoOtro;
    float fZOtro;
    int32_t eOrden;
  } casos[] = {{2, 0, Motor::EJECUTANDO}, {1, 0, Motor::EJECUTANDO}, {3, 0, Motor::FALLADO},
               {3, 5, Motor::EJECUTANDO}};
  for (const auto& c : casos) {
    otro.m_eTipoColision = c.iTipoOtro;
    otro.m_Pos.vPos.z = c.fZOtro;
    // Each case starts again from angle 0, so the single tick below always tries the same first 5
    // degrees.
    yo.m_aAngulo = 0;
    motor.Gira(Grados(90));
    motor.Run();
    EXPECT_EQ(motor.GetEstadoOrden(), c.eOrden) << c.iTipoOtro << " " << c.fZOtro;
  }
  EXPECT_EQ(motor.m_iEstado, MotorObjeto::GIRANDO);
  // The list holds plain pointers to both units. It is emptied while they are still alive, since
  // the local one is destroyed before the world.
  mundo.m_lBichosChoc.m_Lista.Vacia();
}

TEST_F(Objeto, TransferTestsOnlyTheSector) {
  // The same square is tried twice. With the test asked for, the move is refused and the unit
  // stays at x = 50; without it, the unit is put there although the square is not transitable.
  EXPECT_FALSE(motor.Transfer(m->GetSector2D(150, 50), {150, 50, 0}, 0, true, 0));
  EXPECT_EQ(motor.m_iEstado, MotorObjeto::ESTADO_FALLADO);
  EXPECT_EQ(yo.m_Pos.vPos.x, 50.0f);
  EXPECT_TRUE(motor.Teleport(m->GetSector2D(150, 50), {150, 50, 0}, Grados(30), false));
  EXPECT_EQ(yo.m_Pos.vPos.x, 150.0f);
  EXPECT_EQ(yo.m_aAngulo, Grados(30));
  EXPECT_EQ(motor.GetEstadoOrden(), Motor::CUMPLIDO);
  DebugTraceList l;
  EXPECT_TRUE(motor.DebugInfo(&l));
  EXPECT_STREQ(MotorObjeto::NombreEstado(3), "DESCONOCIDO");
}

// The units and the one map of the test, for saved references.
class MundoObjeto final : public IMundoGrabacarga {
 public:
  CMapaSectores* mapa = nullptr;
  CBicho* pBicho = nullptr;
  CBicho* GetBicho(const char* sz, bool) override {
    return pBicho && std::strcmp(pBicho->m_szToken, sz) == 0 ? pBicho : nullptr;
  }
  const char* TokenBicho(const CBicho* p) override { return p ? p->m_szToken : ""; }
  Ente* GetEnte(const char*, bool) override { return nullptr; }
  const char* TokenEnte(const Ente*) override { return ""; }
  bool HayMapasSectores() override { return true; }
  // Searches by address and gives -1 for a sector of another map or for null. IndiceMapaDeSector
  // relies on that -1 to say that the sector has no map.
  int32_t NumeroSector(const CSector* s) override {
    for (uint32_t i = 0; i < mapa->GetNumSectores(); ++i)
      if (mapa->GetSectorPorIndice(i) == s) return int32_t(i);
    return -1;
  }
  int32_t IndiceMapaDeSector(const CSector* s) override { return NumeroSector(s) >= 0 ? 0 : -1; }
  CSector* GetSector(int32_t iMapa, int32_t n) override {
    // The sign is tested before the cast, since a negative number turned into uint32_t would
    // become a huge index.
    return iMapa == 0 && n >= 0 && uint32_t(n) < mapa->GetNumSectores() ? mapa->GetSectorPorIndice(uint32_t(n))
                                                                         : nullptr;
  }
  CSector* SectorDeLado(const CLadoSector*) override { return nullptr; }
  int32_t IndiceLado(const CLadoSector*) override { return -1; }
  CLadoSector* GetLado(CSector*, int32_t) override { return nullptr; }
  Fachada* GetFachada(int32_t) override { return nullptr; }
  int32_t IdFachada(const Fachada*) override { return -1; }
};

// One motor runs 8 ticks without a stop; the other runs 3, is saved, and its copy runs 5 more. All
// three units carry the same token, so the final records can be compared byte for byte.
TEST_F(Objeto, SavedMidTurnRunsOnLikeTheUninterruptedMotor) {
  MundoObjeto mundo;
  mundo.mapa = m;
  ScopedMundoGrabacarga publica(mundo);
  CBicho otro;
  std::strcpy(otro.m_szToken, "CAJA");
  otro.m_Pos = yo.m_Pos;
  MotorObjeto ma;
  ASSERT_EQ(ma.Init(nullptr, &otro), 0);
  ma.PostInit();
  ma.Gira(Grados(-170));
  motor.Gira(Grados(-170));
  // After 7 ticks the turn has covered 5 + 10 + ... + 35 = 140 degrees. The eighth covers the last
  // 30, so the comparison includes the tick that ends the order.
  for (int i = 0; i < 8; ++i) ma.Run();
  for (int i = 0; i < 3; ++i) motor.Run();
  StreamMemoria s;
  ASSERT_EQ(motor.grabacarga(true, &s), 0);
  CBicho copia;
  std::strcpy(copia.m_szToken, "CAJA");
  copia.m_Pos = yo.m_Pos;
  // The heading is copied by hand because it belongs to the unit and does not come back with the
  // motor's record.
  copia.m_aAngulo = yo.m_aAngulo;
  // Must be set before loading, when the saved token is looked up.
  mundo.pBicho = &copia;
  MotorObjeto mc;
  ASSERT_EQ(mc.grabacarga(false, &s), 0);
  // Nothing may be left over: reading has to consume exactly what writing produced, or whatever
  // follows in a save would be read out of step.
  EXPECT_EQ(s.DameRestantes(), 0u);
  EXPECT_EQ(mc.m_fnSectorValido, &MotorObjeto::SectorValido);
  for (int i = 0; i < 5; ++i) mc.Run();
  StreamMemoria fa, fc;
  mundo.pBicho = nullptr;
  ma.grabacarga(true, &fa);
  mc.grabacarga(true, &fc);
  EXPECT_EQ(fa.datos, fc.datos);
  EXPECT_EQ(copia.m_aAngulo, otro.m_aAngulo);
  EXPECT_EQ(copia.m_aAngulo, Grados(-170));

  // A state the motor never enters, and a cut record, are refused.
  StreamMemoria t;
  ASSERT_EQ(mc.grabacarga(true, &t), 0);
  // Counted back from the end, 20 + 80 + 8 = 108 bytes, so it does not depend on the length of
  // what comes before the state.
  const size_t kEstado = t.datos.size() - 20 - 2 * 40 - 8;
  const int32_t tres = 3;
  std::memcpy(&t.datos[kEstado], &tres, 4);
  prueba::CapturaLog log;
  MotorObjeto mal;
  EXPECT_EQ(mal.grabacarga(false, &t), 1);
  EXPECT_TRUE(log.contains("MotorObjeto: estado 3/0"));
  t.datos.resize(t.datos.size() - 3);
  // The failed load moved the cursor, so it is rewound. The offset was worked out from the full
  // length and still names the same place after the cut.
  t.cursor = 0;
  std::memcpy(&t.datos[kEstado], &MotorObjeto::TIPO_MOTOR, 4);
  EXPECT_EQ(mal.grabacarga(false, &t), 1);
  EXPECT_FALSE(mal.m_bInicializado);

  // Read from the record of a motor never started, it turns as fast as one just started.
  StreamMemoria u;
  // No unit is registered at this point, so a lookup by token finds nothing and the load must
  // still succeed.
  MotorObjeto sinIniciar, leido, iniciado;
  ASSERT_EQ(sinIniciar.grabacarga(true, &u), 0);
  ASSERT_EQ(leido.grabacarga(false, &u), 0);
  ASSERT_EQ(iniciado.Init(nullptr, &otro), 0);
  EXPECT_EQ(leido.GetVelocidadGiro(), iniciado.GetVelocidadGiro());
}

}  // namespace

}  // namespace VELTA_UNICO
