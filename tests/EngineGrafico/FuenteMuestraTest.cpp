// The sample fonts: veltatool's glyphs taken from the built-in 8 x 16 font and composed with
// marks, and the fonts of the sample DATA tree covering every letter the game's texts use.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "Base/GestorFicheros.h"
#include "DatosPrueba.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Fuente.h"
#include "SuperficiePrueba.h"

namespace VELTA_UNICO {

namespace {

using prueba::RaizPrueba;

// The FNM coverage codes of one glyph row (2 solid, 0 nothing).
std::vector<uint8_t> Fila(const GEFuente& f, uint8_t c, int32_t fila) {
  const TGlifo* g = f.GetGlifo(c);
  std::vector<uint16_t> destino(size_t(g->iAncho), 0);
  f.DibujaFilaGlifo(c, fila, destino.data(), g->iAncho, 0, 0xFFFF, 1);
  std::vector<uint8_t> codigos;
  for (uint16_t p : destino) codigos.push_back(p == 0xFFFF ? 2 : 0);
  return codigos;
}

std::vector<uint8_t> FilaIncorporada(uint8_t posicion, int32_t fila) {
  std::vector<uint8_t> codigos;
  for (int x = 0; x < 8; ++x) codigos.push_back(g_aFuenteDebug8x16[posicion * 16 + fila] & (0x80 >> x) ? 2 : 0);
  return codigos;
}

const char* kFuente = R"(builtin A C
builtin 0xE1 0xE1 0xA0
mark agudo
. 1
1 .
end
compose 0xC1 A agudo 0 3
palette
255 0 0
40 40 40
end
ink 1
)";

TEST(FuenteMuestra, BuiltinGlyphsAreTheBuiltInFontAndMarksDrawOverThem) {
  RaizPrueba raiz;
  ASSERT_TRUE(raiz.construye("font build", kFuente, "m.fnm"));
  auto f = FontFactory("m.fnm");
  ASSERT_TRUE(f && f->EstaCargada());
  EXPECT_EQ(f->GetNumGlifos(), 5u);
  for (uint8_t c : {uint8_t('A'), uint8_t('C'), uint8_t(0xE1), uint8_t(0xC1)}) {
    const TGlifo* g = f->GetGlifo(c);
    ASSERT_NE(g, nullptr) << int(c);
    EXPECT_EQ(g->iAncho, 8);
    EXPECT_EQ(g->iAlto, 16);
    EXPECT_EQ(g->iOffset, 0);
  }
  for (int32_t y = 0; y < 16; ++y) {
    EXPECT_EQ(Fila(*f, 'C', y), FilaIncorporada('C', y)) << y;
    EXPECT_EQ(Fila(*f, 0xE1, y), FilaIncorporada(0xA0, y)) << "a from its code-page-437 place, row " << y;
    std::vector<uint8_t> compuesta = FilaIncorporada('A', y);
    if (y == 0) compuesta[4] = 2;
    if (y == 1) compuesta[3] = 2;
    EXPECT_EQ(Fila(*f, 0xC1, y), compuesta) << y;
  }
  // The same source makes a colour font: the ink is palette entry 1.
  ASSERT_TRUE(raiz.construye("font build", kFuente, "m.fnc"));
  auto color = FontFactory("m.fnc");
  ASSERT_TRUE(color && color->EstaCargada());
  EXPECT_TRUE(color->EsColor());
  EXPECT_EQ(color->GetNumGlifos(), 5u);
}

TEST(FuenteMuestra, BadBuiltinAndComposeLinesAreRefused) {
  RaizPrueba raiz;
  const char* malas[] = {
      "builtin A A\nbuiltin A A\n",                          // one code twice
      "builtin A A\ncompose B A nada 0 0\n",                 // unknown mark
      "builtin A A\nmark m\n1 1\nend\ncompose B A m 0 7\n",  // mark past the glyph's edge
      "mark m\n1\nend\ncompose B A m 0 0\n",                 // no base glyph
      "builtin 0x100 0x100\n",                               // not a byte
      "builtin C A\n",                                       // empty range
      "glyph A 0\n2\nend\nmark m\n1\nend\ncompose B A m 0 0\n",  // a hand-drawn base
  };
  for (const char* fuente : malas) EXPECT_FALSE(raiz.construye("font build", fuente, "x.fnm")) << fuente;
}

// Every letter of the sample texts, every Latin-1 letter and the Spanish signs have a glyph with
// pixels in every sample font (the main menu's title is "Menú principal").
TEST(FuenteMuestra, TheSampleFontsCoverTheTextsAndTheLatin1Letters) {
  CGestorFicheros ficheros;
  ficheros.Init((std::string(VELTA_RUN_DIR) + "/").c_str());
  CGestorFicheros* anterior = g_pGestorFicheros;
  g_pGestorFicheros = &ficheros;

  std::string letras = "\xBF\xA1\xBA\xAA";  // ¿ ¡ º ª
  for (int c = 0xC0; c <= 0xFF; ++c) letras += char(c);
  std::ifstream textos(std::string(VELTA_SOURCE_DIR) + "/data/STR/GLOBAL.STR", std::ios::binary);
  ASSERT_TRUE(textos);
  for (std::string linea; std::getline(textos, linea);) letras += linea.substr(linea.find(' ') + 1);
  ASSERT_NE(letras.find("Men\xFA principal"), std::string::npos);

  for (const char* nombre : {"Font_14.fnm", "Font_8.fnm", "Font_26.fnm", "Font_8_Libreta.fnm", "Font_6.fnm",
                             "Font_12_Color.fnc", "Font_19_Color.fnc"}) {
    auto f = FontFactory((std::string("DATA\\FONTS\\") + nombre).c_str());
    ASSERT_TRUE(f && f->EstaCargada()) << nombre;
    EXPECT_TRUE(f->TieneMinusculas()) << nombre;
    for (char ch : letras) {
      const auto c = uint8_t(ch);
      if (c == '\r' || c == '\n') continue;
      const TGlifo* g = f->GetGlifo(f->Visible(c));
      ASSERT_NE(g, nullptr) << nombre << ": no glyph for 0x" << std::hex << int(c);
      EXPECT_TRUE(c == ' ' || g->bPixeles) << nombre << ": empty glyph for 0x" << std::hex << int(c);
    }
  }
  g_pGestorFicheros = anterior;
}

// The sample's colour fonts light their text (a button under the pointer, a list's selected row:
// text mode 0x11, the palette's brightened row) visibly: every channel of the ink gains at least
// a fifth of its range, and the resting ink is not black either.
TEST(FuenteMuestra, TheSampleColourFontsLightTheirTextVisibly) {
  CGestorFicheros ficheros;
  ficheros.Init((std::string(VELTA_RUN_DIR) + "/").c_str());
  CGestorFicheros* anterior = g_pGestorFicheros;
  g_pGestorFicheros = &ficheros;
  for (const char* nombre : {"Font_12_Color.fnc", "Font_19_Color.fnc"}) {
    auto f = FontFactory((std::string("DATA\\FONTS\\") + nombre).c_str());
    ASSERT_TRUE(f && f->EstaCargada()) << nombre;
    // The brightest pixel of "M" drawn in a mode, on black.
    auto Tinta = [&](uint32_t modo) {
      prueba::SuperficiePrueba sup(24, 32);
      sup.llena(0);
      GEContextoGrafico ctx;
      ctx.Init(&sup.s);
      ctx.DibujaTexto(f.get(), 2, 24, 0, "M", modo);
      prueba::Rgb mejor{0, 0, 0};
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 24; ++x) {
          const prueba::Rgb c = prueba::Separa(sup.at(x, y));
          if (c.r + c.g + c.b > mejor.r + mejor.g + mejor.b) mejor = c;
        }
      return mejor;
    };
    const prueba::Rgb reposo = Tinta(1), luz = Tinta(0x11);
    EXPECT_GT(reposo.r + reposo.g + reposo.b, 0) << nombre;
    EXPECT_GE(luz.r - reposo.r, 6) << nombre;   // of 31
    EXPECT_GE(luz.g - reposo.g, 12) << nombre;  // of 63
    EXPECT_GE(luz.b - reposo.b, 6) << nombre;   // of 31
  }
  g_pGestorFicheros = anterior;
}

}  // namespace

}  // namespace VELTA_UNICO
