#pragma once
// The debugger output (OutputDebugStringA's place): standard error, or a sink set by tests.
#include <functional>
#include <string_view>

namespace platform {

void debug_output(std::string_view text);

// Redirects debug_output (tests); an empty function restores standard error.
void set_debug_output_sink(std::function<void(std::string_view)> sink);

}  // namespace platform
