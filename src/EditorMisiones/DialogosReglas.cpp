// The rules list, the rule dialog, the parameter dialogs of the rule classes and their templates.
#include "EditorMisiones/DialogosReglas.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EditorMisiones/DialogosEscenarios.h"
#include "EditorMisiones/EditorAbre_local.h"
#include "EditorMisiones/MissionEditor.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Registros.h"

namespace {

// Accented letters are written as Windows-1252 byte escapes, so the text does not depend on the
// encoding of the source file.
constexpr const char* kAtencionReglas = "Atenci\xF3n";
// Shown by RuleDialog::Add in place of adding a flag condition or operation while there is no flag
// to choose.
constexpr const char* kSinFlags =
    "No hay a\xFAn flags de intendencia. Def\xEDnalos en el apartado 'flags' dentro de la ventana principal de Intendencia";
// kTamResumen counts a terminator, so a summary keeps at most 199 characters; kTamLinea has
// already had its one taken off.
constexpr size_t kTamResumen = 200, kTamLinea = CEditorDlg::TAM_TEXTO - 1;

using Fabrica = CEditorDlg* (*)(EditorNodeHandle*, EditorDocument*);

// One row ties a class name to its summary key and its dialog. The common factory signature lets
// OpenEntry open any of them without knowing the dialog's type; the lambdas capture nothing, so
// they convert to plain function pointers. A class without a row still works as an entry, but its
// line is the bare name and "?" opens nothing.
struct TClase {
  const char* szClase;
  const char* szResumen;  // the parameter that sums the entry up
  Fabrica fnDialogo;
};

// The classes with a parameter dialog.
const TClase kClases[] = {
    {"CondBichoEnSector", "BICHO",
     [](EditorNodeHandle* h, EditorDocument* d) -> CEditorDlg* { return new RuleUnitDialog("IDD_CONDBICHOENSECTOR", 1005, h, d); }},
    {"CondBichoMuerto", "BICHO",
     [](EditorNodeHandle* h, EditorDocument* d) -> CEditorDlg* { return new RuleUnitDialog("IDD_CONDBICHOMUERTO", 1005, h, d); }},
    {"CondFlagIntendencia", "NOMBREFLAG",
     [](EditorNodeHandle* h, EditorDocument* d) -> CEditorDlg* {
       // The condition and the operation share one dialog class; only the template and the key
       // that holds the check box's value differ.
       return new RuleFlagDialog("IDD_CONDFLAGINTENDENCIA", "VALORQUEMEACTIVA", h, d);
     }},
    {"OperCambiaFlagsSectores", "SECTORES",
     [](EditorNodeHandle* h, EditorDocument* d) -> CEditorDlg* { return new SectorFlagsDialog(h, d); }},
    {"OperCambiaFlagIntendencia", "NOMBREFLAG",
     [](EditorNodeHandle* h, EditorDocument* d) -> CEditorDlg* {
       return new RuleFlagDialog("IDD_OPERCAMBIAFLAGINTENDENCIA", "SETALVALOR", h, d);
     }},
    {"OperMataBicho", "BICHO",
     [](EditorNodeHandle* h, EditorDocument* d) -> CEditorDlg* { return new RuleUnitDialog("IDD_OPERMATABICHO", 1030, h, d); }},
    {"OperLanzaEvento", "EVENTO", [](EditorNodeHandle* h, EditorDocument* d) -> CEditorDlg* { return new RuleEventDialog(h, d); }},
};

// The result points into the static table, so it stays valid after the name it was looked up by is
// gone. A null or unknown name gives null.
const TClase* BuscaClase(const char* szClase) {
  for (const TClase& c : kClases)
    if (szClase && std::strcmp(c.szClase, szClase) == 0) return &c;
  return nullptr;
}

// A null node or a node without text gives an empty string, so callers can compare the result
// without testing for null first.
std::string Texto(const EditorNode* p) {
  char sz[CEditorDlg::TAM_TEXTO] = {};
  const char* t = p ? p->GetText(sz, sizeof(sz)) : nullptr;
  return t ? t : "";
}

// A sector reference as the summary shows it: its name, else the identifier of the sector at its
// point; "?" when that sector cannot be found.
std::string NombreSector(const EditorNode* pRef) {
  char sz[CEditorDlg::TAM_TEXTO];
  // A reference with a name needs no world lookup, so this works even when no world is loaded.
  if (const char* t = pRef ? pRef->GetKeyText("NOMBRE", sz, sizeof(sz)) : nullptr) return t;
  const char* szEsc = pRef ? pRef->GetKeyText("ESC", sz, sizeof(sz)) : nullptr;
  // Without a name, the scenario's sector map and the XYZ point are both needed; if either is
  // missing the sector cannot be located.
  const CMapaSectores* pMapa = szEsc && g_pMundo ? g_pMundo->GetMapaSectoresPorNombre(szEsc) : nullptr;
  const EditorNode* pXyz = pRef ? pRef->GetByKey("XYZ") : nullptr;
  if (!pMapa || !pXyz) return "?";
  float v[3] = {0, 0, 0};
  pXyz->GetVector3(v);
  // Only the first two coordinates choose the sector; the third is read with the vector but not
  // used.
  const int32_t id = SectorIdentifier(pMapa, pMapa->GetSector2D(v[0], v[1]));
  return id < 0 ? "?" : std::to_string(id);
}

// The place of an entry: its list ("CONDICIONES" or "OPERACIONES") and index there.
struct TSitio {
  // With pLista null, as in a default TSitio, Entrada gives null, so a failed search can be passed
  // on without a separate flag.
  EditorNode* pLista = nullptr;
  int32_t iIndice = -1;
  EditorNode* Entrada() const { return pLista ? pLista->GetChild(iIndice) : nullptr; }
};

// Line i of a list box: the i-th entry of its kind, walking the conditions, then the operations.
TSitio Sitio(EditorNodeHandle* h, bool bOperacion, int32_t iLinea) {
  if (!h || iLinea < 0) return {};
  int32_t n = 0;
  // The key an entry is stored under does not decide its kind; its class does, so both lists are
  // searched for either kind.
  for (const char* szClave : {"CONDICIONES", "OPERACIONES"}) {
    EditorNode* pLista = h->GetByKey(szClave);
    for (int32_t i = 0; pLista && i < pLista->GetCount(); ++i) {
      // Child 0 of an entry is its class name and child 1 its block of parameters. An entry
      // without a readable class yields an empty name and is still classified and counted, as in
      // the list boxes.
      const std::string clase = Texto(pLista->GetChild(i) ? pLista->GetChild(i)->GetChild(0) : nullptr);
      if (IsOperationClass(clase.c_str()) != bOperacion) continue;
      // The counter moves only for entries of the wanted kind, while i is the position among all
      // entries of the list, which is what an edit of the list needs.
      if (n++ == iLinea) return {pLista, i};
    }
  }
  return {};
}

}  // namespace

// Any name not registered as an operation counts as a condition, so an entry of an unknown class
// still gets a line, in the conditions' box. A null name gives false.
bool IsOperationClass(const char* szClase) {
  for (const auto& f : g_RegistroOperaciones.GetFilas())
    if (szClase && std::strcmp(f.szNombre, szClase) == 0) return true;
  return false;
}

std::string RuleEntryLine(const EditorNode* pEntrada) {
  std::string linea = Texto(pEntrada ? pEntrada->GetChild(0) : nullptr);
  const TClase* c = BuscaClase(linea.c_str());
  const EditorNode* pParametros = pEntrada ? pEntrada->GetChild(1) : nullptr;
  // The summary needs a known class, a parameter block and the key present in it; when one is
  // missing the line is just the class name.
  const EditorNode* pValor = c && pParametros ? pParametros->GetByKey(c->szResumen) : nullptr;
  if (pValor) {
    std::string resumen;
    // SECTORES is a list of references rather than a text, so its names are joined with blanks:
    // two sectors give "OperCambiaFlagsSectores (A B)".
    if (std::strcmp(c->szResumen, "SECTORES") == 0) {
      for (int32_t i = 0; i < pValor->GetCount(); ++i) {
        if (i) resumen += ' ';
        resumen += NombreSector(pValor->GetChild(i));
      }
    } else {
      resumen = Texto(pValor);
    }
    // The summary is cut before the brackets go on, so a long one still gets its closing bracket:
    // CondBichoMuerto with a full summary makes 15 + 2 + 199 + 1 = 217 characters.
    if (resumen.size() > kTamResumen - 1) resumen.resize(kTamResumen - 1);
    linea += " (" + resumen + ")";
  }
  if (linea.size() > kTamLinea) linea.resize(kTamLinea);
  return linea;
}

// --- The rules list -----------------------------------------------------------------------------

RulesListDialog::RulesListDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_LISTAREGLAS", pHandle, pDocumento) {}

// Line i must stand for child i, because OpenRule uses the line as the child's index; that is why
// even a null child gets a line. This also runs from OnChildClosed, so a rule renamed in its
// dialog shows its new name.
void RulesListDialog::LoadFromNode() {
  ListReset(ID_LISTA);
  char sz[TAM_TEXTO];
  for (int32_t i = 0; m_pHandle && i < m_pHandle->GetCount(); ++i) {
    const EditorNode* b = m_pHandle->GetChild(i);
    const char* t = b ? b->GetKeyText("NOMBRE", sz, sizeof(sz)) : nullptr;
    ListAdd(ID_LISTA, t ? t : SIN_NOMBRE);  // a line for every rule, named or not
  }
  ListSetCurSel(ID_LISTA, 0);
}

void RulesListDialog::OpenRule(int32_t iIndice) {
  // Covers the empty list, where there is no selected line, as well as an index past the last
  // rule.
  if (!m_pHandle || iIndice < 0 || iIndice >= m_pHandle->GetCount()) return;
  editor_abre::AbreBloque<RuleDialog>(*this, m_pHandle->GetChild(iIndice));
}

int32_t RulesListDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t) {
  const TListaHijos lista{ID_LISTA, ID_MENOS, ID_EDITA, TrasQuitar::MismaLinea};
  // Removing, editing and the list's own notifications go through the shared handler first; only
  // what it declines reaches the switch, which adds rules.
  if (ListOfChildrenCommand(iCodigo, iId, lista, [this](int32_t i) { OpenRule(i); })) return 1;
  switch (iId) {
    case ID_MAS: {
      if (!m_pHandle) break;
      EditorBlockHandle nueva;
      nueva.Attach(nullptr, nullptr);
      nueva.SetText("NOMBRE", SIN_NOMBRE);
      nueva.Commit();
      // The count before appending is the index of the new rule: with three rules, n is 3 and the
      // copy becomes child 3. Reading it after AppendCopy would be one too high.
      const int32_t n = m_pHandle->GetCount();
      m_pHandle->AppendCopy(nueva);
      m_pHandle->Commit();
      // No line is added to the box here; the reload in OnChildClosed brings it in along with
      // whatever name was given.
      OpenRule(n);
      break;
    }
    default: return 0;
  }
  return 1;
}

// --- One rule -----------------------------------------------------------------------------------

RuleDialog::RuleDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_REGLA", pHandle, pDocumento) {}

// The fixed texts are the very values stored in the node, and loading matches them by text, so
// changing one here would stop existing rules from matching it.
void RuleDialog::InitControls() {
  ComboReset(ID_CUANDO);
  ComboAdd(ID_CUANDO, "CADAVEZQUESECUMPLA");
  ComboAdd(ID_CUANDO, "SOLOLAPRIMERAVEZ");
  ComboSetCurSel(ID_CUANDO, 0);
  ComboReset(ID_COMPROBAR);
  ComboAdd(ID_COMPROBAR, "SIEMPRE");
  ComboAdd(ID_COMPROBAR, "SOLOHASTAPRIMERTRUE");
  ComboSetCurSel(ID_COMPROBAR, 0);
  ComboReset(ID_CLASES_COND);
  // The class combos offer whatever the registries hold, so a newly registered class shows up here
  // without any change to this dialog. Both are sorted, so an item's index says nothing about its
  // registry row; Add reads the text instead.
  for (const auto& f : g_RegistroCondiciones.GetFilas()) ComboAdd(ID_CLASES_COND, f.szNombre);
  ComboSetCurSel(ID_CLASES_COND, 0);
  ComboReset(ID_CLASES_OPER);
  for (const auto& f : g_RegistroOperaciones.GetFilas()) ComboAdd(ID_CLASES_OPER, f.szNombre);
  ComboSetCurSel(ID_CLASES_OPER, 0);
}

void RuleDialog::LoadFromNode() {
  NodeToText(ID_NOMBRE, "NOMBRE");
  NodeToCombo(ID_CUANDO, "CUANDOEJECUTAR");
  // A value other than AND or OR leaves both buttons clear, and SaveToNode then leaves the stored
  // value alone rather than picking one.
  const char* t = KeyText("TIPOANDOR");
  Check(ID_AND, t && std::strcmp(t, "AND") == 0 ? 1 : 0);
  Check(ID_OR, t && std::strcmp(t, "OR") == 0 ? 1 : 0);
  RebuildLists();
}

void RuleDialog::SaveToNode() {
  if (!m_pHandle) return;
  TextToNode(ID_NOMBRE, "NOMBRE", true);
  ComboToNode(ID_CUANDO, "CUANDOEJECUTAR");
  if (IsChecked(ID_AND)) m_pHandle->ReplaceText("TIPOANDOR", "AND");
  else if (IsChecked(ID_OR)) m_pHandle->ReplaceText("TIPOANDOR", "OR");
  // The two condition controls are otherwise stored only when the selection changes or an entry is
  // added or opened, so the last edit would be lost without this call.
  StoreConditionControls(m_iCondicion);
}

// The node is looked up afresh on each call instead of being kept, since adding and deleting
// entries shifts positions.
EditorNode* RuleDialog::Entry(bool bOperacion, int32_t i) { return Sitio(m_pHandle, bOperacion, i).Entrada(); }

void RuleDialog::RebuildLists() {
  ListReset(ID_CONDICIONES);
  ListReset(ID_OPERACIONES);
  for (const char* szClave : {"CONDICIONES", "OPERACIONES"}) {
    const EditorNode* pLista = m_pHandle ? m_pHandle->GetByKey(szClave) : nullptr;
    for (int32_t i = 0; pLista && i < pLista->GetCount(); ++i) {
      const EditorNode* e = pLista->GetChild(i);
      const std::string clase = Texto(e ? e->GetChild(0) : nullptr);
      // The box is chosen by the entry's class, not by the list it was found in, matching the
      // count made in Sitio.
      ListAdd(IsOperationClass(clase.c_str()) ? ID_OPERACIONES : ID_CONDICIONES, RuleEntryLine(e).c_str());
    }
  }
  // The controls still hold values of an earlier condition. Forgetting the index keeps
  // StoreConditionControls from writing them into whichever entry now has that line.
  m_iCondicion = -1;
}

void RuleDialog::StoreConditionControls(int32_t i) {
  // Both tests matter: -1 means no condition is shown, and any other index but the shown one would
  // receive values that belong to a different condition.
  if (i < 0 || i != m_iCondicion) return;
  EditorNode* e = Entry(false, i);
  EditorNode* pParametros = e ? e->GetChild(1) : nullptr;
  if (!pParametros || pParametros->GetType() != EditorNode::TIPO_BLOQUE) return;
  // With nothing selected in the combo an empty text is stored; ShowCondition ignores an empty
  // text when reading it back.
  char szComprobar[TAM_TEXTO] = {};
  const int32_t k = ComboGetCurSel(ID_COMPROBAR);
  if (k >= 0) ComboGetText(ID_COMPROBAR, k, szComprobar, sizeof(szComprobar));
  const bool bNegada = IsChecked(ID_NEGADA);
  editor_abre::EditaBloque(m_pDocument, pParametros, [&](EditorBlockHandle& h) {
    h.ReplaceText("NEGADA", bNegada ? "1" : "0");
    h.ReplaceText("CUANDOCOMPROBAR", szComprobar);
  });
}

void RuleDialog::ShowCondition(int32_t i) {
  // The index is set before the entry is looked up. Without a selection it becomes -1, no entry is
  // found and later stores do nothing.
  m_iCondicion = i;
  const EditorNode* e = Entry(false, i);
  const EditorNode* pParametros = e ? e->GetChild(1) : nullptr;
  if (!pParametros) return;
  const EditorNode* pNegada = pParametros->GetByKey("NEGADA");
  // A condition without the NEGADA key counts as not negated.
  Check(ID_NEGADA, pNegada && pNegada->GetInt() != 0 ? 1 : 0);
  char sz[TAM_TEXTO];
  if (const char* t = pParametros->GetKeyText("CUANDOCOMPROBAR", sz, sizeof(sz)); t && t[0]) {
    // The selection goes by text because the combo is sorted; a text that is not among its items
    // leaves the selection as it is.
    const int32_t k = ComboFind(ID_COMPROBAR, -1, t);
    if (k >= 0) ComboSetCurSel(ID_COMPROBAR, k);
  }
}

// Adds an entry of the class chosen in the combo, selects its line and opens its parameter dialog.
// The document is changed before that dialog opens, so the entry exists whatever happens there.
void RuleDialog::Add(bool bOperacion) {
  const int32_t iCombo = bOperacion ? ID_CLASES_OPER : ID_CLASES_COND, iLista = bOperacion ? ID_OPERACIONES : ID_CONDICIONES;
  const int32_t k = ComboGetCurSel(iCombo);
  if (k < 0 || !m_pHandle) return;
  char szClase[TAM_TEXTO] = {};
  ComboGetText(iCombo, k, szClase, sizeof(szClase));
  const char* szDeFlags = bOperacion ? "OperCambiaFlagIntendencia" : "CondFlagIntendencia";
  // The flag dialogs only let the user pick an existing flag, so without any the entry could not
  // be filled in. Having no mission editor counts as having no flags.
  if (std::strcmp(szClase, szDeFlags) == 0 && (!g_pMissionEditor || g_pMissionEditor->FlagNames().GetCount() == 0)) {
    ShowMessage(kSinFlags, kAtencionReglas, MB_OK);
    return;
  }
  // The comparison is against the texts of the lines on show, not against the class names in the
  // nodes.
  if (ListContains(szClase, iLista)) return;
  const char* szClave = bOperacion ? "OPERACIONES" : "CONDICIONES";
  EditorNode* pLista = editor_abre::Asegura(m_pHandle, szClave, true);
  // Builds the layout the rest of this code reads: class name as child 0, parameter block as child
  // 1. The block must be there even when empty, because StoreConditionControls and OpenEntry work
  // on it.
  EditorListNode entrada;
  entrada.Append(std::make_unique<EditorValueNode>(szClase));
  entrada.Append(std::make_unique<EditorBlockNode>());
  // If the edit does not go through, the boxes are left as they were, still in step with the node.
  if (!editor_abre::EditaLista(m_pDocument, pLista, [&](EditorListHandle& h) { h.AppendNode(&entrada); })) return;
  RebuildLists();
  // Counted after the rebuild, so it includes the new line: three lines make iNueva 2.
  const int32_t iNueva = ListGetCount(iLista) - 1;
  ListSetCurSel(iLista, iNueva);
  if (!bOperacion) {
    // The new condition is the one the two controls show, with their first values.
    m_iCondicion = iNueva;
    Check(ID_NEGADA, 0);
    ComboSetCurSel(ID_COMPROBAR, 0);
    // Writes NEGADA as "0" and the first combo text into the empty block, so the condition has
    // both keys even if its own dialog is never used. It works only because m_iCondicion was set
    // just above; RebuildLists had reset it to -1.
    StoreConditionControls(iNueva);
  }
  OpenEntry(bOperacion);
}

void RuleDialog::OpenEntry(bool bOperacion) {
  const int32_t i = ListGetCurSel(bOperacion ? ID_OPERACIONES : ID_CONDICIONES);
  if (i < 0) return;
  // Pending control values go in before the child opens, because its OK runs RebuildLists, which
  // forgets the shown condition without storing it.
  if (!bOperacion) StoreConditionControls(m_iCondicion);
  EditorNode* e = Entry(bOperacion, i);
  // The temporary string ends with this statement, but c points into kClases and stays valid.
  const TClase* c = BuscaClase(Texto(e ? e->GetChild(0) : nullptr).c_str());
  if (!c) return;
  // e cannot be null here: a null entry gives an empty class name, which matches no row, and the
  // function has returned already.
  editor_abre::Abre<EditorBlockHandle>(*this, e->GetChild(1), c->fnDialogo);
}

void RuleDialog::Delete(bool bOperacion) {
  const int32_t iLista = bOperacion ? ID_OPERACIONES : ID_CONDICIONES;
  const int32_t i = ListGetCurSel(iLista);
  if (i < 0) return;
  // Two positions are in play: i is the line in the box and s.iIndice the place in the node's
  // list. They differ when a list mixes both kinds or when entries of this kind also lie in the
  // other list.
  const TSitio s = Sitio(m_pHandle, bOperacion, i);
  if (!editor_abre::EditaLista(m_pDocument, s.pLista, [&](EditorListHandle& h) { h.DeleteAt(s.iIndice); })) return;
  // The line goes only after the node has been edited, so box and node stay in step if the edit
  // fails.
  ListDelete(iLista, i);
  // The controls showed a condition that moved or went: they show none now.
  if (!bOperacion) m_iCondicion = -1;
}

// Returns 1 for the ids it knows, even when the notification needs no action, and 0 for the rest.
int32_t RuleDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t) {
  switch (iId) {
    case ID_MAS_COND: Add(false); break;
    case ID_MAS_OPER: Add(true); break;
    case ID_MENOS_COND: Delete(false); break;
    case ID_MENOS_OPER: Delete(true); break;
    case ID_EDITA_COND: OpenEntry(false); break;
    case ID_EDITA_OPER: OpenEntry(true); break;
    case ID_CONDICIONES:
      if (iCodigo == LBN_SELCHANGE) {
        // Store must come before show: ShowCondition replaces both the index and the control
        // values, and the edits to the previous condition would be gone.
        StoreConditionControls(m_iCondicion);
        ShowCondition(ListGetCurSel(ID_CONDICIONES));
      } else if (iCodigo == LBN_DBLCLK) {
        OpenEntry(false);
      }
      break;
    case ID_OPERACIONES:
      if (iCodigo == LBN_DBLCLK) OpenEntry(true);
      break;
    default: return 0;
  }
  return 1;
}

// --- The parameter dialogs ----------------------------------------------------------------------

RuleUnitDialog::RuleUnitDialog(const char* szPlantilla, int32_t iToken, EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg(szPlantilla, pHandle, pDocumento), m_iToken(iToken), m_bSector(std::strcmp(szPlantilla, "IDD_CONDBICHOENSECTOR") == 0) {}

// The units come from the mission document, not from the running world, so the list needs a
// mission editor with a root node; otherwise it stays empty.
void RuleUnitDialog::InitControls() {
  EditorNode* pRaiz = g_pMissionEditor ? g_pMissionEditor->GetRoot() : nullptr;
  EditorNode* pMundo = pRaiz ? pRaiz->GetByKey("MUNDO") : nullptr;
  if (EditorNode* pBichos = pMundo ? pMundo->GetByKey("BICHOS") : nullptr) FillElementList(ID_BICHOS, pBichos, false);
  ListSetCurSel(ID_BICHOS, 0);
}

void RuleUnitDialog::LoadFromNode() {
  NodeToText(m_iToken, "BICHO");
  if (m_iToken != 1005 || !HasText(m_iToken)) return;  // the kill operation selects nothing
  // A stored unit that is not in the list leaves the selection unchanged, while its name stays in
  // the token edit.
  const int32_t i = ListFindExact(ID_BICHOS, -1, m_szTextBuffer);
  if (i >= 0) ListSetCurSel(ID_BICHOS, i);
}

// Only a double-click chooses a unit; moving the selection alone changes neither the token nor the
// node. The token reaches the node later, in SaveToNode.
int32_t RuleUnitDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t) {
  if (iId == ID_BICHOS && iCodigo == LBN_DBLCLK) {
    const int32_t i = ListGetCurSel(ID_BICHOS);
    if (i < 0) return 1;
    char sz[TAM_TEXTO] = {};
    ListGetText(ID_BICHOS, i, sz, sizeof(sz));
    // The line may start with blanks; they are skipped so that the token matches the unit's name
    // in the world.
    const char* szToken = SkipBlanks(sz);
    SetText(m_iToken, szToken);
    // The list comes from the document, so the world may lack this unit or have it in no sector.
    // The token is kept anyway; only the jump of the editor to its position is left out.
    const IBicho* b = g_pMundo ? g_pMundo->GetBicho(szToken) : nullptr;
    if (b && b->m_Pos.pSector && g_pMissionEditor)
      if (const char* szEsc = g_pMundo->GetNombreEscenario(b->m_Pos.pSector->GetIndiceEscenario()))
        g_pMissionEditor->GoToPosition(szEsc, b->m_Pos.vPos);
    return 1;
  }
  // Only the unit-in-sector template has this button; m_bSector keeps the other two classes from
  // gaining a SECTOR block.
  if (iId == ID_SECTOR && m_bSector) {
    editor_abre::AbreBloque<SectorDialog>(*this, editor_abre::Asegura(m_pHandle, "SECTOR", false));
    return 1;
  }
  return 0;
}

// The key is kept as a pointer, not copied, so it must outlive the dialog; the string literals in
// kClases do.
RuleFlagDialog::RuleFlagDialog(const char* szPlantilla, const char* szClaveValor, EditorNodeHandle* pHandle,
                               EditorDocument* pDocumento)
    : CEditorDlg(szPlantilla, pHandle, pDocumento), m_szClaveValor(szClaveValor) {}

// The combo needs its items before LoadFromNode runs, since loading picks the stored flag from
// among them.
void RuleFlagDialog::InitControls() {
  Check(ID_VALOR, 1);
  ComboReset(ID_FLAG);
  if (g_pMissionEditor) g_pMissionEditor->FillFlagCombo(this, ID_FLAG);
}

void RuleFlagDialog::LoadFromNode() {
  NodeToCombo(ID_FLAG, "NOMBREFLAG");
  NodeToCheck(ID_VALOR, m_szClaveValor);
}

void RuleFlagDialog::SaveToNode() {
  ComboToNode(ID_FLAG, "NOMBREFLAG");
  CheckToNode(ID_VALOR, m_szClaveValor);
}

RuleEventDialog::RuleEventDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_OPERLANZAEVENTO", pHandle, pDocumento) {}

void RuleEventDialog::SaveToNode() {
  char sz[TAM_TEXTO] = {};
  GetText(ID_EVENTO, sz, sizeof(sz));
  // An event is four letters, so longer text is cut: "ABCDEF" is stored as "ABCD". Shorter text is
  // unaffected, as the buffer starts zeroed and already ends earlier.
  sz[4] = '\0';
  StoreText("EVENTO", sz);
}

// --- Sector references --------------------------------------------------------------------------

void AddSectorReference(CEditorDlg& d, EditorNodeHandle* h, const char* szClave, int32_t iLista) {
  EditorNode* pLista = editor_abre::Asegura(h, szClave, true);
  EditorBlockNode vacio;
  // Set inside the edit, once the empty block is in: with two references before, the count is 3
  // and n is 2, the index opened and shown below.
  int32_t n = -1;
  if (!editor_abre::EditaLista(d.GetDocument(), pLista, [&](EditorListHandle& l) {
        l.AppendNode(&vacio);
        n = l.GetCount() - 1;
      }))
    return;
  editor_abre::AbreBloque<SectorDialog>(d, pLista->GetChild(n));
  char sz[32];
  // Numbers start at 0, the same text SectorFlagsDialog::LoadFromNode builds for that position.
  std::snprintf(sz, sizeof(sz), "Sector %d", n);
  d.ListAdd(iLista, sz);
}

void DeleteSectorReference(CEditorDlg& d, EditorNodeHandle* h, const char* szClave, int32_t iLista) {
  const int32_t i = d.ListGetCurSel(iLista);
  EditorNode* pLista = h ? h->GetByKey(szClave) : nullptr;
  if (i < 0 || !pLista) return;
  // The position of the line picks the reference, not the number in its text. The line is removed
  // only if the node edit succeeded.
  if (editor_abre::EditaLista(d.GetDocument(), pLista, [&](EditorListHandle& l) { l.DeleteAt(i); })) d.ListDelete(iLista, i);
}

void EditSectorReference(CEditorDlg& d, EditorNodeHandle* h, const char* szClave, int32_t iLista) {
  const int32_t i = d.ListGetCurSel(iLista);
  EditorNode* pLista = h ? h->GetByKey(szClave) : nullptr;
  // With nothing selected or no list under the key, this does nothing.
  if (i >= 0 && pLista) editor_abre::AbreBloque<SectorDialog>(d, pLista->GetChild(i));
}

SectorFlagsDialog::SectorFlagsDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_OPERCAMBIAFLAGSSECTOR", pHandle, pDocumento) {}

void SectorFlagsDialog::InitControls() {
  // Both combos offer the same five flags. Their texts are what the two flag lists store, so they
  // must stay spelled as the stored data has them.
  for (int32_t iCombo : {ID_COMBO_ACTIVAR, ID_COMBO_BORRAR}) {
    ComboReset(iCombo);
    for (const char* sz : {"TRANSITABLE", "OCLUSOR", "NOVISTAS", "SOLOAGACHADO", "OCLUSOREXPLOS"}) ComboAdd(iCombo, sz);
    ComboSetCurSel(iCombo, 0);
  }
}

void SectorFlagsDialog::LoadFromNode() {
  ListReset(ID_SECTORES);
  const EditorNode* pSectores = m_pHandle ? m_pHandle->GetByKey("SECTORES") : nullptr;
  // Sectors are listed by position only; their names appear in the summary made by RuleEntryLine.
  // Each child gets a line, which keeps line and child indices equal.
  for (int32_t i = 0; pSectores && i < pSectores->GetCount(); ++i) {
    char sz[32];
    std::snprintf(sz, sizeof(sz), "Sector %d", i);
    ListAdd(ID_SECTORES, sz);
  }
  ListSetCurSel(ID_SECTORES, 0);
  // The boxes are emptied first so that loading again does not pile up duplicates.
  ListReset(ID_ACTIVAR);
  ListReset(ID_BORRAR);
  NodeToList(ID_ACTIVAR, "FLAGSPARAACTIVAR");
  NodeToList(ID_BORRAR, "FLAGSPARABORRAR");
}

void SectorFlagsDialog::SaveToNode() {
  if (!m_pHandle) return;
  // Both flag lists are rebuilt whole from their boxes, so an emptied box stores an empty list.
  // SECTORES is not written here because its buttons edit the node directly.
  for (const auto& [iLista, szClave] : {std::pair{int32_t(ID_ACTIVAR), "FLAGSPARAACTIVAR"}, std::pair{int32_t(ID_BORRAR), "FLAGSPARABORRAR"}}) {
    EditorListNode lista;
    char sz[TAM_TEXTO];
    for (int32_t i = 0; i < ListGetCount(iLista); ++i) {
      ListGetText(iLista, i, sz, sizeof(sz));
      lista.Append(std::make_unique<EditorValueNode>(sz));
    }
    m_pHandle->ReplaceNode(szClave, &lista);
  }
}

int32_t SectorFlagsDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t) {
  // The flag buttons touch only the boxes; the node sees the result in SaveToNode. A flag already
  // in the box is not added twice, but the same flag may be in both boxes.
  const auto anade = [this](int32_t iCombo, int32_t iLista) {
    const int32_t k = ComboGetCurSel(iCombo);
    if (k < 0) return;
    char sz[TAM_TEXTO] = {};
    ComboGetText(iCombo, k, sz, sizeof(sz));
    if (!ListContains(sz, iLista)) ListAdd(iLista, sz);
  };
  const auto quita = [this](int32_t iLista) {
    const int32_t i = ListGetCurSel(iLista);
    if (i >= 0) ListDelete(iLista, i);
  };
  switch (iId) {
    case ID_MAS_SECTOR: AddSectorReference(*this, m_pHandle, "SECTORES", ID_SECTORES); break;
    case ID_MENOS_SECTOR: DeleteSectorReference(*this, m_pHandle, "SECTORES", ID_SECTORES); break;
    case ID_SECTORES:
      // A plain selection change ends here as handled; a double-click falls through and acts as
      // the "?" button.
      if (iCodigo != LBN_DBLCLK) break;
      [[fallthrough]];
    case ID_EDITA_SECTOR: EditSectorReference(*this, m_pHandle, "SECTORES", ID_SECTORES); break;
    case ID_MAS_ACTIVAR: anade(ID_COMBO_ACTIVAR, ID_ACTIVAR); break;
    case ID_MAS_BORRAR: anade(ID_COMBO_BORRAR, ID_BORRAR); break;
    case ID_MENOS_ACTIVAR: quita(ID_ACTIVAR); break;
    case ID_MENOS_BORRAR: quita(ID_BORRAR); break;
    default: return 0;
  }
  return 1;
}

// --- Templates ----------------------------------------------------------------------------------

namespace {

using T = TControlPlantilla::Tipo;
using editor_abre::Ru;

// The ids must match RuleUnitDialog: 1159 is its list, 1149 its sector button, and iToken the edit
// it is constructed with. That edit is read-only, so the token changes only by double-clicking a
// unit.
void RegistraUnidad(const char* szNombre, const char* szTitulo, int32_t iToken, const char* szAyuda, bool bSector) {
  std::vector<TControlPlantilla> c = {{-1, T::texto, szAyuda, Ru(7, 4, 150, 20)},
                                      {1159, T::lista, "", Ru(7, 26, 150, 110)},
                                      {-2, T::texto, "Token", Ru(7, 142, 40, 10)},
                                      {iToken, T::edicion, "", Ru(50, 140, 107, 12), EST_SOLO_LECTURA | EST_MAYUSCULAS}};
  // The sector row fits between the token edit, which ends at 140 + 12 = 152, and the line at 178,
  // so the rest of the layout is the same with or without it.
  if (bSector) {
    c.push_back({-3, T::texto, "Pulse '?' para editar el sector", Ru(7, 160, 120, 10)});
    c.push_back({1149, T::boton, "?", Ru(135, 158, 22, 14)});
  }
  c.push_back({-4, T::texto, "", Ru(7, 178, 150, 2), EST_LINEA});
  c.push_back({IDOK, T::boton, "OK", Ru(7, 184, 50, 14), EST_POR_DEFECTO});
  c.push_back({IDCANCEL, T::boton, "Cancel", Ru(107, 184, 50, 14)});
  editor_abre::Registra(szNombre, szTitulo, 164, 204, std::move(c));
}

// 1030 and 1055 are RuleFlagDialog's ID_FLAG and ID_VALOR. The combo's height of 60 covers its
// dropped list, as usual on Windows, which is why it reaches over the check box at 36.
void RegistraFlag(const char* szNombre, const char* szTitulo, const char* szEtiqueta, const char* szCheck) {
  editor_abre::Registra(szNombre, szTitulo, 164, 100,
                        {{-1, T::texto, szEtiqueta, Ru(7, 4, 150, 10)},
                         {1030, T::combo, "", Ru(7, 16, 150, 60)},
                         {1055, T::check, szCheck, Ru(7, 36, 150, 24), EST_MULTILINEA},
                         {-2, T::texto, "", Ru(7, 66, 150, 2), EST_LINEA},
                         {IDOK, T::boton, "OK", Ru(7, 76, 50, 14), EST_POR_DEFECTO},
                         {IDCANCEL, T::boton, "Cancel", Ru(107, 76, 50, 14)}});
}

}  // namespace

void RegistraPlantillasReglas() {
  // The button and list ids are those of RulesListDialog's enum; changing one here without the
  // other leaves the control without effect.
  editor_abre::Registra(
      "IDD_LISTAREGLAS", "Reglas de la intendencia", 170, 200,
      {{-1, T::texto,
        "Para editar una regla, seleccionar una y pulsar el bot\xF3n '?', o hacer doble-click en la lista directamente. "
        "Para crear una regla nueva pulsar el Bot\xF3n '+'. Para borrar seleccionar la deseada usar el bot\xF3n '-'.",
        Ru(7, 4, 156, 40)},
       {5, T::boton, "+", Ru(7, 46, 22, 14)},
       {3, T::boton, "-", Ru(33, 46, 22, 14)},
       {4, T::boton, "?", Ru(59, 46, 22, 14)},
       {1083, T::lista, "", Ru(7, 64, 156, 110)},
       {IDOK, T::boton, "OK", Ru(7, 180, 50, 14), EST_POR_DEFECTO},
       {IDCANCEL, T::boton, "Cancel", Ru(113, 180, 50, 14)}});
  // Literals such as "a\xF1" "adir" are split because a hex escape takes every hex digit after it:
  // joined, the a and d would become part of the number. The two entry lists, 1084 and 1151, must
  // stay unsorted, because Sitio finds entries by line order. The class combos may be sorted, as
  // they are read by text, and in 1097 SIEMPRE comes first either way.
  editor_abre::Registra(
      "IDD_REGLA", "Regla de Intendencia", 340, 280,
      {{-1, T::grupo, "Regla", Ru(4, 4, 332, 64)},
       {-2, T::texto, "Descripci\xF3n de la regla", Ru(10, 14, 150, 10)},
       {1086, T::edicion, "", Ru(10, 26, 150, 12), EST_MAYUSCULAS},
       {-3, T::texto, "Cu\xE1ndo ejecutar", Ru(170, 14, 150, 10)},
       {1148, T::combo, "", Ru(170, 26, 150, 60)},
       {-4, T::texto, "Seleccionar la forma en que ser\xE1n tratadas las condiciones", Ru(10, 44, 200, 10)},
       {1087, T::radio, "And", Ru(10, 54, 40, 10)},
       {1088, T::radio, "Or", Ru(56, 54, 40, 10)},
       {-5, T::grupo, "Condiciones", Ru(4, 72, 164, 180)},
       {-6, T::texto,
        "Para a\xF1" "adir una condic\xF3n a la regla, seleccionarla en este combo box y pulsar el bot\xF3n '+'\"",
        Ru(10, 82, 152, 20)},
       {1095, T::combo, "", Ru(10, 104, 126, 80), EST_ORDENADA},
       {1089, T::boton, "+", Ru(140, 104, 22, 14)},
       {-7, T::texto, "Borrar o editar una condici\xF3n seleccionandola en la lista y pulsando '-' \xF3 '?'", Ru(10, 122, 152, 20)},
       {1084, T::lista, "", Ru(10, 144, 126, 60)},
       {1090, T::boton, "-", Ru(140, 144, 22, 14)},
       {1091, T::boton, "?", Ru(140, 162, 22, 14)},
       {1055, T::check, "Negada", Ru(10, 208, 60, 10)},
       {-8, T::texto, "Cu\xE1ndo comprobar", Ru(10, 222, 80, 10)},
       {1097, T::combo, "", Ru(10, 234, 126, 60), EST_ORDENADA},
       {-9, T::grupo, "Operaciones", Ru(172, 72, 164, 180)},
       {-10, T::texto,
        "Para a\xF1" "adir una operaci\xF3n a la regla, seleccionarla en este combo box y pulsar el bot\xF3n '+'\"",
        Ru(178, 82, 152, 20)},
       {1096, T::combo, "", Ru(178, 104, 126, 80), EST_ORDENADA},
       {1156, T::boton, "+", Ru(308, 104, 22, 14)},
       {-11, T::texto, "Borrar o editar una operaci\xF3n seleccionandola en la lista y pulsando '-' \xF3 '?'", Ru(178, 122, 152, 20)},
       {1151, T::lista, "", Ru(178, 144, 126, 100)},
       {1158, T::boton, "-", Ru(308, 144, 22, 14)},
       {1157, T::boton, "?", Ru(308, 162, 22, 14)},
       {IDOK, T::boton, "OK", Ru(4, 258, 50, 14), EST_POR_DEFECTO},
       {IDCANCEL, T::boton, "Cancel", Ru(286, 258, 50, 14)}});
  // The token id must be the one kClases passes for the same template; 1005 also makes
  // RuleUnitDialog preselect the stored unit.
  RegistraUnidad("IDD_CONDBICHOENSECTOR", "Condici\xF3n bicho en sector", 1005,
                 "Seleccionar uno de los bichos existentes haciendo doble-click en la lista", true);
  RegistraUnidad("IDD_CONDBICHOMUERTO", "Condici\xF3n Bicho Muerto", 1005,
                 "Seleccione un bicho de la lista haciendo doble click.", false);
  // 1030 is the token edit here and the flag combo in the flag templates; ids need to be unique
  // only within one template.
  RegistraUnidad("IDD_OPERMATABICHO", "Operaci\xF3n Matar Bicho", 1030, "Seleccione un bicho haciendo doble-click en la lista",
                 false);
  RegistraFlag("IDD_CONDFLAGINTENDENCIA", "Condici\xF3n Flag de Intendencia", "Seleccione un flag dentro de los posibles",
               "Condici\xF3n activada cuando el flag es 'true'");
  RegistraFlag("IDD_OPERCAMBIAFLAGINTENDENCIA", "Operaci\xF3n Cambiar Flag de Intendencia", "Nombre del flag",
               "Valor al que se pondr\xE1 el flag cuando esta operaci\xF3n se ejecute. (0 / 1)");
  // The edit itself does not limit the length; RuleEventDialog::SaveToNode makes the cut to four
  // letters.
  editor_abre::Registra("IDD_OPERLANZAEVENTO", "Operaci\xF3n Lanzar Evento", 140, 70,
                        {{-1, T::texto, "Evento de 4 letras", Ru(7, 4, 126, 10)},
                         {1426, T::edicion, "", Ru(7, 16, 60, 12), EST_MAYUSCULAS},
                         {-2, T::texto, "", Ru(7, 36, 126, 2), EST_LINEA},
                         {IDOK, T::boton, "OK", Ru(7, 46, 50, 14), EST_POR_DEFECTO},
                         {IDCANCEL, T::boton, "Cancel", Ru(83, 46, 50, 14)}});
  // Several ids are used elsewhere for other controls: 1159 is the "+" for flags to set here but
  // the unit list in the unit dialogs, and 1156 is a combo here but a button in the rule dialog.
  // Look them up in SectorFlagsDialog's enum, not by number alone.
  editor_abre::Registra(
      "IDD_OPERCAMBIAFLAGSSECTOR", "Cambiar Flags de Sector", 300, 250,
      {{-1, T::texto, "Lista de sectores que ser\xE1n modificados por la operaci\xF3n", Ru(7, 4, 140, 20)},
       {1152, T::lista, "", Ru(7, 26, 110, 80)},
       {1153, T::boton, "+", Ru(121, 26, 22, 14)},
       {1154, T::boton, "-", Ru(121, 44, 22, 14)},
       {1149, T::boton, "?", Ru(121, 62, 22, 14)},
       {-2, T::texto,
        "A\xF1" "adir los sectores que van a cambiar con el bot\xF3n '+'. Para editarlos seleccionarlos de la lista y pulsar "
        "'?', o hacer doble-click en la lista sobre el sector a editar. Para borrar hay que seleccionar un sector y pulsar "
        "'-'",
        Ru(150, 4, 143, 60)},
       {-3, T::texto,
        "Indicar qu\xE9 flags de los sectores arriba seleccionados van a ser borrados o activados. Para ello seleccionar el "
        "flag en el combo box y pulsar '+'.",
        Ru(150, 66, 143, 40)},
       {-4, T::texto, "Seleccione los flags del sector que se activar\xE1n", Ru(7, 112, 136, 20)},
       {1155, T::combo, "", Ru(7, 134, 110, 80)},
       {1159, T::boton, "+", Ru(121, 134, 22, 14)},
       {1157, T::lista, "", Ru(7, 152, 110, 60)},
       {1162, T::boton, "-", Ru(121, 152, 22, 14)},
       {-5, T::texto, "Seleccione los flags del sector que se borrar\xE1n", Ru(150, 112, 136, 20)},
       {1156, T::combo, "", Ru(150, 134, 110, 80)},
       {1160, T::boton, "+", Ru(264, 134, 22, 14)},
       {1158, T::lista, "", Ru(150, 152, 110, 60)},
       {1161, T::boton, "-", Ru(264, 152, 22, 14)},
       {-6, T::texto, "", Ru(7, 218, 286, 2), EST_LINEA},
       {IDOK, T::boton, "OK", Ru(7, 228, 50, 14), EST_POR_DEFECTO},
       {IDCANCEL, T::boton, "Cancel", Ru(243, 228, 50, 14)}});
}
