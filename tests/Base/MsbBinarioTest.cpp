#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "Base/Msb/MsbBin.h"
#include "Base/Msb/NivelDificultad.h"
#include "MsbTestUtil.h"

namespace VELTA_UNICO {

namespace {

// Builds binary images table by table, straight from the layout.
struct Image {
  struct Pair {
    uint32_t a, b;
  };
  std::vector<Pair> nodes, records, entries, lists;
  std::vector<uint32_t> elements;
  std::string tags, strings;

  uint32_t node(char kind, uint32_t value) {
    nodes.push_back({uint32_t(uint8_t(kind)), value});
    return uint32_t(nodes.size() - 1);
  }
  uint32_t number(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return node('N', bits);
  }
  uint32_t string(const std::string& s) {
    uint32_t off = uint32_t(strings.size());
    strings += s + '\0';
    return node('C', off);
  }
  uint32_t list(const std::vector<uint32_t>& items) {
    lists.push_back({uint32_t(items.size()), uint32_t(elements.size())});
    elements.insert(elements.end(), items.begin(), items.end());
    return uint32_t(lists.size() - 1);
  }
  uint32_t record(const std::vector<std::pair<std::string, uint32_t>>& pairs) {
    records.push_back({uint32_t(pairs.size()), uint32_t(entries.size())});
    for (const auto& [tag, n] : pairs) {
      entries.push_back({uint32_t(tags.size()), n});
      tags += tag + '\0';
    }
    return uint32_t(records.size() - 1);
  }
  std::string bytes() const {
    std::string out = "BSMB";
    auto u32 = [&out](uint32_t v) {
      for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
    };
    auto pairs = [&](const std::vector<Pair>& t) {
      u32(uint32_t(t.size()));
      for (const Pair& p : t) u32(p.a), u32(p.b);
    };
    pairs(nodes);
    pairs(records);
    pairs(entries);
    pairs(lists);
    u32(uint32_t(elements.size()));
    for (uint32_t e : elements) u32(e);
    u32(uint32_t(tags.size()));
    u32(uint32_t(strings.size()));
    return out + tags + strings;
  }
};

// Root record: .NUM -2.5 .STR "1" .LST ( 10 20 ) .DIF <per-difficulty 1 2 3> .ALTURA 7 .OTRA ( 30 )
Image Sample() {
  Image im;
  im.node('T', 0);  // root, record 0
  uint32_t num = im.number(-2.5f);
  uint32_t str = im.string("1");
  uint32_t a = im.number(10), b = im.number(20), c = im.number(30);
  uint32_t lst = im.node('I', im.list({a, b}));
  uint32_t d1 = im.number(1), d2 = im.number(2), d3 = im.number(3);
  uint32_t dif = im.node('M', im.list({d1, d2, d3}));
  uint32_t alt = im.number(7);
  uint32_t otra = im.node('I', im.list({c}));
  im.record({{"NUM", num}, {"STR", str}, {"LST", lst}, {"DIF", dif}, {"ALTURA", alt}, {"OTRA", otra}});
  return im;
}

struct MsbBinario : ::testing::Test {
  CGestorMsb gestor;
  void SetUp() override { gestor.Init(); }
  void TearDown() override { SetNivelDificultad(NORMAL); }
  msbtest::Doc Load(const std::string& bytes) {
    return msbtest::Doc(gestor.LoadMemoria(bytes.data(), bytes.size()), {&gestor});
  }
};

TEST_F(MsbBinario, NodeQueries) {
  msbtest::Doc doc = Load(Sample().bytes());
  ASSERT_TRUE(doc);
  CMsb* root = doc->GetRaiz();
  CMsb* num = root->GetTagged("NUM");
  ASSERT_TRUE(num);
  EXPECT_EQ(num->GetInt(), -2);
  EXPECT_FLOAT_EQ(num->GetFloat(), -2.5f);
  EXPECT_TRUE(num->GetBool());
  char buf[32];
  num->GetString(buf, sizeof buf);
  EXPECT_STREQ(buf, "-2.500000");
  EXPECT_STREQ(num->GetStringPtr(), "");
  char token[LONG_TOKEN_MSB] = "untouched";
  num->GetToken(token);
  EXPECT_STREQ(token, "untouched");

  CMsb* str = root->GetTagged("STR");
  EXPECT_FALSE(str->GetBool());
  EXPECT_EQ(str->GetInt(), 1);
  EXPECT_STREQ(str->GetStringPtr(), "1");

  CMsb* lst = root->GetTagged("LST");
  EXPECT_EQ(lst->GetNumIndexed(), 2);
  EXPECT_EQ(lst->GetIndexed(1)->GetInt(), 20);
  EXPECT_EQ(lst->GetIndexed(2), nullptr);  // the next list's element stays out of reach
  EXPECT_EQ(lst->GetIndexed(-1), nullptr);

  EXPECT_EQ(root->GetIntDef("ALTURA", 0), 7);
  EXPECT_EQ(root->GetTagged("altura"), nullptr);
  int32_t missing = 0;
  msbtest::LogCapture log;
  EXPECT_EQ(root->GetIntReq("NADA", &missing, 4), 4);
  EXPECT_EQ(missing, 1);
}

TEST_F(MsbBinario, PerDifficultyNodesFollowTheLevel) {
  msbtest::Doc doc = Load(Sample().bytes());
  ASSERT_TRUE(doc);
  // A level out of range is refused (with its assertion): the reading follows the level kept.
  const std::pair<uint32_t, int> cases[] = {{FACIL, 1}, {NORMAL, 2}, {DIFICIL, 3}, {3, 3}};
  for (auto [level, expected] : cases) {
    SetNivelDificultad(level);
    EXPECT_EQ(doc->GetRaiz()->GetIntDef("DIF", -1), expected) << level;
  }
}

TEST_F(MsbBinario, SixthDocumentStillAnswers) {
  const std::string bytes = Sample().bytes();
  std::vector<msbtest::Doc> docs;
  for (int i = 0; i < 6; ++i) docs.push_back(Load(bytes));
  for (auto& d : docs) {
    ASSERT_TRUE(d);
    EXPECT_EQ(d->GetRaiz()->GetIntDef("ALTURA", 0), 7);
  }
  // The manager's table holds the first five only.
  CMsb* sixth_root = docs[5]->GetRaiz();
  EXPECT_EQ(gestor.BuscaDocumento(sixth_root), nullptr);
  EXPECT_EQ(gestor.BuscaDocumento(docs[2]->GetRaiz()), docs[2].get());
  docs[5].reset();  // closing the unregistered one leaves the others alone
  EXPECT_EQ(gestor.BuscaDocumento(docs[0]->GetRaiz()), docs[0].get());
  docs[0].reset();  // forgets the last found document
  EXPECT_EQ(gestor.BuscaDocumento(docs[1]->GetRaiz()), docs[1].get());
  EXPECT_EQ(docs[1]->GetRaiz()->GetTagged("LST")->GetIndexed(0)->GetInt(), 10);
}

TEST_F(MsbBinario, UnknownKindsGiveBaseResults) {
  Image im;
  im.node('I', im.list({1}));
  im.node('Z', 1234);
  msbtest::Doc doc = Load(im.bytes());
  ASSERT_TRUE(doc);
  CMsb* z = doc->GetRaiz()->GetIndexed(0);
  ASSERT_TRUE(z);
  EXPECT_EQ(z->GetInt(), 0);
  EXPECT_EQ(z->GetStringPtr(), nullptr);
}

// A table of tags answers each tag as GetTagged does: first of equal tags, bytes compared exactly
// (letter case, tags sharing their first eight bytes, exactly eight), tags the table lacks skipped,
// an entry whose tag starts inside another tag's text; text records, per-difficulty nodes and null
// go tag by tag.
TEST_F(MsbBinario, TagTableAnswersAsEachLookup) {
  Image im;
  im.node('T', 0);
  std::vector<std::pair<std::string, uint32_t>> pairs;
  for (const char* tag : {"MARCAS_TIEMPO", "MARCAS_TIEMPO_PASOS", "SEC", "OTRO", "SEC", "sec", "ABCDEFGH",
                          "ABCDEFGHI", "ABCDEFG", "FIJARPOSREF", "FIJARPOSORD", "", "\xC1RBOL", "ABCDEFGH"})
    pairs.push_back({tag, im.number(float(pairs.size()))});
  im.record(pairs);
  // One more entry of the record: "TIEMPO_PASOS", inside the text of "MARCAS_TIEMPO_PASOS".
  im.entries.push_back({im.entries[1].a + 7, im.number(99)});
  im.records[0].a += 1;
  const uint32_t dif = im.node('M', im.list({0, 0, 0}));
  im.node('I', im.list({dif}));

  const CTablaTagsMsb tabla{"SEC",         "sec",         "Sec",          "MARCAS_TIEMPO", "MARCAS_TIEMPO_PASOS",
                            "MARCAS_TIEMPO_PASOS_MODO_CORRIENDO",          "ABCDEFGH",      "ABCDEFGHI",
                            "ABCDEFG",     "ABCDEFGHIJ",  "FIJARPOSREF",  "FIJARPOSORD",   "FIJARPOS",
                            "",            "TIEMPO_PASOS", "\xC1RBOL",    "\xE1RBOL",      "NADA"};
  ASSERT_EQ(tabla.GetNum(), 18);
  msbtest::Doc doc = Load(im.bytes());
  ASSERT_TRUE(doc);
  msbtest::Doc texto(gestor.LoadText("[ .SEC 1 .sec 2 .ABCDEFGHI 3 .MARCAS_TIEMPO 4 ]"), {&gestor});
  ASSERT_TRUE(texto);
  const CMsb* aNodos[CTablaTagsMsb::MAX_TAGS];
  const CMsb* registros[] = {doc->GetRaiz(), doc->GetNodo(dif), texto->GetRaiz()};
  for (const CMsb* rec : registros) {
    BuscaTags(rec, tabla, aNodos);
    for (int32_t i = 0; i < tabla.GetNum(); ++i) EXPECT_EQ(aNodos[i], rec->GetTagged(tabla.GetNombre(i))) << i;
  }
  BuscaTags(doc->GetRaiz(), tabla, aNodos);
  const std::pair<int32_t, int> esperados[] = {{0, 2},   {1, 5},   {2, -1},  {3, 0},   {4, 1},  {5, -1},
                                               {6, 6},   {7, 7},   {8, 8},   {9, -1},  {10, 9}, {11, 10},
                                               {12, -1}, {13, 11}, {14, 99}, {15, 12}, {16, -1}, {17, -1}};
  for (auto [i, valor] : esperados) {
    if (valor < 0) {
      EXPECT_EQ(aNodos[i], nullptr) << tabla.GetNombre(i);
    } else {
      ASSERT_NE(aNodos[i], nullptr) << tabla.GetNombre(i);
      EXPECT_EQ(aNodos[i]->GetInt(), valor) << tabla.GetNombre(i);
    }
  }
  BuscaTags(nullptr, tabla, aNodos);
  for (int32_t i = 0; i < tabla.GetNum(); ++i) EXPECT_EQ(aNodos[i], nullptr);
  // A second table on the same document, then the first again: each keeps answers of its own.
  const CTablaTagsMsb otra{"NADA", "TIEMPO_PASOS", "SEC", "sec"};
  for (const CTablaTagsMsb* t : {&otra, &tabla, &otra}) {
    BuscaTags(doc->GetRaiz(), *t, aNodos);
    for (int32_t i = 0; i < t->GetNum(); ++i) EXPECT_EQ(aNodos[i], doc->GetRaiz()->GetTagged(t->GetNombre(i))) << i;
  }
}

// Every damaged image is refused with a logged error.
TEST_F(MsbBinario, DamagedImagesAreRefused) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  auto patched = [](Image im, auto fn) {
    fn(im);
    return im.bytes();
  };
  const std::string good = Sample().bytes();
  std::vector<Case> cases = {
      {"no nodes", patched(Image{}, [](Image&) {})},
      {"truncated", good.substr(0, good.size() - 1)},
      {"only magic", "BSMB"},
      {"huge node count", std::string("BSMB\xff\xff\xff\x7f", 8)},
      {"list index", patched(Sample(), [](Image& im) { im.nodes[6].b = 99; })},
      {"record index", patched(Sample(), [](Image& im) { im.nodes[0].b = 5; })},
      {"string offset", patched(Sample(), [](Image& im) { im.nodes[2].b = 1000; })},
      {"element node", patched(Sample(), [](Image& im) { im.elements[0] = 500; })},
      {"entry node", patched(Sample(), [](Image& im) { im.entries[0].b = 500; })},
      {"tag offset", patched(Sample(), [](Image& im) { im.entries[0].a = 5000; })},
      {"list range", patched(Sample(), [](Image& im) { im.lists[0] = {0xFFFFFFFF, 2}; })},
      {"record range", patched(Sample(), [](Image& im) { im.records[0] = {7, 0}; })},
      {"tags without NUL", patched(Sample(), [](Image& im) { im.tags += "X"; })},
      {"strings without NUL", patched(Sample(), [](Image& im) { im.strings += "X"; })},
      {"list holds itself", patched(Image{}, [](Image& im) { im.node('I', im.list({0})); })},
      {"choice holds itself",
       patched(Image{}, [](Image& im) {
         im.node('T', im.record({{"A", 1}}));
         im.node('M', im.list({2, 1, 2}));
         im.node('I', im.list({1}));
       })},
      {"record holds itself", patched(Image{}, [](Image& im) { im.node('T', im.record({{"A", 0}})); })},
  };
  // A chain deeper than any text document may nest.
  Image deep;
  for (uint32_t i = 0; i < 400; ++i) deep.node('I', deep.list({i + 1}));
  deep.number(1);
  cases.push_back({"too deep", deep.bytes()});
  // Shared nodes that unfold into an enormous tree (2^60 leaves).
  Image wide;
  for (uint32_t i = 0; i < 60; ++i) wide.node('I', wide.list({i + 1, i + 1}));
  wide.number(1);
  cases.push_back({"unfolds too wide", wide.bytes()});
  for (const Case& c : cases) {
    msbtest::LogCapture log;
    EXPECT_FALSE(Load(c.bytes)) << c.name;
    EXPECT_NE(log.text.find("ERR: "), std::string::npos) << c.name;
  }
  // Sharing a node between lists is not a cycle.
  Image shared;
  uint32_t leaf = 2;
  shared.node('I', shared.list({1, 1, leaf}));
  shared.node('I', shared.list({leaf, leaf}));
  shared.number(5);
  msbtest::Doc doc = Load(shared.bytes());
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->GetRaiz()->GetIndexed(0)->GetIndexed(1)->GetInt(), 5);
}

// Nodes in the writer's order (a node's list holds only later nodes) are measured in one pass;
// any other order takes the general walk. Both draw the depth and unfolded-size limits at the
// same place: a chain 256 deep and a tree of exactly 2^24 unfolded nodes load, one more does not.
TEST_F(MsbBinario, BothGraphChecksDrawTheLimitsAlike) {
  // n nested lists around a number: depth n + 1.
  auto cadena = [](uint32_t n, bool bEnOrden) {
    Image im;
    if (bEnOrden) {
      for (uint32_t i = 0; i < n; ++i) im.node('I', im.list({i + 1}));
      im.number(1);
    } else {  // the root first, then the number, then the lists from the innermost out
      im.node('I', 0);
      im.number(1);
      for (uint32_t j = 2; j <= n; ++j) im.node('I', im.list({j - 1}));
      im.lists.insert(im.lists.begin(), {1, uint32_t(im.elements.size())});
      im.elements.push_back(n);
      for (uint32_t j = 2; j <= n; ++j) im.nodes[j].b += 1;
    }
    return im.bytes();
  };
  // A root holding 4095 copies of a node of 4096 unfolded nodes and `hojas` leaves.
  auto ancho = [](uint32_t hojas, bool bEnOrden) {
    Image im;
    const uint32_t medio = bEnOrden ? 1 : 2, hoja = bEnOrden ? 2 : 1;
    im.node('I', 0);
    im.nodes.resize(3);
    im.nodes[medio] = {'I', 1};
    im.nodes[hoja] = {'N', 0};
    std::vector<uint32_t> raiz(4095, medio);
    raiz.insert(raiz.end(), hojas, hoja);
    im.list(raiz);
    im.list(std::vector<uint32_t>(4095, hoja));
    return im.bytes();
  };
  for (bool bEnOrden : {true, false}) {
    msbtest::LogCapture log;
    EXPECT_TRUE(Load(cadena(255, bEnOrden))) << bEnOrden;
    EXPECT_FALSE(Load(cadena(256, bEnOrden))) << bEnOrden;
    EXPECT_EQ(log.count("ERR: MSB binario anidado en mas de 256 niveles\n"), 1u) << log.text;
    log.clear();
    EXPECT_TRUE(Load(ancho(4095, bEnOrden))) << bEnOrden;  // 1 + 4095 x 4096 + 4095 = 2^24
    EXPECT_FALSE(Load(ancho(4096, bEnOrden))) << bEnOrden;
    EXPECT_EQ(log.count("ERR: MSB binario que desplegado pasa de 16777216 nodos\n"), 1u) << log.text;
  }
  // A document read back answers through its chain.
  msbtest::Doc doc = Load(cadena(3, false));
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->GetRaiz()->GetIndexed(0)->GetIndexed(0)->GetIndexed(0)->GetInt(), 1);
}

TEST_F(MsbBinario, PrintWalksTheTables) {
  msbtest::Doc doc = Load(Sample().bytes());
  ASSERT_TRUE(doc);
  msbtest::LogCapture log;
  doc->GetRaiz()->Print(0, false);
  EXPECT_NE(log.text.find("   .NUM -2.50\n"), std::string::npos) << log.text;
  EXPECT_NE(log.text.find("   .STR 1\n"), std::string::npos);
  EXPECT_NE(log.text.find("     10.00\n"), std::string::npos);
}

// --- Differential: the same documents in text form and in the converter's binary form ---

struct Query {
  std::string path;  // tags and indices from the root, e.g. "B/1"
};

const CMsb* Walk(const CMsb* node, const std::string& path) {
  size_t pos = 0;
  while (node && pos < path.size()) {
    size_t end = path.find('/', pos);
    std::string step = path.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    node = (step[0] >= '0' && step[0] <= '9') ? node->GetIndexed(std::atoi(step.c_str())) : node->GetTagged(step.c_str());
    pos = end == std::string::npos ? path.size() : end + 1;
  }
  return node;
}

// The getters on which the two forms knowingly differ, for numbers written as numbers:
// - GetString: the binary number gives "%f" (2 -> "2.000000");
// - GetStringPtr: the binary number gives "" (the text form its text);
// - GetToken, GetStringAlloc: the binary number leaves its argument untouched;
// - GetBool: a binary number is true when not 0.0 (text "0.5" reads as the integer 0, false);
//   a binary string is always false (text "12abc" reads as the integer 12, true).
// Everything else (GetInt, GetFloat, shapes, vectors, angles, lookups) agrees.
TEST(MsbDiferencial, TextAndBinaryFormsAnswerAlike) {
  msbtest::MsbFiles files;
  const std::string text =
      "[ .A 1 .B ( x 2.5 \"a b\" -3 ) .C [ .D 0.5 .E ( 1 2 ) .F ( 1 2 3 ) ] .G TRUE .H 12abc "
      ".I 16777217 .J \"\" .K 0 .L -0.75 .M ( ) .N \"45\" ]";
  files.dir.write("doc.msb", text);
  const std::string tool = VELTA_TOOL;
  const std::string in = (files.dir.path / "doc.msb").string(), out = (files.dir.path / "DOC.BIN").string();
  ASSERT_EQ(std::system((tool + " msb binary " + in + " " + out).c_str()), 0);

  msbtest::Doc t = files.load_text(text);
  msbtest::Doc b = files.load_file("DOC.BIN");
  ASSERT_TRUE(t);
  ASSERT_TRUE(b);
  ASSERT_TRUE(dynamic_cast<CFicheroMsbBin*>(b.get()));
  const char* paths[] = {"A", "B", "B/0", "B/1", "B/2", "B/3", "C", "C/D", "C/E", "C/F", "G", "H",
                         "I", "J", "K", "L", "M", "N", "Z", "B/4"};
  for (const char* p : paths) {
    const CMsb* x = Walk(t->GetRaiz(), p);
    const CMsb* y = Walk(b->GetRaiz(), p);
    ASSERT_EQ(x == nullptr, y == nullptr) << p;
    if (!x) continue;
    EXPECT_EQ(x->GetInt(), y->GetInt()) << p;
    EXPECT_EQ(x->GetFloat(), y->GetFloat()) << p;
    EXPECT_EQ(x->GetNumIndexed(), y->GetNumIndexed()) << p;
    const bool number = dynamic_cast<const CMsbNumeroBin*>(y) != nullptr;
    if (!number) {
      EXPECT_STREQ(x->GetStringPtr() ? x->GetStringPtr() : "", y->GetStringPtr() ? y->GetStringPtr() : "") << p;
    }
    TVector2 v2a, v2b;
    msbtest::LogCapture quiet;
    x->ToVector2(v2a);
    y->ToVector2(v2b);
    EXPECT_TRUE(v2a.x == v2b.x && v2a.y == v2b.y) << p;
    int32_t aa, ab;
    x->ToAngulo(aa);
    y->ToAngulo(ab);
    EXPECT_EQ(aa, ab) << p;
  }
  // The known differences, spelled out.
  char sa[32], sb[32];
  Walk(t->GetRaiz(), "A")->GetString(sa, sizeof sa);
  Walk(b->GetRaiz(), "A")->GetString(sb, sizeof sb);
  EXPECT_STREQ(sa, "1");
  EXPECT_STREQ(sb, "1.000000");
  EXPECT_FALSE(Walk(t->GetRaiz(), "C/D")->GetBool());
  EXPECT_TRUE(Walk(b->GetRaiz(), "C/D")->GetBool());
  EXPECT_TRUE(dynamic_cast<const CMsbCadenaBin*>(Walk(b->GetRaiz(), "I")));  // beyond 2^24: kept as text
  EXPECT_TRUE(dynamic_cast<const CMsbCadenaBin*>(Walk(b->GetRaiz(), "H")));
  EXPECT_TRUE(Walk(t->GetRaiz(), "H")->GetBool());
  EXPECT_FALSE(Walk(b->GetRaiz(), "H")->GetBool());
  EXPECT_EQ(Walk(t->GetRaiz(), "A")->GetBool(), Walk(b->GetRaiz(), "A")->GetBool());
}

}  // namespace

}  // namespace VELTA_UNICO
