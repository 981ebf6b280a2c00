#pragma once
// The single-instance guard: an exclusive lock on a file, held for the process's life (the
// system drops it when the process ends, even after a crash).
#include <memory>
#include <string>

namespace platform {

class InstanceLock {
 public:
  enum class Result { acquired, held_elsewhere, failed };

  // Opens (creating it and its folder when missing) and locks the file. With `held_elsewhere`
  // or `failed` the returned object holds nothing.
  static std::unique_ptr<InstanceLock> acquire(const std::string& path, Result& result);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  bool held() const { return fd_ >= 0; }
  // Releases the lock early (ReleaseMutex).
  void release();

 private:
  InstanceLock() = default;
  int fd_ = -1;
};

// Creates a folder and its parents; true when it exists afterwards.
bool make_directories(const std::string& path);

}  // namespace platform
