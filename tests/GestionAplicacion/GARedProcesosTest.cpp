// Two machines as two processes over ENet on 127.0.0.1, each a copy of this test program running
// one driver with the fake mission of MaquinasRed.h: they execute the same orders in the same
// ticks for 500 ticks and agree on every tick's check pair; a machine killed without a goodbye
// loses the session on the other, whose game then ends.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "Base/DebugTraceList.h"
#include "MaquinasRed.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;
using namespace maquinas_red;

namespace {

constexpr uint32_t kVueltas = 500;
// A game whose world has not ticked in this many frames (a millisecond's sleep each at least)
// stands still: the child says where its driver stands and ends, instead of waiting for minutes.
constexpr int kFramesSinVuelta = 20000;
// The overall guard of a case, which then fails with both logs.
constexpr int kSegundosGuarda = 300;

std::string Lee(const fs::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Escribe(const fs::path& p, const std::string& s) {
  const fs::path tmp = p.string() + ".tmp";
  std::ofstream(tmp) << s;
  fs::rename(tmp, p);
}

// One machine of the child process: its role, the folder it shares with the test, the port.
struct Hijo {
  bool bServidor;
  fs::path dir;
  uint16_t uPuerto = 0;
};

std::unique_ptr<GestorRed> GestorEnet() {
  return std::make_unique<GestorRed>([] {
    auto s = platform::net::make_enet_session();
    // Short, so that a killed machine is missed in seconds.
    if (s) s->set_timeouts(platform::net::Timeouts{1000, 3000});
    return s;
  });
}

// Where the driver stands, into the child's log.
void InformaParada(const GARed& red, uint32_t uVuelta) {
  std::fprintf(stderr, "the game stands still at tick %u: %d frames without a tick\n", uVuelta, kFramesSinVuelta);
  DebugTraceList lista;
  lista.Init();
  red.DebugInfo(&lista);
  for (int32_t i = 0; i < lista.GetNumEntradas(); ++i) std::fprintf(stderr, "%s\n%s\n", lista.GetTitulo(i), lista.GetBody(i));
  if (red.GetSesion()) std::fprintf(stderr, "queued messages: %d\n", red.GetSesion()->GetNumMensajes());
}

// The child's whole run; its results in its folder: "<rol>.txt" (orders and check pairs up to
// the last tick), "<rol>.100" once at tick 100, "<rol>.fin" once it has what it needs, and
// "<rol>.perdida" when its game ended because the session was lost.
int CorreHijo(const Hijo& h) {
  const std::string rol = h.bServidor ? "servidor" : "cliente";
  CParametrosGlobales p;
  p.m_iTicksColchonRedLocal = 2;
  g_pParametrosGlobales = &p;
  auto gestor = GestorEnet();
  if (gestor->Init()) return 10;
  MisionFalsa mision;
  GARed red;
  red.Init();
  red.SetGestorRed(gestor.get());
  red.SetMision(&mision);
  red.SetOpciones(ConCrc());
  auto Recibe = [&] {
    gestor->ReceiveMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  if (h.bServidor) {
    gestor->SetDireccion(platform::net::Address{"127.0.0.1", 0});
    if (red.ConectaASesion(true, 0, 0) != 0) return 11;
    Escribe(h.dir / "puerto", std::to_string(gestor->GetPuerto()));
    for (int i = 0; i < 20000 && red.GetSesion()->GetCantMaquinas() < 2; ++i) Recibe();
    if (red.GetSesion()->GetCantMaquinas() < 2) return 12;
    red.EmpezarPartida();
  } else {
    gestor->SetDireccion(platform::net::Address{"127.0.0.1", h.uPuerto});
    for (int i = 0; i < 20 && gestor->GetNumSesiones() == 0; ++i) gestor->EnumerateSessions();
    if (red.ConectaASesion(false, 0, 0) != 0) return 13;
  }
  // What the pages read before the game: all they are given, which ends with EMPEZAR_PARTIDA
  // (the other machine's first orders may already stand behind it).
  bool bEmpieza = false;
  for (int i = 0; i < 20000 && !bEmpieza; ++i) {
    Recibe();
    while (auto m = red.GetSesion()->PopMensajePagina()) bEmpieza |= m->GetTipo() == CMsgRed::EMPEZAR_PARTIDA;
  }
  if (!bEmpieza) return 14;
  red.PreparaMision();
  std::mt19937 rng(h.bServidor ? 7 : 9);
  uint32_t uDadas = 0;
  std::map<uint32_t, std::pair<uint32_t, uint32_t>> pares;
  bool bEscrito = false;
  int iSinVuelta = 0;
  for (int f = 0; f < 200000 && mision.bEnMarcha; ++f) {
    for (uint32_t k = rng() % 3; k > 0 && mision.uVuelta < kVueltas; --k)
      mision.pendientes.push_back((h.bServidor ? 1u : 2u) << 24 | ++uDadas);
    const uint32_t antes = mision.uVuelta;
    red.Run();
    if (mision.uVuelta != antes) pares[mision.uVuelta] = {red.GetCRCLow(), red.GetCRCHigh()};
    iSinVuelta = mision.uVuelta != antes ? 0 : iSinVuelta + 1;
    if (iSinVuelta >= kFramesSinVuelta && !bEscrito) {
      InformaParada(red, mision.uVuelta);
      return 15;
    }
    if (mision.uVuelta == 100 && !fs::exists(h.dir / (rol + ".100"))) Escribe(h.dir / (rol + ".100"), "");
    if (mision.uVuelta >= kVueltas && !bEscrito) {
      std::ostringstream o;
      for (const auto& [t, v] : mision.ejecutadas)
        if (t < kVueltas - 10) o << t << " " << v << "\n";
      for (const auto& [t, par] : pares)
        if (t < kVueltas - 10) o << "par " << t << " " << par.first << " " << par.second << "\n";
      Escribe(h.dir / (rol + ".txt"), o.str());
      Escribe(h.dir / (rol + ".fin"), "");
      bEscrito = true;
    }
    // Both have what they need: a goodbye, and the other's game ends too.
    if (bEscrito && fs::exists(h.dir / (h.bServidor ? "cliente.fin" : "servidor.fin"))) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (mision.iTerminadas > 0) Escribe(h.dir / (rol + ".perdida"), std::to_string(red.GetTicksSesionLost()));
  g_pParametrosGlobales = nullptr;
  return 0;
}

struct Proceso {
  pid_t pid = -1;
  void Arranca(const fs::path& dir, const std::string& hijo) {
    pid = fork();
    if (pid != 0) return;
    const int fd = open((dir / (hijo.substr(0, hijo.find(':')) + ".log")).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
    }
    setenv("VELTA_RED_HIJO", hijo.c_str(), 1);
    setenv("VELTA_RED_DIR", dir.c_str(), 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    // The child runs its one case whatever shard of the cases its parent runs.
    unsetenv("GTEST_TOTAL_SHARDS");
    unsetenv("GTEST_SHARD_INDEX");
    execl("/proc/self/exe", "test_GestionAplicacion", "--gtest_also_run_disabled_tests",
          "--gtest_filter=GARedProcesos.DISABLED_Maquina", static_cast<char*>(nullptr));
    _exit(99);
  }
  // Whether it has ended; its exit status is then in `estado` (100 + the signal when killed).
  bool Termino() {
    int s = 0;
    if (pid > 0 && waitpid(pid, &s, WNOHANG) == pid) {
      estado = WIFEXITED(s) ? WEXITSTATUS(s) : 100 + WTERMSIG(s);
      pid = -1;
    }
    return pid <= 0;
  }
  void Mata() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
  ~Proceso() { Mata(); }
  int estado = -1;  // -1: not ended by itself
};

// The two children of a case and their folder. Every wait ends as soon as it can no longer be
// met: a child that ended early, or a failed one, ends it at once; the overall guard is the last
// resort. Whatever the wait, both logs come with a failure.
struct Pareja {
  explicit Pareja(const fs::path& d) : dir(d) {}
  // The server first (it writes its port), then the client.
  bool Arranca() {
    servidor.Arranca(dir, "servidor");
    if (!Espera([&] { return fs::exists(dir / "puerto") || servidor.Termino(); }) || !fs::exists(dir / "puerto"))
      return false;
    cliente.Arranca(dir, "cliente:" + Lee(dir / "puerto"));
    return true;
  }
  // Until both files are there; false when a child ended first.
  bool EsperaFicheros(const char* szServidor, const char* szCliente) {
    auto Estan = [&] { return fs::exists(dir / szServidor) && fs::exists(dir / szCliente); };
    return Espera([&] { return Estan() || servidor.Termino() || cliente.Termino(); }) && Estan();
  }
  // Until both have ended, or one has failed (the other is then given a few seconds to say where
  // it stands, and killed). True when both ended with 0.
  bool EsperaFin() {
    auto Fallo = [](Proceso& p) { return p.Termino() && p.estado != 0; };
    Espera([&] { return (servidor.Termino() && cliente.Termino()) || Fallo(servidor) || Fallo(cliente); });
    if (!servidor.Termino() || !cliente.Termino()) {
      for (int i = 0; i < 100 && !(servidor.Termino() && cliente.Termino()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      servidor.Mata();
      cliente.Mata();
    }
    return servidor.estado == 0 && cliente.estado == 0;
  }
  std::string Logs() const {
    return "server (exit " + std::to_string(servidor.estado) + "):\n" + Lee(dir / "servidor.log") + "\nclient (exit " +
           std::to_string(cliente.estado) + "):\n" + Lee(dir / "cliente.log");
  }
  template <class F>
  bool Espera(F&& bHecho) {
    for (int i = 0; i < kSegundosGuarda * 100; ++i) {
      if (bHecho()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  fs::path dir;
  Proceso servidor, cliente;
};

}  // namespace

// The child's entry: run only by the processes the cases below start.
TEST(GARedProcesos, DISABLED_Maquina) {
  const char* szHijo = std::getenv("VELTA_RED_HIJO");
  const char* szDir = std::getenv("VELTA_RED_DIR");
  ASSERT_TRUE(szHijo && szDir);
  const std::string hijo = szHijo;
  Hijo h{hijo == "servidor", szDir};
  if (!h.bServidor) h.uPuerto = uint16_t(std::atoi(hijo.c_str() + hijo.find(':') + 1));
  EXPECT_EQ(CorreHijo(h), 0);
}

TEST(GARedProcesos, TwoProcessesOverEnetExecuteTheSameOrdersForFiveHundredTicks) {
  test_support::ScratchDir dir("velta_red_procesos_");
  Pareja p(dir.path);
  ASSERT_TRUE(p.Arranca()) << p.Logs();
  ASSERT_TRUE(p.EsperaFin()) << p.Logs();
  const std::string s = Lee(dir.path / "servidor.txt"), c = Lee(dir.path / "cliente.txt");
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(s, c);
  EXPECT_NE(s.find("par 489 "), std::string::npos);
  EXPECT_GT(std::count(s.begin(), s.end(), '\n'), 900) << "orders of both machines, and the ticks' pairs";
}

TEST(GARedProcesos, AKilledMachineLosesTheSessionOnTheOther) {
  test_support::ScratchDir dir("velta_red_procesos_");
  Pareja p(dir.path);
  ASSERT_TRUE(p.Arranca()) << p.Logs();
  const bool bEnMarcha = p.EsperaFicheros("servidor.100", "cliente.100");
  p.cliente.Mata();
  ASSERT_TRUE(bEnMarcha) << p.Logs();
  p.cliente.estado = 0;  // killed on purpose
  EXPECT_TRUE(p.EsperaFin()) << p.Logs();
  ASSERT_TRUE(fs::exists(dir.path / "servidor.perdida")) << p.Logs();
  EXPECT_EQ(Lee(dir.path / "servidor.perdida"), std::to_string(GARed::FRAMES_AVISO_SESION_LOST + 1))
      << "the notice's frames, then the one that ends the game";
  EXPECT_NE(Lee(dir.path / "servidor.log").find("INF: SESION U PLAYER LOST"), std::string::npos);
}

}  // namespace VELTA_UNICO
