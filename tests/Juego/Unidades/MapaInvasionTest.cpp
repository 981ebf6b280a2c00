// The invasion map read from MAPA_INVASION over a scenario "VIA" (a 1000 x 1000 field): its first
// pass with every fault logged, the second with its kinds, units, positions and routes, the weights'
// decay, the panel, the way an edge may be travelled and passed, and its saved record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../Navegacion/RutasPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "Base/DebugTraceList.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/Mundo/BancoPosiciones.h"
#include "Juego/Mundo/InfoAlambrada.h"
#include "Juego/Unidades/MapaInvasion.h"
#include "Juego/Unidades/Puerta.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// Indexes run one below the ids: GetNodo(1) is the node with id 2, token B, at (300, 100). The
// tests rely on this when they mix lookups by index with lookups by id or token.
const char* kNodos =
    ".NODOS ( [ .TOKEN A .ESC VIA .POS ( 100 100 0 ) .ID 1 ] [ .TOKEN B .ESC VIA .POS ( 300 100 0 ) .ID 2 ]"
    "         [ .TOKEN C .ESC VIA .POS ( 300 300 0 ) .ID 3 ] )";

// Fixture with the things a map can name by token: two linked doors, a door on its own, a fence
// and one predefined position. Lee builds a map from text against them, so a test writes only its
// edges and, when it needs others, its nodes.
struct MapaInvasionPrueba : prueba::MundoRutas {
  CBicho puerta, hermana, sola, valla;
  TInfoPuerta infoPuerta, infoSola;
  TInfoAlambrada infoValla;
  CBancoPosiciones banco;
  CPosPredef* pVigia = nullptr;

  // The units and the position bank must be in the world before a test calls Lee, because the
  // second pass resolves the tokens of an edge against them.
  void SetUp() override {
    Prepara(".NODOS ( [ .ID 1 ] [ .ID 2 .POS ( 10 0 0 ) ] ) .ARISTAS ( [ .TIPO NORMAL .ID 1 .NODO0 1 .NODO1 2 ] )");
    // The list receives the addresses of fixture members, not copies. The strcpy is unbounded, so
    // a token must fit m_szToken with its final zero.
    const auto unidad = [this](CBicho& b, const char* sz, int32_t eTipo, void* pInfo) {
      std::strcpy(b.m_szToken, sz);
      b.m_eTipoInfoEspecial = eTipo;
      b.m_pInfoEspecial = pInfo;
      w.m_lBichos.m_Lista.Anade(&b);
    };
    // Both linked doors share one record, whose sister is HERMANA. infoSola gets no sister, which
    // the last check of the second pass test needs.
    infoPuerta.m_pHermana = &hermana;
    unidad(puerta, "PUERTA", INFO_ESPECIAL_PUERTA, &infoPuerta);
    unidad(hermana, "HERMANA", INFO_ESPECIAL_PUERTA, &infoPuerta);
    unidad(sola, "SOLA", INFO_ESPECIAL_PUERTA, &infoSola);
    unidad(valla, "VALLA", INFO_ESPECIAL_ALAMBRADA, &infoValla);
    // VIGIA is the one position put in the bank, so any other name in a POSICIONES list stays
    // unresolved.
    pVigia = new CPosPredef;
    ASSERT_EQ(pVigia->Init(nullptr), 0);
    pVigia->SetNombre("VIGIA");
    banco.m_lPosiciones.Anade(pVigia);
    w.m_pBancoPosiciones = &banco;
  }
  void TearDown() override {
    // The list and the bank pointer refer to members of this fixture, so both are dropped before
    // the base class takes the world down.
    w.m_lBichos.m_Lista.Vacia();
    w.m_pBancoPosiciones = nullptr;
    prueba::MundoRutas::TearDown();
  }
  // Both passes over [ NODOS ARISTAS ]; the first pass's answer.
  int32_t Lee(MI_Mapa& m, const std::string& aristas, const char* szNodos = kNodos) {
    auto n = prueba::MsbRutas(std::string("[ ") + szNodos + " .ARISTAS ( " + aristas + " ) ]");
    EXPECT_TRUE(n);
    // The second pass runs even when the first answered 1, and it must still answer 0. The result
    // handed back is therefore the first pass's alone.
    const int32_t r = m.Lee(n.get());
    EXPECT_EQ(m.SegundaPasada(n.get()), 0);
    return r;
  }
};

TEST_F(MapaInvasionPrueba, TheFirstPassLinksEdgesToTheirNodesAndLogsEveryFault) {
  // The log column holds messages that must appear, and others may appear beside them; an empty
  // one demands that no ERR was logged at all. In the second case NODO_A 9 leaves edge 0 unlinked,
  // so node 1 has no edge left and is reported too. In the last, nodes placed outside every sector
  // give the same message as a node without id.
  const struct {
    const char* szCaso;
    const char* szNodos;
    std::string aristas;
    int32_t iResultado;
    std::vector<std::string> log;
  } casos[] = {
      {"a good map", kNodos, "[ .NODO_A 1 .NODO_B 2 .ID 1 ] [ .NODO_A 2 .NODO_B 3 .ID 2 ]", 0, {}},
      {"an edge whose NODO_A names no node", kNodos, "[ .NODO_A 9 .NODO_B 2 .ID 1 ] [ .NODO_A 2 .NODO_B 3 .ID 2 ]", 1,
       {"ERR: Mapa invasion: Arista con indice 0 no ligada\n", "ERR: Mapa invasion: Nodo con id 1 aislado\n"}},
      {"a degenerate edge is read but not linked", kNodos,
       "[ .NODO_A 1 .NODO_B 1 .ID 5 ] [ .NODO_A 1 .NODO_B 2 .ID 1 ] [ .NODO_A 2 .NODO_B 3 .ID 2 ]", 0,
       {"ERR: Mapa invasion: Arista degenerada (origen y destino en el mismo nodo)\n"}},
      {"an edge without id", kNodos, "[ .NODO_A 1 .NODO_B 2 ] [ .NODO_A 2 .NODO_B 3 .ID 2 ]", 1,
       {"ERR: Mapa invasion: Arista con indice 0 sin ID\n"}},
      {"a node without id and a node out of every sector",
       ".NODOS ( [ .ESC VIA .POS ( 100 100 0 ) ] [ .ESC VIA .POS ( 5000 100 0 ) .ID 2 ] [ .ESC OTRO .ID 3 ] )", "", 1,
       {"Nodo con indice 0 sin ID", "Nodo con indice 1 sin ID", "Nodo con indice 2 sin ID"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.szCaso);
    MI_Mapa m;
    test_support::LogCapture log;
    EXPECT_EQ(Lee(m, c.aristas, c.szNodos), c.iResultado);
    // A map counts as initialised exactly when its first pass answered 0.
    EXPECT_EQ(m.EstaInicializado(), c.iResultado == 0);
    for (const std::string& l : c.log) EXPECT_TRUE(log.contains(l.c_str())) << l << "\n" << log.text;
    if (c.log.empty()) { EXPECT_FALSE(log.contains("ERR")) << log.text; }
  }
  MI_Mapa m;
  // The degenerate edge keeps its place at index 0, which moves the edge with id 1 to index 1.
  // Node A lists that second edge alone.
  ASSERT_EQ(Lee(m, "[ .NODO_A 1 .NODO_B 1 .ID 5 ] [ .TOKEN AB .NODO_A 1 .NODO_B 2 .ID 1 ] [ .NODO_A 2 .NODO_B 3 .ID 2 ]"), 0);
  EXPECT_EQ(m.BuscaNodoPorToken("A")->aAristas, std::vector<MI_Arista*>{m.GetArista(1)}) << "the degenerate edge is not listed";
  EXPECT_FALSE(m.GetArista(0)->Transitable(0));
  EXPECT_EQ(m.BuscaAristaPorId(1)->sToken, "AB");
  EXPECT_EQ(m.GetNodo(1)->Pos.pSector, Sector(300, 100));
  EXPECT_EQ(m.BuscaNodoPorToken("a"), nullptr) << "tokens compare exactly";
}

// With two nodes of id 1, the edge links to the later one, at index 1. The earlier one, at index
// 0, ends with no edge, and an isolated node makes the first pass answer 1.
TEST_F(MapaInvasionPrueba, DuplicateNodesTakeTheLaterAndTheirEdgesWithThem) {
  MI_Mapa m;
  const char* szNodos =
      ".NODOS ( [ .TOKEN X .ESC VIA .POS ( 100 100 0 ) .ID 1 ] [ .TOKEN X .ESC VIA .POS ( 200 100 0 ) .ID 1 ]"
      "         [ .TOKEN Y .ESC VIA .POS ( 300 100 0 ) .ID 2 ] )";
  test_support::LogCapture log;
  EXPECT_EQ(Lee(m, "[ .NODO_A 1 .NODO_B 2 .ID 1 ]", szNodos), 1) << "the first node of id 1 is left isolated";
  EXPECT_EQ(m.GetArista(0)->pNodos[0], m.GetNodo(1));
  EXPECT_EQ(m.BuscaNodoPorToken("X"), m.GetNodo(1)) << "the last node of a token";
}

TEST_F(MapaInvasionPrueba, AnEdgeIsTravelledOnlyWhereAllowedAndAnIntactFenceOnlyWhereCrossed) {
  MI_Mapa m;
  // A way without its IDA or VUELTA key is open; the value 0 closes it. Way 0 goes from NODO_A to
  // NODO_B and way 1 comes back.
  ASSERT_EQ(Lee(m, "[ .NODO_A 1 .NODO_B 2 .IDA 0 .VUELTA 0 .ID 1 ] [ .NODO_A 2 .NODO_B 3 .ID 2 .ALAMBRADA_IDA VALLA ]"
                   "[ .NODO_A 3 .NODO_B 1 .ID 3 .VUELTA 0 ]"),
            0);
  const MI_Arista& cerrada = *m.GetArista(0);
  const MI_Arista& valla = *m.GetArista(1);
  const MI_Arista& ida = *m.GetArista(2);
  EXPECT_FALSE(cerrada.Transitable(0));
  EXPECT_FALSE(cerrada.Transitable(1));
  EXPECT_TRUE(ida.Transitable(0));
  EXPECT_FALSE(ida.Transitable(1));
  EXPECT_EQ(valla.eTipo, ARISTA_ALAMBRADA);
  // Both ways are open by their flags, so the refusal of way 1 below comes from the intact fence,
  // not from a closed way.
  EXPECT_EQ(valla.uFlags, MI_Arista::FL_IDA | MI_Arista::FL_VUELTA | MI_Arista::FL_ALAMBRADA_IDA);
  EXPECT_TRUE(valla.Transitable(0)) << "crossing the intact fence";
  EXPECT_FALSE(valla.Transitable(1));
  // The fence's record is consulted at each call: breaking it after the map was read opens way 1
  // without another pass.
  infoValla.bRota = 1;
  EXPECT_TRUE(valla.Transitable(1)) << "the broken fence";
  EXPECT_FALSE(valla.Transitable(2));
}

// The map as the mission editor writes it back (keys in its order, IDA or VUELTA "0" only for a
// closed way, the wait tokens as a list): the game reads what the editor meant.
TEST_F(MapaInvasionPrueba, TheEditorsLayoutOfTheMapReadsAsItMeant) {
  MI_Mapa m;
  const char* szNodos =
      ".NODOS ( [ .TOKEN A .ID 1 .POS ( 100 100 0 ) .ESC VIA ] [ .ID 2 .POS ( 300 100 0 ) .ESC VIA ]"
      " [ .ID 3 .POS ( 300 300 0 ) .ESC VIA ] )";
  // Edge id 0 is a real id and the first pass accepts it, unlike a missing .ID, which makes it
  // fail.
  ASSERT_EQ(Lee(m, "[ .TOKEN AB .NODO_A 1 .NODO_B 2 .ID 0 .IDA 0 .TOKENSESPERA ( W1 W2 ) ] [ .NODO_A 2 .NODO_B 3 .ID 1 ]",
                szNodos),
            0);
  ASSERT_EQ(m.NumNodos(), 3u);
  ASSERT_EQ(m.NumAristas(), 2u);
  EXPECT_NE(m.BuscaNodoPorToken("A"), nullptr);
  EXPECT_FALSE(m.GetArista(0)->Transitable(0)) << "IDA 0: A to B closed";
  EXPECT_TRUE(m.GetArista(0)->Transitable(1));
  EXPECT_TRUE(m.GetArista(1)->Transitable(0) && m.GetArista(1)->Transitable(1)) << "no key: both ways open";
}

// A name that cannot be found is no failure here: both passes still answer 0, and the edge is
// logged and turned into a normal one.
TEST_F(MapaInvasionPrueba, TheSecondPassSetsKindsAndDemotesWhatItCannotFind) {
  MI_Mapa m;
  test_support::LogCapture log;
  // The ids run from 1 in order, so the edge with id n is GetArista(n - 1): the one through SOLA,
  // id 7, is GetArista(6).
  ASSERT_EQ(Lee(m, "[ .NODO_A 1 .NODO_B 2 .ID 1 .TRANSFER PUERTA ] [ .NODO_A 2 .NODO_B 3 .ID 2 .TRANSFER NADIE ]"
                   "[ .NODO_A 3 .NODO_B 1 .ID 3 .POSICIONES ( OTRA VIGIA ) ] [ .NODO_A 1 .NODO_B 3 .ID 4 .POSICIONES ( ) ]"
                   "[ .NODO_A 1 .NODO_B 2 .ID 5 .RUTA RONDA_LARGA_DEL_PATIO_DE_LA_CASA_X ]"
                   "[ .NODO_A 2 .NODO_B 3 .ID 6 .ALAMBRADA_VUELTA NADIE ] [ .NODO_A 3 .NODO_B 1 .ID 7 .TRANSFER SOLA ]"),
            0);
  const MI_Arista& a = *m.GetArista(0);
  EXPECT_EQ(a.eTipo, ARISTA_TRANSFER);
  EXPECT_EQ(a.GetTransfer(0), &puerta);
  EXPECT_EQ(a.GetTransfer(1), &hermana) << "going back, the sister door";
  EXPECT_EQ(m.GetArista(1)->eTipo, ARISTA_NORMAL);
  EXPECT_TRUE(log.contains("ERR: Mapa Invasion: La arista con id 2 no encuentra el TRANSFER NADIE, la convierto en NORMAL\n"));
  EXPECT_TRUE(log.contains("ERR: Mapa Invasion: La arista con id 6 no encuentra la ALAMBRADA_VUELTA NADIE, la convierto en NORMAL\n"));
  const MI_Arista& p = *m.GetArista(2);
  EXPECT_EQ(p.eTipo, ARISTA_POSICIONES);
  // A position not found keeps its slot as null, so VIGIA stays at index 1 and the edge keeps its
  // kind. An empty list, as in edge 4, demotes the edge instead.
  EXPECT_EQ(p.aPosiciones, (std::vector<IPosicionPredefinida*>{nullptr, pVigia}));
  EXPECT_TRUE(log.contains("ERR: Mapa Invasion: La arista 3 no encuentra la POSICION 0.\n")) << "its index in the list";
  EXPECT_EQ(m.GetArista(3)->eTipo, ARISTA_NORMAL);
  EXPECT_TRUE(log.contains("ERR: Mapa Invasion: El campo de POSICIONES de la arista 4 esta vacio.\n"));
  EXPECT_TRUE(log.contains("ERR: Mapa Invasion: No se pueden incializar las POSICIONES de la arista 4, la convierto en NORMAL\n"));
  EXPECT_EQ(m.GetArista(4)->eTipo, ARISTA_RUTA);
  // The name has 34 characters and szRuta keeps the first 31 plus the final zero, so the closing
  // "A_X" is lost.
  EXPECT_STREQ(m.GetArista(4)->szRuta, "RONDA_LARGA_DEL_PATIO_DE_LA_CAS") << "31 characters";
  // A new capture, because the missing sister is reported when the way back is asked for, not only
  // while the map is read.
  test_support::LogCapture log2;
  EXPECT_EQ(m.GetArista(6)->GetTransfer(1), nullptr);
  EXPECT_TRUE(log2.contains("ERR: La puerta SOLA no tiene transfer hermano y es necesario para la INVASION\n")) << log2.text;
  EXPECT_TRUE(log2.contains("pRet")) << "the assertion";
}

TEST_F(MapaInvasionPrueba, WeightsDecayByOneATickAndThePanelListsThemFromTheLastEdge) {
  MI_Mapa m;
  DebugTraceList panel;
  panel.Init();
  m.DebugInfo(&panel);
  EXPECT_STREQ(panel.GetBody(0), "No esta inicializado");
  ASSERT_EQ(Lee(m, "[ .NODO_A 1 .NODO_B 2 .ID 1 ] [ .NODO_A 2 .NODO_B 3 .ID 2 ]"), 0);
  // Using an edge sets its weight to 1024. After the 1023 ticks below 1 is left, and one more tick
  // brings it to 0.
  m.GetArista(0)->MarcaUsada();
  m.GetArista(1)->uPeso = 3;
  // GastaPeso answers the weight after taking one off: 3 becomes 2.
  EXPECT_EQ(m.GetArista(1)->GastaPeso(), 2u);
  for (int i = 0; i < 1023; ++i) m.Run();
  EXPECT_EQ(m.GetArista(0)->uPeso, 1u);
  EXPECT_EQ(m.GetArista(1)->uPeso, 0u) << "a weight stops at 0";
  m.Run();
  EXPECT_EQ(m.GetArista(0)->uPeso, 0u) << "1024 ticks without use";
  m.GetArista(0)->uPeso = 7;
  m.GetArista(1)->uPeso = 12;
  // The panel is started again so that body 0 holds the weights and not the earlier notice.
  panel.Init();
  m.DebugInfo(&panel);
  EXPECT_STREQ(panel.GetTitulo(0), "Mapa Invasion:");
  EXPECT_STREQ(panel.GetBody(0), "Indice de la arista: Peso\n1: 12\n0: 7\n");
}

TEST_F(MapaInvasionPrueba, TheSavedEdgesRoundTripAndOutOfRangeValuesAreRefused) {
  MI_Mapa m;
  ASSERT_EQ(Lee(m, "[ .NODO_A 1 .NODO_B 2 .ID 1 .RUTA RONDA ] [ .NODO_A 2 .NODO_B 3 .ID 2 .ALAMBRADA_IDA VALLA ]"), 0);
  m.GetArista(0)->uPeso = 1000;
  m.GetArista(1)->uPeso = 5;
  StreamMemoria s;
  ASSERT_EQ(m.GrabaCarga(true, &s), 0);
  // Each edge takes 48 bytes: the route in the first 32, then the weight at 32, the flags at 36
  // and the kind at 40. Edge 1 is written first, so the record of edge 0 starts at byte 48.
  ASSERT_EQ(s.datos.size(), 2 * 48u);
  EXPECT_EQ(LeeU32(s.datos, 32), 5u) << "the last edge first";
  MI_Mapa r;
  // This map has the same two edges but no route and no fence, so what is found after loading can
  // only come from the stream.
  ASSERT_EQ(Lee(r, "[ .NODO_A 1 .NODO_B 2 .ID 1 ] [ .NODO_A 2 .NODO_B 3 .ID 2 ]"), 0);
  ASSERT_EQ(r.GrabaCarga(false, &s), 0);
  EXPECT_EQ(r.GetArista(0)->uPeso, 1000u);
  EXPECT_STREQ(r.GetArista(0)->szRuta, "RONDA");
  EXPECT_EQ(r.GetArista(1)->uFlags & MI_Arista::FL_ALAMBRADA_IDA, MI_Arista::FL_ALAMBRADA_IDA);
  StreamMemoria s2;
  ASSERT_EQ(r.GrabaCarga(true, &s2), 0);
  // Saving the loaded map again must give the same bytes, which covers the fields not compared one
  // by one.
  EXPECT_EQ(s2.datos, s.datos);
  // Each case spoils one byte in the record of edge 0. Its weight 1000 is 0x03E8; with 0x08 as the
  // second byte it becomes 0x08E8, or 2280, above the limit of 1024.
  const struct {
    const char* szCaso;
    size_t iByte;
    uint8_t uValor;
  } malos[] = {
      {"a weight past 1024", 48 + 33, 0x08}, {"flags past the four bits", 48 + 36, 0x30}, {"kind 9", 48 + 40, 9}};
  for (const auto& c : malos) {
    SCOPED_TRACE(c.szCaso);
    StreamMemoria e;
    e.datos = s.datos;
    e.datos[c.iByte] = c.uValor;
    test_support::LogCapture log;
    EXPECT_EQ(r.GrabaCarga(false, &e), 1);
    EXPECT_TRUE(log.contains("ERR: Mapa invasion: la arista con indice 0")) << log.text;
  }
  StreamMemoria sinCero;
  sinCero.datos = s.datos;
  // Fills the whole route field of edge 0, leaving no zero in it. The load must put one in the
  // last byte, hence 31 characters.
  std::memset(sinCero.datos.data() + 48, 'R', 32);
  ASSERT_EQ(r.GrabaCarga(false, &sinCero), 0);
  EXPECT_EQ(std::strlen(r.GetArista(0)->szRuta), 31u) << "the route keeps its final zero";
  StreamMemoria corto;
  // One byte short, 95 of 96: the record of edge 0 is incomplete and the load must answer 1.
  corto.datos.assign(s.datos.begin(), s.datos.end() - 1);
  EXPECT_EQ(r.GrabaCarga(false, &corto), 1);
}

}  // namespace

}  // namespace VELTA_UNICO
