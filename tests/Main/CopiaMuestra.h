#pragma once
// The sample-run fixtures' common start: the built sample DATA tree and its pack copied into a
// scratch folder with a quiet configuration, and the process moved there as its install folder.
#include <cstdlib>
#include <filesystem>
#include <fstream>

// Gives the folder the process left, for the fixture's tear-down.
inline std::filesystem::path EntraEnCopiaMuestra(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  fs::create_directories(dir / "OUTPUT");
  fs::copy(fs::path(VELTA_RUN_DIR) / "DATA", dir / "DATA", fs::copy_options::recursive);
  fs::copy(fs::path(VELTA_RUN_DIR) / "DATA.PCK", dir / "DATA.PCK");
  std::ofstream(dir / "OUTPUT" / "VELTA.CFG") << "[ .TIPOCPU 3 .QUORV [ .FRAMEADO_ADAPTATIVO 0 ] ]\r\n";
  fs::path antes = fs::current_path();
  fs::current_path(dir);
  setenv("VELTA_DIRINS", "", 1);
  return antes;
}
