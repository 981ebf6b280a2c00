// The rail path finder over a 504-edge route graph (a yard of 19 columns by 10 rows of nodes 100
// apart, each node joined to the three nodes of the next column by edges whose tangents all lie
// east-west, so that every step from one column to the next is smooth), 100 pairs of edges per
// iteration, from a point of an edge to a point of an edge further east, against a plain Dijkstra
// with std::priority_queue over (edge, direction) that reads the same edge lengths, enabled flags
// and manoeuvre labels and takes the same smooth-step test. Goal: at most 2x.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <memory>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Msb/Tokenizador.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Navegacion/CaminoRutas.h"
#include "Juego/Navegacion/CurvaArista.h"
#include "Juego/Navegacion/GrafoRuta.h"
#include "Juego/Navegacion/RailPathFinder.h"
#include "veltatool/sectormap_writer.h"

#include "MapaEscrito.h"
#include "Ratios.h"

namespace {

constexpr int COLUMNAS = 19, FILAS = 10;
constexpr float PASO = 100.0f;
constexpr int PAREJAS = 100;

int32_t IdNodo(int i, int k) { return k * COLUMNAS + i + 1; }

std::string GrafoTexto() {
  std::string s = "( [ .ESCENARIO PATIO .NODOS (";
  for (int k = 0; k < FILAS; ++k)
    for (int i = 0; i < COLUMNAS; ++i)
      s += " [ .ID " + std::to_string(IdNodo(i, k)) + " .POS ( " + std::to_string(50 + PASO * float(i)) + " " +
           std::to_string(50 + PASO * float(k)) + " 0 ) ]";
  s += " ) .ARISTAS (";
  int32_t iId = 1;
  for (int i = 0; i + 1 < COLUMNAS; ++i)
    for (int k = 0; k < FILAS; ++k)
      for (int d = -1; d <= 1; ++d)
        if (k + d >= 0 && k + d < FILAS)
          s += " [ .TIPO NORMAL .ID " + std::to_string(iId++) + " .NODO0 " + std::to_string(IdNodo(i, k)) + " .NODO1 " +
               std::to_string(IdNodo(i + 1, k + d)) + " .R1 ( 150 0 ) .R4 ( 150 0 ) ]";
  return s + " ) ] )";
}

struct Patio {
  std::unique_ptr<CMapasSectores> mapas;
  CSector* pSector = nullptr;
  CMundo* pMundo = new CMundo;  // kept for the run
  CGrafosRutas grafos;
  CGrafoRuta* grafo = nullptr;
  struct TPareja {
    TAristaRuta *a, *b;
    TVector3 pa, pb;
  };
  std::vector<TPareja> parejas;
};

TVector3 Punto(const TAristaRuta& a) {
  CCurvaHermite c;
  DefineArista(a, c);
  TVector2 p;
  c.EvaluaEn(0.5f, &p, nullptr);
  return {p.x, p.y, 0};
}

// The smooth-step test of the finder, for the baseline: arriving at K along e, leaving along n.
bool Suave(const TAristaRuta& e, const TAristaRuta& n, const TNodoRuta* k) {
  const TVector2 l = k == e.pNodo0 ? TVector2{-e.vR1.x, -e.vR1.y} : e.vR4;
  const TVector2 s = k == n.pNodo0 ? n.vR1 : TVector2{-n.vR4.x, -n.vR4.y};
  const float c = (l.x * s.x + l.y * s.y) / (std::sqrt(l.x * l.x + l.y * l.y) * std::sqrt(s.x * s.x + s.y * s.y));
  return c >= 0.94f && c <= 1.06f;
}

// Dijkstra over (edge, direction): the cost of leaving an edge is its stored length; edges that are
// switched off or of another manoeuvre group than the start's are skipped.
float Dijkstra(const CGrafoRuta& g, const TAristaRuta* pInicio, const TAristaRuta* pDestino, std::vector<float>& dist) {
  const size_t n = g.m_Aristas.size();
  dist.assign(2 * n, INFINITY);
  using TEntrada = std::pair<float, size_t>;
  std::priority_queue<TEntrada, std::vector<TEntrada>, std::greater<TEntrada>> cola;
  const size_t i0 = size_t(pInicio - g.m_Aristas.data());
  dist[2 * i0 + 1] = 0;
  cola.push({0.0f, 2 * i0 + 1});
  const int32_t iGrupo = pInicio->iComponente;
  while (!cola.empty()) {
    const auto [d, u] = cola.top();
    cola.pop();
    if (d > dist[u]) continue;
    const TAristaRuta& e = g.m_Aristas[u / 2];
    if (&e == pDestino) return d;
    const bool bAdelante = u % 2 == 1;
    const TNodoRuta* k = bAdelante ? e.pNodo1 : e.pNodo0;
    for (const TAristaRuta* s : k->aristas) {
      if (s == &e || !s->bHabilitada || (s->EsManiobra() && s->iComponente != iGrupo) || !Suave(e, *s, k)) continue;
      const size_t v = 2 * size_t(s - g.m_Aristas.data()) + (k == s->pNodo0 ? 1 : 0);
      const float nd = d + e.fLongitud;
      if (nd < dist[v]) dist[v] = nd, cola.push({nd, v});
    }
  }
  return -1.0f;
}

Patio& ElPatio() {
  static Patio p = [] {
    Patio r;
    sectormap::Mapa m;
    m.nombre = "PATIO";
    m.hash = sectormap::FormaHash::Has2;
    sectormap::Sector s;
    s.flags = 0x1;
    const float w = PASO * COLUMNAS, h = PASO * FILAS;
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}}) s.vertices.push_back({x, y, 0});
    m.sectores.push_back(s);
    r.mapas = CargaMapaEscrito(m, "PATIO");
    if (!r.mapas) return r;
    r.pSector = r.mapas->GetMapa(0)->GetSectorPorIndice(0);
    CTokenizadorMsb t;
    const std::string texto = GrafoTexto();
    t.Init(texto.c_str(), false);
    TErrorParser e;
    std::unique_ptr<CMsb> n(CGestorMsb::ParseValor(t, e, nullptr));
    if (!n || r.grafos.Lee(n.get()) != 0 || r.grafos.m_Grafos.empty()) return r;
    r.grafos.Prepara();
    r.grafo = r.grafos.m_Grafos[0].get();
    // The graph belongs to scenario 0.
    r.grafo->m_iEscenario = 0;
    for (TNodoRuta& nodo : r.grafo->m_Nodos) nodo.iEscenario = 0;
    r.pMundo->m_pGrafosRutas = &r.grafos;
    std::mt19937 rng(504);
    std::uniform_int_distribution<size_t> d(0, r.grafo->m_Aristas.size() - 1);
    std::vector<float> dist;
    while (r.parejas.size() < PAREJAS) {
      TAristaRuta* a = &r.grafo->m_Aristas[d(rng)];
      TAristaRuta* b = &r.grafo->m_Aristas[d(rng)];
      // Further east, within reach of the rows a unit can change to on the way.
      if (b->pNodo0->vPos.x > a->pNodo1->vPos.x && Dijkstra(*r.grafo, a, b, dist) >= 0)
        r.parejas.push_back({a, b, Punto(*a), Punto(*b)});
    }
    return r;
  }();
  return p;
}

void BM_RailPathFinder(benchmark::State& state) {
  Patio& p = ElPatio();
  if (!p.grafo || !p.pSector) return state.SkipWithError("the yard did not load");
  g_pMundo = p.pMundo;
  // A mission's 100 search nodes are too few for the longest of these routes (15 of the pairs):
  // the yard is larger than a mission's rail lines.
  if (RailPathFinder::Reserva(1000) != 0) return state.SkipWithError("no search nodes");
  CaminoRutas c;
  int64_t nAristas = 0;
  for (auto _ : state) {
    for (const auto& q : p.parejas) {
      if (RailPathFinder::BuscaCamino(q.a, 0.5f, 1, q.pa, p.pSector, q.b, 0.5f, q.pb, p.pSector, &c, 0) != 0)
        return state.SkipWithError("a pair found no route");
      nAristas += c.NumAristas();
    }
  }
  state.counters["aristas_por_ruta"] = double(nAristas) / double(state.iterations() * PAREJAS);
  RailPathFinder::Libera();
  g_pMundo = nullptr;
}
BENCHMARK(BM_RailPathFinder)->Unit(benchmark::kMillisecond);

void BM_DijkstraColaPrioridad(benchmark::State& state) {
  Patio& p = ElPatio();
  if (!p.grafo) return state.SkipWithError("the yard did not load");
  std::vector<float> dist;
  for (auto _ : state) {
    float f = 0;
    for (const auto& q : p.parejas) {
      const float d = Dijkstra(*p.grafo, q.a, q.b, dist);
      if (d < 0) return state.SkipWithError("a pair found no route");
      f += d;
    }
    benchmark::DoNotOptimize(f);
  }
}
BENCHMARK(BM_DijkstraColaPrioridad)->Unit(benchmark::kMillisecond);

}  // namespace

VELTA_BENCHMARK_MAIN({"RailPathFinder / Dijkstra over the same lengths, flags and groups", "BM_RailPathFinder",
                      "BM_DijkstraColaPrioridad", velta_bench::Measure::Time, 2.0, false})
