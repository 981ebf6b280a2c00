// The component, graphic and cabin dialogs of an element and their templates.
#include "EditorMisiones/DialogosComponentes.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "EditorMisiones/DialogosElementos_local.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EditorPalabras_local.h"

namespace de = dialogos_elementos;

namespace {

using C = TCampoFormulario;

// IDD_MRUEDAS shows all five rows while the zodiac, peaton and oruga forms take only the first
// four, so MANIOBRABILIDAD must stay last and a new field common to all motors goes before it.
constexpr C kMotor5[] = {{1030, "Velocidad angular m\xE1xima", "VELANGULARMAX", C::TEXTO},
                         {1031, "Aceleraci\xF3n angular", "ACELANGULAR", C::TEXTO},
                         {1032, "Velocidad m\xE1xima", "VELMAX", C::TEXTO},
                         {1033, "Aceleraci\xF3n", "ACEL", C::TEXTO},
                         {1034, "Maniobrabilidad", "MANIOBRABILIDAD", C::TEXTO}};
// DIGITOS fields get the EST_NUMERO style on their edit when the template is registered; TEXTO
// fields get no extra style. Both kinds load and save as plain text.
constexpr C kVista[] = {{1030, "Rango m\xE1ximo de visi\xF3n", "RANGOMAX", C::DIGITOS},
                        {1031, "Amplitud de visi\xF3n", "AMPLITUD", C::DIGITOS},
                        {1032, "Velocidad de giro de la cabeza", "VELGIROCABEZA", C::DIGITOS}};
// A CHECK field goes through NodeToCheck and CheckToNode instead of the text calls, and draws its
// own caption, so it gets no separate label.
constexpr C kAnimador[] = {{1055, "Filtro soldado", "FILTROSOLDADO", C::CHECK}};
// Ids need to be unique only inside one form: 1031 and 1032 appear in the motor and view forms
// too, and 1081 breaks the run here without effect.
constexpr C kVigilador[] = {{1081, "Corta", "CORTO", C::DIGITOS},
                            {1031, "Normal", "NORMAL", C::DIGITOS},
                            {1032, "Larga", "LARGO", C::DIGITOS}};
constexpr C kMuerte[] = {{1097, "Cantidad de vida inicial", "VIDAINICIAL", C::DIGITOS}};
constexpr C kNido[] = {{1099, "Velocidad de giro de la ametralladora", "VELGIRO", C::DIGITOS},
                       {1036, "Umbral disparo", "UMBRAL_DISPARO", C::DIGITOS}};

// One table-driven form. campos only views a static array, so the arrays above must keep static
// storage; szAyuda may be null, and then no help label is laid out.
struct TFormulario {
  const char* szPlantilla;
  const char* szTitulo;
  std::span<const C> campos;
  const char* szAyuda;
};

// This table drives three things at once: which templates the factory makes a FormDialog for,
// which keys that dialog loads and saves, and the controls laid out at registration. A new plain
// form needs only a row here and its field array.
const TFormulario kFormularios[] = {
    {"IDD_MRUEDAS", "Motor ruedas", kMotor5, nullptr},
    {"IDD_MZODIAC", "Motor zodiac", std::span<const C>(kMotor5, 4), nullptr},
    {"IDD_MPEATON", "Motor peat\xF3n", std::span<const C>(kMotor5, 4), nullptr},
    {"IDD_MORUGA", "Motor oruga", std::span<const C>(kMotor5, 4), nullptr},
    {"IDD_VTRIANGULAR", "Vista Triangular", kVista, nullptr},
    {"IDD_ANIHUMANO", "Animador Humano", kAnimador, nullptr},
    {"IDD_VIGILADOR", "Vigilador", kVigilador,
     "Introducir los rangos de visi\xF3n para cada tipo de amplitud de vista."},
    {"IDD_MUERTE", "Muerte", kMuerte, nullptr},
    {"IDD_CNIDOAMETRALLADORAS", "Nido de ametralladoras", kNido, nullptr},
};

// Exact, case-sensitive match on the template name. The result points into the static table, so it
// stays valid; null means the template is not a plain form, which the factory takes as the sign to
// try its own table.
const TFormulario* BuscaFormulario(const char* szPlantilla) {
  for (const TFormulario& f : kFormularios)
    if (std::strcmp(f.szPlantilla, szPlantilla) == 0) return &f;
  return nullptr;
}

// These words are both the combo rows and the text stored under TIPO, so changing a spelling
// leaves nodes with the old word without a matching row.
constexpr const char* kTiposHabitaculo[] = {"CAMION", "ZODIAC", "TANQUE", "NIDO_AMETRALLADORAS", "CARCEL"};
// Offered by the flag combo; the rows the user picks from it are stored word for word under FLAGS.
constexpr const char* kFlagsHabitaculo[] = {"PLAZAS_ILIMITADAS", "TODOS_PINTABLES", "PERMITE_OIDO", "PERMITE_VISTA",
                                            "CHIVA_BANDO"};
// The same two words that CabinUseDialog reads and writes through its check boxes, here picked
// from a combo.
constexpr const char* kFlagsPasajero[] = {"PINT", "COND"};

// A list of the words, one value each.
std::unique_ptr<EditorListNode> Lista(const std::vector<std::string>& palabras) {
  // The caller owns the result. No words gives an empty list node, never null, so callers can
  // store "no flags" without a special case.
  auto p = std::make_unique<EditorListNode>();
  for (const std::string& w : palabras) p->Append(std::make_unique<EditorValueNode>(w));
  return p;
}

// Copies the rows out in display order, so the caller can build nodes from them whatever happens
// to the list control afterwards.
std::vector<std::string> FilasDe(CEditorDlg& d, int32_t iLista) {
  std::vector<std::string> filas;
  char sz[CEditorDlg::TAM_TEXTO];
  for (int i = 0; i < d.ListGetCount(iLista); ++i) {
    d.ListGetText(iLista, i, sz, sizeof sz);
    filas.emplace_back(sz);
  }
  return filas;
}

// "+": the combo's selected word joins the list unless a row holds it; "-": the selected row goes.
void AnadeFlag(CEditorDlg& d, int32_t iCombo, int32_t iLista) {
  const int i = d.ComboGetCurSel(iCombo);
  // A negative index means no word is selected in the combo, so there is nothing to add.
  if (i < 0) return;
  char sz[64];
  d.ComboGetText(iCombo, i, sz, sizeof sz);
  if (!d.ListContains(sz, iLista)) d.ListAdd(iLista, sz);
}
// After a removal the selection jumps to the first row, not to the neighbour. With rows A, B, C
// and B selected, one press removes B and selects A, and a second press removes A.
void QuitaFila(CEditorDlg& d, int32_t iLista) {
  const int i = d.ListGetCurSel(iLista);
  if (i < 0) return;
  d.ListDelete(iLista, i);
  d.ListSetCurSel(iLista, 0);
}

}  // namespace

// --- Plain forms ---------------------------------------------------------------------------------

FormDialog::FormDialog(const char* szPlantilla, EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg(szPlantilla, pHandle, pDocumento), m_szPlantilla(szPlantilla) {}

// The fields come from the table row that matches the dialog's template name, and an unknown name
// gives an empty span, so the loop simply does nothing.
void FormDialog::LoadFromNode() {
  const TFormulario* f = BuscaFormulario(m_szPlantilla);
  for (const C& c : f ? f->campos : std::span<const C>{}) {
    if (c.eTipo == C::CHECK) NodeToCheck(c.iId, c.szClave);
    else NodeToText(c.iId, c.szClave);
  }
}

// Walks the same rows as LoadFromNode, so each key read is written back from the same control and
// by the matching kind of call.
void FormDialog::SaveToNode() {
  const TFormulario* f = BuscaFormulario(m_szPlantilla);
  for (const C& c : f ? f->campos : std::span<const C>{}) {
    if (c.eTipo == C::CHECK) CheckToNode(c.iId, c.szClave);
    else TextToNode(c.iId, c.szClave, false);
  }
}

// --- The shooter ---------------------------------------------------------------------------------

ShooterDialog::ShooterDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_DISPARADOR", pHandle, pDocumento) {
  // Filled at construction, so the weapon rows exist by the time LoadFromNode searches them.
  FillShotProfileCombo(ID_ARMA);
}

// KeyText leaves the value in m_szTextBuffer, which the search then uses. A weapon that matches no
// row leaves the combo's selection as it was.
void ShooterDialog::LoadFromNode() {
  if (!KeyText("ARMA")) return;
  const int i = ComboFind(ID_ARMA, -1, m_szTextBuffer);
  if (i >= 0) ComboSetCurSel(ID_ARMA, i);
}

void ShooterDialog::SaveToNode() {
  const int i = ComboGetCurSel(ID_ARMA);
  // With nothing selected the node is left alone, so an ARMA that matched no row is not
  // overwritten by an empty text.
  if (i < 0 || !m_pHandle) return;
  ComboGetText(ID_ARMA, i, m_szTextBuffer, TAM_TEXTO);
  m_pHandle->ReplaceText("ARMA", m_szTextBuffer);
}

// --- Cabin use -----------------------------------------------------------------------------------

CabinUseDialog::CabinUseDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_USAHAB", pHandle, pDocumento) {}

// Only switches boxes on and never off, so it counts on both being clear beforehand. Null
// children, children without text and other words are skipped.
void CabinUseDialog::LoadFromNode() {
  const EditorNode* f = m_pHandle ? m_pHandle->GetByKey("FLAGS") : nullptr;
  char sz[16];
  for (int32_t i = 0; f && i < f->GetCount(); ++i) {
    const EditorNode* w = f->GetChild(i);
    if (!w || !w->GetText(sz, sizeof sz)) continue;
    if (std::strcmp(sz, "COND") == 0) Check(ID_CONDUCIBLE, 1);
    if (std::strcmp(sz, "PINT") == 0) Check(ID_PINTABLE, 1);
  }
}

// FLAGS is rebuilt from the two boxes alone, COND before PINT whatever order was loaded; with both
// off the key holds an empty list.
void CabinUseDialog::SaveToNode() {
  if (!m_pHandle) return;
  std::vector<std::string> w;
  if (IsChecked(ID_CONDUCIBLE)) w.emplace_back("COND");
  if (IsChecked(ID_PINTABLE)) w.emplace_back("PINT");
  // The temporary list lives only until the end of this statement, so the pointer is good for the
  // call and no longer.
  m_pHandle->ReplaceNode("FLAGS", Lista(w).get());
}

// --- The cabin and its passenger places ------------------------------------------------------------

CabinDialog::CabinDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_HABITACULO", pHandle, pDocumento) {}

// The flag combo starts on its first word so that "+" works at once; the type combo gets no
// default, because LoadFromNode selects it from TIPO.
void CabinDialog::InitControls() {
  for (const char* t : kTiposHabitaculo) ComboAdd(ID_TIPO, t);
  for (const char* f : kFlagsHabitaculo) ComboAdd(ID_FLAG, f);
  ComboSetCurSel(ID_FLAG, 0);
}

// Row i of the passenger list stands for child i of DATOS. OpenPassenger and the removal rely on
// that position, not on the number in the row's text. Both lists are emptied first, so loading
// again does not double the rows.
void CabinDialog::LoadFromNode() {
  if (KeyText("TIPO")) {
    const int i = ComboFind(ID_TIPO, -1, m_szTextBuffer);
    if (i >= 0) ComboSetCurSel(ID_TIPO, i);
  }
  ListReset(ID_FLAGS);
  NodeToList(ID_FLAGS, "FLAGS");
  NodeToText(ID_ANGULO, "ANGULOSALIDA");
  ListReset(ID_PASAJEROS);
  const EditorNode* datos = m_pHandle ? m_pHandle->GetByKey("DATOS") : nullptr;
  for (int32_t i = 0; datos && i < datos->GetCount(); ++i) {
    char sz[32];
    std::snprintf(sz, sizeof sz, "Pasajero %d", i);
    ListAdd(ID_PASAJEROS, sz);
  }
  ListSetCurSel(ID_PASAJEROS, 0);
}

// Passengers are not written here: adding and removing them changes DATOS at once in OnCommand,
// and each passenger's own dialog saves its block.
void CabinDialog::SaveToNode() {
  if (!m_pHandle) return;
  // Without a selected type the stored TIPO stays, which keeps a word the combo does not know.
  if (const int i = ComboGetCurSel(ID_TIPO); i >= 0) {
    ComboGetText(ID_TIPO, i, m_szTextBuffer, TAM_TEXTO);
    m_pHandle->ReplaceText("TIPO", m_szTextBuffer);
  }
  m_pHandle->ReplaceNode("FLAGS", Lista(FilasDe(*this, ID_FLAGS)).get());
  TextToNode(ID_ANGULO, "ANGULOSALIDA", false);
}

// Looks DATOS up afresh on each call, since the list may have been changed just before. A negative
// index, meaning no selected row, is ignored.
void CabinDialog::OpenPassenger(int32_t iIndice) {
  EditorNode* datos = m_pHandle ? m_pHandle->GetByKey("DATOS") : nullptr;
  if (datos && iIndice >= 0) de::AbreBloque(*this, datos->GetChild(iIndice), "IDD_PASAJERO");
}

// Returns 1 for a command handled here and 0 for the rest, including list notifications other than
// a double click.
int32_t CabinDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t) {
  switch (iId) {
    case ID_MAS_FLAG: AnadeFlag(*this, ID_FLAG, ID_FLAGS); break;
    case ID_MENOS_FLAG: QuitaFila(*this, ID_FLAGS); break;
    case ID_MAS: {
      // The row takes the count as its number, so numbers repeat after a removal.
      const int n = ListGetCount(ID_PASAJEROS);
      char sz[32];
      std::snprintf(sz, sizeof sz, "Pasajero %d", n);
      // Selects the new row by the index ListAdd returns.
      ListSetCurSel(ID_PASAJEROS, ListAdd(ID_PASAJEROS, sz));
      EditorNode* datos = de::Subbloque(m_pHandle, "DATOS", true);
      EditorListHandle* h = datos && m_pDocument ? m_pDocument->OpenListHandle(datos, false) : nullptr;
      if (!h) break;
      EditorBlockNode vacio;
      h->AppendNode(&vacio);
      // Taken after the append and before the handle is closed: with two passengers stored, the
      // count is now 3 and the new one has index 2.
      const int32_t iNuevo = h->GetCount() - 1;
      h->Commit();
      // The list handle is committed and closed before the passenger dialog opens, so that dialog
      // works on a DATOS that already holds the new block.
      m_pDocument->CloseHandle(h);
      OpenPassenger(iNuevo);
      break;
    }
    case ID_MENOS: {
      const int i = ListGetCurSel(ID_PASAJEROS);
      EditorNode* datos = m_pHandle ? m_pHandle->GetByKey("DATOS") : nullptr;
      if (i < 0 || !datos || !m_pDocument) break;
      // The block goes first and then the row, both at index i, which keeps rows and children in
      // step.
      if (EditorListHandle* h = m_pDocument->OpenListHandle(datos, false)) {
        h->DeleteAt(i);
        h->Commit();
        m_pDocument->CloseHandle(h);
      }
      // The remaining rows keep their text. Removing row 1 of "Pasajero 0", "Pasajero 1",
      // "Pasajero 2" leaves "Pasajero 2" as row 1, and opening it correctly reaches child 1.
      ListDelete(ID_PASAJEROS, i);
      ListSetCurSel(ID_PASAJEROS, 0);
      break;
    }
    case ID_PASAJEROS:
      // A double click on a row falls through to the "?" button's case; a mere change of selection
      // is left unhandled.
      if (iCodigo != LBN_DBLCLK) return 0;
      [[fallthrough]];
    case ID_EDITA: OpenPassenger(ListGetCurSel(ID_PASAJEROS)); break;
    default: return 0;
  }
  return 1;
}

PassengerDialog::PassengerDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_PASAJERO", pHandle, pDocumento) {}

void PassengerDialog::InitControls() {
  FillAnimCombo(ID_ANIM);
  for (const char* f : kFlagsPasajero) ComboAdd(ID_FLAG, f);
  ComboSetCurSel(ID_FLAG, 0);
}

void PassengerDialog::LoadFromNode() {
  NodeToPosition2(ID_X, "XYZ");
  // The pair's text "x y" splits into its two edits.
  char sz[64];
  GetText(ID_X, sz, sizeof sz);
  // At most two words are taken: "120 45" gives X "120" and Y "45". With a single word Y is left
  // blank.
  const std::vector<std::string> w = editor_palabras::Palabras(sz, 2);
  SetText(ID_X, w.size() > 0 ? w[0].c_str() : "");
  SetText(ID_Y, w.size() > 1 ? w[1].c_str() : "");
  NodeToCombo(ID_ANIM, "ANIM");
  ListReset(ID_FLAGS);
  NodeToList(ID_FLAGS, "FLAGS");
}

void PassengerDialog::SaveToNode() {
  if (!m_pHandle) return;
  char x[32], y[32];
  GetText(ID_X, x, sizeof x);
  GetText(ID_Y, y, sizeof y);
  // A blank edit is stored as "0", so XYZ always holds two words: a blank X with Y "45" is saved
  // as "0" and "45".
  m_pHandle->ReplaceNode("XYZ", Lista({x[0] ? x : "0", y[0] ? y : "0"}).get());
  ComboToNode(ID_ANIM, "ANIM");
  ListToNode(ID_FLAGS, "FLAGS");
}

// The notification code is not looked at, as both ids belong to buttons; everything else is
// returned as unhandled.
int32_t PassengerDialog::OnCommand(int32_t, int32_t iId, intptr_t) {
  if (iId == ID_MAS_FLAG) AnadeFlag(*this, ID_FLAG, ID_FLAGS);
  else if (iId == ID_MENOS_FLAG) QuitaFila(*this, ID_FLAGS);
  else return 0;
  return 1;
}

// --- The graphic and its polygon -------------------------------------------------------------------

GraphDialog::GraphDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_GRAPH", pHandle, pDocumento) {}

void GraphDialog::InitControls() {
  ComboReset(ID_ANIM);
  FillAnimCombo(ID_ANIM);
}

// VOL is a list of two children: the kind word at 0 and the block with that kind's parameters at
// 1. Returns that block, or null without a handle or a VOL.
EditorNode* GraphDialog::VolumeBlock() const {
  const EditorNode* vol = m_pHandle ? m_pHandle->GetByKey("VOL") : nullptr;
  return vol ? vol->GetChild(1) : nullptr;
}

// Radius and height belong to the cylinder and the vertex button to the polygon, so exactly one
// group is enabled. It touches controls only; the node's VOL is changed by OnCommand.
void GraphDialog::EnableKind(bool bCilindro) {
  EnableControl(ID_RADIO, bCilindro);
  EnableControl(ID_ALTURA, bCilindro);
  EnableControl(ID_VERTICES, !bCilindro);
  CheckRadio(bCilindro ? ID_CILINDRO : ID_POLIGONO, ID_CILINDRO, ID_POLIGONO);
}

void GraphDialog::LoadFromNode() {
  if (const EditorNode* b = VolumeBlock()) {
    // Needs no null check: VolumeBlock returned a block, so both the handle and VOL exist.
    const EditorNode* vol = m_pHandle->GetByKey("VOL");
    char sz[32] = {};
    const EditorNode* k = vol->GetChild(0);
    // Any word other than "Cilindro", or a missing one, counts as a polygon.
    const bool bCilindro = k && k->GetText(sz, sizeof sz) && std::strcmp(sz, "Cilindro") == 0;
    EnableKind(bCilindro);
    if (bCilindro) {
      const char* r = b->GetKeyText("RADIO", sz, 30);
      // sz is shared by the kind and both values, so the returned pointer decides: a missing key
      // blanks the edit instead of showing the text left by the previous read.
      SetText(ID_RADIO, r ? sz : "");
      const char* a = b->GetKeyText("ALTURA", sz, 30);
      SetText(ID_ALTURA, a ? sz : "");
    }
  }
  if (KeyText("ANIM")) {
    // The name without its extension, as a prefix.
    const size_t n = std::strlen(m_szTextBuffer);
    // Cuts the last four characters, a dot and a three-letter extension: "CASA.ABI" has 8, so the
    // cut falls at 4 and "CASA" is searched. A name of four characters or fewer becomes empty.
    m_szTextBuffer[n > 4 ? n - 4 : 0] = '\0';
    const int i = ComboFind(ID_ANIM, -1, m_szTextBuffer);
    if (i >= 0) ComboSetCurSel(ID_ANIM, i);
  }
}

void GraphDialog::SaveToNode() {
  if (!m_pHandle) return;
  EditorNode* vol = m_pHandle->GetByKey("VOL");
  // Only a cylinder's parameters are written here. A polygon's height and vertices are saved by
  // PolygonDialog into the same block, and this save leaves them as they are.
  if (vol && vol->GetChild(1) && IsChecked(ID_CILINDRO) && m_pDocument) {
    EditorBlockHandle cil;
    cil.Attach(nullptr, nullptr);
    char sz[TAM_TEXTO];
    GetText(ID_RADIO, sz, sizeof sz);
    // A blank edit leaves its key out of the block instead of storing an empty text.
    if (sz[0]) cil.ReplaceText("RADIO", sz);
    GetText(ID_ALTURA, sz, sizeof sz);
    if (sz[0]) cil.ReplaceText("ALTURA", sz);
    cil.Commit();
    if (EditorListHandle* h = m_pDocument->OpenListHandle(vol, false)) {
      // Index 1 is the parameter slot that VolumeBlock reads; the kind word at 0 stays. cil was
      // committed just above, so its keys are in place before it is handed over.
      h->SetCopyAt(1, cil);
      h->Commit();
      m_pDocument->CloseHandle(h);
    }
  }
  // With no animation selected the stored ANIM is kept, so a name that matched no row survives the
  // save.
  if (ComboGetCurSel(ID_ANIM) >= 0) ComboToNode(ID_ANIM, "ANIM");
}

// Clicking a kind replaces VOL at once, without waiting for the save, and does so even when that
// kind was already chosen. The radius and height edits are not cleared here, so a return to the
// cylinder saves whatever text they still hold.
int32_t GraphDialog::OnCommand(int32_t, int32_t iId, intptr_t) {
  if (iId == ID_CILINDRO || iId == ID_POLIGONO) {
    const bool bCilindro = iId == ID_CILINDRO;
    // An element without VOL does not gain one; only the controls switch.
    if (m_pHandle && m_pHandle->HasKey("VOL")) {
      // A fresh volume of the kind: its parameters start empty.
      EditorListNode l;
      // The order of the two appends matters: LoadFromNode expects the word at 0 and VolumeBlock
      // the block at 1.
      l.Append(std::make_unique<EditorValueNode>(bCilindro ? "Cilindro" : "Poligono"));
      l.Append(std::make_unique<EditorBlockNode>());
      m_pHandle->ReplaceNode("VOL", &l);
    }
    EnableKind(bCilindro);
    return 1;
  }
  if (iId == ID_VERTICES) {
    // Opens the vertex dialog on the parameter block itself, so its ALTURA and VERTICES land
    // beside the kind word in VOL.
    if (EditorNode* b = VolumeBlock()) de::AbreBloque(*this, b, "IDD_POLY");
    return 1;
  }
  return 0;
}

PolygonDialog::PolygonDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_POLY", pHandle, pDocumento) {}

void PolygonDialog::LoadFromNode() {
  NodeToText(ID_ALTURA, "ALTURA");
  ListReset(ID_LISTA);
  const EditorNode* v = m_pHandle ? m_pHandle->GetByKey("VERTICES") : nullptr;
  char a[64], b[64];
  for (int32_t i = 0; v && i < v->GetCount(); ++i) {
    const EditorNode* p = v->GetChild(i);
    const EditorNode* p0 = p ? p->GetChild(0) : nullptr;
    const EditorNode* p1 = p ? p->GetChild(1) : nullptr;
    // Each vertex becomes one row "x y", with "0" for a missing part: a vertex holding only 3
    // shows as "3 0".
    const std::string fila = std::string(p0 && p0->GetText(a, sizeof a) ? a : "0") + " " +
                             (p1 && p1->GetText(b, sizeof b) ? b : "0");
    ListAdd(ID_LISTA, fila.c_str());
  }
}

void PolygonDialog::SaveToNode() {
  if (!m_pHandle) return;
  TextToNode(ID_ALTURA, "ALTURA", false);
  // Each row's first two words, whatever their length; a missing word is "0".
  EditorListNode v;
  for (const std::string& fila : FilasDe(*this, ID_LISTA)) {
    // Rows may have been typed by hand, so they are split again: "12 34 56" stores 12 and 34, and
    // "7" stores 7 and 0.
    std::vector<std::string> w = editor_palabras::Palabras(fila.c_str(), 2);
    while (w.size() < 2) w.emplace_back("0");
    v.Append(Lista(w));
  }
  // The whole list is replaced, so row order is vertex order, and an empty list control stores an
  // empty VERTICES.
  m_pHandle->ReplaceNode("VERTICES", &v);
}

// "?" and "-" act on m_iSeleccion, the row last reported by LBN_SELCHANGE, and not on the list's
// current selection. Code that moves the selection must therefore keep the member in step.
int32_t PolygonDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t) {
  char sz[TAM_TEXTO];
  switch (iId) {
    case ID_LISTA:
      if (iCodigo != LBN_SELCHANGE) return 0;
      m_iSeleccion = ListGetCurSel(ID_LISTA);
      if (m_iSeleccion >= 0) {
        ListGetText(ID_LISTA, m_iSeleccion, sz, sizeof sz);
        SetText(ID_TEXTO, sz);
      }
      break;
    case ID_MAS:
      GetText(ID_TEXTO, sz, 20);
      if (!sz[0]) break;
      ListAdd(ID_LISTA, sz);
      SetText(ID_TEXTO, "");
      break;
    case ID_CAMBIA:
      GetText(ID_TEXTO, sz, 30);
      // The upper bound matters because the list can be refilled with fewer rows while
      // m_iSeleccion keeps its old value.
      if (m_iSeleccion < 0 || m_iSeleccion >= ListGetCount(ID_LISTA) || !sz[0]) break;
      ListDelete(ID_LISTA, m_iSeleccion);
      // The text is changed by deleting the row and inserting the new one at the same index, which
      // keeps the vertex order; the row is then selected again because the deletion dropped it.
      ListInsert(ID_LISTA, m_iSeleccion, sz);
      ListSetCurSel(ID_LISTA, m_iSeleccion);
      break;
    case ID_MENOS: {
      if (m_iSeleccion < 0 || m_iSeleccion >= ListGetCount(ID_LISTA)) break;
      ListDelete(ID_LISTA, m_iSeleccion);
      const int n = ListGetCount(ID_LISTA);
      // Keeps the selection on a real row: deleting row 3 of 4 leaves n = 3 and selects 2.
      // Deleting the only row gives -1, which the checks above read as no selection.
      if (m_iSeleccion >= n) m_iSeleccion = n - 1;
      ListSetCurSel(ID_LISTA, m_iSeleccion);
      break;
    }
    default: return 0;
  }
  return 1;
}

// Draws from the list rows and not from the node, so vertices show before they are saved. Under
// three rows there is no polygon and nothing is drawn.
int32_t PolygonDialog::DrawOverlay() {
  const std::vector<std::string> filas = FilasDe(*this, ID_LISTA);
  if (filas.size() < 3) return 0;
  std::vector<TPunto2F> puntos;
  for (const std::string& f : filas) {
    // Starts at zero because sscanf leaves a coordinate it cannot read untouched: the row "5" is
    // drawn at (5, 0), in line with the "0" that SaveToNode fills in.
    TPunto2F p{0, 0};
    std::sscanf(f.c_str(), "%g %g", &p.x, &p.y);
    puntos.push_back(p);
  }
  for (const TPunto2F& p : puntos) DrawSquareScreen(p, 10, AMARILLO);
  DrawPolygonScreen(puntos, AMARILLO, 1);
  return 0;
}

// --- Factory and templates ---------------------------------------------------------------------------

CEditorDlg* CreaDialogoComponente(const char* szPlantilla, EditorNodeHandle* pHandle, EditorDocument* pDocumento) {
  // Plain forms are tried first, so a name in kFormularios would hide a row of the table below.
  // FormDialog looks its row up again by this name on load and save, so the string must outlive
  // the dialog.
  if (BuscaFormulario(szPlantilla)) return new FormDialog(szPlantilla, pHandle, pDocumento);
  struct TFila {
    const char* szPlantilla;
    CEditorDlg* (*fnCrea)(EditorNodeHandle*, EditorDocument*);
  };
  // The lambdas capture nothing, so they convert to plain function pointers and the table can be
  // constexpr.
  static constexpr TFila kFilas[] = {
      {"IDD_DISPARADOR", [](EditorNodeHandle* h, EditorDocument* d) -> CEditorDlg* { return new ShooterDialog(h, d); }},
      {"IDD_USAHAB", [](EditorNodeHandle* h, EditorDocument* d) -> CEditorDlg* { return new CabinUseDialog(h, d); }},
      {"IDD_HABITACULO", [](EditorNodeHandle* h, EditorDocument* d) -> CEditorDlg* { return new CabinDialog(h, d); }},
      {"IDD_PASAJERO", [](EditorNodeHandle* h, EditorDocument* d) -> CEditorDlg* { return new PassengerDialog(h, d); }},
      {"IDD_GRAPH", [](EditorNodeHandle* h, EditorDocument* d) -> CEditorDlg* { return new GraphDialog(h, d); }},
      {"IDD_POLY", [](EditorNodeHandle* h, EditorDocument* d) -> CEditorDlg* { return new PolygonDialog(h, d); }},
  };
  for (const TFila& f : kFilas)
    if (std::strcmp(f.szPlantilla, szPlantilla) == 0) return f.fnCrea(pHandle, pDocumento);
  // Null means the template is not one of this group. Otherwise the dialog comes from new and
  // nothing here deletes it.
  return nullptr;
}

void RegistraPlantillasComponentes() {
  using de::Control;
  using de::Etiqueta;
  using T = de::Tipo;
  // Each form is laid out from its row: y starts at 10, a help text takes 40 and each field 26,
  // and the window ends 44 below. The wheel motor's five fields reach y = 140, so its height is
  // 184; the Vigilador, with help and three fields, reaches 128 and gets 172.
  for (const TFormulario& f : kFormularios) {
    std::vector<TControlPlantilla> c;
    int32_t y = 10;
    if (f.szAyuda) {
      c.push_back(Etiqueta(f.szAyuda, 10, y, 300, 32));
      y += 40;
    }
    for (const C& k : f.campos) {
      if (k.eTipo == C::CHECK) {
        c.push_back(Control(k.iId, T::check, k.szEtiqueta, 10, y, 200, 20));
      } else {
        c.push_back(Etiqueta(k.szEtiqueta, 10, y + 2, 200));
        c.push_back(Control(k.iId, T::edicion, "", 214, y, 96, 20, k.eTipo == C::DIGITOS ? EST_NUMERO : 0u));
      }
      y += 26;
    }
    de::Registra(f.szPlantilla, f.szTitulo, 320, y + 44, std::move(c));
  }
  // The dialog finds and stores the weapon by its text, so the order of the rows in this combo
  // carries no meaning.
  de::Registra("IDD_DISPARADOR", "Propiedades del disparador", 280, 100,
               {Etiqueta("Seleccionar un arma de la lista", 10, 10, 260),
                Control(ShooterDialog::ID_ARMA, T::combo, "", 10, 30, 260, 22, EST_ORDENADA)});
  // The literal is split after \xE1 because a hex escape takes in every hex digit that follows,
  // and the "c" of "culo" is one. Joined up, it would be a different, oversized character.
  de::Registra("IDD_USAHAB", "Usar habit\xE1" "culo", 260, 120,
               {Control(-1, T::grupo, "Flags", 6, 6, 248, 70),
                Etiqueta("Activar o desactivar los flags del habit\xE1" "culo pulsando sobre ellos", 12, 22, 236, 20),
                Control(CabinUseDialog::ID_CONDUCIBLE, T::check, "Conducible", 12, 46, 110, 22, EST_PULSADOR),
                Control(CabinUseDialog::ID_PINTABLE, T::check, "Pintable", 130, 46, 110, 22, EST_PULSADOR)});
  // The two "+" and "-" pairs differ only by id: the _FLAG ones edit the flag list, the others add
  // and remove passengers in DATOS.
  de::Registra(
      "IDD_HABITACULO", "Editor de habit\xE1" "culo", 360, 380,
      {Etiqueta("Seleccionar el tipo de habit\xE1" "culo", 10, 10, 200),
       Control(CabinDialog::ID_TIPO, T::combo, "", 210, 8, 140, 22),
       Etiqueta("Definir los flags del habit\xE1" "culo seleccionandolo en el combo y pulsando '+'. Para borrar, "
                "seleccionar de la lista y pulsar '-'",
                10, 36, 340, 32),
       Control(CabinDialog::ID_FLAG, T::combo, "", 10, 72, 220, 22),
       Control(CabinDialog::ID_MAS_FLAG, T::boton, "+", 236, 72, 26, 22),
       Control(CabinDialog::ID_MENOS_FLAG, T::boton, "-", 266, 72, 26, 22),
       Control(CabinDialog::ID_FLAGS, T::lista, "", 10, 98, 220, 70),
       Etiqueta("\xC1ngulo del bicho al salir del habit\xE1" "culo", 10, 176, 220),
       Control(CabinDialog::ID_ANGULO, T::edicion, "", 236, 174, 60, 20, EST_NUMERO),
       Etiqueta("Lista de pasajeros. A\xF1" "adir pasajeros pulsando '+'. Borrar seleccionando uno y pulsando '-'. "
                "Para editar seleccionar y pulsar '?', o hacer doble click en la lista.",
                10, 202, 340, 46),
       Control(CabinDialog::ID_PASAJEROS, T::lista, "", 10, 252, 220, 80),
       Control(CabinDialog::ID_MAS, T::boton, "+", 236, 252, 26, 22),
       Control(CabinDialog::ID_MENOS, T::boton, "-", 236, 278, 26, 22),
       Control(CabinDialog::ID_EDITA, T::boton, "?", 236, 304, 26, 22)});
  de::Registra("IDD_PASAJERO", "Editor de pasajero", 300, 250,
               {Etiqueta("Posici\xF3n relativa al habit\xE1" "culo", 10, 10, 200),
                Etiqueta("X", 10, 34, 20), Control(PassengerDialog::ID_X, T::edicion, "", 30, 32, 60, 20, EST_NUMERO),
                Etiqueta("Y", 100, 34, 20), Control(PassengerDialog::ID_Y, T::edicion, "", 120, 32, 60, 20, EST_NUMERO),
                Etiqueta("Animaci\xF3n", 10, 62, 80), Control(PassengerDialog::ID_ANIM, T::combo, "", 90, 60, 200, 22),
                Etiqueta("Flags", 10, 90, 80), Control(PassengerDialog::ID_FLAG, T::combo, "", 90, 88, 120, 22),
                Control(PassengerDialog::ID_MAS_FLAG, T::boton, "+", 216, 88, 26, 22),
                Control(PassengerDialog::ID_MENOS_FLAG, T::boton, "-", 246, 88, 26, 22),
                Control(PassengerDialog::ID_FLAGS, T::lista, "", 90, 114, 120, 70)});
  // Split literals again: "fico" begins with a hex digit, so it must not touch the escape before
  // it.
  de::Registra("IDD_GRAPH", "Edici\xF3n de gr\xE1" "fico...", 320, 190,
               {Control(GraphDialog::ID_CILINDRO, T::radio, "Cil\xED" "ndrico", 10, 10, 120, 20),
                Etiqueta("Especificar radio", 24, 34, 120),
                Control(GraphDialog::ID_RADIO, T::edicion, "", 150, 32, 60, 20, EST_NUMERO),
                Etiqueta("Especificar altura", 24, 58, 120),
                Control(GraphDialog::ID_ALTURA, T::edicion, "", 150, 56, 60, 20, EST_NUMERO),
                Control(GraphDialog::ID_POLIGONO, T::radio, "Pol\xED" "gono", 10, 84, 120, 20),
                Control(GraphDialog::ID_VERTICES, T::boton, "Editar v\xE9rtices", 150, 82, 120, 22),
                Etiqueta("Seleccionar una animaci\xF3n.", 10, 114, 200),
                Control(GraphDialog::ID_ANIM, T::combo, "", 10, 134, 300, 22, EST_ORDENADA)});
  // Here "?" writes the edit's text over the selected row, whereas in the cabin dialog the same
  // caption opens the selected passenger.
  de::Registra("IDD_POLY", "Editor de pol\xED" "gono", 260, 250,
               {Control(PolygonDialog::ID_LISTA, T::lista, "", 10, 10, 150, 140),
                Control(PolygonDialog::ID_TEXTO, T::edicion, "", 10, 156, 150, 20),
                Control(PolygonDialog::ID_MAS, T::boton, "+", 168, 10, 26, 22),
                Control(PolygonDialog::ID_CAMBIA, T::boton, "?", 168, 36, 26, 22),
                Control(PolygonDialog::ID_MENOS, T::boton, "-", 168, 62, 26, 22),
                Etiqueta("Altura", 10, 184, 60),
                Control(PolygonDialog::ID_ALTURA, T::edicion, "", 70, 182, 60, 20, EST_NUMERO)});
}
