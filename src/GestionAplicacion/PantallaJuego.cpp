// The game screens: the mission run, drawn and fed input under them, the relative mouse reader
// kept coupled to the mission's mouse mode, and the world's sounds paused while another screen
// covers the mission.
#include "AppWindow/EventoInput.h"
#include "AppWindow/RatonInput.h"
#include "GestionAplicacion/GARed.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/GestorDispositivosInput.h"
#include "GestionAplicacion/MapeadorInput.h"
#include "GestionAplicacion/Pantallas.h"
#include "GestionAplicacion/Pantallas_local.h"
#include "GestionAplicacion/PlayRolling.h"
#include "Juego/Mision/GestorMusicaJuego.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/Preferencias.h"

using namespace pantallas;

namespace {
MapeadorInput* Mapeador() { return g_pGestorAplicacion ? g_pGestorAplicacion->GetMapeador() : nullptr; }

// Sends a made-up mouse move through the manager's normal input path, so a position set by the
// reader is handled like a real move.
void EventoPuntero(int32_t x, int32_t y) {
  TEventoInput e;
  e.iTipo = EVI_MOUSEMOVE;
  e.a = x;
  e.b = y;
  if (g_pGestorAplicacion) g_pGestorAplicacion->EventoInput(e);
}
}  // namespace

// The device manager's sets hold the live keys, or a playing demo's recorded ones: a demo
// recorded live thus replays the held keys its player had.
void CopiaTeclasRetenidas() {
  MapeadorInput* m = Mapeador();
  if (!m || !g_pGestorDispositivosInput) return;
  // Both sets are replaced, not merged, so a key released since the last step disappears from the
  // mapper too.
  m->GetTeclas().SetBits(g_pGestorDispositivosInput->GetTeclas().GetBits());
  m->GetBotones().uBits = g_pGestorDispositivosInput->GetBotones().uBits;
}

void LimpiaMascaraTeclas() {
  if (MapeadorInput* m = Mapeador()) m->GetTeclas().Limpia();
}

void PantallaJuego::Run() {
  if (!g_pJuego) return;
  // The held keys are copied before the mission's step, so it works with the current ones. The
  // mouse is matched afterwards, because the step may have changed the mouse mode.
  CopiaTeclasRetenidas();
  g_pJuego->Run(true);
  SincronizaRatonJuego();
}

void PantallaJuego::SincronizaRatonJuego() {
  RatonInput* r = g_pRatonInput;
  if (!g_pJuego || !r) return;
  const CJuego::TModoRaton& m = g_pJuego->GetModoRaton();
  if (m.bRelativo) {
    // Confinement is set up only on activation, so a reader running with the other kind is stopped
    // here and started again just below.
    if (r->EstaActivo() && r->HayClip() != m.bConfinado) r->Desactiva();
    if (!r->EstaActivo()) {
      r->Activa(g_pGestorAplicacion ? g_pGestorAplicacion->GetCursorX() : 0,
                g_pGestorAplicacion ? g_pGestorAplicacion->GetCursorY() : 0);
      if (m.bConfinado) {
        r->SetClip(TRectangulo{m.x, m.y, m.ancho, m.alto});
        int32_t x, y;
        r->GetPosVirtual(x, y);
        EventoPuntero(x, y);
      } else {
        r->SetPosCongelada(m.iRefX, m.iRefY);
      }
    }
    // Movement is handed over only in the free mode; a confined pointer reports positions instead.
    if (!m.bConfinado) {
      int32_t dx, dy, dz;
      r->GetMovimiento(dx, dy, dz);
      g_pJuego->SetMovimientoRaton(dx, dy);
    }
    return;
  }
  if (r->EstaActivo()) {
    // On leaving relative mode the stored position is read and sent as a move before the reader
    // stops.
    if (m.bConfinado) {
      int32_t x, y;
      r->GetPosGuardada(x, y);
      EventoPuntero(x, y);
    }
    r->Desactiva();
  }
}

void pantallas::ReanudaMusicaJuego() {
  GestorMusicaJuego* pMusica = g_pJuego ? g_pJuego->GetGestorMusicaJuego() : nullptr;
  if (!pMusica) return;
  // Missing preferences count as music on. The switch is applied before the music is rearmed.
  pMusica->AplicaInterruptor(!g_pPreferencias || g_pPreferencias->m_bMusicaJuego);
  pMusica->Rearma();
}

void PantallaJuego::Draw(GEContextoGrafico& ctx) {
  if (g_pJuego) g_pJuego->Draw(ctx);
}

void PantallaJuego::EventoInput(const TEventoInput& e) { EventoJuego(e); }

void PantallaJuego::EventoJuego(const TEventoInput& e) {
  if (!g_pJuego) return;
  TEventoInput logico;
  MapeadorInput* m = Mapeador();
  // The raw event goes to the mission first. EventoJVKey then gets exactly one event: the
  // translated one if there is a translation and the mission did not consume the raw one,
  // otherwise the raw one.
  const bool bLogico = m && m->Traduce(e, logico);
  const bool bConsumido = g_pJuego->EventoInput(e);
  g_pJuego->EventoJVKey(bLogico && !bConsumido ? logico : e);
}

void PantallaJuego::RatonFuera() {
  if (g_pJuego) g_pJuego->RatonFuera();
}

void PantallaJuego::CapturaCambiada() {
  if (g_pJuego) g_pJuego->CapturaCambiada();
}

void PantallaJuego::Entra() {
  ModoJuego();
  if (!g_pJuego) return;
  if (m_bReiniciaVista) {
    g_pJuego->ReiniciaVisores();
    m_bReiniciaVista = false;
  }
  // Sounds are resumed only if Sale paused them, so the first entry to a mission does not resume
  // anything.
  if (m_bSalida) {
    g_pJuego->ReanudaSonidos();
    m_bSalida = false;
  }
  ReanudaMusicaJuego();
  if (g_pJuego->GetModoRaton().bRelativo && g_pGestorAplicacion) g_pGestorAplicacion->SetCursorVisible(false);
}

// The reader is stopped even without a mission: a mission deleted under the screen must not
// leave the system pointer captured.
void PantallaJuego::Sale() {
  if (g_pRatonInput && g_pRatonInput->EstaActivo()) g_pRatonInput->Desactiva();
  if (!g_pJuego) return;
  // Held keys are forgotten, since their release may happen while another screen has the input.
  LimpiaMascaraTeclas();
  g_pJuego->PausaSonidos();
  // Silent while another screen covers the mission.
  if (GestorMusicaJuego* pMusica = g_pJuego->GetGestorMusicaJuego()) pMusica->Para();
  m_bSalida = true;
  // Undoes the hiding done in Entra, so the next screen has a visible cursor.
  if (g_pJuego->GetModoRaton().bRelativo && g_pGestorAplicacion) g_pGestorAplicacion->SetCursorVisible(true);
}

int32_t PantallaJuego::GetCursor() { return g_pJuego ? g_pJuego->GetCursor() : 0; }

void PantallaJuegoRed::Run() {
  if (!g_pJuego) return;
  CopiaTeclasRetenidas();
  if (m_pRed) m_pRed->Run();
  // The network object's Run takes the place of the direct mission step. The mission is tested
  // again because it may be gone after that call.
  if (g_pJuego) SincronizaRatonJuego();
}

void PantallaJuegoRed::Draw(GEContextoGrafico& ctx) {
  if (!g_pJuego) return;
  g_pJuego->Draw(ctx);
  if (m_pRed) m_pRed->DibujaEstado(ctx);
}

void PantallaJuegoRed::PreparaMisionNueva() {
  PantallaJuego::PreparaMisionNueva();
  // The network object is borrowed from the manager and fetched anew for each mission. It may be
  // null, which Run and Draw allow for.
  m_pRed = g_pGestorAplicacion ? g_pGestorAplicacion->GetRed() : nullptr;
  if (m_pRed) m_pRed->PreparaMision();
}
