// Every template of the section dialogs registered, and each made by the placeholder maker's
// lookup, so that the openers (the section buttons, the mission logic, the interface, the macro
// instances) reach the real dialog.
#include "EditorMisiones/DialogosSecciones.h"

#include "EditorMisiones/DialogoListaVectores.h"
#include "EditorMisiones/DialogosChuminadas.h"
#include "EditorMisiones/DialogosEscenarios.h"
#include "EditorMisiones/DialogosFarolas.h"
#include "EditorMisiones/DialogosIntendencia.h"
#include "EditorMisiones/DialogosMochila.h"
#include "EditorMisiones/DialogosPostePista.h"
#include "EditorMisiones/FabricaDialogos.h"
#include "EditorMisiones/DialogosReglas.h"
#include "EditorMisiones/DialogosRiosContornos.h"

namespace {

template <class TDialogo>
CEditorDlg* Crea(EditorNodeHandle* pHandle, EditorDocument* pDocumento) {
  return new TDialogo(pHandle, pDocumento);
}

// A point list reached from a section (an ambient sound's positions) takes points in any scenario.
CEditorDlg* CreaListaVectores(EditorNodeHandle* pHandle, EditorDocument* pDocumento) {
  return new Vector3DListDialog(pHandle, pDocumento, -1);
}

struct TFabrica {
  const char* szPlantilla;
  FabricaDialogo fnFabrica;
};

constexpr TFabrica kFabricas[] = {
    {"IDD_ESCENARIOS", Crea<ScenariosDialog>},
    {"IDD_LISTAREGLAS", Crea<RulesListDialog>},
    {"IDD_IREACTS", Crea<ReactsDialog>},
    {"IDD_IFINMISION", Crea<EndMissionDialog>},
    {"IDD_IMODODEMO", Crea<DemoModeDialog>},
    {"IDD_LISTAEVENTOSINTERLUDIO", Crea<InterludeEventsDialog>},
    {"IDD_ITS", Crea<BackpackItemsDialog>},
    {"IDD_SONIDOAMBIENTE", Crea<AmbientSoundDialog>},
    {"IDD_AUS", Crea<UserActionsDialog>},
    {"IDD_CHUMINADAS", Crea<PropsDialog>},
    {"IDD_FAROLAS", Crea<LampsDialog>},
    {"IDD_SOMBRAS", Crea<ShadowsDialog>},
    {"IDD_CPOSTE", Crea<PostDialog>},
    {"IDD_CPISTA", Crea<TrackDialog>},
    {"IDD_LISTAVECTOR3D", CreaListaVectores},
    {"IDD_LINEAS_RIO", Crea<RiverLinesDialog>},
    {"IDD_CONTORNOS", Crea<ContoursDialog>},
};

}  // namespace

void RegistraDialogosSecciones() {
  RegistraPlantillasEscenarios();
  RegistraPlantillasReglas();
  RegistraPlantillasIntendencia();
  RegistraPlantillasMochila();
  RegistraPlantillasFarolas();
  RegistraPlantillasChuminadas();
  RegistraPlantillasPostePista();
  for (const TFabrica& f : kFabricas) RegistraFabricaDialogo(f.szPlantilla, f.fnFabrica);
}
