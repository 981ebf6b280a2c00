/*
 * Lists the mission files on disk and starts the chosen one with recording on. Each row is a
 * folder and a mission name joined by a backslash; Crea builds it and Rec splits it again, so both
 * must keep to the same form. Unlike a list taken from the campaign, this one shows whatever
 * mission files the folders hold. The file to record is kept only in the edit box, which the file
 * picker's answer overwrites and Rec reads at the last moment.
 */
#include "Desarrollo/DlgRecRolling.h"

#include <cstring>
#include <string>

#include "Base/DlgSelectorFichero.h"
#include "Base/HostPath.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "Juego/Mision/GestorPartidas.h"
#include "Platform/Directory.h"

namespace {

constexpr const char* kMisiones = "DATA\\MISIONES\\";
constexpr const char* kSalida = "\\VELTA\\OUTPUT\\";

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
  // d.name is appended to sRaiz with no separator of its own, so the path must still end in one
  // after host_path.
  const std::string sRaiz = host_path(std::string("\\VELTA\\") + kMisiones);
  // Goes exactly one level down: files directly in the root and folders inside a mission folder
  // are not listed. "." and ".." are skipped, or the root itself and its parent would be searched
  // as mission folders.
  for (const platform::DirectoryEntry& d : platform::list_directory(sRaiz, "*.*")) {
    if (!d.directory || d.name == "." || d.name == "..") continue;
    // The last four characters, the ".mis" extension, are cut off: "PUENTE.mis" in folder "NORTE"
    // becomes the row "NORTE\PUENTE". The length test drops a file called just ".mis", which would
    // leave an empty name.
    for (const platform::DirectoryEntry& f : platform::list_directory(sRaiz + d.name, "*.mis"))
      if (!f.directory && f.name.size() > 4) ListAdd(ID_LISTA, (d.name + "\\" + f.name.substr(0, f.name.size() - 4)).c_str());
  }
  ListSetCurSel(ID_LISTA, 0);
  DescongelaLista(ID_LISTA, pEstado);
  SetText(ID_FICHERO, (std::string(kSalida) + "ROLLING.ROL").c_str());
  Check(ID_DEBUG, 1);
  SetNombre(TOKEN);
  return EstaCreado();
}

void CDlgRecRolling::Rec() {
  char szLinea[260] = {}, szFichero[260] = {};
  const int32_t i = ListGetCurSel(ID_LISTA);
  if (i >= 0 && ListGetText(ID_LISTA, i, szLinea, sizeof szLinea) > 0 && g_pGestorPartidas) {
    const std::string s = szLinea;
    // Splits at the first backslash: "NORTE\PUENTE" gives folder "NORTE" and name "PUENTE", the
    // two arguments of SetMision. A row without one starts nothing.
    const size_t p = s.find('\\');
    if (p != std::string::npos) {
      GetText(ID_FICHERO, szFichero, sizeof szFichero);
      // The mission is set first, since the recording start receives only the file and the two
      // switches.
      g_pGestorPartidas->SetMision(s.substr(0, p).c_str(), s.substr(p + 1).c_str());
      g_pGestorPartidas->ArrancaMisionGrabandoRolling(szFichero, IsChecked(ID_TERMINAL), IsChecked(ID_DEBUG));
    }
  }
  Termina(0);
}

// The file to record chosen in OUTPUT; the answer finds this dialog again by its name, as it may
// have ended meanwhile.
void CDlgRecRolling::EligeFichero() {
  char szFichero[260] = {};
  GetText(ID_FICHERO, szFichero, sizeof szFichero);
  const std::string s = szFichero;
  // The picker already starts in the output folder, so only the part after it is proposed:
  // "\VELTA\OUTPUT\TEST.ROL" proposes "TEST.ROL". Text that does not begin with exactly that
  // folder, case included, falls back to "ROLLING.ROL".
  const std::string sNombre = s.compare(0, std::strlen(kSalida), kSalida) == 0 ? s.substr(std::strlen(kSalida)) : "ROLLING.ROL";
  auto* pSelector = new CDlgSelectorFichero();
  pSelector->Crea(CDlgSelectorFichero::Modo::guardar, kSalida, sNombre.c_str(), [](const std::string& sRuta) {
    if (CDialogoBase* d = g_pSistemaWnd ? g_pSistemaWnd->FindVentana(TOKEN) : nullptr) d->SetText(ID_FICHERO, sRuta.c_str());
  });
}

int CDlgRecRolling::AlComando(int32_t iCodigo, uint64_t wParam, int64_t) {
  const int32_t iId = int32_t(wParam & 0xFFFF);
  if ((iId == ID_REC && iCodigo == BN_CLICKED) || (iId == ID_LISTA && iCodigo == LBN_DBLCLK)) {
    Rec();
    return 1;
  }
  if (iId == ID_SIGUE_QUICK && iCodigo == BN_CLICKED) {
    // Only raises a flag in the application manager; unlike "Rec", it leaves the dialog open.
    if (g_pGestorAplicacion) g_pGestorAplicacion->m_bSigueQuickRolling = true;
    return 1;
  }
  if (iId == ID_CAMBIA && iCodigo == BN_CLICKED) {
    EligeFichero();
    return 1;
  }
  return 0;
}
