#include "Platform/System.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <utility>

#include "Platform/Cp1252.h"

namespace platform {

namespace {
struct BoxHooks {
  MessageHook message;
  QuestionHook question;
};
BoxHooks& hooks() {
  static BoxHooks h;
  return h;
}
}  // namespace

void set_box_hooks(MessageHook message, QuestionHook question) {
  hooks().message = std::move(message);
  hooks().question = std::move(question);
}

bool display_available() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && std::strcmp(driver, "dummy") == 0) return false;
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

void message_box(std::string_view title, std::string_view text) {
  if (hooks().message) return hooks().message(title, text);
  // The game's texts are Windows-1252 bytes; SDL and the terminal read UTF-8.
  const std::string t = cp1252_to_utf8(title), m = cp1252_to_utf8(text);
  if (display_available() &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, t.c_str(), m.c_str(), nullptr) == 0) {
    return;
  }
  std::fprintf(stderr, "[%s] %s\n", t.c_str(), m.c_str());
  std::fflush(stderr);
}

bool ask_yes_no(std::string_view title, std::string_view text) {
  if (hooks().question) return hooks().question(title, text);
  const std::string t = cp1252_to_utf8(title), m = cp1252_to_utf8(text);
  if (display_available()) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "S\xC3\xAD"},  // "Sí"
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
    };
    const SDL_MessageBoxData box = {SDL_MESSAGEBOX_WARNING, nullptr, t.c_str(), m.c_str(), 2, buttons, nullptr};
    int pressed = 0;
    if (SDL_ShowMessageBox(&box, &pressed) == 0) return pressed == 1;
  }
  std::fprintf(stderr, "[%s] %s -> No\n", t.c_str(), m.c_str());
  std::fflush(stderr);
  return false;
}

void exit_process(int code) {
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(code);
}

}  // namespace platform
