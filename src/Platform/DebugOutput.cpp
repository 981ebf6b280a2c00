#include "Platform/DebugOutput.h"

#include <cstdio>
#include <string>

#include "Platform/Cp1252.h"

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
  // The log's texts are Windows-1252; the terminal reads UTF-8.
  const std::string utf8 = cp1252_to_utf8(text);
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
  std::fflush(stderr);
}

void set_debug_output_sink(std::function<void(std::string_view)> s) { sink() = std::move(s); }

}  // namespace platform
