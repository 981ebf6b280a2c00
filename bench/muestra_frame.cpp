// The sample mission's whole frame: the real program in this process, headless (SDL's dummy
// drivers), on a copy of the sample data with N extra walkers placed in the yard (copies of the
// patrolling soldier SOLDADO1, each on its own short beat). A frame is the world tick, the viewer
// drawn at 640 x 480 and the presentation to the dummy display: the main thread's CPU time from
// the end of one frame to the end of the next, after the first frames have warmed up. Ratios
// against the frame without extra walkers say how the cost grows with them.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Juego/Mision/Juego.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "Platform/DebugOutput.h"
#include "Ratios.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCalentamiento = 60;  // frames after the mission starts that are not measured
constexpr int kFrames = 200;        // frames measured

// The build tree: this program lives in <build>/bench.
fs::path Build() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path(); }

std::string Lee(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The record that starts at `inicio` ("[ ..."), through its closing bracket.
std::string Registro(const std::string& s, size_t inicio) {
  int nivel = 0;
  for (size_t i = inicio; i < s.size(); ++i) {
    if (s[i] == '[') ++nivel;
    if (s[i] == ']' && --nivel == 0) return s.substr(inicio, i + 1 - inicio);
  }
  return {};
}

// Where the walkers start: a grid over the yard's flat ground (the sector map's level sectors,
// data/MISIONES/MUESTRA/PATIO.SEC.TXT), leaving room for a beat of 40 to the east; n points taken
// evenly from it, so that 100 walkers spread as widely as 400.
std::vector<std::pair<int, int>> Puestos(int n) {
  struct Rect {
    int x0, y0, x1, y1;
  };
  constexpr Rect kLlanos[] = {{0, 0, 200, 160}, {216, 0, 440, 160}, {120, 160, 280, 320}, {400, 160, 640, 320},
                              {120, 320, 400, 480}};
  std::vector<std::pair<int, int>> todos;
  for (const Rect& r : kLlanos)
    for (int y = r.y0 + 10; y <= r.y1 - 10; y += 15)
      for (int x = r.x0 + 10; x + 40 <= r.x1 - 10; x += 17) todos.push_back({x, y});
  std::vector<std::pair<int, int>> elegidos;
  for (int i = 0; i < n && !todos.empty(); ++i) elegidos.push_back(todos[size_t(i) * todos.size() / size_t(n)]);
  return elegidos;
}

// SOLDADO1's record, renamed and moved: its first point goes to the walker's place and every other
// point of it keeps its offset from the first, shortened to 0.4 (its 100-long beat becomes 40).
std::string Paseante(const std::string& soldado, int i, int x, int y) {
  const std::string kToken = ".TOKEN SOLDADO1", kXyz = ".XYZ ( ";
  std::string r = soldado;
  if (size_t t = r.find(kToken); t != std::string::npos)
    r.replace(t, kToken.size(), ".TOKEN PASEANTE" + std::to_string(i));
  std::string salida;
  bool primero = true;
  double x0 = 0, y0 = 0;
  size_t resto = 0;
  for (size_t p = r.find(kXyz); p != std::string::npos; p = r.find(kXyz, resto)) {
    const size_t cierre = r.find(')', p);
    if (cierre == std::string::npos) break;
    double px = 0, py = 0;
    char z[32] = {};
    if (std::sscanf(r.c_str() + p + kXyz.size(), "%lf %lf %31s", &px, &py, z) != 3) break;
    if (primero) x0 = px, y0 = py, primero = false;
    char sz[96];
    std::snprintf(sz, sizeof sz, ".XYZ ( %g %g %s )", x + (px - x0) * 0.4, y + (py - y0) * 0.4, z);
    salida.append(r, resto, p - resto);
    salida += sz;
    resto = cierre + 1;
  }
  salida.append(r, resto);
  return salida;
}

// A copy of the sample data whose mission holds n extra walkers after SOLDADO1. The pack is left
// out: the edited mission file is read from the folder.
bool PreparaDatos(const fs::path& dir, int n) {
  fs::remove_all(dir);
  fs::create_directories(dir / "OUTPUT");
  fs::copy(Build() / "run" / "DATA", dir / "DATA", fs::copy_options::recursive);
  std::ofstream(dir / "OUTPUT" / "VELTA.CFG") << "[ .TIPOCPU 3 .QUORV [ .FRAMEADO_ADAPTATIVO 0 ] ]\r\n";
  const fs::path mis = dir / "DATA" / "MISIONES" / "MUESTRA" / "MUESTRA.MIS";
  std::string s = Lee(mis);
  const size_t p = s.find("[ .TOKEN SOLDADO1 ");
  const std::string soldado = p == std::string::npos ? std::string() : Registro(s, p);
  if (soldado.empty()) return false;
  std::string extra;
  int i = 0;
  for (auto [x, y] : Puestos(n)) extra += "\n    " + Paseante(soldado, i++, x, y);
  s.insert(p + soldado.size(), extra);
  std::ofstream(mis, std::ios::binary) << s;
  return i == n;
}

double CpuHilo() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Medida {
  int iFramesEnMarcha = 0;
  double fAnterior = 0;
  std::vector<double> frames;
};
Medida g_Medida;

void TrasFrame(int32_t) {
  const double ahora = CpuHilo();
  if (g_pJuego && g_pJuego->EnMarcha()) {
    ++g_Medida.iFramesEnMarcha;
    if (g_Medida.iFramesEnMarcha > kCalentamiento && int(g_Medida.frames.size()) < kFrames)
      g_Medida.frames.push_back(ahora - g_Medida.fAnterior);
    if (int(g_Medida.frames.size()) == kFrames) PideFinPrograma();
  }
  g_Medida.fAnterior = ahora;
}

void BM_FrameMuestra(benchmark::State& st) {
  const int n = int(st.range(0));
  const fs::path dir = fs::temp_directory_path() / ("velta_bench_muestra_" + std::to_string(getpid()));
  if (!PreparaDatos(dir, n)) {
    st.SkipWithError("the sample mission has no SOLDADO1 to copy");
    return;
  }
  const fs::path antes = fs::current_path();
  fs::current_path(dir);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("VELTA_DIRINS", "", 1);
  // A stop in case the mission never runs.
  setenv("VELTA_QUIT_AFTER_FRAMES", std::to_string(kCalentamiento + kFrames + 200).c_str(), 1);
  platform::set_debug_output_sink([](std::string_view) {});
  g_Medida = Medida{};
  g_pfnTrasFrame = TrasFrame;
  WinMain("-NOCONSOLE -NoLimitedFps -Warp MUESTRA");
  g_pfnTrasFrame = nullptr;
  platform::set_debug_output_sink({});
  fs::current_path(antes);
  fs::remove_all(dir);
  if (int(g_Medida.frames.size()) < kFrames) {
    st.SkipWithError("the mission did not run its frames");
    return;
  }
  size_t i = 0;
  for (auto _ : st) st.SetIterationTime(g_Medida.frames[i++ % g_Medida.frames.size()]);
  // The mean frame per walker count of this run: each walker's share over the frame without any.
  static std::map<int, double> medias;
  double suma = 0;
  for (double t : g_Medida.frames) suma += t;
  medias[n] = suma / double(g_Medida.frames.size());
  if (n > 0 && medias.count(0)) st.counters["us_por_paseante"] = (medias[n] - medias[0]) / n * 1e6;
}
BENCHMARK(BM_FrameMuestra)->Arg(0)->Arg(100)->Arg(400)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace

// Linear growth: a walker costs as much among 400 as among 100 (the us_por_paseante column), and
// 400 walkers' frame is at most 4 times 100 walkers'. The frame of 400 walkers must also stay
// within 10 ms, a quarter of the 40 ms tick: the table's time column says it.
VELTA_BENCHMARK_MAIN(velta_bench::Ratio{"frame, 400 walkers / 100 walkers",
                                        "BM_FrameMuestra/400/iterations:200/manual_time",
                                        "BM_FrameMuestra/100/iterations:200/manual_time", velta_bench::Measure::Time,
                                        4.0, false})
