// The mission settings dialogs and their templates.
#include "EditorMisiones/DialogosMision.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "EditorMisiones/DialogoListaPalabras.h"
#include "EditorMisiones/FabricaDialogos.h"
#include "EditorMisiones/DialogosRutas.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/MissionEditor.h"
#include "EngineSonido/SonidoStream.h"
#include "Interfaz/TablasItems.h"

namespace {

// Pairs a subinterface owner's type with its item set macro. The macro can't be built from the
// type, since some are shortened: "FRANCOTIRADOR" goes with "IT_FRANCOT" and "CONDUCTOR" with
// "IT_CONDUC". A new owner therefore needs its own row in the table below.
struct TConjunto {
  const char* szTipo;
  const char* szMacro;
};
// In the in-game interface's owner order.
constexpr TConjunto kConjuntos[] = {{"MULTIPLE", "IT_MULTIPLE"},   {"COMANDO", "IT_COMANDO"}, {"FRANCOTIRADOR", "IT_FRANCOT"},
                                    {"LANCHERO", "IT_LANCHERO"},   {"ESPIA", "IT_ESPIA"},     {"ARTIFICIERO", "IT_ARTIFIC"},
                                    {"CONDUCTOR", "IT_CONDUC"},    {"TAMSIRA", "IT_TAMSIRA"}, {"RATERO", "IT_RATERO"},
                                    {"CHUSMA", "IT_CHUSMA"}};

// A null name becomes an empty macro name. This happens when ItemSetMacro finds no row for a token
// and its result is passed straight in.
std::unique_ptr<EditorNode> Conjunto(const char* szMacro) {
  auto m = std::make_unique<EditorMacroNode>();
  m->SetMacroName(szMacro ? szMacro : "");
  return m;
}

// The key's node in the dialog's copy, made empty first when absent.
EditorNode* Asegura(EditorNodeHandle* h, const char* szClave, const EditorNode& vacio) {
  // Callers pass a local empty node as vacio, so the node is fetched again by key after SetNode:
  // what is returned is the handle's own node, which outlives the caller's local. An existing node
  // is left as it is.
  if (!h) return nullptr;
  if (!h->GetByKey(szClave)) h->SetNode(szClave, &vacio);
  return h->GetByKey(szClave);
}

// The placeholder of the template on the node, child of the dialog.
void AbreHijo(CEditorDlg& padre, EditorNode* pNodo, bool bLista, const char* szPlantilla) {
  EditorDocument* doc = padre.GetDocument();
  // A null node is an accepted input: callers pass on the result of a failed lookup or an empty
  // selection unchecked, and then nothing opens.
  if (!pNodo || !doc) return;
  EditorNodeHandle* h = nullptr;
  // bLista has to agree with the kind of node: true for lists such as REGLAS or FLAGS, false for
  // blocks such as FINMISION.
  if (bLista) h = doc->OpenListHandle(pNodo, false);
  else h = doc->OpenBlockHandle(pNodo);
  if (!h) return;
  // Two templates have dialogs built by their own code, the word list and the route list; every
  // other name goes to the factory.
  CEditorDlg* d = std::strcmp(szPlantilla, "IDD_LISTAELEMS") == 0  ? new WordListDialog(h, doc, true)
                  : std::strcmp(szPlantilla, "IDD_ROUTELIST") == 0 ? CreaListaRutas(h, doc)
                                                                   : CreaDialogoPlantilla(szPlantilla, h, doc);
  if (d) {
    // The parent is set before Open, so the child already has it while it is being opened.
    d->SetParentDlg(&padre);
    CEditorDlg::Open(d, nullptr);
  }
}

// Returns a copy because GetText is handed the local buffer and its result may point into it. A
// null node and a node without text both give "", so callers only test for empty.
std::string TextoDe(const EditorNode* p) {
  char sz[CEditorDlg::TAM_TEXTO] = {};
  const char* t = p ? p->GetText(sz, sizeof(sz)) : nullptr;
  return t ? t : "";
}

}  // namespace

// Exact, case-sensitive search: "ESPIA" gives "IT_ESPIA", while "espia", an unknown type or null
// gives nullptr.
const char* ItemSetMacro(const char* szTipo) {
  for (const TConjunto& c : kConjuntos)
    if (szTipo && std::strcmp(c.szTipo, szTipo) == 0) return c.szMacro;
  return nullptr;
}

// --- The mission logic ------------------------------------------------------------------------

MissionLogicDialog::MissionLogicDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_INTENDENCIA", pHandle, pDocumento) {}

// Rebuilds the editor's shared list of flag names from the FLAGS node of this dialog's handle.
// With no FLAGS node the shared list keeps its old names, because the return comes before FreeAll;
// an empty FLAGS list does clear it.
void MissionLogicDialog::RefillFlagNames() {
  const EditorNode* pFlags = m_pHandle ? m_pHandle->GetByKey("FLAGS") : nullptr;
  if (!pFlags || !g_pMissionEditor) return;
  EditorStringList& nombres = g_pMissionEditor->FlagNames();
  nombres.FreeAll();
  for (int32_t i = 0; i < pFlags->GetCount(); ++i) {
    const std::string t = TextoDe(pFlags->GetChild(i));
    // Blank and repeated names are dropped, so the flags A, "", A, B give A, B. Positions in the
    // shared list may thus differ from those in the node.
    if (!t.empty() && !nombres.Contains(t.c_str())) nombres.Add(t.c_str());
  }
}

void MissionLogicDialog::LoadFromNode() {
  NodeToText(ID_IDENTIFICADOR, "INTENDENCIA_LOCAL");
  RefillFlagNames();
}

// Only the identifier is held in a control. The other areas are nodes under the handle, which
// OnCommand creates on demand and the child dialogs edit.
void MissionLogicDialog::SaveToNode() { TextToNode(ID_IDENTIFICADOR, "INTENDENCIA_LOCAL", false); }

// Reacts only when the flag list was the child opened, as told by m_bFlagsAbiertos. The flag is
// cleared afterwards, so that closing the rules or routes later doesn't rebuild the names.
void MissionLogicDialog::OnChildClosed() {
  if (!m_bFlagsAbiertos) return;
  RefillFlagNames();
  m_bFlagsAbiertos = false;
}

// Each button opens a child on one key of the mission logic. lista and bloque are the empty nodes
// used when that key is still absent. Returns 1 for a handled control and 0 for others.
int32_t MissionLogicDialog::OnCommand(int32_t, int32_t iId, intptr_t) {
  EditorListNode lista;
  EditorBlockNode bloque;
  switch (iId) {
    case ID_REGLAS: AbreHijo(*this, Asegura(m_pHandle, "REGLAS", lista), true, "IDD_LISTAREGLAS"); break;
    case ID_REACTS: AbreHijo(*this, Asegura(m_pHandle, "REACTS", lista), true, "IDD_IREACTS"); break;
    case ID_RUTAS: {
      // The mission logic is no element: its routes have no reference position.
      if (g_pMissionEditor) g_pMissionEditor->ReferencePosition() = {0, 0, -9999.0f};
      // Unlike the other blocks, a new route bank isn't left empty: it starts with an empty RUTAS
      // list inside.
      EditorBlockNode banco;
      banco.Append("RUTAS", std::make_unique<EditorListNode>());
      AbreHijo(*this, Asegura(m_pHandle, "BANCORUTAS", banco), false, "IDD_ROUTELIST");
      break;
    }
    case ID_FIN: AbreHijo(*this, Asegura(m_pHandle, "FINMISION", bloque), false, "IDD_IFINMISION"); break;
    case ID_DEMO: AbreHijo(*this, Asegura(m_pHandle, "MODODEMO", bloque), false, "IDD_IMODODEMO"); break;
    case ID_FLAGS:
      // Set before the child opens, so that OnChildClosed finds it set however soon the child
      // closes.
      m_bFlagsAbiertos = true;
      AbreHijo(*this, Asegura(m_pHandle, "FLAGS", lista), true, "IDD_LISTAELEMS");
      break;
    case ID_EVENTOS:
      AbreHijo(*this, Asegura(m_pHandle, "EVENTOS_INTERLUDIO", lista), true, "IDD_LISTAEVENTOSINTERLUDIO");
      break;
    default: return 0;
  }
  return 1;
}

// --- The interface ----------------------------------------------------------------------------

InterfaceDialog::InterfaceDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_INTERFAZ", pHandle, pDocumento) {}

// Fills the combos with every possible choice. LoadFromNode depends on this having run: it selects
// the macro by its text and then takes out of the combos what the node already uses.
void InterfaceDialog::InitControls() {
  FillInterfaceMacroCombo(ID_MACRO);
  ComboReset(ID_ITEMS);
  // Null and empty item names are skipped, so a position in the combo is not an item number. The
  // rest of the dialog works with the chosen text instead.
  for (int32_t i = 0; i < GetNumItemsMulti(); ++i)
    if (const char* sz = GetItemMultiStr(i); sz && sz[0]) ComboAdd(ID_ITEMS, sz);
  ComboSetCurSel(ID_ITEMS, 0);
  ComboReset(ID_DUENOS);
  for (const TConjunto& c : kConjuntos) ComboAdd(ID_DUENOS, c.szTipo);
  ComboSetCurSel(ID_DUENOS, 0);
  ComboReset(ID_OTROS);
  ComboAdd(ID_OTROS, "CHUSMA");
  ComboSetCurSel(ID_OTROS, 0);
}

void InterfaceDialog::RefillSubinterfaces() {
  ListReset(ID_SUBINTERFACES);
  const EditorNode* pSub = m_pHandle ? m_pHandle->GetByKey("SUBINTERFACES") : nullptr;
  char sz[TAM_TEXTO];
  // One entry per item, so that entries and items keep the same positions.
  for (int32_t i = 0; pSub && i < pSub->GetCount(); ++i) {
    // Each item of SUBINTERFACES is a pair, as AppendSubinterface builds it: child 0 is the type,
    // child 1 the block that holds TOKEN.
    const EditorNode* b = pSub->GetChild(i) ? pSub->GetChild(i)->GetChild(1) : nullptr;
    const char* t = b ? b->GetKeyText("TOKEN", sz, sizeof(sz)) : nullptr;
    // An item without a token still gets a blank entry. Skipping it would shift the later entries,
    // and the remove and edit buttons, which use the list position as the item index, would act on
    // the wrong item.
    ListAdd(ID_SUBINTERFACES, t ? t : "");
  }
}

void InterfaceDialog::LoadFromNode() {
  ListReset(ID_EXTRAS);
  const EditorNode* pMultiple = m_pHandle ? m_pHandle->GetByKey("MULTIPLE") : nullptr;
  if (pMultiple) {
    // The presence of ITEMS_BASICOS is itself the setting: when it is there the box is ticked and
    // its macro selected, when absent the macro combo is disabled.
    if (const EditorNode* pBasicos = pMultiple->GetByKey("ITEMS_BASICOS")) {
      if (pBasicos->GetMacroName()) ComboSetCurSel(ID_MACRO, ComboFindExact(ID_MACRO, -1, pBasicos->GetMacroName()));
      Check(ID_BASICO, 1);
    } else {
      EnableControl(ID_MACRO, false);
    }
    const EditorNode* pItems = pMultiple->GetByKey("ITEMS");
    for (int32_t i = 0; pItems && i < pItems->GetCount(); ++i) ListAdd(ID_EXTRAS, TextoDe(pItems->GetChild(i)).c_str());
  }
  ListSetCurSel(ID_EXTRAS, 0);
  RefillSubinterfaces();
  // Comes last because both lists must be complete: whatever they show is taken out of the combos,
  // so an item or owner already in use isn't offered again.
  RemoveListItemsFromCombo(ID_ITEMS, ID_EXTRAS);
  RemoveListItemsFromCombo(ID_DUENOS, ID_SUBINTERFACES);
}

// Builds a new MULTIPLE block from the controls and replaces the old one whole. SUBINTERFACES
// isn't written here, since the buttons change it in the handle at once.
void InterfaceDialog::SaveToNode() {
  if (!m_pHandle) return;
  EditorBlockNode multiple;
  // Leaving the key out is how an unticked box is stored; LoadFromNode reads its absence the same
  // way.
  if (IsChecked(ID_BASICO)) {
    char sz[TAM_TEXTO] = {};
    const int32_t i = ComboGetCurSel(ID_MACRO);
    // With nothing selected sz keeps its zeroed contents, and the macro name is saved empty.
    if (i >= 0) ComboGetText(ID_MACRO, i, sz, sizeof(sz));
    multiple.Append("ITEMS_BASICOS", Conjunto(sz));
  }
  auto items = std::make_unique<EditorListNode>();
  char sz[TAM_TEXTO];
  for (int32_t i = 0; i < ListGetCount(ID_EXTRAS); ++i) {
    ListGetText(ID_EXTRAS, i, sz, sizeof(sz));
    items->Append(std::make_unique<EditorValueNode>(sz));
  }
  multiple.Append("ITEMS", std::move(items));
  m_pHandle->ReplaceNode("MULTIPLE", &multiple);
}

// Adds one pair to SUBINTERFACES, creating the list if needed. For ("MOCHILA", "ESPIA") the pair
// is the value MOCHILA and a block with TOKEN ESPIA, an empty ITEMS list and ITEMS_BASICOS set to
// the macro IT_ESPIA. The list on screen is not touched, so callers follow with
// RefillSubinterfaces.
void InterfaceDialog::AppendSubinterface(const char* szTipo, const char* szToken) {
  EditorListNode vacia;
  EditorNode* pSub = Asegura(m_pHandle, "SUBINTERFACES", vacia);
  EditorListHandle* h = pSub && m_pDocument ? m_pDocument->OpenListHandle(pSub, false) : nullptr;
  if (!h) return;
  auto b = std::make_unique<EditorBlockNode>();
  b->Append("TOKEN", std::make_unique<EditorValueNode>(szToken));
  b->Append("ITEMS", std::make_unique<EditorListNode>());
  b->Append("ITEMS_BASICOS", Conjunto(ItemSetMacro(szToken)));
  EditorListNode par;
  par.Append(std::make_unique<EditorValueNode>(szTipo));
  par.Append(std::move(b));
  h->AppendNode(&par);
  // The change is committed before the handle is closed; h must not be used after CloseHandle.
  h->Commit();
  m_pDocument->CloseHandle(h);
}

int32_t InterfaceDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t) {
  char sz[TAM_TEXTO] = {};
  // Leaves the chosen text in sz and returns its position. With no selection it returns a negative
  // number and sz stays empty. Because the text is copied out first, the entry can then be deleted
  // from the combo.
  auto elegido = [&](int32_t iCombo) {
    const int32_t i = ComboGetCurSel(iCombo);
    if (i >= 0) ComboGetText(iCombo, i, sz, sizeof(sz));
    return i;
  };
  switch (iId) {
    case ID_BASICO: EnableControl(ID_MACRO, IsChecked(ID_BASICO)); break;
    case ID_MAS_ITEM:
      if (elegido(ID_ITEMS) < 0) break;
      ComboDelete(ID_ITEMS, ComboGetCurSel(ID_ITEMS));
      if (!ListContains(sz, ID_EXTRAS)) ListAdd(ID_EXTRAS, sz);
      ListSetCurSel(ID_EXTRAS, 0);
      break;
    case ID_MENOS_ITEM: MoveListItemToCombo(ID_EXTRAS, ID_ITEMS); break;
    case ID_MAS_MOCHILA: {
      const int32_t i = elegido(ID_DUENOS);
      if (i < 0) break;
      ComboDelete(ID_DUENOS, i);
      // One backpack per ally: a token already listed gets no second subinterface, though it still
      // leaves the combo.
      if (ListContains(sz, ID_SUBINTERFACES)) break;
      if (g_pMissionEditor && !g_pMissionEditor->ElementTokens().Contains(sz)) {
        // The literal is split after \xBF because a hex escape takes in every hex digit that
        // follows, and the D of "Desea" is one.
        const std::string sPregunta = std::string("El aliado ") + sz + " no ha sido creado a\xFAn. \xBF" "Desea crearlo?";
        // The answer only decides whether the ally is queued for creation. The backpack is added
        // below in either case.
        if (ShowMessage(sPregunta.c_str(), "Atenci\xF3n", MB_YESNO) == ID_SI) g_pMissionEditor->QueueAlly(sz);
      }
      AppendSubinterface("MOCHILA", sz);
      RefillSubinterfaces();
      break;
    }
    case ID_MAS_OTRO:
      if (elegido(ID_OTROS) < 0) break;
      // For this kind the chosen text serves as both type and token: "CHUSMA" gives a pair of type
      // CHUSMA with TOKEN CHUSMA and the macro IT_CHUSMA.
      AppendSubinterface(sz, sz);
      RefillSubinterfaces();
      break;
    case ID_MENOS_SUB: {
      // The position is read before MoveListItemToCombo takes the entry off the list, as the
      // selection can't be relied on afterwards. The same number then deletes the item from the
      // node, which works because entries and items run in step.
      const int32_t i = ListGetCurSel(ID_SUBINTERFACES);
      EditorNode* pSub = m_pHandle ? m_pHandle->GetByKey("SUBINTERFACES") : nullptr;
      if (i < 0 || !pSub) break;
      MoveListItemToCombo(ID_SUBINTERFACES, ID_DUENOS);
      if (EditorListHandle* h = m_pDocument ? m_pDocument->OpenListHandle(pSub, false) : nullptr) {
        h->DeleteAt(i);
        h->Commit();
        m_pDocument->CloseHandle(h);
      }
      RefillSubinterfaces();
      break;
    }
    case ID_SUBINTERFACES:
      // Only a double click on the list goes on to edit; its other notices, such as a change of
      // selection, count as handled and do nothing.
      if (iCodigo != LBN_DBLCLK) break;
      [[fallthrough]];
    case ID_EDITA_SUB: {
      const int32_t i = ListGetCurSel(ID_SUBINTERFACES);
      EditorNode* pSub = m_pHandle ? m_pHandle->GetByKey("SUBINTERFACES") : nullptr;
      EditorNode* pItem = pSub && i >= 0 ? pSub->GetChild(i) : nullptr;
      // Opens the block, not the pair around it. With no selection pItem is null and nothing
      // opens.
      AbreHijo(*this, pItem ? pItem->GetChild(1) : nullptr, false, "IDD_ITS");
      break;
    }
    default: return 0;
  }
  return 1;
}

// --- The ambient sounds -----------------------------------------------------------------------

AmbientSoundsDialog::AmbientSoundsDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_SONIDOSAMBIENTE", pHandle, pDocumento) {}

// The combo must be filled before LoadFromNode, which looks each stored code up in it to show the
// full entry.
void AmbientSoundsDialog::InitControls() {
  ComboReset(ID_SONIDOS);
  FillSoundCombo(ID_SONIDOS);
}

void AmbientSoundsDialog::LoadFromNode() {
  ListReset(ID_LISTA);
  char sz[TAM_TEXTO];
  // Every item listed, a code the sound list lacks by the code itself: entries and items keep
  // the same positions.
  for (int32_t i = 0; m_pHandle && i < m_pHandle->GetCount(); ++i) {
    const EditorNode* b = m_pHandle->GetChild(i);
    const char* szCodigo = b ? b->GetKeyText("FLISONIDO", sz, sizeof(sz)) : nullptr;
    // Copied before the combo is read: szCodigo may point into sz, which ComboGetText overwrites
    // below.
    const std::string codigo = szCodigo ? szCodigo : "";
    const int32_t k = codigo.empty() ? -1 : ComboFind(ID_SONIDOS, -1, codigo.c_str());
    if (k >= 0) ComboGetText(ID_SONIDOS, k, sz, sizeof(sz));
    ListAdd(ID_LISTA, k >= 0 ? sz : codigo.c_str());
  }
  ListSetCurSel(ID_LISTA, 0);
}

// The index is both a list position and an item position in the handle. A negative one, as when
// nothing is selected, opens nothing.
void AmbientSoundsDialog::OpenSound(int32_t iIndice) {
  EditorNode* b = m_pHandle && iIndice >= 0 ? m_pHandle->GetChild(iIndice) : nullptr;
  AbreHijo(*this, b, false, "IDD_SONIDOAMBIENTE");
}

int32_t AmbientSoundsDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t) {
  const TListaHijos lista{ID_LISTA, ID_MENOS, ID_EDITA, TrasQuitar::PrimeraLinea};
  // The shared handler for lists of children gets each command first and takes care of the list,
  // its remove button and its edit button, calling back to open a row. What it doesn't handle goes
  // on to the switch.
  if (ListOfChildrenCommand(iCodigo, iId, lista, [this](int32_t i) { OpenSound(i); })) return 1;
  char sz[TAM_TEXTO] = {};
  switch (iId) {
    case ID_MAS: {
      const int32_t i = ComboGetCurSel(ID_SONIDOS);
      if (i < 0 || !m_pHandle) break;
      ComboGetText(ID_SONIDOS, i, sz, sizeof(sz));
      // The list entry and the node below are added together, both at the end, to keep positions
      // matched.
      ListAdd(ID_LISTA, sz);
      const std::string texto = sz;
      EditorBlockNode b;
      // Only the code before the first blank is stored: the entry "AB1 viento.wav" gives "AB1".
      // Without a blank, find returns npos and substr keeps the whole text.
      b.Append("FLISONIDO", std::make_unique<EditorValueNode>(texto.substr(0, texto.find(' '))));
      m_pHandle->AppendNode(&b);
      // The item just appended is the last one, so its properties open straight away.
      OpenSound(m_pHandle->GetCount() - 1);
      break;
    }
    case ID_ESCUCHA: {
      const int32_t i = ComboGetCurSel(ID_SONIDOS);
      if (i < 0 || !g_pSonidoStream) break;
      ComboGetText(ID_SONIDOS, i, sz, sizeof(sz));
      std::string fichero = sz;
      const size_t blanco = fichero.find(' ');
      // The file name is what follows the first blank, cut at its first dot: "AB1 viento.wav"
      // becomes "viento.wav" and then "viento". An entry with no blank has no file name, and
      // nothing is played.
      fichero = blanco == std::string::npos ? std::string() : fichero.substr(blanco + 1);
      fichero = fichero.substr(0, fichero.find('.'));
      if (!fichero.empty()) g_pSonidoStream->Play(fichero.c_str(), 1.0f, 0);
      break;
    }
    default: return 0;
  }
  return 1;
}

// --- Templates --------------------------------------------------------------------------------

namespace {

using T = TControlPlantilla::Tipo;
// Scales template widths by 3/2 and, in Vm, heights by 13/8. The multiplication has to come first:
// 7 * 3 / 2 is 10, while 3 / 2 alone would be cut to 1.
constexpr int32_t Hm(int32_t x) { return x * 3 / 2; }
constexpr int32_t Vm(int32_t y) { return y * 13 / 8; }
// Each value is scaled and rounded down by itself: Rm(7, 4, 104, 20) gives {10, 6, 156, 32}.
constexpr TRectControl Rm(int32_t x, int32_t y, int32_t w, int32_t h) { return {Hm(x), Vm(y), Hm(w), Vm(h)}; }

// Scales only the dialog's own size, so w and h are passed unscaled: 118 by 218 becomes 177 by
// 354. The control rectangles must arrive already scaled through Rm, or they won't fit the dialog.
TPlantillaDialogo PlantillaMision(const char* szTitulo, int32_t w, int32_t h, std::vector<TControlPlantilla> c) {
  TPlantillaDialogo p;
  p.szTitulo = szTitulo;
  p.iAncho = Hm(w);
  p.iAlto = Vm(h);
  p.controles = std::move(c);
  return p;
}

}  // namespace

// Registers the templates under the names the three dialog constructors pass to CEditorDlg; the
// two must stay equal. Control ids are unique only within a template: 1119 is the flags button in
// the first and a '+' button in the second. The negative ids mark texts and group boxes, which no
// command here handles.
void RegistraPlantillasMision() {
  RegistraPlantillaDialogo(
      "IDD_INTENDENCIA",
      PlantillaMision("Intendencia", 118, 218,
                {{-1, T::texto, "Introducir el identificador de misi\xF3n para esta intendencia.", Rm(7, 4, 104, 20)},
                 {1082, T::edicion, "", Rm(7, 26, 104, 12), EST_NUMERO},
                 {-2, T::texto, "Editar las distintas \xE1reas de la intendencia pulsando llos botones correspondientes.",
                  Rm(7, 44, 104, 28)},
                 {3, T::boton, "Reglas...", Rm(7, 76, 104, 14)},
                 {4, T::boton, "Reactividades...", Rm(7, 94, 104, 14)},
                 {5, T::boton, "Banco de rutas...", Rm(7, 112, 104, 14)},
                 {6, T::boton, "Fin de misi\xF3n...", Rm(7, 130, 104, 14)},
                 {7, T::boton, "Modo demo...", Rm(7, 148, 104, 14)},
                 {1119, T::boton, "Flags...", Rm(7, 166, 104, 14)},
                 {1120, T::boton, "Eventos de interludio...", Rm(7, 184, 104, 14)},
                 {IDOK, T::boton, "OK", Rm(7, 200, 50, 14), EST_POR_DEFECTO},
                 {IDCANCEL, T::boton, "Cancel", Rm(61, 200, 50, 14)}}));
  RegistraPlantillaDialogo(
      "IDD_INTERFAZ",
      PlantillaMision("Interfaz", 370, 226,
                {{-1, T::grupo, "Interfaz m\xFAltiple", Rm(4, 4, 178, 196)},
                 {1406, T::check, "Juego b\xE1sico de items para el interfaz m\xFAltiple", Rm(10, 16, 166, 12)},
                 {1077, T::combo, "", Rm(10, 30, 166, 14), EST_ORDENADA},
                 {-2, T::texto, "Adem\xE1s puede incluir algunos \xEDtems al interfaz m\xFAltiple por separado.", Rm(10, 48, 166, 18)},
                 {1075, T::combo, "", Rm(10, 68, 140, 14), EST_ORDENADA},
                 {1111, T::boton, "+", Rm(154, 68, 22, 14)},
                 {-3, T::texto, "Para borrar un item de interfaz m\xFAltiple, seleccionarlo de la lista de abajo y pulsar '-'",
                  Rm(10, 86, 166, 18)},
                 {-4, T::texto, "Items extra de interfaz m\xFAltiple seleccionados", Rm(10, 106, 140, 10)},
                 {1110, T::lista, "", Rm(10, 118, 140, 76)},
                 {1112, T::boton, "-", Rm(154, 118, 22, 14)},
                 {-5, T::grupo, "Subinterfaces", Rm(188, 4, 178, 196)},
                 {-6, T::texto, "Para crear un nuevo subinterfaz tipo mochila, seleccione un aliado y pulse '+'", Rm(194, 16, 166, 18)},
                 {-7, T::texto, "Aliados sin mochila", Rm(194, 36, 140, 10)},
                 {1076, T::combo, "", Rm(194, 48, 140, 14), EST_ORDENADA},
                 {1116, T::boton, "+", Rm(338, 48, 22, 14)},
                 {-8, T::texto, "Para crear un tipo distinto de subinterfaz, seleccione el tipo y pulse '+'", Rm(194, 66, 166, 18)},
                 {1078, T::combo, "", Rm(194, 86, 140, 14), EST_ORDENADA},
                 {1119, T::boton, "+", Rm(338, 86, 22, 14)},
                 {-9, T::texto, "Lista de aliados con mochila", Rm(194, 104, 140, 10)},
                 {1113, T::lista, "", Rm(194, 116, 140, 78)},
                 {1117, T::boton, "-", Rm(338, 116, 22, 14)},
                 {1118, T::boton, "?", Rm(338, 134, 22, 14)},
                 {IDOK, T::boton, "OK", Rm(258, 206, 50, 14), EST_POR_DEFECTO},
                 {IDCANCEL, T::boton, "Cancel", Rm(314, 206, 50, 14)}}));
  // The first text is split after \xF1 since the letters "ad" that follow are hex digits and would
  // otherwise become part of the escape.
  RegistraPlantillaDialogo(
      "IDD_SONIDOSAMBIENTE",
      PlantillaMision("Sonidos Ambientales", 136, 255,
                {{-1, T::texto,
                  "Seleccionar un sonido ambiental en este combo box y pulsar '+' para a\xF1" "adirlo a la lista. Pulsando en '?' "
                  "se escuchar\xE1 el sonido.",
                  Rm(7, 4, 122, 36)},
                 {1136, T::boton, "+", Rm(7, 42, 22, 14)},
                 {1138, T::boton, "?", Rm(33, 42, 22, 14)},
                 {1139, T::combo, "", Rm(7, 60, 122, 14)},
                 {-2, T::texto,
                  "Para editar las propiedades de cada sonido, seleccionar en la lista de abajo y pulsar '?' o hacer doble "
                  "click en el sonido.",
                  Rm(7, 80, 122, 36)},
                 {1140, T::boton, "?", Rm(7, 118, 22, 14)},
                 {1137, T::boton, "-", Rm(33, 118, 22, 14)},
                 {1135, T::lista, "", Rm(7, 136, 122, 96)},
                 {IDOK, T::boton, "OK", Rm(7, 236, 50, 14), EST_POR_DEFECTO},
                 {IDCANCEL, T::boton, "Cancel", Rm(79, 236, 50, 14)}}));
}
