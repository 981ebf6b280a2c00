// The frame visual: graphic choice by direction, rectangles of a view, drawing with and without
// the occlusion mask.
#include "EngineGrafico/VisualFrames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Grafico.h"
#include "FuenteMascaraPrueba.h"
#include "SuperficiePrueba.h"

namespace VELTA_UNICO {

namespace {

// 3 x 3 16-bit bitmaps, hot spot (1, 1), every pixel the value v.
struct Cuadro {
  GEBitmap b;
  explicit Cuadro(uint16_t v) {
    b.Crea(3, 3, 16);
    // The nine pixels are written as one run, which relies on 6-byte rows that follow each other
    // without padding.
    for (int i = 0; i < 9; ++i) reinterpret_cast<uint16_t*>(b.m_pPixeles)[i] = v;
    b.m_iHotX = b.m_iHotY = 1;
  }
};

// visor holds the address of this object's own camara, so a copied Vista would still point at the
// camera of the one it was copied from.
struct Vista {
  GECamara camara;
  TRegistroVisor visor;
  TRegistroEscala escala{0, 1.0f, 1.0f};
  explicit Vista(uint32_t rotacion) {
    camara.Init(rotacion, 0x40000000u, {0, 0, 0});  // from straight above
    visor = TRegistroVisor{rotacion, 0x40000000u, &camara};
  }
};

TEST(VisualFrames, ChoosesTheGraphicOfTheDirection) {
  // Each bitmap sits in its own allocation because lista keeps raw pointers to them: growing
  // cuadros moves the unique_ptrs, not the bitmaps.
  std::vector<std::unique_ptr<Cuadro>> cuadros;
  std::vector<const GEGrafico*> lista;
  for (int i = 0; i < 8; ++i) {
    cuadros.push_back(std::make_unique<Cuadro>(uint16_t(i + 1)));
    lista.push_back(&cuadros.back()->b);
  }
  // Takes the address of lista's array, so it has to come after the loop, once lista has stopped
  // growing.
  const TConjuntoGraficos conjunto{8, lista.data()};
  GEVisualFrames v;
  ASSERT_EQ(v.Init(), 0);
  EXPECT_EQ(v.GetTipo(), GEVisualFrames::TIPO);
  v.m_pConjunto = &conjunto;
  // Angles are fractions of a 2^32 turn: 0x40000000 is a quarter, 90 degrees.
  Vista cuarto(0x40000000u);
  ASSERT_TRUE(v.Prepara(0, cuarto.visor, {0, 0, 0}, 0, cuarto.escala));
  EXPECT_EQ(v.GetElegido(0), 2u);  // 90 degrees / 45
  // A direction of -0.5 degrees is 359.5: the last graphic.
  v.m_iOffsetAngulo = -int32_t(0.5 / 360.0 * 4294967296.0);
  Vista cero(0);
  ASSERT_TRUE(v.Prepara(1, cero.visor, {0, 0, 0}, 0, cero.escala));
  // The division drops its fraction: 359.5 / 45 = 7.99 gives 7, where rounding to the nearest
  // would wrap round to graphic 0.
  EXPECT_EQ(v.GetElegido(1), 7u);
  EXPECT_EQ(v.GetElegido(0), 2u);  // each view keeps its own choice
}

TEST(VisualFrames, RectanglesAndDrawing) {
  Cuadro c(0x07E0);
  GEVisualFrames v;
  v.Init();
  v.m_pGrafico = &c.b;
  v.m_vOffset = {1, 0, 0};
  Vista vista(0);
  vista.escala = TRegistroEscala{0, 2.0f, 0.5f};
  // Turned a quarter: the offset (1, 0) becomes (0, 1), which projects 1 upwards.
  ASSERT_TRUE(v.Prepara(0, vista.visor, {10, -5, 0}, 0x40000000u, vista.escala));
  TRectVista r, e;
  ASSERT_TRUE(v.GetRect(r, 0));
  // World (10, -5) plus the turned offset is (10, -4), on screen (10, 4); less the hot spot (1,
  // 1), the corner is (9, 3).
  EXPECT_EQ(r.x, 9);
  EXPECT_EQ(r.y, 3);
  EXPECT_EQ(r.w, 3);
  ASSERT_TRUE(v.GetRectEscalado(e, 0));
  // Position and size both grow by the scale of 2: 9, 3 and 3 become 18, 6 and 6.
  EXPECT_EQ(e.x, 18);
  EXPECT_EQ(e.y, 6);
  EXPECT_EQ(e.w, 6);
  prueba::SuperficiePrueba sup(8, 8);
  sup.llena(0);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  v.Dibuja(&ctx, 0, vista.visor, TParametrosVista{8, 2, 1.0f}, nullptr);
  EXPECT_EQ(sup.at(1, 1), 0x07E0);  // hot spot at (10 - 8, 4 - 2) = (2, 2)
  EXPECT_EQ(sup.at(3, 3), 0x07E0);
  // The graphic covers columns and rows 1 to 3, so this pixel and (0, 0) lie just outside its
  // corners.
  EXPECT_EQ(sup.at(4, 4), 0);
  EXPECT_EQ(sup.at(0, 0), 0);
}

TEST(VisualFrames, WithoutGraphicsNothing) {
  GEVisualFrames v;
  v.Init();
  Vista vista(0);
  EXPECT_FALSE(v.Prepara(0, vista.visor, {0, 0, 0}, 0, vista.escala));
  TRectVista r;
  EXPECT_FALSE(v.GetRect(r, 0));
  prueba::SuperficiePrueba sup(4, 4);
  // A non-zero fill, so that even black pixels written by mistake would show.
  sup.llena(0x1111);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  v.Dibuja(&ctx, 0, vista.visor, TParametrosVista{0, 0, 1.0f}, nullptr);
  EXPECT_EQ(sup.at(1, 1), 0x1111);
  v.Libera();
  EXPECT_FALSE(v.EstaInicializado());
}

struct MascaraCentro : prueba::FuenteMascaraPrueba {
  std::vector<uint8_t> centro;  // answer to the centre query; every other row all hidden
  MascaraCentro() { Activa(); }
  // The answer is picked by width alone and the position is ignored; centro must hold at least
  // three bytes.
  int32_t DibujaFila(int32_t, int32_t, int32_t cuenta, uint8_t* b, int32_t) override {
    if (cuenta == 3) {
      std::memcpy(b, centro.data(), 3);
      return 0;
    }
    std::memset(b, 2, size_t(cuenta));
    return 0;
  }
};

TEST(VisualFrames, CentreTestDecidesWhetherTheMaskApplies) {
  Cuadro c(0xF800);
  GEVisualFrames v;
  v.Init();
  v.m_pGrafico = &c.b;
  v.m_uFlagsDibujo = 1 | GEVisualFrames::FLAG_MASCARA_CENTRO;
  Vista vista(0);
  // Projects to (1, 1), so the graphic covers (0, 0) to (2, 2) and the pixel checked below is its
  // centre.
  ASSERT_TRUE(v.Prepara(0, vista.visor, {1, -1, 0}, 0, vista.escala));
  // One centre value other than 2 is enough for the graphic to appear; three 2s leave it hidden.
  struct Caso {
    std::vector<uint8_t> centro;
    bool dibujado;
  } casos[] = {{{2, 1, 2}, true}, {{0, 0, 0}, true}, {{2, 2, 2}, false}};
  for (const Caso& k : casos) {
    // Mask and surface are new for each case, while the view prepared before the loop serves all
    // three draws.
    MascaraCentro m;
    m.centro = k.centro;
    prueba::SuperficiePrueba sup(4, 4);
    sup.llena(0);
    GEContextoGrafico ctx;
    ctx.Init(&sup.s);
    v.Dibuja(&ctx, 0, vista.visor, TParametrosVista{0, 0, 1.0f}, &m);
    EXPECT_EQ(sup.at(1, 1), k.dibujado ? 0xF800 : 0) << int(k.centro[1]);
  }
}

}  // namespace

}  // namespace VELTA_UNICO
