// The wiring of every upward service (see Cableado.h): the services of the shell are filled here;
// each later area fills its own in ConectaServicios<Area>() (src/Main/Cableado<Area>.cpp), which
// ConectaServicios() calls.
#include "Main/Cableado.h"

#include "AppWindow/AppWindow.h"
#include "Base/Msb/IncludeMsb.h"
#include "EngineGrafico/Animacion/ServiciosAnimacion.h"
#include "EngineGrafico/Display.h"
#include "Desarrollo/TeclasDesarrollo.h"
#include "EngineGrafico/ServiciosDesarrollo.h"
#include "EngineGrafico/ServiciosEfectos.h"
#include "EngineGrafico/ServiciosEscena.h"
#include "EngineSonido/ServiciosSonido.h"
#include "EngineSonido/SoundDevice.h"
#include "GestionAplicacion/CabeceraRolling.h"
#include "GestionAplicacion/GARed.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/ServiciosVentana.h"
#include "Interfaz/ServiciosInterfaz.h"
#include "Juego/Animacion/ServiciosAnimacionUnidades.h"
#include "Juego/Unidades/ServiciosComponentes.h"
#include "Juego/Mision/GestorPartidas.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/DesarrolloMision.h"
#include "Juego/Mision/ServiciosEditor.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/Mundo/ServiciosNavegacion.h"
#include "Juego/Manejables/ServiciosManejables.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/UtilesCompor/PathTool.h"
#include "Juego/Mundo/PosJuntoABicho.h"
#include "Juego/Mundo/ServiciosPendientes.h"
#include "Main/Cableado_local.h"
#include "Juego/Mundo/EfectoAtmosferico.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Unidades/ServiciosZonas.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "Platform/System.h"
#include "Red/ServiciosRed.h"
#include "Utils/Profiler.h"
#include "Utils/ServiciosGrabacarga.h"

namespace {

// Utils: the profiler measures while the running mission asks for it.
void RellenaProfiler() {
  g_ServiciosProfiler.fnPerfilActivo = [] { return g_pJuego != nullptr && g_pJuego->GetProfiling() != 0; };
}

// EngineSonido: the processor check of the application manager and the mission's loop counter.
void RellenaSonido() {
  g_ServiciosSonido.fnEstadoChequeoProcesador = []() -> int32_t {
    return g_pGestorAplicacion ? g_pGestorAplicacion->Ritmo().ModoCheck() : 0;
  };
  // The counter is a signed 32-bit number: it wraps as the mission's tick count does.
  g_ServiciosSonido.fnVueltaPrograma = []() -> int32_t {
    return g_pJuego ? static_cast<int32_t>(g_pJuego->GetTicks()) : 0;
  };
}

// Juego: the front end's requests go to the application manager as deferred commands.
void RellenaAplicacion() {
  g_ServiciosAplicacion.fnArrancarMision = [](const char* szCarpeta, const char* szNombre) {
    if (g_pGestorAplicacion) g_pGestorAplicacion->PideArrancarMision(szCarpeta, szNombre);
  };
  g_ServiciosAplicacion.fnReproducirRolling = [](const char* f, const char* p, bool t, bool c, bool tr, bool r) {
    if (g_pGestorAplicacion) g_pGestorAplicacion->PideReproducirRolling(f, p, t, c, tr, r);
  };
  g_ServiciosAplicacion.fnArrancarMisionRed = [](const char* szCarpeta, const char* szNombre) {
    if (g_pGestorAplicacion) g_pGestorAplicacion->PideArrancarMisionRed(szCarpeta, szNombre);
  };
  g_ServiciosAplicacion.fnGrabarRolling = [](const char* c, const char* n, const char* f, bool bControl, bool bTraza) {
    if (g_pGestorAplicacion) g_pGestorAplicacion->PideGrabarRolling(c, n, f, bControl, bTraza);
  };
  g_ServiciosAplicacion.fnCargarPartida = [](const char* szFichero) {
    if (g_pGestorAplicacion) g_pGestorAplicacion->PideCargarPartida(szFichero);
  };
  g_ServiciosAplicacion.fnGrabarPartida = [](const char* szFichero) {
    if (g_pGestorAplicacion) g_pGestorAplicacion->PideGrabarPartida(szFichero);
  };
  g_ServiciosAplicacion.fnReiniciarMisionRed = [] {
    if (GARed* pRed = g_pGestorAplicacion ? g_pGestorAplicacion->GetRed() : nullptr) pRed->PideReinicio();
  };
}

// GestionAplicacion: the main window and the program.
void RellenaVentana() {
  TServiciosVentana& s = g_ServiciosVentana;
  s.fnEsPantallaCompleta = [] {
    TModoVideo m;
    return g_pAppWindow && g_pAppWindow->GetInfoDisplay(m) == 0 && m.bFullScreen != 0;
  };
  s.fnSetPantallaCompleta = [](bool b) {
    if (g_pAppWindow) g_pAppWindow->SetFullScreen(b);
  };
  s.fnGetModo = [](int32_t& w, int32_t& h) {
    TModoVideo m;
    if (!g_pAppWindow || g_pAppWindow->GetInfoDisplay(m) != 0 || m.uBpp == 0) return false;
    w = static_cast<int32_t>(m.uAncho);
    h = static_cast<int32_t>(m.uAlto);
    return true;
  };
  s.fnSetModo = CambiaModoVideo;
  s.fnSetPermiteCerrar = [](bool b) {
    if (g_pAppWindow) g_pAppWindow->SetCierrePermitido(b);
  };
  s.fnActualizaCursorRaton = ActualizaCursorRaton;
  s.fnPreguntaSiNo = [](const char* szTexto, const char* szTitulo) {
    return platform::ask_yes_no(szTitulo ? szTitulo : "", szTexto ? szTexto : "");
  };
  s.fnGetDisplay = []() -> GEDisplay* { return g_pAppWindow ? &g_pAppWindow->GetDisplay() : nullptr; };
  s.fnPideFinPrograma = PideFinPrograma;
  s.fnSetVolumenGeneral = [](float fVolumen) {
    if (g_Programa.pSoundDevice) g_Programa.pSoundDevice->SetMasterVolume(fVolumen);
  };
}

// GestionAplicacion: what the rolling-demo recorder and player ask of the manager and the program.
void RellenaRolling() {
  TServiciosRolling& s = g_ServiciosRolling;
  s.fnGetAjustes = [](TCabeceraRolling& c) {
    if (g_pGestorAplicacion) g_pGestorAplicacion->GetAjustes(c);
  };
  s.fnSetAjustes = [](const TCabeceraRolling& c) {
    if (g_pGestorAplicacion) g_pGestorAplicacion->SetAjustes(c);
  };
  s.fnSetPosicionCursor = [](int32_t x, int32_t y) {
    if (g_pGestorAplicacion) g_pGestorAplicacion->SetPosicionCursor(x, y);
  };
  s.fnGetPosicionPuntero = [](int32_t& x, int32_t& y) {
    if (!g_pGestorAplicacion) return;
    x = g_pGestorAplicacion->GetCursorX();
    y = g_pGestorAplicacion->GetCursorY();
  };
  s.fnSetPosicionPuntero = s.fnSetPosicionCursor;
  s.fnTicksMision = []() -> int64_t { return g_pJuego ? static_cast<int64_t>(g_pJuego->GetTicks()) : -1; };
  s.fnPlayWav = PlayWavRolling;
  s.fnActivaCapturas = ActivaCapturasRolling;
}

#define SERVICIO(global, iPendiente) \
  TServicioCableado { #global, [] { return global.Completo(); }, [] { global = {}; }, iPendiente }

// Every services struct of the program, with the subsystem that will fill it while its providers
// do not exist yet. A new struct gets its row here (its header included above).
const TServicioCableado kServicios[] = {
    SERVICIO(g_ServiciosMsb, 0),
    SERVICIO(g_ServiciosProfiler, 0),
    SERVICIO(g_ServiciosGrabacarga, 0),
    SERVICIO(g_ServiciosSonido, 0),
    SERVICIO(g_ServiciosAplicacion, 0),
    SERVICIO(g_ServiciosVentana, 0),
    SERVICIO(g_ServiciosRolling, 0),
    // ---- Rows of the areas wired in src/Main/Cableado<Area>.cpp go here. ----
    SERVICIO(g_ServiciosEscena, 0),
    SERVICIO(g_ServiciosNavegacion, 0),
    SERVICIO(g_ServiciosVentanas, 0),
    SERVICIO(g_ServiciosAnimacion, 0),
    SERVICIO(g_ServiciosMiniMapa, 9),  // the viewers 7, the mission root's flag word 9
    SERVICIO(g_ServiciosMundo, 0),
    SERVICIO(g_ServiciosEfectos, 12),  // weather, sector picks, decorations 8; animation libraries 12
    SERVICIO(g_ServiciosVisores, 0),
    SERVICIO(g_ServiciosMundoVisores, 24),  // picks, cables 11; view fitting, dramatic and help modes 9;
                                            // transfers 10, soldiers 19, weapons 18; the interface 24
    SERVICIO(g_ServiciosMision, 0),
    SERVICIO(g_ServiciosAnimacionUnidades, 0),
    SERVICIO(g_ServiciosUnidades, 0),
    SERVICIO(g_ServiciosSonidosFisicos, 0),
    SERVICIO(g_ServiciosClima, 0),
    SERVICIO(g_ServiciosPickVisor, 0),
    SERVICIO(g_ServiciosInterfazVisores, 0),
    SERVICIO(g_ServiciosInterfaz, 0),
    SERVICIO(g_ServiciosComponentes, 0),
    SERVICIO(g_ServiciosZonas, 0),
    SERVICIO(g_ServiciosDesarrollo, 0),
    SERVICIO(g_ServiciosDesarrolloMision, 0),
    SERVICIO(g_ServiciosTeclasDesarrollo, 0),
    SERVICIO(g_ServiciosMovimiento, 0),
    SERVICIO(g_ServiciosPosJunto, 0),     // the interface's positioning searches
    SERVICIO(g_ServiciosReparto, 0),
    SERVICIO(g_ServiciosManejables, 0),
    SERVICIO(g_ServiciosRed, 0),
    SERVICIO(g_ServiciosGARed, 0),
    SERVICIO(g_ServiciosEditor, 0),
};

#undef SERVICIO

}  // namespace

void ConectaServicios() {
  RellenaProfiler();
  RellenaSonido();
  RellenaAplicacion();
  RellenaVentana();
  RellenaRolling();
  // ---- Each area wired in its own file src/Main/Cableado<Area>.cpp is called here ----
  // ---- (declared in Main/Cableado_local.h):                                        ----
  ConectaServiciosEscena();
  ConectaServiciosVentanas();
  ConectaServiciosAnimacion();
  ConectaServiciosMundo();
  ConectaServiciosEfectos();
  ConectaServiciosVisores();
  ConectaServiciosMision();
  ConectaServiciosSonidosFisicos();
  ConectaServiciosInterfazVisores();
  ConectaServiciosInterfaz();
  ConectaServiciosUnidades();
  ConectaServiciosAnimacionUnidades();
  ConectaServiciosPickVisor();
  ConectaServiciosComponentes();
  ConectaServiciosZonas();
  ConectaServiciosContactos();
  ConectaServiciosMovimiento();
  ConectaServiciosManejables();
  ConectaServiciosPosJunto();
  ConectaServiciosRed();
  ConectaServiciosEditor();
  ConectaServiciosDesarrollo();
}

void DesconectaServicios() {
  for (const TServicioCableado& s : kServicios) s.fnVacia();
}

std::span<const TServicioCableado> ServiciosCableados() { return kServicios; }
