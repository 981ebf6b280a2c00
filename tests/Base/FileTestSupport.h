#pragma once
// Test support for the file system: the shared scratch directory and log capture, and a raw pack
// builder (written from the layout, apart from the loader and from veltatool's writer).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Support/CapturaLog.h"
#include "Support/ScratchDir.h"

namespace test_support {

namespace fs = std::filesystem;

// Raw 48-byte entries appended in order; data appended after them by the caller.
struct RawPack {
  std::string bytes;
  void u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (8 * i));
  }
  void entry(const std::string& name, uint32_t type, uint32_t size, uint32_t offset) {
    std::string field = name.substr(0, 36);
    field.resize(36, '\0');
    bytes += field;
    u32(type);
    u32(size);
    u32(offset);
  }
  void end() { entry("", 0xFF, 0, 0); }
  uint32_t pos() const { return static_cast<uint32_t>(bytes.size()); }
};

}  // namespace test_support
