#include "Desarrollo/DlgRecRolling.h"

#include <string>

#include "Base/HostPath.h"
#include "Base/Log.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "Juego/GestorPartidas.h"
#include "Platform/Directory.h"

namespace {

constexpr const char* kMisiones = "DATA\\MISIONES\\";

void RegistraPlantillaRec() {
  if (BuscaPlantillaDialogo(CDlgRecRolling::PLANTILLA)) return;
  using T = TControlPlantilla::Tipo;
  using D = CDlgRecRolling;
  TPlantillaDialogo p;
  p.szTitulo = "Rec Rolling Demo";
  p.iAncho = 574, p.iAlto = 268;  // 383 x 165 dialog units
  p.controles = {{D::ID_LISTA, T::lista, "", {8, 8, 280, 250}},
                 {D::ID_REC, T::boton, "Rec", {470, 230, 96, 26}, EST_POR_DEFECTO},
                 {-1, T::texto, "File to Rec:", {298, 8, 268, 16}},
                 {D::ID_FICHERO, T::edicion, "", {298, 26, 200, 20}},
                 {D::ID_CAMBIA, T::boton, "Change", {504, 26, 62, 20}},
                 {D::ID_TERMINAL, T::check, "Visualizar el terminal al principio", {298, 54, 268, 18}},
                 {D::ID_DEBUG, T::check, "Informacion Debug", {298, 74, 268, 18}},
                 {D::ID_SIGUE_QUICK, T::boton, "Continuar Grabando Quick Rolling ", {298, 104, 268, 24}}};
  RegistraPlantillaDialogo(CDlgRecRolling::PLANTILLA, std::move(p));
}

}  // namespace

bool CDlgRecRolling::Crea() {
  RegistraPlantillaRec();
  if (CDialogoBase::Crea(PLANTILLA, nullptr, true) != 0) return false;
  int32_t* pEstado = CongelaLista(ID_LISTA);
  ListReset(ID_LISTA);
  const std::string sRaiz = host_path(std::string("\\VELTA\\") + kMisiones);
  for (const platform::DirectoryEntry& d : platform::list_directory(sRaiz, "*.*")) {
    if (!d.directory || d.name == "." || d.name == "..") continue;
    for (const platform::DirectoryEntry& f : platform::list_directory(sRaiz + d.name, "*.mis"))
      if (!f.directory && f.name.size() > 4) ListAdd(ID_LISTA, (d.name + "\\" + f.name.substr(0, f.name.size() - 4)).c_str());
  }
  ListSetCurSel(ID_LISTA, 0);
  DescongelaLista(ID_LISTA, pEstado);
  SetText(ID_FICHERO, "\\VELTA\\OUTPUT\\ROLLING.ROL");
  Check(ID_DEBUG, 1);
  SetNombre(TOKEN);
  return EstaCreado();
}

void CDlgRecRolling::Rec() {
  char szLinea[260] = {}, szFichero[260] = {};
  const int32_t i = ListGetCurSel(ID_LISTA);
  if (i >= 0 && ListGetText(ID_LISTA, i, szLinea, sizeof szLinea) > 0 && g_pGestorPartidas) {
    const std::string s = szLinea;
    const size_t p = s.find('\\');
    if (p != std::string::npos) {
      GetText(ID_FICHERO, szFichero, sizeof szFichero);
      g_pGestorPartidas->SetMision(s.substr(0, p).c_str(), s.substr(p + 1).c_str());
      g_pGestorPartidas->ArrancaMisionGrabandoRolling(szFichero, IsChecked(ID_TERMINAL), IsChecked(ID_DEBUG));
    }
  }
  Termina(0);
}

int CDlgRecRolling::AlComando(int32_t iCodigo, uint64_t wParam, int64_t) {
  const int32_t iId = int32_t(wParam & 0xFFFF);
  if ((iId == ID_REC && iCodigo == BN_CLICKED) || (iId == ID_LISTA && iCodigo == LBN_DBLCLK)) {
    Rec();
    return 1;
  }
  if (iId == ID_SIGUE_QUICK && iCodigo == BN_CLICKED) {
    if (g_pGestorAplicacion) g_pGestorAplicacion->m_bSigueQuickRolling = true;
    return 1;
  }
  if (iId == ID_CAMBIA && iCodigo == BN_CLICKED) {
    // STAND-IN(subsystem 1): no file chooser yet (the file is typed).
    GLOG("WAR: El selector de fichero no esta disponible todavia\n");
    return 1;
  }
  return 0;
}
