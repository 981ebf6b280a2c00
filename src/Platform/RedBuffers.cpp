// The buffers kept for reuse: a few per thread, none larger than a usual message.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "Platform/Red.h"

namespace platform::net {

namespace {

constexpr size_t kKeptBuffers = 128;
constexpr size_t kKeptCapacity = 4096;

using Buffer = std::vector<uint8_t>;

// Trivial to make and to destroy, so that reaching it costs no guard and no wrapper: the slots below
// `count` hold live buffers, the others are raw storage. `room` is 0 until the thread first keeps
// a buffer (that first keep arranges the release at the thread's end) and again once the buffers
// are gone, so that one given back later (statics at exit) is freed.
struct Kept {
  alignas(Buffer) std::byte slots[kKeptBuffers][sizeof(Buffer)];
  size_t count;
  size_t room;
  bool closed;
  Buffer* slot(size_t i) { return std::launder(reinterpret_cast<Buffer*>(slots[i])); }
};

thread_local Kept t_kept;

void release_kept() {
  for (size_t i = 0; i < t_kept.count; ++i) std::destroy_at(t_kept.slot(i));
  t_kept.count = 0;
  t_kept.room = 0;
  t_kept.closed = true;
}

struct ReleaseAtThreadEnd {
  ~ReleaseAtThreadEnd() { release_kept(); }
};

// Out of line, so that the usual take saves no registers: a new buffer, or a kept one too small.
[[gnu::noinline]] Buffer take_grown(Buffer b, size_t capacity) {
  b.reserve(capacity);
  return b;
}

// A buffer that fits nowhere: freed, or the first one kept, which opens the thread's room.
[[gnu::noinline]] void keep_first(Buffer&& bytes) {
  if (t_kept.closed || t_kept.room != 0 || bytes.capacity() > kKeptCapacity) return;
  thread_local ReleaseAtThreadEnd release;
  (void)release;
  t_kept.room = kKeptBuffers;
  bytes.clear();
  std::construct_at(t_kept.slot(t_kept.count++), std::move(bytes));
}

}  // namespace

Buffer take_buffer(size_t capacity) {
  if (t_kept.count == 0) [[unlikely]]
    return take_grown(Buffer(), capacity);
  Buffer* kept = t_kept.slot(--t_kept.count);
  Buffer b(std::move(*kept));
  std::destroy_at(kept);
  if (b.capacity() < capacity) [[unlikely]]
    return take_grown(std::move(b), capacity);
  return b;
}

void give_buffer(Buffer&& bytes) {
  const size_t capacity = bytes.capacity();
  if (capacity == 0 || capacity > kKeptCapacity) return;
  if (t_kept.count >= t_kept.room) [[unlikely]] {
    keep_first(std::move(bytes));
    return;
  }
  bytes.clear();
  std::construct_at(t_kept.slot(t_kept.count++), std::move(bytes));
}

}  // namespace platform::net
