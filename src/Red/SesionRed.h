#pragma once
// The session this machine belongs to: its machines (one player each, at most eight) in the one
// order the server gives every machine (the lock step executes the players' orders in it), and
// the queue of received messages, read by the network pages before a game and by the network
// driver during it. A queued message is the session's until PopMessage hands it out. The pages
// read through PopMensajePagina, which hands out nothing once the server's EMPEZAR_PARTIDA has
// gone: what stands behind it (the orders of a machine that already plays) is the driver's.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class CMsgRed;
class DebugTraceList;
class GestorRed;

struct TMaquinaRed {
  static constexpr uint32_t FLAG_SERVIDOR = 0x1;
  static constexpr uint32_t FLAG_ESPECTADOR = 0x2;
  int32_t iId = 0;
  char szNombre[33] = {};
  uint8_t bSincronizada = 0;
  uint32_t uFlags = 0;
};

class SesionRed {
 public:
  static constexpr int32_t MAX_MAQUINAS = 8;

  SesionRed();
  ~SesionRed();
  SesionRed(const SesionRed&) = delete;
  SesionRed& operator=(const SesionRed&) = delete;

  // Empties the queue; active, departures allowed, all synchronised, not lost, no game started;
  // fills the machines from the manager.
  void Init(GestorRed* pGestor);
  void Purge();

  // A message from the transport: checked (a message that does not hold what its type carries
  // is dropped with a log line), then queued; a SINCRONIZACION only marks its sender.
  void ReceiveMessage(uint32_t uOrigen, uint32_t uDestino, const void* pDatos, uint32_t uTam);
  // The same, taking the bytes.
  void ReceiveMessage(uint32_t uOrigen, uint32_t uDestino, std::vector<uint8_t>&& datos);
  // Nothing on a lost session. SendToAll: on the server also a copy for itself (the message itself
  // when it is given away).
  void SendToAll(const CMsgRed& msg);
  void SendToAll(std::unique_ptr<CMsgRed> pMsg);
  void SendToAllNoEcho(const CMsgRed& msg);
  // On the server, the message is queued for itself.
  void SendToServer(const CMsgRed& msg);
  // Queues a copy as if received from this machine's own player (on a lost session too).
  void DeliverLocally(const CMsgRed& msg);
  // The oldest queued message, or null.
  std::unique_ptr<CMsgRed> PopMessage();
  // The same for the pages before a game: null from the moment it has handed out the server's
  // EMPEZAR_PARTIDA, so that a page reading on in that frame, or in a later one, never takes a
  // message of the driver's.
  std::unique_ptr<CMsgRed> PopMensajePagina();
  bool PartidaEmpezada() const { return m_bPartidaEmpezada; }
  int32_t GetNumMensajes() const { return static_cast<int32_t>(m_Cola.size()); }

  // Index of the machine with that player id (the first, were two to share it), -1 when none.
  // Asked for every order message: the small ids, which the session gives, from a table.
  int32_t MachineIndex(int32_t iId) const {
    return static_cast<uint32_t>(iId) < NUM_IDS_INDEXADOS ? m_aiIndicePorId[iId] : BuscaMaquina(iId);
  }
  const TMaquinaRed* GetMachine(int32_t iIndice) const;
  int32_t GetCantMaquinas() const { return m_iCantMaquinas; }
  // The first machine flagged as the server, null when none.
  const char* ServerName() const;
  bool SoyElServidor() const;
  // The server's id in the list (0 without one), taken whenever the list is.
  int32_t GetIdServidor() const { return m_iIdServidor; }

  void SetLost();
  bool EstaLost() const { return m_bSesionLost; }
  void CloseToNewPlayers();
  void ClearSynchronised();
  bool TodasSinc() const { return m_bTodasSinc; }
  bool PermiteDestroyPlayer() const { return m_bPermiteDestroyPlayer; }
  // A player has left: while a game forms, his messages go and the list is read again; once the
  // game has started (or when it is this machine) the session is lost.
  void PlayerDestroyed(int32_t iId);
  void ReenumerateMachines();
  bool HaCambiadoListaMaquinas() const { return m_bHaCambiadoListaMaquinas; }
  void SetHaCambiadoListaMaquinas(bool b) { m_bHaCambiadoListaMaquinas = b; }

  void DebugInfo(DebugTraceList* pLista) const;

 private:
  // A received message of its type's class, checked: null (logged) when it is refused.
  void Admite(std::unique_ptr<CMsgRed>&& pMsg, bool bFallo, uint32_t uOrigen);
  // Steps 2 and 3 of a reception: the synchronised mark, then the queue and its log line.
  void Encola(std::unique_ptr<CMsgRed>&& pMsg, bool bEsLocal);
  void MarcaSincronizada(int32_t iId);
  // Whenever the list is taken: the server's id and the table of indices by id.
  void TomaLista();
  int32_t BuscaMaquina(int32_t iId) const;
  // A message that breaks its type, to the watch; a received message's trace line.
  void RechazaDanado(const CMsgRed& msg, uint32_t uOrigen);
  void TrazaRecibido(const CMsgRed& msg) const;

  bool m_bActiva = false;
  bool m_bSesionLost = false;
  bool m_bPartidaEmpezada = false;
  TMaquinaRed m_aMaquinas[MAX_MAQUINAS];
  int32_t m_iCantMaquinas = 0;
  int32_t m_iIdServidor = 0;
  static constexpr uint32_t NUM_IDS_INDEXADOS = 64;
  int8_t m_aiIndicePorId[NUM_IDS_INDEXADOS];
  // In arrival order; each machine's messages are those of its player id.
  std::deque<std::unique_ptr<CMsgRed>> m_Cola;
  GestorRed* m_pGestor = nullptr;
  bool m_bTodasSinc = true;
  bool m_bPermiteDestroyPlayer = true;
  bool m_bHaCambiadoListaMaquinas = false;
};
