// The loopback backend: links of one process joined through a hub, delivering at once and in
// order. A link that goes away (a machine stopped without a goodbye) disconnects its peers.
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "Platform/detail/Fifo.h"
#include "Platform/detail/FlatMap.h"
#include "Platform/detail/RedEnlace.h"

namespace platform::net {

class LoopbackLink;

class LoopbackHub {
 public:
  std::map<std::string, LoopbackLink*> listeners;
  std::vector<LoopbackLink*> links;
  uint16_t next_free_port = 40000;
  // Every other link's owner takes in what reached it.
  void pump_others(const LoopbackLink* waiting);
};

namespace {
std::string loopback_key(const Address& a) { return a.host + ":" + std::to_string(a.port); }
}  // namespace

class LoopbackLink final : public detail::Link {
 public:
  explicit LoopbackLink(std::shared_ptr<LoopbackHub> hub) : hub_(std::move(hub)) { hub_->links.push_back(this); }
  ~LoopbackLink() override {
    auto& l = hub_->links;
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
    if (!listening_.empty()) hub_->listeners.erase(listening_);
    while (!peers_.empty()) disconnect(peers_.begin()->first, false);
  }

  bool listen(const Address& where, uint16_t& bound) override {
    if (!listening_.empty()) return false;
    Address a = where;
    if (a.port == 0)
      while (hub_->listeners.count(loopback_key(Address{a.host, hub_->next_free_port}))) ++hub_->next_free_port;
    if (a.port == 0) a.port = hub_->next_free_port++;
    if (hub_->listeners.count(loopback_key(a))) return false;
    listening_ = loopback_key(a);
    hub_->listeners[listening_] = this;
    bound = a.port;
    return true;
  }

  detail::LinkId connect(const Address& where) override {
    const auto it = hub_->listeners.find(loopback_key(where));
    if (it == hub_->listeners.end() || it->second == this) return 0;
    LoopbackLink* other = it->second;
    const detail::LinkId mine = next_++, theirs = other->next_++;
    peers_[mine] = Peer{other, theirs};
    other->peers_[theirs] = Peer{this, mine};
    inbox_.push_back(detail::LinkEvent{detail::LinkEventKind::connected, mine, {}});
    other->inbox_.push_back(detail::LinkEvent{detail::LinkEventKind::connected, theirs, {}});
    return mine;
  }

  bool send(detail::LinkId link, std::span<const uint8_t> bytes) override {
    std::vector<uint8_t> copy = take_buffer(bytes.size());
    copy.assign(bytes.begin(), bytes.end());
    return send(link, std::move(copy));
  }
  bool send(detail::LinkId link, std::vector<uint8_t>&& bytes) override {
    const auto it = peers_.find(link);
    if (it == peers_.end()) return false;
    it->second.deliver(std::move(bytes));
    return true;
  }
  // A broadcast's copies go straight into each addressee's inbox, each peer looked up once and no
  // copy made for one that is gone; the last one present takes the frame itself. The session lists
  // its players in the order of their connections, the peers' own order: each is looked for first
  // just past the one before.
  void send_to_each(std::span<const detail::LinkId> links, std::vector<uint8_t>&& frame) override {
    const Peer* previous = nullptr;
    auto next = peers_.begin();
    for (const detail::LinkId l : links) {
      const auto it = next != peers_.end() && next->first == l ? next : peers_.find(l);
      if (it == peers_.end()) continue;
      next = it + 1;
      if (previous) {
        std::vector<uint8_t> copy = take_buffer(frame.size());
        copy.assign(frame.begin(), frame.end());
        previous->deliver(std::move(copy));
      }
      previous = &it->second;
    }
    if (previous) previous->deliver(std::move(frame));
  }

  // What was sent is already in the other's inbox: both forms deliver it first.
  void disconnect(detail::LinkId link, bool) override {
    const auto it = peers_.find(link);
    if (it == peers_.end()) return;
    const Peer p = it->second;
    peers_.erase(it);
    p.other->peers_.erase(p.id);
    p.other->inbox_.push_back(detail::LinkEvent{detail::LinkEventKind::disconnected, p.id, {}});
  }

  bool service(detail::LinkEvent& out, int timeout_ms) override {
    if (inbox_.empty() && timeout_ms > 0) hub_->pump_others(this);
    if (inbox_.empty()) return false;
    inbox_.take(out);
    return true;
  }

  void flush() override {}
  void set_timeouts(const Timeouts&) override {}
  void set_pump(std::function<void()> pump) override { pump_ = std::move(pump); }
  void run_pump() {
    if (pump_) pump_();
  }

 private:
  struct Peer {
    LoopbackLink* other;
    detail::LinkId id;
    void deliver(std::vector<uint8_t>&& bytes) const {
      other->inbox_.push_back(detail::LinkEvent{detail::LinkEventKind::data, id, std::move(bytes)});
    }
  };
  // What every service and every send reads first, beside the object's own header: one cache line
  // for most calls, cold as it is between two turns of its machine.
  detail::Fifo<detail::LinkEvent> inbox_;
  detail::FlatMap<detail::LinkId, Peer> peers_;
  std::shared_ptr<LoopbackHub> hub_;
  std::string listening_;
  detail::LinkId next_ = 1;
  std::function<void()> pump_;
};

void LoopbackHub::pump_others(const LoopbackLink* waiting) {
  const std::vector<LoopbackLink*> all = links;
  for (LoopbackLink* l : all)
    if (l != waiting && std::find(links.begin(), links.end(), l) != links.end()) l->run_pump();
}

std::shared_ptr<LoopbackHub> make_loopback_hub() { return std::make_shared<LoopbackHub>(); }

std::unique_ptr<Session> make_loopback_session(const std::shared_ptr<LoopbackHub>& hub) {
  return detail::make_star_session([hub] { return std::make_unique<LoopbackLink>(hub); });
}

}  // namespace platform::net
