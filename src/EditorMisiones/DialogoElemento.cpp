// The element editor and its template.
#include "EditorMisiones/DialogoElemento.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Base/Msb/NombreMsb.h"
#include "EditorMisiones/DialogoTips.h"
#include "EditorMisiones/DialogosElementos_local.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/MissionEditor.h"
#include "Juego/Unidades/ColoresLibreta.h"

namespace de = dialogos_elementos;

namespace {

// A component key with its combo box, its "?" and "-" buttons and the noun of its delete question.
struct TComponente {
  // The key in the element's block that holds the component, as a list of its type and its
  // parameter block.
  const char* szClave;
  int32_t iCombo, iVer, iBorra;
  const char* szNombre;
};
// Drives both the refresh of the combos and the first loop of OnCommand. A new component needs a
// row here and another among the rows of RegistraPlantillaElemento, which creates the controls.
constexpr TComponente kComponentes[] = {
    {"VISTA", ElementDialog::ID_VISTA, ElementDialog::ID_VER_VISTA, ElementDialog::ID_BORRA_VISTA, "la vista"},
    {"MOTOR", ElementDialog::ID_MOTOR, ElementDialog::ID_VER_MOTOR, ElementDialog::ID_BORRA_MOTOR, "el motor"},
    {"ZONASELECCION", ElementDialog::ID_ZONA, ElementDialog::ID_VER_ZONA, ElementDialog::ID_BORRA_ZONA,
     "la zona de selecci\xF3n"},
    {"VOLCOLISION", ElementDialog::ID_VOLUMEN, ElementDialog::ID_VER_VOLUMEN, ElementDialog::ID_BORRA_VOLUMEN,
     "el volumen de colisi\xF3n"},
    {"COMPORTAMIENTO", ElementDialog::ID_COMPOR, ElementDialog::ID_VER_COMPOR, ElementDialog::ID_BORRA_COMPOR,
     "el comportamiento"},
    {"ANIMADOR", ElementDialog::ID_ANIMADOR, ElementDialog::ID_VER_ANIMADOR, ElementDialog::ID_BORRA_ANIMADOR,
     "el animador"},
};

// The dialog of each component type, first row of a name winning; a null template opens nothing.
struct TDialogoComponente {
  const char* szTipo;
  const char* szPlantilla;
};
// Names are compared byte by byte, case included. A null template gives the same result as a type
// that is not listed. Two types may share a dialog, as Poly3d and Poligono do.
constexpr TDialogoComponente kDialogosComponentes[] = {
    {"ComporBap", nullptr},
    {"ComporUsuario", nullptr},
    {"ComporCamion", "IDD_CCAMION"},
    {"ComporTanque", "IDD_CTANQUE"},
    {"ComporPatrullero", "IDD_CPATRULLERO"},
    {"ComporTransfer", "IDD_CTRANSFER"},
    {"ComporEscala", "IDD_CESCALA"},
    {"ComporSe\xF1uelo", nullptr},
    {"ComporBomba", "IDD_CBOMBA"},
    {"ComporSelec", "IDD_CSELEC"},
    {"ComporNidoAmetralladoras", "IDD_CNIDOAMETRALLADORAS"},
    {"ComporMetrallero", "IDD_CMETRALLERO"},
    {"ComporValla", "IDD_CVALLA"},
    {"VistaTriangular", "IDD_VTRIANGULAR"},
    {"MotorPeaton", "IDD_MPEATON"},
    {"MotorOrugas", "IDD_MORUGA"},
    {"MotorZodiac", "IDD_MZODIAC"},
    {"MotorRuedas", "IDD_MRUEDAS"},
    {"Esfera", "IDD_ZSPHERE"},
    {"Poly3d", "IDD_ZPOLY3D"},
    {"PolySapelo", "IDD_ZPOLYSAPELO"},
    {"Bitmap", nullptr},
    {"Poliedro", nullptr},
    {"Cilindro", "IDD_ZCYLINDER"},
    {"Punto", nullptr},
    {"Poligono", "IDD_ZPOLY3D"},
    {"AnimadorHumano", "IDD_ANIHUMANO"},
};

// The list words and their check boxes, in the order they are saved.
struct TListaMundo {
  const char* szPalabra;
  int32_t iCheck;
};
// SaveToNode writes the words in this order, whatever order they were loaded in.
constexpr TListaMundo kListas[] = {{"CHOC", ElementDialog::ID_CHOCABLE},
                                   {"VISI", ElementDialog::ID_VISIBLE},
                                   {"SELE", ElementDialog::ID_SELECCIONABLE},
                                   {"OCLU", ElementDialog::ID_OCLUSOR}};

constexpr const char* kTituloAtencion = "Atenci\xF3n";

// The control's text with its blanks as '_', cut to the characters saved.
std::string TokenDe(CEditorDlg& d, int32_t iControl, int32_t iTam) {
  // One character more than iTam, for the terminator: 39 characters need a buffer of 40.
  std::vector<char> sz(static_cast<size_t>(iTam) + 1, '\0');
  d.GetText(iControl, sz.data(), iTam + 1);
  CEditorDlg::ReplaceBlanks(sz.data(), '_');
  return sz.data();
}

}  // namespace

ElementDialog::ElementDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_ELEMENTOS", pHandle, pDocumento) {}

// Null for a null, unlisted or dialogless type; OpenComponent treats the three alike.
const char* ElementDialog::ComponentDialog(const char* szTipo) {
  for (const TDialogoComponente& f : kDialogosComponentes)
    if (szTipo && std::strcmp(f.szTipo, szTipo) == 0) return f.szPlantilla;
  return nullptr;
}

void ElementDialog::InitControls() {
  FillMotorCombo(ID_MOTOR);
  FillViewCombo(ID_VISTA);
  FillBehaviourCombo(ID_COMPOR);
  FillSelectionZoneCombo(ID_ZONA);
  FillCollisionVolumeCombo(ID_VOLUMEN);
  FillAnimatorCombo(ID_ANIMADOR);
  ComboReset(ID_COLOR);
  // An empty choice, for an element without a colour. The colour table has no count: it ends at
  // the row whose name is null.
  ComboAdd(ID_COLOR, "");
  for (const TFilaColorLibreta* c = ColoresLibreta; c->szNombre; ++c) ComboAdd(ID_COLOR, c->szNombre);
  // Whole degrees; 360 would be the same direction as 0.
  SetSliderRange(ID_ANGULO, 0, 359);
}

// Takes the component combos back to what the node holds. It must follow any change of a component
// key that the combos should show, as in OpenComponent and OnChildOK.
void ElementDialog::RefreshComponentCombos() {
  for (const TComponente& c : kComponentes) NodeToComboFixed(c.szClave, c.iCombo);
}

// Fills the controls from the node and starts the preview of the element in the world. The preview
// stays on until SaveToNode or OnClosing ends it.
void ElementDialog::LoadFromNode() {
  NodeToText(ID_TOKEN, "TOKEN");
  char sz[TAM_TEXTO] = {};
  GetText(ID_TOKEN, sz, 40);
  // The token as loaded, read through the same 39-character limit that SaveToNode applies.
  // Validate compares against it, and the preview names the element by it.
  m_Cargado = sz;
  m_vPosicion = {0, 0, 0};
  if (const EditorNode* pos = m_pHandle ? m_pHandle->GetByKey("POS") : nullptr) {
    char szXyz[TAM_TEXTO] = {}, szEsc[TAM_ESCENARIO] = {};
    pos->GetKeyListText("XYZ", szXyz, sizeof szXyz);
    const char* e = pos->GetKeyText("ESC", szEsc, sizeof szEsc);
    SetText(ID_POS, szXyz);
    SetText(ID_ESC, e ? szEsc : "");
    float v[3];
    de::LeeTres(szXyz, v);
    m_vPosicion = {v[0], v[1], v[2]};
    // The view goes to the element unless it is still being created or its position is exactly the
    // text "0 0 0": "120 40 0" moves the view, "0 0 0" leaves it where it is.
    if (g_pMissionEditor && std::strcmp(szXyz, "0 0 0") != 0 && !g_pMissionEditor->IsCreatingElement())
      g_pMissionEditor->GoToPositionText(e ? szEsc : "", szXyz);
  }
  if (g_pMissionEditor) g_pMissionEditor->SetInstancePreview(true, m_Cargado.c_str(), m_vPosicion, -1, 0);
  const EditorNode* n = m_pHandle ? m_pHandle->GetNode() : nullptr;
  SetSliderPos(ID_ANGULO, n ? n->GetKeyInt("ANGULO") : 0);
  RefreshComponentCombos();
  if (const EditorNode* l = m_pHandle ? m_pHandle->GetByKey("LISTAS") : nullptr) {
    for (int32_t i = 0; i < l->GetCount(); ++i) {
      char w[7] = {};
      const EditorNode* p = l->GetChild(i);
      if (!p || !p->GetText(w, sizeof w)) continue;
      // Boxes are ticked here but not cleared: one whose word is absent keeps the state it had.
      // Words outside the table are passed over, and SaveToNode carries them across.
      for (const TListaMundo& k : kListas)
        if (std::strcmp(w, k.szPalabra) == 0) Check(k.iCheck, 1);
    }
  }
  NodeToCombo(ID_COLOR, "COLORPUNTOLIBRETA");
  NodeToText(ID_HTIP, "HTIP");
}

// Refuses a changed token that is too long, malformed or already in use. An unchanged token is not
// tested, so an element that keeps its own does not clash with itself. Without a mission editor
// there is nothing to check against and the dialog is accepted.
bool ElementDialog::Validate() {
  if (!g_pMissionEditor) return true;
  // Reads far more than the 39 characters saved, so that the length test sees the excess instead
  // of a text already cut. Blanks are replaced first: "MI CAMION" is tested as "MI_CAMION". A
  // loaded token with a blank therefore counts as changed.
  const std::string t = TokenDe(*this, ID_TOKEN, 499);
  // The token is checked in the form it is saved; a longer one would be cut and might then clash.
  const bool bCambia = t != m_Cargado;
  if (bCambia && (t.size() > MAX_TOKEN || !NombreMsbValido(t.c_str()) || g_pMissionEditor->TokenInUse(t.c_str()))) {
    ShowMessage("Token repetido o no v\xE1lido.", kTituloAtencion, MB_OK);
    return false;
  }
  return true;
}

// Writes the controls back into the handle. The components are not written here: OpenComponent,
// OnChildCancel and the "-" buttons have already changed them in the handle.
void ElementDialog::SaveToNode() {
  if (!m_pHandle) return;
  m_pHandle->ReplaceText("TOKEN", TokenDe(*this, ID_TOKEN, 39).c_str());
  // The position is built as a new block and then takes the place of POS whole, so it holds just
  // the keys set here.
  EditorBlockHandle pos;
  pos.Attach(nullptr, nullptr);
  char sz[TAM_TEXTO] = {};
  GetText(ID_POS, sz, 40);
  // A position of fewer words gets "0" for the missing ones.
  if (const std::string xyz = de::TresPalabras(sz); !xyz.empty()) pos.ReplaceTriple("XYZ", xyz.c_str());
  GetText(ID_ESC, sz, 40);
  // An empty scenario writes no ESC key; LoadFromNode shows a missing key as empty text.
  if (sz[0]) pos.ReplaceText("ESC", sz);
  pos.Commit();
  m_pHandle->ReplaceChild("POS", pos);
  std::snprintf(sz, sizeof sz, "%d", GetSliderPos(ID_ANGULO));
  m_pHandle->ReplaceText("ANGULO", sz);
  // The list is built anew: the ticked words first, then the old words without a box. With
  // Chocable and Seleccionable ticked and an old list of VISI and EJEC, the result is CHOC, SELE,
  // EJEC; VISI goes because its box is clear.
  EditorListNode listas;
  for (const TListaMundo& k : kListas)
    if (IsChecked(k.iCheck)) listas.Append(std::make_unique<EditorValueNode>(k.szPalabra));
  // The lists this dialog does not show (the execution list EJEC...) stay, after the four: the
  // unit would otherwise leave them on every save.
  if (const EditorNode* l = m_pHandle->GetByKey("LISTAS")) {
    for (int32_t i = 0; i < l->GetCount(); ++i) {
      char w[TAM_TEXTO] = {};
      const EditorNode* p = l->GetChild(i);
      if (!p || !p->GetText(w, sizeof w)) continue;
      bool bMostrada = false;
      // A word with a box was decided by that box above; copying it too would duplicate it or
      // bring back one just unticked.
      for (const TListaMundo& k : kListas) bMostrada |= std::strcmp(w, k.szPalabra) == 0;
      if (!bMostrada) listas.Append(std::make_unique<EditorValueNode>(w));
    }
  }
  m_pHandle->ReplaceNode("LISTAS", &listas);
  // A selectable element is given at least an empty selection zone; an existing one is left alone.
  if (IsChecked(ID_SELECCIONABLE) && !m_pHandle->HasKey("ZONASELECCION")) {
    EditorBlockNode vacio;
    m_pHandle->ReplaceNode("ZONASELECCION", &vacio);
  }
  // The order of the two moves matters: TOKEN goes to the front last, so it ends up ahead of POS.
  m_pHandle->MoveKeyFirst("POS");
  m_pHandle->MoveKeyFirst("TOKEN");
  if (g_pMissionEditor) g_pMissionEditor->SetInstancePreview(false, nullptr, {0, 0, 0}, -1, 0);
  ComboToNode(ID_COLOR, "COLORPUNTOLIBRETA");
  TextToNode(ID_HTIP, "HTIP", false);
}

// Serves both a new choice in the combo and the "?" button. If the element lacks the component, it
// is first created from the chosen type with empty parameters; then the dialog for the type in the
// node is opened on its parameter block. The combo's text counts only on creation: an existing
// component keeps its type.
void ElementDialog::OpenComponent(const char* szClave, int32_t iCombo) {
  const int iSel = ComboGetCurSel(iCombo);
  // Row 0 is the choice without a component, the one a deletion goes back to; a negative row means
  // no selection. Neither has anything to open.
  if (iSel < 1 || !m_pHandle) return;
  if (!m_pHandle->HasKey(szClave)) {
    char sz[TAM_TEXTO];
    ComboGetText(iCombo, iSel, sz, sizeof sz);
    EditorListNode c;
    c.Append(std::make_unique<EditorValueNode>(sz));
    c.Append(std::make_unique<EditorBlockNode>());
    m_pHandle->ReplaceNode(szClave, &c);
    // Marks the component as made for this opening, so that cancelling its dialog takes it out
    // again. One that was already there is not marked and survives a Cancel.
    m_bPendiente = true;
    m_ClavePendiente = szClave;
    m_iComboPendiente = iCombo;
  }
  // Looked up again in the handle, because the dialog must edit the node held there and not the
  // local list.
  EditorNode* pLista = m_pHandle->GetByKey(szClave);
  char szTipo[60] = {};
  const EditorNode* p0 = pLista ? pLista->GetChild(0) : nullptr;
  if (p0) p0->GetText(szTipo, sizeof szTipo);
  const char* szPlantilla = ComponentDialog(szTipo);
  RefreshComponentCombos();
  EditorNode* pParametros = pLista ? pLista->GetChild(1) : nullptr;
  // With no dialog open, no answer will come from a child, so the mark is dropped at once and the
  // new component stays. Choosing ComporBap, for instance, leaves it in the element with an empty
  // parameter block.
  if (!szPlantilla || !pParametros || !de::AbreBloque(*this, pParametros, szPlantilla)) ClearPending();
}

void ElementDialog::ClearPending() {
  m_bPendiente = false;
  m_ClavePendiente.clear();
  m_iComboPendiente = 0;
}

// The component is now accepted: dropping the mark keeps a later Cancel of another child from
// deleting it.
void ElementDialog::OnChildOK() {
  RefreshComponentCombos();
  ClearPending();
}

// Undoes the creation made by OpenComponent: the key goes, and the combo returns to row 0 and is
// enabled for another choice. With nothing pending, the element stays as it is.
void ElementDialog::OnChildCancel() {
  if (m_bPendiente && m_pHandle) {
    m_pHandle->DeleteKey(m_ClavePendiente.c_str());
    ComboSetCurSel(m_iComboPendiente, 0);
    EnableControl(m_iComboPendiente, true);
  }
  // Last, because the key and the combo id it clears are used above.
  ClearPending();
}

// Ends the preview when the dialog closes without saving too, a path that does not go through
// SaveToNode.
void ElementDialog::OnClosing() {
  if (g_pMissionEditor) g_pMissionEditor->SetInstancePreview(false, nullptr, {0, 0, 0}, -1, 0);
}

// The component controls are matched first through the table, the rest by the switch. A component
// combo returns 1 for its other notifications too, though only a change of selection opens
// anything.
int32_t ElementDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) {
  for (const TComponente& c : kComponentes) {
    if (iId == c.iCombo) {
      if (iCodigo == CBN_SELCHANGE) OpenComponent(c.szClave, c.iCombo);
      return 1;
    }
    if (iId == c.iVer) {
      OpenComponent(c.szClave, c.iCombo);
      return 1;
    }
    if (iId == c.iBorra) {
      // The question is asked only when a component is chosen, and nothing changes unless it is
      // confirmed.
      if (ComboGetCurSel(c.iCombo) > 0 && ConfirmDelete(c.szNombre)) {
        ComboSetCurSel(c.iCombo, 0);
        // Enabled again so that another component can be chosen in its place.
        EnableControl(c.iCombo, true);
        if (m_pHandle) m_pHandle->DeleteKey(c.szClave);
      }
      return 1;
    }
  }
  switch (iId) {
    case ID_GRAFICO:
      // An element without graphics gets a default volume, a cylinder of radius 20 and height 30,
      // so that the dialog has a block to edit. It goes into the handle before the dialog opens
      // and is not marked as pending, so OnChildCancel does not remove it.
      if (m_pHandle && !m_pHandle->HasKey("GRAPH")) {
        auto cil = std::make_unique<EditorBlockNode>();
        cil->Append("RADIO", std::make_unique<EditorValueNode>("20"));
        cil->Append("ALTURA", std::make_unique<EditorValueNode>("30"));
        auto vol = std::make_unique<EditorListNode>();
        vol->Append(std::make_unique<EditorValueNode>("Cilindro"));
        // The cylinder's parameters must be filled in before this point: the move hands the block
        // to the list and leaves cil null. The same holds for vol when it goes into graph.
        vol->Append(std::move(cil));
        EditorBlockNode graph;
        graph.Append("VOL", std::move(vol));
        m_pHandle->SetNode("GRAPH", &graph);
      }
      de::AbreBloque(*this, m_pHandle ? m_pHandle->GetByKey("GRAPH") : nullptr, "IDD_GRAPH");
      return 1;
    case ID_USAHAB: de::AbreBloque(*this, de::Subbloque(m_pHandle, "USAHAB"), "IDD_USAHAB"); return 1;
    case ID_HABITACULO:
      // As with the graphics, a missing block is created first, with CAMION as its type, and an
      // existing one is opened unchanged.
      if (m_pHandle && !m_pHandle->HasKey("HABITACULO")) {
        EditorBlockNode hab;
        hab.Append("TIPO", std::make_unique<EditorValueNode>("CAMION"));
        m_pHandle->SetNode("HABITACULO", &hab);
      }
      de::AbreBloque(*this, m_pHandle ? m_pHandle->GetByKey("HABITACULO") : nullptr, "IDD_HABITACULO");
      return 1;
    case ID_ACCIONES: de::AbreLista(*this, de::Subbloque(m_pHandle, "ACCIONES", true), "IDD_ACCIONES"); return 1;
    case ID_TIP: {
      char sz[16] = {};
      GetText(ID_HTIP, sz, sizeof sz);
      // The tips dialog receives the current tip and this dialog as its owner; the choice comes
      // back through OnCommand as CMD_TIP_ELEGIDO.
      Open(new TipsDialog(this, sz), nullptr);
      return 1;
    }
    case TipsDialog::CMD_TIP_ELEGIDO:
      // The data of this command is a pointer to the tip's text, and zero empties the box. The
      // node does not change until SaveToNode copies the box into HTIP.
      SetText(ID_HTIP, lDato ? reinterpret_cast<const char*>(lDato) : "");
      return 1;
    default: return 0;
  }
}

// Picks the position from the world, but only while the "?" button is down and the cursor is over
// a sector; other clicks leave the element where it is.
void ElementDialog::OnLeftDown() {
  if (!GetSectorUnderCursor() || !IsChecked(ID_PICK)) return;
  MousePosToControls(ID_POS, ID_ESC, false, false);
  float v[3];
  // Read back from the control, so that the preview stands where the text to be saved says.
  ReadVector(ID_POS, v);
  m_vPosicion = {v[0], v[1], v[2]};
  // The current element follows the picked place.
  if (g_pMissionEditor) g_pMissionEditor->SetInstancePreview(true, m_Cargado.c_str(), m_vPosicion, -1, 0);
}

int32_t ElementDialog::DrawOverlay() {
  char szEsc[TAM_ESCENARIO] = {};
  GetText(ID_ESC, szEsc, sizeof szEsc);
  const char* szVisto = GetViewScenarioName();
  // The marks are drawn only in a view of the element's own scenario; in another one the same
  // coordinates would be a different place.
  if (!szVisto || std::strcmp(szEsc, szVisto) != 0) return 0;
  char sz[30] = {};
  GetText(ID_POS, sz, sizeof sz);
  float v[3];
  de::LeeTres(sz, v);
  DrawSquare({v[0], v[1], v[2]}, 10, ROJO);
  // The angle comes from the slider, not the node, so the arrow turns before anything is saved.
  DrawAngleArrow({v[0], v[1], v[2]}, static_cast<float>(GetSliderPos(ID_ANGULO)));
  return 0;
}

// Null for any other template name. The name itself must not be null, since strcmp reads it.
CEditorDlg* CreaDialogoElemento(const char* szPlantilla, EditorNodeHandle* pHandle, EditorDocument* pDocumento) {
  if (std::strcmp(szPlantilla, "IDD_ELEMENTOS") == 0) return new ElementDialog(pHandle, pDocumento);
  return nullptr;
}

void RegistraPlantillaElemento() {
  using de::Control;
  using de::Etiqueta;
  using T = de::Tipo;
  using E = ElementDialog;
  std::vector<TControlPlantilla> c = {
      Etiqueta("Token del elemento", 10, 12, 130),
      Control(E::ID_TOKEN, T::edicion, "", 144, 10, 226, 20, EST_MAYUSCULAS),
      Etiqueta("Posici\xF3n", 10, 38, 130),
      Control(E::ID_POS, T::edicion, "", 144, 36, 180, 20, EST_SOLO_LECTURA),
      Control(E::ID_PICK, T::check, "?", 330, 36, 26, 20, EST_PULSADOR),
      Etiqueta("Escenario", 10, 64, 130),
      Control(E::ID_ESC, T::edicion, "", 144, 62, 180, 20, EST_SOLO_LECTURA),
      Etiqueta("Especificar posici\xF3n pulsando '?' y hacer click en la ventana de juego", 10, 88, 360, 30),
      Etiqueta("Especificar \xE1ngulo moviendo la barra de desplazamiento (0- 359)", 10, 120, 360, 30),
      Control(E::ID_ANGULO, T::barra, "", 10, 152, 360, 24),
  };
  struct TFila {
    const char* szEtiqueta;
    int32_t iCombo, iVer, iBorra;
    uint32_t uEstilo;
  };
  // The same six components as kComponentes, with the label and combo style of each. A row in one
  // table alone would leave controls without an answer or commands without controls.
  const TFila filas[] = {{"Vista", E::ID_VISTA, E::ID_VER_VISTA, E::ID_BORRA_VISTA, 0},
                         {"Motor", E::ID_MOTOR, E::ID_VER_MOTOR, E::ID_BORRA_MOTOR, 0},
                         {"Z. Selecci\xF3n", E::ID_ZONA, E::ID_VER_ZONA, E::ID_BORRA_ZONA, 0},
                         {"Vol. Colisi\xF3n", E::ID_VOLUMEN, E::ID_VER_VOLUMEN, E::ID_BORRA_VOLUMEN, 0},
                         {"Comportamientos", E::ID_COMPOR, E::ID_VER_COMPOR, E::ID_BORRA_COMPOR, EST_ORDENADA},
                         {"Animador", E::ID_ANIMADOR, E::ID_VER_ANIMADOR, E::ID_BORRA_ANIMADOR, EST_ORDENADA}};
  // Each row takes 28 pixels, so after the six y is 184 + 168 = 352, and the controls below are
  // placed from there.
  int32_t y = 184;
  for (const TFila& f : filas) {
    c.push_back(Etiqueta(f.szEtiqueta, 10, y + 2, 130));
    c.push_back(Control(f.iCombo, T::combo, "", 144, y, 166, 22, f.uEstilo));
    c.push_back(Control(f.iVer, T::boton, "?", 314, y, 26, 22));
    c.push_back(Control(f.iBorra, T::boton, "-", 344, y, 26, 22));
    y += 28;
  }
  // Built after the loop because its positions use the final y. The strings split after \xE1 must
  // stay split: a hexadecimal escape takes in every hex digit that follows, so the "c" of "culo"
  // or the "f" of "fico" would become part of it.
  const std::vector<TControlPlantilla> resto = {
      Control(E::ID_CHOCABLE, T::check, "Chocable", 10, y, 130, 20),
      Control(E::ID_VISIBLE, T::check, "Visible", 144, y, 130, 20),
      Control(E::ID_SELECCIONABLE, T::check, "Seleccionable", 10, y + 24, 130, 20),
      Control(E::ID_OCLUSOR, T::check, "Oclusor", 144, y + 24, 130, 20),
      Control(E::ID_ACCIONES, T::boton, "Acciones...", 10, y + 52, 150, 24),
      Control(E::ID_HABITACULO, T::boton, "Propiedades del habit\xE1" "culo...", 166, y + 52, 204, 24),
      Control(E::ID_USAHAB, T::boton, "Usar habit\xE1" "culo...", 10, y + 80, 150, 24),
      Control(E::ID_GRAFICO, T::boton, "Gr\xE1" "fico...", 166, y + 80, 204, 24),
      Control(E::ID_TIP, T::boton, "Tip...", 10, y + 108, 80, 24),
      Control(E::ID_HTIP, T::edicion, "", 96, y + 110, 80, 20, EST_SOLO_LECTURA | EST_MAYUSCULAS),
      Etiqueta("Seleccionar el color de este elemento dentro de la libreta", 10, y + 138, 360, 30),
      Control(E::ID_COLOR, T::combo, "", 10, y + 170, 200, 22, EST_ORDENADA),
  };
  c.insert(c.end(), resto.begin(), resto.end());
  // The height follows the rows: with y at 352 it is 592, and the last control, the colour combo,
  // ends at 352 + 170 + 22 = 544.
  de::Registra("IDD_ELEMENTOS", "Editor de bicho", 380, y + 240, std::move(c));
}
