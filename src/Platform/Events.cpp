/*
 * Drains SDL's event queue and turns the events into Windows-style messages for a single installed
 * procedure. pump_messages hands each event to a translator, which updates the shared input state
 * first and then calls the procedure directly, so a procedure that asks key_held or sample_pointer
 * sees the event it is being told about. Pointer motion changes that state without sending a
 * message. The inject functions only queue SDL events, so their effect shows at the next
 * pump_messages.
 */
#include "Platform/Events.h"

#include <array>
#include <cstring>

#include "Platform/Cp1252.h"
#include "Platform/Keys.h"
#include "Platform/detail/DialogsSdl.h"
#include "Platform/detail/SdlWindow.h"

namespace platform {
namespace {

// One window per program: its procedure and everything the events left behind.
struct InputState {
  // Not owned, and set only while a procedure is installed; on_wheel uses it to find the window's
  // screen position.
  Window* window = nullptr;
  WindowProc proc;
  // Indexed by virtual-key code. on_key stores Shift, Ctrl and Alt under their left or right code,
  // so ask for the generic ones through key_held.
  std::array<bool, 256> held{};
  bool over_window = false;
  bool captured = false;
  bool focused = false;
  // Client coordinates, frozen while relative mode is on, apart from warp_pointer.
  int x = 0, y = 0;
  bool relative = false;
  // Motion gathered in relative mode since the last read; dz counts 120 per wheel notch.
  int dx = 0, dy = 0, dz = 0;
  // Carries the repeat bit of the last key press over to the text event that follows it.
  bool last_key_repeat = false;
};

InputState& state() {
  static InputState s;
  return s;
}

// Calls the procedure synchronously. Without one the message is dropped and the result is 0, but
// the translators have updated the state all the same.
int64_t deliver(uint32_t msg, uint64_t wparam, int64_t lparam) {
  InputState& s = state();
  if (!s.proc) return 0;
  return s.proc(Message{msg, wparam, lparam});
}

bool held(int vk) { return vk > 0 && vk < 256 && state().held[static_cast<size_t>(vk)]; }

// Reads the held state, so callers must record a button change before calling: a left press with
// Shift down then gives 0x05, and the matching release 0x04.
uint64_t mouse_key_flags() {
  // MK_LBUTTON 1, MK_RBUTTON 2, MK_SHIFT 4, MK_CONTROL 8, MK_MBUTTON 0x10
  uint64_t f = 0;
  if (held(vk::LBUTTON)) f |= 0x01;
  if (held(vk::RBUTTON)) f |= 0x02;
  if (key_held(vk::SHIFT)) f |= 0x04;
  if (key_held(vk::CONTROL)) f |= 0x08;
  if (held(vk::MBUTTON)) f |= 0x10;
  return f;
}

// Characters that TranslateMessage makes from keys rather than from text.
int char_from_key(int vk) {
  switch (vk) {
    case vk::BACK: case vk::TAB: case vk::RETURN: case vk::ESCAPE: return vk;
    default: break;
  }
  // Ctrl+C is KEY_A + 2 and gives 3. Ctrl with Alt gives nothing, since Windows treats AltGr as
  // that pair and it types text.
  if (vk >= vk::KEY_A && vk <= vk::KEY_A + 25 && key_held(vk::CONTROL) && !key_held(vk::MENU))
    return vk - vk::KEY_A + 1;  // Ctrl+A..Z give the control characters
  return 0;
}

void on_key(const SDL_KeyboardEvent& e) {
  InputState& s = state();
  const int specific = virtual_key_from_sdl(e.keysym.scancode, e.keysym.sym, current_keyboard_layout());
  if (specific == 0) return;
  const int generic = generic_virtual_key(specific);
  const bool down = e.state == SDL_PRESSED;
  // Must be read before the held state is overwritten below, or each first press would look like a
  // repeat. A release always reports the key as previously down.
  const bool previous = down ? (held(specific) || e.repeat != 0) : true;
  if (specific > 0 && specific < 256) s.held[static_cast<size_t>(specific)] = down;
  // Read after the update, so pressing Alt already counts as Alt held, while releasing the last
  // Alt does not.
  const bool alt = key_held(vk::MENU);
  // Alt without Ctrl makes a system key, and so does F10 alone. The last case covers the release
  // of Alt itself, where alt is already false.
  const bool sys = (alt && !key_held(vk::CONTROL)) || generic == vk::F10 || (!down && generic == vk::MENU);
  // lParam: repeat count 1, bit 29 Alt held, bit 30 previous state, bit 31 released.
  int64_t lparam = 1;
  if (alt) lparam |= int64_t{1} << 29;
  if (previous) lparam |= int64_t{1} << 30;
  if (!down) lparam |= int64_t{1} << 31;
  uint32_t msg = down ? (sys ? wm::SYSKEYDOWN : wm::KEYDOWN) : (sys ? wm::SYSKEYUP : wm::KEYUP);
  if (down) s.last_key_repeat = previous;
  // The procedure gets the generic code: either Shift key arrives as vk::SHIFT.
  deliver(msg, static_cast<uint64_t>(generic), lparam);
  if (down) {
    if (int c = char_from_key(generic)) deliver(wm::CHAR, static_cast<uint64_t>(c), lparam);
  }
}

void on_text(const SDL_TextInputEvent& e) {
  // Large enough for any input, because a Windows-1252 character takes one byte and its UTF-8 form
  // at least one.
  unsigned char bytes[sizeof(e.text)];
  const int n = utf8_to_cp1252(e.text, bytes, static_cast<int>(sizeof(bytes)));
  int64_t lparam = 1;
  if (state().last_key_repeat) lparam |= int64_t{1} << 30;
  // One message per converted byte: é is two bytes in UTF-8 but arrives as the single character
  // 0xE9.
  for (int i = 0; i < n; ++i) deliver(wm::CHAR, bytes[i], lparam);
}

// Ties an SDL button to the code its held state is kept under and to its two messages. Buttons
// without a row, such as side buttons, are ignored.
struct ButtonRow {
  Uint8 sdl_button;
  int vk;
  uint32_t down_msg, up_msg;
};
constexpr ButtonRow kButtons[] = {
    {SDL_BUTTON_LEFT, vk::LBUTTON, wm::LBUTTONDOWN, wm::LBUTTONUP},
    {SDL_BUTTON_MIDDLE, vk::MBUTTON, wm::MBUTTONDOWN, wm::MBUTTONUP},
    {SDL_BUTTON_RIGHT, vk::RBUTTON, wm::RBUTTONDOWN, wm::RBUTTONUP},
};

void on_button(const SDL_MouseButtonEvent& e) {
  InputState& s = state();
  for (const ButtonRow& row : kButtons) {
    if (row.sdl_button != e.button) continue;
    const bool down = e.state == SDL_PRESSED;
    // Set before mouse_key_flags runs, so a press includes its own button in wParam and a release
    // does not.
    s.held[static_cast<size_t>(row.vk)] = down;
    // In relative mode the message carries the last absolute position instead of the event's.
    if (!s.relative) {
      s.x = e.x;
      s.y = e.y;
      s.over_window = true;
    }
    deliver(down ? row.down_msg : row.up_msg, mouse_key_flags(), make_point_lparam(s.x, s.y));
  }
}

void on_motion(const SDL_MouseMotionEvent& e) {
  InputState& s = state();
  // Relative mode adds up the deltas until read_relative_motion takes them and leaves the position
  // alone.
  if (s.relative) {
    s.dx += e.xrel;
    s.dy += e.yrel;
    return;
  }
  s.x = e.x;
  s.y = e.y;
  s.over_window = true;
}

void on_wheel(const SDL_MouseWheelEvent& e) {
  InputState& s = state();
  // A flipped wheel reports the opposite sign, which is undone here so that both kinds scroll the
  // same way.
  int notches = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.y : e.y;
  if (notches == 0) return;
  const int delta = notches * wm::WHEEL_DELTA;
  if (s.relative) s.dz += delta;
  // Wheel messages carry screen coordinates, unlike button messages, so the window's origin is
  // added. It stays 0, 0 when no window is installed.
  int ox = 0, oy = 0;
  if (s.window) window_origin(*s.window, ox, oy);
  // The delta goes in the high word as a signed 16-bit value: one notch of -1 is -120, or 0xFF88,
  // giving 0xFF880000 plus the key flags. Without the cast to 16 bits the sign would spill into
  // the upper bits.
  const uint64_t wparam = (static_cast<uint64_t>(static_cast<uint16_t>(delta)) << 16) | mouse_key_flags();
  deliver(wm::MOUSEWHEEL, wparam, make_point_lparam(s.x + ox, s.y + oy));
}

void lose_capture() {
  InputState& s = state();
  if (!s.captured) return;
  // Cleared before the message goes out, so a procedure that calls release_capture from its
  // handler finds nothing held and does not recurse.
  s.captured = false;
  SDL_CaptureMouse(SDL_FALSE);
  deliver(wm::CAPTURECHANGED, 0, 0);
}

// Returns true for a close request.
bool on_window_event(const SDL_WindowEvent& e) {
  InputState& s = state();
  switch (e.event) {
    // The size messages pass 0 in lParam, so a procedure cannot read the new width and height from
    // it.
    case SDL_WINDOWEVENT_MINIMIZED: deliver(wm::SIZE, wm::SIZE_MINIMIZED, 0); break;
    case SDL_WINDOWEVENT_MAXIMIZED: deliver(wm::SIZE, wm::SIZE_MAXIMIZED, 0); break;
    case SDL_WINDOWEVENT_RESTORED: deliver(wm::SIZE, wm::SIZE_RESTORED, 0); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      s.focused = true;
      deliver(wm::ACTIVATE, wm::WA_ACTIVE, 0);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      s.focused = false;
      // The procedure hears of the lost capture before it hears that the window is inactive, and
      // has_focus is already false for both.
      lose_capture();
      deliver(wm::ACTIVATE, wm::WA_INACTIVE, 0);
      break;
    case SDL_WINDOWEVENT_ENTER:
      s.over_window = true;
      deliver(wm::SETCURSOR, 0, 0);
      break;
    case SDL_WINDOWEVENT_LEAVE: s.over_window = false; break;
    case SDL_WINDOWEVENT_CLOSE:
      deliver(wm::CLOSE, 0, 0);
      return true;
    default: break;
  }
  return false;
}

// SDL uses window id 0 for events tied to no window; those are taken as ours.
bool for_window(Uint32 event_window, Uint32 our_window) { return event_window == 0 || event_window == our_window; }

}  // namespace

// The window is kept by address, so install an empty procedure before destroying it.
void set_window_proc(Window& window, WindowProc proc) {
  InputState& s = state();
  s.window = proc ? &window : nullptr;
  s.proc = std::move(proc);
}

int pump_messages(Window& window) {
  const Uint32 id = SDL_GetWindowID(window.impl().window);
  int delivered = 0;
  // Set by a window close so that the SDL_QUIT which follows in the same drain does not send a
  // second CLOSE.
  bool closed = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (detail::dialogs_event(e)) continue;  // the dialogs' own
    // Counts events of the types handled below, not calls to the procedure: motion counts although
    // it sends nothing, and Ctrl+C counts once although it sends two messages.
    ++delivered;
    switch (e.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (for_window(e.key.windowID, id)) on_key(e.key);
        break;
      case SDL_TEXTINPUT:
        if (for_window(e.text.windowID, id)) on_text(e.text);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (for_window(e.button.windowID, id)) on_button(e.button);
        break;
      case SDL_MOUSEMOTION:
        if (for_window(e.motion.windowID, id)) on_motion(e.motion);
        break;
      case SDL_MOUSEWHEEL:
        if (for_window(e.wheel.windowID, id)) on_wheel(e.wheel);
        break;
      case SDL_WINDOWEVENT:
        // Needs an exact id, unlike the input events above.
        if (e.window.windowID == id && on_window_event(e.window)) closed = true;
        break;
      case SDL_QUIT:
        // Closing the last window also raises SDL_QUIT; only a quit of its own (a signal) closes.
        if (!closed) deliver(wm::CLOSE, 0, 0);
        closed = true;
        break;
      default:
        --delivered;
        break;
    }
  }
  return delivered;
}

int64_t def_window_proc(const Message& m) {
  // Works in two steps: Alt+F4 sends SYSCOMMAND to the procedure, which must pass that back here
  // for CLOSE to follow. The mask drops the low four bits, which Windows reserves, so 0xF063 still
  // counts as SC_CLOSE.
  if ((m.msg == wm::SYSKEYDOWN) && m.wparam == static_cast<uint64_t>(vk::F4) && (m.lparam & (int64_t{1} << 29)))
    deliver(wm::SYSCOMMAND, wm::SC_CLOSE, 0);
  else if (m.msg == wm::SYSCOMMAND && (m.wparam & 0xFFF0) == wm::SC_CLOSE)
    deliver(wm::CLOSE, 0, 0);
  return 0;
}

bool key_held(int virtual_key) {
  switch (virtual_key) {
    case vk::SHIFT: return held(vk::LSHIFT) || held(vk::RSHIFT) || held(vk::SHIFT);
    case vk::CONTROL: return held(vk::LCONTROL) || held(vk::RCONTROL) || held(vk::CONTROL);
    case vk::MENU: return held(vk::LMENU) || held(vk::RMENU) || held(vk::MENU);
    default: return held(virtual_key);
  }
}

// Leaves the procedure, focus, pointer position and relative mode as they are. The capture flag is
// dropped without sending CAPTURECHANGED.
void reset_input_state() {
  InputState& s = state();
  s.held.fill(false);
  s.captured = false;
  s.over_window = false;
  s.dx = s.dy = s.dz = 0;
  s.last_key_repeat = false;
}

PointerSample sample_pointer() {
  const InputState& s = state();
  return PointerSample{s.over_window, s.captured, s.x, s.y};
}

void window_origin(const Window& window, int& x, int& y) {
  x = y = 0;
  SDL_GetWindowPosition(const_cast<Window&>(window).impl().window, &x, &y);
}

// Captures are not counted: after two calls, a single release_capture ends the capture.
bool set_capture(Window& /*window*/) {
  InputState& s = state();
  const bool before = s.captured;
  s.captured = true;
  SDL_CaptureMouse(SDL_TRUE);  // unsupported by some drivers: our own flag still holds
  return before;
}

bool release_capture() {
  InputState& s = state();
  if (!s.captured) return false;
  lose_capture();
  return true;
}

bool has_capture() { return state().captured; }

void hide_system_pointer() { SDL_ShowCursor(SDL_DISABLE); }

bool has_focus() { return state().focused; }

void warp_pointer(Window& window, int x, int y) {
  InputState& s = state();
  // Recorded at once, so cursor_position gives the new place without waiting for SDL's motion
  // event.
  s.x = x;
  s.y = y;
  SDL_WarpMouseInWindow(window.impl().window, x, y);
}

// Computed from the last events, not asked of the system. Without a main window x and y are left
// untouched.
bool cursor_position(int& x, int& y) {
  Window* window = Window::main_window();
  if (!window) return false;
  int ox = 0, oy = 0;
  window_origin(*window, ox, oy);
  const PointerSample p = sample_pointer();
  x = ox + p.x;
  y = oy + p.y;
  return true;
}

bool set_cursor_position(int x, int y) {
  Window* window = Window::main_window();
  if (!window) return false;
  int ox = 0, oy = 0;
  window_origin(*window, ox, oy);
  // With the window at 100, 50, screen position 300, 200 becomes client position 200, 150;
  // cursor_position adds the origin back.
  warp_pointer(*window, x - ox, y - oy);
  return true;
}

uint32_t double_click_time_ms() { return 500; }

bool set_relative_mouse(bool on) {
  InputState& s = state();
  s.relative = on;
  // Cleared on both switches, so motion from an earlier spell of relative mode never shows up in
  // the next read.
  s.dx = s.dy = s.dz = 0;
  return SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) == 0;
}

bool relative_mouse() { return state().relative; }

// Reading empties the totals, so two readers would each get only part of the motion.
void read_relative_motion(int& dx, int& dy, int& dz) {
  InputState& s = state();
  dx = s.dx;
  dy = s.dy;
  dz = s.dz;
  s.dx = s.dy = s.dz = 0;
}

namespace inject {
namespace {
Uint32 id_of(Window& window) { return SDL_GetWindowID(window.impl().window); }
void push(SDL_Event& e) { SDL_PushEvent(&e); }
}  // namespace

// Posts only the key event; a printable character needs a call to text as well. A code with no
// known scancode is dropped when pumped.
void key(Window& window, int virtual_key, bool down, bool repeat) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = id_of(window);
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  const auto scancode = static_cast<SDL_Scancode>(sdl_scancode_from_virtual_key(virtual_key));
  e.key.keysym.scancode = scancode;
  // The translation looks at the keycode as well as the scancode, so both are filled in, the
  // keycode from the active layout.
  e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
  push(e);
}

void text(Window& window, const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = id_of(window);
  // Longer text is cut to fit; the zeroed event supplies the terminator. If the cut splits a
  // character, the conversion drops its remains.
  std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
  push(e);
}

void button(Window& window, int which, bool down, int x, int y) {
  static constexpr Uint8 kSdl[] = {SDL_BUTTON_LEFT, SDL_BUTTON_MIDDLE, SDL_BUTTON_RIGHT};
  if (which < 0 || which > 2) return;
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = id_of(window);
  e.button.button = kSdl[which];
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  push(e);
}

// The pump uses x and y in normal mode, and dx and dy in relative mode.
void motion(Window& window, int x, int y, int dx, int dy) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = id_of(window);
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  push(e);
}

void wheel(Window& window, int notches) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = id_of(window);
  e.wheel.y = notches;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  push(e);
}

void window_event(Window& window, WindowEvent kind) {
  // Indexed by WindowEvent, so the order must match that enum.
  static constexpr SDL_WindowEventID kSdl[] = {
      SDL_WINDOWEVENT_MINIMIZED,  SDL_WINDOWEVENT_MAXIMIZED, SDL_WINDOWEVENT_RESTORED,
      SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_CLOSE,
      SDL_WINDOWEVENT_ENTER,      SDL_WINDOWEVENT_LEAVE};
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = id_of(window);
  e.window.event = static_cast<Uint8>(kSdl[static_cast<int>(kind)]);
  push(e);
}

}  // namespace inject

}  // namespace platform
