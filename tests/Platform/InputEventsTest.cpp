/*
 * Feeds made-up input events to a window and checks the Windows-style messages and the input state
 * they turn into. The fixture installs a window procedure that records each message and then
 * passes it to the default procedure, so a test injects, pumps and reads the record in order. Held
 * keys, capture, pointer and relative motion are reached through free functions without a window
 * argument, which is why the fixture resets input state before each test. The last two tests need
 * no window and check the key code table in both directions.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Events.h"
#include "Platform/Keys.h"
#include "Platform/Window.h"

namespace VELTA_UNICO {

namespace {

using platform::Message;
namespace wm = platform::wm;
namespace vk = platform::vk;
namespace inject = platform::inject;

class InputEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    window = platform::Window::create({"Vorstelan 2", 640, 480, false});
    ASSERT_NE(window, nullptr) << platform::Window::last_error();
    // Recording comes before forwarding, so a message that the default procedure sends while
    // handling another one lands after it in the record.
    platform::set_window_proc(*window, [this](const Message& m) -> int64_t {
      got.push_back(m);
      return platform::def_window_proc(m);
    });
    // The order matters: start-up events are delivered first, then the state they may have changed
    // is reset, then their messages are forgotten.
    platform::pump_messages(*window);  // the driver's own start-up events
    platform::reset_input_state();
    got.clear();
  }
  void TearDown() override {
    // The installed lambda holds this fixture's address, and the record is destroyed before the
    // window because it is declared later. An empty procedure keeps late messages away from it.
    // The window is null if SetUp failed to create it.
    if (window) platform::set_window_proc(*window, {});
  }
  // Returns a copy, but the record keeps the same messages until the next pump, so tests may read
  // either one.
  std::vector<Message> pump() {
    got.clear();
    platform::pump_messages(*window);
    return got;
  }
  std::unique_ptr<platform::Window> window;
  std::vector<Message> got;
};

TEST_F(InputEvents, KeyDownRepeatAndUpCarryWindowsBits) {
  // The letter codes run in order from A: 0x41 + 18 = 0x53, the code checked below.
  inject::key(*window, vk::KEY_A + 18 /* S */, true);
  inject::key(*window, vk::KEY_A + 18, true, true);
  inject::key(*window, vk::KEY_A + 18, false);
  auto m = pump();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].msg, wm::KEYDOWN);
  EXPECT_EQ(m[0].wparam, 0x53u);
  EXPECT_EQ(m[0].lparam & (1 << 30), 0);
  EXPECT_EQ(m[1].msg, wm::KEYDOWN);
  EXPECT_NE(m[1].lparam & (1 << 30), 0) << "auto-repeat sets the previous-state bit";
  EXPECT_EQ(m[2].msg, wm::KEYUP);
  EXPECT_NE(m[2].lparam & (1 << 30), 0) << "a key up always carries repeat 1";
}

// Pressing the generic control code marks both it and the left-hand code as held. Button index 2
// is the right button; 0 and 1 are left and middle.
TEST_F(InputEvents, HeldStateFollowsInjectedEventsAndSidesFoldIntoGenericKeys) {
  inject::key(*window, vk::CONTROL, true);
  inject::button(*window, 2, true, 10, 20);
  pump();
  EXPECT_TRUE(platform::key_held(vk::CONTROL));
  EXPECT_TRUE(platform::key_held(vk::LCONTROL));
  EXPECT_TRUE(platform::key_held(vk::RBUTTON));
  EXPECT_FALSE(platform::key_held(vk::LBUTTON));
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].wparam, static_cast<uint64_t>(vk::CONTROL)) << "messages carry the generic code";
  inject::key(*window, vk::CONTROL, false);
  inject::button(*window, 2, false, 10, 20);
  pump();
  EXPECT_FALSE(platform::key_held(vk::CONTROL));
  EXPECT_FALSE(platform::key_held(vk::RBUTTON));
}

TEST_F(InputEvents, AltF4BecomesCloseThroughTheDefaultProcedureButF4AloneDoesNot) {
  inject::key(*window, vk::F4, true);
  inject::key(*window, vk::F4, false);
  auto m = pump();
  for (const auto& x : m) EXPECT_NE(x.msg, wm::CLOSE);
  // MENU is the Alt key. It is still down when F4 arrives, so both presses become system key
  // messages, and bit 29 of F4's lparam tells that Alt is held.
  inject::key(*window, vk::MENU, true);
  inject::key(*window, vk::F4, true);
  m = pump();
  // The four messages are, in order, Alt down, F4 down, the system command and the close; the size
  // is asserted first because they are read by index.
  ASSERT_GE(m.size(), 4u);
  EXPECT_EQ(m[0].msg, wm::SYSKEYDOWN);
  EXPECT_EQ(m[1].msg, wm::SYSKEYDOWN);
  EXPECT_NE(m[1].lparam & (1 << 29), 0);
  EXPECT_EQ(m[2].msg, wm::SYSCOMMAND);
  EXPECT_EQ(m[3].msg, wm::CLOSE);
}

TEST_F(InputEvents, TextArrivesAsWindows1252Bytes) {
  inject::text(*window, "a\xC3\xB1\xE2\x82\xAC\xE4\xB8\xAD");  // a ñ € and a CJK character
  auto m = pump();
  // Four characters go in and three messages come out: the CJK one has no Windows-1252 byte and is
  // dropped without a substitute. The euro sign becomes 0x80 and ñ becomes 0xF1.
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].msg, wm::CHAR);
  EXPECT_EQ(m[0].wparam, 'a');
  EXPECT_EQ(m[1].wparam, 0xF1u);
  EXPECT_EQ(m[2].wparam, 0x80u);
}

TEST_F(InputEvents, EnterAndEscapeAlsoGiveCharacters) {
  inject::key(*window, vk::RETURN, true);
  auto m = pump();
  // No text event is injected: the key press alone gives the key message and then the character,
  // 13 for Enter.
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[1].msg, wm::CHAR);
  EXPECT_EQ(m[1].wparam, 13u);
}

TEST_F(InputEvents, ButtonsAndWheelCarryPositionsAndDelta) {
  inject::motion(*window, 30, 40);
  inject::button(*window, 0, true, 30, 40);
  inject::button(*window, 1, false, 31, 41);
  inject::wheel(*window, -2);
  auto m = pump();
  // Four events give three messages, as plain motion only updates the pointer sample.
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].msg, wm::LBUTTONDOWN);
  EXPECT_EQ(m[0].lparam, platform::make_point_lparam(30, 40));
  EXPECT_EQ(m[1].msg, wm::MBUTTONUP);
  EXPECT_EQ(m[2].msg, wm::MOUSEWHEEL);
  // Two notches down are -2 * 120 = -240, kept in the high half of the low 32 bits as 0xFF10.
  // Without the signed cast it would read as a large positive number.
  EXPECT_EQ(static_cast<int16_t>(m[2].wparam >> 16), -240);
  auto p = platform::sample_pointer();
  EXPECT_TRUE(p.over_window);
  // The button event moved the sample from (30, 40) to (31, 41) with no motion event in between.
  EXPECT_EQ(p.x, 31);
  EXPECT_EQ(p.y, 41);
}

TEST_F(InputEvents, WindowEventsBecomeSizeActivateAndClose) {
  using K = inject::WindowEvent;
  for (K k : {K::minimized, K::restored, K::maximized, K::focus_gained, K::close}) inject::window_event(*window, k);
  auto m = pump();
  ASSERT_EQ(m.size(), 5u);
  EXPECT_EQ(m[0].msg, wm::SIZE);
  EXPECT_EQ(m[0].wparam, wm::SIZE_MINIMIZED);
  EXPECT_EQ(m[1].wparam, wm::SIZE_RESTORED);
  EXPECT_EQ(m[2].wparam, wm::SIZE_MAXIMIZED);
  EXPECT_EQ(m[3].msg, wm::ACTIVATE);
  EXPECT_EQ(m[3].wparam, wm::WA_ACTIVE);
  EXPECT_EQ(m[4].msg, wm::CLOSE);
}

TEST_F(InputEvents, FocusLossTakesTheCaptureAndReportsIt) {
  platform::set_capture(*window);
  EXPECT_TRUE(platform::has_capture());
  inject::window_event(*window, inject::WindowEvent::focus_lost);
  auto m = pump();
  ASSERT_EQ(m.size(), 2u);
  // The capture is given up before the window hears that it is inactive, so a handler of the
  // second message already finds it gone.
  EXPECT_EQ(m[0].msg, wm::CAPTURECHANGED);
  EXPECT_EQ(m[1].msg, wm::ACTIVATE);
  EXPECT_EQ(m[1].wparam, wm::WA_INACTIVE);
  EXPECT_FALSE(platform::has_capture());
}

TEST_F(InputEvents, ReleasingTheCaptureSendsTheChangeAtOnce) {
  // With no capture there is nothing to release: the call returns false and sends no message.
  EXPECT_FALSE(platform::release_capture());
  EXPECT_TRUE(got.empty());
  platform::set_capture(*window);
  EXPECT_TRUE(platform::release_capture());
  // Read without pumping, since the message is delivered inside the call and not queued.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].msg, wm::CAPTURECHANGED);
}

TEST_F(InputEvents, PointerLeavingTheWindowIsSeenInTheSample) {
  inject::motion(*window, 5, 6);
  pump();
  EXPECT_TRUE(platform::sample_pointer().over_window);
  inject::window_event(*window, inject::WindowEvent::leave);
  pump();
  EXPECT_FALSE(platform::sample_pointer().over_window);
}

TEST_F(InputEvents, RelativeMotionAccumulatesUntilRead) {
  platform::set_relative_mouse(true);  // the dummy driver may refuse: the motion still counts
  inject::motion(*window, 0, 0, 3, -4);
  inject::motion(*window, 0, 0, 2, 1);
  inject::wheel(*window, 1);
  pump();
  int dx, dy, dz;
  platform::read_relative_motion(dx, dy, dz);
  // Both motions add up, 3 + 2 and -4 + 1, and one wheel notch counts 120. Reading takes the
  // totals away, so the second read starts again from zero.
  EXPECT_EQ(dx, 5);
  EXPECT_EQ(dy, -3);
  EXPECT_EQ(dz, 120);
  platform::read_relative_motion(dx, dy, dz);
  EXPECT_EQ(dx, 0);
  platform::set_relative_mouse(false);
}

// SDL scancode numbers (USB HID usage ids) and keycodes, spelled out: tests do not see SDL.
enum Sc { KP_7 = 95, A = 4, Q = 20, K0 = 39, F10 = 67, PAUSE = 72, HOME = 74, KP_DIVIDE = 84, KP_PLUS = 87,
          SEMICOLON = 51, GRAVE = 53, SLASH = 56, RSHIFT = 229 };
constexpr int kNonChar = 1 << 30;  // SDLK_SCANCODE_MASK: keys without a character

struct KeyCase {
  int scancode;
  // The scancode names the key's position, the keycode what it types under the active layout; a
  // letter follows the latter.
  int keycode;
  platform::KeyboardLayout layout;
  int vk;
};

TEST(KeyTable, ScancodesBecomeWindowsCodesWithTheLayoutsPunctuation) {
  using L = platform::KeyboardLayout;
  // Code 192 appears twice: the backquote key on the US layout and the Ñ key on the Spanish one.
  // Keypad 7 depends on its keycode, and an unknown scancode gives 0.
  const KeyCase cases[] = {
      {A, 'a', L::us, 0x41},
      {Q, 'a', L::us, 0x41},  // AZERTY: the code follows the letter typed
      {K0, '0', L::us, 0x30},
      {F10, kNonChar | F10, L::us, 0x79},
      {KP_PLUS, kNonChar | KP_PLUS, L::us, 107},
      {KP_DIVIDE, kNonChar | KP_DIVIDE, L::us, 111},
      {HOME, kNonChar | HOME, L::us, 36},
      {PAUSE, kNonChar | PAUSE, L::us, 19},
      {RSHIFT, kNonChar | RSHIFT, L::us, 0xA1},
      {SEMICOLON, ';', L::us, 0xBA},
      {GRAVE, '`', L::us, 0xC0},
      {SEMICOLON, 0xF1, L::spanish, 192},  // Ñ: EGNE in the input mapping
      {GRAVE, 0xBA, L::spanish, 220},      // º: SUPER_O
      {SLASH, '-', L::spanish, 0xBD},
      {280, 0, L::us, 0},
      {KP_7, kNonChar | KP_7, L::us, 0x67},      // Num Lock on: VK_NUMPAD7
      {KP_7, kNonChar | HOME, L::us, 36},        // Num Lock off: VK_HOME
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::virtual_key_from_sdl(c.scancode, c.keycode, c.layout), c.vk) << "scancode " << c.scancode;
}

TEST(KeyTable, EveryInjectableCodeComesBackThroughTheTable) {
  for (int v = 1; v < 256; ++v) {
    int sc = platform::sdl_scancode_from_virtual_key(v);
    // A code with no scancode cannot be injected and is skipped.
    if (!sc) continue;
    // Letter scancodes are consecutive, so 22 becomes 'a' + 18 = 's' and returns 0x53. Both sides
    // are folded to generic codes because left, right and generic forms of a key may share a
    // scancode.
    int back = platform::generic_virtual_key(
        platform::virtual_key_from_sdl(sc, sc >= A && sc < A + 26 ? 'a' + sc - A : kNonChar | sc,
                                       platform::KeyboardLayout::us));
    EXPECT_EQ(back, platform::generic_virtual_key(v)) << "vk " << v;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
