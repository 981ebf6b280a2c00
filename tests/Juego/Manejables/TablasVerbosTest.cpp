// The verb table, the verb-to-action table and the action names against golden lists kept apart
// from the code (tests/fixtures/manejables).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Juego/Unidades/OrdenUsuario.h"
#include "Support/CapturaLog.h"
#include "Support/RutasPrueba.h"

namespace VELTA_UNICO {

namespace {

// Drops blank lines and those starting with '#'. A file that cannot be opened gives an empty list
// instead of an error, which is why tests compare the number of lines with the table size first.
std::vector<std::string> LineasDe(const char* szFichero) {
  std::ifstream f(std::string(VELTA_FIXTURE_DIR) + "/manejables/" + szFichero);
  std::vector<std::string> lineas;
  for (std::string l; std::getline(f, l);)
    if (!l.empty() && l[0] != '#') lineas.push_back(l);
  return lineas;
}

TEST(TablasVerbos, EveryRowMatchesTheGoldenListAndHoldsItsOwnNumber) {
  const auto lineas = LineasDe("verbos.txt");
  ASSERT_EQ(lineas.size(), size_t(NUM_VERBOS));
  std::map<int, int> porTipo;
  for (const std::string& l : lineas) {
    std::istringstream is(l);
    int n = -1, iTipo = -1, bNulo = -1;
    std::string nombre;
    is >> n >> nombre >> iTipo >> bNulo;
    // The row is looked up by the number in the list and must hold that same number, so a row out
    // of place in the table is caught.
    const TFilaVerbo* f = GetFilaVerbo(n);
    ASSERT_NE(f, nullptr) << l;
    EXPECT_EQ(f->iVerbo, n);
    EXPECT_STREQ(f->szNombre, nombre.c_str());
    EXPECT_EQ(f->bSubtipo, 1) << nombre;
    EXPECT_EQ(f->iTipoArgumento, iTipo) << nombre;
    EXPECT_EQ(f->bPermitirSectorNulo, bNulo) << nombre;
    // Counts by the kind the code's table holds, not the one read from the list.
    ++porTipo[f->iTipoArgumento];
  }
  // Argument kind to number of verbs. The counts add up to 267, one for each verb, and kind 0,
  // with 104, is the verbs without argument.
  const std::map<int, int> esperado = {{0, 104}, {1, 45}, {2, 78}, {3, 9},  {4, 2},  {5, 1},  {6, 2},
                                       {7, 2},   {8, 8},  {9, 1},  {10, 1}, {11, 1}, {12, 2}, {13, 2},
                                       {14, 1},  {15, 1}, {16, 2}, {17, 1}, {18, 1}, {19, 1}, {20, 2}};
  EXPECT_EQ(porTipo, esperado);
  EXPECT_EQ(GetFilaVerbo(-1), nullptr);
  EXPECT_EQ(GetFilaVerbo(NUM_VERBOS), nullptr);
}

TEST(TablasVerbos, EachVerbLeadsToTheGoldenActionType) {
  const auto lineas = LineasDe("verbo_tipo.txt");
  // -1 marks a verb not listed yet, which lets the loop below notice one that appears twice.
  std::vector<int> tipo(NUM_VERBOS, -1);
  for (const std::string& l : lineas) {
    std::istringstream is(l);
    int t = -1;
    char dosPuntos = 0;
    is >> t >> dosPuntos;
    // A line holds an action type, a colon and then the names of the verbs that lead to it, as
    // many as there are.
    for (std::string v; is >> v;) {
      int n = -1;
      for (int i = 0; i < NUM_VERBOS; ++i)
        if (v == GetFilaVerbo(i)->szNombre) n = i;
      // Must stop the test: an unknown name leaves n at -1, which would index before the start of
      // tipo.
      ASSERT_GE(n, 0) << v;
      EXPECT_EQ(tipo[n], -1) << v << " listed twice";
      tipo[n] = t;
    }
  }
  // Goes over the verbs and not the lines, so a verb missing from the list is compared too, with
  // its -1.
  for (int v = 0; v < NUM_VERBOS; ++v) EXPECT_EQ(BuscaAUPorVerbo(v), tipo[v]) << GetFilaVerbo(v)->szNombre;
}

TEST(TablasVerbos, ActionNamesByTypeIdAndBack) {
  const auto lineas = LineasDe("nombres_au.txt");
  ASSERT_EQ(lineas.size(), size_t(NUM_TIPOS_AU));
  for (const std::string& l : lineas) {
    std::istringstream is(l);
    int n = -1;
    std::string nombre;
    is >> n >> nombre;
    ASSERT_NE(GetNombreAU(n), nullptr);
    EXPECT_EQ(GetNombreAU(n), nombre);
    // An id with an empty name has nothing to look up, so only named ones are checked in reverse.
    if (!nombre.empty()) { EXPECT_EQ(BuscaIdAUPorToken(nombre.c_str()), n); }
  }
  // No verb leads to the two names without class.
  for (int v = 0; v < NUM_VERBOS; ++v) {
    EXPECT_NE(BuscaAUPorVerbo(v), 7);
    EXPECT_NE(BuscaAUPorVerbo(v), 19);
  }
}

TEST(TablasVerbos, BadLookupsLogAndAnswerNothing) {
  test_support::LogCapture log;
  EXPECT_EQ(BuscaAUPorVerbo(NUM_VERBOS), 0);
  EXPECT_EQ(BuscaAUPorVerbo(-1), 0);
  // Both calls above must log, one past the end and one below zero. \xE1 is the single Latin-1
  // byte of the accented a.
  EXPECT_EQ(log.count("ERR: En BuscaAUPorVerbo () se ha pasado un TVerbo no v\xE1lido\n"), 2u);
  // The search by name ignores case. A failed one answers 0, as a bad verb does, so callers can
  // tell a failure only by the log or by treating 0 as no action.
  EXPECT_EQ(BuscaIdAUPorToken("aUgOtO"), 1);
  EXPECT_EQ(BuscaIdAUPorToken("AUVolar"), 0);
  EXPECT_TRUE(log.contains("ERR: No se ha encontrado el Id de una UA token AUVolar\n"));
  EXPECT_EQ(GetNombreAU(85), nullptr);
  EXPECT_TRUE(log.contains("ERR: El Id 85 no corresponde a ninguna AU conocida\n"));
  EXPECT_STREQ(GetNombreAU(7), "AUManejarBomba");
  EXPECT_STREQ(GetNombreAU(19), "AUAgachaLevanta");
}

// The listed verbs must not take the unit off the wall first, while walking to a point or breaking
// a door must. Numbers outside the table answer false.
TEST(TablasVerbos, LeavingTheWallFirst) {
  for (TVerbo v : {V_NULO, V_DEJA_DE_IR, V_SUELTA_BICHO_DESDE_INVENTARIO, V_SUELTA_BICHO_DESDE_JUEGO, V_VES_SOBRE_PARED,
                   V_GOLPEA_PARED_DESDE_PARED, V_GOLPEA_FUERTE_PARED_DESDE_PARED})
    EXPECT_FALSE(VerboDespegaPared(v)) << v;
  EXPECT_TRUE(VerboDespegaPared(V_VETE_A_PUNTO));
  EXPECT_TRUE(VerboDespegaPared(V_DERRIBAR_PUERTA));
  EXPECT_FALSE(VerboDespegaPared(NUM_VERBOS));
  EXPECT_FALSE(VerboDespegaPared(-1));
}

}  // namespace

}  // namespace VELTA_UNICO
