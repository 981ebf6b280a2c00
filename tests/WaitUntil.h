#pragma once
// Waiting for something another thread or process does (an X server starting, a device thread
// mixing, a child writing a file): poll the condition until it holds or a generous deadline
// passes, instead of sleeping a fixed time that a busy machine may overrun.
#include <chrono>
#include <thread>

namespace test_wait {

constexpr std::chrono::milliseconds kDeadline{60000};
constexpr std::chrono::milliseconds kStep{10};

// True as soon as `condition()` is true; false when it is still false at the deadline.
template <class F>
bool until(F&& condition, std::chrono::milliseconds deadline = kDeadline, std::chrono::milliseconds step = kStep) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(step);
  }
}

}  // namespace test_wait
