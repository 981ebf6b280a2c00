/*
 * Exercises the posture tables as plain lookups: a physical state gives a class, a pair of states
 * gives the sequence that joins them, and a state or a class gives collision data. kEstadoDeClase
 * ties the tests together: one test proves that its entry c has class c, and the transition test
 * relies on that to turn cell coordinates into states. Expected sequences are resolved by name
 * with FindGlobalSequence, so no index is written here. The last test covers animation states and
 * the rule that admits or refuses an event.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Animacion/TablaPosturas.h"
#include "Juego/GestorVentanas/IBicho.h"

namespace VELTA_UNICO {

namespace {

// One physical state of each class (class 14 has none: its cells are reached by no state).
const TEstadoFisico kEstadoDeClase[14] = {FST_ANDANDO,        FST_NADANDO,       FST_BUCEANDO,       FST_ARRODILLADO,
                                          FST_TUMBADO,        FST_VENTANA_ABAJO, FST_VENTANA_LATERAL, FST_AGACHADO,
                                          FST_ENCORVADO,      FST_PARAPETADO_ABAJO, FST_PARAPETADO_ALTO,
                                          FST_LLEVANDO_ALGO,  FST_ENHABITACULO,  FST_VIGILANDO_VENTANA};

TEST(TablaPosturas, ClasesDeLosEstadosFisicos) {
  // States can share a class: this one falls in 6 with FST_VENTANA_LATERAL, and the two below in
  // 12 with FST_ENHABITACULO.
  EXPECT_EQ(GetClasePostura(FST_PARAPETADO_LATERAL), 6);
  EXPECT_EQ(GetClasePostura(FST_SALIENDO_HABITACULO), 12);
  EXPECT_EQ(GetClasePostura(FST_EN_EXTERIOR_HABITACULO), 12);
  for (int32_t e : {int32_t(FST_NINGUNO), int32_t(FST_ESCALANDO), int32_t(FST_PASANDO_CABLE), int32_t(FST_BUSCANDO_EN_VENTANA), -1, 41})
    EXPECT_EQ(GetClasePostura(e), SIN_CLASE_POSTURA) << e;
  // Guards the array itself: an entry out of place would make the transition test look at the
  // wrong cell.
  for (int32_t c = 0; c < 14; ++c) EXPECT_EQ(GetClasePostura(kEstadoDeClase[c]), c);
}

TEST(TablaPosturas, LasCeldasDeLasClases0a13) {
  // Every cell with a sequence; the other 14 x 14 cells reachable through states are -1.
  const std::map<std::pair<int, int>, std::string> esperadas = {
      {{0, 3}, "DE_PIE_A_ARROD"},      {{0, 4}, "DE_PIE_A_EN_TIERRA"},   {{0, 5}, "DE_PIE_A_VA"},
      {{0, 6}, "DE_PIE_A_VL"},         {{0, 7}, "DE_PIE_A_EN_TIERRA"},   {{0, 8}, "DE_PIE_A_MA"},
      {{0, 9}, "DE_PIE_A_PA"},         {{0, 10}, "DE_PIE_A_APO_ALT"},    {{1, 0}, "NADAR_A_DE_PIE"},
      {{3, 0}, "ARROD_A_DE_PIE"},      {{3, 4}, "ARROD_A_EN_TIERRA"},    {{3, 7}, "ARROD_A_EN_TIERRA"},
      {{3, 8}, "ARROD_A_MA"},          {{3, 10}, "ARROD_A_APO_ALT"},     {{4, 0}, "EN_TIERRA_A_DE_PIE"},
      {{4, 3}, "EN_TIERRA_A_ARROD"},   {{4, 5}, "EN_TIERRA_A_VA"},       {{4, 8}, "EN_TIERRA_A_MA"},
      {{4, 9}, "EN_TIERRA_A_PA"},      {{4, 10}, "EN_TIERRA_A_APO_ALT"}, {{5, 0}, "VA_A_DE_PIE"},
      {{5, 3}, "VA_A_ARROD"},          {{5, 4}, "VA_A_EN_TIERRA"},       {{5, 6}, "DE_PIE_A_VL"},
      {{5, 7}, "VA_A_EN_TIERRA"},      {{5, 8}, "VA_A_MA"},              {{5, 10}, "VA_A_APO_ALT"},
      {{6, 0}, "VL_VOLVER"},           {{6, 3}, "DE_PIE_A_ARROD"},       {{6, 4}, "VL_A_EN_TIERRA"},
      {{6, 5}, "DE_PIE_A_VA"},         {{6, 8}, "VL_A_MA"},              {{6, 10}, "VL_A_APO_ALT"},
      {{7, 0}, "EN_TIERRA_A_DE_PIE"},  {{7, 3}, "EN_TIERRA_A_ARROD"},    {{7, 5}, "EN_TIERRA_A_VA"},
      {{7, 6}, "DE_PIE_A_VL"},         {{7, 8}, "EN_TIERRA_A_MA"},       {{7, 9}, "EN_TIERRA_A_PA"},
      {{7, 10}, "EN_TIERRA_A_APO_ALT"}, {{8, 0}, "MA_A_DE_PIE"},         {{8, 3}, "MA_A_ARROD"},
      {{8, 4}, "MA_A_EN_TIERRA"},      {{8, 5}, "MA_A_VA"},              {{8, 6}, "MA_A_VL"},
      {{9, 0}, "PA_A_DE_PIE"},         {{9, 7}, "PA_A_EN_TIERRA"},       {{10, 0}, "APO_ALT_A_DE_PIE"},
      {{10, 3}, "APO_ALT_A_ARROD"},    {{10, 4}, "APO_ALT_A_EN_TIERRA"}, {{10, 5}, "APO_ALT_A_VA"},
      {{10, 6}, "APO_ALT_A_VL"},       {{10, 7}, "APO_ALT_A_EN_TIERRA"},
  };
  int n = 0;
  for (int de = 0; de < 14; ++de)
    for (int a = 0; a < 14; ++a) {
      const auto it = esperadas.find({de, a});
      const int32_t iEsperada = it == esperadas.end() ? -1 : FindGlobalSequence(it->second.c_str(), false);
      // A listed name that does not resolve also gives -1 and would pass for an empty cell, so the
      // test stops here. Unlisted cells compare 0 with -1 and go through.
      ASSERT_NE(it != esperadas.end() ? iEsperada : 0, -1) << it->second;
      EXPECT_EQ(GetTransicionPostura(kEstadoDeClase[de], kEstadoDeClase[a]), iEsperada) << de << " -> " << a;
      n += iEsperada != -1;
    }
  // The loops never visit a key outside 0..13, so a row listed as {14, 0} would go untested; the
  // count then falls short of the map's size.
  EXPECT_EQ(n, int(esperadas.size()));
  // A state without class changes at once, either way.
  EXPECT_EQ(GetTransicionPostura(FST_ESCALANDO, FST_ANDANDO), -1);
  EXPECT_EQ(GetTransicionPostura(FST_ANDANDO, FST_ESCALANDO), -1);
}

TEST(TablaPosturas, DatosDePostura) {
  const TDatosPostura& t = GetDatosPostura(FST_TUMBADO);
  EXPECT_EQ(t.fAlturaColision, 10.0f);
  EXPECT_EQ(t.bZonaPlana, 1);
  EXPECT_EQ(t.bMantieneTamanos, 1);
  EXPECT_EQ(t.fRadioColision, 18.0f);
  EXPECT_EQ(t.fDesplazamientoCentro, -6.0f);
  EXPECT_EQ(GetDatosPostura(FST_NADANDO).fDesplazamientoCentro, -5.0f);
  EXPECT_EQ(GetDatosPostura(FST_VENTANA_LATERAL).bPoneDummy, 1);
  EXPECT_EQ(GetDatosPosturaClase(12).fAlturaVisual, 0.0f);
  // Asked for by number because no state leads to class 14, yet it has data of its own.
  EXPECT_EQ(GetDatosPosturaClase(14).bPoneDummy, 1);
  // Numbers past 14 and negative ones give zeroed data.
  for (int32_t c : {-1, 15, 16, 1000}) {
    const TDatosPostura& z = GetDatosPosturaClase(c);
    EXPECT_EQ(z.fAlturaColision, 0.0f);
    EXPECT_EQ(z.fRadioColision, 0.0f);
  }
  EXPECT_EQ(GetDatosPostura(FST_ESCALANDO).fRadioColision, 0.0f);
}

TEST(TablaPosturas, EstadosDeAnimacionYPrioridades) {
  EXPECT_EQ(EstadoAnimSubmodo(3, 2), 5);
  EXPECT_EQ(EstadoAnimSubmodo(6, 0), -1);
  EXPECT_EQ(EstadoAnimSubmodoPie(3, 4), 10);
  EXPECT_EQ(EstadoAnimSubmodoPie(0, 5), -1);
  // Both values fit 38 minus the event number, which wraps past 38.
  EXPECT_EQ(PrioridadEvento(0), 38u);
  EXPECT_EQ(PrioridadEvento(40), uint32_t(-2));  // unsigned: a very low priority
  std::vector<uint8_t> permitidos(38, 0);
  permitidos[2] = 1;
  // Event 10 has priority 38 - 10 = 28 and the comparison is strict, so a limit equal to it
  // refuses the event.
  EXPECT_TRUE(AceptaEvento(10, 29, permitidos));   // 28 < 29
  EXPECT_FALSE(AceptaEvento(10, 28, permitidos));
  // Priority 36 is not below 0, so the flag alone admits it.
  EXPECT_TRUE(AceptaEvento(2, 0, permitidos));     // its own flag
  // By priority alone 38 - 38 = 0 would pass this limit, so the refusal comes from the index.
  EXPECT_FALSE(AceptaEvento(38, 0xFFFFFFFF, permitidos));  // outside the flag table
  EXPECT_FALSE(AceptaEvento(-1, 0xFFFFFFFF, permitidos));
}

}  // namespace

}  // namespace VELTA_UNICO
