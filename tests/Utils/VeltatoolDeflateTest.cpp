// veltatool deflate / inflate, run as the data steps run them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Utils/DeflateTestData.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

using namespace deflate_test;
namespace fs = std::filesystem;

namespace {

// Each test drives the tool as a child process on files in its own scratch folder. dir is a
// reference into scratch, so scratch must stay declared before it.
struct ToolFixture : ::testing::Test {
  test_support::ScratchDir scratch;
  const fs::path& dir = scratch.path;
  fs::path file(const char* name) const { return dir / name; }
  static void save(const fs::path& p, const Bytes& b) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  static Bytes load(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  // Gives the exit status, 0 to 255, or -1 when the shell did not end by a normal exit.
  static int run(const std::string& args) {
    const std::string cmd = std::string(VELTA_TOOL) + " " + args + " 2>/dev/null";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
};

TEST_F(ToolFixture, DeflateThenInflateGivesTheFileBackAndZlibAgrees) {
  const Bytes in = record_like(100000);
  save(file("in.bin"), in);
  ASSERT_EQ(run("deflate " + file("in.bin").string() + " " + file("z.bin").string()), 0);
  const Bytes z = load(file("z.bin"));
  ASSERT_GT(z.size(), 4u);
  // The file opens with the CRC-32 of the uncompressed input, low byte first: 78 56 34 12 reads as
  // 0x12345678. The top byte is made unsigned before its shift because 0x80 and up would not fit a
  // signed int.
  EXPECT_EQ(z[0] | (z[1] << 8) | (z[2] << 16) | (uint32_t{z[3]} << 24), ::crc32(0, in.data(), static_cast<uInt>(in.size())));
  const auto zl = zlib_inflate(Bytes(z.begin() + 4, z.end()), in.size());
  ASSERT_TRUE(zl.has_value());
  EXPECT_EQ(*zl, in);
  ASSERT_EQ(run("inflate " + file("z.bin").string() + " " + file("out.bin").string()), 0);
  EXPECT_EQ(load(file("out.bin")), in);
}

TEST_F(ToolFixture, InflateRefusesBadDataAndWritesNothing) {
  const Bytes in = text_like(20000);
  save(file("in.bin"), in);
  ASSERT_EQ(run("deflate " + file("in.bin").string() + " " + file("z.bin").string()), 0);
  Bytes z = load(file("z.bin"));
  // Half the file keeps the checksum but breaks off the stream. The second case flips one checksum
  // bit before a whole stream, and Bytes{1, 2} is too short to hold the checksum.
  const Bytes cut(z.begin(), z.begin() + static_cast<long>(z.size() / 2));
  Bytes crc = z;
  crc[0] ^= 1;
  for (const Bytes& bad : {cut, crc, Bytes{1, 2}}) {
    save(file("bad.bin"), bad);
    // Removed before each run, so a file found afterwards can only come from that run.
    fs::remove(file("out.bin"));
    EXPECT_NE(run("inflate " + file("bad.bin").string() + " " + file("out.bin").string()), 0);
    EXPECT_FALSE(fs::exists(file("out.bin")));
  }
  EXPECT_NE(run("inflate " + file("missing.bin").string() + " " + file("out.bin").string()), 0);
  EXPECT_EQ(run("inflate onlyone"), 2);
}

}  // namespace

}  // namespace VELTA_UNICO
