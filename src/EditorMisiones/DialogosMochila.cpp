// The backpack-items, ambient-sound, pick-up list and user-action dialogs and their templates.
#include "EditorMisiones/DialogosMochila.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Base/Log.h"
#include "EditorMisiones/DialogoListaPalabras.h"
#include "EditorMisiones/FabricaDialogos.h"
#include "EditorMisiones/EditorAbre_local.h"
#include "EditorMisiones/MissionEditor.h"
#include "Interfaz/TablasItems.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"

namespace {

// Four dialogs edit parts of a mission node tree through m_pHandle, and the closing function
// registers the layouts for three of them. Controls are filled in InitControls, then set from the
// node in LoadFromNode, which relies on the combos and slider ranges already being there.
// BackpackItemsDialog, AmbientSoundDialog and ListaCogeDlg hold their edits in the controls until
// SaveToNode, while UserActionsDialog changes its handle as each button is pressed. Child windows
// for positions, delays and pick-up lists open on nodes beneath the same handle, so their results
// are not copied back by hand here.
constexpr const char* kAtencionMochila = "Atenci\xF3n";
// Slider position used when VOL is absent or cannot be read; the message in LoadFromNode spells
// out this 75 as text, so both must change together.
constexpr int32_t kVolumenPorDefecto = 75;

// VOL in hundredths, toward zero: the stored decimal in double precision, so that 0.29 loads as
// 28 as the text reads. -1 when the text is no finite number from 0 to 1.
int32_t CentesimasVolumen(const char* szVol) {
  char* pFin = nullptr;
  const double v = std::strtod(szVol, &pFin);
  // The whole text has to be a number: empty text stops the parse at its start, and "0.5x" leaves
  // a character behind, so both give -1. isfinite also turns away "nan", which would pass the two
  // range comparisons.
  if (pFin == szVol || *pFin != '\0' || !std::isfinite(v) || v < 0.0 || v > 1.0) return -1;
  return static_cast<int32_t>(v * 100.0);
}

// The node's text elements as a new list of values.
std::unique_ptr<EditorListNode> ListaDe(CEditorDlg& d, int32_t iLista) {
  // The list box alone decides the content, so an empty box gives an empty list rather than null.
  // Callers pass the raw pointer on and the unique_ptr destroys the list at the end of their
  // statement.
  auto lista = std::make_unique<EditorListNode>();
  char sz[CEditorDlg::TAM_TEXTO];
  for (int32_t i = 0; i < d.ListGetCount(iLista); ++i) {
    d.ListGetText(iLista, i, sz, sizeof(sz));
    lista->Append(std::make_unique<EditorValueNode>(sz));
  }
  return lista;
}

}  // namespace

// --- Backpack items -----------------------------------------------------------------------------

BackpackItemsDialog::BackpackItemsDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_ITS", pHandle, pDocumento) {}

void BackpackItemsDialog::InitControls() {
  FillInterfaceMacroCombo(ID_MACRO);
  ComboSetCurSel(ID_MACRO, 0);
  ComboReset(ID_ITEMS);
  // Table entries with a null or empty name are skipped, so a combo index is not an item index;
  // the code works with the item's text instead.
  for (int32_t i = 0; i < GetNumItemsSimples(); ++i)
    if (const char* sz = GetItemSimpleStr(i); sz && sz[0]) ComboAdd(ID_ITEMS, sz);
  ComboSetCurSel(ID_ITEMS, 0);
}

void BackpackItemsDialog::LoadFromNode() {
  const EditorNode* pBasicos = m_pHandle ? m_pHandle->GetByKey("ITEMS_BASICOS") : nullptr;
  if (pBasicos) {
    const char* szMacro = pBasicos->GetMacroName();
    // A set without a macro name leaves the combo with no selection while the box is ticked.
    // Validate then refuses OK until a set is picked.
    ComboSetCurSel(ID_MACRO, szMacro ? ComboFindExact(ID_MACRO, -1, szMacro) : -1);
    Check(ID_BASICO, 1);
  } else {
    // With no basic set the combo is locked; ticking ID_BASICO unlocks it in OnCommand.
    EnableControl(ID_MACRO, false);
  }
  ListReset(ID_EXTRAS);
  NodeToList(ID_EXTRAS, "ITEMS");
  // An item is offered either in the combo or in the extras list. This needs both filled first,
  // and the + and - buttons keep the rule by moving the item between them.
  RemoveListItemsFromCombo(ID_ITEMS, ID_EXTRAS);
}

bool BackpackItemsDialog::Validate() {
  // An item set is a macro instance: without a macro name the game could not read it.
  if (IsChecked(ID_BASICO) && ComboGetCurSel(ID_MACRO) < 0) {
    ShowMessage("Seleccione un juego b\xE1sico de items", kAtencionMochila, MB_OK);
    return false;
  }
  return true;
}

void BackpackItemsDialog::SaveToNode() {
  if (!m_pHandle) return;
  if (IsChecked(ID_BASICO)) {
    char sz[TAM_TEXTO] = {};
    // The selection is used without a check here, so this relies on Validate having refused a
    // ticked box with nothing selected.
    ComboGetText(ID_MACRO, ComboGetCurSel(ID_MACRO), sz, sizeof(sz));
    EditorMacroHandle macro;
    macro.Attach(nullptr, nullptr);
    macro.SetMacroName(sz);
    macro.Commit();
    m_pHandle->ReplaceChild("ITEMS_BASICOS", macro);
  } else {
    // Absence of the key is what LoadFromNode reads as "no basic set", so an unticked box must
    // remove it, not leave an empty value.
    m_pHandle->DeleteKey("ITEMS_BASICOS");
  }
  m_pHandle->ReplaceNode("ITEMS", ListaDe(*this, ID_EXTRAS).get());
}

int32_t BackpackItemsDialog::OnCommand(int32_t, int32_t iId, intptr_t) {
  switch (iId) {
    case ID_BASICO: EnableControl(ID_MACRO, IsChecked(ID_BASICO)); break;
    case ID_MAS: MoveComboItemToList(ID_ITEMS, ID_EXTRAS); break;
    case ID_MENOS: MoveListItemToCombo(ID_EXTRAS, ID_ITEMS); break;
    default: return 0;
  }
  return 1;
}

// --- One ambient sound --------------------------------------------------------------------------

std::string VolumeText(int32_t iPosicion) {
  // Positions outside 0 to 100 are clamped, which leaves one or two digits for the formats below.
  if (iPosicion <= 0) return "0";
  if (iPosicion >= 100) return "1";
  char sz[16];
  // The extra zero keeps single digits in hundredths: 5 gives "0.05", whereas "0.5" would load
  // again as 50. From 10 up the digits stand as they are, so 40 gives "0.40".
  if (iPosicion < 10) std::snprintf(sz, sizeof(sz), "0.0%d", iPosicion);
  else std::snprintf(sz, sizeof(sz), "0.%d", iPosicion);
  return sz;
}

AmbientSoundDialog::AmbientSoundDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_SONIDOAMBIENTE", pHandle, pDocumento) {}

void AmbientSoundDialog::InitControls() { SetSliderRange(ID_VOLUMEN, 0, 100); }

void AmbientSoundDialog::LoadFromNode() {
  NodeToText(ID_ESCENARIO, "ESC");
  NodeToText(ID_FLI, "FLISONIDO");
  NodeToCheck(ID_OMNIPRESENTE, "OMNIPRESENTE");
  NodeToCheck(ID_CONTINUO, "CONTINUO");
  // The view jumps to the first stored position. The scenario name is taken from the ID_ESCENARIO
  // control, so ESC has to be loaded before this block.
  const EditorNode* pXyz = m_pHandle ? m_pHandle->GetByKey("XYZ") : nullptr;
  if (pXyz && pXyz->GetChild(0) && g_pMissionEditor) {
    float v[3] = {0, 0, 0};
    pXyz->GetChild(0)->GetVector3(v);
    char sz[TAM_ESCENARIO] = {};
    GetText(ID_ESCENARIO, sz, sizeof(sz));
    g_pMissionEditor->GoToPosition(sz, {v[0], v[1], v[2]});
  }
  const char* szVol = KeyText("VOL");
  // A missing VOL quietly becomes 75, while unreadable text becomes -1 and is reported below. A
  // null szVol therefore never reaches the message, which builds a string from it. After such a
  // report, pressing OK stores the slider's value over the old text.
  int32_t iVolumen = szVol ? CentesimasVolumen(szVol) : kVolumenPorDefecto;
  if (iVolumen < 0) {
    GLOG("ERR: [Editor] El VOL de los sonidos ambiente no es un numero de 0 a 1: %s\n", szVol);
    ShowMessage((std::string("El volumen ") + szVol + " no es un n\xFAmero de 0 a 1: se muestra 75").c_str(),
                kAtencionMochila, MB_OK);
    iVolumen = kVolumenPorDefecto;
  }
  SetSliderPos(ID_VOLUMEN, iVolumen);
}

bool AmbientSoundDialog::Validate() {
  // A key that is absent and a list that is present but has no elements count the same, since
  // opening a child editor and adding nothing may leave an empty list.
  const auto vacia = [this](const char* szClave) {
    const EditorNode* p = m_pHandle ? m_pHandle->GetByKey(szClave) : nullptr;
    return !p || p->GetCount() == 0;
  };
  // The checks form a chain, so one message appears at a time, in the order scenario, positions,
  // delays. A sound both omnipresent and continuous needs the scenario alone.
  const char* szFallo = nullptr;
  if (!HasText(ID_ESCENARIO)) szFallo = "No hay escenario para los sonidos, seleccione uno pulsando sobre el mapa";
  // A sound heard everywhere has no place of its own: the game reads it without positions.
  else if (!IsChecked(ID_OMNIPRESENTE) && vacia("XYZ")) szFallo = "No hay posiciones definidas. Ed\xEDtelas";
  else if (!IsChecked(ID_CONTINUO) && vacia("RETARDOS")) szFallo = "Si el sonido no es cont\xEDnuo, debe editar los retardos";
  if (szFallo) ShowMessage(szFallo, kAtencionMochila, MB_OK);
  return !szFallo;
}

void AmbientSoundDialog::SaveToNode() {
  if (!m_pHandle) return;
  TextToNode(ID_ESCENARIO, "ESC", false);
  CheckToNode(ID_OMNIPRESENTE, "OMNIPRESENTE");
  CheckToNode(ID_CONTINUO, "CONTINUO");
  // Delays have no meaning for a continuous sound, and Validate does not ask for them then, so old
  // ones are removed. XYZ is left alone even for an omnipresent sound, and FLISONIDO is shown but
  // not written.
  if (IsChecked(ID_CONTINUO)) m_pHandle->DeleteKey("RETARDOS");
  m_pHandle->ReplaceText("VOL", VolumeText(GetSliderPos(ID_VOLUMEN)).c_str());
}

int32_t AmbientSoundDialog::OnCommand(int32_t, int32_t iId, intptr_t) {
  switch (iId) {
    // The delays button works only while the sound is not continuous, matching the key that
    // SaveToNode deletes.
    case ID_CONTINUO: EnableControl(ID_RETARDOS, !IsChecked(ID_CONTINUO)); break;
    case ID_RETARDOS: {
      EditorNode* pRetardos = editor_abre::Asegura(m_pHandle, "RETARDOS", true);
      editor_abre::Abre<EditorListHandle>(*this, pRetardos, [](EditorNodeHandle* h, EditorDocument* d) -> CEditorDlg* {
        return new WordListDialog(h, d, true);
      });
      break;
    }
    case ID_POSICIONES: {
      // Positions belong to the scenario in ESC, so one must be chosen before the list can be
      // opened; OnLeftDown guards the same link from the other side.
      if (!HasText(ID_ESCENARIO)) {
        ShowMessage("Seleccione antes un escenario pulsando con el bot\xF3n izquiero del rat\xF3n en la ventana de juego",
                    kAtencionMochila, MB_OK);
        break;
      }
      EditorNode* pXyz = editor_abre::Asegura(m_pHandle, "XYZ", true);
      editor_abre::Abre<EditorListHandle>(*this, pXyz, [](EditorNodeHandle* h, EditorDocument* d) {
        return CreaDialogoPlantilla("IDD_LISTAVECTOR3D", h, d);
      });
      break;
    }
    default: return 0;
  }
  return 1;
}

void AmbientSoundDialog::OnLeftDown() {
  const CSector* s = GetSectorUnderCursor();
  if (!s || !g_pMundo) return;
  const char* szEscSector = g_pMundo->GetNombreEscenario(s->GetIndiceEscenario());
  char sz[TAM_ESCENARIO] = {};
  GetText(ID_ESCENARIO, sz, sizeof(sz));
  // A click inside the scenario already chosen changes nothing, and leaving here avoids the
  // warning below while the user works among existing points.
  if (sz[0] && szEscSector && std::strcmp(sz, szEscSector) == 0) return;
  const EditorNode* pXyz = m_pHandle ? m_pHandle->GetByKey("XYZ") : nullptr;
  // The scenario is locked while any position exists, because those coordinates were given for the
  // old one and would point to unrelated places in another.
  if (pXyz && pXyz->GetCount() > 0) {
    std::snprintf(m_szTextBuffer, TAM_TEXTO,
                  "Actualmente hay puntos definidos para el escenario %s. Borrelos antes de asignar el nuevo escenario", sz);
    ShowMessage(m_szTextBuffer, kAtencionMochila, MB_OK);
    return;
  }
  SetText(ID_ESCENARIO, szEscSector ? szEscSector : "");
}

int32_t AmbientSoundDialog::DrawOverlay() {
  // The sound's first position, while the view shows its scenario.
  char sz[TAM_ESCENARIO] = {};
  GetText(ID_ESCENARIO, sz, sizeof(sz));
  const EditorNode* pXyz = m_pHandle ? m_pHandle->GetByKey("XYZ") : nullptr;
  // The square appears only when the view shows the sound's own scenario, as the coordinates mean
  // nothing elsewhere. Positions after the first are not drawn.
  if (!sz[0] || !pXyz || !pXyz->GetChild(0) || std::strcmp(sz, GetViewScenarioName()) != 0) return 0;
  float v[3] = {0, 0, 0};
  pXyz->GetChild(0)->GetVector3(v);
  DrawSquare({v[0], v[1], v[2]}, 10, ROJO);
  return 0;
}

// --- What a pick-up action may take -------------------------------------------------------------

ListaCogeDlg::ListaCogeDlg(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_LISTAELEMS", pHandle, pDocumento) {}

void ListaCogeDlg::LoadFromNode() {
  ListReset(ID_LISTA);
  // The handle is the block stored as the second element of an AUCoger action, which
  // UserActionsDialog::OpenWindow passes in.
  NodeToList(ID_LISTA, "COGE");
}

void ListaCogeDlg::SaveToNode() {
  if (!m_pHandle) return;
  m_pHandle->ReplaceNode("COGE", ListaDe(*this, ID_LISTA).get());
}

int32_t ListaCogeDlg::OnCommand(int32_t, int32_t iId, intptr_t) {
  switch (iId) {
    case ID_MAS: {
      char sz[TAM_TEXTO] = {};
      GetText(ID_NUEVO, sz, sizeof(sz));
      // Empty text and names already listed are ignored. The edit box is cleared only after a
      // successful add, so a rejected name stays there to be corrected.
      if (!sz[0] || ListContains(sz, ID_LISTA)) break;
      ListAdd(ID_LISTA, sz);
      SetText(ID_NUEVO, "");
      break;
    }
    case ID_MENOS: {
      const int32_t i = ListGetCurSel(ID_LISTA);
      if (i < 0) break;
      ListDelete(ID_LISTA, i);
      ListSetCurSel(ID_LISTA, 0);
      break;
    }
    default: return 0;
  }
  return 1;
}

// --- User actions -------------------------------------------------------------------------------

namespace {

// The actions a unit's list never holds: the game gives them to every unit that can.
constexpr const char* kNoOfrecidas[] = {"AUGoTo", "AUAcuchillar", "AUDispararArma", "AUUsarTransfer", "AUUsarVehiculo",
                                        "AUSoltarBicho"};

// An action is a list whose first element is its name. A null action or one without elements
// yields an empty string, so callers can compare the result without checking.
std::string NombreAccion(const EditorNode* pAccion) {
  char sz[CEditorDlg::TAM_TEXTO] = {};
  const EditorNode* p = pAccion ? pAccion->GetChild(0) : nullptr;
  const char* t = p ? p->GetText(sz, sizeof(sz)) : nullptr;
  return t ? t : "";
}

// Builds the pair ( name [ ] ). The empty block must be the second element, because OpenWindow
// opens the pick-up list on GetChild(1).
std::unique_ptr<EditorListNode> NuevaAccion(const char* szNombre) {
  auto accion = std::make_unique<EditorListNode>();
  accion->Append(std::make_unique<EditorValueNode>(szNombre));
  accion->Append(std::make_unique<EditorBlockNode>());
  return accion;
}

}  // namespace

UserActionsDialog::UserActionsDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_AUS", pHandle, pDocumento) {}

void UserActionsDialog::InitControls() {
  FillUserActionCombo(ID_ACCIONES);
  // Each name is looked up afresh, since a deletion shifts the indices after it; names the combo
  // lacks are skipped.
  for (const char* sz : kNoOfrecidas)
    if (const int32_t i = ComboFind(ID_ACCIONES, -1, sz); i >= 0) ComboDelete(ID_ACCIONES, i);
  ComboSetCurSel(ID_ACCIONES, 0);
}

void UserActionsDialog::LoadFromNode() {
  ListReset(ID_LISTA);
  for (int32_t i = 0; m_pHandle && i < m_pHandle->GetCount(); ++i) ListAdd(ID_LISTA, NombreAccion(m_pHandle->GetChild(i)).c_str());
}

void UserActionsDialog::OpenWindow(const char* szAccion) {
  // Only the pick-up action has a window of its own.
  if (!m_pHandle || !szAccion || std::strcmp(szAccion, "AUCoger") != 0) return;
  EditorNode* pAccion = nullptr;
  // The search stops at the first action with that name. If there is none, a new one is appended
  // and fetched as the last child.
  for (int32_t i = 0; !pAccion && i < m_pHandle->GetCount(); ++i)
    if (NombreAccion(m_pHandle->GetChild(i)) == szAccion) pAccion = m_pHandle->GetChild(i);
  if (!pAccion) {
    m_pHandle->AppendNode(NuevaAccion(szAccion).get());
    pAccion = m_pHandle->GetChild(m_pHandle->GetCount() - 1);
  }
  editor_abre::AbreBloque<ListaCogeDlg>(*this, pAccion ? pAccion->GetChild(1) : nullptr);
}

int32_t UserActionsDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t) {
  char sz[TAM_TEXTO] = {};
  switch (iId) {
    case ID_MAS: {
      const int32_t k = ComboGetCurSel(ID_ACCIONES);
      if (k < 0 || !m_pHandle) break;
      ComboGetText(ID_ACCIONES, k, sz, sizeof(sz));
      if (ListContains(sz, ID_LISTA)) break;
      ListAdd(ID_LISTA, sz);
      ListSetCurSel(ID_LISTA, 0);
      // The node is added before OpenWindow runs, so the window finds this entry by name instead
      // of appending a second one.
      m_pHandle->AppendNode(NuevaAccion(sz).get());
      OpenWindow(sz);
      break;
    }
    case ID_MENOS: {
      const int32_t i = ListGetCurSel(ID_LISTA);
      if (i < 0 || !m_pHandle) break;
      ListGetText(ID_LISTA, i, sz, sizeof(sz));
      ListDelete(ID_LISTA, i);
      ListSetCurSel(ID_LISTA, 0);
      // The list box is created sorted, so its index need not match the child's index and the
      // action is found by name. The loop ends after one deletion because DeleteAt shifts the
      // children that follow.
      for (int32_t k = 0; k < m_pHandle->GetCount(); ++k)
        if (NombreAccion(m_pHandle->GetChild(k)) == sz) {
          m_pHandle->DeleteAt(k);
          break;
        }
      break;
    }
    case ID_LISTA:
      // Other notifications from the list, such as a selection change, count as handled but do
      // nothing; a double click goes on to the same path as the "?" button.
      if (iCodigo != LBN_DBLCLK) break;
      [[fallthrough]];
    case ID_EDITA: {
      const int32_t i = ListGetCurSel(ID_LISTA);
      if (i < 0) break;
      ListGetText(ID_LISTA, i, sz, sizeof(sz));
      OpenWindow(sz);
      break;
    }
    default: return 0;
  }
  return 1;
}

// --- Templates ----------------------------------------------------------------------------------

void RegistraPlantillasMochila() {
  using T = TControlPlantilla::Tipo;
  using editor_abre::Ru;
  // The numbers repeat the dialog's enum and must stay equal to it. They are local to each
  // template: 1115 is "+" here and "?" in IDD_AUS.
  editor_abre::Registra(
      "IDD_ITS", "Editor de items de mochila", 180, 200,
      {{1406, T::check, "Juego b\xE1sico de items", Ru(7, 4, 166, 10)},
       {1076, T::combo, "", Ru(7, 16, 166, 80)},
       {-1, T::texto, "Puede a\xF1" "adir \xEDtems extra al juego b\xE1sico de \xEDtems", Ru(7, 36, 166, 18)},
       {1075, T::combo, "", Ru(7, 56, 140, 80)},
       {1115, T::boton, "+", Ru(151, 56, 22, 14)},
       {-2, T::texto, "Items extra del juego b\xE1sico", Ru(7, 76, 140, 10)},
       {1117, T::lista, "", Ru(7, 88, 140, 84), EST_ORDENADA},
       {1116, T::boton, "-", Ru(151, 88, 22, 14)},
       {IDOK, T::boton, "OK", Ru(7, 180, 50, 14), EST_POR_DEFECTO},
       {IDCANCEL, T::boton, "Cancel", Ru(123, 180, 50, 14)}});
  editor_abre::Registra(
      "IDD_SONIDOAMBIENTE", "Sonido Ambiental", 180, 170,
      {{-1, T::texto, "Fli del sonido (s\xF3lo lectura)", Ru(7, 6, 100, 10)},
       {1008, T::edicion, "", Ru(110, 4, 63, 12), EST_SOLO_LECTURA},
       {-2, T::texto, "Escenario", Ru(7, 22, 100, 10)},
       {1063, T::edicion, "", Ru(110, 20, 63, 12), EST_SOLO_LECTURA},
       {1555, T::boton, "Editar posiciones...", Ru(7, 38, 166, 14)},
       {1055, T::check, "Omnipresente", Ru(7, 58, 80, 10)},
       {1056, T::check, "Continuo", Ru(93, 58, 80, 10)},
       {-3, T::texto, "Pulsar aqu\xED para editar la lista de retardos del sonido", Ru(7, 74, 110, 20)},
       {1017, T::boton, "Retardos...", Ru(121, 76, 52, 14)},
       {-4, T::texto, "Volumen", Ru(7, 100, 166, 10)},
       {1558, T::barra, "", Ru(7, 112, 166, 16)},
       {IDOK, T::boton, "OK", Ru(7, 150, 50, 14), EST_POR_DEFECTO},
       {IDCANCEL, T::boton, "Cancel", Ru(123, 150, 50, 14)}});
  // The literal is split after \xF1 because a hex escape takes in every hex digit that follows,
  // and the "ad" of "adir" would become part of it.
  editor_abre::Registra(
      "IDD_AUS", "Acciones de usuario", 200, 200,
      {{-1, T::texto, "A\xF1" "adir acciones de usuario seleccionadas en el Combo-Box con el bot\xF3n '+'.", Ru(7, 4, 186, 18)},
       {1075, T::combo, "", Ru(7, 24, 160, 100)},
       {1113, T::boton, "+", Ru(171, 24, 22, 14)},
       {-2, T::texto,
        "Borrar y editar de la lista con los botones '?' y '-'. Tambi\xE9n se puede editar haciendo doble-click en la lista "
        "de acciones seleccionadas.",
        Ru(7, 42, 186, 26)},
       {1112, T::lista, "", Ru(7, 70, 160, 80), EST_ORDENADA},
       {1114, T::boton, "-", Ru(171, 70, 22, 14)},
       {1115, T::boton, "?", Ru(171, 88, 22, 14)},
       {-3, T::texto, "Nota: No todas las acciones de usuario necesitan una ventana de edici\xF3n", Ru(7, 154, 186, 18)},
       {IDOK, T::boton, "OK", Ru(7, 180, 50, 14), EST_POR_DEFECTO},
       {IDCANCEL, T::boton, "Cancel", Ru(143, 180, 50, 14)}});
}
