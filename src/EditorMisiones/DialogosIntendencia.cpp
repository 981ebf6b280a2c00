// The reactivity, end-of-mission, VIP, demo-mode and interlude dialogs and their templates.
#include "EditorMisiones/DialogosIntendencia.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EditorMisiones/DialogosEscenarios.h"
#include "EditorMisiones/DialogosReglas.h"
#include "EditorMisiones/EditorAbre_local.h"
#include "EditorMisiones/ListDialogs.h"
#include "EditorMisiones/MissionEditor.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"

namespace {

// Edits a mission's nodes through small dialogs: LoadFromNode fills the controls from a node, the
// user changes them, and SaveToNode writes them back under their keys. The list dialogs keep line
// i in step with child i, open a child dialog on that node and reload once it closes. The
// end-of-mission dialog gets its units from a picker that answers with a command, and flags tell
// what the choice was for. The interlude dialog copies its camera from the game view frame by
// frame. RegistraPlantillasIntendencia supplies the templates the constructors name, so its ids
// must match the header's enums.
constexpr const char* kAtencionIntendencia = "Atenci\xF3n";

// Reads a key as a string, with a null node or a missing key both giving an empty string. The text
// is copied into the returned string, so the result does not depend on the local buffer.
std::string Texto(const EditorNode* p, const char* szClave) {
  char sz[CEditorDlg::TAM_TEXTO] = {};
  const char* t = p ? p->GetKeyText(szClave, sz, sizeof(sz)) : nullptr;
  return t ? t : "";
}

// Gives null when there is no game, no viewer manager or no active viewer, so callers test the one
// result and skip their camera work.
VentanaVisorMundo* VisorJuego() {
  GVentanasVisor* g = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  return g ? g->GetVisorActivo() : nullptr;
}

// The first four characters of the edit under the key; an empty edit deletes it.
void EventoANodo(CEditorDlg& d, EditorNodeHandle* h, int32_t iControl, const char* szClave) {
  char sz[CEditorDlg::TAM_TEXTO] = {};
  d.GetText(iControl, sz, sizeof(sz));
  // Cuts longer text to four characters: "ABCDE" is stored as "ABCD". Shorter text such as "AB"
  // passes unchanged, so a dialog that needs exactly four must check that itself, as
  // ReactDialog::Validate does.
  sz[4] = '\0';
  if (!h) return;
  if (sz[0]) h->ReplaceText(szClave, sz);
  else h->DeleteKey(szClave);
}

}  // namespace

// Reading the angle as signed makes the upper half of the turn negative: 0x40000000 gives 90,
// 0x80000000 gives -180. Division drops the fraction, so 30 degrees stored as 357913941 comes out
// as 29.
int32_t BinaryAngleToDegrees(uint32_t uAngulo) {
  // Widened to 64 bits because the multiplication by 180 would overflow 32 bits for angles beyond
  // a few degrees.
  const int64_t s = static_cast<int32_t>(uAngulo);
  return static_cast<int32_t>(s * 180 / (int64_t{1} << 31));
}

// --- Reactivities -------------------------------------------------------------------------------

ReactsDialog::ReactsDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_IREACTS", pHandle, pDocumento) {}

// Adds one line per child in child order, even for entries with missing keys, so a line's index is
// also the index of its child. OpenReact relies on that match.
void ReactsDialog::LoadFromNode() {
  ListReset(ID_LISTA);
  for (int32_t i = 0; m_pHandle && i < m_pHandle->GetCount(); ++i) {
    const EditorNode* b = m_pHandle->GetChild(i);
    const std::string linea = Texto(b, "ESC") + " " + Texto(b, "ZONA") + " " + Texto(b, "EVENTO");
    ListAdd(ID_LISTA, linea.c_str());
  }
  ListSetCurSel(ID_LISTA, 0);
}

// Forgets which entry was open, so a later Cancel cannot delete an entry that has already been
// accepted, then rebuilds the lines to show the edited values.
void ReactsDialog::OnChildOK() {
  m_iEditada = -1;
  m_bNueva = false;
  LoadFromNode();
}

void ReactsDialog::OnChildCancel() {
  // Only an entry made by "+" goes: one opened by "?" stays as its dialog's Cancel left it.
  if (m_bNueva && m_pHandle && m_iEditada >= 0) m_pHandle->DeleteAt(m_iEditada);
  // Cleared after the deletion, which still needs the index, and before the reload, so that no
  // stale index survives into the next child dialog.
  m_iEditada = -1;
  m_bNueva = false;
  LoadFromNode();
}

// Both "?" and "+" end here; bNueva tells them apart for OnChildCancel. An index outside the list,
// such as -1 for no selection, does nothing.
void ReactsDialog::OpenReact(int32_t iIndice, bool bNueva) {
  if (!m_pHandle || iIndice < 0 || iIndice >= m_pHandle->GetCount()) return;
  // Recorded before the child opens, because OnChildCancel uses this pair to decide whether an
  // entry has to be removed.
  m_iEditada = iIndice;
  m_bNueva = bNueva;
  editor_abre::AbreBloque<ReactDialog>(*this, m_pHandle->GetChild(iIndice));
}

int32_t ReactsDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t) {
  const TListaHijos lista{ID_LISTA, ID_MENOS, ID_EDITA, TrasQuitar::PrimeraLinea};
  // The shared list helper gets the first look at the command and calls back with the index to
  // open. What it does not take falls through to the "+" case below.
  if (ListOfChildrenCommand(iCodigo, iId, lista, [this](int32_t i) { OpenReact(i, false); })) return 1;
  switch (iId) {
    // A new entry is built on its own, copied to the end of the list and opened at once. With
    // three entries already there, the copy is child 3, which is GetCount() - 1 after the append.
    case ID_MAS: {
      if (!m_pHandle) break;
      EditorBlockHandle nueva;
      // Attached to no node and no document, so the placeholder block is put together apart from
      // the mission and enters it through AppendCopy.
      nueva.Attach(nullptr, nullptr);
      nueva.SetText("ESC", "undefined");
      nueva.SetText("ZONA", "undefined");
      // Four characters, the length that ReactDialog::Validate asks of an event.
      nueva.SetText("EVENTO", "0000");
      nueva.Commit();
      m_pHandle->AppendCopy(nueva);
      OpenReact(m_pHandle->GetCount() - 1, true);
      break;
    }
    default: return 0;
  }
  return 1;
}

ReactDialog::ReactDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_IEVENTOREAC", pHandle, pDocumento) {}

// Fills the scenario combo from the loaded world and starts on its first line with a first set of
// zones. These defaults stay in place when LoadFromNode finds no matching scenario. Without a
// world the scenario combo stays empty.
void ReactDialog::InitControls() {
  ComboReset(ID_ESCENARIO);
  for (int32_t i = 0; g_pMundo && i < g_pMundo->GetNumEscenarios(); ++i)
    if (const char* sz = g_pMundo->GetNombreEscenario(i)) ComboAdd(ID_ESCENARIO, sz);
  ComboSetCurSel(ID_ESCENARIO, 0);
  FillZoneCombo(ID_ZONA, 0);
}

// The order matters: the scenario decides which zones the second combo holds, so the zone can be
// looked up only after that combo has been refilled.
void ReactDialog::LoadFromNode() {
  EditorNode* b = m_pHandle ? m_pHandle->GetNode() : nullptr;
  const std::string esc = Texto(b, "ESC"), zona = Texto(b, "ZONA"), evento = Texto(b, "EVENTO");
  const int32_t i = esc.empty() ? -1 : ComboFindExact(ID_ESCENARIO, -1, esc.c_str());
  // A name the combo does not hold, such as the "undefined" of a new entry, leaves the controls as
  // InitControls set them, and the event edit is not filled either.
  if (i < 0) return;
  ComboSetCurSel(ID_ESCENARIO, i);
  // The index is looked up by name and not taken from the combo line, because InitControls skips
  // scenarios without a name and the two numberings can then differ.
  FillZoneCombo(ID_ZONA, g_pMundo ? g_pMundo->GetIndiceEscenario(esc.c_str()) : -1);
  // An empty or unknown zone passes -1 as the selection, the value Validate refuses, so the user
  // has to pick a zone from the list.
  ComboSetCurSel(ID_ZONA, zona.empty() ? -1 : ComboFindExact(ID_ZONA, -1, zona.c_str()));
  SetText(ID_EVENTO, evento.c_str());
}

// Checks stop at the first failure with one message. Scenario and zone must be selected lines of
// their combos, so free text cannot get through to SaveToNode.
bool ReactDialog::Validate() {
  if (ComboGetCurSel(ID_ESCENARIO) < 0) {
    ShowMessage("Debe seleccionar un escenario de los disponibles", kAtencionIntendencia, MB_OK);
    return false;
  }
  if (ComboGetCurSel(ID_ZONA) < 0) {
    ShowMessage("Debe seleccionar zona v\xE1lida entre las disponibles", kAtencionIntendencia, MB_OK);
    return false;
  }
  GetText(ID_EVENTO, m_szTextBuffer, TAM_TEXTO);
  // Exactly four is required here because EventoANodo shortens long text but would store a short
  // one as it is.
  if (std::strlen(m_szTextBuffer) != 4) {
    ShowMessage("El evento debe ser un FLI de 4 letras", kAtencionIntendencia, MB_OK);
    return false;
  }
  return true;
}

void ReactDialog::SaveToNode() {
  ComboToNode(ID_ESCENARIO, "ESC");
  ComboToNode(ID_ZONA, "ZONA");
  EventoANodo(*this, m_pHandle, ID_EVENTO, "EVENTO");
}

// Reacts to a changed scenario selection and to nothing else; other commands return 0 as not
// handled. The zone combo is refilled for the new scenario, since zones of the previous one no
// longer apply.
int32_t ReactDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t) {
  if (iId != ID_ESCENARIO || iCodigo != CBN_SELCHANGE) return 0;
  char sz[TAM_ESCENARIO] = {};
  const int32_t i = ComboGetCurSel(ID_ESCENARIO);
  if (i >= 0) ComboGetText(ID_ESCENARIO, i, sz, sizeof(sz));
  // No selection, an empty name or no world passes -1 in place of a scenario index.
  FillZoneCombo(ID_ZONA, g_pMundo && sz[0] ? g_pMundo->GetIndiceEscenario(sz) : -1);
  return 1;
}

// --- The end of the mission ---------------------------------------------------------------------

EndMissionDialog::EndMissionDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_IFINMISION", pHandle, pDocumento) {}

// Rebuilds the vehicle text and the three lists from the node. OnChildClosed calls it too, so
// whatever a child dialog changed appears on return.
void EndMissionDialog::LoadFromNode() {
  NodeToText(ID_VEHICULO, "VEHICULOHUIDA");
  ListReset(ID_VIPS);
  const EditorNode* pVips = m_pHandle ? m_pHandle->GetByKey("BICHOSVIP") : nullptr;
  // A missing BICHOSVIP block simply leaves the list empty. Line i stands for child i, which
  // OpenVip and the "-" button use as their index.
  for (int32_t i = 0; pVips && i < pVips->GetCount(); ++i) ListAdd(ID_VIPS, Texto(pVips->GetChild(i), "BICHO").c_str());
  ListSetCurSel(ID_VIPS, 0);
  ListReset(ID_OBJETIVOS);
  NodeToList(ID_OBJETIVOS, "OBJETIVOS");
  ListReset(ID_SECTORES);
  // A line per escape sector, so that "-" and "?" act on its own: an unknown sector shows "?".
  const EditorNode* pSectores = m_pHandle ? m_pHandle->GetByKey("SECTORESHUIDA") : nullptr;
  for (int32_t i = 0; pSectores && i < pSectores->GetCount(); ++i) {
    const EditorNode* s = pSectores->GetChild(i);
    const std::string esc = Texto(s, "ESC");
    // The map is found by the scenario name stored beside the point, so sectors of different
    // scenarios can share this list. An empty or unknown name leaves id at -1.
    const CMapaSectores* pMapa = g_pMundo && !esc.empty() ? g_pMundo->GetMapaSectoresPorNombre(esc.c_str()) : nullptr;
    int32_t id = -1;
    // The node keeps a point, not a sector number. The number is worked out from the map on each
    // load and serves for display.
    if (pMapa && s->GetByKey("XYZ")) {
      float v[3] = {0, 0, 0};
      s->GetByKey("XYZ")->GetVector3(v);
      id = SectorIdentifier(pMapa, pMapa->GetSector(v[0], v[1], v[2]));
    }
    char sz[32];
    if (id >= 0) std::snprintf(sz, sizeof(sz), "Sector %d", id);
    else std::snprintf(sz, sizeof(sz), "Sector ?");
    ListAdd(ID_SECTORES, sz);
  }
}

// The selection is passed in unchecked, so -1 for an empty selection has to be stopped here, as
// does a mission without a VIP list.
void EndMissionDialog::OpenVip(int32_t iIndice) {
  EditorNode* pVips = m_pHandle ? m_pHandle->GetByKey("BICHOSVIP") : nullptr;
  if (pVips && iIndice >= 0) editor_abre::AbreBloque<VipDialog>(*this, pVips->GetChild(iIndice));
}

// Receives the picker's token and sends it where the pending flag says: the objectives, the
// vehicle edit or the VIP list. The flag is dropped first, so one choice is used once.
void EndMissionDialog::Chosen(const char* szToken) {
  if (!szToken) return;
  if (m_bObjetivo) {
    m_bObjetivo = false;
    // An objective already listed is ignored, so picking the same unit twice leaves a single
    // entry.
    if (ListContains(szToken, ID_OBJETIVOS)) return;
    EditorNode* pObjetivos = editor_abre::Asegura(m_pHandle, "OBJETIVOS", true);
    // The line is added to the control after the node edit has succeeded, which keeps the two
    // lists equal when the edit fails.
    if (editor_abre::EditaLista(m_pDocument, pObjetivos, [&](EditorListHandle& h) { h.AppendText(szToken); }))
      ListAdd(ID_OBJETIVOS, szToken);
  } else if (m_bVehiculo) {
    m_bVehiculo = false;
    SetText(ID_VEHICULO, szToken);
  } else if (m_bVip) {
    m_bVip = false;
    if (!szToken[0]) return;
    // The first VIP creates the list. It is then fetched again by key, because vacia is a local
    // that ends with this block and must not be edited in its place.
    if (!m_pHandle->GetByKey("BICHOSVIP")) {
      EditorListNode vacia;
      m_pHandle->ReplaceNode("BICHOSVIP", &vacia);
    }
    EditorNode* pVips = m_pHandle->GetByKey("BICHOSVIP");
    EditorBlockNode vip;
    vip.Append("BICHO", std::make_unique<EditorValueNode>(szToken));
    vip.Append("TIENEQUEHUIR", std::make_unique<EditorValueNode>("0"));
    // Takes the new entry's index from inside the edit, after the append, and hands it to
    // m_iVipNuevo if the edit succeeds. The VIP dialog is not opened from here because the picker
    // is still answering; Run does it later.
    int32_t n = -1;
    if (editor_abre::EditaLista(m_pDocument, pVips, [&](EditorListHandle& h) {
          h.AppendNode(&vip);
          n = h.GetCount() - 1;
        }))
      m_iVipNuevo = n;
  }
}

void EndMissionDialog::Run() {
  CEditorDlg::Run();
  // Waits frame by frame until this dialog is the active one again. The pending index is kept in
  // the meantime.
  if (m_iVipNuevo < 0 || !g_pMissionEditor || g_pMissionEditor->GetActiveDialog() != this) return;
  const int32_t i = m_iVipNuevo;
  // Cleared before OpenVip, so the following frames do not open the same VIP again.
  m_iVipNuevo = -1;
  OpenVip(i);
}

int32_t EndMissionDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) {
  // The three "pick a unit" buttons share this: the flag is raised before the picker opens, and
  // the answer arrives later as CMD_BICHO_ELEGIDO, where Chosen reads the flag.
  const auto elige = [this](bool& bPendiente) {
    bPendiente = true;
    CEditorDlg::Open(new ListaBichosDlg(this), nullptr);
  };
  switch (iId) {
    // lDato carries a pointer to the chosen token's text. Leading blanks are skipped so that
    // comparisons and stored values start at the token itself.
    case CMD_BICHO_ELEGIDO: Chosen(SkipBlanks(reinterpret_cast<const char*>(lDato))); break;
    case ID_ELIGE_VEHICULO: elige(m_bVehiculo); break;
    case ID_MAS_VIP: elige(m_bVip); break;
    case ID_MAS_OBJETIVO: elige(m_bObjetivo); break;
    case ID_VIPS:
      // The list sends other notifications too; a double click alone falls through and acts like
      // the "?" button.
      if (iCodigo != LBN_DBLCLK) break;
      [[fallthrough]];
    case ID_EDITA_VIP: OpenVip(ListGetCurSel(ID_VIPS)); break;
    case ID_MENOS_VIP: {
      const int32_t i = ListGetCurSel(ID_VIPS);
      EditorNode* pVips = m_pHandle ? m_pHandle->GetByKey("BICHOSVIP") : nullptr;
      // Deletes from the node first and from the control after success, so that the remaining
      // lines still match the children by index. With no selection, i is negative and nothing
      // happens.
      if (i >= 0 && editor_abre::EditaLista(m_pDocument, pVips, [&](EditorListHandle& h) { h.DeleteAt(i); })) ListDelete(ID_VIPS, i);
      break;
    }
    case ID_MENOS_OBJETIVO: {
      const int32_t i = ListGetCurSel(ID_OBJETIVOS);
      EditorNode* pObjetivos = m_pHandle ? m_pHandle->GetByKey("OBJETIVOS") : nullptr;
      if (i >= 0 && editor_abre::EditaLista(m_pDocument, pObjetivos, [&](EditorListHandle& h) { h.DeleteAt(i); })) {
        ListDelete(ID_OBJETIVOS, i);
        // Selects the first line again, so the list has a selection for the next "-" if an
        // objective remains.
        ListSetCurSel(ID_OBJETIVOS, 0);
      }
      break;
    }
    case ID_MAS_SECTOR: AddSectorReference(*this, m_pHandle, "SECTORESHUIDA", ID_SECTORES); break;
    case ID_MENOS_SECTOR: DeleteSectorReference(*this, m_pHandle, "SECTORESHUIDA", ID_SECTORES); break;
    case ID_SECTORES:
      if (iCodigo != LBN_DBLCLK) break;
      [[fallthrough]];
    case ID_EDITA_SECTOR: EditSectorReference(*this, m_pHandle, "SECTORESHUIDA", ID_SECTORES); break;
    default: return 0;
  }
  return 1;
}

VipDialog::VipDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento) : CEditorDlg("IDD_IBICHOVIP", pHandle, pDocumento) {}

// An entry added by the picker already holds both keys, with TIENEQUEHUIR at "0", so this dialog
// opens on a complete block.
void VipDialog::LoadFromNode() {
  NodeToText(ID_TOKEN, "BICHO");
  NodeToCheck(ID_HUIR, "TIENEQUEHUIR");
}

void VipDialog::SaveToNode() {
  TextToNode(ID_TOKEN, "BICHO", false);
  CheckToNode(ID_HUIR, "TIENEQUEHUIR");
}

// --- The demo mode ------------------------------------------------------------------------------

DemoModeDialog::DemoModeDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_IMODODEMO", pHandle, pDocumento) {}

// The checkbox is loaded first and then decides the rest: the duration and event are read and
// enabled when it is on, and left unread and disabled when it is off.
void DemoModeDialog::LoadFromNode() {
  NodeToCheck(ID_ACTIVO, "HAYMODODEMO");
  const bool b = IsChecked(ID_ACTIVO);
  if (b) {
    NodeToText(ID_TIEMPO, "TIEMPODEMO");
    NodeToText(ID_EVENTO, "EVENTOALINICIO");
  }
  EnableControl(ID_TIEMPO, b);
  EnableControl(ID_EVENTO, b);
}

// Turning the mode off deletes the duration and the event, so a disabled demo mode leaves no old
// values behind in the node. The event goes through EventoANodo and is cut to four characters.
void DemoModeDialog::SaveToNode() {
  if (!m_pHandle) return;
  CheckToNode(ID_ACTIVO, "HAYMODODEMO");
  if (IsChecked(ID_ACTIVO)) {
    TextToNode(ID_TIEMPO, "TIEMPODEMO", false);
    EventoANodo(*this, m_pHandle, ID_EVENTO, "EVENTOALINICIO");
  } else {
    m_pHandle->DeleteKey("TIEMPODEMO");
    m_pHandle->DeleteKey("EVENTOALINICIO");
  }
}

// Ticking the box changes which edits can be used but does not touch the node or the typed text,
// so unticking and ticking again before OK loses nothing.
int32_t DemoModeDialog::OnCommand(int32_t, int32_t iId, intptr_t) {
  if (iId != ID_ACTIVO) return 0;
  EnableControl(ID_TIEMPO, IsChecked(ID_ACTIVO));
  EnableControl(ID_EVENTO, IsChecked(ID_ACTIVO));
  return 1;
}

// --- Interlude events ---------------------------------------------------------------------------

InterludeEventsDialog::InterludeEventsDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_LISTAEVENTOSINTERLUDIO", pHandle, pDocumento) {}

void InterludeEventsDialog::LoadFromNode() {
  ListReset(ID_LISTA);
  // A line per element, so that "-" and "?" act on their own element.
  for (int32_t i = 0; m_pHandle && i < m_pHandle->GetCount(); ++i) {
    const std::string evento = Texto(m_pHandle->GetChild(i), "EVENTO");
    // An element without an event still needs a visible line, or later lines would point at the
    // wrong child. A block just added by "+" shows this text.
    ListAdd(ID_LISTA, evento.empty() ? SIN_EVENTO : evento.c_str());
  }
  ListSetCurSel(ID_LISTA, 0);
}

// Opens the block behind a list line. A negative index means no selection and is ignored.
void InterludeEventsDialog::OpenEvent(int32_t iIndice) {
  if (m_pHandle && iIndice >= 0) editor_abre::AbreBloque<InterludeEventDialog>(*this, m_pHandle->GetChild(iIndice));
}

int32_t InterludeEventsDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t) {
  if (ListOfChildrenCommand(iCodigo, iId, {ID_LISTA, ID_MENOS, ID_EDITA}, [this](int32_t i) { OpenEvent(i); })) return 1;
  switch (iId) {
    case ID_MAS: {
      if (!m_pHandle) break;
      EditorBlockNode vacio;
      m_pHandle->AppendNode(&vacio);
      // Reloaded before the child opens, so the list behind it already has a line for the empty
      // block. Closing the child reloads again; unlike ReactsDialog, this dialog does not track
      // the new entry to remove it on Cancel.
      LoadFromNode();
      OpenEvent(m_pHandle->GetCount() - 1);
      break;
    }
    default: return 0;
  }
  return 1;
}

InterludeEventDialog::InterludeEventDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_EVENTOINTERLUDIO", pHandle, pDocumento) {}

// Fills the fields and then moves the game view to the saved camera. The move is essential: Run
// copies the view into these fields frame by frame, so without it the saved values would be
// replaced by wherever the view happened to be.
void InterludeEventDialog::LoadFromNode() {
  NodeToText(ID_EVENTO, "EVENTO");
  NodeToText(ID_FICHERO, "FICHERO_INTERLUDIO");
  NodeToPosition2(ID_VENTANA, "POS_VENTANA");
  NodeToText(ID_ESCENARIO, "ESCENARIO");
  NodeToPosition(ID_POSICION, "POS_CAMARA");
  NodeToText(ID_ANGULO, "ANGULO_CAMARA");
  // Written under the key the game reads; the older key is read when it is the only one.
  NodeToText(ID_INCLINACION, KeyText("ANGULO_INCLINACION") ? "ANGULO_INCLINACION" : "INCLINACION_CAMARA");
  NodeToText(ID_ZOOM, "ZOOM");
  NodeToText(ID_CAMARA, "CAMARA");
  float v[3];
  ReadVector(ID_POSICION, v);
  VentanaVisorMundo* visor = VisorJuego();
  // An event with no saved scenario leaves the view where it is, and Run then takes that place as
  // the starting camera.
  if (!visor || !g_pMundo || !m_pHandle || !m_pHandle->HasKey("ESCENARIO")) return;
  char sz[TAM_ESCENARIO] = {};
  GetText(ID_ESCENARIO, sz, sizeof(sz));
  const int32_t iEscenario = g_pMundo->GetIndiceEscenario(sz);
  // A scenario the loaded world does not know gives an index outside the range, and SetVista is
  // skipped.
  if (iEscenario < 0 || iEscenario >= g_pMundo->GetNumEscenarios()) return;
  visor->SetVista(iEscenario, v, GetControlInt(ID_CAMARA), GetControlFloat(ID_INCLINACION), GetControlFloat(ID_ANGULO),
                  GetControlFloat(ID_ZOOM), nullptr, true);
}

// Copies camera, angles, centre, scenario and zoom from the active viewer into the controls. To
// change the saved camera the user moves the game view; SaveToNode then stores what was copied
// last.
void InterludeEventDialog::Run() {
  // The base Run is not called here, so the counter is advanced by hand.
  ++m_iFrameCounter;
  VentanaVisorMundo* visor = VisorJuego();
  if (!visor) return;
  char sz[64];
  std::snprintf(sz, sizeof(sz), "%d", visor->GetCamaraActual());
  SetText(ID_CAMARA, sz);
  // Shown and later saved in whole signed degrees, not as the viewer's binary angle: 0xC0000000
  // becomes "-90".
  std::snprintf(sz, sizeof(sz), "%d", BinaryAngleToDegrees(visor->GetAnguloCamara()));
  SetText(ID_ANGULO, sz);
  std::snprintf(sz, sizeof(sz), "%d", BinaryAngleToDegrees(visor->GetInclinacionCamara()));
  SetText(ID_INCLINACION, sz);
  TVector3 c{0, 0, 0};
  visor->GetPosCentro(c, true, nullptr);
  const float v[3] = {c.x, c.y, c.z};
  WriteVectorInt(ID_POSICION, v);
  SetText(ID_ESCENARIO, GetViewScenarioName());
  // Zoom keeps six decimals, so 1.5 is written as "1.500000". Even the largest float fits the 64
  // bytes in this format.
  std::snprintf(sz, sizeof(sz), "%f", static_cast<double>(visor->GetZoom()));
  SetText(ID_ZOOM, sz);
}

// A click sets where the interlude window goes. The cursor point is converted to viewer
// coordinates, because DrawOverlay draws the stored pair directly on the screen.
void InterludeEventDialog::OnLeftDown() {
  VentanaVisorMundo* visor = VisorJuego();
  if (!visor || !visor->GetRender()) return;
  const TPunto2F p = visor->GetRender()->MundoAVisor(GetCursorPoint());
  const float v[2] = {p.x, p.y};
  WriteVector2Int(ID_VENTANA, v);
}

int32_t InterludeEventDialog::DrawOverlay() {
  float v[2];
  ReadVector2(ID_VENTANA, v);
  DrawSquareScreen({v[0], v[1]}, 6, BLANCO);
  return 0;
}

// The camera fields hold the view as Run last copied it, so saving stores the current view
// together with the typed event and file name.
void InterludeEventDialog::SaveToNode() {
  if (!m_pHandle) return;
  TextToNode(ID_EVENTO, "EVENTO", false);
  TextToNode(ID_FICHERO, "FICHERO_INTERLUDIO", false);
  PairToNode(ID_VENTANA, "POS_VENTANA");
  TripleToNode(ID_POSICION, "POS_CAMARA");
  TextToNode(ID_CAMARA, "CAMARA", false);
  TextToNode(ID_ESCENARIO, "ESCENARIO", false);
  TextToNode(ID_ANGULO, "ANGULO_CAMARA", false);
  // Removes the older inclination key as the value moves to ANGULO_INCLINACION, so the node does
  // not end up with two inclinations.
  m_pHandle->DeleteKey("INCLINACION_CAMARA");
  TextToNode(ID_INCLINACION, "ANGULO_INCLINACION", false);
  TextToNode(ID_ZOOM, "ZOOM", false);
}

// --- Templates ----------------------------------------------------------------------------------

void RegistraPlantillasIntendencia() {
  using T = TControlPlantilla::Tipo;
  using editor_abre::Ru;
  // Both list dialogs share one layout and the button ids 1103 to 1105. The list's own id is a
  // parameter because it differs: 1102 for reactivities, 1495 for interlude events.
  const auto lista = [](const char* szNombre, const char* szTitulo, int32_t iLista, const char* szAyuda) {
    editor_abre::Registra(szNombre, szTitulo, 170, 200,
                          {{-1, T::texto, szAyuda, Ru(7, 4, 156, 44)},
                           {1103, T::boton, "+", Ru(7, 50, 22, 14)},
                           {1104, T::boton, "-", Ru(33, 50, 22, 14)},
                           {1105, T::boton, "?", Ru(59, 50, 22, 14)},
                           {iLista, T::lista, "", Ru(7, 68, 156, 106)},
                           {IDOK, T::boton, "OK", Ru(7, 180, 50, 14), EST_POR_DEFECTO},
                           {IDCANCEL, T::boton, "Cancel", Ru(113, 180, 50, 14)}});
  };
  // The help text is split after \xF1 because a hex escape takes in all hex digits that follow,
  // and the "ad" of the next word would become part of it.
  lista("IDD_IREACTS", "Reactividades", 1102,
        "Para a\xF1" "adir un evento de reactividad, pulsar '`+'. Para borrarlo, seleccionarlo de lista y pulsar '-'. Para "
        "editar las propiedades de dicho evento seleccionarlo en la lista y pulsar '?', o hacer doble click en el elemento "
        "de la lista correspondiente.");
  lista("IDD_LISTAEVENTOSINTERLUDIO", "Eventos Asociados a un Interludio", 1495,
        "Pulse '+' para asociar un evento a un interludio. B\xF3rrelo seleccionandolo de la lista y pulsando '-'. Para "
        "editar haga doble click sobre el elemento  o pulse '?'");
  // The static texts take -1, -2 and -3 so that no two controls in the template share an id. The
  // positive ids repeat the enum values of ReactDialog.
  editor_abre::Registra("IDD_IEVENTOREAC", "Evento de Reactividad", 170, 120,
                        {{-1, T::texto, "Seleccionar uno de los escenarios disponibles", Ru(7, 4, 156, 10)},
                         {1007, T::combo, "", Ru(7, 16, 156, 80)},
                         {-2, T::texto, "Seleccionar una de las zonas disponibles del escenario anterior", Ru(7, 34, 156, 18)},
                         {1115, T::combo, "", Ru(7, 54, 156, 80)},
                         {-3, T::texto, "Introducir el evento de 4 letras", Ru(7, 72, 156, 10)},
                         {1426, T::edicion, "", Ru(7, 84, 60, 12), EST_MAYUSCULAS},
                         {IDOK, T::boton, "OK", Ru(7, 100, 50, 14), EST_POR_DEFECTO},
                         {IDCANCEL, T::boton, "Cancel", Ru(113, 100, 50, 14)}});
  // The ids here must equal the enum in EndMissionDialog. The vehicle edit is read-only because
  // its value comes from the picker, not from typing.
  editor_abre::Registra(
      "IDD_IFINMISION", "Editor de Fin de Misi\xF3n", 320, 240,
      {{-1, T::texto, "Veh\xED" "culo de hu\xED" "da", Ru(7, 4, 140, 10)},
       {1145, T::edicion, "", Ru(7, 16, 114, 12), EST_SOLO_LECTURA | EST_MAYUSCULAS},
       {1175, T::boton, "?", Ru(125, 15, 22, 14)},
       {-2, T::texto, "Lista de bichos Vip", Ru(7, 36, 140, 10)},
       {1003, T::lista, "", Ru(7, 48, 114, 70)},
       {1176, T::boton, "+", Ru(125, 48, 22, 14)},
       {1104, T::boton, "-", Ru(125, 66, 22, 14)},
       {1105, T::boton, "?", Ru(125, 84, 22, 14)},
       {-3, T::texto, "Lista de objetivos de la misi\xF3n", Ru(166, 36, 140, 10)},
       {1004, T::lista, "", Ru(166, 48, 114, 70)},
       {1177, T::boton, "+", Ru(284, 48, 22, 14)},
       {1106, T::boton, "-", Ru(284, 66, 22, 14)},
       {-4, T::texto, "Lista de sectores de huida", Ru(7, 126, 140, 10)},
       {1152, T::lista, "", Ru(7, 138, 114, 70)},
       {1153, T::boton, "+", Ru(125, 138, 22, 14)},
       {1154, T::boton, "-", Ru(125, 156, 22, 14)},
       {1149, T::boton, "?", Ru(125, 174, 22, 14)},
       {IDOK, T::boton, "OK", Ru(7, 218, 50, 14), EST_POR_DEFECTO},
       {IDCANCEL, T::boton, "Cancel", Ru(263, 218, 50, 14)}});
  editor_abre::Registra("IDD_IBICHOVIP", "Bicho Vip", 140, 80,
                        {{-1, T::texto, "Token", Ru(7, 4, 126, 10)},
                         {1005, T::edicion, "", Ru(7, 16, 126, 12), EST_MAYUSCULAS},
                         {1055, T::check, "Tiene que huir", Ru(7, 34, 126, 10)},
                         {IDOK, T::boton, "OK", Ru(7, 58, 50, 14), EST_POR_DEFECTO},
                         {IDCANCEL, T::boton, "Cancel", Ru(83, 58, 50, 14)}});
  // The event edit sets no length limit; DemoModeDialog cuts the text when it saves.
  editor_abre::Registra("IDD_IMODODEMO", "Modo Demo", 170, 120,
                        {{1055, T::check, "Modo Demo activado", Ru(7, 4, 156, 10)},
                         {-1, T::texto, "Duraci\xF3n en frames del modo demo", Ru(7, 20, 156, 10)},
                         {1030, T::edicion, "", Ru(7, 32, 60, 12), EST_NUMERO},
                         {-2, T::texto, "Evento de cuatro letras que se debe lanzar al entrar en este modo", Ru(7, 50, 156, 18)},
                         {1426, T::edicion, "", Ru(7, 70, 60, 12), EST_MAYUSCULAS},
                         {IDOK, T::boton, "OK", Ru(7, 100, 50, 14), EST_POR_DEFECTO},
                         {IDCANCEL, T::boton, "Cancel", Ru(113, 100, 50, 14)}});
  // Only the event and the file name can be typed. The read-only fields are filled by Run and
  // OnLeftDown. Ids are local to a template: 1495 is the zoom edit here and the list in the events
  // dialog.
  editor_abre::Registra(
      "IDD_EVENTOINTERLUDIO", "Evento Interludio", 220, 220,
      {{-1, T::texto, "Evento asociado a este interludio (FLI)", Ru(7, 4, 206, 10)},
       {1008, T::edicion, "", Ru(7, 16, 60, 12), EST_MAYUSCULAS},
       {-2, T::texto, "Archivo de interludio (*.ITL)", Ru(7, 34, 206, 10)},
       {1009, T::edicion, "", Ru(7, 46, 120, 12), EST_MAYUSCULAS},
       {-3, T::texto, "Click en el visor para la posici\xF3n de la ventana interludio", Ru(7, 64, 206, 10)},
       {1007, T::edicion, "", Ru(7, 76, 80, 12), EST_SOLO_LECTURA},
       {-4, T::texto, "Escenario y posici\xF3n donde aparecer\xE1 el visor", Ru(7, 94, 206, 10)},
       {1063, T::edicion, "", Ru(7, 106, 80, 12), EST_SOLO_LECTURA | EST_MAYUSCULAS},
       {1006, T::edicion, "", Ru(91, 106, 122, 12), EST_SOLO_LECTURA},
       {-5, T::texto, "\xC1ngulo", Ru(7, 124, 50, 10)},
       {1493, T::edicion, "", Ru(7, 136, 46, 12), EST_SOLO_LECTURA | EST_NUMERO},
       {-6, T::texto, "Inclinaci\xF3n", Ru(59, 124, 50, 10)},
       {1494, T::edicion, "", Ru(59, 136, 46, 12), EST_SOLO_LECTURA | EST_NUMERO},
       {-7, T::texto, "Zoom", Ru(111, 124, 50, 10)},
       {1495, T::edicion, "", Ru(111, 136, 46, 12), EST_SOLO_LECTURA | EST_NUMERO},
       {-8, T::texto, "C\xE1mara", Ru(163, 124, 50, 10)},
       {1496, T::edicion, "", Ru(163, 136, 46, 12), EST_SOLO_LECTURA | EST_NUMERO},
       {IDOK, T::boton, "OK", Ru(7, 198, 50, 14), EST_POR_DEFECTO},
       {IDCANCEL, T::boton, "Cancel", Ru(163, 198, 50, 14)}});
}
