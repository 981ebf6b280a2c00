/*
 * Checks how a command line is cut into switches and how a switch's arguments are looked up and
 * copied out. parse() flattens the parsed list into name and argument pairs, so whole lines can be
 * compared with a table. Names come out in upper case, and arguments lose their outer blanks but
 * keep the inner ones.
 */
#include "Utils/Argumentos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace VELTA_UNICO {

namespace {

std::vector<std::pair<std::string, std::string>> parse(const char* line) {
  CArgumentos args;
  ParseCommandLine(args, line);
  std::vector<std::pair<std::string, std::string>> out;
  for (const TSwitch& s : args.Switches()) out.emplace_back(s.m_szNombre, s.m_szArgumentos);
  return out;
}

using Switches = std::vector<std::pair<std::string, std::string>>;

TEST(ArgumentosTest, SplitsSwitchesAndTheirArguments) {
  struct Case {
    const char* line;
    Switches expected;
  };
  // Text ahead of the first switch is dropped, as with velta.exe, and a repeated switch is kept
  // twice in the order given.
  const Case cases[] = {
      {"-Warp M1 -fxfile x.grl", {{"WARP", "M1"}, {"FXFILE", "x.grl"}}},
      {"velta.exe  -NoConsole", {{"NOCONSOLE", ""}}},
      {"-a  one  two   -b", {{"A", "one  two"}, {"B", ""}}},
      {"-a x-y", {{"A", "x"}, {"Y", ""}}},   // a "-" starts a switch even inside arguments
      {"-a-b c", {{"A", "b c"}}},            // a "-" ends a name and goes on with arguments
      {"-- x", {}},                          // no name: dropped
      {"-w 1 -W 2", {{"W", "1"}, {"W", "2"}}},
      {"", {}},
      {nullptr, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse(c.line), c.expected) << (c.line ? c.line : "null");
}

TEST(ArgumentosTest, FindSwitchIgnoresCaseAndAnswersTheFirst) {
  CArgumentos args;
  ParseCommandLine(args, "-Warp M1 -warp M2");
  ASSERT_NE(args.FindSwitch("wArP"), nullptr);
  EXPECT_EQ(args.FindSwitch("WARP")->m_szArgumentos, "M1");
  // A name has to match whole; a prefix finds nothing.
  EXPECT_EQ(args.FindSwitch("WAR"), nullptr);
}

TEST(ArgumentosTest, SwitchArgumentsIntoBuffers) {
  CArgumentos args;
  args.Add("x", "  ABCDEF   G  ");
  EXPECT_EQ(args.FindSwitch("X")->m_szArgumentos, "ABCDEF   G");
  char a[4] = "zz", b[8] = "zz", c[8] = "untouch";
  int32_t n = -1;
  // The buffer size counts the closing zero, so four bytes hold ABC out of ABCDEF.
  EXPECT_EQ(args.GetSwitchArgs("X", &n, {{a, sizeof a}}), 0);
  EXPECT_EQ(n, 1);
  EXPECT_STREQ(a, "ABC");
  // The null entry uses up no word: a takes the first, b takes G, and c stays as it was because no
  // third word is left. n counts the words handed out, here 2.
  EXPECT_EQ(args.GetSwitchArgs("x", &n, {{a, sizeof a}, {nullptr, 0}, {b, sizeof b}, {c, sizeof c}}), 0);
  EXPECT_EQ(n, 2);
  EXPECT_STREQ(b, "G");
  EXPECT_STREQ(c, "untouch");
  // A switch that is missing answers 1 and sets the count to 0, without touching the buffers.
  EXPECT_EQ(args.GetSwitchArgs("NONE", &n, {{c, sizeof c}}), 1);
  EXPECT_EQ(n, 0);
  EXPECT_STREQ(c, "untouch");
}

TEST(ArgumentosTest, LongNamesAndArgumentsAreCut) {
  CArgumentos args;
  ParseCommandLine(args, ("-" + std::string(300, 'n') + " " + std::string(300, 'a')).c_str());
  ASSERT_EQ(args.Switches().size(), 1u);
  EXPECT_EQ(args.Switches()[0].m_szNombre.size(), 255u);
  EXPECT_EQ(args.Switches()[0].m_szArgumentos.size(), 255u);
}

}  // namespace

}  // namespace VELTA_UNICO
