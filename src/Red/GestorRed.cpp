/*
 * Runs the game's network session on top of a platform::net::Session, the transport that Init
 * makes. CreateSession and JoinSession open the transport's session first and then build a
 * SesionRed; from then on ReceiveMessages polls the transport, hands messages to that SesionRed
 * and sends other events through HandleSystemMessage. Outgoing messages all pass through Envia.
 * Transport results become integer codes in CodigoError, and ReportErrorRed logs them and returns
 * true for a failure, which is why the bool results of Init, UseConnection, CreateSession and
 * JoinSession mean "failed" when true. m_Vigilancia counts what peers send on both the receiving
 * and the relaying path.
 */
#include "Red/GestorRed.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>

#include "Base/DebugTraceList.h"
#include "Base/GestorStr.h"
#include "Base/Log.h"
#include "Red/MsgRed.h"
#include "Red/ServiciosRed.h"
#include "Red/SesionRed.h"

GestorRed* g_pGestorRed = nullptr;

namespace {

namespace net = platform::net;

// The one connection: TCP/IP, its name from the text tables.
constexpr const char* kIdConexion = "CTCP";

// Indexed directly by TLlamada, so both lists must keep the same order: LL_SEND is 10 and
// kLlamadas[10] is "SEND".
constexpr const char* kLlamadas[] = {
    "COCREATEINSTANCE", "QUERYINTERFACE", "ENUMCONNECTIONS", "INITIALIZECONNECTION", "RELEASE",
    "OPEN", "ENUMSESSIONS", "CREATEPLAYER", "ENUMPLAYERS", "RECEIVE",
    "SEND", "DIRECTPLAYLOBBYCREATE", "GETCONNECTIONSETTINGS", "CONNECTEX", "GETCAPS",
    "WAITFORCONNECTIONSETTINGS", "RECEIVELOBBYMESSAGE", "DESTROYPLAYER", "CLOSE", "GETSESSIONDESC",
    "SETSESSIONDESC", "REGISTERAPPLICATION"};

struct TFilaError {
  int32_t iCodigo;
  const char* szNombre;
};
// Searched by code, so the order is free; a code without a row is logged as "ERROR DESCONOCIDO".
constexpr TFilaError kErrores[] = {
    {GestorRed::ERR_GENERIC, "DPERR_GENERIC"},          {GestorRed::ERR_TIMEOUT, "DPERR_TIMEOUT"},
    {GestorRed::ERR_NONEWPLAYERS, "DPERR_NONEWPLAYERS"}, {GestorRed::ERR_SESSIONLOST, "DPERR_SESSIONLOST"},
    {GestorRed::ERR_INVALIDPLAYER, "DPERR_INVALIDPLAYER"}, {GestorRed::ERR_SENDTOOBIG, "DPERR_SENDTOOBIG"},
    {GestorRed::ERR_NOCONNECTION, "DPERR_NOCONNECTION"}, {GestorRed::ERR_UNAVAILABLE, "DPERR_UNAVAILABLE"},
};

// Only ok gives 0, the value ReportErrorRed takes as success. The switch has no default, so a
// compiler that warns about unhandled enumerators can point out a new Result; until it gets a case
// it counts as ERR_GENERIC.
int32_t CodigoError(net::Result r) {
  switch (r) {
    case net::Result::ok: return 0;
    case net::Result::timeout: return GestorRed::ERR_TIMEOUT;
    case net::Result::refused: return GestorRed::ERR_NONEWPLAYERS;
    case net::Result::session_lost: return GestorRed::ERR_SESSIONLOST;
    case net::Result::unknown_player: return GestorRed::ERR_INVALIDPLAYER;
    case net::Result::too_big: return GestorRed::ERR_SENDTOOBIG;
    case net::Result::no_session: return GestorRed::ERR_NOCONNECTION;
    case net::Result::failed: break;
  }
  return GestorRed::ERR_GENERIC;
}

// The names of the system events as the log names them.
const char* NombreSistema(net::EventKind k) {
  switch (k) {
    case net::EventKind::player_joined: return "DPSYS_CREATEPLAYERORGROUP";
    case net::EventKind::player_left: return "DPSYS_DESTROYPLAYERORGROUP";
    case net::EventKind::session_lost: return "DPSYS_SESSIONLOST";
    case net::EventKind::description_changed: return "DPSYS_SETSESSIONDESC";
    case net::EventKind::message:
    case net::EventKind::refused: break;
  }
  return "DESCONOCIDO";
}

// The destination must hold 33 bytes: a name of 40 bytes is cut to its first 32, with the
// terminator at index 32. Bytes after the terminator keep their old content.
void Copia32(char* szDestino, const std::string& s) {
  const size_t n = std::min<size_t>(s.size(), 32);
  std::memcpy(szDestino, s.data(), n);
  szDestino[n] = '\0';
}

}  // namespace

GestorRed::GestorRed(FabricaSesion fabrica) : m_Fabrica(std::move(fabrica)), m_Direccion(net::session_address()) {
  // An empty std::function would throw when Init calls it, so the default is put in here.
  if (!m_Fabrica) m_Fabrica = [] { return net::make_enet_session(); };
}

GestorRed::~GestorRed() { Shutdown(); }

bool GestorRed::Init() {
  Shutdown();
  m_pTransporte = m_Fabrica();
  // On failure m_bInicializado stays false and the connection list stays empty, so UseConnection
  // fails too.
  if (ReportErrorRed(m_pTransporte ? 0 : ERR_UNAVAILABLE, LL_COCREATEINSTANCE, __LINE__)) return true;
  m_pTransporte->set_logger([](const std::string& s) { GLOG("WAR: -red- %s\n", s.c_str()); });
  // The callback keeps a bare this. That holds because the manager owns the transport, cannot be
  // copied, and destroys the transport in Shutdown, which its destructor calls.
  m_pTransporte->set_relay_check(
      [this](uint32_t uDe, uint32_t uA, std::span<const uint8_t> b) { return PermiteReenvio(uDe, uA, b); });
  m_Vigilancia.Limpia();
  // The identifier itself serves as the name when there is no text manager or it has no such text.
  const char* szNombre = g_pGestorStr ? g_pGestorStr->GetStrId(kIdConexion) : nullptr;
  m_Conexiones.push_back(TConexion{szNombre ? szNombre : kIdConexion, true});
  m_bInicializado = true;
  return false;
}

void GestorRed::BorraSesion() {
  // Purge runs while m_pSesion still points at the object, so code it reaches can still find the
  // session through GetSesion.
  if (m_pSesion) m_pSesion->Purge();
  m_pSesion.reset();
}

void GestorRed::Shutdown() {
  // Makes repeated calls harmless: Init calls this before every start and the destructor calls it
  // once more.
  if (!m_bInicializado) return;
  if (m_pTransporte) m_pTransporte->close();
  // The transport goes before the session, so anything the session tries to send while it is
  // purged ends at Envia's null check. In CreateSession and JoinSession the purge runs with the
  // transport still there.
  m_pTransporte.reset();
  BorraSesion();
  m_Conexiones.clear();
  m_Sesiones.clear();
  m_uTamBufferMsg = 0;
  m_bSoyServer = m_bConectadoASesion = false;
  m_iIdMaquina = 0;
  m_bInicializado = false;
}

// The pointer lasts until Init or Shutdown changes the list. With the single connection Init adds,
// index 0 gives its name, and -1 or 1 gives an empty string.
const char* GestorRed::GetConnectionName(int32_t iIndice) const {
  return iIndice >= 0 && iIndice < GetCantConexiones() ? m_Conexiones[size_t(iIndice)].sNombre.c_str() : "";
}

bool GestorRed::IsConnectionAvailable(int32_t iIndice) const {
  return iIndice >= 0 && iIndice < GetCantConexiones() && m_Conexiones[size_t(iIndice)].bDisponible;
}

// Checks the index and logs the capabilities; the chosen index is not stored anywhere.
bool GestorRed::UseConnection(int32_t iIndice) {
  const bool bFallo =
      ReportErrorRed(m_bInicializado && IsConnectionAvailable(iIndice) ? 0 : ERR_UNAVAILABLE, LL_INITIALIZECONNECTION,
                     __LINE__);
  if (!bFallo) LogCapabilities();
  return bFallo;
}

void GestorRed::LogCapabilities() const {
  GLOG("INF: ------------ CAPACIDADES DE DIRECTPLAY --------------\n");
  GLOG("INF: FLAGS: \n");
  GLOG("INF:      - %s\n", "DPCAPS_GUARANTEEDSUPPORTED");
  GLOG("INF:      - %s\n", "DPCAPS_GUARANTEEDOPTIMIZED");
  GLOG("INF: MaxNumBytes por paquete: %d\n", static_cast<int32_t>(net::kMaxMessage));
  GLOG("INF: Max players ...........: %d\n", static_cast<int32_t>(net::kMaxPlayers));
  GLOG("INF: Baudios ...............: %d\n", 0);
  GLOG("INF: Latencia estimada (ms).: %d\n", 0);
  GLOG("INF: Max local players .....: %d\n", 1);
  GLOG("INF: Header Lenght por Msg .: %d\n", 9);
  // Read from a default-constructed Timeouts, not asked of the running transport. The speed,
  // latency, local player and header figures above are likewise fixed numbers, not measurements.
  GLOG("INF: Time Out (ms) .........: %d\n", static_cast<int32_t>(net::Timeouts{}.drop_after_ms));
}

void GestorRed::EnumerateSessions() {
  // Cleared first, so without a transport the list is empty rather than stale. Indices from an
  // earlier listing mean nothing after this call.
  m_Sesiones.clear();
  if (!m_pTransporte) return;
  m_Sesiones = m_pTransporte->enumerate(m_Direccion, ESPERA_ENUMERAR_MS);
}

bool GestorRed::GetSessionInfo(TInfoSesionRed& salida, int32_t iIndice) const {
  // A bad index leaves salida untouched.
  if (iIndice < 0 || iIndice >= GetNumSesiones()) return false;
  const net::SessionInfo& s = m_Sesiones[size_t(iIndice)];
  Copia32(salida.szNombre, s.name);
  salida.iJugadores = static_cast<int32_t>(s.players);
  salida.bUnible = s.joinable;
  salida.uDatosUser1 = s.user_word;
  return true;
}

void GestorRed::LogSessionDesc(const net::SessionInfo& d) const {
  GLOG("INF: ------------ CARACTERISTICAS DE LA SESION DP --------\n");
  GLOG("INF: FLAGS: \n");
  GLOG("INF:      - %s\n", "DPSESSION_DIRECTPLAYPROTOCOL");
  if (!d.joinable) GLOG("INF:      - %s\n", "DPSESSION_JOINDISABLED");
}

// Keeps a copy of the description for the getters and DebugInfo, so they need no call to the
// transport. It must be refilled whenever the description changes; HandleSystemMessage does so on
// description_changed.
void GestorRed::LlenaCache(const net::SessionInfo& d) {
  Copia32(m_szSesionAct, d.name.empty() ? std::string("SIN NOMBRE") : d.name);
  m_iCantMaqAct = static_cast<int32_t>(d.players);
  m_bPermiteMasMaquinas = d.joinable;
  m_uDatosUser1 = d.user_word;
}

bool GestorRed::CreateSession(const char* szNombreSesion, const char* szNombreJugador, uint32_t uDatos) {
  // The old session goes before anything can fail, so GetSesion returns null after a failed
  // attempt.
  BorraSesion();
  if (!m_pTransporte) return ReportErrorRed(ERR_NOCONNECTION, LL_OPEN, __LINE__);
  const net::Result r = m_pTransporte->create(m_Direccion, szNombreSesion ? szNombreSesion : "",
                                              szNombreJugador ? szNombreJugador : "", uDatos);
  if (ReportErrorRed(CodigoError(r), LL_OPEN, __LINE__)) return true;
  m_bSoyServer = m_bConectadoASesion = true;
  // The id exists only once the transport has created the session. ReceiveMessages and
  // SendToPlayer compare against it to recognise this machine.
  m_iIdMaquina = static_cast<int32_t>(m_pTransporte->own_id());
  // Counts kept for the peers of an earlier session must not weigh on those of the new one.
  m_Vigilancia.Limpia();
  m_Vigilancia.SetServidor(true);
  m_Vigilancia.SetEnPartida(false);
  GLOG("INF: Sesion de red creada en %s:%u\n", m_Direccion.host.c_str(), unsigned(m_pTransporte->bound_port()));
  m_pSesion = std::make_unique<SesionRed>();
  // The role, the machine id and m_pSesion itself are set by now, so Init can already read them
  // through the manager it is given.
  m_pSesion->Init(this);
  const net::SessionInfo d = m_pTransporte->description();
  LogSessionDesc(d);
  LlenaCache(d);
  return false;
}

// iIndice refers to the latest EnumerateSessions. A lost session also triggers a new listing, so
// an index should not be kept across ReceiveMessages.
bool GestorRed::JoinSession(int32_t iIndice, const char* szNombreJugador) {
  BorraSesion();
  if (!m_pTransporte || iIndice < 0 || iIndice >= GetNumSesiones())
    return ReportErrorRed(ERR_NOCONNECTION, LL_OPEN, __LINE__);
  const net::Result r =
      m_pTransporte->join(m_Sesiones[size_t(iIndice)], szNombreJugador ? szNombreJugador : "", ESPERA_UNIRSE_MS);
  if (ReportErrorRed(CodigoError(r), LL_OPEN, __LINE__)) return true;
  m_bSoyServer = false;
  m_bConectadoASesion = true;
  m_iIdMaquina = static_cast<int32_t>(m_pTransporte->own_id());
  m_Vigilancia.Limpia();
  m_Vigilancia.SetServidor(false);
  m_Vigilancia.SetEnPartida(false);
  m_pSesion = std::make_unique<SesionRed>();
  m_pSesion->Init(this);
  const net::SessionInfo d = m_pTransporte->description();
  LogSessionDesc(d);
  LlenaCache(d);
  return false;
}

// Leaves the SesionRed in place: GetSesion keeps returning it until the next CreateSession,
// JoinSession or Shutdown. The transport object stays as well, so another session can be opened
// without Init.
void GestorRed::CloseSession() {
  if (m_pTransporte) m_pTransporte->close();
  m_bSoyServer = m_bConectadoASesion = false;
}

void GestorRed::DisableJoining() {
  if (!m_pTransporte) return;
  if (ReportErrorRed(CodigoError(m_pTransporte->set_joinable(false)), LL_SETSESSIONDESC, __LINE__)) return;
  // The cached flag follows only after the transport has accepted the change, so a logged failure
  // leaves it as it was.
  m_bPermiteMasMaquinas = false;
}

// The array needs room for SesionRed::MAX_MAQUINAS records. Players beyond that are left out of
// both the array and m_iCantMaqAct, and records past the returned count are not touched.
int32_t GestorRed::EnumeratePlayers(TMaquinaRed* aMaquinas) {
  if (!m_pTransporte || !aMaquinas) return 0;
  int32_t n = 0;
  for (const net::PlayerInfo& p : m_pTransporte->players()) {
    if (n >= SesionRed::MAX_MAQUINAS) break;
    // Each record describes the player now at its place, and nothing of the one before.
    TMaquinaRed& m = aMaquinas[n++];
    m = TMaquinaRed{};
    m.iId = static_cast<int32_t>(p.id);
    Copia32(m.szNombre, p.name);
    if (p.flags & net::kPlayerServer) m.uFlags |= TMaquinaRed::FLAG_SERVIDOR;
  }
  m_iCantMaqAct = n;
  return n;
}

void GestorRed::ReceiveMessages() {
  if (!m_pTransporte) return;
  // Revisa runs on clients too, but only the server acts on the peers it returns.
  for (uint32_t uPeer : m_Vigilancia.Revisa())
    if (m_bSoyServer) DesconectaJugador(static_cast<int32_t>(uPeer));
  net::Event e;
  // The transport is tested again on each turn because a handler called from the loop may end in
  // Shutdown, which leaves it null.
  while (m_pTransporte && m_pTransporte->poll(e)) {
    if (e.kind == net::EventKind::refused) {
      // A refused message counts as received as well as rejected, so the peer's total includes it.
      m_Vigilancia.Recibido(e.from);
      m_Vigilancia.Rechaza(e.from, VigilanciaRed::M_TRAMA, e.note);
      continue;
    }
    if (e.kind != net::EventKind::message) {
      HandleSystemMessage(e);
      continue;
    }
    // The size is taken before the bytes are moved into the session below. This is a running
    // maximum: after messages of 40, 900 and 60 bytes it is 900, until Shutdown sets it to 0.
    m_uTamBufferMsg = std::max<uint32_t>(m_uTamBufferMsg, static_cast<uint32_t>(e.bytes.size()));
    // Messages bearing this machine's own id are not counted, so it cannot come under its own
    // watch.
    if (e.from != static_cast<uint32_t>(m_iIdMaquina)) m_Vigilancia.Recibido(e.from);
    if (m_pSesion) m_pSesion->ReceiveMessage(e.from, e.to, std::move(e.bytes));
  }
}

void GestorRed::DesconectaJugador(int32_t iJugador) {
  // The server cannot drop itself, and on a client the call does nothing.
  if (!m_pTransporte || !m_bSoyServer || iJugador == m_iIdMaquina) return;
  ReportErrorRed(CodigoError(m_pTransporte->drop_player(static_cast<uint32_t>(iJugador))), LL_DESTROYPLAYER, __LINE__);
}

// Once a game has started the players talk only to the server; before it, what they send each
// other must be a message that holds what its type carries.
bool GestorRed::PermiteReenvio(uint32_t uDe, uint32_t uA, std::span<const uint8_t> bytes) {
  // Counted before any check, so messages that are not passed on add to the sender's total too.
  m_Vigilancia.Recibido(uDe);
  // An empty message has no type byte to read; 255 stands in for it.
  const uint8_t uTipo = bytes.empty() ? 255 : bytes[0];
  // Without a session nothing is relayed either.
  if (!m_pSesion || !m_pSesion->PermiteDestroyPlayer()) {
    m_Vigilancia.Rechaza(uDe, VigilanciaRed::M_REENVIO,
                         "mensaje " + std::string(CMsgRed::NombreTipo(uTipo)) + " de la maquina " + std::to_string(uDe) +
                             " para " + (uA == net::kToAll ? std::string("todos") : "la maquina " + std::to_string(uA)) +
                             " no reenviado: en partida solo se habla con el servidor");
    return false;
  }
  std::unique_ptr<CMsgRed> pMsg = CMsgRed::Crea(uTipo);
  std::string sMotivo;
  // InicializaDesdeDatos returns true on failure, and the || then skips EsValido, which is asked
  // only about a message that has taken in its data.
  if (pMsg->InicializaDesdeDatos(bytes.data(), static_cast<uint32_t>(bytes.size()), uDe, uA) || !pMsg->EsValido(&sMotivo)) {
    m_Vigilancia.Rechaza(uDe, VigilanciaRed::M_DANADO,
                         "mensaje de la maquina " + std::to_string(uDe) + " no reenviado: " + sMotivo);
    return false;
  }
  return true;
}

// Players coming and going, the session's end: rare beside the messages that share the loop.
[[gnu::cold, gnu::noinline]] void GestorRed::HandleSystemMessage(const net::Event& e) {
  if (TrazaMensajesRed())
    GLOG("INF: -MsgRed- VP: %d %s %s   Msg: %s\n", static_cast<int32_t>(VueltaProgramaRed()), "REC From: ", "SISTEMA",
         NombreSistema(e.kind));
  // Without a SesionRed the event is at most traced; the cached description is not refreshed
  // either.
  if (!m_pSesion) return;
  switch (e.kind) {
    case net::EventKind::player_joined:
      // The machine list is rebuilt before the change is flagged, so whoever sees the flag finds
      // the new player in it.
      m_pSesion->ReenumerateMachines();
      m_pSesion->SetHaCambiadoListaMaquinas(true);
      break;
    case net::EventKind::player_left:
      // Drops the peer's counts, so a later player given the same id does not inherit them.
      m_Vigilancia.Olvida(e.player);
      m_pSesion->PlayerDestroyed(static_cast<int32_t>(e.player));
      break;
    case net::EventKind::session_lost:
      // Envia may have noticed the loss first; the test keeps SetLost from running twice. The new
      // listing that follows can hold up this frame while it waits for a server, with
      // ESPERA_ENUMERAR_MS as its limit.
      if (!m_pSesion->EstaLost()) m_pSesion->SetLost();
      EnumerateSessions();
      break;
    case net::EventKind::description_changed: {
      const net::SessionInfo d = m_pTransporte->description();
      LogSessionDesc(d);
      LlenaCache(d);
      break;
    }
    case net::EventKind::message:
    case net::EventKind::refused: break;
  }
}

// iLinea is the caller's __LINE__, so the log tells which of the three send methods failed.
// Callers get no result: without a transport the message is silently dropped.
void GestorRed::Envia(uint32_t uA, const CMsgRed& msg, int32_t iLinea) {
  if (!m_pTransporte) return;
  const net::Result r = m_pTransporte->send(uA, std::span<const uint8_t>(msg.GetDatos(), msg.GetTam()));
  if (!ReportErrorRed(CodigoError(r), LL_SEND, iLinea)) return;
  // Only a lost session changes state; other errors are just logged. For example session_lost
  // becomes code 4, is logged as DPERR_SESSIONLOST in SEND, and then marks the session, while
  // too_big becomes 6 and stops at the log.
  if (r == net::Result::session_lost && m_pSesion && !m_pSesion->EstaLost()) m_pSesion->SetLost();
}

void GestorRed::SendToPlayer(int32_t iJugador, const CMsgRed& msg) {
  if (iJugador == m_iIdMaquina) return;
  Envia(static_cast<uint32_t>(iJugador), msg, __LINE__);
}

void GestorRed::SendToAll(const CMsgRed& msg) { Envia(net::kToAll, msg, __LINE__); }

void GestorRed::SendToServer(const CMsgRed& msg) { Envia(net::kToServer, msg, __LINE__); }

uint16_t GestorRed::GetPuerto() const { return m_pTransporte ? m_pTransporte->bound_port() : 0; }

void GestorRed::DebugInfo(DebugTraceList* pLista) const {
  if (!pLista) return;
  char sz[512];
  // snprintf cuts the text to 511 characters and a terminator, so a longer one loses its end but
  // cannot overrun sz. The lobby figure is a fixed 0.
  std::snprintf(sz, sizeof sz,
                "Soy Server: %d  DesdeLobby: %d  ConectadoASesion: %d\nTamBufferMsg : %d   CantConexiones: %d   "
                "IdMaquina: %d\nHayP.SesionRed: %d  SesionAct: %s\nCantMaqAct: %d  Permite mas maq: %d  DatosUser1: "
                "%x\n",
                m_bSoyServer, 0, m_bConectadoASesion, static_cast<int32_t>(m_uTamBufferMsg), GetCantConexiones(),
                m_iIdMaquina, m_pSesion != nullptr, m_szSesionAct, m_iCantMaqAct, m_bPermiteMasMaquinas, m_uDatosUser1);
  pLista->AddEntry("GestorRed", "", sz);
}

const char* GestorRed::NombreError(int32_t iResultado) {
  for (const TFilaError& f : kErrores)
    if (f.iCodigo == iResultado) return f.szNombre;
  return "ERROR DESCONOCIDO";
}

const char* GestorRed::NombreLlamada(int32_t iFuncion) {
  // The 22 names cover ids 0 to 21; -1 or 22 gives the fallback text instead of reading outside
  // the table.
  return iFuncion >= 0 && iFuncion < int32_t(std::size(kLlamadas)) ? kLlamadas[iFuncion] : "FUNCION DESCONOCIDA";
}

// Returns whether the call failed, so callers can log and leave in one if. Success writes nothing.
bool GestorRed::ReportErrorRed(int32_t iResultado, int32_t iFuncion, int32_t iLinea) {
  if (iResultado == 0) return false;
  GLOG("ERR: RED ERROR de tipo '%s' en la llamada a '%s', en la l\xEDnea: %d\n", NombreError(iResultado),
       NombreLlamada(iFuncion), iLinea);
  return true;
}
