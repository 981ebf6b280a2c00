/*
 * Draws on small in-memory surfaces and compares the pixels that changed with expected sets or
 * with reference blend functions. Most tests share a 10 x 8 surface cleared to 0 and a context
 * covering it, while others build a larger surface or a nested context of their own. Clipping is
 * the common thread: lines, rectangles, text and cylinders may be asked for outside the context
 * but must write only inside it.
 */
#include "EngineGrafico/ContextoGrafico.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <utility>

#include "SuperficiePrueba.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

class Contexto : public ::testing::Test {
 protected:
  SuperficiePrueba sup{10, 8};
  GEContextoGrafico ctx;
  // Tests also call this by hand between steps to clear the surface, so that Escritos reports just
  // the latest drawing.
  void SetUp() override {
    sup.llena(0);
    ctx.Init(&sup.s);
  }
  // Collects the coordinates whose pixel differs from fondo. A pixel drawn in the background
  // colour goes unnoticed, so tests draw in another colour.
  std::set<std::pair<int, int>> Escritos(uint16_t fondo = 0) {
    std::set<std::pair<int, int>> r;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 10; ++x)
        if (sup.at(x, y) != fondo) r.insert({x, y});
    return r;
  }
};

}  // namespace

TEST_F(Contexto, PutPixelFueraNoEscribe) {
  ctx.PutPixel(10, 0, 0xFFFF, 1);
  ctx.PutPixel(-1, 0, 0xFFFF, 1);
  ctx.PutPixel(0, 8, 0xFFFF, 1);
  EXPECT_TRUE(Escritos().empty());
  ctx.PutPixel(9, 7, 0xFFFF, 1);
  EXPECT_EQ(sup.at(9, 7), 0xFFFF);
}

TEST_F(Contexto, ModosDeLasPrimitivas) {
  // Each case holds the mode, the destination, the drawn colour and the result. Mode 3 averages
  // per channel: white over black gives 15, 31, 15, which is 0x7BEF. In mode 5, 1 + 31 overflows
  // blue, which stays full while the carry shows up as 1 in green: 0x003F.
  struct Caso {
    uint32_t modo;
    uint16_t d, c, r;
  } casos[] = {
      {1, 0x1234, 0xABCD, 0xABCD}, {3, 0x0000, 0xFFFF, 0x7BEF}, {5, 0x0001, 0x001F, 0x003F},
      {2, 0xF800, 0x07E0, 0x07E0},  // colour minus destination
      {0, 0x1234, 0x0000, 0x0000},  {4, 0xFFFF, 0x0000, 0x0000}, {0x11, 0x0000, 0x1111, 0x1111},
  };
  for (const Caso& c : casos) {
    sup.at(0, 0) = c.d;
    ctx.PutPixel(0, 0, c.c, c.modo);
    EXPECT_EQ(sup.at(0, 0), c.r) << "modo " << c.modo;
  }
  // Every mode agrees with the model on random pixels (subtraction is colour − destination).
  std::mt19937 rng(3);
  for (int i = 0; i < 2000; ++i) {
    const uint16_t d = rng(), col = rng();
    const uint32_t modo = rng() % 16;
    sup.at(1, 1) = d;
    ctx.PutPixel(1, 1, col, modo);
    // Modes 1, 3 and 5 are copy, average and add; the other values from 0 to 15 subtract. The
    // arguments of RefResta are swapped compared with the other two because the destination is
    // taken away from the colour.
    const uint16_t esperado = modo == 1 ? col : modo == 3 ? RefMediaRapida(d, col) : modo == 5 ? RefSuma1(d, col) : RefResta(col, d);
    ASSERT_EQ(sup.at(1, 1), esperado) << modo;
  }
}

TEST_F(Contexto, LineaHorizontalLongitudNegativa) {
  // A negative length runs to the left and leaves out the start: from x = 10 with length -3 it
  // covers columns 7, 8 and 9.
  ctx.LineaHorizontal(10, 2, -3, 0xFFFF, 1);
  EXPECT_EQ(Escritos(), (std::set<std::pair<int, int>>{{7, 2}, {8, 2}, {9, 2}}));
  SetUp();
  // Row 9 lies below the 8-row surface, so this line adds nothing. The vertical one covers rows -4
  // to 1, of which 0 and 1 survive.
  ctx.LineaHorizontal(-2, 9, 5, 0xFFFF, 1);
  ctx.LineaVertical(3, -4, 6, 0xFFFF, 1);
  EXPECT_EQ(Escritos(), (std::set<std::pair<int, int>>{{3, 0}, {3, 1}}));
}

TEST_F(Contexto, LineaCasos) {
  ctx.Linea(0, 0, 10, 0, 0xFFFF);
  std::set<std::pair<int, int>> fila0;
  for (int x = 0; x < 10; ++x) fila0.insert({x, 0});
  EXPECT_EQ(Escritos(), fila0);
  SetUp();
  // The end point is never drawn, so a line that starts and ends on the same pixel is empty.
  ctx.Linea(3, 3, 3, 3, 0xFFFF);
  EXPECT_TRUE(Escritos().empty());
  ctx.Linea(-10, 5, 10, 5, 0xFFFF);
  std::set<std::pair<int, int>> fila5;
  for (int x = 0; x < 10; ++x) fila5.insert({x, 5});
  EXPECT_EQ(Escritos(), fila5);
  // Far-away end points: the clip products must not overflow 32 bits.
  SetUp();
  ctx.Linea(-2000000000, -2000000000, 2000000000, 2000000000, 0xFFFF);
  // The line follows the diagonal x == y, and clipping must keep it there. A wrapped product would
  // move the entry point off the diagonal.
  for (auto [x, y] : Escritos()) EXPECT_EQ(x, y);
  EXPECT_FALSE(Escritos().empty());
  SetUp();
  // The slope is one half, so y runs 0, 0.5, 1, 1.5 and is truncated to 0, 0, 1, 1.
  ctx.Linea(0, 0, 4, 2, 0xFFFF);  // 16.16 minor axis with no half-pixel offset
  EXPECT_EQ(Escritos(), (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
}

// The draw mode reaches every pixel of the line; copy stays the default.
TEST_F(Contexto, LineaEnModoMezcla) {
  sup.llena(0xF800);
  ctx.Linea(0, 2, 4, 2, 0x07E0, 3);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(sup.at(x, 2), RefMediaRapida(0xF800, 0x07E0)) << x;
  EXPECT_EQ(sup.at(4, 2), 0xF800) << "the end point is not drawn";
  ctx.Linea(0, 3, 0, 6, 0x001F, 5);
  for (int y = 3; y < 6; ++y) EXPECT_EQ(sup.at(0, y), RefSuma1(0xF800, 0x001F)) << y;
  ctx.Linea(1, 3, 1, 6, 0x001F);
  EXPECT_EQ(sup.at(1, 4), 0x001F);
}

TEST_F(Contexto, LineasAleatoriasNuncaSalenDelContexto) {
  // The sub-context sits inside the surface; anything outside it must stay untouched.
  GEContextoGrafico sub;
  // The sub-context covers columns 2 to 6 and rows 2 to 5 of the surface. Line coordinates are
  // relative to it and range from -20 to 20, so many lines cross its edges or miss it.
  sub.InitSubContexto(ctx, TRect{2, 2, 5, 4});
  std::mt19937 rng(11);
  for (int i = 0; i < 3000; ++i) {
    auto v = [&] { return int32_t(rng() % 41) - 20; };
    sub.Linea(v(), v(), v(), v(), 0xFFFF);
  }
  for (auto [x, y] : Escritos()) {
    EXPECT_GE(x, 2);
    EXPECT_LT(x, 7);
    EXPECT_GE(y, 2);
    EXPECT_LT(y, 6);
  }
}

TEST_F(Contexto, SubContextoYRecorte) {
  GEContextoGrafico padre, hijo;
  padre.InitEnRect(&sup.s, TRect{2, 1, 6, 6});
  // The rectangle is relative to the parent and is cut to it: -5 to 14 becomes 0 to 5, so the
  // child takes over the parent's origin (2, 1) and its 6 x 6 size.
  hijo.InitSubContexto(padre, TRect{-5, -5, 20, 20});
  EXPECT_EQ(hijo.GetOrigenX(), 2);
  EXPECT_EQ(hijo.GetOrigenY(), 1);
  EXPECT_EQ(hijo.GetAncho(), 6);
  EXPECT_EQ(hijo.GetAlto(), 6);
  GEContextoGrafico grande;
  grande.InitEnRect(&sup.s, TRect{-5, -5, 20, 20});
  EXPECT_EQ(grande.GetAncho(), 10);  // 15 cut to the surface
  EXPECT_EQ(grande.GetAlto(), 8);
  GEContextoGrafico c20;
  SuperficiePrueba s20(30, 30);
  GEContextoGrafico base;
  base.Init(&s20.s);
  // Here the parent is large enough, and still the 5 pixels cut on the left are not given back on
  // the right: -5 + 20 leaves 15.
  c20.InitSubContexto(base, TRect{-5, -5, 20, 20});
  EXPECT_EQ(c20.GetAncho(), 15);
  EXPECT_EQ(c20.GetAlto(), 15);
  hijo.InitSubContexto(padre, TRect{8, 0, 3, 3});
  EXPECT_EQ(hijo.GetAncho(), 0);

  TRect a;
  TPunto salto;
  // The result is in surface coordinates, with the skipped part reported apart. Columns -1 to 2
  // lose one and keep 3, starting at 0 + origin 2. Rows -2 to 1 lose two and keep 2, starting at 0
  // + origin 1. salto tells a caller how far to advance in its source.
  ASSERT_TRUE(padre.RecortaRect(a, salto, TRect{-1, -2, 4, 4}));
  EXPECT_EQ(a.x, 2);
  EXPECT_EQ(a.y, 1);
  EXPECT_EQ(a.ancho, 3);
  EXPECT_EQ(a.alto, 2);
  EXPECT_EQ(salto.x, 1);
  EXPECT_EQ(salto.y, 2);
  EXPECT_FALSE(padre.RecortaRect(a, salto, TRect{6, 0, 3, 3}));
}

TEST_F(Contexto, RellenaRectYRellenaFuera) {
  ctx.RellenaRect(TRect{-1, -1, 3, 3}, 0xFFFF, 1);
  EXPECT_EQ(Escritos(), (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
  SetUp();
  ctx.RellenaFuera(TRect{1, 1, 8, 6}, 0xFFFF, 1);
  // The hole measures 8 x 6 = 48 of the 80 pixels, so 32 are painted.
  EXPECT_EQ(Escritos().size(), 80u - 48u);
  EXPECT_EQ(sup.at(1, 1), 0);
  EXPECT_EQ(sup.at(0, 0), 0xFFFF);
  EXPECT_EQ(sup.at(9, 7), 0xFFFF);
  SetUp();
  // A rectangle wholly off the surface leaves no hole, so the entire surface is filled.
  ctx.RellenaFuera(TRect{20, 20, 3, 3}, 0xFFFF, 1);
  EXPECT_EQ(Escritos().size(), 80u);
}

TEST_F(Contexto, RectanguloContorno) {
  ctx.Rectangulo(TRect{1, 1, 4, 3}, 0xFFFF, 1);
  // Two rows of 4 plus the two side pixels of the middle row make 10.
  EXPECT_EQ(Escritos().size(), 10u);
  EXPECT_EQ(sup.at(2, 2), 0);
  SetUp();
  ctx.RectanguloGrueso(TRect{0, 0, 6, 6}, 0xFFFF, 2, 1);
  // Thickness grows inwards: the 6 x 6 ring has 20 pixels and the 4 x 4 ring inside it has 12.
  EXPECT_EQ(Escritos().size(), 20u + 12u);
}

TEST_F(Contexto, ConversionDeColores) {
  EXPECT_EQ(ctx.RGBToPixel(255, 0, 0), 0xF800);
  // Red beyond 255 still gives full red, and blue 8 becomes 1 because a 5-bit channel drops the
  // low three bits.
  EXPECT_EQ(ctx.RGBToPixel(0x1FF, 0, 8), 0xF801);
  EXPECT_EQ(ctx.ColorRefToPixel(0x0000FF), 0xF800);
  EXPECT_EQ(ctx.ColorRefToPixel(0xFF0000), 0x001F);
  // The outcode has one bit per side: 1 left, 2 right, 4 above, 8 below. Width and height
  // themselves already count as outside, hence the 8 for y = 8.
  EXPECT_EQ(ctx.CodigoRecorte(-1, 8), 1u | 8u);
  EXPECT_EQ(ctx.CodigoRecorte(10, -1), 2u | 4u);
}

TEST_F(Contexto, TextoDebugColorYSaltoDeLinea) {
  SuperficiePrueba grande(200, 40);
  grande.llena(0);
  GEContextoGrafico c;
  c.Init(&grande.s);
  // A tab and three digits, one per channel, set the colour: 900 is full red. The escape takes up
  // no width, so the A is at column 0. The scan is one pixel larger than the 8 x 16 glyph in both
  // directions.
  c.TextoDebug(0, 0, 0xFFFF, 0x0001, "\t900A");
  int rojos = 0, sombras = 0;
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 9; ++x) {
      rojos += grande.at(x, y) == 0xF800;
      sombras += grande.at(x, y) == 0x0001;
    }
  EXPECT_GT(rojos, 10);
  EXPECT_GT(sombras, 0);
  grande.llena(0);
  // A line feed returns to column 0, not to the starting x of 100, and moves down 16 rows.
  c.TextoDebug(100, 0, 0xFFFF, 0, "A\nA");
  bool en_cero = false;
  for (int y = 16; y < 32; ++y)
    for (int x = 0; x < 8; ++x) en_cero |= grande.at(x, y) == 0xFFFF;
  EXPECT_TRUE(en_cero);
  // A tab without its digits at the end of the text stops cleanly.
  c.TextoDebug(0, 0, 0xFFFF, 0, "\t9");
  GEContextoGrafico::Printf(&c, 0, 20, 0xFFFF, 0, "%d", 42);
}

TEST_F(Contexto, CilindroVeinteSegmentosYRecorte) {
  SuperficiePrueba grande(64, 64);
  grande.llena(0);
  GEContextoGrafico c;
  c.Init(&grande.s);
  c.Cilindro(32, 40, 400, 10, 5, 0xF800, 0x07E0, 0x001F, 1);  // mostly outside: clipped lines only
  c.Cilindro(32, 40, 20, 8, 10, 0xF800, 0x07E0, 0x001F, 1);
  int lados = 0;
  // Radius 20 around x = 32 puts the sides at columns 12 and 52, drawn in the second colour.
  for (int y = 0; y < 64; ++y) lados += grande.at(12, y) == 0x07E0 || grande.at(52, y) == 0x07E0;
  EXPECT_GT(lados, 0);
  grande.llena(0);
  c.Cilindro(-100, 10, 20, 8, 5, 0xFFFF, 0xFFFF, 0xFFFF, 1);  // wholly left: nothing
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(grande.at(x, y), 0);
}

TEST_F(Contexto, SinLockNoDibuja) {
  // With the lock refused, the primitives must give up quietly. Locking is allowed again before
  // the pixels are read back.
  sup.s.GetSuperficieDD()->set_refuse_lock(true);
  ctx.RellenaRect(TRect{0, 0, 10, 8}, 0xFFFF, 1);
  ctx.Linea(0, 0, 9, 7, 0xFFFF);
  sup.s.GetSuperficieDD()->set_refuse_lock(false);
  EXPECT_TRUE(Escritos().empty());
}

TEST(FuenteDebug, GlifosDeLaFuenteVGA) {
  // One byte per row and 16 rows per glyph, so a character's glyph starts at its code * 16.
  const uint8_t a[16] = {0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0xC6, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(&g_aFuenteDebug8x16['A' * 16], a, 16), 0);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(g_aFuenteDebug8x16[' ' * 16 + i], 0);
  EXPECT_EQ(g_aFuenteDebug8x16[0xDB * 16 + 5], 0xFF);  // full block
}

// The primitives write 16-bit pixels: a context on a surface of smaller pixels draws nothing
// instead of running past the end of its rows.
TEST(ContextoPixelesPequenos, SuperficieDeOchoBitsNoSeDibuja) {
  prueba::SuperficiePrueba ocho(7, 3, 8);
  ASSERT_TRUE(ocho.s.EstaCreada());
  platform::DisplaySurface* d = ocho.s.GetSuperficieDD();
  // The fill covers whole rows, padding included, because the pitch may be larger than the 7
  // visible bytes.
  std::memset(d->data(), 0x5A, size_t(d->pitch()) * 3);
  GEContextoGrafico c;
  c.Init(&ocho.s);
  c.RellenaRect(TRect{0, 0, 7, 3}, 0xFFFF, 1);
  c.PutPixel(6, 2, 0xFFFF, 1);
  c.LineaHorizontal(0, 2, 7, 0xFFFF, 5);
  c.Linea(0, 0, 7, 3, 0xFFFF);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x) ASSERT_EQ(d->data()[y * d->pitch() + x], 0x5A) << x << "," << y;
}

}  // namespace VELTA_UNICO
