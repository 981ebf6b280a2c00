// Start and stop of `velta -Warp MUESTRA`, headless: the real program in this process on the
// sample data (SDL's dummy drivers), timed from the call of its entry to the first frame presented
// and to the first frame of the running mission, and from the quit request (made after that frame)
// to the entry's return; and the whole program as a process (start, the mission's first frame,
// quit, exit) beside a process that does nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Juego/Mision/Juego.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "Platform/DebugOutput.h"

namespace fs = std::filesystem;

namespace {

using Reloj = std::chrono::steady_clock;

// The build tree: this program lives in <build>/bench.
fs::path Build() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path(); }

struct Tiempos {
  Reloj::time_point inicio, primerFrame, mision, peticion, ultimoFrame;
};
Tiempos g_t;

void TrasFrame(int32_t iFrame) {
  const Reloj::time_point ahora = Reloj::now();
  g_t.ultimoFrame = ahora;
  if (iFrame == 1) g_t.primerFrame = ahora;
  if (g_t.mision == Reloj::time_point{} && g_pJuego && g_pJuego->EnMarcha()) {
    g_t.mision = ahora;
    PideFinPrograma();
    g_t.peticion = Reloj::now();
  }
}

double Ms(Reloj::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// One run of the program; false when the mission never ran.
bool Ejecuta(std::map<std::string, double>& medidas) {
  const fs::path antes = fs::current_path();
  fs::current_path(Build() / "run");
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("VELTA_DIRINS", "", 1);
  setenv("VELTA_QUIT_AFTER_FRAMES", "500", 1);  // a stop in case the mission never runs
  platform::set_debug_output_sink([](std::string_view) {});
  g_t = Tiempos{};
  g_pfnTrasFrame = TrasFrame;
  g_t.inicio = Reloj::now();
  WinMain("-NOCONSOLE -Warp MUESTRA");
  const Reloj::time_point fin = Reloj::now();
  g_pfnTrasFrame = nullptr;
  platform::set_debug_output_sink({});
  fs::current_path(antes);
  if (g_t.mision == Reloj::time_point{}) return false;
  medidas["arranque_primer_frame"] = Ms(g_t.primerFrame - g_t.inicio);
  medidas["arranque_mision"] = Ms(g_t.mision - g_t.inicio);
  medidas["cierre"] = Ms(fin - g_t.peticion);
  medidas["cierre_tras_ultimo_frame"] = Ms(fin - g_t.ultimoFrame);
  return true;
}

// The medians of each phase over the runs, for the goals.
std::map<std::string, std::vector<double>> g_fases;

void BM_ArranqueYCierre(benchmark::State& st) {
  for (auto _ : st) {
    std::map<std::string, double> m;
    if (!Ejecuta(m)) {
      st.SkipWithError("the sample mission did not run");
      return;
    }
    st.SetIterationTime((m["arranque_mision"] + m["cierre"]) / 1000);
    for (const auto& [k, v] : m) g_fases[k].push_back(v);
  }
  for (const auto& [k, v] : g_fases) st.counters[k + "_ms"] = v.back();
}
BENCHMARK(BM_ArranqueYCierre)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_ProcesoVacio(benchmark::State& st) {
  for (auto _ : st) benchmark::DoNotOptimize(std::system("true"));
}
BENCHMARK(BM_ProcesoVacio)->Unit(benchmark::kMillisecond)->Iterations(10);

// The program as a process: start, the mission's first frame, quit (a window close after it), exit.
void BM_ProcesoMuestra(benchmark::State& st) {
  const fs::path build = Build();
  const std::string orden = "cd '" + (build / "run").string() +
                            "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VELTA_QUIT_AFTER_FRAMES=1 '" +
                            (build / "src" / "Main" / "velta").string() + "' -NOCONSOLE -Warp MUESTRA > /dev/null 2>&1";
  for (auto _ : st)
    if (std::system(orden.c_str()) != 0) st.SkipWithError("velta failed");
}
BENCHMARK(BM_ProcesoMuestra)->Unit(benchmark::kMillisecond)->Iterations(10);

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

// Goals: the mission's first frame within 150 ms of the start, the exit within 20 ms of the quit
// request (medians of the runs).
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const std::pair<const char*, double> metas[] = {{"arranque_mision", 150}, {"cierre", 20}};
  const char* nombres[] = {"start to the mission's first frame (ms)", "quit request to exit (ms)"};
  std::printf("\nGoals (medians of the runs):\n");
  std::printf("  %-52s %8.1f\n", "start to the first frame presented (ms)", Mediana(g_fases["arranque_primer_frame"]));
  for (size_t i = 0; i < 2; ++i) {
    const double m = Mediana(g_fases[metas[i].first]);
    if (m < 0) {
      std::printf("  %-52s not measured\n", nombres[i]);
      continue;
    }
    std::printf("  %-52s %8.1f  goal <  %.1f  %s\n", nombres[i], m, metas[i].second, m < metas[i].second ? "met" : "NOT MET");
  }
  return 0;
}
