// 1,000 advances along a tight route edge (a hairpin 60 units across) at speed 3, against ten
// evaluations of the edge's curve for each advance. Goal: at most 2 times. The mean number of tries
// of the advance's search is reported as a counter.
#include <benchmark/benchmark.h>

#include "Juego/Navegacion/CurvaArista.h"
#include "Juego/Navegacion/CurvaHermite.h"
#include "Juego/Navegacion/GrafoRuta.h"
#include "Ratios.h"

namespace {

constexpr int kAvances = 1000;

struct Horquilla {
  TNodoRuta a, b;
  TAristaRuta arista;
  Horquilla() {
    a.vPos = {0, 0, 0};
    b.vPos = {0, 60, 0};
    arista.pNodo0 = &a;
    arista.pNodo1 = &b;
    arista.vR1 = {400, 0};
    arista.vR4 = {-400, 0};
    arista.fLongitud = LongitudArista(arista);
  }
};

void BM_Avances1000(benchmark::State& state) {
  Horquilla h;
  int64_t nIteraciones = 0, nAvances = 0;
  for (auto _ : state) {
    float s = 0.0f;
    bool bAdelante = true;
    for (int i = 0; i < kAvances; ++i) {
      TAvanceArista av;
      AvanzaEnArista(&h.arista, nullptr, true, bAdelante, 3.0f, 4.0f, &s, &av);
      nIteraciones += g_nIteracionesAvance;
      ++nAvances;
      if (s >= 1.0f || s <= 0.0f) bAdelante = !bAdelante;
    }
    benchmark::DoNotOptimize(s);
  }
  state.counters["iteraciones_medias"] = double(nIteraciones) / double(nAvances ? nAvances : 1);
}
BENCHMARK(BM_Avances1000);

void BM_Evaluaciones10000(benchmark::State& state) {
  Horquilla h;
  CCurvaHermite c;
  DefineArista(h.arista, c);
  for (auto _ : state) {
    TVector2 p = {0, 0}, q;
    for (int i = 0; i < kAvances * 10; ++i) {
      c.EvaluaEn(float(i % 1000) * 0.001f, &q, nullptr);
      p.x += q.x;
    }
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_Evaluaciones10000);

}  // namespace

VELTA_BENCHMARK_MAIN({"1,000 curve advances / 10,000 curve evaluations", "BM_Avances1000", "BM_Evaluaciones10000",
                      velta_bench::Measure::Time, 2.0, false})
