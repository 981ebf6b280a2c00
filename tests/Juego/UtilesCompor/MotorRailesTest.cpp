// A rail unit on a two-edge line over a 200 x 200 field: a straight edge east from node 1 to node 2,
// then a bend from node 2 north to node 3. It follows the rail to its end, passes from one edge to
// the other at their node (its facing on the new edge as a table), refuses orders that do not fit
// its edge, pauses and resumes, slides to a stop when it dies, fails its run against a unit in the
// way; its record reloads byte for byte, finds its next edge again by id, refuses bad tags, states
// and edge ids, and a save at tick N runs on like the uninterrupted unit.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "../FalsosMundo.h"
#include "../PruebaSectores.h"
#include "../Unidades/StreamMemoria.h"
#include "Base/DebugTraceList.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Msb/Tokenizador.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Navegacion/GrafoRuta.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/UtilesCompor/MotorRailes.h"
#include "MundoMotorPrueba.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

// The unnamed namespace keeps this helper local to its file, so another test file can have one of
// the same name. The caller owns the tree; parse errors are dropped with e, which leaves the
// pointer as the sign of failure.
std::unique_ptr<CMsb> Msb(const std::string& texto) {
  CTokenizadorMsb t;
  t.Init(texto.c_str(), false);
  TErrorParser e;
  return std::unique_ptr<CMsb>(CGestorMsb::ParseValor(t, e, nullptr));
}

// Edge 10 has both tangents equal to the 80 units between its nodes, so the position is linear in
// the parameter: x = 20 + 80 * t, which the tests below use for their numbers. Edge 11 leaves node
// 2 heading east, like edge 10, and reaches node 3 heading north, so the line has no kink at node
// 2.
const char* kRailes =
    "( [ .ESCENARIO \"VIA\" .NODOS ( [ .ID 1 .POS ( 20 50 0 ) ] [ .ID 2 .POS ( 100 50 0 ) ] [ .ID 3 .POS ( 100 150 0 ) ] )"
    "    .ARISTAS ( [ .TIPO \"NORMAL\" .ID 10 .NODO0 1 .NODO1 2 .R1 ( 80 0 ) .R4 ( 80 0 ) ]"
    "               [ .TIPO \"NORMAL\" .ID 11 .NODO0 2 .NODO1 3 .R1 ( 100 0 ) .R4 ( 0 100 ) ] ) ] )";

// The motor's orders take edges and nodes as integers, so the pointers are cast here.
intptr_t P(const void* p) { return reinterpret_cast<intptr_t>(p); }

// The angle between two headings in degrees, 0 to 180.
double Diferencia(uint32_t a, uint32_t b) {
  // A full turn is the whole 32-bit range, so the subtraction wraps by itself. For 350 and 10
  // degrees d is 340 degrees, negative as a signed number, and its negation gives the expected 20.
  const uint32_t d = a - b;
  return det::degrees_from_angle(int32_t(d) < 0 ? 0u - d : d);
}

struct Railes : ::testing::Test {
  std::unique_ptr<CMapasSectores> mapas;
  mundo_prueba::GestorEscenariosFalso escenarios;
  CMundo w;
  test_support::ScopedGlobal<CMundo> publica{g_pMundo, &w};
  prueba::MundoMotor mundo;
  // Declared after w and so destroyed before it. TearDown has to clear m_pGrafosRutas, or w would
  // be left pointing at graphs that are gone.
  CGrafosRutas grafos;
  // These point into grafos, which owns the edges and nodes; the tests compare them by address.
  TAristaRuta *recta = nullptr, *curva = nullptr;
  TNodoRuta *n1 = nullptr, *n2 = nullptr, *n3 = nullptr;

  void SetUp() override {
    mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 200, 0));
    ASSERT_TRUE(mapas);
    w.m_pMapasSectores = mapas.get();
    mundo_prueba::GestorEscenariosFalso::TEscenario e;
    e.sNombre = "VIA";
    escenarios.escenarios.push_back(e);
    w.m_pGestorEscenarios = &escenarios;
    mundo.mapa = mapas->GetMapa(0);
    auto n = Msb(kRailes);
    ASSERT_TRUE(n);
    // The graph text names its scenario, so it is read once the scenario manager hangs from w. VIA
    // is the first scenario, hence graph 0 below.
    ASSERT_EQ(grafos.Lee(n.get()), 0);
    w.m_pGrafosRutas = &grafos;
    CGrafoRuta* g = grafos.BuscaGrafo(0);
    ASSERT_TRUE(g);
    recta = g->BuscaArista(10);
    curva = g->BuscaArista(11);
    n1 = g->BuscaNodo(1);
    n2 = g->BuscaNodo(2);
    n3 = g->BuscaNodo(3);
    ASSERT_TRUE(recta && curva && n1 && n2 && n3);
  }
  void TearDown() override {
    w.m_pMapasSectores = nullptr;
    w.m_pGestorEscenarios = nullptr;
    w.m_pGrafosRutas = nullptr;
  }
  // The list keeps the address of b, and the token takes its number from the length of the list.
  // Tests that make a unit per table row pop the entry again before the unit dies.
  void Crea(CBicho& b, MotorRailes& mo) {
    std::snprintf(b.m_szToken, sizeof b.m_szToken, "TREN%zu", mundo.bichos.size());
    mundo.bichos.push_back(&b);
    auto n = Msb("[ .VELANGULARMAX 4 ]");
    ASSERT_TRUE(n);
    ASSERT_EQ(mo.Init(n.get(), &b), 0);
    mo.PostInit();
  }
  // Both travelling states count as running. Arrival, failure, a pause or a slide to death ends
  // the loop, and nMax bounds a unit that never gets there.
  static int Corre(MotorRailes& mo, int nMax = 200) {
    int n = 0;
    for (; n < nMax && (mo.m_iEstado == MotorRailes::GOTO_RAILES || mo.m_iEstado == MotorRailes::GOTO_RAILES_BUSCADOR);
         ++n)
      mo.Run();
    return n;
  }
};

TEST_F(Railes, InitReadsTheTurnLimit) {
  CBicho b;
  MotorRailes mo;
  Crea(b, mo);
  EXPECT_EQ(mo.m_iTipoMotor, MotorRailes::TIPO_MOTOR);
  // The text gives degrees and the motor keeps 32-bit angle units, 11930464.7111 to the degree: 4
  // degrees give 47721858 after truncation.
  EXPECT_EQ(mo.m_aVelAngularMax, uint32_t(4 * 11930464.7111));
  EXPECT_EQ(mo.m_fAlturaEscalon, 15.0f);
  MotorRailes sin;
  CBicho o;
  auto n = Msb("[ ]");
  ASSERT_EQ(sin.Init(n.get(), &o), 0);
  // Without .VELANGULARMAX the limit is one degree.
  EXPECT_EQ(sin.m_aVelAngularMax, MotorRailes::UN_GRADO);
  MotorRailes nada;
  EXPECT_EQ(nada.Init(nullptr, &o), 1);
  EXPECT_EQ(nada.Init(n.get(), nullptr), 1);
}

TEST_F(Railes, FollowsTheRailToItsEndAndStopsExactlyThere) {
  CBicho b;
  MotorRailes mo;
  Crea(b, mo);
  // Placing is an order that is fulfilled inside the call: the state, the position, the sector and
  // the edge id of the unit are right before any Run. The last argument, 1, faces the unit from
  // the first node of the edge to the second.
  mo.SetPosRailes(P(recta), 0.0f, 1);
  EXPECT_EQ(mo.m_iEstado, MotorRailes::PUNTOALCANZADO);
  EXPECT_EQ(mo.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_NEAR(b.m_Pos.vPos.x, 20.0f, 1e-4f);
  EXPECT_NEAR(b.m_Pos.vPos.y, 50.0f, 1e-4f);
  EXPECT_EQ(b.m_Pos.pSector, mapas->GetMapa(0)->GetSector2D(20, 50));
  EXPECT_EQ(b.m_aAngulo, 0u) << "facing east, along the edge";
  EXPECT_EQ(b.m_iAristaRuta, 10);

  mo.GotoRailes(1.0f, 5.0f);
  EXPECT_EQ(mo.m_iEstado, MotorRailes::GOTO_RAILES);
  EXPECT_TRUE(mo.TengoIniciativaMovimiento());
  float x = b.m_Pos.vPos.x;
  int n = 0;
  while (mo.m_iEstado == MotorRailes::GOTO_RAILES && n < 100) {
    mo.Run();
    ++n;
    // The last step may be shorter than the speed, so the length is checked while the unit is
    // still going.
    if (mo.m_iEstado == MotorRailes::GOTO_RAILES) {
      EXPECT_NEAR(b.m_Pos.vPos.x - x, 5.0f, 0.01f) << "each tick a chord of the speed";
      EXPECT_NEAR(mo.GetVelocidadActual(), 5.0f, 0.01f);
    }
    x = b.m_Pos.vPos.x;
  }
  EXPECT_GE(n, 16) << "80 units at 5 a tick";
  EXPECT_LE(n, 17);
  EXPECT_EQ(mo.m_iEstado, MotorRailes::PUNTOALCANZADO);
  EXPECT_EQ(mo.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(mo.m_Historial[mo.m_iActualHistorial].eEstado, Motor::H_CUMPLIDA);
  // The parameter is compared exactly: the motor ends on the destination it was given and not on a
  // sum of steps.
  EXPECT_EQ(b.m_fParamArista, 1.0f);
  EXPECT_NEAR(b.m_Pos.vPos.x, 100.0f, 1e-3f);
  EXPECT_FALSE(mo.TengoIniciativaMovimiento());

  // A destination within 13 units is reached at once, without moving.
  mo.GotoRailes(0.9f, 5.0f);
  // 0.9 is x = 92, 8 units from where the unit stands at 100.
  EXPECT_EQ(mo.m_iEstado, MotorRailes::PUNTOALCANZADO);
  EXPECT_EQ(mo.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_NEAR(b.m_Pos.vPos.x, 100.0f, 1e-3f);
  // 0.5 is x = 60, 40 units back, so 8 ticks at 5; one more is allowed for rounding.
  mo.GotoRailes(0.5f, 5.0f);
  const int nAtras = Corre(mo);
  EXPECT_GE(nAtras, 8) << "backwards to the middle";
  EXPECT_LE(nAtras, 9);
  EXPECT_EQ(b.m_fParamArista, 0.5f);
  EXPECT_NEAR(b.m_Pos.vPos.x, 60.0f, 1e-3f);
  EXPECT_EQ(b.m_aAngulo, 0u) << "it backs up: the facing stays";
}

TEST_F(Railes, PassesOntoTheNextEdgeAtTheNode) {
  // bSentido tells which way the unit faces: 1 towards the second node of its edge, 0 towards the
  // first. m_bAdelante tells which way it travels along the parameter, whatever it faces: backing
  // east into the bend still gives 1. Node 2 ends the straight edge and starts the bend, so the
  // facing value carries over unchanged in these four rows.
  const struct {
    const char* szCaso;
    bool bDesdeRecta;
    float fParam;
    uint8_t bSentido;
    uint8_t bSentidoSig, bAdelante;
    double dRumbo;  // the facing right after the pass
  } casos[] = {
      {"east to the bend, entered at its first node: facing kept", true, 0.9f, 1, 1, 1, 0},
      {"backing east into the bend", true, 0.9f, 0, 0, 1, 180},
      {"back from the bend onto the straight edge at its second node: reversed", false, 0.05f, 0, 0, 0, 180},
      {"backing from the bend, facing north", false, 0.05f, 1, 1, 0, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.szCaso);
    CBicho b;
    MotorRailes mo;
    Crea(b, mo);
    TAristaRuta* pDesde = c.bDesdeRecta ? recta : curva;
    TAristaRuta* pHacia = c.bDesdeRecta ? curva : recta;
    // Both starts are close to node 2: 0.9 of the straight edge is 8 units short of it, and 0.05
    // of the bend is just past it.
    mo.SetPosRailes(P(pDesde), c.fParam, c.bSentido);
    mo.GotoRailesBuscador(P(n2), P(pHacia), 5.0f);
    ASSERT_EQ(mo.m_iEstado, MotorRailes::GOTO_RAILES_BUSCADOR);
    EXPECT_EQ(mo.m_bSentidoSig, c.bSentidoSig);
    EXPECT_EQ(mo.m_bAdelante, c.bAdelante);
    // Node 2 is the first node of the bend but the second of the straight edge, so this depends on
    // which edge is entered.
    EXPECT_EQ(mo.m_bSigDesdeNodo0, c.bDesdeRecta ? 1 : 0);
    EXPECT_LT(Corre(mo), 10);
    EXPECT_EQ(mo.m_iEstado, MotorRailes::PUNTOALCANZADO);
    EXPECT_EQ(mo.GetEstadoOrden(), Motor::CUMPLIDO);
    EXPECT_EQ(mo.m_PosRail.pArista, pHacia);
    EXPECT_EQ(b.m_iAristaRuta, pHacia->iId);
    EXPECT_EQ(mo.m_PosRail.bSentido, c.bSentidoSig);
    // The unit stops soon after the node, so its parameter is near the end it came in by: near 0
    // on the bend, near 1 on the straight edge.
    if (c.bDesdeRecta)
      EXPECT_LT(b.m_fParamArista, 0.1f);
    else
      EXPECT_GT(b.m_fParamArista, 0.9f);
    // The bend begins to turn right after the node, so the heading is compared within 30 degrees.
    EXPECT_LT(Diferencia(b.m_aAngulo, det::angle_from_degrees(c.dRumbo)), 30.0);
    mundo.bichos.pop_back();
  }
}

TEST_F(Railes, OrdersThatDoNotFitFail) {
  enum { SET_POS, GOTO, BUSCADOR };
  enum { NINGUNA, RECTA, CURVA };
  // Parameters must lie in 0 to 1. GotoRailes needs a unit already on an edge. GotoRailesBuscador
  // also needs a node at an end of that edge and a different edge that meets the same node: node 3
  // is off the straight edge, and the bend does not touch node 1.
  const struct {
    const char* szCaso;
    bool bColocado;
    int iOrden, iArista;
    float fParam;
    int iNodo;  // 1..3
  } casos[] = {
      {"no edge", false, SET_POS, NINGUNA, 0.5f, 0},
      {"a parameter past 1", false, SET_POS, RECTA, 1.5f, 0},
      {"a destination below 0", true, GOTO, NINGUNA, -0.1f, 0},
      {"going while on no edge", false, GOTO, NINGUNA, 0.5f, 0},
      {"a node off the current edge", true, BUSCADOR, CURVA, 0, 3},
      {"an edge that does not meet the node", true, BUSCADOR, CURVA, 0, 1},
      {"the current edge itself", true, BUSCADOR, RECTA, 0, 2},
      {"searching while on no edge", false, BUSCADOR, CURVA, 0, 2},
  };
  // Index 0 is null in both tables, so NINGUNA passes a null edge.
  TNodoRuta* nodos[] = {nullptr, n1, n2, n3};
  TAristaRuta* aristas[] = {nullptr, recta, curva};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.szCaso);
    CBicho b;
    MotorRailes mo;
    Crea(b, mo);
    if (c.bColocado) mo.SetPosRailes(P(recta), 0.3f, 1);
    // Read after the placing at 0.3, x = 44, so the check below measures the refused order alone.
    const TVector3 v = b.m_Pos.vPos;
    switch (c.iOrden) {
      case SET_POS: mo.SetPosRailes(P(aristas[c.iArista]), c.fParam, 1); break;
      case GOTO: mo.GotoRailes(c.fParam, 5.0f); break;
      default: mo.GotoRailesBuscador(P(nodos[c.iNodo]), P(aristas[c.iArista]), 5.0f); break;
    }
    EXPECT_EQ(mo.m_iEstado, MotorRailes::ESTADO_FALLADO);
    EXPECT_EQ(mo.GetEstadoOrden(), Motor::FALLADO);
    EXPECT_FALSE(mo.m_uFlags & Motor::FL_ACTIVO);
    mo.Run();
    EXPECT_EQ(b.m_Pos.vPos.x, v.x) << "unmoved";
    mundo.bichos.pop_back();
  }
  // A refused order opens no entry of its own: the placing before it stays fulfilled.
  CBicho b;
  MotorRailes mo;
  Crea(b, mo);
  mo.SetPosRailes(P(recta), 0.3f, 1);
  mo.GotoRailes(2.0f, 5.0f);
  EXPECT_EQ(mo.m_Historial[mo.m_iActualHistorial].eEstado, Motor::H_CUMPLIDA);
  // Placed by a position: the nearest edge, facing along it when the heading agrees.
  mo.SetPosRailesAsoc({60, 53, 0}, mapas->GetMapa(0)->GetSector2D(60, 53), det::angle_from_degrees(170));
  EXPECT_EQ(mo.m_iEstado, MotorRailes::PUNTOALCANZADO);
  EXPECT_EQ(mo.m_PosRail.pArista, recta);
  // 170 degrees is more than a quarter turn from the edge's eastward direction, so the unit is set
  // facing its first node. The point lies 3 units off the edge and is pulled onto it, from y = 53
  // to 50.
  EXPECT_EQ(mo.m_PosRail.bSentido, 0);
  EXPECT_NEAR(b.m_Pos.vPos.x, 60.0f, 1.0f);
  EXPECT_NEAR(b.m_Pos.vPos.y, 50.0f, 1e-3f);
  mo.SetPosRailesAsoc({60, 53, 0}, nullptr, 0);
  EXPECT_EQ(mo.m_iEstado, MotorRailes::ESTADO_FALLADO) << "no sector, no graph";
  // Dead, every order is ignored.
  mo.Muerete();
  mo.Run();
  EXPECT_EQ(mo.m_iEstado, MotorRailes::MUERTO) << "a standing unit ends its slide at once";
  // Had this order been taken, the unit would be at x = 92 instead of near 60.
  mo.SetPosRailes(P(recta), 0.9f, 1);
  mo.GotoRailes(0.9f, 5.0f);
  mo.Para();
  EXPECT_EQ(mo.m_iEstado, MotorRailes::MUERTO);
  EXPECT_NEAR(b.m_Pos.vPos.x, 60.0f, 1.0f);
}

TEST_F(Railes, PauseFreezesTheRunAndDeathSlidesToAStop) {
  CBicho b;
  MotorRailes mo;
  Crea(b, mo);
  mo.SetPosRailes(P(recta), 0.0f, 1);
  // The order that is paused has a next edge, so resuming must bring back the full search state
  // and not a plain run.
  mo.GotoRailesBuscador(P(n2), P(curva), 5.0f);
  mo.Run();
  mo.Pausa();
  EXPECT_EQ(mo.m_iEstado, MotorRailes::PAUSADO);
  // A paused order still counts as running; it is neither failed nor fulfilled.
  EXPECT_EQ(mo.GetEstadoOrden(), Motor::EJECUTANDO);
  const float x = b.m_Pos.vPos.x;
  for (int i = 0; i < 3; ++i) mo.Run();
  EXPECT_EQ(b.m_Pos.vPos.x, x);
  mo.ReanudaOrdenAnterior();
  EXPECT_EQ(mo.m_iEstado, MotorRailes::GOTO_RAILES_BUSCADOR);
  // The first tick after the pause covers a full step of 5, without speeding up again.
  mo.Run();
  EXPECT_NEAR(b.m_Pos.vPos.x, x + 5.0f, 0.01f);

  // Dying at speed 5: a straight slide losing 0.4 a tick.
  mo.Muerete();
  EXPECT_EQ(mo.m_iEstado, MotorRailes::MURIENDOSE);
  EXPECT_EQ(mo.GetEstadoOrden(), Motor::EJECUTANDO);
  float fAntes = b.m_Pos.vPos.x;
  int n = 0;
  while (mo.m_iEstado == MotorRailes::MURIENDOSE && n < 50) {
    mo.Run();
    ++n;
    // The speed drops before the step is taken: the first two slides are 4.6 and 4.2 units.
    EXPECT_NEAR(b.m_Pos.vPos.x - fAntes, 5.0f - 0.4f * float(n), 1e-3f);
    EXPECT_EQ(b.m_Pos.vPos.y, 50.0f);
    fAntes = b.m_Pos.vPos.x;
  }
  EXPECT_EQ(mo.m_iEstado, MotorRailes::MUERTO);
  EXPECT_GT(n, 5);
  EXPECT_TRUE(mo.m_uFlags & Motor::FL_MUERTO);
}

TEST_F(Railes, AUnitInTheWayFailsTheRun) {
  CBicho b;
  MotorRailes mo;
  Crea(b, mo);
  auto* vol = new Cilindro;
  auto* volOtro = new Cilindro;
  vol->Init(2, 3);
  volOtro->Init(2, 3);
  b.m_pVolColision = vol;
  // Both units get the same collision type, and the run fails instead of pushing through. Volumes
  // of 2 each touch when the centres are 4 apart, at x = 56: steps of 5 bring the unit to 55, and
  // the next one, to 60, is blocked.
  b.m_eTipoColision = 2;
  CBicho otro;
  otro.m_Pos = {{60, 50, 0}, mapas->GetMapa(0)->GetSector2D(60, 50)};
  otro.m_pVolColision = volOtro;
  otro.m_eTipoColision = 2;  // as heavy: not run over
  ASSERT_TRUE(w.m_lBichosChoc.m_Lista.Anade(&b));
  ASSERT_TRUE(w.m_lBichosChoc.m_Lista.Anade(&otro));
  mo.SetPosRailes(P(recta), 0.0f, 1);
  mo.GotoRailes(1.0f, 5.0f);
  Corre(mo);
  EXPECT_EQ(mo.m_iEstado, MotorRailes::ESTADO_FALLADO);
  EXPECT_EQ(mo.GetEstadoOrden(), Motor::FALLADO);
  EXPECT_EQ(mo.m_Historial[mo.m_iActualHistorial].eEstado, Motor::H_FALLADA);
  EXPECT_LT(b.m_Pos.vPos.x, 56.0f);
  // The motor holds the place of the unit in several forms: the pose, the rail position and the
  // parameter copied to the unit. After a blocked step all must agree again, or the next order
  // would start from a point the unit never reached.
  EXPECT_EQ(mo.m_Pose.vPos.x, b.m_Pos.vPos.x) << "the pose stays with the unit";
  EXPECT_NEAR(20.0f + 80.0f * mo.m_PosRail.fParam, b.m_Pos.vPos.x, 1e-3f) << "the rail position went back";
  EXPECT_EQ(b.m_fParamArista, mo.m_PosRail.fParam);
  // b and otro are locals and w outlives them, so the list must let go of them before the test
  // returns.
  w.m_lBichosChoc.m_Lista.Vacia();
}

TEST_F(Railes, DebugPanelFollowsTheBase) {
  CBicho b;
  MotorRailes mo;
  Crea(b, mo);
  mo.SetPosRailes(P(recta), 0.0f, 1);
  mo.GotoRailes(1.0f, 5.0f);
  // One tick is needed for the panel to show a speed; on the straight edge the turn rate stays 0.
  mo.Run();
  DebugTraceList l;
  l.Init();
  ASSERT_TRUE(mo.DebugInfo(&l));
  ASSERT_EQ(l.GetNumEntradas(), 2);
  EXPECT_STREQ(l.GetTitulo(1), "MOTOR: Railes ");
  EXPECT_EQ(std::string(l.GetBody(1)).rfind("Estado: STIN_GOTO_RAILES\nVel: 5.00 (5.00, 0.00)\nVelAng: 0.00\n", 0), 0u)
      << l.GetBody(1);
  EXPECT_STREQ(MotorRailes::NombreEstado(8), "DESCONOCIDO");
}

TEST_F(Railes, SavedAtTickNRunsOnLikeTheUninterruptedUnit) {
  ScopedMundoGrabacarga publica_graba(mundo);
  CBicho a, b;
  MotorRailes ma, mb;
  Crea(a, ma);
  Crea(b, mb);
  for (MotorRailes* m : {&ma, &mb}) {
    // From 0.5, x = 60, node 2 is 40 units away, 10 ticks at 4. The save after 3 ticks falls on
    // the first edge, and the 12 ticks that follow carry the reloaded unit over the node, so the
    // reloaded next edge is really used.
    m->SetPosRailes(P(recta), 0.5f, 1);
    m->GotoRailesBuscador(P(n2), P(curva), 4.0f);
  }
  const int kN = 3, kM = 12;
  for (int i = 0; i < kN + kM; ++i) ma.Run();
  for (int i = 0; i < kN; ++i) mb.Run();
  ASSERT_EQ(mb.m_iEstado, MotorRailes::GOTO_RAILES_BUSCADOR);
  StreamMemoria s;
  ASSERT_EQ(mb.grabacarga(true, &s), 0);
  CBicho c;
  mundo.AnadeDobleParaCarga(c, b);
  MotorRailes mc;
  ASSERT_EQ(mc.grabacarga(false, &s), 0);
  EXPECT_EQ(s.DameRestantes(), 0u);
  EXPECT_EQ(mc.m_PosRail.pArista, recta);
  EXPECT_EQ(mc.m_pAristaSig, curva) << "the next edge found again by id";
  StreamMemoria otra;
  // Saved again before mc runs, since a tick would change the record.
  ASSERT_EQ(mc.grabacarga(true, &otra), 0);
  EXPECT_EQ(otra.datos, s.datos) << "saved again byte for byte";
  for (int i = 0; i < kM; ++i) mc.Run();
  EXPECT_EQ(mc.m_iEstado, MotorRailes::PUNTOALCANZADO);
  EXPECT_EQ(mc.m_PosRail.pArista, curva);
  StreamMemoria fa, fc;
  // The units were given different tokens; with the same one the two sums can match.
  std::strcpy(a.m_szToken, c.m_szToken);
  ma.grabacarga(true, &fa);
  mc.grabacarga(true, &fc);
  EXPECT_EQ(prueba::SumaMotor(fa.datos, a), prueba::SumaMotor(fc.datos, c));

  const std::string kTag = "LIAR";
  // The part written by the base comes first, so the opening tag is searched for and the nearby
  // offsets count from it. The next edge and the closing tag count back from the end.
  const size_t t = std::string(s.datos.begin(), s.datos.end()).find(kTag);
  ASSERT_NE(t, std::string::npos);
  const size_t kFin = s.datos.size();
  // The state rows pass both numbers to the log: 2 is the state saved in the middle of the search,
  // next to the pending -1. Edge 99 is looked up in graph 0, while scenario 3 has no graph at all.
  const struct {
    const char* szCaso;
    size_t iPos;
    int32_t iValor;
    const char* szLog;
  } malos[] = {
      {"wrong opening tag", t, 0x58494C4C, "en lugar de LIAR"},
      {"state 9", t + 4, 9, "estados 9"},
      {"pending state -1", t + 8, -1, "estados 2/-1"},
      {"an edge the graphs do not have", t + 16, 99, "arista 99 del escenario 0"},
      {"an edge of a scenario without graph", t + 20, 3, "escenario 3"},
      {"a next edge the graph does not have", kFin - 26, 77, "arista siguiente 77"},
      {"wrong closing tag", kFin - 4, 0x58494C4C, "en lugar de LIAR"},
  };
  for (const auto& m : malos) {
    SCOPED_TRACE(m.szCaso);
    StreamMemoria r;
    r.datos = s.datos;
    // One 4-byte value changes in a fresh copy, so the length stays right and the refusal comes
    // from that value.
    std::memcpy(&r.datos[m.iPos], &m.iValor, 4);
    MotorRailes mal;
    prueba::CapturaLog log;
    EXPECT_EQ(mal.grabacarga(false, &r), 1);
    EXPECT_TRUE(log.contains(m.szLog)) << log.text;
    EXPECT_FALSE(mal.m_bInicializado);
  }
  StreamMemoria corta;
  // A missing last byte cuts the closing tag, which is enough to refuse the whole record.
  corta.datos.assign(s.datos.begin(), s.datos.end() - 1);
  MotorRailes mal;
  EXPECT_EQ(mal.grabacarga(false, &corta), 1);
  EXPECT_FALSE(mal.m_bInicializado);
}

}  // namespace

}  // namespace VELTA_UNICO
