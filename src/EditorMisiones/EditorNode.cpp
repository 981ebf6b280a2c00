/*
 * Gives every node its common base: storage for comments and a custom writer, neutral answers to
 * queries, and the shared steps for writing comments. Comments, trailing comments and the writer
 * sit together in m_pExtras, which is created on first need, so readers must cope with its
 * absence. A node kind overrides the queries it can answer; the rest fall back to the defaults
 * here. When writing, NeedsMultiLine picks the layout and WriteComments then puts out the comments
 * of one position at a time.
 */
#include "EditorMisiones/EditorNode.h"

#include "EditorMisiones/EditorEscritura_local.h"
#include "EditorMisiones/EditorNodes.h"

// The block lists align to ALINEACION only.
static_assert(alignof(EditorListNode) <= editor_bloques::ALINEACION && alignof(EditorBlockNode) <= editor_bloques::ALINEACION &&
              alignof(EditorValueNode) <= editor_bloques::ALINEACION && alignof(EditorMacroNode) <= editor_bloques::ALINEACION);

EditorNode::~EditorNode() = default;

// Creates the extras even if the caller only reads; the const overload avoids that.
EditorCommentList& EditorNode::GetComments() {
  if (!m_pExtras) m_pExtras = std::make_unique<TExtras>();
  return m_pExtras->comentarios;
}

// At class scope: no guard on every call.
const EditorCommentList EditorNode::s_SinComentarios;

// Without extras this refers to one empty list shared by all nodes. A reference kept from then
// does not see comments added later.
const EditorCommentList& EditorNode::GetComments() const {
  return m_pExtras ? m_pExtras->comentarios : s_SinComentarios;
}

const std::vector<std::string>& EditorNode::GetTrailingComments() const {
  static const std::vector<std::string> kNinguno;
  return m_pExtras ? m_pExtras->finales : kNinguno;
}

void EditorNode::AddTrailingComment(std::string texto) {
  if (!m_pExtras) m_pExtras = std::make_unique<TExtras>();
  m_pExtras->finales.push_back(std::move(texto));
}

// Clearing a writer on a node without extras returns early, to avoid creating them for nothing;
// otherwise only the writer changes and the comments stay.
void EditorNode::SetCustomWriter(EditorWriterFn pfn) {
  if (!pfn && !m_pExtras) return;
  if (!m_pExtras) m_pExtras = std::make_unique<TExtras>();
  m_pExtras->pfnEscritor = pfn;
}

// Reads nothing from the tokenizer, but still links the parent.
int32_t EditorNode::Parse(CTokenizadorMsb&, EditorNode* pPadre) {
  m_pPadre = pPadre;
  return 1;
}

void EditorNode::Write(CStream&, int32_t) {}

void EditorNode::AppendFlatText(std::string&, bool) const {}

EditorNode* EditorNode::GetChild(int32_t) const { return nullptr; }
EditorNode* EditorNode::GetByKey(const char*) const { return nullptr; }
EditorNode* EditorNode::GetParam(const char*) const { return nullptr; }
// Unlike the other defaults this one says yes, while GetByKey answers null: a true here does not
// promise an entry.
bool EditorNode::HasKey(const char*) const { return true; }
float EditorNode::GetKeyFloat(const char*) const { return 0.0f; }
int32_t EditorNode::GetKeyInt(const char*) const { return 0; }
const char* EditorNode::GetKeyText(const char*, char*, int32_t) const { return nullptr; }
EditorNode* EditorNode::GetKeyVector3(const char*, float[3]) const { return nullptr; }
void EditorNode::GetKeyListText(const char*, char*, int32_t) const {}
void EditorNode::GetParamVectorText(const char*, char*, int32_t) const {}
void EditorNode::GetKeyVector2(const char*, float[2]) const {}
// Zeroes the result, whereas the default GetKeyVector2 and GetKeyVector3 leave the caller's array
// untouched.
void EditorNode::GetVector2(float afVector[2]) const { afVector[0] = afVector[1] = 0.0f; }
void EditorNode::GetVector3(float afVector[3]) const { afVector[0] = afVector[1] = afVector[2] = 0.0f; }
const char* EditorNode::GetText(char*, int32_t) const { return nullptr; }
bool EditorNode::HasParam(const char*) const { return false; }
const char* EditorNode::GetParamText(const char*, char*, int32_t, int32_t) const { return nullptr; }

// Call only on a node whose writer is set: neither the extras nor the function pointer is tested.
void EditorNode::WriteCustom(CStream& stream, int32_t iIndent) {
  m_pExtras->pfnEscritor(stream, iIndent, Comentarios(), m_iLongitud, GetContents());
}

bool EditorNode::HasMultiLineComment(const EditorCommentList& comentarios) {
  for (const EditorComment& c : comentarios) {
    const std::string& t = c.m_Texto;
    if ((!t.empty() && t[0] == '#') || editor_escritura::ComentarioDeVariasLineas(t)) return true;
  }
  return false;
}

// The sum is made in 64 bits because a huge length plus the indent could overflow 32. A total
// equal to COLUMNA_MAXIMA still fits on one line.
bool EditorNode::NeedsMultiLine(const EditorCommentList& comentarios, int32_t iIndent, int32_t iLongitud) {
  return HasMultiLineComment(comentarios) || int64_t{iIndent} + iLongitud > COLUMNA_MAXIMA;
}

void EditorNode::WriteComments(int32_t iPosicion, CStream& stream, bool bMultilinea, int32_t iIndent) const {
  WriteCommentList(GetComments(), iPosicion, stream, bMultilinea, iIndent);
}

// Comments of one position come out in stored order. The caller must ask for each position once:
// one left out is not written, one repeated is written twice.
void EditorNode::WriteCommentList(const EditorCommentList& comentarios, int32_t iPosicion, CStream& stream,
                                  bool bMultilinea, int32_t iIndent) {
  for (const EditorComment& c : comentarios)
    if (c.m_iPosicion == iPosicion) editor_escritura::EscribeComentario(c, stream, bMultilinea, iIndent);
}

// A node without a parent is its own root. The parent chain must not form a loop, or this would
// not end.
EditorNode* EditorNode::GetRoot() {
  EditorNode* p = this;
  while (p->m_pPadre) p = p->m_pPadre;
  return p;
}
