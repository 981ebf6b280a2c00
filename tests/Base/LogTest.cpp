/*
 * Covers the debug console, the log and assertion macros, the fatal exit and the start of a real
 * console program. The console tests put a fake channel under the console and compare the exact
 * sequence of writes. The log tests install a sink for debugger output, which receives messages
 * while no console exists, and remove it again because it captures local variables. The last tests
 * launch a shell script as the console and read back what it received.
 */
#include "Base/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Base/HostPath.h"
#include "FileTestSupport.h"
#include "Platform/ConsoleChild.h"
#include "Platform/DebugOutput.h"
#include "WaitUntil.h"

namespace VELTA_UNICO {

namespace {

// Records every write the console makes; can pretend the console program has ended.
struct FakeChannel : platform::ConsoleChannel {
  // Both pointers refer to the fixture's members, so a test can read the writes and end the
  // console after the channel has been handed over.
  std::vector<std::string>* writes;
  bool* ended;
  FakeChannel(std::vector<std::string>* w, bool* e) : writes(w), ended(e) {}
  ChildState status() override { return *ended ? ChildState::Ended : ChildState::Running; }
  bool write(const char* data, size_t size) override {
    writes->emplace_back(data, size);
    return true;
  }
};

struct ConsoleFixture : ::testing::Test {
  std::vector<std::string> writes;
  bool ended = false;
  CConsolaDebug console;
  void SetUp() override { ASSERT_EQ(console.IniciaCon(std::make_unique<FakeChannel>(&writes, &ended)), 0); }
};

// Starts with ABCD because continuation pieces repeat the first four characters of the message;
// the varying letters after it would reveal a lost or doubled piece.
std::string Message(size_t n) {
  std::string s = "ABCD";
  while (s.size() < n) s += static_cast<char>('a' + s.size() % 26);
  s.resize(n);
  s.back() = '\n';  // a terminated line, so the missing-line-feed notice stays out of the way
  return s;
}

TEST_F(ConsoleFixture, SplitsLongMessagesIntoContinuationPieces) {
  struct Case {
    size_t length;
    std::vector<size_t> tail_sizes;  // payload sizes of the continuation pieces
  };
  // A piece carries 134 characters, and a final line feed may still ride along, so 135 fits in one
  // write. The prefix "ABCD<CONT>" takes 10 of the 134, leaving 124 for text: 400 = 134 + 124 +
  // 124 + 18.
  const Case cases[] = {{135, {}}, {136, {2}}, {400, {124, 124, 18}}};
  for (const Case& c : cases) {
    writes.clear();
    const std::string text = Message(c.length);
    console.Escribe(text.c_str());
    if (c.tail_sizes.empty()) {
      ASSERT_EQ(writes.size(), 1u) << c.length;
      EXPECT_EQ(writes[0], text);
      continue;
    }
    // Each piece is followed by its own line feed write, so 400 characters make 8 writes.
    ASSERT_EQ(writes.size(), 2 + 2 * c.tail_sizes.size()) << c.length;
    EXPECT_EQ(writes[0], text.substr(0, 134));
    EXPECT_EQ(writes[1], "\n");
    size_t pos = 134;
    for (size_t i = 0; i < c.tail_sizes.size(); ++i) {
      EXPECT_EQ(writes[2 + 2 * i], "ABCD<CONT>" + text.substr(pos, c.tail_sizes[i]));
      EXPECT_EQ(writes[3 + 2 * i], "\n");
      pos += c.tail_sizes[i];
    }
    EXPECT_EQ(pos, text.size());
  }
}

TEST_F(ConsoleFixture, WarnsAboutMissingLineFeedsPast150Characters) {
  const std::string seventy_five(75, 'x');
  console.Escribe(seventy_five.c_str());
  console.Escribe(seventy_five.c_str());  // 150: no notice yet
  EXPECT_EQ(writes.size(), 2u);
  console.Escribe("y");  // 151
  // The third message and then the notice: the count has to pass 150, and reaching it is not
  // enough.
  ASSERT_EQ(writes.size(), 4u);
  EXPECT_EQ(writes[3], "\nERR:ALGUN CAPULLO SE HA OLVIDADO DE METER UN \\n AL FINAL DE UN GLOG)\n");

  writes.clear();
  console.Escribe(seventy_five.c_str());
  console.Escribe("done\n");  // a line feed resets the count
  console.Escribe(seventy_five.c_str());
  console.Escribe(seventy_five.c_str());
  // After the line feed the two last messages add up to 150 again, so there are four writes and no
  // notice.
  EXPECT_EQ(writes.size(), 4u);
}

TEST_F(ConsoleFixture, EmptyMessageIsOneEmptyWrite) {
  console.Escribe("");
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0], "");
}

TEST_F(ConsoleFixture, NothingIsWrittenAfterTheConsoleEnds) {
  std::vector<std::string> debugger;
  platform::set_debug_output_sink([&](std::string_view t) { debugger.emplace_back(t); });
  ended = true;
  console.Escribe("INF: lost\n");
  ended = false;  // once dead it stays dead
  console.Escribe("INF: lost too\n");
  platform::set_debug_output_sink({});
  EXPECT_TRUE(writes.empty());
  // The messages are dropped, not diverted to the debugger output.
  EXPECT_TRUE(debugger.empty());
  EXPECT_FALSE(console.EstaViva());
}

TEST(Glog, GoesToDebuggerOutputWithoutConsoleAndCutsAt5000) {
  ASSERT_EQ(g_pConsolaDebug, nullptr);
  std::string got;
  platform::set_debug_output_sink([&](std::string_view t) { got += t; });
  GLOG("INF: %d %s\n", 42, "ok");
  EXPECT_EQ(got, "INF: 42 ok\n");
  got.clear();
  const std::string huge(9000, 'z');
  GLOG("%s", huge.c_str());
  // The limit of 5000 includes the terminating NUL, which leaves 4999 characters.
  EXPECT_EQ(got.size(), 4999u);
  platform::set_debug_output_sink({});
}

TEST(Glog, AssertLogsThreeLinesAndContinues) {
  std::string got;
  platform::set_debug_output_sink([&](std::string_view t) { got += t; });
  int value = 1;
  ASSERTGLOG(value == 2, "value %d", value);
  // Must stay directly below the assertion, since it works out that line's number from its own.
  const int line = __LINE__ - 1;
  ASSERTGLOG(value == 1, "never");
  platform::set_debug_output_sink({});
  const std::string expected = "ERR: ASSERTGLOG Exp: value == 2\nERR:    (cont)  Msg: value 1\nERR:    (cont)  File: " +
                               std::string(__FILE__) + ", Line: " + std::to_string(line) + "\n";
  EXPECT_EQ(got, expected);
  // The failed assertion is also kept in a global, and the passing one after it does not overwrite
  // it.
  EXPECT_STREQ(g_AssertGlog.m_szExpresion, "value == 2");

  got.clear();
  platform::set_debug_output_sink([&](std::string_view t) { got += t; });
  ASSERTGLOG(value == 3);
  platform::set_debug_output_sink({});
  EXPECT_NE(got.find("Msg: \n"), std::string::npos);
}

// gtest runs the statement in a child process, so the exit does not end the test program; the text
// is matched against the child's error output.
TEST(GlogDeathTest, FatalErrorExitsWithCode3) {
  EXPECT_EXIT(FatalError("boom"), ::testing::ExitedWithCode(3), "FATAL ERROR");
}

// The console program's default path is an install name: it is started from the install
// directory, wherever that is.
TEST(Console, TheDefaultProgramIsStartedFromTheInstallDirectory) {
  test_support::ScratchDir dir;
  // The script gets a descriptor number as its first argument and copies everything from it into
  // got.txt beside itself.
  dir.write("UtilBin/Console/console", "#!/bin/sh\nexec cat <&\"$1\" > \"$(dirname \"$0\")/got.txt\"\n");
  std::filesystem::permissions(dir.path / "UtilBin/Console/console", std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add);
  const std::string saved = install_dir();
  set_install_dir(dir.root());
  ASSERT_EQ(CreaConsolaDebug(), 0);
  // Needed just for the launch, so the old directory is put back before logging starts.
  set_install_dir(saved);
  GLOG("INF: hola consola\n");
  DestruyeConsolaDebug();
  // The script runs in its own process and may write later than DestruyeConsolaDebug returns, so
  // the file is polled until the closing FINPROGRAMA line appears.
  ASSERT_TRUE(test_wait::until([&] { return dir.read("UtilBin/Console/got.txt").find("FINPROGRAMA\n") != std::string::npos; }))
      << dir.read("UtilBin/Console/got.txt");
  EXPECT_EQ(dir.read("UtilBin/Console/got.txt"), "INF: hola consola\nFINPROGRAMA\n");
}

TEST(Console, ProgramThatCannotStartLeavesNoConsole) {
  EXPECT_EQ(CreaConsolaDebug("/nonexistent/console"), 1);
  EXPECT_EQ(g_pConsolaDebug, nullptr);
  DestruyeConsolaDebug();  // harmless
}

}  // namespace

}  // namespace VELTA_UNICO
