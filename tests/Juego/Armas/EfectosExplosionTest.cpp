// The visual half of an explosion over each kind of ground, with the sample's FX library: debris
// on land, debris and a flash on snow, the splash alone on water, a flash and the splash on a
// shore, nothing under water; the scorch mark (none on water or under it) and the smoke column
// of the effect kinds that have them.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../Animacion/EntornoAni.h"
#include "../MundoPrueba.h"
#include "../PruebaSectores.h"
#include "EngineGrafico/EfectosEscena.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/RecursosFX.h"
#include "Juego/Armas/EfectosExplosion.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

// Scenario 0 with a background scene; its ground in five squares along x.
struct EfectosExplosion : ::testing::Test {
  struct Escenarios : mundo_prueba::GestorEscenariosFalso {
    GEFondo3D* GetFondo(int32_t i) override { return i == 0 ? &fondo : nullptr; }
    GEFondo3D fondo;
  };
  mundo_prueba::EntornoMundo entorno;
  test_ani::EntornoAni ani;  // the install folder, with the sample's FX library
  Escenarios* escenarios = new Escenarios;
  CMundo w;
  test_support::ScopedGlobal<CMundo> publicado{g_pMundo, &w};

  void SetUp() override {
    ani.dir.write("DATA/FX/FX.GRL", test_ani::LeeFichero(std::string(VELTA_RUN_DIR) + "/DATA/FX/FX.GRL"));
    ASSERT_EQ(g_RecursosFX.Carga("DATA\\FX\\FX.GRL"), 0);
    w.m_pGestorEscenarios = escenarios;
    std::string texto;
    for (int i = 0; i < 5; ++i) texto += prueba::Cuadrado(float(100 * i), 0, 100, 0);
    w.m_pMapasSectores = prueba::CargaTexto(texto).release();
  }
  void TearDown() override { g_RecursosFX.Libera(); }
  CSector* Suelo(int32_t i) const { return w.GetMapaSectores(0)->GetSector2D(100.0f * float(i) + 50.0f, 50.0f); }
};

TEST_F(EfectosExplosion, EachGroundShowsItsEffectsScorchAndSmoke) {
  struct Caso {
    const char* szCaso;
    uint8_t uTipo;
    uint8_t uMaterial;
    int32_t iEfecto;
    int32_t nExplosiones;           // debris effects
    std::vector<uint32_t> secuencias;  // the sequence effects, by their frame count (the splash has 20)
    int32_t nChamuscados;
    int32_t nHumos;
  };
  const Caso casos[] = {
      {"land", TIERRA, 0, 0, 1, {}, 1, 0},
      {"land, a vehicle's burning hit", TIERRA, 0, 6, 1, {}, 1, 1},
      {"land, a grenade (no scorch)", TIERRA, 0, 2, 1, {}, 0, 0},
      {"snow", NIEVE, 0, 0, 1, {4}, 1, 0},
      {"water: the splash only", AGUA, 0, 0, 0, {20}, 0, 0},
      {"water with smoke, still no scorch", AGUA, 0, 6, 0, {20}, 0, 1},
      {"a shore of material 6", ORILLA, 6, 0, 0, {4, 20}, 1, 0},
      {"a shore without a sprite of its own", ORILLA, 2, 0, 0, {4, 20}, 1, 0},
      {"under water", SUBMARINO, 0, 0, 0, {}, 0, 0},
  };
  // The debris effects and the sequence effects' frame counts among the world's scene effects.
  auto particulas = [&](int32_t& nExplosiones, std::vector<uint32_t>& secuencias) {
    nExplosiones = 0;
    secuencias.clear();
    for (auto* n = w.m_lEfectosEscena.Primero(); n; n = w.m_lEfectosEscena.Siguiente(n)) {
      nExplosiones += dynamic_cast<GEEfectoExplosion*>(n->m_Elemento) != nullptr;
      if (auto* q = dynamic_cast<GEEfectoSecuencia*>(n->m_Elemento)) secuencias.push_back(q->GetNumFrames());
    }
    std::sort(secuencias.begin(), secuencias.end());
  };
  int32_t k = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szCaso);
    const int32_t i = k++ % 5;
    CSector* s = Suelo(i);
    ASSERT_NE(s, nullptr);
    s->m_uTipo = c.uTipo;
    s->m_uMaterial = c.uMaterial;
    int32_t nAntes = 0, nDespues = 0;
    std::vector<uint32_t> antes, despues;
    particulas(nAntes, antes);
    const int32_t nChamuscadosAntes = escenarios->fondo.m_Huellas.GetNumHuellasBitmap();
    const int32_t nHumosAntes = w.m_lChuminadas.Num();
    CreaEfectosExplosion({100.0f * float(i) + 50.0f, 50.0f, 0}, s, c.iEfecto);
    particulas(nDespues, despues);
    std::vector<uint32_t> nuevas;
    std::set_difference(despues.begin(), despues.end(), antes.begin(), antes.end(), std::back_inserter(nuevas));
    EXPECT_EQ(nDespues - nAntes, c.nExplosiones);
    EXPECT_EQ(nuevas, c.secuencias);
    EXPECT_EQ(escenarios->fondo.m_Huellas.GetNumHuellasBitmap() - nChamuscadosAntes, c.nChamuscados);
    EXPECT_EQ(w.m_lChuminadas.Num() - nHumosAntes, c.nHumos);
  }
}

}  // namespace

}  // namespace VELTA_UNICO
