#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Platform/System.h"

namespace VELTA_UNICO {

// Without a display the box goes to standard error, and the game's Windows-1252 bytes reach it as
// UTF-8 like every other line the terminal shows.
TEST(MessageBox, WithoutADisplayWritesUtf8ToStandardError) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  testing::internal::CaptureStderr();
  platform::message_box("Atenci\xF3n", "El fichero est\xE1 protegido");
  const std::string out = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out, "[Atenci\xC3\xB3n] El fichero est\xC3\xA1 protegido\n");
}

}  // namespace VELTA_UNICO
