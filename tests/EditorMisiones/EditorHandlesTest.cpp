// The node handles: edits on a private copy moved in by Commit or dropped by Abandon, the block,
// list and macro operations, values per difficulty level, and free handles building values.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ArbolPrueba.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNodes.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

using namespace arbol_prueba;

namespace {

// A handle of the class bound to the tree's root (no document: the nesting rules are the
// document's, the edits are the handle's).
template <class THandle>
struct Atado {
  // The node is read before the body runs, so Attach gets a live pointer. The null second argument
  // means no document is told of the edits.
  explicit Atado(const std::string& texto) : raiz(Lee(texto)) { h.Attach(raiz.get(), nullptr); }
  // Commits first, so the text shows the edits as they reached the node. It can be called again
  // after further edits, since the handle stays usable after a commit.
  std::string Hecho() {
    h.Commit();
    return WriteEditorTree(*raiz);
  }
  // The structure after the commit (macros: "<NAME param value ...>").
  std::string Forma() {
    h.Commit();
    return Estructura(*raiz);
  }
  // Declared before the handle on purpose: members are destroyed in reverse order, so the handle
  // goes while the node it is bound to still exists.
  std::unique_ptr<EditorNode> raiz;
  THandle h;
};

// A missing node becomes the text "<null>", so a failed lookup shows up as a readable mismatch
// instead of a null dereference. The cast lets nodes reached through const pointers be written
// too.
std::string Texto(const EditorNode* p) { return p ? WriteEditorTree(*const_cast<EditorNode*>(p)) : "<null>"; }

}  // namespace

// Each case runs one operation on a fresh handle and checks its answer inside the lambda: 0 when
// the copy was changed, 1 when the operation was refused or found nothing to do.
TEST(EditorHandles, BlockOperationsEditTheCopyUntilTheCommit) {
  struct Caso {
    const char* szQue;
    void (*fn)(EditorBlockHandle&);
    const char* szAntes;
    const char* szDespues;
  };
  // Replacing deletes the old entries and appends the new one, so the key moves to the end: ".A 1
  // .B x .A 2" becomes ".B x .A 9". MoveKeyFirst keeps the key's first entry (.C 3) and drops the
  // later one (.C 4). ReplaceTriple takes the first three words and ignores the rest, so "d" is
  // lost.
  const Caso casos[] = {
      {"SetText keeps the key's entries", [](EditorBlockHandle& h) { EXPECT_EQ(h.SetText("A", "2"), 0); },
       "[ .A 1 ]", "[ .A 1 .A 2 ]"},
      {"SetText of an empty text", [](EditorBlockHandle& h) { EXPECT_EQ(h.SetText("A", ""), 1); }, "[ .A 1 ]", "[ .A 1 ]"},
      {"ReplaceText deletes every entry of the key", [](EditorBlockHandle& h) { EXPECT_EQ(h.ReplaceText("A", "9"), 0); },
       "[ .A 1 .B x .A 2 ]", "[ .B x .A 9 ]"},
      {"ReplaceText with an empty text only deletes", [](EditorBlockHandle& h) { EXPECT_EQ(h.ReplaceText("A", ""), 0); },
       "[ .A 1 .A 2 .B x ]", "[ .B x ]"},
      {"ReplaceText with an empty text and no key", [](EditorBlockHandle& h) { EXPECT_EQ(h.ReplaceText("Z", ""), 1); },
       "[ .A 1 ]", "[ .A 1 ]"},
      {"DeleteKey", [](EditorBlockHandle& h) { EXPECT_EQ(h.DeleteKey("A"), 0); EXPECT_EQ(h.DeleteKey("A"), 1); },
       "[ .A 1 .B 2 .A 3 ]", "[ .B 2 ]"},
      {"keys compare exactly", [](EditorBlockHandle& h) { EXPECT_EQ(h.DeleteKey("a"), 1); }, "[ .A 1 ]", "[ .A 1 ]"},
      {"MoveKeyFirst", [](EditorBlockHandle& h) { EXPECT_EQ(h.MoveKeyFirst("C"), 0); EXPECT_EQ(h.MoveKeyFirst("Z"), 1); },
       "[ .A 1 .C 3 .B 2 .C 4 ]", "[ .C 3 .A 1 .B 2 ]"},
      {"SetVectorInt truncates toward zero",
       [](EditorBlockHandle& h) {
         // Rounding down would turn -1.9 into -2; the expected -1 pins truncation. The old POS
         // goes and the new one lands after X.
         const float v[3] = {1.9f, -1.9f, 0.0f};
         EXPECT_EQ(h.SetVectorInt("POS", v), 0);
       },
       "[ .POS ( 5 5 5 ) .X y ]", "[ .X y .POS ( 1 -1 0 ) ]"},
      {"ReplaceTriple of fewer than three words is refused",
       [](EditorBlockHandle& h) { EXPECT_EQ(h.ReplaceTriple("POS", "1 2"), 1); EXPECT_EQ(h.ReplaceTriple("POS", ""), 1); },
       "[ .POS ( 5 5 5 ) ]", "[ .POS ( 5 5 5 ) ]"},
      {"ReplaceTriple keeps long words whole",
       [](EditorBlockHandle& h) { EXPECT_EQ(h.ReplaceTriple("K", "UNA_PALABRA_MUY_LARGA b c d"), 0); }, "[ ]",
       "[ .K ( UNA_PALABRA_MUY_LARGA b c ) ]"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    Atado<EditorBlockHandle> a(c.szAntes);
    c.fn(a.h);
    // The expected text goes through a read and a write as well, so only a changed node can make
    // this fail, not a difference in layout.
    EXPECT_EQ(WriteEditorTree(*a.raiz), Reescribe(c.szAntes)) << "the node is untouched before the commit";
    EXPECT_EQ(a.Hecho(), c.szDespues);
  }
}

// The list goes from ( a b c ) to ( A c d ) by the first edits, then gains ( 1 ) in front and two
// numbers at the end. Refused calls answer 1 and leave the items alone.
TEST(EditorHandles, ListOperationsAndTheirIndexLimits) {
  Atado<EditorListHandle> a("( a b c )");
  EditorListHandle& h = a.h;
  EXPECT_EQ(h.GetCount(), 3);
  EXPECT_EQ(h.AppendText(""), 1);
  EXPECT_EQ(h.AppendText("d"), 0);
  EXPECT_EQ(h.SetTextAt(0, "A"), 0);
  EXPECT_EQ(h.SetTextAt(1, ""), 0) << "an empty text deletes the item";
  EXPECT_EQ(h.SetTextAt(9, "x"), 1);
  // Insertion needs the index of an existing item, so the count itself is out of range; adding at
  // the end is the append calls' work.
  EXPECT_EQ(h.InsertNodeAt(h.GetCount(), Lee("z").get()), 1) << "cannot append";
  // The argument is a temporary that dies with this statement, yet the item is read back below, so
  // the handle must keep its own copy of the node.
  EXPECT_EQ(h.InsertNodeAt(0, Lee("( 1 )").get()), 0);
  EXPECT_EQ(h.DeleteAt(h.GetCount()), 1);
  // Adds two separate items with six decimals, not one nested list.
  EXPECT_EQ(h.AppendVector2(1, 2.5f), 0);
  EXPECT_EQ(h.GetChild(h.GetCount()), nullptr);
  EXPECT_EQ(Texto(h.GetChild(0)), "( 1 )");
  EXPECT_EQ(a.Hecho(), "( ( 1 ) A c d 1.000000 2.500000 )");
  // A committed handle keeps its copy and may be committed again: the copy replaces the node's.
  h.AppendText("e");
  EXPECT_EQ(a.Hecho(), "( ( 1 ) A c d 1.000000 2.500000 e )");
  EXPECT_EQ(a.raiz->GetCount(), 7);
}

// GetKeyListText reads the bound node while GetByKey reads the private copy, so between an edit
// and its commit the two give different values for the same key.
TEST(EditorHandles, ReadingTheNodesOwnValuesGivesTheOldOnesUntilTheCommit) {
  Atado<EditorBlockHandle> a("[ .POS ( 1 2 3 ) ]");
  EXPECT_EQ(a.h.ReplaceTriple("POS", "4 5 6"), 0);
  char sz[50];
  a.h.GetKeyListText("POS", sz, sizeof sz);
  EXPECT_STREQ(sz, "1 2 3");
  EXPECT_EQ(Texto(a.h.GetByKey("POS")), "( 4 5 6 )") << "the copy";
  a.h.Commit();
  a.h.GetKeyListText("POS", sz, sizeof sz);
  EXPECT_STREQ(sz, "4 5 6");
}

TEST(EditorHandles, AbandonDropsTheCopyAndACommitLeavesEveryValueParentedToTheNode) {
  Atado<EditorBlockHandle> a("[ .A ( 1 ( 2 ) ) ]");
  a.h.ReplaceText("A", "x");
  a.h.Abandon();
  // After Abandon the handle has no copy to look in, though the node still holds A. It has to be
  // attached again before the next edit.
  EXPECT_EQ(a.h.GetByKey("A"), nullptr);
  a.h.Attach(a.raiz.get(), nullptr);
  a.h.SetNode("B", Lee("[ .C ( d ) ]").get());
  a.h.Commit();
  // Looked up from the root after the commit, because the parent links to check are those of the
  // values now in the node.
  EditorNode* b = a.raiz->GetByKey("B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetParent(), a.raiz.get());
  EXPECT_EQ(b->GetByKey("C")->GetParent(), b);
}

TEST(EditorHandles, EditsOnTheCopyOfALargeBlockLeaveTheSourceAsItWasUntilTheCommit) {
  // Enough elements for the copy to span several arenas; the handle is bound again each round, so
  // a copy's memory is used again by the next.
  std::string texto = "[ .BICHOS (";
  // Every element has its own token and first coordinate, so an element misplaced in a copy would
  // change the text.
  for (int i = 0; i < 600; ++i) texto += " [ .TOKEN B" + std::to_string(i) + " .XYZ ( " + std::to_string(i) + " 2 0 ) ]";
  texto += " ) .BANDO ALEMAN .LISTAS ( SELE VISI ) ]";
  Atado<EditorBlockHandle> a(texto);
  const std::string original = WriteEditorTree(*a.raiz);
  EditorBlockHandle& h = a.h;
  for (int vuelta = 0; vuelta < 4; ++vuelta) {
    SCOPED_TRACE(vuelta);
    // Each round must start from a copy equal to the source, with nothing left over from the edits
    // of the round before.
    ASSERT_EQ(Texto(h.GetByKey("BICHOS")), Texto(a.raiz->GetByKey("BICHOS")));
    // Through the handle, through the nodes it hands out, and through a handle bound inside the copy.
    h.ReplaceText("BANDO", "ALIADO");
    // Fetched before the first element is erased below, since that shifts every later index down
    // by one and leaves no item 599.
    EditorNode* xyz = h.GetByKey("BICHOS")->GetChild(599)->GetByKey("XYZ");
    ASSERT_NE(xyz, nullptr);
    static_cast<EditorValueNode*>(xyz->GetChild(0))->SetText("-7");
    h.GetByKey("BICHOS")->GetContents().pHijos->erase(h.GetByKey("BICHOS")->GetContents().pHijos->begin());
    {
      // This handle's node lies inside the other handle's copy, so its commit reaches that copy
      // and not the source tree. The scope ends it before the outer copy is dropped.
      EditorListHandle l;
      l.Attach(h.GetByKey("LISTAS"), nullptr);
      l.AppendText("EJEC");
      l.Commit();
    }
    EXPECT_EQ(WriteEditorTree(*a.raiz), original);
    EXPECT_EQ(Texto(h.GetByKey("LISTAS")), "( SELE VISI EJEC )");
    // Odd rounds abandon explicitly and even rounds just attach again; both ways must discard the
    // uncommitted edits.
    if (vuelta % 2) h.Abandon();
    h.Attach(a.raiz.get(), nullptr);
  }
  h.ReplaceText("BANDO", "ALIADO");
  h.DeleteKey("BICHOS");
  // EJEC is absent, so no edit of the four rounds leaked through. BANDO comes last because
  // replacing deletes and appends.
  EXPECT_EQ(a.Hecho(), "[ .LISTAS ( SELE VISI ) .BANDO ALIADO ]");
}

// A value per difficulty is stored under the name plus "<L@>" as a three-item list indexed by
// level 0 to 2, so level 3 finds nothing. Level -1 asks for a plain value.
TEST(EditorHandles, MacroParametersSingleAndPerDifficulty) {
  Atado<EditorMacroHandle> a("MACRO M Vida<L@> ( 10 20 30 ) Pos ( 1 2 3 ) ENDMACRO");
  EditorMacroHandle& h = a.h;
  EXPECT_TRUE(h.IsMacro());
  EXPECT_STREQ(h.GetMacroName(), "M");
  EXPECT_EQ(Texto(h.GetParam("vida", 1)), "20") << "names compare without case; level 1";
  EXPECT_EQ(h.GetParam("Vida", 3), nullptr);
  EXPECT_TRUE(h.IsPerLevel("VIDA"));
  EXPECT_FALSE(h.IsPerLevel("Pos"));
  EXPECT_TRUE(h.HasParam("pos"));
  // Level -1 finds no per-difficulty value: a single one is added beside it.
  EXPECT_EQ(h.SetParamText("Vida", "99", -1), 0);
  // Level 1 replaces item 1 of the per-difficulty list.
  EXPECT_EQ(h.SetParamText("Vida", "25", 1), 0);
  // With no such parameter yet, the one text given fills all three levels, not just level 2.
  EXPECT_EQ(h.SetParamText("Nuevo", "7", 2), 0) << "added per difficulty";
  char sz[32];
  EXPECT_STREQ(h.GetParamText("Vida", sz, sizeof sz, 1), "25");
  EXPECT_EQ(a.Forma(), "<M Vida<L@> (10 25 30) Pos (1 2 3) Vida 99 Nuevo<L@> (7 7 7)>");
  // Both Vida<L@> and the plain Vida match; only the first goes, so Vida 99 survives.
  EXPECT_EQ(h.DeleteParam("vida"), 0) << "the first of that name, or that name and \"<\"";
  EXPECT_EQ(h.DeleteParam("Nada"), 1);
  EXPECT_EQ(a.Forma(), "<M Pos (1 2 3) Vida 99 Nuevo<L@> (7 7 7)>");
}

TEST(EditorHandles, MakePerLevelThenMakeSingleGiveTheValueBack) {
  Atado<EditorMacroHandle> a("MACRO M Escala 2 ENDMACRO");
  // Conversion needs the exact spelling, unlike GetParam, which ignores case.
  EXPECT_EQ(a.h.MakePerLevel("escala"), 1) << "the exact name";
  EXPECT_EQ(a.h.MakePerLevel("Escala"), 0);
  EXPECT_EQ(a.Forma(), "<M Escala<L@> (2 2 2)>");
  EXPECT_EQ(a.h.MakeSingle("Escala"), 0);
  EXPECT_EQ(a.h.MakeSingle("Escala"), 1);
  EXPECT_EQ(a.Forma(), "<M Escala 2>");
}

TEST(EditorHandles, OperationsAClassLacksAnswerNotSupported) {
  Atado<EditorListHandle> l("( a )");
  Atado<EditorBlockHandle> b("[ .A 1 ]");
  EXPECT_EQ(l.h.SetText("A", "x"), 1);
  EXPECT_EQ(l.h.SetParamText("A", "x", -1), 1);
  EXPECT_FALSE(l.h.HasKey("A"));
  EXPECT_EQ(b.h.AppendText("x"), 1);
  // The block has an entry, but counting items is a list operation, so the answer is 0.
  EXPECT_EQ(b.h.GetCount(), 0);
  EXPECT_EQ(b.h.GetMacroName(), nullptr);
  EXPECT_FALSE(b.h.IsMacro());
  EXPECT_EQ(b.h.MakePerLevel("A"), 1);
}

TEST(EditorHandles, AFreeHandleBuildsAValueOfItsOwnThatAnotherHandleCopies) {
  EditorMacroHandle nueva;
  // Attaching to no node succeeds and still leaves the handle unbound: it builds a value of its
  // own.
  ASSERT_EQ(nueva.Attach(nullptr, nullptr), 0);
  EXPECT_FALSE(nueva.IsBound());
  EXPECT_EQ(nueva.SetMacroName("PISTOLA"), 1) << "stored; it answers 1";
  nueva.SetParamText("Token", "P1", -1);
  EditorListHandle pos;
  pos.Attach(nullptr, nullptr);
  pos.AppendText("10"), pos.AppendText("20"), pos.AppendText("0");
  // The inner value is committed before it is copied into the macro, and the macro before it is
  // copied into the list.
  pos.Commit();
  nueva.SetParamCopy("PosMundo", pos, -1);
  nueva.Commit();
  Atado<EditorListHandle> lista("( )");
  EXPECT_EQ(lista.h.AppendCopy(nueva), 0);
  EXPECT_EQ(lista.Forma(), "(<PISTOLA Token P1 PosMundo (10 20 0)>)");
  // The copy is the list's: the free handle's node goes with it.
  EXPECT_NE(lista.raiz->GetChild(0), nueva.GetNode());
}

TEST(EditorHandles, TheObsoleteEditVarIsLoggedAndStillReplaces) {
  Atado<EditorMacroHandle> a("MACRO M a 1 A 2 b 3 ENDMACRO");
  test_support::LogCapture log;
  // The name matches without case, so both a and A take the new value and b stays.
  a.h.EditVar("a", Lee("x").get());
  EXPECT_TRUE(log.contains("ERR: Llamada a CEditorDlg->EditVar( a )"));
  EXPECT_EQ(a.Forma(), "<M a x A x b 3>");
}

}  // namespace VELTA_UNICO
