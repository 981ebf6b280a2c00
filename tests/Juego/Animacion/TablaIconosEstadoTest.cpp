// The status icon table: its 27 rows from the graphic names, their cycle of one step every two
// ticks, the rows' parameters and what a missing name or an unknown row gives.
#include "Juego/Animacion/TablaIconosEstado.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "EngineGrafico/Grafico.h"

namespace VELTA_UNICO {

namespace {

// A library holding every name but "Sorpresa" and "Durmiendo07".
std::map<std::string, std::unique_ptr<GEBitmap>>& Libreria() {
  static std::map<std::string, std::unique_ptr<GEBitmap>> m;
  return m;
}
const GEGrafico* Busca(const char* szNombre) {
  const std::string s = szNombre;
  if (s == "Sorpresa" || s == "Durmiendo07") return nullptr;
  auto& p = Libreria()[s];
  if (!p) p = std::make_unique<GEBitmap>();
  return p.get();
}
const GEGrafico* De(const char* szNombre) { return Busca(szNombre); }

TEST(TablaIconosEstado, FilasNombresYParametros) {
  TablaIconosEstado t;
  EXPECT_FALSE(t.EstaInicializada());
  t.Init(Busca);
  ASSERT_TRUE(t.EstaInicializada());
  struct Caso {
    int32_t iFila, iNum, iParametro;
    const char* szPrimero;  // the graphic shown first, null when missing
  } casos[] = {
      {0, 6, 1, "Seleccion01"}, {1, 6, 1, "Seleccion01"}, {2, 1, 1, "Admira"},   {3, 1, 1, "Expinterrog"},
      {4, 1, 1, nullptr},       {5, 16, 1, "Durmiendo00"}, {6, 9, 5, "atolondrao00"}, {7, 1, 1, "1"},
      {16, 1, 1, "10"},         {26, 1, 1, "20"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.iFila);
    EXPECT_EQ(t.GetNumGraficos(c.iFila), c.iNum);
    EXPECT_EQ(t.GetParametro(c.iFila), c.iParametro);
    EXPECT_EQ(t.GetGrafico(c.iFila), c.szPrimero ? De(c.szPrimero) : nullptr);
  }
  for (int32_t iFila : {-1, 27, 1000}) {
    EXPECT_EQ(t.GetGrafico(iFila), nullptr);
    EXPECT_EQ(t.GetParametro(iFila), 0);
    EXPECT_EQ(t.GetNumGraficos(iFila), 0);
  }
  t.Libera();
  EXPECT_FALSE(t.EstaInicializada());
  EXPECT_EQ(t.GetGrafico(0), nullptr);
}

TEST(TablaIconosEstado, CadaFilaAvanzaUnGraficoCadaDosTicks) {
  TablaIconosEstado t;
  t.Init(Busca);
  // Row 0: 01 for two ticks, then 02, 03, 04, 03, 02 and 01 again: a 12-tick cycle.
  const char* ciclo[] = {"Seleccion01", "Seleccion02", "Seleccion03", "Seleccion04", "Seleccion03", "Seleccion02"};
  for (int32_t tick = 0; tick < 26; ++tick) {
    SCOPED_TRACE(tick);
    EXPECT_EQ(t.GetGrafico(0), De(ciclo[(tick / 2) % 6]));
    EXPECT_EQ(t.GetGrafico(1), De(ciclo[(tick / 2) % 6]));
    // A single graphic stays; a missing entry shows nothing at its turn.
    EXPECT_EQ(t.GetGrafico(2), De("Admira"));
    const int32_t iSueno = (tick / 2) % 16;
    EXPECT_EQ(t.GetGrafico(5), iSueno == 7 ? nullptr : De(("Durmiendo" + std::string(iSueno < 10 ? "0" : "") +
                                                         std::to_string(iSueno)).c_str()));
    t.Avanza();
  }
  // A new Init starts every row over.
  t.Init(Busca);
  EXPECT_EQ(t.GetGrafico(0), De("Seleccion01"));
}

}  // namespace

}  // namespace VELTA_UNICO
