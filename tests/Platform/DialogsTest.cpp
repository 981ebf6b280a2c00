// Dialogs drawn with Dear ImGui over the presented frame, under the dummy video driver.
#include "Platform/Dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Platform/DisplayBackend.h"
#include "Platform/Window.h"

namespace VELTA_UNICO {

TEST(Dialogs, PresentsWithDialogsOverTheFrameAndWithoutThem) {
  auto window = platform::Window::create(platform::WindowDesc{"dialogos", 320, 240, false});
  ASSERT_TRUE(window) << platform::Window::last_error();
  auto dd = platform::create_sdl_display_backend(*window);
  ASSERT_TRUE(dd);
  auto front = dd->create_primary();
  ASSERT_TRUE(front);
  ASSERT_TRUE(dd->present(*front, 320, 240));  // no provider: nothing drawn, no ImGui

  int llamadas = 0;
  platform::dialogs::set_provider(
      [&](std::vector<platform::dialogs::DialogView>& v) {
        ++llamadas;
        platform::dialogs::DialogView d;
        d.handle = 7;
        d.title = "Variables";
        d.x = 10;
        d.y = 10;
        d.width = 200;
        d.height = 150;
        using K = platform::dialogs::ControlKind;
        d.controls = {{1, K::button, "OK", 0, {}, -1},
                      {2, K::check, "Activa", 1, {}, -1},
                      {3, K::list, "", 0, {"uno", "dos"}, 1},
                      {4, K::combo, "", 0, {"a", "b"}, 0},
                      {5, K::text, "texto", 0, {}, -1},
                      {6, K::radio, "radio", 1, {}, -1}};
        v.push_back(d);
      },
      [](const platform::dialogs::Action&) {});
  // A plain green frame: the dialog's pixels are whatever is not green inside its rectangle.
  constexpr uint16_t kVerde = 0x07E0;
  for (uint32_t y = 0; y < 240; ++y)
    for (uint32_t x = 0; x < 320; ++x) std::memcpy(front->data() + y * front->pitch() + x * 2, &kVerde, 2);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(dd->present(*front, 320, 240));
  EXPECT_EQ(llamadas, 3);
  std::vector<uint16_t> pantalla;
  ASSERT_TRUE(dd->read_screen(320, 240, pantalla));
  const auto pixel = [&](int x, int y) { return pantalla[static_cast<size_t>(y) * 320 + x]; };
  EXPECT_NE(pixel(100, 100), kVerde) << "the dialog is drawn over the frame";
  EXPECT_NE(pixel(20, 14), kVerde) << "its title bar too";
  EXPECT_EQ(pixel(300, 220), kVerde) << "the frame shows beside it";
  EXPECT_EQ(pixel(5, 5), kVerde);
  platform::dialogs::set_provider({}, {});
  EXPECT_TRUE(platform::dialogs::collect().empty());
  ASSERT_TRUE(dd->present(*front, 320, 240));
  ASSERT_TRUE(dd->read_screen(320, 240, pantalla));
  EXPECT_EQ(pixel(100, 100), kVerde) << "without dialogs the frame is shown alone";
}

}  // namespace VELTA_UNICO
