/*
 * Carries out the deferred commands by turning each one into a call on the application manager or
 * a request flag for later. Most commands just forward their stored arguments, with null texts
 * still null. Loading and saving a game first look at the input mode, because a demo being
 * recorded or played back changes what they may do.
 */
#include "GestionAplicacion/ComandoDiferido.h"

#include "GestionAplicacion/GARed.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "Juego/Mision/GestorPartidas.h"
#include "GestionAplicacion/GestorDispositivosInput.h"

namespace {
// Without a device manager the result is -1, which the switches below send to their default
// branch.
int32_t ModoInput() { return g_pGestorDispositivosInput ? g_pGestorDispositivosInput->GetModo() : -1; }
}  // namespace

void ComandoArrancaMision::Ejecuta(GestorAplicacion& g) { g.ArrancaMision(m_Carpeta.c_str(), m_Nombre.c_str(), m_bRed); }

void ComandoGrabaRolling::Ejecuta(GestorAplicacion& g) {
  g.GrabaRolling(m_Carpeta.c_str(), m_Nombre.c_str(), m_Fichero.c_str(), m_bControlInterfaz, m_bTraza);
}

void ComandoReproduceRolling::Ejecuta(GestorAplicacion& g) {
  g.ReproduceRolling(m_Fichero.c_str(), m_Prefijo.c_str(), m_bNoTerminal, m_bCursor, m_bTraza, m_bRutaTalCual);
}

void ComandoBriefing::Ejecuta(GestorAplicacion& g) { g.MuestraBriefing(m_Fichero.c_str(), m_iEstadoVuelta); }

void ComandoMensajeIntendencia::Ejecuta(GestorAplicacion& g) { g.MuestraMensajeIntendencia(m_iTipo, m_Texto.c_str()); }

void ComandoResultadoIntendencia::Ejecuta(GestorAplicacion& g) {
  g.MuestraResultadoIntendencia(m_iTipo, m_Texto.c_str(), m_iResultado);
}

void ComandoCargaPartida::Ejecuta(GestorAplicacion& g) {
  switch (ModoInput()) {
    case MODO_NORMAL: g.CargaPartida(m_Fichero.c_str()); break;
    // While recording, nothing is loaded here; the flag leaves the request to the manager.
    case MODO_GRABANDO: g.m_bPeticionCargaRolling = true; break;
    default: break;  // playing back, or no input-device manager
  }
}

// The front end learns whether the file was written (a demo being recorded or played writes none).
void ComandoGrabaPartida::Ejecuta(GestorAplicacion& g) {
  bool bGrabada = false;
  switch (ModoInput()) {
    case MODO_NORMAL: bGrabada = g.GrabaPartida(m_Fichero.c_str()); break;
    case MODO_GRABANDO: g.m_bPeticionGrabaRolling = true; break;
    default: break;
  }
  // Reported in every mode, so the front end gets an answer even when bGrabada stayed false.
  if (g_pGestorPartidas) g_pGestorPartidas->GrabacionTerminada(m_Fichero.c_str(), bGrabada);
}

void ComandoCargaPartidaRed::Ejecuta(GestorAplicacion& g) {
  // Without a network object the request is dropped. Otherwise the command just leaves a flag, so
  // the load has not happened yet when it returns.
  if (GARed* pRed = g.GetRed()) pRed->m_bPideCargaRapida = true;
}

void ComandoGrabaPartidaRed::Ejecuta(GestorAplicacion& g) {
  if (GARed* pRed = g.GetRed()) pRed->m_bPideGrabaRapida = true;
}

void ComandoCambiaEstado::Ejecuta(GestorAplicacion& g) { g.CambiaEstado(m_iEstado); }

void ComandoPausa::Ejecuta(GestorAplicacion& g) { g.Pausa(); }

void ComandoVuelveAlMenu::Ejecuta(GestorAplicacion& g) { g.VuelveAlMenuPrincipal(); }

void ComandoInterludio::Ejecuta(GestorAplicacion& g) { g.MuestraInterludio(m_Nombre.c_str(), m_iX, m_iY); }

void ComandoCheckCPU::Ejecuta(GestorAplicacion& g) { g.ArrancaCheckCPU(); }
