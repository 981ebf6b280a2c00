#pragma once
// Copies of the program that play over UDP on 127.0.0.1, each a process in a scratch copy of the
// sample with the network records on, led through the network pages by VELTA_RED_PRUEBA; what the
// network tests of the program read back from them: their logs, their per-tick records and the
// port the creator's session listens on.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace copias_red {

namespace fs = std::filesystem;

// The records and the check both on; the squad member's debug lists and every unit's summary line
// in each tick's record, and the whole state (mission logic, entities, lights, script groups) in
// the first.
inline constexpr const char* kConfiguracion =
    "[ .TIPOCPU 3 .QUORV [ .FRAMEADO_ADAPTATIVO 0 ] .INFORED [ .VOLCADO 1 .COMPROBAR_CRC 1 .RESUMEN_BICHOS 1 "
    ".ALIADOS_CONTROLADOS 1 .TODO_EN_CARGA_PARTIDA 1 ] ]\r\n";

inline void CopiaMuestra(const fs::path& dir) {
  fs::create_directories(dir / "OUTPUT");
  fs::copy(fs::path(VELTA_RUN_DIR) / "DATA", dir / "DATA", fs::copy_options::recursive);
  fs::copy(fs::path(VELTA_RUN_DIR) / "DATA.PCK", dir / "DATA.PCK");
  std::ofstream(dir / "OUTPUT" / "VELTA.CFG") << kConfiguracion;
}

inline std::string Lee(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A copy of the program in its folder, its log in log.txt there: the velta program, or (with a
// gtest filter) one case of this test binary, which runs the program in its child.
struct Copia {
  explicit Copia(fs::path d, std::string filtro = {}) : dir(std::move(d)), sFiltroCaso(std::move(filtro)) {}
  fs::path dir;
  std::string sFiltroCaso;
  pid_t pid = -1;
  int iEstado = -1;

  void Arranca(const std::vector<std::string>& entorno, const char* szFrames, const char* szWarp = nullptr) {
    pid = fork();
    if (pid != 0) return;
    if (chdir(dir.c_str()) != 0) _exit(120);
    const int fd = open("log.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) _exit(121);
    dup2(fd, 1);
    dup2(fd, 2);
    setenv("VELTA_DIRINS", "", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("VELTA_QUIT_AFTER_FRAMES", szFrames, 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    for (const std::string& e : entorno) putenv(const_cast<char*>(e.c_str()));
    // The child runs its one case whatever shard of the cases its parent runs.
    unsetenv("GTEST_TOTAL_SHARDS");
    unsetenv("GTEST_SHARD_INDEX");
    if (!sFiltroCaso.empty()) {
      const std::string filtro = "--gtest_filter=" + sFiltroCaso;
      execl("/proc/self/exe", "test_Main", "--gtest_also_run_disabled_tests", filtro.c_str(), static_cast<char*>(nullptr));
    } else if (szWarp) {
      execl(VELTA_PROGRAM, "velta", "-NOCONSOLE", "-Warp", szWarp, static_cast<char*>(nullptr));
    } else {
      execl(VELTA_PROGRAM, "velta", "-NOCONSOLE", static_cast<char*>(nullptr));
    }
    _exit(122);
  }
  // True when it ended within the time.
  bool Espera(int iSegundos) {
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(iSegundos);
    while (std::chrono::steady_clock::now() < fin) {
      if (Termino()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  // Whether it has ended (its status then kept), without waiting.
  bool Termino() {
    if (pid <= 0) return true;
    int s = 0;
    if (waitpid(pid, &s, WNOHANG) != pid) return false;
    iEstado = WIFEXITED(s) ? WEXITSTATUS(s) : 200 + WTERMSIG(s);
    pid = -1;
    return true;
  }
  void Mata() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
  std::string Log() const { return Lee(dir / "log.txt"); }
};

// Each tick's record of an INFDBR.TXT, by the tick of its header.
inline std::map<int, std::string> Registros(const std::string& texto) {
  std::map<int, std::string> r;
  const std::string marca = "\n" + std::string(18, '#') + " INICIO VUELTA PROGRAMA   #VP:";
  for (size_t p = texto.find(marca); p != std::string::npos;) {
    const size_t siguiente = texto.find(marca, p + 1);
    const int t = std::atoi(texto.c_str() + p + marca.size());
    r[t] = texto.substr(p, siguiente == std::string::npos ? std::string::npos : siguiente - p);
    p = siguiente;
  }
  return r;
}

// The port the system gave the creator's session, from its log (empty, and the copy ended, when
// none shows within two minutes).
inline std::string Puerto(Copia& crea) {
  const std::regex kPuerto("Sesion de red creada en 127\\.0\\.0\\.1:([0-9]+)");
  for (int i = 0; i < 1200; ++i) {
    std::smatch m;
    const std::string log = crea.Log();
    if (std::regex_search(log, m, kPuerto)) return m[1];
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  crea.Mata();
  return {};
}

}  // namespace copias_red
