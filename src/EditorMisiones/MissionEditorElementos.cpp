// The editor window's element page: the list of the mission's units and patrol entities, its
// filters and order, deleting and restoring, nesting units in others, showing an element in the
// game view and opening the dialog that edits it.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "Base/LeeFicheroEntero.h"
#include "Base/Log.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "EditorMisiones/FabricaDialogos.h"
#include "EditorMisiones/EditorElementos_local.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/ListDialogs.h"
#include "EditorMisiones/MissionEditor.h"
#include "EditorMisiones/WinEdit_Macro/CabeceraMacro.h"
#include "EditorMisiones/WinEdit_Macro/MacroInstanceDialog.h"
#include "Juego/GestorVentanas/IBicho.h"

using editor_elementos::Anidados;
using editor_elementos::Bichos;
using editor_elementos::Entes;
using editor_elementos::TokenDe;

namespace {

constexpr const char* kAtencionLista = "Atenci\xF3n";

// The text of a macro's file ("DATA\MACROS\<name>.mac"); empty when it cannot be read.
std::string TextoMacro(const char* szMacro) {
  // An empty name ends here, and so does null, so HasBehaviour can pass on GetMacroName() without
  // checking it.
  if (!szMacro || !szMacro[0]) return {};
  char szRuta[300];
  std::snprintf(szRuta, sizeof(szRuta), "%s\\%s.mac", "DATA\\MACROS\\", szMacro);
  int32_t iTam = 0;
  std::unique_ptr<char[]> p = LeeFicheroEntero(szRuta, &iTam);
  // The text is built from the length that was read and not up to a terminator. A negative length
  // counts as 0, since cast to size_t it would become a huge one.
  return p ? std::string(p.get(), static_cast<size_t>(std::max(iTam, 0))) : std::string();
}

// Returns a pointer into s, so s must outlive it; callers keep the string in a local for as long
// as they use the token. For text made only of blanks find_first_not_of gives npos, and the
// minimum with the size leads to the terminator: an empty token.
const char* SinBlancos(const std::string& s) { return s.c_str() + std::min(s.find_first_not_of(' '), s.size()); }

}  // namespace

// --- The list ---------------------------------------------------------------------------------

std::string MissionEditor::EntryText(int32_t iEntrada) {
  // A negative entry gives an empty string, which lets callers write EntryText(ContainerEntry(i))
  // even when there is no container.
  char sz[TAM_TEXTO] = {};
  if (iEntrada >= 0) ListGetText(ID_LISTA, iEntrada, sz, sizeof(sz));
  return sz;
}

// Nesting shows in the list just as leading blanks, so the depth is read back from the text:
// "PEPE" gives 0 and "  PEPE" gives 2. Text of blanks alone gives its length, and a negative entry
// gives -1.
int32_t MissionEditor::GetEntryIndent(int32_t iEntrada) {
  if (iEntrada < 0) return -1;
  const std::string t = EntryText(iEntrada);
  return static_cast<int32_t>(std::min(t.find_first_not_of(' '), t.size()));
}

// Works by text: the entry is first looked up again, so of several entries with identical text the
// topmost one decides the container.
int32_t MissionEditor::ContainerEntry(int32_t iEntrada) {
  const std::string t = EntryText(iEntrada);
  if (t.empty() || t[0] != ' ') return -1;
  // If the lookup fails, 0 stands in for it; the loop below then has nothing above to scan and the
  // result is -1.
  const int32_t iPrimera = std::max(ListFindExact(ID_LISTA, -1, t.c_str()), 0);
  const int32_t iSangria = GetEntryIndent(iPrimera);
  // Siblings have the same indent and deeper entries a larger one, so both are passed over. With
  // "A", "  B", "    C", "  D", the search from "  D" skips indents 4 and 2 and stops at "A".
  for (int32_t i = iPrimera - 1; i >= 0; --i)
    if (GetEntryIndent(i) < iSangria) return i;
  return -1;
}

void MissionEditor::RefreshElementList(bool bAlFinal) {
  // The index of the top visible entry is copied before the pointer is handed back and before the
  // refill, which would otherwise lose the scroll position. It is put back in the last step.
  const int32_t* pArriba = CongelaLista(ID_LISTA);
  const int32_t iArriba = pArriba ? *pArriba : 0;
  DescongelaLista(ID_LISTA, const_cast<int32_t*>(pArriba));
  // AcceptElement fills this cache while the list is built. Emptying it before and after means a
  // macro file edited between two refreshes is noticed.
  m_BandosMacro.clear();
  if (m_iFilter == ID_PATRULLA) ListPatrolEntities();
  else FillElementList(ID_LISTA, Bichos(m_Document.GetRoot()), m_bSort);
  m_BandosMacro.clear();
  m_iListCount = ListGetCount(ID_LISTA);
  // Covers the removal of the last entry: with index 4 and 4 entries left, the selection moves to
  // 3. In an emptied list 0 becomes -1, and the test below then selects nothing.
  if (m_iSelectedIndex == m_iListCount) --m_iSelectedIndex;
  ListSetSel(ID_LISTA, -1, false);
  if (m_iSelectedIndex >= 0) {
    ListSetSel(ID_LISTA, m_iSelectedIndex, true);
    ListSetCurSel(ID_LISTA, m_iSelectedIndex);
  }
  // Moving counts the entries shown: with elements of other scenarios hidden it would move past
  // them unseen.
  const bool bMueve = m_iFilter == ID_TODOS && !m_bSort && !m_bThisScenarioOnly;
  EnableControl(ID_SUBIR, bMueve);
  EnableControl(ID_BAJAR, bMueve);
  // Nesting finds its elements by token and not by position, so unlike moving it stays enabled
  // when the list is sorted or limited to one scenario.
  EnableControl(ID_METER, m_iFilter == ID_TODOS);
  EnableControl(ID_SACAR, m_iFilter == ID_TODOS);
  // Set last, once the new entries are in place and counted. An empty list gives 0.
  if (TControlDialogo* c = GetItem(ID_LISTA)) c->iTopIndex = bAlFinal ? std::max(m_iListCount - 1, 0) : iArriba;
}

// Entities are listed without blanks, so an entry's text is the token itself. They bypass
// AcceptElement and the sort option, and appear in document order.
void MissionEditor::ListPatrolEntities() {
  ListReset(ID_LISTA);
  EditorNode* pEntes = Entes(m_Document.GetRoot());
  char sz[TAM_TEXTO];
  for (int32_t i = 0; pEntes && i < pEntes->GetCount(); ++i) {
    EditorNode* e = pEntes->GetChild(i);
    // An entity is a pair: child 0 is the class name and child 1 the block with its data. Anything
    // not of this shape, or of another class, is skipped.
    EditorNode* pClase = e ? e->GetChild(0) : nullptr;
    EditorNode* pBloque = e ? e->GetChild(1) : nullptr;
    if (!pClase || !pBloque || !pClase->GetText(sz, sizeof(sz)) || std::strcmp(sz, "EntePatrulla") != 0) continue;
    // The patrol block holds its scenario directly, whereas a unit has it inside its position
    // block (see AcceptElement).
    if (m_bThisScenarioOnly && (!pBloque->GetKeyText("ESC", sz, sizeof(sz)) || std::strcmp(sz, m_szCurrentScenario) != 0))
      continue;
    if (pBloque->GetKeyText("TOKEN", sz, sizeof(sz))) ListAdd(ID_LISTA, sz);
  }
}

// The scenario test comes first and applies under each of the unit filters, "all" included. The
// side is worked out only when a side filter needs it, which spares reading macro files for the
// full list.
bool MissionEditor::AcceptElement(EditorNode* e) {
  if (!e) return false;
  char sz[TAM_TEXTO];
  if (m_bThisScenarioOnly) {
    EditorNode* pPos = e->IsMacro() ? e->GetParam("PosMundo") : e->GetByKey("POS");
    // With the scenario limit on, an element without a position or without a scenario name is left
    // out.
    if (!pPos || !pPos->GetKeyText("ESC", sz, sizeof(sz)) || std::strcmp(sz, m_szCurrentScenario) != 0) return false;
  }
  if (m_iFilter == ID_TODOS) return true;
  std::string bando;
  if (!e->IsMacro()) {
    if (e->GetKeyText("BANDO", sz, 16)) bando = sz;
  } else if (e->GetParamText("BANDO", sz, 16, 0)) {
    bando = sz;
  } else {
    const std::string macro = e->GetMacroName() ? e->GetMacroName() : "";
    auto it = m_BandosMacro.find(macro);
    // The result is stored even when the file could not be read, so a macro with 40 instances
    // costs one read per refresh, not 40, whether or not it succeeds.
    if (it == m_BandosMacro.end()) it = m_BandosMacro.emplace(macro, BandoDeMacro(TextoMacro(macro.c_str()))).first;
    bando = it->second;
  }
  switch (m_iFilter) {
    case ID_ALIADOS: return bando == "ALIADO";
    case ID_ALEMANES: return bando == "ALEMAN";
    case ID_NEUTRALES: return bando == "NEUTRAL";
    default: return true;
  }
}

// For a plain block the class is the first child of its behaviour node. For a macro instance it
// must be dug out of the macro file, which is read and parsed on every call with no cache, so
// calling this in a loop is costly.
bool MissionEditor::HasBehaviour(const char* szNombre, EditorNode* e) {
  if (!e || !szNombre) return false;
  char sz[TAM_TEXTO];
  if (!e->IsMacro()) {
    const EditorNode* pCompor = e->GetByKey("COMPORTAMIENTO");
    const EditorNode* pClase = pCompor ? pCompor->GetChild(0) : nullptr;
    return pClase && pClase->GetText(sz, sizeof(sz)) && std::strcmp(sz, szNombre) == 0;
  }
  std::string cuerpo;
  if (!CuerpoMacro(TextoMacro(e->GetMacroName()), cuerpo)) return false;
  // Done before the parse, so LoadText gets the body with its markers blanked. The instance's
  // parameters are not consulted: the answer depends on the macro file alone.
  BlanqueaMarcadores(cuerpo);
  if (!g_pGestorMsb) return false;
  CFicheroMsb* f = g_pGestorMsb->LoadText(cuerpo.c_str());
  const CMsb* pRaiz = f ? f->GetRaiz() : nullptr;
  const CMsb* pCompor = pRaiz ? pRaiz->GetTagged("COMPORTAMIENTO") : nullptr;
  const CMsb* pClase = pCompor ? pCompor->GetIndexed(0) : nullptr;
  // The comparison is finished and kept in a bool before the file is closed, because the nodes and
  // their strings are reached through that file.
  const bool bEs = pClase && pClase->GetStringPtr() && std::strcmp(pClase->GetStringPtr(), szNombre) == 0;
  if (f) g_pGestorMsb->Close(f);
  return bEs;
}

void MissionEditor::RebuildTokenLists() {
  m_ElementTokens.FreeAll();
  m_TransferTokens.FreeAll();
  EditorNode* pBichos = Bichos(m_Document.GetRoot());
  char sz[TAM_TEXTO];
  // Walks the direct children alone, with no recursion, so nested units do not enter either list.
  // DeleteSelected relies on this to tell which deletions may involve a backpack.
  for (int32_t i = 0; pBichos && i < pBichos->GetCount(); ++i) {
    EditorNode* e = pBichos->GetChild(i);
    const char* t = TokenDe(e, sz, sizeof(sz));
    if (!t) continue;
    // Duplicated tokens enter once, so one Remove is enough to take a token out.
    if (!m_ElementTokens.Contains(t)) m_ElementTokens.Add(t);
    if (HasBehaviour("ComporTransfer", e) && !m_TransferTokens.Contains(t)) m_TransferTokens.Add(t);
  }
}

// --- Finding elements -------------------------------------------------------------------------

EditorNode* MissionEditor::FindInTree(const char* szToken, EditorNode* pLista, EditorNode** ppLista, int32_t* piIndice) {
  char sz[TAM_TEXTO];
  // Null tokens and null lists are caught in the loop condition, which is why the recursive calls
  // can pass on the result of a lookup that found nothing.
  for (int32_t i = 0; szToken && pLista && i < pLista->GetCount(); ++i) {
    EditorNode* e = pLista->GetChild(i);
    if (!e) continue;
    // A block without a token cannot match, but it may group others, so the search goes on in its
    // own list of units.
    if (!e->IsMacro() && !e->HasKey("TOKEN")) {
      if (EditorNode* p = FindInTree(szToken, e->GetByKey("BICHOS"), ppLista, piIndice)) return p;
      continue;
    }
    // The element is compared before its nested units, and siblings go in order, so with a
    // duplicated token the first one in document order is returned.
    if (const char* t = TokenDe(e, sz, sizeof(sz)); t && std::strcmp(t, szToken) == 0) {
      // The out values describe the innermost list that holds the element, not the top one. They
      // are written only on a match; callers that need the index start it at -1.
      if (ppLista) *ppLista = pLista;
      if (piIndice) *piIndice = i;
      return e;
    }
    if (EditorNode* p = FindInTree(szToken, Anidados(e), ppLista, piIndice)) return p;
  }
  return nullptr;
}

EditorNode* MissionEditor::FindUnit(const char* szToken, EditorNode** ppLista, int32_t* piIndice) {
  return FindInTree(szToken, Bichos(m_Document.GetRoot()), ppLista, piIndice);
}

// Returns the whole entity, which is what RemoveItem and Clone need; callers that want the data
// block take its child 1.
EditorNode* MissionEditor::FindEntity(const char* szToken, EditorNode** ppLista, int32_t* piIndice) {
  EditorNode* pEntes = Entes(m_Document.GetRoot());
  char sz[TAM_TEXTO];
  for (int32_t i = 0; szToken && pEntes && i < pEntes->GetCount(); ++i) {
    EditorNode* e = pEntes->GetChild(i);
    EditorNode* b = e ? e->GetChild(1) : nullptr;
    if (!b || !b->GetKeyText("TOKEN", sz, sizeof(sz)) || std::strcmp(sz, szToken) != 0) continue;
    if (ppLista) *ppLista = pEntes;
    if (piIndice) *piIndice = i;
    return e;
  }
  return nullptr;
}

// --- Showing and opening ----------------------------------------------------------------------

void MissionEditor::ShowEntryInView(int32_t iEntrada) {
  std::string t = EntryText(iEntrada);
  // A nested unit is shown through its container: the entry's text is replaced by that of the
  // container, and the position is then looked up with the container's token.
  if (!t.empty() && t[0] == ' ') t = EntryText(ContainerEntry(iEntrada));
  const char* szToken = SinBlancos(t);
  EditorNode* pPos = nullptr;
  if (m_iFilter == ID_PATRULLA) {
    EditorNode* e = FindEntity(szToken, nullptr, nullptr);
    // For a patrol the data block itself serves as the position block, since it has the scenario
    // and coordinates under the same keys.
    pPos = e ? e->GetChild(1) : nullptr;
  } else if (EditorNode* e = FindUnit(szToken, nullptr, nullptr)) {
    pPos = e->IsMacro() ? e->GetParam("PosMundo") : e->GetByKey("POS");
  }
  if (!pPos) return;
  char szEsc[60], szXyz[50];
  pPos->GetKeyText("ESC", szEsc, sizeof(szEsc));
  pPos->GetKeyListText("XYZ", szXyz, sizeof(szXyz));
  if (!szEsc[0] || !szXyz[0]) return;
  GoToPositionText(szEsc, szXyz);
}

void MissionEditor::ShowListEntry(const char* szTexto) {
  // Refilled first so that an element just added to the document can be found. If the present
  // filter hides it, the lookup gives a negative index and the view does not move.
  RefreshElementList(false);
  const int32_t i = ListFindExact(ID_LISTA, -1, szTexto);
  if (i >= 0) ShowEntryInView(i);
}

void MissionEditor::OpenElementDialog(EditorNode* e, const char* szTitulo) {
  if (!e) return;
  if (e->IsMacro()) return OpenMacroDialog(e, szTitulo);
  EditorNodeHandle* h = m_Document.OpenBlockHandle(e);
  if (!h) return;
  // The handle goes to the factory together with the document, so it is not closed here, not even
  // when no dialog comes back.
  if (CEditorDlg* d = CreaDialogoPlantilla("IDD_ELEMENTOS", h, &m_Document)) {
    d->SetParentDlg(this);
    Open(d, szTitulo);
  }
}

void MissionEditor::OpenPatrolDialog(EditorNode* pBloque) {
  // Takes the data block, not the entity that contains it; OpenCurrentEntry passes child 1 for
  // this reason.
  EditorNodeHandle* h = pBloque ? m_Document.OpenBlockHandle(pBloque) : nullptr;
  if (!h) return;
  if (CEditorDlg* d = CreaDialogoPlantilla("IDD_ENTEPATRULLA", h, &m_Document)) {
    d->SetParentDlg(this);
    Open(d, nullptr);
  }
}

void MissionEditor::OpenMacroDialog(EditorNode* e, const char* szTitulo) {
  EditorMacroHandle* h = e ? m_Document.OpenMacroHandle(e) : nullptr;
  if (!h) return;
  struct TDedicado {
    const char* szMacro;
    const char* szPlantilla;
  };
  // Macros with a window of their own. Two of them share one template, so the template does not
  // identify the macro.
  static constexpr TDedicado kDedicados[] = {{"VENTANA_DENTRO", "IDD_VENTANAINTERIOR"},
                                             {"PUERTA_SECTOR", "IDD_PUERTASECTOR"},
                                             {"PUERTA_DENTRO", "IDD_CPUERTAINTERIOR"},
                                             {"PUERTA_FUERA", "IDD_CPUERTAEXTERIOR"},
                                             {"PUERTA_ENTRE_INTERIORES", "IDD_CPUERTAINTERIOR"}};
  CEditorDlg* d = nullptr;
  for (const TDedicado& k : kDedicados)
    if (e->GetMacroName() && std::strcmp(e->GetMacroName(), k.szMacro) == 0) d = CreaDialogoPlantilla(k.szPlantilla, h, &m_Document);
  if (!d) {
    bool bDedicada = false;
    // Tells apart the two ways of having no dialog. A macro outside the table goes on to the
    // general dialog with its handle unused; one in the table was refused by the factory, and its
    // handle can't be used again.
    for (const TDedicado& k : kDedicados) bDedicada |= e->GetMacroName() && std::strcmp(e->GetMacroName(), k.szMacro) == 0;
    if (bDedicada) return;  // its handle went with the refusal
    d = new MacroInstanceDialog(h, &m_Document);
  }
  d->SetParentDlg(this);
  Open(d, szTitulo);
}

void MissionEditor::OpenCurrentEntry() {
  const int32_t i = ListGetCurSel(ID_LISTA);
  if (i < 0) {
    ShowMessage("No hay nada seleccionado en la lista", "Imposible", MB_OK);
    return;
  }
  const std::string t = EntryText(i);
  const char* szToken = SinBlancos(t);
  // A token that is not found as a unit is tried as an entity. With the patrol filter the units
  // are skipped, so a unit with the same token cannot be opened in place of the patrol.
  if (m_iFilter != ID_PATRULLA)
    if (EditorNode* e = FindUnit(szToken, nullptr, nullptr)) return OpenElementDialog(e, szToken);
  if (EditorNode* e = FindEntity(szToken, nullptr, nullptr)) OpenPatrolDialog(e->GetChild(1));
}

// --- Deleting and restoring -------------------------------------------------------------------

void MissionEditor::RemoveItem(EditorNode* pLista, int32_t iIndice) {
  // List changes follow one sequence: open a handle, change, commit, close. The commit renews the
  // list's items, so callers clone what they still need before they come here and look up other
  // nodes again afterwards.
  EditorListHandle* h = pLista ? m_Document.OpenListHandle(pLista, false) : nullptr;
  if (!h) return;
  h->DeleteAt(iIndice);
  h->Commit();
  m_Document.CloseHandle(h);
}

void MissionEditor::AppendTo(EditorNode* pLista, const EditorNode& elemento) {
  EditorListHandle* h = pLista ? m_Document.OpenListHandle(pLista, false) : nullptr;
  if (!h) return;
  h->AppendNode(&elemento);
  h->Commit();
  m_Document.CloseHandle(h);
}

void MissionEditor::PutBack(const EditorNode& elemento) { AppendTo(Bichos(m_Document.GetRoot()), elemento); }

void MissionEditor::ClearUndo() {
  // There is a single level of undo: a new deletion discards what the previous one could restore.
  m_Undo.clear();
  EnableControl(ID_DESBORRAR, false);
}

void MissionEditor::DeleteSelected() {
  const std::vector<int32_t> seleccion = ListGetSelItems(ID_LISTA);
  if (seleccion.empty()) return;
  const char* szPregunta = seleccion.size() > 1 ? "\xBF" "Desea borrar TODOS los elementos seleccionados?"
                                                : "\xBF" "Desea borrar este elemento?";
  // Asked before the undo is cleared, so answering no leaves the previous deletion restorable.
  if (ShowMessage(szPregunta, kAtencionLista, MB_YESNO) != ID_SI) return;
  ClearUndo();
  // Remembered because the filter may have changed by the time the elements are restored, and
  // units and entities go back to different lists.
  m_bUndoEntities = m_iFilter == ID_PATRULLA;
  // The texts first: each deletion changes the tree the list was made from.
  std::vector<std::string> textos, contenedores;
  for (int32_t i : seleccion) {
    textos.push_back(EntryText(i));
    contenedores.push_back(EntryText(ContainerEntry(i)));
  }
  for (size_t k = 0; k < textos.size(); ++k) {
    const char* szToken = SinBlancos(textos[k]);
    EditorNode* pLista = nullptr;
    int32_t iIndice = -1;
    // Looked up by token on each turn, because earlier deletions shift the positions: once item 2
    // is gone, the former item 3 is item 2.
    EditorNode* e = m_bUndoEntities ? FindEntity(szToken, &pLista, &iIndice) : FindUnit(szToken, &pLista, &iIndice);
    // Happens when a container and one of its units are both selected: the container goes first
    // and takes the unit with it. Its copy already includes the unit, so nothing is missing from
    // the undo.
    if (!e) continue;
    // Cloned before the removal, which ends the original. The container is kept as text and not as
    // a pointer, since later commits may renew that node.
    m_Undo.push_back({e->Clone(), textos[k][0] == ' ' ? contenedores[k] : std::string()});
    RemoveItem(pLista, iIndice);
    if (m_bUndoEntities) continue;
    // Nested units are normally absent from this list, so for them no question about a backpack is
    // asked.
    if (m_ElementTokens.Contains(szToken)) {
      AskDeleteBackpack(szToken);
      m_ElementTokens.Remove(szToken);
    }
    m_TransferTokens.Remove(szToken);
  }
  RefreshElementList(false);
  EnableControl(ID_DESBORRAR, true);
}

void MissionEditor::AskDeleteBackpack(const char* szToken) {
  EditorNode* pInterfaz = m_Document.GetRoot() ? m_Document.GetRoot()->GetByKey("INTERFAZ") : nullptr;
  EditorNode* pSub = pInterfaz ? pInterfaz->GetByKey("SUBINTERFACES") : nullptr;
  char sz[TAM_TEXTO];
  for (int32_t i = 0; pSub && i < pSub->GetCount(); ++i) {
    EditorNode* b = pSub->GetChild(i) ? pSub->GetChild(i)->GetChild(1) : nullptr;
    if (!b || !b->GetKeyText("TOKEN", sz, sizeof(sz)) || std::strcmp(sz, szToken) != 0) continue;
    std::snprintf(m_szTextBuffer, TAM_TEXTO, "\xBF" "Desea borrar la mochila asociada al comando %s?", szToken);
    // A no moves on to the next backpack with the same token. A yes deletes that one and leaves at
    // once, as the removal has changed the list being walked.
    if (ShowMessage(m_szTextBuffer, kAtencionLista, MB_YESNO) != ID_SI) continue;
    RemoveItem(pSub, i);
    return;
  }
}

// Elements return in the order they were deleted, each appended at the end of its list and not at
// its former position.
void MissionEditor::Undelete() {
  for (TUndo& u : m_Undo) {
    if (!u.pCopia) continue;
    if (!u.contenedor.empty()) {
      if (EditorNode* c = FindUnit(SinBlancos(u.contenedor), nullptr, nullptr)) {
        // If the container lost its list of units when they were taken out, PutInto makes a new
        // one.
        PutInto(*u.pCopia, c);
        continue;
      }
      // Its container's token changed since: the element goes back at the top.
      GLOG("WAR: [Editor] No se encuentra %s: el elemento recuperado va a la lista principal\n", SinBlancos(u.contenedor));
    }
    EditorNode* pLista = m_bUndoEntities && u.contenedor.empty() ? Entes(m_Document.GetRoot()) : Bichos(m_Document.GetRoot());
    AppendTo(pLista, *u.pCopia);
  }
  m_Undo.clear();
  RefreshElementList(false);
  EnableControl(ID_DESBORRAR, false);
}

// --- Moving and nesting -----------------------------------------------------------------------

void MissionEditor::MoveElement(int32_t iDesde, int32_t iHasta) {
  if (ListGetCurSel(ID_LISTA) < 0) return;
  EditorNode* pLista = m_iFilter == ID_PATRULLA ? Entes(m_Document.GetRoot()) : Bichos(m_Document.GetRoot());
  EditorNode* e = pLista ? pLista->GetChild(iDesde) : nullptr;
  if (!e) return;
  // Both positions count children of the list, not entries on screen. The copy is made first
  // because DeleteAt removes the original.
  std::unique_ptr<EditorNode> copia = e->Clone();
  EditorListHandle* h = m_Document.OpenListHandle(pLista, false);
  if (!h) return;
  h->DeleteAt(iDesde);
  // The target applies to the list already shortened by one. With A B C D, moving 1 to 2 leaves A
  // C D and inserts at 2: A C B D. Moving 2 to 3 leaves three items, and as 3 is not below 3 the
  // copy is appended: A B D C.
  if (iHasta < h->GetCount()) h->InsertNodeAt(iHasta, copia.get());
  else h->AppendNode(copia.get());
  h->Commit();
  m_Document.CloseHandle(h);
}

void MissionEditor::MoveSelected(int32_t iSentido) {
  const int32_t i = ListGetCurSel(ID_LISTA);
  if (i < 0 || GetEntryIndent(i) != 0) return;
  if ((iSentido < 0 && i == 0) || (iSentido > 0 && i == m_iListCount - 1)) return;
  const std::string texto = EntryText(i);
  // The neighbour is the next entry without indent, so a container jumps over another one together
  // with all its nested units.
  int32_t iVecino = i + iSentido;
  while (iVecino >= 0 && iVecino < m_iListCount && GetEntryIndent(iVecino) != 0) iVecino += iSentido;
  if (iVecino < 0 || iVecino >= m_iListCount) return;
  // Turns an entry number into a child position by counting the entries without indent above it.
  // With "A", "  A1", "B", entry 2 becomes child 1. This holds only while the list shows
  // everything in document order, the condition under which RefreshElementList enables the two
  // buttons.
  auto superiores = [this](int32_t iHasta) {
    int32_t n = 0;
    for (int32_t k = 0; k < iHasta; ++k) n += GetEntryIndent(k) == 0;
    return n;
  };
  MoveElement(superiores(i), superiores(iVecino));
  RefreshElementList(false);
  ListSetSel(ID_LISTA, -1, false);
  // The refresh selected the old index, which now belongs to another element, so the moved one is
  // found again by its text; entry 0 is used if that fails.
  m_iSelectedIndex = std::max(ListFindExact(ID_LISTA, -1, texto.c_str()), 0);
  ListSetSel(ID_LISTA, m_iSelectedIndex, true);
  ListSetCurSel(ID_LISTA, m_iSelectedIndex);
}

bool MissionEditor::PutInto(const EditorNode& elemento, EditorNode* pDestino) {
  if (!pDestino) return false;
  EditorNode* pLista = Anidados(pDestino);
  if (!pLista) {
    // The sub-unit list made first, empty.
    EditorListNode vacia;
    if (pDestino->IsMacro()) {
      EditorMacroHandle* h = m_Document.OpenMacroHandle(pDestino);
      if (!h) return false;
      h->SetParam("Bichos", &vacia, -1);
      h->Commit();
      m_Document.CloseHandle(h);
    } else {
      EditorBlockHandle* h = m_Document.OpenBlockHandle(pDestino);
      if (!h) return false;
      h->SetNode("BICHOS", &vacia);
      h->Commit();
      m_Document.CloseHandle(h);
    }
    // Fetched again because the list exists only since the commit above.
    pLista = Anidados(pDestino);
  }
  if (!pLista) return false;
  AppendTo(pLista, elemento);
  return true;
}

// Refuses an element into itself, into the container it is already in, and into a unit it directly
// contains. The comparison is by text: for "  B" under "A" with target "A", the container of the
// selection equals the target, so the answer is no.
bool MissionEditor::CanNest() {
  if (m_iSelectedIndex < 0 || m_iTargetIndex < 0 || m_iSelectedIndex == m_iTargetIndex) return false;
  const std::string sel = EntryText(m_iSelectedIndex), dest = EntryText(m_iTargetIndex);
  const std::string contSel = EntryText(ContainerEntry(m_iSelectedIndex));
  const std::string contDest = EntryText(ContainerEntry(m_iTargetIndex));
  return !(sel == contDest || dest == contSel);
}

void MissionEditor::PutSelectedInto(const char* szToken) {
  const int32_t iActual = ListGetCurSel(ID_LISTA);
  if (iActual < 0 || !szToken) return;
  // Searched without leading blanks, so a nested unit does not match; the index is then negative
  // and CanNest refuses.
  m_iTargetIndex = ListFindExact(ID_LISTA, -1, szToken);
  if (!CanNest()) return;
  const std::string texto = EntryText(iActual);
  EditorNode* pLista = nullptr;
  int32_t iIndice = -1;
  EditorNode* e = FindUnit(SinBlancos(texto), &pLista, &iIndice);
  EditorNode* pDestino = FindUnit(szToken, nullptr, nullptr);
  if (!e || !pDestino || e == pDestino) return;
  // Out of its place first: a commit on a list renews every item of it, the target among them.
  std::unique_ptr<EditorNode> copia = e->Clone();
  RemoveItem(pLista, iIndice);
  // The target is looked up again by token, as the pointer obtained before the removal may no
  // longer be valid.
  if (!PutInto(*copia, FindUnit(szToken, nullptr, nullptr))) {
    GLOG("WAR: [Editor] No se ha podido meter %s en %s: vuelve a la lista principal\n", SinBlancos(texto), szToken);
    // The element is already out of its old place, so without this step a failed nesting would
    // lose it.
    PutBack(*copia);
  }
  RefreshElementList(false);
}

void MissionEditor::TakeOutOfContainer(int32_t iEntrada) {
  const std::string texto = EntryText(iEntrada);
  if (texto.empty() || texto[0] != ' ') return;
  const std::string contenedor = EntryText(ContainerEntry(iEntrada));
  EditorNode* pListaContenedor = nullptr;
  // Besides the container this gets the list that holds it, which is where the unit will go: one
  // level up, not necessarily to the top.
  EditorNode* c = FindUnit(SinBlancos(contenedor), &pListaContenedor, nullptr);
  EditorNode* pSub = c ? Anidados(c) : nullptr;
  int32_t iIndice = -1;
  EditorNode* e = pSub ? FindInTree(SinBlancos(texto), pSub, nullptr, &iIndice) : nullptr;
  // The search goes down into deeper units too, but the index is of use here only if the element
  // is a direct child of this list.
  if (!e || e->GetParent() != pSub) return;
  std::unique_ptr<EditorNode> copia = e->Clone();
  RemoveItem(pSub, iIndice);
  // Once the last unit leaves, the empty list is deleted as well. Macro instances keep it as a
  // parameter and plain blocks as a key, each with its own spelling.
  if (pSub->GetCount() == 0) {
    EditorNodeHandle* h = c->IsMacro() ? static_cast<EditorNodeHandle*>(m_Document.OpenMacroHandle(c))
                                       : static_cast<EditorNodeHandle*>(m_Document.OpenBlockHandle(c));
    if (h) {
      if (c->IsMacro()) h->DeleteParam("Bichos");
      else h->DeleteKey("BICHOS");
      h->Commit();
      m_Document.CloseHandle(h);
    }
  }
  // Left for last: this commit renews the items of the outer list, the container among them, and
  // the steps above still use the container's pointer.
  AppendTo(pListaContenedor, *copia);
  RefreshElementList(false);
}

// --- The page's commands, the game view and the keys ------------------------------------------

void MissionEditor::SetFilter(int32_t iFiltro) {
  // Set before the refresh, which reads it to choose what to list and which buttons to enable.
  m_iFilter = iFiltro;
  RefreshElementList(false);
  CheckRadio(iFiltro, ID_ALIADOS, ID_PATRULLA);
  for (int32_t id : {ID_TODOS, ID_ALIADOS, ID_ALEMANES, ID_NEUTRALES, ID_PATRULLA}) Check(id, id == iFiltro ? 1 : 0);
}

void MissionEditor::ElementPageCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) {
  switch (iId) {
    case ID_TODOS:
    case ID_ALIADOS:
    case ID_ALEMANES:
    case ID_NEUTRALES:
    case ID_PATRULLA:
      SetFilter(iId);
      m_iSelectedIndex = 0;
      break;
    case ID_ESTE_ESCENARIO:
      m_bThisScenarioOnly = !m_bThisScenarioOnly;
      RefreshElementList(false);
      break;
    case ID_ORDENAR:
      m_bSort = IsChecked(ID_ORDENAR);
      RefreshElementList(false);
      break;
    case ID_SUBIR: MoveSelected(-1); break;
    case ID_BAJAR: MoveSelected(+1); break;
    case ID_BORRAR: DeleteSelected(); break;
    case ID_DESBORRAR: Undelete(); break;
    case ID_METER: {
      // The chosen token comes back later as CMD_BICHO_ELEGIDO, with its text in lDato; the macro
      // and ally choices return in the same way.
      auto* d = new ListaBichosDlg(this);
      Open(d, nullptr);
      break;
    }
    case ID_SACAR:
      if (ListGetSelCount(ID_LISTA) == 1) TakeOutOfContainer(m_iSelectedIndex);
      break;
    case ID_EDITAR:
      // Only starts the picking: the next click on a known unit in the game view opens its dialog,
      // through OnLeftDown.
      m_bPickMode = true;
      BringGameWindowToTop();
      break;
    case ID_LISTA:
      if (iCodigo == LBN_SELCHANGE && ListGetCount(ID_LISTA) > 0) {
        const int32_t i = ListGetCurSel(ID_LISTA);
        if (i >= 0) {
          ShowEntryInView(i);
          m_iSelectedIndex = i;
        }
      } else if (iCodigo == LBN_DBLCLK) {
        OpenCurrentEntry();
      }
      break;
    case CMD_BICHO_ELEGIDO: PutSelectedInto(reinterpret_cast<const char*>(lDato)); break;
    case ID_NUEVO_BICHO: CreateUnit(); break;
    case ID_NUEVA_MACRO: {
      auto* d = new ListaMacrosDlg(this);
      Open(d, nullptr);
      break;
    }
    case CMD_MACRO_ELEGIDA: CreateMacroInstance(reinterpret_cast<const char*>(lDato)); break;
    case ID_NUEVO_ALIADO: new SelectAllyDlg(this); break;
    case CMD_ALIADO_ELEGIDO: {
      const char* szTipo = reinterpret_cast<const char*>(lDato);
      if (EditorNode* e = CreateAlly(szTipo)) OpenElementDialog(e, szTipo);
      break;
    }
    case ID_NUEVO_ENTE: CreatePatrolEntity(); break;
    default: break;
  }
}

void MissionEditor::OnLeftDown() {
  if (!m_bPickMode) return;
  IBicho* b = GetUnitUnderCursor();
  // The token is the link between the unit in the running game and its node in the document.
  // Clicking on empty ground, or on a unit the document does not have, keeps pick mode on for
  // another try.
  EditorNode* e = b ? FindUnit(b->m_szToken, nullptr, nullptr) : nullptr;
  if (!e) return;
  m_bPickMode = false;
  OpenElementDialog(e, b->m_szToken);
}

int32_t MissionEditor::DrawOverlay() {
  // Draws only while picking: a mark beside the cursor and, over a unit, the token that a click
  // would look up.
  if (!m_bPickMode) return 0;
  DrawTextCam({GetCursorView().x, GetCursorView().y - 20}, AMARILLO, "?");
  if (IBicho* b = GetUnitUnderCursor()) DrawText(b->m_Pos.vPos, BLANCO, b->m_szToken);
  return 0;
}

void MissionEditor::OnKeyPress(int32_t iTecla, bool bManejada) {
  // Reaches the deletion whichever control has the focus; DeleteSelected does nothing without a
  // selection and otherwise asks first.
  if (iTecla == TECLA_SUPR) return DeleteSelected();
  // Enter opens the entry only if no control has handled the key and the list has the focus; in
  // other cases the base class receives it.
  if (iTecla == TECLA_ENTER && !bManejada && GetControlFoco() == ID_LISTA) return OpenCurrentEntry();
  CEditorDlg::OnKeyPress(iTecla, bManejada);
}
