/*
 * Measures time on the steady clock from one start point, so changes to the system's date do not
 * move it.
 */
#include "Platform/Clock.h"

#include <chrono>
#include <thread>

namespace platform {

namespace {
using Clock = std::chrono::steady_clock;
const Clock::time_point g_start = Clock::now();
}  // namespace

std::uint64_t ticks_now() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - g_start).count());
}

std::uint64_t ticks_per_second() { return 1'000'000'000ull; }

std::uint32_t milliseconds_now() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - g_start).count();
  // Keeps the low 32 bits: after 4294967296 ms, about 49.7 days, the count restarts at 0.
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
}

void sleep_ms(std::uint32_t milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace platform
