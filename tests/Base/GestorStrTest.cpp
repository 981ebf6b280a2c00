/*
 * Loads string tables from files written to a scratch directory and looks texts up by their
 * four-character identifiers. The table reads through the global file system pointer, so the
 * fixture points it at its own object before each test and restores it afterwards.
 */
#include "Base/GestorStr.h"

#include <gtest/gtest.h>

#include <string>

#include "Base/GestorFicheros.h"
#include "FileTestSupport.h"

namespace VELTA_UNICO {

namespace {

using test_support::LogCapture;
using test_support::ScratchDir;

struct StrTable : ::testing::Test {
  ScratchDir dir;
  CGestorFicheros files;
  CGestorFicheros* saved = g_pGestorFicheros;
  CGestorStr table;
  void SetUp() override {
    files.Init(dir.root().c_str());
    g_pGestorFicheros = &files;
  }
  void TearDown() override { g_pGestorFicheros = saved; }
  void load(const std::string& bytes) {
    dir.write("DATA/STR/T.STR", bytes);
    ASSERT_EQ(table.Load("DATA\\STR\\T.STR"), 0);
  }
  // Uses the missing flag rather than the text, so that an entry with empty text differs from an
  // unknown identifier.
  std::string get(const char* id) {
    int32_t missing = -1;
    std::string text = table.GetStrId(id, &missing);
    return missing ? "<missing>" : text;
  }
};

// The first character lands in the top byte: 'A' is 0x41, so "AB12" gives 0x41423132. Bytes above
// 0x7F must not sign-extend into their neighbours.
TEST(StrIdTest, PacksBigEndian) {
  EXPECT_EQ(CGestorStr::EmpaquetaId("AB12"), 0x41423132u);
  EXPECT_EQ(CGestorStr::EmpaquetaId(""), 0u);
  EXPECT_EQ(CGestorStr::EmpaquetaId("\xFF\x01\x02\x03"), 0xFF010203u);
}

TEST_F(StrTable, EntriesCommentsDuplicatesAndShortLines) {
  load("AB12 Hola #comentario\r\n"
       "XY\r\n"
       "EMPT\r\n"
       "DUPL first\r\n"
       "DUPL second\r\n"
       "SEP!text: the fifth character is skipped\r\n"
       "ACNT \xE1rbol \xF1\r\n"
       "LAST no line end");
  const std::pair<const char*, const char*> cases[] = {
      {"AB12", "Hola "},       {"EMPT", ""},
      {"DUPL", "first"},       {"SEP!", "ext: the fifth character is skipped"},
      {"ACNT", "\xE1rbol \xF1"}, {"LAST", "no line end"},
      {"XY", "<missing>"},     {"NONE", "<missing>"},
  };
  for (auto [id, text] : cases) EXPECT_EQ(get(id), text) << id;
  // Eight lines less the too short "XY": the second DUPL is counted although lookups find the
  // first.
  EXPECT_EQ(table.NumEntradas(), 7u);
  EXPECT_STREQ(table.GetStrId("NONE", nullptr), "CADENA DESCONOCIDA");
}

TEST_F(StrTable, LoneLineFeedsAndLongTexts) {
  // A four-character line ended by "\n" keeps the next line as its own entry.
  load("AAAA\nBBBB b\nCCCC " + std::string(300, 'c') + "\n");
  EXPECT_EQ(get("AAAA"), "");
  EXPECT_EQ(get("BBBB"), "b");
  // Texts are cut at 255 characters.
  EXPECT_EQ(get("CCCC"), std::string(255, 'c'));
}

TEST_F(StrTable, MissingFileLeavesAnEmptyTable) {
  load("AB12 x\r\n");
  LogCapture log;
  // A failed load also discards the entries of the earlier one.
  EXPECT_EQ(table.Load("DATA\\STR\\NONE.STR"), 1);
  EXPECT_FALSE(table.EstaCargado());
  EXPECT_EQ(get("AB12"), "<missing>");
  EXPECT_NE(log.text.find("ERR: Imposible abrir fichero: DATA\\STR\\NONE.STR"), std::string::npos);
}

}  // namespace

}  // namespace VELTA_UNICO
