// The mission editor's hooks in the running game: the mission root's per-frame call, keys and
// CTRL+E, and the world viewers' mouse, drawing and scenario calls. Each does nothing while no
// editor exists.
#include "AppWindow/EventoInput.h"
#include "EditorMisiones/MissionEditor.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/Mision/ServiciosEditor.h"
#include "Juego/Mundo/Mundo.h"
#include "Main/Cableado_local.h"

void ConectaServiciosEditor() {
  TServiciosEditor& s = g_ServiciosEditor;
  s.fnRun = [] {
    if (g_pMissionEditor) g_pMissionEditor->GameRun();
  };
  s.fnEventoTeclado = [](const TEventoInput& e) {
    if (g_pMissionEditor) g_pMissionEditor->OnGameKey(e);
  };
  s.fnAbreOMuestra = MissionEditor::OpenOrShow;
  s.fnMundoTermina = [] {
    if (g_pMissionEditor) g_pMissionEditor->WorldEnds();
  };

  TServiciosInterfazVisores& v = g_ServiciosInterfazVisores;
  v.fnEditorAbierto = [] { return g_pMissionEditor != nullptr; };
  v.fnEventoRatonEditor = [](const TEventoVisor& e, int32_t iCamara) {
    if (g_pMissionEditor) g_pMissionEditor->OnGameMouse(e, iCamara);
  };
  v.fnDibujaEditor = [](GEContextoGrafico& ctx, GERenderEscena* pRender, int32_t iCamara, int32_t iEscenario) {
    if (g_pMissionEditor) g_pMissionEditor->OnGameDraw(ctx, pRender, iCamara, iEscenario);
  };
  v.fnVistaEditor = [](int32_t iEscenario, int32_t iCamara, uint32_t uRotacion, uint32_t uInclinacion) {
    if (!g_pMissionEditor) return;
    const char* szNombre = g_pMundo ? g_pMundo->GetNombreEscenario(iEscenario) : nullptr;
    if (szNombre) g_pMissionEditor->SetViewScenario(szNombre);
    g_pMissionEditor->SetViewCamera(iCamara, uRotacion, uInclinacion);
  };
}
