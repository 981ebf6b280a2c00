// The real program, run headless on a copy of the sample data: start-up order, a scripted close
// after a fixed number of frames, the single-instance guard and the start-up switches.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Support/ScratchDir.h"
#include "Support/XvfbPrivado.h"
#include "WaitUntil.h"

// Last: Xlib's macros (None, True...) would clash with the headers above.
#include <X11/Xlib.h>
#include <dlfcn.h>

namespace VELTA_UNICO {

namespace fs = std::filesystem;

namespace {

const std::string kPrograma = fs::weakly_canonical(fs::path(VELTA_RUN_DIR) / ".." / "src" / "Main" / "velta").string();

std::string Lee(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The display's top-level windows as the X server stacks them, through Xlib loaded at run time
// (nothing links X11): the program's window (by its title), and a window of the test's own laid
// over it.
struct VentanasX {
  void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  template <class F>
  F get(const char* name) {
    return lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
  }
  decltype(&XOpenDisplay) OpenDisplay = get<decltype(&XOpenDisplay)>("XOpenDisplay");
  decltype(&XCloseDisplay) CloseDisplay = get<decltype(&XCloseDisplay)>("XCloseDisplay");
  decltype(&XQueryTree) QueryTree = get<decltype(&XQueryTree)>("XQueryTree");
  decltype(&XFetchName) FetchName = get<decltype(&XFetchName)>("XFetchName");
  decltype(&XFree) Free = get<decltype(&XFree)>("XFree");
  decltype(&XGetWindowAttributes) GetWindowAttributes = get<decltype(&XGetWindowAttributes)>("XGetWindowAttributes");
  decltype(&XCreateSimpleWindow) CreateSimpleWindow = get<decltype(&XCreateSimpleWindow)>("XCreateSimpleWindow");
  decltype(&XMapRaised) MapRaised = get<decltype(&XMapRaised)>("XMapRaised");
  decltype(&XSync) Sync = get<decltype(&XSync)>("XSync");
  Display* dpy = nullptr;
  ::Window tapa = 0;

  ~VentanasX() {
    if (dpy) CloseDisplay(dpy);
    if (lib) dlclose(lib);
  }
  bool Abre() {
    if (!OpenDisplay || !CloseDisplay || !QueryTree || !FetchName || !Free || !GetWindowAttributes ||
        !CreateSimpleWindow || !MapRaised || !Sync)
      return false;
    dpy = OpenDisplay(nullptr);
    return dpy != nullptr;
  }
  // The root's mapped children, bottom to top.
  std::vector<::Window> Pila() {
    ::Window raiz, padre, *hijos = nullptr;
    unsigned int n = 0;
    std::vector<::Window> pila;
    Sync(dpy, False);
    if (!QueryTree(dpy, DefaultRootWindow(dpy), &raiz, &padre, &hijos, &n)) return pila;
    for (unsigned int i = 0; i < n; ++i) {
      XWindowAttributes a{};
      if (GetWindowAttributes(dpy, hijos[i], &a) && a.map_state == IsViewable) pila.push_back(hijos[i]);
    }
    if (hijos) Free(hijos);
    return pila;
  }
  ::Window Encima() {
    const std::vector<::Window> pila = Pila();
    return pila.empty() ? 0 : pila.back();
  }
  // The program's window ("Vorstelan 2"), once mapped.
  ::Window Programa() {
    for (::Window w : Pila()) {
      char* nombre = nullptr;
      const bool es = FetchName(dpy, w, &nombre) && nombre && std::string(nombre) == "Vorstelan 2";
      if (nombre) Free(nombre);
      if (es) return w;
    }
    return 0;
  }
  // A window of the test's own over the whole screen, on top.
  void Tapa() {
    tapa = CreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1024, 768, 0, 0, 0);
    MapRaised(dpy, tapa);
    Sync(dpy, False);
  }
};

class ProgramaFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "OUTPUT");
    fs::copy(fs::path(VELTA_RUN_DIR) / "DATA", dir / "DATA", fs::copy_options::recursive);
    fs::copy(fs::path(VELTA_RUN_DIR) / "DATA.PCK", dir / "DATA.PCK");
    std::ofstream(dir / "OUTPUT" / "VELTA.CFG") << "[ .TIPOCPU 3 .QUORV [ .FRAMEADO_ADAPTATIVO 0 ] ]\r\n";
    habiaVelta = fs::exists("/VELTA");
    antes = Vecinos();
  }
  void TearDown() override { NadaFuera(); }

  // Entries beside the install directory whose names begin with its own (what a hand-made
  // "<install>\OUTPUT" leaves there).
  std::set<std::string> Vecinos() const {
    const std::string nombre = dir.filename().string();
    std::set<std::string> vecinos;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(dir.parent_path(), ec)) {
      const std::string otro = e.path().filename().string();
      if (otro != nombre && otro.rfind(nombre, 0) == 0) vecinos.insert(otro);
    }
    return vecinos;
  }
  // Every run writes inside the install directory only, and never a name holding a backslash.
  void NadaFuera() const {
    for (const std::string& v : Vecinos()) EXPECT_TRUE(antes.count(v)) << "left beside the install directory: " << v;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir, ec))
      EXPECT_EQ(e.path().filename().string().find('\\'), std::string::npos) << e.path();
    EXPECT_FALSE(!habiaVelta && fs::exists("/VELTA")) << "an install name was taken from the root";
  }

  // The command that runs the program in the copy for `frames` frames, its log in `log`; with
  // `exec` the shell becomes the program, so that its process id is the program's.
  std::string Orden(int frames, const std::string& args, const std::string& log, bool exec = false) const {
    // The system libraries behind an X window keep a few blocks to the end of the process: the
    // leak checker leaves them to them there.
    const std::string x11 = video == "x11" ? "ASAN_OPTIONS=detect_leaks=0 " : "";
    return "cd '" + dir.string() + "' && " + x11 + "SDL_VIDEODRIVER=" + video + " SDL_AUDIODRIVER=dummy VELTA_DIRINS= " +
           "VELTA_QUIT_AFTER_FRAMES=" + std::to_string(frames) + (exec ? " exec '" : " '") + kPrograma +
           "' -NOCONSOLE " + args + " > '" + log + "' 2>&1";
  }
  // Runs it and returns the exit code.
  int Ejecuta(int frames, const std::string& args = "") {
    const int r = std::system(Orden(frames, args, "velta.log").c_str());
    log = Lee(dir / "velta.log");
    return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
  }
  // A demo of two frames whose header names the mission MISIONES\DEMO\DEMO.
  void EscribeDemo(const std::string& nombre) const {
    std::ofstream(dir / "OUTPUT" / nombre, std::ios::binary)
        << "MISIONES\\DEMO\r\nDEMO\r\n640 480\r\n0 0 0 0 0\r\n0 0\r\nSTKB 0\r\nWAIT 2 0\r\n";
  }
  test_support::ScratchDir scratch;
  const fs::path& dir = scratch.path;
  std::string log;
  std::string video = "dummy";  // the runs' video driver ("x11" with DISPLAY set: a window)
  bool habiaVelta = false;
  std::set<std::string> antes;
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
  // A missing profile file is created with the default player and the campaign's first mission.
  EXPECT_EQ(Lee(dir / "OUTPUT" / "PERFILES.DAT"),
            Lee(fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/perfiles/PERFILES_PRIMERA.DAT"));
}

// The sample mission starts from its .MIS, its world ticks and draws for four seconds, and the
// program closes and tears it down without a leak.
TEST_F(ProgramaFixture, WarpStartsTheSampleMissionAndTearsItDownOnClose) {
  ASSERT_EQ(Ejecuta(100, "-Warp MUESTRA"), 0) << log;
  const size_t arrancada = log.find("INF: Mision arrancada con exito");
  ASSERT_NE(arrancada, std::string::npos) << log;
  EXPECT_LT(arrancada, log.find("INF: Fin Bucle Principal del programa")) << log;
  for (const char* sz : {"RET_FAIL", "No he podido inicializar", "ASSERTGLOG", "tocar la m", "LeakSanitizer",
                         "runtime error"})
    EXPECT_EQ(log.find(sz), std::string::npos) << sz << "\n" << log;
  // The viewer opens on the yard, a pre-drawn scenario (what it draws: MuestraPantallaTest); the
  // house's 3D geometry is loaded only when a viewer is switched there.
}

// A mission file without MUNDO or without INTERFAZ fails its start with the quoted lines; the
// program goes back to the main menu with nothing of the mission left behind, and a headless run
// (VELTA_QUIT_AFTER_FRAMES set) ends there with status 2, so that a script can tell.
TEST_F(ProgramaFixture, AMissionWithoutWorldOrInterfaceFailsWholeAndEndsAHeadlessRunWithStatus2) {
  fs::remove(dir / "DATA.PCK");  // it holds the whole tree
  const fs::path muestra = dir / "DATA" / "MISIONES" / "MUESTRA";
  std::string mis = Lee(muestra / "MUESTRA.MIS");
  // The INTERFAZ entry runs to the bracket that closes it (its last line).
  const size_t interfaz = mis.find(".INTERFAZ [");
  const size_t finInterfaz = mis.find(" ]\n", interfaz);
  ASSERT_NE(interfaz, std::string::npos);
  ASSERT_NE(finInterfaz, std::string::npos);
  struct Caso {
    std::string sNombre, sTexto, sLinea;
  };
  const Caso casos[] = {
      {"SINMUNDO", "[ .INTERFAZ [ ] ]", "ERR: No Encontrado Tag: MUNDO"},
      {"SININTERFAZ", std::string(mis).erase(interfaz, finInterfaz + 2 - interfaz), "ERR: No Encontrado Tag: INTERFAZ"},
  };
  for (const Caso& c : casos) {
    const fs::path carpeta = dir / "DATA" / "MISIONES" / c.sNombre;
    fs::copy(muestra, carpeta, fs::copy_options::recursive);
    std::ofstream(carpeta / (c.sNombre + ".MIS"), std::ios::binary) << c.sTexto;
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(Ejecuta(1500, "-Warp " + c.sNombre), 2) << log;
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(30))
        << "it ends at the failure, not after its 1500 paced frames (60 s)";
    EXPECT_NE(log.find(c.sLinea), std::string::npos) << c.sNombre << "\n" << log;
    EXPECT_NE(log.find("INF: Fin Bucle Principal del programa"), std::string::npos) << "the usual close\n" << log;
    EXPECT_EQ(log.find("INF: Mision arrancada con exito"), std::string::npos) << log;
    EXPECT_EQ(log.find("LeakSanitizer"), std::string::npos) << log;
  }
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

// A second copy started while one runs asks it for its window and ends with 0 once answered:
// headless the first answers without a window to raise; on a private Xvfb without a window
// manager, the first copy's window, covered by another, is then the root's topmost child. A copy
// whose call nobody answers (the lock held by a process that does not listen) says so and ends
// with status 3. The first goes on, and no second copy opens a window.
TEST_F(ProgramaFixture, ASecondCopyBringsTheFirstsWindowForwardAndEndsWith0OrWith3WhenNobodyAnswers) {
  test_support::XvfbPrivado xvfb;
  const auto segunda = [&] {
    const int r = std::system((Orden(1, "", "b.log")).c_str());
    return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
  };
  // Headless first, before the X server names its display.
  for (const std::string v : {"dummy", "x11"}) {
    if (v == "x11" && !(test_support::XvfbPrivado::Disponible() && xvfb.Arranca())) continue;
    SCOPED_TRACE(v);
    video = v;
    for (const char* f : {"a.log", "a.rc", "a.pid", "b.log"}) fs::remove(dir / f);
    // The first runs until it is closed (a signal closes it as the player's close would; its frame
    // limit of five minutes only guards against a hang); the second starts once the first is in
    // its loop. Each step waits for its condition, however long a busy machine takes.
    std::ofstream(dir / "primera.sh") << "(" << Orden(25 * 300, "", "a.log", true) << ") &\necho $! > '"
                                      << (dir / "a.pid").string() << "'\nwait $!\necho $? > '"
                                      << (dir / "a.rc").string() << "'\n";
    ASSERT_EQ(std::system(("bash '" + (dir / "primera.sh").string() + "' > /dev/null 2>&1 &").c_str()), 0);
    ASSERT_TRUE(test_wait::until([&] { return Lee(dir / "a.log").find("Bucle Principal") != std::string::npos; }))
        << Lee(dir / "a.log");
    const std::string pid = Lee(dir / "a.pid");
    ASSERT_FALSE(pid.empty());
    EXPECT_EQ(Lee(dir / "OUTPUT" / "VELTA.LCK"), pid) << "the running copy's process id in its lock";
    VentanasX x;
    if (v == "x11") {
      ASSERT_TRUE(x.Abre()) << "no libX11 or display";
      ASSERT_TRUE(test_wait::until([&] { return x.Programa() != 0; })) << "the first copy's window never showed";
      x.Tapa();
      ASSERT_TRUE(test_wait::until([&] { return x.Encima() == x.tapa; })) << "the other window over it";
    }
    EXPECT_EQ(segunda(), 0);
    const std::string b = Lee(dir / "b.log");
    EXPECT_NE(b.find("INF: Ya hay otra instancia del programa en marcha en esta carpeta (OUTPUT\\VELTA.LCK, proceso " +
                     pid.substr(0, pid.size() - 1) + "): su ventana pasa al frente y esta termina"),
              std::string::npos)
        << b;
    EXPECT_EQ(b.find("INF: Bucle Principal del programa"), std::string::npos) << b;
    EXPECT_EQ(b.find("Inicializando ventana"), std::string::npos) << "no window is opened\n" << b;
    EXPECT_TRUE(test_wait::until([&] {
      return Lee(dir / "a.log").find("INF: Otra instancia del programa pide esta ventana: pasa al frente") !=
             std::string::npos;
    }));
    if (v == "x11") {
      EXPECT_TRUE(test_wait::until([&] { return x.Encima() == x.Programa(); }))
          << "the first copy's window is the topmost child of the root";
    }
    ASSERT_EQ(std::system(("kill -TERM " + pid).c_str()), 0);
    ASSERT_TRUE(test_wait::until([&] { return !Lee(dir / "a.rc").empty(); }));
    EXPECT_EQ(Lee(dir / "a.rc"), "0\n");
    EXPECT_NE(Lee(dir / "a.log").find("INF: Fin Bucle Principal del programa"), std::string::npos) << Lee(dir / "a.log");
    EXPECT_TRUE(fs::exists(dir / "OUTPUT" / "VELTA.LCK")) << "the guard lives in OUTPUT";
  }
  // Nobody answers: the lock is held by a process that records an id and does not listen.
  video = "dummy";
  fs::remove(dir / "b.log");
  std::ofstream(dir / "sordo.sh") << "exec 9>'" << (dir / "OUTPUT" / "VELTA.LCK").string()
                                  << "'\nflock 9\necho $$ >&9\ntouch '" << (dir / "sordo").string()
                                  << "'\nexec sleep 60\n";
  ASSERT_EQ(std::system(("bash '" + (dir / "sordo.sh").string() + "' > /dev/null 2>&1 & echo $! > '" +
                         (dir / "sordo.pid").string() + "'")
                            .c_str()),
            0);
  ASSERT_TRUE(test_wait::until([&] { return fs::exists(dir / "sordo"); }));
  EXPECT_EQ(segunda(), 3);
  const std::string b = Lee(dir / "b.log");
  EXPECT_NE(b.find("ERR: Ya hay otra instancia del programa en marcha en esta carpeta (OUTPUT\\VELTA.LCK, proceso "),
            std::string::npos)
      << b;
  EXPECT_NE(b.find("y no contesta: esta termina"), std::string::npos) << b;
  std::system(("kill $(cat '" + (dir / "sordo.pid").string() + "')").c_str());
}

// "Warp", "Rolling", "PruebasGorv" and "PruebasMaltesk" each replace the one pending command:
// of those given, the last in that order is carried out. The demo is a real one in OUTPUT: it
// plays, and playing starts the mission its header names (whose file the sample data does not have).
TEST_F(ProgramaFixture, TheLastStartUpSwitchWins) {
  EscribeDemo("DEMO.ROL");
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
    // A mission that cannot start (ABC and the demo's have no file) ends the run with status 2.
    ASSERT_EQ(Ejecuta(3, c.args), c.warp || c.rolling ? 2 : 0) << c.args;
    EXPECT_EQ(log.find("No puedo abrir el fichero: DATA\\MISIONES\\ABC\\ABC.MIS") != std::string::npos, c.warp)
        << c.args << "\n" << log;
    EXPECT_EQ(log.find("No puedo abrir el fichero: DATA\\MISIONES\\MISIONES\\DEMO\\DEMO.MIS") != std::string::npos,
              c.rolling)
        << c.args << "\n" << log;
    EXPECT_EQ(log.find("No se puede reproducir el rolling"), std::string::npos) << c.args << "\n" << log;
  }
  ASSERT_EQ(Ejecuta(3, "-Rolling NOEXISTE.ROL"), 0);
  EXPECT_NE(log.find("No se puede reproducir el rolling \\VELTA\\OUTPUT\\NOEXISTE.ROL"), std::string::npos) << log;
}

// Install names resolve against the install directory, not the current one: the program run
// from elsewhere finds its data, its lock and its demos there and writes nothing where it runs.
TEST_F(ProgramaFixture, TheInstallDirectoryNeedNotBeTheCurrentOne) {
  EscribeDemo("DEMO.ROL");
  const fs::path fuera = dir / "fuera";
  fs::create_directories(fuera);
  const std::string orden = "cd '" + fuera.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VELTA_DIRINS='" +
                            dir.string() + "' VELTA_QUIT_AFTER_FRAMES=3 '" + kPrograma +
                            "' -NOCONSOLE -Rolling DEMO.ROL > '" + (dir / "velta.log").string() + "' 2>&1";
  const int r = std::system(orden.c_str());
  log = Lee(dir / "velta.log");
  // Status 2: the demo's mission has no file, which shows that the demo was found and played.
  ASSERT_TRUE(WIFEXITED(r) && WEXITSTATUS(r) == 2) << log;
  EXPECT_NE(log.find("INF: Bucle Principal del programa"), std::string::npos) << log;
  EXPECT_NE(log.find("No puedo abrir el fichero: DATA\\MISIONES\\MISIONES\\DEMO\\DEMO.MIS"), std::string::npos)
      << log;
  EXPECT_TRUE(fs::exists(dir / "OUTPUT" / "VELTA.LCK"));
  EXPECT_TRUE(fs::is_empty(fuera)) << "nothing is written in the current directory";
}

}  // namespace

}  // namespace VELTA_UNICO
