// The world's tick start: 50 changes queued among 500 units of the execution list (25 units taken
// out, 25 put in) applied by the world, against a std::vector taking the same changes with
// push_back and erase-remove.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Base/Memoria.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/Mundo.h"
#include "Ratios.h"

namespace {

struct Bicho : IBicho {
  int32_t RecibeMensaje(int32_t, intptr_t) override { return 0; }
  void DebugInfo(DebugTraceList*) override {}
};

constexpr int kBichos = 500;
constexpr int kCambios = 25;  // out and in, each

std::vector<Bicho>& Bichos() {
  static std::vector<Bicho> v(kBichos + kCambios);
  return v;
}

// Units leave from spread positions of the list and come back at its end on the next round.
int Elegido(int i) { return (i * 37 + 11) % kBichos; }

void BM_MundoInicioTick(benchmark::State& state) {
  InicializaBase();
  std::vector<Bicho>& b = Bichos();
  CMundo mundo;
  for (Bicho& x : b) {
    x.m_uFlagsListas = x.m_uFlagsListas2 = 0;
    mundo.MeteBicho(&x);
  }
  for (int i = 0; i < kBichos; ++i) mundo.MeteBichoEnListas(&b[static_cast<size_t>(i)], FL_LISTA_EJEC);
  mundo.AplicaListasDiferidas();
  int ronda = 0;
  for (auto _ : state) {
    // Those out since the last round come back; another set leaves.
    for (int i = 0; i < kCambios; ++i) {
      Bicho* p = &b[static_cast<size_t>(Elegido(i + ronda * kCambios))];
      mundo.SacaBichoDeListas(p, FL_LISTA_EJEC);
      mundo.MeteBichoEnListas(&b[static_cast<size_t>(kBichos + i)], FL_LISTA_EJEC);
    }
    mundo.AplicaListasDiferidas();
    for (int i = 0; i < kCambios; ++i) {
      mundo.SacaBichoDeListas(&b[static_cast<size_t>(kBichos + i)], FL_LISTA_EJEC);
      mundo.MeteBichoEnListas(&b[static_cast<size_t>(Elegido(i + ronda * kCambios))], FL_LISTA_EJEC);
    }
    mundo.AplicaListasDiferidas();
    ++ronda;
    benchmark::DoNotOptimize(mundo.m_lBichosEjec.m_Lista.Num());
  }
  // The units are the benchmark's, not the world's.
  mundo.m_lBichos.m_Lista.Vacia();
  for (auto* l : {&mundo.m_lBichosEjec}) l->m_Lista.Vacia();
}
BENCHMARK(BM_MundoInicioTick)->Unit(benchmark::kMicrosecond);

void BM_VectorPushBackEraseRemove(benchmark::State& state) {
  std::vector<Bicho>& b = Bichos();
  std::vector<IBicho*> v;
  for (int i = 0; i < kBichos; ++i) v.push_back(&b[static_cast<size_t>(i)]);
  int ronda = 0;
  for (auto _ : state) {
    for (int i = 0; i < kCambios; ++i) {
      IBicho* p = &b[static_cast<size_t>(Elegido(i + ronda * kCambios))];
      v.erase(std::remove(v.begin(), v.end(), p), v.end());
      v.push_back(&b[static_cast<size_t>(kBichos + i)]);
    }
    for (int i = 0; i < kCambios; ++i) {
      IBicho* p = &b[static_cast<size_t>(kBichos + i)];
      v.erase(std::remove(v.begin(), v.end(), p), v.end());
      v.push_back(&b[static_cast<size_t>(Elegido(i + ronda * kCambios))]);
    }
    ++ronda;
    benchmark::DoNotOptimize(v.data());
  }
}
BENCHMARK(BM_VectorPushBackEraseRemove)->Unit(benchmark::kMicrosecond);

}  // namespace

VELTA_BENCHMARK_MAIN({"tick start with 50 queued changes / vector", "BM_MundoInicioTick",
                      "BM_VectorPushBackEraseRemove", velta_bench::Measure::Time, 3.0, false})
