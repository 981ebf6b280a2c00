// Rolling demos as the application manager starts them, and the settings a demo carries.
#include <memory>

#include "Base/GestorFicheros.h"
#include "Base/Log.h"
#include "GestionAplicacion/ComandoDiferido.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/GestorDispositivosInput.h"
#include "GestionAplicacion/GrabadorRolling.h"
#include "GestionAplicacion/Pantallas.h"
#include "GestionAplicacion/PlayRolling.h"
#include "GestionAplicacion/ServiciosVentana.h"
#include "Juego/Mision/GestorPartidas.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/Preferencias.h"

// Starts the recording and playback of demos, and moves the video mode and the switches between
// the manager and a demo's header. Recording starts the mission first and then the recorder, while
// playback opens the demo first, because its header names the mission to start. Settings for the
// game are applied after the mission starts, since that creates a new g_pJuego. RollingRapido
// saves or resumes a recording together with a saved game, driven by two request flags.
void GestorAplicacion::GetAjustes(TCabeceraRolling& c) const {
  int32_t w = 0, h = 0;
  if (g_ServiciosVentana.fnGetModo && g_ServiciosVentana.fnGetModo(w, h)) {
    c.iAncho = w;
    c.iAlto = h;
  }
  for (size_t i = 0; i < m_abCheats.size(); ++i) c.aCheats[i] = m_abCheats[i] ? 1 : 0;
}

void GestorAplicacion::SetAjustes(const TCabeceraRolling& c) {
  // A size of zero or less leaves the video mode alone. Switches are written as 0 or 1, but any
  // non-zero value reads back as on.
  if (c.iAncho > 0 && c.iAlto > 0) AjustaModoVideo(c.iAncho, c.iAlto);
  for (size_t i = 0; i < m_abCheats.size(); ++i) m_abCheats[i] = c.aCheats[i] != 0;
}

void GestorAplicacion::PantallaCompletaRolling() {
  // This preference keeps demos in whatever mode the window already has.
  if (g_pPreferencias && g_pPreferencias->m_bRollingEnVentana) return;
  if (g_ServiciosVentana.fnEsPantallaCompleta && !g_ServiciosVentana.fnEsPantallaCompleta()) SetPantallaCompleta(true);
}

bool GestorAplicacion::GrabaRolling(const char* szCarpeta, const char* szNombre, const char* szFichero,
                                    bool bControlInterfaz, bool bTraza) {
  if (!szFichero || !szFichero[0] || !g_pGestorDispositivosInput) return false;
  if (g_pGestorFicheros && g_pGestorFicheros->GetAttributes(szFichero) != INVALID_FILE_ATTRIBUTES) {
    PantallaCompletaRolling();
    // A refusal returns before the current mission is touched. Where there is no question service,
    // the recording goes ahead.
    if (g_ServiciosVentana.fnPreguntaSiNo && !g_ServiciosVentana.fnPreguntaSiNo(" \xBF El fichero ya existe sobreescribirlo ?", szFichero))
      return false;
  }
  PantallaCompletaRolling();
  // Comes before the recorder starts because the difficulty stored in the demo is read from the
  // new game.
  ArrancaMision(szCarpeta, szNombre, false);
  const uint8_t uDificultad = g_pJuego ? g_pJuego->GetDificultad() : 0;
  const int32_t r = g_pGestorDispositivosInput->IniciaGrabacion([&](RollingRecorder& grabador) {
    return static_cast<GrabadorRolling&>(grabador).Inicia(szCarpeta, szNombre, szFichero, uDificultad,
                                                           bControlInterfaz ? 1 : 0, bTraza);
  });
  if (r != 0) {
    GLOG("ERR: No se ha podido empezar a grabar el rolling %s\n", szFichero);
    return false;
  }
  if (g_pJuego) g_pJuego->SetControlInterfaz(bControlInterfaz);
  return true;
}

void GestorAplicacion::ReproduceRolling(const char* szFichero, const char* szPrefijoCapturas, bool bNoTerminal,
                                        bool bCursor, bool bTraza, bool bRutaTalCual) {
  // Starts as 1 so that a missing device manager or player ends the same way as a start that
  // returns 1: no mission is replaced.
  int32_t r = 1;
  if (!g_pGestorDispositivosInput || !g_pPlayRolling)
    GLOG("ERR: No se puede reproducir el rolling %s\n", szFichero ? szFichero : "");
  else
    r = g_pGestorDispositivosInput->IniciaReproduccion([&](RollingPlayer& reproductor) {
      return static_cast<PlayRolling&>(reproductor).Inicia(szFichero, szPrefijoCapturas, bTraza, bRutaTalCual);
    });
  if (r == 1) {
    // The page that asked for it stays; the main menu's next entry shows its main page again.
    if (Pantalla* p = GetPantalla(ESTADO_MENUS_PRINCIPAL)) p->OlvidaVuelta();
    return;
  }
  PantallaCompletaRolling();
  if (Pantalla* p = GetPantalla(m_iEstado)) p->ParaMusicaMenu();
  // Taken by value, so the fields applied after IniciaMision are those read before the mission was
  // replaced.
  const TCabeceraRolling c = g_pPlayRolling->GetCabecera();
  IniciaMision(c.szCarpetaMision, c.szNombreMision, false, false);
  if (!g_pJuego) {
    // Playback is already running by now and has no mission to drive, so it is stopped.
    g_pGestorDispositivosInput->ParaReproduccion();
    return;
  }
  if (g_pGestorPartidas) g_pGestorPartidas->SetMision(c.szCarpetaMision, c.szNombreMision);
  g_pJuego->SetControlInterfaz(c.uControlInterfaz != 0);
  g_pJuego->SetSinTerminal(bNoTerminal);
  g_pJuego->SetControlVisores(bCursor);
  SetCursorVisible(bCursor);
  g_pJuego->SetDificultad(c.uDificultad);
  if (g_pPreferencias && g_pPreferencias->m_bInfoVueltaProgramaEnRolling) g_pJuego->AnadeOpcion(0, 0);
}

// A demo the menus started (a tutorial's) leaves its mission at its end, or at Escape, for the
// main menu, whose next entry shows the page they asked for: the tutorial desk or list.
void GestorAplicacion::FinReproduccion() {
  SetCursorVisible(true);
  const Pantalla* pMenu = GetPantalla(ESTADO_MENUS_PRINCIPAL);
  // Acts when a menu page is waiting for the demo to end and the main menu is not already showing;
  // other demos end without leaving their mission.
  if (pMenu && pMenu->EsperaVuelta() && m_iEstado != ESTADO_MENUS_PRINCIPAL) {
    GLOG("INF: Fin del rolling: vuelta al menu principal\n");
    // Queued rather than calling VuelveAlMenuPrincipal directly, which would delete the game on
    // the spot.
    PideComando(std::make_unique<ComandoVuelveAlMenu>());
  }
}

void GestorAplicacion::RollingRapido() {
  // Saving is handled before loading, so when both are requested in one call the load reads the
  // state just written.
  if (m_bPeticionGrabaRolling) {
    SetAceptaInput(false);
    const bool bGrabada = g_pJuego && g_pJuego->GrabaPartida("QLOADROL.SAV") == 0;
    SetAceptaInput(true);
    // The recorder's state is stored if the game was saved, which keeps the two in step. The
    // request is cleared either way, so a failed save is not retried.
    if (bGrabada && g_pGrabadorRolling)
      g_pGrabadorRolling->GuardaEstado("QLOAD.ROL", "ROLSTAT.DAT", static_cast<uint8_t>(GetControlInterfaz()),
                                       g_pJuego ? g_pJuego->GetDificultad() : 0);
    m_bPeticionGrabaRolling = false;
  }
  if (m_bPeticionCargaRolling) {
    m_bPeticionCargaRolling = false;
    if (!g_pGestorDispositivosInput || !g_pGrabadorRolling) return;
    const int32_t r = g_pGestorDispositivosInput->ReanudaGrabacion(
        [](RollingRecorder& g) { return static_cast<GrabadorRolling&>(g).Reanuda("QLOAD.ROL", "ROLSTAT.DAT"); });
    // The recording is resumed before the game is loaded; if that fails, the current mission
    // carries on untouched.
    if (r != 0) return;
    CargaPartida("QLOADROL.SAV");
    const TCabeceraRolling& c = g_pGrabadorRolling->GetCabecera();
    // CargaPartida replaces the game and leaves it null on failure, so the pointer is tested again
    // before the header's settings are applied.
    if (g_pJuego) {
      g_pJuego->SetControlInterfaz(c.uControlInterfaz != 0);
      g_pJuego->SetDificultad(c.uDificultad);
    }
  }
}
