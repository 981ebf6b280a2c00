// The editor window's section openers (the "?" buttons of pages 1 to 3) and the mirror tool
// ("OKINV").
#include <cstdio>
#include <cstring>
#include <string>

#include "Base/GestorFicheros.h"
#include "Base/Log.h"
#include "EditorMisiones/DialogosBancoCables.h"
#include "EditorMisiones/DialogosDetectoresParedes.h"
#include "EditorMisiones/DialogosFachadas.h"
#include "EditorMisiones/DialogosMision.h"
#include "EditorMisiones/FabricaDialogos.h"
#include "EditorMisiones/DialogosTransfers.h"
#include "EditorMisiones/DialogosZonasFlotantes.h"
#include "EditorMisiones/DialogosRailes.h"
#include "EditorMisiones/EditorElementos_local.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/MapaInvasionEditor.h"
#include "EditorMisiones/MissionEditor.h"

namespace {

// Turns a button id into an open section dialog, and writes mirrored copies of a mission.
// OpenSectionByButton looks the id up and hands key, place, shape and template to OpenSection,
// which creates the section if it is absent, opens a handle on it and chooses the dialog class by
// template name. MirrorMission saves the document first, then lets MirrorFile load each file from
// disk into that same m_Document, mirror it and save it under another name. After a run the
// document therefore no longer holds what was being edited.
constexpr const char* kAtencionSecciones = "Atenci\xF3n";

// One row per "?" button. bEnMundo tells whether the key lies under MUNDO or directly under the
// root, and bLista whether its value is a list or a block. Both must fit the document's format,
// because a missing section is created in that shape and its handle is opened in it.
struct TSeccion {
  int32_t iBoton;
  const char* szClave;
  bool bEnMundo;
  bool bLista;
  const char* szPlantilla;
};

// The game reads the explosion detectors under "DETECTORES_EXPlOSION", lower-case "l" and all.
constexpr TSeccion kSecciones[] = {
    {1067, "VISORES", false, false, "IDD_VISORES"},
    {1188, "ESCENARIOS", true, true, "IDD_ESCENARIOS"},
    {1068, "RAILES_NUEVOS", true, true, "IDD_RAILSYSTEM"},
    {1079, "FACHADAS", true, true, "IDD_FACHADAS"},
    {1076, "MAPA_INVASION", true, false, "IDD_MAPAINVASION"},
    {8, "BANCOPOSICIONES", true, true, "IDD_BANCOPOSICIONES"},
    {1078, "PAREDES_GOLPEABLES", true, true, "IDD_PAREDESGOLPEABLES"},
    {1069, "TRANSFERS_HERMANOS", true, true, "IDD_TRANSFERS"},
    {1073, "DETECTORES_EXPlOSION", true, true, "IDD_DETECTORESEXPLOSION"},
    {1070, "AUTOTRANSFERS", true, true, "IDD_AUTOTRANSFER"},
    {1077, "CABLES", true, true, "IDD_CABLES"},
    {1072, "FAROLAS", true, true, "IDD_FAROLAS"},
    {1080, "ZONASFLOTANTES", true, true, "IDD_ZONASFLOTANTES"},
    {1071, "CHUMINADAS", true, true, "IDD_CHUMINADAS"},
    {1074, "HUELLAS", true, false, "IDD_HUELLAS"},
    {1075, "SOMBRAS", true, true, "IDD_SOMBRAS"},
};

// The sections whose list dialog is the common one.
const SectionListDialog::TTipo* ListaDeSeccion(const char* szPlantilla) {
  // Each list type carries its own template name, so a further section of this kind needs its
  // entry here and a row in the table.
  for (const SectionListDialog::TTipo* t : {&kListaZonasFlotantes, &kListaDetectores, &kListaParedes})
    if (std::strcmp(t->szPlantilla, szPlantilla) == 0) return t;
  return nullptr;
}

// "name.ext" as "name_Inv.ext", split at the last "." of the last component; "_Inv" appended
// when it has none.
std::string NombreInvertido(const std::string& ruta) {
  // Either slash ends a directory. A dot before the last slash belongs to a directory and is no
  // extension: "a.b\c" becomes "a.b\c_Inv", while "a.b\c.MIS" becomes "a.b\c_Inv.MIS".
  const size_t barra = ruta.find_last_of("\\/");
  const size_t punto = ruta.rfind('.');
  if (punto == std::string::npos || (barra != std::string::npos && punto < barra)) return ruta + "_Inv";
  return ruta.substr(0, punto) + "_Inv." + ruta.substr(punto + 1);
}

}  // namespace

// True means that the id belongs to a section, even if OpenSection then could not show it; false
// leaves the id to the caller.
bool MissionEditor::OpenSectionByButton(int32_t iBoton) {
  switch (iBoton) {
    // Three sections are named here directly; the other ids go through the table.
    case 1052: OpenSection("INTENDENCIA", true, false, "IDD_INTENDENCIA"); return true;
    case 1061: OpenSection("INTERFAZ", false, false, "IDD_INTERFAZ"); return true;
    case 1065: OpenSection("SONIDOSAMBIENTE", true, true, "IDD_SONIDOSAMBIENTE"); return true;
    default: break;
  }
  // Button 1188, for example, matches the ESCENARIOS row and opens a list under MUNDO with the
  // template IDD_ESCENARIOS.
  for (const TSeccion& s : kSecciones) {
    if (s.iBoton != iBoton) continue;
    OpenSection(s.szClave, s.bEnMundo, s.bLista, s.szPlantilla);
    return true;
  }
  return false;
}

// Finds or creates the section, opens a handle of the matching kind and gives it to the dialog
// together with the document.
void MissionEditor::OpenSection(const char* szClave, bool bEnMundo, bool bLista, const char* szPlantilla) {
  EditorNode* pRaiz = m_Document.GetRoot();
  EditorNode* pLugar = bEnMundo ? editor_elementos::Mundo(pRaiz) : pRaiz;
  if (!pLugar) {
    ShowMessage("La misi\xF3n no tiene MUNDO", kAtencionSecciones, MB_OK);
    return;
  }
  // The empty section is committed through a handle of its own, closed before the section's handle
  // is opened. Nothing in this function takes it out again if the dialog is cancelled.
  if (!pLugar->GetByKey(szClave)) {
    EditorBlockHandle* h = m_Document.OpenBlockHandle(pLugar);
    if (!h) return;
    EditorListNode lista;
    EditorBlockNode bloque;
    // The cast gives both branches the common base type; pointers to a list node and to a block
    // node do not otherwise convert to each other in a conditional.
    h->SetNode(szClave, bLista ? static_cast<const EditorNode*>(&lista) : &bloque);
    h->Commit();
    m_Document.CloseHandle(h);
  }
  // Looked up again after the commit: the nodes passed to SetNode were locals and no longer exist
  // here.
  EditorNode* pSeccion = pLugar->GetByKey(szClave);
  EditorNodeHandle* h = nullptr;
  if (bLista) h = m_Document.OpenListHandle(pSeccion, false);
  else h = m_Document.OpenBlockHandle(pSeccion);
  if (!h) return;
  CEditorDlg* d = nullptr;
  // The template name decides the class. A name that matches neither these tests nor a common list
  // falls through to CreaDialogoPlantilla, so a new section with its own class needs a branch
  // before that last one.
  if (std::strcmp(szPlantilla, "IDD_INTENDENCIA") == 0) d = new MissionLogicDialog(h, &m_Document);
  else if (std::strcmp(szPlantilla, "IDD_INTERFAZ") == 0) d = new InterfaceDialog(h, &m_Document);
  else if (std::strcmp(szPlantilla, "IDD_SONIDOSAMBIENTE") == 0) d = new AmbientSoundsDialog(h, &m_Document);
  else if (std::strcmp(szPlantilla, "IDD_BANCOPOSICIONES") == 0) d = new PositionBankDialog(h, &m_Document);
  else if (std::strcmp(szPlantilla, "IDD_CABLES") == 0) d = new CablesDialog(h, &m_Document);
  else if (std::strcmp(szPlantilla, "IDD_FACHADAS") == 0) d = new FacadesDialog(h, &m_Document);
  else if (std::strcmp(szPlantilla, "IDD_TRANSFERS") == 0) d = new BrotherTransfersDialog(h, &m_Document);
  else if (std::strcmp(szPlantilla, "IDD_AUTOTRANSFER") == 0) d = new AutoTransfersDialog(h, &m_Document);
  else if (const SectionListDialog::TTipo* t = ListaDeSeccion(szPlantilla)) d = new SectionListDialog(*t, h, &m_Document);
  else if (std::strcmp(szPlantilla, "IDD_RAILSYSTEM") == 0) d = new RailSystemDialog(h, &m_Document);
  else if (std::strcmp(szPlantilla, "IDD_MAPAINVASION") == 0) d = new InvasionMapDialog(h, &m_Document);
  else d = CreaDialogoPlantilla(szPlantilla, h, &m_Document);
  if (!d) return;
  // The parent is set before Open, so the dialog has it from the moment it is shown.
  d->SetParentDlg(this);
  Open(d, nullptr);
}

// --- The mirror tool --------------------------------------------------------------------------

void MissionEditor::MirrorMission() {
  const char* szNombre = GetMissionName();
  std::snprintf(m_szTextBuffer, TAM_TEXTO,
                "Se guardar\xE1 %s.MIS de forma normal y, adem\xE1s, se crear\xE1n %s_INV.MIS y %s_INV.GSC\nen el mismo "
                "directorio. \xBF" "Continuar?",
                szNombre, szNombre, szNombre);
  // Any answer but yes leaves the mission as it is.
  if (ShowMessage(m_szTextBuffer, kAtencionSecciones, MB_YESNO) != ID_SI) return;
  EditorNode* pMundo = editor_elementos::Mundo(m_Document.GetRoot());
  // A missing key and an empty name are treated alike: a line in the log and no message box.
  char szGrupos[256] = {};
  if (!pMundo || !pMundo->GetKeyText("FILE_GRUPOS_SCRIPT", szGrupos, sizeof(szGrupos)) || !szGrupos[0]) {
    GLOG("WAR: [Editor] La misi\xF3n no tiene FILE_GRUPOS_SCRIPT: no se invierte\n");
    return;
  }
  char szRutaGrupos[512], szRutaMision[512];
  // For directory "D" and mission "M" the second path is DATA\MISIONES\D\M.MIS. The script file's
  // name comes from the mission with its extension.
  std::snprintf(szRutaGrupos, sizeof(szRutaGrupos), "%s%s\\%s", "DATA\\MISIONES\\", GetMissionDirectory(), szGrupos);
  std::snprintf(szRutaMision, sizeof(szRutaMision), "%s%s\\%s.MIS", "DATA\\MISIONES\\", GetMissionDirectory(), szNombre);
  // Without a file manager the attributes count as invalid, so that case and a file that is not
  // found stop here with the same message as a read-only one.
  const uint32_t uAtributos = g_pGestorFicheros ? g_pGestorFicheros->GetAttributes(szRutaGrupos) : INVALID_FILE_ATTRIBUTES;
  if (uAtributos == INVALID_FILE_ATTRIBUTES || (uAtributos & FILE_ATTRIBUTE_READONLY) != 0) {
    ShowMessage("El .GSC est\xE1 protegido contra escritura, se abortar\xE1 la inversi\xF3n de coordenadas", kAtencionSecciones, MB_OK);
    return;
  }
  if (m_bReadOnly) {
    ShowMessage("Archivo protegido contra escritura...", kAtencionSecciones, MB_OK);
    return;
  }
  // MirrorFile reads from disk, so changes not yet saved would be missing from the copies.
  if (!SaveDocument()) return;
  // The mission is mirrored second and not at all if the script groups fail.
  if (!MirrorFile(szRutaGrupos) || !MirrorFile(szRutaMision)) return;
  GLOG("INF: [Editor] Escritas las copias invertidas de %s\n", szNombre);
  // m_Document now holds the mirrored mission, so the window is sent its own Cancel command
  // instead of going on with that content.
  ProcedimientoEstatico(GetUserData(), WM_COMMAND, IDCANCEL, 0);
}

// Replaces the content of m_Document with the file's, mirrors it in memory and saves it under the
// name from NombreInvertido; the source file is not written. False on a null path, a failed load,
// an empty document or a failed save.
bool MissionEditor::MirrorFile(const char* szRuta) {
  if (!szRuta || !m_Document.Load(szRuta) || !m_Document.GetRoot()) return false;
  m_Document.GetRoot()->Mirror();
  // Marks the copy as mirrored. The key must be set before it can be moved to the front, and both
  // steps go into one commit.
  if (EditorBlockHandle* h = m_Document.OpenBlockHandle(m_Document.GetRoot())) {
    h->SetText("INVERTIDO", "1");
    h->MoveKeyFirst("INVERTIDO");
    h->Commit();
    m_Document.CloseHandle(h);
  }
  return m_Document.Save(NombreInvertido(szRuta).c_str());
}
