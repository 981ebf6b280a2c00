// The interface's sets of graphic libraries: loaded once per file name (any letter case), searched
// in load order, names compared on their first 32 characters.
#include <gtest/gtest.h>

#include <string>

#include "EngineGrafico/DatosPrueba.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "Juego/GestorVentanas/ResourceLibrary.h"

namespace VELTA_UNICO {

namespace {

// A library of one-pixel graphics of the given names, each of the colour index given.
std::string Fuente(std::initializer_list<std::pair<std::string, int>> graficos) {
  std::string s = "palette P\n0 0 0\n255 0 0\n0 255 0\nend\n";
  for (const auto& [n, c] : graficos) s += "graphic " + n + " P 0 0\n" + std::to_string(c) + "\nend\n";
  return s;
}

TEST(ResourceLibrary, AFileIsLoadedOnceWhateverItsCaseAndTheFirstLoadedWins) {
  prueba::RaizPrueba raiz;
  const std::string largo(40, 'L');
  ASSERT_TRUE(raiz.construye("grl build", Fuente({{"COMUN", 1}, {"SOLOA", 1}, {largo, 1}}), "A.GRL"));
  ASSERT_TRUE(raiz.construye("grl build", Fuente({{"COMUN", 2}, {"SOLOB", 2}}), "B.GRL"));
  CResourceLibrary r;
  EXPECT_EQ(r.Init(), 0);
  EXPECT_EQ(r.BuscaGrafico("COMUN"), nullptr) << "an empty set";
  GELibreriaGrafica* a = r.AnadeLibreria("A.GRL");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(r.AnadeLibreria("a.grl"), a) << "nothing loaded again";
  EXPECT_EQ(r.NumLibrerias(), 1);
  GELibreriaGrafica* b = r.AnadeLibreria("B.GRL");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(r.BuscaGrafico("comun"), a->GetGrafico("COMUN")) << "the library added first";
  EXPECT_EQ(r.BuscaGrafico("SOLOB"), b->GetGrafico("SOLOB"));
  EXPECT_NE(r.BuscaGrafico((std::string(32, 'L') + "XYZ").c_str()), nullptr) << "the first 32 characters";
  EXPECT_EQ(r.AnadeLibreria("NOHAY.GRL"), nullptr);
  EXPECT_EQ(r.NumLibrerias(), 2) << "a file that cannot be loaded leaves the set as it was";
  EXPECT_EQ(r.BuscaGrafico(nullptr), nullptr);
  r.Fin();
  EXPECT_EQ(r.NumLibrerias(), 0);
}

}  // namespace

}  // namespace VELTA_UNICO
