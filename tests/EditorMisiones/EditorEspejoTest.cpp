// The mirror image of a mission: world x negated in points, angles turned, and the rules of the
// notebook, the facades and the doors, with the handles' effects on where rewritten keys go.
#include <gtest/gtest.h>

#include <string>

#include "ArbolPrueba.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

using namespace arbol_prueba;

namespace {

// The text read, mirrored and written back.
std::string Espejo(const std::string& texto) {
  // Gives the writer's own text, so callers see its layout as well, such as the two blanks before
  // ENDMACRO. The other tests compare Estructura's compact form, where layout plays no part.
  std::unique_ptr<EditorNode> p = Lee(texto);
  if (!p) return "<null>";
  p->Mirror();
  return WriteEditorTree(*p);
}

}  // namespace

TEST(EditorEspejo, NumbersChangeSignAndWholeDegreeAnglesTurn) {
  struct Caso {
    const char* szTexto;
    const char* szCoordenada;
    const char* szAngulo;
    // Expected for whole angles below -179 only: -180 and -200 warn, -45 does not.
    bool bAviso;
  };
  const Caso casos[] = {
      {"12.5", "-12.5", "168", false},  // angles are whole degrees: 180 - 12
      {"-3", "3", "-177", false},
      {"0", "-0", "180", false},
      {"-0", "0", "-180", false},
      {"30", "-30", "150", false},
      {"200", "-200", "340", false},
      {"-45", "45", "-135", false},
      {"-200", "200", "-340", true},
      {"-180", "180", "-360", true},
      {"180", "-180", "0", false},
      {"181", "-181", "359", false},
      {"270", "-270", "270", false},
      {"", "-", "180", false},  // an empty text counts as a number
      {"1e5", "1e5", "1e5", false},
      {"+5", "+5", "+5", false},
      {"abc", "abc", "abc", false},
      {"1.2.3", "-1.2.3", "179", false},
  };
  for (const Caso& c : casos) {
    // Two nodes from the same text, because each call rewrites its node in place and the angle
    // must start from the original.
    EditorValueNode v(c.szTexto), w(c.szTexto);
    v.MirrorCoordinate();
    EXPECT_EQ(v.Text(), c.szCoordenada) << c.szTexto;
    test_support::LogCapture log;
    w.MirrorAngle();
    EXPECT_EQ(w.Text(), c.szAngulo) << c.szTexto;
    // Compared with the flag rather than just expected true, so a warning on an ordinary angle
    // fails too.
    EXPECT_EQ(log.contains("WAR: [Inversor] Angulo menor de -179 grados. VALOR:"), c.bAviso) << c.szTexto << log.text;
  }
}

// A list is a point when it holds two or three numbers, or three and a name; one number or four
// are left alone. Key matching minds case and finds the word inside longer names: GIROX and
// MEJORANG turn, angulo and Angul do not. A list standing where an angle is expected keeps its x,
// as in .ANG ( 1 2 ) or right after SET_ANGULO. 90, -90 and 270 are their own mirror images.
TEST(EditorEspejo, PointsLoseTheSignOfTheirXAndAnglesFollowTheirKeys) {
  struct Caso {
    const char* szTexto;
    const char* szEspejo;
  };
  const Caso casos[] = {
      {"( 1 2 )", "(-1 2)"},
      {"( 1 2 3 )", "(-1 2 3)"},
      {"( 1 2 3 PATIO )", "(-1 2 3 PATIO)"},
      {"( 1 2 3 4 )", "(1 2 3 4)"},
      {"( 1 )", "(1)"},
      {"( 1 PATIO )", "(1 PATIO)"},
      {"( ( 1 2 ) ( -3 4 5 ) )", "((-1 2) (3 4 5))"},
      {"( SET_ANGULO 90 )", "(SET_ANGULO 90)"},
      {"( SET_ANGULO -90 )", "(SET_ANGULO -90)"},
      {"( SET_ANGULO 30 ( 1 2 ) )", "(SET_ANGULO 150 (-1 2))"},
      {"( SET_ANGULO ( 1 2 ) )", "(SET_ANGULO (1 2))"},
      {"( A SET_ANGULO )", "(A SET_ANGULO)"},
      {"[ .ANGULO 0 .GIRO 270 .ANGULOS 10 .GIROX 20 .angulo 30 .ANG ( 1 2 ) ]",
       "[.ANGULO 180 .GIRO 270 .ANGULOS 170 .GIROX 160 .angulo 30 .ANG (1 2)]"},
      {"[ .POS [ .ESC PATIO .XYZ ( 212 210 0 ) ] .TOKEN A1 ]", "[.POS [.ESC PATIO .XYZ (-212 210 0)] .TOKEN A1]"},
      {"MACRO M Pos ( 1 2 3 ) ANGULO 30 MEJORANG 30 MejoraAnguloClon 30 Angul 30 ENDMACRO",
       "<M Pos (-1 2 3) ANGULO 150 MEJORANG 150 MejoraAnguloClon 150 Angul 30>"},
      {"MACRO M ANGULO<L@> ( 10 20 30 ) ENDMACRO", "<M ANGULO<L@> (10 20 30)>"},
  };
  for (const Caso& c : casos) {
    std::unique_ptr<EditorNode> p = Lee(c.szTexto);
    ASSERT_TRUE(p) << c.szTexto;
    p->Mirror();
    EXPECT_EQ(Estructura(*p), c.szEspejo) << c.szTexto;
  }
}

// The two inner LIBRETA points trade places without a sign change, and come back with six decimals
// because they are written again from numbers. MUNDO_X stays 5 in P0 and turns to -6 in P1, and
// the block's POS is not treated as a world point.
TEST(EditorEspejo, TheNotebooksPointsExchangeAndOnlyItsSecondWorldXTurns) {
  std::unique_ptr<EditorNode> raiz =
      Lee("[ .LIBRETA [ .BMP L .P0 [ .LIBRETA ( 1 2 ) .MUNDO_X 5 ] .P1 [ .LIBRETA ( 3 4 ) .MUNDO_X 6 ] .POS ( 7 8 ) ] ]");
  ASSERT_TRUE(raiz);
  raiz->Mirror();
  EXPECT_EQ(Estructura(*raiz),
            "[.LIBRETA [.BMP L .P0 [.LIBRETA (3.000000 4.000000) .MUNDO_X 5] .P1 [.LIBRETA (1.000000 2.000000) .MUNDO_X "
            "-6] .POS (7 8)]]");
  EXPECT_TRUE(raiz->m_bModificado);
  test_support::LogCapture log;
  // Without P0's point there is nothing to exchange, so P1 keeps its text ( 3 4 ) without
  // decimals, yet its MUNDO_X still turns.
  std::unique_ptr<EditorNode> sinP0 = Lee("[ .LIBRETA [ .P0 [ .MUNDO_X 5 ] .P1 [ .LIBRETA ( 3 4 ) .MUNDO_X 6 ] ] ]");
  sinP0->Mirror();
  EXPECT_EQ(Estructura(*sinP0), "[.LIBRETA [.P0 [.MUNDO_X 5] .P1 [.LIBRETA (3 4) .MUNDO_X -6]]]");
  EXPECT_TRUE(log.contains("WAR: [Inversor] Falta P0 LIBRETA o P1 LIBRETA")) << log.text;
}

// Base x 10 and 50 become -10 and -50, then trade places so that the left end is -50. A
// rectangle's corners trade x and y but keep their own z: the top stays at 40 and the bottom at 5.
// Their x is cut to a whole number, 12.7 giving -12. Exchanged keys are put back at the end of
// their block, which is why .Z, .TIPO and .BASE come first in the result.
TEST(EditorEspejo, AFacadeExchangesItsSidesReversesItsPointsAndKeepsItsRectanglesHeights) {
  std::unique_ptr<EditorNode> raiz = Lee(
      "[ .FACHADAS ( [ .LADOIZQ [ .ALTURAREAL 40 ] .BASE [ .BASEIZQ ( 10 20 0 ) .BASEDER ( 50 20 0 ) .Z 1 ]"
      " .LADODER [ .ALTURAREAL 30 ] .PUNTOS_INTERMEDIOS ( ( 40 20 35 ) ( 20 20 45 ) )"
      " .RECTANGULOS ( [ .SUPERIOR_IZQUIERDA ( 12.7 20 40 ) .INFERIOR_DERECHA ( 30 21 5 ) .TIPO VENTANA ] ) ] ) ]");
  ASSERT_TRUE(raiz);
  raiz->Mirror();
  EXPECT_EQ(Estructura(*raiz),
            "[.FACHADAS ([.BASE [.Z 1 .BASEIZQ (-50 20 0) .BASEDER (-10 20 0)]"
            " .PUNTOS_INTERMEDIOS ((-20 20 45) (-40 20 35))"
            " .RECTANGULOS ([.TIPO VENTANA .SUPERIOR_IZQUIERDA (-30 21 40) .INFERIOR_DERECHA (-12 20 5)])"
            " .LADOIZQ [.ALTURAREAL 30] .LADODER [.ALTURAREAL 40]])]");
  EXPECT_TRUE(raiz->m_bModificado);
  // A side missing leaves the other as it is.
  test_support::LogCapture log;
  // The base exchange and the side exchange are independent: BASEIZQ only changes sign here, while
  // LADOIZQ and LADODER still trade values.
  std::unique_ptr<EditorNode> sinBaseDer = Lee("[ .FACHADAS ( [ .BASE [ .BASEIZQ ( 10 20 0 ) ] .LADOIZQ 1 .LADODER 2 ] ) ]");
  sinBaseDer->Mirror();
  EXPECT_EQ(Estructura(*sinBaseDer), "[.FACHADAS ([.BASE [.BASEIZQ (-10 20 0)] .LADOIZQ 2 .LADODER 1])]");
  EXPECT_TRUE(log.contains("WAR: [Inversor] Falta BASEIZQ o BASEDER")) << log.text;
}

TEST(EditorEspejo, DoorsTurnTheirFramesAndGraphics) {
  struct Caso {
    const char* szQue;
    const char* szTexto;
    const char* szEspejo;
  };
  // An interior door's graphic is shifted using the angle as read, before x changes sign. With
  // angle 90 the shift points along 0 degrees: 100 + 20 = 120, then -120. With 180 it points along
  // 90, so y goes from 50 to 70. The angle -2147483610 is -90 less whole turns, so the shift
  // points along -180 and x goes to 80, then -80. Double doors only exchange their two graphics,
  // and need neither width nor angle.
  const Caso casos[] = {
      {"an exterior door takes its second frame point as graphic, then its frame points exchange",
       "MACRO PUERTA_FUERA PosGrafico ( 0 0 0 ) MarcoPuerta [ .MARCO_P1 ( 10 20 0 ) .MARCO_P2 ( 30 20 0 ) .H 1 ] ENDMACRO",
       "<PUERTA_FUERA PosGrafico (-30 20 0) MarcoPuerta [.H 1 .MARCO_P1 (-30 20 0) .MARCO_P2 (-10 20 0)]>"},
      {"a double one exchanges its two graphics in place",
       "MACRO PUERTA_FUERA PosGrafico ( 1 0 0 ) X 1 PosGraficoDoble ( 2 0 0 ) PuertaDoble 1"
       " MarcoPuerta [ .MARCO_P1 ( 10 20 0 ) .MARCO_P2 ( 30 20 0 ) ] ENDMACRO",
       "<PUERTA_FUERA PosGrafico (-2 0 0) X 1 PosGraficoDoble (-1 0 0) PuertaDoble 1"
       " MarcoPuerta [.MARCO_P1 (-30 20 0) .MARCO_P2 (-10 20 0)]>"},
      {"a missing graphic parameter is added",
       "MACRO PUERTA_FUERA MarcoPuerta [ .MARCO_P1 ( 10 20 0 ) .MARCO_P2 ( 30 20 0 ) ] ENDMACRO",
       "<PUERTA_FUERA MarcoPuerta [.MARCO_P1 (-30 20 0) .MARCO_P2 (-10 20 0)] PosGrafico (-30 20 0)>"},
      {"an interior door moves its graphic by its width along its angle less 90",
       "MACRO PUERTA_DENTRO PosGrafico ( 100 50 0 ) AnchoGraf 20 Angulo 90 ENDMACRO",
       "<PUERTA_DENTRO PosGrafico (-120.000000 50.000000 0.000000) AnchoGraf 20 Angulo 90>"},
      {"at 180 degrees it moves north", "MACRO PUERTA_ENTRE_INTERIORES PosGrafico ( 100 50 7 ) AnchoGraf 20 Angulo 180 ENDMACRO",
       "<PUERTA_ENTRE_INTERIORES PosGrafico (-100.000000 70.000000 7.000000) AnchoGraf 20 Angulo 0>"},
      {"the angle wraps a turn", "MACRO PUERTA_DENTRO PosGrafico ( 100 50 0 ) AnchoGraf 20 Angulo 540 ENDMACRO",
       "<PUERTA_DENTRO PosGrafico (-100.000000 70.000000 0.000000) AnchoGraf 20 Angulo 0>"},
      {"and far beyond, as the 32-bit wrap did",
       "MACRO PUERTA_DENTRO PosGrafico ( 100 50 0 ) AnchoGraf 20 Angulo -2147483610 ENDMACRO",
       "<PUERTA_DENTRO PosGrafico (-80.000000 50.000000 0.000000) AnchoGraf 20 Angulo 2147483070>"},
      {"a double interior door exchanges its graphics",
       "MACRO PUERTA_DENTRO PosGrafico ( 1 0 0 ) PosGraficoDoble ( 2 0 0 ) PuertaDoble 1 ENDMACRO",
       "<PUERTA_DENTRO PosGrafico (-2 0 0) PosGraficoDoble (-1 0 0) PuertaDoble 1>"},
      {"a sector door exchanges its bases", "MACRO PUERTA_SECTOR basep0 ( 1 2 0 ) basep1 ( 3 4 0 ) ENDMACRO",
       "<PUERTA_SECTOR basep0 (-3 4 0) basep1 (-1 2 0)>"},
      {"a fence exchanges its ends, which move to the end of its block",
       "MACRO VALLA CValla [ .POSINI ( 1 0 0 ) .ALTO 3 .POSFIN ( 5 0 0 ) ] ENDMACRO",
       "<VALLA CValla [.ALTO 3 .POSINI (-5 0 0) .POSFIN (-1 0 0)]>"},
      {"other macros only mirror their parameters", "MACRO ARBOL basep0 ( 1 2 0 ) basep1 ( 3 4 0 ) ENDMACRO",
       "<ARBOL basep0 (-1 2 0) basep1 (-3 4 0)>"},
  };
  for (const Caso& c : casos) {
    std::unique_ptr<EditorNode> p = Lee(c.szTexto);
    ASSERT_TRUE(p) << c.szQue;
    p->Mirror();
    EXPECT_EQ(Estructura(*p), c.szEspejo) << c.szQue;
  }
  // With no frame, or no width and angle, only the door's special step is skipped; the general
  // pass still turns the graphic's x from 1 to -1.
  test_support::LogCapture log;
  EXPECT_EQ(Espejo("MACRO PUERTA_FUERA PosGrafico ( 1 0 0 ) ENDMACRO"), "MACRO PUERTA_FUERA PosGrafico ( -1 0 0 )  ENDMACRO");
  // The accented letters are single bytes. A hex escape takes in every hex digit after it, so
  // these work because an n and a blank follow them.
  EXPECT_TRUE(log.contains("[Inversi\xF3n]: Una puerta exterior no tiene definido el marco de la ventana, no ser\xE1 invertida\n"))
      << log.text;
  // Emptied so that the next check sees only what the interior door logs.
  log.clear();
  EXPECT_EQ(Espejo("MACRO PUERTA_DENTRO PosGrafico ( 1 0 0 ) ENDMACRO"), "MACRO PUERTA_DENTRO PosGrafico ( -1 0 0 )  ENDMACRO");
  EXPECT_TRUE(log.contains("WAR: [Inversor] Puerta PUERTA_DENTRO sin PosGrafico, AnchoGraf o Angulo")) << log.text;
}

// Changing a number's sign or an angle in place sets no flag. Exchanging keys does, and the flag
// goes to the closest ancestor that is open, or to the root when none is.
TEST(EditorEspejo, OnlyTheHandlesEditsMarkTheNearestOpenNodeOrTheRootModified) {
  std::unique_ptr<EditorNode> raiz = Lee("[ .A ( 1 2 ) .ANGULO 30 ]");
  raiz->Mirror();
  EXPECT_FALSE(raiz->m_bModificado) << "values changed in place";
  std::unique_ptr<EditorNode> otra = Lee("[ .X [ .FACHADAS ( [ .LADOIZQ 1 .LADODER 2 ] ) ] ]");
  // Opened by hand before mirroring; the side exchange lies deeper, inside FACHADAS, and must
  // climb to this block and stop there.
  otra->GetByKey("X")->m_bAbierto = true;
  otra->Mirror();
  EXPECT_TRUE(otra->GetByKey("X")->m_bModificado) << "the open block holds the change";
  EXPECT_FALSE(otra->m_bModificado);
}

// Holds for whole angles only, since decimals are lost on the first turn: 12.5 gives 168, then 12.
// Here 200 gives 340, then 200 again, and 45 gives 135, then 45.
TEST(EditorEspejo, MirroringTwiceGivesWholeNumberPointsAndAnglesBack) {
  const char* szTexto =
      "[ .BICHOS ( [ .TOKEN T .POS [ .ESC PATIO .XYZ ( 60 80 0 ) ] .ANGULO 90 .RUTA ( ( 1 2 ) ( -3 4 0 ) ) ] ) "
      ".GIRO 45 .SENTIDO ( SET_ANGULO 200 ) ]";
  std::unique_ptr<EditorNode> p = Lee(szTexto);
  p->Mirror();
  // Makes sure the first pass changed something; otherwise a Mirror that did nothing would pass
  // the last check. Both compare with the rewritten text because the source is not laid out as the
  // writer does it.
  EXPECT_NE(WriteEditorTree(*p), Reescribe(szTexto));
  p->Mirror();
  EXPECT_EQ(WriteEditorTree(*p), Reescribe(szTexto));
}

}  // namespace VELTA_UNICO
