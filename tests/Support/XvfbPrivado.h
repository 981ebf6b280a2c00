#pragma once
// A private virtual X server for a test: Xvfb picks a free display itself and writes its number
// once it accepts connections, so that tests running side by side never race for one. While the
// object lives, SDL_VIDEODRIVER is "x11" and DISPLAY names that display; both come back, and the
// server is stopped, when it goes. `Disponible()` is false where Xvfb is not installed (the test
// then skips); `Arranca()` answers whether the server came up.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Support/ScratchDir.h"
#include "WaitUntil.h"

namespace test_support {

class XvfbPrivado {
 public:
  XvfbPrivado() = default;
  ~XvfbPrivado() { Para(); }
  XvfbPrivado(const XvfbPrivado&) = delete;
  XvfbPrivado& operator=(const XvfbPrivado&) = delete;

  static bool Disponible() { return std::filesystem::exists("/usr/bin/Xvfb"); }

  // `pantalla` is the screen's WIDTHxHEIGHTxDEPTH.
  bool Arranca(const std::string& pantalla = "1024x768x24") {
    const std::string numero = (scratch_ / "display").string();
    const std::string cmd = "Xvfb -displayfd 3 -screen 0 " + pantalla + " -nolisten tcp 3>'" + numero +
                            "' >/dev/null 2>&1 & echo $!";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return false;
    const bool leido = std::fscanf(p, "%d", &pid_) == 1;
    pclose(p);
    if (!leido) return false;
    test_wait::until([&] {
      const std::string texto = scratch_.read("display");
      if (!texto.empty() && texto.back() == '\n') display_ = ":" + texto.substr(0, texto.size() - 1);
      return !display_.empty();
    });
    if (display_.empty()) return false;
    driver_previo_ = Entorno("SDL_VIDEODRIVER");
    display_previo_ = Entorno("DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("DISPLAY", display_.c_str(), 1);
    return true;
  }

  const std::string& display() const { return display_; }

 private:
  static std::string Entorno(const char* nombre) {
    const char* v = std::getenv(nombre);
    return v ? v : "";
  }
  static void Restaura(const char* nombre, const std::string& valor) {
    if (valor.empty()) unsetenv(nombre);
    else setenv(nombre, valor.c_str(), 1);
  }
  void Para() {
    if (pid_ > 0) std::system(("kill " + std::to_string(pid_)).c_str());
    pid_ = 0;
    if (!display_.empty()) {
      Restaura("SDL_VIDEODRIVER", driver_previo_);
      Restaura("DISPLAY", display_previo_);
      display_.clear();
    }
  }

  ScratchDir scratch_;
  int pid_ = 0;
  std::string display_, driver_previo_, display_previo_;
};

// Runs the case szFiltro of this test program in a child process whose window stands on a private
// Xvfb of the screen `pantalla` (WIDTHxHEIGHTxDEPTH), with the environment settings `entorno`
// ("NAME=VALUE ..."); gives the gtest lines of its output and what follows a failure (the
// program's log is long). Skips the calling test where no X server can be started.
inline std::string CorreEnXvfb(const char* szFiltro, int& iEstado, std::string& sSalida,
                               const std::string& pantalla = "1024x768x24", const std::string& entorno = "") {
  iEstado = -1;
  XvfbPrivado xvfb;
  if (!xvfb.Arranca(pantalla)) return "";
  const std::string orden = "env -u GTEST_SHARD_INDEX -u GTEST_TOTAL_SHARDS -u GTEST_OUTPUT ASAN_OPTIONS=detect_leaks=0 " +
                            entorno + " '" +
                            std::filesystem::read_symlink("/proc/self/exe").string() + "' --gtest_filter=" + szFiltro +
                            " 2>&1";
  FILE* p = popen(orden.c_str(), "r");
  if (!p) return "";
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) sSalida.append(buf, n);
  iEstado = pclose(p);
  std::string lineas;
  int tras = 0;
  for (size_t k = 0, f; k < sSalida.size(); k = f + 1) {
    f = sSalida.find('\n', k);
    if (f == std::string::npos) f = sSalida.size();
    const std::string l = sSalida.substr(k, f - k);
    if (l.find("Failure") != std::string::npos) tras = 12;
    if (l.rfind("[ ", 0) == 0 || tras-- > 0) lineas += l + "\n";
  }
  return lineas;
}

}  // namespace test_support
