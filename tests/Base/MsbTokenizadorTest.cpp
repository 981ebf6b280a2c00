/*
 * Feeds short texts to the MSB scanner and to the grammar that reads from it, and compares tokens,
 * nodes, messages and positions with exact expected values. Scan collects tokens straight from a
 * CTokenizadorMsb, while Parse hands a fresh one to CGestorMsb::ParseValor and keeps the node
 * together with its TErrorParser. Much of the error behaviour shows up only in the log, so those
 * tests create a LogCapture before the call that is expected to write there. Messages and columns
 * are compared literally, so rewording a message or moving the point where an error is raised
 * breaks them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/MsbTexto.h"
#include "Base/Msb/Tokenizador.h"
#include "MsbTestUtil.h"

namespace VELTA_UNICO {

namespace {

// The defaulted comparison lets a whole vector of tokens be checked with one EXPECT_EQ, kind and
// text together.
struct Token {
  TTipoTokenMsb kind;
  std::string text;
  bool operator==(const Token&) const = default;
};

// The closing TK_FIN or TK_ERROR is part of the result, so expected lists must end with it. A
// comment's text is taken from GetComentario, not from the buffer passed to Next.
std::vector<Token> Scan(const char* text, bool keep_comments = false) {
  CTokenizadorMsb t;
  t.Init(text, keep_comments);
  std::vector<Token> out;
  // The bound turns a scanner that stops advancing into a failed comparison instead of an endless
  // loop. No text given here comes near 100 tokens.
  for (int guard = 0; guard < 100; ++guard) {
    // Larger than the 255 characters a token keeps, so the cut seen in the long-token test is the
    // scanner's and not this buffer's.
    char buf[300];
    TTipoTokenMsb k = t.Next(buf, sizeof buf);
    if (k == TK_COMENTARIO_LINEA || k == TK_COMENTARIO_BLOQUE) out.push_back({k, t.GetComentario()});
    else out.push_back({k, buf});
    if (k == TK_FIN || k == TK_ERROR) break;
  }
  return out;
}

TEST(MsbTokenizador, TokenKindsAndTheirTexts) {
  // MACRO and ENDMACRO are keywords only when unquoted and in upper case: the quoted "MACRO" and
  // the plain macro both come out as TK_VALOR. A tag's text drops its point.
  EXPECT_EQ(Scan("( ) [ ] .TAG valor MACRO ENDMACRO \"MACRO\" macro"),
            (std::vector<Token>{{TK_ABRE_LISTA, ""}, {TK_CIERRA_LISTA, ""}, {TK_ABRE_TAGS, ""},
                                {TK_CIERRA_TAGS, ""}, {TK_TAG, "TAG"}, {TK_VALOR, "valor"}, {TK_MACRO, "MACRO"},
                                {TK_ENDMACRO, "ENDMACRO"}, {TK_VALOR, "MACRO"}, {TK_VALOR, "macro"}, {TK_FIN, ""}}));
  // Terminators end words; a point is special only where a token starts.
  EXPECT_EQ(Scan("(a b)abc#x\n1.5 .5 a.b"),
            (std::vector<Token>{{TK_ABRE_LISTA, ""}, {TK_VALOR, "a"}, {TK_VALOR, "b"}, {TK_CIERRA_LISTA, ""},
                                {TK_VALOR, "abc"}, {TK_VALOR, "1.5"}, {TK_TAG, "5"}, {TK_VALOR, "a.b"},
                                {TK_FIN, ""}}));
  // Quotes make brackets and # ordinary characters, and "" is a value with empty text rather than
  // no token. Bytes above 0x7F such as \xE1 are accepted.
  EXPECT_EQ(Scan("\"a (b) [c] #d\"\t\"\"  \xE1\xF1o"),
            (std::vector<Token>{{TK_VALOR, "a (b) [c] #d"}, {TK_VALOR, ""}, {TK_VALOR, "\xE1\xF1o"}, {TK_FIN, ""}}));
}

TEST(MsbTokenizador, CommentsAreSkippedOrKept) {
  const char* text = "# line\r\n/* a /* b */ c */ 7 # tail";
  EXPECT_EQ(Scan(text), (std::vector<Token>{{TK_VALOR, "7"}, {TK_FIN, ""}}));
  EXPECT_EQ(Scan(text, true),
            (std::vector<Token>{{TK_COMENTARIO_LINEA, "# line"},
                                {TK_COMENTARIO_BLOQUE, "/* a /* b */ c */"},
                                {TK_VALOR, "7"},
                                {TK_COMENTARIO_LINEA, "# tail"},
                                {TK_FIN, ""}}));
}

TEST(MsbTokenizador, UnterminatedBlockCommentEndsTheText) {
  // Two openings and one closing leave the depth at 1 when the text ends. The result is TK_FIN,
  // not TK_ERROR, so the log line is the only sign of the fault; its Pos 10 is the length of the
  // text.
  msbtest::LogCapture log;
  EXPECT_EQ(Scan("1 /* /* */"), (std::vector<Token>{{TK_VALOR, "1"}, {TK_FIN, ""}}));
  EXPECT_NE(log.text.find("ERR: Encontre /* , y no encontre */ Line: 1 Pos: 10\n"), std::string::npos);
}

TEST(MsbTokenizador, LexicalErrorsStickAndCarryTheirMessage) {
  // The scanner also logs its own text, once, as a position line.
  struct Case {
    const char* text;
    const char* error;
    const char* logged;
  };
  // Pos counts the characters before the fault: in ab\x01c it is 2. The first literal is split in
  // two because \x01c would be read as one hexadecimal escape. GetError carries the ERR: prefix
  // for faults in bare words and tags but not for those in quoted text.
  const Case cases[] = {
      {"ab\x01" "c", "ERR: Encontre un valor no ASCII\n", "ERR: Encontre un valor no ASCII Line: 1 Pos: 2\n"},
      {"\"a\tb\"", "Encontre un valor no ASCII\n", "ERR: Encontre un valor no ASCII Line: 1 Pos: 2\n"},
      {"\"abc", "Encontre \\n,\\r, o el final y no encontre las comillas finales\n",
       "ERR: Encontre \\n,\\r, o el final y no encontre las comillas finales Line: 1 Pos: 4\n"},
      {"\"ab\nc\"", "Encontre \\n,\\r, o el final y no encontre las comillas finales\n",
       "ERR: Encontre \\n,\\r, o el final y no encontre las comillas finales Line: 1 Pos: 3\n"},
      {".t\x02", "ERR: Encontre un valor no ASCII\n", "ERR: Encontre un valor no ASCII Line: 1 Pos: 2\n"},
  };
  for (const Case& c : cases) {
    msbtest::LogCapture log;
    CTokenizadorMsb t;
    t.Init(c.text, false);
    EXPECT_EQ(t.Next(), TK_ERROR) << c.text;
    EXPECT_STREQ(t.GetError(), c.error);
    // After an error the scanner does not move on: Next and Peek keep giving TK_ERROR. The log is
    // compared whole below, so a message repeated by these calls would fail the test.
    EXPECT_EQ(t.Next(), TK_ERROR);
    EXPECT_EQ(t.Peek(), TK_ERROR);
    EXPECT_EQ(log.text, c.logged) << c.text;
  }
}

TEST(MsbTokenizador, LongTokensKeep255CharactersAndLogOnce) {
  for (bool quoted : {false, true}) {
    msbtest::LogCapture log;
    std::string word(300, 'x');
    // Marks both sides of the cut: index 254 is the last character kept and 255 the first one
    // dropped.
    word[254] = 'y';
    word[255] = 'z';
    std::string text = quoted ? "\"" + word + "\" next" : word + " next";
    auto tokens = Scan(text.c_str());
    // The 45 characters over the limit are consumed with their token, so they do not come back as
    // a second value: the word, next and TK_FIN make three.
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0].text, word.substr(0, 255));
    EXPECT_EQ(tokens[1].text, "next");
    EXPECT_EQ(log.count("Token Demasiado Grande"), 1u) << log.text;
  }
}

TEST(MsbTokenizador, LinesAndColumns) {
  CTokenizadorMsb t;
  // A line ends once for \n and once for the pair \r\n. The column is the number of characters
  // read on the current line, so two spaces and bb give 4, as do three spaces and c.
  t.Init("a\n  bb\r\n   c", false);
  t.Next();
  EXPECT_EQ(t.GetLinea(), 1);
  t.Next();
  EXPECT_EQ(t.GetLinea(), 2);
  EXPECT_EQ(t.GetColumna(), 4);
  t.Next();
  EXPECT_EQ(t.GetLinea(), 3);
  EXPECT_EQ(t.GetColumna(), 4);
}

// --- Grammar ---

struct ParseResult {
  std::unique_ptr<CMsb> node;
  TErrorParser error;
};

// Reads a single value without a document and takes ownership of the node, which is null on
// failure. Text after that value is not looked at. The scanner is gone when this returns, so the
// nodes are used without it.
ParseResult Parse(const char* text) {
  CTokenizadorMsb t;
  t.Init(text, false);
  ParseResult r;
  r.node.reset(CGestorMsb::ParseValor(t, r.error, nullptr));
  return r;
}

TEST(MsbGramatica, ParseErrorsGiveMessageLineAndColumn) {
  struct Case {
    const char* text;
    const char* message;
    int line, pos;
  };
  // Positions count the characters read on the line, including the token that failed. A repeated
  // tag is reported once its value has been read: in [ .A 1 .A 2 ] the column is 11, the end of
  // the 2, not 9. A lexical error at the top gives the scanner's message, but inside a list or
  // record the container's own message replaces it.
  const Case cases[] = {
      {"", "Buscaba [ ,( o Valor y no lo encontre\n", 1, 0},
      {"  # only a comment\n /* x */ ", "Buscaba [ ,( o Valor y no lo encontre\n", 2, 9},
      {"[ .A 1 .A 2 ]", "Tag duplicado\n", 1, 11},
      {"[\n .A ]", "Buscaba [ ,( o Valor y no lo encontre\n", 2, 5},
      {"[ .A 1", "Esperaba un tag o ']' y no le he encontrado\n", 1, 6},
      {"[ .A 1 2 ]", "Esperaba un tag o ']' y no le he encontrado\n", 1, 8},
      {"[ .A 1 \"x", "Esperaba un tag o ']' y no le he encontrado\n", 1, 9},
      {"( 1 2", "No he encontrado ')'\n", 1, 5},
      {"( 1 .5 )", "Buscaba [ ,( o Valor y no lo encontre\n", 1, 6},
      {"(\n\n  ( 1 \"a\tb\" ) )", "No he encontrado ')'\n", 3, 8},
      {"\"a\tb\"", "Encontre un valor no ASCII\n", 1, 2},
      {"]", "Buscaba [ ,( o Valor y no lo encontre\n", 1, 1},
      {"( 1 ENDMACRO )", "Buscaba [ ,( o Valor y no lo encontre\n", 1, 12},
  };
  for (const Case& c : cases) {
    msbtest::LogCapture log;
    ParseResult r = Parse(c.text);
    EXPECT_FALSE(r.node) << c.text;
    EXPECT_TRUE(r.error.m_bError) << c.text;
    EXPECT_STREQ(r.error.m_szMensaje, c.message) << c.text;
    EXPECT_EQ(r.error.m_iLinea, c.line) << c.text;
    EXPECT_EQ(r.error.m_iPos, c.pos) << c.text;
  }
}

// A list stops at a lexical error and fails with its own message; the scanner's text still
// reaches the log, with the place of the fault.
TEST(MsbGramatica, ALoadRefusedForALexicalErrorLogsTheScannersText) {
  msbtest::LogCapture log;
  CFicheroMsbTexto doc;
  doc.Carga("(\n\n  ( 1 \"a\tb\" ) )");
  EXPECT_FALSE(doc.EsValido());
  const size_t escaner = log.text.find("ERR: Encontre un valor no ASCII Line: 3 Pos: 8\n");
  const size_t documento = log.text.find("Error: No he encontrado ')'");
  ASSERT_NE(escaner, std::string::npos) << log.text;
  ASSERT_NE(documento, std::string::npos) << log.text;
  EXPECT_LT(escaner, documento);
}

TEST(MsbGramatica, ErrorTextStartsAtTheFailingLine) {
  ParseResult r = Parse("( 1\n  2 ]\n 3 )");
  ASSERT_FALSE(r.node);
  EXPECT_STREQ(r.error.m_szTexto, "  2 ]\n 3 )");
}

TEST(MsbGramatica, ValuesListsAndRecords) {
  ParseResult r = Parse("[ .VOL (  Cilindro  [ .RADIO 10 .ALTURA 50 ] ) .ANIM %s ] ignored");
  ASSERT_TRUE(r.node);
  CMsb* vol = r.node->GetTagged("VOL");
  ASSERT_TRUE(vol);
  EXPECT_EQ(vol->GetNumIndexed(), 2);
  EXPECT_STREQ(vol->GetIndexed(0)->GetStringPtr(), "Cilindro");
  EXPECT_EQ(vol->GetIndexed(1)->GetIntDef("ALTURA", 0), 50);
  // A % in a value must come through unchanged, so node text can't be used as a format string.
  EXPECT_STREQ(r.node->GetTagged("ANIM")->GetStringPtr(), "%s");
  EXPECT_EQ(msbtest::Texto(Parse("(1 2 3)").node.get()), msbtest::Texto(Parse("( 1 2 3 )").node.get()));
  EXPECT_EQ(Parse("7 8 9").node->GetInt(), 7);
  EXPECT_EQ(Parse("/* a /* b */ c */ 7").node->GetInt(), 7);
  EXPECT_EQ(Parse("(a) # last line without its end").node->GetNumIndexed(), 1);
  // Tags are case-sensitive: both stay.
  ParseResult cases = Parse("[ .A 1 .a 2 ]");
  ASSERT_TRUE(cases.node);
  EXPECT_EQ(cases.node->GetIntDef("A", 0), 1);
  EXPECT_EQ(cases.node->GetIntDef("a", 0), 2);
}

TEST(MsbGramatica, DuplicateTagsAreFoundInLargeRecordsToo) {
  std::string text = "[";
  for (int i = 0; i < 100; ++i) text += " .T" + std::to_string(i) + " " + std::to_string(i);
  // The same 100 tags parse when closed properly, which ties the failure below to the repeated T3.
  EXPECT_TRUE(Parse((text + " ]").c_str()).node);
  ParseResult r = Parse((text + " .T3 x ]").c_str());
  EXPECT_FALSE(r.node);
  EXPECT_STREQ(r.error.m_szMensaje, "Tag duplicado\n");
}

TEST(MsbGramatica, NestingIsBounded) {
  msbtest::LogCapture log;
  // 200 levels must still parse, while 100000 have to be refused with a log line: a parser that
  // recurses without a bound would run out of stack.
  EXPECT_TRUE(Parse((std::string(200, '(') + std::string(200, ')')).c_str()).node);
  ParseResult r = Parse((std::string(100000, '(') + std::string(100000, ')')).c_str());
  EXPECT_FALSE(r.node);
  EXPECT_NE(log.text.find("ERR: MSB anidado"), std::string::npos);
  r = Parse((std::string(100000, '[') + "]").c_str());
  EXPECT_FALSE(r.node);
}

}  // namespace

namespace {

// Node parses that the grammar's entry never reaches with a wrong token.
TEST(MsbGramatica, EachNodeChecksItsOpeningToken) {
  struct Case {
    std::unique_ptr<CMsb> node;
    const char* text;
    const char* message;
  };
  // Each node is given the opening of another kind, so it fails on its first token. That token is
  // one character long, hence the position 1 expected for the three of them.
  Case cases[] = {
      {std::make_unique<CMsbValorTexto>(), "( 1 )", "No he encontrado un valor'\n"},
      {std::make_unique<CMsbTagsTexto>(), "( 1 )", "No he encontrado '['\n"},
      {std::make_unique<CMsbListaTexto>(), "[ ]", "No he encontrado '('\n"},
  };
  for (Case& c : cases) {
    CTokenizadorMsb t;
    t.Init(c.text, false);
    TErrorParser e;
    EXPECT_NE(c.node->Parse(t, e, nullptr), 0) << c.message;
    EXPECT_STREQ(e.m_szMensaje, c.message);
    EXPECT_EQ(e.m_iPos, 1);
  }
}

TEST(MsbGramatica, PrintDumpsTheTree) {
  ParseResult r = Parse("[ .A 1 .L ( x ) ]");
  ASSERT_TRUE(r.node);
  msbtest::LogCapture log;
  r.node->Print(0, false);
  // Print writes to the log. A plain value follows its tag on the same line, while a list opens on
  // a line of its own; the blank lines and the space after .L are part of the expected text.
  EXPECT_EQ(log.text, "\n  [\n   .A 1\n   .L \n   (\n     x\n\n   )\n\n  ]\n");
}

}  // namespace

}  // namespace VELTA_UNICO
