#pragma once
// A first-in first-out queue over one vector: what a link or a session holds between two polls
// lives in one block that stays allocated, instead of the blocks a deque makes and frees as its
// items move through it.
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace platform::net::detail {

template <class T>
class Fifo {
 public:
  bool empty() const { return head_ == items_.size(); }
  size_t size() const { return items_.size() - head_; }
  void push_back(T&& item) { items_.push_back(std::move(item)); }
  // The oldest item moved into `out`; the queue must not be empty.
  void take(T& out) {
    out = std::move(items_[head_++]);
    if (head_ == items_.size()) {
      clear();
    } else if (head_ >= kCompactFrom && 2 * head_ >= items_.size()) {
      // A queue that is never emptied drops its taken items now and then.
      items_.erase(items_.begin(), items_.begin() + std::ptrdiff_t(head_));
      head_ = 0;
    }
  }
  void clear() {
    items_.clear();
    head_ = 0;
  }

 private:
  static constexpr size_t kCompactFrom = 64;
  std::vector<T> items_;
  size_t head_ = 0;
};

}  // namespace platform::net::detail
