#include "Desarrollo/DialogosDesarrollo.h"

#include <cstring>

#include "Base/Log.h"
#include "Base/SistemaWnd.h"
#include "GestionAplicacion/ServiciosVentana.h"
#include "Desarrollo/DlgDeveloper.h"
#include "Desarrollo/DlgListaMisiones.h"
#include "Desarrollo/DlgPlayRolling.h"
#include "Desarrollo/DlgRecRolling.h"
#include "Desarrollo/DlgVariables.h"

namespace {

// STAND-IN(subsystem 27): the unit and entity list and debug-information dialogs are not built yet.
bool Pendiente(const char* szToken) {
  GLOG("WAR: El dialogo %s no esta disponible todavia\n", szToken);
  return false;
}

}  // namespace

bool AbreOEnfocaDialogoDesarrollo(const char* szToken, bool bAunEnPantallaCompleta) {
  // Dialogs live beside the game's window, never over a full screen.
  if (!bAunEnPantallaCompleta && g_ServiciosVentana.fnEsPantallaCompleta && g_ServiciosVentana.fnEsPantallaCompleta())
    return false;
  if (!szToken) {
    GLOG("ERR: Token Nulo == NULL\n");
    return false;
  }
  if (std::strlen(szToken) >= CObjetoWnd::TAM_NOMBRE) {
    GLOG("ERR: Token Excede del tama\xF1o %s \n", szToken);
    return false;
  }
  if (CDialogoBase* d = g_pSistemaWnd ? g_pSistemaWnd->FindVentana(szToken) : nullptr) {
    d->Muestra(true);
    g_pSistemaWnd->DaFoco(d);
    return true;
  }
  if (!g_pSistemaWnd) return false;  // dialogs exist only beside a running game window
  // The dialog framework owns what is made from here and deletes it after it ends.
  bool bCreado = false;
  if (std::strcmp(szToken, CDlgVariables::TOKEN) == 0) bCreado = (new CDlgVariables())->Crea();
  else if (std::strcmp(szToken, CDlgDeveloper::TOKEN) == 0) bCreado = (new CDlgDeveloper())->Crea();
  else if (std::strcmp(szToken, CDlgListaMisiones::TOKEN) == 0) bCreado = (new CDlgListaMisiones())->Crea();
  else if (std::strcmp(szToken, CDlgPlayRolling::TOKEN) == 0) bCreado = (new CDlgPlayRolling())->Crea();
  else if (std::strcmp(szToken, CDlgRecRolling::TOKEN) == 0) bCreado = (new CDlgRecRolling())->Crea();
  else return Pendiente(szToken);
  if (!bCreado) GLOG("ERR: No se ha podido crear el dialogo %s\n", szToken);
  return bCreado;
}
