// The editor's MSB text writer: one-line lengths, the layout test at column 70, comments written
// back where they were read, CR LF line ends (a bare LF after a long macro parameter) and no final
// line end; every layout fixture written to its expected bytes, stable when written again, and
// read by the game (veltatool msb dump) to the same values as its input.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "ArbolPrueba.h"
#include "Base/Stream.h"
#include "EditorMisiones/EditorEscritura_local.h"
#include "EditorMisiones/EditorTextStream.h"
#include "Support/CapturaLog.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

using namespace arbol_prueba;
namespace fs = std::filesystem;

namespace {

std::string EscribeEnSangrado(EditorNode& n, int32_t iIndent) {
  EditorTextStream s;
  n.Measure();
  n.WriteNode(s, iIndent);
  return s.Texto();
}

// The plainest stream: each write appended as it comes, reached by the virtual calls only (what
// the text stream did before it gathered the pieces in a buffer of its own).
class StreamLlano final : public CStream {
 public:
  std::string texto;
  int32_t Escribe(const void* p, int32_t n) override {
    if (!p || n <= 0) return 0;
    texto.append(static_cast<const char*>(p), size_t(n));
    return n;
  }
  void EscribeLinea(const char* sz) override {
    if (sz) texto += sz;
    texto += "\r\n";
  }
  int32_t Lee(void*, int32_t) override { return 0; }
  bool FinDeFichero() override { return true; }
  int32_t Posiciona(int32_t, int32_t) override { return -1; }
  int32_t DamePosicion() override { return int32_t(texto.size()); }
  int32_t DameTamano() override { return int32_t(texto.size()); }
};

}  // namespace

// The text stream's buffer and its direct pieces against the plain stream: every length on either
// side of the short copies, of the blanks stored at once and of the buffer's size, pieces that
// fill the buffer at every offset, and the text asked (and reserved) half way.
TEST(EditorEscritura, ATextStreamKeepsEveryPieceInOrderAsAPlainStreamDoes) {
  const size_t kLongitudes[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 63, 64, 65, 4095, 4096, 4097, 9000};
  const int32_t kBlancos[] = {-3, 0, 1, 2, 15, 16, 17, 63, 64, 65, 130};
  std::string fuente(10000, ' ');
  for (size_t i = 0; i < fuente.size(); ++i) fuente[i] = char('a' + i * 7 % 26);
  EditorTextStream texto;
  StreamLlano llano;
  std::mt19937 azar(133);
  for (int32_t paso = 0; paso < 20000; ++paso) {
    const size_t n = paso < 400 ? kLongitudes[paso % std::size(kLongitudes)]
                                : kLongitudes[azar() % (std::size(kLongitudes) - 4)];  // mostly short ones
    const std::string_view trozo(fuente.data() + paso % 97, n);
    const int32_t b = kBlancos[(paso / 3 + azar() % 2) % std::size(kBlancos)];
    switch (azar() % 5) {
      case 0: texto.Escribe(trozo.data(), int32_t(n)), llano.Escribe(trozo.data(), int32_t(n)); break;
      case 1: editor_escritura::Escribe(texto, trozo), editor_escritura::Escribe(llano, trozo); break;
      case 2:
        editor_escritura::EscribeSangrado(texto, b, trozo), editor_escritura::EscribeSangrado(llano, b, trozo);
        break;
      case 3: editor_escritura::FinLinea(texto), editor_escritura::FinLinea(llano); break;
      default: {
        const std::string linea(trozo.substr(0, 40));
        texto.EscribeLinea(linea.c_str()), llano.EscribeLinea(linea.c_str());
      }
    }
    if (paso % 1000 == 999) {
      ASSERT_EQ(texto.DamePosicion(), llano.DamePosicion()) << paso;
      ASSERT_EQ(texto.Texto(), llano.texto) << paso;
      texto.Texto().reserve(texto.Texto().size() + 100000);
    }
  }
  EXPECT_EQ(texto.Texto(), llano.texto);
  EXPECT_EQ(texto.DameTamano(), int32_t(llano.texto.size()));
}

// A tree that takes every path of the writer (deep indents past the blanks stored at once, line
// and block comments, a value longer than the text stream's buffer, macros) written to both
// streams gives the same bytes.
TEST(EditorEscritura, TheWriterGivesTheSameBytesToATextStreamAsToAPlainOne) {
  std::string t = "[ # top\n .CORTO ( 1 2 3 ) .LARGO \"" + std::string(5000, 'x') + " y\"\n";
  for (int32_t i = 0; i < 40; ++i)
    t += " .N" + std::to_string(i) + " [ /* c\r\n   d */ .V ( " + std::to_string(i) + " \"a b\" ) .W" +
         std::string(size_t(i), 'w') + " MACRO M" + std::to_string(i) + " P ( 1 2 ) ENDMACRO\n";
  for (int32_t i = 0; i < 40; ++i) t += " ]";
  t += " ]";
  std::unique_ptr<EditorNode> raiz = Lee(t);
  ASSERT_TRUE(raiz);
  EditorTextStream texto;
  StreamLlano llano;
  raiz->Measure();
  raiz->WriteNode(texto, 0);
  raiz->WriteNode(llano, 0);
  EXPECT_GT(llano.texto.size(), 20000u);
  EXPECT_NE(llano.texto.find(std::string(70, ' ') + ".V"), std::string::npos);
  EXPECT_EQ(texto.Texto(), llano.texto);
}

// Each container kind writes a text stream's pieces apart from any other stream's: with comments
// in every place (before items, after the last one, on a value that then starts on its own line),
// one-line and multi-line, at indents either side of the layout column, both get the same bytes.
TEST(EditorEscritura, CommentsInEveryContainerGoToATextStreamAsToAPlainOne) {
  const char* casos[] = {
      "( a # c\n b )",
      "( a /* c */ b /* d */ )",
      "( \"x y\" /* a\r\n b */ z )",
      "[ .K ( # c\n a b ) .L v ]",
      "[ .K [ /* x\r\n y */ .A 1 ] .L \"a b\" /* tail */ ]",
      "[ # c\n .K v # d\n ]",
      "MACRO M P ( 1 # c\n 2 ) Q \"q r\" ENDMACRO",
      "[ .K MACRO M P ( 1 2 ) ENDMACRO # c\n .L ( ( 1 2 ) /* e */ ) ]",
  };
  for (const char* t : casos) {
    std::unique_ptr<EditorNode> raiz = Lee(t);
    ASSERT_TRUE(raiz) << t;
    raiz->Measure();
    for (int32_t iIndent : {0, 3, 66}) {
      EditorTextStream texto;
      StreamLlano llano;
      raiz->WriteNode(texto, iIndent);
      raiz->WriteNode(llano, iIndent);
      EXPECT_EQ(texto.Texto(), llano.texto) << t << " at " << iIndent;
    }
  }
}

TEST(EditorEscritura, OneLineLengthsAreTheLayoutTestsNumbers) {
  struct Caso {
    const char* szTexto;
    int32_t iLongitud;
  };
  const Caso casos[] = {
      {"abc", 3},
      {"\"\"", 2},                      // the quotes it is written with count
      {"\"a b\"", 5},
      {"( )", 4},
      {"( a bc )", 4 + 2 + 3},
      {"( a /* c */ )", 4 + 2 + 7},     // comments count in lists
      {"[ ]", 4},
      {"[ .K v .KK ww ]", 4 + (1 + 1 + 3) + (2 + 2 + 3)},
      {"[ # c\n .K v ]", 4 + 5 + 3},   // and in blocks
      {"[ /* a\r\n   b */ ]", 4 + 8 + 7},  // one over lines by its body and the /* */ lines
      {"MACRO M ENDMACRO", 1 + 14},
      {"MACRO AB p 1 qq ( 1 ) # c\n ENDMACRO", (1 + 1) + (2 + 6) + 2 + 14},  // not in macros
      {"[ .TIPO 3D .POS ( 100 200 0.5 ) ]", 35},
  };
  for (const Caso& c : casos) {
    std::unique_ptr<EditorNode> p = Lee(c.szTexto);
    ASSERT_TRUE(p) << c.szTexto;
    EXPECT_EQ(p->Measure(), c.iLongitud) << c.szTexto;
    EXPECT_EQ(p->GetLength(), c.iLongitud) << c.szTexto;
  }
  std::unique_ptr<EditorNode> ejemplo =
      Lee("[ .LISTA ( ELEM_01 ELEM_02 ELEM_03 ELEM_04 ELEM_05 ELEM_06 ELEM_07 ELEM_08 ELEM_09 ELEM_10 ELEM_11 ELEM_12 ) ]");
  ejemplo->Measure();
  EXPECT_EQ(ejemplo->GetByKey("LISTA")->GetLength(), 100);
}

TEST(EditorEscritura, TheLayoutOfTheWritersEdgeCases) {
  const std::string seis = "( ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ )";  // measures 70
  struct Caso {
    const char* szQue;
    std::string texto, escrito;
  };
  const Caso casos[] = {
      {"a list of 70 at column 0 stays on one line", seis, seis},
      {"one more goes one item per line", "( ABCDEFGHIJK ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ )",
       "(\r\n  ABCDEFGHIJK\r\n  ABCDEFGHIJ\r\n  ABCDEFGHIJ\r\n  ABCDEFGHIJ\r\n  ABCDEFGHIJ\r\n  ABCDEFGHIJ\r\n)"},
      {"empty containers", "( ( ) [ ] MACRO X ENDMACRO )", "( ( ) [ ] MACRO X  ENDMACRO )"},
      {"a block comment that fits stays inline, right before the tag after it", "[ .A 1 /* c */ .B 2 ]",
       "[ .A 1  /* c */.B 2 ]"},
      {"a line comment puts its container on several lines", "[ .A 1 # c\n ]", "[\r\n  .A 1\r\n  # c\r\n]"},
      {"a comment before the first tag is written before that entry", "[ # before\n .A 1 ]",
       "[\r\n  # before\r\n  .A 1\r\n]"},
      {"a block comment over lines comes back as /*, its trimmed body, */", "[ .A 1 /*   x\r\n y   */ ]",
       "[\r\n  .A 1\r\n/*\r\n  x\r\n y\r\n*/\r\n]"},
      {"one with an empty body has no body line", "[ .A 1 /* \r\n */ ]", "[\r\n  .A 1\r\n/*\r\n*/\r\n]"},
      {"a comment over lines with bare LFs stays inline", "( a /* x\n y */ b )", "( a /* x\n y */ b )"},
      {"a block value too long for the line starts under its key",
       "[ .K [ .ABCDEFGHIJ 1 .ABCDEFGHIJ2 2 .ABCDEFGHIJ3 3 .ABCDEFGHIJ4 4 .ABCDEFGHIJ5 5 ] ]",
       "[\r\n  .K\r\n  [\r\n    .ABCDEFGHIJ 1\r\n    .ABCDEFGHIJ2 2\r\n    .ABCDEFGHIJ3 3\r\n    .ABCDEFGHIJ4 4\r\n"
       "    .ABCDEFGHIJ5 5\r\n  ]\r\n]"},
      {"a child of a one-line list with a line comment goes on several lines by itself", "( a ( b # c\n ) )",
       "( a (\r\n   b\r\n   # c\r\n ) )"},
      {"a text that would not read back bare keeps its quotes", "[ .N \"dos palabras\" .V \"\" ]",
       "[ .N \"dos palabras\" .V \"\" ]"},
      {"quoted names of macros and parameters too", "MACRO \"m n\" \"p q\" 1 ENDMACRO",
       "MACRO \"m n\" \"p q\" 1  ENDMACRO"},
      // Counted by the text read (18), the comment would put the list past column 70 once, and
      // rewritten at its new indent (16) bring it back the next time.
      {"a comment over lines counts as its body, which a rewrite keeps",
       "( " + std::string(44, 'W') + " [ /*\r\n      body\r\n*/ ] )",
       "( " + std::string(44, 'W') + " [\r\n/*\r\n   body\r\n*/\r\n ] )"},
  };
  for (const Caso& c : casos) {
    const std::string escrito = Reescribe(c.texto);
    EXPECT_EQ(escrito, c.escrito) << c.szQue;
    EXPECT_EQ(Reescribe(escrito), escrito) << c.szQue << ": written again, the same bytes";
  }
  // The quoted value with a blank reads back as one value.
  std::unique_ptr<EditorNode> p = Lee(Reescribe("[ .N \"dos palabras\" .M 1 ]"));
  ASSERT_TRUE(p);
  EXPECT_STREQ(p->GetByKey("N")->GetText(nullptr, 0), "dos palabras");
  EXPECT_EQ(p->GetKeyInt("M"), 1);
}

TEST(EditorEscritura, TheWorkedExampleByteForByte) {
  std::unique_ptr<EditorNode> raiz = Lee(
      "[ .TIPO 3D # posicion inicial\n .POS ( 100 200 0.5 ) .LISTA ( ELEM_01 ELEM_02 ELEM_03 ELEM_04 ELEM_05 ELEM_06 "
      "ELEM_07 ELEM_08 ELEM_09 ELEM_10 ELEM_11 ELEM_12 ) ]");
  ASSERT_TRUE(raiz);
  std::string esperado = "[\r\n  .TIPO 3D\r\n  # posicion inicial\r\n  .POS ( 100 200 0.5 )\r\n  .LISTA\r\n  (\r\n";
  for (int i = 1; i <= 12; ++i) esperado += "    ELEM_" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "\r\n";
  esperado += "  )\r\n]";
  EXPECT_EQ(WriteEditorTree(*raiz), esperado);
  EXPECT_EQ(Reescribe("[ .TIPO 3D .POS ( 100 200 0.5 ) ]"), "[ .TIPO 3D .POS ( 100 200 0.5 ) ]");
  // The macro of the one-line form at indent 2.
  std::unique_ptr<EditorNode> arbol = Lee("MACRO ARBOL POS ( 1 2 3 ) ESCALA 2 ENDMACRO");
  EXPECT_EQ(EscribeEnSangrado(*arbol, 2), "  MACRO ARBOL POS ( 1 2 3 ) ESCALA 2  ENDMACRO");
}

TEST(EditorEscritura, ALongMacroParameterFollowsABareLineFeedAndEveryOtherLineEndIsCrLf) {
  std::unique_ptr<EditorNode> m = Lee(
      "MACRO R Corto ( 1 2 ) Largo ( ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ) ENDMACRO");
  ASSERT_TRUE(m);
  const std::string s = EscribeEnSangrado(*m, 0);
  EXPECT_EQ(s, "MACRO R\r\n  Corto ( 1 2 )\r\n  Largo\n  (\r\n    ABCDEFGHIJ\r\n    ABCDEFGHIJ\r\n    ABCDEFGHIJ\r\n"
               "    ABCDEFGHIJ\r\n    ABCDEFGHIJ\r\n    ABCDEFGHIJ\r\n  )\r\nENDMACRO");
  // A value of 69 stays on its name's line whatever the indent.
  std::unique_ptr<EditorNode> m69 =
      Lee("MACRO R Largo ( ABCDEFGHI ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ) ENDMACRO");
  const std::string s69 = EscribeEnSangrado(*m69, 4);
  EXPECT_EQ(s69.find('\n'), s69.find("\r\n") + 1) << s69;
  EXPECT_NE(s69.find("Largo ("), std::string::npos) << s69;
}

TEST(EditorEscritura, ACustomWriterWritesItsNodeInPlaceOfTheNodesOwn) {
  std::unique_ptr<EditorNode> raiz = Lee("[ # raiz\n .ORDENES ( !ANDA 1 2 # c\n !PARA ) .B 1 ]");
  ASSERT_TRUE(raiz);
  static int32_t s_iLlamadas = 0, s_iIndent = -1, s_iLongitud = -1, s_iHijos = -1, s_iComentarios = -1;
  raiz->GetByKey("ORDENES")->SetCustomWriter(
      [](CStream& s, int32_t iIndent, const EditorCommentList& c, int32_t iLongitud, const EditorContents& e) {
        ++s_iLlamadas;
        s_iIndent = iIndent, s_iLongitud = iLongitud, s_iComentarios = int32_t(c.size());
        s_iHijos = e.pHijos ? int32_t(e.pHijos->size()) : -1;
        s.Escribe("<ordenes>", 9);
      });
  EXPECT_EQ(WriteEditorTree(*raiz), "[\r\n  # raiz\r\n  .ORDENES\r\n<ordenes>\r\n  .B 1\r\n]");
  EXPECT_EQ(s_iLlamadas, 1);
  EXPECT_EQ(s_iIndent, 2);
  EXPECT_EQ(s_iLongitud, 4 + 6 + 2 + 2 + 6 + 3);
  EXPECT_EQ(s_iHijos, 4);
  EXPECT_EQ(s_iComentarios, 1);
  // The list layouts a writer of its own may use.
  const auto& lista = static_cast<const EditorListNode&>(*raiz->GetByKey("ORDENES"));
  EditorTextStream una, varias;
  EditorListNode::WriteOneLine(una, 1, lista.GetComments(), lista.GetChildren());
  EditorListNode::WriteMultiLine(varias, 0, lista.GetComments(), lista.GetChildren());
  EXPECT_EQ(una.Texto(), " ( !ANDA 1 2 # c !PARA )");
  EXPECT_EQ(varias.Texto(), "(\r\n  !ANDA\r\n  1\r\n  2\r\n  # c\r\n  !PARA\r\n)");
}

TEST(EditorEscritura, EveryLayoutFixtureIsWrittenToItsExpectedBytesAndReadByTheGameAlike) {
  test_support::ScratchDir dir;
  CopiaMacros(dir);
  const fs::path carpeta = fs::path(VELTA_FIXTURE_DIR) / "editor";
  int casos = 0;
  for (const auto& e : fs::directory_iterator(carpeta)) {
    const std::string nombre = e.path().filename().string();
    if (nombre.size() < 7 || nombre.compare(nombre.size() - 7, 7, ".in.msb") != 0) continue;
    const std::string base = nombre.substr(0, nombre.size() - 7);
    ++casos;
    const std::string entrada = LeeFichero(e.path());
    const std::string esperado = LeeFichero(carpeta / (base + ".out.msb"));
    ASSERT_FALSE(esperado.empty()) << base;
    test_support::LogCapture log;
    const std::string escrito = Reescribe(entrada);
    EXPECT_EQ(escrito, esperado) << base;
    EXPECT_EQ(Reescribe(escrito), escrito) << base << ": read and written again";
    EXPECT_FALSE(log.contains("ERR")) << base << "\n" << log.text;
    const std::string volcado = Volcado(dir, entrada);
    EXPECT_EQ(volcado.find("veltatool failed"), std::string::npos) << base << "\n" << volcado;
    EXPECT_EQ(Volcado(dir, escrito), volcado) << base << ": the game reads the same values";
  }
  EXPECT_GE(casos, 9);
}

}  // namespace VELTA_UNICO
