// The display on SDL: the back buffer is uploaded to one streaming RGB565 texture and drawn over
// the whole window; the front-buffer copy lives in memory. Modes are listed as 16-bit because
// the upload converts to whatever the screen uses.
#include <algorithm>
#include <set>
#include <utility>

#include "Platform/DisplayBackend.h"
#include "Platform/detail/DialogsSdl.h"
#include "Platform/detail/SdlWindow.h"

namespace platform {

namespace {

class SdlDisplay final : public DisplayBackend {
 public:
  SdlDisplay(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {
    SDL_RendererInfo info;
    keeps_frame_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  ~SdlDisplay() override {
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
  }

  std::vector<DriverMode> modes() override {
    std::vector<DriverMode> list;
    std::set<std::pair<int, int>> seen;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    const int n = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < n; ++i) {
      SDL_DisplayMode m;
      if (SDL_GetDisplayMode(display, i, &m) != 0 || !seen.insert({m.w, m.h}).second) continue;
      list.push_back(DriverMode{static_cast<uint32_t>(m.w), static_cast<uint32_t>(m.h), kFormatRgb565, true});
    }
    return list;
  }

  DesktopInfo desktop() override {
    DesktopInfo d;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_DisplayMode m;
    if (SDL_GetDesktopDisplayMode(display, &m) == 0) d.work_width = m.w, d.work_height = m.h;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display, &usable) == 0)
      d.work_left = usable.x, d.work_top = usable.y, d.work_width = usable.w, d.work_height = usable.h;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0)
      d.frame_width = left + right, d.frame_height = top + bottom;
    d.bits_per_pixel = 16;
    desktop_w_ = static_cast<uint32_t>(std::max(d.work_width, 1));
    desktop_h_ = static_cast<uint32_t>(std::max(d.work_height, 1));
    return d;
  }

  bool set_cooperative(bool) override { return true; }

  bool set_display_mode(uint32_t w, uint32_t h, uint32_t) override {
    SDL_DisplayMode want{SDL_PIXELFORMAT_RGB565, static_cast<int>(w), static_cast<int>(h), 0, nullptr};
    SDL_DisplayMode got;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (!SDL_GetClosestDisplayMode(display, &want, &got) || got.w != want.w || got.h != want.h) return false;
    if (SDL_SetWindowDisplayMode(window_, &got) != 0) return false;
    return SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0;
  }

  void restore_display_mode() override { SDL_SetWindowFullscreen(window_, 0); }

  // Big enough for any client area the display may present: the usable area leaves out the
  // task bar, so a full-screen frame at desktop size would otherwise lose its bottom rows.
  std::shared_ptr<DisplaySurface> create_primary() override {
    if (desktop_w_ == 0) desktop();
    uint32_t w = desktop_w_, h = desktop_h_;
    const auto cover = [&](int mw, int mh) {
      w = std::max(w, static_cast<uint32_t>(std::max(mw, 0)));
      h = std::max(h, static_cast<uint32_t>(std::max(mh, 0)));
    };
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_DisplayMode m;
    if (SDL_GetDesktopDisplayMode(display, &m) == 0) cover(m.w, m.h);
    if (SDL_GetCurrentDisplayMode(display, &m) == 0) cover(m.w, m.h);
    for (const DriverMode& d : modes()) cover(static_cast<int>(d.width), static_cast<int>(d.height));
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    cover(ww, wh);
    return DisplaySurface::create(w, h, kFormatRgb565);
  }
  std::shared_ptr<DisplaySurface> create_surface(uint32_t w, uint32_t h, const PixelFormat& f) override {
    return DisplaySurface::create(w, h, f);
  }
  bool restore_surface(DisplaySurface&) override { return true; }
  bool create_clipper() override { return true; }
  void release_clipper() override {}
  bool wait_vertical_blank() override { return true; }

  bool present(const DisplaySurface& front, uint32_t width, uint32_t height) override {
    if (!upload(front, width, height)) return false;
    SDL_RenderClear(renderer_);
    if (SDL_RenderCopy(renderer_, texture_, nullptr, nullptr) != 0) return false;
    detail::dialogs_render(window_, renderer_);
    SDL_RenderPresent(renderer_);
    return true;
  }

  bool read_screen(uint32_t width, uint32_t height, std::vector<uint16_t>& pixels) override {
    if (!texture_) return false;
    pixels.assign(static_cast<size_t>(width) * height, 0);
    // The software renderer draws into the window's own surface, which keeps the presented frame
    // (dialogs included); other renderers lose it at present, so the frame is drawn again.
    if (!keeps_frame_) {
      SDL_RenderClear(renderer_);
      if (SDL_RenderCopy(renderer_, texture_, nullptr, nullptr) != 0) return false;
    }
    SDL_Rect r{0, 0, static_cast<int>(width), static_cast<int>(height)};
    return SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGB565, pixels.data(), static_cast<int>(width * 2)) == 0;
  }

  void place_window(int32_t x, int32_t y, int32_t cw, int32_t ch, bool fullscreen) override {
    if (fullscreen) return;
    SDL_SetWindowSize(window_, cw, ch);
    SDL_SetWindowPosition(window_, x, y);
  }
  void show_window(WindowShow how) override {
    if (how == WindowShow::kMinimized) SDL_MinimizeWindow(window_);
    else SDL_ShowWindow(window_);
    if (how == WindowShow::kNormal && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) SDL_RestoreWindow(window_);
  }
  void window_position(int32_t& x, int32_t& y) override { SDL_GetWindowPosition(window_, &x, &y); }
  void move_window(int32_t x, int32_t y) override { SDL_SetWindowPosition(window_, x, y); }

  // The frame (its top-left width × height) into the streaming texture, rebuilt on a size change.
  bool upload(const DisplaySurface& front, uint32_t width, uint32_t height) override {
    width = std::min(width, front.width());
    height = std::min(height, front.height());
    if (width == 0 || height == 0) return false;
    if (!texture_ || tex_w_ != width || tex_h_ != height) {
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                   static_cast<int>(width), static_cast<int>(height));
      if (!texture_) return false;
      tex_w_ = width, tex_h_ = height;
    }
    return SDL_UpdateTexture(texture_, nullptr, front.data(), front.pitch()) == 0;
  }

 private:

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  uint32_t tex_w_ = 0, tex_h_ = 0;
  uint32_t desktop_w_ = 0, desktop_h_ = 0;
  bool keeps_frame_ = false;  // the renderer's target still holds the presented frame
};

}  // namespace

std::unique_ptr<DisplayBackend> create_sdl_display_backend(Window& window) {
  SDL_Window* w = window.impl().window;
  if (!w) return nullptr;
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, 0);
  if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  if (!r) return nullptr;
  return std::make_unique<SdlDisplay>(w, r);
}

}  // namespace platform
