// The shark in two pools of water side by side (the gate between them) with land at the east: it
// turns 6 degrees a tick and swims forward only as far as it faces its goal, takes goals above or
// below at full speed, builds its speed up from rest, stays above the floor, goes through the gate,
// fails on land; the panel, its record with the animation request, and a save at tick N.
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
#include "Juego/UtilesCompor/MotorTiburon.h"
#include "MundoMotorPrueba.h"

namespace VELTA_UNICO {

namespace {

uint32_t Grados(double g) { return det::angle_from_degrees(g); }
// Reads the angle as signed, so a turn of -6 degrees and one of +6 give the same size: 0xFFFFFFFF
// becomes 1. Exactly half a turn, 0x80000000, comes back as itself.
uint32_t AbsAngulo(uint32_t a) { return int32_t(a) < 0 ? 0u - a : a; }

// Text of one square water sector in the format CargaTexto reads: its near corner is at (x0, 0),
// its side is lado and its floor lies at -10. That floor is the height the depth checks below rely
// on.
std::string Agua(float x0, float lado) {
  std::ostringstream s;
  s << "SECTOR\n TIPO AGUA\n FLAGS TRANSITABLE\n ALTURA -10\n V " << x0 << " 0\n V " << x0 + lado << " 0\n V "
    << x0 + lado << ' ' << lado << "\n V " << x0 << ' ' << lado << "\nFIN\n";
  return s.str();
}

struct Tiburon : ::testing::Test {
  std::unique_ptr<CMapasSectores> mapas;
  CMapaSectores* m = nullptr;
  prueba::MundoMotor mundo;
  void SetUp() override {
    // Water covers x 0 to 100 and x 100 to 200, and the land x 200 to 300. The pools share the
    // side at x = 100, which Puerta() looks up, so moving a square changes the gate and the
    // expected sectors.
    mapas = prueba::CargaTexto(Agua(0, 100) + Agua(100, 100) + prueba::Cuadrado(200, 0, 100, 0));
    ASSERT_TRUE(mapas);
    m = mapas->GetMapa(0);
    mundo.mapa = m;
  }
  // Position, sector and angle are set before Init, and the creature is already in the world by
  // then. The name takes the current list length, so the first is TIBURON0 and the second
  // TIBURON1. The world keeps a plain pointer: b must outlive its entry in the list.
  void Coloca(CBicho& b, MotorTiburon& mo, TVector3 v, uint32_t a) {
    std::snprintf(b.m_szToken, sizeof b.m_szToken, "TIBURON%zu", mundo.bichos.size());
    mundo.bichos.push_back(&b);
    b.m_Pos = {v, m->GetSector2D(v.x, v.y)};
    b.m_aAngulo = a;
    ASSERT_EQ(mo.Init(nullptr, &b), 0);
    mo.PostInit();
  }
  // The gate as seen from the first pool. Its m_pGemelo is the same edge as seen from the second
  // pool, a different object.
  CLadoSector* Puerta() const { return m->GetSector2D(50, 50)->GetLadoHacia(m->GetSector2D(150, 50)); }
  // Returns the ticks used. A result below nMax proves that the order ended, while nMax itself
  // usually means it was still running, which is why callers check with EXPECT_LT.
  static int Corre(int nMax, MotorTiburon& mo) {
    int n = 0;
    for (; n < nMax && mo.GetEstadoOrden() == Motor::EJECUTANDO; ++n) mo.Run();
    return n;
  }
};

TEST_F(Tiburon, FacingAwayItTurnsBeforeItSwims) {
  CBicho b;
  MotorTiburon mo;
  Coloca(b, mo, {50, 50, -5}, Grados(180));
  EXPECT_EQ(mo.m_iTipoMotor, MotorTiburon::TIPO_MOTOR);
  EXPECT_EQ(b.m_eEstadoFisico, FST_NADANDO);
  mo.Goto3D({95, 50, -5}, 4.0f, 0);
  EXPECT_EQ(mo.m_iEstado, MotorTiburon::GOTO_3D);
  EXPECT_TRUE(mo.TengoIniciativaMovimiento());
  // The goal lies at angle 0 and the shark starts at 180. Fifteen turns of 6 degrees bring it to
  // 90, where the projection on the goal's direction is about 0, so x must stay exactly 50 up to
  // there.
  for (int i = 0; i < 15; ++i) {
    mo.Run();
    EXPECT_EQ(b.m_Pos.vPos.x, 50.0f) << "projection at most 0.1: no forward motion, tick " << i;
  }
  // Half a turn can go either way, hence the absolute value. The expected side is 15 * Grados(6)
  // and not Grados(90), because 6 degrees is no whole number of angle units and the rounding adds
  // up over the ticks.
  EXPECT_EQ(AbsAngulo(b.m_aAngulo - Grados(180)), 15 * Grados(6)) << "6 degrees a tick";
  EXPECT_LT(Corre(100, mo), 100);
  EXPECT_EQ(mo.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(mo.m_iEstado, MotorTiburon::PUNTOALCANZADO);
  EXPECT_GT(b.m_Pos.vPos.x, 90.0f);
  EXPECT_FALSE(mo.TengoIniciativaMovimiento());
}

TEST_F(Tiburon, AGoalAboveIsTakenAtFullSpeedBuildingUpFromRestAndTheFloorHolds) {
  CBicho b;
  MotorTiburon mo;
  Coloca(b, mo, {50, 50, -9}, Grados(90));
  // The goal has the same x and y as the shark, so there is no horizontal direction to face and
  // the whole motion is vertical.
  mo.Goto3D({50, 50, 20}, 5.0f, 0);
  mo.Run();
  EXPECT_FLOAT_EQ(b.m_Pos.vPos.z, -9.0f + 0.3f * 5.0f) << "the first step moves 0.3 of the full motion";
  mo.Run();
  // A tick's motion is 0.7 of the previous one plus 0.3 of the full 5. The first gives 1.5 (z =
  // -7.5), the second 1.05 + 1.5 = 2.55 (z = -4.95), so the motion nears 5 without a jump.
  EXPECT_FLOAT_EQ(b.m_Pos.vPos.z, -7.5f + 0.7f * 1.5f + 0.3f * 5.0f);

  CBicho c;
  MotorTiburon abajo;
  Coloca(c, abajo, {50, 50, -9}, 0);
  // The goal is 20 units under the floor at -10 and the start only 1 above it, so the limit comes
  // into play within the ten ticks.
  abajo.Goto3D({80, 50, -30}, 5.0f, 0);
  for (int i = 0; i < 10; ++i) {
    abajo.Run();
    EXPECT_GE(c.m_Pos.vPos.z, -10.0f) << "lifted to the floor";
  }
}

TEST_F(Tiburon, OrdersTable) {
  const struct {
    const char* szCaso;
    int iOrden;  // 0 Goto3D, 1 GotoBusc3D through the gate, 2 GotoBusc3D with a far side, 3 Gira, 4 Gira near
    TVector3 vDestino;
    int32_t eOrden, iEstado;
    bool bCruza;  // ends in the second pool
  } casos[] = {
      {"goto onto land fails in the water before it", 0, {260, 50, 0}, Motor::FALLADO, MotorTiburon::ESTADO_FALLADO,
       true},
      {"goto within 2 units: reached at once", 0, {51, 51, -5}, Motor::CUMPLIDO, MotorTiburon::PUNTOALCANZADO, false},
      {"through the gate", 1, {150, 50, -5}, Motor::CUMPLIDO, MotorTiburon::PUNTOALCANZADO, true},
      {"a gate that is not a side of its sector fails", 2, {150, 50, -5}, Motor::FALLADO,
       MotorTiburon::ESTADO_FALLADO, false},
      {"turn in place", 3, {0, 0, 0}, Motor::CUMPLIDO, MotorTiburon::PUNTOALCANZADO, false},
      {"turn under 6 degrees ends at once", 4, {0, 0, 0}, Motor::CUMPLIDO, MotorTiburon::PUNTOALCANZADO, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.szCaso);
    CBicho b;
    MotorTiburon mo;
    Coloca(b, mo, {50, 50, -5}, 0);
    switch (c.iOrden) {
      case 0:
        mo.Goto3D(c.vDestino, 4.0f, 0);
        break;
      case 1:
        mo.GotoBuscador3D(c.vDestino, Puerta(), 4.0f);
        break;
      case 2:
        // The twin side belongs to the second pool while the shark is in the first, so it is no
        // side of the shark's sector and the order has to fail without crossing.
        mo.GotoBusc3D(c.vDestino, reinterpret_cast<intptr_t>(Puerta()->m_pGemelo), 0, 0);
        break;
      case 3:
        mo.Gira(Grados(90));
        break;
      default:
        // 5 degrees is less than one tick's turn of 6, so a single step is enough to cover it.
        mo.Gira(Grados(5));
        break;
    }
    EXPECT_LT(Corre(200, mo), 200);
    EXPECT_EQ(mo.GetEstadoOrden(), c.eOrden);
    EXPECT_EQ(mo.m_iEstado, c.iEstado);
    // The land goal also expects the second pool: the shark crosses the gate at x = 100 and fails
    // before the shore at x = 200.
    EXPECT_EQ(b.m_Pos.pSector == m->GetSector2D(150, 50), c.bCruza);
    EXPECT_TRUE(MotorTiburon::SectorValido(b.m_Pos.pSector)) << "never on land";
    if (c.iOrden == 3) {
      EXPECT_EQ(b.m_aAngulo, Grados(90));
    }
    // b dies at the end of this pass, so its pointer has to leave the world first. Otherwise the
    // next pass would run with a dangling entry in the list.
    mundo.bichos.pop_back();
  }
  CBicho b;
  MotorTiburon mo;
  Coloca(b, mo, {50, 50, -5}, 0);
  // Death comes before the order, and the order must not bring the motor out of MUERTO.
  mo.Muerete();
  mo.Goto3D({90, 50, -5}, 4.0f, 0);
  EXPECT_EQ(mo.m_iEstado, MotorTiburon::MUERTO);
  EXPECT_FALSE(mo.TengoIniciativaMovimiento());
}

TEST_F(Tiburon, DebugPanelHasTheStateTheBaseAndTheMotion) {
  CBicho b;
  MotorTiburon mo;
  Coloca(b, mo, {50, 50, -5}, 0);
  mo.Goto3D({90, 50, -5}, 4.0f, 0);
  DebugTraceList l;
  l.Init();
  ASSERT_TRUE(mo.DebugInfo(&l));
  ASSERT_EQ(l.GetNumEntradas(), 3);
  EXPECT_STREQ(l.GetTitulo(0), "MOTOR: ");
  EXPECT_STREQ(l.GetTexto(0), "Tiburon ");
  EXPECT_STREQ(l.GetBody(0), "EstadoInterno: GOTO 3D\n");
  // rfind with position 0 tests only the start of the text, so the speed printed after the label
  // is left open.
  EXPECT_EQ(std::string(l.GetBody(2)).rfind("Velocidad Lineal Actual : ", 0), 0u);
  EXPECT_STREQ(MotorTiburon::NombreEstado(2), "DESCONOCIDO");
}

TEST_F(Tiburon, SavedAtTickNRunsOnLikeTheUninterruptedShark) {
  // Makes this world the one that saving and loading use; it has to stay in place until the last
  // grabacarga of the test.
  ScopedMundoGrabacarga publica(mundo);
  const int kN = 5, kM = 25;
  CBicho a, b;
  MotorTiburon ma, mb;
  Coloca(a, ma, {50, 50, -5}, Grados(150));
  Coloca(b, mb, {50, 50, -5}, Grados(150));
  ma.Goto3D({90, 80, -3}, 3.0f, 0);
  mb.Goto3D({90, 80, -3}, 3.0f, 0);
  // ma runs 30 ticks without a break. mb stops at tick 5 to be saved, and mc, loaded from that
  // save, runs the other 25, so ma and mc end at the same tick.
  for (int i = 0; i < kN + kM; ++i) ma.Run();
  for (int i = 0; i < kN; ++i) mb.Run();
  StreamMemoria s;
  ASSERT_EQ(mb.grabacarga(true, &s), 0);
  CBicho c;
  // The double has to be in the world before the load, since the loaded motor binds its request to
  // c and not to b.
  mundo.AnadeDobleParaCarga(c, b);
  MotorTiburon mc;
  ASSERT_EQ(mc.grabacarga(false, &s), 0);
  // A remainder would mean that the load reads fewer bytes than the save writes, which would shift
  // whatever is read after the motor.
  EXPECT_EQ(s.DameRestantes(), 0u);
  EXPECT_EQ(mc.m_Peticion.pBicho, &c) << "the request is bound again";
  StreamMemoria otra;
  ASSERT_EQ(mc.grabacarga(true, &otra), 0);
  EXPECT_EQ(otra.datos, s.datos) << "saved again byte for byte";
  for (int i = 0; i < kM; ++i) mc.Run();
  StreamMemoria fa, fc;
  // Gives both creatures one name, so that a difference in names cannot make the sums differ.
  std::strcpy(a.m_szToken, c.m_szToken);
  ma.grabacarga(true, &fa);
  mc.grabacarga(true, &fc);
  EXPECT_EQ(prueba::SumaMotor(fa.datos, a), prueba::SumaMotor(fc.datos, c));
  // Guards against an empty match: two sharks that never moved would also compare equal.
  EXPECT_NE(a.m_Pos.vPos.x, 50.0f);

  // The own block (its state first) follows the common part, as long as a bare motor's.
  for (const int32_t e : {9, -1}) {
    StreamMemoria t;
    t.datos = s.datos;
    // Find the state: the common part's length is what a bare base motor writes.
    Motor base;
    CBicho* pb = &c;
    // A bare motor on the same creature writes just the common part, so the size of its save is
    // the offset of the state. Measuring it keeps the test right when the common part grows.
    ASSERT_EQ(base.Inicializa(pb), 0);
    StreamMemoria comun;
    ASSERT_EQ(base.grabacarga(true, &comun), 0);
    // Only the four bytes of the state change, so the refusal can come from nothing else in the
    // record. memcpy is used because the offset need not be aligned for an int32_t.
    std::memcpy(&t.datos[comun.datos.size()], &e, 4);
    MotorTiburon mal;
    prueba::CapturaLog log;
    EXPECT_EQ(mal.grabacarga(false, &t), 1) << e;
    EXPECT_TRUE(log.contains("MotorTiburon: estado")) << log.text;
    EXPECT_FALSE(mal.m_bInicializado);
  }
  StreamMemoria corta;
  // One byte short: the record is good up to its last field, which can no longer be read whole.
  corta.datos.assign(s.datos.begin(), s.datos.end() - 1);
  MotorTiburon mal;
  EXPECT_EQ(mal.grabacarga(false, &corta), 1);
}

}  // namespace

}  // namespace VELTA_UNICO
