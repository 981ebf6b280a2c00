/*
 * Runs a mission frame by frame, draws it, and routes input, orders and developer options to the
 * objects the mission root holds. A frame ticks the world first, if permitted, and then runs the
 * windows, interface, viewers and music, so these see the world after its tick. Input arrives as
 * events whose type bits choose between mouse, keyboard and notification handling; logical
 * commands take a separate entry. Managers and service callbacks are tested for null before use,
 * so most calls on a partly built mission do nothing or return a neutral value.
 */
#include "Juego/Mision/Juego.h"

#include "AppWindow/EventoInput.h"
#include "Base/GestorStr.h"
#include "Base/Log.h"
#include "EngineGrafico/Display.h"
#include "EngineGrafico/PintorOndas.h"
#include "Juego/GestorOrdenesUsuario.h"
#include "Juego/GestorVentanas/ResourceLibrary.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/GestorGeneralSecuencias3D.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"
#include "Juego/GestorVentanas/Ventanas/Ventana.h"
#include "Juego/Mision/DesarrolloMision.h"
#include "Juego/Mision/GestorMusicaJuego.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Mision/ServiciosEditor.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/TrazasHuesos.h"

CJuego* g_pJuego = nullptr;
CJuego::FuncArranquePrueba CJuego::s_pfnArranquePrueba = nullptr;
// Tables of callbacks that connect the mission to the rest of the program. A null callback
// switches its feature off, except the step gate: without it the world may tick.
TServiciosMision g_ServiciosMision;
TServiciosEditor g_ServiciosEditor;
TServiciosDesarrolloMision g_ServiciosDesarrolloMision;

namespace {
// Every event the mission receives goes to its windows with this origin.
constexpr int32_t kOrigenMision = 0;
// Frames during which a press after a double-click of that button is swallowed.
constexpr int32_t kFramesGuardaDobleClic = 5;
// The notification that opens the in-game menu: event 1025 with parameter 8.
constexpr int32_t kNotificacionMenu = 1025, kParametroMenu = 8;
}  // namespace

CJuego::CJuego() {
  ReiniciaMiembros();
  CreaBase();
}

CJuego::~CJuego() {
  // The teardown runs while the members still exist; their own destructors follow after this body.
  Termina();
  LiberaTrazasHuesos();
}

void CJuego::SetSupraInterfaz(std::unique_ptr<ISupraInterfaz> p) { m_pSupraInterfaz = std::move(p); }

bool CJuego::Switch(int32_t iNumero) const {
  return g_ServiciosMision.fnGetSwitch && g_ServiciosMision.fnGetSwitch(iNumero);
}

void CJuego::PideFinal(int32_t iTipo, const char* szTexto, int32_t iValor) {
  static constexpr const char* kTipos[] = {"mensaje", "perdida", "ganada"};
  // Types 1 to 3 index the table from zero, so 2 logs "perdida". Another type logs "?" but still
  // reaches the service unchanged.
  GLOG("INF: Fin de mision: %s: %s\n", iTipo >= 1 && iTipo <= 3 ? kTipos[iTipo - 1] : "?", szTexto ? szTexto : "");
  if (g_ServiciosMision.fnPantallaFinal) g_ServiciosMision.fnPantallaFinal(iTipo, szTexto, iValor);
}

bool CJuego::GetVistaPorDefecto(TInfoVisor& vista) const {
  // On false the caller's record is left untouched.
  if (m_aInfoVisores[1].iEscenario < 0) return false;
  vista = m_aInfoVisores[1];
  return true;
}

VentanaVisorMundo* CJuego::GetVisorMundo(int32_t i) {
  return m_pGVentanasVisor ? m_pGVentanasVisor->GetVisor(i) : nullptr;
}

Ventana* CJuego::GetRaizVentanas() const { return m_pGestorVentanas ? m_pGestorVentanas->GetRaiz() : nullptr; }

void CJuego::CreaPintorOndas() {
  m_pPintorOndas = std::make_unique<SoundWavePainter>();
  // A painter without its library stays unloaded and paints nothing.
  if (m_pPintorOndas->Load() == 0) m_pPintorOndas->BuildMaps();
}

void CJuego::PreparaPantallaJuego() {
  if (m_pGVentanasVisor && m_pGVentanasVisor->EstaIniciado()) {
    m_pGVentanasVisor->AplicaFormato(0);
    m_pGVentanasVisor->SetVistaTodos(&m_aInfoVisores[0]);
  }
  if (m_pGestorMusicaJuego) m_pGestorMusicaJuego->Rearma();
}

void CJuego::SetMusicaVolumen(float fVolumen) {
  // The volume is not stored here: without a music manager the call has no effect.
  if (m_pGestorMusicaJuego) m_pGestorMusicaJuego->SetVolumen(fVolumen);
}

void CJuego::SetVolumenEfectos(float fVolumen) {
  if (m_pMundo) m_pMundo->m_GestorSonidosFisicos.SetVolumen(fVolumen);
}

void CJuego::TickMundo() {
  if (m_pMundo) m_pMundo->Run();
  // Counts the call even when there is no world to run.
  ++m_uTicks;
}

// One frame: the step gate first, then the caller's flag; the world ticks when both allow it.
void CJuego::Run(bool bPermiteTickMundo) {
  // The double-click guards count down once per frame, whether or not the world ticks. A guard set
  // to 5 still swallows a press after four frames (1 left) and lets it through after the fifth.
  if (m_iGuardaIzq > 0) --m_iGuardaIzq;
  if (m_iGuardaDer > 0) --m_iGuardaDer;
  // The gate is called before the flag is examined, so it is consulted every frame even when the
  // caller forbids the tick.
  const bool bPaso = !g_ServiciosMision.fnPuedeAvanzarMundo || g_ServiciosMision.fnPuedeAvanzarMundo();
  if (bPaso && bPermiteTickMundo) TickMundo();
  if (m_pGestorVentanas) m_pGestorVentanas->Run();
  if (m_pSupraInterfaz) m_pSupraInterfaz->Run();
  if (m_pAtajoEscenarios) m_pAtajoEscenarios->Run();
  if (m_pGVentanasVisor) m_pGVentanasVisor->Run();
  if (g_ServiciosEditor.fnRun) g_ServiciosEditor.fnRun();
  // The music follows the active viewer's scenario; -1 stands for no scenario while the viewers
  // are not initialised.
  if (m_pGestorMusicaJuego)
    m_pGestorMusicaJuego->Run(m_pGVentanasVisor && m_pGVentanasVisor->EstaIniciado()
                                  ? m_pGVentanasVisor->GetEscenarioActivo()
                                  : -1);
}

void CJuego::Draw(GEContextoGrafico& ctx) {
  // The world's two passes must bracket the window drawing, and global traces come last so that
  // they lie over the windows.
  if (m_pGVentanasVisor) m_pGVentanasVisor->PreDibuja();
  if (m_pMundo) m_pMundo->PreDibujo();
  if (m_pGestorVentanas) m_pGestorVentanas->Draw(ctx);
  if (m_pMundo) m_pMundo->PostDibujo();
  if (g_ServiciosDesarrolloMision.fnDibujaTrazasGlobales) g_ServiciosDesarrolloMision.fnDibujaTrazasGlobales(*this, ctx);
}

bool CJuego::EventoInput(const TEventoInput& e) {
  if (!m_pGestorVentanas) return false;
  GestorVentanas& g = *m_pGestorVentanas;
  if (e.iTipo & EVI_BIT_RATON) {
    // The double-click itself still goes to the windows; only a later press of the same button is
    // held back. Any pointer movement clears both guards, so a press at a new place is accepted at
    // once.
    if (e.iTipo == EVI_LBUTTONDBLCLK) m_iGuardaIzq = kFramesGuardaDobleClic;
    if (e.iTipo == EVI_RBUTTONDBLCLK) m_iGuardaDer = kFramesGuardaDobleClic;
    if (e.iTipo == EVI_MOUSEMOVE) m_iGuardaIzq = m_iGuardaDer = 0;
    if ((e.iTipo == EVI_LBUTTONDOWN && m_iGuardaIzq > 0) || (e.iTipo == EVI_RBUTTONDOWN && m_iGuardaDer > 0))
      return false;
    g.EventoRaton(kOrigenMision, e);
    return false;
  }
  if (e.iTipo & 0x100) {
    // The editor sees the key first, but its answer does not stop the windows from getting it. The
    // closing call follows whether or not a window used the key, and the developer keys are tried
    // only when none did.
    if (g_ServiciosEditor.fnEventoTeclado) g_ServiciosEditor.fnEventoTeclado(e);
    const bool bUsado = g.EventoTeclado(kOrigenMision, e);
    g.FinEventoTeclado();
    return bUsado || DespachaTeclasDesarrollo(e);
  }
  if (e.iTipo & 0x400) {
    // The windows hear every notification, including the one that opens the menu; that one is then
    // kept from the interface's own handler.
    g.Notifica(kOrigenMision, e);
    if (e.iTipo == kNotificacionMenu && e.a == kParametroMenu) {
      if (m_pSupraInterfaz) m_pSupraInterfaz->IrAMenu();
      return false;
    }
    if (m_pSupraInterfaz && g_ServiciosMision.fnInterfazConsolas && g_ServiciosMision.fnInterfazConsolas())
      m_pSupraInterfaz->EventoInput(e);
    return false;
  }
  g.Notifica(kOrigenMision, e);
  return false;
}

bool CJuego::DespachaTeclasDesarrollo(const TEventoInput& e) {
  const auto fn = g_ServiciosDesarrolloMision.fnDespachaTeclas;
  return fn && fn(*this, e);
}

int32_t CJuego::DaOrden(IBicho* pBicho, const TOrdenUsuario* pOrden) {
  if (!m_pGestorOrdenesUsuario) {
    GLOG("ERR: CJuego::DaOrden sin gestor de ordenes (no hay mision)\n");
    return 1;
  }
  return m_pGestorOrdenesUsuario->DaOrden(pBicho, pOrden);
}

int32_t CJuego::GetCursor() const { return m_pGestorVentanas ? m_pGestorVentanas->GetCursor() : 0; }

void CJuego::RatonFuera() {
  if (m_pGestorVentanas) m_pGestorVentanas->RatonFuera();
}

void CJuego::CapturaCambiada() {
  if (m_pGestorVentanas) m_pGestorVentanas->AnulaCaptura();
}

// Logical commands: the interface first, then the player's command table.
void CJuego::EventoJVKey(const TEventoInput& e) {
  // Events without the logical-command bit are ignored. The others reach both the interface and
  // the command table, since neither result is used to stop the event.
  if (!(e.iTipo & 0x800)) return;
  if (m_pSupraInterfaz) m_pSupraInterfaz->EventoComando(e);
  EjecutaOrdenesTeclado(e);
}

bool CJuego::EjecutaOrdenesTeclado(const TEventoInput& e) {
  const auto fn = g_ServiciosMision.fnEjecutaOrdenesTeclado;
  return fn && fn(*this, e);
}

void CJuego::CambioModoVideo(const TModoVideo& modo) {
  m_uAnchoModo = modo.uAncho;
  m_uAltoModo = modo.uAlto;
  if (Ventana* pRaiz = GetRaizVentanas())
    pRaiz->SetRect(TRect{0, 0, int32_t(modo.uAncho & INT32_MAX), int32_t(modo.uAlto & INT32_MAX)});
  if (m_pGVentanasVisor && m_pGVentanasVisor->EstaIniciado()) m_pGVentanasVisor->Recoloca();
}

void CJuego::AnadeOpcion(int32_t iOpcion, int32_t iValor) {
  // The profiler flag changes only if the list accepted the entry, so a refused addition leaves it
  // as it was.
  if (m_Opciones.Anade(iOpcion, iValor) && iOpcion == OPCION_PROFILER) m_bProfiling = 1;
}

void CJuego::QuitaOpcion(int32_t iOpcion) {
  if (m_Opciones.Quita(iOpcion) && iOpcion == OPCION_PROFILER) m_bProfiling = 0;
}

void CJuego::ConmutaOpcion(int32_t iOpcion) {
  if (TieneOpcion(iOpcion)) QuitaOpcion(iOpcion);
  else AnadeOpcion(iOpcion, 0);
}

void CJuego::ConmutaBitOpciones(int32_t iBit) {
  const auto fn = g_ServiciosDesarrolloMision.fnConmutaBitTrazaGlobal;
  // A trace listed twice gets two calls with the same bit.
  if (fn) m_Opciones.Recorre([fn, iBit](const TOpcionDesarrollo& o) { fn(o.iOpcion, iBit); });
}

void CJuego::SetAtajoEscenarios(std::unique_ptr<IAtajoEscenarios> p) {
  // The old shortcut is told to release itself before the assignment destroys it. Passing null
  // just removes it.
  if (m_pAtajoEscenarios) m_pAtajoEscenarios->Libera();
  m_pAtajoEscenarios = std::move(p);
}
