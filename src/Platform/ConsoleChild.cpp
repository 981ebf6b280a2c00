/*
 * Starts a program by fork and exec with a pipe to feed it, and wraps the write end and process id
 * in a PipeChannel. The channel owns both: it polls the child without blocking and closes the pipe
 * when destroyed.
 */
#include "Platform/ConsoleChild.h"

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace platform {

namespace {

class PipeChannel final : public ConsoleChannel {
 public:
  PipeChannel(pid_t pid, int write_fd) : m_pid(pid), m_fd(write_fd) {}
  ~PipeChannel() override {
    if (m_fd >= 0) close(m_fd);
    if (m_pid > 0 && !m_reaped) waitpid(m_pid, nullptr, WNOHANG);
  }

  ChildState status() override {
    if (m_reaped) return ChildState::Ended;
    int wstatus = 0;
    pid_t r = waitpid(m_pid, &wstatus, WNOHANG);
    if (r == 0) return ChildState::Running;
    if (r == m_pid) {
      // Once collected, the process id is no longer ours to wait on, so the result is remembered.
      m_reaped = true;
      return ChildState::Ended;
    }
    return ChildState::QueryFailed;
  }

  bool write(const char* data, std::size_t size) override {
    while (size > 0) {
      // A pipe may take only part of the data; the loop sends the rest.
      ssize_t n = ::write(m_fd, data, size);
      if (n < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      data += n;
      size -= static_cast<std::size_t>(n);
    }
    return true;
  }

 private:
  pid_t m_pid;
  int m_fd;
  bool m_reaped = false;
};

}  // namespace

std::unique_ptr<ConsoleChannel> start_console_child(const std::string& program) {
  if (access(program.c_str(), X_OK) != 0) return nullptr;
  // A console that dies must not kill us with SIGPIPE; the failed write says it.
  std::signal(SIGPIPE, SIG_IGN);
  int fds[2];
  if (pipe(fds) != 0) return nullptr;
  // Only the read end is inherited.
  fcntl(fds[1], F_SETFD, FD_CLOEXEC);
  std::string fd_text = std::to_string(fds[0]);
  pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return nullptr;
  }
  if (pid == 0) {
    execl(program.c_str(), program.c_str(), fd_text.c_str(), static_cast<char*>(nullptr));
    // Reached only if exec fails. _exit skips the exit handlers and stdio buffers copied from the
    // parent.
    _exit(127);
  }
  // With our copy of the read end left open, writes would not fail after the child dies.
  close(fds[0]);
  return std::make_unique<PipeChannel>(pid, fds[1]);
}

}  // namespace platform
