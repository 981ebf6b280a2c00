// The editor's document: loading and saving hand-written missions and group scripts byte for byte,
// the nesting rules of its open handles, the edit flags they leave, the parents linked again on
// each close, and the group scripts' order-list writer; the editor's string list.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ArbolPrueba.h"
#include "Base/GestorFicheros.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EditorStringList.h"
#include "Support/ArnesEditor.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

using namespace arbol_prueba;
namespace fs = std::filesystem;

namespace {

// A scratch install folder with the file system on it.
class DocumentoEditor : public ::testing::Test {
 protected:
  // The fixture's members are built before SetUp runs, so the scratch folder exists and the global
  // already points at ficheros when Init receives the folder's root.
  void SetUp() override { ficheros.Init(dir.root().c_str()); }
  // The text into a file of the folder, loaded into the document.
  bool Carga(const std::string& texto, const char* szNombre = "DOC.MIS") {
    // The name is relative to the scratch folder, which SetUp gave to the file system; Load takes
    // a file name, not a text, so even one-line trees go through the disk.
    dir.write(szNombre, texto);
    return doc.Load(szNombre);
  }

  // The order of these members matters, because they are destroyed from the last to the first: the
  // document goes while the global file system is still in place, and the scoped global goes
  // before the object it points at.
  test_support::ScratchDir dir;
  CGestorFicheros ficheros;
  test_support::ScopedGlobal<CGestorFicheros> conFicheros{g_pGestorFicheros, &ficheros};
  EditorDocument doc;
};

// Every node of the tree points at its real parent.
bool PadresBien(EditorNode& n) {
  // Lists give pHijos and blocks give pEntradas; a plain value gives neither and ends the
  // recursion with true. The parent of the node passed in is not checked, so a test that cares
  // about the root's null parent asks for it separately.
  const EditorContents c = n.GetContents();
  if (c.pHijos)
    for (auto& h : *c.pHijos)
      if (h->GetParent() != &n || !PadresBien(*h)) return false;
  if (c.pEntradas)
    for (auto& e : *c.pEntradas)
      if (e.m_pValor->GetParent() != &n || !PadresBien(*e.m_pValor)) return false;
  return true;
}

// Follows the keys downwards from p. A key that is missing gives null, and the remaining steps
// keep it null, so the caller needs one check at the end and not one for each level.
EditorNode* Camino(EditorNode* p, std::initializer_list<const char*> claves) {
  for (const char* k : claves) p = p ? p->GetByKey(k) : nullptr;
  return p;
}

}  // namespace

TEST_F(DocumentoEditor, HandWrittenMissionsAndGroupScriptsLoadAndSaveToTheirGoldensAndAgainToTheSameBytes) {
  const fs::path fixtures = fs::path(VELTA_FIXTURE_DIR) / "editor";
  CopiaMacros(dir);
  for (const char* szNombre : {"documento.MIS", "documento.GSC"}) {
    SCOPED_TRACE(szNombre);
    // The first save is compared with a golden and not with this text, because the editor may lay
    // the file out in its own way. Only the second save has to repeat the first byte for byte.
    const std::string original = LeeFichero(fixtures / szNombre);
    ASSERT_FALSE(original.empty());
    ASSERT_TRUE(Carga(original, szNombre));
    EXPECT_EQ(doc.GetPath(), szNombre);
    ASSERT_TRUE(doc.Save("GUARDADO1"));
    const std::string una = LeeFichero(dir / "GUARDADO1");
    test_support::ExpectGolden(una, fixtures / (std::string(szNombre) + ".out"));
    // Read back and written again: the same bytes.
    ASSERT_TRUE(doc.Load("GUARDADO1"));
    ASSERT_TRUE(doc.Save("GUARDADO2"));
    EXPECT_EQ(LeeFichero(dir / "GUARDADO2"), una);
    // The game's reader finds the original's values in what was saved.
    const std::string volcado = Volcado(dir, original);
    // Two failed dumps would also be equal to each other, so the failure text is ruled out before
    // the comparison below can mean anything.
    EXPECT_EQ(volcado.find("veltatool failed"), std::string::npos) << volcado;
    EXPECT_EQ(Volcado(dir, una), volcado);
  }
}

TEST_F(DocumentoEditor, TheGroupScriptsOrdersStartTheirOwnLinesWithTheirArgumentsAfterThem) {
  // The group script goes in under the default name DOC.MIS, so the writers checked below come
  // from where the lists stand in the tree and not from the file's extension.
  ASSERT_TRUE(Carga(LeeFichero(fs::path(VELTA_FIXTURE_DIR) / "editor" / "documento.GSC")));
  EditorNode* pGrupo = Camino(doc.GetRoot(), {"MUNDO", "GRUPOS_SCRIPT", "LISTA_GRUPOS"})->GetChild(0);
  ASSERT_NE(pGrupo, nullptr);
  EditorNode* pOrdenes = Camino(pGrupo, {"SCRIPT_DE_GRUPO", "ORDENES"});
  ASSERT_NE(pOrdenes, nullptr);
  EXPECT_EQ(pOrdenes->GetCustomWriter(), &WriteOrderList) << "set on load";
  // The writer belongs to the ORDENES lists of the group's SCRIPTS too, not only to the one in
  // SCRIPT_DE_GRUPO.
  EXPECT_EQ(pGrupo->GetByKey("SCRIPTS")->GetChild(0)->GetByKey("ORDENES")->GetCustomWriter(), &WriteOrderList);
  // The line comment puts the list on several lines: each order on its own, arguments after it.
  EXPECT_EQ(WriteEditorTree(*pOrdenes),
            "(\r\n  !ESPERA 10\r\n  !VE_A PATIO ( 1 2 3 )  # then the end\r\n\r\n  !FIN\r\n)");
}

TEST_F(DocumentoEditor, AnEditedGroupScriptIsSavedInTheOrderLayoutAndReadsBackToTheSameBytes) {
  // Orders too long for one line: one order a line, arguments after it.
  ASSERT_TRUE(Carga("[ .MUNDO [ .GRUPOS_SCRIPT [ .LISTA_GRUPOS ( [ .NOMBRE G .SCRIPT_DE_GRUPO [ .ORDENES"
                    " ( !ESPERA 10 !VE_A PATIO ( 1 2 3 ) !ANDA 100 200 300 !GIRA 90 !ESPERA 20 !FIN ) ] ] ) ] ] ]"));
  EditorNode* pGrupo = Camino(doc.GetRoot(), {"MUNDO", "GRUPOS_SCRIPT", "LISTA_GRUPOS"})->GetChild(0);
  ASSERT_NE(pGrupo, nullptr);
  // A committed handle puts a copy of the group in place of the one read, without its writers.
  EditorBlockHandle* h = doc.OpenBlockHandle(pGrupo);
  ASSERT_NE(h, nullptr);
  h->Commit();
  doc.CloseHandle(h);
  // The copy came in without a writer, yet the text saved has the order layout: between the commit
  // and the writing the list must get its writer again. Without that, the arguments would no
  // longer stay beside their orders.
  ASSERT_TRUE(doc.Save("EDITADO1"));
  const std::string una = LeeFichero(dir / "EDITADO1");
  // The two spaces before and the line end after show that the order has a line to itself with its
  // arguments; in a one-line list neither would stand there.
  EXPECT_NE(una.find("  !VE_A PATIO ( 1 2 3 )\r\n"), std::string::npos) << una;
  ASSERT_TRUE(doc.Load("EDITADO1"));
  ASSERT_TRUE(doc.Save("EDITADO2"));
  EXPECT_EQ(LeeFichero(dir / "EDITADO2"), una);
}

TEST(OrdenesGrupo, FiveValuesWhoseFirstAndFourthAreOrdersMakeTwoLines) {
  // The values are !A, b, c, !D and e, so the lines have to break before the first and the fourth.
  // The line feed ends the comment; without it the closing parenthesis would be part of the
  // comment and the list would not be closed.
  std::unique_ptr<EditorNode> p = Lee("( !A b c !D e # force the lines\n )");
  ASSERT_TRUE(p);
  p->SetCustomWriter(WriteOrderList);
  // A comment stands where the output does: at the end of the last order's line.
  EXPECT_EQ(WriteEditorTree(*p), "(\r\n  !A b c\r\n  !D e  # force the lines\r\n\r\n)");
  // Short and without line comments: the one-line form of any list.
  std::unique_ptr<EditorNode> corta = Lee("( !A b !C )");
  // The custom writer alone does not break the lines: this list has the same writer as the one
  // above, and only the length or a line comment makes it spread.
  corta->SetCustomWriter(WriteOrderList);
  EXPECT_EQ(WriteEditorTree(*corta), "( !A b !C )");
}

// Files written apart from the project: what the editor saves reads back to the same values and
// saves again to the same bytes, whatever comment stands after an order's word or after the root.
TEST_F(DocumentoEditor, CommentsAfterAnOrdersWordOrAfterTheRootSurviveASaveAndTheValuesStay) {
  const struct {
    const char* szCaso;
    std::string texto;
    // In the first two cases the fragment shows the block comment starting on a new line after the
    // argument 20, where the source had it on the same line. In the third the comments after the
    // root's bracket stay as they were read.
    const char* szGuardado;  // what the saved text holds
  } casos[] = {
      {"a comment of several lines after an order's argument",
       "[ .MUNDO [ .GRUPOS_SCRIPT [ .LISTA_GRUPOS ( [ .NOMBRE G .SCRIPT_DE_GRUPO [ .ORDENES\r\n"
       "  ( ! ESPERAR_TIEMPO 20 /* espera\r\n     larga */ ! FIN ) ] ] ) ] ] ]",
       "20\r\n/*\r\n"},
      {"the same at the list's end",
       "[ .MUNDO [ .GRUPOS_SCRIPT [ .LISTA_GRUPOS ( [ .NOMBRE G .SCRIPT_DE_GRUPO [ .ORDENES\r\n"
       "  ( ! ESPERAR_TIEMPO 20 /* fin\r\n del guion */ ) ] ] ) ] ] ]",
       "20\r\n/*\r\n"},
      {"comments after the root", "[ .A 1 ]\r\n# pie\r\n/* y\r\n   otro */", "]\r\n# pie\r\n/* y\r\n   otro */"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.szCaso);
    ASSERT_TRUE(Carga(c.texto));
    ASSERT_TRUE(doc.Save("UNA"));
    const std::string una = LeeFichero(dir / "UNA");
    EXPECT_NE(una.find(c.szGuardado), std::string::npos) << una;
    // The layout may change in the save but the values may not, so both texts go through the dump
    // and the dumps are compared.
    EXPECT_EQ(Volcado(dir, una), Volcado(dir, c.texto));
    ASSERT_TRUE(doc.Load("UNA"));
    ASSERT_TRUE(doc.Save("OTRA"));
    EXPECT_EQ(LeeFichero(dir / "OTRA"), una);
  }
}

TEST_F(DocumentoEditor, AFileThatDoesNotReadLeavesTheDocumentEmptyAndASaveWithoutPathIsRefused) {
  // The capture starts before the failing loads, so their error lines are in it for the check at
  // the end.
  test_support::LogCapture log;
  EXPECT_FALSE(doc.Load("NO_EXISTE.MIS"));
  EXPECT_EQ(doc.GetRoot(), nullptr);
  // The list is never closed, so this file exists but cannot be parsed; the load above fails
  // earlier, for want of a file.
  EXPECT_FALSE(Carga("( a b"));
  EXPECT_EQ(doc.GetRoot(), nullptr);
  EXPECT_FALSE(doc.Save(nullptr)) << "nothing loaded";
  EditorDocument vacio;
  EXPECT_FALSE(vacio.Save(nullptr)) << "no path";
  EXPECT_TRUE(log.contains("ERR"));
}

TEST_F(DocumentoEditor, AFailedSaveKeepsTheTreeItsModifiedFlagAndTheOldFile) {
  ASSERT_TRUE(Carga("( a b )"));
  doc.GetRoot()->m_bModificado = true;
  // A folder with the target's name makes the save fail at its destination, with a good tree in
  // memory.
  fs::create_directories(dir / "CARPETA");
  test_support::LogCapture log;
  EXPECT_FALSE(doc.Save("CARPETA")) << "a folder cannot be replaced by the file";
  EXPECT_TRUE(doc.GetRoot()->m_bModificado);
  EXPECT_EQ(doc.GetPath(), "CARPETA") << "the path given is kept";
  EXPECT_TRUE(fs::is_directory(dir / "CARPETA"));
  // The failed save left CARPETA as the document's path, so a null path here would go to the
  // folder again. The real name has to be given.
  ASSERT_TRUE(doc.Save("DOC.MIS"));
  EXPECT_FALSE(doc.GetRoot()->m_bModificado);
}

TEST_F(DocumentoEditor, HandlesOpenInStrictNestingOnlyBelowTheInnermostOpenNode) {
  ASSERT_TRUE(Carga("[ .A [ .B [ .C ( 1 2 ) ] ] .D ( x ) ]"));
  EditorNode* r = doc.GetRoot();
  EditorNode* a = r->GetByKey("A");
  EditorNode* b = a->GetByKey("B");
  EditorNode* c = b->GetByKey("C");
  EditorNode* d = r->GetByKey("D");
  EXPECT_EQ(doc.OpenBlockHandle(nullptr), nullptr);
  EditorBlockHandle* ha = doc.OpenBlockHandle(a);
  ASSERT_NE(ha, nullptr);
  EXPECT_TRUE(a->m_bAbierto);
  // Opening marks the ancestors with m_bContieneAbierto and the node itself with m_bAbierto; the
  // two flags are kept apart.
  EXPECT_TRUE(r->m_bContieneAbierto);
  EXPECT_EQ(doc.OpenBlockHandle(a), nullptr) << "the innermost open node itself";
  EXPECT_EQ(doc.OpenListHandle(d, false), nullptr) << "outside its subtree";
  EXPECT_EQ(doc.OpenBlockHandle(r), nullptr) << "above it";
  EditorListHandle* hc = doc.OpenListHandle(c, false);
  ASSERT_NE(hc, nullptr) << "any node below it, not only a child";
  EXPECT_TRUE(b->m_bContieneAbierto);
  EXPECT_TRUE(a->m_bContieneAbierto);
  // Handles are counted, not marked nodes: A and C are open, while B between them only carries the
  // mark of holding an open node.
  EXPECT_EQ(doc.GetOpenCount(), 2);
  EXPECT_EQ(ha->GetByKey("B"), nullptr) << "a node below is open: the copy is not read";
  hc->Commit();
  doc.CloseHandle(hc);
  // Closing C takes the marks from B and A, since nothing below them is open now, but the root
  // keeps its mark because A is still open. Clearing the marks all the way up would lose that.
  EXPECT_FALSE(a->m_bContieneAbierto);
  EXPECT_FALSE(b->m_bContieneAbierto);
  EXPECT_TRUE(r->m_bContieneAbierto) << "the outer handle's node is still open";
  EXPECT_TRUE(a->m_bModificado) << "the child's commit marks the open node above it";
  EXPECT_FALSE(r->m_bModificado);
  doc.CloseHandle(ha);
  EXPECT_FALSE(r->m_bContieneAbierto);
  EXPECT_EQ(doc.GetOpenCount(), 0);
  // D was refused while A was open because it lies outside A's subtree; with the stack empty that
  // limit is gone.
  EditorListHandle* hd = doc.OpenListHandle(d, false);
  EXPECT_NE(hd, nullptr) << "nothing open: any free node";
  doc.CloseHandle(hd);
}

TEST_F(DocumentoEditor, WithNothingOpenANodeHoldingAnOpenNodeBelowIsRefused) {
  ASSERT_TRUE(Carga("( ( a ) )"));
  EditorNode* hijo = doc.GetRoot()->GetChild(0);
  EditorListHandle libre;
  libre.Attach(hijo, nullptr);  // bound outside the document's stack
  // The document's own stack is empty here, so the refusal has to come from the marks on the
  // nodes, not from the count of open handles. Once Detach has released the child, the same call
  // succeeds.
  EXPECT_EQ(doc.OpenListHandle(doc.GetRoot(), false), nullptr);
  libre.Detach();
  EditorListHandle* h = doc.OpenListHandle(doc.GetRoot(), false);
  EXPECT_NE(h, nullptr);
  doc.CloseHandle(h);
}

TEST_F(DocumentoEditor, AnEleventhNestedHandleIsRefusedWithALogLine) {
  std::string texto = "x";
  for (int i = 0; i < 12; ++i) texto = "( " + texto + " )";
  ASSERT_TRUE(Carga(texto));
  std::vector<EditorNodeHandle*> abiertos;
  EditorNode* p = doc.GetRoot();
  // Each step opens one list and goes down to its child. With a limit of ten, p ends at the
  // eleventh of the twelve lists: a free node below the innermost open one, so only the limit can
  // refuse it.
  for (int i = 0; i < EditorDocument::MAX_ABIERTOS; ++i, p = p->GetChild(0)) {
    EditorListHandle* h = doc.OpenListHandle(p, false);
    ASSERT_NE(h, nullptr) << i;
    abiertos.push_back(h);
  }
  test_support::LogCapture log;
  EXPECT_EQ(doc.OpenListHandle(p, false), nullptr);
  EXPECT_TRUE(log.contains("ERR: [Editor]"));
  EXPECT_EQ(doc.GetOpenCount(), EditorDocument::MAX_ABIERTOS);
  // Handles are closed from the innermost outwards, the reverse of the order in which they were
  // opened.
  while (!abiertos.empty()) {
    doc.CloseHandle(abiertos.back());
    abiertos.pop_back();
  }
  EXPECT_FALSE(doc.GetRoot()->m_bContieneAbierto);
}

TEST_F(DocumentoEditor, AfterACommitAndCloseEveryNodePointsAtItsRealParent) {
  ASSERT_TRUE(Carga("[ .L ( [ .K ( 1 2 ) ] b ) .M c ]"));
  EditorNode* l = doc.GetRoot()->GetByKey("L");
  EditorListHandle* h = doc.OpenListHandle(l, false);
  ASSERT_NE(h, nullptr);
  std::unique_ptr<EditorNode> nuevo = Lee("[ .Q ( 7 [ .R s ] ) ]");
  // The tree is passed with get(), not release(), so the test still owns it and frees it at the
  // end; the list has to hold a copy of its own.
  h->AppendNode(nuevo.get());
  h->SetTextAt(1, "bb");
  h->Commit();
  doc.CloseHandle(h);
  EXPECT_TRUE(PadresBien(*doc.GetRoot()));
  EXPECT_EQ(doc.GetRoot()->GetParent(), nullptr);
  // The pointer l is still good after the commit, which changes what the node holds and not the
  // node itself. Index 1 was b, which became bb, and the new block stands after it.
  EXPECT_EQ(WriteEditorTree(*l), "( [ .K ( 1 2 ) ] bb [ .Q ( 7 [ .R s ] ) ] )");
  // A cancelled handle leaves the node as it was, and its parents right.
  EditorBlockHandle* hb = doc.OpenBlockHandle(doc.GetRoot());
  hb->ReplaceText("M", "cambiado");
  hb->Abandon();
  doc.CloseHandle(hb);
  EXPECT_EQ(WriteEditorTree(*doc.GetRoot()->GetByKey("M")), "c");
  EXPECT_TRUE(PadresBien(*doc.GetRoot()));
}

TEST_F(DocumentoEditor, ACommitMarksTheNearestOpenNodeAndMovesUpAsEachDialogCommits) {
  ASSERT_TRUE(Carga("[ .A [ .B [ .C x ] ] ]"));
  EditorNode* r = doc.GetRoot();
  EditorNode* a = r->GetByKey("A");
  EditorNode* c = a->GetByKey("B")->GetByKey("C");
  EditorBlockHandle* ha = doc.OpenBlockHandle(a);
  // C lies two levels below A, and the commit marks A, the nearest open node; B in between is not
  // open. With nothing open above A, its own commit then reaches the root.
  EditorNodeHandle* hc = doc.OpenListHandle(c, false);  // a value: a list handle with an empty copy
  hc->Commit();
  doc.CloseHandle(hc);
  EXPECT_TRUE(a->m_bModificado);
  EXPECT_FALSE(r->m_bModificado);
  ha->Commit();
  doc.CloseHandle(ha);
  EXPECT_FALSE(a->m_bModificado);
  EXPECT_TRUE(r->m_bModificado) << "the root: changes not yet saved";
  // A null path means the one the document already has, here the name it was loaded under.
  ASSERT_TRUE(doc.Save(nullptr));
  EXPECT_FALSE(r->m_bModificado);
}

TEST_F(DocumentoEditor, ClearAndCloseDeleteTheTreeOnlyWhenTheDocumentOwnsIt) {
  ASSERT_TRUE(Carga("( a )"));
  doc.Clear();
  EXPECT_NE(doc.GetRoot(), nullptr) << "not owned";
  doc.SetOwnsRoot(true);
  doc.Clear();
  EXPECT_EQ(doc.GetRoot(), nullptr);
  // Clear deletes the tree but leaves the ownership setting, so the tree loaded next is owned as
  // well. Close deletes the tree and also resets the setting.
  EXPECT_TRUE(doc.OwnsRoot());
  ASSERT_TRUE(Carga("( a )"));
  doc.Close();
  EXPECT_EQ(doc.GetRoot(), nullptr);
  EXPECT_FALSE(doc.OwnsRoot());
}

TEST_F(DocumentoEditor, ADirectListHandleEditsInPlaceAndItsCancelKeepsTheChanges) {
  ASSERT_TRUE(Carga("( a b )"));
  EditorListHandle* h = doc.OpenListHandle(doc.GetRoot(), true);
  ASSERT_NE(h, nullptr);
  // The second argument of OpenListHandle was true, so the handle works on the node itself: the
  // count is 3 before any commit, and Abandon has no separate copy to throw away.
  h->AppendText("c");
  EXPECT_EQ(doc.GetRoot()->GetCount(), 3) << "in place";
  h->Abandon();
  doc.CloseHandle(h);
  EXPECT_EQ(WriteEditorTree(*doc.GetRoot()), "( a b c )");
  EXPECT_TRUE(PadresBien(*doc.GetRoot()));
}

// --- The string list ---

TEST(EditorStringList, KeepsEachTextOnceInInsertionOrderComparingBytes) {
  EditorStringList l;
  l.Init();
  // Four texts go in and three stay: the second A is a repeat, while the small a differs from A in
  // its byte and is kept.
  for (const char* s : {"A", "B", "A", "a"}) l.Add(s);
  ASSERT_EQ(l.GetCount(), 3);
  EXPECT_STREQ(l.GetAt(0), "A");
  EXPECT_STREQ(l.GetAt(1), "B");
  EXPECT_STREQ(l.GetAt(l.GetCount() - 1), "a") << "the last added";
  EXPECT_TRUE(l.Contains("a"));
  EXPECT_FALSE(l.Contains("b"));
  l.Remove("X");
  EXPECT_EQ(l.GetCount(), 3);
  // Removing an entry closes the gap, so B moves from index 1 to index 0; an index held from
  // before a removal may then name another text.
  l.Remove("A");
  EXPECT_EQ(l.GetCount(), 2);
  EXPECT_STREQ(l.GetAt(0), "B");
  EXPECT_EQ(l.GetAt(5), nullptr);
  l.FreeAll();
  EXPECT_EQ(l.GetCount(), 0);
  // Freeing an empty list is allowed and leaves it empty.
  l.FreeAll();
  EXPECT_EQ(l.GetCount(), 0);
}

}  // namespace VELTA_UNICO
