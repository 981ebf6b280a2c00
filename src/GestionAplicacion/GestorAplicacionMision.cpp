// Missions, input, display and the small services of the application manager.
#include <cstring>

#include "Base/Log.h"
#include "EngineGrafico/CursorRaton.h"
#include "EngineGrafico/Display.h"
#include "EngineSonido/SonidoStream.h"
#include "GestionAplicacion/GARed.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/GestorDispositivosInput.h"
#include "GestionAplicacion/ServiciosVentana.h"
#include "Interfaz/Inventario.h"
#include "Interfaz/Manual.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"

// Creates, replaces and deletes the mission held in g_pJuego, g_pInventario and g_pManual, and
// passes input, notifications and display changes on to the pages and the mission. IniciaMision
// and CargaPartida follow the same path: keep the development options, refuse input, delete the
// old mission, build the new one, enter its page, put the options back and accept input again. If
// the game cannot start, control goes to the main menu; an inventory or manual that fails its Init
// is dropped and its global left null. Input goes to the page of m_iEstado.
void GestorAplicacion::BorraMision() {
  delete g_pJuego;
  g_pJuego = nullptr;
  delete g_pInventario;
  g_pInventario = nullptr;
  delete g_pManual;
  g_pManual = nullptr;
}

void GestorAplicacion::VuelveAlMenuPrincipal() {
  BorraMision();
  if (g_pSonidoStream) g_pSonidoStream->ParaTodo();
  CambiaEstado(ESTADO_MENUS_PRINCIPAL);
}

void GestorAplicacion::ArrancaMision(const char* szCarpeta, const char* szNombre, bool bRed) {
  IniciaMision(szCarpeta, szNombre, bRed, false);
}

void GestorAplicacion::ReiniciaMisionRed(const char* szCarpeta, const char* szNombre) {
  IniciaMision(szCarpeta, szNombre, true, true);
}

// Copies the options out because the game that holds them is about to be deleted. Without a game
// it returns early and keeps what was saved before, so options saved ahead of a failed start
// survive until a later start succeeds.
void GestorAplicacion::GuardaOpciones() {
  if (!g_pJuego) return;
  m_OpcionesJuego = g_pJuego->GetOpciones().Copia();
  const VentanaVisorMundo* pVisor = g_pJuego->GetVisorMundo(0);
  m_TrazasVisor = pVisor ? pVisor->CopiaTrazas() : std::vector<TTrazaVisor>{};
}

void GestorAplicacion::RestauraOpciones() {
  if (g_pJuego) {
    for (const TOpcionDesarrollo& o : m_OpcionesJuego) g_pJuego->AnadeOpcion(o.iOpcion, o.iValor);
    if (VentanaVisorMundo* pVisor = g_pJuego->GetVisorMundo(0))
      for (const TTrazaVisor& t : m_TrazasVisor) pVisor->AnadeTraza(t.iId, t.iParametro);
  }
  // Swapping with an empty vector releases the storage too, and stops these options from being
  // applied again to a later mission.
  std::vector<TOpcionDesarrollo>().swap(m_OpcionesJuego);
  std::vector<TTrazaVisor>().swap(m_TrazasVisor);
}

void GestorAplicacion::IniciaMision(const char* szCarpeta, const char* szNombre, bool bRed, bool bReiniciada) {
  // Has to precede BorraMision, which deletes the game these options are read from.
  GuardaOpciones();
  // Also forbids closing the window while the mission is half built, so each way out of this
  // method must turn it on again.
  SetAceptaInput(false);
  BorraMision();
  g_pJuego = new CJuego();
  g_pInventario = new Inventario();
  g_pManual = new CManual();
  if (g_pJuego->ArrancaMision(szCarpeta, szNombre) != 0) {
    ++m_iMisionesFallidas;
    delete g_pJuego;
    g_pJuego = nullptr;
    CambiaEstado(ESTADO_MENUS_PRINCIPAL);
    SetAceptaInput(true);
    return;
  }
  // Not fatal: the mission goes on with a null g_pInventario, and the manual below is treated
  // alike.
  if (g_pInventario->Init() != 0) {
    GLOG("ERR: Error al Inicializar el Inventario\n");
    delete g_pInventario;
    g_pInventario = nullptr;
  }
  if (g_pManual->Init() != 0) {
    GLOG("ERR: Error al Inicializar el Manual\n");
    delete g_pManual;
    g_pManual = nullptr;
  }
  int32_t iDestino = ESTADO_JUEGO;
  if (bRed) {
    Pantalla* p = GetPantalla(ESTADO_JUEGO_RED);
    // The page is prepared before CambiaEstado enters it; a restarted network mission has its own
    // preparation.
    if (p) bReiniciada ? p->PreparaMisionReiniciadaRed() : p->PreparaMisionNueva();
    iDestino = ESTADO_JUEGO_RED;
  } else if (Pantalla* p = GetPantalla(ESTADO_JUEGO)) {
    p->PreparaMisionNueva();
  }
  const char* szBriefing = g_pJuego->GetBriefing();
  const char* szTutorial = g_pJuego->GetTutorial();
  // The briefing receives iDestino as the state to go to afterwards. With a tutorial as well, the
  // tutorial's change of state comes last; with neither, the game page is entered directly.
  if (szBriefing) MuestraBriefing(szBriefing, iDestino);
  if (szTutorial) {
    if (auto* t = static_cast<PantallaTutorial*>(GetPantalla(ESTADO_TUTORIAL))) t->CargaTutorial(szTutorial);
    CambiaEstado(ESTADO_TUTORIAL);
  }
  if (!szBriefing && !szTutorial) CambiaEstado(iDestino);
  RestauraOpciones();
  SetAceptaInput(true);
}

void GestorAplicacion::CargaPartida(const char* szFichero) {
  GuardaOpciones();
  SetAceptaInput(false);
  BorraMision();
  g_pJuego = new CJuego();
  g_pInventario = new Inventario();
  g_pManual = new CManual();
  if (g_pJuego->CargaPartida(szFichero) != 0) {
    // The inventory and the manual go with the failed mission; nothing below may touch them.
    BorraMision();
    CambiaEstado(ESTADO_MENUS_PRINCIPAL);
    SetAceptaInput(true);
    return;
  }
  const int32_t iEstado = EnPartidaRed() ? ESTADO_JUEGO_RED : ESTADO_JUEGO;
  if (Pantalla* p = GetPantalla(iEstado)) p->PreparaPartidaCargada();
  CambiaEstado(iEstado);
  // Needs the new g_pJuego in place, since the saved options are added to whichever game is
  // current.
  RestauraOpciones();
  // Here the inventory and the manual are initialised after the page change, the reverse of the
  // order in IniciaMision.
  if (g_pInventario->Init() != 0) {
    delete g_pInventario;
    g_pInventario = nullptr;
  }
  if (g_pManual->Init() != 0) {
    delete g_pManual;
    g_pManual = nullptr;
  }
  SetAceptaInput(true);
}

bool GestorAplicacion::GrabaPartida(const char* szFichero) {
  SetAceptaInput(false);
  // Without a game the && gives false before any save is tried, and input is restored on either
  // result.
  const bool bGrabada = g_pJuego && g_pJuego->GrabaPartida(szFichero) == 0;
  SetAceptaInput(true);
  return bGrabada;
}

void GestorAplicacion::MuestraBriefing(const char* szFichero, int32_t iEstadoVuelta) {
  const int32_t iEstado = EnPartidaRed() ? ESTADO_BRIEFING_RED : ESTADO_BRIEFING;
  if (auto* p = static_cast<PantallaBriefing*>(GetPantalla(iEstado))) p->CargaBriefing(szFichero, iEstadoVuelta);
  CambiaEstado(iEstado);
}

void GestorAplicacion::MuestraInterludio(const char* szNombre, int32_t iX, int32_t iY) {
  if (auto* p = static_cast<PantallaInterludio*>(GetPantalla(ESTADO_INTERLUDIO))) p->CargaInterludio(szNombre, iX, iY);
  CambiaEstado(ESTADO_INTERLUDIO);
}

void GestorAplicacion::MuestraMensajeIntendencia(int32_t iTipo, const char* szTexto) {
  // The page is entered first and given its message afterwards, whereas MuestraBriefing and
  // MuestraInterludio load their page before entering it.
  CambiaEstado(ESTADO_MENSAJE_INTENDENCIA);
  if (auto* p = static_cast<PantallaMensajeIntendencia*>(GetPantalla(ESTADO_MENSAJE_INTENDENCIA)))
    p->MuestraMensaje(iTipo, szTexto);
}

void GestorAplicacion::MuestraResultadoIntendencia(int32_t iTipo, const char* szTexto, int32_t iResultado) {
  if (g_pGestorDispositivosInput) {
    // A demo being played or recorded is stopped before the result page takes over from the
    // mission.
    if (g_pGestorDispositivosInput->GetModo() == MODO_REPRODUCIENDO) g_pGestorDispositivosInput->ParaReproduccion();
    if (g_pGestorDispositivosInput->GetModo() == MODO_GRABANDO) g_pGestorDispositivosInput->ParaGrabacion();
  }
  CambiaEstado(ESTADO_MENSAJE_INTENDENCIA);
  if (auto* p = static_cast<PantallaMensajeIntendencia*>(GetPantalla(ESTADO_MENSAJE_INTENDENCIA)))
    p->MuestraMensaje(iTipo, szTexto, iResultado);
}

void GestorAplicacion::EventoInput(const TEventoInput& e) {
  // The position and the inside flag are kept up to date even while input is refused; the test
  // further down holds back just the delivery to the page.
  if (e.iTipo == EVI_MOUSEMOVE) {
    m_bRatonDentro = true;
    m_iCursorX = e.a;
    m_iCursorY = e.b;
    if (m_bCursorVisible && m_pCursor) m_pCursor->SetVisible(true);
  }
  if (m_Ritmo.CheckEnCurso() || !m_bAceptaInput) return;
  if (Pantalla* p = GetPantalla(m_iEstado)) p->EventoInput(e);
}

void GestorAplicacion::RatonFuera() {
  // Stays false until the next mouse move, so a SetCursorVisible(true) in between leaves the
  // sprite hidden.
  m_bRatonDentro = false;
  if (m_pCursor) m_pCursor->SetVisible(false);
  if (!m_bAceptaInput) return;
  if (Pantalla* p = GetPantalla(m_iEstado)) p->RatonFuera();
}

void GestorAplicacion::CapturaCambiada() {
  if (!m_bAceptaInput) return;
  if (Pantalla* p = GetPantalla(m_iEstado)) p->CapturaCambiada();
}

int32_t GestorAplicacion::GetControlInterfaz() const { return g_pJuego ? g_pJuego->GetControlInterfaz() : 0; }

void GestorAplicacion::SetAceptaInput(bool bAcepta) {
  m_bAceptaInput = bAcepta;
  if (g_ServiciosVentana.fnSetPermiteCerrar) g_ServiciosVentana.fnSetPermiteCerrar(bAcepta);
}

void GestorAplicacion::SetPantallaCompleta(bool bCompleta) {
  if (!g_ServiciosVentana.fnEsPantallaCompleta || !g_ServiciosVentana.fnSetPantallaCompleta) return;
  // A request for the current mode ends here, which avoids a needless switch and keeps the
  // sprite's background.
  if (g_ServiciosVentana.fnEsPantallaCompleta() == bCompleta) return;
  if (m_pCursor) m_pCursor->OlvidaFondo();
  g_ServiciosVentana.fnSetPantallaCompleta(bCompleta);
}

void GestorAplicacion::CambiaPantallaCompleta() {
  if (g_ServiciosVentana.fnEsPantallaCompleta) SetPantallaCompleta(!g_ServiciosVentana.fnEsPantallaCompleta());
}

int32_t GestorAplicacion::CambioModoVideo(const TModoVideo& modo) {
  if (m_pCursor) m_pCursor->OlvidaFondo();
  if (g_pJuego) g_pJuego->CambioModoVideo(modo);
  // The object can exist before its Init has run, as it does while IniciaMision starts the game,
  // hence the second test.
  if (g_pInventario && g_pInventario->EstaInicializado()) g_pInventario->CambioModoVideo(modo);
  if (g_pManual && g_pManual->EstaInicializado()) g_pManual->CambiaTamPantalla();
  return 0;
}

void GestorAplicacion::AjustaModoVideo(int32_t iAncho, int32_t iAlto) {
  int32_t w = 0, h = 0;
  // Skips the change when the mode already matches; if the current mode cannot be read, the change
  // is requested anyway.
  if (g_ServiciosVentana.fnGetModo && g_ServiciosVentana.fnGetModo(w, h) && w == iAncho && h == iAlto) return;
  if (g_ServiciosVentana.fnSetModo) g_ServiciosVentana.fnSetModo(iAncho, iAlto);
}

// Not a plain query: in step mode each true answer uses up one step. With m_iPasosRestantes at 2,
// three calls give true, true and false.
bool GestorAplicacion::PuedeAvanzarMundo() {
  if (!m_bModoPaso) return true;
  if (m_iPasosRestantes <= 0) return false;
  --m_iPasosRestantes;
  return true;
}

void GestorAplicacion::SetModoPaso(bool bModoPaso) {
  // Steps are cleared on entering the mode; asking for it again while it is on keeps the steps
  // still pending.
  if (bModoPaso && !m_bModoPaso) m_iPasosRestantes = 0;
  m_bModoPaso = bModoPaso;
}

void GestorAplicacion::ConmutaACubierto() {
  if (EnPartidaRed()) {
    GLOG("WAR: El interruptor %d no se cambia en una partida en red\n", 4);
    return;
  }
  // Switch 4 is index 3, the one SwitchCheat refuses because its entry in kIndiceRed is -1.
  m_abCheats[3] = !m_abCheats[3];
}

void GestorAplicacion::SwitchCheat(int32_t iNumero) {
  // Indexed by the switch number, so entry 0 is a filler. Switches 1, 2, 3 and 5 map to network
  // indices 0, 1, 2 and 3: switch 5 asks the network for 3, but in a local game flips
  // m_abCheats[4].
  static constexpr int32_t kIndiceRed[6] = {-1, 0, 1, 2, -1, 3};
  if (iNumero < 1 || iNumero > 5) return;
  // A network game shares four switches, flipped at one tick everywhere; any other one would
  // change this machine's world only.
  if (EnPartidaRed()) {
    if (kIndiceRed[iNumero] < 0)
      GLOG("WAR: El interruptor %d no se cambia en una partida en red\n", iNumero);
    else if (m_pRed)
      m_pRed->PideSwitchCheat(kIndiceRed[iNumero]);
    return;
  }
  if (kIndiceRed[iNumero] < 0) return;
  m_abCheats[iNumero - 1] = !m_abCheats[iNumero - 1];
}

int32_t GestorAplicacion::NotificaMensaje(const char* szTexto) {
  Pantalla* p = GetPantalla(m_iEstado);
  return p ? p->NotificaMensaje(szTexto) : 0;
}

int32_t GestorAplicacion::NotificaEvento(uint32_t uCodigo) {
  Pantalla* p = GetPantalla(m_iEstado);
  return p ? p->NotificaEvento(uCodigo) : 0;
}

const char* GestorAplicacion::TextoVersion() { return "\t900 [E8.2] Mar 22 2001 21:42:36 "; }
