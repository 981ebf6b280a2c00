// The animation services are filled at start-up and answer from the player's preferences.
#include <gtest/gtest.h>

#include "EngineGrafico/Animacion/ServiciosAnimacion.h"
#include "EngineGrafico/FiltroColor.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Mundo/Mundo.h"
#include "Main/Cableado_local.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

TEST(CableadoAnimacion, LlenaCadaServicioConLasPreferencias) {
  const TServiciosAnimacion antes = g_ServiciosAnimacion;
  g_ServiciosAnimacion = TServiciosAnimacion{};
  EXPECT_FALSE(g_ServiciosAnimacion.Completo());
  EXPECT_TRUE(CompresionAnimaciones());  // defaults of empty slots
  EXPECT_FALSE(EliminaMaterialesRedundantes());
  ConectaServiciosAnimacion();
  EXPECT_TRUE(g_ServiciosAnimacion.Completo());
  EXPECT_FALSE(HayMundoAnimacion());
  const GEFiltroColor *f1 = nullptr, *f2 = nullptr, *f3 = nullptr;
  FiltrosModelo(f1, f2, f3);
  EXPECT_EQ(f1, nullptr);
  Preferencias p;
  Preferencias* anterior = g_pPreferencias;
  g_pPreferencias = &p;
  p.m_bCompresionAnimaciones = false;
  p.m_bEliminaMaterialesRedundantes = true;
  EXPECT_FALSE(CompresionAnimaciones());
  EXPECT_TRUE(EliminaMaterialesRedundantes());
  g_pPreferencias = anterior;
  g_ServiciosAnimacion = antes;
}

// Model materials get the scenario manager's three filters while a mission's world exists, in the
// order of the palette rows they fill; none without a world.
TEST(CableadoAnimacion, ModelsGetTheScenarioFiltersOnlyWhileAWorldExists) {
  const TServiciosAnimacion antes = g_ServiciosAnimacion;
  ConectaServiciosAnimacion();
  struct Caso {
    bool bMundo;
    const GEFiltroColor *f1, *f2, *f3;
  };
  const Caso casos[] = {{false, nullptr, nullptr, nullptr},
                        {true, &g_FiltroEscenario, &g_FiltroEscenarioOscurecido, &g_FiltroOscurecedor}};
  CMundo mundo;
  for (const Caso& c : casos) {
    test_support::ScopedGlobal<CMundo> publicado(g_pMundo, c.bMundo ? &mundo : nullptr);
    EXPECT_EQ(HayMundoAnimacion(), c.bMundo);
    const GEFiltroColor *f1 = nullptr, *f2 = nullptr, *f3 = nullptr;
    FiltrosModelo(f1, f2, f3);
    EXPECT_EQ(f1, c.f1) << c.bMundo;
    EXPECT_EQ(f2, c.f2) << c.bMundo;
    EXPECT_EQ(f3, c.f3) << c.bMundo;
  }
  g_ServiciosAnimacion = antes;
}

}  // namespace

}  // namespace VELTA_UNICO
