#pragma once
// A block of pixels in memory that stands in for a video surface (back buffer, front buffer,
// off-screen images). Shared ownership counts the references that a release reports.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace platform {

struct PixelFormat {
  uint32_t bits = 0;         // 1, 2, 4, 8 (palettised) or the RGB bit count
  bool palettised = false;
  uint32_t red_mask = 0, green_mask = 0, blue_mask = 0;
};

inline constexpr PixelFormat kFormatRgb565{16, false, 0xF800, 0x07E0, 0x001F};

// Memory on a cache-line boundary: a surface's rows then start on one wherever the pitch is a
// multiple of 64, so that the row painters' vector reads and writes never straddle two lines.
template <class T>
struct AlignedLines {
  static constexpr std::align_val_t kLine{64};
  using value_type = T;
  AlignedLines() = default;
  template <class U>
  AlignedLines(const AlignedLines<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), kLine)); }
  void deallocate(T* p, size_t) { ::operator delete(p, kLine); }
  template <class U>
  bool operator==(const AlignedLines<U>&) const { return true; }
};

class DisplaySurface {
 public:
  DisplaySurface(uint32_t width, uint32_t height, const PixelFormat& format);
  // Null for a size or depth no device offers (sides above 16384, depth 0 or above 32) or when
  // the memory cannot be had.
  static std::shared_ptr<DisplaySurface> create(uint32_t width, uint32_t height, const PixelFormat& format);

  uint32_t width() const { return width_; }
  uint32_t height() const { return height_; }
  int32_t pitch() const { return pitch_; }  // bytes per row, a multiple of 4
  const PixelFormat& format() const { return format_; }

  // Direct access for the lock holder; null when the lock is refused.
  uint8_t* lock();
  void unlock();
  bool locked() const { return locked_; }
  // Makes the next locks fail (a device that lost the surface); tests use it.
  void set_refuse_lock(bool refuse) { refuse_lock_ = refuse; }

  // Read access for the presenting backend (no lock needed: memory never moves).
  const uint8_t* data() const { return pixels_.data(); }
  uint8_t* data() { return pixels_.data(); }

 private:
  uint32_t width_, height_;
  int32_t pitch_;
  PixelFormat format_;
  std::vector<uint8_t, AlignedLines<uint8_t>> pixels_;
  bool locked_ = false;
  bool refuse_lock_ = false;
};

}  // namespace platform
