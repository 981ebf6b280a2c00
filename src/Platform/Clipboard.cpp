/*
 * Passes text to SDL's clipboard, or keeps it in g_local when SDL has no video driver or a dummy
 * or offscreen one; each call decides anew.
 */
#include "Platform/Clipboard.h"

#include <SDL.h>

#include <cstring>

namespace platform {
namespace {
std::string g_local;

bool system_clipboard() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}
}  // namespace

bool set_clipboard_text(const std::string& text) {
  if (system_clipboard()) return SDL_SetClipboardText(text.c_str()) == 0;
  g_local = text;
  return true;
}

std::string clipboard_text() {
  if (!system_clipboard()) return g_local;
  // SDL allocates this string, so it is copied and then freed.
  char* t = SDL_GetClipboardText();
  std::string out = t ? t : "";
  SDL_free(t);
  return out;
}

}  // namespace platform
