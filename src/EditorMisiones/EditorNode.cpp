#include "EditorMisiones/EditorNode.h"

#include <cstring>
#include <new>

#include "Base/Stream.h"
#include "EditorMisiones/EditorEscritura_local.h"

EditorNode::~EditorNode() { VaciaBorrando(m_lComentarios); }

int32_t EditorNode::Parse(CTokenizadorMsb&, EditorNode* pPadre) {
  m_pPadre = pPadre;
  return 1;
}

void EditorNode::Write(CStream&, int32_t) {}

void EditorNode::AppendFlatText(std::string&, bool) const {}

EditorNode* EditorNode::GetChild(int32_t) const { return nullptr; }
EditorNode* EditorNode::GetByKey(const char*) const { return nullptr; }
EditorNode* EditorNode::GetParam(const char*) const { return nullptr; }
bool EditorNode::HasKey(const char*) const { return true; }
float EditorNode::GetKeyFloat(const char*) const { return 0.0f; }
int32_t EditorNode::GetKeyInt(const char*) const { return 0; }
const char* EditorNode::GetKeyText(const char*, char*, int32_t) const { return nullptr; }
EditorNode* EditorNode::GetKeyVector3(const char*, float[3]) const { return nullptr; }
void EditorNode::GetKeyListText(const char*, char*, int32_t) const {}
void EditorNode::GetParamVectorText(const char*, char*, int32_t) const {}
void EditorNode::GetKeyVector2(const char*, float[2]) const {}
void EditorNode::GetVector2(float afVector[2]) const { afVector[0] = afVector[1] = 0.0f; }
void EditorNode::GetVector3(float afVector[3]) const { afVector[0] = afVector[1] = afVector[2] = 0.0f; }
const char* EditorNode::GetText(char*, int32_t) const { return nullptr; }
bool EditorNode::HasParam(const char*) const { return false; }
const char* EditorNode::GetParamText(const char*, char*, int32_t, int32_t) const { return nullptr; }

void EditorNode::WriteNode(CStream& stream, int32_t iIndent) {
  if (m_pfnEscritor) return m_pfnEscritor(stream, iIndent, m_lComentarios, m_iLongitud, GetContents());
  Write(stream, iIndent);
}

bool EditorNode::HasMultiLineComment(const ListaComentariosEditor& comentarios) {
  for (auto* n = comentarios.Primero(); n; n = comentarios.Siguiente(n)) {
    const std::string& t = n->m_Elemento->m_Texto;
    if ((!t.empty() && t[0] == '#') || editor_escritura::ComentarioDeVariasLineas(t)) return true;
  }
  return false;
}

bool EditorNode::NeedsMultiLine(const ListaComentariosEditor& comentarios, int32_t iIndent, int32_t iLongitud) {
  return HasMultiLineComment(comentarios) || int64_t{iIndent} + iLongitud > COLUMNA_MAXIMA;
}

void EditorNode::WriteComments(int32_t iPosicion, CStream& stream, bool bMultilinea, int32_t iIndent) const {
  WriteCommentList(m_lComentarios, iPosicion, stream, bMultilinea, iIndent);
}

void EditorNode::WriteCommentList(const ListaComentariosEditor& comentarios, int32_t iPosicion, CStream& stream,
                                  bool bMultilinea, int32_t iIndent) {
  for (auto* n = comentarios.Primero(); n; n = comentarios.Siguiente(n)) {
    const EditorComment& c = *n->m_Elemento;
    if (c.m_iPosicion != iPosicion) continue;
    if (!bMultilinea) {
      editor_escritura::Escribe(stream, " ");
      editor_escritura::Escribe(stream, c.m_Texto);
      continue;
    }
    if (!editor_escritura::ComentarioDeVariasLineas(c.m_Texto)) {
      editor_escritura::EscribeSangrado(stream, iIndent, c.m_Texto);
      editor_escritura::FinLinea(stream);
      continue;
    }
    // An empty body writes no line of its own.
    stream.EscribeLinea("/*");
    const std::string cuerpo = editor_escritura::CuerpoComentario(c.m_Texto);
    if (!cuerpo.empty()) {
      editor_escritura::EscribeSangrado(stream, iIndent, cuerpo);
      editor_escritura::FinLinea(stream);
    }
    stream.EscribeLinea("*/");
  }
}

bool EditorNode::AddComment(int32_t iPosicion, const char* szTexto) {
  auto* p = new EditorComment{iPosicion, szTexto ? szTexto : ""};
  if (m_lComentarios.Anade(p)) return true;
  delete p;
  return false;
}

EditorNode* EditorNode::GetRoot() {
  EditorNode* p = this;
  while (p->m_pPadre) p = p->m_pPadre;
  return p;
}

void EditorNode::CopiaEstadoA(EditorNode& copia) const {
  copia.m_bAbierto = m_bAbierto;
  copia.m_bContieneAbierto = m_bContieneAbierto;
  copia.m_bModificado = m_bModificado;
}
