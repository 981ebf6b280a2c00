/*
 * Owns the objects that live as long as the program and, once per frame, runs and draws the screen
 * of the current state. Init builds them with the screens last, and Fin releases them, also after
 * an Init that failed halfway. Run carries out the one pending command before the current screen
 * runs, so what a screen requests takes effect in the next frame. Draw paints the screen, the
 * message and the cursor, then lets m_Ritmo pace the frame. When that ends a CPU check, the result
 * goes to the preferences and a return to the main menu is requested.
 */
#include "GestionAplicacion/GestorAplicacion.h"

#include <cstring>

#include "Base/EstadisticasMemoria.h"
#include "Base/Log.h"
#include "Base/MensajeMomentaneo.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/CursorRaton.h"
#include "EngineGrafico/Fuente.h"
#include "EngineGrafico/Lupa.h"
#include "GestionAplicacion/CursoresGraficos.h"
#include "GestionAplicacion/MapeadorInput.h"
#include "GestionAplicacion/GARed.h"
#include "GestionAplicacion/ListaMisionesRed.h"
#include "GestionAplicacion/GestorDispositivosInput.h"
#include "GestionAplicacion/PlayRolling.h"
#include "GestionAplicacion/ServiciosVentana.h"
#include "Interfaz/Inventario.h"
#include "Juego/Mision/Campaign.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/Preferencias.h"
#include "Platform/Clock.h"
#include "Utils/ParametrosGlobales.h"
#include "Utils/Profiler.h"

GestorAplicacion* g_pGestorAplicacion = nullptr;
TServiciosVentana g_ServiciosVentana;

namespace {
constexpr uint32_t kModoCopiaAplicacion = 1;

// Creation order of the screens (Init) and their deletion order (Fin).
constexpr int32_t kOrdenCreacion[] = {1, 2, 4, 5, 3, 6, 7, 15, 8, 16, 9, 10, 11, 13, 14, 12, 17, 18};
// Both lists hold each number from 1 to 18 once. A new state has to go into both, or its screen is
// not created or not deleted in its turn.
constexpr int32_t kOrdenBorrado[] = {1, 2, 4, 5, 3, 6, 7, 8, 15, 17, 18, 16, 9, 10, 12, 11, 13, 14};

// Without an input manager the mode is normal, so MODO_REPRODUCIENDO also tells that the pointer
// is set. Draw relies on this when it uses the pointer untested.
int32_t ModoInputAplicacion() { return g_pGestorDispositivosInput ? g_pGestorDispositivosInput->GetModo() : MODO_NORMAL; }

// The global parameters, or their defaults (every value 0) before they are loaded.
const CParametrosGlobales& Parametros() {
  // Static because a reference to it is returned.
  static const CParametrosGlobales kPorDefecto;
  return g_pParametrosGlobales ? *g_pParametrosGlobales : kPorDefecto;
}
}  // namespace

GestorAplicacion::GestorAplicacion() = default;

GestorAplicacion::~GestorAplicacion() {
  if (m_bInicializado) Fin();
}

// Puts the plain state back to its starting values so that a second Init begins like the first.
// Owned objects are left to Fin.
void GestorAplicacion::Reinicia() {
  m_abCheats = {};
  m_bModoPaso = false;
  m_iPasosRestantes = 0;
  m_iSiguienteRolling = 0;
  // Init passes through here, so a setting such as this one or the two rolling requests is lost if
  // it is made before Init.
  m_bDibujoActivo = true;
  m_bRatonDentro = false;
  m_iCursorX = m_iCursorY = 0;
  m_iEstado = m_iEstadoAnterior = ESTADO_NINGUNO;
  m_bAceptaInput = true;
  m_bCursorVisible = true;
  m_iCursorActual = 0;
  m_bPeticionGrabaRolling = m_bPeticionCargaRolling = false;
  m_bModoDesarrollo = false;
  m_iMisionesFallidas = 0;
  m_iContadorReproduccion = 0;
  m_Ritmo.Init(platform::ticks_now, platform::ticks_per_second(), platform::sleep_ms);
}

// Stops at the first screen that fails; those already made stay in m_Pantallas for Fin to delete.
int32_t GestorAplicacion::CreaPantallas() {
  for (int32_t iEstado : kOrdenCreacion) {
    m_Pantallas[iEstado] = CreaPantalla(iEstado);
    if (!m_Pantallas[iEstado] || InitPantalla(*m_Pantallas[iEstado]) != 0) {
      GLOG("ERR: No se ha podido crear la pantalla del estado %d\n", iEstado);
      return 1;
    }
  }
  return 0;
}

int32_t GestorAplicacion::Init() {
  if (m_bInicializado) Fin();
  Reinicia();
  m_bInterfazConsolas = Parametros().m_bInterfazConsolas;
  // Indexes are one below the switch numbers of GetCheat: index 3 is switch 4, and indexes 0 and 2
  // below are switches 1 and 3.
  m_abCheats[3] = Parametros().m_bACubierto;
  if (g_pPreferencias && g_pPreferencias->m_bEspecial) {
    m_bModoDesarrollo = true;
    m_abCheats[0] = m_abCheats[2] = true;
  }
  CreaFuentes();
  CreaCursor();
  CreaLupas();
  m_pCampaign = std::make_unique<CCampaign>();
  m_pCampaign->Carga();
  g_pCampaign = m_pCampaign.get();
  m_pListaMisionesRed = std::make_unique<CListaMisionesRed>();
  m_pListaMisionesRed->Carga();
  m_pRed = std::make_unique<GARed>();
  m_pRed->Init();
  m_pMapeador = std::make_unique<MapeadorInput>();
  if (m_pMapeador->Carga() != 0 || CreaPantallas() != 0) {
    // Fin returns at once while this flag is false, so it is raised just to let Fin release what
    // was made; Fin lowers it again.
    m_bInicializado = true;
    Fin();
    return 1;
  }
  m_bInicializado = true;
  if (g_ServiciosVentana.fnActualizaCursorRaton) g_ServiciosVentana.fnActualizaCursorRaton();
  m_Ritmo.SetClaseProcesador(g_pPreferencias ? g_pPreferencias->m_iTipoCPU : 0);
  // A nonzero class in the preferences counts as an earlier measurement and leads straight to the
  // main menu. Otherwise the check is only requested here and starts from Run.
  if (m_Ritmo.ClaseProcesador() != 0) m_Ritmo.SetModoCheck(RitmoFrames::CHECK_MEDIDO);
  if (m_Ritmo.ModoCheck() == RitmoFrames::CHECK_NO_MEDIDO)
    PideCheckCPU();
  else
    CambiaEstado(ESTADO_MENUS_PRINCIPAL);
  // Without the named datum the limit stays at its floor (at most 24 frames in a row undrawn).
  const int32_t iMaximo = Parametros().FindDatoPorNombre("NUMEROMAXIMODERUNSINPINTAR");
  m_Ritmo.SetMaximoSinPintar(iMaximo >= 0 ? Parametros().GetDato(iMaximo).iValor : 24);
  return 0;
}

void GestorAplicacion::Fin() {
  if (!m_bInicializado) return;
  // Screens and mission go first, while the fonts, cursors and campaign still exist.
  for (int32_t iEstado : kOrdenBorrado) m_Pantallas[iEstado].reset();
  BorraMision();
  if (m_pRed && m_pRed->EstaInicializado()) m_pRed->Libera();
  m_pRed.reset();
  m_pMapeador.reset();
  if (m_pCursor) m_pCursor->Libera();
  m_pCursor.reset();
  m_pCursores.reset();
  for (auto& l : m_Lupas) l.reset();
  m_pGraficosIntendencia.reset();
  LiberaFuentes();
  m_pComando.reset();
  // Cleared before the campaign is deleted, and only if it still points to this one.
  if (g_pCampaign == m_pCampaign.get()) g_pCampaign = nullptr;
  m_pCampaign.reset();
  if (m_pListaMisionesRed && m_pListaMisionesRed->EstaCargada()) m_pListaMisionesRed->Libera();
  m_pListaMisionesRed.reset();
  // Swapping with a temporary also gives back the vector's memory, which clear() need not do.
  std::vector<TOpcionDesarrollo>().swap(m_OpcionesJuego);
  std::vector<TTrazaVisor>().swap(m_TrazasVisor);
  m_iEstado = ESTADO_NINGUNO;
  m_bInicializado = false;
}

// Null for ESTADO_NINGUNO, for a number out of range and for a screen not created, so callers test
// the result.
Pantalla* GestorAplicacion::GetPantalla(int32_t iEstado) const {
  if (iEstado <= ESTADO_NINGUNO || iEstado >= NUM_ESTADOS) return nullptr;
  return m_Pantallas[iEstado].get();
}

// Sale runs while m_iEstado is still the old state and Entra once it is the new one. Changing to
// the current state leaves and re-enters its screen.
void GestorAplicacion::CambiaEstado(int32_t iEstado) {
  if (g_pGestorDispositivosInput) g_pGestorDispositivosInput->OlvidaPulsaciones();
  if (Pantalla* p = GetPantalla(m_iEstado)) p->Sale();
  m_iEstadoAnterior = m_iEstado;
  m_iEstado = iEstado;
  if (Pantalla* p = GetPantalla(m_iEstado)) p->Entra();
}

bool GestorAplicacion::EnPartidaRed() const { return g_pInfoPartidaRed && g_pInfoPartidaRed->m_bPartidaRed; }

void GestorAplicacion::DecideFrameadoAdaptativo() {
  // No world viewer exists yet, so "scrolling fast" is never true.
  const bool bActivo = m_iEstado == ESTADO_JUEGO && !m_Ritmo.CheckEnCurso() && g_pJuego && g_pPreferencias &&
                       g_pPreferencias->m_bFrameadoAdaptativo;
  m_Ritmo.DecideActivo(bActivo);
}

void GestorAplicacion::Run() {
  DecideFrameadoAdaptativo();
  if (m_pComando) {
    // A finished check keeps its mode until the next command runs, normally the return to the menu
    // that TerminaCheck requested.
    if (m_Ritmo.ModoCheck() == RitmoFrames::CHECK_TERMINADO) m_Ritmo.SetModoCheck(RitmoFrames::CHECK_MEDIDO);
    // Out of the slot first: a request made while it runs waits for the next frame.
    std::unique_ptr<ComandoDiferido> pComando = std::move(m_pComando);
    pComando->Ejecuta(*this);
  }
  // Looked up after the command, which may have changed the state.
  if (Pantalla* p = GetPantalla(m_iEstado)) {
    p->Run();
    const int32_t iCursor = p->GetCursor();
    if (m_pCursor && m_pCursores) {
      // Only on a change of cursor; restarting it every frame would hold its animation at the
      // beginning.
      if (iCursor != m_iCursorActual) m_pCursores->Reinicia(iCursor);
      m_iCursorActual = iCursor;
      PosicionaSprite();
    } else {
      m_iCursorActual = iCursor;
    }
  }
  RollingRapido();
  LanzaRollingAutomatico();
  if (m_bCursorVisible && m_pCursor && m_pCursores && m_pCursores->Avanza(m_iCursorActual)) PosicionaSprite();
  if (g_ServiciosVentana.fnActualizaCursorRaton) g_ServiciosVentana.fnActualizaCursorRaton();
  if (g_pMensajeMomentaneo) g_pMensajeMomentaneo->CuentaAtras();
  g_Profiler.FinDeFrame();
  g_Profiler.DecaePicos();
  MarcaFrameTimers();
}

void GestorAplicacion::LanzaRollingAutomatico() {
  // Only from the main menu and only with a positive timer: an unset timer must not launch a
  // demo on the very first idle frame, and a demo must never replace a running mission.
  if (m_iEstado != ESTADO_MENUS_PRINCIPAL || Parametros().m_iTimerLanzarRollingDemo <= 0) return;
  if (!g_pGestorDispositivosInput || ModoInputAplicacion() != MODO_NORMAL) return;
  if (g_pGestorDispositivosInput->GetFramesInactivo() < Parametros().m_iTimerLanzarRollingDemo) return;
  if (!g_pPreferencias || g_pPreferencias->m_RollingDemos.empty()) return;
  const auto& demos = g_pPreferencias->m_RollingDemos;
  // The list may have become shorter since the last launch.
  if (m_iSiguienteRolling >= static_cast<int32_t>(demos.size())) m_iSiguienteRolling = 0;
  const TRollingDemo& d = demos[m_iSiguienteRolling];
  ReproduceRolling(d.szFichero.c_str(), "OUTPUT\\CAPTURAS\\", d.bNoDrawTerminal, d.bDrawCursor, false, false);
  // Demos take turns: with three of them the index goes 0, 1, 2, 0.
  m_iSiguienteRolling = (m_iSiguienteRolling + 1) % static_cast<int32_t>(demos.size());
}

void GestorAplicacion::Draw(GEContextoGrafico& ctx) {
  const bool bReproduciendo = ModoInputAplicacion() == MODO_REPRODUCIENDO;
  if (Pantalla* p = GetPantalla(m_iEstado)) {
    bool bDibuja = true;
    // In fast playback the screen is painted only in frames where the counter stands at 25.
    if (bReproduciendo && g_pGestorDispositivosInput->GetReproduccionRapida())
      bDibuja = g_pGestorDispositivosInput->GetContadorReproduccion() == 25;
    if (!m_Ritmo.DecideSalto()) {
      const uint64_t antes = platform::ticks_now();
      if (bDibuja && m_bDibujoActivo) {
        p->Draw(ctx);
        if (bReproduciendo && g_pPlayRolling) g_pPlayRolling->DibujaOverlay(ctx);
      }
      m_Ritmo.TiempoDibujo(antes, platform::ticks_now());
    }
  } else {
    // With no current screen the whole surface is cleared to 0.
    ctx.RellenaRect(TRect{0, 0, ctx.GetAncho(), ctx.GetAlto()}, 0, kModoCopiaAplicacion);
  }
  if (!bReproduciendo && g_pPreferencias && Parametros().m_bMensajeMomentaneo && g_pMensajeMomentaneo) {
    const char* szTexto = g_pMensajeMomentaneo->Get();
    if (szTexto && szTexto[0])
      ctx.TextoDebug(10, ctx.GetAlto() - 40, ctx.RGBToPixel(255, 255, 255), 0, szTexto);
  }
  m_Ritmo.CuentaDibujo();
  // Drawn after the screen and the message so that it stays on top, and only in frames that were
  // painted.
  if (!m_Ritmo.CheckEnCurso() && m_bCursorVisible && m_Ritmo.FrameDibujado() && m_pCursor)
    m_pCursor->DibujaEnBackBuffer();
  RitmoFrames::TEntradaRitmo e;
  // Without a mission the pace is 25 ticks per second, that is 40 ms each.
  e.iTicksPorSegundo = g_pJuego ? g_pJuego->GetTicksPorSegundo() : 25;
  e.bGestorInput = g_pGestorDispositivosInput != nullptr;
  e.bReproduciendo = bReproduciendo;
  e.bReproduccionRapida = bReproduciendo && g_pGestorDispositivosInput->GetReproduccionRapida();
  int32_t iContador = g_pGestorDispositivosInput ? g_pGestorDispositivosInput->GetContadorReproduccion() : 0;
  // The pacing gets a pointer to a local copy and may change it; the value goes back to the input
  // manager below.
  e.piContadorReproduccion = &iContador;
  RitmoFrames::TResultadoCheck r;
  if (m_Ritmo.Ritmo(e, &r)) TerminaCheck(r);
  if (g_pGestorDispositivosInput) g_pGestorDispositivosInput->SetContadorReproduccion(iContador);
  m_Ritmo.Estadisticas();
}

// Saves the measured level and class, so that a nonzero class lets the next Init skip the check.
// The menu is requested rather than entered because this runs in the middle of Draw.
void GestorAplicacion::TerminaCheck(const RitmoFrames::TResultadoCheck& r) {
  if (g_pPreferencias) {
    g_pPreferencias->SetNivel(r.iNivel);
    g_pPreferencias->SetTipoCPU(r.iClase);
    g_pPreferencias->Graba();
  }
  PideComando(std::make_unique<ComandoCambiaEstado>(ESTADO_MENUS_PRINCIPAL));
}

void GestorAplicacion::ArrancaCheckCPU() {
  m_Ritmo.ArrancaCheck();
  IniciaMision("DV", "DV", false, false);
  // IniciaMision returns nothing, so a null g_pJuego is the sign that it failed.
  if (!g_pJuego) {
    // Without its mission the check would time the main menu: it ends unmeasured instead.
    GLOG("ERR: No se ha podido arrancar la mision del Check CPU\n");
    m_Ritmo.SetModoCheck(RitmoFrames::CHECK_MEDIDO);
  }
}
