// The world's route graphs read from a RAILES_NUEVOS list of two graphs (one in a known scenario,
// one in an unknown without edges, which ends the reading), the saved reference to an edge
// (written, read back, refused when it names an edge the graphs do not have), the switched-off
// edges' record, the manoeuvre groups (a chain of 10,000 manoeuvre edges among them) and the
// search stamps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <memory>
#include <string>

#include "../FalsosMundo.h"
#include "../PruebaSectores.h"
#include "../Unidades/StreamMemoria.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Msb/Tokenizador.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Navegacion/GrafoRuta.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

// Each test starts from a fixture that parses a small MSB text into route graphs and publishes a
// world holding them and a fake scenario list, because the code under test finds both through the
// global world. Saving and loading go through an in-memory stream, so a test can compare exact
// bytes, or feed damaged ones and check the returned code and the log. The grouping and linking
// tests write their own graph texts and also run Prepara, which the fixture leaves out.
const char* kRailes =
    "( [ .ESCENARIO \"PUERTO\" .NODOS ( [ .ID 1 .POS ( 0 0 0 ) ] [ .ID 2 .POS ( 100 0 0 ) ] [ .ID 3 .POS ( 100 100 0 ) ] )"
    "    .ARISTAS ( [ .TIPO \"NORMAL\" .ID 10 .NODO0 1 .NODO1 2 .R1 ( 100 0 ) .R4 ( 100 0 ) ]"
    "               [ .TIPO \"NORMAL\" .ID 11 .NODO0 2 .NODO1 3 .R1 ( 100 0 ) .R4 ( 0 100 ) ] ) ]"
    "  [ .ESCENARIO \"NINGUNO\" .NODOS ( [ .ID 1 .POS ( 0 0 0 ) ] ) ] )";

// Members are destroyed in reverse order, so publica goes before the world whose address it was
// given.
struct Grafos : ::testing::Test {
  mundo_prueba::GestorEscenariosFalso escenarios;
  CMundo w;
  test_support::ScopedGlobal<CMundo> publica{g_pMundo, &w};
  CGrafosRutas grafos;
  void SetUp() override {
    // The order of the names gives the scenario indices: MUELLE is 0 and PUERTO is 1. The graph of
    // PUERTO sits at position 0 of m_Grafos, so mixing up a position and a scenario index shows in
    // the tests.
    for (const char* sz : {"MUELLE", "PUERTO"}) {
      mundo_prueba::GestorEscenariosFalso::TEscenario e;
      e.sNombre = sz;
      escenarios.escenarios.push_back(e);
    }
    w.m_pGestorEscenarios = &escenarios;
    ASSERT_EQ(Lee(grafos), 0);
    w.m_pGrafosRutas = &grafos;
  }
  // The world points at members of the fixture, and grafos is destroyed before it, so both
  // pointers are cleared first.
  void TearDown() override {
    w.m_pGestorEscenarios = nullptr;
    w.m_pGrafosRutas = nullptr;
  }
  // Takes the graphs to fill, so a test can read the same text into a second set. A text that does
  // not parse gives 1, so a caller's check against 0 covers the parsing too. The parsed tree is
  // freed on return.
  static int32_t Lee(CGrafosRutas& g) {
    CTokenizadorMsb t;
    t.Init(kRailes, false);
    TErrorParser e;
    std::unique_ptr<CMsb> n(CGestorMsb::ParseValor(t, e, nullptr));
    return n ? g.Lee(n.get()) : 1;
  }
  // BuscaGrafo takes a scenario index, so 1 means PUERTO and not the second graph of the list.
  TAristaRuta* Arista(int32_t iId) { return grafos.BuscaGrafo(1)->BuscaArista(iId); }
  // The saved form of an edge reference: the edge id in the first four bytes and the scenario in
  // the next four.
  static std::vector<uint8_t> Par(int32_t a, int32_t b) {
    std::vector<uint8_t> d(8);
    std::memcpy(&d[0], &a, 4);
    std::memcpy(&d[4], &b, 4);
    return d;
  }
};

TEST_F(Grafos, EachRecordIsAGraphOfItsScenario) {
  ASSERT_EQ(grafos.m_Grafos.size(), 2u);
  EXPECT_EQ(grafos.m_Grafos[0]->m_iEscenario, 1);
  EXPECT_EQ(grafos.m_Grafos[1]->m_iEscenario, -1) << "an unknown scenario";
  EXPECT_EQ(grafos.BuscaGrafo(1), grafos.m_Grafos[0].get());
  // MUELLE is a known scenario, but no record of the text names it.
  EXPECT_EQ(grafos.BuscaGrafo(0), nullptr);
  EXPECT_EQ(Arista(11)->pNodo0, grafos.BuscaGrafo(1)->BuscaNodo(2));
  // Both tangents of edge 10 equal the step from node 1 to node 2, (100, 0), so the edge is
  // straight and its length is the distance between the nodes.
  EXPECT_NEAR(Arista(10)->fLongitud, 100.0f, 0.01f);
}

TEST_F(Grafos, EdgeReferencesWriteAndReadBack) {
  const struct {
    const char* szCaso;
    int32_t iArista;  // 0: none
    bool bSinGrafos;
    int32_t iId, iEscenario;
  } escritas[] = {
      {"an edge: its id and its first node's scenario", 11, false, 11, 1},
      {"none", 0, false, -1, -1},
      {"a world without route graphs", 10, true, -1, -1},
  };
  for (const auto& c : escritas) {
    SCOPED_TRACE(c.szCaso);
    TAristaRuta* p = c.iArista ? Arista(c.iArista) : nullptr;
    if (c.bSinGrafos) w.m_pGrafosRutas = nullptr;
    StreamMemoria s;
    EXPECT_EQ(GrabaCargaAristaRef(true, &p, &s), 0);
    // The graphs are missing only while writing. They are back for the reading, so it is the pair
    // -1, -1 that leaves the field alone, not the lack of graphs.
    w.m_pGrafosRutas = &grafos;
    EXPECT_EQ(s.datos, Par(c.iId, c.iEscenario));
    // The field starts on edge 10, so reading back edge 11 has to change it, while a saved "none"
    // has to leave it there.
    TAristaRuta* q = Arista(10);
    EXPECT_EQ(GrabaCargaAristaRef(false, &q, &s), 0);
    EXPECT_EQ(q, c.iId == -1 ? Arista(10) : p) << "-1 and -1 leave the field as it was";
  }
  // Only -1 with -1 stands for no edge. Scenario 0 exists but has no graph, and -7 is refused
  // instead of being taken as "none".
  const struct {
    const char* szCaso;
    int32_t iId, iEscenario;
    const char* szLog;
  } malas[] = {
      {"an id the graph does not have", 99, 1, "arista 99 del escenario 1"},
      {"a scenario without graph", 10, 0, "arista 10 del escenario 0"},
      {"a negative scenario", 10, -7, "escenario -7"},
  };
  for (const auto& m : malas) {
    SCOPED_TRACE(m.szCaso);
    StreamMemoria s;
    s.datos = Par(m.iId, m.iEscenario);
    TAristaRuta* q = Arista(10);
    prueba::CapturaLog log;
    EXPECT_EQ(GrabaCargaAristaRef(false, &q, &s), 1);
    EXPECT_TRUE(log.contains(m.szLog)) << log.text;
    EXPECT_EQ(q, Arista(10));
  }
  StreamMemoria corta;
  corta.datos = Par(10, 1);
  // Six bytes hold the whole id but only half of the scenario, and the field must not be set from
  // the id alone.
  corta.datos.resize(6);
  TAristaRuta* q = nullptr;
  EXPECT_EQ(GrabaCargaAristaRef(false, &q, &corta), 1);
  EXPECT_EQ(q, nullptr);
}

TEST_F(Grafos, SwitchedOffEdgesAreSavedPerGraph) {
  CGrafoRuta& g = *grafos.BuscaGrafo(1);
  g.DeshabilitaArista(11);
  g.DeshabilitaArista(11);
  g.DeshabilitaArista(55);
  EXPECT_EQ(g.m_Deshabilitadas, std::vector<int32_t>{11}) << "once, and only edges it has";
  EXPECT_EQ(Arista(11)->bHabilitada, 0);
  StreamMemoria s;
  ASSERT_EQ(grafos.GrabaCarga(true, &s), 0);
  // Each graph writes a count and then that many ids, four bytes each, low byte first. The first
  // graph gives 1 and 11, the second gives 0. Nothing names the graph, so the order of the graphs
  // ties each list to its owner.
  const std::vector<uint8_t> esperado = {1, 0, 0, 0, 11, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(s.datos, esperado);
  // A newly read set has its edges switched on, so an edge found off there was switched off by the
  // loading.
  CGrafosRutas otro;
  ASSERT_EQ(Lee(otro), 0);
  ASSERT_EQ(otro.GrabaCarga(false, &s), 0);
  EXPECT_EQ(otro.BuscaGrafo(1)->BuscaArista(11)->bHabilitada, 0);
  EXPECT_EQ(otro.BuscaGrafo(1)->BuscaArista(10)->bHabilitada, 1);

  // The first graph has two edges, so a count of 3 is refused even though ids 10 and 11 exist. The
  // expected logs name the count itself, which shows that the huge and negative ones are refused
  // as counts and not for running out of bytes.
  const struct {
    const char* szCaso;
    std::vector<uint8_t> datos;
    const char* szLog;
  } malos[] = {
      {"an edge the graph does not have", {1, 0, 0, 0, 99, 0, 0, 0, 0, 0, 0, 0}, "deshabilitada 99"},
      {"more than the graph's edges", {3, 0, 0, 0, 10, 0, 0, 0, 11, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0}, "3 aristas"},
      {"a huge count", {0xFF, 0xFF, 0xFF, 0x7F, 10, 0, 0, 0}, "2147483647 aristas"},
      {"a negative count", {0xFF, 0xFF, 0xFF, 0xFF}, "-1 aristas"},
  };
  for (const auto& m : malos) {
    SCOPED_TRACE(m.szCaso);
    // A new set for each record, so no case starts with edges that an earlier one switched off.
    CGrafosRutas r;
    ASSERT_EQ(Lee(r), 0);
    StreamMemoria t;
    t.datos = m.datos;
    prueba::CapturaLog log;
    EXPECT_EQ(r.GrabaCarga(false, &t), 1);
    EXPECT_TRUE(log.contains(m.szLog)) << log.text;
  }
  CGrafosRutas r;
  ASSERT_EQ(Lee(r), 0);
  StreamMemoria corta;
  // The count is whole, but the id it announces is cut after two bytes.
  corta.datos = {1, 0, 0, 0, 11, 0};
  EXPECT_EQ(r.GrabaCarga(false, &corta), 1);
}

TEST_F(Grafos, AGraphWithoutEdgesEndsTheReadingAndTheEarlierOnesStay) {
  EXPECT_TRUE(grafos.m_Grafos[1]->m_Aristas.empty());
  EXPECT_TRUE(grafos.m_Grafos[1]->m_Nodos.empty()) << "nodes without edges are not kept";
  CTokenizadorMsb t;
  t.Init("( [ .ESCENARIO \"PUERTO\" .NODOS ( [ .ID 1 ] ) ]"
         "  [ .ESCENARIO \"MUELLE\" .NODOS ( [ .ID 1 ] [ .ID 2 .POS ( 10 0 0 ) ] )"
         "    .ARISTAS ( [ .TIPO \"NORMAL\" .ID 1 .NODO0 1 .NODO1 2 .R1 ( 10 0 ) .R4 ( 10 0 ) ] ) ] )",
         false);
  TErrorParser e;
  std::unique_ptr<CMsb> n(CGestorMsb::ParseValor(t, e, nullptr));
  ASSERT_TRUE(n);
  CGrafosRutas g;
  ASSERT_EQ(g.Lee(n.get()), 0);
  // Both records get an entry and Lee still returns 0, although the reading stops at the first
  // one.
  ASSERT_EQ(g.m_Grafos.size(), 2u);
  EXPECT_EQ(g.BuscaGrafo(0), nullptr) << "the graph after the one without edges stays empty";
  EXPECT_EQ(g.BuscaGrafo(1), nullptr);
  // The position is looked up by the graph's address, so it is found even for a graph that its
  // scenario does not lead to.
  EXPECT_EQ(g.IndiceDeGrafo(g.m_Grafos[1].get()), 1);
  EXPECT_EQ(g.IndiceDeGrafo(nullptr), -1);
}

// Edge ends by node ids, the edge's manoeuvre mark, and the expected group (-1: none).
struct TAristaGrupo {
  int32_t iNodo0, iNodo1;
  bool bManiobra;
  int32_t iGrupo;
};

// Writes nodes from 1 up to the highest id used, even those no edge touches: edges 1-2, 2-3 and
// 2-5 also produce node 4. Edge ids follow the list from 1, so entry i is edge i + 1. The tangents
// are the same for every edge, since the groups depend on links and not on shape.
std::string Grafo(const std::vector<TAristaGrupo>& aristas) {
  std::string s = "( [ .ESCENARIO \"PUERTO\" .NODOS (";
  int32_t nMax = 0;
  for (const auto& a : aristas) nMax = std::max({nMax, a.iNodo0, a.iNodo1});
  for (int32_t i = 1; i <= nMax; ++i) s += " [ .ID " + std::to_string(i) + " .POS ( " + std::to_string(i * 10) + " 0 0 ) ]";
  s += " ) .ARISTAS (";
  for (size_t i = 0; i < aristas.size(); ++i)
    s += " [ .TIPO \"NORMAL\" .ID " + std::to_string(i + 1) + (aristas[i].bManiobra ? " .MANIOBRAS 1" : "") +
         " .NODO0 " + std::to_string(aristas[i].iNodo0) + " .NODO1 " + std::to_string(aristas[i].iNodo1) +
         " .R1 ( 10 0 ) .R4 ( 10 0 ) ]";
  return s + " ) ] )";
}

// Needs the fixture's world to resolve PUERTO. Null stands for a failed parse or a failed reading,
// so callers check it before use.
std::unique_ptr<CGrafosRutas> LeeGrafo(const std::string& texto) {
  CTokenizadorMsb t;
  t.Init(texto.c_str(), false);
  TErrorParser e;
  std::unique_ptr<CMsb> n(CGestorMsb::ParseValor(t, e, nullptr));
  auto g = std::make_unique<CGrafosRutas>();
  if (!n || g->Lee(n.get()) != 0) return nullptr;
  g->Prepara();
  return g;
}

TEST_F(Grafos, ManoeuvreEdgesJoinedThroughNodesOfOnlyManoeuvreEdgesFormOneGroup) {
  // In the second case node 2 also carries the plain edge 2-5, so edges 1-2 and 2-3 get groups 0
  // and 1. In the third, 3-4 and 4-5 share node 4 and both get 0, although 1-2 stands between them
  // in the list and takes 1.
  const struct {
    const char* szCaso;
    std::vector<TAristaGrupo> aristas;
  } casos[] = {
      {"a chain of three", {{1, 2, true, 0}, {2, 3, true, 0}, {3, 4, true, 0}}},
      {"a plain edge at the middle node splits the chain",
       {{1, 2, true, 0}, {2, 3, true, 1}, {2, 5, false, -1}}},
      {"two chains numbered in edge order", {{3, 4, true, 0}, {1, 2, true, 1}, {4, 5, true, 0}, {2, 6, false, -1}}},
      {"a loop edge", {{1, 1, true, 0}, {1, 2, true, 0}}},
      {"no manoeuvre edges", {{1, 2, false, -1}, {2, 3, false, -1}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.szCaso);
    auto g = LeeGrafo(Grafo(c.aristas));
    ASSERT_TRUE(g);
    CGrafoRuta* grafo = g->BuscaGrafo(1);
    ASSERT_TRUE(grafo);
    for (size_t i = 0; i < c.aristas.size(); ++i)
      EXPECT_EQ(grafo->BuscaArista(int32_t(i + 1))->iComponente, c.aristas[i].iGrupo) << "edge " << i + 1;
  }
}

TEST_F(Grafos, AChainOfTenThousandManoeuvreEdgesIsOneGroup) {
  std::vector<TAristaGrupo> cadena;
  // Edge i runs from node i to node i + 1, so each inner node carries two manoeuvre edges and
  // nothing splits the chain. Grouping by one nested call per edge would go 10,000 calls deep
  // here.
  for (int32_t i = 1; i <= 10000; ++i) cadena.push_back({i, i + 1, true, 0});
  auto g = LeeGrafo(Grafo(cadena));
  ASSERT_TRUE(g);
  const CGrafoRuta& grafo = *g->BuscaGrafo(1);
  ASSERT_EQ(grafo.m_Aristas.size(), 10000u);
  // ASSERT stops at the first wrong edge instead of reporting thousands.
  for (const TAristaRuta& a : grafo.m_Aristas) ASSERT_EQ(a.iComponente, 0) << "edge " << a.iId;
}

TEST_F(Grafos, DuplicateNodeIdsAndLoopsLink) {
  auto g = LeeGrafo(
      "( [ .ESCENARIO \"PUERTO\" .NODOS ( [ .ID 1 ] [ .ID 2 .POS ( 10 0 0 ) ] [ .ID 2 .POS ( 20 0 0 ) ] )"
      "    .ARISTAS ( [ .TIPO \"NORMAL\" .ID 1 .NODO0 1 .NODO1 2 .R1 ( 10 0 ) .R4 ( 10 0 ) ]"
      "               [ .TIPO \"NORMAL\" .ID 2 .NODO0 1 .NODO1 1 ]"
      "               [ .TIPO \"CURVA\" .ID 3 .NODO0 1 .NODO1 2 ] ) ] )");
  ASSERT_TRUE(g);
  CGrafoRuta& grafo = *g->BuscaGrafo(1);
  EXPECT_EQ(grafo.BuscaNodo(2), &grafo.m_Nodos[1]) << "the first node of the id";
  EXPECT_EQ(grafo.m_Nodos[1].aristas.size(), 1u) << "both nodes of the id are linked";
  EXPECT_EQ(grafo.m_Nodos[2].aristas.size(), 1u);
  EXPECT_EQ(grafo.BuscaArista(1)->pNodo1, &grafo.m_Nodos[2]) << "the edge ends at the last of them";
  const TAristaRuta* bucle = grafo.BuscaArista(2);
  EXPECT_EQ(bucle->pNodo0, bucle->pNodo1);
  // Node 1 lists edge 1 and the loop, edge 2. Adding the loop once per end would give 3, and the
  // CURVA edge adds nothing.
  EXPECT_EQ(grafo.m_Nodos[0].aristas.size(), 2u) << "a loop is listed once";
  const TAristaRuta* curva = grafo.BuscaArista(3);
  EXPECT_EQ(curva->pNodo0, nullptr) << "only NORMAL edges are linked";
  EXPECT_EQ(curva->fLongitud, FLT_MAX);
}

TEST_F(Grafos, SearchPassesStampEachDirectionAndRestartAfterTheLastValue) {
  CGrafoRuta& g = *grafos.BuscaGrafo(1);
  TAristaRuta& a = *Arista(10);
  const uint32_t uPasada = g.m_uPasada;
  g.NuevaPasada();
  EXPECT_EQ(g.m_uPasada, uPasada + 1);
  // A mark is the graph's current pass number stored in the edge, one stamp per direction.
  // Starting a pass therefore outdates the marks without visiting the edges.
  a.MarcaVisitada(true);
  EXPECT_TRUE(a.Visitada(true));
  EXPECT_FALSE(a.Visitada(false));
  g.NuevaPasada();
  EXPECT_FALSE(a.Visitada(true)) << "a new pass forgets the last one's marks";
  a.MarcaVisitada(false);
  // Counting on from the highest value would give 0, which is also what a cleared stamp holds, so
  // unvisited edges would seem visited. The count restarts at 1 instead, and old stamps are
  // cleared because the low numbers come round again. Both directions carry a mark by then, so
  // both clearings are seen.
  g.m_uPasada = 0xFFFFFFFFu;
  a.MarcaVisitada(true);
  g.NuevaPasada();
  EXPECT_EQ(g.m_uPasada, 1u);
  EXPECT_EQ(a.uSelloAdelante, 0u) << "every stamp is cleared at the wrap";
  EXPECT_EQ(a.uSelloAtras, 0u);
  // Without nodes the edge has no graph to take a pass number from, so marking it must do nothing
  // harmful.
  TAristaRuta suelta;
  suelta.MarcaVisitada(true);
  EXPECT_FALSE(suelta.Visitada(true)) << "an edge without nodes is never visited";
}

}  // namespace

}  // namespace VELTA_UNICO
