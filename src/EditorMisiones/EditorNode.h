#pragma once
// The mission editor's tree of one MSB text: a node per list, block (record of tags), word and
// unexpanded macro instance. Unlike the game's reader it keeps every comment where it stood and
// each macro instance as written, so that a file read and written back loses neither.
//
// Ownership runs strictly down the tree: a node owns its comments, its keys, names and texts and
// every node below it. Children, entries, parameters and comments are held in file order.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "EditorMisiones/EditorBloques.h"

class CStream;
class CTokenizadorMsb;
class EditorNode;
struct EditorEntry;

// A comment read inside a container: it stands before child, entry or parameter m_iPosicion (after
// the last one when it equals their count). The text is as read: a line comment from its "#" to
// the end of its line (line end not included), a block comment from "/*" to its matching "*/".
struct EditorComment {
  int32_t m_iPosicion = 0;
  std::string m_Texto;
};

using EditorCommentList = std::vector<EditorComment>;
using EditorNodeList = std::vector<std::unique_ptr<EditorNode>, editor_bloques::Asignador<std::unique_ptr<EditorNode>>>;
using EditorEntryList = std::vector<EditorEntry, editor_bloques::Asignador<EditorEntry>>;

// What GetContents answers: the one member that a node's kind fills (the others stay null).
struct EditorContents {
  EditorNodeList* pHijos = nullptr;       // list: its children
  EditorEntryList* pEntradas = nullptr;   // block: its entries; macro: its parameters
  std::string* pNombre = nullptr;         // macro: its name
  const std::string* pTexto = nullptr;    // value: its text (changed through SetText only)
};

// A writer that replaces a node's own Write (the group scripts' order lists): called with the
// stream, the indent, the node's comments, its one-line length and its contents.
using EditorWriterFn = void (*)(CStream& stream, int32_t iIndent, const EditorCommentList& comentarios,
                                int32_t iLongitud, const EditorContents& contenido);

class EditorNode {
 public:
  enum : int32_t { TIPO_LISTA = 0, TIPO_BLOQUE = 1, TIPO_VALOR = 2, TIPO_MACRO = 3 };
  // Deeper nesting fails a read (an ERR line): the reader recurses once per level.
  static constexpr int32_t PROFUNDIDAD_MAXIMA = 512;
  // Beyond this column a container is written one item per line.
  static constexpr int32_t COLUMNA_MAXIMA = 70;

  virtual ~EditorNode();
  EditorNode(const EditorNode&) = delete;
  EditorNode& operator=(const EditorNode&) = delete;
  // A tree's nodes are made and freed by the hundred thousand: they come from the block lists.
  static void* operator new(size_t bytes) { return editor_bloques::Toma(bytes); }
  static void operator delete(void* pNodo, size_t bytes) noexcept { editor_bloques::Devuelve(pNodo, bytes); }

  // Reads the node that the next token starts ("(" a list, "[" a block, a word or quoted string a
  // value, MACRO a macro) with `pPadre` as its parent; null, having consumed nothing, for any other
  // token, and null when the node fails to read (the failure is logged where it arises). The
  // tokenizer keeps comments and does not expand macros.
  static std::unique_ptr<EditorNode> Create(CTokenizadorMsb& tokenizador, EditorNode* pPadre);

  // Slot order of the node classes.
  virtual int32_t Parse(CTokenizadorMsb& tokenizador, EditorNode* pPadre);  // 0 read, 1 failed
  // Containers also make themselves the parent of everything below, recursively.
  virtual void SetParent(EditorNode* pPadre) { m_pPadre = pPadre; }
  // A deep copy: content, type and the three flags; no comments, no parent, no custom writer.
  // Everything below the copy already has its parent in the copy.
  virtual std::unique_ptr<EditorNode> Clone() const { return nullptr; }
  // The one-line length the layout test compares (stored in the node); containers measure their
  // children first.
  virtual int32_t Measure() { return m_iLongitud = 0; }
  // Writes the node from its own indentation on, never ending its last line (the caller does).
  virtual void Write(CStream& stream, int32_t iIndent);
  // Appends the node as one line of text; `bBare` leaves out a list's or block's own brackets.
  virtual void AppendFlatText(std::string& buffer, bool bBare) const;
  virtual EditorContents GetContents() { return {}; }
  virtual EditorNode* GetChild(int32_t iIndice) const;
  // First entry whose key equals szClave exactly.
  virtual EditorNode* GetByKey(const char* szClave) const;
  // The macro parameter at level 0 (EditorMacroNode::GetParamAt).
  virtual EditorNode* GetParam(const char* szNombre) const;
  virtual int32_t GetCount() const { return 0; }
  // GetByKey gives a value; true on every node that is not a block.
  virtual bool HasKey(const char* szClave) const;
  virtual float GetKeyFloat(const char* szClave) const;
  virtual int32_t GetKeyInt(const char* szClave) const;
  // The key's value text into the buffer (cut to iTam - 1 and terminated) and that text; a missing
  // key empties the buffer and gives null; a value that is not a word gives null, buffer untouched.
  virtual const char* GetKeyText(const char* szClave, char* pBuffer, int32_t iTam) const;
  // Reads up to three numbers; answers the value node read (null when absent).
  virtual EditorNode* GetKeyVector3(const char* szClave, float afVector[3]) const;
  // The key's list as words: a blank after the first and after the second only.
  virtual void GetKeyListText(const char* szClave, char* pBuffer, int32_t iTam) const;
  // The parameter's three numbers (zeros when missing) as "%d %d %d", truncated.
  virtual void GetParamVectorText(const char* szNombre, char* pBuffer, int32_t iTam) const;
  virtual void GetKeyVector2(const char* szClave, float afVector[2]) const;
  virtual void GetVector2(float afVector[2]) const;
  virtual void GetVector3(float afVector[3]) const;
  virtual float GetFloat() const { return 0.0f; }
  virtual int32_t GetInt() const { return 0; }
  // The value's own text, also copied into the buffer when one is given.
  virtual const char* GetText(char* pBuffer, int32_t iTam) const;
  virtual bool IsMacro() const { return false; }
  virtual bool HasParam(const char* szNombre) const;
  virtual const char* GetMacroName() const { return nullptr; }
  virtual const char* GetParamText(const char* szNombre, char* pBuffer, int32_t iTam, int32_t iNivel) const;
  // The left-right mirror image of the subtree (world x negated; angles, doors, facades and
  // notebooks by their rules).
  virtual void Mirror() {}
  virtual void MirrorCoordinate() {}
  virtual void MirrorAngle() {}
  // Optional "-", then only digits and "." (an empty rest counts).
  virtual bool IsNumber() const { return false; }

  // Through the custom writer when one is set, else Write. All recursion goes through here.
  void WriteNode(CStream& stream, int32_t iIndent) {
    if (m_pExtras && m_pExtras->pfnEscritor) return WriteCustom(stream, iIndent);
    Write(stream, iIndent);
  }
  // The comments standing at `iPosicion`: one-line form " text" each, multi-line form a line each
  // at the indent (a block comment over several lines as "/*", its trimmed body, "*/").
  void WriteComments(int32_t iPosicion, CStream& stream, bool bMultilinea, int32_t iIndent) const;
  static void WriteCommentList(const EditorCommentList& comentarios, int32_t iPosicion, CStream& stream,
                               bool bMultilinea, int32_t iIndent);
  // The layout test of a container: a line comment, a block comment holding CR LF, or a line that
  // would pass column COLUMNA_MAXIMA puts it on several lines.
  static bool NeedsMultiLine(const EditorCommentList& comentarios, int32_t iIndent, int32_t iLongitud);
  static bool HasMultiLineComment(const EditorCommentList& comentarios);

  int32_t GetType() const { return m_iTipo; }
  EditorNode* GetParent() const { return m_pPadre; }
  int32_t GetLength() const { return m_iLongitud; }
  // The comments (an empty list for a node that holds none; the list is made at the first change).
  EditorCommentList& GetComments();
  const EditorCommentList& GetComments() const;
  void AddComment(int32_t iPosicion, std::string texto) {
    GetComments().push_back({iPosicion, std::move(texto)});
  }
  void SetCustomWriter(EditorWriterFn pfn);
  // A root's comments after its last character, as read (the file's foot); written after it, a
  // line end before each.
  const std::vector<std::string>& GetTrailingComments() const;
  void AddTrailingComment(std::string texto);
  EditorWriterFn GetCustomWriter() const { return m_pExtras ? m_pExtras->pfnEscritor : nullptr; }
  // The root of the tree this node hangs from (the node itself without a parent).
  EditorNode* GetRoot();

  // Kept by the node handles and the document: a handle is bound to this node; this node or one
  // below it is bound; an edit was committed below this node while it was open (on the root: the
  // document has unsaved changes).
  bool m_bAbierto = false;
  bool m_bContieneAbierto = false;
  bool m_bModificado = false;

 protected:
  explicit EditorNode(int32_t iTipo) : m_iTipo(iTipo) {}
  // WriteNode's call of the custom writer.
  void WriteCustom(CStream& stream, int32_t iIndent);
  // Copies the three flags into a clone.
  void CopiaEstadoA(EditorNode& copia) const {
    copia.m_bAbierto = m_bAbierto;
    copia.m_bContieneAbierto = m_bContieneAbierto;
    copia.m_bModificado = m_bModificado;
  }
  // The comments, read only (makes no list).
  const EditorCommentList& Comentarios() const { return ComentariosDe(*this); }
  static const EditorCommentList& ComentariosDe(const EditorNode& n) {
    return n.m_pExtras ? n.m_pExtras->comentarios : s_SinComentarios;
  }

  // What few nodes hold (comments, a writer of their own), made when first needed: a document's
  // many small nodes stay small.
  struct TExtras {
    EditorCommentList comentarios;
    EditorWriterFn pfnEscritor = nullptr;
    std::vector<std::string> finales;
  };
  std::unique_ptr<TExtras> m_pExtras;
  EditorNode* m_pPadre = nullptr;
  // What a node without comments answers.
  static const EditorCommentList s_SinComentarios;
  const int32_t m_iTipo;
  int32_t m_iLongitud = 0;
};

// A block entry (its key: the tag without its ".") or a macro parameter (its name), and its value.
struct EditorEntry {
  std::string m_Clave;
  std::unique_ptr<EditorNode> m_pValor;
};
