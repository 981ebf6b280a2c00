// Dialogs drawn with Dear ImGui over the presented frame, under the dummy video driver.
#include "Platform/Dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Platform/DisplayBackend.h"
#include "Platform/Events.h"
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

// A dialog placed right of the frame widens the window: the frame keeps its size at the top left,
// the dialog is drawn beside it; every control kind is drawn; without dialogs the window shrinks
// back.
TEST(Dialogs, ADialogBesideTheFrameWidensTheWindowAndTheFrameKeepsItsCorner) {
  auto window = platform::Window::create(platform::WindowDesc{"lado", 160, 120, false});
  ASSERT_TRUE(window) << platform::Window::last_error();
  auto dd = platform::create_sdl_display_backend(*window);
  ASSERT_TRUE(dd);
  auto front = dd->create_primary();
  ASSERT_TRUE(front);
  constexpr uint16_t kVerde = 0x07E0;
  for (uint32_t y = 0; y < 120; ++y)
    for (uint32_t x = 0; x < 160; ++x) std::memcpy(front->data() + y * front->pitch() + x * 2, &kVerde, 2);
  using K = platform::dialogs::ControlKind;
  platform::dialogs::set_provider(
      [&](std::vector<platform::dialogs::DialogView>& v) {
        platform::dialogs::DialogView d;
        d.handle = 9;
        d.title = "Editor de misiones";
        d.x = 160;
        d.width = 200;
        d.height = 150;
        const K kinds[] = {K::text, K::button, K::check, K::radio, K::list, K::combo,
                           K::edit, K::trackbar, K::tab, K::group, K::swatch};
        int32_t y = 2;
        for (K k : kinds) {
          platform::dialogs::ControlView c(int32_t(y), k, "Misi\xF3n", 0, {"uno", "dos"}, 0);
          c.x = 4, c.y = y, c.width = 90, c.height = 12;
          y += 13;
          d.controls.push_back(c);
        }
        d.controls[1].icon = platform::dialogs::Icon::ok;
        d.controls[2].push_like = true;
        d.controls[4].multi = true;
        d.controls[4].marked = {1, 0};
        v.push_back(d);
      },
      [](const platform::dialogs::Action&) {});
  std::vector<platform::dialogs::DialogView> vistas = platform::dialogs::collect();
  int32_t w = 0, h = 0;
  platform::dialogs::needed_size(vistas, 160, 120, w, h);
  EXPECT_EQ(w, 360);
  EXPECT_GE(h, 150);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(dd->present(*front, 160, 120));
  EXPECT_EQ(window->client_width(), 360);
  std::vector<uint16_t> pantalla;
  ASSERT_TRUE(dd->read_screen(360, uint32_t(h), pantalla));
  const auto pixel = [&](int x, int y) { return pantalla[static_cast<size_t>(y) * 360 + x]; };
  EXPECT_EQ(pixel(80, 60), kVerde) << "the frame at its own size";
  EXPECT_EQ(pixel(159, 119), kVerde);
  EXPECT_NE(pixel(250, 80), kVerde) << "the dialog beside it";
  platform::dialogs::set_provider({}, {});
  ASSERT_TRUE(dd->present(*front, 160, 120));
  EXPECT_EQ(window->client_width(), 160) << "back to the frame's size";
}

// A resizable dialog is drawn no smaller than its minimum and says so by a size action; at a size
// the model already holds, or when it is not resizable, no size action comes.
TEST(Dialogs, AResizableDialogIsHeldAtItsMinimumAndReportsTheSizeItTook) {
  auto window = platform::Window::create(platform::WindowDesc{"tamano", 480, 360, false});
  ASSERT_TRUE(window) << platform::Window::last_error();
  auto dd = platform::create_sdl_display_backend(*window);
  ASSERT_TRUE(dd);
  auto front = dd->create_primary();
  ASSERT_TRUE(front);
  struct Caso {
    bool resizable;
    int32_t width, height, min_width, min_height;
    bool reported;
  };
  const Caso casos[] = {{true, 100, 80, 200, 150, true}, {true, 220, 160, 200, 150, false}, {false, 100, 80, 200, 150, false}};
  for (const Caso& k : casos) {
    std::vector<platform::dialogs::Action> acciones;
    platform::dialogs::set_provider(
        [&](std::vector<platform::dialogs::DialogView>& v) {
          platform::dialogs::DialogView d;
          d.handle = 11;
          d.title = "Debug Info";
          d.x = 20, d.y = 20, d.width = k.width, d.height = k.height;
          d.resizable = k.resizable;
          d.min_width = k.min_width, d.min_height = k.min_height;
          v.push_back(d);
        },
        [&](const platform::dialogs::Action& a) {
          if (a.kind == platform::dialogs::ActionKind::size) acciones.push_back(a);
        });
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(dd->present(*front, 480, 360));
    if (!k.reported) {
      EXPECT_TRUE(acciones.empty()) << k.width << "x" << k.height;
    } else {
      ASSERT_FALSE(acciones.empty()) << k.width << "x" << k.height;
      EXPECT_EQ(acciones.back().handle, 11u);
      EXPECT_EQ(acciones.back().width, k.min_width);
      EXPECT_EQ(acciones.back().height, k.min_height);
    }
    platform::dialogs::set_provider({}, {});
  }
}

// A drag fed through the event pump takes: the title bar moves the dialog (the model's place is
// kept, the dialog is drawn where it was left), the corner grip resizes it. The pointer and the
// held button come only from the events, as they must where SDL's polled mouse state goes stale.
TEST(Dialogs, ADragThroughTheEventsMovesADialogByItsTitleAndSizesItByItsCorner) {
  auto window = platform::Window::create(platform::WindowDesc{"arrastre", 480, 360, false});
  ASSERT_TRUE(window) << platform::Window::last_error();
  auto dd = platform::create_sdl_display_backend(*window);
  ASSERT_TRUE(dd);
  auto front = dd->create_primary();
  ASSERT_TRUE(front);
  constexpr uint16_t kVerde = 0x07E0;
  for (uint32_t y = 0; y < 360; ++y)
    for (uint32_t x = 0; x < 480; ++x) std::memcpy(front->data() + y * front->pitch() + x * 2, &kVerde, 2);
  std::vector<platform::dialogs::Action> tamanos;
  platform::dialogs::set_provider(
      [&](std::vector<platform::dialogs::DialogView>& v) {
        platform::dialogs::DialogView d;
        d.handle = 21;
        d.title = "INTENDENCIA";
        d.x = 20, d.y = 20, d.width = 200, d.height = 150;
        d.resizable = true;
        d.min_width = 100, d.min_height = 80;
        v.push_back(d);
      },
      [&](const platform::dialogs::Action& a) {
        if (a.kind == platform::dialogs::ActionKind::size) tamanos.push_back(a);
      });
  const auto frame = [&] {
    platform::pump_messages(*window);
    ASSERT_TRUE(dd->present(*front, 480, 360));
  };
  // Several frames with the button held, the pointer moving in steps, as a hand drags.
  const auto drag = [&](int x0, int y0, int x1, int y1) {
    platform::inject::motion(*window, x0, y0);
    frame();
    platform::inject::button(*window, 0, true, x0, y0);
    frame();
    for (int i = 1; i <= 5; ++i) {
      platform::inject::motion(*window, x0 + (x1 - x0) * i / 5, y0 + (y1 - y0) * i / 5);
      frame();
    }
    platform::inject::button(*window, 0, false, x1, y1);
    frame();
    frame();
  };
  frame();
  frame();
  std::vector<uint16_t> pantalla;
  const auto pixel = [&](int x, int y) { return pantalla[static_cast<size_t>(y) * 480 + x]; };
  ASSERT_TRUE(dd->read_screen(480, 360, pantalla));
  ASSERT_EQ(pixel(300, 120), kVerde) << "the frame beside the dialog before the drag";

  drag(60, 28, 160, 68);  // by the title, 100 right and 40 down
  ASSERT_TRUE(dd->read_screen(480, 360, pantalla));
  EXPECT_NE(pixel(300, 120), kVerde) << "the dialog was moved over that spot";
  EXPECT_EQ(pixel(40, 120), kVerde) << "and left its old place";
  EXPECT_TRUE(tamanos.empty()) << "moving is not sizing";

  // Its bottom-right corner is now at about (320, 230): the grip sits just inside it.
  drag(316, 225, 376, 265);
  ASSERT_FALSE(tamanos.empty()) << "the corner grip resized it";
  EXPECT_GE(tamanos.back().width, 250);
  EXPECT_GE(tamanos.back().height, 180);
  platform::dialogs::set_provider({}, {});
}

}  // namespace VELTA_UNICO
