// The lift on a chain of three waypoints, 0 on the floor of a 200 x 200 field, 1 above it and 2
// further along: its index goes by halves, it ends exactly on its target, orders out of the chain
// fail, pushes stop it (taking over a running order fails it; a dead lift stays dead), a blocked
// lift waits; its record reloads byte for byte, refuses bad indices and short waypoint lists, and a
// save at tick N runs on like the uninterrupted lift.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "../FalsosMundo.h"
#include "../PruebaSectores.h"
#include "../Unidades/StreamMemoria.h"
#include "Base/DebugTraceList.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Msb/Tokenizador.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/UtilesCompor/MotorPuntos.h"
#include "MundoMotorPrueba.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

std::unique_ptr<CMsb> Msb(const std::string& texto) {
  CTokenizadorMsb t;
  t.Init(texto.c_str(), false);
  TErrorParser e;
  return std::unique_ptr<CMsb>(CGestorMsb::ParseValor(t, e, nullptr));
}

// The scenario name must match the one SetUp registers, or Init refuses the motor. The legs are 30
// units straight up and 100 along x, which set the tick counts in the tests below.
const char* kAscensor =
    "[ .VELMAX 8 .ESC \"MUELLE\" .PUNTOS ( [ .POS ( 50 50 0 ) ] [ .POS ( 50 50 30 ) ] [ .POS ( 150 50 30 ) ] ) ]";

struct Puntos : ::testing::Test {
  // Members die in reverse order, so the map and the scenarios outlive w, which borrows them, and
  // publica ends before w does.
  std::unique_ptr<CMapasSectores> mapas;
  mundo_prueba::GestorEscenariosFalso escenarios;
  CMundo w;
  test_support::ScopedGlobal<CMundo> publica{g_pMundo, &w};
  prueba::MundoMotor mundo;
  void SetUp() override {
    mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 200, 0) + prueba::Cuadrado(0, 200, 200, 0));
    ASSERT_TRUE(mapas);
    w.m_pMapasSectores = mapas.get();
    mundo_prueba::GestorEscenariosFalso::TEscenario e;
    e.sNombre = "MUELLE";
    escenarios.escenarios.push_back(e);
    w.m_pGestorEscenarios = &escenarios;
    mundo.mapa = mapas->GetMapa(0);
  }
  void TearDown() override {
    w.m_pMapasSectores = nullptr;
    w.m_pGestorEscenarios = nullptr;
  }
  // The token carries the number of units registered so far: ASCENSOR0, then ASCENSOR1. The list
  // keeps the address of b, so a test that makes units inside a loop must pop the entry before the
  // unit goes out of scope.
  void Crea(CBicho& b, MotorPuntos& mo, const std::string& texto = kAscensor) {
    std::snprintf(b.m_szToken, sizeof b.m_szToken, "ASCENSOR%zu", mundo.bichos.size());
    mundo.bichos.push_back(&b);
    auto n = Msb(texto);
    ASSERT_TRUE(n);
    ASSERT_EQ(mo.Init(n.get(), &b), 0);
    mo.PostInit();
  }
  // Ticks until the motor leaves YENDO_A_ESCALA and returns the ticks used. A result below nMax
  // proves that it stopped by itself.
  static int Corre(int nMax, MotorPuntos& mo) {
    int n = 0;
    for (; n < nMax && mo.m_iEstado == MotorPuntos::YENDO_A_ESCALA; ++n) mo.Run();
    return n;
  }
};

TEST_F(Puntos, InitPlacesTheUnitOnItsStartAndRefusesBadChains) {
  CBicho b;
  MotorPuntos mo;
  // The lower-case name still finds MUELLE. Index 9 with two waypoints is lowered to 1, so the
  // unit starts at (50, 60, 0) before any tick has run.
  Crea(b, mo, "[ .ESC \"muelle\" .PUNTOINICIAL 9 .PUNTOS ( [ .POS ( 1 2 3 ) ] [ .POS ( 50 60 0 ) ] ) ]");
  EXPECT_EQ(mo.GetParamMovimiento(), 1.0f) << "lowered to the last waypoint";
  EXPECT_EQ(b.m_Pos.vPos.x, 50.0f);
  EXPECT_EQ(b.m_Pos.pSector, mapas->GetMapa(0)->GetSector2D(50, 60));
  EXPECT_EQ(mo.m_iTipoMotor, MotorPuntos::TIPO_MOTOR);
  EXPECT_FLOAT_EQ(mo.GetVelMax(), 7.0f);
  EXPECT_FLOAT_EQ(mo.GetAcel(), 0.1f);
  EXPECT_FLOAT_EQ(mo.m_fAlturaEscalon, 1e8f);
  EXPECT_EQ(b.m_eEstadoFisico, FST_ANDANDO);
  // A start index that is too high is lowered, but a negative one is refused, and so is a chain
  // without waypoints, whether the list is absent or empty.
  const struct {
    const char* szCaso;
    const char* szTexto;
    const char* szLog;
  } malos[] = {
      {"unknown scenario", "[ .ESC \"OTRO\" .PUNTOS ( [ .POS ( 1 2 3 ) ] ) ]", ""},
      {"no waypoints", "[ .ESC \"MUELLE\" ]", "ERR: Un Motor puntos sin escalas.\n"},
      {"empty list", "[ .ESC \"MUELLE\" .PUNTOS ( ) ]", "ERR: Un Motor puntos sin escalas.\n"},
      {"negative start", "[ .ESC \"MUELLE\" .PUNTOINICIAL -1 .PUNTOS ( [ .POS ( 1 2 3 ) ] ) ]", "PUNTOINICIAL -1"},
  };
  for (const auto& c : malos) {
    SCOPED_TRACE(c.szCaso);
    CBicho o;
    MotorPuntos m;
    auto n = Msb(c.szTexto);
    prueba::CapturaLog log;
    EXPECT_EQ(m.Init(n.get(), &o), 1);
    EXPECT_FALSE(m.m_bInicializado);
    EXPECT_TRUE(log.contains(c.szLog)) << log.text;
  }
}

TEST_F(Puntos, GoesUpByHalvesAndEndsExactlyOnItsTarget) {
  CBicho b;
  MotorPuntos mo;
  Crea(b, mo);
  mo.SetVelocidadDeseada(7.0f);
  mo.GotoPuntoNum(1);
  // A whole index means standing on that waypoint, a half means the leg between two: leaving 0 for
  // 1 gives 0.5 before the first tick.
  EXPECT_EQ(mo.GetParamMovimiento(), 0.5f);
  EXPECT_EQ(mo.m_iEscalaSiguiente, 1);
  EXPECT_TRUE(mo.TengoIniciativaMovimiento());
  EXPECT_EQ(mo.GetEstadoOrden(), Motor::EJECUTANDO);
  mo.GotoPuntoNum(0);
  EXPECT_EQ(mo.m_iEscalaObjetivo, 1) << "a second order while going is ignored";
  mo.Run();
  EXPECT_FLOAT_EQ(b.m_Pos.vPos.z, 7.0f);
  EXPECT_EQ(b.m_Pos.vPos.x, 50.0f) << "straight up";
  // The lift passes 7, 14, 21 and 28; another full step would give 35, so the last one is cut
  // short to end at 30.
  EXPECT_LT(Corre(20, mo), 20);
  EXPECT_EQ(b.m_Pos.vPos.z, 30.0f) << "exactly on the waypoint";
  EXPECT_EQ(mo.GetParamMovimiento(), 1.0f);
  EXPECT_EQ(mo.GetEstadoOrden(), Motor::CUMPLIDO);
  // Arrival clears the speed, so SetVelocidadDeseada must come before the next GotoPuntoNum. With
  // the speed at 0 the order is accepted but the unit stays put, as OrdersTable shows.
  EXPECT_EQ(mo.GetVelocidadDeseada(), 0.0f) << "every new order needs a new speed";
  // Down two waypoints passes 1 on the way.
  mo.SetVelocidadDeseada(9.0f);
  EXPECT_EQ(mo.GetVelocidadDeseada(), 8.0f) << "clamped to VELMAX";
  mo.GotoPuntoNum(2);
  EXPECT_EQ(mo.GetParamMovimiento(), 1.5f);
  EXPECT_LT(Corre(30, mo), 30);
  EXPECT_EQ(b.m_Pos.vPos.x, 150.0f);
  EXPECT_EQ(mo.GetParamMovimiento(), 2.0f);
  mo.SetVelocidadDeseada(8.0f);
  mo.GotoPuntoNum(0);
  // The order aims at 0, but its first leg runs from 2 to 1, so the index starts at 1.5.
  EXPECT_EQ(mo.GetParamMovimiento(), 1.5f);
  int n = 0;
  bool bPasoPorUno = false;
  for (; n < 40 && mo.m_iEstado == MotorPuntos::YENDO_A_ESCALA; ++n) {
    mo.Run();
    bPasoPorUno = bPasoPorUno || mo.GetParamMovimiento() == 0.0f;
  }
  EXPECT_TRUE(bPasoPorUno);
  EXPECT_EQ(b.m_Pos.vPos.z, 0.0f);
  EXPECT_EQ(b.m_Pos.vPos.x, 50.0f);
}

TEST_F(Puntos, OrdersTable) {
  // iEstado is the motor's own state and eOrden that of the order; both are read after three
  // ticks, so they must also survive Run. With three waypoints the valid indices are 0 to 2.
  const struct {
    const char* szCaso;
    int32_t iPunto;
    float fVel;
    bool bMuerto;
    int32_t iEstado, eOrden;
  } casos[] = {
      {"the current waypoint: fulfilled at once", 0, 5.0f, false, MotorPuntos::SIN_HACER_NADA, Motor::CUMPLIDO},
      {"past the chain fails", 3, 5.0f, false, MotorPuntos::ESTADO_FALLADO, Motor::FALLADO},
      {"negative fails", -1, 5.0f, false, MotorPuntos::ESTADO_FALLADO, Motor::FALLADO},
      {"a zero speed goes without moving", 1, 0.0f, false, MotorPuntos::YENDO_A_ESCALA, Motor::EJECUTANDO},
      {"dead: ignored", 1, 5.0f, true, MotorPuntos::MUERTO, Motor::CUMPLIDO},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.szCaso);
    CBicho b;
    MotorPuntos mo;
    Crea(b, mo);
    if (c.bMuerto) mo.Muerete();
    mo.SetVelocidadDeseada(c.fVel);
    mo.GotoPuntoNum(c.iPunto);
    for (int i = 0; i < 3; ++i) mo.Run();
    EXPECT_EQ(mo.m_iEstado, c.iEstado);
    EXPECT_EQ(mo.GetEstadoOrden(), c.eOrden);
    EXPECT_EQ(b.m_Pos.vPos.z, 0.0f);
    // b dies at the end of this pass, so its address must leave the list first.
    mundo.bichos.pop_back();
  }
}

TEST_F(Puntos, PushesStopTheLift) {
  const struct {
    const char* szCaso;
    bool bYendo, bMuerto;
    int32_t iEstado, eOrden, eHistorial;
  } casos[] = {
      {"idle: stands pushed", false, false, MotorPuntos::EMPUJADO, Motor::SIN_HACER_NADA, Motor::H_VACIA},
      {"takes over a running order and fails it", true, false, MotorPuntos::EMPUJADO, Motor::FALLADO,
       Motor::H_FALLADA},
      {"a dead lift stays dead", false, true, MotorPuntos::MUERTO, Motor::CUMPLIDO, Motor::H_CUMPLIDA},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.szCaso);
    CBicho b;
    MotorPuntos mo;
    Crea(b, mo);
    if (c.bYendo) {
      mo.SetVelocidadDeseada(5.0f);
      mo.GotoPuntoNum(1);
      mo.Run();
    }
    if (c.bMuerto) mo.Muerete();
    // Taken after the tick that leaves a running lift in mid-leg at z = 5: from here neither the
    // push nor the abandoned order may move it.
    const TVector3 v = b.m_Pos.vPos;
    TImpulsoMotor im;
    im.vImpulso = {2, 0};
    mo.AplicaImpulso(&im);
    mo.Run();
    mo.Run();
    EXPECT_EQ(mo.m_iEstado, c.iEstado);
    EXPECT_EQ(mo.GetEstadoOrden(), c.eOrden);
    if (c.eHistorial != Motor::H_VACIA) {
      EXPECT_EQ(mo.m_Historial[mo.m_iActualHistorial].eEstado, c.eHistorial);
    }
    EXPECT_EQ(b.m_Pos.vPos.z, v.z) << "nothing moves";
    mundo.bichos.pop_back();
  }
}

TEST_F(Puntos, DebugPanelFollowsTheBase) {
  CBicho b;
  MotorPuntos mo;
  Crea(b, mo);
  mo.SetVelocidadDeseada(5.0f);
  mo.GotoPuntoNum(1);
  DebugTraceList l;
  l.Init();
  ASSERT_TRUE(mo.DebugInfo(&l));
  ASSERT_EQ(l.GetNumEntradas(), 2);
  EXPECT_STREQ(l.GetTitulo(1), "MOTOR: Puntos ");
  EXPECT_EQ(std::string(l.GetBody(1)).rfind("EstadoInterno: YENDO_A_ESCALA\nVelocidad Deseada: 5.000000\n", 0), 0u);
  EXPECT_NE(std::string(l.GetBody(1)).find("EscalaActual: 0.5"), std::string::npos);
  EXPECT_STREQ(MotorPuntos::NombreEstado(3), "DESCONOCIDO");
}

TEST_F(Puntos, SavedAtTickNRunsOnLikeTheUninterruptedLift) {
  ScopedMundoGrabacarga publica_graba(mundo);
  CBicho a, b;
  MotorPuntos ma, mb;
  Crea(a, ma);
  Crea(b, mb);
  for (MotorPuntos* m : {&ma, &mb}) {
    m->SetVelocidadDeseada(6.0f);
    m->GotoPuntoNum(2);
  }
  // At speed 6 the rise takes 5 ticks and the 100 units along x take 17. Tick 4 is at z = 24,
  // before waypoint 1, so the reloaded lift has to change legs by itself, and 24 ticks in all are
  // enough to arrive.
  const int kN = 4, kM = 20;
  for (int i = 0; i < kN + kM; ++i) ma.Run();
  for (int i = 0; i < kN; ++i) mb.Run();
  StreamMemoria s;
  ASSERT_EQ(mb.grabacarga(true, &s), 0);
  CBicho c;
  mundo.AnadeDobleParaCarga(c, b);
  MotorPuntos mc;
  ASSERT_EQ(mc.grabacarga(false, &s), 0);
  EXPECT_EQ(s.DameRestantes(), 0u);
  EXPECT_EQ(mc.m_Escalas.size(), 3u);
  // mc never went through Init or PostInit, so loading alone must set this function pointer.
  EXPECT_EQ(mc.m_fnSectorValido, &MotorPuntos::SectorValido);
  StreamMemoria otra;
  ASSERT_EQ(mc.grabacarga(true, &otra), 0);
  EXPECT_EQ(otra.datos, s.datos) << "saved again byte for byte";
  for (int i = 0; i < kM; ++i) mc.Run();
  StreamMemoria fa, fc;
  // a still bears its own token from Crea. It takes that of c so that the name does not make the
  // two sums differ.
  std::strcpy(a.m_szToken, c.m_szToken);
  ma.grabacarga(true, &fa);
  mc.grabacarga(true, &fc);
  EXPECT_EQ(prueba::SumaMotor(fa.datos, a), prueba::SumaMotor(fc.datos, c));
  EXPECT_EQ(a.m_Pos.vPos.x, 150.0f);

  // The tail: count (4), scenario (4), moved (1), the has-waypoints word (4), 3 x 12 bytes.
  const size_t kCuenta = s.datos.size() - 36 - 4 - 1 - 4 - 4;
  // Offsets count back from the end, so the length of what comes earlier does not matter, but a
  // change to any field after these positions must be carried over here. kEstado falls 178 bytes
  // ahead of the count.
  const size_t kObjetivo = kCuenta - 8;
  const size_t kEstado = kCuenta - 4 - 4 - 12 - 4 - 8 - 4 - 48 - 2 * 40 - 14;
  // Target 3 is the first one out of a chain of 0 to 2. A count of 4 needs 48 bytes where 36 are
  // left, and 0x7FFFFFFF times 12 does not even fit in 32 bits. The waypoints word lies 4 + 4 + 1
  // = 9 bytes after the start of the count.
  const struct {
    const char* szCaso;
    size_t iPos;
    int32_t iValor;
    const char* szLog;
  } malos[] = {
      {"state 7", kEstado, 7, "estado 7"},
      {"target past the chain", kObjetivo, 3, "escalas 3"},
      {"count past the bytes left", kCuenta, 4, "4 escalas"},
      {"huge count", kCuenta, 0x7FFFFFFF, "2147483647 escalas"},
      {"no waypoints word", kCuenta + 9, 0, "escalas con"},
  };
  for (const auto& m : malos) {
    SCOPED_TRACE(m.szCaso);
    StreamMemoria t;
    t.datos = s.datos;
    std::memcpy(&t.datos[m.iPos], &m.iValor, 4);
    MotorPuntos mal;
    prueba::CapturaLog log;
    EXPECT_EQ(mal.grabacarga(false, &t), 1);
    EXPECT_TRUE(log.contains(m.szLog)) << log.text;
    // A refused record must leave nothing half loaded: the flag stays down and the chain empty.
    EXPECT_FALSE(mal.m_bInicializado);
    EXPECT_TRUE(mal.m_Escalas.empty());
  }
  StreamMemoria corta;
  corta.datos.assign(s.datos.begin(), s.datos.end() - 1);
  MotorPuntos mal;
  EXPECT_EQ(mal.grabacarga(false, &corta), 1);
}

}  // namespace

}  // namespace VELTA_UNICO
