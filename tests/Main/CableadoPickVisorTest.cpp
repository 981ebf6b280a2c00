// The viewers' picks reach the world's selectable units and world objects of the scenario and
// test them through their selection zones.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "Base/Memoria.h"
#include "EngineGrafico/Camara.h"
#include "Juego/Geometria/Areas.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/ZonaSeleccion.h"
#include "Main/Cableado_local.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

TEST(CableadoPickVisor, UnitsOfTheScenarioArePickedThroughTheirZones) {
  // The world's lists take their nodes from the base layer's pool.
  ASSERT_EQ(InicializaBase(), 0);
  const TServiciosPickVisor antes = g_ServiciosPickVisor;
  ConectaServiciosPickVisor();
  CBicho a, b;
  {
    CMundo mundo;
    test_support::ScopedGlobal<CMundo> publicado{g_pMundo, &mundo};
    a.m_iEscenario = 0, b.m_iEscenario = 1;
    a.m_pZonaSeleccion = new ZonaSeleccion;
    a.m_pZonaSeleccion->Init(nullptr);
    a.m_pZonaSeleccion->SetPosicion({100, 0, 0}, 0);
    mundo.m_lBichosSele.m_Lista.Anade(&a);
    mundo.m_lBichosSele.m_Lista.Anade(&b);
    std::vector<const IBicho *> vistos;
    g_ServiciosPickVisor.fnRecorre(
        0, TCandidatoPick::BICHO,
        [](const TCandidatoPick &c, void *p) {
          static_cast<std::vector<const IBicho *> *>(p)->push_back(c.pBicho);
          return true;
        },
        &vistos);
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0], &a);
    GECamara cam;
    cam.Init(0, 0x2AAAAAAA, {0, 0, 0});
    TCandidatoPick c;
    c.pBicho = &a;
    EXPECT_TRUE(g_ServiciosPickVisor.fnZonaEnPunto(c, cam, 110, 0));
    EXPECT_FALSE(g_ServiciosPickVisor.fnZonaEnPunto(c, cam, 121, 0));
    EXPECT_TRUE(g_ServiciosPickVisor.fnZonaEnRect(c, cam, {90, -10, 20, 20}));
    // The walk with the zone test inside hands only the units whose zone holds the point.
    for (const auto &[gx, esperados] : {std::pair{110, 1u}, std::pair{121, 0u}}) {
      vistos.clear();
      g_ServiciosPickVisor.fnRecorreEnPunto(
          0, TCandidatoPick::BICHO, cam, gx, 0,
          [](const TCandidatoPick &c, void *p) {
            static_cast<std::vector<const IBicho *> *>(p)->push_back(c.pBicho);
            return true;
          },
          &vistos);
      ASSERT_EQ(vistos.size(), esperados) << gx;
      if (esperados) {
        EXPECT_EQ(vistos[0], &a);
      }
    }
    c.pBicho = &b; // no zone: never picked
    EXPECT_FALSE(g_ServiciosPickVisor.fnZonaEnPunto(c, cam, 0, 0));
    mundo.m_lBichosSele.m_Lista.Vacia();
  }
  g_ServiciosPickVisor = antes;
  LiberaBase();
}

// Walls, fences and facades of the scenario reach the viewers as objects: each answers the point
// test with its own zone and gives the zone's place as the hit point.
TEST(CableadoPickVisor, WorldObjectsOfTheScenarioAnswerThroughTheirOwnZones) {
  ASSERT_EQ(InicializaBase(), 0);
  const TServiciosPickVisor antes = g_ServiciosPickVisor;
  ConectaServiciosPickVisor();
  Valla valla;
  Area otra;
  {
    CMundo mundo;
    test_support::ScopedGlobal<CMundo> publicado{g_pMundo, &mundo};
    valla.Init(0);
    otra.Init(1);
    valla.m_pZona = std::make_unique<ZonaSeleccion>();
    valla.m_pZona->Init(nullptr);
    valla.m_pZona->SetPosicion({100, 0, 0}, 0);
    mundo.m_lObjetosMundo.Anade(&otra);
    mundo.m_lObjetosMundo.Anade(&valla);
    std::vector<const IObjetoMundo *> vistos;
    auto anota = [](const TCandidatoPick &c, void *p) {
      static_cast<std::vector<const IObjetoMundo *> *>(p)->push_back(c.pObjeto);
      return true;
    };
    g_ServiciosPickVisor.fnRecorre(0, TCandidatoPick::OBJETO, anota, &vistos);
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0], &valla);
    GECamara cam;
    cam.Init(0, 0x2AAAAAAA, {0, 0, 0});
    TCandidatoPick c;
    c.iTipo = TCandidatoPick::OBJETO, c.pObjeto = &valla;
    EXPECT_TRUE(g_ServiciosPickVisor.fnZonaObjeto(c, cam, 110, 0));
    EXPECT_TRUE(g_ServiciosPickVisor.fnZonaEnPunto(c, cam, 110, 0));
    EXPECT_FALSE(g_ServiciosPickVisor.fnZonaObjeto(c, cam, 121, 0));
    TVector3 punto{};
    ASSERT_TRUE(g_ServiciosPickVisor.fnImpacto(c, cam, 110, 0, punto));
    EXPECT_EQ(punto.x, 100.0f);
    EXPECT_EQ(g_ServiciosPickVisor.fnTooltip(c), nullptr) << "no text table loaded";
    vistos.clear();
    g_ServiciosPickVisor.fnRecorreEnPunto(0, TCandidatoPick::OBJETO, cam, 121, 0, anota, &vistos);
    EXPECT_TRUE(vistos.empty());
    // Without a zone an object is never picked and gives no point.
    c.pObjeto = &otra;
    EXPECT_FALSE(g_ServiciosPickVisor.fnZonaObjeto(c, cam, 0, 0));
    EXPECT_FALSE(g_ServiciosPickVisor.fnImpacto(c, cam, 0, 0, punto));
    // A unit candidate is no object.
    c.iTipo = TCandidatoPick::BICHO, c.pObjeto = &valla;
    EXPECT_FALSE(g_ServiciosPickVisor.fnZonaObjeto(c, cam, 110, 0));
    mundo.m_lObjetosMundo.Vacia();
  }
  g_ServiciosPickVisor = antes;
  LiberaBase();
}

} // namespace

}  // namespace VELTA_UNICO
