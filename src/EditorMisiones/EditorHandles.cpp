// The handles' common part, the list handle and the block handle.
#include "EditorMisiones/EditorHandles.h"

#include <cstdio>
#include <string>
#include <vector>

#include "EditorMisiones/EditorHandles_local.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EditorNodos_local.h"
#include "EditorMisiones/EditorPalabras_local.h"

// --- EditorNodeHandle -------------------------------------------------------------------------

EditorNodeHandle::~EditorNodeHandle() { Detach(); }

// The plain bind alone: no copy is made, and a null node gets no own node in its place. The list
// and block classes override it and go through Bind instead.
int32_t EditorNodeHandle::Attach(EditorNode* pNodo, EditorDocument* pDocumento, bool bDirecto) {
  BaseAttach(pNodo, pDocumento, bDirecto);
  return 0;
}

// m_bValido becomes true even for a null node, so IsValid alone does not tell that a node is
// there. A null node also leaves m_pDocumento and m_bLigado as they were.
void EditorNodeHandle::BaseAttach(EditorNode* pNodo, EditorDocument* pDocumento, bool bDirecto) {
  m_bValido = true;
  m_pNodo = pNodo;
  m_bDirecto = bDirecto;
  if (!pNodo) return;
  m_pDocumento = pDocumento;
  pNodo->m_bAbierto = true;
  // The climb may stop at the first marked ancestor, because whoever marked it also marked
  // everything above it.
  for (EditorNode* p = pNodo->GetParent(); p && !p->m_bContieneAbierto; p = p->GetParent()) p->m_bContieneAbierto = true;
  m_bLigado = true;
}

// m_pNodo stays set afterwards, so IsBound, not GetNode, tells whether the node is still held.
// Handles must unbind innermost first, since one mark per ancestor cannot count several open nodes
// below it.
void EditorNodeHandle::Detach() {
  if (m_bLigado && m_pNodo) {
    m_pNodo->m_bAbierto = false;
    // An open node further up still holds itself: its ancestors keep their mark for it.
    for (EditorNode* p = m_pNodo->GetParent(); p && p->m_bContieneAbierto; p = p->GetParent()) {
      // With root > A > B and both A and B open, closing B clears A's mark and stops because A is
      // open; the root keeps its mark until A closes.
      p->m_bContieneAbierto = false;
      if (p->m_bAbierto) break;
    }
  }
  m_bLigado = false;
  m_bValido = false;
}

// A bound handle keeps everything here. m_pNodo is nulled before the own node dies, so that it
// does not dangle; a pointer to a node the handle does not own is left alone.
void EditorNodeHandle::ReleaseOwnNode() {
  if (!m_bLigado) {
    if (m_pNodo == m_pPropio.get()) m_pNodo = nullptr;
    m_pPropio.reset();
  }
}

// The old state goes before BaseAttach runs, because m_bDirecto must still describe the previous
// binding when deciding whether there is a copy to drop. With a node, the subclass fills the copy
// through CopyFromNode; without one, NewNode supplies the empty node that a later Commit fills.
int32_t EditorNodeHandle::Bind(EditorNode* pNodo, EditorDocument* pDocumento, bool bDirecto) {
  if (!m_bLigado) ReleaseOwnNode();
  if (!m_bDirecto) DropPending();
  BaseAttach(pNodo, pDocumento, bDirecto);
  if (pNodo) {
    CopyFromNode();
    return 0;
  }
  m_pPropio = NewNode();
  m_pNodo = m_pPropio.get();
  return m_pNodo ? 0 : 1;
}

// The clone already points to the handle's node as its parent although that node does not contain
// it yet, so a walk upwards from a value in the copy works before Commit.
std::unique_ptr<EditorNode> EditorNodeHandle::Entering(const EditorNode* pNodo) const {
  if (!pNodo) return nullptr;
  std::unique_ptr<EditorNode> p = pNodo->Clone();
  if (p) p->EditorNode::SetParent(m_pNodo);  // the copy's own subtree is linked already
  return p;
}

std::unique_ptr<EditorNode> EditorNodeHandle::EnteringText(const char* szTexto) const {
  auto p = std::make_unique<EditorValueNode>(szTexto ? szTexto : "");
  p->SetParent(m_pNodo);
  return p;
}

// With no node the buffer is left untouched, so callers that may hold none must preset it. Edits
// still waiting in the copy do not show here until Commit.
void EditorNodeHandle::GetKeyListText(const char* szClave, char* pBuffer, int32_t iTam) const {
  if (m_pNodo) m_pNodo->GetKeyListText(szClave, pBuffer, iTam);
}

void EditorNodeHandle::GetParamVectorText(const char* szNombre, char* pBuffer, int32_t iTam) const {
  if (m_pNodo) m_pNodo->GetParamVectorText(szNombre, pBuffer, iTam);
}

void EditorNodeHandle::GetKeyVector3(const char* szClave, float afVector[3]) const {
  if (m_pNodo) m_pNodo->GetKeyVector3(szClave, afVector);
}

// While a node below is open this returns without a word and the copy stays pending. Since
// CommitPending hands over clones, the handle can go on editing and commit again.
void EditorNodeHandle::Commit() {
  if (!m_pNodo || m_pNodo->m_bContieneAbierto) return;
  m_pNodo->m_bModificado = false;
  // For root > A > B > C with the handle on C and only A open, the walk passes B and marks A; with
  // none open it ends at the root. A node without a parent has nobody to mark.
  if (EditorNode* p = m_pNodo->GetParent()) {
    while (!p->m_bAbierto && p->GetParent()) p = p->GetParent();
    p->m_bModificado = true;
  }
  CommitPending();
}

// Only the pending copy is lost. A direct list has already changed its node, and those edits
// remain; so does whatever an earlier Commit stored.
void EditorNodeHandle::Abandon() {
  if (!m_pNodo || m_pNodo->m_bContieneAbierto) return;
  m_pNodo->m_bModificado = false;
  DropPending();
}

// --- EditorListHandle -------------------------------------------------------------------------

EditorListHandle::~EditorListHandle() { Release(); }

int32_t EditorListHandle::Attach(EditorNode* pNodo, EditorDocument* pDocumento, bool bDirecto) {
  // A handle that edited in place goes back to its copy before it binds again.
  m_pActiva = &m_lPendientes;
  // A null node is bound as not direct, because CommitPending skips direct handles and the own
  // node would then stay empty.
  const int32_t r = Bind(pNodo, pDocumento, pNodo && bDirecto);
  if (m_bLigado && m_bDirecto) {
    if (EditorContents c = m_pNodo->GetContents(); c.pHijos) m_pActiva = c.pHijos;
  }
  return r;
}

void EditorListHandle::Release() {
  ReleaseOwnNode();
  if (!m_bDirecto) m_lPendientes.clear();
}

std::unique_ptr<EditorNode> EditorListHandle::NewNode() const { return std::make_unique<EditorListNode>(); }

// Adds to m_lPendientes without clearing it, relying on Bind having dropped the former copy. A
// child that yields no clone is left out, so later items can sit at a lower index than in the
// node.
void EditorListHandle::CopyFromNode() {
  if (m_bDirecto) return;
  const EditorContents c = m_pNodo->GetContents();
  if (!c.pHijos) return;
  for (const auto& h : *c.pHijos)
    if (auto p = Entering(h.get())) m_lPendientes.push_back(std::move(p));
}

// The new list is built completely before it replaces the node's children, and m_lPendientes is
// only read. The former children go with the old list, so pointers to them must not be kept across
// a commit.
void EditorListHandle::CommitPending() {
  if (m_bDirecto || !m_pNodo) return;
  const EditorContents c = m_pNodo->GetContents();
  if (!c.pHijos) return;
  EditorNodeList copia;
  copia.reserve(m_lPendientes.size());
  for (const auto& h : m_lPendientes)
    if (auto p = h->Clone()) {
      p->EditorNode::SetParent(m_pNodo);
      copia.push_back(std::move(p));
    }
  *c.pHijos = std::move(copia);
}

void EditorListHandle::DropPending() {
  if (!m_bDirecto) m_lPendientes.clear();
}

// Refusing null here, as SetAt and InsertNodeAt also do, keeps empty slots out of the list;
// CommitPending calls Clone on each item without a test.
int32_t EditorListHandle::Append(std::unique_ptr<EditorNode> p) {
  if (!p) return 1;
  m_pActiva->push_back(std::move(p));
  return 0;
}

// The replaced item is destroyed, so a pointer GetChild gave for it is no longer valid.
int32_t EditorListHandle::SetAt(int32_t iIndice, std::unique_ptr<EditorNode> p) {
  if (!InRange(iIndice) || !p) return 1;
  (*m_pActiva)[static_cast<size_t>(iIndice)] = std::move(p);
  return 0;
}

int32_t EditorListHandle::AppendText(const char* szTexto) {
  if (!szTexto || !szTexto[0]) return 1;
  return Append(EnteringText(szTexto));
}

// The clone is taken from otro's node, not from its pending copy: otro must commit first or its
// latest edits do not come along.
int32_t EditorListHandle::AppendCopy(const EditorNodeHandle& otro) { return Append(Entering(otro.GetNode())); }

int32_t EditorListHandle::AppendNode(const EditorNode* pNodo) { return Append(Entering(pNodo)); }

// An empty text removes the item instead of blanking it: on a, b, c, index 1 with "" leaves a, c,
// and c moves to index 1. A loop over the indices must allow for that shift.
int32_t EditorListHandle::SetTextAt(int32_t iIndice, const char* szTexto) {
  if (!InRange(iIndice)) return 1;
  if (!szTexto || !szTexto[0]) return DeleteAt(iIndice);
  return SetAt(iIndice, EnteringText(szTexto));
}

int32_t EditorListHandle::SetCopyAt(int32_t iIndice, const EditorNodeHandle& otro) {
  return InRange(iIndice) ? SetAt(iIndice, Entering(otro.GetNode())) : 1;
}

// Entering clones before SetAt drops the old item, so pNodo may be the very item being replaced.
int32_t EditorListHandle::SetNodeAt(int32_t iIndice, const EditorNode* pNodo) {
  return InRange(iIndice) ? SetAt(iIndice, Entering(pNodo)) : 1;
}

// The index must name an existing item, which the new one then precedes. With three items, 0 to 2
// are accepted and 3 is refused, as is 0 on an empty list; adding at the end is AppendNode's work.
int32_t EditorListHandle::InsertNodeAt(int32_t iIndice, const EditorNode* pNodo) {
  if (!InRange(iIndice)) return 1;
  std::unique_ptr<EditorNode> p = Entering(pNodo);
  if (!p) return 1;
  m_pActiva->insert(m_pActiva->begin() + iIndice, std::move(p));
  return 0;
}

int32_t EditorListHandle::DeleteAt(int32_t iIndice) {
  if (!InRange(iIndice)) return 1;
  m_pActiva->erase(m_pActiva->begin() + iIndice);
  return 0;
}

// Counts the items even while a node below is open, when GetChild already answers null.
int32_t EditorListHandle::GetCount() const { return static_cast<int32_t>(m_pActiva->size()); }

// Adds two separate text items, not one nested list: 1.5 and 2 become "1.500000" and "2.000000".
// The largest float takes 47 characters with sign and decimals, which fits the buffer.
int32_t EditorListHandle::AppendVector2(float x, float y) {
  for (float f : {x, y}) {
    char sz[64];
    std::snprintf(sz, sizeof(sz), "%f", static_cast<double>(f));
    Append(EnteringText(sz));
  }
  return 0;
}

int32_t EditorListHandle::AppendVector3(float x, float y, float z) {
  for (float f : {x, y, z}) {
    char sz[64];
    std::snprintf(sz, sizeof(sz), "%f", static_cast<double>(f));
    Append(EnteringText(sz));
  }
  return 0;
}

// The list keeps ownership. In a direct handle the answer is the node's own child, so changing it
// changes the document at once.
EditorNode* EditorListHandle::GetChild(int32_t iIndice) const {
  if (!InRange(iIndice) || BlockedBelow()) return nullptr;
  return (*m_pActiva)[static_cast<size_t>(iIndice)].get();
}

// --- EditorBlockHandle ------------------------------------------------------------------------

EditorBlockHandle::~EditorBlockHandle() { Release(); }

// Direct editing is turned down whatever the caller asks, which is why CommitPending and
// DropPending need no test for it.
int32_t EditorBlockHandle::Attach(EditorNode* pNodo, EditorDocument* pDocumento, bool /*bDirecto*/) {
  return Bind(pNodo, pDocumento, false);
}

void EditorBlockHandle::Release() {
  ReleaseOwnNode();
  DropPending();
}

std::unique_ptr<EditorNode> EditorBlockHandle::NewNode() const { return std::make_unique<EditorBlockNode>(); }

namespace editor_handles {
// Serves both directions, node to copy and copy to node. Order and repeated keys are kept; an
// entry without a value, or whose value yields no clone, is skipped before anything is added, so
// no half-filled entry results.
EditorEntryList CopiaEntradas(const EditorEntryList& origen, EditorNode* pPadre) {
  EditorEntryList copia;
  copia.reserve(origen.size());
  for (const EditorEntry& e : origen) {
    std::unique_ptr<EditorNode> p = e.m_pValor ? e.m_pValor->Clone() : nullptr;
    if (!p) continue;
    p->EditorNode::SetParent(pPadre);  // the copy's own subtree is linked already
    EditorEntry& d = copia.emplace_back();
    d.m_Clave = e.m_Clave;
    d.m_pValor = std::move(p);
  }
  return copia;
}
}  // namespace editor_handles

using editor_handles::CopiaEntradas;

void EditorBlockHandle::CopyFromNode() {
  const EditorContents c = m_pNodo->GetContents();
  if (!c.pEntradas) return;
  // Must stand before the copying, so that the clones are laid out in m_Tramo.
  editor_bloques::Tramo::Uso uso(m_Tramo);
  m_lPendientes = CopiaEntradas(*c.pEntradas, m_pNodo);
}

// Clones again instead of moving the entries over: the copy may lie in m_Tramo, which is given up
// with the copy, while the node's entries must outlive it.
void EditorBlockHandle::CommitPending() {
  if (!m_pNodo) return;
  if (EditorContents c = m_pNodo->GetContents(); c.pEntradas) *c.pEntradas = CopiaEntradas(m_lPendientes, m_pNodo);
}

void EditorBlockHandle::DropPending() {
  // The list's own storage goes too: it may lie in the run.
  EditorEntryList().swap(m_lPendientes);
  // Comes after the swap, since destroying the entries still touches memory of the run.
  m_Tramo.Libera();
}

// Does not look for an existing key. A second entry of the same key lands behind the first, and
// GetByKey goes on answering the first; the Replace methods delete beforehand.
int32_t EditorBlockHandle::Append(const char* szClave, std::unique_ptr<EditorNode> p) {
  if (!szClave || !p) return 1;
  m_lPendientes.push_back({szClave, std::move(p)});
  return 0;
}

bool EditorBlockHandle::DeleteAll(const char* szClave) {
  if (!szClave) return false;
  const size_t antes = m_lPendientes.size();
  std::erase_if(m_lPendientes, [&](const EditorEntry& e) { return e.m_Clave == szClave; });
  return m_lPendientes.size() != antes;
}

// The value is cloned before DeleteAll destroys the original. Repeated keys shrink to the first
// one: a=1, b=2, b=3 with key b becomes b=2, a=1.
int32_t EditorBlockHandle::MoveKeyFirst(const char* szClave) {
  EditorNode* pValor = GetByKey(szClave);
  if (!pValor) return 1;
  std::unique_ptr<EditorNode> copia = Entering(pValor);
  if (!copia) return 1;
  DeleteAll(szClave);
  m_lPendientes.insert(m_lPendientes.begin(), EditorEntry{szClave, std::move(copia)});
  return 0;
}

int32_t EditorBlockHandle::SetText(const char* szClave, const char* szTexto) {
  if (!szTexto || !szTexto[0]) return 1;
  return Append(szClave, EnteringText(szTexto));
}

int32_t EditorBlockHandle::SetChild(const char* szClave, const EditorNodeHandle& otro) {
  return Append(szClave, Entering(otro.GetNode()));
}

int32_t EditorBlockHandle::SetNode(const char* szClave, const EditorNode* pNodo) {
  return Append(szClave, Entering(pNodo));
}

// The deletion comes first, so an empty text acts as a delete and answers 0 if the key was there.
// A new value goes to the end, not to the old position.
int32_t EditorBlockHandle::ReplaceText(const char* szClave, const char* szTexto) {
  const bool bHabia = DeleteAll(szClave);
  if (!szTexto || !szTexto[0]) return bHabia ? 0 : 1;
  return Append(szClave, EnteringText(szTexto));
}

int32_t EditorBlockHandle::ReplaceChild(const char* szClave, const EditorNodeHandle& otro) {
  return ReplaceNode(szClave, otro.GetNode());
}

// Cloning first lets pNodo be the key's present value, and a null node is refused with the old
// entries intact.
int32_t EditorBlockHandle::ReplaceNode(const char* szClave, const EditorNode* pNodo) {
  std::unique_ptr<EditorNode> copia = Entering(pNodo);
  if (!copia) return 1;
  DeleteAll(szClave);
  return Append(szClave, std::move(copia));
}

int32_t EditorBlockHandle::DeleteKey(const char* szClave) { return DeleteAll(szClave) ? 0 : 1; }

// Three integers of up to 11 characters and two spaces need 35 characters, within the buffer.
int32_t EditorBlockHandle::SetVectorInt(const char* szClave, const float afVector[3]) {
  char sz[64];
  std::snprintf(sz, sizeof(sz), "%d %d %d", editor_nodos::TruncaEntero(afVector[0]),
                editor_nodos::TruncaEntero(afVector[1]), editor_nodos::TruncaEntero(afVector[2]));
  return ReplaceTriple(szClave, sz);
}

// Everything that can refuse the text happens before DeleteAll, so a text such as "1 2" leaves the
// key's old entries alone. The words are stored as they are, without a check that they are
// numbers.
int32_t EditorBlockHandle::ReplaceTriple(const char* szClave, const char* szTexto) {
  if (!szTexto || !szTexto[0]) return 1;
  const std::vector<std::string> w = editor_palabras::Palabras(szTexto, 3);
  if (w.size() < 3) return 1;
  auto pLista = std::make_unique<EditorListNode>();
  for (const std::string& s : w) pLista->Append(std::make_unique<EditorValueNode>(s));
  pLista->SetParent(m_pNodo);
  DeleteAll(szClave);
  return Append(szClave, std::move(pLista));
}

// HasKey relies on this, so it too answers false while a node below is open, even if the key is
// present.
EditorNode* EditorBlockHandle::GetByKey(const char* szClave) const {
  if (!szClave || BlockedBelow()) return nullptr;
  for (const EditorEntry& e : m_lPendientes)
    if (e.m_Clave == szClave) return e.m_pValor.get();
  return nullptr;
}
