/*
 * Maps a state number to a newly allocated screen and implements the shared input handler, the
 * test window screen and the briefing screen. A screen has to pass through InitPantalla before
 * use, because Init is what calls Crea and so makes the window manager or briefing object the
 * other methods work on. For a briefing, CargaBriefing then loads the content, Entra prepares the
 * video mode and the mission, Run advances it frame by frame, and TerminaBriefing asks the
 * application manager for the next state. Sale hands back to the mission what Entra took from it.
 */
#include "GestionAplicacion/Pantallas.h"

#include <functional>

#include "Base/GestorStr.h"
#include "Base/Log.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Rect.h"
#include "AppWindow/EventoInput.h"
#include "GestionAplicacion/GARed.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/ServiciosVentana.h"
#include "GestionAplicacion/Paginas.h"
#include "Interfaz/Inventario.h"
#include "Juego/GestorVentanas/Ventanas/Ventana.h"
#include "Juego/Mision/GestorMusicaJuego.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/Preferencias.h"
#include "GestionAplicacion/Briefing/Briefing.h"
#include "GestionAplicacion/Briefing/EntornoBriefing.h"
#include "GestionAplicacion/Pantallas_local.h"

using namespace pantallas;

namespace {
template <class T>
std::unique_ptr<Pantalla> Nueva() {
  return std::make_unique<T>();
}

using FabricaPantalla = std::unique_ptr<Pantalla> (*)();
// Indexed directly by state number, so the order must match the ESTADO_ enum: slot 10 is
// ESTADO_BRIEFING and makes PantallaBriefing. A state added before NUM_ESTADOS without an entry
// here would leave a null function pointer at the end of the table.
constexpr FabricaPantalla kFabricas[NUM_ESTADOS] = {
    nullptr,
    Nueva<PantallaJuego>,
    Nueva<PantallaJuegoRed>,
    Nueva<PantallaMenusPrincipal>,
    Nueva<PantallaMenusJuego>,
    Nueva<PantallaMenusJuegoRed>,
    Nueva<PantallaPrueba>,
    Nueva<PantallaInventario>,
    Nueva<PantallaInventarioRed>,
    Nueva<PantallaMensajeIntendencia>,
    Nueva<PantallaBriefing>,
    Nueva<PantallaBriefingRed>,
    Nueva<PantallaTutorial>,
    Nueva<PantallaPausa>,
    Nueva<PantallaInterludio>,
    Nueva<PantallaManual>,
    Nueva<PantallaManualRed>,
    Nueva<PantallaAyuda>,
    Nueva<PantallaImagen>,
};
}  // namespace

std::unique_ptr<Pantalla> CreaPantalla(int32_t iEstado) {
  // Only 1 to 18 reach the table. State 0 has to be refused as well as 19, because its slot holds
  // a null pointer that the next line would call.
  if (iEstado <= ESTADO_NINGUNO || iEstado >= NUM_ESTADOS) return nullptr;
  return kFabricas[iEstado]();
}

int32_t InitPantalla(Pantalla& pantalla) {
  // Init belongs to PantallaBase and is not virtual, so it can't be called through Pantalla. A
  // screen of another family gives 1, the same as a failed Crea.
  auto* p = dynamic_cast<PantallaBase*>(&pantalla);
  return p ? p->Init() : 1;
}

// Overrides that want the Alt+Enter switch must call this themselves; PantallaPrueba neither calls
// it nor sets the flag.
void PantallaBase::EventoInput(const TEventoInput& e) {
  if (m_bAltEnter && EsAltEnter(e) && g_pGestorAplicacion) g_pGestorAplicacion->CambiaPantallaCompleta();
}

// --- test screen ------------------------------------------------------------------------------

namespace {
constexpr int32_t kContextoPrueba = 3;
}

PantallaPrueba::PantallaPrueba() { m_bAltEnter = false; }

// The base destructor runs only PantallaBase::Fin, so this class's own cleanup has to be started
// here.
PantallaPrueba::~PantallaPrueba() { PantallaPrueba::Fin(); }

int32_t PantallaPrueba::Crea() {
  m_pVentanas = std::make_unique<GestorVentanas>();
  // Init has already set m_bInicializada at this point, so a later Fin still releases the manager
  // after this failure.
  if (m_pVentanas->Init() != 0) return 1;
  // The menu size is the fallback when no window service supplies the display mode.
  int32_t w = kAnchoMenu, h = kAltoMenu;
  if (g_ServiciosVentana.fnGetModo) g_ServiciosVentana.fnGetModo(w, h);
  auto* pVentana = new VentanaPrueba();
  pVentana->Init("PANTALLAPRUEBA", TRect{0, 0, w, h});
  m_pVentanas->SetRaiz(pVentana);
  return 0;
}

void PantallaPrueba::Fin() {
  // Init calls Fin before anything has been made, hence the test.
  if (m_bInicializada) m_pVentanas.reset();
  PantallaBase::Fin();
}

void PantallaPrueba::Run() {
  if (m_pVentanas) m_pVentanas->Run();
}

void PantallaPrueba::Draw(GEContextoGrafico& ctx) {
  Rellena(ctx, 128);
  if (m_pVentanas) m_pVentanas->Draw(ctx);
}

void PantallaPrueba::EventoInput(const TEventoInput& e) {
  if (m_pVentanas) EventoVentanas(*m_pVentanas, kContextoPrueba, e);
}

void PantallaPrueba::RatonFuera() {
  if (m_pVentanas) m_pVentanas->RatonFuera();
}

void PantallaPrueba::CapturaCambiada() {
  if (m_pVentanas) m_pVentanas->AnulaCaptura();
}

int32_t PantallaPrueba::GetCursor() { return m_pVentanas ? m_pVentanas->GetCursor() : 0; }

// --- briefing ---------------------------------------------------------------------------------

PantallaBriefing::PantallaBriefing() = default;

PantallaBriefing::~PantallaBriefing() { PantallaBriefing::Fin(); }

int32_t PantallaBriefing::Crea() {
  m_pBriefing = std::make_unique<CBriefing>();
  // Default way back until CargaBriefing gives another one.
  m_iEstadoVuelta = ESTADO_MENUS_PRINCIPAL;
  return 0;
}

void PantallaBriefing::Fin() {
  if (m_bInicializada) m_pBriefing.reset();
  PantallaBase::Fin();
}

// Needs Init first: without a briefing object it returns 1. The return state is stored before
// loading, so a briefing that fails to load still ends in the state the caller chose.
int32_t PantallaBriefing::CargaBriefing(const char* szFichero, int32_t iEstadoVuelta) {
  m_iEstadoVuelta = iEstadoVuelta;
  m_bFinPedido = false;
  return m_pBriefing ? m_pBriefing->LoadBriefing(szFichero) : 1;
}

// A briefing that did not load ends at the first run that is not paused.
void PantallaBriefing::Run() {
  if (m_bRed) {
    RunRed();
    return;
  }
  // While paused, neither the briefing nor the mission beneath it advances.
  if (m_iValor != 0) return;
  if (m_pBriefing && m_pBriefing->m_bInit) {
    ReiniciaInactividad();
    // False means the briefing goes on, and the mission then runs under it only if m_bRunJuego
    // asks for it. True falls through to TerminaBriefing.
    if (!m_pBriefing->Run()) {
      if (m_pBriefing->m_bRunJuego && g_pJuego) g_pJuego->Run(true);
      return;
    }
  }
  TerminaBriefing();
}

// A network briefing lasts at most three frames.
void PantallaBriefing::RunRed() {
  const bool bCargado = m_pBriefing && m_pBriefing->m_bInit;
  // Starts as true so that a briefing that is not loaded ends on its first run.
  bool bTerminado = true;
  if (bCargado) {
    ReiniciaInactividad();
    bTerminado = m_pBriefing->Run();
    if (!bTerminado && m_pBriefing->m_bRunJuego && g_pGestorAplicacion && g_pGestorAplicacion->GetRed())
      g_pGestorAplicacion->GetRed()->Run();
  }
  // A briefing that never finishes counts 1, 2, 3 and is ended by the third run. Entra sets the
  // count back to 0.
  ++m_iValor;
  if (bTerminado || m_iValor >= 3) TerminaBriefing();
}

// The end event, once, then the follow-up screen.
void PantallaBriefing::TerminaBriefing() {
  // Run can get here again on later frames before the screen is left, and without the flag the end
  // event would be launched again each time. Entra and CargaBriefing clear it.
  if (m_bFinPedido) return;
  m_bFinPedido = true;
  GLOG("INF: Briefing terminado\n");
  if (m_pBriefing && m_pBriefing->m_bHayEventoAlFinalizar) EntornoBriefing().LanzaEvento(m_pBriefing->m_uEventoAlFinalizar);
  if (g_pGestorAplicacion) g_pGestorAplicacion->PideEstado(m_iEstadoVuelta);
}

void PantallaBriefing::Draw(GEContextoGrafico& ctx) {
  if (m_bRed || !m_pBriefing || !m_pBriefing->m_bInit) return;
  if (m_pBriefing->m_bDrawJuego && g_pJuego) {
    g_pJuego->Draw(ctx);
  } else {
    // Without the mission picture, only two bands are painted: rows 0 to 119 and 360 to 479 of the
    // 640x480 mode set by Entra. Rows 120 to 359 are left to the briefing's own drawing.
    const uint16_t negro = ctx.RGBToPixel(0, 0, 0);
    ctx.RellenaRect(TRect{0, 0, 640, 120}, negro, kModoCopia);
    ctx.RellenaRect(TRect{0, 360, 640, 120}, negro, kModoCopia);
  }
  m_pBriefing->Draw(ctx);
}

void PantallaBriefing::EventoInput(const TEventoInput& e) {
  PantallaBase::EventoInput(e);
  // In a network game Escape asks every machine to leave the briefing at one tick.
  if (m_bRed && e.iTipo == EVI_KEYUP && e.a == 27 && g_pGestorAplicacion && g_pGestorAplicacion->GetRed())
    g_pGestorAplicacion->GetRed()->m_bPideSalirBriefing = 1;
  // Network screens stop here, which also keeps m_iValor a pure run counter there, as the code
  // below would overwrite it with a pause flag.
  if (m_bRed || e.iTipo != EVI_KEYDOWN) return;
  if (e.a == 19) {
    m_iValor = m_iValor ? 0 : 1;
    if (m_pBriefing) m_pBriefing->Pausa(m_iValor != 0);
  }
  // Escape only once the mission has run more than three ticks.
  if (e.a == 27 && g_pJuego && g_pJuego->GetTicks() > 3) TerminaBriefing();
}

int32_t PantallaBriefing::NotificaMensaje(const char* szTexto) {
  if (m_pBriefing) m_pBriefing->NotificaMensaje(szTexto);
  return 0;
}

// CargaBriefing may come before or after this, since nothing loaded is touched here. The network
// variant leaves the cursor, the viewers and the interface control alone.
void PantallaBriefing::Entra() {
  Pantalla::SetModoVideo(640, 480);
  m_iValor = 0;
  m_bFinPedido = false;
  if (!m_bRed && g_pGestorAplicacion) g_pGestorAplicacion->SetCursorVisible(false);
  if (!g_pJuego) return;
  LimpiaMascaraTeclas();
  if (!m_bRed) {
    g_pJuego->SetControlVisores(false);
    g_pJuego->SetControlInterfaz(false);
  }
  g_pJuego->SetBriefingMostrado(true);
  // Silent under the briefing: the game screen that follows starts the music again.
  if (GestorMusicaJuego* pMusica = g_pJuego->GetGestorMusicaJuego()) pMusica->Para();
  g_pJuego->SetInterfazActiva(false);
}

void PantallaBriefing::Sale() {
  // Only the content is released; the CBriefing object stays until Fin, ready for another
  // CargaBriefing.
  if (m_pBriefing) m_pBriefing->Libera();
  if (g_pJuego) {
    LimpiaMascaraTeclas();
    // Must mirror the condition in Entra, so that only what was switched off there is switched on
    // again.
    if (!m_bRed) {
      g_pJuego->SetControlVisores(true);
      g_pJuego->SetControlInterfaz(true);
    }
    g_pJuego->SetBriefingMostrado(false);
    g_pJuego->SetInterfazActiva(true);
  }
  if (!m_bRed && g_pGestorAplicacion) g_pGestorAplicacion->SetCursorVisible(true);
}
