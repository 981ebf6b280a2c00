// The rail route editor's model and the spline path over a plan view (viewer pixel (x, y - z), a
// flat floor at z = 0), with a scripted rail path finder in place of the running mission's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "EditorMisiones/EdicionRailes.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/EditorTreeFile.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// Only its address is used: Sector2D returns it as a non-null sector. It isn't a CSector, so
// nothing may read through that pointer.
const char kSuelo = 0;

// Pairs of edge ids the finder joins, with the edges it answers; any other pair fails.
struct EntornoGuion final : EntornoRuta {
  TPunto2F AVisor(const TVector3& p) const override { return {p.x, p.y - p.z}; }
  // Undoes AVisor for a known height: (10, 50, 20) shows at (10, 30), and (10, 30) at z = 20 gives
  // (10, 50, 20) back.
  TVector3 PantallaAMundo(const TPunto2F& s, float z) const override { return {s.x, s.y + z, z}; }
  bool Suelo(int32_t, const TVector3&, float&) const override { return false; }
  const CSector* Sector2D(float x, float y) const override {
    return std::abs(x) > 1000 || std::abs(y) > 1000 ? nullptr : reinterpret_cast<const CSector*>(&kSuelo);
  }
  const CSector* Sector2DDesde(const TVector2&, float x, float y, const CSector*) const override { return Sector2D(x, y); }
  float AlturaSector(const CSector*, float, float) const override { return 0; }
  // Each call is logged before the lookup, so failed ones are recorded too. The key is ordered, so
  // an answer for {1, 2} doesn't serve {2, 1}, and on failure aristas is left as it was.
  bool BuscaCamino(int32_t a, float tA, bool bSentido, const TVector3&, int32_t b, float tB, const TVector3&,
                   std::vector<int32_t>& aristas) const override {
    llamadas.push_back({a, b, tA, tB, bSentido});
    const auto it = caminos.find({a, b});
    if (it == caminos.end()) return false;
    aristas = it->second;
    return true;
  }
  struct Llamada {
    int32_t a, b;
    float tA, tB;
    bool bSentido;
  };
  std::map<std::pair<int32_t, int32_t>, std::vector<int32_t>> caminos;
  mutable std::vector<Llamada> llamadas;
};

struct LienzoColores final : LienzoFachadas {
  void Cuadrado(const TVector3& p, int32_t t, uint16_t c) override { cuadrados.push_back({p, t, c}); }
  // Keeps a segment's start point and colour only, which is enough for Colores to tell the edges
  // apart by y.
  void Linea(const TVector3& a, const TVector3&, uint16_t c) override { lineas.push_back({a, 0, c}); }
  void CuadradoVisor(const TPunto2F&, int32_t, uint16_t) override {}
  // Viewer lines are only counted; the route test takes a count above zero as the arrow being
  // drawn.
  void LineaVisor(const TPunto2F&, const TPunto2F&, uint16_t) override { ++flechas; }
  void Texto(const TVector3&, uint16_t, const char* sz) override { textos.emplace_back(sz); }
  void TextoVisor(const TPunto2F&, uint16_t, const char* sz) override { textos.emplace_back(sz); }
  void Circulo(const TVector3&, float, float, uint16_t) override {}
  struct Marca {
    TVector3 p;
    int32_t t;
    uint16_t c;
  };
  // The colours of an edge's segments along y = yEje, in order, as R and G.
  std::string Colores(float yEje) const {
    // The exact float comparison works because the test edges run flat at y = 0 or y = 100. A '?'
    // marks a segment in any other colour.
    std::string s;
    for (const Marca& m : lineas)
      if (m.p.y == yEje) s += m.c == GrafoCurvas::ROJO ? 'R' : m.c == GrafoCurvas::VERDE ? 'G' : '?';
    return s;
  }
  bool Dice(const std::string& t) const { return std::find(textos.begin(), textos.end(), t) != textos.end(); }
  std::vector<Marca> lineas, cuadrados;
  std::vector<std::string> textos;
  int flechas = 0;
};

// Two straight edges of 100 units (20 samples at the route's density): 1 from (0 0) to (100 0),
// 2 from (100 0) to (200 0); and edge 3 from (0 100) to (100 100).
constexpr const char* kGrafo =
    "[ .ESCENARIO PATIO .NODOS ( [ .ID 1 .POS ( 0 0 0 ) ] [ .ID 2 .POS ( 100 0 0 ) ] [ .ID 3 .POS ( 200 0 0 ) ]"
    " [ .ID 4 .POS ( 0 100 0 ) ] [ .ID 5 .POS ( 100 100 0 ) ] )"
    " .ARISTAS ( [ .ID 1 .NODO0 1 .NODO1 2 .R1 ( 100 0 ) .R4 ( 100 0 ) ] [ .ID 2 .NODO0 2 .NODO1 3 .R1 ( 100 0 ) .R4 ( 100 0 ) ]"
    " [ .ID 3 .NODO0 4 .NODO1 5 .R1 ( 100 0 ) .R4 ( 100 0 ) ] ) ]";

// bSector is true whatever the position, so a press that places nothing isn't being turned away
// for lack of a sector.
CursorFachadas En(float x, float y, bool bCtrl = false) {
  CursorFachadas c;
  c.vMundo = {x, y, 0};
  c.vVisor = c.vCamara = {x, y};
  c.bSector = true;
  c.bCtrl = bCtrl;
  return c;
}

// The graph goes in first, because path nodes find their edges by id while the route loads. The
// trees and the environment are declared before r, so they are destroyed after it.
struct Ruta {
  explicit Ruta(const char* szRecorrido = "( )") {
    grafo = ReadEditorTree(kGrafo);
    recorrido = ReadEditorTree(szRecorrido);
    r.CargaGrafo(grafo.get());
    r.CargaRecorrido(recorrido.get(), e);
  }
  LienzoColores Dibuja(bool bSentido, bool bAviso = true) {
    LienzoColores l;
    r.Dibuja(e, l, bSentido, bAviso);
    return l;
  }
  std::unique_ptr<EditorNode> grafo, recorrido;
  EntornoGuion e;
  RutaRailes r;
};

}  // namespace

TEST(RutaRailes, TheEdgesOfAValidRouteAreRedWhereItRunsAndTheEndEdgesSplitAtTheirPathNodes) {
  // 20 samples make 19 segments per edge, so y = 0 shows 38 letters and y = 100 shows 19. A split
  // falls at T times 20: T 0.5 on edge 1 gives 10 segments before it and 9 after. With both path
  // nodes on edge 1 the colour changes once on it, at T 0.75: 15 segments, then 4.
  struct Caso {
    const char* szQue;
    const char* szRecorrido;
    std::vector<int32_t> camino;  // the finder's answer for the pair, empty: it fails
    bool bSentido;
    const char *szEje0, *szEje100;  // colours of y = 0 (edges 1 then 2) and of y = 100 (edge 3)
    std::vector<const char*> etiquetas;
    bool bFlecha;
  } casos[] = {
      {"one path node: plain green", "( [ .ID_ARISTA 1 .T 0.5 ] )", {}, false, "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG",
       "GGGGGGGGGGGGGGGGGGG", {"Primera"}, false},
      {"both on edge 1, towards node 0", "( [ .ID_ARISTA 1 .T 0.25 ] [ .ID_ARISTA 1 .T 0.75 ] )", {1}, false,
       "RRRRRRRRRRRRRRRGGGGGGGGGGGGGGGGGGGGGGG", "GGGGGGGGGGGGGGGGGGG", {"Primera y Ultima"}, true},
      {"both on edge 1, towards node 1", "( [ .ID_ARISTA 1 .T 0.25 ] [ .ID_ARISTA 1 .T 0.75 ] )", {1}, true,
       "GGGGGGGGGGGGGGGRRRRGGGGGGGGGGGGGGGGGGG", "GGGGGGGGGGGGGGGGGGG", {"Primera y Ultima"}, true},
      {"edge 1 to edge 2", "( [ .ID_ARISTA 1 .T 0.5 ] [ .ID_ARISTA 2 .T 0.5 ] )", {1, 2}, true,
       "GGGGGGGGGGRRRRRRRRRRRRRRRRRRRGGGGGGGGG", "GGGGGGGGGGGGGGGGGGG", {"Primera", "Ultima"}, true},
      {"the other way round", "( [ .ID_ARISTA 1 .T 0.5 ] [ .ID_ARISTA 2 .T 0.5 ] )", {1, 2}, false,
       "RRRRRRRRRRGGGGGGGGGGGGGGGGGGGRRRRRRRRR", "GGGGGGGGGGGGGGGGGGG", {"Primera", "Ultima"}, true},
      {"through edge 3, which is neither end", "( [ .ID_ARISTA 1 .T 0.5 ] [ .ID_ARISTA 2 .T 0.5 ] )", {1, 3, 2}, true,
       "GGGGGGGGGGRRRRRRRRRRRRRRRRRRRGGGGGGGGG", "RRRRRRRRRRRRRRRRRRR", {"Primera", "Ultima"}, true},
      {"no way: invalid, all green", "( [ .ID_ARISTA 1 .T 0.5 ] [ .ID_ARISTA 2 .T 0.5 ] )", {}, true,
       "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG", "GGGGGGGGGGGGGGGGGGG", {"Primera", "Ultima", RutaRailes::TEXTO_INVALIDO},
       false},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.szQue);
    Ruta t(k.szRecorrido);
    // One answer is scripted, for the pair of end edges. An empty camino leaves the finder without
    // an answer, so the pair fails.
    if (!k.camino.empty()) t.e.caminos[{t.r.Recorrido().front()->pArista->iId, t.r.Recorrido().back()->pArista->iId}] = k.camino;
    t.r.Valida(k.bSentido, t.e);
    const LienzoColores l = t.Dibuja(k.bSentido);
    EXPECT_EQ(l.Colores(0), k.szEje0);
    EXPECT_EQ(l.Colores(100), k.szEje100);
    for (const char* sz : k.etiquetas) EXPECT_TRUE(l.Dice(sz)) << sz;
    EXPECT_EQ(l.flechas > 0, k.bFlecha);
    // A single path node makes no pair to check, so the route stays valid though the finder has no
    // answer.
    EXPECT_EQ(t.r.EsInvalida(), k.camino.empty() && t.r.Recorrido().size() > 1);
  }
}

TEST(RutaRailes, EachPairIsAskedOfTheFinderInTheInitialDirectionAndTheWarningBlinks) {
  Ruta t("( [ .ID_ARISTA 1 .T 0.5 ] [ .ID_ARISTA 2 .T 0.25 ] [ .ID_ARISTA 3 .T 0.75 ] )");
  // Three path nodes make two pairs; only the first has an answer, so the failure comes from 2 to
  // 3.
  t.e.caminos[{1, 2}] = {1, 2};
  t.r.Valida(true, t.e);
  ASSERT_EQ(t.e.llamadas.size(), 2u);
  EXPECT_EQ(t.e.llamadas[0].a, 1);
  EXPECT_EQ(t.e.llamadas[0].b, 2);
  EXPECT_FLOAT_EQ(t.e.llamadas[0].tB, 0.25f);
  EXPECT_TRUE(t.e.llamadas[0].bSentido);
  EXPECT_EQ(t.e.llamadas[1].a, 2);
  EXPECT_EQ(t.e.llamadas[1].b, 3);
  EXPECT_TRUE(t.r.EsInvalida()) << "one failed pair is enough";
  EXPECT_TRUE(t.Dibuja(true, true).Dice(RutaRailes::TEXTO_INVALIDO));
  EXPECT_FALSE(t.Dibuja(true, false).Dice(RutaRailes::TEXTO_INVALIDO)) << "the blink's dark half";
}

TEST(RutaRailes, ClicksOnTheRailsPlaceInsertAndDeletePathNodes) {
  Ruta t;
  t.r.OnLeftDown(En(50, 300), t.e, false);
  EXPECT_TRUE(t.r.Recorrido().empty()) << "no rail under the mouse";
  // On these straight edges T is the share of the length: x = 50 gives 0.5 on edge 1, and x = 150
  // falls on edge 2.
  t.r.OnLeftDown(En(50, 0), t.e, false);
  t.r.OnLeftDown(En(150, 0), t.e, false);
  t.r.OnLeftDown(En(30, 100), t.e, false);
  ASSERT_EQ(t.r.Recorrido().size(), 3u);
  EXPECT_NEAR(t.r.Recorrido()[0]->fT, 0.5f, 1e-4);
  EXPECT_EQ(t.r.Recorrido()[1]->pArista->iId, 2);
  EXPECT_EQ(t.r.m_pHover, t.r.Recorrido()[2].get());
  // CTRL on two nodes that do not follow each other: the press inserts nothing, the marks go.
  const auto marca = [&](float x, float y) {
    // The move sets the hovered node, and the CTRL press then marks it instead of placing a new
    // one.
    t.r.OnMouseMove(En(x, y), t.e);
    t.r.OnLeftDown(En(x, y, true), t.e, false);
  };
  // These are the first and third nodes of the route, with another between them. The refused press
  // also uses up both marks, so the next pair has to be marked afresh.
  marca(50, 0);
  marca(30, 100);
  t.r.OnLeftDown(En(80, 0), t.e, false);
  EXPECT_EQ(t.r.Recorrido().size(), 3u);
  EXPECT_FALSE(t.r.m_pMarca1 || t.r.m_pMarca2 || t.r.m_pHover);
  // On two that do: the new node goes between them.
  marca(150, 0);
  // Marked in reverse, the later node first: the new one still goes between them, at index 1, with
  // T 0.8 from x = 80.
  marca(50, 0);
  t.r.OnLeftDown(En(80, 0), t.e, false);
  ASSERT_EQ(t.r.Recorrido().size(), 4u);
  EXPECT_NEAR(t.r.Recorrido()[1]->fT, 0.8f, 1e-4);
  // One mark only: the node is appended and the mark stays.
  marca(30, 100);
  t.r.OnLeftDown(En(60, 100), t.e, false);
  EXPECT_EQ(t.r.Recorrido().size(), 5u);
  EXPECT_TRUE(t.r.m_pMarca1 && !t.r.m_pMarca2);
  const std::string guardado = WriteEditorTree(*t.r.GuardaRecorrido());
  EXPECT_NE(guardado.find(".ID_ARISTA 1 .T 0.8"), std::string::npos) << guardado;
  // DEL on the hovered node; deleting every node leaves a green route.
  while (!t.r.Recorrido().empty()) {
    const TVector3 p = t.r.Recorrido().front()->vPos;
    // The hover must be set again before each DEL, since the node it pointed to is gone. Each pass
    // has to delete one node for the loop to end.
    t.r.OnMouseMove(En(p.x, p.y), t.e);
    t.r.OnKeyDown(GrafoCurvas::TECLA_SUPR, t.e, false);
  }
  EXPECT_FALSE(t.r.m_pMarca1) << "the mark went with its node";
  EXPECT_EQ(t.Dibuja(false).Colores(0).find('R'), std::string::npos);
}

TEST(RutaRailes, APathNodeOnAnEdgeTheGraphLacksIsSkippedWithAWarning) {
  // The capture must exist before t, whose constructor loads the route and so logs the warning.
  test_support::LogCapture log;
  Ruta t("( [ .ID_ARISTA 9 .T 0.5 ] [ .ID_ARISTA 2 .T 0.5 ] )");
  ASSERT_EQ(t.r.Recorrido().size(), 1u);
  EXPECT_EQ(t.r.Recorrido()[0]->pArista->iId, 2);
  // Edge 2 starts at x = 100 and is 100 long, so T 0.5 lands on 150. The position is worked out
  // from the edge, as the route holds just the id and T.
  EXPECT_NEAR(t.r.Recorrido()[0]->vPos.x, 150, 1e-3);
  EXPECT_EQ(log.count("WAR: [Editor] NODOS_RECORRIDO: la arista 9"), 1u) << log.text;
}

TEST(CaminoSpline, TheFirstPressChoosesTheScenarioAndDeletingTheLastNodeFreesIt) {
  EntornoGuion e;
  CaminoSpline c;
  const auto vacio = ReadEditorTree("[ ]");
  // The lookup would answer 0, but a value with no .ESCENARIO leaves the path without a scenario,
  // -1.
  c.Carga(*vacio, [](const char*) { return 0; });
  EXPECT_EQ(c.Escenario(), -1);
  CursorFachadas p = En(10, 10);
  // The press takes the scenario from the cursor's iEscenarioSector, not from the view being
  // drawn.
  p.iEscenarioSector = 2;
  c.OnLeftDown(p, e);
  EXPECT_EQ(c.Escenario(), 2);
  LienzoColores l;
  c.Dibuja(e, l, 1);
  EXPECT_TRUE(l.cuadrados.empty()) << "the view shows another scenario";
  c.Dibuja(e, l, 2);
  EXPECT_EQ(l.cuadrados.size(), 1u);
  // DEL acts on the hovered node, so the pointer moves there first. Removing the last node resets
  // the scenario to -1, which lets the next press choose again.
  c.OnMouseMove(En(10, 10), e);
  c.OnKeyDown(GrafoCurvas::TECLA_SUPR, En(10, 10), e);
  EXPECT_EQ(c.Escenario(), -1);
  p.iEscenarioSector = 3;
  c.OnLeftDown(p, e);
  EXPECT_EQ(c.Escenario(), 3) << "the path moves to the scenario of the next press";
  // A value on a scenario the mission lacks loads its graph but picks no edge.
  const auto otro = ReadEditorTree(
      "[ .ESCENARIO NINGUNO .NODOS ( [ .ID 1 .POS ( 0 0 0 ) ] [ .ID 2 .POS ( 100 0 0 ) ] )"
      " .ARISTAS ( [ .ID 1 .NODO0 1 .NODO1 2 .R1 ( 100 0 ) .R4 ( 100 0 ) ] ) ]");
  CaminoSpline d;
  d.Carga(*otro, [](const char*) { return -1; });
  EXPECT_EQ(d.Grafo().Aristas().size(), 1u);
  // (50, 0) lies right on the edge: it is the unresolved scenario that stops the pick, while the
  // edge itself is loaded and saved.
  EXPECT_FALSE(d.Grafo().AristaBajo(En(50, 0), e));
  const std::string s = WriteEditorTree(*d.GuardaAristas());
  EXPECT_NE(s.find(".ID 1"), std::string::npos);
  EXPECT_EQ(s.find("TIPO"), std::string::npos) << "a spline edge has only the model's keys";
}

}  // namespace VELTA_UNICO
