#pragma once
// What a session needs of a backend: reliable, ordered connections between two ends, made by a
// listening end (the server) or towards one (a client), serviced when the session asks.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "Platform/Red.h"

namespace platform::net::detail {

// A connection of one link (never 0).
using LinkId = uint32_t;

enum class LinkEventKind { connected, disconnected, data };

struct LinkEvent {
  LinkEventKind kind = LinkEventKind::data;
  LinkId link = 0;
  std::vector<uint8_t> bytes;
};

class Link {
 public:
  virtual ~Link() = default;
  // Listens at the address; `bound` gets the port in use. False when it cannot.
  virtual bool listen(const Address& where, uint16_t& bound) = 0;
  // Starts a connection towards a listening end (a connected event follows); 0 when it cannot.
  virtual LinkId connect(const Address& where) = 0;
  // Queues bytes on a connection; false when the connection is gone.
  virtual bool send(LinkId link, std::span<const uint8_t> bytes) = 0;
  // The same with bytes the link may keep.
  virtual bool send(LinkId link, std::vector<uint8_t>&& bytes) { return send(link, std::span<const uint8_t>(bytes)); }
  // The same frame on several connections (a broadcast): copies for all but the last, which takes
  // it, unless the backend can send one frame to all.
  virtual void send_to_each(std::span<const LinkId> links, std::vector<uint8_t>&& frame) {
    for (size_t i = 0; i + 1 < links.size(); ++i) send(links[i], std::span<const uint8_t>(frame));
    if (!links.empty()) send(links.back(), std::move(frame));
  }
  // Ends a connection; the other end sees it disconnected. With after_queued, what is queued on
  // it is delivered first; else it may be dropped.
  virtual void disconnect(LinkId link, bool after_queued = false) = 0;
  // The next event, waiting at most timeout_ms for one. False when none came.
  virtual bool service(LinkEvent& out, int timeout_ms) = 0;
  // Sends what is queued.
  virtual void flush() = 0;
  virtual void set_timeouts(const Timeouts& t) = 0;
  // What the owner runs to take in what reached it. A backend whose ends live in one thread runs
  // the other ends' pumps while one end waits, so that the one it waits for can answer.
  virtual void set_pump(std::function<void()> pump) { (void)pump; }
};

using LinkFactory = std::function<std::unique_ptr<Link>()>;

std::unique_ptr<Session> make_star_session(LinkFactory factory);
// Null when ENet cannot start.
std::unique_ptr<Link> make_enet_link();

}  // namespace platform::net::detail
