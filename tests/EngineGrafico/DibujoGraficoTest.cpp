// Graphics through the drawing context: hot spots, mirroring, float positions, scaling, masks,
// small palettes and copies to bitmaps, on tiny surfaces against a model written here.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <utility>
#include <vector>

#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Grafico.h"
#include "FuenteMascaraPrueba.h"
#include "EngineGrafico/Paleta.h"
#include "SuperficiePrueba.h"

namespace VELTA_UNICO {

namespace {

using prueba::SuperficiePrueba;

constexpr uint16_t kBase = 0x1000;  // palette colour i is the pixel kBase + i

// A run-length graphic whose pixel (x, y) is opaque colour y * w + x.
struct Sprite {
  GEBitmapRLE g;
  GEPaleta pal;
  Sprite(uint32_t w, uint32_t h, int32_t hx, int32_t hy, uint32_t colores = 256) {
    std::vector<uint8_t> runs;
    std::vector<uint32_t> filas;
    for (uint32_t y = 0; y < h; ++y) {
      filas.push_back(uint32_t(runs.size()));
      runs.insert(runs.end(), {0, 0, uint8_t(w)});
      for (uint32_t x = 0; x < w; ++x) runs.push_back(uint8_t(y * w + x));
    }
    g.Crea(w, h, uint32_t(runs.size()));
    std::memcpy(g.m_pFilas, filas.data(), filas.size() * 4);
    std::memcpy(g.m_pPixeles, runs.data(), runs.size());
    g.m_iHotX = hx, g.m_iHotY = hy;
    pal.Crea(colores, 1);
    pal.SetTransformacion(nullptr);
    for (uint32_t i = 0; i < colores; ++i) pal.SetPixel(0, i, uint16_t(kBase + i));
    g.m_pPaleta = &pal;
  }
};

struct Lienzo {
  SuperficiePrueba sup;
  GEContextoGrafico ctx;
  Lienzo(uint32_t w, uint32_t h) : sup(w, h) {
    sup.llena(0);
    ctx.Init(&sup.s);
  }
};

TEST(DibujaGrafico, HotSpotAndMirror) {
  Sprite s(10, 10, 5, 5);
  for (bool espejo : {false, true}) {
    SCOPED_TRACE(espejo);
    Lienzo l(8, 8);
    l.ctx.DibujaGrafico(0, 0, &s.g, 0, nullptr, 1 | (espejo ? GEContextoGrafico::DIBUJO_ESPEJO : 0), 32, nullptr, 0);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        // Plain: the lower-right quarter. Mirrored: the lower-left quarter, mirrored.
        const int sx = espejo ? 4 - x : x + 5, sy = y + 5;
        const uint16_t want = (x < 5 && y < 5) ? uint16_t(kBase + sy * 10 + sx) : 0;
        ASSERT_EQ(l.sup.at(x, y), want) << x << "," << y;
      }
  }
}

TEST(DibujaGrafico, FloatPositionAtScaleOneFloors) {
  Sprite s(4, 4, 0, 0);
  Lienzo a(8, 8), b(8, 8);
  a.ctx.DibujaGraficoF(2.7f, -0.5f, 1.0f, &s.g, 0, nullptr, 1, 32, nullptr, 0);
  b.ctx.DibujaGrafico(2, -1, &s.g, 0, nullptr, 1, 32, nullptr, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(a.sup.at(x, y), b.sup.at(x, y));
  EXPECT_EQ(a.sup.at(2, 0), kBase + 4);
  TRect r;
  GEContextoGrafico::GetRectGrafico(2.7f, -0.5f, 1.0f, &s.g, r);
  EXPECT_EQ(r.x, 2);
  EXPECT_EQ(r.y, -1);
  GEContextoGrafico::GetRectGrafico(2.0f, 0.0f, 2.0f, &s.g, r);
  EXPECT_EQ(r.ancho, 8);
  GEContextoGrafico::GetRectGrafico(0, 0, 1.0f, nullptr, r);
  EXPECT_EQ(r.ancho, 0);
}

// Colour bytes beyond a short palette read black, never past the palette's row.
TEST(DibujaGrafico, ShortPaletteReadsBlackBeyondItsColours) {
  Sprite s(4, 4, 0, 0, 4);
  Lienzo l(4, 4);
  l.sup.llena(0x5555);
  l.ctx.DibujaGrafico(0, 0, &s.g, 0, nullptr, 1, 32, nullptr, 0);
  EXPECT_EQ(l.sup.at(3, 0), kBase + 3);
  EXPECT_EQ(l.sup.at(0, 1), 0);
  // A row the palette does not have draws nothing.
  l.sup.llena(0x5555);
  l.ctx.DibujaGrafico(0, 0, &s.g, 7, nullptr, 1, 32, nullptr, 0);
  EXPECT_EQ(l.sup.at(0, 0), 0x5555);
}

TEST(DibujaGrafico, ScaledDrawsStayInsideAndShowTheLastColumn) {
  Sprite s(3, 3, 0, 0);
  Lienzo l(12, 12);
  l.ctx.DibujaGraficoEscalado(0, 0, 2.0f, &s.g, 0, nullptr, 1, 32, nullptr, 0);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) ASSERT_EQ(l.sup.at(x, y), kBase + (y / 2) * 3 + x / 2) << x << "," << y;
  EXPECT_EQ(l.sup.at(6, 0), 0);
  // Scales whose rounding would step past the last column: every pixel comes from inside.
  for (float e : {1.7f, 0.9f, 3.3f, 2.9999f}) {
    Lienzo m(16, 16);
    m.ctx.DibujaGraficoF(0.6f, 0.3f, e, &s.g, 0, nullptr, 1, 32, nullptr, 0);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const uint16_t p = m.sup.at(x, y);
        ASSERT_TRUE(p == 0 || (p >= kBase && p < kBase + 9)) << e;
      }
  }
}

// A mask whose codes come from a table of columns; rows listed in `ocultas` are skipped.
struct MascaraPrueba : prueba::FuenteMascaraPrueba {
  std::vector<uint8_t> codigos;
  int consultas = 0;
  MascaraPrueba() { Activa(); }
  int32_t DibujaFila(int32_t fila, int32_t columna, int32_t cuenta, uint8_t* b, int32_t) override {
    ++consultas;
    if (fila == 1) return 1;
    for (int32_t i = 0; i < cuenta; ++i) b[i] = codigos[size_t(columna + i) % codigos.size()];
    return 0;
  }
};

TEST(DibujaGrafico, MaskedDrawFollowsTheCodes) {
  Sprite s(4, 3, 0, 0);
  MascaraPrueba m;
  m.codigos = {0, 1, 2, 0};
  Lienzo l(4, 3);
  l.sup.llena(0x0841);
  l.ctx.DibujaGrafico(0, 0, &s.g, 0, nullptr, 1, 32, &m, 0);
  EXPECT_EQ(l.sup.at(0, 0), kBase + 0);
  EXPECT_EQ(l.sup.at(1, 0), uint16_t(((kBase + 1) >> 1 & 0x7BEF) + (0x0841 >> 1 & 0x7BEF)));  // half blend
  EXPECT_EQ(l.sup.at(2, 0), 0x0841);  // hidden
  EXPECT_EQ(l.sup.at(0, 1), 0x0841);  // row skipped
  EXPECT_EQ(l.sup.at(3, 2), kBase + 11);
}

TEST(DibujaGrafico, MaskedDrawOf4096ColumnsDrawsNothing) {
  Sprite s(1, 1, 0, 0);
  GEBitmap ancho;
  ASSERT_EQ(ancho.Crea(4100, 1, 16), 0);
  std::memset(ancho.m_pPixeles, 0x22, 4100 * 2);
  MascaraPrueba m;
  m.codigos = {0};
  Lienzo l(4100, 1);
  l.ctx.DibujaGrafico(0, 0, &ancho, 0, nullptr, 1, 32, &m, 0);
  EXPECT_EQ(m.consultas, 0);
  EXPECT_EQ(l.sup.at(0, 0), 0);
  l.ctx.DibujaGrafico(4100 - 4095, 0, &ancho, 0, nullptr, 1, 32, &m, 0);  // 4095 visible: drawn
  EXPECT_EQ(l.sup.at(4099, 0), 0x2222);
}

// Masked fills draw where the mask's code is not 0 (what scenery hides), row by row.
TEST(RellenaRectMascara, FillsTheCodedPixels) {
  MascaraPrueba m;
  m.codigos = {0, 1, 2, 0};
  Lienzo l(6, 3);
  l.ctx.RellenaRectMascara(1, 0, TPunto{4, 3}, 0xF800, &m, 1);
  EXPECT_EQ(l.sup.at(1, 0), 0);       // code 0
  EXPECT_EQ(l.sup.at(2, 0), 0xF800);  // code 1
  EXPECT_EQ(l.sup.at(3, 0), 0xF800);  // code 2
  EXPECT_EQ(l.sup.at(4, 0), 0);
  EXPECT_EQ(l.sup.at(2, 1), 0);       // the mask skips row 1
  EXPECT_EQ(l.sup.at(3, 2), 0xF800);
  Lienzo otro(6, 3);
  otro.ctx.RellenaRectMascara(1, 0, TPunto{4, 3}, 0xF800, &m, 0);  // mode 0: no span
  EXPECT_EQ(otro.sup.at(2, 0), 0);
  // Scale 2: each mask position covers two pixels.
  Lienzo doble(8, 2);
  m.codigos = {0, 1};
  doble.ctx.RellenaRectMascaraF(0.0f, 0.0f, 2.0f, TPunto{2, 1}, 0x001F, &m, 1);
  EXPECT_EQ(doble.sup.at(0, 0), 0);
  EXPECT_EQ(doble.sup.at(1, 0), 0);
  EXPECT_EQ(doble.sup.at(2, 0), 0x001F);
  EXPECT_EQ(doble.sup.at(3, 0), 0x001F);
  EXPECT_EQ(doble.sup.at(4, 0), 0);
}

TEST(DibujaGrafico, CapturesCopyTheContext) {
  Lienzo l(5, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) l.sup.at(x, y) = uint16_t(y * 16 + x);
  GEBitmap todo;
  l.ctx.CapturaContexto(&todo);
  ASSERT_EQ(todo.m_uAncho, 5u);
  ASSERT_EQ(todo.m_uTipo, 0x10u);
  EXPECT_EQ(reinterpret_cast<uint16_t*>(todo.m_pPixeles)[2 * 5 + 3], 2 * 16 + 3);
  GEBitmap parte;
  ASSERT_EQ(parte.Crea(3, 3, 16), 0);
  std::memset(parte.m_pPixeles, 0xFF, 3 * 3 * 2);
  l.ctx.CapturaRect(&parte, TRect{-1, 2, 99, 99});  // only the bitmap's size counts
  const auto* p = reinterpret_cast<uint16_t*>(parte.m_pPixeles);
  EXPECT_EQ(p[0], 0xFFFF);  // the clipped-off column stays
  EXPECT_EQ(p[1], 2 * 16 + 0);
  EXPECT_EQ(p[3 + 2], 3 * 16 + 1);
  EXPECT_EQ(p[6 + 1], 0xFFFF);  // below the context
  GEBitmap vacio;
  l.ctx.CapturaRect(&vacio, TRect{0, 0, 5, 4});
  EXPECT_EQ(vacio.m_uAncho, 0u);
}

TEST(DibujaGrafico, ExtremeHotSpotsDrawNothing) {
  Sprite s(2, 2, INT32_MIN, INT32_MAX);
  Lienzo l(4, 4);
  l.ctx.DibujaGrafico(3, -3, &s.g, 0, nullptr, 1, 32, nullptr, 0);
  l.ctx.DibujaGraficoF(3e9f, -1e12f, 1.0f, &s.g, 0, nullptr, 1, 32, nullptr, 0);
  l.ctx.DibujaGraficoF(1.0f, 1.0f, 1e-9f, &s.g, 0, nullptr, 1, 32, nullptr, 0);
  EXPECT_EQ(l.sup.at(0, 0), 0);
}

TEST(DibujaGrafico, NothingWhenTheLockFails) {
  Sprite s(2, 2, 0, 0);
  Lienzo l(4, 4);
  l.sup.s.GetSuperficieDD()->set_refuse_lock(true);
  l.ctx.DibujaGrafico(0, 0, &s.g, 0, nullptr, 1, 32, nullptr, 0);
  GEBitmap b;
  l.ctx.CapturaContexto(&b);
  l.sup.s.GetSuperficieDD()->set_refuse_lock(false);
  EXPECT_EQ(l.sup.at(0, 0), 0);
  EXPECT_EQ(b.m_uAncho, 0u);
}

}  // namespace

namespace {

// The kept 16-bit copy of an opaque picture draws as the picture does; a picture with a
// transparent or a translucent pixel gets none (its result depends on what lies below).
TEST(CopiaOpaca16, OpaqueOnlyAndDrawsAlike) {
  Sprite s(6, 5, 2, 1);
  GEBitmap copia;
  ASSERT_TRUE(GEContextoGrafico::CopiaOpaca16(&s.g, 0, nullptr, copia));
  EXPECT_EQ(copia.m_iHotX, 2);
  EXPECT_EQ(copia.m_iHotY, 1);
  Lienzo a(8, 8), b(8, 8);
  a.ctx.DibujaGrafico(3, 2, &s.g, 0, nullptr, 1, 32, nullptr, 0);
  b.ctx.DibujaGrafico(3, 2, &copia, 0, nullptr, 1, 32, nullptr, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(a.sup.at(x, y), b.sup.at(x, y)) << x << "," << y;
  // A 6 x 2 picture whose second row has one transparent, then one translucent pixel: no copy.
  const std::vector<uint8_t> filasNoOpacas[] = {{1, 0, 5, 1, 2, 3, 4, 5}, {0, 1, 9, 5, 1, 2, 3, 4, 5}};
  for (const auto& segunda : filasNoOpacas) {
    std::vector<uint8_t> datos = {0, 0, 6, 1, 2, 3, 4, 5, 6};
    const uint32_t filas[2] = {0, uint32_t(datos.size())};
    datos.insert(datos.end(), segunda.begin(), segunda.end());
    GEBitmapRLE g;
    g.Crea(6, 2, uint32_t(datos.size()));
    std::memcpy(g.m_pFilas, filas, sizeof(filas));
    std::memcpy(g.m_pPixeles, datos.data(), datos.size());
    g.m_pPaleta = &s.pal;
    ASSERT_TRUE(g.FilasValidas());
    EXPECT_FALSE(GEContextoGrafico::CopiaOpaca16(&g, 0, nullptr, copia)) << int(segunda[0]);
    EXPECT_EQ(copia.m_uAncho, 0u);
  }
}

// Many fills under one lock paint as the same fills one by one: dots and small squares wholly
// inside, ones cut at each edge, ones wholly off each edge (at the far ends of the coordinates too),
// the longest spans, and empty ones, on a canvas where they cut and on one where they fit.
TEST(RellenaRects, AsSingleFills) {
  const TRect rects[] = {{0, 0, 2, 2},  {6, 6, 2, 2},   {7, 3, 2, 2},          {-1, -1, 2, 2},       {2, 2, 3, 1},
                         {1, 1, 2, 2},  {3, 3, 0, 2},   {3, 5, 5, 3},          {8, 10, 8, 8},        {1, 12, 16, 2},
                         {0, 15, 17, 1}, {2, 4, 4, 0},  {20, 0, 8, 8},         {24, 0, 4, 4},        {0, 20, 4, 4},
                         {-8, 2, 8, 8}, {2, -8, 8, 8},  {-3, 10, 7, 3},        {5, 17, 6, 6},        {INT32_MAX - 2, 0, 8, 2},
                         {INT32_MIN, 0, 8, 2}, {0, INT32_MIN, 2, 8}, {0, INT32_MAX - 1, 2, 8}, {9, 1, 6, 5}, {16, 12, 8, 8}, {17, 13, 8, 7},
                         // Spans of nearly 2^31 pixels, from either far end, ending just short of the view or over it.
                         {INT32_MIN, 0, INT32_MAX, 2}, {-5, 1, INT32_MAX, 2}, {3, INT32_MIN, 2, INT32_MAX}, {INT32_MIN + 1, 4, INT32_MAX, 1},
                         {INT32_MAX, 0, INT32_MAX, 2}, {-4, -4, 4, 4}, {-4, 6, 5, 1}};
  uint16_t colores[std::size(rects)];
  for (size_t i = 0; i < std::size(rects); ++i) colores[i] = uint16_t(0x1111 * (i % 15 + 1) + i);
  for (const auto& [w, h] : {std::pair{8u, 8u}, std::pair{24u, 20u}})
    for (const uint32_t modo : {1u, 3u}) {
      Lienzo a(w, h), b(w, h);
      for (size_t i = 0; i < std::size(rects); ++i) a.ctx.RellenaRect(rects[i], colores[i], modo);
      b.ctx.RellenaRects(rects, colores, std::size(rects), modo);
      for (int y = 0; y < int(h); ++y)
        for (int x = 0; x < int(w); ++x)
          EXPECT_EQ(a.sup.at(x, y), b.sup.at(x, y)) << w << "x" << h << " mode " << modo << ": " << x << "," << y;
    }
}

}  // namespace

}  // namespace VELTA_UNICO
