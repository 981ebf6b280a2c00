/*
 * Builds pack files byte by byte with RawPack and checks how they are opened and searched. Damaged
 * packs go through CGestorFicheros::AddPack, which has to return 1, log an error and leave nothing
 * to open. A sound pack is opened directly with CPack, and its entries are found with Busca and
 * read with LeeEn. Offsets are worked out by hand from the 48-byte entry size, so adding or
 * removing an entry shifts the ones after it.
 */
#include "Base/Pack.h"

#include <gtest/gtest.h>

#include <string>

#include "Base/GestorFicheros.h"
#include "FileTestSupport.h"

namespace VELTA_UNICO {

namespace {

using test_support::LogCapture;
using test_support::RawPack;
using test_support::ScratchDir;

struct BadPack {
  const char* what;
  std::string bytes;
};

// The root entry fills bytes 0 to 47 and its listing starts at 48, so whatever the caller adds
// next becomes the content of DATA. The caller also has to write the end marker.
RawPack with_root() {
  RawPack p;
  p.entry("DATA", 1, 0, 48);
  return p;
}

std::vector<BadPack> bad_packs() {
  std::vector<BadPack> cases;
  cases.push_back({"empty file", ""});
  // One byte less than an entry.
  cases.push_back({"shorter than one entry", std::string(47, 'A')});
  {
    RawPack p = with_root();
    p.entry("A.TXT", 0, 0, 0);
    cases.push_back({"listing without end marker", p.bytes});
  }
  {
    RawPack p = with_root();
    p.entry("SUB", 1, 0, 48);  // its own listing again
    p.end();
    cases.push_back({"directory pointing at its own listing", p.bytes});
  }
  {
    RawPack p;
    p.entry("DATA", 1, 0, 0);  // the root listing starts at the root entry: a directory again
    p.end();
    cases.push_back({"root listing at the root entry", p.bytes});
  }
  {
    // Listings sharing children: each level names the next one twice, 2^40 reads without a bound.
    RawPack p = with_root();
    for (int level = 0; level < 40; ++level) {
      // Skips this level's D, E and end marker, 48 bytes each: the first level starts at 48 and
      // names 192, the second names 336.
      uint32_t next = p.pos() + 3 * 48;
      p.entry("D", 1, 0, next);
      p.entry("E", 1, 0, next);
      p.end();
    }
    // The last level names this position, so the deepest listing is an empty one.
    p.end();
    cases.push_back({"shared listings", p.bytes});
  }
  {
    RawPack p = with_root();
    p.entry("A.TXT", 0, 10, 1000);
    p.end();
    cases.push_back({"file offset past the end", p.bytes});
  }
  {
    RawPack p = with_root();
    // The offset lies inside the 144-byte file, so the size alone is at fault. Added in 32 bits,
    // 0xFFFFFFF0 + 100 wraps to 84, which would look as if it fitted.
    p.entry("A.TXT", 0, 0xFFFFFFF0u, 100);
    p.end();
    cases.push_back({"file size past the end", p.bytes});
  }
  {
    RawPack p = with_root();
    // Still positive as a signed 32-bit number, so it has to be caught by comparing it with the
    // file's length; the next case, 0xFFFFFFF0, would be -16.
    p.entry("SUB", 1, 0, 0x7FFFFFF0u);
    p.end();
    cases.push_back({"directory past the end", p.bytes});
  }
  {
    RawPack p = with_root();
    p.entry("SUB", 1, 0, 0xFFFFFFF0u);
    p.end();
    cases.push_back({"directory offset beyond 31 bits", p.bytes});
  }
  {
    RawPack p;
    p.entry("DATA", 1, 0, 0x80000000u);
    p.end();
    cases.push_back({"root offset beyond 31 bits", p.bytes});
  }
  {
    // 70 nested directories, each listing right after its entry.
    RawPack p = with_root();
    for (int i = 0; i < 70; ++i) p.entry("D", 1, 0, p.pos() + 48);
    // 71 end markers: one for each of the 70 nested listings and one for DATA's, so depth is the
    // only thing wrong.
    for (int i = 0; i <= 70; ++i) p.end();
    cases.push_back({"nesting too deep", p.bytes});
  }
  return cases;
}

TEST(PackTest, DamagedPacksAreRefusedWithAnError) {
  for (const BadPack& c : bad_packs()) {
    ScratchDir dir;
    dir.write("BAD.PCK", c.bytes);
    LogCapture log;
    CGestorFicheros files;
    files.Init(dir.root().c_str());
    EXPECT_EQ(files.AddPack((dir.root() + "BAD.PCK").c_str()), 1) << c.what;
    EXPECT_NE(log.text.find("ERR: "), std::string::npos) << c.what;
    // Some of these packs do list A.TXT before the damage; a refused pack must not leave such
    // entries behind.
    EXPECT_EQ(files.Open("DATA\\A.TXT", 0, false), nullptr) << c.what;
  }
}

TEST(PackTest, MissingPackFileIsReported) {
  ScratchDir dir;
  LogCapture log;
  CGestorFicheros files;
  files.Init(dir.root().c_str());
  // The return value is the same as for a damaged pack; the message tells the two apart.
  EXPECT_EQ(files.AddPack((dir.root() + "NONE.PCK").c_str()), 1);
  EXPECT_NE(log.text.find("ERR: Imposible abrir fichero: "), std::string::npos);
}

// A pack whose tree exercises lookup: duplicate directory names, a 36-byte name, a near-miss root.
struct LookupPack : ::testing::Test {
  ScratchDir dir;
  CPack pack;
  void SetUp() override {
    RawPack p = with_root();
    // The tree takes 11 entries and ends at byte 528, so the contents can start at 576; the resize
    // below fills the gap with zeros. Each file is one digit of 12345, which shows which entry a
    // lookup found.
    uint32_t data = 48 * 12;
    p.entry("S", 1, 0, p.pos() + 48);                     // first S
    p.entry("F", 0, 1, data);                             //   S\F = "1"
    p.end();
    // What follows the end marker of the first S belongs to DATA again, so this is a sibling with
    // the same name.
    p.entry("S", 1, 0, p.pos() + 48);                     // second S
    p.entry("F", 0, 1, data + 1);                         //   S\F = "2" (hidden by the first)
    p.entry("G", 0, 1, data + 2);                         //   S\G = "3" (only here)
    p.end();
    p.entry(std::string(36, 'N'), 0, 1, data + 3);        // no NUL: read as 35 characters
    p.entry("TOP.TXT", 0, 1, data + 4);
    p.end();
    p.bytes.resize(data, '\0');
    p.bytes += "12345";
    dir.write("L.PCK", p.bytes);
    // A fatal failure here keeps the test body from running on a pack that did not open.
    ASSERT_EQ(pack.Abre((dir.root() + "L.PCK").c_str()), 0);
  }
  // Gives the bytes of the entry, or a marker that no file content here can equal when Busca finds
  // nothing.
  std::string content(const char* name) {
    const CEntradaPack* e = pack.Busca(name);
    if (!e) return "<none>";
    std::string s(static_cast<size_t>(e->m_iTamano), '\0');
    pack.LeeEn(e->m_iOffset, s.data(), e->m_iTamano);
    return s;
  }
};

TEST_F(LookupPack, FirstMatchInTreeOrderAndExactComponents) {
  // F is answered by the first S, but G is missing there and the search goes on to the second S
  // instead of giving up. Directories are not results themselves, and an empty component matches
  // nothing.
  const std::pair<const char*, const char*> cases[] = {
      {"DATA\\S\\F", "1"},
      {"DATA\\S\\G", "3"},
      {"DATA\\TOP.TXT", "5"},
      {"DATA\\NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN", "4"},
      {"DATAX\\TOP.TXT", "<none>"},
      {"DATA", "<none>"},
      {"DATA\\", "<none>"},
      {"DATA\\S", "<none>"},
      {"DATA\\\\TOP.TXT", "<none>"},
      {"DATA\\top.txt", "<none>"},  // callers upper-case; the pack compares bytes
      {"DAT\\TOP.TXT", "<none>"},
      {"", "<none>"},
  };
  for (auto [name, expected] : cases) EXPECT_EQ(content(name), expected) << name;
}

}  // namespace

}  // namespace VELTA_UNICO
