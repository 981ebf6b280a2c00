// The main menu's title ("Menú principal", Windows-1252) drawn over the sample data: every letter
// comes out in the menus' font, the accented one with its accent.
#include <gtest/gtest.h>

#include <string>

#include "AppWindow/RatonInput.h"
#include "Base/FileTestSupport.h"
#include "Base/GestorStr.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Fuente.h"
#include "EngineGrafico/SuperficiePrueba.h"
#include "EntornoGestor.h"
#include "GestionAplicacion/Pantallas.h"

namespace {

TEST(TituloMenu, EveryLetterOfTheMainMenuTitleIsDrawnInTheMenuFont) {
  RatonInput raton;  // outlives the manager
  raton.Init();
  g_pRatonInput = &raton;
  EntornoGestor entorno;
  ASSERT_EQ(entorno.g.Init(), 0);
  CGestorStr textos;
  ASSERT_EQ(textos.Load("DATA\\STR\\GLOBAL.STR"), 0);
  g_pGestorStr = &textos;
  const std::string titulo = textos.GetStrId("MMAI");
  ASSERT_EQ(titulo, "Men\xFA principal");
  ASSERT_TRUE(g_pFuente19Color && g_pFuente19Color->EstaCargada());

  // Without its animation the menu is plain grey: every other pixel is the title's.
  test_support::ScratchDir vacio;
  entorno.ficheros.Init(vacio.root().c_str());
  entorno.g.CambiaEstado(ESTADO_MENUS_PRINCIPAL);
  entorno.ficheros.Init((std::string(VELTA_RUN_DIR) + "/").c_str());
  prueba::SuperficiePrueba sup(640, 480);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  entorno.g.GetPantalla(ESTADO_MENUS_PRINCIPAL)->Draw(ctx);
  const uint16_t gris = ctx.RGBToPixel(64, 64, 64);
  const uint16_t blanco = ctx.RGBToPixel(255, 255, 255);

  // One cell per letter, as wide as its glyph, from (16, 16).
  int32_t x = 16;
  for (char ch : titulo) {
    const TGlifo* g = g_pFuente19Color->GetGlifo(uint8_t(ch));
    ASSERT_NE(g, nullptr) << "no glyph for 0x" << std::hex << int(uint8_t(ch));
    int tinta = 0, otros = 0;
    int acento = 0;  // ink above the small letters' height
    for (int32_t fy = 0; fy < g->iAlto; ++fy)
      for (int32_t fx = 0; fx < g->iAncho; ++fx) {
        const uint16_t p = sup.at(x + fx, 16 + fy);
        tinta += p == blanco;
        otros += p != blanco && p != gris;
        acento += p == blanco && fy < 5;
      }
    EXPECT_EQ(otros, 0) << ch;
    if (ch == ' ') {
      EXPECT_EQ(tinta, 0);
    } else {
      EXPECT_GT(tinta, 0) << "nothing drawn for '" << ch << "'";
    }
    if (uint8_t(ch) == 0xFA) {
      EXPECT_GT(acento, 0) << "the accent of u";
    }
    x += g->iAncho + g_pFuente19Color->GetEspaciado();
  }

  g_pGestorStr = nullptr;
  entorno.Termina();
  g_pRatonInput = nullptr;
}

}  // namespace
