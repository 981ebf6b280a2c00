/*
 * Turns game paths into host paths by text rules first and disk lookups second. host_path sends
 * names with a leading backslash through install_path, which strips the prefix with
 * install_relative and prepends the stored install directory. Both routes end in resolve, which
 * matches letter case one component at a time. is_confined_name judges the text alone.
 */
#include "Base/HostPath.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

char lower_ascii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower_ascii(a[i]) != lower_ascii(b[i])) return false;
  return true;
}

// The name on disk of `component` inside `dir`, or empty when none matches.
std::string find_on_disk(const std::string& dir, std::string_view component) {
  std::error_code ec;
  // An empty directory means the path is relative, so the current directory is listed.
  fs::directory_iterator it(dir.empty() ? "." : dir, ec);
  if (ec) return {};
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return {};
    std::string name = it->path().filename().string();
    if (equal_ignoring_case(name, component)) return name;
  }
  return {};
}

bool is_separator(char c) { return c == '/' || c == '\\'; }

// Never destroyed: a file system that is itself static still reaches it when it is destroyed.
std::string& install_dir_storage() {
  static std::string* dir = new std::string();
  return *dir;
}

// The host path of `path` taken as it stands (absolute, or relative to the current directory).
std::string resolve(std::string_view path) {
  std::string out;
  out.reserve(path.size() + 1);
  size_t i = 0;
  if (!path.empty() && is_separator(path[0])) {
    out.push_back('/');
    while (i < path.size() && is_separator(path[i])) ++i;
  }
  bool searching = true;  // once a component is missing, nothing below it can exist
  while (i < path.size()) {
    size_t end = i;
    while (end < path.size() && !is_separator(path[end])) ++end;
    std::string_view component = path.substr(i, end - i);
    std::string candidate = out + std::string(component);
    if (searching && component != "." && component != "..") {
      std::error_code ec;
      // An exact name wins without listing the folder. symlink_status does not follow links, so a
      // link whose target is missing still counts as present.
      if (!fs::exists(fs::symlink_status(candidate, ec))) {
        std::string found = find_on_disk(out, component);
        if (found.empty())
          searching = false;
        else
          candidate = out + found;
      }
    }
    // With "DATA/fx" on disk, "Data\FX\NEW.GRL" grows as "DATA/", "DATA/fx/", then
    // "DATA/fx/NEW.GRL", the missing file keeping its given case.
    out = std::move(candidate);
    if (end < path.size()) out += '/';
    i = end;
    while (i < path.size() && is_separator(path[i])) ++i;
  }
  return out;
}

}  // namespace

void set_install_dir(std::string_view dir) { install_dir_storage().assign(dir); }

const std::string& install_dir() { return install_dir_storage(); }

std::string_view install_relative(std::string_view name) {
  if (name.empty() || name[0] != '\\') return name;
  size_t i = 0;
  while (i < name.size() && is_separator(name[i])) ++i;
  size_t end = i;
  while (end < name.size() && !is_separator(name[end])) ++end;
  // The whole component must match, so "\VELTAX\A" only loses its backslash. The result is a view
  // into the caller's text and must not outlive it.
  if (equal_ignoring_case(name.substr(i, end - i), "VELTA")) {
    i = end;
    while (i < name.size() && is_separator(name[i])) ++i;
  }
  return name.substr(i);
}

std::string install_path(std::string_view name) {
  const std::string_view relative = install_relative(name);
  std::string joined = install_dir();
  // With an empty install directory no slash is added, since "/OUTPUT" would be an absolute path.
  if (!joined.empty() && !is_separator(joined.back()) && !relative.empty()) joined += '/';
  joined += relative;
  return resolve(joined.empty() ? std::string_view(".") : std::string_view(joined));
}

std::string host_path(std::string_view path) {
  if (!path.empty() && path[0] == '\\') return install_path(path);
  return resolve(path);
}

bool is_confined_name(std::string_view name) {
  if (name.empty() || is_separator(name[0])) return false;
  if (name.size() >= 2 && name[1] == ':') return false;
  size_t i = 0;
  while (i <= name.size()) {
    size_t end = i;
    while (end < name.size() && !is_separator(name[end])) ++end;
    // Whole components are compared, so "A\..\B" is refused while "A..B" passes.
    if (name.substr(i, end - i) == "..") return false;
    i = end + 1;
  }
  return true;
}
