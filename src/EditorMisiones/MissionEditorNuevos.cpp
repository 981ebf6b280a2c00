// The element page's new elements: a plain unit, a macro instance, a squad member and a patrol
// entity, each with a fresh token at the view's centre, its dialog opened at once; a cancelled
// first dialog takes the new element away again.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "Base/Log.h"
#include "Base/Texto.h"
#include "EditorMisiones/FabricaDialogos.h"
#include "EditorMisiones/EditorElementos_local.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/MissionEditor.h"

using editor_elementos::Bichos;
using editor_elementos::Entes;
using editor_elementos::Mundo;

namespace {

// Builds new elements of the mission tree in memory and puts them into the open document. Each
// creator picks a token, fills a block or macro node with the view's centre and default values,
// and appends it through AnadeNuevo, which returns the node now standing last in the list. What
// was just made is remembered in m_szLastNewToken and the flags m_bNewUnit and m_bNewEntity.
// OnChildOK and OnChildCancel read that state to keep the element or take it away, so a creator
// must set it before its dialog opens.
std::unique_ptr<EditorNode> PalabraNueva(const char* sz) { return std::make_unique<EditorValueNode>(sz ? sz : ""); }

// Splits the text at blanks into three words and makes a list of them, still as text. A word that
// is missing stays "0": "120 45" gives the list 120, 45, 0. The width 15 leaves room for the
// terminator in each 16-byte buffer.
std::unique_ptr<EditorNode> Lista3Nueva(const char* szXyz) {
  auto l = std::make_unique<EditorListNode>();
  char a[3][16] = {{'0'}, {'0'}, {'0'}};
  std::sscanf(szXyz, "%15s %15s %15s", a[0], a[1], a[2]);
  for (auto& w : a) l->Append(PalabraNueva(w));
  return l;
}

}  // namespace

// Counts up from the number of rows now in the list until a token is free. With 7 rows and the
// prefix "<BICHO" the first try is "<BICHO07>", then "<BICHO08>". The prefix carries the opening
// bracket and the format adds the closing one.
std::string MissionEditor::NewToken(const char* szPrefijo) {
  char sz[64];
  for (int32_t n = ListGetCount(ID_LISTA);; ++n) {
    std::snprintf(sz, sizeof(sz), "%s%02d>", szPrefijo, n);
    bool bUsado = false;
    // The visible rows are compared first, which spares the document searches when a row already
    // has the token.
    for (int32_t i = 0; i < ListGetCount(ID_LISTA) && !bUsado; ++i) bUsado = EntryText(i) == sz;
    // Nested and hidden elements, and entities, are not all listed: the whole document decides.
    bUsado = bUsado || FindUnit(sz, nullptr, nullptr) || FindEntity(sz, nullptr, nullptr);
    if (!bUsado) return sz;
  }
}

// The position block that units, macros and allies share: the coordinates of the view's centre and
// the current scenario. The "0 0 0" stands if the view writes no text.
std::unique_ptr<EditorNode> MissionEditor::ViewCentreBlock() {
  char szXyz[64] = "0 0 0";
  GetViewCentreText(szXyz, sizeof(szXyz));
  auto b = std::make_unique<EditorBlockNode>();
  b->Append("XYZ", Lista3Nueva(szXyz));
  b->Append("ESC", PalabraNueva(m_szCurrentScenario));
  return b;
}

namespace {

// Appends through a list handle; the new last item, or null.
EditorNode* AnadeNuevo(EditorDocument& doc, EditorNode* pLista, const EditorNode& nodo) {
  // A null list gives a null handle, so callers may pass the result of a failed lookup and get
  // null back.
  EditorListHandle* h = pLista ? doc.OpenListHandle(pLista, false) : nullptr;
  if (!h) return nullptr;
  h->AppendNode(&nodo);
  h->Commit();
  doc.CloseHandle(h);
  // Read after the commit, because the caller's node is a local that dies with the caller; the
  // pointer returned is the list's own child.
  return pLista->GetChild(pLista->GetCount() - 1);
}

}  // namespace

// Does nothing when the document has no element list. The token is chosen before SetFilter, so its
// number starts from the rows of the filter that was active.
void MissionEditor::CreateUnit() {
  EditorNode* pBichos = Bichos(m_Document.GetRoot());
  if (!pBichos) return;
  const std::string token = NewToken("<BICHO");
  // OnChildCancel finds the element again by this copy of the token, not by a pointer.
  CopiaCortada(m_szLastNewToken, sizeof(m_szLastNewToken), token.c_str());
  EditorBlockNode b;
  b.Append("TOKEN", PalabraNueva(token.c_str()));
  b.Append("POS", ViewCentreBlock());
  b.Append("BANDO", PalabraNueva("NEUTRAL"));
  EditorNode* e = AnadeNuevo(m_Document, pBichos, b);
  SetFilter(ID_TODOS);
  m_bNewUnit = true;
  OpenElementDialog(e, token.c_str());
}

// Works as CreateUnit does, but the node is a macro with a name, and its keys are "Token" and
// "PosMundo" where a plain unit has "TOKEN" and "POS".
void MissionEditor::CreateMacroInstance(const char* szMacro) {
  EditorNode* pBichos = Bichos(m_Document.GetRoot());
  if (!pBichos || !szMacro || !szMacro[0]) return;
  const std::string token = NewToken("<MACRO");
  CopiaCortada(m_szLastNewToken, sizeof(m_szLastNewToken), token.c_str());
  EditorMacroNode m;
  m.SetMacroName(szMacro);
  m.Append("Token", PalabraNueva(token.c_str()));
  m.Append("PosMundo", ViewCentreBlock());
  EditorNode* e = AnadeNuevo(m_Document, pBichos, m);
  SetFilter(ID_TODOS);
  // The flag first: the dialog leaves the view where it is for a new element.
  m_bNewUnit = true;
  OpenElementDialog(e, token.c_str());
}

// The type is also the token, so a mission holds one ally of each type. No dialog is opened here:
// the caller gets the node, or null when nothing was made.
EditorNode* MissionEditor::CreateAlly(const char* szTipo) {
  EditorNode* pBichos = Bichos(m_Document.GetRoot());
  if (!pBichos || !szTipo || !szTipo[0]) return nullptr;
  // A second ally of the type is refused with a message, and the existing one is selected in the
  // list instead.
  if (m_ElementTokens.Contains(szTipo)) {
    std::snprintf(m_szTextBuffer, TAM_TEXTO, "El comando %s ya existe", szTipo);
    ShowMessage(m_szTextBuffer, "Atenci\xF3n...", MB_OK);
    m_iSelectedIndex = ListFindExact(ID_LISTA, -1, szTipo);
    ListSetCurSel(ID_LISTA, m_iSelectedIndex);
    return nullptr;
  }
  // Done after the duplicate test, so a refused ally leaves the interface section untouched.
  EnsureBackpack(szTipo);
  EditorMacroNode m;
  // Two macros have shorter names than their tokens: ARTIFICIERO uses the macro ARTIFIC and
  // FRANCOTIRADOR uses FRANCOT. The token keeps the full type.
  m.SetMacroName(std::strcmp(szTipo, "ARTIFICIERO") == 0     ? "ARTIFIC"
                 : std::strcmp(szTipo, "FRANCOTIRADOR") == 0 ? "FRANCOT"
                                                             : szTipo);
  m.Append("Token", PalabraNueva(szTipo));
  m.Append("PosMundo", ViewCentreBlock());
  m.Append("Anima", PalabraNueva("MORADO.ANI"));
  EditorNode* e = AnadeNuevo(m_Document, pBichos, m);
  SetFilter(ID_ALIADOS);
  CopiaCortada(m_szLastNewToken, sizeof(m_szLastNewToken), szTipo);
  m_bNewUnit = true;
  return e;
}

// Adds an empty backpack for the token under INTERFAZ, SUBINTERFACES, unless an entry there
// already has that token. Without that section nothing is added.
void MissionEditor::EnsureBackpack(const char* szToken) {
  EditorNode* pInterfaz = m_Document.GetRoot() ? m_Document.GetRoot()->GetByKey("INTERFAZ") : nullptr;
  EditorNode* pSub = pInterfaz ? pInterfaz->GetByKey("SUBINTERFACES") : nullptr;
  if (!pSub || !szToken) return;
  char sz[TAM_TEXTO];
  for (int32_t i = 0; i < pSub->GetCount(); ++i) {
    // Each entry is a pair, a word and then its block, so the TOKEN is looked up in child 1. The
    // word itself is not compared: an entry of another kind with the same token also counts.
    EditorNode* b = pSub->GetChild(i) ? pSub->GetChild(i)->GetChild(1) : nullptr;
    if (b && b->GetKeyText("TOKEN", sz, sizeof(sz)) && std::strcmp(sz, szToken) == 0) return;
  }
  auto b = std::make_unique<EditorBlockNode>();
  b->Append("TOKEN", PalabraNueva(szToken));
  b->Append("ITEMS", std::make_unique<EditorListNode>());
  EditorListNode mochila;
  mochila.Append(PalabraNueva("MOCHILA"));
  mochila.Append(std::move(b));
  AnadeNuevo(m_Document, pSub, mochila);
}

// Keeps the type for OnChildOK, which creates the queued allies. A type already waiting is not
// added twice.
void MissionEditor::QueueAlly(const char* szTipo) {
  if (szTipo && !m_QueuedAllies.Contains(szTipo)) m_QueuedAllies.Add(szTipo);
}

void MissionEditor::CreatePatrolEntity() {
  SetFilter(ID_PATRULLA);
  EditorNode* pMundo = Mundo(m_Document.GetRoot());
  if (!pMundo) return;
  // A mission may have no ENTES yet; an empty list is committed first so that Entes has something
  // to find below.
  if (!pMundo->GetByKey("ENTES")) {
    EditorBlockHandle* h = m_Document.OpenBlockHandle(pMundo);
    if (!h) return;
    EditorListNode vacia;
    h->SetNode("ENTES", &vacia);
    h->Commit();
    m_Document.CloseHandle(h);
  }
  EditorNode* pEntes = Entes(m_Document.GetRoot());
  const std::string token = NewToken("<ENTE");
  char szXyz[64] = "0 0 0";
  GetViewCentreText(szXyz, sizeof(szXyz));
  auto b = std::make_unique<EditorBlockNode>();
  b->Append("TOKEN", PalabraNueva(token.c_str()));
  b->Append("XYZ", Lista3Nueva(szXyz));
  b->Append("ESC", PalabraNueva(m_szCurrentScenario));
  b->Append("NCOLUMNAS", PalabraNueva("1"));
  b->Append("NSOLDADOSCOLUMNA", PalabraNueva("1"));
  b->Append("ANIMSOLDADO", PalabraNueva("ALEMAN.ABI"));
  b->Append("ANIMSARGENTO", PalabraNueva("ALEMAN.ABI"));
  EditorListNode ente;
  // An entity is a pair of its kind and its block, and the dialog gets the block, child 1. The
  // position keys stand directly in that block, not under a POS key.
  ente.Append(PalabraNueva("EntePatrulla"));
  ente.Append(std::move(b));
  EditorNode* e = AnadeNuevo(m_Document, pEntes, ente);
  m_bNewEntity = true;
  OpenPatrolDialog(e ? e->GetChild(1) : nullptr);
}

void MissionEditor::OnChildOK() {
  // The queue is worked off before the refresh, since CreateAlly sets m_bNewUnit and the refresh
  // must see it. The flags are cleared last.
  for (int32_t i = 0; i < m_QueuedAllies.GetCount(); ++i) CreateAlly(m_QueuedAllies.GetAt(i));
  m_QueuedAllies.FreeAll();
  RefreshElementList(m_bNewUnit || m_bNewEntity);
  m_bNewUnit = m_bNewEntity = false;
}

void MissionEditor::OnChildCancel() {
  if (m_bNewUnit) {
    EditorNode* pLista = nullptr;
    int32_t iIndice = -1;
    // The search gives the list that holds the unit and its index there, which is what RemoveItem
    // needs.
    if (FindUnit(m_szLastNewToken, &pLista, &iIndice)) RemoveItem(pLista, iIndice);
    m_bNewUnit = false;
  } else if (m_bNewEntity) {
    EditorNode* pEntes = Entes(m_Document.GetRoot());
    // AnadeNuevo appends at the end, so the new entity is the last item of ENTES.
    if (pEntes && pEntes->GetCount() > 0) RemoveItem(pEntes, pEntes->GetCount() - 1);
    m_bNewEntity = false;
  }
  RefreshElementList(false);
}
