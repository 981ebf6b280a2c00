#pragma once
// Collects every log line written while it lives (the debug output's sink), then restores the
// default sink. Captures nest: while an inner one lives, every live capture sees each line.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "Platform/DebugOutput.h"

namespace test_support {

class LogCapture {
 public:
  LogCapture() : outer_(innermost_) {
    innermost_ = this;
    platform::set_debug_output_sink([](std::string_view s) {
      for (LogCapture* c = innermost_; c; c = c->outer_) c->text += s;
    });
  }
  ~LogCapture() {
    innermost_ = outer_;
    if (!innermost_) platform::set_debug_output_sink({});
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool contains(std::string_view needle) const { return text.find(needle) != std::string::npos; }
  size_t count(std::string_view needle) const {
    size_t n = 0;
    for (size_t p = text.find(needle); p != std::string::npos; p = text.find(needle, p + 1)) ++n;
    return n;
  }
  void clear() { text.clear(); }
  // The captured lines that start with the prefix ("ERR", say), each with its newline.
  std::string lines_starting(std::string_view prefix) const {
    std::string lines;
    for (size_t i = 0; i < text.size();) {
      const size_t end = std::min(text.find('\n', i), text.size());
      if (text.compare(i, prefix.size(), prefix) == 0) lines += text.substr(i, end - i) + "\n";
      i = end + 1;
    }
    return lines;
  }

  std::string text;

 private:
  static inline LogCapture* innermost_ = nullptr;
  LogCapture* outer_;
};

}  // namespace test_support
