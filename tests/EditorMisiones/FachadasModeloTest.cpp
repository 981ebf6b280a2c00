// The facade editor's model on "FACHADAS" texts: what is read, what is written back, what is kept.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EditorTreeFile.h"
#include "EditorMisiones/FachadasModelo.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// The sample's two house facades, as the mission file holds them.
constexpr const char* kFachadasMuestra = R"((
    [ .ID 1 .ESC CASA .BASE [ .BASEIZQ ( 48 58 0 ) .BASEDER ( 90 58 0 ) ]
      .LADOIZQ [ .ALTURAREAL 60 .CONEXIONES ( [ .FACHADA 2 ] ) ] .LADODER [ .ALTURAREAL 60 ]
      .FLAGS ( ESCALABLE ) .ELEMENTOS_SOBRE_FACHADA ( [ .ELEMENTO TEJADO .TIPO SALIDA .ARISTA 2 ] )
      # A window, and a low rectangle on the base that a climber goes over.
      .RECTANGULOS ( [ .SUPERIOR_IZQUIERDA ( 60 58 50 ) .INFERIOR_DERECHA ( 80 58 30 ) ]
                     [ .SUPERIOR_IZQUIERDA ( 68 58 22 ) .INFERIOR_DERECHA ( 76 58 0 ) .BAJO 1 ] ) ]
    [ .ID 2 .ESC CASA .BASE [ .BASEIZQ ( 48 142 0 ) .BASEDER ( 48 58 0 ) ]
      .LADOIZQ [ .ALTURAREAL 60 ] .LADODER [ .ALTURAREAL 60 .CONEXIONES ( [ .FACHADA 1 ] ) ]
      # A window.
      .RECTANGULOS ( [ .SUPERIOR_IZQUIERDA ( 48 110 45 ) .INFERIOR_DERECHA ( 48 90 25 ) ] ) ]
  ))";

// A name's position is its scenario number, so CASA is 1; that is the iEscenario the sample's
// facades must load with.
const char* kEscenariosPrueba[] = {"PATIO", "CASA"};

// Both directions read the same table: a name to its index, -1 when unknown, and an index to its
// name, null outside 0 and 1. The first lambda builds a std::string from sz, so it must not be
// given null.
ResolutorEscenarios EscenariosPrueba() {
  return {[](const char* sz) {
            for (int i = 0; i < 2; ++i)
              if (std::string(sz) == kEscenariosPrueba[i]) return i;
            return -1;
          },
          [](int32_t i) -> const char* { return i >= 0 && i < 2 ? kEscenariosPrueba[i] : nullptr; }};
}

// Members are destroyed in reverse order, so the model goes before the tree it was loaded from.
struct FachadasLeidas {
  std::unique_ptr<EditorNode> arbol;
  ModeloFachadas modelo;
};

// Parses the text and hands the tree's direct children to the model as raw pointers; the tree
// keeps owning them. A text that does not parse is reported with EXPECT, as ASSERT cannot be used
// in a function that returns a value.
std::unique_ptr<FachadasLeidas> CargaFachadas(const std::string& texto) {
  auto l = std::make_unique<FachadasLeidas>();
  l->arbol = ReadEditorTree(texto.c_str());
  EXPECT_TRUE(l->arbol) << texto;
  std::vector<const EditorNode*> entradas;
  // The test on arbol in the loop's condition keeps a failed parse from being dereferenced; the
  // model is then loaded from no entries.
  for (int32_t i = 0; l->arbol && i < l->arbol->GetCount(); ++i) entradas.push_back(l->arbol->GetChild(i));
  l->modelo.Carga(entradas, EscenariosPrueba());
  return l;
}

// The model written as a FACHADAS list in the editor's layout.
std::string TextoFachadas(const ModeloFachadas& m) {
  // Guarda hands over the blocks and each is moved into a list node, so the text has the same
  // outer list as the input and can go straight back into CargaFachadas.
  EditorListNode lista;
  for (auto& b : m.Guarda(EscenariosPrueba())) lista.Append(std::move(b));
  return WriteEditorTree(lista);
}

// at() throws when there are too few facades, so a bad load fails the test instead of reading past
// the vector.
const EditorFacade& FachadaN(const FachadasLeidas& l, size_t i) { return *l.modelo.Fachadas().at(i); }

}  // namespace

TEST(FachadasModelo, TheSampleLoadsAsTwoJoinedFacadesWithTheirOutlinesFlagsRectanglesAndExit) {
  auto l = CargaFachadas(kFachadasMuestra);
  ASSERT_EQ(l->modelo.Fachadas().size(), 2u);
  const EditorFacade& f1 = FachadaN(*l, 0);
  EXPECT_EQ(f1.iId, 1);
  EXPECT_EQ(f1.iEscenario, 1);
  ASSERT_EQ(f1.contorno.size(), 4u);
  // The outline starts at the left end of the base, goes to the right end, then up and back: 0 +
  // 60 gives the top corners, right one first. Edge numbers depend on this order.
  const float esperado[4][3] = {{48, 58, 0}, {90, 58, 0}, {90, 58, 60}, {48, 58, 60}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(f1.contorno[i].x, esperado[i][0]);
    EXPECT_EQ(f1.contorno[i].y, esperado[i][1]);
    EXPECT_EQ(f1.contorno[i].z, esperado[i][2]);
  }
  EXPECT_TRUE(f1.contorno[0].bBaseIzq && f1.contorno[1].bBaseDer);
  EXPECT_EQ(f1.uFlags, uint32_t(EditorFacade::ESCALABLE));
  EXPECT_FALSE(f1.bCrece);
  ASSERT_EQ(f1.elementos.size(), 1u);
  EXPECT_EQ(f1.elementos[0].tipo, "SALIDA");
  EXPECT_EQ(f1.elementos[0].elemento, "TEJADO");
  // ARISTA 2 is the edge from vertex 2 (90 58 60) to vertex 3 (48 58 60), the top edge walked from
  // right to left.
  EXPECT_EQ(f1.elementos[0].vInicio.x, 90);
  EXPECT_EQ(f1.elementos[0].vFin.x, 48);
  EXPECT_EQ(f1.elementos[0].vFin.z, 60);
  ASSERT_EQ(f1.rectangulos.size(), 2u);
  EXPECT_EQ(f1.rectangulos[1].bBajo, 1);
  ASSERT_EQ(f1.ladoIzq.conexiones.size(), 1u);
  // The addresses are compared, not the ids: a connection must point at the facade object held by
  // the same model.
  EXPECT_EQ(f1.ladoIzq.conexiones[0].pFachada, &FachadaN(*l, 1));
  ASSERT_EQ(FachadaN(*l, 1).ladoDer.conexiones.size(), 1u);
  EXPECT_EQ(FachadaN(*l, 1).ladoDer.conexiones[0].pFachada, &f1);
  EXPECT_EQ(l->modelo.GetSiguienteId(), 3);
}

TEST(FachadasModelo, NextIdsFollowTheLargestReadAndAnEmptyListStartsAtZero) {
  struct Caso {
    const char* szTexto;
    int32_t iSiguiente;
  };
  // The next id is the largest one plus 1, even when that is negative: -5 gives -4, and only the
  // empty list starts at 0. The largest int32_t stays as it is, since adding 1 would overflow.
  const Caso casos[] = {
      {"( )", 0},
      {"( [ .ID 4 ] [ .ID 9 ] [ .ID 2 ] )", 10},
      {"( [ .ID -5 ] )", -4},
      {"( [ .ID 2147483647 ] )", 2147483647},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szTexto);
    auto l = CargaFachadas(c.szTexto);
    EXPECT_EQ(l->modelo.GetSiguienteId(), c.iSiguiente);
    const int32_t id = l->modelo.Nueva().iId;
    EXPECT_EQ(id, c.iSiguiente);
  }
  auto l = CargaFachadas("( [ .ID 4 ] [ .ID 9 ] )");
  // This removes id 9, the largest. The next id is still 10 and not 5, so it does not come from
  // the facades that remain.
  l->modelo.Elimina(l->modelo.Fachadas()[1].get());
  EXPECT_EQ(l->modelo.Nueva().iId, 10) << "a deleted facade leaves a gap";
}

TEST(FachadasModelo, AConnectionGoesToTheFirstFacadeOfItsIdAndAnUnknownIdIsWrittenBack) {
  // Id 7 appears twice and id 8 not at all: the first connection takes the earlier of the two, the
  // second keeps a null pointer along with its number, so it can still be written.
  auto l = CargaFachadas(
      "( [ .ID 3 .LADOIZQ [ .CONEXIONES ( [ .FACHADA 7 ] [ .FACHADA 8 ] ) ] ] [ .ID 7 ] [ .ID 7 ] )");
  const EditorFacade& f = FachadaN(*l, 0);
  ASSERT_EQ(f.ladoIzq.conexiones.size(), 2u);
  EXPECT_EQ(f.ladoIzq.conexiones[0].pFachada, &FachadaN(*l, 1));
  EXPECT_EQ(f.ladoIzq.conexiones[1].pFachada, nullptr);
  EXPECT_NE(TextoFachadas(l->modelo).find("[ .FACHADA 8 ]"), std::string::npos) << "not lost";
}

TEST(FachadasModelo, FlagsAndGrowingZoneAreReadByWordAndPresenceAndWrittenInTheirOwnOrder) {
  // FOO sets no bit, and the extra lower-case word changes nothing. ZONASELCRECE counts by being
  // there, so its value 0 still reads as true and is written back as 1.
  auto l = CargaFachadas("( [ .ID 1 .FLAGS ( ESCALABLE FOO CRAMPEABLE escalable ) .ZONASELCRECE 0 ] )");
  EXPECT_EQ(FachadaN(*l, 0).uFlags, uint32_t(EditorFacade::CRAMPEABLE | EditorFacade::ESCALABLE));
  EXPECT_TRUE(FachadaN(*l, 0).bCrece);
  const std::string t = TextoFachadas(l->modelo);
  EXPECT_NE(t.find(".FLAGS ( CRAMPEABLE ESCALABLE )"), std::string::npos) << t;
  EXPECT_NE(t.find(".ZONASELCRECE 1"), std::string::npos) << t;
  auto sin = CargaFachadas("( [ .ID 1 ] )");
  EXPECT_EQ(TextoFachadas(sin->modelo).find("FLAGS"), std::string::npos) << "no flags, no key";
}

TEST(FachadasModelo, HeightsAreWrittenTruncatedWithNanAndHugeValuesClamped) {
  struct Caso {
    float f;
    int32_t i;
  };
  // Values are cut towards zero, so -3.7 gives -3, but one a hair under a whole number counts as
  // that number: 59.9999 gives 60 while 80.9 gives 80. The limits also keep the conversion to
  // int32_t defined for infinities and NaN.
  const Caso casos[] = {{80.9f, 80},  {-0.5f, 0},     {60.0f, 60}, {59.9999f, 60}, {-3.7f, -3},
                        {1.0e30f, 2000000000}, {-1.0e30f, -2000000000}, {std::numeric_limits<float>::quiet_NaN(), 0},
                        {std::numeric_limits<float>::infinity(), 2000000000}};
  for (const Caso& c : casos) EXPECT_EQ(AlturaEntera(c.f), c.i) << c.f;
  // A height read over a base with a fraction keeps its value.
  auto l = CargaFachadas("( [ .ID 1 .BASE [ .BASEIZQ ( 0 0 0.1 ) .BASEDER ( 10 0 0.1 ) ] .LADOIZQ [ .ALTURAREAL 60 ] "
                 ".LADODER [ .ALTURAREAL 80.9 ] ] )");
  const std::string t = TextoFachadas(l->modelo);
  EXPECT_NE(t.find(".LADOIZQ [ .ALTURAREAL 60"), std::string::npos) << t;
  EXPECT_NE(t.find(".LADODER [ .ALTURAREAL 80"), std::string::npos) << t;
}

TEST(FachadasModelo, OkKeepsKeysTheModelDoesNotShowAfterItsOwnAndDropsCommentsInside) {
  // The line break after "inside" ends the comment; without it the rest of the entry would be part
  // of the comment too.
  auto l = CargaFachadas("( [ .ID 1 .ESC CASA # inside\n .FACHADAPEQUENIA 1 .BASE [ .BASEIZQ ( 0 0 0 ) .BASEDER ( 10 0 0 ) ] "
                 ".LADOIZQ [ .ALTURAREAL 5 ] .LADODER [ .ALTURAREAL 5 ] .OTRA ( a b ) ] )");
  const std::string t = TextoFachadas(l->modelo);
  EXPECT_EQ(t.find("inside"), std::string::npos) << t;
  const size_t pequenia = t.find(".FACHADAPEQUENIA 1"), otra = t.find(".OTRA ( a b )"), esc = t.find(".ESC CASA");
  ASSERT_NE(pequenia, std::string::npos) << t;
  EXPECT_GT(pequenia, esc) << "after the model's keys";
  EXPECT_GT(otra, pequenia) << "in file order";
  EXPECT_NE(t.find(".BASEIZQ ( 0.000000 0.000000 0.000000 )"), std::string::npos) << "numbers in %f form";
}

TEST(FachadasModelo, BrokenEntriesLoadWithZerosAndAnEdgeOutsideTheOutlineIsRefusedWarned) {
  // The capture has to be in place before the load, because that is when the warnings are logged.
  test_support::LogCapture log;
  // Edge i joins vertices i and i + 1, so with four vertices 2 is the last one accepted and 3 is
  // refused. The largest int32_t checks that i + 1 is not computed in a way that overflows past
  // the test.
  auto l = CargaFachadas("( [ .ID 1 .ESC NINGUNO .ELEMENTOS_SOBRE_FACHADA ( [ .TIPO VALLA .ARISTA 3 ] [ .TIPO VALLA .ARISTA -1 ] [ .TIPO VALLA .ARISTA 2147483647 ] "
                 "[ .TIPO CANALON .ARISTA 2 ] ) ] PALABRA )");
  ASSERT_EQ(l->modelo.Fachadas().size(), 1u) << "a word is not a facade";
  const EditorFacade& f = FachadaN(*l, 0);
  ASSERT_EQ(f.contorno.size(), 4u);
  for (const EditorFacadeVertex& v : f.contorno) EXPECT_TRUE(v.x == 0 && v.y == 0 && v.z == 0);
  ASSERT_EQ(f.elementos.size(), 1u);
  EXPECT_EQ(f.elementos[0].tipo, "CANALON");
  EXPECT_EQ(log.count("WAR: [Editor] Fachada 1: ARISTA"), 3u) << log.text;
  EXPECT_EQ(f.iEscenario, -1);
  EXPECT_NE(TextoFachadas(l->modelo).find(".ESC NINGUNO"), std::string::npos) << "an unknown scenario keeps its name";
}

TEST(FachadasModelo, TheSampleWrittenReadAndWrittenAgainGivesTheSameBytesAndModel) {
  auto l = CargaFachadas(kFachadasMuestra);
  // The first writing puts keys in the model's order and drops the comments, so its bytes are not
  // compared with the sample. From then on the text must be stable: a second read and write gives
  // it back unchanged.
  const std::string una = TextoFachadas(l->modelo);
  auto l2 = CargaFachadas(una);
  EXPECT_TRUE(ModelosIguales(l->modelo, l2->modelo));
  EXPECT_EQ(TextoFachadas(l2->modelo), una);
  EXPECT_NE(una.find(".ELEMENTOS_SOBRE_FACHADA ( [ .ARISTA 2 .TIPO SALIDA .ELEMENTO TEJADO ] )"), std::string::npos) << una;
}

}  // namespace VELTA_UNICO
