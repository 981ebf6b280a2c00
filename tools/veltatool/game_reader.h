#pragma once
// What veltatool's reading commands share. They read game files through the game's own loaders
// (one reader per format), so that a file the game refuses is refused here too, with the
// loader's own log line; veltatool's writers stay apart from these readers.
#include <string>
#include <vector>

#include "Base/GestorFicheros.h"

namespace veltatool {

// For the life of a command: the game's file system rooted at the deepest folder that holds every
// given file (the game then opens each by its name in that folder), the base layer started (lists
// take their nodes from its pool), and the loaders' error lines copied to standard error (the
// rest of the log is dropped).
class GameFiles {
 public:
  // `root` (a folder holding every path) replaces the deepest common one when given.
  explicit GameFiles(const std::vector<std::string>& paths, const std::string& root = {});
  ~GameFiles();
  GameFiles(const GameFiles&) = delete;
  GameFiles& operator=(const GameFiles&) = delete;

  // False when the base layer could not start.
  bool ok() const { return base_; }
  // File i's name inside the root, as the game's file system takes it.
  const char* name(size_t i) const { return names_.at(i).c_str(); }

 private:
  CGestorFicheros files_;
  CGestorFicheros* previous_;
  std::vector<std::string> names_;
  bool base_ = false;
};

// "veltatool COMMAND: FILE refused (DETAIL)" on standard error; the exit code of a refusal, 1.
int refused(const char* command, const std::string& path, const std::string& detail);

}  // namespace veltatool
