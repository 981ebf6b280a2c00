// veltatool's picture and grl commands, checked against the fixtures and the game's readers.
// (grl list and render read through the game's loader: VeltaToolLectoresTest.cpp has the refusals.)
#include <gtest/gtest.h>

#include <fstream>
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

}  // namespace

}  // namespace VELTA_UNICO
