// The watcher's tick: 500 scanning watchers against 500 std::atan2 calls.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/UtilesCompor/Vigilador.h"
#include "Ratios.h"

namespace {

using velta_bench::Measure;

constexpr int kVigilantes = 500;

// Each Vigilador gets a raw pointer to its CBicho, so the units sit behind unique_ptr: the vector
// can reallocate as it grows without moving them. The watchers are declared last and so are
// destroyed first.
struct Vigilantes {
  std::vector<std::unique_ptr<CBicho>> bichos;
  std::vector<Vigilador> vigiladores;
  Vigilantes() : vigiladores(kVigilantes) {
    for (int i = 0; i < kVigilantes; ++i) {
      bichos.push_back(std::make_unique<CBicho>());
      bichos.back()->m_pVista = new Vista();
      // The product wraps modulo 2^32 and the multiplier is odd, so no two of the 500 units start
      // at the same angle.
      bichos.back()->m_aAngulo = uint32_t(i) * 0x01000193u;
      vigiladores[size_t(i)].Init(nullptr);
      vigiladores[size_t(i)].SetBicho(bichos.back().get());
      vigiladores[size_t(i)].EscaneaPorDefecto();
    }
  }
};

void BM_Vigilador_Escaneando(benchmark::State& state) {
  Vigilantes v;
  for (auto _ : state) {
    // The watchers are built once, before the loop, so an iteration times only one more tick of
    // each.
    for (Vigilador& w : v.vigiladores) w.Run();
    benchmark::DoNotOptimize(v.vigiladores.back().GetAnguloCabeza());
  }
}
BENCHMARK(BM_Vigilador_Escaneando);

void BM_Atan2_500(benchmark::State& state) {
  std::vector<double> xs(kVigilantes), ys(kVigilantes);
  for (int i = 0; i < kVigilantes; ++i) xs[size_t(i)] = std::cos(i * 0.37) * 100.0, ys[size_t(i)] = std::sin(i * 0.53) * 80.0;
  for (auto _ : state) {
    double s = 0;
    // Summing uses every result, so the calls can't be dropped as dead code.
    for (int i = 0; i < kVigilantes; ++i) s += std::atan2(ys[size_t(i)], xs[size_t(i)]);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_Atan2_500);

}  // namespace

VELTA_BENCHMARK_MAIN({"500 scanning watchers / 500 std::atan2 (time)", "BM_Vigilador_Escaneando", "BM_Atan2_500",
                      Measure::Time, 3.0, false})
