// Memory-only display: everything succeeds and nothing reaches a screen.
#include "Platform/DisplayBackend.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// Holds three pieces of state: the desktop size fixed at construction, the full-screen mode size
// and the window position. Surfaces are real memory, while showing and uploading do nothing and
// report success. read_screen keeps the base version, so it returns false.
class HeadlessDisplay final : public DisplayBackend {
 public:
  HeadlessDisplay(uint32_t w, uint32_t h) : desktop_w_(w), desktop_h_(h) {}

  std::vector<DriverMode> modes() override {
    std::vector<DriverMode> list;
    for (auto [w, h] : {std::pair{640u, 480u}, {800u, 600u}, {1024u, 768u}})
      list.push_back(DriverMode{w, h, kFormatRgb565, true});
    return list;
  }
  DesktopInfo desktop() override {
    // Work area at the origin and no window decoration, so a captioned window's outer size equals
    // its client size.
    return DesktopInfo{16, 0, 0, static_cast<int32_t>(desktop_w_), static_cast<int32_t>(desktop_h_), 0, 0};
  }
  bool set_cooperative(bool) override { return true; }
  bool set_display_mode(uint32_t w, uint32_t h, uint32_t) override {
    // Any size is accepted, listed by modes() or not; the depth is ignored.
    mode_w_ = w, mode_h_ = h;
    return true;
  }
  // Zero means no mode is set, so the maximum in create_primary falls back to the desktop size.
  void restore_display_mode() override { mode_w_ = mode_h_ = 0; }
  // As big as the desktop and the full-screen mode in force, so a whole frame always fits.
  std::shared_ptr<DisplaySurface> create_primary() override {
    // Each side is chosen separately: a 1024 × 768 desktop with a 1280 × 720 mode gives 1280 ×
    // 768. A mode set later does not enlarge a surface already made.
    return DisplaySurface::create(std::max(desktop_w_, mode_w_), std::max(desktop_h_, mode_h_), kFormatRgb565);
  }
  std::shared_ptr<DisplaySurface> create_surface(uint32_t w, uint32_t h, const PixelFormat& f) override {
    return DisplaySurface::create(w, h, f);
  }
  bool restore_surface(DisplaySurface&) override { return true; }
  bool create_clipper() override { return true; }
  void release_clipper() override {}
  bool wait_vertical_blank() override { return true; }
  bool present(const DisplaySurface&, uint32_t, uint32_t) override { return true; }
  bool upload(const DisplaySurface&, uint32_t, uint32_t) override { return true; }
  // Only the position is kept, for window_position to report; it reads 0, 0 until the first
  // placement or move.
  void place_window(int32_t x, int32_t y, int32_t, int32_t, bool) override { x_ = x, y_ = y; }
  void show_window(WindowShow) override {}
  void window_position(int32_t& x, int32_t& y) override { x = x_, y = y_; }
  void move_window(int32_t x, int32_t y) override { x_ = x, y_ = y; }

 private:
  uint32_t desktop_w_, desktop_h_;
  uint32_t mode_w_ = 0, mode_h_ = 0;
  int32_t x_ = 0, y_ = 0;
};

}  // namespace

std::unique_ptr<DisplayBackend> create_headless_display_backend(uint32_t w, uint32_t h) {
  return std::make_unique<HeadlessDisplay>(w, h);
}

}  // namespace platform
