// The program's own box on a real window of a private Xvfb display, where SDL's box is not tried:
// drawn over the last frame, answered by the keys, the mouse and the window's close.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Platform/DisplayBackend.h"
#include "Platform/Events.h"
#include "Platform/Keys.h"
#include "Platform/System.h"
#include "Platform/Window.h"
#include "Support/XvfbPrivado.h"

namespace VELTA_UNICO {

namespace {

namespace wm = platform::wm;

// Where SDL's box cannot be shown, the program asks in its own window: the box drawn over the
// last frame (the frame still shows beside it), answered by Enter (yes), Esc (no), a click on
// either button or the window's close (no, and the close stays for the game); a message box the
// same with its one button. Afterwards the frame is shown alone again.
// Runs in a child process on a private Xvfb (the case below starts it): the system libraries behind
// an X renderer keep a few blocks to the end of the process, which the leak checker is told to
// leave to them there.
TEST(CajaPropia, AsksOverTheLastFrameAndTakesKeysClicksAndTheClose) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (!driver || std::string(driver) != "x11" || !std::getenv("DISPLAY")) GTEST_SKIP() << "runs on an X display";
  auto window = platform::Window::create({"Vorstelan 2", 640, 480, false});
  ASSERT_NE(window, nullptr) << platform::Window::last_error();
  std::vector<uint32_t> got;
  platform::set_window_proc(*window, [&](const platform::Message& m) -> int64_t {
    got.push_back(m.msg);
    return platform::def_window_proc(m);
  });
  const auto Got = [&](uint32_t msg) { return std::find(got.begin(), got.end(), msg) != got.end(); };
  // SDL's software renderer keeps what it presented, so that the frame read back is the box's.
  setenv("SDL_RENDER_DRIVER", "software", 1);
  auto dd = platform::create_sdl_display_backend(*window);
  unsetenv("SDL_RENDER_DRIVER");
  ASSERT_TRUE(dd);
  auto front = dd->create_primary();
  ASSERT_TRUE(front);
  constexpr uint16_t kVerde = 0x07E0;
  constexpr uint16_t kBoton = (70 >> 3) << 11 | (96 >> 2) << 5 | (160 >> 3);  // the box's buttons
  for (uint32_t y = 0; y < 480; ++y)
    for (uint32_t x0 = 0; x0 < 640; ++x0) std::memcpy(front->data() + y * front->pitch() + x0 * 2, &kVerde, 2);
  ASSERT_TRUE(dd->present(*front, 640, 480));
  platform::use_system_boxes(false);

  // The buttons' rectangles in the presented frame, left to right (the row at the box's bottom).
  struct Rect {
    int x0 = 10000, y0 = 10000, x1 = -1, y1 = -1;
  };
  const auto botones = [&](std::vector<uint16_t>& px) {
    std::vector<Rect> r;
    for (int y = 0; y < 480; ++y)
      for (int x0 = 0; x0 < 640; ++x0) {
        if (px[size_t(y) * 640 + size_t(x0)] != kBoton) continue;
        Rect* b = nullptr;
        for (Rect& k : r)
          if (x0 >= k.x0 - 2 && x0 <= k.x1 + 2 && y <= k.y1 + 2) b = &k;
        if (!b) b = &r.emplace_back();
        b->x0 = std::min(b->x0, x0), b->x1 = std::max(b->x1, x0), b->y0 = std::min(b->y0, y), b->y1 = std::max(b->y1, y);
      }
    return r;
  };
  struct Caso {
    const char* szQue;
    std::function<void(const std::vector<Rect>&)> fnResponde;
    bool bSi;
  };
  // A click: pressed once both buttons show, released where it was pressed two frames later.
  int xClic = -1, yClic = -1;
  const auto clic = [&](const Rect& r) {
    xClic = (r.x0 + r.x1) / 2, yClic = (r.y0 + r.y1) / 2;
    platform::inject::motion(*window, xClic, yClic);
    platform::inject::button(*window, 0, true, xClic, yClic);
  };
  const Caso casos[] = {
      {"Enter", [&](const std::vector<Rect>&) { platform::inject::key(*window, platform::vk::RETURN, true); }, true},
      {"Esc", [&](const std::vector<Rect>&) { platform::inject::key(*window, platform::vk::ESCAPE, true); }, false},
      {"a click on Si", [&](const std::vector<Rect>& b) { clic(b.at(0)); }, true},
      {"a click on No", [&](const std::vector<Rect>& b) { clic(b.at(1)); }, false},
      {"the window's close",
       [&](const std::vector<Rect>&) { platform::inject::window_event(*window, platform::inject::WindowEvent::close); },
       false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    int frames = 0;
    std::vector<Rect> vistos;
    bool bCentro = false, bFondo = false;
    int respondido = 0;  // the frame of the answer
    platform::set_box_frame_hook([&] {
      ++frames;
      if (!respondido) {
        std::vector<uint16_t> px;
        ASSERT_TRUE(dd->read_screen(640, 480, px));
        vistos = botones(px);
        bCentro = px[size_t(240) * 640 + 320] != kVerde;
        bFondo = px[size_t(20) * 640 + 20] == kVerde;
        if (vistos.size() == 2) c.fnResponde(vistos), respondido = frames;
      }
      if (respondido && frames == respondido + 2 && xClic >= 0) platform::inject::button(*window, 0, false, xClic, yClic);
      if (frames == 200) platform::inject::key(*window, platform::vk::ESCAPE, true);
    });
    // The pointer away from the buttons (a hovered one is lit).
    platform::warp_pointer(*window, 5, 5);
    platform::inject::motion(*window, 5, 5);
    got.clear();
    xClic = yClic = -1;
    EXPECT_EQ(platform::ask_yes_no("Editor de misiones", "\xBFSeguro que quiere deshecharlos?"), c.bSi);
    EXPECT_EQ(vistos.size(), 2u) << "Si and No in the presented frame";
    if (vistos.size() == 2) {
      EXPECT_LT(vistos[0].x1, vistos[1].x0) << "Si on the left";
      EXPECT_EQ(vistos[0].y0, vistos[1].y0);
    }
    EXPECT_TRUE(bCentro) << "the box over the frame's middle";
    EXPECT_TRUE(bFondo) << "the frame beside it";
    EXPECT_LT(frames, 200);
    // (SDL ends a poll at the mark its last pump left: what the box gave back comes at the next.)
    for (int i = 0; i < 3; ++i) platform::pump_messages(*window);
    EXPECT_EQ(Got(wm::CLOSE), std::string(c.szQue) == "the window's close") << "only a close is kept for the game";
  }
  int frames = 0;
  platform::set_box_frame_hook([&] {
    if (++frames == 2) platform::inject::key(*window, platform::vk::RETURN, true);
  });
  platform::message_box("Editor de misiones", "No hay ninguna misi\xF3n en marcha");
  EXPECT_GE(frames, 2) << "the message waits for its answer";
  platform::set_box_frame_hook({});
  platform::use_system_boxes(true);
  ASSERT_TRUE(dd->present(*front, 640, 480));
  std::vector<uint16_t> px;
  ASSERT_TRUE(dd->read_screen(640, 480, px));
  EXPECT_EQ(px[size_t(240) * 640 + 320], kVerde) << "the box gone with its answer";
  platform::set_window_proc(*window, {});
  std::printf("[ the own box answered on a display ]\n");
}

TEST(CajaPropiaX, TheOwnBoxAnswersOnAVirtualXServer) {
  if (!test_support::XvfbPrivado::Disponible()) GTEST_SKIP() << "no Xvfb";
  int estado = 0;
  std::string salida;
  const std::string lineas = test_support::CorreEnXvfb("CajaPropia.*", estado, salida);
  ASSERT_FALSE(estado == -1 && salida.empty()) << "Xvfb gave no display";
  EXPECT_EQ(estado, 0) << lineas;
  EXPECT_NE(salida.find("[ the own box answered on a display ]"), std::string::npos) << lineas;
}

}  // namespace

}  // namespace VELTA_UNICO
