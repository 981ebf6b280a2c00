// What needs an X server: the close button, the pointer leaving the window and the loss of the
// keyboard focus, on a real window of a private Xvfb display. Skipped where Xvfb is missing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Events.h"
#include "Platform/Window.h"
#include "WaitUntil.h"
#include "Support/XvfbPrivado.h"

// Last: Xlib's macros (None, True...) would clash with the headers above.
#include <X11/Xlib.h>
#include <dlfcn.h>

namespace VELTA_UNICO {

namespace {

namespace wm = platform::wm;

// The few Xlib calls the test makes, loaded at run time so that nothing links X11.
struct Xlib {
  // Must stay the first field: fields are initialised in declaration order, and each lookup below
  // uses this handle. If the library is not there, each pointer ends up null and ok() is false.
  void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  // The X function names appear only inside decltype, which is never evaluated, so they supply a
  // type and leave no symbol to link.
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
  decltype(&XGetWindowAttributes) GetWindowAttributes = get<decltype(&XGetWindowAttributes)>("XGetWindowAttributes");
  bool ok() const {
    return OpenDisplay && SendEvent && WarpPointer && SetInputFocus && QueryTree && FetchName && GetWindowAttributes;
  }
};

class XvfbWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip leaves SetUp here and the test body does not run, but TearDown still does, with
    // window and connection null.
    if (!test_support::XvfbPrivado::Disponible() || !x.ok()) GTEST_SKIP() << "no Xvfb or libX11";
    ASSERT_TRUE(xvfb.Arranca()) << "Xvfb gave no display";
    // The server may not accept connections yet, so opening is retried every 50 ms; the last
    // result stays in dpy for the check below.
    test_wait::until([&] { return (dpy = x.OpenDisplay(xvfb.display().c_str())) != nullptr; }, test_wait::kDeadline,
                     std::chrono::milliseconds(50));
    ASSERT_NE(dpy, nullptr) << "Xvfb did not start";
    window = platform::Window::create({"Vorstelan 2", 640, 480, false});
    ASSERT_NE(window, nullptr) << platform::Window::last_error();
    // Without a real X window the search by title below would have nothing to find.
    ASSERT_FALSE(window->headless());
    platform::set_window_proc(*window, [this](const platform::Message& m) -> int64_t {
      got.push_back(m);
      return platform::def_window_proc(m);
    });
    xid = FindWindow();
    ASSERT_NE(xid, 0u) << "window not found on the X display";
    // Setting the focus on a window that is not viewable is an X error, so the tests start only
    // once it is mapped.
    ASSERT_TRUE(PumpUntil([&] { return Viewable(); })) << "the window was never mapped";
    // What mapping the window queued is delivered before the test starts from a clean state.
    x.Sync(dpy, False);
    platform::pump_messages(*window);
    platform::reset_input_state();
    got.clear();
  }
  // The procedure is detached first because it points at this fixture. The window and the
  // connection go next, while the private server object still exists.
  void TearDown() override {
    if (window) platform::set_window_proc(*window, {});
    window.reset();
    if (dpy) x.CloseDisplay(dpy);
  }
  unsigned long FindWindow() {
    unsigned long found = 0;
    // Messages are pumped between attempts, so the window can finish its own set-up while it is
    // being looked for.
    PumpUntil([&] { return (found = FindWindowOnce()) != 0; });
    return found;
  }
  // The top-level window with the test's title, 0 while there is none.
  unsigned long FindWindowOnce() {
    ::Window root_ret, parent, *children = nullptr;
    // Stays 0 if the query fails, so the loop below is skipped. Only direct children of the root
    // are listed: a window placed inside a window manager's frame would not be found.
    unsigned int n = 0;
    x.QueryTree(dpy, DefaultRootWindow(dpy), &root_ret, &parent, &children, &n);
    unsigned long found = 0;
    for (unsigned int i = 0; i < n && !found; ++i) {
      char* name = nullptr;
      // Xlib allocates both the name and the list of children, and the caller has to release each
      // with XFree.
      if (x.FetchName(dpy, children[i], &name) && name) {
        if (std::strcmp(name, "Vorstelan 2") == 0) found = children[i];
        x.Free(name);
      }
    }
    if (children) x.Free(children);
    return found;
  }
  bool Viewable() {
    XWindowAttributes a{};
    // The call returns 0 on failure, which counts as not viewable yet. IsViewable also requires
    // every ancestor to be mapped.
    return x.GetWindowAttributes(dpy, xid, &a) && a.map_state == IsViewable;
  }
  // Pumps the window's messages until `until` holds or the generous deadline passes.
  template <class F>
  bool PumpUntil(F until) {
    // Pumping comes before each check, so the condition sees the state after the latest events.
    return test_wait::until([&] {
      platform::pump_messages(*window);
      return until();
    });
  }
  // All bits set in wparam stands for any value. The search covers everything since the record was
  // last cleared, so an old message can satisfy it.
  bool Got(uint32_t msg, uint64_t wparam = ~0ull) const {
    for (const auto& m : got)
      if (m.msg == msg && (wparam == ~0ull || m.wparam == wparam)) return true;
    return false;
  }

  // Declared first, so it is destroyed after the other fields.
  test_support::XvfbPrivado xvfb;
  Xlib x;
  Display* dpy = nullptr;
  unsigned long xid = 0;
  std::unique_ptr<platform::Window> window;
  std::vector<platform::Message> got;
};

TEST_F(XvfbWindow, TheCloseButtonSendsClose) {
  // Builds the message a window manager sends when the close button is pressed: the protocol atom
  // as type, and the delete request in the first of the 32-bit items, which Xlib passes as longs.
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = xid;
  e.xclient.message_type = x.InternAtom(dpy, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(x.InternAtom(dpy, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window,
  // whatever events it selected.
  x.SendEvent(dpy, xid, False, NoEventMask, &e);
  // Sends what Xlib has buffered and waits until the server has handled it; otherwise the request
  // could sit in this connection while the test waits.
  x.Sync(dpy, False);
  EXPECT_TRUE(PumpUntil([&] { return Got(wm::CLOSE); }));
}

TEST_F(XvfbWindow, ThePointerLeavingTheWindowIsSeen) {
  // The pointer is first taken outside, so the later move is a true entry wherever it started.
  // With the root as destination the coordinates are those of the screen.
  x.WarpPointer(dpy, None, DefaultRootWindow(dpy), 0, 0, 0, 0, 1000, 760);
  x.Sync(dpy, False);
  ASSERT_TRUE(PumpUntil([] { return !platform::sample_pointer().over_window; }));
  // Here the destination is the window itself, so the coordinates count from its corner and must
  // come back unchanged as (100, 120).
  x.WarpPointer(dpy, None, xid, 0, 0, 0, 0, 100, 120);
  x.Sync(dpy, False);
  ASSERT_TRUE(PumpUntil([] { return platform::sample_pointer().over_window; })) << "the pointer never entered";
  // The position gets a wait of its own, as the entry may be seen before the coordinates are.
  EXPECT_TRUE(PumpUntil([] { return platform::sample_pointer().x == 100 && platform::sample_pointer().y == 120; }));
  EXPECT_TRUE(Got(wm::SETCURSOR)) << "entering the window hides the system pointer";
  x.WarpPointer(dpy, None, DefaultRootWindow(dpy), 0, 0, 0, 0, 1000, 760);
  x.Sync(dpy, False);
  EXPECT_TRUE(PumpUntil([] { return !platform::sample_pointer().over_window; }));
}

TEST_F(XvfbWindow, LosingTheFocusTakesTheCapture) {
  // The test assigns the focus itself and waits until it is reported, since a loss can only be
  // seen after a gain.
  x.SetInputFocus(dpy, xid, RevertToNone, CurrentTime);
  x.Sync(dpy, False);
  ASSERT_TRUE(PumpUntil([&] { return platform::has_focus(); })) << "focus never came";
  platform::set_capture(*window);
  // Drops the messages of gaining the focus, so those found below belong to the loss.
  got.clear();
  x.SetInputFocus(dpy, DefaultRootWindow(dpy), RevertToNone, CurrentTime);
  x.Sync(dpy, False);
  ASSERT_TRUE(PumpUntil([&] { return Got(wm::ACTIVATE, wm::WA_INACTIVE); }));
  // Needs no wait of its own: the capture change is sent ahead of the inactive message already
  // awaited.
  EXPECT_TRUE(Got(wm::CAPTURECHANGED));
  EXPECT_FALSE(platform::has_capture());
  EXPECT_FALSE(platform::has_focus());
}

}  // namespace

}  // namespace VELTA_UNICO
