#pragma once
// What the peers of a session send, watched: every message or frame a peer sends is counted, a
// refused one is logged at most once a second for each peer and reason (the next line says how
// many went without one), and a peer that floods or sends nothing but refused messages is named
// for disconnection, once. A flood is more messages than eight honest copies send: while a game
// runs each peer has, for every tick of this machine's world, the messages eight copies send for a
// tick, and may save those of 2 x TicksColchon + 1 ticks (what a copy that ran ahead sends at once).
// Peers are player ids; every machine outside the session is one peer, kFuera. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class VigilanciaRed {
 public:
  enum TMotivo : int32_t {
    M_TRAMA = 0,       // a frame the session layer refused
    M_DANADO,          // a message whose bytes do not hold what its type carries
    M_REMITENTE,       // a message its sender may not send (not the server, another player's number)
    M_VUELTA,          // a tick outside the sender's stream or this machine's window
    M_REPETIDO,        // a second message of its kind for one tick
    M_REENVIO,         // a message for other players that the server does not pass on
    M_ORDENES,         // orders that cannot be read
    M_ACUSE,           // an acknowledgement that does not count
    NUM_MOTIVOS
  };
  // Every machine outside the session.
  static constexpr uint32_t kFuera = 0;
  static constexpr uint64_t MS_ENTRE_LINEAS = 1000;
  // A peer that kept sending refused messages, and nothing else, for this long is disconnected.
  static constexpr uint64_t MS_SOLO_RECHAZOS = 5000;
  // An honest copy sends for a tick its orders, a check pair, a request and an acknowledgement.
  static constexpr int64_t MENSAJES_POR_VUELTA = 8 * 4;

  // Milliseconds of a monotonic clock (the platform's unless a test sets one).
  using Reloj = std::function<uint64_t()>;
  VigilanciaRed();
  // Its table of peers points into its own map.
  VigilanciaRed(const VigilanciaRed&) = delete;
  VigilanciaRed& operator=(const VigilanciaRed&) = delete;
  void SetReloj(Reloj r) { m_Reloj = std::move(r); }
  uint64_t Ahora() const { return m_Reloj(); }

  // A message or frame from the peer.
  void Recibido(uint32_t uPeer);
  // It was refused: counted, and logged as "ERR: -red- " + the text unless a line for this peer and
  // reason went out less than a second ago. Cold, so that the callers' refusal paths are laid
  // apart from the code every message runs.
  [[gnu::cold]] void Rechaza(uint32_t uPeer, TMotivo eMotivo, const std::string& sTexto);
  // This machine's world ticked: every peer's allowance grows.
  void Vuelta();
  // Only the server disconnects peers: elsewhere nothing is named.
  void SetServidor(bool b) { m_bServidor = b; }
  // Whether floods are counted (a game runs, with that many buffered ticks); every allowance
  // starts full.
  void SetEnPartida(bool b, int32_t iTicksColchon = 1);
  // The lines held back whose second has passed; then the peers past a limit, each once, with
  // their one line. The caller disconnects them.
  std::vector<uint32_t> Revisa();
  void Olvida(uint32_t uPeer) {
    m_Peers.erase(uPeer);
    if (uPeer < NUM_IDS_DIRECTOS) m_apPorId[uPeer] = nullptr;
  }
  void Limpia() {
    m_Peers.clear();
    m_apPorId.fill(nullptr);
  }
  // Refused messages counted for a peer (all reasons).
  uint64_t GetRechazados(uint32_t uPeer) const;

 private:
  struct TLinea {
    uint64_t uUltima = 0;
    bool bHubo = false;
    uint32_t nCallados = 0;  // refused since the last line, without one
    std::string sUltimo;
  };
  struct TPeer {
    TLinea aLineas[NUM_MOTIVOS];
    // Lines holding refusals without a line yet: Revisa walks a peer's lines only when there are.
    uint32_t nLineasCalladas = 0;
    uint64_t nRechazados = 0;
    // Since the last Revisa: whether it sent anything, and anything that was not refused.
    uint32_t nRecibidosRonda = 0, nRechazadosRonda = 0;
    // Refused, and nothing else, from uPrimerRechazo to uUltimoRechazo.
    bool bSoloRechazos = false;
    uint64_t uPrimerRechazo = 0, uUltimoRechazo = 0;
    int64_t iPermitidos = 0;  // messages it may still send
    bool bCortado = false;
  };
  void Corta(uint32_t uPeer, TPeer& p, const char* szPorque, std::vector<uint32_t>& cortar);
  // Asks the cache for the records of the peers in the table, ahead of a walk of the map.
  void PideRegistros() const;

  Reloj m_Reloj;
  bool m_bServidor = false;
  bool m_bEnPartida = false;
  int64_t m_iMaxPermitidos = 0;
  std::map<uint32_t, TPeer> m_Peers;
  // The peers of small ids (the ids a session gives), found without the map: every relayed
  // message counts for its first sender, so a client's peers take turns message by message. An
  // entry goes with its peer's erasure (the map's nodes stay put otherwise).
  static constexpr uint32_t NUM_IDS_DIRECTOS = 16;
  std::array<TPeer*, NUM_IDS_DIRECTOS> m_apPorId{};
};
