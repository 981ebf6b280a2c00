#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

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

// Without anyone at the screen a question answers No; a script's hooks take the boxes instead.
TEST(MessageBox, QuestionsAnswerNoHeadlessAndTheHooksTakeEveryBox) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(platform::ask_yes_no("T", "Q"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[T] Q -> No\n");
  std::string visto;
  platform::set_box_hooks([&](std::string_view t, std::string_view m) { visto += std::string(t) + ":" + std::string(m) + ";"; },
                          [&](std::string_view t, std::string_view) {
                            visto += std::string(t) + "?;";
                            return true;
                          });
  testing::internal::CaptureStderr();
  platform::message_box("A", "b");
  EXPECT_TRUE(platform::ask_yes_no("C", "d"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "nothing shown";
  EXPECT_EQ(visto, "A:b;C?;");
  platform::set_box_hooks({}, {});
  testing::internal::CaptureStderr();
  EXPECT_FALSE(platform::ask_yes_no("T", "Q"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[T] Q -> No\n");
}

}  // namespace VELTA_UNICO
