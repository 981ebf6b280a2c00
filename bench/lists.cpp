// List churn as the game does it every frame: append a batch, walk it, remove it again.
// Pool-backed CLista against std::list (one heap call per node) and a heap-noded CLista.
#include <benchmark/benchmark.h>

#include <list>
#include <vector>

#include "Base/Lista.h"
#include "Base/Memoria.h"

namespace {

// Runs two workloads on lists of pointers into one shared integer array: a fill, sum and drain
// that ends empty, and a mixed pass that deletes alternate elements and refills the list to n.
// Each has a CLista form, templated on where its nodes come from, and a std::list twin taking the
// same steps. The array is indexed without a check, so it must be at least as long as the largest
// Arg registered below.
std::vector<int> g_objetos(4096);

template <EOrigenNodos origen>
void BM_CLista(benchmark::State& state) {
  InicializaBase();
  const int n = static_cast<int>(state.range(0));
  CLista<int*> lista(origen);
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) lista.Anade(&g_objetos[i]);
    long suma = 0;
    CIteradorLista<int*> it;
    for (it.Comienza(lista, true); !it.AlFinal(); it.Siguiente()) suma += *it.Actual();
    it.Termina();
    // The header has no advance step because BorraActual itself moves on to the following element;
    // adding Siguiente here would skip every second one and leave the next iteration a list that
    // isn't empty.
    for (it.Comienza(lista, true); !it.AlFinal();) it.BorraActual();
    it.Termina();
    benchmark::DoNotOptimize(suma);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_StdList(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::list<int*> lista;
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) lista.push_back(&g_objetos[i]);
    long suma = 0;
    for (int* p : lista) suma += *p;
    for (auto it = lista.begin(); it != lista.end();) it = lista.erase(it);
    benchmark::DoNotOptimize(suma);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// Interleaved churn: remove every other element and append new ones, as units come and go.
template <EOrigenNodos origen>
void BM_CListaMezcla(benchmark::State& state) {
  InicializaBase();
  const int n = static_cast<int>(state.range(0));
  CLista<int*> lista(origen);
  for (int i = 0; i < n; ++i) lista.Anade(&g_objetos[i]);
  for (auto _ : state) {
    CIteradorLista<int*> it;
    bool borrar = true;
    // Starting with a deletion, n = 4096 loses positions 0, 2, 4 and so on; 2048 elements stay and
    // the refill below appends 2048 more.
    for (it.Comienza(lista, true); !it.AlFinal(); borrar = !borrar) {
      if (borrar)
        it.BorraActual();
      else
        it.Siguiente();
    }
    it.Termina();
    while (lista.Num() < n) lista.Anade(&g_objetos[lista.Num()]);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_StdListMezcla(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::list<int*> lista;
  for (int i = 0; i < n; ++i) lista.push_back(&g_objetos[i]);
  for (auto _ : state) {
    bool borrar = true;
    // The flag flips only after the body has used it, and both branches yield the next valid
    // iterator, since erase returns the successor.
    for (auto it = lista.begin(); it != lista.end(); borrar = !borrar) it = borrar ? lista.erase(it) : std::next(it);
    while (static_cast<int>(lista.size()) < n) lista.push_back(&g_objetos[lista.size()]);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_CLista<EOrigenNodos::Pool>)->Arg(64)->Arg(4096);
BENCHMARK(BM_CLista<EOrigenNodos::Heap>)->Arg(64)->Arg(4096);
BENCHMARK(BM_StdList)->Arg(64)->Arg(4096);
BENCHMARK(BM_CListaMezcla<EOrigenNodos::Pool>)->Arg(4096);
BENCHMARK(BM_CListaMezcla<EOrigenNodos::Heap>)->Arg(4096);
BENCHMARK(BM_StdListMezcla)->Arg(4096);
