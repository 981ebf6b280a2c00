#pragma once
// The video device behind the display: what the display asks of the system, one step per call,
// so that each step can fail on its own (a fake backend in the tests makes each one fail).
//
// Two backends exist: SDL (the back buffer is uploaded to one streaming texture and a
// front-buffer copy stands in for the screen) and headless (memory only). Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/DisplaySurface.h"

namespace platform {

class Window;

// One mode offered by the driver, as the driver describes it.
struct DriverMode {
  uint32_t width = 0, height = 0;
  PixelFormat format;
  bool has_size = true;  // the description carries width and height
};

// Visible as it is; shown normally; minimised. None of them activates the window.
enum class WindowShow { kVisible, kNormal, kMinimized };

struct DesktopInfo {
  uint32_t bits_per_pixel = 0;
  int32_t work_left = 0, work_top = 0;
  int32_t work_width = 0, work_height = 0;
  int32_t frame_width = 0, frame_height = 0;  // decoration around a captioned window's client area
};

class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;

  virtual std::vector<DriverMode> modes() = 0;
  virtual DesktopInfo desktop() = 0;

  // Exclusive (full-screen) or shared (windowed) use of the screen; false when refused.
  virtual bool set_cooperative(bool fullscreen) = 0;
  virtual bool set_display_mode(uint32_t width, uint32_t height, uint32_t bits) = 0;
  virtual void restore_display_mode() = 0;

  // The screen's own surface (front-buffer copy); null when it cannot be made.
  virtual std::shared_ptr<DisplaySurface> create_primary() = 0;
  // An off-screen surface; null when refused.
  virtual std::shared_ptr<DisplaySurface> create_surface(uint32_t width, uint32_t height,
                                                         const PixelFormat& format) = 0;
  // Rebuilds a surface whose memory the device lost; false when it cannot.
  virtual bool restore_surface(DisplaySurface& surface) = 0;

  // Clip presentation to the window; false when the clipper cannot be made or attached.
  virtual bool create_clipper() = 0;
  virtual void release_clipper() = 0;

  virtual bool wait_vertical_blank() = 0;
  // Shows the given front-buffer area (width × height from its top-left corner) on the screen.
  virtual bool present(const DisplaySurface& front, uint32_t width, uint32_t height) = 0;
  // The first half of present: the area handed to the video device, not yet shown.
  virtual bool upload(const DisplaySurface& front, uint32_t width, uint32_t height) = 0;
  // What the screen shows now (top-left width × height, RGB565); false when it cannot be read.
  // Where the video device does not keep the presented frame, the last frame uploaded without
  // the dialogs drawn over it.
  virtual bool read_screen(uint32_t, uint32_t, std::vector<uint16_t>&) { return false; }

  // Window placement done for the display: client size at a position, or only show/minimise.
  virtual void place_window(int32_t x, int32_t y, int32_t client_width, int32_t client_height,
                            bool fullscreen) = 0;
  virtual void show_window(WindowShow how) = 0;
  virtual void window_position(int32_t& x, int32_t& y) = 0;
  virtual void move_window(int32_t x, int32_t y) = 0;
};

// SDL backend on the program's window; null when no renderer can be made for it.
std::unique_ptr<DisplayBackend> create_sdl_display_backend(Window& window);
// Memory-only backend: 16-bit desktop of desktop_width × desktop_height, a few 16-bit modes.
std::unique_ptr<DisplayBackend> create_headless_display_backend(uint32_t desktop_width = 1024,
                                                                uint32_t desktop_height = 768);

}  // namespace platform
