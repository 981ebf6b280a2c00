// The in-game interface's services: what it asks of the application manager, the input mapping,
// the network game, the display and the stream sounds (g_ServiciosInterfaz), and what the mission
// root, the world and the viewers ask of it (its slots of g_ServiciosMision, g_ServiciosMundo and
// g_ServiciosMundoVisores).
#include <new>

#include "AppWindow/AppWindow.h"
#include "AppWindow/ControlJoy.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Display.h"
#include "EngineSonido/SonidoStream.h"
#include "GestionAplicacion/CursoresGraficos.h"
#include "GestionAplicacion/GARed.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/GestorJVKeys.h"
#include "GestionAplicacion/MapeadorInput.h"
#include "GestionAplicacion/Pantallas.h"
#include "Interfaz/ComandosJuego.h"
#include "Interfaz/InterfazConsolas.h"
#include "Interfaz/Manual.h"
#include "Interfaz/ProgresoCarga.h"
#include "Interfaz/ServiciosInterfaz.h"
#include "Interfaz/SupraInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Main/Cableado_local.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"


namespace {

// Connects the interface to the rest of the program by assigning captureless lambdas and plain
// functions to slots of four global service structs. The lambdas look their target up through a
// global at call time, so a slot may be set before that object exists and falls back to a neutral
// result while it is null. The viewers' slots reach the running mission through Interfaz(), which
// gives null with no mission or when its interface is not a CSupraInterfaz. The squad records they
// exchange are SubInterfaz pointers passed as untyped handles.
CSupraInterfaz* Interfaz() { return g_pJuego ? dynamic_cast<CSupraInterfaz*>(g_pJuego->GetSupraInterfaz()) : nullptr; }

// Locks the back buffer, draws and presents at once (a load runs inside one frame).
bool DibujaPantalla(void (*fn)(GEContextoGrafico&, int32_t, int32_t, void*), void* p) {
  if (!g_pAppWindow) return false;
  GEDisplay& d = g_pAppWindow->GetDisplay();
  TModoVideo modo;
  d.GetModoVideo(modo);
  // A depth of 0 counts as no usable video mode, so the function leaves before locking and fn is
  // never called.
  if (modo.uBpp == 0) return false;
  TInfoSuperficie* pInfo = nullptr;
  // A failed lock returns before the unlock below, which keeps lock and unlock paired; pInfo is
  // filled here and handed back there.
  if (d.LockBackBuffer(&pInfo) != 0) return false;
  GEContextoGrafico ctx;
  ctx.Init(&d.GetBackBuffer());
  fn(ctx, int32_t(modo.uAncho), int32_t(modo.uAlto), p);
  // The drawing must be finished and the buffer unlocked before it is presented, and ctx must not
  // be used for drawing after this point.
  d.UnlockBackBuffer(&pInfo);
  d.Flip(0);
  return true;
}

void ConectaAplicacion() {
  TServiciosInterfaz& s = g_ServiciosInterfaz;
  s.fnMensajeTieneJVKey = [](int32_t k, const TEventoInput& e) {
    MapeadorInput* m = g_pGestorAplicacion ? g_pGestorAplicacion->GetMapeador() : nullptr;
    return m && m->MensajeTieneJVKey(k, e);
  };
  // With no network game information there is nobody to share the squad with, so every ally counts
  // as controlled here.
  s.fnControloAliado = [](const char* sz) { return !g_pInfoPartidaRed || g_pInfoPartidaRed->ControloAliado(sz); };
  s.fnIrAMenu = [] {
    if (g_pGestorAplicacion) g_pGestorAplicacion->PideMenuJuego();
  };
  s.fnPausa = [] {
    if (g_pGestorAplicacion) g_pGestorAplicacion->PidePausa();
  };
  s.fnAyuda = [] {
    if (g_pGestorAplicacion) g_pGestorAplicacion->PideAyuda();
  };
  s.fnPantallaCompleta = [] {
    if (g_pGestorAplicacion) g_pGestorAplicacion->CambiaPantallaCompleta();
  };
  s.fnCambiaModoVideo = CambiaModoVideo;
  s.fnModoChequeoCPU = [] { return g_pGestorAplicacion ? g_pGestorAplicacion->Ritmo().ModoCheck() : 0; };
  s.fnDibujaPantalla = DibujaPantalla;
  s.fnBombeaVentana = BombeaVentana;
  s.fnTocaStream = [](const char* sz, float fVolumen) {
    // Only positive ids are passed on; a missing stream player, 0 or a negative result such as -1
    // all reach the caller as 0.
    const int32_t id = g_pSonidoStream ? g_pSonidoStream->Play(sz, fVolumen, 0) : 0;
    return id > 0 ? id : 0;
  };
  s.fnParaStream = [](int32_t id) {
    if (g_pSonidoStream) g_pSonidoStream->Stop(id);
  };
  s.fnStreamSonando = [](int32_t id) { return g_pSonidoStream && g_pSonidoStream->EstaSonando(id); };
  s.fnGraficoCursor = [](int32_t n) -> const GEGrafico* {
    GestorCursoresGraficos* c = g_pGestorAplicacion ? g_pGestorAplicacion->GetCursores() : nullptr;
    return c ? c->GetGrafico(n) : nullptr;
  };
  s.fnFuenteManual = []() -> const GEFuente* { return g_pFuente8Libreta; };
  // Back to the inventory when the book was opened from it, else to the game.
  s.fnSalDelManual = [] {
    if (!g_pGestorAplicacion) return;
    const int32_t e = g_pGestorAplicacion->GetEstadoAnterior();
    if (e == ESTADO_INVENTARIO || e == ESTADO_INVENTARIO_RED) g_pGestorAplicacion->PideInventario();
    else g_pGestorAplicacion->PideJuego();
  };
  s.fnVuelveAlJuego = [] {
    if (g_pGestorAplicacion) g_pGestorAplicacion->PideJuego();
  };
  s.fnVuelveAlInventario = [] {
    if (g_pGestorAplicacion) g_pGestorAplicacion->PideInventario();
  };
  s.fnDatosPad = [](TDatosActualesJoy& datos) {
    const TDatosActualesJoy* p = g_pControlJoy ? g_pControlJoy->GetDatosActualesJoystickIC() : nullptr;
    // When there is no pad data the caller's structure is left as it was, so it must look at the
    // result before using it.
    if (p) datos = *p;
    return p != nullptr;
  };
  s.fnTeclaDeEvento = [](const char* szEvento, char* szTexto, int32_t iTam) {
    MapeadorInput* m = g_pGestorAplicacion ? g_pGestorAplicacion->GetMapeador() : nullptr;
    // A null event name becomes JVK_NINGUNA, so the test below rejects it without a search.
    const JVKey k = szEvento ? GestorJVKeys::BuscaJVKey(szEvento) : JVK_NINGUNA;
    // The size must be at least 1 because the first character is read back below. A rejection here
    // leaves the buffer untouched.
    if (!m || k == JVK_NINGUNA || !szTexto || iTam <= 0) return false;
    m->GetTextoJVKey(k, szTexto, iTam, false);
    // An empty text is reported as false, although the buffer has already been written by then.
    return szTexto[0] != 0;
  };
}

// The mission root: the interface, its command table and the load-progress display.
void ConectaMision() {
  TServiciosMision& m = g_ServiciosMision;
  // The nothrow form gives null when memory runs out. No pointer is kept here, so the caller takes
  // charge of the new object.
  m.fnCreaSupraInterfaz = []() -> ISupraInterfaz* { return new (std::nothrow) CSupraInterfaz(); };
  m.fnEjecutaOrdenesTeclado = EjecutaOrdenesTeclado;
  m.fnIniciaProgreso = [](int32_t iFase) {
    if (g_pProgresoCarga) g_pProgresoCarga->Inicia(iFase);
  };
  m.fnPasoProgreso = [](int32_t iFase, int32_t iPaso) {
    if (g_pProgresoCarga) g_pProgresoCarga->SetPaso(iFase, iPaso);
  };
  m.fnFinProgreso = [] {
    if (g_pProgresoCarga) g_pProgresoCarga->Fin();
  };
  // Other wiring functions fill further slots of this same struct, so it is only added to here,
  // never reset.
  TServiciosMundo& w = g_ServiciosMundo;
  w.fnAvanzaProgreso = [](int32_t iFase, int32_t iPaso, int32_t iPorcentaje) {
    if (g_pProgresoCarga) g_pProgresoCarga->SetPaso(iFase, iPaso, iPorcentaje);
  };
  w.fnSetSubpasoProgreso = [](int32_t iPaso) {
    if (g_pProgresoCarga) g_pProgresoCarga->SetSubpaso(iPaso);
  };
}

// The viewers: the last pick, the scenario shown, the squad members' records (their ally
// sub-interfaces) and whether this machine commands one.
void ConectaVisores() {
  TServiciosMundoVisores& v = g_ServiciosMundoVisores;
  // The help pointer: the book opens on the page of what was clicked.
  v.fnMuestraManual = [](const char* szPagina) {
    // Both objects are required, so the book's page never changes without the manual also being
    // requested.
    if (!g_pManual || !g_pGestorAplicacion) return;
    g_pManual->IrAPagina(szPagina);
    g_pGestorAplicacion->PideManual();
  };
  v.fnMuestraImagen = [](const char* szFichero) {
    if (g_pGestorAplicacion) g_pGestorAplicacion->PideImagen(szFichero);
  };
  v.fnSetInfoRaton = [](const TInfoPickVisor& pick) {
    if (CSupraInterfaz* s = Interfaz()) s->GuardaClick(pick);
  };
  v.fnSetEscenarioInterfaz = [](int32_t iEscenario) {
    if (CSupraInterfaz* s = Interfaz()) s->AlCambiarVista(iEscenario);
  };
  // The handle must be a SubInterfaz pointer, because fnNombreRegistro and fnOffsetsRegistro cast
  // it straight back with no type check.
  v.fnRegistroBicho = [](const IBicho* b) -> const void* {
    CSupraInterfaz* s = Interfaz();
    return s ? s->GetSubInterfazDeBicho(b) : nullptr;
  };
  v.fnNombreRegistro = [](const void* r) -> const char* {
    return r ? static_cast<const SubInterfaz*>(r)->GetNombre() : nullptr;
  };
  v.fnRegistroPorNombre = [](const char* sz) -> const void* {
    CSupraInterfaz* s = Interfaz();
    return s ? s->GetSubInterfazPorNombre(sz) : nullptr;
  };
  v.fnRegistroSeleccionado = []() -> const void* {
    CSupraInterfaz* s = Interfaz();
    // A selection of another type than TIPO_ALIADO gives null, just like no interface at all.
    return s && s->GetTipoActual() == CSupraInterfaz::TIPO_ALIADO ? s->GetActual() : nullptr;
  };
  v.fnOffsetsRegistro = [](const void* r, uint32_t& uRotacion, uint32_t& uInclinacion) {
    auto* sub = const_cast<SubInterfaz*>(static_cast<const SubInterfaz*>(r));
    // Cleared first, so a null record yields 0 and 0 even in console mode.
    uRotacion = uInclinacion = 0;
    if (!sub) return;
    // In console mode the pad's free look keeps the angles.
    if (const CInterfazConsolas* c = Interfaz() ? Interfaz()->GetConsolas() : nullptr) {
      // These angles replace the record's own, whichever squad member it belongs to.
      uRotacion = c->GetGiro();
      uInclinacion = c->GetInclinacion();
      return;
    }
    sub->GetGiroCamara(uRotacion);
    sub->GetInclinacionCamara(uInclinacion);
  };
  v.fnControloAliado = [](const IBicho* b) {
    CSupraInterfaz* s = Interfaz();
    // Without an interface the answer is true, the same default that fnControloAliado of
    // g_ServiciosInterfaz gives outside a network game.
    return !s || s->ControlaBicho(b);
  };
}

}  // namespace

void ConectaServiciosInterfaz() {
  ConectaAplicacion();
  ConectaMision();
  ConectaVisores();
}
