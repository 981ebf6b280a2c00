// The dialogs made by their template's name.
#include "EditorMisiones/FabricaDialogos.h"

#include <cstring>
#include <map>
#include <string>

#include "Base/Log.h"
#include "EditorMisiones/DialogosElementos.h"
#include "EditorMisiones/DialogosMarco.h"
#include "EditorMisiones/DialogosRailes.h"
#include "EditorMisiones/DialogosZonas.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorHandles.h"

namespace {

// A static inside the function is built on first use, so makers can be registered from other
// files' static initialisers whatever order those run in.
std::map<std::string, FabricaDialogo>& Fabricas() {
  static std::map<std::string, FabricaDialogo> fabricas;
  return fabricas;
}

}  // namespace

// Registering a name again replaces its maker; a null name or maker is ignored.
void RegistraFabricaDialogo(const char* szPlantilla, FabricaDialogo fnFabrica) {
  if (szPlantilla && fnFabrica) Fabricas()[szPlantilla] = fnFabrica;
}

CEditorDlg* CreaDialogoPlantilla(const char* szPlantilla, EditorNodeHandle* pHandle, EditorDocument* pDocumento) {
  if (szPlantilla) {
    // Asked before the built-in makers, so a registered name overrides theirs.
    if (const auto f = Fabricas().find(szPlantilla); f != Fabricas().end()) return f->second(pHandle, pDocumento);
    if (CEditorDlg* d = CreaDialogoElementos(szPlantilla, pHandle, pDocumento)) return d;
    if (CEditorDlg* d = CreaDialogoZonas(szPlantilla, pHandle, pDocumento)) return d;
    if (CEditorDlg* d = CreaDialogoRailes(szPlantilla, pHandle, pDocumento)) return d;
    if (std::strcmp(szPlantilla, "IDD_CTPASAR") == 0) return new PassThroughDialog(pHandle, pDocumento);
  }
  GLOG("ERR: [Editor] No hay di\xE1logo %s\n", szPlantilla ? szPlantilla : "(nulo)");
  // No dialog took the handle, so it is let go here and the caller has nothing to close after a
  // null.
  if (pHandle && pDocumento) {
    pHandle->Abandon();
    pDocumento->CloseHandle(pHandle);
  }
  return nullptr;
}
