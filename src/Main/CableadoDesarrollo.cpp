// The developer tools' hooks in the running game: the world viewers' trace passes, the mission
// root's global traces and hot keys, the engine's entities drawn among the traces' solids, the
// sector maps' height changes reaching the traces' cache, the trace tables' rows, and the developer
// dialogs the main menu opens.
#include "Desarrollo/DialogosDesarrollo.h"
#include "Desarrollo/TeclasDesarrollo.h"
#include "Desarrollo/Trazas.h"
#include "Desarrollo/TrazasFachadas.h"
#include "Desarrollo/TrazasGlobales.h"
#include "Desarrollo/TrazasNavegacion.h"
#include "Desarrollo/TrazasPercepcion.h"
#include "Desarrollo/TrazasSectores.h"
#include "Desarrollo/TrazasUnidades.h"
#include "Desarrollo/TrazasVisor.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/RenderEscena.h"
#include "EngineGrafico/ServiciosDesarrollo.h"
#include "GestionAplicacion/ServiciosVentana.h"
#include "Juego/GestorVentanas/IEscenario.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/DesarrolloMision.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Main/Cableado_local.h"
#include "Main/Programa.h"
#include "Main/TexturasAguaPrueba.h"

namespace {

void DibujaEntidadEnVisor(void* pVisor, GEContextoGrafico* pContexto, const TRectVista&, const TRegistroVisor&,
                          GEEntidadVisual* pEntidad) {
  GERenderEscena* r = pVisor ? static_cast<VentanaVisorMundo*>(pVisor)->GetRender() : nullptr;
  if (r && pEntidad) r->DibujaEntidadSuelta(pContexto, *pEntidad);
}

}  // namespace

void ConectaServiciosDesarrollo() {
  RegistraTrazasSectores();
  RegistraTrazasUnidades();
  RegistraTrazasGlobales();
  RegistraTrazasVisor();
  RegistraTrazasPercepcion();
  RegistraTrazasFachadas();
  RegistraTrazasNavegacion();
  RegistraTrazaGlobal(TRAZA_AYUDA_TECLAS, DibujaAyudaTeclas);

  TServiciosVisores& v = g_ServiciosVisores;
  v.fnDibujaTraza = [](int32_t iId, int32_t iParametro, VentanaVisorMundo* pVisor, GEContextoGrafico& ctx) {
    if (!pVisor) return;
    DibujaTrazaMundo(ctx, *pVisor, iId, iParametro);
    DibujaAyudaTrazaMundo(ctx, iId);
  };
  v.fnFinTrazas = [](VentanaVisorMundo* pVisor, GEContextoGrafico& ctx) {
    if (pVisor) FinTrazasVisor(ctx, *pVisor);
  };
  v.fnConmutaBitTraza = ConmutaBitTrazaMundo;
  // The hot-key listing scrolls with the wheel over a viewer while it is shown.
  g_ServiciosInterfazVisores.fnRuedaTrazas = [](int32_t iMuescas) {
    if (g_pJuego && g_pJuego->TieneOpcion(TRAZA_AYUDA_TECLAS)) DesplazaAyudaTeclas(iMuescas);
  };
  g_ServiciosInterfazVisores.fnCopiaPick = CopiaPickTrazas;

  // The main menu's rolling dialogs.
  g_ServiciosVentana.fnAbreDialogoDesarrollo = [](const char* szToken) { return AbreOEnfocaDialogoDesarrollo(szToken); };

  g_ServiciosDesarrollo.fnDibujaEntidadEnVisor = DibujaEntidadEnVisor;
  g_ServiciosMundo.fnMarcaSectorCambiado = MarcaSectorCambiado;

  TServiciosDesarrolloMision& m = g_ServiciosDesarrolloMision;
  m.fnDespachaTeclas = DespachaTeclasDesarrollo;
  m.fnDibujaTrazasGlobales = [](CJuego& juego, GEContextoGrafico& ctx) {
    DibujaTrazasGlobales(juego, ctx);
    DibujaLetrasSwitches(juego, ctx);
  };
  m.fnConmutaBitTrazaGlobal = ConmutaBitTrazaGlobal;
  m.fnLiberaCacheTrazas = [] {
    LiberaCacheTrazas();
    LimpiaPickTrazas();
  };

  TServiciosTeclasDesarrollo& t = g_ServiciosTeclasDesarrollo;
  t.fnPideCaptura = PideCapturaPantalla;
  // The water of the background the active viewer shows.
  t.fnRecargaTexturasAgua = [] {
    GVentanasVisor* g = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
    VentanaVisorMundo* pVisor = g ? g->GetVisorActivo() : nullptr;
    IEscenario* pEscenario = pVisor ? pVisor->GetEscenarioPtr() : nullptr;
    if (pEscenario && pEscenario->m_pFondo) CargaTexturasAguaPrueba(&pEscenario->m_pFondo->m_Agua);
  };
}
