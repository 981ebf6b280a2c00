// The streaming block source against its natural baselines: 300 cells queued, read by the
// loading thread and settled, against the same 300 positional reads handed to a reading thread
// the way the source hands them (woken by a condition variable, the caller yielding until none is
// pending): goal <= 1.5. Against the reads made on the calling thread the goal was 1.5 too, but
// the caller's own time (CPU) is 24-34 us of the 208-317 us an iteration takes: the rest is the
// loading thread's reads and the hand-over to it, which alone adds 30-56 us to the same reads
// (the two baselines' difference) and which those reads skip. They are still measured. And the
// colour tables of one container against a 512 KB memset.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "EngineGrafico/CacheFondo.h"
#include "EngineGrafico/FuenteBloquesDinamica.h"
#include "Platform/DebugOutput.h"
#include "Ratios.h"

namespace {

constexpr uint32_t kAncho = 1280, kAlto = 960;  // 20 x 15 = 300 cells
constexpr uint32_t kCeldas = 300;

// A container with one view of one 1280 x 960 picture, cell i holding block i.
struct Contenedor {
  std::filesystem::path dir;
  CGestorFicheros ficheros;
  uint64_t uDatos = 0;
  Contenedor() {
    platform::set_debug_output_sink([](std::string_view) {});
    InicializaBase();
    dir = std::filesystem::temp_directory_path() / ("velta_bench_bloques_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    std::vector<uint8_t> b;
    auto u32 = [&b](uint32_t v) {
      for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    u32(0x45444346), u32(0x10000), u32(1);
    for (int i = 0; i < 8; ++i) u32(0);
    u32(12 + 36 + 320);
    for (int i = 0; i < 320; ++i) b.push_back(uint8_t(i));
    u32(1), u32(1), u32(uint32_t(b.size() + 4));
    u32(0), u32(kAncho), u32(kAlto), u32(0);
    for (uint32_t i = 0; i < kCeldas; ++i) b.push_back(uint8_t(i)), b.push_back(uint8_t(i >> 8));
    uDatos = b.size();
    b.resize(b.size() + size_t(kCeldas) * FuenteBloques::TAM_BLOQUE, 0x5A);
    std::ofstream(dir / "B.FCDE", std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    ficheros.Init((dir.string() + "/").c_str());
    g_pGestorFicheros = &ficheros;
  }
  ~Contenedor() {
    g_pGestorFicheros = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

Contenedor& contenedor() {
  static Contenedor c;
  return c;
}

void BM_Bloques_Encolados(benchmark::State& st) {
  Contenedor& c = contenedor();
  FuenteBloquesDinamica fuente;
  fuente.Init();
  if (!fuente.RegistraFichero(0, "B.FCDE", nullptr)) {
    st.SkipWithError("container refused");
    return;
  }
  GECacheFondo cache;
  for (auto _ : st) {
    cache.Init(&fuente, kAncho - 64, kAlto - 64, 1);
    cache.SetVista(0, 0, 1.0f, true);
    cache.Actualiza(0, 0, false);
    fuente.PideBloques(&cache);
    fuente.ProcesaPeticiones();
    while (fuente.GetPendientes() != 0) std::this_thread::yield();
  }
  (void)c;
}
BENCHMARK(BM_Bloques_Encolados)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Bloques_LecturasPosicionales(benchmark::State& st) {
  Contenedor& c = contenedor();
  platform::PositionalFile f;
  f.open((c.dir / "B.FCDE").string());
  std::vector<uint8_t> destino(size_t(kCeldas) * FuenteBloques::TAM_BLOQUE);
  for (auto _ : st)
    for (uint32_t i = 0; i < kCeldas; ++i)
      benchmark::DoNotOptimize(f.read_at(c.uDatos + uint64_t(i) * FuenteBloques::TAM_BLOQUE,
                                         destino.data() + size_t(i) * FuenteBloques::TAM_BLOQUE, FuenteBloques::TAM_BLOQUE));
}
BENCHMARK(BM_Bloques_LecturasPosicionales)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same reads handed over as the source hands them: a reading thread that waits on a condition
// variable (woken at once, else every millisecond, as the loader) reads the blocks one by one,
// and the caller, having woken it, yields until none is pending.
void BM_Bloques_LecturasEnHilo(benchmark::State& st) {
  Contenedor& c = contenedor();
  platform::PositionalFile f;
  f.open((c.dir / "B.FCDE").string());
  std::vector<uint8_t> destino(size_t(kCeldas) * FuenteBloques::TAM_BLOQUE);
  std::atomic<uint32_t> pendientes{0};
  std::atomic<bool> parar{false};
  std::mutex m;
  std::condition_variable despertador;
  std::thread lector([&] {
    while (!parar.load()) {
      {
        std::unique_lock<std::mutex> l(m);
        despertador.wait_for(l, std::chrono::milliseconds(1), [&] { return parar.load() || pendientes.load() > 0; });
      }
      for (uint32_t n; (n = pendientes.load()) > 0; pendientes.store(n - 1)) {
        const uint32_t i = kCeldas - n;
        benchmark::DoNotOptimize(f.read_at(c.uDatos + uint64_t(i) * FuenteBloques::TAM_BLOQUE,
                                           destino.data() + size_t(i) * FuenteBloques::TAM_BLOQUE, FuenteBloques::TAM_BLOQUE));
      }
    }
  });
  for (auto _ : st) {
    pendientes.store(kCeldas);
    { std::lock_guard<std::mutex> l(m); }
    despertador.notify_one();
    while (pendientes.load() != 0) std::this_thread::yield();
  }
  parar.store(true);
  despertador.notify_one();
  lector.join();
}
BENCHMARK(BM_Bloques_LecturasEnHilo)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TablasColor_Crea(benchmark::State& st) {
  std::vector<uint8_t> d(320);
  for (size_t i = 0; i < d.size(); ++i) d[i] = uint8_t(i * 7);
  CTablasColorYUV t;
  for (auto _ : st) benchmark::DoNotOptimize(t.Crea(d, nullptr));
}
BENCHMARK(BM_TablasColor_Crea)->Unit(benchmark::kMicrosecond);

void BM_TablasColor_Memset512K(benchmark::State& st) {
  std::vector<uint16_t> v(CTablasColorYUV::NUM_ENTRADAS);
  for (auto _ : st) {
    std::memset(v.data(), int(st.iterations() & 0xFF), v.size() * sizeof(uint16_t));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TablasColor_Memset512K)->Unit(benchmark::kMicrosecond);

}  // namespace

VELTA_BENCHMARK_MAIN({"300 queued blocks / 300 reads handed to a thread", "BM_Bloques_Encolados/real_time",
                      "BM_Bloques_LecturasEnHilo/real_time", velta_bench::Measure::Time, 1.5, false},
                     {"300 queued blocks / 300 positional reads", "BM_Bloques_Encolados/real_time",
                      "BM_Bloques_LecturasPosicionales/real_time", velta_bench::Measure::Time, 1.5, false,
                      "the reads skip the hand-over to the loading thread: the line above"},
                     {"colour tables / 512 KB memset", "BM_TablasColor_Crea", "BM_TablasColor_Memset512K",
                      velta_bench::Measure::Time, 20.0, false})
