// The scenario list, the scenario and the sector-reference dialogs and their templates.
#include "EditorMisiones/DialogosEscenarios.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "EditorMisiones/DialogosCorrientes.h"
#include "EditorMisiones/FabricaDialogos.h"
#include "EditorMisiones/EditorAbre_local.h"
#include "EditorMisiones/MissionEditor.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"

namespace {

// Only these extensions are cut off the names shown (a name stored without one is shown whole).
std::string SinExtension(const char* sz, const char* szExtension) {
  // A null name becomes an empty text. The comparison is case-sensitive and looks at the end only:
  // "RIO.SEC" with ".SEC" is compared from position 3 and cut to "RIO", while "RIO.sec" is left
  // whole.
  std::string t = sz ? sz : "";
  const size_t n = std::strlen(szExtension);
  if (t.size() >= n && t.compare(t.size() - n, n, szExtension) == 0) t.resize(t.size() - n);
  return t;
}

// The type's extension appended to a bare name; a name that has one of its own (the sample's
// "PATIO.ESC") is kept as it is, so that an OK without changes keeps the file the game reads.
std::string ConExtension(const char* sz, const char* szExtension) {
  const std::string t = sz ? sz : "";
  // Any dot counts as an extension. "RIO" becomes "RIO.SEC", which undoes SinExtension, while
  // "RIO.sec", shown whole, is also stored whole.
  return t.find('.') == std::string::npos ? t + szExtension : t;
}

}  // namespace

// Finds the index of a sector by comparing pointers, so the sector must be the very object held by
// this map and not an equal one. The search is linear. A null argument or a sector of another map
// gives -1.
int32_t SectorIdentifier(const CMapaSectores* pMapa, const CSector* pSector) {
  if (!pMapa || !pSector) return -1;
  for (uint32_t i = 0; i < pMapa->GetNumSectores(); ++i)
    if (pMapa->GetSectorPorIndice(i) == pSector) return static_cast<int32_t>(i);
  return -1;
}

// --- The list -----------------------------------------------------------------------------------

ScenariosDialog::ScenariosDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_ESCENARIOS", pHandle, pDocumento) {}

// Rebuilds the whole list from the node and selects the first line. It also serves as the refresh
// after '+' and '-', so the earlier selection is lost each time.
void ScenariosDialog::LoadFromNode() {
  ListReset(ID_LISTA);
  char sz[TAM_TEXTO];
  // One line per scenario, so that "-" and "?" act on the scenario of the line.
  for (int32_t i = 0; m_pHandle && i < m_pHandle->GetCount(); ++i) {
    const EditorNode* b = m_pHandle->GetChild(i);
    const char* t = b ? b->GetKeyText("NOMBRE", sz, sizeof(sz)) : nullptr;
    // A scenario without a name still gets a blank line. With the names A, none and C, the line at
    // index 2 is still child 2.
    ListAdd(ID_LISTA, t ? t : "");
  }
  ListSetCurSel(ID_LISTA, 0);
  // The member is set along with the highlighted line, because the buttons act on m_iSeleccion and
  // do not ask the list. With an empty list it is still 0, which the range check in OpenScenario
  // rejects.
  m_iSeleccion = 0;
}

void ScenariosDialog::OpenScenario(int32_t iIndice) {
  // Rejects an index of -1 as well as one past the end, so callers can pass the list's selection
  // unchecked.
  if (!m_pHandle || iIndice < 0 || iIndice >= m_pHandle->GetCount()) return;
  editor_abre::AbreBloque<ScenarioDialog>(*this, m_pHandle->GetChild(iIndice));
}

int32_t ScenariosDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t) {
  switch (iId) {
    case ID_LISTA:
      // A single click just records the line. A double click records it and opens it, so it does
      // not depend on a selection message having come first.
      if (iCodigo == LBN_SELCHANGE) m_iSeleccion = ListGetCurSel(ID_LISTA);
      else if (iCodigo == LBN_DBLCLK) OpenScenario(m_iSeleccion = ListGetCurSel(ID_LISTA));
      break;
    case ID_MAS: {
      if (!m_pHandle) break;
      EditorBlockHandle nuevo;
      // The new block is built on a handle attached to nothing, committed, and only then appended,
      // so the list never holds a half-filled scenario.
      nuevo.Attach(nullptr, nullptr);
      nuevo.SetText("TIPO", "2D");
      nuevo.SetText("NOMBRE", SIN_NOMBRE);
      nuevo.Commit();
      m_pHandle->AppendCopy(nuevo);
      // The list is refreshed before the editor opens. The new scenario was appended, so its index
      // is the count minus one: with three scenarios before, it is index 3 of 4.
      LoadFromNode();
      OpenScenario(m_pHandle->GetCount() - 1);
      break;
    }
    case ID_MENOS:
      if (!m_pHandle || m_iSeleccion >= m_pHandle->GetCount()) break;
      m_pHandle->DeleteAt(m_iSeleccion);
      // Later scenarios move down by one after the deletion, so the lines are rebuilt to match the
      // children again.
      LoadFromNode();
      break;
    case ID_EDITA: OpenScenario(m_iSeleccion); break;
    default: return 0;
  }
  return 1;
}

// --- One scenario -------------------------------------------------------------------------------

ScenarioDialog::ScenarioDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_ESCENARIO", pHandle, pDocumento) {}

// Keeps the extension label and the camera controls in step with the type: angles and inclination
// apply to 3D only. It does not touch the 2D and 3D buttons, which the callers set.
void ScenarioDialog::SetType(bool b2D) {
  SetText(ID_EXTENSION, b2D ? "MA2" : "MBI");
  EnableControl(ID_CAMARAS, !b2D);
  EnableControl(ID_INCLINACION, !b2D);
}

// Absolute and relative water heights exclude each other. This sets both buttons and enables just
// the control that belongs to the chosen one, and SaveToNode then reads the buttons to decide
// which key to write.
void ScenarioDialog::SetWaterMode(bool bAbsoluta) {
  Check(ID_ZABSOLUTA, bAbsoluta ? 1 : 0);
  Check(ID_ZRELATIVA, bAbsoluta ? 0 : 1);
  EnableControl(ID_ZBARRA, bAbsoluta);
  EnableControl(ID_ZSOBRESECTOR, !bAbsoluta);
}

// Looks the map up by the text now in the name control, so the result follows an edit before it is
// saved. It is null for an empty name or without a world, and callers must check it.
CMapaSectores* ScenarioDialog::NamedMap() {
  char sz[TAM_ESCENARIO] = {};
  GetText(ID_NOMBRE, sz, sizeof(sz));
  return sz[0] && g_pMundo ? g_pMundo->GetMapaSectoresPorNombre(sz) : nullptr;
}

void ScenarioDialog::LoadFromNode() {
  // KeyText leaves the value in m_szTextBuffer, which later calls reuse. The type is therefore
  // turned into b2D at once, before the other keys are read. Any text other than "2D" counts as
  // 3D.
  if (KeyText("TIPO")) {
    const bool b2D = std::strcmp(m_szTextBuffer, "2D") == 0;
    Check(ID_2D, b2D ? 1 : 0);
    Check(ID_3D, b2D ? 0 : 1);
    SetType(b2D);
    NodeToText(ID_NOMBRE, "NOMBRE");
    SetText(ID_SECTORES, SinExtension(KeyText("SECTORES"), ".SEC").c_str());
    SetText(ID_FICHERO, SinExtension(KeyText("FICHERO"), b2D ? ".MA2" : ".MBI").c_str());
    // The angle list is shown as one line of words, so a list of 0, 90 and 180 becomes "0 90 180 "
    // with a blank at the end. Children that are null or have no text are skipped.
    if (const EditorNode* pCamaras = b2D ? nullptr : KeyValue("CAMARAS")) {
      std::string camaras;
      char sz[TAM_TEXTO];
      for (int32_t i = 0; i < pCamaras->GetCount(); ++i)
        if (const char* t = pCamaras->GetChild(i) ? pCamaras->GetChild(i)->GetText(sz, sizeof(sz)) : nullptr)
          camaras += std::string(t) + " ";
      SetText(ID_CAMARAS, camaras.c_str());
    }
    if (!b2D) NodeToText(ID_INCLINACION, "INCLINACION");
  }
  char szNombre[TAM_ESCENARIO] = {};
  GetText(ID_NOMBRE, szNombre, sizeof(szNombre));
  if (szNombre[0] && g_pMissionEditor) g_pMissionEditor->GoToPosition(szNombre, {0, 0, 0});
  // The slider needs the height range of the map, so the water keys are read only when the named
  // map is found. Otherwise no water mode is selected here, and a save with neither button checked
  // leaves both keys as they were.
  if (const CMapaSectores* pMapa = NamedMap()) {
    if (m_pHandle && m_pHandle->HasKey("ZSUPERFICIE")) {
      SetWaterMode(true);
      // The range has to be set before NodeToSlider places the value in it. The casts cut towards
      // zero: a map from -12.7 to 340.9 gives a slider from -12 to 340.
      SetSliderRange(ID_ZBARRA, static_cast<int32_t>(pMapa->m_fZMin), static_cast<int32_t>(pMapa->m_fZMax));
      NodeToSlider(ID_ZBARRA, "ZSUPERFICIE");
    } else if (m_pHandle && m_pHandle->HasKey("ZSUPERFICIESOBRESECTOR")) {
      SetWaterMode(false);
      NodeToText(ID_ZSOBRESECTOR, "ZSUPERFICIESOBRESECTOR");
    }
  } else if (!szNombre[0]) {
    // With no name there is no map to take heights from, so the slider is closed to the single
    // value 0.
    SetSliderRange(ID_ZBARRA, 0, 0);
  }
  if (KeyText("ZOOM_BASE")) SetText(ID_ZOOM, m_szTextBuffer);
  else SetText(ID_ZOOM, "1.0");
}

void ScenarioDialog::SaveToNode() {
  if (!m_pHandle) return;
  const bool b2D = IsChecked(ID_2D);
  m_pHandle->ReplaceText("TIPO", b2D ? "2D" : "3D");
  TextToNode(ID_NOMBRE, "NOMBRE", false);
  char sz[TAM_TEXTO];
  // Four characters of the buffer are held back so that the name still fits in TAM_TEXTO once a
  // four-character extension such as ".SEC" is added.
  GetText(ID_SECTORES, sz, sizeof(sz) - 4);
  m_pHandle->ReplaceText("SECTORES", ConExtension(sz, ".SEC").c_str());
  GetText(ID_FICHERO, sz, sizeof(sz) - 4);
  m_pHandle->ReplaceText("FICHERO", ConExtension(sz, b2D ? ".MA2" : ".MBI").c_str());
  // A 2D scenario keeps neither angles nor inclination. Switching a 3D one to 2D and pressing OK
  // deletes both keys, even though the texts stay visible in the disabled controls until then.
  if (b2D) {
    m_pHandle->DeleteKey("CAMARAS");
    m_pHandle->DeleteKey("INCLINACION");
  } else {
    GetText(ID_CAMARAS, sz, sizeof(sz));
    EditorListHandle camaras;
    camaras.Attach(nullptr, nullptr);
    char szPalabra[TAM_TEXTO];
    // NextWord returns where to go on, and null ends the loop. The check for an empty word is
    // needed because the text may end in blanks, as the one built by LoadFromNode does.
    for (const char* p = sz; p;) {
      p = NextWord(p, szPalabra, sizeof(szPalabra));
      if (szPalabra[0]) camaras.AppendText(szPalabra);
    }
    camaras.Commit();
    // The list is replaced as a whole and written even when no angle was typed, in which case it
    // is empty.
    m_pHandle->ReplaceChild("CAMARAS", camaras);
    TextToNode(ID_INCLINACION, "INCLINACION", false);
  }
  // Writes one water key and deletes the other, because LoadFromNode looks at ZSUPERFICIE first
  // and a leftover would hide ZSUPERFICIESOBRESECTOR. With neither button checked, both keys stay
  // untouched.
  if (IsChecked(ID_ZABSOLUTA)) {
    SliderToNode(ID_ZBARRA, "ZSUPERFICIE");
    m_pHandle->DeleteKey("ZSUPERFICIESOBRESECTOR");
  } else if (IsChecked(ID_ZRELATIVA)) {
    TextToNode(ID_ZSOBRESECTOR, "ZSUPERFICIESOBRESECTOR", false);
    m_pHandle->DeleteKey("ZSUPERFICIE");
  }
  TextToNode(ID_ZOOM, "ZOOM_BASE", false);
}

void ScenarioDialog::OpenChild(const char* szClave, bool bLista, const char* szPlantilla) {
  // The child editors are refused until the scenario has a name, and the check is on the control,
  // so a name typed but not yet saved is enough.
  if (!HasText(ID_NOMBRE) || !m_pHandle) return;
  // The river-line, current and contour editors take the scenario from the view they edit in.
  EditorNode* pValor = editor_abre::Asegura(m_pHandle, szClave, bLista);
  // The lambda keeps the pointer and not a copy of the template name, so callers should pass a
  // literal, as OnCommand does. The same factory serves both branches, which differ only in the
  // kind of handle wrapped around the value.
  const auto fabrica = [szPlantilla](EditorNodeHandle* h, EditorDocument* d) { return CreaDialogoPlantilla(szPlantilla, h, d); };
  if (bLista) editor_abre::Abre<EditorListHandle>(*this, pValor, fabrica);
  else editor_abre::Abre<EditorBlockHandle>(*this, pValor, fabrica);
}

// The currents editor lists the zones of this scenario's sector map.
void ScenarioDialog::OpenCurrents() {
  if (!HasText(ID_NOMBRE) || !m_pHandle) return;
  EditorNode* pValor = editor_abre::Asegura(m_pHandle, "CORRIENTES", false);
  auto* d = static_cast<CurrentsDialog*>(editor_abre::AbreBloque<CurrentsDialog>(*this, pValor));
  char sz[TAM_ESCENARIO] = {};
  GetText(ID_NOMBRE, sz, sizeof(sz));
  // The scenario is passed after the dialog has been opened, so CurrentsDialog has to cope with a
  // moment in which it has none. The index comes from the name in the control, not from the node.
  if (d && g_pMundo) d->SetEscenario(g_pMundo->GetIndiceEscenario(sz));
}

int32_t ScenarioDialog::OnCommand(int32_t, int32_t iId, intptr_t) {
  switch (iId) {
    case ID_2D:
    case ID_3D:
      // The two buttons are set against each other by hand, and SetType follows so that the
      // extension and the camera controls match them.
      Check(ID_2D, iId == ID_2D ? 1 : 0);
      Check(ID_3D, iId == ID_2D ? 0 : 1);
      SetType(iId == ID_2D);
      break;
    case ID_ZABSOLUTA:
    case ID_ZRELATIVA: SetWaterMode(iId == ID_ZABSOLUTA); break;
    case ID_RIOS: OpenChild("RIVER_LINES", true, "IDD_LINEAS_RIO"); break;
    case ID_CORRIENTES: OpenCurrents(); break;
    case ID_CONTORNOS: OpenChild("CONTORNOS", true, "IDD_CONTORNOS"); break;
    default: return 0;
  }
  return 1;
}

// Shows the absolute water level as a yellow rectangle over the full extent of the map, at the
// height of the slider. It reads the controls, so it follows the slider as it moves.
int32_t ScenarioDialog::DrawOverlay() {
  if (!IsChecked(ID_ZABSOLUTA)) return 0;
  const CMapaSectores* pMapa = NamedMap();
  if (!pMapa) return 0;
  const float z = static_cast<float>(GetSliderPos(ID_ZBARRA));
  // The corners run round the rectangle from a to d, so a-b, b-c, c-d and d-a are the sides and
  // a-c and b-d the diagonals. Changing the order would turn sides into diagonals.
  const TVector3 a{pMapa->m_fXMin, pMapa->m_fYMin, z}, b{pMapa->m_fXMax, pMapa->m_fYMin, z};
  const TVector3 c{pMapa->m_fXMax, pMapa->m_fYMax, z}, d{pMapa->m_fXMin, pMapa->m_fYMax, z};
  DrawLine(a, b, AMARILLO);
  DrawLine(b, c, AMARILLO);
  DrawLine(c, d, AMARILLO);
  DrawLine(d, a, AMARILLO);
  DrawLine(a, c, AMARILLO);
  DrawLine(b, d, AMARILLO);
  return 0;
}

// --- A sector reference -------------------------------------------------------------------------

SectorDialog::SectorDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_SECTOR", pHandle, pDocumento) {}

// Name and position are alternatives, so the controls of the unused one are disabled. Call it
// after each change of the radio buttons, since it only reads them.
void SectorDialog::EnableMode() {
  const bool bNombre = IsChecked(ID_POR_NOMBRE);
  EnableControl(ID_NOMBRE, bNombre);
  EnableControl(ID_POSICION, !bNombre);
  EnableControl(ID_PICK, !bNombre);
}

// Resolves the sector from the controls, by name or by the point according to the chosen button.
// It returns null when the scenario is empty or unknown, or the name is empty. Loading and drawing
// both use it, so they agree on which sector is meant.
CSector* SectorDialog::FindSector() {
  char szEsc[TAM_ESCENARIO] = {};
  GetText(ID_ESCENARIO, szEsc, sizeof(szEsc));
  CMapaSectores* pMapa = szEsc[0] && g_pMundo ? g_pMundo->GetMapaSectoresPorNombre(szEsc) : nullptr;
  if (!pMapa) return nullptr;
  if (IsChecked(ID_POR_NOMBRE)) {
    char sz[TAM_TEXTO] = {};
    GetText(ID_NOMBRE, sz, sizeof(sz));
    return sz[0] ? pMapa->BuscaSectorPorNombre(sz) : nullptr;
  }
  float v[3];
  ReadVector(ID_POSICION, v);
  return pMapa->GetSector(v[0], v[1], v[2]);
}

void SectorDialog::LoadFromNode() {
  char sz[TAM_ESCENARIO] = {};
  if (const char* t = KeyText("ESC")) std::snprintf(sz, sizeof(sz), "%s", t);
  SetText(ID_ESCENARIO, sz);
  // The presence of NOMBRE decides the mode, so a reference holding both keys is treated as one by
  // name and its XYZ is not shown.
  const bool bNombre = m_pHandle && m_pHandle->HasKey("NOMBRE");
  if (bNombre) NodeToText(ID_NOMBRE, "NOMBRE");
  else NodeToPosition(ID_POSICION, "XYZ");
  Check(ID_POR_NOMBRE, bNombre ? 1 : 0);
  Check(ID_POR_POSICION, bNombre ? 0 : 1);
  EnableMode();
  // This has to come last, because FindSector reads the controls and buttons filled above. The
  // view goes to the first point of the sector's first side, at the height the sector has there,
  // and stays put if the sector has no sides.
  if (const CSector* s = FindSector(); s && s->m_pLados && s->m_pLados[0].m_pPunto1 && g_pMissionEditor) {
    const TPuntoSector& p = *s->m_pLados[0].m_pPunto1;
    g_pMissionEditor->GoToPosition(sz, {p.x, p.y, s->GetAltura(p.x, p.y)});
  }
}

void SectorDialog::SaveToNode() {
  if (!m_pHandle) return;
  // Exactly one of the two keys is left. A NOMBRE that stayed behind would make the next load
  // ignore the position just saved.
  if (IsChecked(ID_POR_NOMBRE)) {
    TextToNode(ID_NOMBRE, "NOMBRE", false);
    m_pHandle->DeleteKey("XYZ");
  } else {
    TripleToNode(ID_POSICION, "XYZ");
    m_pHandle->DeleteKey("NOMBRE");
  }
  TextToNode(ID_ESCENARIO, "ESC", false);
}

int32_t SectorDialog::OnCommand(int32_t, int32_t iId, intptr_t) {
  switch (iId) {
    case ID_POR_NOMBRE:
    case ID_POR_POSICION:
      Check(ID_POR_NOMBRE, iId == ID_POR_NOMBRE ? 1 : 0);
      Check(ID_POR_POSICION, iId == ID_POR_NOMBRE ? 0 : 1);
      EnableMode();
      break;
    default: return 0;
  }
  return 1;
}

void SectorDialog::OnLeftDown() {
  // Needs a sector under the cursor and the '?' button pressed in. The click fills the scenario
  // too, so the point and its map stay a pair, and DrawOverlay then marks the sector found from
  // them.
  if (!GetSectorUnderCursor() || !IsChecked(ID_PICK)) return;
  MousePosToControls(ID_POSICION, ID_ESCENARIO, false, false);
}

int32_t SectorDialog::DrawOverlay() {
  char szEsc[TAM_ESCENARIO] = {};
  GetText(ID_ESCENARIO, szEsc, sizeof(szEsc));
  if (!szEsc[0] || std::strcmp(szEsc, GetViewScenarioName()) != 0) return 0;
  // The sector is looked up again on each drawing, so the marked area changes as soon as the name,
  // the point or the mode does.
  if (const CSector* s = FindSector()) DrawSectorArea(s, 0x07E0);
  return 0;
}

// --- Templates ----------------------------------------------------------------------------------

void RegistraPlantillasEscenarios() {
  using T = TControlPlantilla::Tipo;
  using editor_abre::Ru;
  // The ids are plain numbers here and must match the constants that the dialog's methods use. The
  // fixed text takes a negative id, which keeps it apart from the working controls.
  editor_abre::Registra(
      "IDD_ESCENARIOS", "Editor de escenarios", 160, 190,
      {{-1, T::texto,
        "Defina un nuevo escenario pulsando el bot\xF3n '+', borre y edite seleccion\xE1ndolo de la lista y pulsando '-' "
        "\xF3 '?'.",
        Ru(7, 4, 146, 28)},
       {1103, T::boton, "+", Ru(7, 34, 22, 14)},
       {1104, T::boton, "-", Ru(33, 34, 22, 14)},
       {1105, T::boton, "?", Ru(59, 34, 22, 14)},
       {1188, T::lista, "", Ru(7, 52, 146, 112)},
       {IDOK, T::boton, "OK", Ru(7, 170, 50, 14), EST_POR_DEFECTO},
       {IDCANCEL, T::boton, "Cancel", Ru(103, 170, 50, 14)}});
  // The fixed texts are numbered -1 to -7, so each has an id of its own. The label 1268 starts as
  // "MA2" and is the one that changes with the type, while ".SEC" beside the sector file is fixed.
  editor_abre::Registra(
      "IDD_ESCENARIO", "Editor de Escenario", 250, 260,
      {{1265, T::radio, "2d", Ru(7, 6, 30, 10)},
       {1266, T::radio, "3d", Ru(41, 6, 30, 10)},
       {-1, T::texto, "Nombre del escenario", Ru(7, 20, 100, 10)},
       {1025, T::edicion, "", Ru(110, 18, 132, 12), EST_MAYUSCULAS},
       {-2, T::texto, "Archivo del mapa de sectores", Ru(7, 36, 100, 10)},
       {1026, T::edicion, "", Ru(110, 34, 100, 12), EST_MAYUSCULAS},
       {-3, T::texto, ".SEC", Ru(214, 36, 28, 10)},
       {-4, T::texto, "Archivo de datos", Ru(7, 52, 100, 10)},
       {1027, T::edicion, "", Ru(110, 50, 100, 12), EST_MAYUSCULAS},
       {1268, T::texto, "MA2", Ru(214, 52, 28, 10)},
       {-5, T::texto, "\xC1ngulos de las c\xE1maras (separados por espacios)", Ru(7, 68, 235, 10)},
       {1028, T::edicion, "", Ru(7, 80, 235, 12)},
       {-6, T::texto, "Inclinaci\xF3n", Ru(7, 98, 100, 10)},
       {1031, T::edicion, "", Ru(110, 96, 60, 12)},
       {1527, T::boton, "L\xEDneas de r\xEDo...", Ru(7, 116, 235, 14)},
       {1528, T::boton, "Corrientes de r\xEDos y mares...", Ru(7, 134, 235, 14)},
       {1529, T::boton, "L\xEDmites de mapa...", Ru(7, 152, 235, 14)},
       {1267, T::radio, "Z M\xE1x Absoluta", Ru(7, 172, 100, 10)},
       {1532, T::barra, "", Ru(110, 170, 132, 14)},
       {1269, T::radio, "Z M\xE1x. Relativa", Ru(7, 190, 100, 10)},
       {1533, T::edicion, "", Ru(110, 188, 60, 12)},
       {-7, T::texto, "Zoom base", Ru(7, 208, 100, 10)},
       {1559, T::edicion, "", Ru(110, 206, 60, 12)},
       {IDOK, T::boton, "OK", Ru(7, 238, 50, 14), EST_POR_DEFECTO},
       {IDCANCEL, T::boton, "Cancel", Ru(192, 238, 50, 14)}});
  // Ids are unique only within a template: 1025 is the "Por nombre" button here and the name field
  // in IDD_ESCENARIO. The scenario can be typed as well as filled by a click, which the mode by
  // name needs because the pick button is disabled there.
  editor_abre::Registra(
      "IDD_SECTOR", "Editar un sector", 200, 150,
      {{-1, T::texto,
        "Seleccionar la forma en que se va a seleccionar el sector. Si es por nombre, teclearlo en el editbox "
        "correspondiente. Si es por posici\xF3n, pulse el bot\xF3n '?' y haga click en la ventana de juego.",
        Ru(7, 4, 186, 40)},
       {1163, T::radio, "Por posici\xF3n", Ru(7, 48, 70, 10)},
       {1006, T::edicion, "", Ru(80, 46, 86, 12)},
       {1016, T::check, "?", Ru(170, 46, 22, 12), EST_PULSADOR},
       {1025, T::radio, "Por nombre", Ru(7, 66, 70, 10)},
       {1030, T::edicion, "", Ru(80, 64, 112, 12), EST_MAYUSCULAS},
       {-2, T::texto, "Escenario del sector", Ru(7, 86, 70, 10)},
       {1063, T::edicion, "", Ru(80, 84, 112, 12), EST_MAYUSCULAS},
       {IDOK, T::boton, "OK", Ru(7, 128, 50, 14), EST_POR_DEFECTO},
       {IDCANCEL, T::boton, "Cancel", Ru(143, 128, 50, 14)}});
}
