// The tutorial screen (a script and its briefing over the mission, handing the player control
// back and forth) and the interlude screen.
#include "AppWindow/RatonInput.h"
#include "Base/Log.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "GestionAplicacion/Briefing/Briefing.h"
#include "GestionAplicacion/Briefing/Interludio.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/Pantallas.h"
#include "GestionAplicacion/Pantallas_local.h"
#include "GestionAplicacion/Tutorial/ScriptTutorial.h"
#include "Juego/Mision/Juego.h"

using namespace pantallas;

namespace {
void CursorVisiblePantalla(bool bVisible) {
  if (g_pGestorAplicacion) g_pGestorAplicacion->SetCursorVisible(bVisible);
}

// Uses g_pJuego without testing it; callers check first that there is a mission.
void ControlMision(bool bControl) {
  g_pJuego->SetControlVisores(bControl);
  g_pJuego->SetControlInterfaz(bControl);
}
}  // namespace

// --- tutorial ---------------------------------------------------------------------------------

PantallaTutorial::PantallaTutorial() = default;

PantallaTutorial::~PantallaTutorial() { PantallaTutorial::Fin(); }

int32_t PantallaTutorial::Crea() {
  m_pScript = std::make_unique<ScriptTutorial>();
  m_pBriefing = std::make_unique<CBriefing>();
  // False means the script holds control. DaControl compares against this value, so it must match
  // the real state of the mission's input.
  m_bControlJugador = false;
  return 0;
}

void PantallaTutorial::Fin() {
  if (m_bInicializada) {
    // The script is released while the briefing still exists, and only then are both destroyed.
    if (m_pScript) m_pScript->Libera();
    m_pScript.reset();
    m_pBriefing.reset();
  }
  PantallaBase::Fin();
}

// For calls that need both script and briefing: a screen that is not ready is reported. Draw tests
// IsOk directly and just skips the frame.
bool PantallaTutorial::ComprobadoOk() const {
  ASSERTGLOG(IsOk(), "script tutorial no correctamente inicializado\n");
  return IsOk();
}

int32_t PantallaTutorial::CargaTutorial(const char* szFichero) {
  if (!ComprobadoOk()) return 1;
  // The script goes first because it names the briefing to load. Any nonzero result is passed on,
  // and the briefing is not touched if the script failed.
  if (const int32_t r = m_pScript->Init(szFichero); r != 0) return r;
  return m_pBriefing->LoadBriefing(m_pScript->GetBriefing());
}

// Only a change of control shows or hides the cursor and switches the player's input.
void PantallaTutorial::DaControl(bool bControl) {
  // Run calls this on each frame, so without this test the log line, the input switches and the
  // cursor would be repeated every time.
  if (bControl == m_bControlJugador) return;
  m_bControlJugador = bControl;
  GLOG(bControl ? "INF: Tutorial: control al jugador\n" : "INF: Tutorial: control al guion\n");
  if (g_pJuego) ControlMision(bControl);
  CursorVisiblePantalla(bControl);
}

void PantallaTutorial::Run() {
  if (!ComprobadoOk()) return;
  // The script's wish is read before the script runs, so a change it makes in this frame takes
  // effect on the next one and the whole frame runs under one owner.
  DaControl(m_pScript->m_bControla);
  if (!m_bControlJugador) {
    m_pScript->Run();
    if (m_pBriefing->m_bInit) {
      ReiniciaInactividad();
      m_pBriefing->Run();  // its end event is not raised here
      // While the script holds control, the mission advances only if the briefing asks for it;
      // otherwise it stands still.
      if (m_pBriefing->m_bRunJuego && g_pJuego) g_pJuego->Run(true);
    }
  } else {
    // With the player in control the held keys are copied before the script and the mission run,
    // so both work with this frame's keys. The mission always advances here and the briefing runs
    // just its background part.
    CopiaTeclasRetenidas();
    m_pScript->Run();
    if (g_pJuego) {
      g_pJuego->Run(true);
      PantallaJuego::SincronizaRatonJuego();
    }
    m_pBriefing->RunFondo();
  }
  // A script that did not load has nothing to run: the game goes on.
  if ((!m_pScript->IsOk() || m_pScript->m_bTerminado) && g_pGestorAplicacion) g_pGestorAplicacion->PideEstado(ESTADO_JUEGO);
}

void PantallaTutorial::Draw(GEContextoGrafico& ctx) {
  if (!IsOk()) return;
  if (m_bControlJugador) {
    if (g_pJuego) g_pJuego->Draw(ctx);
  } else {
    // While the script holds control the mission is drawn only if a started briefing wants it
    // underneath. The script's own drawing comes last, over both.
    if (m_pBriefing->m_bInit && m_pBriefing->m_bDrawJuego && g_pJuego) g_pJuego->Draw(ctx);
    m_pBriefing->Draw(ctx);
  }
  m_pScript->Draw(ctx);
  GEContextoGrafico::Printf(&ctx, 0, 0, 0xFFFF, 0, "Tutorial");
}

// Input reaches the mission only while the player has control; otherwise the base screen gets it.
void PantallaTutorial::EventoInput(const TEventoInput& e) {
  if (m_bControlJugador)
    PantallaJuego::EventoJuego(e);
  else
    PantallaBase::EventoInput(e);
}

void PantallaTutorial::RatonFuera() {
  if (m_bControlJugador && g_pJuego) g_pJuego->RatonFuera();
}

void PantallaTutorial::CapturaCambiada() {
  if (m_bControlJugador && g_pJuego) g_pJuego->CapturaCambiada();
}

// The music plays under the tutorial as under the game.
void PantallaTutorial::Entra() {
  ModoJuego();
  if (!g_pJuego) return;
  ReanudaMusicaJuego();
  if (g_pJuego->GetModoRaton().bRelativo) CursorVisiblePantalla(false);
  ControlMision(false);
  CursorVisiblePantalla(false);
  // Set directly and not through DaControl, since the lines above have already taken control and
  // hidden the cursor. If the script wants the player in control, the next Run gives it.
  m_bControlJugador = false;
}

// The script is ended even without a mission. With one, mouse, key mask, control and cursor are
// put back whoever held control, because the game that follows expects the player to have them.
void PantallaTutorial::Sale() {
  if (m_pScript) m_pScript->Termina();
  if (!g_pJuego) return;
  if (g_pRatonInput && g_pRatonInput->EstaActivo()) g_pRatonInput->Desactiva();
  LimpiaMascaraTeclas();
  ControlMision(true);
  CursorVisiblePantalla(true);
}

int32_t PantallaTutorial::GetCursor() { return g_pJuego ? g_pJuego->GetCursor() : 0; }

int32_t PantallaTutorial::NotificaMensaje(const char* szTexto) {
  if (m_pBriefing) m_pBriefing->NotificaMensaje(szTexto);
  return 0;
}

int32_t PantallaTutorial::NotificaEvento(uint32_t uCodigo) {
  if (ComprobadoOk()) m_pScript->NotificaEvento(uCodigo);
  return 0;
}

// --- interlude --------------------------------------------------------------------------------

PantallaInterludio::PantallaInterludio() = default;

PantallaInterludio::~PantallaInterludio() { PantallaInterludio::Fin(); }

int32_t PantallaInterludio::Crea() {
  m_pInterludio = std::make_unique<CInterludio>();
  // Both the end of the interlude and the Escape key ask for this state, so a caller that wants
  // another one must set it after Crea.
  m_iEstadoVuelta = ESTADO_JUEGO;
  return 0;
}

void PantallaInterludio::Fin() {
  if (m_bInicializada) m_pInterludio.reset();
  PantallaBase::Fin();
}

int32_t PantallaInterludio::CargaInterludio(const char* szNombre, int32_t iX, int32_t iY) {
  if (!m_pInterludio) return 1;
  // Any failure code from the interlude is reduced to 1.
  return m_pInterludio->Arranca(szNombre, TVectorI2{iX, iY}, false) == 0 ? 0 : 1;
}

void PantallaInterludio::Run() {
  if (!m_pInterludio || !m_pInterludio->m_bInit) return;
  // The mission keeps running under the interlude. A true result from the interlude's Run means it
  // has finished, and the return state is requested.
  if (g_pJuego) g_pJuego->Run(true);
  if (m_pInterludio->Run() && g_pGestorAplicacion) g_pGestorAplicacion->PideEstado(m_iEstadoVuelta);
}

void PantallaInterludio::Draw(GEContextoGrafico& ctx) {
  if (g_pJuego) g_pJuego->Draw(ctx);
  if (m_pInterludio) m_pInterludio->Draw(ctx);
}

void PantallaInterludio::EventoInput(const TEventoInput& e) {
  PantallaBase::EventoInput(e);
  // Only the state change is asked for here; the interlude itself is released in Sale.
  if (EsEscape(e, false) && g_pGestorAplicacion) g_pGestorAplicacion->PideEstado(m_iEstadoVuelta);
}

void PantallaInterludio::Sale() {
  // Released but not destroyed, so the same object can start another interlude; Fin destroys it.
  if (m_pInterludio) m_pInterludio->Libera();
}
