#pragma once
// Collects every log line written while it lives (the debug output's sink), then restores the
// default sink. One per test at a time: the sink is a single global.
#include <cstddef>
#include <string>
#include <string_view>

#include "Platform/DebugOutput.h"

namespace test_support {

class LogCapture {
 public:
  LogCapture() {
    platform::set_debug_output_sink([this](std::string_view s) { text += s; });
  }
  ~LogCapture() { platform::set_debug_output_sink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool contains(std::string_view needle) const { return text.find(needle) != std::string::npos; }
  size_t count(std::string_view needle) const {
    size_t n = 0;
    for (size_t p = text.find(needle); p != std::string::npos; p = text.find(needle, p + 1)) ++n;
    return n;
  }
  void clear() { text.clear(); }

  std::string text;
};

}  // namespace test_support
