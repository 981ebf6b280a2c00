/*
 * Creates a window, injects key events and moves the cursor, then reads the results back through
 * EstadoTecla and LeePosicionCursor. The cursor checks without a window must come before its
 * creation, and injected keys are checked after the messages are pumped.
 */
#include "Utils/Plataforma.h"

#include <gtest/gtest.h>

#include "Platform/Events.h"
#include "Platform/Window.h"

namespace VELTA_UNICO {

TEST(Plataforma, KeyStateAndPointerFollowTheWindowsEvents) {
  TVectorI2 punto{};
  // A main window left open by another test would spoil the two refusals below.
  ASSERT_EQ(platform::Window::main_window(), nullptr);
  EXPECT_FALSE(LeePosicionCursor(punto));  // no window yet
  EXPECT_FALSE(PonPosicionCursor(1, 1));

  auto window = platform::Window::create({"Vorstelan 2", 320, 200, false});
  ASSERT_NE(window, nullptr) << platform::Window::last_error();
  platform::reset_input_state();
  platform::set_window_proc(*window, [](const platform::Message&) -> int64_t { return 0; });

  constexpr int kVkA = 0x41;
  EXPECT_EQ(EstadoTecla(kVkA), 0);
  platform::inject::key(*window, kVkA, true);
  platform::pump_messages(*window);
  EXPECT_LT(EstadoTecla(kVkA), 0);  // held: the high bit
  platform::inject::key(*window, kVkA, false);
  platform::pump_messages(*window);
  EXPECT_EQ(EstadoTecla(kVkA), 0);

  int ox = 0, oy = 0;
  platform::window_origin(*window, ox, oy);
  // Cursor positions include the window's origin; (17, 9) lies inside its 320 by 200 area.
  ASSERT_TRUE(PonPosicionCursor(ox + 17, oy + 9));
  ASSERT_TRUE(LeePosicionCursor(punto));
  EXPECT_EQ(punto.x, ox + 17);
  EXPECT_EQ(punto.y, oy + 9);
}

}  // namespace VELTA_UNICO
