/*
 * Checks that a stream gives the same answers whether its bytes come from a loose disk file or
 * from an entry inside a pack. StreamSource writes the same content both ways, and the
 * parameterised tests run once on each. The pack tests add what only a window into a shared file
 * can get wrong: its limits, its buffer and its position. The last test covers writing, which is
 * done on disk.
 */
#include "Base/Stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Base/GestorFicheros.h"
#include "Base/Pack.h"
#include "FileTestSupport.h"

namespace VELTA_UNICO {

namespace {

using test_support::RawPack;
using test_support::ScratchDir;

// The same bytes as a disk file and as a pack entry (followed by another entry's bytes, so that a
// pack stream that reads past its window would show it).
struct StreamSource {
  // Declared before files, so it is destroyed after the manager that was started on it.
  ScratchDir dir;
  CGestorFicheros files;

  explicit StreamSource(const std::string& content) {
    RawPack p;
    p.entry("DATA", 1, 0, 48);
    // The contents start at byte 240. The resize below pads the headers up to that point; they
    // must not be longer, because it would cut them.
    uint32_t data = 48 * 5;
    p.entry("F.BIN", 0, static_cast<uint32_t>(content.size()), data);
    // G.BIN begins right after the last byte of F.BIN, so reading one byte too many returns an X.
    p.entry("G.BIN", 0, 4, data + static_cast<uint32_t>(content.size()));
    p.end();
    p.bytes.resize(data, '\0');
    p.bytes += content + "XXXX";
    dir.write("P.PCK", p.bytes);
    dir.write("DISK/F.BIN", content);
    files.Init(dir.root().c_str());
    EXPECT_EQ(files.AddPack((dir.root() + "P.PCK").c_str()), 0);
  }
  std::unique_ptr<CStream> open(bool from_pack) {
    return std::unique_ptr<CStream>(files.Open(from_pack ? "DATA\\F.BIN" : "DISK\\F.BIN", 0, true));
  }
};

// The parameter is true for the pack and false for the disk file.
struct StreamTest : ::testing::TestWithParam<bool> {};

std::vector<std::string> read_lines(CStream& s, int32_t capacity) {
  std::vector<std::string> lines;
  std::vector<char> buffer(static_cast<size_t>(capacity));
  // The position is compared as well because the end-of-file mark may not be set yet when the last
  // line ends exactly at the end; that would add an empty line. The guard stops a stream that
  // never advances.
  for (int guard = 0; guard < 100 && !(s.FinDeFichero() || s.DamePosicion() == s.DameTamano()); ++guard) {
    s.LeeLinea(buffer.data(), capacity);
    lines.emplace_back(buffer.data());
  }
  return lines;
}

TEST_P(StreamTest, ShortReadAtTheEndSetsEndOfFile) {
  StreamSource src("0123456789");
  auto s = src.open(GetParam());
  ASSERT_TRUE(s);
  EXPECT_EQ(s->DameTamano(), 10);
  char buffer[16];
  EXPECT_EQ(s->Lee(buffer, 16), 10);
  EXPECT_EQ(std::string(buffer, 10), "0123456789");  // never the neighbour's "XXXX"
  EXPECT_TRUE(s->FinDeFichero());
  EXPECT_EQ(s->Lee(buffer, 16), 0);
}

TEST_P(StreamTest, LinesEndWithCrLfCrlfOrLoneCr) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"A\rB", {"A", "B"}},
      {"A\r\nB", {"A", "B"}},
      {"A\n\nB", {"A", "", "B"}},
      {"A\r\r\nB\r\n", {"A", "", "B"}},
      {"\xE1\xF1o\r\n\xFC", {"\xE1\xF1o", "\xFC"}},
      {"A\r", {"A"}},
  };
  for (const Case& c : cases) {
    StreamSource src(c.bytes);
    auto s = src.open(GetParam());
    ASSERT_TRUE(s);
    EXPECT_EQ(read_lines(*s, 256), c.lines) << "bytes: " << c.bytes;
  }
}

TEST_P(StreamTest, LongLineComesInPiecesAndCapacityOneReadsNothing) {
  StreamSource src(std::string(300, 'x') + "\r\nend");
  auto s = src.open(GetParam());
  ASSERT_TRUE(s);
  char one[1] = {'?'};
  // The capacity includes the terminator, so 1 leaves room for no character: the result is an
  // empty string and nothing is consumed.
  s->LeeLinea(one, 1);
  EXPECT_EQ(one[0], '\0');
  EXPECT_EQ(s->DamePosicion(), 0);
  auto lines = read_lines(*s, 256);
  ASSERT_EQ(lines.size(), 3u);
  // A capacity of 256 takes 255 characters, and the remaining 45 come with the next call. The line
  // ending is consumed but not returned.
  EXPECT_EQ(lines[0].size(), 255u);
  EXPECT_EQ(lines[1].size(), 45u);
  EXPECT_EQ(lines[2], "end");
}

TEST_P(StreamTest, SeekAndTell) {
  StreamSource src("abcdefghij");
  auto s = src.open(GetParam());
  ASSERT_TRUE(s);
  char c;
  s->Posiciona(3, CStream::POS_INICIO);
  EXPECT_EQ(s->DamePosicion(), 3);
  // 3 + 2 = 5, the index of f.
  s->Posiciona(2, CStream::POS_ACTUAL);
  ASSERT_EQ(s->Lee(&c, 1), 1);
  EXPECT_EQ(c, 'f');
  s->Posiciona(-1, CStream::POS_FINAL);
  ASSERT_EQ(s->Lee(&c, 1), 1);
  EXPECT_EQ(c, 'j');
  EXPECT_EQ(s->DamePosicion(), 10);
}

INSTANTIATE_TEST_SUITE_P(DiskAndPack, StreamTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Pack" : "Disk"; });

TEST(StreamPackTest, SeekIsClampedToTheWindowAndWritesDoNothing) {
  StreamSource src("abcdefghij");
  auto s = src.open(true);
  ASSERT_TRUE(s);
  s->Posiciona(-10, CStream::POS_INICIO);
  EXPECT_EQ(s->DamePosicion(), 0);
  s->Posiciona(20, CStream::POS_INICIO);
  EXPECT_EQ(s->DamePosicion(), 10);
  // The seek to 20 stops at the size, 10, and being there already counts as the end without a
  // read.
  EXPECT_TRUE(s->FinDeFichero());
  s->Posiciona(4, CStream::POS_INICIO);
  s->Posiciona(1, 7);  // unknown origin leaves the position alone
  EXPECT_EQ(s->DamePosicion(), 4);
  EXPECT_EQ(s->Escribe("zz", 2), 0);
  EXPECT_EQ(s->DameFichero(), nullptr);
}

TEST(StreamPackTest, InterleavedStreamsOnOnePackKeepTheirOwnPositions) {
  StreamSource src("abcdefghij");
  std::unique_ptr<CStream> a(src.files.Open("DATA\\F.BIN", 0, true));
  std::unique_ptr<CStream> b(src.files.Open("DATA\\G.BIN", 0, true));
  char x[3] = {}, y[3] = {};
  ASSERT_EQ(a->Lee(x, 2), 2);
  ASSERT_EQ(b->Lee(y, 2), 2);
  // The read on b came in between, so a has to return to its own offset to give cd and not what
  // follows b's bytes.
  ASSERT_EQ(a->Lee(x, 2), 2);
  EXPECT_EQ(std::string(x), "cd");
  EXPECT_EQ(std::string(y), "XX");
}

// Lines, small and large reads and seeks, mixed over an entry several buffers long, with lines
// and reads that straddle the buffer's edges: the pack stream must answer as the disk does.
TEST(StreamPackTest, MixedReadsOverSeveralBuffersAgreeWithDisk) {
  // The fixed seed repeats the same content and steps, so a reported step number can be run again.
  std::mt19937 rng(7);
  std::string content;
  while (content.size() < size_t(3 * CStreamPack::TAM_BUFFER + 123)) {
    content.append(rng() % 300, static_cast<char>('a' + rng() % 26));
    // Picks one of the four characters as the line ending; the extra newline added a third of the
    // time produces CRLF pairs and blank lines.
    content += "\r\n\n\r"[rng() % 4];
    if (rng() % 3 == 0) content += '\n';
  }
  StreamSource src(content);
  auto disk = src.open(false), pack = src.open(true);
  ASSERT_TRUE(disk && pack);
  std::vector<char> a(2 * CStreamPack::TAM_BUFFER), b(a.size());
  for (int step = 0; step < 3000; ++step) {
    const uint32_t op = rng() % 10;
    if (op < 6) {
      const int32_t capacity = 1 + int32_t(rng() % 400);
      disk->LeeLinea(a.data(), capacity);
      pack->LeeLinea(b.data(), capacity);
      ASSERT_STREQ(a.data(), b.data()) << "step " << step;
    } else if (op < 9) {
      // Operation 8 asks for up to almost two buffers at once, and 6 and 7 for fewer than 64
      // bytes, so reads fall both inside the buffer and across its edges.
      const int32_t n = op == 8 ? int32_t(rng() % a.size()) : int32_t(rng() % 64);
      const int32_t got = disk->Lee(a.data(), n);
      ASSERT_EQ(pack->Lee(b.data(), n), got) << "step " << step;
      ASSERT_EQ(std::string(a.data(), size_t(got)), std::string(b.data(), size_t(got))) << "step " << step;
    } else {
      const int32_t to = int32_t(rng() % content.size());
      disk->Posiciona(to, CStream::POS_INICIO);
      pack->Posiciona(to, CStream::POS_INICIO);
    }
    // Compared after each step, so a drift shows where it begins and not at a later read.
    ASSERT_EQ(pack->DamePosicion(), disk->DamePosicion()) << "step " << step;
  }
}

TEST(StreamDiskTest, WriteLineAppendAndModes) {
  ScratchDir dir;
  std::string path = dir.root() + "OUT.TXT";
  CStreamDisco w;
  // 3 is not a known mode: the open is refused with 1, and the same object can still be opened
  // afterwards.
  EXPECT_EQ(w.Abre(path.c_str(), 3), 1);
  ASSERT_EQ(w.Abre(path.c_str(), CStream::MODO_ESCRITURA), 0);
  w.EscribeLinea("uno");
  EXPECT_EQ(w.Escribe("ab", 2), 2);
  w.Cierra();
  ASSERT_EQ(w.Abre(path.c_str(), CStream::MODO_ANADIR), 0);
  w.EscribeLinea("dos");
  w.Cierra();
  EXPECT_FALSE(w.EstaAbierto());
  // Escribe adds no line ending, so the appended line continues straight after ab.
  EXPECT_EQ(dir.read("OUT.TXT"), "uno\r\nabdos\r\n");
}

}  // namespace

}  // namespace VELTA_UNICO
