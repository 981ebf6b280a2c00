// The ENet backend: one host per link, one reliable ordered channel, serviced only when asked.
#include <enet/enet.h>

#include <cstdlib>
#include <map>
#include <set>

#include "Platform/detail/RedEnlace.h"

namespace platform::net::detail {

namespace {

// The room a listening host keeps: the players, and as many machines asking what it is.
constexpr size_t kPeersServer = 2 * kMaxPlayers;
constexpr size_t kPeersClient = 2;
// A frame is a message and a header of a few words.
constexpr size_t kMaxFrame = kMaxMessage + 64;

bool start_enet() {
  // Runs once per process; the outcome is kept, so a failed start is not tried again.
  static const bool ok = [] {
    if (enet_initialize() != 0) return false;
    std::atexit(enet_deinitialize);
    return true;
  }();
  return ok;
}

class EnetLink final : public Link {
 public:
  ~EnetLink() override {
    if (!host_) return;
    // Destroying the host discards whatever is still queued, so pending packets go out first.
    enet_host_flush(host_);
    enet_host_destroy(host_);
  }

  bool listen(const Address& where, uint16_t& bound) override {
    ENetAddress a{};
    // A link has a single host: listening is refused once an earlier listen or connect has made
    // one.
    if (host_ || enet_address_set_host(&a, where.host.c_str()) != 0) return false;
    a.port = where.port;
    host_ = enet_host_create(&a, kPeersServer, 1, 0, 0);
    if (!host_) return false;
    host_->maximumPacketSize = kMaxFrame;
    ENetAddress got{};
    // With port 0 the system picks the port, so the real one is read back from the socket.
    bound = enet_socket_get_address(host_->socket, &got) == 0 ? got.port : where.port;
    return true;
  }

  LinkId connect(const Address& where) override {
    ENetAddress a{};
    if (enet_address_set_host(&a, where.host.c_str()) != 0) return 0;
    a.port = where.port;
    if (!host_) {
      host_ = enet_host_create(nullptr, kPeersClient, 1, 0, 0);
      if (!host_) return 0;
      host_->maximumPacketSize = kMaxFrame;
    }
    // This only starts the handshake. The id is returned at once, and being in outgoing_ lets
    // service report the later connect event under that same id.
    ENetPeer* p = enet_host_connect(host_, &a, 1, 0);
    if (!p) return 0;
    const LinkId id = next_++;
    adopt(p, id);
    outgoing_.insert(p);
    return id;
  }

  bool send(LinkId link, std::span<const uint8_t> bytes) override {
    ENetPeer* p = peer(link);
    // Nothing can be queued before the handshake ends, nor after disconnect has been asked for.
    if (!p || p->state != ENET_PEER_STATE_CONNECTED) return false;
    ENetPacket* pk = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    if (!pk) return false;
    // ENet takes ownership of the packet only when the send succeeds; otherwise it must be
    // destroyed here.
    if (enet_peer_send(p, 0, pk) < 0) {
      enet_packet_destroy(pk);
      return false;
    }
    return true;
  }

  // One packet for every peer: ENet counts its references.
  void send_to_each(std::span<const LinkId> links, std::vector<uint8_t>&& frame) override {
    ENetPacket* pk = enet_packet_create(frame.data(), frame.size(), ENET_PACKET_FLAG_RELIABLE);
    if (!pk) return;
    for (LinkId l : links)
      if (ENetPeer* p = peer(l); p && p->state == ENET_PEER_STATE_CONNECTED) enet_peer_send(p, 0, pk);
    // Each peer that queued the packet holds a reference, and ENet frees it after the last one. At
    // zero no peer took it, so it is still ours.
    if (pk->referenceCount == 0) enet_packet_destroy(pk);
  }

  void disconnect(LinkId link, bool after_queued) override {
    ENetPeer* p = peer(link);
    if (!p) return;
    if (after_queued) {
      enet_peer_disconnect_later(p, 0);
      return;
    }
    // An immediate disconnect clears the peer's queues, so what was sent before it is flushed
    // first.
    enet_host_flush(host_);
    enet_peer_disconnect(p, 0);
  }

  // Gives at most one event per call, waiting up to timeout_ms; a negative timeout counts as 0.
  bool service(LinkEvent& out, int timeout_ms) override {
    if (!host_) return false;
    ENetEvent e{};
    while (enet_host_service(host_, &e, static_cast<enet_uint32>(timeout_ms > 0 ? timeout_ms : 0)) > 0) {
      switch (e.type) {
        case ENET_EVENT_TYPE_CONNECT: {
          LinkId id = 0;
          // ENet reports a connect on both sides. A peer found in outgoing_ was started here and
          // keeps its id; any other is a newcomer and gets the next one.
          if (outgoing_.erase(e.peer)) {
            id = id_of(e.peer);
          } else {
            id = next_++;
            adopt(e.peer, id);
          }
          out = LinkEvent{LinkEventKind::connected, id, {}};
          return true;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
          const LinkId id = id_of(e.peer);
          std::vector<uint8_t> bytes = take_buffer(e.packet->dataLength);
          // The bytes are copied out because the packet is destroyed below, whether or not the
          // event is reported.
          bytes.assign(e.packet->data, e.packet->data + e.packet->dataLength);
          out = LinkEvent{LinkEventKind::data, id, std::move(bytes)};
          enet_packet_destroy(e.packet);
          if (id) return true;
          break;
        }
        case ENET_EVENT_TYPE_DISCONNECT: {
          const LinkId id = id_of(e.peer);
          outgoing_.erase(e.peer);
          peers_.erase(id);
          // ENet reuses its peer slots, so the old id must not linger in this one.
          e.peer->data = nullptr;
          if (!id) break;
          out = LinkEvent{LinkEventKind::disconnected, id, {}};
          return true;
        }
        default: break;
      }
      // After an event that is not reported, only what is already waiting is taken, so the call
      // does not wait a second time.
      timeout_ms = 0;
    }
    return false;
  }

  void flush() override {
    if (host_) enet_host_flush(host_);
  }

  void set_timeouts(const Timeouts& t) override {
    timeouts_ = t;
    // Links already open get the new limits here; later ones get them in adopt.
    for (auto& [id, p] : peers_) apply_timeouts(p);
  }

 private:
  // Ties link and peer both ways: the id sits in the peer's data pointer for events, and peers_
  // finds the peer for calls made by id.
  void adopt(ENetPeer* p, LinkId id) {
    p->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
    peers_[id] = p;
    apply_timeouts(p);
  }
  void apply_timeouts(ENetPeer* p) const { enet_peer_timeout(p, 32, timeouts_.min_ms, timeouts_.drop_after_ms); }
  static LinkId id_of(const ENetPeer* p) { return static_cast<LinkId>(reinterpret_cast<uintptr_t>(p->data)); }
  ENetPeer* peer(LinkId id) const {
    const auto it = peers_.find(id);
    return it == peers_.end() ? nullptr : it->second;
  }

  ENetHost* host_ = nullptr;
  std::map<LinkId, ENetPeer*> peers_;
  std::set<ENetPeer*> outgoing_;
  // Starts at 1 because 0 means no link: connect returns it on failure, and id_of gives it for a
  // peer with null data.
  LinkId next_ = 1;
  Timeouts timeouts_;
};

}  // namespace

std::unique_ptr<Link> make_enet_link() {
  if (!start_enet()) return nullptr;
  return std::make_unique<EnetLink>();
}

}  // namespace platform::net::detail
