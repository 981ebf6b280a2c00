#pragma once
// The network manager: one instance, g_pGestorRed, made at start-up and initialised by the
// network pages. It lists the connections (one: TCP/IP over our session layer), finds the
// sessions at the address sessions live at (VELTA_RED), creates one (this machine becomes the
// server) or joins one, polls what arrived once per frame, turns the session layer's events into
// the session's machine list and queue, and sends to one player, to all or to the server. Every
// failed call is logged with the names of the call and of the error. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Platform/Red.h"
#include "Red/VigilanciaRed.h"

class CMsgRed;
class DebugTraceList;
class SesionRed;
struct TMaquinaRed;

struct TInfoSesionRed {
  char szNombre[33] = {};
  int32_t iJugadores = 0;
  bool bUnible = false;
  uint32_t uDatosUser1 = 0;
};

class GestorRed {
 public:
  // The calls the error lines name (ids of ReportErrorRed).
  enum TLlamada : int32_t {
    LL_COCREATEINSTANCE = 0, LL_QUERYINTERFACE, LL_ENUMCONNECTIONS, LL_INITIALIZECONNECTION, LL_RELEASE, LL_OPEN,
    LL_ENUMSESSIONS, LL_CREATEPLAYER, LL_ENUMPLAYERS, LL_RECEIVE, LL_SEND, LL_DIRECTPLAYLOBBYCREATE,
    LL_GETCONNECTIONSETTINGS, LL_CONNECTEX, LL_GETCAPS, LL_WAITFORCONNECTIONSETTINGS, LL_RECEIVELOBBYMESSAGE,
    LL_DESTROYPLAYER, LL_CLOSE, LL_GETSESSIONDESC, LL_SETSESSIONDESC, LL_REGISTERAPPLICATION
  };
  // The errors our session layer reports (0 is success).
  enum TErrorRed : int32_t {
    ERR_GENERIC = 1, ERR_TIMEOUT, ERR_NONEWPLAYERS, ERR_SESSIONLOST, ERR_INVALIDPLAYER, ERR_SENDTOOBIG,
    ERR_NOCONNECTION, ERR_UNAVAILABLE
  };
  // How long a listing of sessions and a join wait for the server.
  static constexpr int ESPERA_ENUMERAR_MS = 1500;
  static constexpr int ESPERA_UNIRSE_MS = 5000;

  using FabricaSesion = std::function<std::unique_ptr<platform::net::Session>()>;
  // The sessions over ENet, or what the factory makes (the loopback backend in tests).
  explicit GestorRed(FabricaSesion fabrica = nullptr);
  ~GestorRed();
  GestorRed(const GestorRed&) = delete;
  GestorRed& operator=(const GestorRed&) = delete;

  // Shutdown, then the transport and its connection list. False on success, true when the
  // transport cannot start.
  bool Init();
  void Shutdown();
  bool EstaInicializado() const { return m_bInicializado; }

  int32_t GetCantConexiones() const { return static_cast<int32_t>(m_Conexiones.size()); }
  const char* GetConnectionName(int32_t iIndice) const;
  bool IsConnectionAvailable(int32_t iIndice) const;
  // True when the connection could not be used.
  bool UseConnection(int32_t iIndice);
  void LogCapabilities() const;

  // Where sessions are created and looked for (VELTA_RED unless set).
  void SetDireccion(const platform::net::Address& a) { m_Direccion = a; }
  const platform::net::Address& GetDireccion() const { return m_Direccion; }
  void EnumerateSessions();
  int32_t GetNumSesiones() const { return static_cast<int32_t>(m_Sesiones.size()); }
  bool GetSessionInfo(TInfoSesionRed& salida, int32_t iIndice) const;
  // True when the session could not be created or joined.
  bool CreateSession(const char* szNombreSesion, const char* szNombreJugador, uint32_t uDatos);
  bool JoinSession(int32_t iIndice, const char* szNombreJugador);
  void CloseSession();
  void DisableJoining();
  // The session's players into consecutive records from index 0 (at most eight); their count.
  int32_t EnumeratePlayers(TMaquinaRed* aMaquinas);

  // Everything that arrived, once per frame. First the peers that flood or send only refused
  // messages are disconnected (the server), and the refusal lines held back are written.
  void ReceiveMessages();
  // What every peer sends is counted and its refusals logged here (the session and the driver
  // report theirs).
  VigilanciaRed& GetVigilancia() { return m_Vigilancia; }
  // Server: a player disconnected, as if he had left.
  void DesconectaJugador(int32_t iJugador);
  // Nothing to this machine's own id.
  void SendToPlayer(int32_t iJugador, const CMsgRed& msg);
  void SendToAll(const CMsgRed& msg);
  void SendToServer(const CMsgRed& msg);

  bool EstoyConectadoASesion() const { return m_bConectadoASesion; }
  bool SoyServer() const { return m_bSoyServer; }
  int32_t GetIdMaquina() const { return m_iIdMaquina; }
  SesionRed* GetSesion() const { return m_pSesion.get(); }
  const char* GetSesionAct() const { return m_szSesionAct; }
  int32_t GetCantMaqAct() const { return m_iCantMaqAct; }
  uint32_t GetDatosUser1() const { return m_uDatosUser1; }
  // The largest message received so far (the receive buffer grows to it).
  uint32_t GetTamBufferMsg() const { return m_uTamBufferMsg; }
  // The port the created session listens on.
  uint16_t GetPuerto() const;

  void DebugInfo(DebugTraceList* pLista) const;

  // Logs a failed call ("ERR: RED ERROR de tipo ..."): true when iResultado is not 0.
  static bool ReportErrorRed(int32_t iResultado, int32_t iFuncion, int32_t iLinea);
  static const char* NombreError(int32_t iResultado);
  static const char* NombreLlamada(int32_t iFuncion);

 private:
  struct TConexion {
    std::string sNombre;
    bool bDisponible = false;
  };
  void BorraSesion();
  void Envia(uint32_t uA, const CMsgRed& msg, int32_t iLinea);
  void HandleSystemMessage(const platform::net::Event& e);
  // Server: whether a player's message for other players is passed on.
  bool PermiteReenvio(uint32_t uDe, uint32_t uA, std::span<const uint8_t> bytes);
  void LogSessionDesc(const platform::net::SessionInfo& d) const;
  void LlenaCache(const platform::net::SessionInfo& d);

  FabricaSesion m_Fabrica;
  std::unique_ptr<platform::net::Session> m_pTransporte;
  bool m_bInicializado = false;
  bool m_bSoyServer = false;
  bool m_bConectadoASesion = false;
  uint32_t m_uTamBufferMsg = 0;
  std::vector<TConexion> m_Conexiones;
  std::unique_ptr<SesionRed> m_pSesion;
  int32_t m_iIdMaquina = 0;
  std::vector<platform::net::SessionInfo> m_Sesiones;
  platform::net::Address m_Direccion;
  char m_szSesionAct[33] = "SIN NOMBRE";
  int32_t m_iCantMaqAct = 0;
  bool m_bPermiteMasMaquinas = false;
  uint32_t m_uDatosUser1 = 0;
  VigilanciaRed m_Vigilancia;
};

extern GestorRed* g_pGestorRed;
