#pragma once
// The message side of the one window: SDL's events translated into the Windows messages the main
// window's procedure expects, with Windows' numbers, the held state of keys and buttons, the
// pointer, the mouse capture, and event injection for headless runs.
//
// Everything here runs on the main thread. The held state and the pointer are kept from the
// events that the pump translates, injected ones included, so a test that injects a key press sees
// it held exactly as a player's would be.
#include <cstdint>
#include <functional>

namespace platform {

class Window;

namespace wm {
constexpr uint32_t SIZE = 0x0005, ACTIVATE = 0x0006, CLOSE = 0x0010, WININICHANGE = 0x001A;
constexpr uint32_t SETCURSOR = 0x0020, WINDOWPOSCHANGING = 0x0046, DISPLAYCHANGE = 0x007E;
constexpr uint32_t KEYDOWN = 0x0100, KEYUP = 0x0101, CHAR = 0x0102, SYSKEYDOWN = 0x0104;
constexpr uint32_t SYSKEYUP = 0x0105, SYSCHAR = 0x0106, SYSCOMMAND = 0x0112;
constexpr uint32_t MOUSEMOVE = 0x0200, LBUTTONDOWN = 0x0201, LBUTTONUP = 0x0202, LBUTTONDBLCLK = 0x0203;
constexpr uint32_t RBUTTONDOWN = 0x0204, RBUTTONUP = 0x0205, RBUTTONDBLCLK = 0x0206;
constexpr uint32_t MBUTTONDOWN = 0x0207, MBUTTONUP = 0x0208, MBUTTONDBLCLK = 0x0209;
constexpr uint32_t MOUSEWHEEL = 0x020A, CAPTURECHANGED = 0x0215;
// wParam values
constexpr uint32_t SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2;
constexpr uint32_t WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2;
constexpr uint32_t SC_CLOSE = 0xF060, SC_SCREENSAVE = 0xF140;
constexpr uint32_t SWP_NOMOVE = 0x0002;
constexpr int WHEEL_DELTA = 120;
}  // namespace wm

struct Message {
  uint32_t msg = 0;
  uint64_t wparam = 0;
  int64_t lparam = 0;
};

// What WM_WINDOWPOSCHANGING's lParam points to: the proposed position, which the procedure may change.
struct WindowPos {
  int x = 0, y = 0, cx = 0, cy = 0;
  uint32_t flags = 0;
};

// Packs/unpacks the 16-bit x and y of a pointer message (lParam), as Windows does.
constexpr int64_t make_point_lparam(int x, int y) {
  return static_cast<int64_t>((static_cast<uint32_t>(y & 0xFFFF) << 16) | static_cast<uint32_t>(x & 0xFFFF));
}

// The window procedure: called for every message of the window; returns the message's result.
using WindowProc = std::function<int64_t(const Message&)>;

// Installs (or, with an empty function, removes) the procedure of `window`.
void set_window_proc(Window& window, WindowProc proc);

// Drains the pending events of the window and delivers each translated message to its procedure.
// Returns how many messages were delivered.
int pump_messages(Window& window);

// What Windows does with a message that the procedure passes on: Alt+F4 becomes a close command,
// the close command a WM_CLOSE (both sent to the procedure at once). Returns 0.
int64_t def_window_proc(const Message& message);

// The high bit of GetKeyState: whether a key or a mouse button (VK_LBUTTON, VK_MBUTTON,
// VK_RBUTTON) is held. The generic VK_SHIFT, VK_CONTROL and VK_MENU answer for either side.
bool key_held(int virtual_key);

// Forgets every held key and button (a new window, a test's fresh start).
void reset_input_state();

// The pointer as the last events left it, in client coordinates (full-screen modes place the
// window at the screen's origin, so these are then also screen coordinates).
struct PointerSample {
  bool over_window = false;
  bool captured = false;
  int x = 0;
  int y = 0;
};
PointerSample sample_pointer();

// The window's screen position (for messages that carry screen coordinates).
void window_origin(const Window& window, int& x, int& y);

// Mouse capture: set_capture returns whether the window held it already. release_capture sends
// WM_CAPTURECHANGED to the procedure (at once, as Windows does) when the capture was held and
// returns true when it was.
bool set_capture(Window& window);
bool release_capture();
bool has_capture();

// SetCursor(NULL): no system pointer over the window (the program draws its own). The pointer
// entering the window sends WM_SETCURSOR, as Windows does.
void hide_system_pointer();

// Whether the window has the keyboard focus, as the last focus events said.
bool has_focus();

// Moves the pointer to a client position (SetCursorPos after ClientToScreen).
void warp_pointer(Window& window, int x, int y);

// The system's double-click time in milliseconds.
uint32_t double_click_time_ms();

// Relative mouse mode: the pointer is hidden and held; motion accumulates until read.
// Returns false when the video driver refuses the mode (the motion is then still read from the
// pointer's movements).
bool set_relative_mouse(bool on);
bool relative_mouse();
// This read's motion since the previous one; dz in wheel units of 120 per notch.
void read_relative_motion(int& dx, int& dy, int& dz);

// Event injection: posts to SDL's queue the events that a device would, for `window`.
namespace inject {
enum class WindowEvent { minimized, maximized, restored, focus_gained, focus_lost, close, enter, leave };
void key(Window& window, int virtual_key, bool down, bool repeat = false);
void text(Window& window, const char* utf8);
// button: 0 left, 1 middle, 2 right; client coordinates.
void button(Window& window, int button, bool down, int x, int y);
void motion(Window& window, int x, int y, int dx = 0, int dy = 0);
void wheel(Window& window, int notches);
void window_event(Window& window, WindowEvent kind);
}  // namespace inject

}  // namespace platform
