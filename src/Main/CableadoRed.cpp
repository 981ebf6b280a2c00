// Network play: the session layer's tick for its log lines, and what the lock-step driver asks of
// the running mission and the application manager.
#include <memory>

#include "GestionAplicacion/ComandoDiferido.h"
#include "GestionAplicacion/GARed.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/Pantallas.h"
#include "GestionAplicacion/RegistroMundoRed.h"
#include "Juego/GestorOrdenesUsuario.h"
#include "Juego/Mision/GestorPartidas.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Mundo.h"
#include "Main/Cableado_local.h"
#include "Red/ServiciosRed.h"

namespace {

// The four switches a network game shares, as the application manager numbers them.
constexpr int32_t kNumeroSwitch[4] = {1, 2, 3, 5};

// Looked up afresh at each use, so nothing here keeps a pointer from one mission to the next. Null
// without a mission object, which the callers below turn into 0 or false.
GestorOrdenesUsuario* Ordenes() { return g_pJuego ? g_pJuego->GetGestorOrdenesUsuario() : nullptr; }

class MisionRedPrograma final : public IMisionRed {
 public:
  // Stricter than GetVuelta, which answers as soon as the mission object exists, running or not.
  bool HayMision() const override { return g_pJuego && g_pJuego->EnMarcha(); }
  uint32_t GetVuelta() const override { return g_pJuego ? g_pJuego->GetTicks() : 0; }
  void Run(bool bPermiteTick) override {
    if (g_pJuego) g_pJuego->Run(bPermiteTick);
  }
  int32_t GetNumOrdenesPendientes() const override { return Ordenes() ? Ordenes()->GetNumPendientes() : 0; }
  int32_t GetBytesOrdenesPendientes() const override { return Ordenes() ? Ordenes()->GetTotalPendiente() : 0; }
  int32_t VuelcaOrdenes(CBufferBytes& mensaje) override { return Ordenes() ? Ordenes()->VuelcaOrdenesEnMensaje(mensaje) : 0; }
  // False stands both for a missing order manager and for an order that EjecutaOrdenDeRed turned
  // down.
  bool RecibeOrden(CBufferBytes& mensaje, IInfoDebugRed* pInfoDebug) override {
    return Ordenes() && Ordenes()->EjecutaOrdenDeRed(mensaje, pInfoDebug);
  }
  // With no application manager nothing holds the step back, so the default here is true.
  bool PuedeAvanzarPaso() override { return !g_pGestorAplicacion || g_pGestorAplicacion->PuedeAvanzarMundo(); }
  bool GrabaPartida(const char* szFichero) override {
    return g_pGestorAplicacion && g_pGestorAplicacion->GrabaPartida(szFichero);
  }
  // Success is judged by whether a mission is running afterwards, not by an answer from the load
  // call.
  bool CargaPartida(const char* szFichero) override {
    if (!g_pGestorAplicacion) return false;
    g_pGestorAplicacion->CargaPartida(szFichero);
    return HayMision();
  }
  bool ReiniciaMision() override {
    if (!g_pGestorAplicacion || !g_pGestorPartidas) return false;
    g_pGestorAplicacion->ReiniciaMisionRed(g_pGestorPartidas->Carpeta().c_str(), g_pGestorPartidas->Nombre().c_str());
    return HayMision();
  }
  void SalirDeBriefing() override {
    // The state test comes first because the static_cast below checks nothing at run time.
    if (!g_pGestorAplicacion || g_pGestorAplicacion->GetEstado() != ESTADO_BRIEFING_RED) return;
    if (auto* p = static_cast<PantallaBriefing*>(g_pGestorAplicacion->GetPantalla(ESTADO_BRIEFING_RED)))
      p->TerminaBriefing();
  }
  void TerminaPartida() override {
    // The flag drops before the menu command is requested. fnSentidosEnPausa reads it too, so from
    // here on an open in-game menu pauses the units' senses again.
    if (g_pInfoPartidaRed) g_pInfoPartidaRed->m_bPartidaRed = false;
    if (g_pGestorAplicacion) g_pGestorAplicacion->PideComando(std::make_unique<ComandoVuelveAlMenu>());
  }
  bool GetSwitch(int32_t iTipo) const override {
    // The range test must precede the table read: iTipo 3 maps to switch 5, while 4 or -1 answers
    // false.
    return iTipo >= 0 && iTipo < 4 && g_pGestorAplicacion && g_pGestorAplicacion->GetCheat(kNumeroSwitch[iTipo]);
  }
  void SetSwitch(int32_t iTipo, bool b) override {
    if (iTipo >= 0 && iTipo < 4 && g_pGestorAplicacion) g_pGestorAplicacion->SetCheat(kNumeroSwitch[iTipo], b);
  }
  void RegistraMundo(GARed& red, bool bSacarToda) override {
    if (g_pMundo) RegistraMundoRed(red, *g_pMundo, bSacarToda);
  }
};

// Static storage, since g_ServiciosGARed keeps its address.
MisionRedPrograma g_MisionRed;

}  // namespace

void ConectaServiciosRed() {
  g_ServiciosRed.fnVueltaPrograma = []() -> uint32_t { return g_pJuego ? g_pJuego->GetTicks() : 0; };
  g_ServiciosRed.fnTrazaMensajes = [] { return g_pGestorAplicacion && g_pGestorAplicacion->ModoDesarrollo(); };
  g_ServiciosGARed.pMision = &g_MisionRed;
}
