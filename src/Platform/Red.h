#pragma once
// Network sessions of up to eight machines in a star: the machine that creates a session is its
// server. It numbers the players (itself first), keeps the one player order that every machine
// sees, and relays every message between the others: a client talks only to the server, which
// stamps each message with the sender's own id (never one the sender claims). Messages are
// reliable and ordered per sender. A broadcast never comes back to its sender.
//
// Two backends: ENet over UDP, and a loopback one for machines that live in one process (tests).
// Nothing here runs on its own: every receive happens when the owner polls (timeout 0), once per
// frame. Listing sessions and joining one wait, each for at most the time it is given.
// Sessions are created and looked for only at an address (VELTA_RED), never by broadcast.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform::net {

inline constexpr uint32_t kMaxPlayers = 8;
// The largest message a session sends or accepts; a larger one is refused or dropped.
inline constexpr uint32_t kMaxMessage = 64 * 1024;
// Session and player names are cut to this many bytes.
inline constexpr uint32_t kMaxName = 32;
inline constexpr uint16_t kDefaultPort = 28960;
// Addressees of Session::send besides a player id.
inline constexpr uint32_t kToAll = 0;
inline constexpr uint32_t kToServer = 0xFFFFFFFFu;
// PlayerInfo::flags.
inline constexpr uint32_t kPlayerServer = 0x1;

struct Address {
  std::string host = "127.0.0.1";
  uint16_t port = kDefaultPort;
};
// "host" or "host:port" (port 0: a free port, when creating). False, `out` untouched, for an
// empty host, a bad or out-of-range port, or blanks.
bool parse_address(const std::string& text, Address& out);
std::string to_string(const Address& a);
// Where sessions are created and looked for: VELTA_RED when it parses, else 127.0.0.1 at the
// fixed port.
Address session_address();

struct SessionInfo {
  std::string name;
  uint32_t players = 0;
  uint32_t max_players = kMaxPlayers;
  bool joinable = true;
  uint32_t user_word = 0;
  Address where;
};

struct PlayerInfo {
  uint32_t id = 0;
  std::string name;
  uint32_t flags = 0;  // kPlayerServer
};

// Byte buffers of frames and messages, kept for the next one instead of going back to the heap: a
// game sends, relays and receives dozens of small messages every frame. Each thread keeps its own.
// An empty buffer with room for at least `capacity` bytes.
std::vector<uint8_t> take_buffer(size_t capacity);
// Keeps the buffer for a later take_buffer; a large one, or one past the room kept, is freed.
void give_buffer(std::vector<uint8_t>&& bytes);

// refused: the server dropped a frame of a peer (or a peer's connection), said in `note`.
enum class EventKind { message, player_joined, player_left, session_lost, description_changed, refused };

struct Event {
  EventKind kind = EventKind::message;
  uint32_t from = 0;    // message: the sender, a player of the session's own list; refused: that
                        // player, or 0 for a machine outside the session
  uint32_t to = 0;      // message: this machine's id, or kToAll
  uint32_t player = 0;  // player_joined, player_left: that player
  std::vector<uint8_t> bytes;
  std::string note;     // refused
};

enum class Result { ok, failed, timeout, refused, session_lost, unknown_player, too_big, no_session };
const char* result_name(Result r);

// Timing of a backend's peers: a peer that answers nothing for `drop_after_ms` (at least
// `min_ms` after the last answer) is dropped. The defaults let a machine load a mission without
// being taken for lost.
struct Timeouts {
  uint32_t min_ms = 10000;
  uint32_t drop_after_ms = 30000;
  // A connection to a server that has not joined within this time is dropped (a listing takes one
  // frame), so that no machine can hold the slots of the ones that would join.
  uint32_t join_within_ms = 10000;
};
// Frames a connection may send before it joins: eight machines each asking what the session is and
// joining. One that sends more is dropped.
inline constexpr uint32_t kMaxGuestFrames = 16;

class Session {
 public:
  virtual ~Session() = default;
  // Lines about refused frames and peers go here (nothing without a logger).
  virtual void set_logger(std::function<void(const std::string&)> log) = 0;
  virtual void set_timeouts(const Timeouts& t) = 0;
  // The sessions at that address: none, or the one its server describes. Waits at most timeout_ms.
  virtual std::vector<SessionInfo> enumerate(const Address& where, int timeout_ms) = 0;
  // Leaves any session, then listens at the address as the server of a new one.
  virtual Result create(const Address& where, const std::string& session_name, const std::string& player_name,
                        uint32_t user_word) = 0;
  // Leaves any session, then joins the one listed; ok once the server has sent its player list.
  virtual Result join(const SessionInfo& session, const std::string& player_name, int timeout_ms) = 0;
  // Leaves the session, saying goodbye where the backend can (the server ends it for everyone).
  virtual void close() = 0;
  // Server only: whether new players may join; every machine's description follows.
  virtual Result set_joinable(bool joinable) = 0;
  virtual bool in_session() const = 0;
  virtual bool is_server() const = 0;
  virtual uint32_t own_id() const = 0;
  // The port a created session listens on (the one the system chose for port 0).
  virtual uint16_t bound_port() const = 0;
  // The session's players in the server's order.
  virtual std::vector<PlayerInfo> players() const = 0;
  virtual SessionInfo description() const = 0;
  // The next event, without waiting. False when there is none. A session whose server went away
  // gives session_lost once and then nothing.
  virtual bool poll(Event& out) = 0;
  // To a player, to the server (kToServer) or to every other player (kToAll). Sending to oneself
  // sends nothing.
  virtual Result send(uint32_t to, std::span<const uint8_t> bytes) = 0;
  // Server: a player's message for other players (kToAll, or a player) is passed on, and kept for
  // this machine when it is for all, only when the check lets it (all are without one). The check
  // says itself why it refuses.
  using RelayCheck = std::function<bool(uint32_t from, uint32_t to, std::span<const uint8_t> bytes)>;
  virtual void set_relay_check(RelayCheck check) = 0;
  // Server: disconnects a player; its departure follows as any other.
  virtual Result drop_player(uint32_t id) = 0;
};

// Over ENet; null when ENet cannot start.
std::unique_ptr<Session> make_enet_session();

// The machines of one process: sessions made on one hub reach each other by address, as if over
// a network, at once and in order.
class LoopbackHub;
std::shared_ptr<LoopbackHub> make_loopback_hub();
std::unique_ptr<Session> make_loopback_session(const std::shared_ptr<LoopbackHub>& hub);

}  // namespace platform::net
