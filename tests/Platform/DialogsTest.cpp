// Dialogs drawn with Dear ImGui over the presented frame, under the dummy video driver.
#include "Platform/Dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <utility>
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

namespace {

// A window, its display and a green frame of its size, presented through the event pump as the
// program's loop does; the window procedure counts the mouse messages that reach it.
struct Banco {
  explicit Banco(int w, int h) : ancho(w), alto(h) {
    window = platform::Window::create(platform::WindowDesc{"banco", w, h, false});
    if (!window) return;
    dd = platform::create_sdl_display_backend(*window);
    if (dd) front = dd->create_primary();
    if (!front) return;
    constexpr uint16_t kVerde = 0x07E0;
    for (uint32_t y = 0; y < uint32_t(h); ++y)
      for (uint32_t x = 0; x < uint32_t(w); ++x) std::memcpy(front->data() + y * front->pitch() + x * 2, &kVerde, 2);
    platform::set_window_proc(*window, [this](const platform::Message& m) -> int64_t {
      if (m.msg >= platform::wm::MOUSEMOVE && m.msg <= platform::wm::MBUTTONDBLCLK) raton.push_back(m.msg);
      return 0;
    });
  }
  ~Banco() {
    platform::dialogs::set_provider({}, {});
    if (window) platform::set_window_proc(*window, {});
  }
  bool listo() const { return window && dd && front; }
  void frame() {
    platform::pump_messages(*window);
    ASSERT_TRUE(dd->present(*front, uint32_t(ancho), uint32_t(alto)));
  }
  void clic(int x, int y) {
    platform::inject::motion(*window, x, y);
    frame();
    platform::inject::button(*window, 0, true, x, y);
    frame();
    platform::inject::button(*window, 0, false, x, y);
    frame();
    frame();
  }
  // The mouse messages the window procedure had since the last call.
  std::vector<uint32_t> recibidos() { return std::exchange(raton, {}); }

  int ancho, alto;
  std::unique_ptr<platform::Window> window;
  std::unique_ptr<platform::DisplayBackend> dd;
  std::shared_ptr<platform::DisplaySurface> front;
  std::vector<uint32_t> raton;
};

platform::dialogs::DialogView Dialogo(uintptr_t handle, int32_t x, int32_t y) {
  platform::dialogs::DialogView d;
  d.handle = handle;
  d.title = "Desarrollo";
  d.x = x, d.y = y, d.width = 200, d.height = 120;
  d.controls = {{1, platform::dialogs::ControlKind::button, "OK", 0, {}, -1}};
  d.controls[0].x = 10, d.controls[0].y = 10, d.controls[0].width = 60, d.controls[0].height = 20;
  return d;
}

bool Tiene(const std::vector<uint32_t>& v, uint32_t m) { return std::find(v.begin(), v.end(), m) != v.end(); }

}  // namespace

// The dialogs take the mouse only while one is shown: once the last one is closed by a click on
// its close box, the pointer's motion and clicks on the frame reach the game again; with a second
// dialog left, a click beside it does too, and a click on it does not.
TEST(Dialogs, ClosingTheLastDialogByItsCloseBoxGivesTheMouseBackToTheGame) {
  for (const bool bOtro : {false, true}) {
    SCOPED_TRACE(bOtro ? "a second dialog stays" : "the last dialog closes");
    Banco b(480, 360);
    ASSERT_TRUE(b.listo()) << platform::Window::last_error();
    std::set<uintptr_t> abiertos = {31};
    if (bOtro) abiertos.insert(32);
    platform::dialogs::set_provider(
        [&](std::vector<platform::dialogs::DialogView>& v) {
          if (abiertos.count(31)) v.push_back(Dialogo(31, 20, 20));
          if (abiertos.count(32)) v.push_back(Dialogo(32, 260, 200));
        },
        [&](const platform::dialogs::Action& a) {
          if (a.kind == platform::dialogs::ActionKind::close) abiertos.erase(a.handle);
        });
    b.frame();
    b.frame();
    // The close box stands at the title bar's right end: the dialog is 200 wide at x 20.
    b.clic(209, 26);
    ASSERT_EQ(abiertos.count(31), 0u) << "the close box closed the dialog";
    EXPECT_FALSE(Tiene(b.recibidos(), platform::wm::LBUTTONDOWN)) << "the close box's click was the dialog's";
    b.frame();
    b.clic(100, 300);
    const std::vector<uint32_t> fuera = b.recibidos();
    EXPECT_EQ(platform::sample_pointer().x, 100) << "the pointer's motion over the frame reaches the game";
    EXPECT_EQ(platform::sample_pointer().y, 300);
    EXPECT_TRUE(Tiene(fuera, platform::wm::LBUTTONDOWN)) << "so does the click";
    EXPECT_TRUE(Tiene(fuera, platform::wm::LBUTTONUP));
    if (bOtro) {
      b.clic(300, 260);
      EXPECT_FALSE(Tiene(b.recibidos(), platform::wm::LBUTTONDOWN)) << "a click on the dialog left stays its own";
      b.clic(200, 300);
      EXPECT_TRUE(Tiene(b.recibidos(), platform::wm::LBUTTONDOWN)) << "a click beside it reaches the game";
    }
  }
}

// A dialog taller than the window can hold on its desktop (the dummy display is 1024 x 768) is
// drawn to the window's bottom and scrolls: its last row is cut until the wheel scrolls it into
// view, whole, and a click then reaches its button there. A dialog that fits is drawn whole with
// its title bar and bottom strip, the window grown to hold them.
TEST(Dialogs, ADialogTallerThanTheDesktopScrollsToItsLastRowWhichIsThenWhole) {
  Banco b(640, 480);
  ASSERT_TRUE(b.listo()) << platform::Window::last_error();
  constexpr int32_t kAltoDialogo = 900, kFilaY = 860;
  int pulsado = 0;
  platform::dialogs::set_provider(
      [&](std::vector<platform::dialogs::DialogView>& v) {
        platform::dialogs::DialogView d;
        d.handle = 41;
        d.title = "Editor de misiones";
        d.x = 300, d.y = 0, d.width = 300, d.height = kAltoDialogo;
        platform::dialogs::ControlView fila(7, platform::dialogs::ControlKind::button, "Guardar");
        fila.x = 8, fila.y = kFilaY, fila.width = 120, fila.height = 30;
        d.controls = {fila};
        v.push_back(d);
      },
      [&](const platform::dialogs::Action& a) {
        if (a.kind == platform::dialogs::ActionKind::command && a.control == 7) ++pulsado;
      });
  b.frame();
  b.frame();
  EXPECT_EQ(b.window->client_height(), 768) << "as tall as the desktop, no taller";
  b.clic(360, 700);
  EXPECT_EQ(pulsado, 0);
  // Wheel notches over the dialog until it stops scrolling.
  platform::inject::motion(*b.window, 450, 400);
  b.frame();
  for (int i = 0; i < 40; ++i) {
    platform::inject::wheel(*b.window, -1);
    b.frame();
  }
  b.frame();
  std::vector<uint16_t> pantalla;
  ASSERT_TRUE(b.dd->read_screen(640, 768, pantalla));
  // The button's face is one colour across its middle, not the dialog's beside it: its row lies
  // whole above the window's bottom once scrolled to the end.
  int yBoton = -1;
  for (int y = 600; y < 768 && yBoton < 0; ++y) {
    const uint16_t c = pantalla[size_t(y) * 640 + 368];
    bool fila = c != pantalla[size_t(y) * 640 + 560];
    for (int x = 310; x < 420 && fila; ++x) fila = pantalla[size_t(y) * 640 + x] == c;
    if (fila) yBoton = y;
  }
  ASSERT_GE(yBoton, 0) << "the last row shows after scrolling";
  EXPECT_LE(yBoton + 30, 768) << "and whole";
  b.clic(368, yBoton + 10);
  EXPECT_EQ(pulsado, 1) << "its button takes a click there";

  // A dialog that fits: the window grows by the dialog's title and bottom strip.
  platform::dialogs::set_provider(
      [&](std::vector<platform::dialogs::DialogView>& v) {
        platform::dialogs::DialogView d = Dialogo(42, 300, 0);
        d.height = 470;
        v.push_back(d);
      },
      [](const platform::dialogs::Action&) {});
  std::vector<platform::dialogs::DialogView> vistas = platform::dialogs::collect();
  int32_t w = 0, h = 0;
  platform::dialogs::needed_size(vistas, 640, 480, w, h);
  EXPECT_GT(h, 470 + 19) << "its title bar (13-pixel font and padding) and its bottom strip";
  b.frame();
  b.frame();
  EXPECT_EQ(b.window->client_height(), h);
}

}  // namespace VELTA_UNICO
