// The folder listing of the editors' file pickers: Windows' name patterns, the listing's own two
// entries, an order without regard to case, directories and write-protected files told apart.
#include "Platform/Directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

TEST(Directory, NamesMatchPatternsAsTheWindowsSearchDoes) {
  struct Caso {
    const char* szNombre;
    const char* szPatron;
    bool bCasa;
  };
  // The dot in "*.*" is not required, so "SIN" matches it; "?" takes exactly one character, so
  // "ac" fails "a?c"; an empty pattern does not match "x".
  const Caso casos[] = {
      {"M01.MIS", "*.mis", true},   {"m01.mis", "*.MIS", true}, {"M01.MISS", "*.mis", false},
      {"IT_MOCHILA.MAC", "IT_*.MAC", true}, {"ITX.MAC", "IT_*.MAC", false}, {"SIN", "*.*", true},
      {".", "*.*", true},          {"a.b.c", "*.c", true},    {"abc", "a?c", true},
      {"ac", "a?c", false},        {"", "*", true},           {"x", "", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(platform::name_matches(c.szNombre, c.szPatron), c.bCasa) << c.szNombre << " " << c.szPatron;
}

TEST(Directory, AListingIsSortedWithoutRegardToCaseAndTellsFoldersAndProtectedFiles) {
  test_support::ScratchDir dir;
  for (const char* f : {"beta.mis", "Alfa.MIS", "gamma.txt", "ALFA2.mis"}) dir.write(f, "x");
  std::filesystem::create_directories(dir / "Carpeta.mis");
  // Without its owner write bit, beta.mis is the one entry expected to be read-only.
  std::filesystem::permissions(dir / "beta.mis", std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  const auto l = platform::list_directory(dir.path.string(), "*.mis");
  std::vector<std::string> nombres;
  for (const auto& e : l) nombres.push_back(e.name);
  // Plain byte order would put "ALFA2.mis" before "Alfa.MIS" and "Carpeta.mis" before "beta.mis".
  // With case ignored, the first two differ at "." against "2", and the dot sorts lower. The
  // folder passes the same pattern and is sorted among the files.
  EXPECT_EQ(nombres, (std::vector<std::string>{"Alfa.MIS", "ALFA2.mis", "beta.mis", "Carpeta.mis"}));
  EXPECT_TRUE(l[2].read_only);
  EXPECT_FALSE(l[0].read_only);
  EXPECT_TRUE(l[3].directory);
  const auto todo = platform::list_directory(dir.path.string(), "*.*");
  // Stops the test here on a short list, before the two entries are indexed.
  ASSERT_GE(todo.size(), 2u);
  EXPECT_EQ(todo[0].name, ".");
  EXPECT_EQ(todo[1].name, "..");
  // A folder that does not exist gives an empty list, without even the "." and ".." entries.
  EXPECT_TRUE(platform::list_directory((dir / "no_hay").string(), "*.*").empty());
  std::filesystem::permissions(dir / "beta.mis", std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

}  // namespace VELTA_UNICO
