// The curve graph and the rail graph against a plan view: viewer pixel (x, y - z), a flat floor at
// z = 0 over [-1000, 1000] square except the strip 500 <= x < 600, which has no sector.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EditorMisiones/EdicionRailes.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/EditorTreeFile.h"
#include "EditorMisiones/GrafoCurvas.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// Only its address is used: Sector2D hands it out as a non-null sector pointer, and AlturaSector
// ignores the pointer it gets, so nothing reads through it.
const char kSuelo = 0;

// AVisor and PantallaAMundo undo each other at a given height: world (10, 50, 20) shows at pixel
// (10, 30), and that pixel taken back at z = 20 gives (10, 50, 20) again.
struct EntornoPlano final : EntornoCurvas {
  TPunto2F AVisor(const TVector3& p) const override { return {p.x, p.y - p.z}; }
  TVector3 PantallaAMundo(const TPunto2F& s, float z) const override { return {s.x, s.y + z, z}; }
  // No ground is ever reported and the height argument stays untouched, so heights in these tests
  // come from the sectors alone.
  bool Suelo(int32_t, const TVector3&, float&) const override { return false; }
  const CSector* Sector2D(float x, float y) const override {
    // The strip is half open: x = 500 has no sector, x = 600 has one. The outer border itself
    // still counts as floor, because only coordinates beyond 1000 are turned away.
    if (std::abs(x) > 1000 || std::abs(y) > 1000 || (x >= 500 && x < 600)) return nullptr;
    return reinterpret_cast<const CSector*>(&kSuelo);
  }
  const CSector* Sector2DDesde(const TVector2&, float x, float y, const CSector*) const override { return Sector2D(x, y); }
  float AlturaSector(const CSector*, float, float) const override { return 0; }
};

// Records what is drawn so that the tests can count it by colour. World and viewer calls share the
// same lists, world points lose their z, and a square is kept as a mark whose two ends are equal.
struct LienzoRegistro final : LienzoFachadas {
  struct Marca {
    TPunto2F a, b;
    uint16_t c;
  };
  void Cuadrado(const TVector3& p, int32_t, uint16_t c) override { cuadrados.push_back({{p.x, p.y}, {p.x, p.y}, c}); }
  void Linea(const TVector3& a, const TVector3& b, uint16_t c) override { lineas.push_back({{a.x, a.y}, {b.x, b.y}, c}); }
  void CuadradoVisor(const TPunto2F& p, int32_t, uint16_t c) override { cuadrados.push_back({p, p, c}); }
  // The edges and the arrows are drawn in viewer pixels, which here are the plan's x and y.
  void LineaVisor(const TPunto2F& a, const TPunto2F& b, uint16_t c) override { lineas.push_back({a, b, c}); }
  void Texto(const TVector3&, uint16_t, const char* sz) override { textos.emplace_back(sz); }
  void TextoVisor(const TPunto2F&, uint16_t, const char* sz) override { textos.emplace_back(sz); }
  void Circulo(const TVector3&, float, float, uint16_t) override {}
  // The comparison adds 1 for a line of the colour and 0 for another.
  size_t Lineas(uint16_t c) const {
    size_t n = 0;
    for (const Marca& m : lineas) n += m.c == c;
    return n;
  }
  // The copies keep the order of drawing, which the arrow test relies on when it picks segments by
  // index.
  std::vector<Marca> Verdes() const {
    std::vector<Marca> v;
    for (const Marca& m : lineas)
      if (m.c == GrafoCurvas::VERDE) v.push_back(m);
    return v;
  }
  std::vector<Marca> lineas, cuadrados;
  std::vector<std::string> textos;
};

// A cursor standing on world point p, with the viewer pixel worked out as EntornoPlano::AVisor
// does. bSector is set whatever p is, even inside the strip without a sector.
CursorFachadas En(const TVector3& p, bool bIzq = false, bool bCtrl = false) {
  CursorFachadas c;
  c.vMundo = p;
  c.vVisor = c.vCamara = {p.x, p.y - p.z};
  c.bSector = true;
  c.iEscenarioSector = 0;
  c.bIzquierdo = bIzq;
  c.bCtrl = bCtrl;
  return c;
}

// Heading in the plan, in radians. atan2 jumps from pi to -pi, so comparing two headings with a
// tolerance works only away from the negative x axis, as the ones compared here are.
float Dir(const TVector3& v) { return std::atan2(v.y, v.x); }

// The yard's rail graph as the sample holds it.
constexpr const char* kPatio =
    "[ .ESCENARIO PATIO\n"
    "  .NODOS ( [ .ID 1 .POS ( 40 440 0 ) ] [ .ID 2 .POS ( 200 440 0 ) ] [ .ID 3 .POS ( 360 380 0 ) ]\n"
    "           [ .ID 4 .POS ( 200 470 0 ) ] )\n"
    "  .ARISTAS ( [ .TIPO NORMAL .ID 1 .NODO0 1 .NODO1 2 .R1 ( 160 0 ) .R4 ( 160 0 ) ]\n"
    "             [ .TIPO NORMAL .ID 2 .NODO0 2 .NODO1 3 .R1 ( 160 0 ) .R4 ( 160 -60 ) ]\n"
    "             [ .TIPO NORMAL .ID 3 .MANIOBRAS 1 .NODO0 2 .NODO1 4 .R1 ( 60 0 ) .R4 ( -60 0 ) ] ) ]";

// The written text with every run of blanks and line ends as one blank.
std::string Texto(const std::unique_ptr<EditorNode>& n) {
  std::string s;
  for (char c : WriteEditorTree(*n)) {
    const bool bBlanco = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    // A blank is added only after something that is not one, so leading blanks vanish and the
    // searched strings can be written with single spaces.
    if (!bBlanco) s += c;
    else if (!s.empty() && s.back() != ' ') s += ' ';
  }
  return s;
}

}  // namespace

TEST(GrafoCurvas, NodesCloserThanTheSampleStepGiveAnEdgeNeitherDrawnNorPickable) {
  // Distance between the nodes -> samples (distance x 0.3, truncated) -> segments drawn, pickable.
  struct Caso {
    // Samples minus one gives the segments: 3 x 0.3 = 0.9 gives no sample, 5 gives 1.5 and a
    // single sample, 7 gives 2.1, hence two samples and one segment, and 20 gives six samples and
    // five segments. An edge can be picked only from the first segment on.
    float d;
    size_t segmentos;
    bool pickable;
  } casos[] = {{3, 0, false}, {5, 0, false}, {7, 1, true}, {20, 5, true}};
  EntornoPlano e;
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.d);
    GrafoCurvas g;
    CAristaCurva* a = g.Une(g.CreaNodo({0, 0, 0}), g.CreaNodo({k.d, 0, 0}));
    ASSERT_TRUE(a);
    LienzoRegistro l;
    g.Dibuja(e, l, false);
    EXPECT_EQ(l.lineas.size(), k.segmentos);
    EXPECT_EQ(g.AristaBajo(En({0, 0, 0}), e) == a, k.pickable);
  }
  // A sample over no sector: the segments touching it are skipped; for picking it lies at 0.
  GrafoCurvas g;
  g.Une(g.CreaNodo({400, 0, 0}), g.CreaNodo({700, 0, 0}));
  LienzoRegistro l;
  g.Dibuja(e, l, false);
  // Both ends of a segment must lie on the same side of the strip, so none may bridge it either.
  for (const auto& m : l.lineas) EXPECT_TRUE((m.a.x < 500 && m.b.x < 500) || (m.a.x >= 600 && m.b.x >= 600));
  // The nodes are 300 apart, which makes 90 samples and would draw 89 segments over an unbroken
  // floor.
  EXPECT_LT(l.lineas.size(), size_t(89));
  // The cursor is in the middle of the strip, where nothing is drawn, and the edge is still found.
  EXPECT_TRUE(g.AristaBajo(En({550, 0, 0}), e));
}

TEST(GrafoCurvas, LoadingGroupsEachNodesTangentsByTheWayTheyLeaveAndSkipsEdgesOfUnknownNodes) {
  test_support::LogCapture log;
  const auto arbol = ReadEditorTree(
      "[ .NODOS ( [ .ID 1 .POS ( 0 0 0 ) ] [ .ID 2 .POS ( 100 0 0 ) ] [ .ID 3 .POS ( -100 0 0 ) ] [ .ID 4 .POS ( 0 100 0 ) ]"
      " [ .ID 5 .POS ( 200 0 0 ) ] [ .ID 9 .POS ( 0 -100 0 ) ] )"
      " .ARISTAS ( [ .ID 1 .NODO0 1 .NODO1 2 .R1 ( 100 0 ) .R4 ( 100 0 ) ] [ .ID 2 .NODO0 3 .NODO1 1 .R1 ( 100 0 ) .R4 ( 100 0 ) ]"
      " [ .ID 3 .NODO0 1 .NODO1 5 .R1 ( 100 0 ) .R4 ( 100 0 ) ] [ .ID 4 .NODO0 1 .NODO1 4 .R1 ( 50 0 ) .R4 ( 0 50 ) ]"
      " [ .ID 7 .NODO0 1 .NODO1 8 .R1 ( 1 0 ) .R4 ( 1 0 ) ] ) ]");
  GrafoCurvas g;
  g.Carga(arbol->GetByKey("NODOS"), arbol->GetByKey("ARISTAS"));
  EXPECT_EQ(g.Aristas().size(), 4u);
  // Edge 7 names node 8, which NODOS does not hold. It is reported once and the rest of the graph
  // loads.
  EXPECT_EQ(log.count("WAR: [Editor] ARISTAS: la arista 7"), 1u) << log.text;
  // One above the highest id, 9, not the count of nodes: the six nodes have a gap between 5 and 9.
  EXPECT_EQ(g.SiguienteNodo(), 10);
  EXPECT_EQ(g.SiguienteArista(), 5) << "the skipped edge's id is not counted";
  const CNodoCurva* n = g.Nodo(1);
  // Node 1 is left by edge 1 along (100, 0), by edge 3 along the same vector and by edge 4 along
  // (50, 0). Edge 2 ends there with (100, 0), so seen from the node it leaves along (-100, 0).
  // Only an equal vector joins the first side; the other two share the second.
  ASSERT_EQ(n->control.tangentes[0].size(), 2u);
  ASSERT_EQ(n->control.tangentes[1].size(), 2u);
  EXPECT_EQ(n->control.tangentes[0][1].pArista->iId, 3) << "leaving as the first: H1";
  EXPECT_EQ(n->control.tangentes[1][0].pArista->iId, 2) << "the opposite way: H2";
  EXPECT_EQ(n->control.tangentes[1][1].pArista->iId, 4) << "the same way, another length: H2";
  // A handle stands a third of the tangent away from its node, as in the Bezier form of a Hermite
  // curve. Had edge 4 placed the second one, it would be at a third of 50 instead.
  EXPECT_NEAR(n->control.vH[0].x, 100.0f / 3, 1e-3);
  EXPECT_NEAR(n->control.vH[1].x, -100.0f / 3, 1e-3) << "placed from the incoming tangent of edge 2";
  EXPECT_EQ(n->pActual->iId, 4) << "a node's current edge is its last in file order";
}

TEST(GrafoCurvas, AnEdgeContinuesItsNodesCurrentEdgeAndDraggingAHandleBendsBothSidesTogether) {
  GrafoCurvas g;
  CNodoCurva *a = g.CreaNodo({0, 0, 0}), *b = g.CreaNodo({100, 0, 0}), *c = g.CreaNodo({200, 100, 0});
  CAristaCurva* e1 = g.Une(a, b);
  // The pair counts as joined in either direction, so b to a is refused once a to b exists.
  EXPECT_FALSE(g.Une(b, a)) << "already joined";
  EXPECT_FALSE(g.Une(a, a));
  CAristaCurva* e2 = g.Une(b, c);
  // The reference is the edge that was current at b when e2 was made.
  EXPECT_EQ(e2->pRefOrigen, e1);
  // A new tangent is half the distance between the nodes: b to c is 141.4, so 70.7, turned to lie
  // along e1 instead of towards c. For e1 the distance of 100 gives the 50 checked below.
  EXPECT_NEAR(e2->vR1.x, 50 * std::sqrt(2.0f), 1e-2) << "it leaves b along e1, its length kept";
  EXPECT_NEAR(e2->vR1.y, 0, 1e-3);
  EXPECT_NEAR(e1->vR4.x, 50, 1e-3);
  // H1 of b holds e1's end: dragged, H2 goes opposite at its own distance, both curves follow.
  const float fH2 = std::hypot(b->control.vH[1].x - 100, b->control.vH[1].y);
  // The offset from b is (-10, -10). The incoming tangent is three times its opposite, (30, 30),
  // which gives the 30 expected below, while H2 moves to the other side of b along (10, 10).
  g.ArrastraControl(b, 0, {90, -10, 0});
  EXPECT_NEAR(std::hypot(b->control.vH[1].x - 100, b->control.vH[1].y), fH2, 1e-3);
  EXPECT_NEAR(Dir(e1->vR4), Dir(e2->vR1), 1e-4) << "smooth through b";
  EXPECT_NEAR(e1->vR4.x, 30, 1e-3);
  // Onto the node itself: no direction, nothing moves.
  const TVector3 r4 = e1->vR4, h1 = b->control.vH[0];
  g.ArrastraControl(b, 0, b->vPos);
  EXPECT_TRUE(e1->vR4.x == r4.x && e1->vR4.y == r4.y && b->control.vH[0].x == h1.x);
  // Moving a node carries its handles; the tangents stay.
  g.MueveNodo(b, {100, 20, 0});
  EXPECT_NEAR(b->control.vH[0].y, h1.y + 20, 1e-4);
  EXPECT_EQ(e1->vR4.x, r4.x);
}

TEST(GrafoCurvas, DeletingEdgesAndNodesLeavesNoReferenceToThem) {
  GrafoCurvas g;
  CNodoCurva *a = g.CreaNodo({0, 0, 0}), *b = g.CreaNodo({100, 0, 0}), *c = g.CreaNodo({200, 0, 0}), *d = g.CreaNodo({100, 100, 0});
  CAristaCurva* e1 = g.Une(a, b);
  CAristaCurva* e2 = g.Une(b, c);
  CAristaCurva* e3 = g.Une(b, d);
  // Joining b to c made e2 current at b, so e3 takes its direction from e2 and not from e1.
  EXPECT_EQ(e3->pRefOrigen, e2);
  g.BorraArista(e2);
  // Edge e3 is newer, but the order of the list decides.
  EXPECT_EQ(b->pActual, e1) << "the first remaining edge";
  EXPECT_EQ(e3->pRefOrigen, nullptr);
  // The sides are searched by id, because e2 must not be used once BorraArista has deleted it.
  for (const auto& lado : b->control.tangentes)
    for (const TTangenteCurva& t : lado) EXPECT_NE(t.pArista->iId, 2);
  // Selected by hand so that BorraNodo has a selection to clear.
  g.m_pSeleccionado = b;
  g.BorraNodo(b);
  // The two edges left, to a and to d, both end at b and go with it. Nodes a, c and d remain, and
  // a has no current edge any more.
  EXPECT_EQ(g.Aristas().size(), 0u);
  EXPECT_EQ(a->pActual, nullptr);
  EXPECT_EQ(g.m_pSeleccionado, nullptr);
  EXPECT_EQ(g.Nodos().size(), 3u);
}

TEST(GrafoCurvas, ClicksCreateJoinAndSplitAndTheColoursFollowHoverAndSelection) {
  EntornoPlano e;
  GrafoCurvas g;
  g.OnLeftDown(En({0, 0, 0}), e);
  // The cursor leaves node 1 before the second press, which therefore falls on empty floor and
  // makes node 2.
  g.OnMouseMove(En({100, 0, 0}), e);
  g.OnLeftDown(En({100, 0, 0}), e);
  ASSERT_EQ(g.Nodos().size(), 2u);
  EXPECT_EQ(g.m_pSeleccionado->iId, 2);
  // CTRL: the selected node joins the hovered one.
  g.OnMouseMove(En({0, 0, 0}), e);
  EXPECT_EQ(g.m_pNodoHover->iId, 1);
  g.OnLeftDown(En({0, 0, 0}, false, true), e);
  ASSERT_EQ(g.Aristas().size(), 1u);
  // The selected node is the start of the edge and the hovered one its end.
  EXPECT_EQ(g.Aristas()[0]->pNodo0->iId, 2);
  // Over the edge: a press splits it there.
  g.OnMouseMove(En({50, 0, 0}), e);
  EXPECT_EQ(g.m_pAristaHover, g.Aristas()[0].get());
  LienzoRegistro l;
  g.Dibuja(e, l, true);
  // The nodes are 100 apart: 30 samples, 29 segments.
  EXPECT_EQ(l.Lineas(GrafoCurvas::VERDE), size_t(29)) << "the hovered edge";
  g.OnLeftDown(En({50, 0, 0}), e);
  // The split puts node 3 on the edge and replaces the edge by two halves, 2 to 3 and 3 to 1. The
  // new node becomes the selected one.
  EXPECT_EQ(g.Nodos().size(), 3u);
  EXPECT_EQ(g.Aristas().size(), 2u);
  EXPECT_EQ(g.m_pSeleccionado->iId, 3);
  // Node colours: hovered green, selected white, others yellow; the selected node's edge blue.
  g.OnMouseMove(En({0, 0, 0}), e);
  LienzoRegistro m;
  g.Dibuja(e, m, false);
  // One square for each node in order of creation: 1 hovered, 2 neither, 3 selected.
  ASSERT_EQ(m.cuadrados.size(), 3u);
  EXPECT_EQ(m.cuadrados[0].c, GrafoCurvas::VERDE);
  EXPECT_EQ(m.cuadrados[1].c, GrafoCurvas::AMARILLO);
  EXPECT_EQ(m.cuadrados[2].c, GrafoCurvas::BLANCO);
  // Both halves end at the selected node 3, yet blue and white are each expected among the lines.
  EXPECT_GT(m.Lineas(GrafoCurvas::AZUL), 0u);
  EXPECT_GT(m.Lineas(GrafoCurvas::BLANCO), 0u);
  // DEL on a hovered node deletes it with its edges.
  g.OnKeyDown(GrafoCurvas::TECLA_SUPR, En({0, 0, 0}), e);
  EXPECT_EQ(g.Nodos().size(), 2u);
  // Only the half between nodes 2 and 3 is left.
  EXPECT_EQ(g.Aristas().size(), 1u);
}

TEST(GrafoRailes, ThePatioGraphSavesItsKeysInTheFilesOrderAndSplittingGivesTwoPlainEdgesJoinedSmoothly) {
  const auto bloque = ReadEditorTree(kPatio);
  GrafoRailes r;
  r.Carga(*bloque);
  const std::string nodos = Texto(r.GuardaNodos());
  EXPECT_NE(nodos.find("[ .ID 1 .POS ( 40 440 0 ) ]"), std::string::npos) << nodos;
  EXPECT_NE(nodos.find("[ .ID 4 .POS ( 200 470 0 ) ]"), std::string::npos) << nodos;
  const std::string aristas = Texto(r.GuardaAristas());
  // The two direction keys are written as 0 although the sample leaves them out, and an edge
  // without a reference has no .ARISTA_ORIGEN between .ID and .R1.
  EXPECT_NE(aristas.find("[ .SENTIDO_UNICO 0 .SENTIDO_INVERTIDO 0 .TIPO NORMAL .ID 1 .R1 ( 160 0 ) .R4 ( 160 0 ) .NODO0 1"), std::string::npos)
      << aristas;
  EXPECT_NE(aristas.find(".NODO0 2 .NODO1 4 .MANIOBRAS 1 ]"), std::string::npos) << aristas;
  CAristaCurva* e2 = r.Grafo().Arista(2);
  // Made one-way so that the split can show that the halves do not inherit it: both come out
  // two-way.
  e2->bDobleSentido = false;
  CNodoCurva* n = r.Grafo().Divide(e2, {280, 420, 0});
  EXPECT_EQ(n->iId, 5);
  // Three edges, less the divided one, plus the two halves, which take the next ids, 4 and 5.
  ASSERT_EQ(r.Grafo().Aristas().size(), 4u);
  const CAristaCurva *a4 = r.Grafo().Arista(4), *a5 = r.Grafo().Arista(5);
  ASSERT_TRUE(a4 && a5);
  EXPECT_TRUE(a4->bDobleSentido && a5->bDobleSentido && !a4->bManiobras);
  EXPECT_EQ(a4->pNodo1, n);
  EXPECT_EQ(a5->pNodo0, n);
  // With edge 2 gone, node 2 still has edges 1 and 3.
  EXPECT_EQ(a4->pRefOrigen, r.Grafo().Arista(1)) << "node 2's first remaining edge";
  EXPECT_EQ(a5->pRefOrigen, a4);
  EXPECT_NEAR(Dir(a4->vR4), Dir(a5->vR1), 1e-4) << "the second continues the first";
  EXPECT_NEAR(Dir(a4->vR1), Dir(r.Grafo().Arista(1)->vR4), 1e-4) << "and the first continues edge 1";
  const std::string tras = Texto(r.GuardaAristas());
  EXPECT_NE(tras.find(".ID 4 .ARISTA_ORIGEN 1 .R1"), std::string::npos) << tras;
  EXPECT_NE(tras.find(".ID 5 .ARISTA_ORIGEN 4 .R1"), std::string::npos) << tras;
  // The reference ids read back.
  const auto otra = ReadEditorTree(("[ .NODOS " + Texto(r.GuardaNodos()) + " .ARISTAS " + tras + " ]").c_str());
  GrafoRailes s;
  s.Carga(*otra);
  EXPECT_EQ(s.Grafo().Arista(5)->pRefOrigen, s.Grafo().Arista(4));
  EXPECT_EQ(Texto(s.GuardaAristas()), tras);
}

TEST(GrafoRailes, TheRightButtonCyclesTheDirectionAndCtrlPlusTogglesTheManoeuvreFlag) {
  // Pressed from its loaded state: the states after each press (one-way, inverted).
  struct Caso {
    // The cycle is two-way, one-way, one-way inverted, and two-way again. The two rows that load
    // as one-way expect the same states, so their first press gives inverted whether or not the
    // file had the flag.
    const char* szClaves;
    std::vector<std::pair<bool, bool>> tras;
  } casos[] = {{"", {{true, false}, {true, true}, {false, false}, {true, false}}},
               {".SENTIDO_UNICO 1 .SENTIDO_INVERTIDO 1", {{true, true}, {false, false}}},
               {".SENTIDO_UNICO 1", {{true, true}, {false, false}}}};
  EntornoPlano e;
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.szClaves);
    const auto b = ReadEditorTree((std::string("[ .NODOS ( [ .ID 1 .POS ( 0 0 0 ) ] [ .ID 2 .POS ( 100 0 0 ) ] ) .ARISTAS ( [ ") +
                                   k.szClaves + " .ID 1 .NODO0 1 .NODO1 2 .R1 ( 100 0 ) .R4 ( 100 0 ) ] ) ]")
                                      .c_str());
    GrafoRailes r;
    r.Carga(*b);
    CAristaCurva* a = r.Grafo().Arista(1);
    const bool bDoble = a->bDobleSentido, bInv = a->bInvertida;
    // No mouse move comes first: the press itself finds the edge under the cursor, here at its
    // middle.
    r.OnRightDown(En({50, 0, 0}, false, true), e);
    EXPECT_TRUE(a->bDobleSentido == bDoble && a->bInvertida == bInv) << "with CTRL nothing changes";
    // This bInv is the row's expected value and hides the loaded one declared above.
    for (const auto& [bUnico, bInv] : k.tras) {
      r.OnRightDown(En({50, 0, 0}), e);
      EXPECT_EQ(!a->bDobleSentido, bUnico);
      EXPECT_EQ(a->bInvertida, bInv);
    }
  }
  const auto b = ReadEditorTree(kPatio);
  GrafoRailes r;
  r.Carga(*b);
  // The edge loads without the flag, so the first press sets it and the second clears it. The
  // cursor is at the middle of edge 1, which runs from x = 40 to x = 200.
  for (bool bEsperado : {true, false}) {
    r.OnKeyDown(GrafoRailes::TECLA_MAS, En({120, 440, 0}, false, true), e);
    EXPECT_EQ(r.Grafo().Arista(1)->bManiobras, bEsperado);
  }
  r.OnKeyDown(GrafoRailes::TECLA_MAS, En({120, 440, 0}), e);
  EXPECT_FALSE(r.Grafo().Arista(1)->bManiobras) << "without CTRL";
}

TEST(GrafoRailes, AOneWayEdgeIsDrawnWithItsArrowAndShortEdgesShowNeitherArrowNorLabel) {
  EntornoPlano e;
  const auto b = ReadEditorTree(
      "[ .NODOS ( [ .ID 1 .POS ( 0 0 0 ) ] [ .ID 2 .POS ( 100 0 0 ) ] [ .ID 3 .POS ( 0 200 0 ) ] [ .ID 4 .POS ( 9 200 0 ) ] )"
      " .ARISTAS ( [ .SENTIDO_UNICO 1 .ID 1 .NODO0 1 .NODO1 2 .R1 ( 100 0 ) .R4 ( 100 0 ) ]"
      " [ .SENTIDO_UNICO 1 .MANIOBRAS 1 .ID 2 .NODO0 3 .NODO1 4 .R1 ( 9 0 ) .R4 ( 9 0 ) ] ) ]");
  GrafoRailes r;
  r.Carga(*b);
  for (bool bInvertida : {false, true}) {
    r.Grafo().Arista(1)->bInvertida = bInvertida;
    // Tied to the direction so that the second pass also covers the label. Edge 2 carries the flag
    // in both passes, but it is 9 long, so the count expected is 1 and not 2.
    r.Grafo().Arista(1)->bManiobras = bInvertida;
    LienzoRegistro l;
    r.Dibuja(e, l, true, true);
    const auto flechas = l.Verdes();
    ASSERT_EQ(flechas.size(), 3u) << "one arrow: the short edge has none";
    const float fPunta = flechas[0].a.x, fBase = flechas[2].a.x;
    EXPECT_EQ(fPunta > fBase, !bInvertida) << "towards node 1 unless inverted";
    // This text comes first in both passes, even in the one where no edge shows a label.
    EXPECT_EQ(l.textos.front(), GrafoRailes::TEXTO_MANIOBRAS);
    EXPECT_EQ(std::count(l.textos.begin(), l.textos.end(), "Para maniobras"), bInvertida ? 1 : 0);
    EXPECT_EQ(l.textos.back(), "4") << "the ids last";
  }
}

}  // namespace VELTA_UNICO
