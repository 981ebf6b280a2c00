/*
 * Runs a network mission in step on all machines: a tick advances only once the orders of every
 * player for it have arrived. Run takes in the messages, files them in a ring with one line for
 * each coming tick, and lets Avanza play the first line and send this machine's orders for
 * m_iTicksColchon ticks later. Orders and requests go to the server, which checks them against the
 * sender's stream and relays them to all. Loads, restarts and exits halt the ticks until the
 * acknowledgements are in. PreparaMision must come before Run, as it takes the session and sizes
 * the ring.
 */
#include "GestionAplicacion/GARed.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "Base/BufferBytes.h"
#include "Base/DebugTraceList.h"
#include "Base/GestorStr.h"
#include "Base/Log.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/GestorJVKeys.h"
#include "Juego/Mision/GestorPartidas.h"
#include "Juego/Mision/Perfiles.h"
#include "Platform/Clock.h"
#include "Red/GestorRed.h"
#include "Red/MsgRed.h"
#include "Red/SesionRed.h"
#include "Red/VigilanciaRed.h"
#include "Utils/ParametrosGlobales.h"

CInfoPartidaRed* g_pInfoPartidaRed = nullptr;
// Supplies the mission when a GARed has none of its own; see Mision.
TServiciosGARed g_ServiciosGARed;

namespace {

// NombreEstado indexes these by state number, so their order has to follow that of the states.
constexpr const char* kNombresEstado[] = {"TICKS_INICIALES_SIN_INPUT", "NORMAL",
                                          "ESPERANDO_REANUDAR_DESPUES_DE_PARTIDA_CARGADA ",
                                          "ESPERANDO_SESION_LOST_DESPUES_DE_ABANDONAR_JUEGO",
                                          "ESPERANDO_REANUDAR_DESPUES_DE_RESTART_MISION"};
constexpr const char* kNombresEstadoServer[] = {"NO_SOY_SERVER", "NORMAL", "ESPERANDO_MENSAJES_PARTIDAS_CARGADAS",
                                                "ESPERANDO_MENSAJES_JUEGO_ABANDONADO",
                                                "ESPERANDO_MENSAJES_MISION_RESTARTEADA"};
// The notices: copy and 50% blend.
constexpr uint32_t kModoCopiaAviso = 1, kModoMezclaAviso = 3;

// A line's messages came in frames ago, and the other machines' work has pushed their objects and
// bytes out of the cache since. The loads of a message follow one another (the slot, the object,
// its bytes); asked for ahead, the misses of different messages overlap instead.
// Both ends of n bytes (n > 0): the two lines a message's bytes may span at the heap's 16-byte
// alignment (its object, a line-aligned block, is one). As integers: a null slot does no arithmetic.
void PideExtremos(const void* p, size_t n) {
  const auto u = reinterpret_cast<uintptr_t>(p);
  __builtin_prefetch(reinterpret_cast<const void*>(u));
  __builtin_prefetch(reinterpret_cast<const void*>(u + n - 1));
}

// A null pointer may come in: a prefetch is a hint and does not fault on a bad address.
void PideObjeto(const CMsgRed* p) { PideExtremos(p, sizeof(CMsgRed)); }

// Unlike PideObjeto this reads the object, so null is tested first. An empty message is skipped
// because n - 1 would wrap.
void PideBytes(const CMsgRed* p) {
  if (p && p->GetTam() != 0) PideExtremos(p->GetDatos(), p->GetTam());
}

std::string NombrePerfil() {
  const CPerfil* p = g_pGestorPartidas ? g_pGestorPartidas->GetPerfil() : nullptr;
  return p ? p->m_sNombre : std::string();
}

}  // namespace

// --- life cycle ---------------------------------------------------------------------------------

GARed::GARed() = default;

GARed::~GARed() { Libera(); }

// May be called again: a live object is released first. Options given through SetOpciones, and a
// mission or manager set on this object, are left as they are.
int32_t GARed::Init() {
  if (m_bInicializado) Libera();
  m_iEstado = TICKS_INICIALES_SIN_INPUT;
  m_iEstadoServer = NO_SOY_SERVER;
  m_iPrimLinea = 0;
  m_iTicksColchon = 1;
  m_uVueltaProgramaPrimLinea = 0;
  m_iCantJug = 0;
  m_iTicksSesionLost = 0;
  m_iCantPartidaCargada = m_iCantJuegoAbandonado = m_iCantMisionRestarteada = 0;
  m_uVistosPartidaCargada = m_uVistosJuegoAbandonado = m_uVistosMisionRestarteada = 0;
  m_uVPInicialSinInput = 0;
  m_bAvisoSesionLost = m_bAvisoDesincronizado = false;
  m_uUltimoTick = m_uDuracionTickNs = 0;
  m_uCRCLow = m_uCRCHigh = 0;
  m_bSacarToda = false;
  m_bRemota = false;
  m_pSesionRed = nullptr;
  m_bPideGrabaRapida = m_bPideCargaRapida = m_bPideReinicio = m_bPideSwitchCheat = 0;
  m_bPideSalirBriefing = m_bPideAbandono = 0;
  m_iTipoCheatPedido = 0;
  m_bInicializado = true;
  return 0;
}

// Forgets the session without closing it; closing the network is for FinRed, CierraRed or
// TerminaRed.
void GARed::Libera() {
  if (!m_bInicializado) return;
  m_Lineas.clear();
  CierraInfoDebug();
  m_pSesionRed = nullptr;
  m_bInicializado = false;
}

void GARed::SetOpciones(const TOpcionesInfoRed& o) {
  m_Opciones = o;
  // From now on PreparaMision keeps these options instead of reading the preferences.
  m_bOpcionesFijas = true;
}

// A mission or manager set on the object wins over the global one. Either may be missing, so
// callers test for null.
IMisionRed* GARed::Mision() const { return m_pMision ? m_pMision : g_ServiciosGARed.pMision; }
GestorRed* GARed::Gestor() const { return m_pGestor ? m_pGestor : g_pGestorRed; }
GestorRed* GARed::GetGestorRed() const { return Gestor(); }

// Empties the slots but keeps their number, which is one for each player, so the line can be used
// again at once.
void GARed::TLineaEspera::Vacia() {
  for (auto& p : slots) p.reset();
  otros.clear();
  iLlenas = 0;
  pares.clear();
}

// Sets one stream for each machine, all expecting orders for tick uPrimera next, with no request
// or check pair seen yet.
void GARed::ReiniciaFlujos(uint32_t uPrimera) {
  m_Flujos.assign(size_t(m_iCantJug > 0 ? m_iCantJug : 0), TFlujo{uPrimera, false, false});
}

// The network manager's clock, which tests move.
uint64_t GARed::AhoraMs() const {
  if (GestorRed* g = Gestor()) return g->GetVigilancia().Ahora();
  const uint64_t f = platform::ticks_per_second();
  return f ? uint64_t(double(platform::ticks_now()) * 1000.0 / double(f)) : 0;
}

// Hands the refusal, with its reason, to the manager's watch over that peer; without a manager it
// is just logged.
void GARed::Rechaza(uint32_t uPeer, int32_t iMotivo, const std::string& sTexto) {
  if (GestorRed* g = Gestor())
    g->GetVigilancia().Rechaza(uPeer, static_cast<VigilanciaRed::TMotivo>(iMotivo), sTexto);
  else
    GLOG("ERR: -red- %s\n", sTexto.c_str());
}

// Sizes the ring at twice the cushion, as far as another machine can be ahead. With a cushion of
// 3, a machine waiting for tick 10 has sent its orders up to 12. Another can therefore play tick
// 12 and stamp orders for 15, so ticks 10 to 15 need six lines.
void GARed::CreaLineas() {
  m_Lineas.clear();
  const CParametrosGlobales* p = g_pParametrosGlobales;
  int32_t n = p ? (m_bRemota ? p->m_iTicksColchonRedRemota : p->m_iTicksColchonRedLocal) : 1;
  if (n < 1) {
    ASSERTGLOG(false, "LOS TICKS COLCHON DE LA RED DEBEN SER AL MENOS 1\n");
    n = 1;
  }
  // A ring of a few hundred lines is past any network's need and keeps the ring's memory bounded.
  if (n > MAX_TICKS_COLCHON) {
    GLOG("ERR: -red- %d ticks colchon son demasiados: se usan %d\n", n, MAX_TICKS_COLCHON);
    n = MAX_TICKS_COLCHON;
  }
  m_iTicksColchon = n;
  std::vector<TLineaEspera> lineas(size_t(2 * n));
  m_Lineas.swap(lineas);
  // A slot's position is the player's MachineIndex in the session, the index that ProcesaReenviado
  // files orders under.
  for (TLineaEspera& l : m_Lineas) l.slots.resize(size_t(m_iCantJug));
}

// Starts a mission's network state from nothing. Without a session the machine count is 0 and Run
// does nothing.
void GARed::PreparaMision() {
  if (!m_bOpcionesFijas) m_Opciones = TOpcionesInfoRed::DePreferencias();
  if (m_Opciones.bVolcado) {
    CierraInfoDebug();
    AbreInfoDebug();
  }
  GestorRed* g = Gestor();
  m_pSesionRed = g ? g->GetSesion() : nullptr;
  // The role is settled here for the whole mission; a machine that is not the server stays in
  // NO_SOY_SERVER.
  m_iEstadoServer = m_pSesionRed && m_pSesionRed->SoyElServidor() ? SE_NORMAL : NO_SOY_SERVER;
  m_iEstado = TICKS_INICIALES_SIN_INPUT;
  m_iPrimLinea = 0;
  m_iCantPartidaCargada = m_iCantJuegoAbandonado = m_iCantMisionRestarteada = 0;
  m_uVistosPartidaCargada = m_uVistosJuegoAbandonado = m_uVistosMisionRestarteada = 0;
  m_iTicksSesionLost = 0;
  m_uVPInicialSinInput = 0;
  m_bSacarToda = true;
  m_iCantJug = m_pSesionRed ? m_pSesionRed->GetCantMaquinas() : 0;
  CreaLineas();
  // The first orders, sent at tick 0, are for tick m_iTicksColchon. The ticks before it have no
  // orders and run without input, so the first line stands for that tick.
  m_uVueltaProgramaPrimLinea = uint32_t(m_iTicksColchon);
  // The server's streams must start at the same tick as the first line, or it would refuse the
  // first orders.
  ReiniciaFlujos(m_uVueltaProgramaPrimLinea);
  m_bHuboAvisoDesinc = false;
  m_nDesincSinAviso = 0;
  if (g && m_iEstadoServer == SE_NORMAL) g->GetVigilancia().SetEnPartida(true, m_iTicksColchon);
  m_bPideGrabaRapida = m_bPideCargaRapida = m_bPideReinicio = m_bPideSwitchCheat = 0;
  m_bPideSalirBriefing = m_bPideAbandono = 0;
  m_bAvisoSesionLost = m_bAvisoDesincronizado = false;
  // The first call of MideTick measures from this moment.
  m_uUltimoTick = platform::ticks_now();
}

// Just notes the wish. The switch changes when the relayed message is played, in the same tick on
// all machines.
void GARed::PideSwitchCheat(int32_t iTipo) {
  m_bPideSwitchCheat = 1;
  m_iTipoCheatPedido = iTipo;
}

std::string GARed::FicheroGrabacionRapida() const {
  const bool bServidor = m_pSesionRed && m_pSesionRed->SoyElServidor();
  // With both machines running on one computer, the server saves to its own file, so that the two
  // do not write over each other.
  return m_Opciones.bProbandoRedEnUnSoloOrdenata && bServidor ? "OUTPUT\\QUICKSAVERED_S.SAV" : "OUTPUT\\QUICKSAVERED.SAV";
}

// --- per frame ----------------------------------------------------------------------------------

void GARed::Run() {
  // The steps that follow can close the network and leave m_pSesionRed null, so each tests it
  // again.
  if (!m_pSesionRed) return;
  PideLineaActual();
  ProcesaMensajes();
  RevisaServidor();
  Avanza();
}

// The other machines ran since this one's last frame, and its line is cold by now: asked for
// before the messages, it comes while they are handled.
void GARed::PideLineaActual() const {
  if (m_Lineas.empty()) return;
  const TLineaEspera& l = m_Lineas[size_t(m_iPrimLinea)];
  __builtin_prefetch(&l.slots);
  __builtin_prefetch(&l.iLlenas);
}

// Ends the network and the game. It can run deep inside a frame, and callers must test
// m_pSesionRed afterwards before they use it.
void GARed::FinRed() {
  if (GestorRed* g = Gestor()) g->Shutdown();
  m_pSesionRed = nullptr;
  CierraInfoDebug();
  if (IMisionRed* m = Mision()) m->TerminaPartida();
}

void GARed::ProcesaMensajes() {
  m_bAvisoSesionLost = false;
  if (GestorRed* g = Gestor()) g->ReceiveMessages();
  if (!m_pSesionRed) return;
  // Takes all waiting messages in one frame, and stops if the session is lost while they are
  // handled.
  while (!m_pSesionRed->EstaLost()) {
    std::unique_ptr<CMsgRed> p = m_pSesionRed->PopMessage();
    if (!p) break;
    ProcesaMensaje(std::move(p));
    if (!m_pSesionRed) return;
  }
  if (!m_pSesionRed->EstaLost()) return;
  // After abandoning the game the loss is expected, so the network closes at once, without the
  // notice.
  if (m_iEstado != ESPERANDO_SESION_LOST_DESPUES_DE_ABANDONAR_JUEGO) {
    if (m_iTicksSesionLost == 0) GLOG("INF: SESION U PLAYER LOST\n");
    // The notice's hundred frames, then the frame that ends the game without it.
    m_bAvisoSesionLost = m_iTicksSesionLost < FRAMES_AVISO_SESION_LOST;
    // The frames with the notice return here and keep the network open; the count goes on until it
    // reaches the limit.
    if (m_iTicksSesionLost++ < FRAMES_AVISO_SESION_LOST) return;
  }
  GLOG("INF: Red cerrada tras perderse la sesion: vuelta al menu principal\n");
  FinRed();
}

// Ends the server's wait for acknowledgements, either when each machine has answered or when the
// time runs out. In both cases it goes on in the same way.
void GARed::RevisaServidor() {
  if (!m_pSesionRed || m_pSesionRed->EstaLost() || !m_pSesionRed->SoyElServidor()) return;
  int32_t iCuenta = 0;
  const char* szQue = "";
  switch (m_iEstadoServer) {
    case ESPERANDO_MENSAJES_PARTIDAS_CARGADAS: iCuenta = m_iCantPartidaCargada, szQue = "las cargas"; break;
    case ESPERANDO_MENSAJES_MISION_RESTARTEADA: iCuenta = m_iCantMisionRestarteada, szQue = "los reinicios"; break;
    case ESPERANDO_MENSAJES_JUEGO_ABANDONADO: iCuenta = m_iCantJuegoAbandonado, szQue = "los abandonos"; break;
    default: return;
  }
  if (iCuenta < m_iCantJug) {
    // Still within the wait that began when the request was relayed.
    if (AhoraMs() - m_uInicioEspera < m_uMsEsperaAcuses) return;
    GLOG("ERR: -red- el servidor deja de esperar %s: %d de %d acuses en %u s\n", szQue, iCuenta, m_iCantJug,
         m_uMsEsperaAcuses / 1000);
  }
  switch (m_iEstadoServer) {
    case ESPERANDO_MENSAJES_PARTIDAS_CARGADAS: {
      EnviaSimple(CMsgRed::REANUDAR_DESPUES_DE_PARTIDA_CARGADA);
      const IMisionRed* m = Mision();
      // Each machine resumes in Reanuda at its mission's tick plus the cushion, and the streams
      // must expect the same. A game loaded at tick 500 with a cushion of 3 continues with orders
      // for 503.
      ReiniciaFlujos((m ? m->GetVuelta() : 0) + uint32_t(m_iTicksColchon));
      m_iEstadoServer = SE_NORMAL;
      return;
    }
    case ESPERANDO_MENSAJES_MISION_RESTARTEADA:
      EnviaSimple(CMsgRed::REANUDAR_DESPUES_DE_RESTART_MISION);
      // A restarted mission begins at tick 0, so the first orders expected are for the cushion
      // itself.
      ReiniciaFlujos(uint32_t(m_iTicksColchon));
      m_iEstadoServer = SE_NORMAL;
      return;
    default:
      // The other waits have returned by now; this one is the abandoned game, where there is
      // nothing to resume.
      m_iEstadoServer = SE_NORMAL;
      GLOG("INF: Juego abandonado por todos: la red se cierra\n");
      FinRed();
      return;
  }
}

// Sends a message that is just its type. The two orders to resume go from the server to all; the
// rest are acknowledgements and go to the server.
void GARed::EnviaSimple(int32_t iTipo) {
  CMsgRed m;
  if (m.Inicializa(iTipo, 0, 0, 0) || !m_pSesionRed) return;
  if (iTipo == CMsgRed::REANUDAR_DESPUES_DE_PARTIDA_CARGADA || iTipo == CMsgRed::REANUDAR_DESPUES_DE_RESTART_MISION)
    m_pSesionRed->SendToAll(m);
  else
    m_pSesionRed->SendToServer(m);
}

// After every world tick: the measure, and the peers' allowance of messages.
void GARed::MideTick() {
  if (GestorRed* g = Gestor()) g->GetVigilancia().Vuelta();
  const uint64_t uAhora = platform::ticks_now();
  const uint64_t uFrecuencia = platform::ticks_per_second();
  const uint64_t uDelta = uAhora - m_uUltimoTick;
  // Nanoseconds from one tick to the next, waiting for the network included, which is what
  // DibujaFpsRed shows.
  m_uDuracionTickNs = uFrecuencia ? uint64_t(double(uDelta) * 1e9 / double(uFrecuencia)) : 0;
  m_uUltimoTick = uAhora;
}

// Finds the line of a tick, or null outside the window. The subtraction is unsigned, so one test
// covers both sides. With tick 10 first and six lines, tick 15 gives 5, the last line, while tick
// 9 wraps to a huge value and is refused.
GARed::TLineaEspera* GARed::Linea(uint32_t uVuelta) {
  const uint32_t uDesde = uVuelta - m_uVueltaProgramaPrimLinea;
  const size_t n = m_Lineas.size();
  if (uDesde >= n) return nullptr;
  // The first line's index and uDesde are each below n: one wrap at most, without a division.
  const size_t i = size_t(uint32_t(m_iPrimLinea)) + uDesde;
  return &m_Lineas[i >= n ? i - n : i];
}

void GARed::VaciaLineas() {
  for (TLineaEspera& l : m_Lineas) l.Vacia();
}

// Begins again after a load or a restart. No orders exist yet for the next ticks, so the cushion
// runs without input once more, and the lines are emptied because their contents belong to the
// ticks before the load.
void GARed::Reanuda(uint32_t uVPInicial, uint32_t uVPPrimLinea) {
  m_iEstado = TICKS_INICIALES_SIN_INPUT;
  m_uVPInicialSinInput = uVPInicial;
  m_uVueltaProgramaPrimLinea = uVPPrimLinea;
  m_iPrimLinea = 0;
  VaciaLineas();
}

void GARed::Avanza() {
  IMisionRed* pMision = Mision();
  if (!pMision || !pMision->HayMision() || !m_pSesionRed || m_pSesionRed->EstaLost()) return;
  // Read before the tick runs. The orders sent at the end of this frame are stamped from it, so
  // each played tick produces exactly one stamp.
  const uint32_t v = pMision->GetVuelta();
  if (m_iEstado == TICKS_INICIALES_SIN_INPUT) {
    // These ticks wait for nobody, since no machine has sent orders for them.
    pMision->Run(true);
    RegistraVuelta();
    MideTick();
    // With a start at 0 and a cushion of 3, ticks 0, 1 and 2 run here. When the mission's count
    // reaches 3, the tick of the first line, the orders take over.
    if (Mision() && Mision()->GetVuelta() - m_uVPInicialSinInput == uint32_t(m_iTicksColchon)) m_iEstado = NORMAL;
    EnviaPeticiones(v);
    EnviaOrdenes(v);
    return;
  }
  // While waiting to resume, neither ticks nor messages go out; Reanuda leads back to the ticks
  // without input.
  if (m_iEstado != NORMAL || m_Lineas.empty()) return;
  ASSERTGLOG(m_uVueltaProgramaPrimLinea == v, "ERR: SE_NORMAL\n");
  TLineaEspera& l = m_Lineas[size_t(m_iPrimLinea)];
  // Somebody's orders are still missing, or the mission cannot take a step now. The frame goes by
  // without a tick and nothing is sent, so the orders of a tick do not go out twice.
  if (l.iLlenas < m_iCantJug || !pMision->PuedeAvanzarPaso()) {
    pMision->Run(false);
    return;
  }
  // Orders come before the line's other messages on each machine; a different order on one of them
  // would part the worlds.
  EjecutaOrdenesLinea(l);
  EjecutaMensajesLinea();
  // A failed load or restart has called FinRed.
  if (!m_pSesionRed) return;
  // A load, a restart or an exit in this line has changed the state. The tick is then not run and
  // the ring does not move, because Reanuda will set both anew.
  if (m_iEstado == NORMAL) {
    // The line just played is empty by now and becomes the last of the window, for the tick 2 *
    // m_iTicksColchon - 1 after the new first one.
    m_iPrimLinea = (m_iPrimLinea + 1) % int32_t(m_Lineas.size());
    ++m_uVueltaProgramaPrimLinea;
    if (IMisionRed* m = Mision(); m && m->HayMision()) m->Run(true);
    RegistraVuelta();
    MideTick();
  }
  // Requests go first: the orders for the same tick move this machine's stream on at the server,
  // which would then refuse a request for that tick.
  EnviaPeticiones(v);
  EnviaOrdenes(v);
}

// Every player's orders in the session's player order; a message whose orders cannot all be read
// stops at the first that cannot (every machine holds the same bytes and stops alike).
void GARed::EjecutaOrdenesLinea(TLineaEspera& l) {
  IMisionRed* pMision = Mision();
  // Without a record to take them, the orders need not describe themselves.
  IInfoDebugRed* pInfo = m_Opciones.bVolcado && m_pBufferInfoDebug ? this : nullptr;
  const int32_t nSlots = std::min(m_iCantJug, int32_t(l.slots.size()));
  for (int32_t i = 0; i < nSlots; ++i) PideObjeto(l.slots[size_t(i)].get());
  if (nSlots > 0) PideBytes(l.slots[0].get());
  for (int32_t i = 0; i < nSlots; ++i) {
    // Taking the message out leaves the slot empty for the line's next use.
    std::unique_ptr<CMsgRed> p = std::move(l.slots[size_t(i)]);
    // The next player's bytes are fetched while this player's orders run.
    if (i + 1 < nSlots) PideBytes(l.slots[size_t(i) + 1].get());
    if (!p || !pMision) continue;
    auto& o = static_cast<CMsgRedOrdenesUsuario&>(*p);
    const int32_t n = o.GetNumOrdenes();
    o.PosicionOrdenes();
    for (int32_t k = 0; k < n; ++k)
      if (!pMision->RecibeOrden(o.GetBuffer(), pInfo)) {
        // The rest of this player's orders are dropped and the next player's follow. The position
        // is counted from 1 in the text.
        Rechaza(uint32_t(o.GetJugador()), VigilanciaRed::M_ORDENES,
                "las ordenes del jugador " + std::to_string(o.GetJugador()) + " para la vuelta " +
                    std::to_string(o.GetVuelta()) + " se cortan en la " + std::to_string(k + 1) + " de " +
                    std::to_string(n));
        break;
      }
  }
  // Avanza compares this count with the number of players, so it has to be 0 before the line
  // serves a new tick.
  l.iLlenas = 0;
  l.pares.clear();
}

void GARed::EjecutaMensajesLinea() {
  if (m_Lineas.empty()) return;
  TLineaEspera& l = m_Lineas[size_t(m_iPrimLinea)];
  while (!l.otros.empty()) {
    std::unique_ptr<CMsgRed> p = std::move(l.otros.front());
    // The message leaves the queue before it is handled, and p keeps it alive until the end of the
    // step.
    l.otros.pop_front();
    if (m_Opciones.bVolcado) RegistraMensaje(*p);
    IMisionRed* pMision = Mision();
    switch (p->GetTipo()) {
      case CMsgRed::SET_DATOS_CHEATS: AplicaDatosCheats(*p); break;
      case CMsgRed::SWITCH_CHEAT: AplicaSwitchCheat(*p); break;
      case CMsgRed::SALVAR_PARTIDA:
        // A failed save is logged and the game goes on, as saving does not change the world.
        if (pMision && !pMision->GrabaPartida(FicheroGrabacionRapida().c_str()))
          GLOG("ERR: -red- no se ha podido grabar %s\n", FicheroGrabacionRapida().c_str());
        break;
      case CMsgRed::CARGAR_PARTIDA:
      case CMsgRed::RESTART_MISION: {
        const bool bCarga = p->GetTipo() == CMsgRed::CARGAR_PARTIDA;
        const bool bBien = pMision && (bCarga ? pMision->CargaPartida(FicheroGrabacionRapida().c_str())
                                              : pMision->ReiniciaMision());
        // Without the mission this machine cannot go on in step: the session ends for everyone.
        if (!bBien) {
          GLOG("ERR: -red- %s ha fallado: la sesion se da por perdida\n", bCarga ? "la carga de la partida" : "el reinicio");
          // Marked as lost before FinRed shuts the manager down and clears the pointer.
          if (m_pSesionRed && !m_pSesionRed->EstaLost()) m_pSesionRed->SetLost();
          FinRed();
          return;
        }
        // Tells the server that this machine is ready. From here the ticks stand still until its
        // order to resume arrives.
        EnviaSimple(bCarga ? CMsgRed::PARTIDA_CARGADA : CMsgRed::MISION_RESTARTEADA);
        m_iEstado = bCarga ? ESPERANDO_REANUDAR_DESPUES_DE_PARTIDA_CARGADA : ESPERANDO_REANUDAR_DESPUES_DE_RESTART_MISION;
        m_bSacarToda = true;
        break;
      }
      case CMsgRed::SALIR_DE_BRIEFING:
        if (pMision) pMision->SalirDeBriefing();
        break;
      case CMsgRed::ABANDONAR_JUEGO:
        EnviaSimple(CMsgRed::JUEGO_ABANDONADO);
        // In this state ProcesaMensajes takes the loss of the session as the normal end.
        m_iEstado = ESPERANDO_SESION_LOST_DESPUES_DE_ABANDONAR_JUEGO;
        break;
      default:
        ASSERTGLOG(false, "MENSAJE NO DISTINGUIBLE DEL RUIDO DE FONDO ESTOCASTICO (ejem..)\n");
        break;
    }
  }
}

// Sends the orders gathered since the last tick. A message goes out even with no orders in it,
// because the other machines need one from each player to run the tick.
void GARed::EnviaOrdenes(uint32_t v) {
  IMisionRed* pMision = Mision();
  GestorRed* g = Gestor();
  if (!pMision || !m_pSesionRed || !g) return;
  // Orders past the largest message wait for the next frame's.
  const int32_t nBytes = pMision->GetBytesOrdenesPendientes();
  // Room is taken for the pending bytes, up to what the largest message leaves after its header.
  const uint32_t uExtra = std::min(uint32_t(nBytes > 0 ? nBytes : 0), CMsgRed::MAX_TAM - CMsgRed::POS_ORDENES);
  CMsgRedOrdenesUsuario m;
  if (m.Inicializa(CMsgRed::ORDENES_USUARIO, 0, 0, uExtra)) return;
  m.SetReenviado(0);
  m.SetVuelta(int32_t(v + uint32_t(m_iTicksColchon)));
  m.SetJugador(g->GetIdMaquina());
  m.PosicionOrdenes();
  // The number of orders is known once they have been written, so it goes into the header
  // afterwards.
  m.SetNumOrdenes(pMision->VuelcaOrdenes(m.GetBuffer()));
  // Cuts the message to what was really written, which may be less than the room taken.
  m.Recorta(m.GetBuffer().GetPosicion());
  if (!m_pSesionRed->EstaLost()) m_pSesionRed->SendToServer(m);
}

// Sends at most one request for the tick, then the check pair if the options ask for it. Must run
// before EnviaOrdenes of the same tick.
void GARed::EnviaPeticiones(uint32_t v) {
  if (!m_pSesionRed) return;
  const int32_t t = int32_t(v + uint32_t(m_iTicksColchon));
  std::unique_ptr<CMsgRed> p;
  // Takes ownership of the new message, stamps it and marks it as not relayed yet, which makes the
  // server treat it as a request.
  auto Peticion = [&](auto* q) {
    q->Inicializa();
    q->SetVuelta(t);
    q->SetReenviado(0);
    p.reset(q);
  };
  // The order of these tests is the priority. With a save and a load asked for in one tick the
  // save is sent and the load is lost, since all wishes are cleared below.
  if (m_bPideGrabaRapida) {
    Peticion(new CMsgRedSalvarPartida);
  } else if (m_bPideCargaRapida) {
    Peticion(new CMsgRedCargarPartida);
  } else if (m_bPideReinicio) {
    Peticion(new CMsgRedRestartMision);
  } else if (m_bPideSwitchCheat) {
    auto* s = new CMsgRedSwitchCheat;
    s->Construye(m_iTipoCheatPedido, t);
    p.reset(s);
  } else if (m_bPideSalirBriefing) {
    Peticion(new CMsgRedSalirDeBriefing);
  } else if (m_bPideAbandono) {
    Peticion(new CMsgRedAbandonarJuego);
  }
  if (p) m_pSesionRed->SendToServer(*p);
  if (m_Opciones.bVolcado && m_Opciones.bComprobarCRC) {
    CMsgRedSendCrc c;
    // The sender goes out as 0; the server writes the real machine number into the message before
    // it relays it.
    if (!c.Construye(0, m_uCRCLow, m_uCRCHigh, t)) m_pSesionRed->SendToServer(c);
  }
  m_bPideGrabaRapida = m_bPideCargaRapida = m_bPideReinicio = m_bPideSwitchCheat = 0;
  m_bPideSalirBriefing = m_bPideAbandono = 0;
}

// --- received messages --------------------------------------------------------------------------

void GARed::ProcesaMensaje(std::unique_ptr<CMsgRed>&& pMsg) {
  const int32_t iTipo = pMsg->GetTipo();
  // The pages' messages and the unknown ones are not the driver's.
  if (iTipo < CMsgRed::SET_DATOS_CHEATS || iTipo > CMsgRed::SEND_CRC) return;
  const int32_t iOffset = OffsetReenviado(iTipo);
  // A relay byte of 0 marks a request on its way to the server. With the byte set, or for a type
  // that has none, the message is taken as coming from the server or as an acknowledgement.
  if (iOffset >= 0 && pMsg->LeeByte(uint32_t(iOffset)) == 0)
    ProcesaPeticion(std::move(pMsg));
  else
    ProcesaReenviado(std::move(pMsg));
}

void GARed::Reenvia(std::unique_ptr<CMsgRed> pMsg) {
  const int32_t iOffset = OffsetReenviado(pMsg->GetTipo());
  // Without this mark the receivers would take the relayed message for a new request.
  if (iOffset >= 0) pMsg->EscribeByte(uint32_t(iOffset), 1);
  m_pSesionRed->SendToAll(std::move(pMsg));
}

// A request, at the server: from a machine of the session, for itself and for the tick its stream
// is at; relayed to all. Nothing is relayed, and nothing changes here, for one that is refused.
void GARed::ProcesaPeticion(std::unique_ptr<CMsgRed>&& pMsg) {
  const int32_t iTipo = pMsg->GetTipo();
  const int32_t iOrigen = int32_t(pMsg->m_uOrigen);
  // Named only for a refusal: an accepted request (every order message) builds no text.
  const auto De = [&] { return std::string(CMsgRed::NombreTipo(iTipo)) + " de la maquina " + std::to_string(iOrigen); };
  if (!m_pSesionRed->SoyElServidor()) {
    Rechaza(uint32_t(iOrigen), VigilanciaRed::M_REMITENTE, "peticion " + De() + " descartada: esta maquina no es el servidor");
    return;
  }
  const int32_t i = m_pSesionRed->MachineIndex(iOrigen);
  if (i < 0 || i >= int32_t(m_Flujos.size())) {
    Rechaza(uint32_t(iOrigen), VigilanciaRed::M_REMITENTE, "peticion " + De() + " descartada: maquina desconocida");
    return;
  }
  TFlujo& f = m_Flujos[size_t(i)];
  // The tick stands at byte 1 in all the types that reach this point.
  const uint32_t uVuelta = uint32_t(pMsg->LeeInt32(1));
  if (iTipo == CMsgRed::ORDENES_USUARIO) {
    const int32_t iJugador = static_cast<const CMsgRedOrdenesUsuario&>(*pMsg).GetJugador();
    // A machine may give orders only for its own player.
    if (iJugador != iOrigen) {
      Rechaza(uint32_t(iOrigen), VigilanciaRed::M_REMITENTE,
              "ordenes del jugador " + std::to_string(iJugador) + " enviadas por la maquina " + std::to_string(iOrigen) +
                  ": descartadas");
      return;
    }
    // Orders must follow one another without gaps or repeats. A stream that expects 12 takes 12
    // and then wants 13; a second message for 12 is refused.
    if (uVuelta != f.uSiguiente) {
      Rechaza(uint32_t(iOrigen), VigilanciaRed::M_VUELTA,
              "ordenes de la maquina " + std::to_string(iOrigen) + " para la vuelta " + std::to_string(int32_t(uVuelta)) +
                  " descartadas: las siguientes son las de la " + std::to_string(f.uSiguiente));
      return;
    }
    // Moving on also clears both marks, which gives the machine one request and one check pair for
    // the new tick.
    f = TFlujo{f.uSiguiente + 1, false, false};
    Reenvia(std::move(pMsg));
    return;
  }
  // A request or a check pair goes before the orders of its tick: later than the sender's last
  // orders and not past its next, so that it reaches every machine before that tick can run.
  if (uVuelta != f.uSiguiente) {
    Rechaza(uint32_t(iOrigen), VigilanciaRed::M_VUELTA,
            De() + " para la vuelta " + std::to_string(int32_t(uVuelta)) + " descartado: sus ordenes van por la " +
                std::to_string(f.uSiguiente));
    return;
  }
  // The two marks are separate, so a check pair and a request can share a tick. It is a reference:
  // setting it below marks the stream itself.
  bool& bVisto = iTipo == CMsgRed::SEND_CRC ? f.bPar : f.bPeticion;
  if (bVisto) {
    Rechaza(uint32_t(iOrigen), VigilanciaRed::M_REPETIDO,
            De() + " para la vuelta " + std::to_string(uVuelta) + " descartado: ya tiene uno para ella");
    return;
  }
  if (iTipo == CMsgRed::SWITCH_CHEAT) {
    const int32_t iCheat = static_cast<const CMsgRedSwitchCheat&>(*pMsg).GetTipoCheat();
    // These are the four switches that AplicaSwitchCheat accepts.
    if (iCheat < 0 || iCheat > 3) {
      Rechaza(uint32_t(iOrigen), VigilanciaRed::M_DANADO, De() + " descartado: cheat " + std::to_string(iCheat));
      return;
    }
  }
  // While the server waits for acknowledgements, requests go unanswered; the user asks again.
  if (m_iEstadoServer >= ESPERANDO_MENSAJES_PARTIDAS_CARGADAS) return;
  bVisto = true;
  if (iTipo == CMsgRed::SEND_CRC) pMsg->EscribeInt32(CMsgRedSendCrc::POS_REMITENTE, iOrigen);
  Reenvia(std::move(pMsg));
  int32_t iEspera = SE_NORMAL;
  switch (iTipo) {
    // The three cases below open a wait: the count and the machines seen start from zero, so that
    // acknowledgements of an earlier round do not count.
    case CMsgRed::CARGAR_PARTIDA:
      iEspera = ESPERANDO_MENSAJES_PARTIDAS_CARGADAS;
      m_iCantPartidaCargada = 0;
      m_uVistosPartidaCargada = 0;
      break;
    case CMsgRed::RESTART_MISION:
      iEspera = ESPERANDO_MENSAJES_MISION_RESTARTEADA;
      m_iCantMisionRestarteada = 0;
      m_uVistosMisionRestarteada = 0;
      break;
    case CMsgRed::ABANDONAR_JUEGO:
      iEspera = ESPERANDO_MENSAJES_JUEGO_ABANDONADO;
      m_iCantJuegoAbandonado = 0;
      m_uVistosJuegoAbandonado = 0;
      break;
    // Saves, cheats, the briefing's end and check pairs need no answer, and the server stays as it
    // is.
    default: return;
  }
  m_iEstadoServer = iEspera;
  // RevisaServidor measures its time limit from here.
  m_uInicioEspera = AhoraMs();
}

// An acknowledgement counts at the server, once a machine, while it waits for that kind.
void GARed::CuentaAcuse(const CMsgRed& msg, int32_t& iCuenta, uint32_t& uVistos) {
  const int32_t i = m_pSesionRed->MachineIndex(int32_t(msg.m_uOrigen));
  // Each kind of acknowledgement belongs to one waiting state.
  const int32_t iEspera = msg.GetTipo() == CMsgRed::PARTIDA_CARGADA     ? ESPERANDO_MENSAJES_PARTIDAS_CARGADAS
                          : msg.GetTipo() == CMsgRed::MISION_RESTARTEADA ? ESPERANDO_MENSAJES_MISION_RESTARTEADA
                                                                         : ESPERANDO_MENSAJES_JUEGO_ABANDONADO;
  // The first test also rejects a negative index, which has to happen before it is used as a
  // shift.
  const char* szPorque = !m_pSesionRed->SoyElServidor() || i < 0 ? "no cuenta aqui"
                         : m_iEstadoServer != iEspera           ? "el servidor no lo espera"
                         : (uVistos & (1u << i))                ? "repetido"
                                                                : nullptr;
  if (szPorque) {
    Rechaza(msg.m_uOrigen, VigilanciaRed::M_ACUSE,
            std::string("acuse ") + CMsgRed::NombreTipo(msg.GetTipo()) + " de la maquina " + std::to_string(msg.m_uOrigen) +
                " descartado: " + szPorque);
    return;
  }
  // One bit for each machine index: index 2 sets the value 4, and its second acknowledgement finds
  // that bit and is refused. Thus iCuenta counts different machines.
  uVistos |= 1u << i;
  ++iCuenta;
}

// A relayed message (or one without the byte): only the server sends them.
void GARed::ProcesaReenviado(std::unique_ptr<CMsgRed>&& pMsg) {
  const int32_t iTipo = pMsg->GetTipo();
  // Acknowledgements come from any machine, so they are dealt with before the test that admits
  // only the server.
  switch (iTipo) {
    case CMsgRed::PARTIDA_CARGADA: CuentaAcuse(*pMsg, m_iCantPartidaCargada, m_uVistosPartidaCargada); return;
    case CMsgRed::MISION_RESTARTEADA: CuentaAcuse(*pMsg, m_iCantMisionRestarteada, m_uVistosMisionRestarteada); return;
    case CMsgRed::JUEGO_ABANDONADO: CuentaAcuse(*pMsg, m_iCantJuegoAbandonado, m_uVistosJuegoAbandonado); return;
    default: break;
  }
  if (int32_t(pMsg->m_uOrigen) != m_pSesionRed->GetIdServidor()) {
    Rechaza(pMsg->m_uOrigen, VigilanciaRed::M_REMITENTE,
            std::string("mensaje ") + CMsgRed::NombreTipo(iTipo) + " de la maquina " + std::to_string(pMsg->m_uOrigen) +
                " descartado: solo el servidor lo envia");
    return;
  }
  IMisionRed* pMision = Mision();
  switch (iTipo) {
    case CMsgRed::REANUDAR_DESPUES_DE_PARTIDA_CARGADA: {
      // Each machine takes the tick from the game it has loaded itself. The first line is then one
      // cushion later, as in the server's streams.
      const uint32_t v = pMision ? pMision->GetVuelta() : 0;
      Reanuda(v, v + uint32_t(m_iTicksColchon));
      return;
    }
    case CMsgRed::REANUDAR_DESPUES_DE_RESTART_MISION: Reanuda(0, uint32_t(m_iTicksColchon)); return;
    default: break;
  }
  // The rest is stamped for a tick of the window (SET_DATOS_CHEATS, as sent, for tick 0).
  const uint32_t uVuelta = uint32_t(pMsg->LeeInt32(1));
  TLineaEspera* l = Linea(uVuelta);
  if (!l) {
    Rechaza(pMsg->m_uOrigen, VigilanciaRed::M_VUELTA,
            std::string("mensaje ") + CMsgRed::NombreTipo(iTipo) + " para la vuelta " + std::to_string(int32_t(uVuelta)) +
                " descartado: fuera de las vueltas " + std::to_string(m_uVueltaProgramaPrimLinea) + " a " +
                std::to_string(m_uVueltaProgramaPrimLinea + uint32_t(m_Lineas.size()) - 1));
    return;
  }
  if (iTipo == CMsgRed::ORDENES_USUARIO) {
    const int32_t iJugador = static_cast<const CMsgRedOrdenesUsuario&>(*pMsg).GetJugador();
    const int32_t i = m_pSesionRed->MachineIndex(iJugador);
    if (i < 0 || i >= int32_t(l->slots.size())) {
      Rechaza(pMsg->m_uOrigen, VigilanciaRed::M_REMITENTE,
              "ordenes del jugador desconocido " + std::to_string(iJugador) + " descartadas");
      return;
    }
    // A second message must not replace the first or raise iLlenas: Avanza reads that count as the
    // number of players present.
    if (l->slots[size_t(i)]) {
      Rechaza(pMsg->m_uOrigen, VigilanciaRed::M_REPETIDO,
              "segundas ordenes del jugador " + std::to_string(iJugador) + " para la vuelta " + std::to_string(uVuelta) +
                  " descartadas");
      return;
    }
    l->slots[size_t(i)] = std::move(pMsg);
    ++l->iLlenas;
    return;
  }
  if (iTipo == CMsgRed::SEND_CRC) {
    RegistraPar(*l, uVuelta, *pMsg);
    return;
  }
  // Waits in its line until the tick is played, so that it takes effect in the same tick on all
  // machines.
  l->otros.push_back(std::move(pMsg));
}

// A check pair of the tick: one a machine (the relay names it), compared with every other.
void GARed::RegistraPar(TLineaEspera& l, uint32_t uVuelta, const CMsgRed& msg) {
  const auto& c = static_cast<const CMsgRedSendCrc&>(msg);
  const TParControl par{c.GetRemitente(), c.GetBajo(), c.GetAlto()};
  const bool bConocido = m_pSesionRed->MachineIndex(par.iJugador) >= 0;
  // Only senders that belong to the session can count as repeated; for the others the limit on the
  // number of pairs applies.
  const bool bRepetido =
      std::any_of(l.pares.begin(), l.pares.end(), [&](const TParControl& p) { return bConocido && p.iJugador == par.iJugador; });
  if (bRepetido || l.pares.size() >= size_t(m_iCantJug)) {
    Rechaza(msg.m_uOrigen, VigilanciaRed::M_REPETIDO,
            "par de control de la maquina " + std::to_string(par.iJugador) + " para la vuelta " + std::to_string(uVuelta) +
                " descartado: ya hay uno");
    return;
  }
  // One difference is enough for the notice, so the comparison stops at the first. The tick's
  // first pair finds nothing to be compared with and is just kept.
  for (const TParControl& p : l.pares)
    if (p.uBajo != par.uBajo || p.uAlto != par.uAlto) {
      AvisaDesincronizacion(uVuelta, p, par);
      break;
    }
  l.pares.push_back(par);
}

// Every time the pairs part the notice is set; the line goes out at most once a second.
void GARed::AvisaDesincronizacion(uint32_t uVuelta, const TParControl& a, const TParControl& b) {
  m_bAvisoDesincronizado = true;
  const uint64_t uAhora = AhoraMs();
  // The flag lets the first notice through whatever the clock says; later ones within the interval
  // are only counted.
  if (m_bHuboAvisoDesinc && uAhora - m_uUltimoAvisoDesinc < MS_ENTRE_AVISOS) {
    ++m_nDesincSinAviso;
    return;
  }
  char szMas[64] = "";
  // The count held back since the last line goes out with this one and then starts again from
  // zero.
  if (m_nDesincSinAviso > 0) std::snprintf(szMas, sizeof szMas, " (y %d vueltas mas desde el aviso anterior)", m_nDesincSinAviso);
  GLOG("WAR: -red- !!!!DES-SINCRONIZACION!!!! en la vuelta %u: %08x %08x frente a %08x %08x (maquinas %d y %d)%s\n",
       uVuelta, a.uBajo, a.uAlto, b.uBajo, b.uAlto, a.iJugador, b.iJugador, szMas);
  m_bHuboAvisoDesinc = true;
  m_uUltimoAvisoDesinc = uAhora;
  m_nDesincSinAviso = 0;
}

// --- developer switches ---------------------------------------------------------------------------

void GARed::AplicaDatosCheats(const CMsgRed& msg) {
  ASSERTGLOG(msg.GetTipo() == CMsgRed::SET_DATOS_CHEATS, "_pMsg->GetTipo()==CMsgRed::SET_DATOS_CHEATS");
  if (msg.GetTipo() != CMsgRed::SET_DATOS_CHEATS) return;
  IMisionRed* pMision = Mision();
  if (!pMision) return;
  const auto& c = static_cast<const CMsgRedDatosCheats&>(msg);
  // Puts all four switches at the values sent, while AplicaSwitchCheat flips a single one.
  for (int32_t i = 0; i < 4; ++i) pMision->SetSwitch(i, c.GetSwitch(i) != 0);
}

void GARed::AplicaSwitchCheat(const CMsgRed& msg) {
  ASSERTGLOG(msg.GetTipo() == CMsgRed::SWITCH_CHEAT, "_pMsg->GetTipo()==CMsgRed::SWITCH_CHEAT");
  if (msg.GetTipo() != CMsgRed::SWITCH_CHEAT) return;
  const int32_t iTipo = static_cast<const CMsgRedSwitchCheat&>(msg).GetTipoCheat();
  IMisionRed* pMision = Mision();
  if (iTipo < 0 || iTipo > 3) {
    ASSERTGLOG(false, "TIPO DE CHEAT NO RECONOCIDO AL RECIBIR UN MENSAJE DE RED DE PETICION DE CAMBIO DE CHEAT:%d\n",
               iTipo);
    return;
  }
  // Each machine flips its own value, so they agree afterwards only if they agreed before.
  if (pMision) pMision->SetSwitch(iTipo, !pMision->GetSwitch(iTipo));
}

// --- the pages' operations ------------------------------------------------------------------------

bool GARed::InicializaRed() {
  GestorRed* g = Gestor();
  // Without a manager the answer is true; otherwise it is the manager's own.
  return !g || g->Init();
}

bool GARed::UsaConexion(int32_t iIndice) {
  GestorRed* g = Gestor();
  return !g || g->UseConnection(iIndice);
}

void GARed::ReiniciaRed() {
  GestorRed* g = Gestor();
  if (!g) return;
  g->Shutdown();
  g->Init();
}

// Closes the network but, unlike FinRed, leaves the mission running and the debug record open.
void GARed::CierraRed() {
  if (GestorRed* g = Gestor()) g->Shutdown();
  m_pSesionRed = nullptr;
}

void GARed::TerminaRed() {
  CierraRed();
  CierraInfoDebug();
}

// Creates a session or joins one, and returns 0 on success. iIndice matters only when joining and
// iMision only when creating.
int32_t GARed::ConectaASesion(bool bCrear, int32_t iIndice, int32_t iMision) {
  GestorRed* g = Gestor();
  m_pSesionRed = nullptr;
  if (!g) return 1;
  const std::string sPerfil = NombrePerfil();
  bool bFallo;
  if (bCrear) {
    const char* szSesd = g_pGestorStr ? g_pGestorStr->GetStrId("SESD") : "";
    std::string sNombre = std::string(szSesd) + sPerfil;
    // The translated prefix and the profile name together are cut to 32 bytes.
    if (sNombre.size() > 32) sNombre.resize(32);
    bFallo = g->CreateSession(sNombre.c_str(), sPerfil.c_str(), uint32_t(iMision));
  } else {
    bFallo = g->JoinSession(iIndice, sPerfil.c_str());
  }
  m_pSesionRed = g->GetSesion();
  // A session must really exist, whatever the call reported.
  return bFallo || !m_pSesionRed ? 1 : 0;
}

// Marks the session as lost and forgets it; the manager itself stays up.
void GARed::SalirDeSesion() {
  if (m_pSesionRed && !m_pSesionRed->EstaLost()) m_pSesionRed->SetLost();
  m_pSesionRed = nullptr;
}

// Only the server starts the game; elsewhere this does nothing and also returns 0. The session is
// closed to new players before the start is announced, so that nobody joins in between.
int32_t GARed::EmpezarPartida() {
  if (!m_pSesionRed || !m_pSesionRed->SoyElServidor()) return 0;
  m_pSesionRed->CloseToNewPlayers();
  CMsgRed m;
  if (!m.Inicializa(CMsgRed::EMPEZAR_PARTIDA, 0, 0, 0)) m_pSesionRed->SendToAll(m);
  m_pSesionRed->ClearSynchronised();
  return 0;
}

int32_t GARed::GetMisionSesion() const {
  const GestorRed* g = Gestor();
  ASSERTGLOG(g && g->EstoyConectadoASesion(), "g_pGestorRed->EstoyConectadoASesion()");
  return g ? int32_t(g->GetDatosUser1()) : 0;
}

void GARed::EnviaDatosCheats(int32_t iVuelta) {
  IMisionRed* pMision = Mision();
  if (!m_pSesionRed) return;
  CMsgRedDatosCheats m;
  // Without a mission all four switches go out as off.
  auto Sw = [pMision](int32_t i) { return uint8_t(pMision && pMision->GetSwitch(i) ? 1 : 0); };
  if (m.Construye(Sw(0), Sw(1), Sw(2), Sw(3))) return;
  m.SetVuelta(iVuelta);
  m_pSesionRed->SendToAll(m);
}

void GARed::EnviaChat(const char* szTexto) {
  if (!m_pSesionRed) return;
  CMsgRedChat m;
  if (m.Construye(szTexto)) return;
  m_pSesionRed->SendToAllNoEcho(m);
  // The sender's own line comes from here, as the send above leaves this machine out.
  m_pSesionRed->DeliverLocally(m);
}

void GARed::EnviaDatosJugador(int32_t iBando) {
  GestorRed* g = Gestor();
  if (!m_pSesionRed || !g) return;
  CMsgRedDatosJugador m;
  if (!m.Construye(g->GetIdMaquina(), iBando)) m_pSesionRed->SendToServer(m);
}

void GARed::ReenviaDatosJugador(int32_t iJugador, int32_t iBando) {
  if (!m_pSesionRed) return;
  CMsgRedDatosJugador m;
  if (m.Construye(iJugador, iBando)) return;
  // Marks the data as the server's relay, unlike the player's own message in EnviaDatosJugador.
  m.SetReenviado(1);
  m_pSesionRed->SendToAll(m);
}

void GARed::EnviaColorJugador(int32_t iJugador, int32_t iColor) {
  if (!m_pSesionRed) return;
  CMsgRedColorJugador m;
  if (!m.Construye(iJugador, iColor)) m_pSesionRed->SendToAll(m);
}

void GARed::EnviaDatosPartida(uint8_t uOpcionVersus, int32_t iDificultad, const int32_t* pPropietarios) {
  if (!m_pSesionRed) return;
  CMsgRedDatosPartida m;
  // m_bRemota goes along because it selects the cushion in CreaLineas, and the machines need the
  // same cushion for their tick stamps to match.
  if (!m.Construye(uOpcionVersus, iDificultad, m_bRemota ? 1 : 0, pPropietarios)) m_pSesionRed->SendToAll(m);
}

void GARed::EscogeAliado(int32_t iIndice) {
  if (!m_pSesionRed) return;
  CMsgRedAliadoEscogido m;
  if (!m.Construye(iIndice)) m_pSesionRed->SendToServer(m);
}

// --- drawing and debug information ----------------------------------------------------------------

void GARed::DibujaEstado(GEContextoGrafico& ctx) {
  // ProcesaMensajes sets this notice anew each frame, while the one below stays on until the next
  // PreparaMision or Init.
  if (m_bAvisoSesionLost) {
    ctx.RellenaRect(TRect{220, 190, 200, 100}, ctx.RGBToPixel(255, 0, 255), kModoCopiaAviso);
    if (g_pFuente14) ctx.DibujaTexto(g_pFuente14, 240, 230, ctx.RGBToPixel(255, 255, 0), "SESION U PLAYER LOST", 1);
  }
  if (m_bAvisoDesincronizado) {
    ctx.RellenaRect(TRect{0, 0, 230, 40}, ctx.RGBToPixel(255, 0, 255), kModoMezclaAviso);
    if (g_pFuente14)
      ctx.DibujaTexto(g_pFuente14, 8, 15, ctx.RGBToPixel(255, 255, 0), "!!!!DES-SINCRONIZACION!!!!", 1);
  }
}

void GARed::DibujaFpsRed(GEContextoGrafico& ctx, bool bConColchon) {
  const double dMs = double(m_uDuracionTickNs) / 1e6;
  if (dMs > 0 && g_pFuente14) {
    char sz[64];
    // A tick of 40 ms shows as 25.00. Before the first measure the duration is 0 and the line is
    // left out, which also avoids the division.
    std::snprintf(sz, sizeof sz, "FPSRED: %3.2f ( %3.2f ms)", 1000.0 / dMs, dMs);
    ctx.DibujaTexto(g_pFuente14, 300, ctx.GetAlto() - 20, ctx.RGBToPixel(255, 0, 0), sz, 1);
  }
  if (bConColchon && g_pFuente14) {
    char sz[64];
    std::snprintf(sz, sizeof sz, "\t090TicksColchon:\t990 %d", m_iTicksColchon);
    ctx.DibujaTexto(g_pFuente14, 0, 0, ctx.RGBToPixel(255, 255, 255), sz, 1);
  }
}

const char* GARed::NombreEstado(int32_t i) { return i >= 0 && i < 5 ? kNombresEstado[i] : "DESCONOCIDO"; }

const char* GARed::NombreEstadoServer(int32_t i) { return i >= 0 && i < 5 ? kNombresEstadoServer[i] : "DESCONOCIDO"; }

void GARed::DebugInfo(DebugTraceList* pLista) const {
  if (!pLista) return;
  IMisionRed* pMision = Mision();
  char szVP[16] = "NULL";
  if (pMision && pMision->HayMision()) std::snprintf(szVP, sizeof szVP, "%d", int32_t(pMision->GetVuelta()));
  char sz[1024];
  std::snprintf(sz, sizeof sz,
                "Prim Linea Espera: %d   TicksColchon: %d   CantLineasEspera: %d\nVP Prim Linea: %d   CantJug: %d \n"
                "TicksSesionLost: %d  VPInicialSinInput: %d  VPJuego: %s Remota: %d\nCantMsg->  P.Cargadas: %d   "
                "J.Abandonado: %d  M.Restart: %d\nContBufInfoDebug: %d\n CRCLow: %x  CRCHigh: %x  SacarToda: %d\n"
                "Estado Server: %s\nEstado Client: %s\n",
                m_iPrimLinea, m_iTicksColchon, GetCantLineasEspera(), int32_t(m_uVueltaProgramaPrimLinea), m_iCantJug,
                m_iTicksSesionLost, int32_t(m_uVPInicialSinInput), szVP, m_bRemota, m_iCantPartidaCargada,
                m_iCantJuegoAbandonado, m_iCantMisionRestarteada, int32_t(m_uContBufInfoDebug), m_uCRCLow, m_uCRCHigh,
                m_bSacarToda, NombreEstadoServer(m_iEstadoServer), NombreEstado(m_iEstado));
  pLista->AddEntry("GARED", "", sz);
  if (m_pSesionRed) m_pSesionRed->DebugInfo(pLista);
  if (const GestorRed* g = Gestor()) g->DebugInfo(pLista);
}

// --- the network-game settings ----------------------------------------------------------------------

int32_t CInfoPartidaRed::Init() {
  *this = CInfoPartidaRed{};
  // The assignment above puts back all defaults, this flag among them, so it is set afterwards.
  m_bInicializado = true;
  return 0;
}

// The table of controlled types is left alone: with the restriction off, ControloAliado does not
// look at it.
void CInfoPartidaRed::Limpia() {
  m_bPartidaRed = false;
  m_bRestriccionControl = false;
  m_uOpcionVersus = 0;
  m_bVersus = false;
}

bool CInfoPartidaRed::ControloAliado(const char* szTipo) const {
  if (!m_bRestriccionControl) return true;
  const int32_t t = szTipo ? TipoAliadoPorNombre(szTipo) : -1;
  // A type outside the eight known ones, or a null name, counts as controllable; the restriction
  // applies to types in the table.
  return t < 0 || t >= 8 || m_abControlTipo[t];
}
