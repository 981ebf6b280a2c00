// The mouse-cursor sprite on a headless display: drawn into the back buffer each frame, moved on
// the primary (the front-buffer copy) between frames with the pixels under it restored.
#include "EngineGrafico/CursorRaton.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "EngineGrafico/Display.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/Paleta.h"
#include "Platform/DisplayBackend.h"
#include "Platform/DisplaySurface.h"

namespace VELTA_UNICO {

namespace {

constexpr int W = 16, H = 8;
constexpr uint16_t kCursor = 0xFFE0;

uint16_t Fondo(int x, int y) { return uint16_t(0x0100 + y * W + x); }

struct Pantalla : ::testing::Test {
  GEDisplay display;
  GECursorRaton cursor;
  GEBitmapRLE flecha;  // 3 x 3, opaque except its bottom-right pixel
  GEPaleta pal;

  void SetUp() override {
    ASSERT_EQ(display.Init([] { return platform::create_headless_display_backend(); }, TModoVideo{W, H, 16, 0}), 0);
    const uint8_t runs[] = {0, 0, 3, 1, 1, 1, 0, 0, 3, 1, 1, 1, 0, 0, 2, 1, 1, 0};
    ASSERT_EQ(flecha.Crea(3, 3, sizeof runs), 0);
    const uint32_t filas[] = {0, 6, 12};
    std::memcpy(flecha.m_pFilas, filas, sizeof filas);
    std::memcpy(flecha.m_pPixeles, runs, sizeof runs);
    pal.Crea(2, 1);
    pal.SetTransformacion(nullptr);
    pal.SetPixel(0, 1, kCursor);
    flecha.m_pPaleta = &pal;
    flecha.m_iHotX = flecha.m_iHotY = 1;
    cursor.Init(&display);
    cursor.SetVisible(true);
  }
  uint16_t& Primaria(int x, int y) {
    auto* s = display.GetPrimaria().GetSuperficieDD();
    return *reinterpret_cast<uint16_t*>(s->data() + y * s->pitch() + x * 2);
  }
  uint16_t& Back(int x, int y) {
    auto* s = display.GetBackBuffer().GetSuperficieDD();
    return *reinterpret_cast<uint16_t*>(s->data() + y * s->pitch() + x * 2);
  }
  // One frame: the picture, the cursor last, then presentation.
  void Frame() {
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) Back(x, y) = Fondo(x, y);
    cursor.DibujaEnBackBuffer();
    display.Presenta();
  }
  // The expected screen with the cursor's hot spot at (cx, cy).
  void EsperaCursorEn(int cx, int cy) {
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const int gx = x - (cx - 1), gy = y - (cy - 1);
        const bool cubre = gx >= 0 && gx < 3 && gy >= 0 && gy < 3 && !(gx == 2 && gy == 2);
        ASSERT_EQ(Primaria(x, y), cubre ? kCursor : Fondo(x, y)) << x << "," << y;
      }
  }
};

TEST_F(Pantalla, FrameThenMovesPatchTheFrontBuffer) {
  cursor.SetPosicion(5, 4, &flecha);
  Frame();
  EsperaCursorEn(5, 4);
  cursor.SetPosicion(6, 4, &flecha);   // overlapping move
  EsperaCursorEn(6, 4);
  cursor.SetPosicion(12, 2, &flecha);  // far move: plain restore and draw
  EsperaCursorEn(12, 2);
  Frame();
  EsperaCursorEn(12, 2);
}

TEST_F(Pantalla, SamePositionTwiceDrawsNothing) {
  cursor.SetPosicion(5, 4, &flecha);
  Frame();
  Primaria(5, 4) = 0x1234;
  cursor.SetPosicion(5, 4, &flecha);
  EXPECT_EQ(Primaria(5, 4), 0x1234);
  cursor.RepintaPrimaria();
  EXPECT_EQ(Primaria(5, 4), kCursor);
}

TEST_F(Pantalla, HidingRestoresThePixels) {
  cursor.SetPosicion(5, 4, &flecha);
  Frame();
  cursor.SetVisible(false);
  cursor.SetPosicion(7, 4, &flecha);
  EsperaCursorEn(-10, -10);
  EXPECT_EQ(cursor.GetFlags() & GECursorRaton::FLAG_FONDO, 0u);
}

TEST_F(Pantalla, ClippedAtTheEdgesAndMovesAlongThem) {
  cursor.SetPosicion(0, 0, &flecha);  // hot spot at the corner: its top-left part is cut off
  Frame();
  EsperaCursorEn(0, 0);
  const TRect& s = cursor.GetRectGuardado();
  EXPECT_EQ(s.x, 0);
  EXPECT_EQ(s.ancho, 2);
  // Overlapping moves along and off the edges keep the saved rectangle on the screen.
  const int pasos[][2] = {{1, 0}, {0, 1}, {-1, 0}, {15, 7}, {16, 7}, {15, 6}, {14, 7}};
  for (auto [x, y] : pasos) {
    cursor.SetPosicion(x, y, &flecha);
    EsperaCursorEn(x, y);
    const TRect& r = cursor.GetRectGuardado();
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.ancho, W);
    EXPECT_LE(r.y + r.alto, H);
  }
}

}  // namespace

}  // namespace VELTA_UNICO
