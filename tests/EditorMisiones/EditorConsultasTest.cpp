// The typed queries of the editor's nodes: keyed lookups of blocks, macro parameters by name and
// difficulty, list vectors and value conversions, with the answers of the kinds that lack them.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "ArbolPrueba.h"

namespace VELTA_UNICO {

using namespace arbol_prueba;

TEST(EditorConsultas, BlockKeysCompareExactlyAndTheFirstEntryAnswers) {
  std::unique_ptr<EditorNode> b = Lee("[ .A 1 .A 2 .T texto .L ( 1 2 ) ]");
  ASSERT_TRUE(b);
  ASSERT_TRUE(b->GetByKey("A"));
  // Both entries stay in the block, and a lookup stops at the first.
  EXPECT_STREQ(b->GetByKey("A")->GetText(nullptr, 0), "1");
  EXPECT_EQ(b->GetByKey("a"), nullptr);
  EXPECT_TRUE(b->HasKey("A"));
  EXPECT_FALSE(b->HasKey("Z"));
  EXPECT_EQ(b->GetKeyInt("A"), 1);
  EXPECT_EQ(b->GetKeyInt("Z"), 0);
  EXPECT_EQ(b->GetKeyFloat("L"), 0.0f) << "a list is no value";
  char sz[8] = "keep";
  EXPECT_STREQ(b->GetKeyText("T", sz, sizeof sz), "texto");
  EXPECT_STREQ(sz, "texto");
  // Null comes back in both failing cases, but the buffer differs: a key that holds a list leaves
  // the old text, a missing key empties it. A caller that looks only at the buffer could take an
  // old value for a new one.
  EXPECT_EQ(b->GetKeyText("L", sz, sizeof sz), nullptr) << "not a value: the buffer stays";
  EXPECT_STREQ(sz, "texto");
  EXPECT_EQ(b->GetKeyText("Z", sz, sizeof sz), nullptr) << "missing: the buffer is emptied";
  EXPECT_STREQ(sz, "");
  char corto[4];
  b->GetKeyText("T", corto, sizeof corto);
  EXPECT_STREQ(corto, "tex") << "cut to the size less one";
}

TEST(EditorConsultas, HasKeyAnswersTrueOnEveryNodeThatIsNotABlock) {
  for (const char* sz : {"( a )", "valor", "MACRO X ENDMACRO"}) {
    std::unique_ptr<EditorNode> p = Lee(sz);
    ASSERT_TRUE(p) << sz;
    // A true answer therefore proves nothing until the node is known to be a block; GetByKey gives
    // null here.
    EXPECT_TRUE(p->HasKey("CUALQUIERA")) << sz;
    EXPECT_EQ(p->GetByKey("CUALQUIERA"), nullptr) << sz;
    EXPECT_EQ(p->GetKeyInt("CUALQUIERA"), 0) << sz;
  }
}

TEST(EditorConsultas, AKeysListGivesItsWordsWithABlankAfterTheFirstAndSecondOnly) {
  std::unique_ptr<EditorNode> b = Lee("[ .L1 ( a ) .L2 ( a b ) .L3 ( a b c ) .L4 ( a b c d ) .V x .N ( ( 1 ) b ) ]");
  ASSERT_TRUE(b);
  struct Caso {
    const char* szClave;
    const char* szTexto;
  };
  // In N the first item is a list and gives no word, but its blank is still written, hence " b ".
  // With four words the third and fourth run together as "cd".
  for (const Caso& c : {Caso{"L1", "a "}, {"L2", "a b "}, {"L3", "a b c"}, {"L4", "a b cd"}, {"V", ""}, {"Z", ""},
                        {"N", " b "}}) {
    // Filled beforehand, so the empty results show that the buffer was cleared and not just left
    // alone.
    char sz[50] = "junk";
    b->GetKeyListText(c.szClave, sz, sizeof sz);
    EXPECT_STREQ(sz, c.szTexto) << c.szClave;
  }
  // Room for three characters and the end mark, so "a b c" stops after the b.
  char corto[4];
  b->GetKeyListText("L3", corto, sizeof corto);
  EXPECT_STREQ(corto, "a b");
}

TEST(EditorConsultas, VectorsAreReadFromKeysListsAndMacroParameters) {
  std::unique_ptr<EditorNode> b = Lee("[ .P ( 1.5 -2 3 ) .Q ( 7 ) .M MACRO X Pos ( -1.7 2.9 0.5 ) Alto 4 ENDMACRO ]");
  ASSERT_TRUE(b);
  float v[3] = {9, 9, 9};
  // The returned node is the one the key holds, so a caller can tell a missing key from a vector
  // of zeros.
  EXPECT_EQ(b->GetKeyVector3("P", v), b->GetByKey("P"));
  EXPECT_EQ(v[0], 1.5f);
  EXPECT_EQ(v[1], -2.0f);
  EXPECT_EQ(v[2], 3.0f);
  float w[3] = {9, 9, 9};
  // A short list leaves the other components as they were, so callers can set their defaults
  // first.
  b->GetKeyVector3("Q", w);
  EXPECT_EQ(w[0], 7.0f);
  EXPECT_EQ(w[1], 9.0f) << "only what is scanned is stored";
  float z[3] = {9, 9, 9};
  EXPECT_EQ(b->GetKeyVector3("Z", z), nullptr);
  EXPECT_EQ(z[0], 9.0f);
  float d[2] = {0, 0};
  b->GetKeyVector2("P", d);
  EXPECT_EQ(d[0], 1.5f);
  EXPECT_EQ(d[1], -2.0f);
  float l[3];
  b->GetByKey("P")->GetVector3(l);
  EXPECT_EQ(l[1], -2.0f);
  // Unlike the keyed read above, this one writes all three: l[1] still held -2 from P and becomes
  // 0.
  b->GetByKey("Q")->GetVector3(l);
  EXPECT_EQ(l[0], 7.0f);
  EXPECT_EQ(l[1], 0.0f) << "short lists give zeros";
  b->GetVector2(l);  // a block has none: zeros
  EXPECT_EQ(l[0], 0.0f);
  // A macro's parameter: its list items.
  const EditorNode* m = b->GetByKey("M");
  float p[3] = {9, 9, 9};
  // Parameter names ignore case, so "pos" finds Pos, whereas block keys must match exactly.
  EXPECT_EQ(m->GetKeyVector3("pos", p), m->GetParam("Pos"));
  EXPECT_EQ(p[0], -1.7f);
  EXPECT_EQ(p[2], 0.5f);
  char sz[32];
  m->GetParamVectorText("Pos", sz, sizeof sz);
  // Each component is cut on its own: -1.7 gives -1, 2.9 gives 2 and 0.5 gives 0.
  EXPECT_STREQ(sz, "-1 2 0") << "truncated toward zero";
  m->GetParamVectorText("Falta", sz, sizeof sz);
  EXPECT_STREQ(sz, "0 0 0");
}

TEST(EditorConsultas, MacroParametersAreFoundByNameIgnoringCaseAndByDifficultyLevel) {
  std::unique_ptr<EditorNode> m = Lee("MACRO X VIDA<L@> ( 10 20 30 ) Vidas 2 Token T1 Corto<L@> ( a ) ENDMACRO");
  ASSERT_TRUE(m);
  ASSERT_TRUE(m->IsMacro());
  EXPECT_STREQ(m->GetMacroName(), "X");
  char sz[16];
  // The level counts from 0 within the list, so 2 picks the third item, 30.
  EXPECT_STREQ(m->GetParamText("VIDA", sz, sizeof sz, 2), "30");
  EXPECT_STREQ(sz, "30");
  EXPECT_STREQ(m->GetParamText("vida", sz, sizeof sz, 0), "10");
  EXPECT_STREQ(m->GetParam("Vida")->GetText(nullptr, 0), "10") << "level 0";
  EXPECT_EQ(m->GetParam("VID"), nullptr) << "the name must end or go on with '<'";
  // VIDA is the beginning of VIDAS, and still each name finds its own parameter.
  EXPECT_STREQ(m->GetParam("VIDAS")->GetText(nullptr, 0), "2");
  EXPECT_STREQ(m->GetParam("token")->GetText(nullptr, 0), "T1");
  EXPECT_TRUE(m->HasParam("TOKEN"));
  EXPECT_FALSE(m->HasParam("Falta"));
  // The list has one item, so only level 0 exists; a level beyond it gives null and not the last
  // item.
  EXPECT_EQ(m->GetParamText("Corto", sz, sizeof sz, 1), nullptr) << "a level past the list";
  const auto& macro = static_cast<const EditorMacroNode&>(*m);
  EXPECT_EQ(macro.GetParamAt("VIDA", -1), nullptr);
  // VIDA holds a list by level, which FindParam does not give; GetParam reads its level 0 instead.
  EXPECT_EQ(macro.FindParam("vida"), nullptr) << "a single value only";
  ASSERT_TRUE(macro.FindParam("vidas"));
  // The search ignores case, but the node keeps the name as it was written.
  EXPECT_EQ(macro.FindParam("vidas")->m_Clave, "Vidas");
  // Nodes that are not macros have no parameters.
  std::unique_ptr<EditorNode> b = Lee("[ .VIDA 3 ]");
  EXPECT_EQ(b->GetParam("VIDA"), nullptr);
  EXPECT_FALSE(b->IsMacro());
  EXPECT_EQ(b->GetMacroName(), nullptr);
  EXPECT_EQ(b->GetParamText("VIDA", sz, sizeof sz, 0), nullptr);
}

TEST(EditorConsultas, ValuesConvertAsTheGameReadsThem) {
  struct Caso {
    const char* szTexto;
    int32_t iEntero;
    float fReal;
  };
  // Reading stops at the first character that does not fit, so "12abc" is 12 and "abc" is 0. Whole
  // numbers lose their fraction toward zero and stop at the limits of 32 bits instead of wrapping
  // round.
  const Caso casos[] = {{"12", 12, 12.0f},           {"-3.75", -3, -3.75f},     {"12abc", 12, 12.0f},
                        {"abc", 0, 0.0f},            {"\"\"", 0, 0.0f},         {"99999999999", INT32_MAX, 99999999999.0f},
                        {"-99999999999", INT32_MIN, -99999999999.0f}};
  for (const Caso& c : casos) {
    std::unique_ptr<EditorNode> v = Lee(c.szTexto);
    ASSERT_TRUE(v) << c.szTexto;
    EXPECT_EQ(v->GetInt(), c.iEntero) << c.szTexto;
    EXPECT_EQ(v->GetFloat(), c.fReal) << c.szTexto;
  }
  EditorValueNode v("antes");
  EXPECT_EQ(v.SetText("despues"), 0);
  char sz[4];
  // The returned pointer gives the whole text even when the buffer holds only its first three
  // characters.
  EXPECT_STREQ(v.GetText(sz, sizeof sz), "despues");
  EXPECT_STREQ(sz, "des");
  std::unique_ptr<EditorNode> l = Lee("( 1 2 )");
  EXPECT_EQ(l->GetText(sz, sizeof sz), nullptr);
  EXPECT_EQ(l->GetInt(), 0);
  EXPECT_EQ(l->GetCount(), 2);
  // Valid positions are 0 and 1; one past the end and a negative one both give null.
  EXPECT_EQ(l->GetChild(2), nullptr);
  EXPECT_EQ(l->GetChild(-1), nullptr);
}

TEST(EditorConsultas, FlatTextLaysANodeOnOneLine) {
  struct Caso {
    const char* szTexto;
    bool bDesnudo;
    const char* szPlano;
  };
  // Each word or bracket brings its own blanks, so neighbours stand two apart. The bare form
  // leaves out only the outermost brackets, and a macro adds nothing, even inside a list.
  const Caso casos[] = {
      {"a", false, " a "},
      {"( a b )", false, " (  a  b  ) "},
      {"( a b )", true, " a  b "},
      {"[ .K ( 1 ) .J v ]", false, " [ .K  (  1  ) .J  v  ] "},
      {"[ .K ( 1 ) ]", true, ".K  (  1  ) "},
      {"MACRO X a 1 ENDMACRO", false, ""},
      {"( MACRO X a 1 ENDMACRO )", true, ""},
  };
  for (const Caso& c : casos) {
    std::unique_ptr<EditorNode> p = Lee(c.szTexto);
    ASSERT_TRUE(p) << c.szTexto;
    std::string s = "";
    // The text is added to the string's end, so the string has to start empty for the comparison
    // to hold.
    p->AppendFlatText(s, c.bDesnudo);
    EXPECT_EQ(s, c.szPlano) << c.szTexto;
  }
}

}  // namespace VELTA_UNICO
