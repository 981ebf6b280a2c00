// Bitmap fonts: loading from veltatool sources and a hand-written file, measuring, refusing bad
// files, and text drawn into small surfaces against golden grids.
#include "EngineGrafico/Fuente.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DatosPrueba.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "SuperficiePrueba.h"

namespace VELTA_UNICO {

namespace {

using prueba::RaizPrueba;

// A of width 5 and B of width 7, spacing 1, both 3 rows high with offset 3.
const char* kAB = R"(spacing 1
lineheight 4
glyph A 3
0 2 2 2 0
2 1 0 1 2
2 0 0 0 2
end
glyph B 3
2 2 2 2 2 2 0
2 0 0 0 0 0 2
2 2 2 2 2 2 0
end
)";

std::unique_ptr<GEFuente> Construye(RaizPrueba& raiz, const std::string& src, const std::string& nombre) {
  EXPECT_TRUE(raiz.construye("font build", src, nombre));
  return FontFactory(nombre.c_str());
}

TEST(Fuente, MeasuresWidthsAsTheTextConventionsSay) {
  RaizPrueba raiz;
  auto f = Construye(raiz, kAB, "ab.fnm");
  ASSERT_TRUE(f && f->EstaCargada());
  EXPECT_FALSE(f->EsColor());
  struct Caso {
    const char* texto;
    int32_t ancho;
  } casos[] = {{"AB", 14}, {"A\nAB", 14}, {"BA\t123", 14}, {"C", 1}, {"", 0}, {"ab", 14}, {"A\t12", 6}};
  for (const Caso& c : casos) EXPECT_EQ(f->GetAnchoTexto(c.texto), c.ancho) << c.texto;
  EXPECT_EQ(f->GetAltoMaximo("AB"), 3);
  TRectTexto r;
  f->Medida(10, 20, "A\nB", r);
  EXPECT_EQ(r.x, 10);
  EXPECT_EQ(r.y, 17);             // top of the first line's glyphs
  EXPECT_EQ(r.alto, 4 + 3);       // second line one line height lower
  EXPECT_EQ(f->GetOffsetComun(), 3);
  EXPECT_FALSE(f->TieneMinusculas());
}

TEST(Fuente, DerivedLineHeightAndCommonOffset) {
  RaizPrueba raiz;
  std::string src = "spacing 0\n";
  const int offsets[] = {8, 8, 9};
  for (int i = 0; i < 3; ++i) {
    src += "glyph " + std::string(1, char('X' + i)) + " " + std::to_string(offsets[i]) + "\n";
    for (int y = 0; y < 10; ++y) src += "2 2\n";
    src += "end\n";
  }
  auto f = Construye(raiz, src, "o.fnm");
  ASSERT_TRUE(f->EstaCargada());
  EXPECT_EQ(f->GetOffsetComun(), GEFuente::OFFSET_VARIABLE);
  auto g = Construye(raiz, "glyph X 0\n2\n2\n2\n2\n2\n2\n2\n2\n2\n2\nend\nglyph Y 0\n2\n2\n2\n2\n2\n2\n2\n2\n2\n2\nend\n", "p.fnm");
  EXPECT_EQ(g->GetAltoLinea(), 12);
  EXPECT_EQ(g->GetOffsetComun(), 0);
}

TEST(Fuente, FactoryChoosesByExtension) {
  RaizPrueba raiz;
  ASSERT_TRUE(raiz.construye("font build", kAB, "Font_8.fnm"));
  ASSERT_TRUE(raiz.construye("font build", "palette\n255 0 0\nend\nglyph A 1\n0 ~0\nend\n", "Font_12_Color.fnc"));
  auto uno = FontFactory("Font_8.fnm");
  auto color = FontFactory("FONT_12_COLOR.FNC");
  ASSERT_TRUE(uno && color);
  EXPECT_FALSE(uno->EsColor());
  EXPECT_TRUE(color->EsColor());
  EXPECT_TRUE(color->EstaCargada());
  EXPECT_EQ(FontFactory("Font_8.txt"), nullptr);
  EXPECT_EQ(FontFactory("sin_extension"), nullptr);
  EXPECT_EQ(FontFactory("fuente.extensionlarguisima"), nullptr);
  auto falta = FontFactory("no_existe.fnm");  // the object comes back unloaded
  ASSERT_NE(falta, nullptr);
  EXPECT_FALSE(falta->EstaCargada());
  EXPECT_EQ(falta->GetAnchoTexto("AB"), 0);
}

TEST(Fuente, HandWrittenFile) {
  RaizPrueba raiz;
  raiz.escribe("palo.fnm", prueba::LeeHex(std::string(VELTA_FIXTURE_DIR) + "/fonts/palo.fnm.hex"));
  auto f = FontFactory("PALO.FNM");
  ASSERT_TRUE(f && f->EstaCargada());
  EXPECT_EQ(f->GetAnchoTexto("I-I"), 1 + 1 + 2 + 1 + 1 + 1);
  EXPECT_EQ(f->GetAltoLinea(), 5);
  prueba::SuperficiePrueba sup(4, 4);
  sup.llena(0);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  ctx.DibujaTexto(f.get(), 1, 3, 0xFFFF, "I", 1);
  EXPECT_EQ(sup.at(1, 0), 0xFFFF);
  EXPECT_EQ(sup.at(1, 1), 0x7BEF);  // edge: half the colour over black
  EXPECT_EQ(sup.at(1, 2), 0xFFFF);
  EXPECT_EQ(sup.at(0, 0), 0);
}

// Every damaged copy must leave the font unloaded, logged, without reading outside the file.
TEST(Fuente, DamagedFilesAreRefused) {
  RaizPrueba raiz;
  const std::vector<uint8_t> ok = prueba::LeeHex(std::string(VELTA_FIXTURE_DIR) + "/fonts/palo.fnm.hex");
  auto con = [&](size_t at, uint32_t v) {
    std::vector<uint8_t> d = ok;
    for (int i = 0; i < 4; ++i) d[at + size_t(i)] = uint8_t(v >> (8 * i));
    return d;
  };
  std::vector<uint8_t> sinFin = ok;
  for (int i = 0; i < 260; ++i) sinFin[4 + size_t(i)] = 'Z';  // no terminator: 259 glyphs
  std::vector<uint8_t> muchos = ok;
  for (int i = 0; i < 256; ++i) muchos[4 + size_t(i)] = uint8_t(i + 1);
  const std::vector<std::vector<uint8_t>> casos = {
      con(0, 0x7FFFFFFF),       // data block larger than the file
      con(272 + 32, 2),         // glyph offset past the data
      con(272, 0xFFFFFFF0),     // negative width
      con(272 + 4, 100000),     // height past the limit and the data
      con(264, 0x7A000000),     // spacing that would overflow a line's width
      con(272 + 8, 0x80000000), // vertical offset far outside any screen
      sinFin, muchos,
      std::vector<uint8_t>(ok.begin(), ok.end() - 1),
  };
  for (size_t i = 0; i < casos.size(); ++i) {
    SCOPED_TRACE(i);
    raiz.escribe("mal.fnm", casos[i]);
    prueba::CapturaLog log;
    auto f = FontFactory("mal.fnm");
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->EstaCargada());
    EXPECT_EQ(f->GetAnchoTexto("I"), 0);
  }
}

std::vector<std::string> Rejilla(prueba::SuperficiePrueba& sup, int w, int h,
                                 const std::vector<std::pair<uint16_t, char>>& leyenda) {
  std::vector<std::string> filas;
  for (int y = 0; y < h; ++y) {
    std::string f;
    for (int x = 0; x < w; ++x) {
      char c = '?';
      for (auto [v, ch] : leyenda)
        if (sup.at(x, y) == v) c = ch;
      f += c;
    }
    filas.push_back(f);
  }
  return filas;
}

TEST(Fuente, TextDrawnAgainstGoldenGrid) {
  RaizPrueba raiz;
  auto f = Construye(raiz, kAB, "ab.fnm");
  prueba::SuperficiePrueba sup(16, 8);
  sup.llena(0);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  // Lower case shows capitals; a colour code turns the rest green; a newline goes back to x = 1.
  ctx.DibujaTexto(f.get(), 1, 3, 0xF800, "a\t090b\nA", 1);
  const uint16_t rojo = 0xF800, verde = ctx.RGBToPixel(0, 255, 0), mitad = (rojo >> 1) & 0x7BEF;
  const auto got = Rejilla(sup, 16, 8, {{0, '.'}, {rojo, 'r'}, {mitad, 'h'}, {verde, 'g'}, {uint16_t((verde >> 1) & 0x7BEF), 'v'}});
  // 'h'/'v' are half the colour over black (edge codes); B is 3 rows high like A.
  const std::vector<std::string> want = {
      "..rrr..gggggg...",
      ".rh.hr.g.....g..",
      ".r...r.gggggg...",
      "................",
      "..ggg...........",
      ".gv.vg..........",
      ".g...g..........",
      "................",
  };
  EXPECT_EQ(got, want);
}

// One glyph of codes 2, 1, 0 drawn in every mode over a known destination.
TEST(Fuente, GlyphRowModes) {
  RaizPrueba raiz;
  auto f = Construye(raiz, "glyph X 1\n2 1 0\nend\n", "m.fnm");
  const uint16_t d = 0x8410, k = 0x4A69, h = (k >> 1) & 0x7BEF;
  struct Caso {
    uint32_t modo;
    uint16_t solido, borde;
  } casos[] = {
      {1, k, uint16_t(h + ((d >> 1) & 0x7BEF))},
      {3, uint16_t(h + ((d >> 1) & 0x7BEF)), d},
      {5, prueba::RefSuma1(d, k), prueba::RefSuma1(d, h)},
      {2, prueba::RefResta(d, k), prueba::RefResta(d, h)},
      {0, prueba::RefResta(d, k), prueba::RefResta(d, h)},
  };
  for (const Caso& c : casos) {
    prueba::SuperficiePrueba sup(3, 1);
    sup.llena(d);
    GEContextoGrafico ctx;
    ctx.Init(&sup.s);
    GEContextoGrafico::PrintfTexto(&ctx, f.get(), 0, 1, k, c.modo, "%c", 'X');
    const uint16_t solido = c.modo == 0 ? k : c.solido;  // PrintfTexto turns mode 0 into 1
    const uint16_t borde = c.modo == 0 ? uint16_t(h + ((d >> 1) & 0x7BEF)) : c.borde;
    EXPECT_EQ(sup.at(0, 0), solido) << c.modo;
    EXPECT_EQ(sup.at(1, 0), borde) << c.modo;
    EXPECT_EQ(sup.at(2, 0), d) << c.modo;
    sup.llena(d);
    ctx.DibujaTexto(f.get(), 0, 1, k, "X", c.modo);
    EXPECT_EQ(sup.at(0, 0), c.solido) << c.modo;
    EXPECT_EQ(sup.at(1, 0), c.borde) << c.modo;
  }
}

TEST(Fuente, ColourFontDrawsItsOwnPaletteAndBrightRow) {
  RaizPrueba raiz;
  auto f = Construye(raiz, "palette\n100 50 20\n200 200 200\nend\nglyph A 2\n0 ~1\n1 .\nend\n", "c.fnc");
  ASSERT_TRUE(f && f->EstaCargada());
  prueba::SuperficiePrueba sup(6, 3);
  sup.llena(0);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  ctx.DibujaTexto(f.get(), 0, 2, 0, "AA", 1);     // row 0
  ctx.DibujaTexto(f.get(), 3, 2, 0, "A", 0x11);   // row 1: factors 1.4
  const uint16_t c0 = uint16_t(((100 >> 3) << 11) | ((50 >> 2) << 5) | (20 >> 3));
  const uint16_t c0b = uint16_t(((140 >> 3) << 11) | ((70 >> 2) << 5) | (28 >> 3));
  const uint16_t c1 = uint16_t(((200 >> 3) << 11) | ((200 >> 2) << 5) | (200 >> 3));
  EXPECT_EQ(sup.at(0, 0), c0);
  EXPECT_EQ(sup.at(1, 0), (c1 >> 1) & 0x7BEF);  // translucent over black
  EXPECT_EQ(sup.at(0, 1), c1);
  EXPECT_EQ(sup.at(1, 1), 0);
  EXPECT_EQ(sup.at(2, 0), c0);  // advance 2, spacing 0
  EXPECT_EQ(sup.at(3, 0), c0b);
}

}  // namespace

}  // namespace VELTA_UNICO
