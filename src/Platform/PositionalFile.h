#pragma once
// A file opened for reading at explicit offsets (the stand-in for a Win32 handle moved with
// SetFilePointer and read with ReadFile): reads carry their own offset, so one handle serves
// the loading thread while nothing else moves a shared file pointer. Also the one priority call
// the loading thread makes.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class PositionalFile {
 public:
  PositionalFile() = default;
  ~PositionalFile() { close(); }
  PositionalFile(const PositionalFile&) = delete;
  PositionalFile& operator=(const PositionalFile&) = delete;

  // Opens an existing host file for reading; false when it cannot.
  bool open(const std::string& host_path);
  void close();
  bool is_open() const { return fd_ >= 0; }
  // The file's size in bytes, or -1.
  std::int64_t size() const;
  // Reads up to n bytes at the offset; the count read (0 at or past the end), -1 on an error.
  std::int64_t read_at(std::uint64_t offset, void* destination, std::size_t n) const;

 private:
  int fd_ = -1;
};

// Raises the calling thread's scheduling priority one step, when the system allows it; false
// when it stays as it was.
bool raise_current_thread_priority();

}  // namespace platform
