// The star session over a backend's links: the server's player list, joins and departures, and
// the relaying of messages, with every frame from a peer checked before it is used.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <set>

#include "Platform/Red.h"
#include "Platform/RedTramas.h"
#include "Platform/detail/Fifo.h"
#include "Platform/detail/FlatMap.h"
#include "Platform/detail/RedEnlace.h"

namespace platform::net {

// Splits at the last colon: "host:4000" gives host and port 4000, while text without a colon is
// all host and keeps the default port of Address. At most five digits are let through, so strtol
// cannot overflow, and the range test then turns away 70000. An empty port, as in "host:", is
// refused. `out` is written only on success, so a caller's default survives a bad text.
bool parse_address(const std::string& text, Address& out) {
  if (text.empty() || text.find_first_of(" \t\r\n") != std::string::npos) return false;
  const size_t colon = text.rfind(':');
  Address a;
  a.host = text.substr(0, colon);
  if (a.host.empty()) return false;
  if (colon != std::string::npos) {
    const std::string port = text.substr(colon + 1);
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
    const long v = std::strtol(port.c_str(), nullptr, 10);
    if (v > 65535) return false;
    a.port = static_cast<uint16_t>(v);
  }
  out = std::move(a);
  return true;
}

std::string to_string(const Address& a) { return a.host + ":" + std::to_string(a.port); }

// The variable is optional: when it is unset or does not parse, the default Address comes back
// unchanged.
Address session_address() {
  Address a;
  if (const char* s = std::getenv("VELTA_RED")) parse_address(s, a);
  return a;
}

const char* result_name(Result r) {
  switch (r) {
    case Result::ok: return "ok";
    case Result::failed: return "failed";
    case Result::timeout: return "timeout";
    case Result::refused: return "refused";
    case Result::session_lost: return "session lost";
    case Result::unknown_player: return "unknown player";
    case Result::too_big: return "too big";
    case Result::no_session: return "no session";
  }
  return "unknown";
}

namespace detail {

namespace {

using frames::Frame;
using frames::Kind;
using SteadyClock = std::chrono::steady_clock;

// Cuts by bytes at the limit the frame writer also applies, so the names the server keeps are the
// ones its clients receive.
std::string cut_name(const std::string& s) { return s.substr(0, std::min<size_t>(s.size(), kMaxName)); }

// One class plays both ends. create() makes it the server, which is player 1 and holds a link to
// each client; join() makes it a client with a single link to that server. poll() and pump() both
// draw events from the link and pass them to handle_server or handle_client by role_. What the
// owner should hear goes through events_, except a relayed message that poll() can hand out at
// once. close() returns the object to Role::none, ready for another session.
class StarSession final : public Session {
 public:
  explicit StarSession(LinkFactory factory) : factory_(std::move(factory)) {}
  // The qualified name makes plain that no override is looked up during destruction; closing here
  // tells the peers goodbye.
  ~StarSession() override { StarSession::close(); }

  void set_logger(std::function<void(const std::string&)> log) override { log_ = std::move(log); }
  void set_timeouts(const Timeouts& t) override {
    timeouts_ = t;
    // The copy in timeouts_ serves links made later by new_link(); a link already open has to be
    // told here.
    if (link_) link_->set_timeouts(t);
  }

  std::vector<SessionInfo> enumerate(const Address& where, int timeout_ms) override;
  Result create(const Address& where, const std::string& session_name, const std::string& player_name,
                uint32_t user_word) override;
  Result join(const SessionInfo& session, const std::string& player_name, int timeout_ms) override;
  void close() override;
  Result set_joinable(bool joinable) override;
  // A lost client keeps its role until close(), hence the second test.
  bool in_session() const override { return role_ != Role::none && !lost_; }
  bool is_server() const override { return role_ == Role::server; }
  uint32_t own_id() const override { return own_id_; }
  uint16_t bound_port() const override { return bound_; }
  std::vector<PlayerInfo> players() const override { return roster_; }
  SessionInfo description() const override;
  bool poll(Event& out) override;
  // Takes in what reached the link, as events.
  void pump();
  Result send(uint32_t to, std::span<const uint8_t> bytes) override;
  void set_relay_check(RelayCheck check) override { relay_check_ = std::move(check); }
  Result drop_player(uint32_t id) override;

 private:
  enum class Role { none, server, client };

  std::unique_ptr<Link> new_link();
  void note(const std::string& s) const {
    if (log_) log_(s);
  }
  // Server: what a peer sent was dropped; the owner hears it as an event (from: the player, 0 for a
  // machine outside the session).
  void refuse(uint32_t from, std::string why) {
    Event e;
    e.kind = EventKind::refused;
    e.from = from;
    e.note = std::move(why);
    events_.push_back(std::move(e));
  }
  // 0 can stand for "not joined" because ids are given from 1 upwards.
  uint32_t player_of(LinkId l) const {
    const auto it = players_by_link_.find(l);
    return it == players_by_link_.end() ? 0 : it->second;
  }
  // Server: connections that did not join in time are dropped. Every poll asks, so the usual
  // answer (no guests) is given in line.
  void check_guests() {
    if (role_ == Role::server && !guests_.empty()) drop_late_guests();
  }
  void drop_late_guests();
  void drop_guest(LinkId l, const std::string& why);
  // Server: ends a guest's connection once its answer is out. Not every backend tells the end
  // that disconnects, so the guest is forgotten here, not when the link says it is gone.
  void end_guest(LinkId l) {
    link_->disconnect(l, true);
    guests_.erase(l);
  }
  bool send_frame(LinkId l, const Frame& f) { return link_ && link_->send(l, frames::encode(f)); }
  // Waits for the next event of the link, at most until the deadline.
  bool wait(Link& link, LinkEvent& ev, SteadyClock::time_point deadline);
  void handle_server(LinkEvent& ev);
  // A message for this machine goes to `direct` when one is given (true then), else to the queue.
  bool handle_client(LinkEvent& ev, Event* direct = nullptr);
  void server_frame(LinkId l, Frame& f);
  void accept_join(LinkId l, const std::string& name);
  void relay_from(LinkId l, uint32_t to, std::vector<uint8_t>&& payload);
  // One frame to every joined player but one (0: none).
  void broadcast(std::vector<uint8_t>&& frame, LinkId except);
  bool delivered(uint32_t from, uint32_t to, std::vector<uint8_t>&& payload, Event* direct);
  // `out` may be an event the caller has used before, so player is set back to 0 instead of being
  // left from the last use.
  static void as_message(Event& out, uint32_t from, uint32_t to, std::vector<uint8_t>&& payload) {
    out.kind = EventKind::message;
    out.from = from;
    out.to = to;
    out.player = 0;
    out.bytes = std::move(payload);
  }
  void player_left(LinkId l);
  void broadcast_roster();
  void take_roster(std::vector<PlayerInfo> roster);
  void lose();
  // Ids below 64 are one bit test; shifting a 64-bit word by 64 or more would be undefined, so
  // larger ids walk the list. Ids are not reused within a session: joins start at 2, so the 63rd
  // accepted join gets 64 and takes the walk.
  bool known(uint32_t id) const {
    if (id < 64) return (known_small_ >> id) & 1;
    return std::find(ids_.begin(), ids_.end(), id) != ids_.end();
  }
  // The reverse of player_of, by a walk over at most a session's worth of players. The server's
  // own id has no link and gives 0, as an unknown id does.
  LinkId link_of(uint32_t id) const {
    for (const auto& [l, p] : players_by_link_)
      if (p == id) return l;
    return 0;
  }

  // What every poll and every message reads comes first, in as few cache lines as it fits: the
  // session is visited once a frame, its lines cold from the other machines' work in between.
  std::unique_ptr<Link> link_;
  Role role_ = Role::none;
  // Set by lose() and cleared by close(). While it is set, pump() and poll() read nothing more
  // from the link, but events already queued still come out.
  bool lost_ = false;
  uint32_t own_id_ = 0;
  // Client: the connection to the server.
  LinkId server_link_ = 0;
  uint64_t known_small_ = 0;
  // Filled by the frame handlers and emptied by poll(), in order.
  detail::Fifo<Event> events_;
  LinkEvent polled_;  // poll's, kept between calls
  // Server: the connections not joined (since when, and the frames each sent), and the joined
  // players' connections.
  struct Guest {
    SteadyClock::time_point since;
    uint32_t frames = 0;
  };
  // A link is in guests_ or in players_by_link_, not in both: accept_join() moves it from the
  // first to the second.
  std::map<LinkId, Guest> guests_;
  FlatMap<LinkId, uint32_t> players_by_link_;
  RelayCheck relay_check_;
  // No later than the oldest guest's arrival (leaving guests only make the oldest younger), so
  // that a poll before any guest can be late looks at none.
  SteadyClock::time_point oldest_guest_ = SteadyClock::time_point::max();
  // The roster's ids, in its order: what every message's sender is looked up in; the small ones
  // (those a server gives) also as the bits of known_small_, looked up without a walk.
  std::vector<uint32_t> ids_;
  // Has to follow each change of roster_; otherwise known() would go on answering from the old
  // list.
  void roster_changed() {
    ids_.clear();
    known_small_ = 0;
    for (const PlayerInfo& p : roster_) {
      ids_.push_back(p.id);
      if (p.id < 64) known_small_ |= uint64_t{1} << p.id;
    }
  }

  LinkFactory factory_;
  std::function<void(const std::string&)> log_;
  Timeouts timeouts_;
  uint16_t bound_ = 0;
  Address where_;
  // As a client this is the server's last word, from join_accepted or a description frame; its
  // player count can lag behind roster_.
  frames::Description desc_;
  std::vector<PlayerInfo> roster_;
  // Server: the next id to give.
  uint32_t next_id_ = 1;
};

// Gives null when there is no factory or the factory makes nothing; callers test for it before
// use.
std::unique_ptr<Link> StarSession::new_link() {
  std::unique_ptr<Link> l = factory_ ? factory_() : nullptr;
  if (l) l->set_timeouts(timeouts_);
  return l;
}

// Waits in slices of at most 10 ms. With 25 ms left it asks for 10; once nothing is left it asks
// with 0 and only then gives up, so even a zero timeout takes in an event that is already there.
// The nonzero slices matter to the loopback link: they are what makes it run the pumps of the
// other links in the process, so that a server on the same thread can answer.
bool StarSession::wait(Link& link, LinkEvent& ev, SteadyClock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    if (link.service(ev, static_cast<int>(std::clamp<long long>(left, 0, 10)))) return true;
    if (left <= 0) return false;
  }
}

// Asks over a link of its own, so a session in progress is left alone. The request goes out when
// the connection is reported, and the first reply ends the wait. The result holds one session or
// none: no link, a timeout, a disconnection and a bad answer all give an empty list.
std::vector<SessionInfo> StarSession::enumerate(const Address& where, int timeout_ms) {
  std::unique_ptr<Link> link = new_link();
  const LinkId id = link ? link->connect(where) : 0;
  if (!id) return {};
  const SteadyClock::time_point deadline = SteadyClock::now() + std::chrono::milliseconds(timeout_ms);
  std::vector<SessionInfo> found;
  LinkEvent ev;
  bool done = false;
  while (!done && wait(*link, ev, deadline)) {
    if (ev.link != id) continue;
    if (ev.kind == LinkEventKind::disconnected) break;
    if (ev.kind == LinkEventKind::connected) {
      link->send(id, frames::encode(Frame{Kind::enum_request}));
      link->flush();
      continue;
    }
    Frame f;
    std::string why;
    if (!frames::decode(ev.bytes, f, &why) || f.kind != Kind::enum_reply) {
      note("a session's answer at " + to_string(where) + " was refused: " + (why.empty() ? "not a description" : why));
      break;
    }
    // The address that was asked is stored with the answer, since join() connects to it.
    found.push_back(SessionInfo{f.desc.name, f.desc.players, f.desc.max_players, f.desc.joinable, f.desc.user_word, where});
    done = true;
  }
  link->disconnect(id);
  link->flush();
  return found;
}

Result StarSession::create(const Address& where, const std::string& session_name, const std::string& player_name,
                           uint32_t user_word) {
  // A session still open is ended first; its links and roster must not leak into the new one.
  close();
  link_ = new_link();
  if (!link_ || !link_->listen(where, bound_)) {
    link_.reset();
    return Result::failed;
  }
  // Lets the link have this session take in its events while another one waits. The callback holds
  // a bare `this`, which is sound because the session owns the link.
  link_->set_pump([this] { pump(); });
  role_ = Role::server;
  where_ = where;
  // With port 0 the link picks one, so the address given out by description() needs the port
  // really bound.
  where_.port = bound_;
  own_id_ = 1;
  next_id_ = 2;
  // The server sits in the roster but not in players_by_link_. It counts towards kMaxPlayers,
  // which leaves room for kMaxPlayers - 1 clients.
  roster_ = {PlayerInfo{own_id_, cut_name(player_name), kPlayerServer}};
  roster_changed();
  desc_ = frames::Description{cut_name(session_name), 1, kMaxPlayers, true, user_word};
  return Result::ok;
}

// A join takes three steps: connect, receive join_accepted with our id, then receive a roster that
// contains this id. Events are read here directly while role_ is still none. Any failure drops the
// link and clears the roster and id, so the object is left outside a session.
Result StarSession::join(const SessionInfo& session, const std::string& player_name, int timeout_ms) {
  close();
  link_ = new_link();
  const LinkId id = link_ ? link_->connect(session.where) : 0;
  if (!id) {
    link_.reset();
    return Result::failed;
  }
  const SteadyClock::time_point deadline = SteadyClock::now() + std::chrono::milliseconds(timeout_ms);
  // Also means "no answer yet": the loop runs as long as r keeps this value, and a deadline that
  // passes leaves it as the result.
  Result r = Result::timeout;
  bool accepted = false;
  LinkEvent ev;
  while (r == Result::timeout && wait(*link_, ev, deadline)) {
    if (ev.link != id) continue;
    if (ev.kind == LinkEventKind::disconnected) {
      r = Result::refused;
      break;
    }
    if (ev.kind == LinkEventKind::connected) {
      Frame f{Kind::join_request};
      f.player_name = cut_name(player_name);
      link_->send(id, frames::encode(f));
      link_->flush();
      continue;
    }
    Frame f;
    std::string why;
    if (!frames::decode(ev.bytes, f, &why)) {
      note("the server's answer to a join was refused: " + why);
      r = Result::failed;
    } else if (f.kind == Kind::join_refused) {
      r = Result::refused;
    } else if (f.kind == Kind::join_accepted && !accepted) {
      accepted = true;
      own_id_ = f.id;
      desc_ = f.desc;
    } else if (f.kind == Kind::roster && accepted) {
      // A roster is heeded only after the acceptance, because own_id_ is not known before. One
      // without our id does not end the wait.
      take_roster(std::move(f.roster));
      if (known(own_id_)) r = Result::ok;
    }
  }
  // take_roster() queued a player_joined for each player found in the list. They were there before
  // the owner's session began and are read through players(), so those events are discarded.
  events_.clear();
  if (r != Result::ok) {
    link_->disconnect(id);
    link_->flush();
    link_.reset();
    roster_.clear();
    roster_changed();
    own_id_ = 0;
    return r;
  }
  role_ = Role::client;
  server_link_ = id;
  // Installed only after role_ and server_link_ are set: pump() takes an event off the link before
  // looking at the role, so with Role::none it would be swallowed.
  link_->set_pump([this] { pump(); });
  where_ = session.where;
  return Result::ok;
}

// Can be called at any time, also twice or with no session. The logger, the timeouts, the relay
// check and the factory are kept for the next session.
void StarSession::close() {
  if (link_) {
    if (role_ == Role::server) {
      // disconnect() acts on the link and does not come back into this class, so neither map
      // changes under the walk. Guests are told as well as players.
      for (const auto& [l, id] : players_by_link_) link_->disconnect(l);
      for (const auto& [l, g] : guests_) link_->disconnect(l);
    } else if (server_link_) {
      link_->disconnect(server_link_);
    }
    // The goodbyes have to leave before the link is destroyed.
    link_->flush();
    link_.reset();
  }
  role_ = Role::none;
  lost_ = false;
  own_id_ = 0;
  bound_ = 0;
  roster_.clear();
  roster_changed();
  events_.clear();
  players_by_link_.clear();
  guests_.clear();
  server_link_ = 0;
  desc_ = {};
}

// Players hear of the change through a description frame, which becomes description_changed on
// their side; the server queues no event for itself. From here on accept_join() decides by the new
// value.
Result StarSession::set_joinable(bool joinable) {
  if (role_ != Role::server) return Result::no_session;
  desc_.joinable = joinable;
  Frame f{Kind::description};
  f.desc = desc_;
  for (const auto& [l, id] : players_by_link_) send_frame(l, f);
  link_->flush();
  return Result::ok;
}

SessionInfo StarSession::description() const {
  // The count comes from roster_, not desc_.players, as a client's roster is renewed at every join
  // and departure while its description is not.
  return SessionInfo{desc_.name, static_cast<uint32_t>(roster_.size()), desc_.max_players, desc_.joinable,
                     desc_.user_word, where_};
}

// Empties the link into events_ without handing anything out; poll() delivers it later. link_ and
// lost_ are tested before each read because a handled frame can lose the session.
void StarSession::pump() {
  LinkEvent ev;
  while (link_ && !lost_ && link_->service(ev, 0)) {
    if (role_ == Role::server) handle_server(ev);
    if (role_ == Role::client) handle_client(ev);
  }
  check_guests();
}

// With a limit of 1000 ms and the clock at 10000, guests that arrived at 9000 or before are late:
// one from 8500 goes, one from 9400 stays and becomes oldest_guest_. That field may be earlier
// than any guest present, which costs just one extra walk that corrects it; were it later, a late
// guest would be overlooked.
void StarSession::drop_late_guests() {
  const SteadyClock::time_point limit = SteadyClock::now() - std::chrono::milliseconds(timeouts_.join_within_ms);
  if (oldest_guest_ > limit) return;
  // Collected first, since drop_guest() erases from guests_ and would upset the walk.
  std::vector<LinkId> late;
  oldest_guest_ = SteadyClock::time_point::max();
  for (const auto& [l, g] : guests_)
    if (g.since <= limit)
      late.push_back(l);
    else
      oldest_guest_ = std::min(oldest_guest_, g.since);
  for (LinkId l : late)
    drop_guest(l, "a connection that did not join within " + std::to_string(timeouts_.join_within_ms) + " ms was dropped");
}

void StarSession::drop_guest(LinkId l, const std::string& why) {
  guests_.erase(l);
  link_->disconnect(l);
  link_->flush();
  refuse(0, why);
}

// The server cannot drop itself. player_left() is called here because a link may not report a
// disconnection to the end that made it; if a report does come, handle_server() finds neither
// player nor guest and does nothing.
Result StarSession::drop_player(uint32_t id) {
  if (role_ != Role::server || id == own_id_) return Result::no_session;
  const LinkId l = link_of(id);
  if (!l) return Result::unknown_player;
  link_->disconnect(l);
  link_->flush();
  player_left(l);
  return Result::ok;
}

// What reached the link is taken in one frame at a time: a message the server relayed to this
// machine goes straight out, without a stop in the queue.
bool StarSession::poll(Event& out) {
  check_guests();
  // The queue goes first: a message is handed straight out only when nothing older waits, so it
  // cannot overtake an earlier event. A frame may yield no event, and the loop reads on, or
  // several, and the rest stay for the next calls. When the session is lost, false comes only
  // after session_lost itself was taken.
  while (events_.empty()) {
    if (!link_ || lost_ || !link_->service(polled_, 0)) return false;
    if (role_ == Role::server) {
      handle_server(polled_);
    } else if (role_ == Role::client && handle_client(polled_, &out)) {
      return true;
    }
  }
  events_.take(out);
  return true;
}

void StarSession::handle_server(LinkEvent& ev) {
  switch (ev.kind) {
    case LinkEventKind::connected: {
      const SteadyClock::time_point now = SteadyClock::now();
      // Each connection starts as a guest, whether it will ask for the description or join.
      guests_[ev.link] = Guest{now, 0};
      oldest_guest_ = std::min(oldest_guest_, now);
      break;
    }
    case LinkEventKind::disconnected:
      // The test is needed because player_left() indexes the map and would create an entry for an
      // unknown link.
      if (players_by_link_.count(ev.link)) player_left(ev.link);
      guests_.erase(ev.link);
      break;
    case LinkEventKind::data: {
      const auto guest = guests_.find(ev.link);
      // Counts before comparing: kMaxGuestFrames frames are allowed and the next one drops the
      // guest. Players are no longer in guests_ and are not counted.
      if (guest != guests_.end() && ++guest->second.frames > kMaxGuestFrames) {
        drop_guest(ev.link, "a connection that sent " + std::to_string(kMaxGuestFrames) +
                                " frames without joining was dropped");
        break;
      }
      std::string why;
      // Taken now, since the bytes may be moved away before the note is written.
      const size_t n = ev.bytes.size();
      const uint32_t from = player_of(ev.link);
      // A message, the frame of every frame, goes without building a whole frame.
      Kind kind{};
      uint32_t sender = 0, to = 0;
      // False has two meanings, told apart by `why`: empty for a frame of another kind, which
      // decode() then reads, and filled for a broken message, which is refused below. On true, the
      // bytes have been cut down to the payload.
      if (frames::decode_message(ev.bytes, kind, sender, to, &why)) {
        // Only a joined player may ask for a relay. A frame already marked as relayed is refused
        // from anyone, since its sender field would let a peer speak as another player.
        if (kind == Kind::to_relay && from)
          relay_from(ev.link, to, std::move(ev.bytes));
        else
          refuse(from, std::string("a message frame was dropped: not expected from ") +
                           (from ? "a player" : "a machine outside the session"));
        break;
      }
      Frame f;
      if (!why.empty() || !frames::decode(std::move(ev.bytes), f, &why)) {
        refuse(from, "a malformed frame of " + std::to_string(n) + " bytes was dropped: " + why);
        break;
      }
      server_frame(ev.link, f);
      break;
    }
  }
}

void StarSession::server_frame(LinkId l, Frame& f) {
  const uint32_t from = player_of(l);
  switch (f.kind) {
    case Kind::enum_request: {
      Frame reply{Kind::enum_reply};
      reply.desc = desc_;
      reply.desc.players = static_cast<uint32_t>(roster_.size());
      send_frame(l, reply);
      // A guest that asked has its answer and is let go; a player who asks keeps the connection.
      if (!from) end_guest(l);
      link_->flush();
      return;
    }
    case Kind::join_request:
      // A second request on a player's link is refused below instead of giving it a second id.
      if (from) break;
      accept_join(l, f.player_name);
      return;
    case Kind::to_relay:
      if (!from) break;
      relay_from(l, f.to, std::move(f.payload));
      return;
    default: break;
  }
  refuse(from, std::string("a frame of kind ") + std::to_string(static_cast<int>(f.kind)) + " was dropped: not expected from " +
                   (from ? "player " + std::to_string(from) : std::string("a machine outside the session")));
}

// Decides a guest's request: it is either told the reason and disconnected, or becomes a player.
// "Closed" is tested before "full", so a closed session that is also full reports closed.
void StarSession::accept_join(LinkId l, const std::string& name) {
  uint8_t refusal = 0;
  if (!desc_.joinable)
    refusal = frames::kRefusedClosed;
  else if (roster_.size() >= kMaxPlayers)
    refusal = frames::kRefusedFull;
  if (refusal) {
    Frame r{Kind::join_refused};
    r.reason = refusal;
    send_frame(l, r);
    end_guest(l);
    link_->flush();
    refuse(0, "a join was refused: the session is " + std::string(refusal == frames::kRefusedClosed ? "closed" : "full"));
    return;
  }
  const uint32_t id = next_id_++;
  // The link changes maps before the broadcast below, so that the newcomer gets the roster too.
  guests_.erase(l);
  players_by_link_[l] = id;
  roster_.push_back(PlayerInfo{id, cut_name(name), 0});
  roster_changed();
  desc_.players = static_cast<uint32_t>(roster_.size());
  Frame ok{Kind::join_accepted};
  ok.id = id;
  ok.desc = desc_;
  // Must go before the roster: join() passes over a roster that comes ahead of the acceptance.
  send_frame(l, ok);
  broadcast_roster();
  Event e;
  e.kind = EventKind::player_joined;
  e.player = id;
  events_.push_back(std::move(e));
}

// One encoding of a broadcast serves every addressee; what goes to other players is checked first.
void StarSession::relay_from(LinkId l, uint32_t to, std::vector<uint8_t>&& payload) {
  // Callers have made sure that l belongs to a player; indexing an unknown link would add it with
  // id 0.
  const uint32_t from = players_by_link_[l];
  const bool for_server = to == kToServer || to == own_id_;
  // Asked for what goes to another player or to all, not for what is meant for the server alone. A
  // refusal of a message to all also keeps it from the server's own queue, and nothing is
  // reported.
  if (!for_server && relay_check_ && !relay_check_(from, to, payload)) return;
  Event e;
  e.from = from;
  if (to == kToAll) {
    // The payload is copied into the frame here, which leaves it free to be moved into the
    // server's event at the end. The sender is left out.
    broadcast(frames::encode_relayed(from, kToAll, payload), l);
    e.to = kToAll;
  } else if (to == kToServer || to == own_id_) {
    // Both ways of addressing the server end up as its real id, so the owner sees one form.
    e.to = own_id_;
  } else if (LinkId other = link_of(to); other && other != l) {
    link_->send(other, frames::encode_relayed(from, to, payload));
    link_->flush();
    return;
  } else {
    refuse(from, "a message of player " + std::to_string(from) + " for unknown player " + std::to_string(to) +
                     " was dropped");
    return;
  }
  e.bytes = std::move(payload);
  events_.push_back(std::move(e));
}

void StarSession::broadcast(std::vector<uint8_t>&& frame, LinkId except) {
  // Large enough for every client, as the server takes one place of the roster itself; the test on
  // n keeps the write in bounds regardless.
  LinkId links[kMaxPlayers];
  size_t n = 0;
  for (const auto& [l, id] : players_by_link_)
    if (l != except && n < kMaxPlayers) links[n++] = l;
  if (n > 0) link_->send_to_each(std::span<const LinkId>(links, n), std::move(frame));
  link_->flush();
}

// l must be a player's link. It leaves the map before the roster goes out, so that nothing is sent
// to the one that left.
void StarSession::player_left(LinkId l) {
  const uint32_t id = players_by_link_[l];
  players_by_link_.erase(l);
  roster_.erase(std::remove_if(roster_.begin(), roster_.end(), [id](const PlayerInfo& p) { return p.id == id; }),
                roster_.end());
  roster_changed();
  desc_.players = static_cast<uint32_t>(roster_.size());
  broadcast_roster();
  Event e;
  e.kind = EventKind::player_left;
  e.player = id;
  events_.push_back(std::move(e));
}

// The whole list is sent, not the change; each client works out the difference in take_roster().
void StarSession::broadcast_roster() {
  Frame f{Kind::roster};
  f.roster = roster_;
  for (const auto& [l, id] : players_by_link_) send_frame(l, f);
  link_->flush();
}

bool StarSession::handle_client(LinkEvent& ev, Event* direct) {
  if (ev.link != server_link_) return false;
  if (ev.kind == LinkEventKind::disconnected) {
    lose();
    return false;
  }
  if (ev.kind != LinkEventKind::data) return false;
  Kind kind{};
  uint32_t from = 0, to = 0;
  // Asked without a reason first, as most traffic is messages. When this fails the bytes are
  // untouched, so the second call further down can repeat the test to learn why.
  if (frames::decode_message(ev.bytes, kind, from, to)) {
    if (kind == Kind::relayed) return delivered(from, to, std::move(ev.bytes), direct);
    note("a message frame to relay came from the server and was dropped");
    return false;
  }
  std::string why;
  const size_t n = ev.bytes.size();
  frames::decode_message(ev.bytes, kind, from, to, &why);
  Frame f;
  if (!why.empty() || !frames::decode(std::move(ev.bytes), f, &why)) {
    note("a malformed frame of " + std::to_string(n) + " bytes from the server was dropped: " + why);
    return false;
  }
  switch (f.kind) {
    case Kind::roster: take_roster(std::move(f.roster)); return false;
    case Kind::description: {
      desc_ = f.desc;
      Event e;
      e.kind = EventKind::description_changed;
      events_.push_back(std::move(e));
      return false;
    }
    default:
      note("a frame of kind " + std::to_string(static_cast<int>(f.kind)) + " from the server was dropped");
      return false;
  }
}

// A message the server relayed: from a player of the session's own list, for this machine.
bool StarSession::delivered(uint32_t from, uint32_t to, std::vector<uint8_t>&& payload, Event* direct) {
  // Our own id is refused as well: a message sent to all does not return to its sender.
  if (!known(from) || from == own_id_) {
    note("a message relayed from player " + std::to_string(from) + ", who is not in the session, was dropped");
    return false;
  }
  if (to != own_id_ && to != kToAll) {
    note("a message for player " + std::to_string(to) + " reached this machine and was dropped");
    return false;
  }
  // Handed straight out, the message fills the caller's event: no event of its own is made.
  if (direct) {
    as_message(*direct, from, to, std::move(payload));
    return true;
  }
  Event e;
  as_message(e, from, to, std::move(payload));
  events_.push_back(std::move(e));
  return false;
}

// The server's list replaces ours; those who are new joined, those missing left. A list with a
// repeated or zero id is refused whole.
void StarSession::take_roster(std::vector<PlayerInfo> roster) {
  std::set<uint32_t> ids;
  for (const PlayerInfo& p : roster)
    if (p.id == 0 || p.id == kToServer || !ids.insert(p.id).second) {
      note("the server's player list was refused: a repeated or invalid id");
      return;
    }
  for (const PlayerInfo& p : roster_)
    if (!ids.count(p.id)) {
      Event e;
      e.kind = EventKind::player_left;
      e.player = p.id;
      events_.push_back(std::move(e));
    }
  for (const PlayerInfo& p : roster)
    if (!known(p.id)) {
      Event e;
      e.kind = EventKind::player_joined;
      e.player = p.id;
      events_.push_back(std::move(e));
    }
  // Last, because known() above has to answer from the old list.
  roster_ = std::move(roster);
  roster_changed();
}

// Reached from a disconnection and from a failed send; the first one wins, so the owner hears of
// the loss once. The link stays until close().
void StarSession::lose() {
  if (lost_) return;
  lost_ = true;
  Event e;
  e.kind = EventKind::session_lost;
  events_.push_back(std::move(e));
}

// For a client, ok means that the link took the message, not that it arrived: the server may still
// refuse to relay it.
Result StarSession::send(uint32_t to, std::span<const uint8_t> bytes) {
  if (role_ == Role::none) return Result::no_session;
  if (lost_) return Result::session_lost;
  if (bytes.size() > kMaxMessage) return Result::too_big;
  // A message to oneself is accepted and goes nowhere: no frame is sent and no event queued.
  if (to == own_id_ || (role_ == Role::server && to == kToServer)) return Result::ok;
  if (role_ == Role::server) {
    if (to == kToAll) {
      broadcast(frames::encode_relayed(own_id_, to, bytes), 0);
    } else if (LinkId l = link_of(to)) {
      link_->send(l, frames::encode_relayed(own_id_, to, bytes));
      link_->flush();
    } else {
      return Result::unknown_player;
    }
    return Result::ok;
  }
  if (to != kToAll && to != kToServer && !known(to)) return Result::unknown_player;
  if (!link_->send(server_link_, frames::encode_to_relay(to, bytes))) {
    lose();
    return Result::session_lost;
  }
  link_->flush();
  return Result::ok;
}

}  // namespace

// No link is made yet; the factory is called by enumerate(), create() and join().
std::unique_ptr<Session> make_star_session(LinkFactory factory) {
  return std::make_unique<StarSession>(std::move(factory));
}

}  // namespace detail

std::unique_ptr<Session> make_enet_session() {
  // A trial link, thrown away at once: if the backend cannot make one, the caller gets null now
  // instead of a session whose every call fails.
  if (!detail::make_enet_link()) return nullptr;
  return detail::make_star_session([] { return detail::make_enet_link(); });
}

}  // namespace platform::net
