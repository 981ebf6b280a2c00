#pragma once
// The frames the machines of a session exchange under the messages: a kind byte, then fields
// written one by one, little-endian. Every frame comes from outside: decode checks each field
// against the bytes that remain and refuses the whole frame on the first that does not fit.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Platform/Red.h"

namespace platform::net::frames {

enum class Kind : uint8_t {
  enum_request = 1,   // (none)
  enum_reply = 2,     // description
  join_request = 3,   // player name
  join_accepted = 4,  // u32 the new player's id, description
  join_refused = 5,   // u8 reason
  roster = 6,         // u8 count (at most 8), then per player: u32 id, u32 flags, name
  description = 7,    // description
  to_relay = 8,       // client to server: u32 addressee, payload
  relayed = 9,        // server to client: u32 sender, u32 addressee, payload
};

// Why a join was refused.
enum Refusal : uint8_t { kRefusedClosed = 1, kRefusedFull = 2, kRefusedBadName = 3 };

// A description: u32 players, u32 maximum, u8 joinable, u32 user word, name. A name is a u8
// length (at most kMaxName) and its bytes.
struct Description {
  std::string name;
  uint32_t players = 0;
  uint32_t max_players = kMaxPlayers;
  bool joinable = true;
  uint32_t user_word = 0;
};

struct Frame {
  explicit Frame(Kind k = Kind::enum_request) : kind(k) {}
  Kind kind;
  Description desc;                // enum_reply, join_accepted, description
  std::string player_name;         // join_request
  uint32_t id = 0;                 // join_accepted
  uint8_t reason = 0;              // join_refused
  std::vector<PlayerInfo> roster;  // roster
  uint32_t from = 0, to = 0;       // relayed (from, to), to_relay (to)
  std::vector<uint8_t> payload;    // to_relay, relayed: at most kMaxMessage bytes
};

std::vector<uint8_t> encode(const Frame& f);
// The two message frames straight from their payload, as encode would write them.
std::vector<uint8_t> encode_to_relay(uint32_t to, std::span<const uint8_t> payload);
std::vector<uint8_t> encode_relayed(uint32_t from, uint32_t to, std::span<const uint8_t> payload);
// False for an unknown kind, a field past the end, a name longer than kMaxName, a roster of more
// than kMaxPlayers, a flag byte other than 0 or 1, a payload over kMaxMessage, or bytes left over;
// `why` then says which.
bool decode(std::span<const uint8_t> bytes, Frame& out, std::string* why = nullptr);
// The same, taking the bytes: a message frame keeps them as its payload, its header removed in
// place (no copy). On refusal the bytes are left as they were.
bool decode(std::vector<uint8_t>&& bytes, Frame& out, std::string* why = nullptr);
// A message frame (to_relay or relayed) read in place: `bytes` keeps its payload, the header gone.
// False for any other kind (why empty) and for a message frame that does not check (why set);
// the bytes are then left as they were.
bool decode_message(std::vector<uint8_t>& bytes, Kind& kind, uint32_t& from, uint32_t& to, std::string* why = nullptr);

}  // namespace platform::net::frames
