#pragma once
// The node handles: every change to the editor's document goes through one. A handle is bound to
// one node and edits a private copy of its content (its children, entries, or macro name and
// parameters), which Commit moves into the node and Abandon drops; a dialog holds one on the node
// it edits, opened by the document in strict nesting. A handle bound to no node owns a new empty
// node of its kind: the dialogs build small values in such free handles and copy them into their
// own.
//
// One set of operations serves the three classes; an operation a class does not have answers its
// "not supported" value (1, false, 0 or null), so callers test IsMacro and then use the macro or
// the block operations (a macro parameter plays the part of a block key). Results are 0 for done,
// 1 for refused. Every value that enters the copy is a clone of what the caller passed (the caller
// keeps its own), with the handle's node as its parent. Reading operations read the copy, except
// GetKeyListText, GetParamVectorText and GetKeyVector3, which read the bound node itself.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "EditorMisiones/EditorBloques.h"
#include "EditorMisiones/EditorNode.h"

class EditorDocument;

class EditorNodeHandle {
 public:
  EditorNodeHandle() = default;
  virtual ~EditorNodeHandle();
  EditorNodeHandle(const EditorNodeHandle&) = delete;
  EditorNodeHandle& operator=(const EditorNodeHandle&) = delete;

  // Binds to the node (null: a new empty node of the handle's kind, its own). 0, or 1 when no node
  // could be made.
  virtual int32_t Attach(EditorNode* pNodo, EditorDocument* pDocumento, bool bDirecto = false);

  // --- Lists ---
  virtual int32_t AppendText(const char* /*szTexto*/) { return 1; }
  virtual int32_t AppendCopy(const EditorNodeHandle& /*otro*/) { return 1; }
  virtual int32_t AppendNode(const EditorNode* /*pNodo*/) { return 1; }
  virtual int32_t SetTextAt(int32_t /*iIndice*/, const char* /*szTexto*/) { return 1; }
  virtual int32_t SetCopyAt(int32_t /*iIndice*/, const EditorNodeHandle& /*otro*/) { return 1; }
  virtual int32_t SetNodeAt(int32_t /*iIndice*/, const EditorNode* /*pNodo*/) { return 1; }
  virtual int32_t InsertNodeAt(int32_t /*iIndice*/, const EditorNode* /*pNodo*/) { return 1; }
  virtual int32_t DeleteAt(int32_t /*iIndice*/) { return 1; }
  virtual int32_t GetCount() const { return 0; }
  virtual int32_t AppendVector2(float /*x*/, float /*y*/) { return 1; }
  virtual int32_t AppendVector3(float /*x*/, float /*y*/, float /*z*/) { return 1; }
  // Item i of the copy; null past the end or while a node below is open.
  virtual EditorNode* GetChild(int32_t /*iIndice*/) const { return nullptr; }

  // --- Blocks ---
  virtual int32_t MoveKeyFirst(const char* /*szClave*/) { return 1; }
  virtual int32_t SetText(const char* /*szClave*/, const char* /*szTexto*/) { return 1; }
  virtual int32_t SetChild(const char* /*szClave*/, const EditorNodeHandle& /*otro*/) { return 1; }
  virtual int32_t SetNode(const char* /*szClave*/, const EditorNode* /*pNodo*/) { return 1; }
  virtual int32_t ReplaceText(const char* /*szClave*/, const char* /*szTexto*/) { return 1; }
  virtual int32_t ReplaceChild(const char* /*szClave*/, const EditorNodeHandle& /*otro*/) { return 1; }
  virtual int32_t ReplaceNode(const char* /*szClave*/, const EditorNode* /*pNodo*/) { return 1; }
  virtual int32_t DeleteKey(const char* /*szClave*/) { return 1; }
  virtual int32_t SetVectorInt(const char* /*szClave*/, const float /*afVector*/[3]) { return 1; }
  virtual int32_t ReplaceTriple(const char* /*szClave*/, const char* /*szTexto*/) { return 1; }
  virtual bool HasKey(const char* /*szClave*/) const { return false; }
  // The first entry of the key in the copy (exact); null when none or while a node below is open.
  virtual EditorNode* GetByKey(const char* /*szClave*/) const { return nullptr; }

  // --- Macro instances ---
  virtual bool HasParam(const char* /*szNombre*/) const { return false; }
  virtual const char* GetMacroName() const { return nullptr; }
  virtual int32_t SetMacroName(const char* /*szNombre*/) { return 1; }
  virtual int32_t SetParam(const char* /*szNombre*/, const EditorNode* /*pNodo*/, int32_t /*iNivel*/) { return 1; }
  virtual int32_t SetParamCopy(const char* /*szNombre*/, const EditorNodeHandle& /*otro*/, int32_t /*iNivel*/) { return 1; }
  virtual int32_t SetParamText(const char* /*szNombre*/, const char* /*szTexto*/, int32_t /*iNivel*/) { return 1; }
  virtual int32_t DeleteParam(const char* /*szNombre*/) { return 1; }
  virtual int32_t MakePerLevel(const char* /*szNombre*/) { return 1; }
  virtual int32_t MakeSingle(const char* /*szNombre*/) { return 1; }
  virtual bool IsPerLevel(const char* /*szNombre*/) const { return false; }
  virtual const char* GetParamText(const char* /*szNombre*/, char* /*pBuffer*/, int32_t /*iTam*/, int32_t /*iNivel*/) const {
    return nullptr;
  }
  virtual EditorNode* GetParam(const char* /*szNombre*/, int32_t /*iNivel*/) const { return nullptr; }

  // --- Every class ---
  bool IsMacro() const { return m_pNodo && m_pNodo->IsMacro(); }
  // The bound node's own values (not the copy).
  void GetKeyListText(const char* szClave, char* pBuffer, int32_t iTam) const;
  void GetParamVectorText(const char* szNombre, char* pBuffer, int32_t iTam) const;
  void GetKeyVector3(const char* szClave, float afVector[3]) const;

  // Moves the copy into the node: unless a node below is open, clears the node's modified flag,
  // marks modified the nearest open node above it (or the root), and replaces the node's content
  // by clones of the copy, which stays. Every dialog's OK and every free handle before it is used.
  void Commit();
  // Drops the copy (the same condition): a dialog's Cancel.
  void Abandon();
  // Unbinds: the node is no longer open and its ancestors no longer hold an open node below them
  // (up to the next open one, which still holds its own). Every destructor runs it.
  void Detach();

  EditorNode* GetNode() const { return m_pNodo; }
  EditorDocument* GetDocument() const { return m_pDocumento; }
  bool IsValid() const { return m_bValido; }
  bool IsBound() const { return m_bLigado; }
  bool IsDirect() const { return m_bDirecto; }

 protected:
  virtual void CommitPending() {}
  virtual void DropPending() {}
  // A new empty node of the handle's kind.
  virtual std::unique_ptr<EditorNode> NewNode() const = 0;
  // The copy made from the bound node's content.
  virtual void CopyFromNode() {}

  // The class binds share this: own node dropped, copy dropped, base bind, then the copy of the
  // node's content or a new own node.
  int32_t Bind(EditorNode* pNodo, EditorDocument* pDocumento, bool bDirecto);
  // A clone of the value as it enters the copy (its parent the handle's node); null for none.
  std::unique_ptr<EditorNode> Entering(const EditorNode* pNodo) const;
  std::unique_ptr<EditorNode> EnteringText(const char* szTexto) const;
  // A node below the handle's node is open: the copy is not read and not committed.
  bool BlockedBelow() const { return m_pNodo && m_pNodo->m_bContieneAbierto; }
  // Deletes the own node (when not bound).
  void ReleaseOwnNode();

  bool m_bValido = false;
  bool m_bLigado = false;
  EditorNode* m_pNodo = nullptr;
  EditorDocument* m_pDocumento = nullptr;
  bool m_bDirecto = false;
  std::unique_ptr<EditorNode> m_pPropio;  // the node of a handle bound to none

 private:
  // The base bind: the node is open and every ancestor up to one already marked holds it.
  void BaseAttach(EditorNode* pNodo, EditorDocument* pDocumento, bool bDirecto);
};

class EditorListHandle : public EditorNodeHandle {
 public:
  ~EditorListHandle() override;
  int32_t Attach(EditorNode* pNodo, EditorDocument* pDocumento, bool bDirecto = false) override;

  int32_t AppendText(const char* szTexto) override;
  int32_t AppendCopy(const EditorNodeHandle& otro) override;
  int32_t AppendNode(const EditorNode* pNodo) override;
  int32_t SetTextAt(int32_t iIndice, const char* szTexto) override;
  int32_t SetCopyAt(int32_t iIndice, const EditorNodeHandle& otro) override;
  int32_t SetNodeAt(int32_t iIndice, const EditorNode* pNodo) override;
  int32_t InsertNodeAt(int32_t iIndice, const EditorNode* pNodo) override;
  int32_t DeleteAt(int32_t iIndice) override;
  int32_t GetCount() const override;
  int32_t AppendVector2(float x, float y) override;
  int32_t AppendVector3(float x, float y, float z) override;
  EditorNode* GetChild(int32_t iIndice) const override;

  // Deletes the own node and the copy (a direct handle has none).
  void Release();

 protected:
  void CommitPending() override;
  void DropPending() override;
  std::unique_ptr<EditorNode> NewNode() const override;
  void CopyFromNode() override;

 private:
  int32_t Append(std::unique_ptr<EditorNode> p);
  int32_t SetAt(int32_t iIndice, std::unique_ptr<EditorNode> p);
  bool InRange(int32_t iIndice) const { return iIndice >= 0 && iIndice < GetCount(); }

  EditorNodeList m_lPendientes;
  EditorNodeList* m_pActiva = &m_lPendientes;  // the copy, or the node's own children (direct)
};

class EditorBlockHandle : public EditorNodeHandle {
 public:
  ~EditorBlockHandle() override;
  int32_t Attach(EditorNode* pNodo, EditorDocument* pDocumento, bool bDirecto = false) override;

  int32_t MoveKeyFirst(const char* szClave) override;
  int32_t SetText(const char* szClave, const char* szTexto) override;
  int32_t SetChild(const char* szClave, const EditorNodeHandle& otro) override;
  int32_t SetNode(const char* szClave, const EditorNode* pNodo) override;
  int32_t ReplaceText(const char* szClave, const char* szTexto) override;
  int32_t ReplaceChild(const char* szClave, const EditorNodeHandle& otro) override;
  int32_t ReplaceNode(const char* szClave, const EditorNode* pNodo) override;
  int32_t DeleteKey(const char* szClave) override;
  int32_t SetVectorInt(const char* szClave, const float afVector[3]) override;
  // Three words of the text become a list of three values under the key (every entry of the key
  // replaced); a text of fewer words is refused.
  int32_t ReplaceTriple(const char* szClave, const char* szTexto) override;
  bool HasKey(const char* szClave) const override { return GetByKey(szClave) != nullptr; }
  EditorNode* GetByKey(const char* szClave) const override;

  void Release();

 protected:
  void CommitPending() override;
  void DropPending() override;
  std::unique_ptr<EditorNode> NewNode() const override;
  void CopyFromNode() override;

 private:
  int32_t Append(const char* szClave, std::unique_ptr<EditorNode> p);
  // Deletes every entry of the key; whether there was one.
  bool DeleteAll(const char* szClave);

  // The copy of the node's entries is made in a run of its own (laid out as it is walked, with no
  // free list to follow), given up when the copy is dropped.
  editor_bloques::Tramo m_Tramo;
  EditorEntryList m_lPendientes;
};

class EditorMacroHandle : public EditorNodeHandle {
 public:
  // The suffix of a parameter that holds one value per difficulty level.
  static constexpr const char* SUFIJO_NIVELES = "<L@>";

  ~EditorMacroHandle() override;
  int32_t Attach(EditorNode* pNodo, EditorDocument* pDocumento, bool bDirecto = false) override;

  bool HasParam(const char* szNombre) const override { return GetParam(szNombre, 0) != nullptr; }
  const char* GetMacroName() const override { return m_pNodo ? m_pNodo->GetMacroName() : nullptr; }
  // Stores the name the commit gives the node; answers 1 (the callers do not test it).
  int32_t SetMacroName(const char* szNombre) override;
  // Replaces the value the parameter gives at that level, or adds the parameter: at level -1 a
  // single value, at another level a value per difficulty (three copies).
  int32_t SetParam(const char* szNombre, const EditorNode* pNodo, int32_t iNivel) override;
  int32_t SetParamCopy(const char* szNombre, const EditorNodeHandle& otro, int32_t iNivel) override;
  int32_t SetParamText(const char* szNombre, const char* szTexto, int32_t iNivel) override;
  int32_t DeleteParam(const char* szNombre) override;
  int32_t MakePerLevel(const char* szNombre) override;
  int32_t MakeSingle(const char* szNombre) override;
  bool IsPerLevel(const char* szNombre) const override;
  const char* GetParamText(const char* szNombre, char* pBuffer, int32_t iTam, int32_t iNivel) const override;
  // The first parameter that begins with the name (case ignored) and then ends (its value) or
  // goes on with "<" (item iNivel of its list, when 0 to 2 and present).
  EditorNode* GetParam(const char* szNombre, int32_t iNivel) const override;
  // Obsolete: logged, then every parameter of that name (case ignored) takes a copy of the node.
  void EditVar(const char* szNombre, const EditorNode* pNodo);

  void Release();

 protected:
  void CommitPending() override;
  void DropPending() override;
  std::unique_ptr<EditorNode> NewNode() const override;
  void CopyFromNode() override;

 private:
  // The parameter GetParam answers from, or null.
  EditorEntry* FindAnswering(const char* szNombre, int32_t iNivel) const;

  std::optional<std::string> m_NombrePendiente;
  EditorEntryList m_lPendientes;
};
