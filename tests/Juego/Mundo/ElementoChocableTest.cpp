// The collider entry: a unit's or an obstacle's scenario, and an empty entry whose accessors
// assert and answer neutral values instead of reading through null.
#include <gtest/gtest.h>

#include "Juego/Mundo/ElementoChocable.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// Two sectors linked by hand, one to map 0 and the other to map 1 of the same set, so that each
// stands for a different scenario.
struct ElementoChocable : ::testing::Test {
  CMapasSectores mapas;
  CSector enPrimero, enSegundo;
  ElementoChocable() {
    EXPECT_EQ(mapas.Init(2, nullptr), 0);
    for (int32_t i : {0, 1}) mapas.GetMapa(i)->m_pConjunto = &mapas;
    enPrimero.m_pMapa = mapas.GetMapa(0);
    enSegundo.m_pMapa = mapas.GetMapa(1);
  }
  // Runs before any member is destroyed, so both sectors go with no map pointer; they go before
  // mapas, which is declared first.
  ~ElementoChocable() override { enPrimero.m_pMapa = enSegundo.m_pMapa = nullptr; }
};

TEST_F(ElementoChocable, TheScenarioOfAUnitOrOfTheMapHoldingAnObstacle) {
  CBicho bicho;
  // The unit's 3 disagrees with its sector's map 0, so the answer can only come from m_iEscenario.
  bicho.m_iEscenario = 3;
  bicho.m_Pos.pSector = &enPrimero;
  EXPECT_EQ(CElementoChocable(&bicho).GetIndiceEscenario(), 3) << "a unit answers its own scenario";
  CChocableFijo fijo;
  // The first sector decides when it is set: enSegundo before enPrimero gives 1, not 0. The second
  // counts only when the first is null.
  const struct {
    CSector* p1;
    CSector* p2;
    int32_t iEscenario;
  } casos[] = {{&enSegundo, &enPrimero, 1}, {nullptr, &enSegundo, 1}, {&enPrimero, nullptr, 0}, {nullptr, nullptr, -1}};
  for (const auto& k : casos) {
    fijo.m_pSector1 = k.p1, fijo.m_pSector2 = k.p2;
    EXPECT_EQ(CElementoChocable(&fijo).GetIndiceEscenario(), k.iEscenario);
  }
}

TEST_F(ElementoChocable, AnEmptyEntryAssertsAndAnswersNeutralValues) {
  const CElementoChocable vacia;
  EXPECT_FALSE(vacia.EsValido());
  test_support::LogCapture log;
  EXPECT_EQ(vacia.GetPosicion().x, 0.0f);
  EXPECT_EQ(vacia.GetPosicionConSector().y, 0.0f);
  EXPECT_EQ(vacia.GetAngulo(), 0u);
  EXPECT_EQ(vacia.GetVolColision(), nullptr);
  EXPECT_EQ(vacia.GetSector(), nullptr);
  // The neutral index is 0, unlike the -1 of an obstacle without sectors.
  EXPECT_EQ(vacia.GetIndiceEscenario(), 0);
  EXPECT_TRUE(log.contains("an empty collider entry was read")) << log.text;
}

}  // namespace

}  // namespace VELTA_UNICO
