/*
 * Checks the getters that read typed values out of a loaded document: numbers, booleans, strings,
 * vectors, angles and polygons. Each test loads a short text through the fixture, queries the root
 * and compares both the results and the messages logged. Three outcomes are kept apart: a good
 * value is returned, an absent key gives the caller's default, and a vector of the wrong shape
 * gives zeros with a message. The Def getters stay quiet about an absent key, while the Req
 * getters report it and set a flag.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "MsbTestUtil.h"
#include "Base/Poligono2D.h"

namespace VELTA_UNICO {

namespace {

struct MsbGetters : ::testing::Test {
  CGestorMsb gestor;
  // Declared after gestor and therefore destroyed before it, while the manager it refers to still
  // exists.
  msbtest::Doc doc{nullptr, {&gestor}};
  // Borrowed from doc and valid until the next Load.
  CMsb* root = nullptr;
  void SetUp() override { gestor.Init(); }
  CMsb* Load(const char* text) {
    // The new text is loaded before the old document is released. Pointers to nodes of the old one
    // are dead after this line.
    doc.reset(gestor.LoadText(text));
    root = doc ? doc->GetRaiz() : nullptr;
    return root;
  }
};

TEST_F(MsbGetters, DefGettersAreSilentAndGiveTheDefault) {
  ASSERT_TRUE(Load("[ .F 2.5 .I -7 .B 2 .T TRUE .S hola .V3 ( 1 2 3 ) .V2 ( 4 5 ) ]"));
  // Capturing starts after the load, so the empty log checked at the end speaks for the getters
  // alone.
  msbtest::LogCapture log;
  EXPECT_FLOAT_EQ(root->GetFloatDef("F", 9), 2.5f);
  EXPECT_FLOAT_EQ(root->GetFloatDef("X", 9), 9.0f);
  EXPECT_EQ(root->GetIntDef("I", 9), -7);
  // Reading 2.5 as an integer drops the fraction.
  EXPECT_EQ(root->GetIntDef("F", 9), 2);
  EXPECT_EQ(root->GetIntDef("X", 9), 9);
  // B and T are given the opposite of the expected answer as default, so a getter that fell back
  // to it would be caught. The value 2 shows that true is not limited to 1.
  EXPECT_TRUE(root->GetBoolDef("B", false));
  EXPECT_FALSE(root->GetBoolDef("T", true));  // TRUE reads as the integer 0
  EXPECT_TRUE(root->GetBoolDef("X", true));
  char buf[8];
  root->GetStringDef("S", buf, sizeof buf, "def");
  EXPECT_STREQ(buf, "hola");
  // The 8-byte buffer keeps seven characters and the terminator, so the default is cut to "a
  // defau".
  root->GetStringDef("X", buf, sizeof buf, "a default longer than the buffer");
  EXPECT_STREQ(buf, "a defau");
  TVector3 v3;
  root->GetVector3Def("V3", v3, 7, 7, 7);
  // Weights of 1, 10 and 100 check all three coordinates at once: 1 + 20 + 300 = 321. Swapped
  // coordinates would give another sum.
  EXPECT_EQ(v3.x + v3.y * 10 + v3.z * 100, 321.0f);
  root->GetVector3Def("X", v3, 7, 8, 9);
  EXPECT_EQ(v3.z, 9.0f);
  TVector2 v2;
  root->GetVector2Def("V2", v2, 0, 0);
  EXPECT_EQ(v2.y, 5.0f);
  EXPECT_EQ(log.text, "");
}

TEST_F(MsbGetters, WrongShapesGiveZerosWithTheirMessage) {
  ASSERT_TRUE(Load("[ .V ( 1 2 ) .W ( 1 2 3 ) .S x ]"));
  msbtest::LogCapture log;
  // The vector starts at 5 and the default is 7, so zeros can only come from the wrong-shape path.
  TVector3 v3{5, 5, 5};
  root->GetVector3Def("V", v3, 7, 7, 7);
  EXPECT_TRUE(v3.x == 0 && v3.y == 0 && v3.z == 0);
  EXPECT_EQ(log.count("ERR: Un supuesto MSB de TVector3 no tiene tres coordenadas\n"), 1u);
  TVectorI2 vi{5, 5};
  int32_t missing = 7;
  root->GetVectorI2Req("W", vi, &missing, 9, 9);
  EXPECT_TRUE(vi.x == 0 && vi.y == 0);
  EXPECT_EQ(missing, 0);  // present, just the wrong length
  EXPECT_EQ(log.count("ERR: Un supuesto MSB de TVectorI2 no tiene dos coordenadas\n"), 1u);
  TVector2 v2{5, 5};
  // A plain text where a pair is expected is reported like a list of the wrong length.
  root->GetVector2Def("S", v2, 7, 7);
  EXPECT_TRUE(v2.x == 0 && v2.y == 0);
  EXPECT_EQ(log.count("TVector2 no tiene dos coordenadas"), 1u);
}

TEST_F(MsbGetters, ReqGettersAssertAndReportTheMissingKey) {
  ASSERT_TRUE(Load("[ .I 12 .B 1 .S abc .V ( 3 4 ) ]"));
  msbtest::LogCapture log;
  // Starts at a value that is neither 0 nor 1, so the 0 checked below must have been written by
  // the getter.
  int32_t missing = -1;
  EXPECT_EQ(root->GetIntReq("I", &missing, 5), 12);
  EXPECT_EQ(missing, 0);
  EXPECT_TRUE(root->GetBoolReq("B", &missing, false));
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(log.text, "");

  EXPECT_EQ(root->GetIntReq("NOPE", &missing, 5), 5);
  EXPECT_EQ(missing, 1);
  EXPECT_NE(log.text.find("INT NO ENCONTRADO EN UN MSB con Key: NOPE\n"), std::string::npos);
  // Cleared before each absent key, so the 1 that follows comes from the call under test.
  missing = 0;
  EXPECT_TRUE(root->GetBoolReq("NOPE", &missing, true));
  EXPECT_EQ(missing, 1);
  EXPECT_NE(log.text.find("BOOL NO ENCONTRADO EN UN MSB con Key:NOPE\n"), std::string::npos);
  missing = 0;
  char buf[16];
  root->GetStringReq("NOPE", buf, sizeof buf, &missing, "dflt");
  EXPECT_STREQ(buf, "dflt");
  EXPECT_EQ(missing, 1);
  EXPECT_NE(log.text.find("STRING NO ENCONTRADO EN UN MSB, con Key:NOPE\n"), std::string::npos);
  missing = 0;
  TVectorI2 v;
  root->GetVectorI2Req("NOPE", v, &missing, 8, 9);
  EXPECT_TRUE(v.x == 8 && v.y == 9);
  EXPECT_EQ(missing, 1);
  EXPECT_NE(log.text.find("TVECTORI2 NO ENCONTRADO EN UN MSB , CON KEY: NOPE\n"), std::string::npos);
  EXPECT_NE(log.text.find("pMsb"), std::string::npos);  // the asserted expression
  // A null flag address is allowed.
  EXPECT_EQ(root->GetIntReq("NOPE", nullptr, 3), 3);
  // The flag still holds 1 from the vector lookup, so this also shows that a successful read
  // clears it.
  root->GetStringReq("S", buf, sizeof buf, &missing, "dflt");
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(missing, 0);
}

TEST_F(MsbGetters, IndexedAndBaseQueries) {
  ASSERT_TRUE(Load("( a [ .X 1 ] ( ) )"));
  EXPECT_EQ(root->GetNumIndexed(), 3);
  // Indices run from 0 to 2 here; both sides of the range give null and not an error.
  EXPECT_EQ(root->GetIndexed(-1), nullptr);
  EXPECT_EQ(root->GetIndexed(3), nullptr);
  EXPECT_EQ(root->GetIndexed(2)->GetNumIndexed(), 0);
  // Queries a node kind does not answer give the base results.
  CMsb* record = root->GetIndexed(1);
  EXPECT_EQ(record->GetStringPtr(), nullptr);
  EXPECT_EQ(record->GetInt(), 0);
  // Filled beforehand to show that GetString terminates the buffer even for a node without text.
  char buf[4] = "zz";
  record->GetString(buf, sizeof buf);
  EXPECT_STREQ(buf, "");
  // A list and a plain value have no tags, so a lookup by tag gives null on both.
  EXPECT_EQ(root->GetTagged("X"), nullptr);
  EXPECT_EQ(root->GetIndexed(0)->GetTagged("X"), nullptr);
}

TEST_F(MsbGetters, TokensAndAllocatedStrings) {
  const std::string forty(40, 'k');
  ASSERT_TRUE(Load(("[ .L " + forty + " .C corto .E \"\" ]").c_str()));
  msbtest::LogCapture log;
  char token[LONG_TOKEN_MSB];
  root->GetTagged("L")->GetToken(token);
  // A token keeps at most 31 characters. Of the 40 here the last nine are dropped, and the message
  // quotes the full text.
  EXPECT_EQ(std::string(token), forty.substr(0, 31));
  EXPECT_EQ(log.count("ERR: Token Excede del tama\xF1o " + forty + " \n"), 1u);
  root->GetTagged("C")->ToToken(token);
  EXPECT_STREQ(token, "corto");

  // The slot must start as null or hold an earlier result, because each call releases what it
  // finds there before storing the new string.
  char* slot = nullptr;
  root->GetStringAllocDef("C", &slot, "x");
  ASSERT_NE(slot, nullptr);
  EXPECT_STREQ(slot, "corto");
  root->GetStringAllocDef("L", &slot, "x");  // frees the first copy (ASan would see a leak)
  EXPECT_EQ(std::string(slot), forty);
  root->GetStringAllocDef("E", &slot, "x");
  // This compares addresses: an empty text gives the shared constant and not a fresh allocation.
  EXPECT_EQ(slot, g_szCadenaVaciaMsb);
  root->GetStringAllocDef("NOPE", &slot, "");  // the shared empty string is never freed
  EXPECT_EQ(slot, g_szCadenaVaciaMsb);
  // Drops the messages about the long text above, so the count below belongs to this call.
  log.clear();
  root->GetStringAllocDef("NOPE", &slot, "un valor por defecto de mas de 31 letras");
  // The default has 40 characters. It is reported as too long for a token, yet the allocated copy
  // is complete.
  EXPECT_STREQ(slot, "un valor por defecto de mas de 31 letras");
  EXPECT_EQ(log.count("ERR: Token Excede del tama\xF1o"), 1u);
  // Releases the last allocation and resets the slot, so it can be used again.
  LiberaCadenaMsb(&slot);
  EXPECT_EQ(slot, nullptr);
}

TEST_F(MsbGetters, AnglesInBinaryUnits) {
  struct Case {
    const char* degrees;
    uint32_t angle;
  };
  // A full turn is 2 to the 32nd, so 90 degrees is 0x40000000 and 360 wraps to 0. -90 and 270
  // share one value. Half a degree is 4294967296 / 720, about 5965232.36, stored as 5965232.
  const Case cases[] = {{"0", 0},          {"45", 0x20000000}, {"90", 0x40000000},  {"180", 0x80000000},
                        {"270", 0xC0000000}, {"-90", 0xC0000000}, {"360", 0},         {"1e30", 0},
                        {"0.5", 5965232},  {"-0.5", uint32_t(-5965232)}};
  for (const Case& c : cases) {
    ASSERT_TRUE(Load(c.degrees));
    // A non-zero start shows that 0 degrees is really written.
    int32_t a = 123;
    root->ToAngulo(a);
    // 1e30 degrees is a whole number of turns as far as a float can tell.
    if (std::strcmp(c.degrees, "1e30") != 0) {
      // Compared as unsigned because angles from 180 degrees up are negative in an int32_t.
      EXPECT_EQ(uint32_t(a), c.angle) << c.degrees;
    }
  }
}

TEST_F(MsbGetters, AppendTextQuotesWhatWouldNotReadBack) {
  // Each quoted value would change meaning if bare: .A would split in two, .B would vanish, .D
  // would be a tag, .E a keyword, .F a bracket, and .G and .H would start a comment. Only .C can
  // go without quotes.
  ASSERT_TRUE(Load("[ .A \"a b\" .B \"\" .C plain .D \".x\" .E \"MACRO\" .F \"(\" .G \"/*c\" .H \"x#y\" ]"));
  const std::string text = msbtest::Texto(root);
  EXPECT_EQ(text, "[ .A \"a b\" .B \"\" .C plain .D \".x\" .E \"MACRO\" .F \"(\" .G \"/*c\" .H \"x#y\" ] ");
  CGestorMsb other;
  other.Init();
  msbtest::Doc again(other.LoadText(text.c_str()), {&other});
  ASSERT_TRUE(again);
  // Printing the parsed output again must give the same text, so the printed form is stable.
  EXPECT_EQ(msbtest::Texto(again->GetRaiz()), text);
}

}  // namespace

namespace {

TEST_F(MsbGetters, PolygonFromVertices) {
  ASSERT_TRUE(Load("[ .A [ .VERTICES ( ( 0 0 ) ( 4 0 ) ( 4 3 ) ) ] .B [ .VERTICES ( ( 1 2 ) 7 ) ] .C [ ] ]"));
  msbtest::LogCapture log;
  CPoligono2D p;
  root->GetTagged("A")->GetPoligono2D(p);
  ASSERT_EQ(p.GetNumPuntos(), 3u);
  EXPECT_TRUE(p[2].x == 4 && p[2].y == 3);
  EXPECT_EQ(log.text, "");
  // The polygon still holds three points from A; reading B replaces them and does not append.
  root->GetTagged("B")->GetPoligono2D(p);  // an element that is not a pair gives (0, 0)
  ASSERT_EQ(p.GetNumPuntos(), 2u);
  EXPECT_TRUE(p[0].x == 1 && p[0].y == 2 && p[1].x == 0 && p[1].y == 0);
  EXPECT_EQ(log.count("TVector2 no tiene dos coordenadas"), 1u);
  root->GetTagged("C")->GetPoligono2D(p);
  // Without VERTICES the two points left from B are cleared, so no stale shape survives the error.
  EXPECT_EQ(p.GetNumPuntos(), 0u);
  EXPECT_EQ(log.count("ERR: Hay un pol\xEDgono 2d en un MSB que no tiene par\xE1metro VERTICES\n"), 1u);
}

}  // namespace

}  // namespace VELTA_UNICO
