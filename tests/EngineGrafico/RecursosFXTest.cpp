// FX resources (effect palettes in the FX format) and the texture test mode.
#include "EngineGrafico/RecursosFX.h"

#include <gtest/gtest.h>

#include <string>

#include "DatosPrueba.h"
#include "EngineGrafico/Material.h"
#include "EngineGrafico/Paleta.h"
#include "EngineGrafico/TexturaDepuracion.h"

namespace VELTA_UNICO {

namespace {

// Packs a grey level from 0 to 255 as 5-6-5 with five significant bits per channel; green is
// shifted by 6, so its lowest bit stays 0. FX(200): 200 >> 3 = 25, giving 0xCE59.
uint16_t FX(int v) { return uint16_t(((v >> 3) << 11) | ((v >> 3) << 6) | (v >> 3)); }

// Returns source text for one palette of equal greys. Blocks can be joined with + because each
// closes with its own end line.
std::string Paleta(const std::string& nombre, int colores, int valor) {
  std::string s = "palette " + nombre + "\n";
  for (int i = 0; i < colores; ++i) s += std::to_string(valor) + " " + std::to_string(valor) + " " + std::to_string(valor) + "\n";
  return s + "end\n";
}

TEST(RecursosFX, BuildsTheEffectPalettesAndLogsTheMissingOne) {
  prueba::RaizPrueba raiz;
  // Shock16 is left out on purpose: the load must still return 0, and the exact log comparison
  // below also fails on any additional message.
  std::string src = Paleta("Gray32", 4, 200) + Paleta("GrndDark72", 2, 200) + Paleta("Reddish32", 2, 200) +
                    Paleta("Flare16", 2, 200) + Paleta("LanzallamasPal", 2, 200) + Paleta("ExplDebris", 2, 200) +
                    "graphic Chispa Gray32 0 0\n1\nend\n";
  ASSERT_TRUE(raiz.construye("grl build", src, "fx.grl"));
  RecursosFX fx;
  prueba::CapturaLog log;
  ASSERT_EQ(fx.Carga("fx.grl"), 0);
  EXPECT_EQ(log.text, "ERR: RecursosFX: paleta \"Shock16\" no encontrada\n");
  EXPECT_TRUE(fx.EstaCargado());
  GEPaleta* gris = fx.GetLibreria().GetPaleta("Gray32");
  ASSERT_EQ(gris->GetNumFilas(), 32u);
  EXPECT_EQ(gris->GetTransformacion(), nullptr);
  // 200 * 32 / 64 = 100. The row count is asserted first because row 31 is the last of the 32.
  EXPECT_EQ(gris->GetFilaDibujo(31)[0], FX(100));         // factor 32/64
  EXPECT_EQ(gris->GetFilaDibujo(0)[0], FX(3));            // factor 1/64
  GEPaleta* rojo = fx.GetLibreria().GetPaleta("Reddish32");
  // The shift by 11 isolates red. Row 15 expects 200 * 0.75 = 150, and 150 >> 3 = 18.
  EXPECT_EQ(rojo->GetFila(15)[0] >> 11, int(200 * (1 - (0.5f * 0.5f))) >> 3);
  GEPaleta* restos = fx.GetLibreria().GetPaleta("ExplDebris");
  ASSERT_EQ(restos->GetNumFilas(), 8u);
  EXPECT_EQ(restos->GetFila(7)[0], 0);
  EXPECT_NE(restos->GetFila(2)[0], 0);
  // Reuses the object that loaded successfully, so a failed load must also clear the loaded state.
  EXPECT_EQ(fx.Carga("falta.grl"), 1);
  EXPECT_FALSE(fx.EstaCargado());
}

TEST(RecursosFX, ShockWaveLightsABandPerRow) {
  prueba::RaizPrueba raiz;
  ASSERT_TRUE(raiz.construye("grl build", Paleta("Shock16", 16, 10), "fx.grl"));
  RecursosFX fx;
  prueba::CapturaLog log;
  ASSERT_EQ(fx.Carga("fx.grl"), 0);
  GEPaleta* onda = fx.GetLibreria().GetPaleta("Shock16");
  ASSERT_EQ(onda->GetNumFilas(), 16u);
  // Row 0: c = 1, colours 0 to 0 (f = 1): the last one at 0.3 * 0.5.
  EXPECT_EQ(onda->GetFila(0)[0], FX(38));
  for (int i = 1; i < 16; ++i) EXPECT_EQ(onda->GetFila(0)[i], 0);
  // Row 15: c = 1/16, e = int((1 - c^2) * 16) = 15, f = 16: colour 15 only.
  EXPECT_EQ(onda->GetFila(15)[15], FX(int(0.3f * (1.0f / 16.0f) * 0.5f * 255.0f)));
  EXPECT_EQ(onda->GetFila(15)[14], 0);
}

TEST(TexturaDepuracion, CheckerboardModesAndStrips) {
  InitTexturaDepuracion();
  // Only the address matters: with the mode off, the caller's own pointer has to come back.
  uint8_t propios[4] = {};
  GEMaterial plano, tiras;
  tiras.m_uFlags = GEMaterial::FLAG_EMPAQUETADO;
  GEPaleta mia;
  EXPECT_EQ(GetTexturaDepuracion(&plano, propios), propios);
  EXPECT_EQ(GetPaletaDepuracion(&mia), &mia);
  AvanzaTexturaDepuracion();
  AvanzaTexturaDepuracion();
  AvanzaTexturaDepuracion();  // mode 3: squares of 4
  EXPECT_EQ(GetTamCuadroDepuracion(), 4);
  const uint8_t* t = GetTexturaDepuracion(&plano, propios);
  const uint8_t* s = GetTexturaDepuracion(&tiras, propios);
  ASSERT_NE(t, propios);
  // The values 3 and 4 lie on either side of a square's border, so an offset of one texel shows
  // up.
  for (int j : {0, 3, 4, 9, 255})
    for (int k : {0, 3, 4, 7, 200}) {
      const int want = ((j / 4) + (k / 4)) & 1;
      EXPECT_EQ(t[j * 256 + k], want) << j << "," << k;
      // Packed materials store strips of 8 rows, column by column: j = 9, k = 3 lies at 8 * 256 +
      // 3 * 8 + 1 = 2073.
      EXPECT_EQ(s[(j & 0xF8) * 256 + k * 8 + (j & 7)], want);
    }
  GEPaleta* prueba = GetPaletaDepuracion(&mia);
  ASSERT_NE(prueba, &mia);
  EXPECT_EQ(prueba->GetFila(0)[1], 0);  // black until the transformation recomputes the row
  EXPECT_EQ(prueba->GetFilaDibujo(0)[1], 0xFFFF);
  AvanzaTexturaDepuracion();
  AvanzaTexturaDepuracion();
  AvanzaTexturaDepuracion();  // past 5: off
  EXPECT_EQ(GetModoTexturaDepuracion(), 0);
  EXPECT_EQ(GetTexturaDepuracion(&plano, propios), propios);
  // Leaves mode 0 again so that the switch-off below has an active mode to end.
  AvanzaTexturaDepuracion();
  ApagaTexturaDepuracion();
  EXPECT_EQ(GetTexturaDepuracion(&tiras, propios), propios);
  LiberaTexturaDepuracion();
}

}  // namespace

}  // namespace VELTA_UNICO
