#pragma once
// Paths as the game writes them ("Data\FX\FX.GRL": backslashes, any letter case) turned into the
// host's paths. Every disk open goes through host_path.
#include <string>
#include <string_view>

// Backslashes become slashes and each component that exists on disk under another letter case is
// replaced by its name on disk. Components that do not exist yet (a file about to be created) are
// kept as given.
std::string host_path(std::string_view path);

// True when a name taken from data stays inside the install directory: not empty, not absolute
// (no leading separator, no drive letter) and without a ".." component.
bool is_confined_name(std::string_view name);
