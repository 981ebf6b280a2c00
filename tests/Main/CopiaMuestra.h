#pragma once
// The sample-run fixtures' common start: the built sample DATA tree and its pack copied into a
// scratch folder with a quiet configuration, and the process moved there as its install folder.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

// Copies a file and checks that the copy has every byte of the original: a copy cut short (a
// full disk) fails the fixture instead of leaving a cut pack that the program would refuse.
inline void CopiaEntera(const std::filesystem::path& desde, const std::filesystem::path& hasta) {
  namespace fs = std::filesystem;
  fs::copy_file(desde, hasta);
  if (fs::file_size(hasta) != fs::file_size(desde)) throw std::runtime_error("copia cortada de " + desde.string());
}

// Gives the folder the process left, for the fixture's tear-down.
inline std::filesystem::path EntraEnCopiaMuestra(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  fs::create_directories(dir / "OUTPUT");
  fs::copy(fs::path(VELTA_RUN_DIR) / "DATA", dir / "DATA", fs::copy_options::recursive);
  CopiaEntera(fs::path(VELTA_RUN_DIR) / "DATA.PCK", dir / "DATA.PCK");
  std::ofstream cfg(dir / "OUTPUT" / "VELTA.CFG");
  cfg << "[ .TIPOCPU 3 .QUORV [ .FRAMEADO_ADAPTATIVO 0 ] ]\r\n";
  cfg.close();
  if (!cfg) throw std::runtime_error("no se ha podido escribir " + (dir / "OUTPUT" / "VELTA.CFG").string());
  fs::path antes = fs::current_path();
  fs::current_path(dir);
  setenv("VELTA_DIRINS", "", 1);
  return antes;
}

// For the cases written for the yard's opening view: the copy's MUESTRA opens every viewer on the
// yard seen from the south (its fallback view), as the sample did before it opened on COMANDO;
// read from the folder, the pack left out.
inline void AbreEnElPatio(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  const fs::path mis = dir / "DATA" / "MISIONES" / "MUESTRA" / "MUESTRA.MIS";
  std::ifstream in(mis, std::ios::binary);
  std::string s((std::istreambuf_iterator<char>(in)), {});
  in.close();
  const std::string casa = ".VISORES [ .ESC CASA .XYZ ( 60 30 0 ) .CAMARA 0 ]";
  const size_t p = s.find(casa);
  if (p == std::string::npos) throw std::runtime_error("MUESTRA.MIS no abre en COMANDO");
  s.replace(p, casa.size(), ".VISORES [ .ESC PATIO .XYZ ( 212 210 0 ) .CAMARA 0 ]");
  std::ofstream(mis, std::ios::binary) << s;
  fs::remove(dir / "DATA.PCK");
}
