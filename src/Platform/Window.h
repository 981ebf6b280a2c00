#pragma once
// The program's one top-level window (the main window's platform half).
//
// The display presents into it and the input layer pumps its events; both reach the native
// window through Platform/detail/SdlWindow.h, which only src/Platform includes. Without a display
// (SDL's dummy video driver) the window still exists, so that the whole program runs headless.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

struct WindowDesc {
  std::string title;
  int width = 640;
  int height = 480;
  bool fullscreen = false;
};

class Window {
 public:
  // Opens the window; null (with the reason in last_error()) when SDL's video cannot start.
  static std::unique_ptr<Window> create(const WindowDesc& desc);
  ~Window();

  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  int client_width() const;
  int client_height() const;
  bool resize(int width, int height, bool fullscreen);
  void set_title(const std::string& title);
  void raise();  // bring to the foreground (a second instance activates the first)
  bool headless() const;

  static const std::string& last_error();

  // The program's main window: the first one opened that is still open (null when none).
  static Window* main_window();

  struct Impl;
  Impl& impl() { return *m_impl; }

 private:
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_impl;
};

}  // namespace platform
