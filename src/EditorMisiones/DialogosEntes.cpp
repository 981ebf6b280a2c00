// The patrol entity, footprint and initial-viewer dialogs and their templates.
#include "EditorMisiones/DialogosEntes.h"

#include <cfloat>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Base/Msb/NombreMsb.h"
#include "EditorMisiones/DialogosElementos_local.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/ListDialogs.h"
#include "EditorMisiones/MissionEditor.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Mundo.h"

namespace de = dialogos_elementos;

namespace {

// These strings are the entries of the ID_EMPIEZA combo, and that combo is what gets exchanged
// with the EMPIEZA key on load and save. Changing a spelling here therefore touches the mission
// data as well as the dialog.
constexpr const char* kEmpieza[] = {"PATRULLANDO", "FANTASMA", "EN_CASA"};
constexpr const char* kTonos[] = {"TONO_NEGRO", "TONO_GRIS", "TONO_AZUL", "TONO_AZULADO"};
// Validate compares the length of a changed token with this limit: 31 characters pass and 32 are
// refused.
constexpr size_t kMaxToken = 31;

}  // namespace

// --- The patrol entity -------------------------------------------------------------------------------

PatrolEntityDialog::PatrolEntityDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_ENTEPATRULLA", pHandle, pDocumento) {}

// The combos must hold their entries before LoadFromNode runs, because NodeToCombo there works on
// the lists filled here.
void PatrolEntityDialog::InitControls() {
  FillAnimCombo(ID_ANIM_SARGENTO);
  FillAnimCombo(ID_ANIM_SOLDADO);
  for (const char* e : kEmpieza) ComboAdd(ID_EMPIEZA, e);
  ComboSetCurSel(ID_EMPIEZA, 0);
  // The slider works in whole degrees and stops at 359, since 360 would be the same direction as
  // 0.
  SetSliderRange(ID_ANGULO, 0, 359);
}

// Fills the controls from the node and also acts on the game view: it may move the view to the
// patrol and it switches on the instance preview. SaveToNode and OnClosing both switch that
// preview off again, so a new way out of the dialog has to do the same.
void PatrolEntityDialog::LoadFromNode() {
  if (!g_pMissionEditor || !m_pHandle) return;
  NodeToText(ID_TOKEN, "TOKEN");
  char sz[150] = {};
  // The token is read back from the control, not from the node, so that Validate later compares
  // like with like: text from the same control at load time and at OK.
  GetText(ID_TOKEN, sz, sizeof sz);
  m_Cargado = sz;
  char szXyz[TAM_TEXTO] = {};
  // The position is kept in two forms. The text goes to the control as stored, while LeeTres turns
  // it into the three floats that the view and the preview need.
  m_pHandle->GetKeyListText("XYZ", szXyz, sizeof szXyz);
  SetText(ID_POS, szXyz);
  float v[3];
  de::LeeTres(szXyz, v);
  m_vPosicion = {v[0], v[1], v[2]};
  NodeToText(ID_ESC, "ESC");
  char szEsc[TAM_ESCENARIO] = {};
  GetText(ID_ESC, szEsc, sizeof szEsc);
  // The test is on the exact text, so "0 0 0" counts as not placed yet, while "0.0 0.0 0.0" would
  // move the view. An element still being created does not move it either.
  if (std::strcmp(szXyz, "0 0 0") != 0 && !g_pMissionEditor->IsCreatingElement())
    g_pMissionEditor->GoToPosition(szEsc, m_vPosicion);
  g_pMissionEditor->SetInstancePreview(true, m_Cargado.c_str(), m_vPosicion, -1, 0);
  NodeToSlider(ID_ANGULO, "ANGULO");
  NodeToCombo(ID_EMPIEZA, "EMPIEZA");
  NodeToText(ID_COLUMNAS, "NCOLUMNAS");
  NodeToText(ID_SOLDADOS, "NSOLDADOSCOLUMNA");
  NodeToCombo(ID_ANIM_SOLDADO, "ANIMSOLDADO");
  NodeToCombo(ID_ANIM_SARGENTO, "ANIMSARGENTO");
  NodeToCheck(ID_DETIENE, "DETIENE");
  NodeToText(ID_CARCEL, "CARCEL");
  NodeToText(ID_NODO, "NODOINVASION");
  // The routes button starts disabled and is enabled again below just when the stored patrol has a
  // RECPATRULLA block.
  EnableControl(ID_VER_RUTAS, false);
  // Three stored shapes select three radios: no PATRULLAJE key gives ID_SIN, a PATRULLAJE holding
  // RECPATRULLA gives ID_RUTAS, and a PATRULLAJE without it gives ID_VACIO. SaveToNode relies on
  // the same shapes in the other direction.
  const EditorNode* pat = m_pHandle->GetByKey("PATRULLAJE");
  // CheckRadio takes the first and last id of the group, so ID_SIN, ID_VACIO and ID_RUTAS must
  // stay consecutive (1355 to 1357).
  if (!pat) CheckRadio(ID_SIN, ID_SIN, ID_RUTAS);
  else if (pat->GetByKey("RECPATRULLA")) {
    CheckRadio(ID_RUTAS, ID_SIN, ID_RUTAS);
    EnableControl(ID_VER_RUTAS, true);
  } else {
    CheckRadio(ID_VACIO, ID_SIN, ID_RUTAS);
  }
  // The prison controls follow the DETIENE box. This must come after NodeToCheck has set it, and
  // the ID_DETIENE case of OnCommand repeats it on a click.
  EnableControl(ID_ELIGE_CARCEL, IsChecked(ID_DETIENE));
  EnableControl(ID_CARCEL, IsChecked(ID_DETIENE));
}

// Decides whether the token may be stored. It works on a copy of the text, with blanks turned into
// underscores before the tests, so "PAT 1" is checked as "PAT_1".
bool PatrolEntityDialog::Validate() {
  if (!g_pMissionEditor) return true;
  char sz[TAM_TEXTO] = {};
  GetText(ID_TOKEN, sz, sizeof sz);
  ReplaceBlanks(sz, '_');
  const std::string t = sz;
  // An unchanged token skips the tests, because it is already in the mission and TokenInUse could
  // report the patrol's own name as a clash. A changed one must be short enough, well formed and
  // unused.
  if (t != m_Cargado && (t.size() > kMaxToken || !NombreMsbValido(sz) || g_pMissionEditor->TokenInUse(sz))) {
    // The accented letters are single-byte escapes. A hex escape swallows any hex digits that
    // follow it, so a text with one of a to f or a digit right after the accent has to be split
    // into two literals.
    ShowMessage("Token repetido o no v\xE1lido.", "Atenci\xF3n", MB_OK);
    return false;
  }
  return true;
}

void PatrolEntityDialog::SaveToNode() {
  if (!g_pMissionEditor || !m_pHandle) return;
  TextToNode(ID_TOKEN, "TOKEN", true);
  char sz[TAM_TEXTO] = {};
  GetText(ID_POS, sz, sizeof sz);
  // An empty result from TresPalabras means there is no position to write, and then the XYZ key is
  // removed so that no old place stays behind.
  if (const std::string xyz = de::TresPalabras(sz); !xyz.empty()) m_pHandle->ReplaceTriple("XYZ", xyz.c_str());
  else m_pHandle->DeleteKey("XYZ");
  TextToNode(ID_ESC, "ESC", false);
  SliderToNode(ID_ANGULO, "ANGULO");
  ComboToNode(ID_EMPIEZA, "EMPIEZA");
  TextToNode(ID_COLUMNAS, "NCOLUMNAS", false);
  TextToNode(ID_SOLDADOS, "NSOLDADOSCOLUMNA", false);
  ComboToNode(ID_ANIM_SOLDADO, "ANIMSOLDADO");
  ComboToNode(ID_ANIM_SARGENTO, "ANIMSARGENTO");
  CheckToNode(ID_DETIENE, "DETIENE");
  // A prison is kept just for a patrol that can detain and has one chosen. Clearing the box drops
  // the CARCEL key on save even though its text is still in the disabled control.
  if (IsChecked(ID_DETIENE) && HasText(ID_CARCEL)) TextToNode(ID_CARCEL, "CARCEL", false);
  else m_pHandle->DeleteKey("CARCEL");
  TextToNode(ID_NODO, "NODOINVASION", false);
  // Nothing is done here for ID_RUTAS: PATRULLAJE stays as it is in the node, with whatever the
  // ID_VER_RUTAS case put there. ID_SIN removes the key, and ID_VACIO replaces it with an empty
  // block, so both discard existing routes.
  if (IsChecked(ID_SIN)) {
    m_pHandle->DeleteKey("PATRULLAJE");
  } else if (IsChecked(ID_VACIO)) {
    EditorBlockNode vacio;
    m_pHandle->ReplaceNode("PATRULLAJE", &vacio);
  }
  g_pMissionEditor->SetInstancePreview(false, nullptr, {0, 0, 0}, -1, 0);
}

// Returns 1 for a command handled here and 0 for the others.
int32_t PatrolEntityDialog::OnCommand(int32_t, int32_t iId, intptr_t lDato) {
  switch (iId) {
    case ID_VER_RUTAS: {
      if (!m_pHandle) break;
      // Without a patrol, a default one is built from the inside out, each finished part being
      // moved into its parent: PATRULLAJE holds RECPATRULLA, which holds the list RUTAS with one
      // route (NOMBRE DEFAULT, TIPO LOOP, VEL 1.5). It goes into the node at once, before OK is
      // pressed.
      if (!m_pHandle->HasKey("PATRULLAJE")) {
        auto ruta = std::make_unique<EditorBlockNode>();
        ruta->Append("NOMBRE", std::make_unique<EditorValueNode>("DEFAULT"));
        ruta->Append("TIPO", std::make_unique<EditorValueNode>("LOOP"));
        ruta->Append("VEL", std::make_unique<EditorValueNode>("1.5"));
        auto rutas = std::make_unique<EditorListNode>();
        rutas->Append(std::move(ruta));
        auto rec = std::make_unique<EditorBlockNode>();
        rec->Append("RUTAS", std::move(rutas));
        EditorBlockNode pat;
        pat.Append("RECPATRULLA", std::move(rec));
        m_pHandle->SetNode("PATRULLAJE", &pat);
      }
      // The block is fetched again through the handle, because the route list has to edit the node
      // of the mission and the local block built above is already out of scope.
      EditorNode* pat = m_pHandle->GetByKey("PATRULLAJE");
      if (EditorNode* rec = pat ? pat->GetByKey("RECPATRULLA") : nullptr) de::AbreBloque(*this, rec, "IDD_ROUTELIST");
      break;
    }
    case ID_ELIGE_CARCEL:
      // The choice arrives later as a separate CMD_BICHO_ELEGIDO command, and this flag ties the
      // two together.
      m_bPideCarcel = true;
      Open(new ListaBichosDlg(this), nullptr);
      break;
    case CMD_BICHO_ELEGIDO:
      // The text is taken only if this dialog asked for it and a pointer came with the command.
      // The flag is cleared either way, so one request accepts one answer.
      if (m_bPideCarcel && lDato) SetText(ID_CARCEL, reinterpret_cast<const char*>(lDato));
      m_bPideCarcel = false;
      break;
    case ID_DETIENE:
      EnableControl(ID_ELIGE_CARCEL, IsChecked(ID_DETIENE));
      EnableControl(ID_CARCEL, IsChecked(ID_DETIENE));
      break;
    case ID_SIN:
    case ID_VACIO: EnableControl(ID_VER_RUTAS, false); break;
    case ID_RUTAS: EnableControl(ID_VER_RUTAS, true); break;
    case ID_EVENTOS: de::AbreLista(*this, de::Subbloque(m_pHandle, "EVENTOSRUTA", true), "IDD_LISTAELEMS"); break;
    default: return 0;
  }
  return 1;
}

// A click counts when there is a sector under the cursor and the '?' button is pressed in. It then
// fills both the position and the scenario, which belong together.
void PatrolEntityDialog::OnLeftDown() {
  if (!GetSectorUnderCursor()) return;
  if (IsChecked(ID_PICK)) MousePosToControls(ID_POS, ID_ESC, false, false);
}

// Draws from the controls and not from the node, so a picked position or a moved angle slider
// shows before anything is saved.
int32_t PatrolEntityDialog::DrawOverlay() {
  char szEsc[TAM_ESCENARIO] = {};
  GetText(ID_ESC, szEsc, sizeof szEsc);
  const char* szVisto = GetViewScenarioName();
  // The coordinates mean something only within their own scenario, so nothing is drawn while the
  // view shows another one or has no name to give.
  if (!szVisto || std::strcmp(szEsc, szVisto) != 0) return 0;
  float v[3];
  ReadVector(ID_POS, v);
  DrawSquare({v[0], v[1], v[2]}, 10, ROJO);
  DrawAngleArrow({v[0], v[1], v[2]}, static_cast<float>(GetSliderPos(ID_ANGULO)));
  return 0;
}

// Switches the preview off when the dialog closes without passing through SaveToNode. After a save
// this is a harmless repeat.
void PatrolEntityDialog::OnClosing() {
  if (g_pMissionEditor) g_pMissionEditor->SetInstancePreview(false, nullptr, {0, 0, 0}, -1, 0);
}

// --- Footprints ------------------------------------------------------------------------------------------

FootprintsDialog::FootprintsDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_HUELLAS", pHandle, pDocumento) {}

void FootprintsDialog::InitControls() {
  for (const char* t : kTonos) ComboAdd(ID_TONO, t);
  // The template gives this combo EST_ORDENADA, so the order of kTonos need not be the order on
  // screen. Do not rely on index 0 being TONO_NEGRO.
  ComboSetCurSel(ID_TONO, 0);
}

// --- The initial viewer ------------------------------------------------------------------------------------

ViewersDialog::ViewersDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_VISORES", pHandle, pDocumento) {}

// Takes scenario and position from the controls and only the camera as a parameter, so the camera
// buttons can show a place that is not saved yet. It does nothing without a scenario name, an
// active viewer or a loaded world, and it keeps the viewer's current zoom.
void ViewersDialog::ShowView(int32_t iCamara) {
  char szEsc[50] = {};
  GetText(ID_ESC, szEsc, sizeof szEsc);
  GVentanasVisor* g = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  VentanaVisorMundo* v = g ? g->GetVisorActivo() : nullptr;
  if (!szEsc[0] || !v || !g_pMundo) return;
  float p[3];
  ReadVector(ID_POS, p);
  v->SetVista(g_pMundo->GetIndiceEscenario(szEsc), p, iCamara, FLT_MAX, FLT_MAX, v->GetZoom(), nullptr, true);
}

// The four buttons have consecutive ids from ID_CAMARA0, so the offset is the camera number: 1431
// is 1429 + 2, camera 2. Returns -1 when none is checked.
int32_t ViewersDialog::SelectedCamera() {
  for (int32_t i = 0; i < 4; ++i)
    if (IsChecked(ID_CAMARA0 + i)) return i;
  return -1;
}

void ViewersDialog::LoadFromNode() {
  NodeToPosition(ID_POS, "XYZ");
  NodeToText(ID_ESC, "ESC");
  const EditorNode* n = m_pHandle ? m_pHandle->GetNode() : nullptr;
  const int32_t iCamara = n ? n->GetKeyInt("CAMARA") : 0;
  // A stored camera outside 0 to 3 has no button, so none is checked, and SaveToNode counts on
  // that to recognise the case.
  if (iCamara >= 0 && iCamara < 4) CheckRadio(ID_CAMARA0 + iCamara, ID_CAMARA0, ID_CAMARA0 + 3);
  if (HasText(ID_POS) && HasText(ID_ESC)) ShowView(iCamara);
}

void ViewersDialog::SaveToNode() {
  TripleToNode(ID_POS, "XYZ");
  TextToNode(ID_ESC, "ESC", false);
  // With no camera button chosen (a stored camera outside 0 to 3) the stored text stays.
  const int32_t i = SelectedCamera();
  if (i < 0 || !m_pHandle) return;
  m_pHandle->ReplaceText("CAMARA", std::to_string(i).c_str());
}

int32_t ViewersDialog::OnCommand(int32_t, int32_t iId, intptr_t) {
  if (iId == ID_PICK) {
    TogglePickPosition(ID_POS, ID_ESC, ID_PICK, false, false);
    return 1;
  }
  // Maps the button id back to its camera, for instance 1432 - 1429 = 3, and shows the view from
  // it straight away.
  if (iId >= ID_CAMARA0 && iId < ID_CAMARA0 + 4) {
    ShowView(iId - ID_CAMARA0);
    return 1;
  }
  return 0;
}

void ViewersDialog::OnLeftDown() {
  if (GetSectorUnderCursor() && IsChecked(ID_PICK)) MousePosToControls(ID_POS, ID_ESC, false, false);
}

int32_t ViewersDialog::DrawOverlay() {
  DrawControlMarker(ID_POS, ID_ESC);
  return 0;
}

// --- Factory and templates -------------------------------------------------------------------------------

CEditorDlg* CreaDialogoEnte(const char* szPlantilla, EditorNodeHandle* h, EditorDocument* d) {
  // The names must be spelled exactly as in the constructors and in RegistraPlantillasEntes. For
  // any other name the result is nullptr, which the caller has to expect.
  if (std::strcmp(szPlantilla, "IDD_ENTEPATRULLA") == 0) return new PatrolEntityDialog(h, d);
  if (std::strcmp(szPlantilla, "IDD_HUELLAS") == 0) return new FootprintsDialog(h, d);
  if (std::strcmp(szPlantilla, "IDD_VISORES") == 0) return new ViewersDialog(h, d);
  return nullptr;
}

void RegistraPlantillasEntes() {
  using de::Control;
  using de::Etiqueta;
  using T = de::Tipo;
  using P = PatrolEntityDialog;
  // Control ids are unique only within one template: 1006 is the pick button here and the position
  // field in IDD_VISORES. Position and scenario are read-only because they are filled by clicking
  // in the game window, which keeps the two consistent.
  de::Registra(
      "IDD_ENTEPATRULLA", "Propiedades del ente patrulla", 380, 470,
      {Etiqueta("Token de la patrulla", 10, 10, 130), Control(P::ID_TOKEN, T::edicion, "", 144, 8, 220, 20, EST_MAYUSCULAS),
       Etiqueta("Posici\xF3n", 10, 36, 130), Control(P::ID_POS, T::edicion, "", 144, 34, 160, 20, EST_SOLO_LECTURA),
       Control(P::ID_PICK, T::check, "?", 310, 34, 26, 20, EST_PULSADOR), Etiqueta("Escenario", 10, 62, 130),
       Control(P::ID_ESC, T::edicion, "", 144, 60, 160, 20, EST_SOLO_LECTURA),
       Etiqueta("Pulsar '?' y hacer click en la ventana de juego para situar la patrulla.", 10, 84, 360),
       Etiqueta("\xC1ngulo inicial de la patrulla", 10, 108, 130), Control(P::ID_ANGULO, T::barra, "", 144, 104, 220, 24),
       Etiqueta("C\xF3mo empieza", 10, 136, 130), Control(P::ID_EMPIEZA, T::combo, "", 144, 134, 160, 22),
       Etiqueta("Seleccionar animaci\xF3n del sargento", 10, 164, 130),
       Control(P::ID_ANIM_SARGENTO, T::combo, "", 144, 162, 220, 22),
       Etiqueta("Seleccionar animaci\xF3n del soldado", 10, 192, 130),
       Control(P::ID_ANIM_SOLDADO, T::combo, "", 144, 190, 220, 22),
       Etiqueta("N\xFAmero de columnas de soldados", 10, 220, 200),
       Control(P::ID_COLUMNAS, T::edicion, "", 214, 218, 60, 20, EST_NUMERO),
       Etiqueta("N\xFAmero de soldados por columna", 10, 246, 200),
       Control(P::ID_SOLDADOS, T::edicion, "", 214, 244, 60, 20, EST_NUMERO),
       Control(P::ID_SIN, T::radio, "Sin Patrullaje", 10, 272, 110, 20),
       Control(P::ID_VACIO, T::radio, "Pat. Vac\xEDo", 124, 272, 100, 20),
       Control(P::ID_RUTAS, T::radio, "Con Rutas", 228, 272, 90, 20),
       Control(P::ID_VER_RUTAS, T::boton, "?", 324, 270, 30, 22),
       Control(P::ID_DETIENE, T::check, "Puede detener", 10, 300, 120, 20),
       Control(P::ID_CARCEL, T::edicion, "", 134, 300, 160, 20, EST_SOLO_LECTURA | EST_MAYUSCULAS),
       Control(P::ID_ELIGE_CARCEL, T::boton, "?", 300, 298, 30, 22),
       Etiqueta("Pulse '?' para seleccionar una c\xE1rcel", 134, 322, 220),
       Etiqueta("Nodo de invasi\xF3n", 10, 348, 120), Control(P::ID_NODO, T::edicion, "", 134, 346, 160, 20, EST_MAYUSCULAS),
       Control(P::ID_EVENTOS, T::boton, "Eventos de ruta...", 10, 376, 160, 24)});
  de::Registra("IDD_HUELLAS", "Huellas de la misi\xF3n", 280, 110,
               {Etiqueta("Seleccione el tono de las huellas.", 10, 10, 260),
                Control(FootprintsDialog::ID_TONO, T::combo, "", 10, 32, 200, 22, EST_ORDENADA)});
  using V = ViewersDialog;
  // The camera buttons are laid out as a diamond inside the group box: 0 at the bottom, 1 on the
  // right, 2 at the top and 3 on the left. Their ids must stay consecutive for ShowView and
  // SelectedCamera.
  de::Registra("IDD_VISORES", "Visores...", 340, 250,
               {Etiqueta("Posici\xF3n", 10, 10, 80), Control(V::ID_POS, T::edicion, "", 90, 8, 160, 20, EST_SOLO_LECTURA),
                Control(V::ID_PICK, T::check, "?", 256, 8, 26, 20, EST_PULSADOR), Etiqueta("Escenario", 10, 36, 80),
                Control(V::ID_ESC, T::edicion, "", 90, 34, 160, 20, EST_SOLO_LECTURA),
                Etiqueta("Indicar la posici\xF3n y escenario inicial del visor al arrancar una misi\xF3n, pulsando el "
                         "bot\xF3n '?' y haciendo click en la ventana de juego.",
                         10, 60, 320, 46),
                Control(-1, T::grupo, "C\xE1mara inicial", 10, 108, 160, 96),
                Control(V::ID_CAMARA0 + 0, T::radio, "0", 70, 172, 40, 20),
                Control(V::ID_CAMARA0 + 1, T::radio, "1", 120, 148, 40, 20),
                Control(V::ID_CAMARA0 + 2, T::radio, "2", 70, 124, 40, 20),
                Control(V::ID_CAMARA0 + 3, T::radio, "3", 20, 148, 40, 20)});
}
