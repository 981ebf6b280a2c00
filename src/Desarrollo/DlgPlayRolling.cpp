/*
 * Lists the recorded demos found on disk and hands the chosen one, with the capture folder and
 * three switches, to the mission manager. Crea reads the folder once, so demos recorded later
 * appear only when the dialog is opened again. The rows hold bare file names, and Play puts the
 * folder back in front. The folder picker answers through a callback that looks the dialog up by
 * the name set at the end of Crea.
 */
#include "Desarrollo/DlgPlayRolling.h"

#include <string>

#include "Base/DlgSelectorFichero.h"
#include "Base/HostPath.h"
#include "Juego/Mision/GestorPartidas.h"
#include "Platform/Directory.h"

namespace {

constexpr const char* kCarpetaRolling = "\\VELTA\\OUTPUT\\";
constexpr const char* kCarpetaCapturas = "\\VELTA\\OUTPUT\\CAPTURAS\\";

void RegistraPlantillaRolling() {
  if (BuscaPlantillaDialogo(CDlgPlayRolling::PLANTILLA)) return;
  using T = TControlPlantilla::Tipo;
  using D = CDlgPlayRolling;
  TPlantillaDialogo p;
  p.szTitulo = "Rolling";
  p.iAncho = 514, p.iAlto = 268;  // 343 x 165 dialog units
  // Controls with id -1 are fixed captions that no code addresses. The string with \xF1 is split
  // in two because a hexadecimal escape takes in every hex digit after it, and the following "a"
  // is one.
  p.controles = {{D::ID_LISTA, T::lista, "", {8, 8, 250, 250}},
                 {D::ID_PLAY, T::boton, "Play", {410, 230, 96, 26}, EST_POR_DEFECTO},
                 {-1, T::texto, "Directorio Pantallazos", {268, 8, 238, 16}},
                 {D::ID_CAPTURAS, T::edicion, "", {268, 26, 170, 20}},
                 {D::ID_CAMBIA, T::boton, "Change", {444, 26, 62, 20}},
                 {D::ID_CURSOR, T::check, "Visualizar cursor", {268, 54, 238, 18}},
                 {D::ID_SIN_TERMINAL, T::check, "No Visualizar Terminal ni de co\xF1" "a", {268, 74, 238, 18}},
                 {D::ID_DEBUG, T::check, "Informacion Debug", {268, 94, 238, 18}},
                 {-1, T::texto, "Infomacion teclas durante play", {268, 124, 238, 16}},
                 {-1, T::texto, "INICIO Comienza la grabacion de pantallazos", {268, 142, 238, 16}},
                 {-1, T::texto, "FIN Finaliza la grabacion de pantallazos", {268, 160, 238, 16}},
                 {-1, T::texto, "ESC Finaliza el Play Rolling", {268, 178, 238, 16}}};
  RegistraPlantillaDialogo(CDlgPlayRolling::PLANTILLA, std::move(p));
}

}  // namespace

bool CDlgPlayRolling::Crea() {
  RegistraPlantillaRolling();
  if (CDialogoBase::Crea(PLANTILLA, nullptr, true) != 0) return false;
  int32_t* pEstado = CongelaLista(ID_LISTA);
  ListReset(ID_LISTA);
  // The search goes through host_path, while Play passes on the game's own path form. A folder
  // whose name matches the pattern is skipped.
  for (const platform::DirectoryEntry& e : platform::list_directory(host_path(kCarpetaRolling), "*.ROL"))
    if (!e.directory) ListAdd(ID_LISTA, e.name.c_str());
  ListSetCurSel(ID_LISTA, 0);
  DescongelaLista(ID_LISTA, pEstado);
  SetText(ID_CAPTURAS, kCarpetaCapturas);
  Check(ID_DEBUG, 1);
  SetNombre(TOKEN);
  return EstaCreado();
}

void CDlgPlayRolling::Play() {
  char szNombre[260] = {}, szCapturas[260] = {};
  // Asking for a length above 0 rules out both a failed read and a blank row. When any of these
  // tests fails nothing is played, but the dialog still ends below.
  if (ListGetCurSel(ID_LISTA) >= 0 && ListGetText(ID_LISTA, ListGetCurSel(ID_LISTA), szNombre, sizeof szNombre) > 0 &&
      g_pGestorPartidas) {
    GetText(ID_CAPTURAS, szCapturas, sizeof szCapturas);
    // A row "DEMO.ROL" gives "\VELTA\OUTPUT\DEMO.ROL".
    const std::string sFichero = std::string(kCarpetaRolling) + szNombre;
    // The switches are passed as terminal hidden, cursor shown, debug information, which is not
    // the order of the boxes on screen. All are plain truth values, so a swap would still compile.
    g_pGestorPartidas->ArrancaRolling(sFichero.c_str(), szCapturas, IsChecked(ID_SIN_TERMINAL), IsChecked(ID_CURSOR),
                                      IsChecked(ID_DEBUG), true);
  }
  Termina(0);
}

int CDlgPlayRolling::AlComando(int32_t iCodigo, uint64_t wParam, int64_t) {
  const int32_t iId = int32_t(wParam & 0xFFFF);
  if ((iId == ID_PLAY && iCodigo == BN_CLICKED) || (iId == ID_LISTA && iCodigo == LBN_DBLCLK)) {
    Play();
    return 1;
  }
  if (iId == ID_CAMBIA && iCodigo == BN_CLICKED) {
    // The capture folder chosen in OUTPUT; the answer finds this dialog again by its name.
    auto* pSelector = new CDlgSelectorFichero();
    // The callback captures nothing, neither this dialog nor a local, so it can run after the
    // dialog has gone; FindVentana then gives null and the answer is dropped.
    pSelector->Crea(CDlgSelectorFichero::Modo::carpeta, kCarpetaRolling, nullptr, [](const std::string& sRuta) {
      if (CDialogoBase* d = g_pSistemaWnd ? g_pSistemaWnd->FindVentana(TOKEN) : nullptr) d->SetText(ID_CAPTURAS, sRuta.c_str());
    });
    return 1;
  }
  return 0;
}
