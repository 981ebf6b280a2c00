#include "Platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace platform {

bool make_directories(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return std::filesystem::is_directory(path, ec);
}

std::unique_ptr<InstanceLock> InstanceLock::acquire(const std::string& path, Result& result) {
  std::unique_ptr<InstanceLock> lock(new InstanceLock());
  const std::filesystem::path p(path);
  if (p.has_parent_path()) make_directories(p.parent_path().string());
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    result = Result::failed;
    return lock;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    result = errno == EWOULDBLOCK ? Result::held_elsewhere : Result::failed;
    ::close(fd);
    return lock;
  }
  lock->fd_ = fd;
  result = Result::acquired;
  return lock;
}

void InstanceLock::release() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

InstanceLock::~InstanceLock() { release(); }

}  // namespace platform
