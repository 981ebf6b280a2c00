#pragma once
// Monotonic time and sleeping: the stand-in for the performance counter, timeGetTime and Sleep.
#include <cstdint>

namespace platform {

// Ticks of a monotonic clock; ticks_per_second() gives their rate (fixed for the run).
std::uint64_t ticks_now();
std::uint64_t ticks_per_second();

// Milliseconds since an arbitrary start, wrapping at 2^32 (the shape of timeGetTime).
std::uint32_t milliseconds_now();

void sleep_ms(std::uint32_t milliseconds);

}  // namespace platform
