// The deferred requests of the application manager: each replaces the pending command.
#include "Base/Log.h"
#include "GestionAplicacion/GARed.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "Juego/Mision/Campaign.h"

// Turns each request into a command object held in m_pComando, the single slot for pending work,
// instead of acting at once. A new request destroys the one still waiting, so of two made in a row
// the last one wins. Requests with a network variant choose it from EnPartidaRed at the moment of
// asking, not when the command is carried out. PideComando is the common way in, and the state
// requests reach it through PideEstado.
void GestorAplicacion::PideComando(std::unique_ptr<ComandoDiferido> pComando) { m_pComando = std::move(pComando); }

void GestorAplicacion::PideEstado(int32_t iEstado) { PideComando(std::make_unique<ComandoCambiaEstado>(iEstado)); }

// The network page is a separate state, so callers ask for the game without knowing which kind is
// running; the three requests below work alike.
void GestorAplicacion::PideJuego() { PideEstado(EnPartidaRed() ? ESTADO_JUEGO_RED : ESTADO_JUEGO); }
void GestorAplicacion::PideMenuJuego() { PideEstado(EnPartidaRed() ? ESTADO_MENUS_JUEGO_RED : ESTADO_MENUS_JUEGO); }
void GestorAplicacion::PideInventario() { PideEstado(EnPartidaRed() ? ESTADO_INVENTARIO_RED : ESTADO_INVENTARIO); }
void GestorAplicacion::PideManual() { PideEstado(EnPartidaRed() ? ESTADO_MANUAL_RED : ESTADO_MANUAL); }

void GestorAplicacion::PideImagen(const char* szFichero) {
  // Takes effect immediately, while the change of state waits in the slot. If another request
  // replaces that change, the page still keeps the new file name.
  if (auto* p = static_cast<PantallaImagen*>(GetPantalla(ESTADO_IMAGEN))) p->SetFichero(szFichero);
  PideEstado(ESTADO_IMAGEN);
}

void GestorAplicacion::PidePausa() { PideComando(std::make_unique<ComandoPausa>()); }

void GestorAplicacion::PideInterludio(const char* szNombre, int32_t iX, int32_t iY) {
  PideComando(std::make_unique<ComandoInterludio>(szNombre, iX, iY));
}

void GestorAplicacion::PideBriefing(const char* szFichero, int32_t iEstadoVuelta) {
  PideComando(std::make_unique<ComandoBriefing>(szFichero, iEstadoVuelta));
}

void GestorAplicacion::PideMensajeIntendencia(int32_t iTipo, const char* szTexto) {
  PideComando(std::make_unique<ComandoMensajeIntendencia>(iTipo, szTexto));
}

void GestorAplicacion::PideResultadoIntendencia(int32_t iTipo, const char* szTexto, int32_t iResultado) {
  PideComando(std::make_unique<ComandoResultadoIntendencia>(iTipo, szTexto, iResultado));
}

void GestorAplicacion::PideArrancarMision(const char* szCarpeta, const char* szNombre) {
  // A campaign may answer with a demo for this mission, which is then played in place of starting
  // it. Without a campaign or a demo, the mission starts normally.
  const char* szDemo = m_pCampaign ? m_pCampaign->GetRolling(szCarpeta, szNombre) : nullptr;
  if (szDemo) {
    // The flags follow the order of PideReproducirRolling: bNoTerminal false, bCursor true, bTraza
    // false, bRutaTalCual false.
    PideComando(std::make_unique<ComandoReproduceRolling>(szDemo, "OUTPUT\\CAPTURAS\\", false, true, false, false));
    return;
  }
  PideComando(std::make_unique<ComandoArrancaMision>(szCarpeta, szNombre));
}

// Goes straight to its command, without the search for a demo made in PideArrancarMision.
void GestorAplicacion::PideArrancarMisionRed(const char* szCarpeta, const char* szNombre) {
  PideComando(std::make_unique<ComandoArrancaMisionRed>(szCarpeta, szNombre));
}

void GestorAplicacion::PideGrabarRolling(const char* szCarpeta, const char* szNombre, const char* szFichero,
                                         bool bControlInterfaz, bool bTraza) {
  PideComando(std::make_unique<ComandoGrabaRolling>(szCarpeta, szNombre, szFichero, bControlInterfaz, bTraza));
}

void GestorAplicacion::PideReproducirRolling(const char* szFichero, const char* szPrefijoCapturas, bool bNoTerminal,
                                             bool bCursor, bool bTraza, bool bRutaTalCual) {
  PideComando(std::make_unique<ComandoReproduceRolling>(szFichero, szPrefijoCapturas, bNoTerminal, bCursor, bTraza,
                                                        bRutaTalCual));
}

void GestorAplicacion::PideCargarPartida(const char* szFichero) {
  // A network game loads through a command of its own, and PideGrabarPartida splits saving the
  // same way.
  if (EnPartidaRed())
    PideComando(std::make_unique<ComandoCargaPartidaRed>(szFichero));
  else
    PideComando(std::make_unique<ComandoCargaPartida>(szFichero));
}

void GestorAplicacion::PideGrabarPartida(const char* szFichero) {
  if (EnPartidaRed())
    PideComando(std::make_unique<ComandoGrabaPartidaRed>(szFichero));
  else
    PideComando(std::make_unique<ComandoGrabaPartida>(szFichero));
}

void GestorAplicacion::PideCheckCPU() { PideComando(std::make_unique<ComandoCheckCPU>()); }
