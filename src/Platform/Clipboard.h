#pragma once
// The clipboard's text (CF_TEXT): the system clipboard when a display exists, else an in-process
// buffer so that headless runs behave the same.
#include <string>

namespace platform {

bool set_clipboard_text(const std::string& text);
std::string clipboard_text();

}  // namespace platform
