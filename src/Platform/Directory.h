#pragma once
// Listing a folder of the host's file system, as the editors' file pickers search one.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct DirectoryEntry {
  std::string name;  // as stored on disk
  bool directory = false;
  bool read_only = false;  // nobody may write it
};

// The entries of `folder` (a host path) whose names match `pattern` ("*" any run of characters,
// "?" one; letters compared without regard to ASCII case, and "*.*" any name, as the Windows
// search does), "." and ".." included, in order of their names without regard to case (equal
// names then by their bytes). Empty when the folder cannot be read.
std::vector<DirectoryEntry> list_directory(const std::string& folder, std::string_view pattern);

// Whether `name` matches `pattern` by the rules above.
bool name_matches(std::string_view name, std::string_view pattern);

}  // namespace platform
