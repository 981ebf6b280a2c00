/*
 * Shows messages and yes/no questions by trying one outlet after another: a hook if one is set,
 * SDL's box, the program's own dialog, and last a line on standard error. Hooks receive the texts
 * unconverted, because they are tried before the change to UTF-8. Hooks and switches are
 * process-wide, so a change holds for every later box.
 */
#include "Platform/System.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <utility>

#include "Platform/Cp1252.h"
#include "Platform/DebugOutput.h"
#include "Platform/detail/DialogsSdl.h"

namespace platform {

namespace {
struct BoxHooks {
  MessageHook message;
  QuestionHook question;
};
// A local static is built on the first call, so hooks can be set even while other files' globals
// are still being constructed.
BoxHooks& hooks() {
  static BoxHooks h;
  return h;
}
}  // namespace

void set_box_hooks(MessageHook message, QuestionHook question) {
  hooks().message = std::move(message);
  hooks().question = std::move(question);
}

// Reads only the environment and opens no connection: SDL_VIDEODRIVER=dummy gives false even when
// DISPLAY is set.
bool display_available() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && std::strcmp(driver, "dummy") == 0) return false;
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

namespace {

bool g_system_boxes = true;
bool g_reason_logged = false;

// SDL's own box, when it can be shown; the reason it cannot is logged once.
bool system_box(const SDL_MessageBoxData& box, int& pressed) {
  if (!g_system_boxes) return false;
  if (SDL_ShowMessageBox(&box, &pressed) == 0) return true;
  if (!g_reason_logged) {
    g_reason_logged = true;
    debug_output(std::string("WAR: La caja de mensajes del sistema no se puede mostrar: ") + SDL_GetError() +
                 "; se muestra en la ventana del programa\n");
  }
  return false;
}

}  // namespace

void use_system_boxes(bool on) { g_system_boxes = on; }

void set_box_frame_hook(std::function<void()> hook) { detail::dialogs_set_box_hook(std::move(hook)); }

void message_box(std::string_view title, std::string_view text) {
  if (hooks().message) return hooks().message(title, text);
  // The game's texts are Windows-1252 bytes; SDL and the terminal read UTF-8.
  const std::string t = cp1252_to_utf8(title), m = cp1252_to_utf8(text);
  if (display_available()) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Aceptar"}};
    const SDL_MessageBoxData box = {SDL_MESSAGEBOX_ERROR, nullptr, t.c_str(), m.c_str(), 1, buttons, nullptr};
    int pressed = 0;
    // A negative result from dialogs_box sends the text on to standard error.
    if (system_box(box, pressed) || detail::dialogs_box(t, m, {"Aceptar"}) >= 0) return;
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
    // The two boxes number their answers differently: SDL gives back the button id, where Yes is
    // 1, and the program's own box gives the position in the list, where Yes is 0.
    if (system_box(box, pressed)) return pressed == 1;
    const int own = detail::dialogs_box(t, m, {"S\xC3\xAD", "No"});
    if (own >= 0) return own == 0;
  }
  std::fprintf(stderr, "[%s] %s -> No\n", t.c_str(), m.c_str());
  std::fflush(stderr);
  return false;
}

void exit_process(int code) {
  // _exit runs no exit handlers and flushes no stdio buffers, so text still waiting in these two
  // streams would be lost.
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(code);
}

}  // namespace platform
