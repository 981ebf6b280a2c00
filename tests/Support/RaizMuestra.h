#pragma once
// A private install folder over the built sample data: DATA is a link to the build's sample tree,
// OUTPUT a folder of the test's own. What a test saves there (preferences, profiles, saved games)
// then never lands in the build's run folder, which every test process of the run shares, and no
// test reads what another happened to save before it. Nothing may be written under DATA: it is
// the shared tree.
#include <filesystem>
#include <string>

#include "Support/ScratchDir.h"

namespace test_support {

struct RaizMuestra {
  ScratchDir dir{"velta_raiz_"};

  RaizMuestra() {
    std::filesystem::create_directories(dir.path / "OUTPUT");
    std::filesystem::create_directory_symlink(std::filesystem::path(VELTA_RUN_DIR) / "DATA", dir.path / "DATA");
  }
  // The root as the file system takes it.
  std::string Raiz() const { return dir.path.string() + "/"; }
};

}  // namespace test_support
