#pragma once
// A child program fed over a pipe: the debug console's transport.
#include <cstddef>
#include <memory>
#include <string>

namespace platform {

class ConsoleChannel {
 public:
  enum class ChildState { QueryFailed, Running, Ended };
  virtual ~ConsoleChannel() = default;
  virtual ChildState status() = 0;
  // Writes all bytes; false when the pipe refuses them.
  virtual bool write(const char* data, std::size_t size) = 0;
};

// Starts `program` with one argument, the decimal number of the pipe's read end, and returns the
// channel to its write end; null when the program cannot be started.
std::unique_ptr<ConsoleChannel> start_console_child(const std::string& program);

}  // namespace platform
