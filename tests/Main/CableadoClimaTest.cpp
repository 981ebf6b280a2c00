// A raining scenario's weather reaches its background and the renderers' rain layers through the
// wiring: the scene learns the kind, and the rain reads the storm's intensity and wind each tick.
#include <gtest/gtest.h>

#include "EngineGrafico/Clima.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/RenderEscena.h"
#include "EngineGrafico/ServiciosEfectos.h"
#include "EngineGrafico/ServiciosEscena.h"
#include "Juego/Mundo/EfectoAtmosferico.h"
#include "Main/Cableado.h"

namespace VELTA_UNICO {

namespace {

TEST(CableadoClima, TheSceneRainsWithTheStormsIntensityAndSnowsWithoutRain) {
  DesconectaServicios();
  ConectaServicios();
  ASSERT_NE(g_ServiciosEscena.fnTipoClima, nullptr);
  ASSERT_NE(g_ServiciosEfectos.fnIntensidadClima, nullptr);
  ASSERT_NE(g_ServiciosEfectos.fnVientoClima, nullptr);

  CEfectoAtmosferico lluvia;
  lluvia.Init(0);
  lluvia.SetModo(CEfectoAtmosferico::MODO_LLUVIA);
  GEFondo3D escena;
  escena.SetClima(&lluvia);
  EXPECT_TRUE(escena.m_bLlueve);
  EXPECT_FALSE(escena.m_bNieva);

  GERenderEscena render;
  ASSERT_EQ(render.Init(&escena), 0);
  ASSERT_NE(render.m_pLluvia, nullptr) << "a raining scene's renderer owns a rain layer";
  EXPECT_EQ(render.m_pNieve, nullptr);
  GELluvia& capa = *render.m_pLluvia;
  capa.SetArea(640, 480);
  capa.Actualiza(0);
  EXPECT_EQ(capa.GetNumActivas(), 0u) << "before the storm the slow cycle is 0: no drop falls";
  lluvia.m_CicloLento.m_fValor = 0.5f;
  lluvia.m_CicloRapido.m_fValor = 1.0f;
  capa.Actualiza(0);
  EXPECT_EQ(capa.GetNumActivas(), capa.GetNumGotas() / 2);
  EXPECT_EQ(capa.GetInclinacionObjetivo(), 96) << "full wind";
  render.Libera();

  CEfectoAtmosferico nieve;
  nieve.Init(1);
  nieve.SetModo(CEfectoAtmosferico::MODO_NIEVE);
  GEFondo3D nevada;
  nevada.SetClima(&nieve);
  EXPECT_TRUE(nevada.m_bNieva);
  EXPECT_FALSE(nevada.m_bLlueve);
  DesconectaServicios();
}

}  // namespace

}  // namespace VELTA_UNICO
