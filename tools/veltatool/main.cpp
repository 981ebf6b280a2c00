// veltatool: writers and readers of the game's data formats, and the sample-data builder's engine.
#include <cstdio>
#include <cstring>
#include <map>
#include <span>
#include <string>

#include "veltatool/Command.h"

namespace veltatool {
namespace {

struct Entry {
  const char* usage;
  CommandFn fn;
};

// The table is a function-local static so that it is built on first use. Registro objects at
// namespace scope in other source files insert into it before main runs, in no fixed order between
// files.
std::map<std::string, Entry>& commands() {
  static std::map<std::string, Entry> table;
  return table;
}

int print_help(FILE* out) {
  std::fprintf(out, "usage: veltatool COMMAND [ARGS...]\n\ncommands:\n");
  for (const auto& [name, entry] : commands()) std::fprintf(out, "  %s\n", entry.usage);
  return out == stdout ? 0 : 2;
}

}  // namespace

// Stores the usage pointer without copying the text, so it must outlive the table. A repeated name
// replaces the earlier entry.
Registro::Registro(const char* name, const char* usage, CommandFn fn) {
  commands()[name] = Entry{usage, fn};
}

}  // namespace veltatool

int main(int argc, char** argv) {
  using namespace veltatool;
  if (argc < 2) return print_help(stderr);
  if (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "help"))
    return print_help(stdout);
  auto it = commands().find(argv[1]);
  if (it == commands().end()) {
    std::fprintf(stderr, "veltatool: unknown command '%s'\n", argv[1]);
    return print_help(stderr);
  }
  // Commands get only the words after their own name, possibly none.
  return it->second.fn(std::span<char*>(argv + 2, static_cast<size_t>(argc - 2)));
}
