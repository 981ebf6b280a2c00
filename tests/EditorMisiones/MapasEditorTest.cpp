// The invasion map's, the river lines' and the view contours' editors on small worlds: what the
// clicks make, what is written back, what is kept.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EditorMisiones/DialogosRiosContornos.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EditorTreeFile.h"
#include "EditorMisiones/MapaInvasionEditor.h"
#include "EntornoRutasPrueba.h"

namespace VELTA_UNICO {

using rutas_prueba::EntornoPrueba;

namespace {

// Two floors, scenarios 0 and 1, joined by one door: it stands at (200, 200) in scenario 0 and
// comes out at (50, 60) in scenario 1. The door test below relies on those coordinates.
EntornoPrueba Mundo() {
  EntornoPrueba e;
  e.Sector(0, 0, 0, 300, 300, EntornoPrueba::Suelo());
  e.Sector(1, 0, 0, 300, 300, EntornoPrueba::Suelo());
  e.puertas.push_back({"PUERTA", {200, 200, 0}, 0, {50, 60, 0}, 1, ""});
  return e;
}

// World, camera and viewer points share the same x and y, so the tests can give each position
// once. bSector comes from a lookup in the world, not a constant.
CursorRutas En(const EntornoPrueba& e, const char* szEscenario, float x, float y) {
  CursorRutas c;
  c.vMundo = {x, y, 0};
  c.vCamara = c.vVisor = {x, y};
  c.iEscenarioVista = e.IndiceEscenario(szEscenario);
  c.escenarioVista = szEscenario;
  c.bSector = e.Sector(c.iEscenarioVista, c.vMundo, c.sector);
  return c;
}

// Squeezes each run of spaces and line breaks to one space and drops leading ones, so expectations
// don't depend on the writer's indentation. Key order and number format still count.
std::string Plano(EditorNode& n) {
  std::string plano;
  for (char c : WriteEditorTree(n)) {
    const bool bBlanco = c == ' ' || c == '\r' || c == '\n';
    if (!bBlanco) plano += c;
    else if (!plano.empty() && plano.back() != ' ') plano += ' ';
  }
  return plano;
}

void Clic(EdicionInvasion& m, EntornoPrueba& e, const CursorRutas& c) {
  m.OnMouseMove(c, e);
  m.OnLeftDown(c, e);
}

// Lists the edges in stored order, so the expectations also pin where a new edge goes in the list.
std::string Aristas(EdicionInvasion& m) {
  std::string s;
  for (const auto& a : m.Aristas()) s += std::to_string(a->iNodoA) + ">" + std::to_string(a->iNodoB) + (a->transfer.empty() ? "" : "@" + a->transfer) + " ";
  return s;
}

}  // namespace

TEST(MapaInvasion, ClicksTraceNodesFromZeroJoinAnExistingNodeOnceAndSplitAnEdgeIntoDefaultOnes) {
  EntornoPrueba e = Mundo();
  EdicionInvasion m;
  m.Carga(nullptr, nullptr, e);
  for (float x : {10.0f, 60.0f, 110.0f}) Clic(m, e, En(e, "PATIO", x, 10));
  ASSERT_EQ(m.Nodos().size(), 3u);
  EXPECT_EQ(m.Nodos()[0]->iId, 0);
  EXPECT_EQ(m.Nodos()[2]->iId, 2);
  EXPECT_EQ(Aristas(m), "0>1 1>2 ");
  Clic(m, e, En(e, "PATIO", 11, 11));  // back on node 0: joined once
  // Nodes 0 and 2 are already joined as 2>0, so going to 2 and back to 0 adds nothing: the pair
  // counts as joined whichever end the click comes from.
  Clic(m, e, En(e, "PATIO", 110, 10));
  Clic(m, e, En(e, "PATIO", 10, 10));
  EXPECT_EQ(Aristas(m), "0>1 1>2 2>0 ");
  // Split 0>1, which has a token and only IDA: two default two-way edges.
  m.Aristas()[0]->token = "T";
  m.Aristas()[0]->bVuelta = false;
  // (35, 12) lies 2 units off the edge from (10, 10) to (60, 10). Edge 0>1 goes away and its
  // halves join the end of the list, without its token or its closed way.
  Clic(m, e, En(e, "PATIO", 35, 12));
  EXPECT_EQ(Aristas(m), "1>2 2>0 0>3 3>1 ");
  for (const auto& a : m.Aristas()) EXPECT_TRUE(a->token.empty() && a->bIda && a->bVuelta);
  // DEL over node 1 takes every edge that touches it.
  const CursorRutas sobre = En(e, "PATIO", 60, 10);
  // OnKeyDown gets no position, so the move must come first: it sets the node that DEL removes.
  m.OnMouseMove(sobre, e);
  m.OnKeyDown(46);
  EXPECT_EQ(Aristas(m), "2>0 0>3 ");
  EXPECT_EQ(m.GetActual(), nullptr);
}

TEST(MapaInvasion, ADoorClickAddsTheFarSideNodeAndATransferEdgeDrawnInTwoHalves) {
  EntornoPrueba e = Mundo();
  EdicionInvasion m;
  Clic(m, e, En(e, "PATIO", 150, 150));
  // One press, 2 and 1 units off the door, makes node 1 at the door's exit in scenario 1 and moves
  // the view there.
  Clic(m, e, En(e, "PATIO", 202, 201));
  EXPECT_EQ(Aristas(m), "0>1@PUERTA ");
  EXPECT_EQ(m.Nodos()[1]->iEscenario, 1);
  EXPECT_EQ(e.vistas.back(), "CASA 50 60 0");
  // An edge through a door is not split.
  struct Lienzo final : LienzoRutas {
    std::string s;
    void Cuadrado(const TVector3&, int32_t, uint16_t) override {}
    void Linea(const TVector3& a, const TVector3& b, uint16_t c) override {
      char sz[80];
      std::snprintf(sz, sizeof sz, "(%g %g)-(%g %g) %04x ", double(a.x), double(a.y), double(b.x), double(b.y), c);
      s += sz;
    }
    void LineaPunteada(const TVector3&, const TVector3&, uint16_t) override {}
    void Estrella(const TVector3&, int32_t, float, float, uint16_t, float) override {}
    void FlechaAngulo(const TVector3&, float) override {}
    void Texto(const TVector3&, uint16_t, const char*) override {}
    void TextoVisor(const TPunto2F&, uint16_t, const char*) override {}
    void LineaVisor(const TPunto2F&, const TPunto2F&, uint16_t) override {}
    void Flecha(const TVector3& a, const TVector3& b, uint16_t) override { s += "flecha " + std::to_string(int(b.x - a.x)) + " "; }
  };
  Lienzo patio, casa;
  // The cursor's scenario picks the half to draw: node A to the door in PATIO, the door's exit to
  // node B in CASA. Node 1 sits exactly at the exit, so the second half has no length.
  m.Dibuja(En(e, "PATIO", 0, 0), e, patio);
  m.Dibuja(En(e, "CASA", 0, 0), e, casa);
  EXPECT_EQ(patio.s, "(150 150)-(200 200) ffff ");
  EXPECT_EQ(casa.s, "(50 60)-(50 60) ffff ");
  // Only VUELTA: yellow, the arrow from B to A, written with IDA "0".
  m.Aristas()[0]->bIda = false;
  Lienzo otra;
  m.Dibuja(En(e, "PATIO", 0, 0), e, otra);
  // The 100 is A's x, 150, minus B's own x, 50: the arrow is given the two nodes' positions, not
  // the door's, which would give -50.
  EXPECT_EQ(otra.s, "(150 150)-(200 200) ffe0 flecha 100 ");
  EXPECT_EQ(Plano(*m.GuardaAristas()), "( [ .NODO_A 0 .NODO_B 1 .TRANSFER PUERTA .ID 0 .IDA 0 ] )");
}

TEST(MapaInvasion, AnIdaKeyOfAnyValueClosesThatWayNodesKeepUnknownScenariosAndIdsGoOnFromTheLargest) {
  EntornoPrueba e = Mundo();
  const auto nodos = ReadEditorTree("( [ .ID 4 .POS ( 1 2 3 ) .ESC PATIO .TOKEN N4 ] [ .ID 9 .POS ( 5.7 6 7 ) .ESC LUNA ] )");
  const auto aristas = ReadEditorTree("( [ .ID 2 .NODO_A 4 .NODO_B 9 .IDA 1 .TOKENSESPERA ( W1 W2 ) .ALAMBRADA_VUELTA V ] )");
  EdicionInvasion m;
  m.Carga(nodos.get(), aristas.get(), e);
  // One past the largest id read, 9 for nodes and 2 for edges, not the number of entries.
  EXPECT_EQ(m.GetSiguienteNodo(), 10);
  EXPECT_EQ(m.GetSiguienteArista(), 3);
  EXPECT_FALSE(m.Aristas()[0]->bIda);
  EXPECT_TRUE(m.Aristas()[0]->bVuelta);
  // Coordinates are cut to whole numbers, 5.7 to 5, and LUNA, a scenario this world lacks, is
  // written back by name. Keys come out in the writer's own order, not the order read.
  EXPECT_EQ(Plano(*m.GuardaNodos(e)), "( [ .TOKEN N4 .ID 4 .POS ( 1 2 3 ) .ESC PATIO ] [ .ID 9 .POS ( 5 6 7 ) .ESC LUNA ] )");
  EXPECT_EQ(Plano(*m.GuardaAristas()),
            "( [ .NODO_A 4 .NODO_B 9 .ID 2 .ALAMBRADA_VUELTA V .IDA 0 .TOKENSESPERA ( W1 W2 ) ] )");
  EdicionInvasion vacia;
  const auto sinNodos = ReadEditorTree("( )");
  vacia.Carga(sinNodos.get(), nullptr, e);
  EXPECT_EQ(vacia.GetSiguienteNodo(), 1) << "an empty NODOS starts at 1";
  EXPECT_EQ(vacia.GetSiguienteArista(), 0);
}

TEST(LineasRio, TwoPressesAndARightPressMakeALineAndOnlyFinishedLinesAreSaved) {
  EntornoPrueba e = Mundo();
  EdicionRios r;
  r.SetEscenario(0);
  const auto pulsa = [&](float x, float y) {
    const CursorRutas c = En(e, "PATIO", x, y);
    r.OnMouseMove(c, e);
    r.OnLeftDown(c);
  };
  // A right press with a single vertex leaves the line open, so the next left press adds to that
  // same line.
  pulsa(10, 10);
  r.OnRightDown();
  ASSERT_NE(r.EnConstruccion(), nullptr) << "one vertex is not a line yet";
  pulsa(100, 10);
  r.OnRightDown();
  ASSERT_EQ(r.Lineas().size(), 1u);
  pulsa(10, 100);  // an unfinished second line
  EXPECT_EQ(Plano(*r.Guarda()), "( [ .POINTS ( ( 10.000000 10.000000 0.000000 ) ( 100.000000 10.000000 0.000000 ) ) ] )");
  // A press in another scenario's sector starts no vertex.
  EdicionRios otra;
  otra.SetEscenario(0);
  otra.OnLeftDown(En(e, "CASA", 5, 5));
  EXPECT_TRUE(otra.EnConstruccion() && otra.EnConstruccion()->empty());
}

TEST(LineasRio, AnEdgeTakesAVertexDelAloneKeepsTheLineCtrlDelOnAnEdgeDropsItAndAnEmptyLineStaysEmpty) {
  EntornoPrueba e = Mundo();
  // The second entry has no POINTS; it still takes a place in the list, as a line with no
  // vertices.
  const auto lista = ReadEditorTree("( [ .POINTS ( ( 0 0 0 ) ( 100 0 0 ) ) ] [ .OTRO 1 ] )");
  EdicionRios r;
  r.SetEscenario(0);
  r.Carga(lista.get());
  ASSERT_EQ(r.Lineas().size(), 2u);
  EXPECT_TRUE(r.Lineas()[1].empty());
  r.OnMouseMove(En(e, "PATIO", 50, 3), e);
  EXPECT_EQ(r.GetArista(), 0);
  r.OnKeyDown(46, false);
  EXPECT_EQ(r.Lineas().size(), 2u) << "DEL without CTRL over an edge";
  r.OnLeftDown(En(e, "PATIO", 50, 3));
  EXPECT_EQ(r.Lineas()[0].size(), 3u);
  // The press above put a third vertex at (50, 3). This move sets it as the hovered item, ahead of
  // the two edges that meet there, so CTRL+DEL takes the vertex.
  r.OnMouseMove(En(e, "PATIO", 50, 3), e);
  r.OnKeyDown(46, true);
  EXPECT_EQ(r.Lineas()[0].size(), 2u) << "CTRL+DEL over a vertex deletes only the vertex";
  r.OnMouseMove(En(e, "PATIO", 30, 1), e);
  r.OnKeyDown(46, true);
  EXPECT_EQ(r.Lineas().size(), 1u);
  EXPECT_EQ(Plano(*r.Guarda()), "( [ .POINTS ( ) ] )");
}

TEST(ContornosVista, ViewsLoadByNumberARectangleIsSavedTruncatedAndTheBitmapDefaultDropsItsBlock) {
  const auto lista = ReadEditorTree("( [ .VISTA 0 .RECT ( ( 1 2 ) ( 3 4 ) ) ] [ .VISTA 2 .POLY ( ( 0 0 ) ( 512 0 ) ( 0 288 ) ) ] [ .VISTA 7 .RECT ( ) ] )");
  EdicionContornos c;
  c.Carga(lista.get());
  EXPECT_EQ(Plano(*c.Guarda()), "( [ .VISTA 0 .RECT ( ( 1 2 ) ( 3 4 ) ) ] [ .VISTA 2 .POLY ( ( 0 0 ) ( 512 0 ) ( 0 288 ) ) ] )");
  int preguntas = 0;
  const auto si = [&] { return ++preguntas, true; };
  const auto no = [&] { return ++preguntas, false; };
  c.SeleccionaVista(1);
  EXPECT_EQ(c.iTipo, EdicionContornos::ID_BITMAP);
  EXPECT_TRUE(c.EligeTipo(EdicionContornos::ID_RECTANGULAR, no)) << "no points: nothing asked";
  EXPECT_EQ(preguntas, 0);
  ASSERT_TRUE(c.EditaPuntos(no));
  c.Pulsa({100.7f, 50.2f});
  // After one press the pointer stands in for the opposite corner, so four sides are already
  // drawn; the second press fixes that corner.
  EXPECT_EQ(c.Segmentos({200, 80}).size(), 4u) << "the rectangle follows the pointer";
  EXPECT_EQ(c.Segmentos({200, 80})[0].second.x, 200.0f);
  c.Pulsa({300.1f, 200.9f});
  c.Termina();
  c.SeleccionaVista(2);
  EXPECT_FALSE(c.EligeTipo(EdicionContornos::ID_BITMAP, no)) << "Cancel keeps the polygon";
  EXPECT_EQ(c.iTipo, EdicionContornos::ID_POLIGONAL);
  EXPECT_TRUE(c.EligeTipo(EdicionContornos::ID_BITMAP, si));
  // The two questions are the refused and the accepted change of view 2, whose polygon has points.
  // EditaPuntos on the empty view 1 asked nothing.
  EXPECT_EQ(preguntas, 2);
  // Corners are cut, not rounded: 100.7 becomes 100 and 200.9 becomes 200. View 2, now a bitmap,
  // has no block at all.
  EXPECT_EQ(Plano(*c.Guarda()), "( [ .VISTA 0 .RECT ( ( 1 2 ) ( 3 4 ) ) ] [ .VISTA 1 .RECT ( ( 100 50 ) ( 300 200 ) ) ] )");
  // A polygon of a single point: one mark, no line.
  c.SeleccionaVista(3);
  c.EligeTipo(EdicionContornos::ID_POLIGONAL, si);
  c.EditaPuntos(si);
  c.Pulsa({5, 5});
  c.Termina();
  EXPECT_EQ(c.Marcas().size(), 1u);
  EXPECT_TRUE(c.Segmentos({0, 0}).empty());
}

}  // namespace VELTA_UNICO
