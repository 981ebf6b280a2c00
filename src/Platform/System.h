#pragma once
// Process-level services: the message box and the fatal exit.
#include <string_view>

namespace platform {

// A modal box with an OK button; title and text are Windows-1252 bytes, as every game text. Shown through SDL when a display exists; otherwise the title and
// text go to standard error.
void message_box(std::string_view title, std::string_view text);

// True when a real display can be opened (not the dummy video driver, and an X or Wayland server).
bool display_available();

// Ends the process at once with `code`, flushing standard output and error first.
[[noreturn]] void exit_process(int code);

}  // namespace platform
