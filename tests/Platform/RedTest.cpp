// Sessions in a star on both backends: the loopback one in this process, and ENet over UDP on
// 127.0.0.1. The server numbers the players, keeps their order, relays without echo, and stamps
// each message with its real sender; frames from outside are checked before they are used.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Red.h"
#include "Platform/RedTramas.h"
#include "Platform/detail/RedEnlace.h"

namespace VELTA_UNICO {

using namespace platform::net;

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
std::string Text(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }

class SessionTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (GetParam() == 0) {
      hub = make_loopback_hub();
      make = [this] { return make_loopback_session(hub); };
    } else {
      make = [] { return make_enet_session(); };
    }
    where = Address{"127.0.0.1", 0};
  }
  std::unique_ptr<Session> Machine(std::vector<std::string>* log = nullptr) {
    auto s = make();
    if (log) s->set_logger([log](const std::string& l) { log->push_back(l); });
    return s;
  }
  // Polls every machine until `done` holds or two seconds pass; the events each got, in order.
  bool Pump(std::vector<Session*> machines, std::vector<std::vector<Event>>& got, const std::function<bool()>& done) {
    got.resize(machines.size());
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < end) {
      for (size_t i = 0; i < machines.size(); ++i) {
        Event e;
        while (machines[i]->poll(e)) got[i].push_back(e);
      }
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // A server and n clients, all joined; the server's address.
  Address Star(std::unique_ptr<Session>& server, std::vector<std::unique_ptr<Session>>& clients, int n) {
    server = Machine();
    EXPECT_EQ(server->create(where, "SALA", "JEFE", 7), Result::ok);
    Address at{"127.0.0.1", server->bound_port()};
    for (int i = 0; i < n; ++i) {
      clients.push_back(Machine());
      // The server must answer while the client waits: on ENet it is served from another thread.
      Serving serving(*this, *server);
      std::vector<SessionInfo> found = clients.back()->enumerate(at, 2000);
      EXPECT_EQ(found.size(), 1u);
      if (found.empty()) return at;
      EXPECT_EQ(clients.back()->join(found[0], "P" + std::to_string(i + 2), 2000), Result::ok);
    }
    return at;
  }

  // While it lives, an ENet server is polled from a thread of its own (its events are dropped).
  struct Serving {
    Serving(SessionTest& t, Session& server) {
      if (t.GetParam() == 1) thread = std::thread([this, &server] {
          Event e;
          while (!stop) {
            server.poll(e);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
        });
    }
    ~Serving() {
      stop = true;
      if (thread.joinable()) thread.join();
    }
    std::atomic<bool> stop{false};
    std::thread thread;
  };

  std::shared_ptr<LoopbackHub> hub;
  std::function<std::unique_ptr<Session>()> make;
  Address where;
};

TEST_P(SessionTest, TheServerListsItselfFirstAndEveryMachineSeesOneOrder) {
  std::unique_ptr<Session> server;
  std::vector<std::unique_ptr<Session>> clients;
  Star(server, clients, 2);
  ASSERT_EQ(clients.size(), 2u);
  std::vector<std::vector<Event>> got;
  auto order = [](const Session& s) {
    std::string o;
    for (const PlayerInfo& p : s.players()) o += std::to_string(p.id) + p.name + (p.flags & kPlayerServer ? "*" : "") + " ";
    return o;
  };
  ASSERT_TRUE(Pump({server.get(), clients[0].get(), clients[1].get()}, got,
                   [&] { return order(*clients[0]) == order(*server) && order(*clients[1]) == order(*server); }));
  EXPECT_EQ(order(*server), "1JEFE* 2P2 3P3 ");
  EXPECT_TRUE(server->is_server());
  EXPECT_FALSE(clients[0]->is_server());
  EXPECT_EQ(clients[1]->own_id(), 3u);
  EXPECT_EQ(clients[0]->description().user_word, 7u);
  EXPECT_EQ(clients[0]->description().name, "SALA");
  // The first client heard the second one join.
  bool joined = false;
  for (const Event& e : got[1]) joined |= e.kind == EventKind::player_joined && e.player == 3;
  EXPECT_TRUE(joined);
}

TEST_P(SessionTest, MessagesGoThroughTheServerWithTheirRealSenderAndNoEcho) {
  std::unique_ptr<Session> server;
  std::vector<std::unique_ptr<Session>> clients;
  Star(server, clients, 2);
  ASSERT_EQ(clients.size(), 2u);
  std::vector<std::vector<Event>> got;
  Pump({server.get(), clients[0].get(), clients[1].get()}, got, [&] { return clients[0]->players().size() == 3; });
  got.clear();
  EXPECT_EQ(clients[0]->send(kToAll, Bytes("a todos")), Result::ok);
  EXPECT_EQ(clients[0]->send(kToServer, Bytes("al jefe")), Result::ok);
  EXPECT_EQ(clients[0]->send(3, Bytes("a P3")), Result::ok);
  EXPECT_EQ(clients[0]->send(2, Bytes("a mi")), Result::ok) << "to oneself: nothing is sent";
  EXPECT_EQ(server->send(kToAll, Bytes("del jefe")), Result::ok);
  EXPECT_EQ(server->send(kToServer, Bytes("a mi")), Result::ok);
  auto messages = [](const std::vector<Event>& v) {
    std::string s;
    for (const Event& e : v)
      if (e.kind == EventKind::message) s += std::to_string(e.from) + ">" + (e.to == kToAll ? "*" : std::to_string(e.to)) + ":" + Text(e.bytes) + " ";
    return s;
  };
  Pump({server.get(), clients[0].get(), clients[1].get()}, got, [&] {
    return messages(got[0]) == "2>*:a todos 2>1:al jefe " && messages(got[1]) == "1>*:del jefe " &&
           messages(got[2]) == "1>*:del jefe 2>*:a todos 2>3:a P3 ";
  });
  EXPECT_EQ(messages(got[0]), "2>*:a todos 2>1:al jefe ");
  EXPECT_EQ(messages(got[1]), "1>*:del jefe ") << "no copy of its own broadcast";
  // Ordered per sender: the server's own broadcast left before it had read the client's.
  EXPECT_EQ(messages(got[2]), "1>*:del jefe 2>*:a todos 2>3:a P3 ");
}

TEST_P(SessionTest, APlayerLeavingIsSeenByAllAndTheServerLeavingLosesTheSession) {
  std::unique_ptr<Session> server;
  std::vector<std::unique_ptr<Session>> clients;
  Star(server, clients, 2);
  ASSERT_EQ(clients.size(), 2u);
  std::vector<std::vector<Event>> got;
  Pump({server.get(), clients[0].get(), clients[1].get()}, got, [&] { return clients[0]->players().size() == 3; });
  got.clear();
  clients[0]->close();
  auto left = [](const std::vector<Event>& v, uint32_t id) {
    for (const Event& e : v)
      if (e.kind == EventKind::player_left && e.player == id) return true;
    return false;
  };
  ASSERT_TRUE(Pump({server.get(), clients[1].get()}, got, [&] { return left(got[0], 2) && left(got[1], 2); }));
  EXPECT_EQ(server->players().size(), 2u);
  EXPECT_EQ(clients[1]->players().size(), 2u);
  got.clear();
  server->close();
  ASSERT_TRUE(Pump({clients[1].get()}, got, [&] {
    return !got[0].empty() && got[0].back().kind == EventKind::session_lost;
  }));
  EXPECT_FALSE(clients[1]->in_session());
  EXPECT_EQ(clients[1]->send(kToAll, Bytes("x")), Result::session_lost);
}

TEST_P(SessionTest, AClosedSessionRefusesJoinsAndSaysSoWhenListed) {
  std::unique_ptr<Session> server;
  std::vector<std::unique_ptr<Session>> clients;
  const Address at = Star(server, clients, 1);
  ASSERT_EQ(server->set_joinable(false), Result::ok);
  std::vector<std::vector<Event>> got;
  ASSERT_TRUE(Pump({server.get(), clients[0].get()}, got, [&] { return !clients[0]->description().joinable; }));
  auto late = Machine();
  std::vector<SessionInfo> found;
  {
    Serving serving(*this, *server);
    found = late->enumerate(at, 2000);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0].joinable);
    EXPECT_EQ(found[0].players, 2u);
    EXPECT_EQ(late->join(found[0], "TARDE", 2000), Result::refused);
  }
  EXPECT_FALSE(late->in_session());
  // The connections of the listing and of the refused join were the server's to end: it does not
  // take them later for guests that never joined.
  Timeouts t;
  t.join_within_ms = 50;
  server->set_timeouts(t);
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  std::vector<std::string> late_guests;
  while (std::chrono::steady_clock::now() < end) {
    Event e;
    while (server->poll(e))
      if (e.kind == EventKind::refused && e.note.find("did not join") != std::string::npos) late_guests.push_back(e.note);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(late_guests.empty()) << late_guests.front();
}

TEST_P(SessionTest, NothingListensAtAnEmptyAddress) {
  auto m = Machine();
  EXPECT_TRUE(m->enumerate(Address{"127.0.0.1", 1}, 100).empty());
  EXPECT_EQ(m->send(kToAll, Bytes("x")), Result::no_session);
}

INSTANTIATE_TEST_SUITE_P(Backends, SessionTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param == 0 ? "Loopback" : "Enet"; });

// A message over the cap is refused at the sender; one at the cap arrives whole.
TEST(SessionLoopback, MessagesUpToTheCapArriveWholeAndLargerOnesAreRefused) {
  auto hub = make_loopback_hub();
  auto server = make_loopback_session(hub), client = make_loopback_session(hub);
  ASSERT_EQ(server->create(Address{"red", 0}, "S", "A", 0), Result::ok);
  auto found = client->enumerate(Address{"red", server->bound_port()}, 100);
  ASSERT_EQ(found.size(), 1u);
  ASSERT_EQ(client->join(found[0], "B", 100), Result::ok);
  EXPECT_EQ(client->send(kToServer, std::vector<uint8_t>(kMaxMessage + 1, 7)), Result::too_big);
  EXPECT_EQ(client->send(kToServer, std::vector<uint8_t>(kMaxMessage, 7)), Result::ok);
  Event e;
  bool whole = false;
  while (server->poll(e))
    if (e.kind == EventKind::message) whole = e.bytes.size() == kMaxMessage && e.from == 2;
  EXPECT_TRUE(whole);
}

// A broadcast from the server reaches every client still there exactly once, with the same bytes,
// whichever of them went away without the server having heard of it yet (first, middle or last of
// its connections); the departure itself is then heard as any other. A client's broadcast then
// reaches the others once and not its sender, whose connection the server leaves out.
TEST(SessionLoopback, ABroadcastReachesEachClientStillThereOnceWhicheverHasGone) {
  for (const size_t gone : {size_t{0}, size_t{1}, size_t{2}}) {
    SCOPED_TRACE("client gone: " + std::to_string(gone));
    auto hub = make_loopback_hub();
    auto server = make_loopback_session(hub);
    ASSERT_EQ(server->create(Address{"red", 0}, "S", "A", 0), Result::ok);
    std::vector<std::unique_ptr<Session>> clients;
    for (int i = 0; i < 3; ++i) {
      clients.push_back(make_loopback_session(hub));
      auto found = clients.back()->enumerate(Address{"red", server->bound_port()}, 100);
      ASSERT_EQ(found.size(), 1u);
      ASSERT_EQ(clients.back()->join(found[0], "C" + std::to_string(i), 100), Result::ok);
    }
    Event e;
    for (auto& c : clients)
      while (c->poll(e)) {
      }
    clients[gone].reset();
    ASSERT_EQ(server->send(kToAll, Bytes("a todos")), Result::ok);
    for (size_t i = 0; i < clients.size(); ++i) {
      if (!clients[i]) continue;
      std::vector<std::string> heard;
      while (clients[i]->poll(e))
        if (e.kind == EventKind::message) heard.push_back(std::to_string(e.from) + ":" + Text(e.bytes));
      EXPECT_EQ(heard, std::vector<std::string>{"1:a todos"}) << "client " << i;
    }
    const size_t sender = gone == 0 ? 1 : 0;
    ASSERT_EQ(clients[sender]->send(kToAll, Bytes("de un cliente")), Result::ok);
    bool left = false;
    while (server->poll(e)) left |= e.kind == EventKind::player_left && e.player == uint32_t(gone + 2);
    EXPECT_TRUE(left);
    for (size_t i = 0; i < clients.size(); ++i) {
      if (!clients[i]) continue;
      std::vector<std::string> heard;
      while (clients[i]->poll(e))
        if (e.kind == EventKind::message) heard.push_back(std::to_string(e.from) + ":" + Text(e.bytes));
      const std::vector<std::string> expected =
          i == sender ? std::vector<std::string>{} : std::vector<std::string>{std::to_string(sender + 2) + ":de un cliente"};
      EXPECT_EQ(heard, expected) << "client " << i;
    }
  }
}

// Over UDP, connections that do not join are dropped: one that stays silent past the time to join,
// one that sends more frames than eight joining machines would; each refusal is an event for the
// owner. The server also drops a player when told, as if it had left.
TEST(SessionEnet, ConnectionsThatDoNotJoinAreDroppedAndAPlayerCanBeDisconnected) {
  auto server = make_enet_session();
  ASSERT_TRUE(server);
  Timeouts t;
  t.join_within_ms = 200;
  server->set_timeouts(t);
  ASSERT_EQ(server->create(Address{"127.0.0.1", 0}, "S", "A", 0), Result::ok);
  const Address at{"127.0.0.1", server->bound_port()};
  struct Caso {
    int frames;
    const char* note;
  };
  for (const Caso& c : {Caso{0, "did not join within 200 ms"}, Caso{int(kMaxGuestFrames) + 1, "sent 16 frames without joining"}}) {
    SCOPED_TRACE(c.note);
    auto link = detail::make_enet_link();
    const detail::LinkId id = link->connect(at);
    std::vector<std::string> refused;
    bool connected = false, dropped = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!dropped && std::chrono::steady_clock::now() < end) {
      Event e;
      while (server->poll(e))
        if (e.kind == EventKind::refused) refused.push_back(e.note);
      detail::LinkEvent le;
      while (link->service(le, 1)) {
        if (le.kind == detail::LinkEventKind::disconnected) dropped = true;
        if (le.kind != detail::LinkEventKind::connected || connected) continue;
        connected = true;
        for (int k = 0; k < c.frames; ++k) link->send(id, Bytes("junk"));
        link->flush();
      }
    }
    EXPECT_TRUE(dropped);
    ASSERT_FALSE(refused.empty());
    EXPECT_NE(refused.back().find(c.note), std::string::npos) << refused.back();
  }
  auto client = make_enet_session();
  std::vector<SessionInfo> found;
  {
    std::atomic<bool> stop{false};
    std::thread serving([&] {
      Event e;
      while (!stop) {
        server->poll(e);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    found = client->enumerate(at, 2000);
    if (!found.empty()) {
      EXPECT_EQ(client->join(found[0], "B", 2000), Result::ok);
    }
    stop = true;
    serving.join();
  }
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(server->drop_player(client->own_id()), Result::ok);
  EXPECT_EQ(server->players().size(), 1u);
  Event e;
  bool left = false;
  while (server->poll(e)) left |= e.kind == EventKind::player_left && e.player == client->own_id();
  EXPECT_TRUE(left);
  EXPECT_EQ(server->drop_player(99), Result::unknown_player);
}

// Frames: each kind round-trips; every cut of one, an unknown kind, a long name, a roster of nine
// and trailing bytes are refused.
TEST(SessionFrames, EachKindRoundTripsAndBadFramesAreRefused) {
  using namespace frames;
  Frame roster{Kind::roster};
  roster.roster = {{1, "A", kPlayerServer}, {5, "BB", 0}};
  Frame relayed{Kind::relayed};
  relayed.from = 2;
  relayed.to = kToAll;
  relayed.payload = {1, 2, 3};
  Frame accepted{Kind::join_accepted};
  accepted.id = 9;
  accepted.desc = Description{"SALA", 3, 8, false, 0x1234};
  Frame join{Kind::join_request};
  join.player_name = "NOMBRE";
  for (const Frame& f : {Frame{Kind::enum_request}, roster, relayed, accepted, join}) {
    const std::vector<uint8_t> b = encode(f);
    Frame back;
    ASSERT_TRUE(decode(b, back)) << int(f.kind);
    EXPECT_EQ(encode(back), b);
    // Every cut but the whole frame is refused (a relayed payload may end anywhere).
    for (size_t n = 0; n < b.size(); ++n) {
      Frame cut;
      const bool ok = decode(std::span<const uint8_t>(b.data(), n), cut);
      if (f.kind != Kind::relayed || n < 9) {
        EXPECT_FALSE(ok) << int(f.kind) << " cut at " << n;
      }
    }
  }
  std::string why;
  Frame out;
  EXPECT_FALSE(decode(std::vector<uint8_t>{42}, out, &why));
  EXPECT_EQ(why, "unknown frame kind 42");
  std::vector<uint8_t> longName = {uint8_t(Kind::join_request), 33};
  longName.resize(2 + 33, 'x');
  EXPECT_FALSE(decode(longName, out, &why));
  EXPECT_EQ(why, "player name longer than 32 bytes");
  EXPECT_FALSE(decode(std::vector<uint8_t>{uint8_t(Kind::roster), 9}, out, &why));
  EXPECT_EQ(why, "a list of more than 8 players");
  EXPECT_FALSE(decode(std::vector<uint8_t>{uint8_t(Kind::enum_request), 0}, out, &why));
  EXPECT_EQ(why, "bytes after the frame");
  std::vector<uint8_t> flag = encode(accepted);
  flag[1 + 4 + 8] = 0x81;  // the joinable byte, after the id and two counts
  EXPECT_FALSE(decode(flag, out, &why));
  EXPECT_EQ(why, "a joinable flag that is neither 0 nor 1");
}

TEST(SessionAddress, ParsesHostAndPortAndRefusesTheRest) {
  struct Caso {
    const char* text;
    bool ok;
    const char* host;
    uint16_t port;
  };
  for (const Caso& c : {Caso{"127.0.0.1:5000", true, "127.0.0.1", 5000}, Caso{"localhost", true, "localhost", kDefaultPort},
                        Caso{"127.0.0.1:0", true, "127.0.0.1", 0}, Caso{":5000", false, "", 0},
                        Caso{"h:70000", false, "", 0}, Caso{"h:", false, "", 0}, Caso{"h:12a", false, "", 0},
                        Caso{"h x:1", false, "", 0}, Caso{"", false, "", 0}}) {
    Address a{"antes", 1};
    EXPECT_EQ(parse_address(c.text, a), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(a.host, c.host);
      EXPECT_EQ(a.port, c.port);
    } else {
      EXPECT_EQ(a.host, "antes") << "untouched";
    }
  }
  setenv("VELTA_RED", "10.0.0.2:4000", 1);
  EXPECT_EQ(to_string(session_address()), "10.0.0.2:4000");
  setenv("VELTA_RED", "mal formada:", 1);
  EXPECT_EQ(to_string(session_address()), "127.0.0.1:" + std::to_string(kDefaultPort));
  unsetenv("VELTA_RED");
}

namespace {

// A server played by the test: the frames it is given come to the client's link in order, after
// the join it answers with join_accepted (id 2) and a roster of the server (1) and the client.
class ServidorGuionado final : public detail::Link {
 public:
  std::vector<std::vector<uint8_t>>& guion;
  explicit ServidorGuionado(std::vector<std::vector<uint8_t>>& g) : guion(g) {}
  bool listen(const Address&, uint16_t&) override { return false; }
  detail::LinkId connect(const Address&) override {
    pendientes.push_back({detail::LinkEventKind::connected, 1, {}});
    return 1;
  }
  bool send(detail::LinkId, std::span<const uint8_t> bytes) override {
    if (!bytes.empty() && bytes[0] == uint8_t(frames::Kind::join_request)) {
      frames::Frame ok{frames::Kind::join_accepted};
      ok.id = 2;
      pendientes.push_back({detail::LinkEventKind::data, 1, frames::encode(ok)});
      frames::Frame lista{frames::Kind::roster};
      lista.roster = {{1, "S", kPlayerServer}, {2, "C", 0}};
      pendientes.push_back({detail::LinkEventKind::data, 1, frames::encode(lista)});
    }
    return true;
  }
  void disconnect(detail::LinkId, bool) override {}
  bool service(detail::LinkEvent& out, int) override {
    if (pendientes.empty() && !guion.empty()) {
      pendientes.push_back({detail::LinkEventKind::data, 1, std::move(guion.front())});
      guion.erase(guion.begin());
    }
    if (pendientes.empty()) return false;
    out = std::move(pendientes.front());
    pendientes.erase(pendientes.begin());
    return true;
  }
  void flush() override {}
  void set_timeouts(const Timeouts&) override {}

 private:
  std::vector<detail::LinkEvent> pendientes;
};

std::vector<uint8_t> Reenviado(uint32_t from, uint32_t to, const std::string& texto) {
  return frames::encode_relayed(from, to, Bytes(texto));
}

std::vector<uint8_t> Lista(std::vector<uint32_t> ids) {
  frames::Frame f{frames::Kind::roster};
  for (uint32_t id : ids) f.roster.push_back({id, "P" + std::to_string(id), id == 1 ? kPlayerServer : 0});
  return frames::encode(f);
}

}  // namespace

// A client takes a relayed message only from a player of its list as it stands when the message
// comes (ids the server gives, small ones, and any other), never from itself, and only for itself
// or for all.
TEST(SessionClient, RelayedMessagesComeOnlyFromThePlayersListedNow) {
  std::vector<std::vector<uint8_t>> guion;
  auto cliente = detail::make_star_session([&] { return std::make_unique<ServidorGuionado>(guion); });
  std::vector<std::string> notas;
  cliente->set_logger([&](const std::string& l) { notas.push_back(l); });
  ASSERT_EQ(cliente->join(SessionInfo{}, "C", 1000), Result::ok);
  guion = {Reenviado(1, kToAll, "a"),     Reenviado(3, kToAll, "no3"),  Reenviado(65, 2, "no65"),
           Reenviado(2, kToAll, "propio"), Reenviado(1, 4, "otro"),      Lista({1, 2, 3, 70}),
           Reenviado(3, 2, "b"),          Reenviado(70, kToAll, "c"),   Lista({1, 2}),
           Reenviado(3, kToAll, "ido3"),   Reenviado(70, kToAll, "ido70"), Reenviado(1, 2, "d")};
  std::string recibidos;
  Event e;
  while (cliente->poll(e))
    if (e.kind == EventKind::message) recibidos += std::to_string(e.from) + ":" + Text(e.bytes) + " ";
  EXPECT_EQ(recibidos, "1:a 3:b 70:c 1:d ");
  EXPECT_EQ(notas.size(), 6u) << "each dropped message says so";
}

}  // namespace VELTA_UNICO
