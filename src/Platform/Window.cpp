/*
 * Opens, resizes and closes an SDL window, and remembers which one is the main window.
 * Window::create takes a reference on SDL's video subsystem, and ~Window gives it back, so each
 * open window holds exactly one. Failures leave SDL's message in a string shared by all windows,
 * which later successes do not clear.
 */
#include "Platform/Window.h"

#include <cstring>

#include "Platform/detail/SdlWindow.h"

namespace platform {

namespace {
std::string g_last_error_window;
Window* g_main_window = nullptr;
}

bool sdl_acquire(Uint32 flags) {
  // SDL counts these calls per subsystem, so each success needs one sdl_release, and a failure
  // needs none.
  if (SDL_InitSubSystem(flags) != 0) {
    g_last_error_window = SDL_GetError();
    return false;
  }
  return true;
}

void sdl_release(Uint32 flags) { SDL_QuitSubSystem(flags); }

const std::string& Window::last_error() { return g_last_error_window; }

Window* Window::main_window() { return g_main_window; }

std::unique_ptr<Window> Window::create(const WindowDesc& desc) {
  if (!sdl_acquire(SDL_INIT_VIDEO)) return nullptr;
  auto impl = std::make_unique<Impl>();
  const char* driver = SDL_GetCurrentVideoDriver();
  impl->headless = driver && std::strcmp(driver, "dummy") == 0;
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN;
  impl->window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  desc.width, desc.height, flags);
  if (!impl->window) {
    // Copied before the release, whose own SDL calls may replace the message. No Window exists yet
    // to release video in its destructor, so it is done here.
    g_last_error_window = SDL_GetError();
    sdl_release(SDL_INIT_VIDEO);
    return nullptr;
  }
  // A window made after another in the same process (the tests run the program again) takes no
  // quit that the X server's end of the old one left in SDL's queue.
  SDL_FlushEvent(SDL_QUIT);
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {
  if (!g_main_window) g_main_window = this;
}

Window::~Window() {
  if (g_main_window == this) g_main_window = nullptr;
  // The native window must go before the video subsystem that owns it, which the release may shut
  // down.
  if (m_impl->window) SDL_DestroyWindow(m_impl->window);
  sdl_release(SDL_INIT_VIDEO);
}

int Window::client_width() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(m_impl->window, &w, &h);
  return w;
}

int Window::client_height() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(m_impl->window, &w, &h);
  return h;
}

bool Window::resize(int width, int height, bool fullscreen) {
  if (SDL_SetWindowFullscreen(m_impl->window, fullscreen ? SDL_WINDOW_FULLSCREEN : 0) != 0) {
    g_last_error_window = SDL_GetError();
    return false;
  }
  // Reached only once the mode change succeeded; a failed one leaves the size alone.
  SDL_SetWindowSize(m_impl->window, width, height);
  return true;
}

void Window::set_title(const std::string& title) { SDL_SetWindowTitle(m_impl->window, title.c_str()); }

void Window::raise() { SDL_RaiseWindow(m_impl->window); }

bool Window::headless() const { return m_impl->headless; }

}  // namespace platform
