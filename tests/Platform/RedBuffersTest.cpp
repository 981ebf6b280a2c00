// The byte buffers kept for reuse: every one handed out is empty, has the room asked for and is
// nobody else's; a thread keeps only so many, none too large, and none once its own are gone.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <thread>
#include <vector>

#include "Platform/Red.h"

namespace VELTA_UNICO {

using platform::net::give_buffer;
using platform::net::take_buffer;

std::vector<uint8_t> Filled(size_t capacity) {
  std::vector<uint8_t> b;
  b.reserve(capacity);
  b.assign(capacity, 0xAB);
  return b;
}

// Each case starts with none kept: far more than a thread keeps are taken and held until its end.
class NetBuffers : public ::testing::Test {
 protected:
  static constexpr size_t kMany = 600;
  void SetUp() override {
    for (size_t i = 0; i < kMany; ++i) held_.push_back(take_buffer(1));
  }
  void TearDown() override {
    for (auto& b : held_) give_buffer(std::move(b));
  }

 private:
  std::vector<std::vector<uint8_t>> held_;
};

// Far more buffers than any thread keeps go back, then as many come out: each taken one is empty,
// big enough and handed out once (those past the room kept are freed, not written past it), and
// the ones kept are reused.
TEST_F(NetBuffers, ManyMoreThanTheRoomKeptComeBackEachHandedOutOnce) {
  std::set<const uint8_t*> given;
  std::vector<std::vector<uint8_t>> out;
  for (size_t i = 0; i < kMany; ++i) out.push_back(Filled(64));
  for (auto& b : out) {
    given.insert(b.data());
    give_buffer(std::move(b));
  }
  out.clear();
  std::set<const uint8_t*> handed;
  size_t reused = 0;
  for (size_t i = 0; i < kMany; ++i) {
    std::vector<uint8_t> b = take_buffer(32);
    EXPECT_TRUE(b.empty());
    EXPECT_GE(b.capacity(), 32u);
    EXPECT_TRUE(handed.insert(b.data()).second) << "buffer " << i << " was handed out twice";
    reused += given.count(b.data());
    out.push_back(std::move(b));
  }
  EXPECT_GT(reused, 0u);
  for (auto& b : out) give_buffer(std::move(b));
}

// A buffer given back is handed out again only when it holds what the next take asks for and is
// not too large to keep; one too small grows, one too large is freed.
TEST_F(NetBuffers, AKeptBufferIsReusedOnlyWhenItFitsTheRoomKeptAndTheAsk) {
  struct Case {
    size_t given;  // capacity given back
    size_t asked;  // capacity the next take asks for
    bool same;     // whether that take hands the same block out
  };
  const Case cases[] = {
      {64, 0, true},      {64, 64, true},       {64, 65, false},   {4096, 4096, true},
      {4097, 1, false},   {1, 65536, false},    {16, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "given " << c.given << ", asked " << c.asked);
    std::vector<uint8_t> b = Filled(c.given);
    const uint8_t* block = b.data();
    give_buffer(std::move(b));
    std::vector<uint8_t> taken = take_buffer(c.asked);
    EXPECT_TRUE(taken.empty());
    EXPECT_GE(taken.capacity(), c.asked);
    EXPECT_EQ(taken.data() == block, c.same);
    give_buffer(std::move(taken));
  }
  give_buffer(std::vector<uint8_t>());
  EXPECT_GE(take_buffer(8).capacity(), 8u);
}

// A thread's buffers go at its end; one given back afterwards (by a later object's destructor) is
// freed, not kept where nothing would free it again.
TEST_F(NetBuffers, ABufferGivenBackAfterTheThreadsBuffersAreGoneIsNotKept) {
  struct Late {
    bool* result = nullptr;
    ~Late() {
      std::vector<uint8_t> b = Filled(64);
      const uint8_t* block = b.data();
      give_buffer(std::move(b));
      std::vector<uint8_t> again = take_buffer(64);
      *result = again.data() == block;
      give_buffer(std::move(again));
    }
  };
  bool kept_after_end = true;
  std::thread([&kept_after_end] {
    // Made before the thread's first buffer is kept: it is destroyed after they are released.
    thread_local Late late;
    late.result = &kept_after_end;
    give_buffer(Filled(64));
    std::vector<uint8_t> b = take_buffer(16);
    EXPECT_GE(b.capacity(), 16u);
    give_buffer(std::move(b));
  }).join();
  EXPECT_FALSE(kept_after_end);
}

}  // namespace VELTA_UNICO
