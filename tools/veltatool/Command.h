#pragma once
// veltatool's commands: each file defines one and registers it with a static Registro.
#include <span>
#include <string>
#include <string_view>

namespace veltatool {

// Arguments after the command name; returns the process exit code.
using CommandFn = int (*)(std::span<char*> args);

struct Registro {
  Registro(const char* name, const char* usage, CommandFn fn);
};

}  // namespace veltatool
