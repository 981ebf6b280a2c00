#pragma once
// The single-instance guard: an exclusive lock on a file, held for the process's life (the
// system drops it when the process ends, even after a crash). The running copy also records its
// process id in the file and listens on a local socket named after the file, on which a second
// copy asks it to bring its window forward and waits for its answer.
#include <memory>
#include <string>
#include <vector>

namespace platform {

class InstanceLock {
 public:
  enum class Result { acquired, held_elsewhere, failed };

  // Opens (creating it and its folder when missing) and locks the file, emptying it. With
  // `held_elsewhere` or `failed` the returned object holds nothing.
  static std::unique_ptr<InstanceLock> acquire(const std::string& path, Result& result);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  bool held() const { return fd_ >= 0; }
  // Releases the lock early (ReleaseMutex), and the socket.
  void release();

  // Once the window exists: writes this process's id into the file and starts listening for
  // second copies. False (nothing listens) when either fails.
  bool publish();
  // Polled once a frame: whether a second copy asked since the last call. Each one that asked
  // waits until acknowledge().
  bool wake_requested();
  // Answers every second copy that asked (the window has been brought forward).
  void acknowledge();

 private:
  InstanceLock() = default;
  int fd_ = -1;
  int listener_ = -1;
  std::vector<int> waiting_;  // the second copies' connections, until they are answered
};

// A second copy: asks the copy that holds the lock file `path` to bring its window forward and
// waits up to `timeout_ms` for its answer. True once answered; `pid` is the id the file records
// (0 while none is).
bool ask_running_copy(const std::string& path, int timeout_ms, long& pid);

// Creates a folder and its parents; true when it exists afterwards.
bool make_directories(const std::string& path);

}  // namespace platform
