/*
 * Reads go through pread with an explicit offset, so the descriptor's own position is never moved,
 * and a failed open leaves fd_ at -1.
 */
#include "Platform/PositionalFile.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

bool PositionalFile::open(const std::string& host_path) {
  close();
  fd_ = ::open(host_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  struct stat st {};
  // A directory also opens read-only, so the type is checked before the descriptor is kept.
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    close();
    return false;
  }
  return true;
}

void PositionalFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::int64_t PositionalFile::size() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

std::int64_t PositionalFile::read_at(std::uint64_t offset, void* destination, std::size_t n) const {
  if (fd_ < 0 || offset > static_cast<std::uint64_t>(INT64_MAX)) return -1;
  std::size_t total = 0;
  auto* p = static_cast<unsigned char*>(destination);
  while (total < n) {
    // pread may return less than asked: with 100 wanted and 60 read, the next pass asks for 40 at
    // offset + 60.
    const ssize_t r = ::pread(fd_, p + total, n - total, static_cast<off_t>(offset + total));
    if (r < 0) {
      if (errno == EINTR) continue;
      // Bytes already read outrank the error.
      return total > 0 ? static_cast<std::int64_t>(total) : -1;
    }
    if (r == 0) break;
    total += static_cast<std::size_t>(r);
  }
  return static_cast<std::int64_t>(total);
}

bool raise_current_thread_priority() {
  const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
  // -1 is also a valid priority, so only errno tells failure.
  errno = 0;
  const int actual = ::getpriority(PRIO_PROCESS, tid);
  if (errno != 0) return false;
  // A lower nice value means higher priority.
  return ::setpriority(PRIO_PROCESS, tid, actual - 1) == 0;
}

}  // namespace platform
