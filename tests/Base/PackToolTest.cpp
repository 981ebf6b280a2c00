// veltatool pack: create, list and extract round trip; a refused pack exits non-zero with a reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "FileTestSupport.h"

namespace VELTA_UNICO {

namespace {

using test_support::ScratchDir;

// The status is the raw value from pclose, not the exit code, so it is compared with 0 and nothing
// else. It stays -1 if the command could not be started.
struct ToolRun {
  int status;
  std::string output;
};

// The arguments pass through the shell, so callers put paths and names with backslashes in single
// quotes. Standard error is merged into the output, which is how the reason for a refusal can be
// checked.
ToolRun run(const std::string& args) {
  std::string cmd = std::string(VELTA_TOOL) + " " + args + " 2>&1";
  ToolRun r{-1, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, p)) r.output += buffer;
  // Called after the output has been read to its end; closing earlier could cut the tool off while
  // it is still writing.
  r.status = pclose(p);
  return r;
}

TEST(PackToolTest, CreateListExtract) {
  ScratchDir dir;
  dir.write("Data/Str/global.str", "AB12 Hola\r\n");
  dir.write("Data/a.txt", "a");
  std::string pck = "'" + (dir.path / "DATA.PCK").string() + "'";
  ASSERT_EQ(run("pack create " + pck + " '" + (dir.path / "Data").string() + "'").status, 0);
  ToolRun list = run("pack list " + pck);
  EXPECT_EQ(list.status, 0);
  // Stored names are upper-case, use backslashes and begin with DATA; the number is the size, here
  // 11 bytes with \r\n included.
  EXPECT_NE(list.output.find("DATA\\STR\\GLOBAL.STR 11 "), std::string::npos) << list.output;
  EXPECT_NE(list.output.find("DATA\\A.TXT 1 "), std::string::npos) << list.output;
  // The name is given in lower case and still has to be found, although the pack itself compares
  // bytes.
  ASSERT_EQ(run("pack extract " + pck + " 'data\\str\\global.str' '" + (dir.path / "out").string() + "'").status, 0);
  EXPECT_EQ(dir.read("out"), "AB12 Hola\r\n");
  EXPECT_NE(run("pack extract " + pck + " 'DATA\\NONE' '" + (dir.path / "out").string() + "'").status, 0);
}

TEST(PackToolTest, RefusedPackPrintsTheReason) {
  ScratchDir dir;
  // 20 bytes can't hold even one 48-byte entry.
  dir.write("BAD.PCK", std::string(20, 'x'));
  ToolRun r = run("pack list '" + (dir.path / "BAD.PCK").string() + "'");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("ERR: Pack"), std::string::npos) << r.output;
}

TEST(PackToolTest, NamesTooLongForAnEntryAreRefused) {
  ScratchDir dir;
  // A 36-byte name would leave no room for its NUL and be read back as 35 characters.
  dir.write("Data/" + std::string(36, 'n'), "x");
  ToolRun r = run("pack create '" + (dir.path / "D.PCK").string() + "' '" + (dir.path / "Data").string() + "'");
  EXPECT_NE(r.status, 0);
}

// A create whose writes fail (a full disk: the file being written is /dev/full) exits non-zero
// and leaves the pack that was there whole, and no part-written file beside it.
TEST(PackToolTest, ACreateThatCannotWriteLeavesThePreviousPack) {
  ScratchDir dir;
  dir.write("Data/a.txt", std::string(100000, 'a'));
  const std::string pck = (dir.path / "DATA.PCK").string(), data = (dir.path / "Data").string();
  ASSERT_EQ(run("pack create '" + pck + "' '" + data + "'").status, 0);
  const std::string antes = dir.read("DATA.PCK");
  // The tool writes to this name first, so the link sends its output to a device where writes fail
  // for lack of space.
  std::filesystem::create_symlink("/dev/full", dir.path / "DATA.PCK.part");
  // Changes what a successful create would produce, so finding the old bytes afterwards shows that
  // the pack was not replaced.
  dir.write("Data/b.txt", "b");
  ToolRun r = run("pack create '" + pck + "' '" + data + "'");
  EXPECT_NE(r.status, 0) << r.output;
  EXPECT_EQ(dir.read("DATA.PCK"), antes) << "the earlier pack is left as it was";
  // symlink_status asks about the link itself and does not follow it to /dev/full.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir.path / "DATA.PCK.part")));
}

}  // namespace

}  // namespace VELTA_UNICO
