#pragma once
// CRC-32 as the compressed saved game stores it: reflected polynomial 0xEDB88320,
// initial value 0xFFFFFFFF, final complement.
#include <cstddef>
#include <cstdint>

namespace velta {

// Continues `crc` (the finished value of the data so far, 0 for none) over `n` more bytes.
uint32_t crc32_update(uint32_t crc, const void* data, size_t n);

inline uint32_t crc32(const void* data, size_t n) { return crc32_update(0, data, n); }

}  // namespace velta
