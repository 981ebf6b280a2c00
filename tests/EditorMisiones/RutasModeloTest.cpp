// The route editor's model on ESCALAS texts: what is read, what is written back, what is kept.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EditorTreeFile.h"
#include "EditorMisiones/RutasModelo.h"
#include "EntornoRutasPrueba.h"

namespace VELTA_UNICO {

using rutas_prueba::EntornoPrueba;

namespace {

// PATIO: flat floor at 0 up to x 200, a slope beyond it; CASA flat; a door of PATIO into CASA.
EntornoPrueba Mundo() {
  // The tests refer to this world by name and by index: PATIO is scenario 0 and CASA is scenario
  // 1. A position beyond x 200 in PATIO lands on the slope, which is what changes the rounding of
  // a saved height.
  EntornoPrueba e;
  e.Sector(0, 0, 0, 200, 200, EntornoPrueba::Suelo());
  e.Sector(0, 200, 0, 400, 200, EntornoPrueba::Suelo(0, false), 0.05f);
  e.Sector(1, 0, 0, 200, 200, EntornoPrueba::Suelo());
  // The door stands in scenario 0 at (100, 50, 0), arrives in scenario 1 at (100, 75, 0) and is
  // paired with VUELTA_P. A route names only the door, so the position and both scenarios the
  // tests expect of a transfer come from this entry.
  e.puertas.push_back({"PUERTA", {100, 50, 0}, 0, {100, 75, 0}, 1, "VUELTA_P"});
  return e;
}

// The saved list on one line, each run of blanks and line ends as one blank.
std::string Escrito(const ModeloRuta& m, const EntornoRutas& e) {
  // Guarda hands over a new list, which is freed when this function returns; only the flattened
  // text leaves it.
  std::unique_ptr<EditorListNode> l = m.Guarda(e);
  std::string plano;
  for (char c : WriteEditorTree(*l)) {
    // Leading blanks are dropped because plano is still empty, and a run adds one blank because
    // the last character is checked first. The expected texts can therefore ignore the writer's
    // indentation and CRLF line ends.
    const bool bBlanco = c == ' ' || c == '\r' || c == '\n';
    if (!bBlanco) plano += c;
    else if (!plano.empty() && plano.back() != ' ') plano += ' ';
  }
  return plano;
}

std::unique_ptr<EditorNode> Lee(const std::string& texto) {
  // The expectation reports unreadable text with its source but does not stop the test. Callers
  // use Lee(...).get() inside one expression, so the tree is destroyed as soon as Carga returns
  // and the model must not depend on it afterwards.
  std::unique_ptr<EditorNode> n = ReadEditorTree(texto.c_str());
  EXPECT_TRUE(n) << texto;
  return n;
}

// The text of the model as saved, read again and saved again.
std::string IdaYVuelta(const std::string& escalas, EntornoPrueba& e) {
  // The first save may reorder keys and truncate numbers, so it is not compared with the input.
  // The second save is compared with the first: once normalised, a route must not change again.
  ModeloRuta m;
  m.Carga(Lee(escalas).get(), e);
  const std::string una = Escrito(m, e);
  ModeloRuta otra;
  otra.Carga(Lee(una).get(), e);
  EXPECT_EQ(Escrito(otra, e), una) << "a saved route loads and saves as it was";
  return una;
}

}  // namespace

// Coordinates are cut toward zero, not floored: 50.7 gives 50 and -50.7 gives -50. Only the height
// on the slope is rounded up, so 10.2 at x 250 becomes 11 while 10.2 at x 50 becomes 10, and an
// exact 10 stays 10 even on the slope.
TEST(RutasModelo, PointsAreWrittenTruncatedSlopesRoundZUpAndSpeedsOnlyWhenSet) {
  struct Caso {
    const char* szXyz;
    float fVel;
    const char* szEsperado;
  } casos[] = {
      {"50.7 60.2 10.2", 0, "( IR_A_PUNTO [ .MODO ANDANDO .XYZ ( 50 60 10 ) .ESC PATIO ] )"},
      {"250 60 10.2", 0, "( IR_A_PUNTO [ .MODO ANDANDO .XYZ ( 250 60 11 ) .ESC PATIO ] )"},
      {"250 60 10", 2.5f, "( IR_A_PUNTO [ .MODO ANDANDO .XYZ ( 250 60 10 ) .ESC PATIO .VEL 2.500000 ] )"},
      {"-50.7 60 10.9", 0, "( IR_A_PUNTO [ .MODO ANDANDO .XYZ ( -50 60 10 ) .ESC PATIO ] )"},
  };
  EntornoPrueba e = Mundo();
  for (const Caso& c : casos) {
    ModeloRuta m;
    // The keys are given as .ESC .XYZ .MODO and expected back as .MODO .XYZ .ESC, so the order on
    // saving is the writer's own and not that of the loaded text.
    m.Carga(Lee(std::string("( ( IR_A_PUNTO [ .ESC PATIO .XYZ ( ") + c.szXyz + " ) .MODO ANDANDO ] ) )").get(), e);
    // The speed is set on the loaded waypoint, as an edit would do it. Zero stands for no speed
    // and leaves .VEL out; 2.5 is written with six decimals.
    m.Escalas()[0]->fVelocidad = c.fVel;
    EXPECT_EQ(Escrito(m, e), std::string("( ") + c.szEsperado + " )") << c.szXyz;
  }
}

TEST(RutasModelo, OrdersKeepTheirOrderAFacingIsTruncatedAndTheSavedRouteIsStable) {
  EntornoPrueba e = Mundo();
  const std::string escalas =
      "( ( IR_A_PUNTO [ .XYZ ( 10 10 0 ) .ESC PATIO .MODO CORRIENDO .VEL 1.5 ] ) ( ENCARARSE [ .ANGULO 359.7 ] )"
      " ( ESPERAR [ .TIEMPO 40 ] ) ( AGACHARSE [ ] ) ( ENLAZAR_CON_RUTA [ .RUTA OTRA ] ) ( LANZAR_TRIGGER [ .TRIGGER T1 ] )"
      " ( IR_A_TRANSFER [ .IDA PUERTA .VUELTA VUELTA_P .MODO ANDANDO ] ) ( ARRODILLARSE [ ] ) )";
  const std::string s = IdaYVuelta(escalas, e);
  EXPECT_EQ(s,
            "( ( IR_A_PUNTO [ .MODO CORRIENDO .XYZ ( 10 10 0 ) .ESC PATIO .VEL 1.500000 ] ) ( ENCARARSE [ .ANGULO 359 ] )"
            " ( ESPERAR [ .TIEMPO 40 ] ) ( AGACHARSE [ ] ) ( ENLAZAR_CON_RUTA [ .RUTA OTRA ] ) ( LANZAR_TRIGGER [ .TRIGGER T1 ] )"
            " ( IR_A_TRANSFER [ .MODO ANDANDO .IDA PUERTA .VUELTA VUELTA_P ] ) ( ARRODILLARSE [ ] ) )");
  ModeloRuta m;
  m.Carga(Lee(escalas).get(), e);
  // Eight actions give two waypoints: only IR_A_PUNTO and IR_A_TRANSFER make one, and the others
  // are orders between them. The assertion guards the index used on the next line.
  ASSERT_EQ(m.Escalas().size(), 2u);
  const EditorWaypoint& t = *m.Escalas()[1];
  EXPECT_EQ(t.iTipo, EditorWaypoint::TRANSFER);
  // The text gives the transfer no .XYZ; its position and both scenarios are looked up through the
  // name PUERTA in the world.
  EXPECT_EQ(t.vPos.x, 100.0f);
  EXPECT_EQ(t.escenario, "PATIO");
  EXPECT_EQ(t.escenarioDestino, "CASA");
  EXPECT_EQ(m.escenarioUltimo, "CASA") << "the next waypoint lies past the door";
  // The world has seen three loads by now, two of them inside IdaYVuelta, so only the first
  // recorded view is checked.
  EXPECT_EQ(e.vistas.front(), "PATIO 10 10 0") << "the first point shows the route";
}

// What the editor does not know, and what stands where it does not expect it, is kept as loaded.
TEST(RutasModelo, UnknownActionsEarlyOrdersUnknownGaitsMissingDoorsAndLongNamesSurviveASave) {
  EntornoPrueba e = Mundo();
  const std::string largo(200, 'R');  // past the 49 characters of the old field
  const std::string escalas = "( ( ESPERAR [ .TIEMPO 5 ] ) ( IR_A_PUNTO [ .XYZ ( 10 10 0 ) .ESC PATIO .MODO VOLANDO ] )"
                              " ( SALTAR [ .ALTO 3 ] ) ( ENLAZAR_CON_RUTA [ .RUTA " + largo + " ] )"
                              " ( IR_A_TRANSFER [ .IDA NINGUNA .MODO ANDANDO ] ) )";
  const std::string s = IdaYVuelta(escalas, e);
  // Position 2 is just after the list's opening bracket and blank, so the order that precedes
  // every waypoint is still the first entry.
  EXPECT_EQ(s.find("( ESPERAR [ .TIEMPO 5 ] )"), 2u) << s;
  EXPECT_NE(s.find(".MODO VOLANDO"), std::string::npos) << s;
  // If SALTAR were lost, find would give npos, the largest value, and the comparison would fail as
  // well.
  EXPECT_LT(s.find("( SALTAR [ .ALTO 3 ] )"), s.find("ENLAZAR_CON_RUTA")) << s;
  EXPECT_NE(s.find(".RUTA " + largo + " ]"), std::string::npos);
  // A door the world does not have keeps its name, and no .VUELTA is made up for it.
  EXPECT_NE(s.find("( IR_A_TRANSFER [ .MODO ANDANDO .IDA NINGUNA ] )"), std::string::npos) << s;
}

TEST(RutasModelo, ARouteStartingWithADoorDoesNotMoveTheViewAndItsFirstPointSetsBothEnds) {
  EntornoPrueba e = Mundo();
  ModeloRuta m;
  m.Carga(Lee("( ( IR_A_TRANSFER [ .IDA PUERTA ] ) ( IR_A_PUNTO [ .XYZ ( 20 30 0 ) .ESC CASA ] ) )").get(), e);
  // The door lies in PATIO, yet no view is recorded and both ends become CASA: a leading transfer
  // sets neither, and the first real point sets both. The transfer is still the first waypoint.
  EXPECT_TRUE(e.vistas.empty());
  EXPECT_EQ(m.escenarioPrimero, "CASA");
  EXPECT_EQ(m.escenarioUltimo, "CASA");
  EXPECT_EQ(m.Primera()->iTipo, EditorWaypoint::TRANSFER);
}

TEST(RutasModelo, ADiveAndASurfaceMarkTheStretchBetweenThemUnderwater) {
  EntornoPrueba e = Mundo();
  e.Sector(2, 0, 0, 200, 200, EntornoPrueba::Suelo(-50));
  // This surface height is what the second half of the test expects as the editing depth, not the
  // floor at -50 nor the point's own -20.
  e.superficies[2] = -5;
  ModeloRuta m;
  m.Carga(Lee("( ( IR_A_PUNTO [ .XYZ ( 1 1 0 ) .ESC PATIO ] ) ( BUCEAR [ ] ) ( IR_A_PUNTO [ .XYZ ( 1 1 -20 ) .ESC FONDO ] )"
              " ( IR_A_PUNTO [ .XYZ ( 9 9 -20 ) .ESC FONDO ] ) ( EMERGER [ ] ) ( IR_A_PUNTO [ .XYZ ( 9 9 0 ) .ESC PATIO ] ) )")
              .get(),
          e);
  // BUCEAR and EMERGER make no waypoint; each marks the point before it. The points are numbered 0
  // to 3: 0 dives but is itself above water, 1 and 2 are underwater, 2 also surfaces, and 3 is dry
  // again.
  ASSERT_EQ(m.Escalas().size(), 4u);
  const auto& w = m.Escalas();
  EXPECT_TRUE(w[0]->bBucea);
  EXPECT_FALSE(w[0]->bSubmarino);
  EXPECT_TRUE(w[1]->bSubmarino);
  EXPECT_TRUE(w[2]->bSubmarino && w[2]->bEmerge);
  EXPECT_FALSE(w[3]->bSubmarino);
  EXPECT_FALSE(m.bModoSubmarino) << "the route surfaced";
  // A route that starts in the submarine scenario edits underwater at its surface's height.
  ModeloRuta abajo;
  // There is no BUCEAR here: the scenario of the point alone switches the model to underwater
  // editing.
  abajo.Carga(Lee("( ( IR_A_PUNTO [ .XYZ ( 1 1 -20 ) .ESC FONDO ] ) )").get(), e);
  EXPECT_TRUE(abajo.bModoSubmarino);
  EXPECT_EQ(abajo.iEscenarioSubmarino, 2);
  EXPECT_EQ(abajo.fProfundidad, -5.0f);
}

TEST(RutasModelo, TheTablesGoBothWaysWithSevenBeforeSix) {
  // The ids are fixed by name, not by reading order. Lookup by name is case-sensitive and gives -1
  // when nothing matches; lookup by id gives null past the end, so 11 is the last action and 3 the
  // last gait.
  EXPECT_EQ(ModeloRuta::ActionId("ARRODILLARSE"), 7);
  EXPECT_EQ(ModeloRuta::ActionId("ENCARARSE"), 6);
  EXPECT_EQ(ModeloRuta::ActionId("encararse"), -1);
  EXPECT_STREQ(ModeloRuta::ActionName(11), "LANZAR_TRIGGER");
  EXPECT_EQ(ModeloRuta::ActionName(12), nullptr);
  EXPECT_EQ(ModeloRuta::GaitId("ENCORVADO"), 3);
  EXPECT_EQ(ModeloRuta::GaitName(4), nullptr);
}

}  // namespace VELTA_UNICO
