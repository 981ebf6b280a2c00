/*
 * Drives the display backends through their public calls and checks the pixels that come out. The
 * SDL cases create a window, build a backend on it, place the window, write RGB565 pixels straight
 * into the primary surface, present it and read the screen back as 16-bit values. One presents a
 * frame of the window's size and the other a frame of half that size. The headless cases need no
 * window and look at surface creation, row pitch and refused locks.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Platform/DisplayBackend.h"
#include "Platform/Window.h"

namespace VELTA_UNICO {

// Under the dummy video driver: a known frame of the window's size goes to the window (converted
// to its 32-bit pixels) and reads back.
TEST(DisplaySdl, PresentaUnFrameYLoLeeDeVuelta) {
  auto window = platform::Window::create(platform::WindowDesc{"prueba", 64, 48, false});
  ASSERT_TRUE(window) << platform::Window::last_error();
  auto dd = platform::create_sdl_display_backend(*window);
  ASSERT_TRUE(dd);
  dd->place_window(1, 0, 64, 48, false);
  for (const platform::DriverMode& m : dd->modes()) EXPECT_EQ(m.format.green_mask, 0x07E0u);  // listed as 16-bit
  const platform::DesktopInfo d = dd->desktop();
  EXPECT_EQ(d.bits_per_pixel, 16u);
  auto front = dd->create_primary();
  ASSERT_TRUE(front);
  // The surface may be larger than the window, so the writes below step by its own pitch and not
  // by 64 pixels.
  ASSERT_GE(front->width(), 64u);
  ASSERT_GE(front->height(), 48u);
  for (uint32_t y = 0; y < 48; ++y)
    for (uint32_t x = 0; x < 64; ++x) {
      // Each channel is masked to its width before packing: x = 33, y = 10 gives red 1, green 10
      // and blue 43 & 31 = 11, so 0x094B.
      const uint16_t v = uint16_t(((x & 31) << 11) | ((y & 63) << 5) | ((x + y) & 31));
      std::memcpy(front->data() + y * front->pitch() + x * 2, &v, 2);
    }
  ASSERT_TRUE(dd->present(*front, 64, 48));
  std::vector<uint16_t> screen;
  ASSERT_TRUE(dd->read_screen(64, 48, screen));
  // The copy read back is packed, 64 pixels to a row with no padding, unlike the surface with its
  // pitch.
  for (uint32_t y = 0; y < 48; ++y)
    for (uint32_t x = 0; x < 64; ++x)
      ASSERT_EQ(screen[y * 64 + x], uint16_t(((x & 31) << 11) | ((y & 63) << 5) | ((x + y) & 31))) << x << "," << y;
}

// A frame smaller than the window goes through the texture and is stretched over the window: each
// pixel of a 32 x 24 frame covers 2 x 2 of the 64 x 48 window, in its own colour.
TEST(DisplaySdl, UnFrameMenorQueLaVentanaSeEstira) {
  auto window = platform::Window::create(platform::WindowDesc{"prueba", 64, 48, false});
  ASSERT_TRUE(window) << platform::Window::last_error();
  auto dd = platform::create_sdl_display_backend(*window);
  ASSERT_TRUE(dd);
  dd->place_window(1, 0, 64, 48, false);
  auto front = dd->create_primary();
  ASSERT_TRUE(front);
  // There are no masks here, so x must stay below 32; y below 24 keeps green at 47 or less, within
  // its six bits. For x = 3, y = 5 the value is 0x1800 + 0x0160 + 0x1C = 0x197C.
  auto color = [](uint32_t x, uint32_t y) { return uint16_t(x << 11 | (y * 2 + 1) << 5 | (31 - x)); };
  for (uint32_t y = 0; y < 24; ++y)
    for (uint32_t x = 0; x < 32; ++x) {
      const uint16_t v = color(x, y);
      std::memcpy(front->data() + y * front->pitch() + x * 2, &v, 2);
    }
  ASSERT_TRUE(dd->present(*front, 32, 24));
  std::vector<uint16_t> screen;
  ASSERT_TRUE(dd->read_screen(64, 48, screen));
  // Halving with integer division names the source pixel: window pixel (7, 11) must show frame
  // pixel (3, 5). The comparison is exact, so a stretch that blended neighbouring pixels would
  // fail.
  for (uint32_t y = 0; y < 48; ++y)
    for (uint32_t x = 0; x < 64; ++x) ASSERT_EQ(screen[y * 64 + x], color(x / 2, y / 2)) << x << "," << y;
}

TEST(DisplayHeadless, TodoFuncionaSinPantalla) {
  auto dd = platform::create_headless_display_backend(320, 200);
  EXPECT_EQ(dd->desktop().work_width, 320);
  auto s = dd->create_surface(3, 3, platform::kFormatRgb565);
  ASSERT_TRUE(s);
  // Three 16-bit pixels take 6 bytes, yet a row spans 8: the pitch can't be derived from the width
  // alone.
  EXPECT_EQ(s->pitch(), 8);
  EXPECT_NE(s->lock(), nullptr);
  s->set_refuse_lock(true);
  EXPECT_EQ(s->lock(), nullptr);
  // Presenting still succeeds while the surface refuses to be locked.
  EXPECT_TRUE(dd->present(*s, 3, 3));
}

TEST(DisplayHeadless, SuperficiesImposiblesSeRechazan) {
  auto dd = platform::create_headless_display_backend();
  EXPECT_EQ(dd->create_surface(100000, 10, platform::kFormatRgb565), nullptr);
  EXPECT_EQ(dd->create_surface(10, 10, platform::PixelFormat{0, false, 0, 0, 0}), nullptr);
  EXPECT_EQ(dd->create_surface(10, 10, platform::PixelFormat{64, false, 0, 0, 0}), nullptr);
  // A size of zero still yields a surface; only the excessive width and the 0-bit and 64-bit
  // formats above give null.
  EXPECT_NE(dd->create_surface(0, 0, platform::kFormatRgb565), nullptr);
}

}  // namespace VELTA_UNICO
