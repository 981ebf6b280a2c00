#pragma once
// Paths as the game writes them ("Data\FX\FX.GRL": backslashes, any letter case) turned into the
// host's paths. Every disk open goes through host_path.
#include <string>
#include <string_view>

// The install directory that install names resolve against, as given (a host path, usually
// ending with a separator). Empty: the current directory. The file system's Init sets it to its
// root; main thread only.
void set_install_dir(std::string_view dir);
const std::string& install_dir();

// An install name made relative to the install directory. The game writes such names in two
// forms: relative ("OUTPUT\VELTA.CFG") or with a leading backslash ("\DATA\ANIMS\X.MSB",
// "\OUTPUT\X"). The game was installed as the folder VELTA at the root of its drive, so a leading
// "\VELTA\" names the install directory itself: "\VELTA\OUTPUT\X" is "OUTPUT\X" and "\VELTA" alone
// is empty. A folder that is really called VELTA inside the install directory is reached as
// "VELTA\..." or "\VELTA\VELTA\...". Relative names and host paths (leading slash) are returned
// unchanged.
std::string_view install_relative(std::string_view name);

// The host path of an install name (either form above), inside the install directory.
std::string install_path(std::string_view name);

// Backslashes become slashes and each component that exists on disk under another letter case is
// replaced by its name on disk. Components that do not exist yet (a file about to be created) are
// kept as given. A name with a leading backslash is an install name (install_path); a leading
// slash is a host absolute path; anything else is relative to the current directory.
std::string host_path(std::string_view path);

// True when a name taken from data stays inside the install directory: not empty, not absolute
// (no leading separator, no drive letter) and without a ".." component.
bool is_confined_name(std::string_view name);
