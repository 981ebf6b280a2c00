#pragma once
// The lock-step network game driver. Every machine runs the same ticks of the same mission with
// the same user orders, executed in the same order: in each frame in which its world ticks, a
// machine sends the orders its user gave, stamped for the tick that lies TicksColchon ticks
// ahead; a tick runs only when the orders of every player for it have arrived; they run in the
// session's player order, then the tick's other scheduled messages, then the world ticks once.
// Every request goes to the server (the machine that created the session), which relays it to
// all, itself included, and alone coordinates what stops the whole game (loading the network
// quick save, restarting, abandoning) by counting every machine's acknowledgement.
//
// The application manager owns one for the program's life; while a network mission runs the
// network game screen calls Run once per frame instead of running the mission, and draws the
// driver's notices. It also carries the operations of the network game pages, and the per-tick
// debug records of the game state with their check pair (GARed_InfoDebug.cpp).
//
// Everything a peer sends is checked before it is used or relayed: the sender against the
// session's own list, ticks against the window of lines, each player's one order message per
// tick. The server follows each machine's stream of orders and relays a machine's orders, check
// pair and request only for the tick its stream is at, one of each, so that every machine holds
// them before it can run that tick; the relayed check pair names its sender. Refusals go to the
// network manager's watch (counted, a line a second for each machine and reason).
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Juego/GestorOrdenesUsuario.h"

class CBufferBytes;
class CMsgRed;
class CStream;
class DebugTraceList;
class GEContextoGrafico;
class GestorRed;
class SesionRed;
class GARed;

// What the driver needs of the running mission and of the application around it. src/Main fills
// the program's; tests give fakes.
class IMisionRed {
 public:
  // A mission runs.
  virtual bool HayMision() const = 0;
  // Its current program tick.
  virtual uint32_t GetVuelta() const = 0;
  // One mission frame, with a world tick when allowed.
  virtual void Run(bool bPermiteTick) = 0;
  // The user-order manager's pending orders: their count, their packed bytes, and the dump of
  // the oldest that fit into a message at its position (the rest stay pending, in order); the
  // number written.
  virtual int32_t GetNumOrdenesPendientes() const = 0;
  virtual int32_t GetBytesOrdenesPendientes() const = 0;
  virtual int32_t VuelcaOrdenes(CBufferBytes& mensaje) = 0;
  // Unpacks the next order of a received message and delivers it (false: it could not be read).
  virtual bool RecibeOrden(CBufferBytes& mensaje, IInfoDebugRed* pInfoDebug) = 0;
  // Step-by-step mode: whether a world tick may run now (a step is used).
  virtual bool PuedeAvanzarPaso() = 0;
  // The network quick save, its load and the restart of the mission at once; false when they failed.
  virtual bool GrabaPartida(const char* szFichero) = 0;
  virtual bool CargaPartida(const char* szFichero) = 0;
  virtual bool ReiniciaMision() = 0;
  // The briefing shown during the mission ends as if its player had closed it.
  virtual void SalirDeBriefing() = 0;
  // The mission ends and the main menu comes.
  virtual void TerminaPartida() = 0;
  // The four developer switches a network game shares: 0 invulnerable, 1 squad invulnerable,
  // 2 invisible, 3 no distance check.
  virtual bool GetSwitch(int32_t iTipo) const = 0;
  virtual void SetSwitch(int32_t iTipo, bool b) = 0;
  // The world's part of the tick's debug record (its units, and the whole state when asked),
  // appended through the driver's AnadeTexto and Cabecera.
  virtual void RegistraMundo(GARed& red, bool bSacarToda) = 0;

 protected:
  ~IMisionRed() = default;
};

struct TServiciosGARed {
  IMisionRed* pMision = nullptr;
  bool Completo() const { return pMision != nullptr; }
};
extern TServiciosGARed g_ServiciosGARed;

// The INFORED settings the records and the files follow.
struct TOpcionesInfoRed {
  bool bVolcado = false;
  bool bComprobarCRC = false;
  bool bAliadosControlados = false;
  bool bBichosDespiertos = false;
  bool bResumenBichos = false;
  bool bTodoEnCargaPartida = false;
  bool bLimitarItemDebug = false;
  bool bProbandoRedEnUnSoloOrdenata = false;
  std::vector<std::string> bichosAdicionales;
  std::string sLimitarAItem = "-";
  // The preferences' values (the defaults without preferences).
  static TOpcionesInfoRed DePreferencias();
};

class GARed final : public IInfoDebugRed {
 public:
  enum TEstado : int32_t {
    TICKS_INICIALES_SIN_INPUT = 0,
    NORMAL = 1,
    ESPERANDO_REANUDAR_DESPUES_DE_PARTIDA_CARGADA = 2,
    ESPERANDO_SESION_LOST_DESPUES_DE_ABANDONAR_JUEGO = 3,
    ESPERANDO_REANUDAR_DESPUES_DE_RESTART_MISION = 4
  };
  enum TEstadoServer : int32_t {
    NO_SOY_SERVER = 0,
    SE_NORMAL = 1,
    ESPERANDO_MENSAJES_PARTIDAS_CARGADAS = 2,
    ESPERANDO_MENSAJES_JUEGO_ABANDONADO = 3,
    ESPERANDO_MENSAJES_MISION_RESTARTEADA = 4
  };
  // Frames the lost-session notice shows before the network is shut down.
  static constexpr int32_t FRAMES_AVISO_SESION_LOST = 100;
  static constexpr uint32_t TAM_BUFFER_INFO_DEBUG = 10485760;
  static constexpr size_t MAX_TAM_PSZID = 32;
  static constexpr int32_t MAX_TICKS_COLCHON = 100;
  // How long the server waits for every machine's acknowledgement of a load, restart or abandon;
  // then it goes on as if all had come (a machine that has not answered in that time would have
  // been dropped by the transport).
  static constexpr uint32_t MS_ESPERA_ACUSES = 30000;
  // Desync lines: at most one a second.
  static constexpr uint64_t MS_ENTRE_AVISOS = 1000;

  GARed();
  ~GARed();
  GARed(const GARed&) = delete;
  GARed& operator=(const GARed&) = delete;

  // Deletes the ring and its messages, closes the record file, clears everything (TicksColchon
  // 1) and marks the driver initialised. 0.
  int32_t Init();
  void Libera();
  bool EstaInicializado() const { return m_bInicializado; }
  // Whom it works with: the network manager (g_pGestorRed unless set), the mission
  // (g_ServiciosGARed's unless set) and the record settings (the preferences', read when a
  // network mission is prepared, unless set).
  void SetGestorRed(GestorRed* pGestor) { m_pGestor = pGestor; }
  void SetMision(IMisionRed* pMision) { m_pMision = pMision; }
  void SetOpciones(const TOpcionesInfoRed& o);
  void SetEsperaAcuses(uint32_t uMs) { m_uMsEsperaAcuses = uMs; }

  // ---- Per frame and life cycle ----
  // Messages, the server's waits, then the mission frame; only while the driver has a session.
  void Run();
  void DibujaEstado(GEContextoGrafico& ctx);
  void DibujaFpsRed(GEContextoGrafico& ctx, bool bConColchon);
  void DebugInfo(DebugTraceList* pLista) const;
  // A network mission starts on this machine (the network game screen): states, counters, the
  // ring of lines and the record file.
  void PreparaMision();
  // The ring of 2 x TicksColchon lines of CantJug slots, TicksColchon from the global parameters.
  void CreaLineas();

  // ---- Requests of other parts of the program, sent by the next frame that ticks ----
  void PideSwitchCheat(int32_t iTipo);
  void PideReinicio() { m_bPideReinicio = 1; }
  uint8_t m_bPideGrabaRapida = 0;    // the network quick save
  uint8_t m_bPideCargaRapida = 0;    // its load
  uint8_t m_bPideReinicio = 0;       // the mission again
  uint8_t m_bPideSwitchCheat = 0;    // a developer switch, of m_iTipoCheatPedido (0..3)
  int32_t m_iTipoCheatPedido = 0;
  uint8_t m_bPideSalirBriefing = 0;  // Escape on the briefing screen
  uint8_t m_bPideAbandono = 0;       // leaving the game

  // ---- The network game pages' operations ----
  // False on success, as the manager answers.
  bool InicializaRed();
  bool UsaConexion(int32_t iIndice);
  void ReiniciaRed();
  void CierraRed();
  // After the score of a network mission: the network shut down, no session, the record closed.
  void TerminaRed();
  // Creates (as server, for that mission of the list) or joins (that session of the last
  // listing) and takes the manager's session. 0, or 1 when it failed (no session then).
  int32_t ConectaASesion(bool bCrear, int32_t iIndice, int32_t iMision);
  void SalirDeSesion();
  // Server only: no more players, EMPEZAR_PARTIDA to all. 0.
  int32_t EmpezarPartida();
  // The session's mission index in the network mission list.
  int32_t GetMisionSesion() const;
  void EnviaDatosCheats(int32_t iVuelta);
  void EnviaChat(const char* szTexto);
  void EnviaDatosJugador(int32_t iBando);
  void ReenviaDatosJugador(int32_t iJugador, int32_t iBando);
  void EnviaColorJugador(int32_t iJugador, int32_t iColor);
  void EnviaDatosPartida(uint8_t uOpcionVersus, int32_t iDificultad, const int32_t* pPropietarios);
  void EscogeAliado(int32_t iIndice);
  void AplicaDatosCheats(const CMsgRed& msg);
  void AplicaSwitchCheat(const CMsgRed& msg);
  SesionRed* GetSesion() const { return m_pSesionRed; }
  GestorRed* GetGestorRed() const;
  bool m_bRemota = false;

  // ---- Debug records (GARed_InfoDebug.cpp) ----
  enum TCabecera : int32_t {
    CAB_INICIO_VUELTA = 0, CAB_BICHO, CAB_INTENDENCIA, CAB_ENTE, CAB_RESUMEN_BICHOS, CAB_GRUPOS_SCRIPT, CAB_FOCO,
    CAB_MSGRED, NUM_CABECERAS
  };
  void AbreInfoDebug();
  void CierraInfoDebug();
  // The record of one tick (with VOLCADO on); SacarToda is cleared in any case.
  void RegistraVuelta();
  // Appends a text to the record and folds it into the check pair; nothing with VOLCADO off.
  void AnadeTexto(const char* szTexto);
  void AnadeTexto(const char* pTexto, size_t uLong);
  void Cabecera(int32_t iTipo, const char* szTexto);
  void RegistraMensaje(const CMsgRed& msg);
  void AnadeInfoDebug(const char* szLinea) override { AnadeTexto(szLinea); }
  const TOpcionesInfoRed& GetOpciones() const { return m_Opciones; }
  // Whether an entry title passes LIMITAR_ITEM_DEBUG.
  bool PasaFiltroItem(const char* szTitulo) const;
  // Appends a debug list's entries (title, text and body of each), filtered as the settings say.
  void AnadeListaDebug(const DebugTraceList& lista);
  uint32_t GetCRCLow() const { return m_uCRCLow; }
  uint32_t GetCRCHigh() const { return m_uCRCHigh; }
  bool GetSacarToda() const { return m_bSacarToda; }
  uint32_t GetContBufInfoDebug() const { return m_uContBufInfoDebug; }
  const char* GetBufferInfoDebug() const { return m_pBufferInfoDebug.get(); }
  bool HayFicheroInfoDebug() const { return m_pFicheroInfoDebug != nullptr; }

  // ---- What the traces and the tests read ----
  int32_t GetEstado() const { return m_iEstado; }
  int32_t GetEstadoServer() const { return m_iEstadoServer; }
  int32_t GetTicksColchon() const { return m_iTicksColchon; }
  int32_t GetCantLineasEspera() const { return int32_t(m_Lineas.size()); }
  int32_t GetPrimLinea() const { return m_iPrimLinea; }
  uint32_t GetVueltaPrimLinea() const { return m_uVueltaProgramaPrimLinea; }
  int32_t GetCantJug() const { return m_iCantJug; }
  int32_t GetTicksSesionLost() const { return m_iTicksSesionLost; }
  bool GetAvisoSesionLost() const { return m_bAvisoSesionLost; }
  bool GetAvisoDesincronizado() const { return m_bAvisoDesincronizado; }
  // Nanoseconds the last tick took.
  uint64_t GetDuracionTickNs() const { return m_uDuracionTickNs; }
  // The names of the states as the debug texts show them ("DESCONOCIDO" outside the tables).
  static const char* NombreEstado(int32_t iEstado);
  static const char* NombreEstadoServer(int32_t iEstado);
  // "OUTPUT\QUICKSAVERED.SAV", or ..._S.SAV on the server when testing two copies on one computer.
  std::string FicheroGrabacionRapida() const;
  std::string FicheroInfoDebug() const;

 private:
  struct TParControl {
    int32_t iJugador = 0;  // the sender the relay names (0 from a server that names none)
    uint32_t uBajo = 0, uAlto = 0;
  };
  struct TLineaEspera {
    std::vector<std::unique_ptr<CMsgRed>> slots;  // one ORDENES_USUARIO per machine index
    int32_t iLlenas = 0;
    std::deque<std::unique_ptr<CMsgRed>> otros;  // the tick's other messages, in arrival order
    std::vector<TParControl> pares;              // the check pairs received, at most one a machine
    void Vacia();
  };
  // Server: a machine's stream: the tick its next orders carry, and whether its request and its
  // check pair for that tick came.
  struct TFlujo {
    uint32_t uSiguiente = 0;
    bool bPeticion = false, bPar = false;
  };

  void PideLineaActual() const;
  void ProcesaMensajes();
  // A received message: kept where it belongs (taken from pMsg) or left to the caller to drop.
  void RevisaServidor();
  void Avanza();
  void ProcesaMensaje(std::unique_ptr<CMsgRed>&& pMsg);
  void ProcesaPeticion(std::unique_ptr<CMsgRed>&& pMsg);
  void ProcesaReenviado(std::unique_ptr<CMsgRed>&& pMsg);
  void CuentaAcuse(const CMsgRed& msg, int32_t& iCuenta, uint32_t& uVistos);
  // The request relayed to all, this machine's copy the message itself.
  void Reenvia(std::unique_ptr<CMsgRed> pMsg);
  void EjecutaOrdenesLinea(TLineaEspera& l);
  void RegistraPar(TLineaEspera& l, uint32_t uVuelta, const CMsgRed& msg);
  void AvisaDesincronizacion(uint32_t uVuelta, const TParControl& a, const TParControl& b);
  // Every machine's stream starts again at that tick (a mission prepared, a resume sent).
  void ReiniciaFlujos(uint32_t uPrimera);
  // A refused message to the watch: counted, and logged unless it logged that reason for that
  // machine less than a second ago. Cold: the paths that call it, and build its text, are then
  // laid apart from the code every message runs.
  [[gnu::cold]] void Rechaza(uint32_t uPeer, int32_t iMotivo, const std::string& sTexto);
  uint64_t AhoraMs() const;
  void EjecutaMensajesLinea();
  void EnviaOrdenes(uint32_t v);
  void EnviaPeticiones(uint32_t v);
  void EnviaSimple(int32_t iTipo);
  void MideTick();
  void VaciaLineas();
  void Reanuda(uint32_t uVPInicial, uint32_t uVPPrimLinea);
  // The line of a tick inside the window, null outside it.
  TLineaEspera* Linea(uint32_t uVuelta);
  // The network is shut down and the mission ends (after a lost session or an abandoned game).
  void FinRed();
  IMisionRed* Mision() const;
  GestorRed* Gestor() const;

  bool m_bInicializado = false;
  GestorRed* m_pGestor = nullptr;
  IMisionRed* m_pMision = nullptr;
  SesionRed* m_pSesionRed = nullptr;
  int32_t m_iEstado = TICKS_INICIALES_SIN_INPUT;
  int32_t m_iEstadoServer = NO_SOY_SERVER;
  std::vector<TLineaEspera> m_Lineas;
  int32_t m_iPrimLinea = 0;
  int32_t m_iTicksColchon = 1;
  uint32_t m_uVueltaProgramaPrimLinea = 0;
  int32_t m_iCantJug = 0;
  int32_t m_iTicksSesionLost = 0;
  int32_t m_iCantPartidaCargada = 0, m_iCantJuegoAbandonado = 0, m_iCantMisionRestarteada = 0;
  // The machines whose acknowledgement was counted (bit = machine index): one each.
  uint32_t m_uVistosPartidaCargada = 0, m_uVistosJuegoAbandonado = 0, m_uVistosMisionRestarteada = 0;
  uint32_t m_uVPInicialSinInput = 0;
  std::vector<TFlujo> m_Flujos;
  uint64_t m_uInicioEspera = 0;
  uint32_t m_uMsEsperaAcuses = MS_ESPERA_ACUSES;
  bool m_bAvisoSesionLost = false;
  bool m_bAvisoDesincronizado = false;
  bool m_bHuboAvisoDesinc = false;
  uint64_t m_uUltimoAvisoDesinc = 0;
  int32_t m_nDesincSinAviso = 0;
  uint64_t m_uUltimoTick = 0;
  uint64_t m_uDuracionTickNs = 0;
  // The records.
  TOpcionesInfoRed m_Opciones;
  bool m_bOpcionesFijas = false;
  std::unique_ptr<char[]> m_pBufferInfoDebug;
  uint32_t m_uContBufInfoDebug = 0;
  CStream* m_pFicheroInfoDebug = nullptr;
  uint32_t m_uCRCLow = 0, m_uCRCHigh = 0;
  bool m_bSacarToda = false;
};

// The network-game settings that the start of a network game fixes (the pages write them, the
// mission reads them).
class CInfoPartidaRed {
 public:
  // Clears everything (side -1) and marks it initialised. 0.
  int32_t Init();
  void Limpia();
  // Whether this machine controls squad members of that type (name, any case): always without
  // a restriction, and for a name that is no squad-member type.
  bool ControloAliado(const char* szTipo) const;

  bool m_bInicializado = false;
  bool m_bPartidaRed = false;
  bool m_bRestriccionControl = false;
  int32_t m_iBando = -1;
  uint8_t m_uOpcionVersus = 0;
  bool m_abControlTipo[8] = {};
  bool m_bVersus = false;
};

extern CInfoPartidaRed* g_pInfoPartidaRed;
