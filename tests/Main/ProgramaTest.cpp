// The real program, run headless on a copy of the sample data: start-up order, a scripted close
// after a fixed number of frames, the single-instance guard and the start-up switches.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kPrograma = fs::weakly_canonical(fs::path(VELTA_RUN_DIR) / ".." / "src" / "Main" / "velta").string();

std::string Lee(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class ProgramaFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("velta_programa_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "OUTPUT");
    fs::copy(fs::path(VELTA_RUN_DIR) / "DATA", dir / "DATA", fs::copy_options::recursive);
    fs::copy(fs::path(VELTA_RUN_DIR) / "DATA.PCK", dir / "DATA.PCK");
    std::ofstream(dir / "OUTPUT" / "VELTA.CFG") << "[ .TIPOCPU 3 .QUORV [ .FRAMEADO_ADAPTATIVO 0 ] ]\r\n";
  }
  void TearDown() override { fs::remove_all(dir); }

  // The command that runs the program in the copy for `frames` frames, its log in `log`.
  std::string Orden(int frames, const std::string& args, const std::string& log) const {
    return "cd '" + dir.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VELTA_DIRINS= " +
           "VELTA_QUIT_AFTER_FRAMES=" + std::to_string(frames) + " '" + kPrograma + "' -NOCONSOLE " + args + " > '" +
           log + "' 2>&1";
  }
  // Runs it and returns the exit code.
  int Ejecuta(int frames, const std::string& args = "") {
    const int r = std::system(Orden(frames, args, "velta.log").c_str());
    log = Lee(dir / "velta.log");
    return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
  }
  fs::path dir;
  std::string log;
};

TEST_F(ProgramaFixture, RunsPacedFramesAndEndsWithZeroOnAClose) {
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(Ejecuta(25), 0) << log;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
  // Standard error carries the log in UTF-8.
  const std::vector<std::string> orden = {
      "INF: Inicializando ventana aplicación",  "INF: Inicializando gestor STR Global",
      "INF: Inicializando gestor aplicación",   "INF: Inicializando Tabla de Cursores lógicos",
      "INF: Inicializando Tablas de Items",        "INF: Bucle Principal del programa",
      "INF: Fin Bucle Principal del programa"};
  size_t pos = 0;
  for (const std::string& linea : orden) {
    const size_t p = log.find(linea, pos);
    ASSERT_NE(p, std::string::npos) << linea << "\n" << log;
    pos = p + linea.size();
  }
  EXPECT_GE(ms, 900) << "25 frames at 25 per second";
  EXPECT_EQ(log.find("ERR:"), std::string::npos) << "the sample data starts cleanly\n" << log;
  EXPECT_TRUE(fs::exists(dir / "OUTPUT" / "PERFILES.DAT"));  // a missing profile file is created
}

TEST_F(ProgramaFixture, MissingGlobalParametersDoNotStopTheStartUp) {
  fs::remove(dir / "DATA" / "PARGLOBAL.DAT");
  fs::remove(dir / "DATA.PCK");  // it holds the whole tree
  ASSERT_EQ(Ejecuta(3), 0);
  EXPECT_NE(log.find("INF: Bucle Principal del programa"), std::string::npos) << log;
}

TEST_F(ProgramaFixture, TheConsoleInterfaceWithoutAPadFallsBackToKeyboardAndMouse) {
  const fs::path parglobal = dir / "DATA" / "PARGLOBAL.DAT";
  std::string text = Lee(parglobal);
  const std::string off = ".INTERFAZ_CONSOLAS 0";
  ASSERT_NE(text.find(off), std::string::npos);
  text.replace(text.find(off), off.size(), ".INTERFAZ_CONSOLAS 1");
  std::ofstream(parglobal, std::ios::binary) << text;
  fs::remove(dir / "DATA.PCK");  // it holds the whole tree
  ASSERT_EQ(Ejecuta(3), 0) << log;
  EXPECT_NE(log.find("se usa el interfaz de PC"), std::string::npos) << log;
  EXPECT_NE(log.find("INF: Fin Bucle Principal del programa"), std::string::npos) << log;
}

TEST_F(ProgramaFixture, AMissingFxFileFallsBackToTheDefaultLibrary) {
  ASSERT_EQ(Ejecuta(2, "-FXFile NOEXISTE.GRL"), 0);
  const size_t a = log.find("INF: Inicializando recursos FX desde FXFile \"NOEXISTE.GRL\"");
  const size_t b = log.find("INF: Inicializando recursos FX desde Data\\FX\\FX.GRL");
  ASSERT_NE(a, std::string::npos) << log;
  ASSERT_NE(b, std::string::npos) << log;
  EXPECT_LT(a, b);
  EXPECT_EQ(log.find("ERR: Recursos de FX no inicializados"), std::string::npos) << log;
}

TEST_F(ProgramaFixture, AFailedStartUpSkipsTheLoopAndStillEndsWithZero) {
  fs::remove(dir / "DATA" / "STR" / "GLOBAL.STR");
  fs::remove(dir / "DATA.PCK");
  ASSERT_EQ(Ejecuta(3), 0);
  EXPECT_EQ(log.find("INF: Bucle Principal del programa"), std::string::npos) << log;
  EXPECT_NE(log.find("INF: Fin Bucle Principal del programa"), std::string::npos) << log;
}

// The main menu (the page shown is its window manager's root) and the developer test screen (its
// window "PANTALLAPRUEBA") run, draw and end cleanly on the window manager.
TEST_F(ProgramaFixture, TheMenuAndTheTestScreenRunOnTheirWindowManagers) {
  for (const char* args : {"", "-PruebasGorv"}) {
    ASSERT_EQ(Ejecuta(10, args), 0) << args;
    EXPECT_EQ(log.find("ERR:"), std::string::npos) << args << "\n" << log;
    EXPECT_EQ(log.find("Sistema de ventanas no disponible"), std::string::npos) << log;
    EXPECT_NE(log.find("INF: Fin Bucle Principal del programa"), std::string::npos) << args << "\n" << log;
  }
}

TEST_F(ProgramaFixture, ASecondInstanceLogsAndEndsWithZero) {
  // The first runs for 3 s; the second starts once the first is in its loop.
  const std::string primera = Orden(75, "", "a.log") + "; echo $? > a.rc";
  const std::string segunda = Orden(1, "", "b.log") + "; echo $? > b.rc";
  const std::string espera = "for i in $(seq 100); do grep -qa 'Bucle Principal' '" + (dir / "a.log").string() +
                             "' 2>/dev/null && break; sleep 0.1; done";
  std::ofstream(dir / "dos.sh") << "(" << primera << ") &\n" << espera << "\n" << segunda << "\nwait\n";
  ASSERT_EQ(std::system(("bash '" + (dir / "dos.sh").string() + "'").c_str()), 0);
  const std::string a = Lee(dir / "a.log"), b = Lee(dir / "b.log");
  EXPECT_EQ(Lee(dir / "a.rc"), "0\n");
  EXPECT_EQ(Lee(dir / "b.rc"), "0\n");
  EXPECT_NE(b.find("INF: Ya hay otra instancia del programa en marcha"), std::string::npos) << b;
  EXPECT_EQ(b.find("INF: Bucle Principal del programa"), std::string::npos) << b;
  EXPECT_NE(a.find("INF: Fin Bucle Principal del programa"), std::string::npos) << a;
}

// "Warp", "Rolling", "PruebasGorv" and "PruebasMaltesk" each replace the one pending command:
// of those given, the last in that order is carried out.
TEST_F(ProgramaFixture, TheLastStartUpSwitchWins) {
  struct Caso {
    const char* args;
    bool warp, rolling;
  } casos[] = {
      {"-Warp ABC", true, false},
      {"-Warp ABC -Rolling DEMO.ROL", false, true},
      {"-Rolling DEMO.ROL -Warp ABC", false, true},
      {"-Warp ABC -PruebasGorv", false, false},
      {"-Rolling DEMO.ROL -PruebasMaltesk", false, false},
  };
  for (const Caso& c : casos) {
    ASSERT_EQ(Ejecuta(3, c.args), 0) << c.args;
    EXPECT_EQ(log.find("No se puede arrancar la mision ABC") != std::string::npos, c.warp) << c.args << "\n" << log;
    EXPECT_EQ(log.find("No se puede reproducir el rolling") != std::string::npos, c.rolling) << c.args << "\n" << log;
  }
}

}  // namespace
