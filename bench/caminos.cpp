// The sector-graph path search on a 2,000-sector maze (a 50 x 40 grid of cells, about a quarter of
// them walled off), 100 connected pairs per iteration, against a plain Dijkstra over the same
// sectors with std::priority_queue that calls the same walkability tests (EsSectorTransitable,
// PasoTransitable) and edge cost (CosteArista) on every edge it relaxes. Goal: at most 2x.
// The same maze with about 150 avoidable cylinders registered (its sectors cut into free areas and
// stretches), searched for the pairs that stay connected, against the search on the bare maze.
// Goal: at most 1.5x.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <queue>
#include <random>
#include <utility>
#include <vector>

#include "Base/Lista.h"
#include "Juego/GestorVentanas/CaminoSectores.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Movilidad.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/TramosPared.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Peaton/BuscaCamino.h"
#include "veltatool/sectormap_writer.h"

#include "MapaEscrito.h"
#include "Ratios.h"

namespace {

constexpr int COLUMNAS = 50, FILAS = 40;
constexpr float CELDA = 32.0f;
constexpr int PAREJAS = 100;
constexpr int32_t MOVILIDAD = 7;
constexpr int CILINDROS = 150;

struct Laberinto {
  std::unique_ptr<CMapasSectores> mapas;
  CMapaSectores* mapa = nullptr;
  std::vector<std::pair<CSector*, CSector*>> parejas;
};

sectormap::Mapa EscribeLaberinto(std::mt19937& rng) {
  std::bernoulli_distribution muro(0.25);
  sectormap::Mapa m;
  m.nombre = "LABERINTO";
  m.hash = sectormap::FormaHash::Has2;
  for (int k = 0; k < FILAS; ++k)
    for (int i = 0; i < COLUMNAS; ++i) {
      sectormap::Sector s;
      s.flags = muro(rng) ? 0x0 : 0x1;  // TRANSITABLE or walled off
      const float x = float(i) * CELDA, y = float(k) * CELDA;
      for (auto [a, b] : {std::pair{x, y}, {x + CELDA, y}, {x + CELDA, y + CELDA}, {x, y + CELDA}})
        s.vertices.push_back({a, b, 0});
      m.sectores.push_back(std::move(s));
    }
  return m;
}

// The walkable sectors reached from s (breadth first over walkable neighbours).
std::vector<uint8_t> Alcanzables(const CMapaSectores& m, const CSector* s) {
  std::vector<uint8_t> visto(m.GetNumSectores(), 0);
  std::vector<const CSector*> cola{s};
  visto[s->m_nIndice] = 1;
  for (size_t q = 0; q < cola.size(); ++q)
    for (uint32_t l = 0; l < cola[q]->m_nLados; ++l) {
      const CSector* v = cola[q]->m_pLados[l].m_pVecino;
      if (v && v->EsTransitable() && !visto[v->m_nIndice]) visto[v->m_nIndice] = 1, cola.push_back(v);
    }
  return visto;
}

Laberinto CargaLaberinto() {
  Laberinto r;
  std::mt19937 rng(2000);
  r.mapas = CargaMapaEscrito(EscribeLaberinto(rng), "LABERINTO");
  r.mapa = r.mapas ? r.mapas->GetMapa(0) : nullptr;
  if (!r.mapa) return r;
  std::uniform_int_distribution<uint32_t> d(0, r.mapa->GetNumSectores() - 1);
  while (r.parejas.size() < PAREJAS) {
    CSector* a = r.mapa->GetSectorPorIndice(d(rng));
    CSector* b = r.mapa->GetSectorPorIndice(d(rng));
    if (a != b && a->EsTransitable() && b->EsTransitable() && Alcanzables(*r.mapa, a)[b->m_nIndice])
      r.parejas.emplace_back(a, b);
  }
  return r;
}

const Laberinto& ElLaberinto() {
  static const Laberinto l = [] {
    Laberinto r = CargaLaberinto();
    if (r.mapa) ReservaPoolNodos(2 * r.mapa->GetNumSectores());
    return r;
  }();
  return l;
}

struct Cilindrico : IBicho {
  Cilindro vol;
  int32_t RecibeMensaje(int32_t, intptr_t) override { return 0; }
  void DebugInfo(DebugTraceList*) override {}
  ~Cilindrico() override { m_pVolColision = nullptr; }
};

// A second copy of the maze with the cylinders registered: radius 4 to 9, each near a corner of a
// walkable cell (off the cells' centres, where the pairs start and end) so that most stay
// avoidable; the pairs kept are those the search still connects.
struct LaberintoConChocables {
  Laberinto l = CargaLaberinto();
  std::vector<std::unique_ptr<Cilindrico>> chocables;
  CLista<IBicho*> esqu{EOrigenNodos::Heap};
  CLista<CChocableFijo*> fijos{EOrigenNodos::Heap};
  CTramosPared tramos;
  std::vector<std::pair<CSector*, CSector*>> parejas;

  LaberintoConChocables() {
    if (!l.mapa) return;
    std::mt19937 rng(150);
    std::uniform_int_distribution<uint32_t> d(0, l.mapa->GetNumSectores() - 1);
    std::uniform_real_distribution<float> radio(4.0f, 9.0f), lado(7.0f, 11.0f);
    std::bernoulli_distribution este, norte;
    while (chocables.size() < CILINDROS) {
      CSector* s = l.mapa->GetSectorPorIndice(d(rng));
      if (!s->EsTransitable()) continue;
      auto c = std::make_unique<Cilindrico>();
      c->vol.Init(20, radio(rng));
      const float x = s->m_fXMin + (este(rng) ? CELDA - lado(rng) : lado(rng));
      const float y = s->m_fYMin + (norte(rng) ? CELDA - lado(rng) : lado(rng));
      c->m_Pos = {{x, y, 0}, s};
      c->m_pVolColision = &c->vol;
      c->m_uFlagsListas = FL_LISTA_ESQU;
      esqu.Anade(c.get());
      chocables.push_back(std::move(c));
    }
    tramos.Init();
    tramos.Recalcula(esqu, fijos);
    CCaminoSectores c;
    c.Init();
    for (const auto& [a, b] : l.parejas)
      if (BuscaCamino(nullptr, a, a->m_vCentro, b, b->m_vCentro, &c, MOVILIDAD, 0, nullptr, false) == 0)
        parejas.emplace_back(a, b);
  }
  ~LaberintoConChocables() { tramos.Fin(); }
};

const LaberintoConChocables& ConChocables() {
  ElLaberinto();  // the pool, sized as for the bare maze
  static const LaberintoConChocables l;
  return l;
}

// Dijkstra over sectors; every relaxed edge pays the search's own tests and cost.
float Dijkstra(const CMapaSectores& m, CSector* pIni, CSector* pFin, std::vector<TNodoBusqueda>& nodos,
               std::vector<float>& dist) {
  const TVector3 vIni = pIni->m_vCentro, vFin = pFin->m_vCentro;
  nodos.assign(m.GetNumSectores(), TNodoBusqueda{});
  dist.assign(m.GetNumSectores(), COSTE_INFINITO);
  using Par = std::pair<float, uint32_t>;
  std::priority_queue<Par, std::vector<Par>, std::greater<Par>> abiertos;
  nodos[pIni->m_nIndice].nodo.m_pSector = pIni;
  dist[pIni->m_nIndice] = 0;
  abiertos.push({0.0f, pIni->m_nIndice});
  while (!abiertos.empty()) {
    const auto [g, i] = abiertos.top();
    abiertos.pop();
    if (g > dist[i]) continue;
    TNodoBusqueda& de = nodos[i];
    CSector* s = de.nodo.m_pSector;
    if (s == pFin) return g;
    for (uint32_t l = 0; l < s->m_nLados; ++l) {
      CSector* v = s->m_pLados[l].m_pVecino;
      if (!v || !EsSectorTransitable(MOVILIDAD, v, nullptr, false, false)) continue;
      TNodoBusqueda a;
      a.nodo.m_eTipo = NODO_SECTOR;
      a.nodo.m_pSector = v;
      a.pPadre = &de;
      a.pLadoEntrada = &s->m_pLados[l];
      de.nodo.m_iLadoConexion = int32_t(l);
      if (!PasoTransitable(MOVILIDAD, &de.nodo, &a.nodo, nullptr, false, false)) continue;
      const float c = g + CosteArista(de, a, 0, vIni, vFin, pFin);
      if (c < dist[v->m_nIndice]) {
        dist[v->m_nIndice] = c;
        nodos[v->m_nIndice] = a;
        abiertos.push({c, v->m_nIndice});
      }
    }
  }
  return COSTE_INFINITO;
}

// Every pair searched, centre to centre, each iteration.
void BuscaParejas(benchmark::State& state, const std::vector<std::pair<CSector*, CSector*>>& parejas) {
  CCaminoSectores c;
  c.Init();
  for (auto _ : state) {
    int32_t nFallos = 0;
    for (const auto& [a, b] : parejas)
      nFallos += BuscaCamino(nullptr, a, a->m_vCentro, b, b->m_vCentro, &c, MOVILIDAD, 0, nullptr, false);
    if (nFallos) return state.SkipWithError("a connected pair found no path");
    benchmark::DoNotOptimize(c.m_nNodos);
  }
}

void BM_BuscaCamino(benchmark::State& state) {
  const Laberinto& l = ElLaberinto();
  if (!l.mapa) return state.SkipWithError("the maze did not load");
  BuscaParejas(state, l.parejas);
}
BENCHMARK(BM_BuscaCamino)->Unit(benchmark::kMillisecond);

void BM_BuscaCaminoConChocables(benchmark::State& state) {
  const LaberintoConChocables& l = ConChocables();
  if (!l.l.mapa || l.parejas.size() < PAREJAS / 2) return state.SkipWithError("too few pairs stay connected");
  BuscaParejas(state, l.parejas);
  state.counters["parejas"] = double(l.parejas.size());
}
BENCHMARK(BM_BuscaCaminoConChocables)->Unit(benchmark::kMillisecond);

// The search on the bare maze over the pairs the cylinders left connected.
void BM_BuscaCaminoSinChocables(benchmark::State& state) {
  const Laberinto& bare = ElLaberinto();
  const LaberintoConChocables& l = ConChocables();
  if (!bare.mapa || !l.l.mapa) return state.SkipWithError("the maze did not load");
  // The same pairs by sector number, in the bare copy.
  std::vector<std::pair<CSector*, CSector*>> parejas;
  for (const auto& [a, b] : l.parejas)
    parejas.emplace_back(bare.mapa->GetSectorPorIndice(a->m_nIndice), bare.mapa->GetSectorPorIndice(b->m_nIndice));
  BuscaParejas(state, parejas);
}
BENCHMARK(BM_BuscaCaminoSinChocables)->Unit(benchmark::kMillisecond);

void BM_DijkstraColaPrioridad(benchmark::State& state) {
  const Laberinto& l = ElLaberinto();
  if (!l.mapa) return state.SkipWithError("the maze did not load");
  std::vector<TNodoBusqueda> nodos;
  std::vector<float> dist;
  for (auto _ : state) {
    float f = 0;
    for (const auto& [a, b] : l.parejas) f += Dijkstra(*l.mapa, a, b, nodos, dist);
    benchmark::DoNotOptimize(f);
  }
}
BENCHMARK(BM_DijkstraColaPrioridad)->Unit(benchmark::kMillisecond);

}  // namespace

VELTA_BENCHMARK_MAIN({"BuscaCamino / Dijkstra with the same tests and costs", "BM_BuscaCamino",
                      "BM_DijkstraColaPrioridad", velta_bench::Measure::Time, 2.0, false},
                     {"BuscaCamino among ~150 cylinders / on the bare maze", "BM_BuscaCaminoConChocables",
                      "BM_BuscaCaminoSinChocables", velta_bench::Measure::Time, 1.5, false})
