/*
 * Creates a 640 by 480 window, expects it to report itself headless, then resizes it and checks
 * that the client width follows to 800.
 */
#include "Platform/Window.h"

#include <gtest/gtest.h>

namespace VELTA_UNICO {

TEST(PlatformWindow, OpensHeadlessUnderTheDummyDriver) {
  auto window = platform::Window::create({"Vorstelan 2", 640, 480, false});
  ASSERT_NE(window, nullptr) << platform::Window::last_error();
  EXPECT_TRUE(window->headless());
  EXPECT_EQ(window->client_width(), 640);
  EXPECT_EQ(window->client_height(), 480);
  EXPECT_TRUE(window->resize(800, 600, false));
  EXPECT_EQ(window->client_width(), 800);
}

}  // namespace VELTA_UNICO
