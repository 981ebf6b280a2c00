/*
 * Checks how the installation directory and the extra mission are taken from the environment, and
 * the small platform helpers for time, date and copying files. CDirectorios reads the two
 * variables in Init, so each test sets them first and then initialises a new object.
 */
#include "Utils/Directorios.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Support/ScratchDir.h"
#include "Utils/Plataforma.h"

namespace VELTA_UNICO {

namespace {

// The environment belongs to the whole process, so both variables are cleared on entry and on
// exit; otherwise one test's values would reach the next. Values set before the test are not put
// back.
struct EnvGuard {
  EnvGuard() { clear(); }
  ~EnvGuard() { clear(); }
  static void clear() {
    unsetenv("VELTA_DIRINS");
    unsetenv("VELTA_EXTRAMISION");
  }
};

TEST(DirectoriosTest, CurrentDirectoryByDefault) {
  EnvGuard env;
  CDirectorios d;
  EXPECT_EQ(d.Init(), 0);
  EXPECT_TRUE(d.EstaInicializado());
  EXPECT_EQ(std::string(d.GetDirIns()), std::filesystem::current_path().string() + "\\");
  EXPECT_EQ(d.GetExtraMision(), nullptr);
}

TEST(DirectoriosTest, EnvironmentOverrides) {
  EnvGuard env;
  // A closing slash of either kind is kept as it is; without one, a backslash is added.
  const std::pair<const char*, const char*> cases[] = {{"/opt/velta", "/opt/velta\\"},
                                                       {"/opt/velta/", "/opt/velta/"},
                                                       {"C:\\Velta\\", "C:\\Velta\\"}};
  for (auto [value, expected] : cases) {
    setenv("VELTA_DIRINS", value, 1);
    setenv("VELTA_EXTRAMISION", "DATA\\EXTRA.MSB", 1);
    CDirectorios d;
    d.Init();
    EXPECT_STREQ(d.GetDirIns(), expected);
    ASSERT_NE(d.GetExtraMision(), nullptr);
    EXPECT_STREQ(d.GetExtraMision(), "DATA\\EXTRA.MSB");
    d.Libera();
    EXPECT_EQ(d.GetExtraMision(), nullptr);
  }
  setenv("VELTA_DIRINS", "", 1);  // empty: ignored
  CDirectorios d;
  d.Init();
  EXPECT_EQ(std::string(d.GetDirIns()), std::filesystem::current_path().string() + "\\");
}

TEST(PlataformaTest, TimeAndDateShapes) {
  // Eight characters and the closing zero.
  char hora[9], fecha[9];
  std::string h = HoraActual(hora), f = FechaActual(fecha);
  ASSERT_EQ(h.size(), 8u);
  EXPECT_EQ(h[2], ':');
  EXPECT_EQ(h[5], ':');
  ASSERT_EQ(f.size(), 8u);
  EXPECT_EQ(f[2], '/');
  EXPECT_EQ(f[5], '/');
}

TEST(PlataformaTest, CopyFile) {
  const test_support::ScratchDir scratch;
  const std::filesystem::path& dir = scratch.path;
  std::string src = (dir / "a.txt").string(), dst = (dir / "b.txt").string();
  { std::FILE* f = std::fopen(src.c_str(), "wb"); std::fputs("x", f); std::fclose(f); }
  // The source is asked for with a backslash and in capitals, yet must find a.txt. The last
  // argument set to true forbids replacing an existing target, so the same copy fails the second
  // time and works with false.
  EXPECT_TRUE(CopiaFichero((dir.string() + "\\A.TXT").c_str(), dst.c_str(), true));
  EXPECT_FALSE(CopiaFichero(src.c_str(), dst.c_str(), true));
  EXPECT_TRUE(CopiaFichero(src.c_str(), dst.c_str(), false));
  EXPECT_FALSE(CopiaFichero((dir.string() + "/none").c_str(), dst.c_str(), false));
}

}  // namespace

}  // namespace VELTA_UNICO
