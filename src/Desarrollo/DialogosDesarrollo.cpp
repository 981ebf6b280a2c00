/*
 * Opens developer dialogs by token, keeping to one window per token. The request is filtered by
 * screen mode and token validity, then an open window with that name is looked up, and only when
 * none is found does the chain of comparisons build a new one. The lookup relies on dialogs naming
 * themselves with their token when created.
 */
#include "Desarrollo/DialogosDesarrollo.h"

#include <cstring>

#include "Base/Log.h"
#include "Base/SistemaWnd.h"
#include "Base/Texto.h"
#include "GestionAplicacion/ServiciosVentana.h"
#include "Desarrollo/DlgDebugInfo.h"
#include "Desarrollo/DlgDeveloper.h"
#include "Desarrollo/DlgListaMisiones.h"
#include "Desarrollo/DlgListasMundo.h"
#include "Desarrollo/DlgPlayRolling.h"
#include "Desarrollo/DlgRecRolling.h"
#include "Desarrollo/DlgVariables.h"

namespace {

// Returns false so that the end of the comparison chain can log and leave in one statement.
bool Desconocido(const char* szToken) {
  GLOG("WAR: No hay dialogo de desarrollo %s\n", szToken);
  return false;
}

// Tokens compare as the window framework finds them: case aside.
bool Es(const char* szToken, const char* szDialogo) { return IgualesSinCaso(szToken, szDialogo); }

}  // namespace

bool AbreOEnfocaDialogoDesarrollo(const char* szToken, bool bAunEnPantallaCompleta) {
  // Dialogs live beside the game's window, never over a full screen.
  if (!bAunEnPantallaCompleta && g_ServiciosVentana.fnEsPantallaCompleta && g_ServiciosVentana.fnEsPantallaCompleta())
    return false;
  // TokenDialogo gives null for a number outside its table, and that null ends here.
  if (!szToken) {
    GLOG("ERR: Token Nulo == NULL\n");
    return false;
  }
  // Reaching TAM_NOMBRE is already too long, which leaves room for the terminating zero.
  if (std::strlen(szToken) >= CObjetoWnd::TAM_NOMBRE) {
    GLOG("ERR: Token Excede del tama\xF1o %s \n", szToken);
    return false;
  }
  // Reusing the open window keeps its contents and avoids two windows answering to one name.
  if (CDialogoBase* d = g_pSistemaWnd ? g_pSistemaWnd->FindVentana(szToken) : nullptr) {
    d->Muestra(true);
    g_pSistemaWnd->DaFoco(d);
    return true;
  }
  if (!g_pSistemaWnd) return false;  // dialogs exist only beside a running game window
  // The dialog framework owns what is made from here and deletes it after it ends.
  bool bCreado = false;
  // The two debug-information dialogs also receive the object running now, which may be null.
  if (Es(szToken, CDlgVariables::TOKEN)) bCreado = (new CDlgVariables())->Crea();
  else if (Es(szToken, CDlgDeveloper::TOKEN)) bCreado = (new CDlgDeveloper())->Crea();
  else if (Es(szToken, CDlgListaMisiones::TOKEN)) bCreado = (new CDlgListaMisiones())->Crea();
  else if (Es(szToken, CDlgPlayRolling::TOKEN)) bCreado = (new CDlgPlayRolling())->Crea();
  else if (Es(szToken, CDlgRecRolling::TOKEN)) bCreado = (new CDlgRecRolling())->Crea();
  else if (Es(szToken, CDlgListaBichos::TOKEN)) bCreado = (new CDlgListaBichos())->Crea();
  else if (Es(szToken, CDlgListaEntes::TOKEN)) bCreado = (new CDlgListaEntes())->Crea();
  else if (Es(szToken, CDlgDebugInfoIntendencia::TOKEN)) bCreado = (new CDlgDebugInfoIntendencia())->Crea(IntendenciaActual());
  else if (Es(szToken, CDlgDebugInfoGARed::TOKEN)) bCreado = (new CDlgDebugInfoGARed())->Crea(GARedActual());
  else return Desconocido(szToken);
  if (!bCreado) GLOG("ERR: No se ha podido crear el dialogo %s\n", szToken);
  return bCreado;
}
