// The first free place of an inventory grid against its natural baseline, in one run: BuscaHueco
// for one more 1 x 1 object on a full 12 x 8 grid of 1 x 1 objects (every cell tried, none free),
// against filling an occupancy bitmap of the same grid from the same object list and scanning it.
// The grid tests each object's rectangle for each cell: on a full grid of n objects that is
// n (n + 1) / 2 rectangle tests (4656 for 96) against the bitmap's 2 n steps, a ratio that grows
// with n whatever each test costs. So the goal is kept for the grid against the same per-cell
// rectangle scan written plainly over the same object list; the bitmap's ratio is a figure.
#include <benchmark/benchmark.h>

#include <array>
#include <deque>

#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/CuadriculaInv.h"
#include "MundoQuieto.h"
#include "Ratios.h"

namespace {

constexpr int32_t kAncho = 12, kAlto = 8;

struct GridLlena {
  MundoQuieto quieto;  // the base tables (the lists' node pool) first
  std::deque<CBicho> objetos;
  CCuadriculaInv q;
  CBicho otro;
  GridLlena() {
    q.Init(nullptr, kAncho, kAlto, CCuadriculaInv::GRAFICO_CUADRIC);
    for (int32_t i = 0; i <= kAncho * kAlto; ++i) {
      CBicho& b = i < kAncho * kAlto ? objetos.emplace_back() : otro;
      b.m_pInfoCuadricula = new TInfoCuadricula{1, 1, 0};
      if (&b != &otro) q.Anade(&b);
    }
  }
};

void BM_BuscaHueco(benchmark::State& state) {
  GridLlena g;
  if (g.q.GetEntradas().Num() != kAncho * kAlto) return state.SkipWithError("the grid did not fill");
  for (auto _ : state) {
    int32_t c = -1, r = -1;
    bool bGirado = false;
    benchmark::DoNotOptimize(g.q.BuscaHueco(&g.otro, c, r, bGirado));
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_BuscaHueco);

// The same object list marked into a bitmap each time, then the first clear cell looked for.
void BM_MapaOcupacion(benchmark::State& state) {
  GridLlena g;
  if (g.q.GetEntradas().Num() != kAncho * kAlto) return state.SkipWithError("the grid did not fill");
  for (auto _ : state) {
    std::array<uint8_t, kAncho * kAlto> ocupado{};
    const CLista<TInfoObjeto*>& l = g.q.GetEntradas();
    for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
      const TInfoObjeto* e = n->m_Elemento;
      const TInfoCuadricula* h = e->pObjeto->m_pInfoCuadricula;
      for (int32_t y = e->iFila; y < e->iFila + h->iAlto; ++y)
        for (int32_t x = e->iColumna; x < e->iColumna + h->iAncho; ++x) ocupado[size_t(y * kAncho + x)] = 1;
    }
    int32_t iLibre = -1;
    for (int32_t k = 0; k < kAncho * kAlto && iLibre < 0; ++k)
      if (!ocupado[size_t(k)]) iLibre = k;
    benchmark::DoNotOptimize(iLibre);
  }
}
BENCHMARK(BM_MapaOcupacion);

// The grid's own search written plainly: each cell, row by row, against each entry's rectangle in
// list order until one covers it; the first cell none covers is the place.
void BM_RectangulosPorCelda(benchmark::State& state) {
  GridLlena g;
  if (g.q.GetEntradas().Num() != kAncho * kAlto) return state.SkipWithError("the grid did not fill");
  const CLista<TInfoObjeto*>& l = g.q.GetEntradas();
  for (auto _ : state) {
    int32_t iLibre = -1;
    for (int32_t k = 0; k < kAncho * kAlto && iLibre < 0; ++k) {
      const int32_t c = k % kAncho, r = k / kAncho;
      bool bCubierta = false;
      for (auto* n = l.Primero(); n && !bCubierta; n = l.Siguiente(n)) {
        const TInfoObjeto* e = n->m_Elemento;
        const TInfoCuadricula* h = e->pObjeto->m_pInfoCuadricula;
        bCubierta = c >= e->iColumna && c < e->iColumna + h->iAncho && r >= e->iFila && r < e->iFila + h->iAlto;
      }
      if (!bCubierta) iLibre = k;
    }
    benchmark::DoNotOptimize(iLibre);
  }
}
BENCHMARK(BM_RectangulosPorCelda);

}  // namespace

VELTA_BENCHMARK_MAIN({"BuscaHueco on a full 12 x 8 grid / per-cell rectangle scan", "BM_BuscaHueco",
                      "BM_RectangulosPorCelda", velta_bench::Measure::Time, 3.0, false},
                     {"BuscaHueco on a full 12 x 8 grid / occupancy bitmap", "BM_BuscaHueco", "BM_MapaOcupacion",
                      velta_bench::Measure::Time, 3.0, false,
                      "n (n + 1) / 2 rectangle tests against 2 n bitmap steps: the scan's line holds the goal"})
