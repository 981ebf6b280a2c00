#pragma once
// Test support for the file system: a scratch directory, captured log lines and a raw pack
// builder (written from the layout, apart from the loader and from veltatool's writer).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Platform/DebugOutput.h"

namespace test_support {

namespace fs = std::filesystem;

struct ScratchDir {
  fs::path path;
  ScratchDir() {
    std::random_device rd;
    path = fs::temp_directory_path() / ("velta_test_" + std::to_string(rd()) + std::to_string(rd()));
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  // Root text as the file system takes it: ends with a backslash.
  std::string root() const { return path.string() + "\\"; }
  void write(const std::string& relative, const std::string& bytes) const {
    fs::path p = path / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string read(const std::string& relative) const {
    std::ifstream in(path / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

struct LogCapture {
  std::string text;
  LogCapture() {
    platform::set_debug_output_sink([this](std::string_view s) { text += s; });
  }
  ~LogCapture() { platform::set_debug_output_sink({}); }
};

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
