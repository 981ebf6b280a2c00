// A full saved game's payload: 4 MB written field by field (64-byte records) into the save
// stream's memory writer, which starts at 1 MB and grows in 512 KB steps, against a memcpy of the
// same bytes into a ready buffer.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Ratios.h"
#include "Utils/GrabaCarga.h"
#include "Utils/StreamGrabacarga.h"

namespace {

constexpr size_t kCarga = 4u << 20;
constexpr int32_t kRegistro = 64;

const std::vector<uint8_t>& Datos() {
  static const std::vector<uint8_t> d = [] {
    std::vector<uint8_t> v(kCarga);
    for (size_t i = 0; i < v.size(); ++i) v[i] = uint8_t(i * 131u);
    return v;
  }();
  return d;
}

void BM_GrabaPartida4MB(benchmark::State& state) {
  const std::vector<uint8_t>& d = Datos();
  for (auto _ : state) {
    CStreamEscrituraMemoria w(0x100000, 0x80000);
    for (size_t i = 0; i < d.size(); i += kRegistro)
      GrabaCargaCampo(&w, 1, const_cast<uint8_t*>(d.data() + i), kRegistro);
    benchmark::DoNotOptimize(w.DameDatos());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kCarga));
}
BENCHMARK(BM_GrabaPartida4MB);

void BM_Memcpy4MB(benchmark::State& state) {
  const std::vector<uint8_t>& d = Datos();
  std::vector<uint8_t> destino(kCarga);
  for (auto _ : state) {
    std::memcpy(destino.data(), d.data(), d.size());
    benchmark::DoNotOptimize(destino.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kCarga));
}
BENCHMARK(BM_Memcpy4MB);

}  // namespace

VELTA_BENCHMARK_MAIN({"full save of a 4 MB payload / memcpy into a ready buffer", "BM_GrabaPartida4MB",
                      "BM_Memcpy4MB", velta_bench::Measure::Time, 3.0, false})
