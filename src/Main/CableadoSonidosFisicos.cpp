// The world's physical sounds: the active viewer of the running mission, the repeat gate's clock,
// the viewer manager's listener that feeds the world's sound manager, and the weather's wait
// during the briefing.
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/Pantallas.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/EfectoAtmosferico.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Mundo.h"
#include "Main/Cableado_local.h"
#include "Platform/Clock.h"

void ConectaServiciosSonidosFisicos() {
  g_ServiciosSonidosFisicos.fnEscenarioActivo = [](int32_t& iEscenario) {
    iEscenario = -1;
    GVentanasVisor* v = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
    if (!v || !v->EstaIniciado()) return false;
    iEscenario = v->GetEscenarioActivo();
    return true;
  };
  g_ServiciosSonidosFisicos.fnMilisegundos = [] { return platform::milliseconds_now(); };
  g_ServiciosClima.fnEnBriefing = [] {
    return g_pGestorAplicacion && g_pGestorAplicacion->GetEstado() == ESTADO_BRIEFING;
  };
  g_ServiciosMundoVisores.fnSetOyente = [](const GECamara& camara, const TRect& rMundo, float fZoom) {
    if (g_pMundo) g_pMundo->m_GestorSonidosFisicos.SetOyente(camara, rMundo, fZoom);
  };
}
