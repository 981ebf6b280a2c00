#include "GestionAplicacion/Pantallas.h"

#include <functional>

#include "Base/GestorStr.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Rect.h"
#include "GestionAplicacion/EventoInput.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "Interfaz/Inventario.h"
#include "Juego/Juego.h"
#include "Juego/Preferencias.h"
#include "GestionAplicacion/Pantallas_local.h"

using namespace pantallas;

namespace {
template <class T>
std::unique_ptr<Pantalla> Nueva() {
  return std::make_unique<T>();
}

using FabricaPantalla = std::unique_ptr<Pantalla> (*)();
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
  if (iEstado <= ESTADO_NINGUNO || iEstado >= NUM_ESTADOS) return nullptr;
  return kFabricas[iEstado]();
}

int32_t InitPantalla(Pantalla& pantalla) {
  auto* p = dynamic_cast<PantallaBase*>(&pantalla);
  return p ? p->Init() : 1;
}

void PantallaBase::EventoInput(const TEventoInput& e) {
  if (m_bAltEnter && EsAltEnter(e) && g_pGestorAplicacion) g_pGestorAplicacion->CambiaPantallaCompleta();
}

// --- test screen ------------------------------------------------------------------------------

void PantallaPrueba::Draw(GEContextoGrafico& ctx) { Rellena(ctx, 128); }

// --- briefing ---------------------------------------------------------------------------------

int32_t PantallaBriefing::CargaBriefing(const char* szFichero, int32_t iEstadoVuelta) {
  m_szFichero = szFichero ? szFichero : "";
  m_iEstadoVuelta = iEstadoVuelta;
  return 0;
}

// The briefing player is not built: a briefing that did not load ends at the first run that is
// not paused (state 10) or at once (state 11, whose run counter still counts).
void PantallaBriefing::Run() {
  if (!m_bRed && m_iValor != 0) return;
  if (m_bRed) ++m_iValor;
  TerminaBriefing();
}

void PantallaBriefing::TerminaBriefing() {
  if (g_pGestorAplicacion) g_pGestorAplicacion->PideEstado(m_iEstadoVuelta);
}

void PantallaBriefing::Draw(GEContextoGrafico& ctx) {
  if (!m_bRed) Rellena(ctx, 0);
}

void PantallaBriefing::EventoInput(const TEventoInput& e) {
  PantallaBase::EventoInput(e);
  if (m_bRed || e.iTipo != EVI_KEYDOWN) return;
  if (e.a == 19) m_iValor = m_iValor ? 0 : 1;
  // Escape only once the mission has run more than three ticks.
  if (e.a == 27 && g_pJuego && g_pJuego->GetTicks() > 3) TerminaBriefing();
}

void PantallaBriefing::Entra() {
  Pantalla::SetModoVideo(640, 480);
  m_iValor = 0;
  if (!m_bRed && g_pGestorAplicacion) g_pGestorAplicacion->SetCursorVisible(false);
  if (!g_pJuego) return;
  LimpiaMascaraTeclas();
  if (!m_bRed) {
    g_pJuego->SetControlVisores(false);
    g_pJuego->SetControlInterfaz(false);
  }
  g_pJuego->SetBriefingMostrado(true);
  g_pJuego->SetInterfazActiva(false);
}

void PantallaBriefing::Sale() {
  if (g_pJuego) {
    LimpiaMascaraTeclas();
    if (!m_bRed) {
      g_pJuego->SetControlVisores(true);
      g_pJuego->SetControlInterfaz(true);
    }
    g_pJuego->SetBriefingMostrado(false);
    g_pJuego->SetInterfazActiva(true);
  }
  if (!m_bRed && g_pGestorAplicacion) g_pGestorAplicacion->SetCursorVisible(true);
}
