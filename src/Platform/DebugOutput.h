#pragma once
// The debugger output (OutputDebugStringA's place): standard error, or a sink set by tests.
//
// The log's encoding: a line is Windows-1252 bytes, whether its text comes from the code (whose
// accented letters are written as escapes of their Windows-1252 bytes) or from data. The debug
// console program and a sink receive those bytes; standard error, and the file it may be
// redirected to, receives UTF-8.
#include <functional>
#include <string_view>

namespace platform {

void debug_output(std::string_view text);

// Redirects debug_output (tests); an empty function restores standard error.
void set_debug_output_sink(std::function<void(std::string_view)> sink);

}  // namespace platform
