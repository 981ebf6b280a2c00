#pragma once
// A fresh directory under the system's temporary directory, removed with everything in it when
// the object goes. Names are random so that tests running in parallel never share one.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

namespace test_support {

class ScratchDir {
 public:
  explicit ScratchDir(const std::string& prefix = "velta_test_") {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / (prefix + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  // Root text as the file system takes it: ends with a backslash.
  std::string root() const { return path.string() + "\\"; }
  // The host path of a name relative to the directory.
  std::filesystem::path operator/(const std::filesystem::path& relative) const { return path / relative; }
  // Writes a file (its folders made as needed). Throws when it cannot be written whole (a full
  // disk), so that the test fails saying so rather than later, at a reader that finds it cut.
  void write(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path p = path / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << bytes;
    out.close();
    if (!out) throw std::runtime_error("cannot write " + p.string());
  }
  // The file's bytes; empty when it cannot be read.
  std::string read(const std::string& relative) const {
    std::ifstream in(path / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path path;
};

}  // namespace test_support
