// The editor window's life, its document (load, save, backup, test), its tab pages and the stack
// of shown dialogs.
#include "EditorMisiones/MissionEditor.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "Base/GestorFicheros.h"
#include "Base/Log.h"
#include "Base/Texto.h"
#include "EditorMisiones/EditorElementos_local.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/HerramientaColisiones.h"
#include "EditorMisiones/ListDialogs.h"
#include "EditorMisiones/PlantillasEditor.h"
#include "Juego/Mision/GestorPartidas.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Mundo.h"
#include "Platform/Events.h"
#include "Platform/Keys.h"

// Set by OpenOrShow and cleared by the destructor; a non-null value is what makes a second
// OpenOrShow reuse the editor.
MissionEditor* g_pMissionEditor = nullptr;
bool g_bColisionToolOpen = false;

using editor_elementos::Bichos;
using editor_elementos::TokenDe;

namespace {

// Accented letters are written as single-byte hex escapes. Such an escape swallows every hex digit
// after it, so text where a letter from a to f follows directly has to be split into two literals.
constexpr const char* kAtencion = "Atenci\xF3n";
constexpr const char* kProtegido = "Archivo protegido contra escritura...";
constexpr float kGradosPorVuelta = 360.0f;

// The page of each control of the window: the element page's, then the label and "?" button of
// each section pair of pages 1, 2 and 3.
struct TPaginaControl {
  int32_t iPagina;
  int32_t iId;
};
// Order matters for pages 1 to 3: PlacePages reads their entries two at a time, label first and
// button second, and starts a new column where the page number changes. Page 0 entries may stand
// in any order, since only ShowPage uses them.
constexpr TPaginaControl kPaginas[] = {
    {0, 1063}, {0, 1064}, {0, 1003}, {0, 1457}, {0, 1132}, {0, 1134}, {0, 1057}, {0, 1053}, {0, 1054},
    {0, 1055}, {0, 1458}, {0, 1066}, {0, 1459}, {0, 1060}, {0, 1044}, {0, 1045}, {0, 1051}, {0, 1048},
    {0, 1062}, {0, 1047}, {0, 1049}, {0, 1059}, {0, 1464}, {0, 1465},
    {1, 1460}, {1, 1067}, {1, 1461}, {1, 1188}, {1, 1462}, {1, 1052}, {1, 1463}, {1, 1061},
    {2, 1466}, {2, 1068}, {2, 1467}, {2, 1079}, {2, 1468}, {2, 1076}, {2, 1469}, {2, 8},
    {2, 1470}, {2, 1078}, {2, 1471}, {2, 1069}, {2, 1472}, {2, 1073}, {2, 1473}, {2, 1070},
    {2, 1474}, {2, 1077}, {2, 1475}, {2, 1072}, {2, 1480}, {2, 1080},
    {3, 1479}, {3, 1071}, {3, 1477}, {3, 1074}, {3, 1478}, {3, 1075}, {3, 1476}, {3, 1065},
};
static_assert(std::size(kPaginas) == 62);
// The index of a title is the page number used in kPaginas, because ShowPage receives the tab's
// selection unchanged. Moving or inserting a title therefore means renumbering the table.
constexpr const char* kTitulosPaginas[] = {"Bichos", "General", "Elementos de Mapa", "Miscel\xE1nea"};
constexpr int32_t kXEtiqueta = 25, kXBoton = 200, kYPrimero = 50, kPasoY = 30;

// A full turn is 2^32 units, so the unsigned range covers 0 to 360 degrees: 0x40000000 gives 90
// and 0x80000000 gives 180.
float Grados(uint32_t uAngulo) { return static_cast<float>(uAngulo) * (kGradosPorVuelta / 4294967296.0f); }

}  // namespace

// --- Life -------------------------------------------------------------------------------------

MissionEditor::MissionEditor() : CEditorDlg(PLANTILLA, nullptr, nullptr) {
  m_Document.SetOwnsRoot(true);
  // The first scenario of the world is the starting one; without a world the name stays empty.
  const char* sz = g_pMundo ? g_pMundo->GetNombreEscenario(0) : nullptr;
  CopiaCortada(m_szCurrentScenario, sizeof(m_szCurrentScenario), sz ? sz : "");
}

// Keeps to one editor at a time: a second call only brings the dialog on top back into view. The
// global is assigned before Start, so whatever Start sets off can already reach the editor through
// it.
void MissionEditor::OpenOrShow() {
  if (g_pMissionEditor) return g_pMissionEditor->ShowActiveDialog();
  RegistraPlantillasEditor();
  g_pMissionEditor = new MissionEditor();
  GLOG("INF: [Editor] Creado el editor de misiones\n");
  g_pMissionEditor->Start();
}

// The window is opened before the mission is loaded because LoadMission writes to it: title,
// element list, token lists and radio buttons.
void MissionEditor::Start() {
  m_Document.Clear();
  Open(this, nullptr);
  LoadMission(GetMissionName(), GetMissionDirectory());
  EnableControl(ID_DESBORRAR, false);
}

// Shows the top of the dialog stack, which need not be the editor's own window. With nothing
// active it does nothing.
void MissionEditor::ShowActiveDialog() {
  if (!m_pActive) return;
  m_pActive->Muestra(true);
  if (g_pSistemaWnd) g_pSistemaWnd->DaFoco(m_pActive);
}

void MissionEditor::CloseDialogsAbove() {
  // Innermost first, each edit dropped while the document its handle points into still exists.
  while (!m_Mostrados.empty() && m_Mostrados.back() != this) {
    CEditorDlg* d = m_Mostrados.back();
    // The size before ForceEnd tells whether the dialog removed its own entry. Popping without
    // this test would also drop the dialog beneath it, and never popping could leave the loop on
    // the same entry.
    const size_t n = m_Mostrados.size();
    d->ForceEnd();
    // A dialog on the stack twice (the collision tool) leaves its second entry.
    if (m_Mostrados.size() == n) m_Mostrados.pop_back();
  }
  // Walks a copy, since UnregisterDialog erases from m_Registrados and would invalidate the
  // iterators of a loop over the member itself.
  for (CEditorDlg* d : std::vector<CEditorDlg*>(m_Registrados)) d->ForceEnd();
}

void MissionEditor::OnClose() {
  CloseDialogsAbove();
  CEditorDlg::OnClose();
}

// The order is deliberate: hooks go first, then the dialogs, and only then the document whose
// nodes their handles point into. The dialog lists are emptied after that, once no dialog needs to
// find itself in them.
MissionEditor::~MissionEditor() {
  HookMessages(false);
  CloseDialogsAbove();
  EnableControl(ID_DESBORRAR, false);
  m_Document.Clear();
  g_pMissionEditor = nullptr;
  m_ElementTokens.FreeAll();
  m_TransferTokens.FreeAll();
  m_FlagNames.FreeAll();
  m_QueuedAllies.FreeAll();
  m_Registrados.clear();
  m_Mostrados.clear();
  m_Document.Close();
  GLOG("INF: [Editor] Cerrado el editor de misiones\n");
}

// --- Loading and saving -----------------------------------------------------------------------

const char* MissionEditor::GetMissionDirectory() const {
  return g_pGestorPartidas ? g_pGestorPartidas->Carpeta().c_str() : "";
}

const char* MissionEditor::GetMissionName() const {
  return g_pGestorPartidas ? g_pGestorPartidas->Nombre().c_str() : "";
}

// True means the load may go on: nothing was modified, the user declined to save, or the save
// worked. Only a failed save returns false, which keeps the current document and its changes in
// place.
bool MissionEditor::OfferToSave() {
  EditorNode* pRaiz = m_Document.GetRoot();
  if (!pRaiz || !pRaiz->m_bModificado) return true;
  if (ShowMessage("Se han producidos cambios. \xBF Guardarlos antes de cargar la nueva misi\xF3n ?", kAtencion,
                  MB_YESNO) != ID_SI)
    return true;
  return SaveDocument();
}

// Builds the path from folder and name, so "CAMP" and "M1" give DATA\MISIONES\CAMP\M1.mis. The
// result says whether a document is present afterwards, not whether this mission was loaded: when
// OfferToSave stops the load, the old document still counts.
bool MissionEditor::LoadMission(const char* szNombre, const char* szDirectorio) {
  if (!OfferToSave()) return m_Document.GetRoot() != nullptr;
  if (!szNombre) szNombre = "";
  if (!szDirectorio) szDirectorio = "";
  char szRelativa[256];
  std::snprintf(szRelativa, sizeof(szRelativa), "%s%s\\%s.mis", "DATA\\MISIONES\\", szDirectorio, szNombre);
  if (g_pGestorFicheros) g_pGestorFicheros->MakePath(szRelativa, m_szResolvedPath, sizeof(m_szResolvedPath));
  const uint32_t uAtributos = g_pGestorFicheros ? g_pGestorFicheros->GetAttributes(szRelativa) : INVALID_FILE_ATTRIBUTES;
  // A file whose attributes can't be read, a missing one included, counts as read-only too, as
  // does running without a file manager. SaveDocument then refuses to write.
  m_bReadOnly = uAtributos == INVALID_FILE_ATTRIBUTES || (uAtributos & FILE_ATTRIBUTE_READONLY) != 0;
  if (m_bReadOnly) {
    std::snprintf(m_szTextBuffer, TAM_TEXTO,
                  "El fichero %s.MIS est\xE1 protegido contra escritura. No podr\xE1 guardar los cambios", szNombre);
    ShowMessage(m_szTextBuffer, kAtencion, MB_OK);
  }
  // The game switches to the mission being edited.
  if (g_pGestorPartidas && !g_pGestorPartidas->Nombre().empty() && g_pGestorPartidas->Nombre() != szNombre) {
    g_pGestorPartidas->SetMision(szDirectorio, szNombre);
    g_pGestorPartidas->ArrancaMision();
  }
  m_Document.Clear();
  // A failed load is only logged; the title and lists are still refreshed, so that they don't go
  // on showing the previous mission.
  if (!m_Document.Load(szRelativa)) GLOG("ERR: [Editor] No se ha podido cargar %s en el editor\n", szRelativa);
  SetTitulo(szNombre);
  RefreshElementList(false);
  RebuildTokenLists();
  CheckRadio(ID_TODOS, ID_ALIADOS, ID_TODOS);
  return m_Document.GetRoot() != nullptr;
}

// The result is the reverse of LoadMission's: false means that a document is present, true that
// there is none.
bool MissionEditor::LoadMissionFile(const char* szFichero, const char* szCarpeta) {
  return !LoadMission(szFichero, szCarpeta);
}

// Copies the file beside itself with its last three characters replaced, so M1.mis becomes M1.bak.
// This relies on a three-letter extension. An earlier copy is overwritten, so just one generation
// is kept, and the error_code overload reports failure without throwing.
bool MissionEditor::BackupFile(const char* szRuta) {
  if (!szRuta || !szRuta[0] || !g_pGestorFicheros) return false;
  const std::string origen = g_pGestorFicheros->RutaHost(szRuta);
  if (origen.size() < 3) return false;
  const std::string copia = origen.substr(0, origen.size() - 3) + "bak";
  std::error_code ec;
  std::filesystem::copy_file(origen, copia, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) {
    GLOG("ERR: [Editor] No se ha podido hacer la copia de seguridad %s: %s\n", copia.c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

// The backup comes first and its failure stops the save, so the mission file is not overwritten
// unless its previous contents were copied. Each failure is shown to the user and returns false,
// which OnOK, OfferToSave and the test command rely on.
bool MissionEditor::SaveDocument() {
  if (m_bReadOnly) {
    ShowMessage(kProtegido, kAtencion, MB_OK);
    return false;
  }
  const char* szRuta = m_Document.GetPath().c_str();
  if (!BackupFile(szRuta)) {
    std::snprintf(m_szTextBuffer, TAM_TEXTO, "No se ha podido hacer la copia de seguridad de %s: no se graba", szRuta);
    ShowMessage(m_szTextBuffer, kAtencion, MB_OK);
    return false;
  }
  if (!m_Document.Save(nullptr)) {
    std::snprintf(m_szTextBuffer, TAM_TEXTO, "No se ha podido grabar %s", szRuta);
    ShowMessage(m_szTextBuffer, kAtencion, MB_OK);
    return false;
  }
  GLOG("INF: [Editor] Grabado %s\n", szRuta);
  return true;
}

// --- OK, Cancel and the commands --------------------------------------------------------------

bool MissionEditor::OnOK() {
  // Enter in the element list opens its element (the element page); the window stays.
  if (GetControlFoco() == ID_LISTA) return false;
  EditorNode* pRaiz = m_Document.GetRoot();
  if (!pRaiz) return true;
  // An open child dialog may still hold edits that have not reached the document, so neither OK
  // nor Cancel goes on while one is open.
  if (pRaiz->m_bContieneAbierto) {
    ShowMessage("Cierre antes todas las ventanas hijas", kAtencion, MB_OK);
    return false;
  }
  // Returning true here lets the window close after the warning, although nothing is written.
  if (m_bReadOnly) {
    ShowMessage(kProtegido, kAtencion, MB_OK);
    return true;
  }
  // A save that failed keeps the window, and the changes, open.
  return SaveDocument();
}

// Asks only when the root is marked as modified; any answer other than yes keeps the window open.
bool MissionEditor::OnCancel() {
  EditorNode* pRaiz = m_Document.GetRoot();
  if (!pRaiz) return true;
  if (pRaiz->m_bContieneAbierto) {
    ShowMessage("Cierre antes todas las ventanas hijas", kAtencion, MB_OK);
    return false;
  }
  if (!pRaiz->m_bModificado) return true;
  return ShowMessage("Se han producidos cambios, \xBFSeguro que quiere deshecharlos?", kAtencion, MB_YESNO) == ID_SI;
}

int32_t MissionEditor::OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) {
  switch (iId) {
    case ID_CARGAR: {
      auto* pDlg = new LoadMissionDlg(this);
      Open(pDlg, nullptr);
      break;
    }
    case ID_GUARDAR: SaveDocument(); break;
    case ID_PROBAR:
      // Beside the menus no mission runs to be started again: nothing is written for it.
      if (!g_pJuego || !g_pGestorPartidas || g_pGestorPartidas->Nombre().empty()) {
        ShowMessage("No hay ninguna misi\xF3n en marcha que reiniciar: no se ha guardado nada", kAtencion, MB_OK);
        break;
      }
      // Restarts only after a successful save, so the test doesn't run without the edits just
      // made.
      if (SaveDocument()) g_pGestorPartidas->ReiniciaMision();
      break;
    case ID_OKINV: MirrorMission(); break;
    default:
      // Section buttons get the first chance at an unknown id; what they don't claim goes to the
      // element page with its notification code and data.
      if (!OpenSectionByButton(iId)) ElementPageCommand(iCodigo, iId, lDato);
      break;
  }
  return 1;
}

// --- The tab pages ----------------------------------------------------------------------------

void MissionEditor::InitControls() {
  ListReset(ID_PESTANAS);
  for (const char* sz : kTitulosPaginas) TabInsert(ID_PESTANAS, -1, sz);
  PlacePages();
  ShowPage(0);
}

// Lays out pages 1 to 3 as rows of label and button, leaving page 0 where the template put it. The
// first row is at y 50 and each next one 30 lower, so the four pairs of page 1 land at 50, 80, 110
// and 140. The extra ++i skips the button already placed with its label.
void MissionEditor::PlacePages() {
  int32_t y = kYPrimero;
  for (size_t i = 0; i < std::size(kPaginas); ++i) {
    if (kPaginas[i].iPagina == 0 || i + 1 >= std::size(kPaginas)) continue;
    MueveControl(kPaginas[i].iId, kXEtiqueta, y);
    MueveControl(kPaginas[i + 1].iId, kXBoton, y);
    // Looks at the entry after this pair: a different page, or the end of the table, sends y back
    // to the top row.
    const bool bUltimoDePagina = i + 2 >= std::size(kPaginas) || kPaginas[i + 2].iPagina != kPaginas[i].iPagina;
    y = bUltimoDePagina ? kYPrimero : y + kPasoY;
    ++i;
  }
}

void MissionEditor::ShowPage(int32_t iPagina) {
  for (const TPaginaControl& c : kPaginas) ShowControl(c.iId, c.iPagina == iPagina);
}

int32_t MissionEditor::OnNotify(uintptr_t, int32_t iId, int32_t iCodigo) {
  if (iId == ID_PESTANAS && iCodigo == TCN_SELCHANGE) ShowPage(TabGetCurSel(ID_PESTANAS));
  return 0;
}

// --- The running game's hooks -----------------------------------------------------------------

void MissionEditor::GameRun() {
  using platform::key_held;
  if (g_bColisionToolOpen || !key_held(platform::vk::CONTROL) || !key_held('L') || !key_held('I') || !key_held('M'))
    return;
  auto* pHerramienta = new CollisionToolDialog(&g_bColisionToolOpen);
  Open(pHerramienta, nullptr);
  PushActiveDialog(pHerramienta);
  g_bColisionToolOpen = true;
}

void MissionEditor::OnGameKey(const TEventoInput& e) {
  // Naming CEditorDlg's handler explicitly keeps the call from landing back in this method when
  // the active dialog is the editor itself. OnGameMouse does the same.
  if (m_pActive) m_pActive->CEditorDlg::OnGameKey(e);
}

void MissionEditor::OnGameMouse(const TEventoVisor& e, int32_t iCamara) {
  if (m_pActive) m_pActive->CEditorDlg::OnGameMouse(e, iCamara);
}

void MissionEditor::OnGameDraw(GEContextoGrafico& ctx, GERenderEscena* pVista, int32_t iCamara, int32_t iEscenario) {
  if (m_pActive) m_pActive->DrawEntry(ctx, pVista, iCamara, iEscenario);
}

void MissionEditor::SetViewScenario(const char* szNombre) {
  if (!szNombre) return;
  // Compared before the copy, which overwrites the old name. The list is rebuilt only if the name
  // changed and the list is limited to the current scenario.
  const bool bCambia = std::strcmp(szNombre, m_szCurrentScenario) != 0;
  CopiaCortada(m_szCurrentScenario, sizeof(m_szCurrentScenario), szNombre);
  if (bCambia && m_bThisScenarioOnly) RefreshElementList(false);
}

void MissionEditor::SetViewCamera(int32_t iCamara, uint32_t uRotacion, uint32_t uInclinacion) {
  m_iCamera = iCamara;
  m_fRotacion = Grados(uRotacion);
  m_fInclinacion = Grados(uInclinacion);
}

// --- The dialogs' bookkeeping -----------------------------------------------------------------

void MissionEditor::RegisterDialog(CEditorDlg* pDialogo) {
  if (pDialogo) m_Registrados.push_back(pDialogo);
}

// A dialog that isn't registered is ignored, so a repeated call does no harm.
void MissionEditor::UnregisterDialog(CEditorDlg* pDialogo) {
  auto it = std::find(m_Registrados.begin(), m_Registrados.end(), pDialogo);
  if (it != m_Registrados.end()) m_Registrados.erase(it);
}

// A null dialog leaves the stack alone but clears the active one, so game events reach no dialog
// until the next push or pop.
void MissionEditor::PushActiveDialog(CEditorDlg* pDialogo) {
  if (pDialogo) m_Mostrados.push_back(pDialogo);
  m_pActive = pDialogo;
}

// Removes the top entry whichever dialog asks, so dialogs must be popped in the reverse order of
// their pushes. The entry beneath becomes active again, or none if the stack is empty.
void MissionEditor::PopActiveDialog(CEditorDlg* /*pDialogo*/) {
  if (!m_Mostrados.empty()) m_Mostrados.pop_back();
  m_pActive = m_Mostrados.empty() ? nullptr : m_Mostrados.back();
}

// --- Services ---------------------------------------------------------------------------------

void MissionEditor::GoToPosition(const char* szEscenario, const TVector3& p) {
  GVentanasVisor* g = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  if (!g || !szEscenario) return;
  // Worked out before the scenario names are overwritten below. Both names are stored even if
  // there turns out to be no active view.
  const bool bOtro = std::strcmp(szEscenario, GetViewScenarioName()) != 0;
  CopiaCortada(m_szPickedScenario, sizeof(m_szPickedScenario), szEscenario);
  CopiaCortada(m_szCurrentScenario, sizeof(m_szCurrentScenario), szEscenario);
  VentanaVisorMundo* v = g->GetVisorActivo();
  if (!v) return;
  // Only a change of scenario needs SetVista, which is given the view's present zoom; within the
  // same scenario, centring is enough.
  if (bOtro && g_pMundo) {
    const float pos[3] = {p.x, p.y, p.z};
    v->SetVista(g_pMundo->GetIndiceEscenario(szEscenario), pos, m_iCamera, FLT_MAX, FLT_MAX, v->GetZoom(), nullptr, true);
  }
  CentreViewOn(p);
}

void MissionEditor::GoToPositionText(const char* szEscenario, const char* szPosicion) {
  float v[3] = {0, 0, 0};
  // Components missing from the text stay at 0, so "10 20" gives (10, 20, 0), and a null text
  // gives the origin.
  if (szPosicion) std::sscanf(szPosicion, "%g %g %g", &v[0], &v[1], &v[2]);
  GoToPosition(szEscenario, {v[0], v[1], v[2]});
}

// Does nothing unless both controls hold text, so a half-filled dialog doesn't move the view.
void MissionEditor::GoToPositionFromControls(int32_t iPosicion, int32_t iEscenario) {
  if (!HasText(iPosicion) || !HasText(iEscenario)) return;
  float v[3];
  ReadVector(iPosicion, v);
  GetText(iEscenario, m_szTextBuffer, TAM_TEXTO);
  GoToPosition(m_szTextBuffer, {v[0], v[1], v[2]});
}

// Switching the preview off ignores the other arguments and resets the stored values, so the token
// may be null in that case only.
void MissionEditor::SetInstancePreview(bool bActiva, const char* szToken, const TVector3& p, int32_t iEscenario,
                                       float fAngulo) {
  m_bPreview = bActiva;
  if (bActiva) {
    CopiaCortada(m_szPreviewToken, sizeof(m_szPreviewToken), szToken);
    m_vPreview = p;
    m_iPreviewScenario = iEscenario;
    m_fPreviewAngle = fAngulo;
    return;
  }
  m_szPreviewToken[0] = '\0';
  m_vPreview.z = -9999.0f;
  m_iPreviewScenario = -1;
  m_fPreviewAngle = 0;
}

// With the preview off, the caller's structure is left untouched. The element is looked up by
// token on each call instead of being kept as a pointer, so it can't outlast a node that was
// deleted or reloaded.
void MissionEditor::GetInstancePreview(TInstancePreview& salida) {
  if (!m_bPreview) return;
  salida.vPos = m_vPreview;
  salida.iEscenario = m_iPreviewScenario;
  salida.fAngulo = m_fPreviewAngle;
  salida.pElemento = FindInTree(m_szPreviewToken, Bichos(m_Document.GetRoot()), nullptr, nullptr);
}

// Searches just the list that the current filter selects: the entities under MUNDO for
// ID_PATRULLA, the element tree's direct children otherwise. The same token in the other list is
// not reported. The comparison is exact, including case.
bool MissionEditor::TokenInUse(const char* szToken) {
  if (!szToken) return false;
  char sz[TAM_TEXTO];
  EditorNode* pMundo = m_Document.GetRoot() ? m_Document.GetRoot()->GetByKey("MUNDO") : nullptr;
  if (m_iFilter == ID_PATRULLA) {
    EditorNode* pEntes = pMundo ? pMundo->GetByKey("ENTES") : nullptr;
    for (int32_t i = 0; pEntes && i < pEntes->GetCount(); ++i) {
      // An entity's token is read from its second child; entries without one are passed over.
      EditorNode* pBloque = pEntes->GetChild(i) ? pEntes->GetChild(i)->GetChild(1) : nullptr;
      const char* t = pBloque ? pBloque->GetKeyText("TOKEN", sz, sizeof(sz)) : nullptr;
      if (t && std::strcmp(t, szToken) == 0) return true;
    }
    return false;
  }
  EditorNode* pBichos = Bichos(m_Document.GetRoot());
  for (int32_t i = 0; pBichos && i < pBichos->GetCount(); ++i)
    if (const char* t = TokenDe(pBichos->GetChild(i), sz, sizeof(sz)); t && std::strcmp(t, szToken) == 0) return true;
  return false;
}

// Adds to whatever the combo already holds, so a combo filled twice lists the names twice. The
// first entry ends up selected.
void MissionEditor::FillFlagCombo(CDialogoBase* pDialogo, int32_t iCombo) {
  if (!pDialogo) return;
  for (int32_t i = 0; i < m_FlagNames.GetCount(); ++i) pDialogo->ComboAdd(iCombo, m_FlagNames.GetAt(i));
  pDialogo->ComboSetCurSel(iCombo, 0);
}

// Returns the first entry whose ESCENARIO matches exactly, or null if the name, the document or
// the RAILES_NUEVOS block is absent. The node still belongs to the document, so the pointer must
// not be kept across a reload.
EditorNode* MissionEditor::FindRailSystem(const char* szEscenario) {
  EditorNode* pMundo = m_Document.GetRoot() ? m_Document.GetRoot()->GetByKey("MUNDO") : nullptr;
  EditorNode* pRailes = pMundo ? pMundo->GetByKey("RAILES_NUEVOS") : nullptr;
  char sz[TAM_TEXTO];
  for (int32_t i = 0; szEscenario && pRailes && i < pRailes->GetCount(); ++i) {
    EditorNode* e = pRailes->GetChild(i);
    const char* t = e ? e->GetKeyText("ESCENARIO", sz, sizeof(sz)) : nullptr;
    if (t && std::strcmp(t, szEscenario) == 0) return e;
  }
  return nullptr;
}
