// Reading MSB text into the editor's tree: comments kept where they stood, macro instances kept
// unexpanded, and texts the editor cannot hold whole refused with a logged error instead of
// being cut short.
#include <gtest/gtest.h>

#include <string>

#include "ArbolPrueba.h"
#include "Base/Msb/Tokenizador.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

using namespace arbol_prueba;

TEST(EditorLectura, TextsReadIntoTheTreeWithTheirCommentsWhereTheyStood) {
  struct Caso {
    const char* szTexto;
    const char* szEstructura;
  };
  const Caso casos[] = {
      {"palabra", "palabra"},
      {"\"dos palabras\"", "dos palabras"},
      {"( )", "()"},
      {"[ ]", "[]"},
      {"( a ( b c ) [ .K v ] )", "(a (b c) [.K v])"},
      // A key may come twice; both entries are kept in file order.
      {"[ .A 1 .A 2 ]", "[.A 1 .A 2]"},
      // A comment takes the count of items read before it.
      {"( # first\n a /* mid */ b # last\n )", "({# first}a{/* mid */} b{# last})"},
      // Before the first tag of a block: position 0.
      {"[ # before\n .A 1 ]", "[{# before}.A 1]"},
      // Between a key and its value: the entry's own position.
      {"[ .A 1 .B # why\n 2 ]", "[.A 1{# why} .B 2]"},
      {"[ .B /* why */ ( 1 2 ) ]", "[{/* why */}.B (1 2)]"},
      // Block comments nest and are kept whole.
      {"( /* a /* b */ c */ x )", "({/* a /* b */ c */}x)"},
      // Macro instances stay unexpanded, comments and values per difficulty with them.
      {"MACRO ARBOL Pos ( 1 2 3 ) # tall\n Vida<L@> ( 10 20 30 ) ENDMACRO", "<ARBOL Pos (1 2 3){# tall} Vida<L@> (10 20 30)>"},
      {"MACRO ARBOL ENDMACRO", "<ARBOL >"},
      {"[ .M MACRO X p /* c */ 1 ENDMACRO ]", "[.M <X {/* c */}p 1>]"},
      // What follows the first node is not read.
      {"[ .A 1 ] ( trailing", "[.A 1]"},
  };
  for (const Caso& c : casos) {
    test_support::LogCapture log;
    std::unique_ptr<EditorNode> p = Lee(c.szTexto);
    ASSERT_TRUE(p) << c.szTexto << "\n" << log.text;
    EXPECT_EQ(Estructura(*p), c.szEstructura) << c.szTexto;
    EXPECT_FALSE(log.contains("ERR")) << c.szTexto << "\n" << log.text;
  }
}

TEST(EditorLectura, TextsTheEditorCannotHoldWholeGiveNoTreeAndAnErrorLine) {
  struct Caso {
    const char* szTexto;
    const char* szLinea;  // part of the ERR line
  };
  const Caso casos[] = {
      {"( a b", "Lista sin cerrar"},
      {"[ .A 1", "Bloque sin cerrar"},
      {"[ .A ]", "Tag sin valor"},
      {"[ .A", "Tag sin valor"},
      // A stray word ends nothing: the rest of the block would be lost on the next save.
      {"[ .A 1 stray .B 2 ]", "Esperaba un tag"},
      {"[ .A 1 ( x ) ]", "Esperaba un tag"},
      {"( a ] b )", "Esperaba un elemento"},
      {"( a .B )", "Esperaba un elemento"},
      {"MACRO", "MACRO sin nombre"},
      {"MACRO ( x ) ENDMACRO", "MACRO sin nombre"},
      {"MACRO X a 1", "MACRO sin ENDMACRO"},
      {"MACRO X a ENDMACRO", "Parametro de macro sin valor"},
      {"MACRO X ( a ) 1 ENDMACRO", "Esperaba un parametro"},
      // One comment is allowed between a key and its value, not two.
      {"[ .A /* x */ /* y */ 1 ]", "Tag sin valor"},
      // An unterminated comment runs to the end of the text.
      {"( a /* open", "Lista sin cerrar"},
      // A quoted string broken by a line end is a token error.
      {"( \"a\nb\" )", "Lista sin cerrar"},
      // Nothing, or comments alone: no root.
      {"", "no empieza"},
      {"# only a comment\n", "no empieza"},
      {")", "no empieza"},
      {"ENDMACRO", "no empieza"},
  };
  for (const Caso& c : casos) {
    test_support::LogCapture log;
    EXPECT_FALSE(Lee(c.szTexto)) << c.szTexto;
    EXPECT_TRUE(log.contains("ERR: [Editor]")) << c.szTexto << "\n" << log.text;
    EXPECT_TRUE(log.contains(c.szLinea)) << c.szTexto << "\n" << log.text;
  }
}

// A file's header comments (a mission or group-script file opening with them) stand before the
// root's first item and are written back there.
TEST(EditorLectura, CommentsBeforeTheRootBecomeItsFirstComments) {
  std::unique_ptr<EditorNode> p = Lee("# first\n/* second */\n[ # inside\n .A 1 ]");
  ASSERT_TRUE(p);
  EXPECT_EQ(Estructura(*p), "[{# first}{/* second */}{# inside}.A 1]");
  const std::string una = WriteEditorTree(*p);
  EXPECT_EQ(una, "[\r\n  # first\r\n  /* second */\r\n  # inside\r\n  .A 1\r\n]");
  EXPECT_EQ(Reescribe(una), una);
  EXPECT_EQ(Estructura(*Lee("# a word\nx")), "x") << "a word keeps no comments";
}

TEST(EditorLectura, NestingIsReadTo512LevelsAndRefusedBeyond) {
  auto anidado = [](int n) { return std::string(size_t(n), '(') + std::string(size_t(n), ')'); };
  test_support::LogCapture log;
  std::unique_ptr<EditorNode> p = Lee(anidado(512));
  ASSERT_TRUE(p);
  int niveles = 1;
  for (const EditorNode* q = p.get(); q->GetCount() == 1; q = q->GetChild(0)) ++niveles;
  EXPECT_EQ(niveles, 512);
  EXPECT_FALSE(log.contains("ERR"));
  for (int n : {513, 10000}) {
    log.clear();
    EXPECT_FALSE(Lee(anidado(n))) << n;
    EXPECT_EQ(log.count("Anidamiento de mas de 512 niveles"), 1u) << log.text;
  }
  // The count starts again with the next text.
  EXPECT_TRUE(Lee(anidado(512)));
}

TEST(EditorLectura, CreateBuildsTheNodeTheNextTokenStartsAndLeavesOtherTokensUnread) {
  CTokenizadorMsb t;
  t.Init("] ( a ) .TAG # c\n x", true);
  EXPECT_FALSE(EditorNode::Create(t, nullptr));
  EXPECT_EQ(t.Next(), TK_CIERRA_TAGS) << "nothing consumed";
  EditorBlockNode padre;
  std::unique_ptr<EditorNode> lista = EditorNode::Create(t, &padre);
  ASSERT_TRUE(lista);
  EXPECT_EQ(lista->GetType(), EditorNode::TIPO_LISTA);
  EXPECT_EQ(lista->GetParent(), &padre);
  EXPECT_EQ(lista->GetChild(0)->GetParent(), lista.get());
  EXPECT_FALSE(EditorNode::Create(t, nullptr));
  EXPECT_EQ(t.Next(), TK_TAG);
  EXPECT_FALSE(EditorNode::Create(t, nullptr)) << "a comment starts no node";
  EXPECT_EQ(t.Next(), TK_COMENTARIO_LINEA);
  std::unique_ptr<EditorNode> v = EditorNode::Create(t, nullptr);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->GetType(), EditorNode::TIPO_VALOR);
  EXPECT_FALSE(v->m_bAbierto || v->m_bContieneAbierto || v->m_bModificado);
}

TEST(EditorLectura, ACloneCopiesContentTypeAndFlagsButNoCommentsNorParentNorWriter) {
  std::unique_ptr<EditorNode> raiz = Lee("[ # c\n .A ( 1 /* x */ 2 ) .M MACRO X p # y\n v ENDMACRO ]");
  ASSERT_TRUE(raiz);
  EditorNode* a = raiz->GetByKey("A");
  a->m_bModificado = true;
  a->m_bContieneAbierto = true;
  a->SetCustomWriter([](CStream&, int32_t, const EditorCommentList&, int32_t, const EditorContents&) {});
  std::unique_ptr<EditorNode> copia = raiz->Clone();
  EXPECT_EQ(Estructura(*copia), "[.A (1 2) .M <X p v>]");
  EXPECT_EQ(copia->GetParent(), nullptr);
  const EditorNode* b = copia->GetByKey("A");
  EXPECT_TRUE(b->m_bModificado && b->m_bContieneAbierto);
  EXPECT_FALSE(b->m_bAbierto);
  EXPECT_EQ(b->GetCustomWriter(), nullptr);
  EXPECT_EQ(b->GetParent(), copia.get()) << "inside the copy every node hangs from its copied container";
  EXPECT_EQ(b->GetChild(1)->GetParent(), b);
  EXPECT_EQ(copia->GetByKey("M")->GetParam("p")->GetParent(), copia->GetByKey("M"));
  // The original keeps its comments.
  EXPECT_EQ(Estructura(*raiz), "[{# c}.A (1{/* x */} 2) .M <X {# y}p v>]");
}

TEST(EditorLectura, SettingTheRootsParentLinksEveryNodeToItsContainerAgain) {
  std::unique_ptr<EditorNode> raiz = Lee("[ .A ( 1 [ .B MACRO X p ( q ) ENDMACRO ] ) ]");
  ASSERT_TRUE(raiz);
  EditorNode* lista = raiz->GetByKey("A");
  EditorNode* bloque = lista->GetChild(1);
  EditorNode* macro = bloque->GetByKey("B");
  EditorNode* q = macro->GetParam("p")->GetChild(0);
  // Scramble the links, then rebuild them from the root as the document does.
  for (EditorNode* n : {lista, bloque, macro, q}) n->SetParent(nullptr);
  raiz->SetParent(nullptr);
  EXPECT_EQ(lista->GetParent(), raiz.get());
  EXPECT_EQ(bloque->GetParent(), lista);
  EXPECT_EQ(macro->GetParent(), bloque);
  EXPECT_EQ(macro->GetParam("p")->GetParent(), macro);
  EXPECT_EQ(q->GetParent(), macro->GetParam("p"));
  EXPECT_EQ(q->GetRoot(), raiz.get());
}

}  // namespace VELTA_UNICO
