#pragma once
// The mission editor's document: the tree of one mission file (EditorNode), read with its comments
// and unexpanded macro instances and written back in the editor's layout, and the stack of the
// nodes its handles have open. Handles open in strict nesting, one per open editor dialog,
// innermost last; every close links each parent pointer of the tree again from the root. The
// editor window owns the one document. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/EditorTreeFile.h"

class CStream;
class EditorBlockHandle;
class EditorListHandle;
class EditorMacroHandle;
class EditorNodeHandle;

class EditorDocument {
 public:
  // The deepest nesting of open handles (an eleventh is refused, logged).
  static constexpr int32_t MAX_ABIERTOS = 10;

  EditorDocument();
  ~EditorDocument();
  EditorDocument(const EditorDocument&) = delete;
  EditorDocument& operator=(const EditorDocument&) = delete;

  // Reads the file (a name under the install folder, packs first) into a new tree, which
  // replaces the old one; the group scripts' order lists get their writer. True when a root was
  // built; otherwise (logged) the document is left empty.
  bool Load(const char* szRuta);
  // Writes the tree over the file (null: the path stored by the last load or save with a path) in
  // one checked step, and clears the root's modified flag. False, with the tree and its flags as
  // they were, when there is no path or tree, or the write fails (logged); a path given is stored
  // all the same.
  bool Save(const char* szRuta);
  // Deletes the tree and empties the stack of open nodes, when the document owns its tree.
  void Clear();
  // The same, and the document owns no tree from then on (the editor window's end).
  void Close();

  // A handle bound to the node, pushed on the stack: null for a null node, for a node outside the
  // innermost open node's subtree (or that node itself), with nothing open for a node holding an
  // open node below it, and past MAX_ABIERTOS. A direct list handle edits the node's children in
  // place.
  EditorListHandle* OpenListHandle(EditorNode* pNodo, bool bDirecto);
  EditorBlockHandle* OpenBlockHandle(EditorNode* pNodo);
  EditorMacroHandle* OpenMacroHandle(EditorNode* pNodo);
  // Pops the innermost open node, links the tree's parents again and deletes the handle (null
  // allowed).
  void CloseHandle(EditorNodeHandle* pHandle);

  EditorNode* GetRoot() const { return m_pRaiz.get(); }
  // What the last load cut (a word of more than 255 characters keeps only those).
  const TPerdidasLectura& GetLoadLosses() const { return m_Perdidas; }
  const std::string& GetPath() const { return m_Ruta; }
  bool OwnsRoot() const { return m_bPropietario; }
  void SetOwnsRoot(bool b) { m_bPropietario = b; }
  int32_t GetOpenCount() const { return m_nAbiertos; }
  EditorNode* GetOpenNode(int32_t i) const { return i >= 0 && i < m_nAbiertos ? m_apAbiertos[i] : nullptr; }

 private:
  // Whether a handle may open on the node now (the nesting rules above).
  bool PuedeAbrir(const EditorNode* pNodo) const;
  template <class THandle>
  THandle* Abre(EditorNode* pNodo, bool bDirecto);

  bool m_bPropietario = false;
  std::unique_ptr<EditorNode> m_pRaiz;
  int32_t m_nAbiertos = 0;
  EditorNode* m_apAbiertos[MAX_ABIERTOS] = {};
  std::string m_Ruta;
  TPerdidasLectura m_Perdidas;
};

// The writer of a group script's order list: on several lines each order (a word beginning with
// "!") starts a line of its own at the item indent, its arguments after it on that line.
void WriteOrderList(CStream& stream, int32_t iIndent, const EditorCommentList& comentarios, int32_t iLongitud,
                    const EditorContents& contenido);
// Sets WriteOrderList on the order lists of the tree's group scripts: "ORDENES" of each item of
// "MUNDO"/"GRUPOS_SCRIPT"/"LISTA_GRUPOS" under "SCRIPT_DE_GRUPO", and of each item of its
// "SCRIPTS" that is not a macro instance. Missing keys are skipped.
void InstallOrderListWriters(EditorNode* pRaiz);
