// The running mission's services: the world's scenario manager, the viewers' view of the
// mission's scenarios and of the mission root, and what the mission root asks of the
// application manager and the sound streams (the interface's slots: CableadoInterfaz.cpp).
#include <new>

#include "EngineSonido/SonidoStream.h"
#include "GestionAplicacion/GARed.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "Juego/Armas/GranadasPendientes.h"
#include "Juego/Armas/ListaArmas.h"
#include "Juego/Armas/ParametricaChusma.h"
#include "Juego/Armas/VistaGlobal.h"
#include "Juego/Geometria/AutoTransfers.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/Mision/GestorEscenarios.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Juego/Percepcion/GestorSonidosLogicos.h"
#include "Juego/Percepcion/IndicadorVista.h"
#include "Juego/Scripts/GestorGruposScript.h"
#include "Main/Cableado_local.h"
#include "Utils/GrabaCarga.h"

namespace {

// Saved references to sound events: indices into the running world's active list.
class CSonidosGrabacarga final : public ISonidosGrabacarga {
 public:
  // The saved value is a position in the list, so it finds the same event again only if loading
  // rebuilds the list in the same order. -1 stands for no world or no sound list.
  int32_t IndiceEventoSonido(const EventoSonido* pEvento) override {
    return g_pMundo && g_pMundo->m_pSonidosLogicos ? g_pMundo->m_pSonidosLogicos->IndiceDe(pEvento) : -1;
  }
  EventoSonido* GetEventoSonido(int32_t iIndice) override {
    return g_pMundo && g_pMundo->m_pSonidosLogicos ? g_pMundo->m_pSonidosLogicos->GetEvento(iIndice) : nullptr;
  }
};
CSonidosGrabacarga g_SonidosGrabacarga;

// Read from the world at each call, since the manager belongs to the running world; callers must
// handle null.
IGestorEscenarios* Escenarios() { return g_pMundo ? g_pMundo->m_pGestorEscenarios : nullptr; }

// A viewer's pick on its scenario's sector map: a sector hit only (the map's box alone leaves the
// point as it was).
bool PickSectorVisor(int32_t iEscenario, const GECamara& camara, const TPunto2F& p, TVector3& punto, CSector** ppSector) {
  // The pick works on locals, so on any failure punto and *ppSector keep the values the caller
  // gave them.
  CMapaSectores* pMapa = g_pMundo ? g_pMundo->GetMapaSectores(iEscenario) : nullptr;
  CSector* pSector = nullptr;
  TVector3 v{0, 0, 0};
  // PickSector can succeed on the map's box with no sector found, hence the separate test of
  // pSector after its result.
  if (!pMapa || !pMapa->PickSector(p, camara, &pSector, &v) || !pSector) return false;
  punto = v;
  // The sector is optional: a caller that needs just the point passes null.
  if (ppSector) *ppSector = pSector;
  return true;
}

// The lambdas capture nothing and read the world, mission and application pointers when called.
// The wiring can therefore run before a mission exists and need not be repeated when one is
// replaced; until then the queries answer 0, null or false.
void ConectaMundoVisores() {
  TServiciosMundoVisores& v = g_ServiciosMundoVisores;
  v.fnNumEscenarios = [] {
    IGestorEscenarios* g = Escenarios();
    return g ? g->GetNumEscenarios() : 0;
  };
  v.fnGetEscenario = [](int32_t i) -> IEscenario* {
    IGestorEscenarios* g = Escenarios();
    return g ? g->GetEscenario(i) : nullptr;
  };
  // Gives -1 for no world, a null name or no match, and compares names without regard to case.
  v.fnIndiceEscenario = IndiceEscenarioSinAviso;
  v.fnRefrescoFondos = [] {
    if (g_pMundo) g_pMundo->SetRefrescoFondos(1);
  };
  // The false is the lookup's bInforma argument: an unknown token just gives null.
  v.fnBuscaBicho = [](const char* szToken) { return g_pMundo ? g_pMundo->GetBicho(szToken, false) : nullptr; };
  v.fnVistaPorDefecto = [](TInfoVisor& vista) { return g_pJuego && g_pJuego->GetVistaPorDefecto(vista); };
  v.fnPermiteControlCamara = [] { return g_pJuego && g_pJuego->GetPunteroVisores() != 0; };
  v.fnMenuAbierto = [] { return g_pJuego && g_pJuego->GetMenuAbierto() != 0; };
  v.fnJugandoMision = [] { return g_pJuego && g_pJuego->EnMarcha(); };
  v.fnNombreArma = GetTextoTipoDisparador;
  v.fnInterfazActiva = [] { return g_pJuego && g_pJuego->GetInterfazActiva(); };
  v.fnInterfazConsolas = [] { return g_pGestorAplicacion && g_pGestorAplicacion->InterfazConsolas(); };
  v.fnPickSector = PickSectorVisor;
}

// Other wiring functions fill further slots of this same table, such as pFormasOrden and the path
// pools, so set single slots here and never assign or clear the whole table.
void ConectaAplicacion() {
  TServiciosMision& m = g_ServiciosMision;
  // The default is reversed here: with no application manager the world may advance, whereas the
  // queries below answer false without one.
  m.fnPuedeAvanzarMundo = [] { return !g_pGestorAplicacion || g_pGestorAplicacion->PuedeAvanzarMundo(); };
  m.fnModoDesarrollo = [] { return g_pGestorAplicacion && g_pGestorAplicacion->ModoDesarrollo(); };
  m.fnInterfazConsolas = [] { return g_pGestorAplicacion && g_pGestorAplicacion->InterfazConsolas(); };
  m.fnGetSwitch = [](int32_t i) { return g_pGestorAplicacion && g_pGestorAplicacion->GetCheat(i); };
  m.fnSetSwitch = [](int32_t i, bool b) {
    if (g_pGestorAplicacion) g_pGestorAplicacion->SetCheat(i, b);
  };
  m.fnPartidaRed = [] { return g_pInfoPartidaRed && g_pInfoPartidaRed->m_bPartidaRed; };
  m.fnTocaWav = [](const char* szFichero, float fVolumen) -> uint32_t {
    // The stream manager reads its files from the sound folder.
    if (!g_pSonidoStream || !szFichero) return 0;
    const int32_t id = g_pSonidoStream->PlayLoop(szFichero, fVolumen, 0);
    // Zero is the one failure value on the mission's side. An id of 7 comes back as 7, while -1
    // becomes 0; cast directly, it would turn into 4294967295 and pass for a real id.
    return id > 0 ? static_cast<uint32_t>(id) : 0;
  };
  m.fnParaWav = [](uint32_t uId) {
    if (g_pSonidoStream) g_pSonidoStream->Stop(static_cast<int32_t>(uId));
  };
  m.fnVolumenWav = [](uint32_t uId, float fVolumen) {
    if (g_pSonidoStream) g_pSonidoStream->SetVolumen(static_cast<int32_t>(uId), fVolumen);
  };
  m.fnPantallaFinal = [](int32_t iTipo, const char* szTexto, int32_t iValor) {
    if (!g_pGestorAplicacion) return;
    // Type 3 alone carries iValor on; for the other types the value is dropped and just the type
    // and text are sent.
    if (iTipo == 3)
      g_pGestorAplicacion->PideResultadoIntendencia(iTipo, szTexto, iValor);
    else
      g_pGestorAplicacion->PideMensajeIntendencia(iTipo, szTexto);
  };
  m.fnNotificaEvento = [](int32_t iCodigo) -> uint8_t {
    // Compared with 0 before narrowing, so the answer is exactly 0 or 1; a wide result such as
    // 256, cut straight to a byte, would read as 0.
    return g_pGestorAplicacion ? uint8_t(g_pGestorAplicacion->NotificaEvento(uint32_t(iCodigo)) != 0) : 0;
  };
  m.fnNotificaMensaje = [](const char* szTexto) {
    if (g_pGestorAplicacion) g_pGestorAplicacion->NotificaMensaje(szTexto);
  };
  m.fnLanzaInterludio = [](const char* szFichero, int32_t iX, int32_t iY) {
    if (g_pGestorAplicacion) g_pGestorAplicacion->PideInterludio(szFichero, iX, iY);
  };
}

}  // namespace

void ConectaServiciosMision() {
  TServiciosMundo& w = g_ServiciosMundo;
  // As in the other factories here, nothrow makes a failed allocation return null instead of
  // throwing, so whoever calls the slot must test the result. No pointer is kept here; the
  // object's lifetime is up to the caller's side.
  w.fnCreaGestorEscenarios = []() -> IGestorEscenarios* { return new (std::nothrow) GestorEscenarios(); };
  // What a mission without units needs of later subsystems to build its world.
  w.fnCreaGruposScript = []() -> IGruposScript* { return new (std::nothrow) GestorGruposScript(); };
  w.fnCreaSonidosLogicos = []() -> ISonidosLogicos* { return new (std::nothrow) GestorSonidosLogicos(); };
  // The table holds a plain pointer to a static object, which has no state of its own and asks the
  // current world at each call.
  g_ServiciosGrabacarga.pSonidos = &g_SonidosGrabacarga;
  w.fnCreaVistaMostrada = []() -> IVistaMostrada* { return new (std::nothrow) CIndicadorVista(); };
  w.fnCreaAutoTransfers = []() -> IAutoTransfers* { return new (std::nothrow) CAutoTransfers(); };
  w.fnCreaGranadasPendientes = []() -> IGranadasPendientes* { return new (std::nothrow) CGranadasPendientes(); };
  w.fnLeeParametrosChusma = CargaParametricaChusma;
  w.fnLiberaParametrosChusma = LiberaParametricaChusma;
  w.fnGrabaCargaParametrosChusma = GrabaCargaParametricaChusma;
  w.fnGrabaCargaVistaGlobal = GrabaCargaVistaGlobal;
  ConectaMundoVisores();
  ConectaAplicacion();
}
