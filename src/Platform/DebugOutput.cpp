#include "Platform/DebugOutput.h"

#include <cstdio>

namespace platform {

namespace {
std::function<void(std::string_view)>& sink() {
  static std::function<void(std::string_view)> s;
  return s;
}
}  // namespace

void debug_output(std::string_view text) {
  if (sink()) {
    sink()(text);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

void set_debug_output_sink(std::function<void(std::string_view)> s) { sink() = std::move(s); }

}  // namespace platform
