// The display on SDL: the back buffer is uploaded to one streaming texture and drawn over the
// whole window; the front-buffer copy lives in memory. Modes are listed as 16-bit because the
// upload converts to whatever the screen uses: once a frame, straight into the texture, in the
// 32-bit format the renderer keeps (so that neither SDL nor the video driver converts again), or
// as RGB565 where the renderer offers no such format. SDL's software renderer takes the frame
// straight into the window's surface when it is the frame's size.
#include <time.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "Platform/DisplayBackend.h"
#include "Platform/PixelConvert.h"
#include "Platform/detail/DialogsSdl.h"
#include "Platform/detail/SdlWindow.h"

namespace platform {

namespace {

class SdlDisplay final : public DisplayBackend {
 public:
  SdlDisplay(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {
    SDL_RendererInfo info;
    const bool has_info = SDL_GetRendererInfo(renderer_, &info) == 0;
    software_ = keeps_frame_ = has_info && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (has_info) ListCandidates(info);
    // The program's own boxes are drawn over the last frame shown.
    detail::dialogs_set_frame_source(window_, renderer_, [this] { ShowLastFrame(); });
  }
  ~SdlDisplay() override {
    detail::dialogs_set_frame_source(nullptr, renderer_, {});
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
    std::shared_ptr<DisplaySurface> primary = DisplaySurface::create(w, h, kFormatRgb565);
    primary_ = primary;
    return primary;
  }
  std::shared_ptr<DisplaySurface> create_surface(uint32_t w, uint32_t h, const PixelFormat& f) override {
    return DisplaySurface::create(w, h, f);
  }
  bool restore_surface(DisplaySurface&) override { return true; }
  bool create_clipper() override { return true; }
  void release_clipper() override {}
  bool wait_vertical_blank() override { return true; }

  bool present(const DisplaySurface& front, uint32_t width, uint32_t height) override {
    // Dialogs beside the frame widen the window: the frame keeps its size at the top left.
    const bool widened = detail::dialogs_prepare(window_, static_cast<int32_t>(std::min(width, front.width())),
                                                 static_cast<int32_t>(std::min(height, front.height())));
    if (!upload(front, width, height)) return false;
    if (widened) {
      const SDL_Rect frame{0, 0, static_cast<int>(tex_w_), static_cast<int>(tex_h_)};
      SDL_SetRenderDrawColor(renderer_, 32, 32, 40, 255);
      if (SDL_RenderClear(renderer_) != 0 || SDL_RenderCopy(renderer_, texture_, nullptr, &frame) != 0) return false;
    } else if (!direct_ && SDL_RenderCopy(renderer_, texture_, nullptr, nullptr) != 0) {
      // The frame covers the whole target: nothing to clear first.
      return false;
    }
    detail::dialogs_render(window_, renderer_);
    SDL_RenderPresent(renderer_);
    widened_ = widened;
    last_w_ = width, last_h_ = height;
    last_primary_ = &front == primary_.lock().get();
    return true;
  }

  bool read_screen(uint32_t width, uint32_t height, std::vector<uint16_t>& pixels) override {
    if (!texture_ && !direct_) return false;
    pixels.assign(static_cast<size_t>(width) * height, 0);
    // The software renderer draws into the window's own surface, which keeps the presented frame
    // (dialogs included); other renderers lose it at present, so the frame is drawn again.
    if (!keeps_frame_) {
      SDL_RenderClear(renderer_);
      const SDL_Rect frame{0, 0, static_cast<int>(tex_w_), static_cast<int>(tex_h_)};
      if (SDL_RenderCopy(renderer_, texture_, nullptr, &frame) != 0) return false;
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
    direct_ = software_ && UploadToWindow(front, width, height);
    if (direct_) return true;
    if ((!texture_ || tex_w_ != width || tex_h_ != height) && !CreateTexture(front, width, height)) return false;
    return Fill(texture_, texture_format_, front, width, height);
  }

 private:
  // The last frame again, as present drew it before the dialogs: the texture keeps it; a frame
  // that went straight into the window's surface is converted again from the screen's surface.
  void ShowLastFrame() {
    if (direct_) {
      if (const std::shared_ptr<DisplaySurface> p = primary_.lock(); p && last_primary_) UploadToWindow(*p, last_w_, last_h_);
      return;
    }
    if (!texture_) return;
    const SDL_Rect frame{0, 0, static_cast<int>(tex_w_), static_cast<int>(tex_h_)};
    SDL_SetRenderDrawColor(renderer_, 32, 32, 40, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, widened_ ? &frame : nullptr);
  }

  // The order of a 32-bit format's bytes; false for the formats the conversion does not write.
  static bool Order(uint32_t format, Order32& order) {
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) return order = Order32::kXrgb, true;
    if (format == SDL_PIXELFORMAT_BGR888 || format == SDL_PIXELFORMAT_ABGR8888) return order = Order32::kXbgr, true;
    return false;
  }

  // The software renderer draws into the window's own surface: a frame of the window's size in
  // 32-bit RGB is converted straight into it (no texture, no second copy); the dialogs are drawn
  // over it and the present shows it. False (nothing written) for any other size or format.
  bool UploadToWindow(const DisplaySurface& front, uint32_t width, uint32_t height) {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    Order32 order;
    if (!target || target->w != static_cast<int>(width) || target->h != static_cast<int>(height) ||
        !Order(target->format->format, order))
      return false;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    convert_rgb565_to_32(front.data(), front.pitch(), static_cast<uint8_t*>(target->pixels), target->pitch, width,
                         height, order);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
  }

  // The frame into a texture: converted once, straight into its memory, or copied as RGB565.
  static bool Fill(SDL_Texture* texture, uint32_t format, const DisplaySurface& front, uint32_t width, uint32_t height) {
    Order32 order;
    if (!Order(format, order)) return SDL_UpdateTexture(texture, nullptr, front.data(), front.pitch()) == 0;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    convert_rgb565_to_32(front.data(), front.pitch(), static_cast<uint8_t*>(pixels), pitch, width, height, order);
    SDL_UnlockTexture(texture);
    return true;
  }

  // The streaming texture for frames of this size. Its format, chosen once: of the renderer's
  // 32-bit RGB formats (those without alpha first), the one the video driver takes fastest (drivers
  // keep their textures in different byte orders and reorder the others on every upload), timed
  // over a few uploads of this frame in this thread's processor time; RGB565 when the renderer
  // lists none.
  bool CreateTexture(const DisplaySurface& front, uint32_t width, uint32_t height) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    const auto make = [&](uint32_t format) {
      SDL_Texture* t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, static_cast<int>(width),
                                         static_cast<int>(height));
      // An opaque frame: an alpha channel, where the format has one, is not blended.
      if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
      return t;
    };
    if (!format_chosen_) {
      format_chosen_ = true;
      double best = 0;
      for (uint32_t format : candidates_) {
        SDL_Texture* t = make(format);
        if (!t) continue;
        // The first upload makes the driver's storage; the fastest of the next ones counts.
        bool ok = Fill(t, format, front, width, height);
        double time = 0;
        for (int i = 0; i < 3 && ok; ++i) {
          const double start = ThreadSeconds();
          ok = Fill(t, format, front, width, height);
          const double d = ThreadSeconds() - start;
          if (i == 0 || d < time) time = d;
        }
        if (ok && (!texture_ || time < best)) {
          if (texture_) SDL_DestroyTexture(texture_);
          texture_ = t, texture_format_ = format, best = time;
        } else {
          SDL_DestroyTexture(t);
        }
      }
    }
    if (!texture_) texture_ = make(texture_format_);
    if (!texture_ && texture_format_ != SDL_PIXELFORMAT_RGB565) texture_ = make(texture_format_ = SDL_PIXELFORMAT_RGB565);
    if (!texture_) return false;
    tex_w_ = width, tex_h_ = height;
    return true;
  }

  // This thread's processor time: what an upload costs the program, whatever else the machine runs.
  static double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
  }

  // The 32-bit formats the renderer lists that the conversion writes, those without alpha first;
  // the software renderer's is the window's own (its copy to the window then converts nothing).
  void ListCandidates(const SDL_RendererInfo& info) {
    Order32 order;
    const uint32_t window = SDL_GetWindowPixelFormat(window_);
    if (software_ && Order(window, order)) {
      candidates_.push_back(window);
    } else {
      for (uint32_t f : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888})
        for (uint32_t i = 0; i < info.num_texture_formats; ++i)
          if (info.texture_formats[i] == f) candidates_.push_back(f);
      if (candidates_.size() > 2) candidates_.resize(2);
    }
    if (!candidates_.empty()) texture_format_ = candidates_.front();
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  uint32_t texture_format_ = uint32_t(SDL_PIXELFORMAT_RGB565);
  uint32_t tex_w_ = 0, tex_h_ = 0;
  uint32_t desktop_w_ = 0, desktop_h_ = 0;
  bool keeps_frame_ = false;  // the renderer's target still holds the presented frame
  bool software_ = false;     // SDL's software renderer, which draws into the window's surface
  bool direct_ = false;       // the last frame went straight into the window's surface
  bool widened_ = false;      // the last frame stood in the corner of a window widened by dialogs
  uint32_t last_w_ = 0, last_h_ = 0;
  bool last_primary_ = false;  // the last frame came from the screen's surface
  std::weak_ptr<DisplaySurface> primary_;
  std::vector<uint32_t> candidates_;  // texture formats to choose from (ListCandidates)
  bool format_chosen_ = false;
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
