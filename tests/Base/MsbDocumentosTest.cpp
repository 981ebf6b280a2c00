/*
 * Loads documents from files and from strings, prints them back to text and checks that nothing
 * changed on the way. Random trees drive two of the tests: one prints a tree, parses the text and
 * compares node by node; the other converts the text to the binary form with the command-line tool
 * and puts the same queries to both forms. The other tool tests run it through the shell and judge
 * it by exit status and output. Documents are closed through the manager that loaded them, so a
 * manager has to outlive its documents.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "Base/Msb/MsbTexto.h"
#include "MsbTestUtil.h"
#include <cmath>
#include <fstream>

namespace VELTA_UNICO {

namespace {

using msbtest::Texto;

TEST(MsbDocumentos, FilesAndTheirFailures) {
  msbtest::MsbFiles f;
  msbtest::LogCapture log;
  f.dir.write("DATA/VACIO.MSB", "");
  f.dir.write("DATA/COMENT.MSB", "# nothing\n/* at all */\n");
  f.dir.write("DATA/TRES.MSB", "BSM");
  f.dir.write("DATA/Bueno.msb", "[ .A ( 1 2 ) ]");
  EXPECT_FALSE(f.load_file("DATA\\NOEXISTE.MSB"));
  EXPECT_NE(log.text.find("ERR: No puedo abrir el fichero: DATA\\NOEXISTE.MSB\n"), std::string::npos);
  // Neither file holds a value, so both fail where the parser expects one and give the same
  // message.
  for (const char* name : {"DATA\\VACIO.MSB", "DATA\\COMENT.MSB"}) {
    log.clear();
    EXPECT_FALSE(f.load_file(name)) << name;
    EXPECT_NE(log.text.find("ERR: Error al cargar parser\nERR: Error: Buscaba [ ,( o Valor y no lo encontre\n"),
              std::string::npos)
        << log.text;
  }
  msbtest::Doc tres = f.load_file("DATA\\TRES.MSB");  // three bytes: read as text
  ASSERT_TRUE(tres);
  // A lone word is a complete document, so the root is a text value and not a list.
  EXPECT_STREQ(tres->GetRaiz()->GetStringPtr(), "BSM");
  // The file was written as DATA/Bueno.msb, so this lookup has to ignore case and take the
  // backslash as a separator.
  msbtest::Doc bueno = f.load_file("data\\BUENO.MSB");
  ASSERT_TRUE(bueno);
  EXPECT_EQ(Texto(bueno->GetRaiz()), "[ .A ( 1 2 ) ] ");
}

TEST(MsbDocumentos, TableOfFiveAndClosing) {
  CGestorMsb gestor;
  gestor.Init();
  std::vector<CFicheroMsb*> docs;
  // Each source string is a temporary that dies at the end of the statement while its document
  // stays open. All six documents are open together before the first one is checked.
  for (int i = 0; i < 6; ++i) docs.push_back(gestor.LoadText(("( " + std::to_string(i) + " )").c_str()));
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(docs[i]);
    EXPECT_EQ(docs[i]->GetRaiz()->GetIndexed(0)->GetInt(), i);  // the sixth text document works too
  }
  // Text nodes are never claimed by a document.
  EXPECT_EQ(gestor.BuscaDocumento(docs[0]->GetRaiz()), nullptr);
  // Closing out of order and closing null both have to be accepted.
  gestor.Close(docs[5]);
  gestor.Close(nullptr);
  for (int i = 0; i < 5; ++i) gestor.Close(docs[i]);
}

TEST(MsbDocumentos, SourceTextMayGoAwayAfterLoading) {
  CGestorMsb gestor;
  gestor.Init();
  std::string text = "[ .NOMBRE Pepe .LISTA ( a b ) ]";
  msbtest::Doc doc(gestor.LoadText(text.c_str()), {&gestor});
  // Writing the same number of characters over the source means a node that still pointed into it
  // would read x's instead of Pepe.
  text.assign(text.size(), 'x');
  ASSERT_TRUE(doc);
  char buf[16];
  doc->GetRaiz()->GetStringDef("NOMBRE", buf, sizeof buf, "");
  EXPECT_STREQ(buf, "Pepe");
}

// --- parse(print(tree)) equals tree, over generated trees ---

std::string RandomWord(std::mt19937& rng) {
  // Texts that would be taken for syntax if printed bare: the empty text, keywords, a leading dot,
  // comment openers and brackets. The printer has to quote them for the round trip to hold.
  static const std::vector<std::string> specials = {"", "a b", "MACRO", "ENDMACRO", ".x", "/*", "#", "(", "]",
                                                    "-1.5", "\xE1\xF1", "x.y", "a\"", "*"};
  if (rng() % 4 == 0) {
    std::string s = specials[rng() % specials.size()];
    return s.find('"') == std::string::npos ? s : "q";  // a double quote cannot be written
  }
  std::string s;
  // One to eight characters from a set of 17. The set has no blank, quote or bracket, but a word
  // can still start with a dot or contain a comment opener.
  for (size_t n = 1 + rng() % 8; n > 0; --n) s += "abcXYZ019_-.:/*$!"[rng() % 17];
  return s;
}

std::unique_ptr<CMsb> RandomTree(std::mt19937& rng, int depth) {
  // 0 is a text value, 1 a list and 2 a record. The root has depth 0 and a node at depth 6 is
  // forced to be a value, which bounds the recursion.
  unsigned kind = depth > 5 ? 0 : rng() % 3;
  if (kind == 0) {
    auto v = std::make_unique<CMsbValorTexto>();
    v->SetTexto(RandomWord(rng).c_str());
    return v;
  }
  if (kind == 1) {
    auto l = std::make_unique<CMsbListaTexto>();
    for (size_t n = rng() % 5; n > 0; --n) l->Anade(RandomTree(rng, depth + 1));
    return l;
  }
  auto r = std::make_unique<CMsbTagsTexto>();
  for (size_t n = rng() % 5; n > 0; --n) {
    std::string tag;
    // Tags of one to four characters from an alphabet of eight, so repeats within one record do
    // turn up.
    for (size_t k = 1 + rng() % 4; k > 0; --k) tag += "ABab09_."[rng() % 8];
    r->Anade(tag.c_str(), RandomTree(rng, depth + 1));  // a repeated tag is simply not added
  }
  return r;
}

// The kind of a selects the comparison and b must be of the same kind. Children are compared in
// order, so two records with the same entries in a different order count as different.
bool SameTree(const CMsb* a, const CMsb* b) {
  if (auto* la = dynamic_cast<const CMsbListaTexto*>(a)) {
    auto* lb = dynamic_cast<const CMsbListaTexto*>(b);
    if (!lb || la->GetNumIndexed() != lb->GetNumIndexed()) return false;
    for (int32_t i = 0; i < la->GetNumIndexed(); ++i)
      if (!SameTree(la->GetIndexed(i), lb->GetIndexed(i))) return false;
    return true;
  }
  if (auto* ra = dynamic_cast<const CMsbTagsTexto*>(a)) {
    auto* rb = dynamic_cast<const CMsbTagsTexto*>(b);
    if (!rb || ra->GetEntradas().size() != rb->GetEntradas().size()) return false;
    for (size_t i = 0; i < ra->GetEntradas().size(); ++i) {
      const auto &ea = ra->GetEntradas()[i], &eb = rb->GetEntradas()[i];
      if (std::string_view(ea.tag) != eb.tag || !SameTree(ea.pHijo, eb.pHijo)) return false;
    }
    return true;
  }
  auto* va = dynamic_cast<const CMsbValorTexto*>(a);
  auto* vb = dynamic_cast<const CMsbValorTexto*>(b);
  // Leaves are compared as text and not as numbers, so 1 and 1.0 differ. A node of some other kind
  // fails both casts and gives false.
  return va && vb && std::string(va->GetStringPtr()) == vb->GetStringPtr();
}

TEST(MsbDocumentos, ParseOfPrintGivesTheSameTree) {
  CGestorMsb gestor;
  gestor.Init();
  // The fixed seed gives the same 500 trees on each run, so a failure can be repeated; the printed
  // text goes into the failure message.
  std::mt19937 rng(1234);
  for (int i = 0; i < 500; ++i) {
    std::unique_ptr<CMsb> tree = RandomTree(rng, 0);
    const std::string text = Texto(tree.get());
    msbtest::Doc doc(gestor.LoadText(text.c_str()), {&gestor});
    ASSERT_TRUE(doc) << text;
    ASSERT_TRUE(SameTree(tree.get(), doc->GetRaiz())) << text;
  }
}

TEST(MsbDocumentos, VeltatoolDumpsCanonicalTextAndReportsErrors) {
  msbtest::MsbFiles f;
  f.dir.write("ok.msb", "# comment\n[ .A (1 2) .B \"a b\" ]");
  f.dir.write("bad.msb", "[ .A 1\n .B ( 2 ]");
  const std::string tool = VELTA_TOOL, dir = f.dir.path.string();
  // Runs the tool, collects its standard output in out and returns the status from pclose. Error
  // output goes to err.txt, which each run overwrites, so it has to be read before the next call.
  auto run = [&](const std::string& args, std::string& out) {
    std::string cmd = tool + " " + args + " 2>" + dir + "/err.txt";
    FILE* p = popen(cmd.c_str(), "r");
    char buf[256];
    out.clear();
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    return pclose(p);
  };
  std::string out;
  EXPECT_EQ(run("msb dump " + dir + "/ok.msb", out), 0);
  EXPECT_EQ(out, "[ .A ( 1 2 ) .B \"a b\" ] \n");
  EXPECT_NE(run("msb dump " + dir + "/bad.msb", out), 0);
  EXPECT_NE(f.dir.read("err.txt").find("bad.msb:2:9: Buscaba [ ,( o Valor y no lo encontre"), std::string::npos)
      << f.dir.read("err.txt");
  // The binary file has to dump to the same canonical text as its source, quotes included.
  EXPECT_EQ(run("msb binary " + dir + "/ok.msb " + dir + "/ok.bin", out), 0);
  EXPECT_EQ(run("msb dump " + dir + "/ok.bin", out), 0);
  EXPECT_EQ(out, "[ .A ( 1 2 ) .B \"a b\" ] \n");
}

}  // namespace

namespace {

TEST(MsbDocumentos, VeltatoolExpandsMacrosAndRefusesBadBinaries) {
  msbtest::MsbFiles f;
  f.macro("PAR", "INT A\n---\n( $A $A )");
  f.dir.write("m.msb", "[ .P MACRO PAR A 3 ENDMACRO ]");
  // The length is given explicitly because the string would otherwise end at the first zero byte,
  // after five characters.
  f.dir.write("bad.bin", std::string("BSMB\x01\0\0\0", 8));
  // Macro files are looked up by a relative path, so the tool has to start inside the test
  // directory.
  const std::string cd = "cd " + f.dir.path.string() + " && " + VELTA_TOOL;
  EXPECT_EQ(std::system((cd + " msb binary m.msb m.bin").c_str()), 0);
  EXPECT_EQ(std::system((cd + " msb dump m.bin > out.txt").c_str()), 0);
  EXPECT_EQ(f.dir.read("out.txt"), "[ .P ( 3 3 ) ] \n");
  EXPECT_NE(std::system((cd + " msb dump bad.bin 2>/dev/null").c_str()), 0);
  EXPECT_NE(std::system((cd + " msb dump missing.msb 2>/dev/null").c_str()), 0);
}

}  // namespace

namespace {

// Walks a text tree and its binary conversion side by side; the queries that the two forms answer
// alike must agree everywhere.
void ExpectSameAnswers(const CMsb* t, const CMsb* b, const std::string& where) {
  // A fatal assertion leaves only this call, which keeps b from being used when null; the siblings
  // are still compared.
  ASSERT_TRUE(b) << where;
  EXPECT_EQ(t->GetNumIndexed(), b->GetNumIndexed()) << where;
  EXPECT_EQ(t->GetInt(), b->GetInt()) << where;
  float ft = t->GetFloat(), fb = b->GetFloat();
  // NaN is not equal to itself, so two NaN results are accepted as agreement explicitly.
  EXPECT_TRUE(ft == fb || (std::isnan(ft) && std::isnan(fb))) << where;
  if (auto* r = dynamic_cast<const CMsbTagsTexto*>(t)) {
    for (const auto& e : r->GetEntradas()) ExpectSameAnswers(e.pHijo, b->GetTagged(e.tag), where + "." + e.tag);
    // Generated tags have no blanks, so this key cannot exist.
    EXPECT_EQ(b->GetTagged("not a tag"), nullptr);
  }
  for (int32_t i = 0; i < t->GetNumIndexed(); ++i)
    ExpectSameAnswers(t->GetIndexed(i), b->GetIndexed(i), where + "/" + std::to_string(i));
  // The count itself is the first index past the end.
  EXPECT_EQ(b->GetIndexed(t->GetNumIndexed()), nullptr) << where;
}

TEST(MsbDiferencial, GeneratedDocumentsAnswerAlikeInBothForms) {
  msbtest::MsbFiles f;
  std::mt19937 rng(99);
  for (int i = 0; i < 12; ++i) {
    std::unique_ptr<CMsb> tree;
    // Draws again until the root is a list or a record.
    do tree = RandomTree(rng, 0);
    while (dynamic_cast<CMsbValorTexto*>(tree.get()));
    // Give some leaves numeric texts, as configuration files have.
    std::string text = Texto(tree.get());
    // Puts -2 in front of leaves that start with 1, so " 19" becomes " -219". Printed tags start
    // with a dot and are not touched.
    for (size_t p = 0; (p = text.find(" 1", p)) != std::string::npos; p += 2) text.insert(p + 1, "-2");
    const std::string in = (f.dir.path / "gen.msb").string(), out = (f.dir.path / "GEN.BIN").string();
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the tool reads it.
    std::ofstream(in) << text;
    ASSERT_EQ(std::system((std::string(VELTA_TOOL) + " msb binary " + in + " " + out).c_str()), 0) << text;
    // The text form is parsed again because the edit above made the text differ from the generated
    // tree.
    msbtest::Doc t = f.load_text(text);
    msbtest::Doc b = f.load_file("GEN.BIN");
    ASSERT_TRUE(t && b) << text;
    ExpectSameAnswers(t->GetRaiz(), b->GetRaiz(), "root");
  }
}

}  // namespace

}  // namespace VELTA_UNICO
