// The buffers kept for reuse: a few per thread, none larger than a usual message.
#include <utility>
#include <vector>

#include "Platform/Red.h"

namespace platform::net {

namespace {

constexpr size_t kKeptBuffers = 128;
constexpr size_t kKeptCapacity = 4096;

// Set when the thread's buffers are gone: one given back later (statics at exit) is freed.
thread_local bool t_closed = false;

struct Kept {
  std::vector<uint8_t> buffers[kKeptBuffers];
  size_t count = 0;
  ~Kept() { t_closed = true; }
};

thread_local Kept t_kept;

}  // namespace

std::vector<uint8_t> take_buffer(size_t capacity) {
  std::vector<uint8_t> b;
  if (!t_closed && t_kept.count > 0) b = std::move(t_kept.buffers[--t_kept.count]);
  b.reserve(capacity);
  return b;
}

void give_buffer(std::vector<uint8_t>&& bytes) {
  const size_t capacity = bytes.capacity();
  if (capacity == 0 || capacity > kKeptCapacity || t_closed || t_kept.count == kKeptBuffers) return;
  bytes.clear();
  t_kept.buffers[t_kept.count++] = std::move(bytes);
}

}  // namespace platform::net
