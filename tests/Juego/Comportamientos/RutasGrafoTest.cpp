// The route-graph route set: routes read from a RUTAS list over a straight line of three edges, a
// rail unit driven along them edge by edge, the notices its behaviour receives, braking, driving to
// a point, and the saved record.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../Navegacion/RutasPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "Juego/Comportamientos/RutasGrafo.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Navegacion/PathToolRutas.h"
#include "Juego/Navegacion/RailPathFinder.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// The notices a driven unit's behaviour receives.
class AvisosPiloto final : public CComportamiento {
 public:
  // Belongs to the fixture, which reads it after each step. While it is null the notices are
  // dropped.
  std::vector<int32_t>* pAvisos = nullptr;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    // The parameter is the address of the notice, not the notice itself, so the value is copied
    // out during the call. Other messages are ignored.
    if (iMensaje == MSG_PILOTO_INFORMA && iParam && pAvisos) pAvisos->push_back(*reinterpret_cast<const int32_t*>(iParam));
  }
};

// The tests use these routes by index, 0 to 4, as well as by name, so a new one belongs at the
// end. .T is the fraction along an edge: each edge is 200 long, so T 0.5 on edge 3, which starts
// at x 500, is x 600. The routes over VIA begin at T 0.1 of edge 1, where SetUp puts the train.
constexpr const char* kRutas =
    "( [ .NOMBRE IDA .ESCENARIO VIA .ES_SENTIDO_INICIAL_DEFECTO 1"
    "    .NODOS_RECORRIDO ( [ .ID_ARISTA 1 .T 0.1 ] [ .ID_ARISTA 1 .T 1 ] [ .ID_ARISTA 2 .T 1 ] [ .ID_ARISTA 3 .T 0.5 ] ) ]"
    "  [ .NOMBRE CORTA .ESCENARIO VIA .NODOS_RECORRIDO ( [ .ID_ARISTA 1 .T 0.1 ] [ .ID_ARISTA 1 .T 0.6 ] ) ]"
    "  [ .NOMBRE SOLA .ESCENARIO VIA .NODOS_RECORRIDO ( [ .ID_ARISTA 1 .T 0.1 ] ) ]"
    "  [ .NOMBRE LEJOS .ESCENARIO NINGUNO .NODOS_RECORRIDO ( [ .ID_ARISTA 1 .T 0 ] [ .ID_ARISTA 1 .T 1 ] ) ]"
    "  [ .NOMBRE MALA .ESCENARIO VIA .NODOS_RECORRIDO ( [ .ID_ARISTA 1 .T 0.1 ] [ .ID_ARISTA 77 .T 1 ] ) ] )";

struct RutasGrafoPrueba : prueba::MundoRutas {
  CBicho tren;
  std::vector<int32_t> avisos;
  RutasGrafo rutas;

  void SetUp() override {
    Prepara(".NODOS ( [ .ID 1 .POS ( 100 100 0 ) ] [ .ID 2 .POS ( 300 100 0 ) ] [ .ID 3 .POS ( 500 100 0 ) ]"
            "         [ .ID 4 .POS ( 700 100 0 ) ] )"
            ".ARISTAS ( [ .TIPO NORMAL .ID 1 .NODO0 1 .NODO1 2 .R1 ( 200 0 ) .R4 ( 200 0 ) ]"
            "           [ .TIPO NORMAL .ID 2 .NODO0 2 .NODO1 3 .R1 ( 200 0 ) .R4 ( 200 0 ) ]"
            "           [ .TIPO NORMAL .ID 3 .NODO0 3 .NODO1 4 .R1 ( 200 0 ) .R4 ( 200 0 ) ] )");
    // Both pools must exist before the route set is read, because Init takes a path tool from one
    // of them.
    ASSERT_EQ(RailPathFinder::Reserva(RailPathFinder::CAPACIDAD_POOL), 0);
    ASSERT_EQ(PathToolRutas::ReservaPool(PathToolRutas::CAPACIDAD_POOL), 0);
    CreaTren(tren, 1, 0.1f, 1);
    auto* pAvisos = new AvisosPiloto;
    // The unit's behaviour writes into the fixture's list, so a test can clear the list between
    // two drives without touching the behaviour.
    pAvisos->pAvisos = &avisos;
    tren.m_pComportamiento = pAvisos;
    auto n = prueba::MsbRutas(kRutas);
    ASSERT_TRUE(n);
    // The unknown edge of MALA is only found out when driving.
    ASSERT_EQ(rutas.Init(n.get()), 0);
    ASSERT_EQ(rutas.Liga(&tren), 0);
  }
  void TearDown() override {
    // The set gives its path tool back first; freeing the pool before that would leave it holding
    // a tool that no longer exists.
    rutas.Libera();
    PathToolRutas::LiberaPool();
    RailPathFinder::Libera();
    prueba::MundoRutas::TearDown();
  }
  // Motor and route set, tick by tick, until the route set neither follows nor drives to a point.
  int Corre(RutasGrafo& r, int nMax = 2000) {
    int n = 0;
    // The motor runs before the route set, so the set sees the position reached in the same tick.
    // The limit keeps a drive that never ends from hanging the test; it then shows as a result of
    // nMax.
    for (; n < nMax && (r.m_bSiguiendo || r.m_bYendoAPunto); ++n) {
      tren.m_pMotor->Run();
      r.Run();
    }
    return n;
  }
};

TEST_F(RutasGrafoPrueba, RoutesAreReadWithTheirNodesAndAnUnknownScenarioLeavesNone) {
  ASSERT_EQ(rutas.GetNumRutas(), 5);
  EXPECT_STREQ(rutas.m_Rutas[0].szNombre, "IDA");
  EXPECT_EQ(rutas.m_Rutas[0].iEscenario, 0);
  EXPECT_EQ(rutas.GetSentidoInicial(0), 1);
  EXPECT_EQ(rutas.GetSentidoInicial(1), 0);
  ASSERT_NE(rutas.GetNodo(0, 3), nullptr);
  EXPECT_EQ(rutas.GetNodo(0, 3)->iIdArista, 3);
  EXPECT_FLOAT_EQ(rutas.GetNodo(0, 3)->fT, 0.5f);
  EXPECT_EQ(rutas.GetNodo(0, 4), nullptr);
  // LEJOS names a scenario that does not exist. It keeps its place, so the indices of the routes
  // after it do not shift, but it has no scenario and no nodes.
  EXPECT_EQ(rutas.m_Rutas[3].iEscenario, -1);
  EXPECT_TRUE(rutas.m_Rutas[3].nodos.empty());
  EXPECT_EQ(rutas.SeleccionaRuta("CORTA"), 0);
  EXPECT_EQ(rutas.m_iRuta, 1);
  EXPECT_EQ(rutas.SeleccionaRuta("corta"), 1) << "names compare exactly";
  // The valid indices are 0 to 4, so 5 is the first one refused.
  EXPECT_EQ(rutas.SeleccionaRuta(5), 1);

  RutasGrafo sinNodos;
  auto n = prueba::MsbRutas("( [ .NOMBRE X .ESCENARIO VIA ] )");
  test_support::LogCapture log;
  EXPECT_EQ(sinNodos.Init(n.get()), 1) << "a route of a known scenario needs NODOS_RECORRIDO";
  EXPECT_EQ(sinNodos.m_bInicializado, 0);
  EXPECT_EQ(sinNodos.GetPathTool(), nullptr) << "the tool went back to the pool";
  // The one tool still counted is that of the fixture's own set.
  EXPECT_EQ(PathToolRutas::Cuenta(), 1);
}

TEST_F(RutasGrafoPrueba, OnlyRoutesOfTwoOrMoreNodesStartAndARouteOfTwoEndsAfterOneEdge) {
  // Three ways to be refused: one node only, nodes dropped with the unknown scenario, and no such
  // name. None of them sends a notice, so the unit never hears of a start that did not happen.
  EXPECT_EQ(rutas.SigueRuta("SOLA"), 1);
  EXPECT_EQ(rutas.SigueRuta("LEJOS"), 1);
  EXPECT_EQ(rutas.SigueRuta("NADIE"), 1);
  EXPECT_TRUE(avisos.empty());
  ASSERT_EQ(rutas.SigueRuta("CORTA"), 0);
  // Two nodes make a single stretch, so the first edge is also the last.
  EXPECT_EQ(rutas.m_bUltimaArista, 1) << "on its last edge from the start";
  EXPECT_EQ(avisos, std::vector<int32_t>{RutasGrafo::AV_EMPIEZA});
  Corre(rutas);
  EXPECT_EQ(avisos, (std::vector<int32_t>{RutasGrafo::AV_EMPIEZA, RutasGrafo::AV_TERMINA}));
  const auto& m = static_cast<MotorRailes&>(*tren.m_pMotor);
  EXPECT_EQ(m.m_PosRail.pArista, Arista(1));
  EXPECT_NEAR(m.m_PosRail.fParam, 0.6f, 1e-4f);
}

TEST_F(RutasGrafoPrueba, ARouteIsDrivenEdgeByEdgeAndAnUnknownEdgeEndsIt) {
  ASSERT_EQ(rutas.SigueRuta(0), 0);
  Corre(rutas);
  const auto& m = static_cast<MotorRailes&>(*tren.m_pMotor);
  EXPECT_EQ(m.m_PosRail.pArista, Arista(3));
  EXPECT_NEAR(m.m_PosRail.fParam, 0.5f, 1e-4f);
  EXPECT_NEAR(tren.m_Pos.vPos.x, 600.0f, 2.0f);
  EXPECT_EQ(avisos, (std::vector<int32_t>{0, 3}));
  // The index of the next node stands one past the last: IDA has nodes 0 to 3, so it ends at 4.
  EXPECT_EQ(rutas.m_iSigArista, 4);

  avisos.clear();
  // Starting succeeds because the second node, on edge 77, is not looked up yet. The first tick
  // finds it missing and ends the route with the same notice as an arrival, so the unit cannot
  // tell the two apart.
  ASSERT_EQ(rutas.SigueRuta("MALA"), 0);
  EXPECT_EQ(Corre(rutas), 1) << "the tool fails at once";
  EXPECT_EQ(avisos, (std::vector<int32_t>{0, 3}));
}

TEST_F(RutasGrafoPrueba, WhileBrakedNothingRunsAndAFinishedEdgeIsSeenAfterResuming) {
  ASSERT_EQ(rutas.SigueRuta("CORTA"), 0);
  for (int i = 0; i < 5; ++i) tren.m_pMotor->Run(), rutas.Run();
  // Braking and resuming are each called twice, yet the list below holds one 4 and one 5: a
  // repeated call sends no second notice.
  rutas.Frena();
  rutas.Frena();
  const TVector3 v = tren.m_Pos.vPos;
  for (int i = 0; i < 300; ++i) tren.m_pMotor->Run(), rutas.Run();
  EXPECT_EQ(tren.m_Pos.vPos.x, v.x) << "the tool paused the unit";
  EXPECT_EQ(rutas.m_bSiguiendo, 1);
  rutas.Reanuda();
  rutas.Reanuda();
  EXPECT_EQ(avisos, (std::vector<int32_t>{0, 4, 5}));
  Corre(rutas);
  EXPECT_EQ(avisos.back(), 3);
  rutas.Para();
  EXPECT_EQ(avisos.back(), 3) << "stopping tells the unit";
}

TEST_F(RutasGrafoPrueba, DrivingToAPointStopsTheRouteAndEndsWhereTheGraphIsNearest) {
  ASSERT_EQ(rutas.SigueRuta(0), 0);
  // The point and its sector are both required; with either one missing the call is refused.
  EXPECT_EQ(rutas.VeAPos(nullptr, Sector(450, 110)), 1);
  const TVector3 p = {450, 110, 0};
  EXPECT_EQ(rutas.VeAPos(&p, nullptr), 1);
  ASSERT_EQ(rutas.VeAPos(&p, Sector(450, 110)), 0);
  EXPECT_EQ(rutas.m_bSiguiendo, 0);
  EXPECT_EQ(rutas.m_bYendoAPunto, 1);
  Corre(rutas);
  // The point lies 10 off the line, and the nearest place on it is x 450, three quarters along
  // edge 2.
  EXPECT_NEAR(tren.m_Pos.vPos.x, 450.0f, 2.0f);
  // The first pair is the route's start and its stop by VeAPos; the second is the drive to the
  // point and its arrival.
  EXPECT_EQ(avisos, (std::vector<int32_t>{0, 3, 0, 3}));
}

TEST_F(RutasGrafoPrueba, TheSavedRecordRoundTripsMidRouteAndRefusesWhatDoesNotFit) {
  ASSERT_EQ(rutas.SigueRuta(0), 0);
  for (int i = 0; i < 50; ++i) tren.m_pMotor->Run(), rutas.Run();
  // Braked before saving, so that the record must carry the brake as well as a route half driven.
  rutas.Frena();
  StreamMemoria s;
  ASSERT_EQ(rutas.grabacarga(true, &s), 0);
  RutasGrafo cargada;
  ASSERT_EQ(cargada.grabacarga(false, &s), 0);
  EXPECT_EQ(cargada.GetBicho(), &tren);
  EXPECT_EQ(cargada.GetNumRutas(), 5);
  EXPECT_EQ(cargada.m_bFrenado, 1);
  StreamMemoria s2;
  ASSERT_EQ(cargada.grabacarga(true, &s2), 0);
  EXPECT_EQ(s2.datos, s.datos) << "byte for byte";
  // The loaded tool took the slot of the saved one: the original's must go first.
  rutas.Libera();
  // The brake was loaded too, and without this call the train would stay where it is until Corre
  // gave up.
  cargada.Reanuda();
  Corre(cargada);
  EXPECT_EQ(static_cast<MotorRailes&>(*tren.m_pMotor).m_PosRail.pArista, Arista(3));

  // Every cut of the record fails cleanly; huge counts are refused before anything is made.
  for (size_t n = 1; n < s.datos.size(); n += 7) {
    StreamMemoria e;
    e.datos.assign(s.datos.begin(), s.datos.begin() + std::ptrdiff_t(n));
    RutasGrafo r;
    test_support::LogCapture log;
    EXPECT_EQ(r.grabacarga(false, &e), 1) << n;
    EXPECT_EQ(r.m_bInicializado, 0);
    EXPECT_EQ(r.GetNumRutas(), 0);
  }
  {
    // A set of one empty route, read from its end: the count, the presence word, the route (name,
    // scenario, direction, node count, presence word) and the follower's block.
    RutasGrafo vacia;
    // Marked as read by hand, with one default route, so that the record's tail has a size that
    // can be worked out.
    vacia.m_bInicializado = 1;
    vacia.m_Rutas.resize(1);
    StreamMemoria v;
    ASSERT_EQ(vacia.grabacarga(true, &v), 0);
    // Counted back from the end: 16 for the follower's block, 45 for the route and two words of 4,
    // 69 bytes in all.
    const size_t iCuenta = v.datos.size() - 16 - (32 + 4 + 1 + 4 + 4) - 4 - 4;
    ASSERT_EQ(v.datos[iCuenta], 1);
    // Sets the high byte of the little-endian count, turning 1 into 0x7F000001, over two thousand
    // million routes.
    v.datos[iCuenta + 3] = 0x7F;
    test_support::LogCapture log;
    RutasGrafo r;
    EXPECT_EQ(r.grabacarga(false, &v), 1);
    EXPECT_TRUE(log.contains("rutas no caben")) << log.text;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
