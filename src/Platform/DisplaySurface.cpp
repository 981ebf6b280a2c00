#include "Platform/DisplaySurface.h"

#include <cstddef>
#include <new>

namespace platform {

DisplaySurface::DisplaySurface(uint32_t width, uint32_t height, const PixelFormat& format)
    : width_(width), height_(height), format_(format) {
  // Pixels of 8 bits or more take whole bytes (15 bits are stored in 2); only palettised
  // pixels below a byte are packed.
  const uint64_t bits = format.bits >= 8 ? (format.bits + 7u) / 8u * 8u : format.bits;
  const uint64_t row_bits = static_cast<uint64_t>(width) * bits;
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
