// Start-up fills every scene service slot, and the preferences reach the scene through them.
#include <gtest/gtest.h>

#include <memory>

#include "EngineGrafico/ServiciosEscena.h"
#include "Interfaz/ProgresoCarga.h"
#include "Juego/Mision/Escenario.h"
#include "Juego/Mision/Preferencias.h"
#include "Main/Cableado_local.h"

namespace VELTA_UNICO {

TEST(CableadoEscena, FillsEverySlotAndReadsThePreferences) {
  g_ServiciosEscena = TServiciosEscena{};
  EXPECT_FALSE(g_ServiciosEscena.Completo());
  ConectaServiciosEscena();
  ASSERT_TRUE(g_ServiciosEscena.Completo());
  Preferencias prefs;
  Preferencias* anterior = g_pPreferencias;
  g_pPreferencias = &prefs;
  EXPECT_FALSE(g_ServiciosEscena.fnGestionDinamicaVolsComp());
  prefs.m_bAvisaLimiteMascaras = true;
  EXPECT_TRUE(g_ServiciosEscena.fnAvisaLimiteMascaras());
  g_pPreferencias = anterior;
  // The scenarios' percentages count for the step the world preselected (ESCENARIOS, 25 points).
  CProgresoCarga progreso;
  CProgresoCarga* p0 = g_pProgresoCarga;
  g_pProgresoCarga = &progreso;
  progreso.Init();
  progreso.Inicia(0);
  g_ServiciosEscena.fnInformaProgresoCarga(75);
  EXPECT_EQ(progreso.GetTotal(), 0) << "no step preselected";
  progreso.SetSubpaso(3);
  g_ServiciosEscena.fnInformaProgresoCarga(40);
  EXPECT_EQ(progreso.GetTotal(), 10);
  progreso.Fin();
  g_pProgresoCarga = p0;
  g_ServiciosEscena = TServiciosEscena{};
}

// The renderer asks the scenario's ADICIONALES entry whether an entity of the other scenario is
// drawn: the separating line keeps its left side, the height range its heights; an entry with
// neither (or without record) keeps every entity.
TEST(CableadoEscena, AdditionalScenesKeepTheEntitiesTheirEntryPlaces) {
  ConectaServiciosEscena();
  CEscenario::TVisibilidadAdicional linea, zetas, ambas, nada;
  linea.bRecta = 1, linea.p0 = {0, 0}, linea.p1 = {10, 0};
  zetas.bZetas = 1, zetas.fZMin = -1, zetas.fZMax = 5;
  ambas = linea;
  ambas.bZetas = 1, ambas.fZMin = -1, ambas.fZMax = 5;
  nada.bAngulos = 1, nada.uDesde = 1, nada.uHasta = 2;
  struct Caso {
    const char* szQue;
    const CEscenario::TVisibilidadAdicional* pRegistro;
    TVector3 pos;
    bool bDentro;
  };
  const Caso casos[] = {
      {"line: left side", &linea, {3, 2, 100}, true},
      {"line: on it", &linea, {30, 0, 0}, true},
      {"line: right side", &linea, {3, -0.5f, 0}, false},
      {"heights: inside", &zetas, {50, -50, 5}, true},
      {"heights: below", &zetas, {0, 0, -1.5f}, false},
      {"heights: above", &zetas, {0, 0, 5.5f}, false},
      {"both: left and inside", &ambas, {1, 1, 0}, true},
      {"both: left but above", &ambas, {1, 1, 9}, false},
      {"both: inside but right", &ambas, {1, -1, 0}, false},
      {"angles only", &nada, {-7, -7, -70}, true},
      {"no record", nullptr, {-7, -7, -70}, true},
  };
  for (const Caso& c : casos) {
    CEscenario::TAdicional a;
    if (c.pRegistro) a.pRegistro = std::make_unique<CEscenario::TVisibilidadAdicional>(*c.pRegistro);
    EXPECT_EQ(g_ServiciosEscena.fnContienePunto(&a, c.pos), c.bDentro) << c.szQue;
  }
  g_ServiciosEscena = TServiciosEscena{};
}

}  // namespace VELTA_UNICO
