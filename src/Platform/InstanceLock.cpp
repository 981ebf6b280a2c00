/*
 * Lets one copy run per lock file and lets later copies reach it. The first copy calls acquire,
 * then publish, and from then on polls wake_requested and answers with acknowledge, none of which
 * wait. A later copy calls ask_running_copy, which reads the process id from the file, connects to
 * the socket, sends one byte and waits for one byte back.
 */
#include "Platform/InstanceLock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

namespace platform {

namespace {

// The socket's name in the abstract namespace: the lock file's device and inode, so that each
// install folder has its own and nothing is left on disk.
bool socket_address(const struct stat& st, sockaddr_un& addr, socklen_t& len) {
  // The zero left in the first byte of sun_path is what marks an abstract name; the text starts
  // after it.
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  const int n = std::snprintf(addr.sun_path + 1, sizeof addr.sun_path - 1, "velta-%llx-%llx",
                              static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino));
  if (n <= 0 || static_cast<size_t>(n) >= sizeof addr.sun_path - 1) return false;
  // Every byte within the length belongs to an abstract name, so it covers the leading zero and
  // the text but no terminator. Both sides must compute it alike or they will not meet.
  len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + static_cast<size_t>(n));
  return true;
}

// Gives 0 for a file that is missing, empty or holds no number.
long read_pid(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return 0;
  long pid = 0;
  if (std::fscanf(f, "%ld", &pid) != 1) pid = 0;
  std::fclose(f);
  return pid;
}

// One try: connects, sends the request and waits for the answer until `deadline`.
bool ask_once(const std::string& path, std::chrono::steady_clock::time_point deadline) {
  struct stat st{};
  sockaddr_un addr{};
  socklen_t len = 0;
  if (::stat(path.c_str(), &st) != 0 || !socket_address(st, addr, len)) return false;
  const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  bool answered = false;
  const char ask = 'W';
  if (::connect(s, reinterpret_cast<const sockaddr*>(&addr), len) == 0 && ::send(s, &ask, 1, MSG_NOSIGNAL) == 1) {
    for (;;) {
      // Worked out anew on each turn, so interrupted waits do not extend the deadline.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd p{s, POLLIN, 0};
      const int r = ::poll(&p, 1, static_cast<int>(left.count()));
      if (r < 0 && errno == EINTR) continue;
      char answer = 0;
      // A closed connection also wakes poll, but then recv returns 0 and it does not count as an
      // answer.
      answered = r > 0 && ::recv(s, &answer, 1, 0) == 1;
      break;
    }
  }
  ::close(s);
  return answered;
}

}  // namespace

bool make_directories(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // Asks whether the folder exists because create_directories returns false for one that was
  // already there.
  return std::filesystem::is_directory(path, ec);
}

std::unique_ptr<InstanceLock> InstanceLock::acquire(const std::string& path, Result& result) {
  std::unique_ptr<InstanceLock> lock(new InstanceLock());
  const std::filesystem::path p(path);
  if (p.has_parent_path()) make_directories(p.parent_path().string());
  // The file is not truncated on opening, since that would wipe the running copy's id before the
  // lock is known to be ours. O_CLOEXEC keeps programs started later from inheriting the
  // descriptor and, with it, the lock.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    result = Result::failed;
    return lock;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // errno is read before close, which may change it.
    result = errno == EWOULDBLOCK ? Result::held_elsewhere : Result::failed;
    ::close(fd);
    return lock;
  }
  // A process id left by an earlier copy is no one's now.
  if (::ftruncate(fd, 0) != 0) {
    ::close(fd);
    result = Result::failed;
    return lock;
  }
  lock->fd_ = fd;
  result = Result::acquired;
  return lock;
}

bool InstanceLock::publish() {
  // A repeated call reports true if already listening; without the lock it fails.
  if (fd_ < 0 || listener_ >= 0) return listener_ >= 0;
  struct stat st{};
  sockaddr_un addr{};
  socklen_t len = 0;
  if (::fstat(fd_, &st) != 0 || !socket_address(st, addr, len)) return false;
  const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  if (::bind(s, reinterpret_cast<const sockaddr*>(&addr), len) != 0 || ::listen(s, 8) != 0) {
    ::close(s);
    return false;
  }
  const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
  // Written only after listen has succeeded, so a second copy that reads this id finds a socket to
  // connect to.
  if (::ftruncate(fd_, 0) != 0 || ::pwrite(fd_, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
    ::close(s);
    return false;
  }
  listener_ = s;
  return true;
}

bool InstanceLock::wake_requested() {
  if (listener_ < 0) return false;
  // The listener does not block, so this takes the connections already pending and stops.
  for (int c; (c = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) waiting_.push_back(c);
  // A copy counts once its request has arrived; one that only connected is looked at again.
  bool asked = false;
  for (int c : waiting_) {
    char b = 0;
    // Peeking leaves the byte in place, so acknowledge can still tell who asked, and later calls
    // keep returning true until it runs.
    if (::recv(c, &b, 1, MSG_PEEK) == 1) asked = true;
  }
  return asked;
}

void InstanceLock::acknowledge() {
  const char answer = 'R';
  std::vector<int> still;
  for (int c : waiting_) {
    char b = 0;
    const ssize_t n = ::recv(c, &b, 1, MSG_PEEK);
    if (n == 1) {
      ::send(c, &answer, 1, MSG_NOSIGNAL);
      ::close(c);
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      still.push_back(c);  // connected, its request not yet here
    } else {
      ::close(c);  // gone
    }
  }
  waiting_.swap(still);
}

bool ask_running_copy(const std::string& path, int timeout_ms, long& pid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  // The running copy listens once its window exists: until then the file records no id.
  do {
    pid = read_pid(path);
    if (pid > 0 && ask_once(path, deadline)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < deadline);
  // Read again because the id may have been recorded since the last try.
  pid = read_pid(path);
  return false;
}

void InstanceLock::release() {
  for (int c : waiting_) ::close(c);
  waiting_.clear();
  // Closed before the lock is dropped, so the next holder can bind the same name.
  if (listener_ >= 0) ::close(listener_);
  listener_ = -1;
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

InstanceLock::~InstanceLock() { release(); }

}  // namespace platform
