/*
 * Turns frames into bytes and back: one byte of kind, then the fields of that kind, with numbers
 * in little-endian order and names behind a length byte. encode() and the span form of decode()
 * handle every kind through a writer and a bounds-checked reader, and their field orders must
 * match. Messages, the frequent kinds, have shorter paths: encode_to_relay() and encode_relayed()
 * write them without a Frame, and decode_message() strips the header within the received buffer.
 * The vector form of decode() tries that path first and falls back to the general one.
 */
#include "Platform/RedTramas.h"

#include <algorithm>

#include "Platform/detail/MoveBytes.h"

namespace platform::net::frames {

namespace {

// Appends fields to `bytes`, which is open so that an encoder can put in a buffer from
// take_buffer() first and move the result out.
class FrameWriter {
 public:
  void u8(uint8_t v) { bytes.push_back(v); }
  void u32(uint32_t v) {
    // Lowest byte first, whatever the machine's own order: 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void name(const std::string& s) {
    // The length is cut to kMaxName, the most the reader accepts, so a long name is shortened and
    // not refused by the other end.
    const size_t n = std::min<size_t>(s.size(), kMaxName);
    u8(static_cast<uint8_t>(n));
    bytes.insert(bytes.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
  }
  void raw(std::span<const uint8_t> b) { bytes.insert(bytes.end(), b.begin(), b.end()); }
  void description(const Description& d) {
    u32(d.players);
    u32(d.max_players);
    u8(d.joinable ? 1 : 0);
    u32(d.user_word);
    name(d.name);
  }
  std::vector<uint8_t> bytes;
};

// Reads fields in order and stops nothing by itself: each call returns false on failure and leaves
// the reason in why_, so callers chain the calls with && and the first failure is the one
// reported.
class FrameReader {
 public:
  explicit FrameReader(std::span<const uint8_t> b) : bytes_(b) {}
  bool u8(uint8_t& v, const char* what) {
    if (!need(1, what)) return false;
    v = bytes_[pos_++];
    return true;
  }
  bool u32(uint32_t& v, const char* what) {
    if (!need(4, what)) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes_[pos_++]) << (8 * i);
    return true;
  }
  bool name(std::string& s, const char* what) {
    uint8_t n = 0;
    if (!u8(n, what)) return false;
    if (n > kMaxName) return fail(std::string(what) + " longer than 32 bytes");
    if (!need(n, what)) return false;
    s.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return true;
  }
  bool description(Description& d) {
    uint8_t joinable = 0;
    if (!u32(d.players, "player count") || !u32(d.max_players, "player maximum") || !u8(joinable, "joinable flag") ||
        !u32(d.user_word, "user word") || !name(d.name, "session name"))
      return false;
    // Both counts are checked, as they come from the other machine and are passed on to the owner.
    if (d.players > kMaxPlayers || d.max_players > kMaxPlayers) return fail("more than 8 players");
    if (joinable > 1) return fail("a joinable flag that is neither 0 nor 1");
    d.joinable = joinable != 0;
    return true;
  }
  // Takes all that remains, so it has to be the last field read. An empty payload is valid.
  bool rest(std::vector<uint8_t>& out) {
    const size_t n = bytes_.size() - pos_;
    if (n > kMaxMessage) return fail("payload over 64 KiB");
    out.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_), bytes_.end());
    pos_ = bytes_.size();
    return true;
  }
  bool end() { return pos_ == bytes_.size() || fail("bytes after the frame"); }
  bool fail(const std::string& why) {
    why_ = why;
    return false;
  }
  const std::string& why() const { return why_; }

 private:
  bool need(size_t n, const char* what) {
    // pos_ does not pass the size, so the subtraction cannot wrap; adding n to pos_ is not needed
    // for the test.
    if (n <= bytes_.size() - pos_) return true;
    return fail(std::string(what) + " past the end");
  }
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  std::string why_;
};

}  // namespace

std::vector<uint8_t> encode(const Frame& f) {
  FrameWriter w;
  w.u8(static_cast<uint8_t>(f.kind));
  switch (f.kind) {
    case Kind::enum_request: break;
    case Kind::enum_reply:
    case Kind::description: w.description(f.desc); break;
    case Kind::join_request: w.name(f.player_name); break;
    case Kind::join_accepted:
      w.u32(f.id);
      w.description(f.desc);
      break;
    case Kind::join_refused: w.u8(f.reason); break;
    case Kind::roster: {
      // Count and entries use the same clipped n; a longer list would be refused whole by
      // decode().
      const size_t n = std::min<size_t>(f.roster.size(), kMaxPlayers);
      w.u8(static_cast<uint8_t>(n));
      for (size_t i = 0; i < n; ++i) {
        w.u32(f.roster[i].id);
        w.u32(f.roster[i].flags);
        w.name(f.roster[i].name);
      }
      break;
    }
    case Kind::to_relay:
      w.u32(f.to);
      w.raw(f.payload);
      break;
    case Kind::relayed:
      w.u32(f.from);
      w.u32(f.to);
      w.raw(f.payload);
      break;
  }
  // A member is not moved by a plain return, which would copy the whole frame.
  return std::move(w.bytes);
}

std::vector<uint8_t> encode_to_relay(uint32_t to, std::span<const uint8_t> payload) {
  FrameWriter w;
  // 1 byte of kind and 4 of addressee ahead of the payload.
  w.bytes = take_buffer(5 + payload.size());
  w.u8(static_cast<uint8_t>(Kind::to_relay));
  w.u32(to);
  w.raw(payload);
  return std::move(w.bytes);
}

std::vector<uint8_t> encode_relayed(uint32_t from, uint32_t to, std::span<const uint8_t> payload) {
  FrameWriter w;
  // 1 byte of kind, 4 of sender and 4 of addressee.
  w.bytes = take_buffer(9 + payload.size());
  w.u8(static_cast<uint8_t>(Kind::relayed));
  w.u32(from);
  w.u32(to);
  w.raw(payload);
  return std::move(w.bytes);
}

// Builds the frame aside and moves it to `out` only when all of it was read, so a failure leaves
// `out` as it was. `why` may be null.
bool decode(std::span<const uint8_t> bytes, Frame& out, std::string* why) {
  FrameReader r(bytes);
  Frame f;
  uint8_t kind = 0;
  bool ok = r.u8(kind, "kind");
  if (ok) {
    f.kind = static_cast<Kind>(kind);
    switch (f.kind) {
      case Kind::enum_request: break;
      case Kind::enum_reply:
      case Kind::description: ok = r.description(f.desc); break;
      case Kind::join_request: ok = r.name(f.player_name, "player name"); break;
      case Kind::join_accepted: ok = r.u32(f.id, "player id") && r.description(f.desc); break;
      case Kind::join_refused: ok = r.u8(f.reason, "reason"); break;
      case Kind::roster: {
        uint8_t n = 0;
        ok = r.u8(n, "player count");
        if (ok && n > kMaxPlayers) ok = r.fail("a list of more than 8 players");
        // Stops at the first bad entry; the ids are not judged here but in the session's
        // take_roster().
        for (uint8_t i = 0; ok && i < n; ++i) {
          PlayerInfo p;
          ok = r.u32(p.id, "player id") && r.u32(p.flags, "player flags") && r.name(p.name, "player name");
          if (ok) f.roster.push_back(std::move(p));
        }
        break;
      }
      case Kind::to_relay: ok = r.u32(f.to, "addressee") && r.rest(f.payload); break;
      case Kind::relayed: ok = r.u32(f.from, "sender") && r.u32(f.to, "addressee") && r.rest(f.payload); break;
      default: ok = r.fail("unknown frame kind " + std::to_string(kind)); break;
    }
  }
  // Leftover bytes make a frame invalid. Kinds with a payload pass, because rest() has used up
  // everything.
  ok = ok && r.end();
  if (!ok) {
    if (why) *why = r.why();
    return false;
  }
  out = std::move(f);
  return true;
}

// False with `why` left alone means another kind of frame; false with a reason means a broken
// message. In both cases the bytes are unchanged, so the caller can still decode them otherwise.
// On true, `bytes` holds just the payload.
bool decode_message(std::vector<uint8_t>& bytes, Kind& kind, uint32_t& from, uint32_t& to, std::string* why) {
  const size_t n = bytes.size();
  const uint8_t* p = bytes.data();
  if (n == 0 || (p[0] != uint8_t(Kind::to_relay) && p[0] != uint8_t(Kind::relayed))) return false;
  const bool bReenviado = p[0] == uint8_t(Kind::relayed);
  const size_t cabecera = bReenviado ? 9 : 5;
  if (n < cabecera) {
    // The reader says which field is missing.
    FrameReader r(bytes);
    uint8_t k = 0;
    uint32_t x = 0;
    // A relayed frame of 6 bytes has its kind and sender but 1 byte of the addressee, so the
    // reason reads "addressee past the end".
    if (r.u8(k, "kind") && (!bReenviado || r.u32(x, "sender"))) r.u32(x, "addressee");
    if (why) *why = r.why();
    return false;
  }
  if (n - cabecera > kMaxMessage) {
    if (why) *why = "payload over 64 KiB";
    return false;
  }
  // Each field read from a pointer of its own: a whole word each, not four bytes at a chosen offset.
  auto U32 = [](const uint8_t* q) {
    return uint32_t(q[0]) | uint32_t(q[1]) << 8 | uint32_t(q[2]) << 16 | uint32_t(q[3]) << 24;
  };
  kind = Kind(p[0]);
  from = bReenviado ? U32(p + 1) : 0;
  // The addressee is the last header field in both kinds: it starts at byte 5 after a sender, at
  // byte 1 without one.
  to = U32(p + cabecera - 4);
  // The payload slides over the header, so the fields have to be read before this. Source and
  // target can overlap. A frame to relay of 12 bytes becomes a payload of 7 in the same buffer,
  // which can then be moved into an event without a new one.
  detail::move_bytes(bytes.data(), p + cabecera, n - cabecera);
  bytes.resize(n - cabecera);
  return true;
}

bool decode(std::vector<uint8_t>&& bytes, Frame& out, std::string* why) {
  // A string of its own, since the caller's may be null and the test below depends on whether a
  // reason was given.
  std::string sPorQue;
  Kind kind{};
  uint32_t from = 0, to = 0;
  if (decode_message(bytes, kind, from, to, &sPorQue)) {
    // A fresh Frame, so no field of an earlier use of `out` remains.
    out = Frame(kind);
    out.from = from;
    out.to = to;
    out.payload = std::move(bytes);
    return true;
  }
  if (!sPorQue.empty()) {
    if (why) *why = sPorQue;
    return false;
  }
  return decode(std::span<const uint8_t>(bytes), out, why);
}

}  // namespace platform::net::frames
