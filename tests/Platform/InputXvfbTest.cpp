// What needs an X server: the close button, the pointer leaving the window and the loss of the
// keyboard focus, on a real window of a private Xvfb display. Skipped where Xvfb is missing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Events.h"
#include "Platform/Window.h"
#include "Support/ScratchDir.h"

// Last: Xlib's macros (None, True...) would clash with the headers above.
#include <X11/Xlib.h>
#include <dlfcn.h>

namespace {

namespace wm = platform::wm;

// The few Xlib calls the test makes, loaded at run time so that nothing links X11.
struct Xlib {
  void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  template <class F>
  F get(const char* name) { return lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr; }
  decltype(&XOpenDisplay) OpenDisplay = get<decltype(&XOpenDisplay)>("XOpenDisplay");
  decltype(&XCloseDisplay) CloseDisplay = get<decltype(&XCloseDisplay)>("XCloseDisplay");
  decltype(&XInternAtom) InternAtom = get<decltype(&XInternAtom)>("XInternAtom");
  decltype(&XSendEvent) SendEvent = get<decltype(&XSendEvent)>("XSendEvent");
  decltype(&XSync) Sync = get<decltype(&XSync)>("XSync");
  decltype(&XWarpPointer) WarpPointer = get<decltype(&XWarpPointer)>("XWarpPointer");
  decltype(&XSetInputFocus) SetInputFocus = get<decltype(&XSetInputFocus)>("XSetInputFocus");
  decltype(&XQueryTree) QueryTree = get<decltype(&XQueryTree)>("XQueryTree");
  decltype(&XFetchName) FetchName = get<decltype(&XFetchName)>("XFetchName");
  decltype(&XFree) Free = get<decltype(&XFree)>("XFree");
  bool ok() const { return OpenDisplay && SendEvent && WarpPointer && SetInputFocus && QueryTree && FetchName; }
};

class XvfbWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists("/usr/bin/Xvfb") || !x.ok()) GTEST_SKIP() << "no Xvfb or libX11";
    // Xvfb picks a free display itself and writes its number once it accepts connections, so
    // that tests running side by side never race for one.
    const std::string numero = (scratch / "display").string();
    const std::string cmd = "Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>'" + numero +
                            "' >/dev/null 2>&1 & echo $!";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(std::fscanf(p, "%d", &xvfb_pid), 1);
    pclose(p);
    for (int i = 0; i < 100 && display.empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      const std::string texto = scratch.read("display");
      if (!texto.empty() && texto.back() == '\n') display = ":" + texto.substr(0, texto.size() - 1);
    }
    ASSERT_FALSE(display.empty()) << "Xvfb gave no display";
    for (int i = 0; i < 100 && !dpy; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      dpy = x.OpenDisplay(display.c_str());
    }
    ASSERT_NE(dpy, nullptr) << "Xvfb did not start";
    saved_driver = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    saved_display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("DISPLAY", display.c_str(), 1);
    window = platform::Window::create({"Vorstelan 2", 640, 480, false});
    ASSERT_NE(window, nullptr) << platform::Window::last_error();
    ASSERT_FALSE(window->headless());
    platform::set_window_proc(*window, [this](const platform::Message& m) -> int64_t {
      got.push_back(m);
      return platform::def_window_proc(m);
    });
    xid = FindWindow();
    ASSERT_NE(xid, 0u) << "window not found on the X display";
    Pump(300);
    platform::reset_input_state();
    got.clear();
  }
  void TearDown() override {
    if (window) platform::set_window_proc(*window, {});
    window.reset();
    if (dpy) x.CloseDisplay(dpy);
    if (xvfb_pid > 0) std::system(("kill " + std::to_string(xvfb_pid)).c_str());
    if (!display.empty()) {
      setenv("SDL_VIDEODRIVER", saved_driver.c_str(), 1);
      if (saved_display.empty()) unsetenv("DISPLAY");
      else setenv("DISPLAY", saved_display.c_str(), 1);
    }
  }
  unsigned long FindWindow() {
    for (int intento = 0; intento < 40; ++intento) {
      ::Window root_ret, parent, *children = nullptr;
      unsigned int n = 0;
      x.QueryTree(dpy, DefaultRootWindow(dpy), &root_ret, &parent, &children, &n);
      unsigned long found = 0;
      for (unsigned int i = 0; i < n && !found; ++i) {
        char* name = nullptr;
        if (x.FetchName(dpy, children[i], &name) && name) {
          if (std::strcmp(name, "Vorstelan 2") == 0) found = children[i];
          x.Free(name);
        }
      }
      if (children) x.Free(children);
      if (found) return found;
      platform::pump_messages(*window);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
  }
  // Pumps until `until` holds or `ms` pass.
  template <class F>
  bool PumpUntil(F until, int ms = 3000) {
    for (int t = 0; t < ms; t += 20) {
      platform::pump_messages(*window);
      if (until()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  void Pump(int ms) {
    PumpUntil([] { return false; }, ms);
  }
  bool Got(uint32_t msg, uint64_t wparam = ~0ull) const {
    for (const auto& m : got)
      if (m.msg == msg && (wparam == ~0ull || m.wparam == wparam)) return true;
    return false;
  }

  test_support::ScratchDir scratch;
  Xlib x;
  std::string display, saved_driver, saved_display;
  int xvfb_pid = 0;
  Display* dpy = nullptr;
  unsigned long xid = 0;
  std::unique_ptr<platform::Window> window;
  std::vector<platform::Message> got;
};

TEST_F(XvfbWindow, TheCloseButtonSendsClose) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = xid;
  e.xclient.message_type = x.InternAtom(dpy, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(x.InternAtom(dpy, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  x.SendEvent(dpy, xid, False, NoEventMask, &e);
  x.Sync(dpy, False);
  EXPECT_TRUE(PumpUntil([&] { return Got(wm::CLOSE); }));
}

TEST_F(XvfbWindow, ThePointerLeavingTheWindowIsSeen) {
  x.WarpPointer(dpy, None, DefaultRootWindow(dpy), 0, 0, 0, 0, 1000, 760);
  x.Sync(dpy, False);
  Pump(200);
  x.WarpPointer(dpy, None, xid, 0, 0, 0, 0, 100, 120);
  x.Sync(dpy, False);
  ASSERT_TRUE(PumpUntil([] { return platform::sample_pointer().over_window; })) << "the pointer never entered";
  EXPECT_TRUE(PumpUntil([] { return platform::sample_pointer().x == 100 && platform::sample_pointer().y == 120; }));
  EXPECT_TRUE(Got(wm::SETCURSOR)) << "entering the window hides the system pointer";
  x.WarpPointer(dpy, None, DefaultRootWindow(dpy), 0, 0, 0, 0, 1000, 760);
  x.Sync(dpy, False);
  EXPECT_TRUE(PumpUntil([] { return !platform::sample_pointer().over_window; }));
}

TEST_F(XvfbWindow, LosingTheFocusTakesTheCapture) {
  x.SetInputFocus(dpy, xid, RevertToNone, CurrentTime);
  x.Sync(dpy, False);
  ASSERT_TRUE(PumpUntil([&] { return platform::has_focus(); })) << "focus never came";
  platform::set_capture(*window);
  got.clear();
  x.SetInputFocus(dpy, DefaultRootWindow(dpy), RevertToNone, CurrentTime);
  x.Sync(dpy, False);
  ASSERT_TRUE(PumpUntil([&] { return Got(wm::ACTIVATE, wm::WA_INACTIVE); }));
  EXPECT_TRUE(Got(wm::CAPTURECHANGED));
  EXPECT_FALSE(platform::has_capture());
  EXPECT_FALSE(platform::has_focus());
}

}  // namespace
