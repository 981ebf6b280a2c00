#include "Platform/DisplaySurface.h"

#include <cstddef>
#include <new>

namespace platform {

DisplaySurface::DisplaySurface(uint32_t width, uint32_t height, const PixelFormat& format)
    : width_(width), height_(height), format_(format) {
  const uint64_t row_bits = static_cast<uint64_t>(width) * format.bits;
  pitch_ = static_cast<int32_t>(((row_bits + 31) / 32) * 4);
  pixels_.assign(static_cast<size_t>(pitch_) * height, 0);
}

std::shared_ptr<DisplaySurface> DisplaySurface::create(uint32_t width, uint32_t height, const PixelFormat& format) {
  if (width > 16384 || height > 16384 || format.bits == 0 || format.bits > 32) return nullptr;
  try {
    return std::make_shared<DisplaySurface>(width, height, format);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

uint8_t* DisplaySurface::lock() {
  if (refuse_lock_) return nullptr;
  locked_ = true;
  return pixels_.data();
}

void DisplaySurface::unlock() { locked_ = false; }

}  // namespace platform
