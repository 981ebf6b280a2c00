/*
 * Keeps one mission tree in memory, reads and writes it through the tree-file functions, and
 * controls which of its nodes may be edited at a time. Opening a handle pushes its node on a stack
 * and closing pops the top, so handles have to be closed in the reverse of the order they were
 * opened in. The nesting test climbs parent pointers, which is why a close links them again from
 * the root. The second half lays out group scripts' order lists, whose writer is attached after a
 * load and again before a save.
 */
#include "EditorMisiones/EditorDocument.h"

#include <cstring>

#include "Base/Log.h"
#include "Base/Stream.h"
#include "EditorMisiones/EditorEscritura_local.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EditorTreeFile.h"

EditorDocument::EditorDocument() = default;
EditorDocument::~EditorDocument() = default;

bool EditorDocument::Load(const char* szRuta) {
  // An owned tree is freed before the new one is read; otherwise the old one lasts until the
  // reading ends. The stack is emptied without deleting the handles. A failed load leaves the
  // stored path as it was.
  if (m_bPropietario) {
    m_pRaiz.reset();
    m_nAbiertos = 0;
  }
  m_Perdidas = {};
  std::unique_ptr<EditorNode> pRaiz = LoadEditorTree(szRuta, &m_Perdidas);
  if (!pRaiz) {
    m_pRaiz.reset();
    m_nAbiertos = 0;
    return false;
  }
  m_Ruta = szRuta ? szRuta : "";
  m_pRaiz = std::move(pRaiz);
  m_nAbiertos = 0;
  InstallOrderListWriters(m_pRaiz.get());
  return true;
}

bool EditorDocument::Save(const char* szRuta) {
  if (szRuta) m_Ruta = szRuta;
  if (m_Ruta.empty()) {
    GLOG("ERR: [Editor] El documento no tiene fichero donde grabarse\n");
    return false;
  }
  if (!m_pRaiz) {
    GLOG("ERR: [Editor] No hay documento que grabar en %s\n", m_Ruta.c_str());
    return false;
  }
  // A committed copy of a group's order list has the plain list writer: the order layout goes
  // back on before every save, or a saved file would read back to another layout.
  InstallOrderListWriters(m_pRaiz.get());
  return SaveEditorTree(*m_pRaiz, m_Ruta.c_str());
}

void EditorDocument::Clear() {
  if (!m_bPropietario) return;
  m_pRaiz.reset();
  m_nAbiertos = 0;
}

void EditorDocument::Close() {
  Clear();
  m_bPropietario = false;
}

// Comparing with the innermost node is enough, since each open node already lies below the one
// before it. With A open and A > B > C, C is accepted: the climb goes from B to A. A itself, its
// ancestors and its siblings are refused.
bool EditorDocument::PuedeAbrir(const EditorNode* pNodo) const {
  if (!pNodo) return false;
  if (m_nAbiertos == 0) return !pNodo->m_bContieneAbierto;
  const EditorNode* pUltimo = m_apAbiertos[m_nAbiertos - 1];
  if (pNodo == pUltimo) return false;
  for (const EditorNode* p = pNodo->GetParent(); p; p = p->GetParent())
    if (p == pUltimo) return true;
  return false;
}

template <class THandle>
THandle* EditorDocument::Abre(EditorNode* pNodo, bool bDirecto) {
  if (!PuedeAbrir(pNodo)) return nullptr;
  if (m_nAbiertos >= MAX_ABIERTOS) {
    GLOG("ERR: [Editor] Ya hay %d ventanas abiertas una dentro de otra: no se abre otra\n", MAX_ABIERTOS);
    return nullptr;
  }
  auto pHandle = std::make_unique<THandle>();
  pHandle->Attach(pNodo, this, bDirecto);
  // The node is pushed only once the handle is valid, so a failed attach leaves the stack
  // unchanged and the handle is deleted here. On success the caller holds a raw pointer that
  // CloseHandle deletes.
  if (!pHandle->IsValid()) return nullptr;
  m_apAbiertos[m_nAbiertos++] = pNodo;
  return pHandle.release();
}

EditorListHandle* EditorDocument::OpenListHandle(EditorNode* pNodo, bool bDirecto) {
  return Abre<EditorListHandle>(pNodo, bDirecto);
}

EditorBlockHandle* EditorDocument::OpenBlockHandle(EditorNode* pNodo) { return Abre<EditorBlockHandle>(pNodo, false); }

EditorMacroHandle* EditorDocument::OpenMacroHandle(EditorNode* pNodo) { return Abre<EditorMacroHandle>(pNodo, false); }

// Pops the top of the stack without looking at which node the handle is bound to, so pHandle has
// to be the last one opened.
void EditorDocument::CloseHandle(EditorNodeHandle* pHandle) {
  if (m_nAbiertos > 0) m_apAbiertos[--m_nAbiertos] = nullptr;
  if (m_pRaiz) m_pRaiz->SetParent(nullptr);
  delete pHandle;
}

// --- The group scripts' order lists ----------------------------------------------------------

void WriteOrderList(CStream& stream, int32_t iIndent, const EditorCommentList& comentarios, int32_t iLongitud,
                    const EditorContents& contenido) {
  using namespace editor_escritura;
  // Static, so that items can refer to a list that outlives the statement when the contents have
  // no children.
  static const EditorNodeList kVacia;
  const EditorNodeList& items = contenido.pHijos ? *contenido.pHijos : kVacia;
  if (!EditorNode::NeedsMultiLine(comentarios, iIndent, iLongitud))
    return EditorListNode::WriteOneLine(stream, iIndent, comentarios, items);
  EscribeSangrado(stream, iIndent, "(");
  FinLinea(stream);
  const int32_t n = iIndent + 2;
  // The first order needs no line end before it, as the one after "(" has just been written. At
  // indent 4 the items !A 1 2 !B 3 give "(" at column 4, "!A 1 2" and "!B 3" at column 6, and ")"
  // at column 4.
  bool bPrimeraOrden = true;
  // The comments are written where the output stands, which is mostly after an order's words.
  bool bInicioLinea = true;
  CursorComentarios cursor(comentarios);
  int32_t i = 0;
  for (const auto& h : items) {
    cursor.Escribe(i++, stream, true, n, &bInicioLinea);
    const EditorContents c = h->GetContents();
    const bool bOrden = h->GetType() == EditorNode::TIPO_VALOR && c.pTexto && !c.pTexto->empty() && (*c.pTexto)[0] == '!';
    if (bOrden && !bPrimeraOrden) FinLinea(stream);
    // An argument is written with an indent of 1, the single blank that parts it from the word
    // before it.
    h->WriteNode(stream, bOrden ? n : 1);
    bPrimeraOrden = bPrimeraOrden && !bOrden;
    bInicioLinea = false;
  }
  cursor.EscribeResto(i, stream, true, n, &bInicioLinea);
  FinLinea(stream);
  EscribeSangrado(stream, iIndent, ")");
}

namespace {
void PonEscritorOrdenes(EditorNode* pDueno) {
  EditorNode* pOrdenes = pDueno ? pDueno->GetByKey("ORDENES") : nullptr;
  // Anything but a plain list under the key keeps its own writer.
  if (pOrdenes && pOrdenes->GetType() == EditorNode::TIPO_LISTA) pOrdenes->SetCustomWriter(WriteOrderList);
}
}  // namespace

void InstallOrderListWriters(EditorNode* pRaiz) {
  EditorNode* pMundo = pRaiz ? pRaiz->GetByKey("MUNDO") : nullptr;
  EditorNode* pGrupos = pMundo ? pMundo->GetByKey("GRUPOS_SCRIPT") : nullptr;
  EditorNode* pLista = pGrupos ? pGrupos->GetByKey("LISTA_GRUPOS") : nullptr;
  if (!pLista) return;
  for (int32_t i = 0; i < pLista->GetCount(); ++i) {
    EditorNode* pGrupo = pLista->GetChild(i);
    if (!pGrupo) continue;
    PonEscritorOrdenes(pGrupo->GetByKey("SCRIPT_DE_GRUPO"));
    EditorNode* pScripts = pGrupo->GetByKey("SCRIPTS");
    for (int32_t k = 0; pScripts && k < pScripts->GetCount(); ++k) {
      EditorNode* pScript = pScripts->GetChild(k);
      if (pScript && !pScript->IsMacro()) PonEscritorOrdenes(pScript);
    }
  }
}
