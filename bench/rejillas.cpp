// Grids of a sector map, each against its natural baseline in the same run:
//   refilling the unit grid with 300 units as the world does (emptying it, noting every unit's
//   cell, then placing them) against the same reads and cell arithmetic into a flat vector: each
//   unit's position read, clamped into the grid's extent and turned into a cell index, stored
//   with its pointer (goal: at most 2x; the grid adds the stores into the cells and the listing
//   of cells filled first); the same refill one insertion at a time is measured beside it, for
//   reference;
//   the sector hash's BuscaSector on a 500-sector map against a linear scan of its sectors with
//   the same floor test (goal: at most 0.1x).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Rejilla.h"
#include "Juego/Mundo/RejillaSectores.h"
#include "Juego/Mundo/Sector.h"

#include "MapaEscrito.h"
#include "Ratios.h"

namespace {

constexpr int COLUMNAS = 25, FILAS = 20;  // 500 sectors
constexpr float LADO = 64.0f;
constexpr int UNIDADES = 300;

struct Unidad : IBicho {
  int32_t RecibeMensaje(int32_t, intptr_t) override { return 0; }
  void DebugInfo(DebugTraceList*) override {}
};

std::unique_ptr<CMapasSectores> Campo() {
  sectormap::Mapa mapa;
  mapa.nombre = "CAMPO";
  for (int k = 0; k < FILAS; ++k)
    for (int i = 0; i < COLUMNAS; ++i) {
      sectormap::Sector s;
      s.flags = 0x1;
      s.c = float((i + k) % 3);
      const float x = i * LADO, y = k * LADO;
      for (auto [a, b] : {std::pair{x, y}, {x + LADO, y}, {x + LADO, y + LADO}, {x, y + LADO}}) s.vertices.push_back({a, b, 0});
      mapa.sectores.push_back(std::move(s));
    }
  return CargaMapaEscrito(mapa, "campo.sec");
}

struct Datos {
  std::unique_ptr<CMapasSectores> mapas = Campo();
  std::vector<std::unique_ptr<Unidad>> unidades;
  std::vector<TVector2> puntos;
  Datos() {
    std::mt19937 rng(27);
    std::uniform_real_distribution<float> x(0.5f, COLUMNAS * LADO - 0.5f), y(0.5f, FILAS * LADO - 0.5f);
    for (int i = 0; i < UNIDADES; ++i) {
      auto u = std::make_unique<Unidad>();
      u->m_Pos.vPos = {x(rng), y(rng), 0};
      unidades.push_back(std::move(u));
    }
    for (int i = 0; i < 1024; ++i) puntos.push_back({x(rng), y(rng)});
  }
  CMapaSectores& Mapa() const { return *mapas->GetMapa(0); }
};

const Datos& D() {
  static const Datos d;
  return d;
}

template <bool UNO_A_UNO>
void RellenaRejilla(benchmark::State& st) {
  const Datos& d = D();
  CRejilla r;
  const CMapaSectores& m = d.Mapa();
  if (r.Init(m.m_fXMin, m.m_fYMin, m.m_fXMax, m.m_fYMax, 24.0f) != 0) st.SkipWithError("grid");
  for (auto _ : st) {
    r.Limpia();
    if constexpr (UNO_A_UNO) {
      for (const auto& u : d.unidades) r.InsertaBicho(u.get());
    } else {
      for (const auto& u : d.unidades) r.ApuntaBicho(u.get());
      r.ColocaApuntados();
    }
    benchmark::DoNotOptimize(r.GetNumOcupadas());
  }
}
void BM_RellenaRejilla(benchmark::State& st) { RellenaRejilla<false>(st); }
void BM_RellenaRejillaUnoAUno(benchmark::State& st) { RellenaRejilla<true>(st); }
BENCHMARK(BM_RellenaRejilla);
BENCHMARK(BM_RellenaRejillaUnoAUno);

void BM_CeldasEnVector(benchmark::State& st) {
  const Datos& d = D();
  const CMapaSectores& m = d.Mapa();
  CRejilla r;  // for its cell size and counts only
  if (r.Init(m.m_fXMin, m.m_fYMin, m.m_fXMax, m.m_fYMax, 24.0f) != 0) st.SkipWithError("grid");
  const float fMinX = m.m_fXMin, fMinY = m.m_fYMin, fMaxX = m.m_fXMax, fMaxY = m.m_fYMax;
  const int32_t iDesp = r.GetDesplazamiento(), nColumnas = r.GetColumnas(), nFilas = r.GetFilas();
  struct Entrada {
    IBicho* p;
    int32_t iCelda;
  };
  std::vector<Entrada> v;
  for (auto _ : st) {
    v.clear();
    for (const auto& u : d.unidades) {
      float x = u->m_Pos.vPos.x, y = u->m_Pos.vPos.y;
      if (!(x >= fMinX)) x = fMinX;
      if (!(x <= fMaxX)) x = fMaxX;
      if (!(y >= fMinY)) y = fMinY;
      if (!(y <= fMaxY)) y = fMaxY;
      int32_t c = int32_t(x - fMinX) >> iDesp, f = int32_t(y - fMinY) >> iDesp;
      if (c >= nColumnas) c = nColumnas - 1;
      if (f >= nFilas) f = nFilas - 1;
      v.push_back({u.get(), f * nColumnas + c});
    }
    benchmark::DoNotOptimize(v.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CeldasEnVector);

void BM_BuscaSector(benchmark::State& st) {
  const Datos& d = D();
  size_t i = 0;
  for (auto _ : st) {
    const TVector2& p = d.puntos[i++ % d.puntos.size()];
    benchmark::DoNotOptimize(d.Mapa().m_HashSectores.BuscaSector(p.x, p.y, 100.0f));
  }
}
BENCHMARK(BM_BuscaSector);

void BM_BuscaSectorLineal(benchmark::State& st) {
  const Datos& d = D();
  const CMapaSectores& m = d.Mapa();
  size_t i = 0;
  for (auto _ : st) {
    const TVector2& p = d.puntos[i++ % d.puntos.size()];
    const CSector* r = nullptr;
    for (uint32_t k = 0; k < m.GetNumSectores() && !r; ++k) {
      const CSector& s = m.m_pSectores1[k];
      if (s.ContienePunto2D(p) && s.GetAltura(p.x, p.y) <= 100.1f) r = &s;
    }
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_BuscaSectorLineal);

}  // namespace

VELTA_BENCHMARK_MAIN({"unit grid refill / cells computed into a vector", "BM_RellenaRejilla", "BM_CeldasEnVector",
                      velta_bench::Measure::Time, 2.0, false},
                     {"BuscaSector / linear scan of 500 sectors", "BM_BuscaSector", "BM_BuscaSectorLineal",
                      velta_bench::Measure::Time, 0.1, false})
