// Rail routes over a graph of one scenario: a loop of four smooth edges (A 1-2, B 2-3, C 3-4,
// D 4-1), two spurs from node 2 that leave edge A's end at 19 and 21 degrees, a manoeuvre pair
// hanging from node 2 and an edge of its own far away. The rail path finder's steps and goals, the
// route path's nodes and saved record, and the route path tool with its pool, driving a rail unit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "Juego/Navegacion/CaminoRutas.h"
#include "Juego/Navegacion/CurvaArista.h"
#include "Juego/Navegacion/PathToolRutas.h"
#include "Juego/Navegacion/RailPathFinder.h"
#include "RutasPrueba.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// Runs the rail path finder, the route it fills and the route path tool over one small graph,
// shaped so that a rule has an edge that meets it and another that breaks it. The fixture reads
// the graph and reserves the finder's and the tools' pools, which are shared static state, so it
// also empties and frees them after each test. Searches come back as lists of edge ids that are
// compared directly. The tool tests put a unit on an edge, ask for a destination and step motor
// and tool in turn until the route ends. Saved records must reproduce their bytes, and damaged
// ones must be refused.
std::string Tangente(double fGrados) {
  char sz[64];
  std::snprintf(sz, sizeof sz, "( %.4f %.4f )", 200 * std::cos(fGrados * M_PI / 180), 200 * std::sin(fGrados * M_PI / 180));
  return sz;
}

// Round the loop each edge ends with the tangent the next one starts with: edge 1 reaches node 2
// with (200, 0) and edge 2 leaves it with (200, 0). The spurs' far nodes lie where their tangents
// point: 19 degrees gives (189.1, 65.1), and node 5 is at 300 + 189, 100 + 65. Edge 8 leaves node
// 2 with (0, -80), square to edge 1.
std::string GrafoPrueba() {
  return ".NODOS ( [ .ID 1 .POS ( 100 100 0 ) ] [ .ID 2 .POS ( 300 100 0 ) ] [ .ID 3 .POS ( 300 300 0 ) ]"
         "         [ .ID 4 .POS ( 100 300 0 ) ] [ .ID 5 .POS ( 489 165 0 ) ] [ .ID 6 .POS ( 487 172 0 ) ]"
         "         [ .ID 7 .POS ( 800 800 0 ) ] [ .ID 8 .POS ( 900 800 0 ) ] [ .ID 9 .POS ( 300 20 0 ) ]"
         "         [ .ID 10 .POS ( 400 20 0 ) ] )"
         ".ARISTAS ( [ .TIPO NORMAL .ID 1 .NODO0 1 .NODO1 2 .R1 ( 200 0 ) .R4 ( 200 0 ) ]"
         "           [ .TIPO NORMAL .ID 2 .NODO0 2 .NODO1 3 .R1 ( 200 0 ) .R4 ( -200 0 ) ]"
         "           [ .TIPO NORMAL .ID 3 .NODO0 3 .NODO1 4 .R1 ( -200 0 ) .R4 ( -200 0 ) ]"
         "           [ .TIPO NORMAL .ID 4 .NODO0 4 .NODO1 1 .R1 ( -200 0 ) .R4 ( 200 0 ) ]"
         "           [ .TIPO NORMAL .ID 5 .NODO0 2 .NODO1 5 .R1 " + Tangente(19) + " .R4 " + Tangente(19) + " ]"
         "           [ .TIPO NORMAL .ID 6 .NODO0 2 .NODO1 6 .R1 " + Tangente(21) + " .R4 " + Tangente(21) + " ]"
         "           [ .TIPO NORMAL .ID 7 .NODO0 7 .NODO1 8 .R1 ( 100 0 ) .R4 ( 100 0 ) ]"
         "           [ .TIPO NORMAL .ID 8 .MANIOBRAS 1 .NODO0 2 .NODO1 9 .R1 ( 0 -80 ) .R4 ( 100 0 ) ]"
         "           [ .TIPO NORMAL .ID 9 .MANIOBRAS 1 .NODO0 9 .NODO1 10 .R1 ( 100 0 ) .R4 ( 100 0 ) ] )";
}

struct RutasRail : prueba::MundoRutas {
  void SetUp() override {
    Prepara(GrafoPrueba());
    ASSERT_EQ(RailPathFinder::Reserva(RailPathFinder::CAPACIDAD_POOL), 0);
    ASSERT_EQ(PathToolRutas::ReservaPool(PathToolRutas::CAPACIDAD_POOL), 0);
  }
  // The tools go before their pool, and both pools before the graphs are unhooked from the world.
  void TearDown() override {
    // Destroying a tool moves the last one into its slot, so taking slot 0 until the count is 0
    // reaches them all.
    while (PathToolRutas::Cuenta() > 0) {
      PathToolRutas* t = PathToolRutas::Get(0);
      PathToolRutas::Destruye(&t);
    }
    PathToolRutas::LiberaPool();
    RailPathFinder::Libera();
    prueba::MundoRutas::TearDown();
  }
  // A search from a point of an edge to a point of an edge; the route's edge ids, or {-1} when
  // none was found.
  std::vector<int32_t> Busca(int32_t iInicio, float s0, uint8_t bSentido, int32_t iDestino, float s1, int32_t iFlags = 0,
                             CaminoRutas* pCamino = nullptr) {
    CaminoRutas c;
    // A caller that passes its own route can look at the nodes and parameters afterwards, not just
    // the edge ids.
    CaminoRutas& r = pCamino ? *pCamino : c;
    TVector3 p0, p1;
    CSector *s0Sector = nullptr, *s1Sector = nullptr;
    // Position and sector are worked out from the edge and the parameter, so the finder gets three
    // descriptions of the same point that agree.
    PuntoEnArista(Arista(iInicio), s0, 1, &p0, &s0Sector, nullptr);
    PuntoEnArista(Arista(iDestino), s1, 1, &p1, &s1Sector, nullptr);
    if (RailPathFinder::BuscaCamino(Arista(iInicio), s0, bSentido, p0, s0Sector, Arista(iDestino), s1, p1, s1Sector, &r,
                                    iFlags) != 0)
      return {-1};
    return r.m_Aristas;
  }
  std::vector<int32_t> Nodos(const CaminoRutas& c) {
    std::vector<int32_t> v;
    for (const TNodoRuta* n : c.m_Nodos) v.push_back(n ? n->iId : -1);
    return v;
  }
};

TEST_F(RutasRail, TheFinderTakesOnlySmoothStepsAndNeverGoesBackThroughTheNodeBehind) {
  // Direction 1 runs from NODO0 to NODO1, towards growing parameters. From 0.8 on edge 1 the point
  // 0.2 is behind, so the route goes through edges 2, 3 and 4 and enters edge 1 again. With flag
  // bit 0 the goal edge is accepted at once. The largest angle for a smooth step lies between 19
  // and 21 degrees, which only the spurs' tangents tell apart.
  const struct {
    const char* szCaso;
    int32_t iInicio;
    float s0;
    uint8_t bSentido;
    int32_t iDestino;
    float s1;
    int32_t iFlags;
    std::vector<int32_t> ruta;
  } casos[] = {
      {"the goal ahead on the start edge: one edge", 1, 0.2f, 1, 1, 0.8f, 0, {1}},
      {"the goal ahead, moving backwards", 1, 0.8f, 0, 1, 0.2f, 0, {1}},
      {"the goal behind: round the loop and back onto the start edge", 1, 0.8f, 1, 1, 0.2f, 0, {1, 2, 3, 4, 1}},
      {"the goal behind with flag bit 0: at once", 1, 0.8f, 1, 1, 0.2f, 1, {1}},
      {"a spur leaving at 19 degrees is joined", 1, 0.5f, 1, 5, 0.5f, 0, {1, 5}},
      {"a spur leaving at 21 degrees is not", 1, 0.5f, 1, 6, 0.5f, 0, {-1}},
      {"a turn back at the node ahead is not", 4, 0.5f, 1, 4, 0.2f, 0, {4, 1, 2, 3, 4}},
      {"an edge of its own is out of reach", 1, 0.5f, 1, 7, 0.5f, 0, {-1}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.szCaso);
    EXPECT_EQ(Busca(c.iInicio, c.s0, c.bSentido, c.iDestino, c.s1, c.iFlags), c.ruta);
  }
}

TEST_F(RutasRail, AFoundRouteListsTheNodeWhereEachEdgeIsEnteredAndFailuresAreLogged) {
  CaminoRutas c;
  ASSERT_EQ(Busca(1, 0.8f, 1, 1, 0.2f, 0, &c), (std::vector<int32_t>{1, 2, 3, 4, 1}));
  // Five edges give six nodes. The first is node 1, behind the start, and the last is node 2, the
  // end of the final edge in the direction of travel, although the route stops at 0.2 before
  // reaching it.
  EXPECT_EQ(Nodos(c), (std::vector<int32_t>{1, 2, 3, 4, 1, 2}));
  EXPECT_EQ(c.m_iEscenario, 0);
  EXPECT_FLOAT_EQ(c.m_fParamInicio, 0.8f);
  EXPECT_FLOAT_EQ(c.m_fParamDestino, 0.2f);
  // The same route object is used again, so a search has to replace the earlier edges and nodes,
  // not add to them.
  ASSERT_EQ(Busca(1, 0.2f, 1, 1, 0.8f, 0, &c), std::vector<int32_t>{1});
  EXPECT_EQ(Nodos(c), (std::vector<int32_t>{1, 2}));
  test_support::LogCapture log;
  EXPECT_EQ(Busca(1, 0.5f, 1, 6, 0.5f), std::vector<int32_t>{-1});
  EXPECT_EQ(Busca(1, 0.5f, 1, 7, 0.5f), std::vector<int32_t>{-1});
  EXPECT_TRUE(log.contains(">No se ha encontrado camino desde la arista <1> hasta la arista <6>\n")) << log.text;
  EXPECT_TRUE(log.contains(">No se ha encontrado camino desde la arista <1> hasta la arista <7>\n")) << log.text;
  TVector3 p{0, 0, 0};
  EXPECT_EQ(RailPathFinder::BuscaCamino(nullptr, 0, 1, p, nullptr, Arista(1), 0, p, nullptr, &c, 0), 1);
  EXPECT_EQ(RailPathFinder::BuscaCamino(Arista(1), 0, 1, p, nullptr, Arista(1), 0, p, nullptr, nullptr, 0), 1);
}

TEST_F(RutasRail, SwitchedOffEdgesAndAFullPoolStopTheSearch) {
  Grafo().DeshabilitaArista(3);
  EXPECT_EQ(Busca(1, 0.8f, 1, 1, 0.2f), std::vector<int32_t>{-1}) << "the loop is cut";
  // Index 2 holds edge 3, as the ids start at 1. The flag is set directly so that the loop is
  // whole again for the pool checks.
  Grafo().m_Aristas[2].bHabilitada = 1;
  // Reserving again replaces the fixture's pool. Three search nodes cannot cover the five edges of
  // the loop, but they are enough for the route over edges 1 and 5.
  ASSERT_EQ(RailPathFinder::Reserva(3), 0);
  EXPECT_EQ(Busca(1, 0.8f, 1, 1, 0.2f), std::vector<int32_t>{-1}) << "the nodes past the pool are dropped";
  EXPECT_EQ(Busca(1, 0.5f, 1, 5, 0.5f), (std::vector<int32_t>{1, 5}));
  // TearDown calls Libera once more, so freeing a pool that is already gone has to be harmless.
  RailPathFinder::Libera();
  EXPECT_EQ(Busca(1, 0.2f, 1, 1, 0.8f), std::vector<int32_t>{-1}) << "no pool, no search";
}

TEST_F(RutasRail, ARouteLeavesItsManoeuvreGroupAtItsFirstPlainOrForeignEdge) {
  EXPECT_EQ(Arista(8)->iComponente, 0);
  EXPECT_EQ(Arista(9)->iComponente, 0) << "node 9 carries only manoeuvre edges";
  // The group in question is that of the first edge. 9, 8, 1 starts in group 0 and leaves it at
  // plain edge 1, while 1, 8 starts on a plain edge and has no group to leave. Id 77 is not in the
  // graph and is skipped, so it does not count as leaving.
  const struct {
    std::vector<int32_t> aristas;
    bool bSale;
  } casos[] = {{{8, 9}, false}, {{9, 8, 1}, true}, {{1, 8}, false}, {{8, 77, 9}, false}, {{8}, false}};
  for (const auto& c : casos) {
    CaminoRutas r;
    r.Reset();
    // The route holds edges only as ids, which are looked up in the graph of this scenario.
    r.m_iEscenario = 0;
    r.m_Aristas = c.aristas;
    EXPECT_EQ(r.SaleDeComponente(), c.bSale) << ::testing::PrintToString(c.aristas);
  }
}

// ---- Saved records ----

std::vector<uint8_t> U32s(std::initializer_list<uint32_t> v) {
  std::vector<uint8_t> d;
  // Low byte first, so 99 becomes 99, 0, 0, 0.
  for (uint32_t u : v)
    for (int i = 0; i < 4; ++i) d.push_back(uint8_t(u >> (8 * i)));
  return d;
}

// A route path's record: nodes as (id, graph) pairs, edge ids, then scenario 0 and zeros.
std::vector<uint8_t> Registro(int32_t nNodos, const std::vector<uint32_t>& refs, int32_t nAristas,
                              const std::vector<uint32_t>& ids) {
  std::vector<uint8_t> d = {1};
  auto mete = [&d](const std::vector<uint8_t>& v) { d.insert(d.end(), v.begin(), v.end()); };
  // The count comes from the caller and the presence word from the list, so a record can announce
  // nodes it does not carry.
  mete(U32s({uint32_t(nNodos), 0, refs.empty() ? 0u : 1u}));
  for (uint32_t u : refs) mete(U32s({u}));
  mete(U32s({uint32_t(nAristas), ids.empty() ? 0u : 1u}));
  for (uint32_t u : ids) mete(U32s({u}));
  mete(std::vector<uint8_t>(36, 0));
  return d;
}

TEST_F(RutasRail, TheRoutePathRecordRoundTripsAndRefusesWhatDoesNotFit) {
  CaminoRutas c;
  ASSERT_EQ(Busca(1, 0.8f, 1, 1, 0.2f, 0, &c), (std::vector<int32_t>{1, 2, 3, 4, 1}));
  StreamMemoria s;
  ASSERT_EQ(c.grabacarga(true, &s), 0);
  // For 6 nodes and 5 edges this is 1 + 12 + 48 + 8 + 20 + 36 = 125 bytes.
  EXPECT_EQ(s.datos.size(), 1 + 12 + 6 * 8 + 8 + 5 * 4 + 36u);
  CaminoRutas r;
  ASSERT_EQ(r.grabacarga(false, &s), 0);
  // The nodes are compared as pointers, so the loaded ids must resolve to the very nodes of the
  // world's graph.
  EXPECT_EQ(r.m_Nodos, c.m_Nodos);
  EXPECT_EQ(r.m_Aristas, c.m_Aristas);
  StreamMemoria s2;
  ASSERT_EQ(r.grabacarga(true, &s2), 0);
  EXPECT_EQ(s2.datos, s.datos) << "byte for byte";
  CaminoRutas vacio;
  vacio.Reset();
  StreamMemoria s3;
  ASSERT_EQ(vacio.grabacarga(true, &s3), 0);
  // r still holds the five-edge route, so loading an empty one has to clear it.
  ASSERT_EQ(r.grabacarga(false, &s3), 0) << "an empty route";
  EXPECT_EQ(r.NumNodos(), 0u);

  // A node is an id and a graph index, so 2, 5 asks for node 2 of a sixth graph. The node count
  // must be the edge count plus one, and 3 nodes for 1 edge fail although each of them exists.
  const struct {
    const char* szCaso;
    std::vector<uint8_t> datos;
    const char* szLog;
  } malos[] = {
      {"a node count past the bytes left", Registro(0x7FFFFFFF, {1, 0}, 1, {1}), "2147483647 nodos"},
      {"a negative edge count", Registro(2, {1, 0, 2, 0}, -3, {}), "-3 aristas"},
      {"nodes that are not the edges and one", Registro(3, {1, 0, 2, 0, 3, 0}, 1, {1}), "3 nodos para 1 aristas"},
      {"a node the graphs do not have", Registro(2, {1, 0, 99, 0}, 1, {1}), "el nodo 1 no esta"},
      {"a node of a graph that is not there", Registro(2, {1, 0, 2, 5}, 1, {1}), "el nodo 1 no esta"},
      {"an edge the graph does not have", Registro(2, {1, 0, 2, 0}, 1, {55}), "la arista 55 del escenario 0"},
      {"nodes without their presence word", Registro(2, {}, 1, {1}), "2 nodos"},
  };
  for (const auto& m : malos) {
    SCOPED_TRACE(m.szCaso);
    StreamMemoria t;
    t.datos = m.datos;
    test_support::LogCapture log;
    EXPECT_EQ(r.grabacarga(false, &t), 1);
    EXPECT_TRUE(log.contains(m.szLog)) << log.text;
    EXPECT_EQ(r.m_bInicializado, 0);
  }
  // The cuts fall at 1, 8, 15 and so on up to 120. Seven is not a multiple of the field sizes, so
  // they land inside fields as well as between them.
  for (size_t n = 1; n < s.datos.size(); n += 7) {
    StreamMemoria t;
    t.datos.assign(s.datos.begin(), s.datos.begin() + long(n));
    EXPECT_EQ(r.grabacarga(false, &t), 1) << "cut at " << n;
  }
}

// ---- The route path tool ----

// Runs the unit's motor and the tool until the tool stops executing; the ticks taken.
int Corre(CBicho& b, PathToolRutas& t, int nMax = 600) {
  int n = 0;
  // The motor moves first, so the tool sees where the unit is in the same tick. The limit ends the
  // loop if a route never finishes, and lets a test stop halfway along one.
  for (; n < nMax && t.GetEstado() == AlimentadorRuta::EJECUTANDO; ++n) {
    b.m_pMotor->Run();
    t.Actualiza();
  }
  return n;
}

TEST_F(RutasRail, ThePoolHoldsTwentyToolsAndPutsLoadedOnesBackIntoFreeSlots) {
  std::vector<PathToolRutas*> t(20, nullptr);
  for (auto*& p : t) ASSERT_EQ(PathToolRutas::Crea(&p), 0);
  PathToolRutas* p21 = nullptr;
  EXPECT_EQ(PathToolRutas::Crea(&p21), 1) << "the 21st";
  EXPECT_EQ(PathToolRutas::Crea(nullptr), 1);
  // The other tools keep their addresses. Only the slot of the last one changes, which is why its
  // m_iSlot is checked too.
  PathToolRutas::Destruye(&t[3]);
  EXPECT_EQ(t[3], nullptr);
  EXPECT_EQ(PathToolRutas::Cuenta(), 19);
  EXPECT_EQ(PathToolRutas::Get(3), t[19]) << "the last moves into the freed slot";
  EXPECT_EQ(t[19]->m_iSlot, 3);
  // This tool lives on the stack. Destruye must not free it, and leaves the caller's pointer set
  // as a sign that nothing was done.
  PathToolRutas fuera;
  PathToolRutas* pFuera = &fuera;
  PathToolRutas::Destruye(&pFuera);
  EXPECT_EQ(pFuera, &fuera) << "a tool not in the pool is left alone";
  test_support::LogCapture log;
  EXPECT_EQ(PathToolRutas::Repon(20, t[0]), 1);
  EXPECT_EQ(PathToolRutas::Repon(-1, t[0]), 1);
  EXPECT_TRUE(log.contains("casilla 20 fuera del pool")) << log.text;
  // Tool 0 leaves slot 0 for slot 5, and tool 5 goes the other way. Slot 5 then counts as taken by
  // a loaded tool, so a second claim on it is refused and cannot push the first out.
  EXPECT_EQ(PathToolRutas::Repon(5, t[0]), 0);
  EXPECT_EQ(PathToolRutas::Get(5), t[0]);
  EXPECT_EQ(PathToolRutas::Get(0), t[5]) << "they trade places";
  EXPECT_EQ(PathToolRutas::Repon(5, t[1]), 1) << "a slot a loaded tool took already";
  EXPECT_TRUE(log.contains("casilla 5 ya ocupada")) << log.text;
}

TEST_F(RutasRail, TheToolTakesTheUnitToThePointNearestAPosition) {
  CBicho b;
  MotorRailes& mo = CreaTren(b, 1, 0.2f, 1);
  PathToolRutas* t = nullptr;
  ASSERT_EQ(PathToolRutas::Crea(&t), 0);
  ASSERT_EQ(t->Init(), 0);
  ASSERT_EQ(t->SetBicho(&b), 0);
  // The position lies 5 away from edge 1. The nearest point there is (250, 100), about 0.75 along,
  // ahead of the unit at 0.2, so one edge is enough.
  ASSERT_EQ(t->VeAPos(Sector(250, 105), {250, 105, 0}, 3.0f, 0), 0);
  EXPECT_EQ(t->GetCamino()->m_Aristas, std::vector<int32_t>{1}) << "its own edge, ahead";
  EXPECT_EQ(Nodos(*t->GetCamino()), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(t->GetEstado(), AlimentadorRuta::EJECUTANDO);
  Corre(b, *t);
  EXPECT_EQ(t->GetEstado(), AlimentadorRuta::CUMPLIDO);
  EXPECT_NEAR(b.m_Pos.vPos.x, 250.0f, 2.0f);
  EXPECT_NEAR(b.m_Pos.vPos.y, 100.0f, 2.0f);
  // Round the loop to the middle of edge 3, pausing on the way.
  ASSERT_EQ(t->VeAArista(Arista(3), 0.5f, 3.0f, 0), 0);
  EXPECT_EQ(t->GetCamino()->m_Aristas, (std::vector<int32_t>{1, 2, 3}));
  t->Reanuda();
  EXPECT_EQ(t->m_bPausado, 0) << "resuming without a pause does nothing";
  // Thirty ticks leave the unit on its way, so the pause has a movement to hold.
  Corre(b, *t, 30);
  t->Pausa();
  // A second pause changes nothing, and the single Reanuda below is enough to drive on.
  t->Pausa();
  EXPECT_EQ(t->GetAlimentador()->m_eEstado, AlimentadorRuta::PAUSADO);
  EXPECT_EQ(mo.m_iEstado, MotorRailes::PAUSADO);
  t->Reanuda();
  EXPECT_EQ(t->GetEstado(), AlimentadorRuta::EJECUTANDO);
  Corre(b, *t);
  EXPECT_EQ(t->GetEstado(), AlimentadorRuta::CUMPLIDO);
  EXPECT_EQ(mo.m_PosRail.pArista, Arista(3));
  // The tolerance is tight because the unit must stop at the requested parameter itself, not
  // merely close to it.
  EXPECT_NEAR(mo.m_PosRail.fParam, 0.5f, 1e-6f);
  t->Para();
  EXPECT_EQ(t->GetEstado(), AlimentadorRuta::PARADO);
  EXPECT_EQ(t->GetCamino()->NumAristas(), 0u) << "stopping empties the route";
  EXPECT_EQ(t->VeAArista(Arista(7), 0.5f, 3.0f, 0), 1) << "no route";
  EXPECT_EQ(t->VeAArista(nullptr, 0.5f, 3.0f, 0), 1);
  // The unit is local to the test and is gone when TearDown runs, so the tool is destroyed while
  // the unit still exists.
  PathToolRutas::Destruye(&t);
}

// Manoeuvre edges serve as goals only to a unit already in their group.
TEST_F(RutasRail, OnlyAUnitInAManoeuvreGroupIsSentOntoItsEdges) {
  // (380, 20) lies on manoeuvre edge 9, which the unit on edge 8 may use. For the unit on edge 1
  // only plain edges count: edge 5 passes about 102 away, edge 6 about 103 and edge 2 about 106,
  // so the goal falls on edge 5.
  const struct {
    const char* szCaso;
    int32_t iArista;
    float fParam;
    std::vector<int32_t> ruta;
  } casos[] = {
      {"from the group's first edge along it", 8, 0.2f, {8, 9}},
      {"from a plain edge to the nearest plain point, the 19-degree spur's start", 1, 0.2f, {1, 5}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.szCaso);
    CBicho b;
    CreaTren(b, c.iArista, c.fParam, 1);
    PathToolRutas* t = nullptr;
    ASSERT_EQ(PathToolRutas::Crea(&t), 0);
    ASSERT_EQ(t->Init(), 0);
    ASSERT_EQ(t->SetBicho(&b), 0);
    ASSERT_EQ(t->VeAPos(Sector(380, 20), {380, 20, 0}, 3.0f, 0), 0);
    EXPECT_EQ(t->GetCamino()->m_Aristas, c.ruta);
    PathToolRutas::Destruye(&t);
    // The world's list holds the address of this turn's unit, so it is taken out before the unit
    // goes out of scope.
    mundo.bichos.pop_back();
  }
}

TEST_F(RutasRail, ASavedToolComesBackIntoItsSlotAndDrivesOn) {
  CBicho b;
  CreaTren(b, 1, 0.2f, 1);
  PathToolRutas *t = nullptr, *u = nullptr;
  // u is made first and gets slot 0, so t, the one that is saved, records slot 1.
  ASSERT_EQ(PathToolRutas::Crea(&u), 0);
  ASSERT_EQ(PathToolRutas::Crea(&t), 0);
  ASSERT_EQ(t->Init(), 0);
  ASSERT_EQ(t->SetBicho(&b), 0);
  ASSERT_EQ(t->VeAArista(Arista(3), 0.5f, 3.0f, 0), 0);
  Corre(b, *t, 60);
  ASSERT_EQ(t->GetEstado(), AlimentadorRuta::EJECUTANDO);
  StreamMemoria s;
  ASSERT_EQ(t->grabacarga(true, &s), 0);
  // The tool of slot 1 is loaded into the tool made first (slot 0): they trade slots.
  ASSERT_EQ(u->grabacarga(false, &s), 0);
  EXPECT_EQ(PathToolRutas::Get(1), u);
  // The feeder must point at the route inside u. The saved tool's route belongs to t, which still
  // exists.
  EXPECT_EQ(u->GetAlimentador()->m_pRuta, u->GetCamino()) << "the feeder follows the loaded route";
  StreamMemoria s2;
  ASSERT_EQ(u->grabacarga(true, &s2), 0);
  // The slot is part of the record, so the bytes match only because u now sits in slot 1.
  EXPECT_EQ(s2.datos, s.datos) << "byte for byte";
  Corre(b, *u);
  EXPECT_EQ(u->GetEstado(), AlimentadorRuta::CUMPLIDO);

  // The status starts at byte 2. The slot is the four-byte value followed by the last two single
  // bytes, so its place is counted from the end and does not depend on the length of the route.
  const size_t iEstado = 2, iSlot = s.datos.size() - 1 - 1 - 4;
  const struct {
    const char* szCaso;
    size_t iByte;
    uint32_t uValor;
    const char* szLog;
  } malos[] = {
      {"a status out of range", iEstado, 9, "estado 9 fuera de rango"},
      {"a slot outside the pool", iSlot, 20, "casilla 20 fuera del pool"},
      {"a slot a loaded tool took", iSlot, 1, "casilla 1 ya ocupada"},
  };
  for (const auto& m : malos) {
    SCOPED_TRACE(m.szCaso);
    StreamMemoria e;
    e.datos = s.datos;
    // Only one field is overwritten in a copy of a good record, so the refusal can come from
    // nothing else.
    for (int i = 0; i < 4; ++i) e.datos[m.iByte + size_t(i)] = uint8_t(m.uValor >> (8 * i));
    test_support::LogCapture log;
    // t takes each bad record in turn, so a failed loading must leave it fit to be loaded again
    // and, at the end, destroyed.
    EXPECT_EQ(t->grabacarga(false, &e), 1);
    EXPECT_TRUE(log.contains(m.szLog)) << log.text;
    EXPECT_EQ(t->m_bInicializado, 0);
    EXPECT_EQ(t->GetCamino(), nullptr) << "route and feeder released";
  }
  PathToolRutas::Destruye(&t);
  PathToolRutas::Destruye(&u);
}

}  // namespace

}  // namespace VELTA_UNICO
