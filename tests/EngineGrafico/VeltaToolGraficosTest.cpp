// veltatool's picture and grl commands, checked against the fixtures and the game's readers.
// (grl list and render read through the game's loader: VeltaToolLectoresTest.cpp has the refusals.)
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DatosPrueba.h"

namespace VELTA_UNICO {

namespace {

struct Ppm {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
};

Ppm LeePpm(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::string magic;
  int maxval;
  Ppm p;
  f >> magic >> p.w >> p.h >> maxval;
  f.get();
  p.px.resize(size_t(p.w) * size_t(p.h) * 3);
  f.read(reinterpret_cast<char*>(p.px.data()), std::streamsize(p.px.size()));
  return p;
}

uint8_t Ensancha(uint8_t v, int bits) {
  const int c = v >> (8 - bits);
  return uint8_t((c << (8 - bits)) | (c >> (2 * bits - 8)));
}

TEST(VeltaToolGraficos, PictureWritesTheReadersPixelsAs565) {
  prueba::RaizPrueba raiz;
  for (const char* nombre : {"bmp8.bmp", "pcx4_netpbm.pcx", "tga2_top.tga", "pbm_byterun1.lbm"}) {
    SCOPED_TRACE(nombre);
    const std::string fuente = std::string(VELTA_FIXTURE_DIR) + "/pictures/" + nombre;
    ASSERT_TRUE(raiz.herramienta("picture '" + fuente + "' out.ppm"));
    const Ppm got = LeePpm(raiz.ruta("out.ppm")), want = LeePpm(fuente + ".ppm");
    ASSERT_EQ(got.w, want.w);
    ASSERT_EQ(got.px.size(), want.px.size());
    for (size_t i = 0; i < got.px.size(); ++i)
      ASSERT_EQ(got.px[i], Ensancha(want.px[i], i % 3 == 1 ? 6 : 5)) << i;
  }
  EXPECT_FALSE(raiz.herramienta("picture '" + std::string(VELTA_FIXTURE_DIR) + "/pictures/tga_nofooter.tga' out.ppm"));
}

TEST(VeltaToolGraficos, GrlListAndRender) {
  prueba::RaizPrueba raiz;
  ASSERT_TRUE(raiz.construye("grl build", "palette P\n0 0 0\n200 100 50\nend\ngraphic Gota P 1 2\n. 1 ~1\nend\n", "g.grl"));
  ASSERT_TRUE(raiz.herramienta("grl list g.grl"));
  std::ifstream lista(raiz.ruta("tool.log"));
  std::stringstream texto;
  texto << lista.rdbuf();
  EXPECT_NE(texto.str().find("graphic Gota 3x1 hot 1,2 palette 0 kind 0x2"), std::string::npos) << texto.str();
  ASSERT_TRUE(raiz.herramienta("grl render g.grl GOTA gota.ppm"));
  const Ppm p = LeePpm(raiz.ruta("gota.ppm"));
  ASSERT_EQ(p.w, 3);
  // The game's copy mode over black, in RGB565: the transparent pixel black, the opaque one the
  // colour, the translucent one each channel halved; widened back to 8 bits.
  const auto mitad = [](uint8_t v, int bits) {
    return Ensancha(uint8_t((v >> (8 - bits) >> 1) << (8 - bits)), bits);
  };
  EXPECT_EQ(std::vector<uint8_t>(p.px.begin(), p.px.end()),
            (std::vector<uint8_t>{0, 0, 0, Ensancha(200, 5), Ensancha(100, 6), Ensancha(50, 5), mitad(200, 5),
                                  mitad(100, 6), mitad(50, 5)}));
  EXPECT_FALSE(raiz.herramienta("grl render g.grl nadie x.ppm"));
}

// A drawn graphic: filled (or left transparent), framed, and a text of the text table laid out as
// the game lays it (each glyph its width plus the font's spacing apart) and centred in its box.
TEST(VeltaToolGraficos, CanvasDrawsBoxesAndTextsOfTheTableInTheFont) {
  prueba::RaizPrueba raiz;
  raiz.escribe("f.txt", "spacing 1\nlineheight 4\npalette\n255 255 255\nend\n"
                        "glyph A 0\n0 . 0\n0 0 0\nend\nglyph B 0\n0 0\nend\nglyph C 0 empty\n. .\nend\n");
  raiz.escribe("t.str", "AB01 AB\r\nLARG ABABAB\r\nSINF AZ\r\nCOME A#B\r\n");
  const std::string cabecera = "palette P\n0 0 0\n0 0 0\n0 0 248\n248 0 0\n0 252 0\nend\nfont f.txt\ntexts t.str\n";
  ASSERT_TRUE(raiz.construye("grl build",
                             cabecera + "canvas C P 0 0 10 6 2\nbox 0 0 10 6 . 3\ntext AB01 4 0 0 10 6\nend\n"
                                        "canvas D P 0 0 9 4 2\ntext COME 4 0 0 9 4 2\nend\n"
                                        "canvas T P 0 0 4 3 .\nbox 1 1 2 1 3 .\nend\n",
                             "c.grl"))
      << [&] {
           const auto b = raiz.lee("tool.log");
           return std::string(b.begin(), b.end());
         }();
  const std::map<char, std::vector<uint8_t>> color = {
      {'.', {0, 0, 0}}, {'2', {0, 0, 255}}, {'3', {255, 0, 0}}, {'4', {0, 255, 0}}};
  auto Comprueba = [&](const char* nombre, const std::vector<std::string>& filas) {
    SCOPED_TRACE(nombre);
    ASSERT_TRUE(raiz.herramienta(std::string("grl render c.grl ") + nombre + " c.ppm"));
    const Ppm p = LeePpm(raiz.ruta("c.ppm"));
    ASSERT_EQ(p.w, int(filas[0].size()));
    ASSERT_EQ(p.h, int(filas.size()));
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x)
        EXPECT_EQ(std::vector<uint8_t>(&p.px[size_t(y * p.w + x) * 3], &p.px[size_t(y * p.w + x) * 3 + 3]),
                  color.at(filas[size_t(y)][size_t(x)]))
            << x << "," << y;
  };
  // "AB": 3 + 1 + 2 pixels wide, 2 rows deep, its corner at (2, 2).
  Comprueba("C", {"3333333333", "3222222223", "3242424423", "3244422223", "3222222223", "3333333333"});
  // "A" (the text stops at '#'), each pixel 2 x 2, centred in 9 x 4.
  Comprueba("D", {"244224422", "244224422", "244444422", "244444422"});
  // Left transparent round its box (rendered over black).
  Comprueba("T", {"....", ".33.", "...."});

  // Refused: a text wider than its box, an unknown id, a character without a glyph, a text
  // before any font, and a box or a text's box that leaves the canvas on any side.
  for (const std::string& mala : {cabecera + "canvas E P 0 0 10 6 2\ntext LARG 4 0 0 10 6\nend\n",
                                  cabecera + "canvas E P 0 0 10 6 2\nbox 1 1 10 2 3 .\nend\n",
                                  cabecera + "canvas E P 0 0 10 6 2\nbox -1 0 4 2 3 .\nend\n",
                                  cabecera + "canvas E P 0 0 10 6 2\nbox 0 5 4 2 . 3\nend\n",
                                  cabecera + "canvas E P 0 0 10 6 2\nbox 0 0 4 -1 3 .\nend\n",
                                  cabecera + "canvas E P 0 0 10 6 2\ntext AB01 4 4 0 7 6\nend\n",
                                  cabecera + "canvas E P 0 0 10 6 2\ntext AB01 4 0 -1 10 6\nend\n",
                                  cabecera + "canvas E P 0 0 10 6 2\ntext NADA 4 0 0 10 6\nend\n",
                                  cabecera + "canvas E P 0 0 10 6 2\ntext SINF 4 0 0 10 6\nend\n",
                                  std::string("palette P\n0 0 0\nend\ncanvas E P 0 0 4 4 0\ntext AB01 0 0 0 4 4\nend\n")}) {
    SCOPED_TRACE(mala);
    EXPECT_FALSE(raiz.construye("grl build", mala, "e.grl"));
  }
}

}  // namespace

}  // namespace VELTA_UNICO
