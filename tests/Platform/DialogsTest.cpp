// Dialogs drawn with Dear ImGui over the presented frame, under the dummy video driver.
#include "Platform/Dialogs.h"

#include <gtest/gtest.h>

#include "Platform/DisplayBackend.h"
#include "Platform/Window.h"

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
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(dd->present(*front, 320, 240));
  EXPECT_EQ(llamadas, 3);
  platform::dialogs::set_provider({}, {});
  EXPECT_TRUE(platform::dialogs::collect().empty());
  ASSERT_TRUE(dd->present(*front, 320, 240));
}
