// Sector maps on a 4,032-sector map (a jittered grid of 64-unit cells), each against its natural
// baseline in the same run, with the ratios printed at the end:
//   point location through the hash against a linear scan of every sector (goal: 50x faster);
//   the quadrant containment test against CPoligono2D::PuntoDentro (goal: at most 1.5x slower);
//   a walk over N crossings against N hash lookups (goal: no slower);
//   loading a "HAS2" file against fread plus memcpy (goal: at most 10x);
//   loading without a hash section, building the hash, against the "HAS2" load (goal: at most 5x).
// A load allocates about 3 MB; the allocator's trimming between iterations would time page
// faults rather than the loader, so the heap is kept (SinDevolverMemoria).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Base/Poligono2D.h"
#include "Juego/Mundo/CargadorMapasSectores.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/TraceLine.h"
#include "Platform/DebugOutput.h"
#include "veltatool/sectormap_writer.h"

#include "Ratios.h"
#include "SinDevolverMemoria.h"

namespace {

// The vertex grid is one larger each way, 65 by 64 corners for 64 by 63 = 4,032 cells, so loops
// over corners run to the constant inclusive and loops over cells stop short of it.
constexpr int COLUMNAS = 64, FILAS = 63;
constexpr float LADO = 64.0f;
// Must stay below COLUMNAS: the segments start at the centre of column 0 and end at the centre of
// column CRUCES. With 32 they end at x = 32 + 64 * 32 = 2080, well inside the 4,096-unit width.
constexpr int CRUCES = 32;

// The generator is seeded afresh on each call, so two calls give the same geometry and the two
// files differ only in the hash form asked for. A jitter of 12 leaves neighbouring corners at
// least 40 apart along the grid and at most 24 out of line across it. Before rounding, the cross
// product at a corner is then at least 40 * 40 - 24 * 24 = 1024, so the cells stay convex.
std::vector<uint8_t> EscribeMapa(sectormap::FormaHash forma) {
  std::mt19937 rng(4000);
  std::uniform_real_distribution<float> j(-12.0f, 12.0f);
  // Cuts coordinates towards zero to eighths, which a float holds exactly at this size: 75.3
  // becomes 602 / 8 = 75.25.
  auto q = [](float v) { return float(int(v * 8.0f)) / 8.0f; };
  std::vector<std::vector<std::pair<float, float>>> v(COLUMNAS + 1, std::vector<std::pair<float, float>>(FILAS + 1));
  // On the border the remainder is 0 and that coordinate gets no jitter, so the outline stays a
  // straight rectangle from (0, 0) to (4096, 4032). The corners along it may still slide along the
  // border, because the other coordinate keeps its jitter.
  for (int i = 0; i <= COLUMNAS; ++i)
    for (int k = 0; k <= FILAS; ++k)
      v[i][k] = {q(i * LADO + (i % COLUMNAS ? j(rng) : 0)), q(k * LADO + (k % FILAS ? j(rng) : 0))};
  sectormap::Mapa mapa;
  mapa.nombre = "BANCO";
  mapa.hash = forma;
  for (int k = 0; k < FILAS; ++k) {
    for (int i = 0; i < COLUMNAS; ++i) {
      sectormap::Sector s;
      s.flags = 0x1;
      // The two values cycle with different periods, so cells that share a side differ: column 3,
      // row 4 gets 0.02 and 4, and column 4, row 4 gets 0.03 and 4.
      s.a = 0.01f * float((i + k) % 5);
      s.c = float(k % 7);
      // The corners go round the cell in order, counterclockwise with y upwards. Both cells beside
      // a side read the same entries of the corner table, so their shared corners are identical to
      // the bit.
      for (auto [a, b] : {std::pair{i, k}, {i + 1, k}, {i + 1, k + 1}, {i, k + 1}})
        s.vertices.push_back({v[a][b].first, v[a][b].second, 0});
      mapa.sectores.push_back(std::move(s));
    }
  }
  std::vector<uint8_t> bytes;
  std::string error;
  // A failure is only printed here; the caller finds out when it loads the bytes.
  if (!sectormap::escribe(mapa, bytes, error)) std::fprintf(stderr, "bench: %s\n", error.c_str());
  return bytes;
}

// Both loader calls report failure with a nonzero value, and the short circuit skips the read when
// the preparation fails. The caller gets null on failure and otherwise owns the maps, which
// outlive the local loader.
std::unique_ptr<CMapasSectores> Carga(const uint8_t* p, size_t n) {
  CCargadorMapasSectores c;
  if (c.Prepara(1) || c.LeeMemoria(p, n, "banco.sec", 0)) return nullptr;
  std::unique_ptr<CMapasSectores> m(c.GetMapas());
  return m;
}

// The inputs the benchmarks share, built once. The entries of puntos and sectorDePunto go in
// pairs, and polygon i has the corners of sector i, so one index serves the containment test of
// either kind.
struct Datos {
  std::vector<uint8_t> has2, sinHash;
  std::string ruta;
  std::unique_ptr<CMapasSectores> mapas;
  std::vector<TVector2> puntos;
  std::vector<CPoligono2D> poligonos;
  std::vector<uint32_t> sectorDePunto;
  Datos() {
    // Comes before the first large allocation, so the setting covers the set-up as well as the
    // timed loads.
    SinDevolverMemoria();
    // Debug text is thrown away, so that whatever the loader prints does not enter its time.
    platform::set_debug_output_sink([](std::string_view) {});
    has2 = EscribeMapa(sectormap::FormaHash::Has2);
    sinHash = EscribeMapa(sectormap::FormaHash::Ninguna);
    // The random number in the name keeps two runs at the same time from writing and removing each
    // other's file.
    ruta = (std::filesystem::temp_directory_path() / ("velta_bench_" + std::to_string(std::random_device{}()) + ".sec")).string();
    FILE* f = std::fopen(ruta.c_str(), "wb");
    std::fwrite(has2.data(), 1, has2.size(), f);
    std::fclose(f);
    mapas = Carga(has2.data(), has2.size());
    // The map without a hash section is loaded once just to check it; that copy is dropped at once
    // and the benchmarks load it again.
    if (!mapas || !Carga(sinHash.data(), sinHash.size())) std::fprintf(stderr, "bench: the map does not load\n");
    const CMapaSectores& m = *mapas->GetMapa(0);
    std::mt19937 rng(18);
    // Points are drawn from the map's bounding box and kept only if the hash finds a sector for
    // them, so there are at most 4,096 and each has an owner. The fixed seed repeats the same draw
    // in each run.
    std::uniform_real_distribution<float> x(m.m_fXMin, m.m_fXMax), y(m.m_fYMin, m.m_fYMax);
    for (int i = 0; i < 4096; ++i) {
      const TVector2 p{x(rng), y(rng)};
      if (const CSector* s = m.GetSector2D(p.x, p.y)) {
        puntos.push_back(p);
        sectorDePunto.push_back(s->m_nIndice);
      }
    }
    poligonos.resize(m.GetNumSectores());
    for (uint32_t i = 0; i < m.GetNumSectores(); ++i) {
      const CSector& s = *m.GetSectorPorIndice(i);
      poligonos[i].SetNumPuntos(s.m_nLados);
      // The first point of each side, taken in side order, gives the polygon the sector's outline
      // with no corner repeated.
      for (uint32_t k = 0; k < s.m_nLados; ++k) poligonos[i][k] = *s.m_pLados[k].m_pPunto1;
    }
  }
  ~Datos() { std::filesystem::remove(ruta); }
  const CMapaSectores& Mapa() const { return *mapas->GetMapa(0); }
};

// Built on the first call and destroyed at exit, when the temporary file goes too. The benchmarks
// call it ahead of their timed loop, so the construction is not measured.
Datos& D() {
  static Datos d;
  return d;
}

void BM_GetSector2D(benchmark::State& st) {
  const Datos& d = D();
  size_t i = 0;
  for (auto _ : st) {
    // Goes round the points so that successive calls land in distant sectors. The baselines choose
    // their points the same way, so the remainder and the load weigh on both sides of a ratio.
    const TVector2& p = d.puntos[i++ % d.puntos.size()];
    benchmark::DoNotOptimize(d.Mapa().GetSector2D(p.x, p.y));
  }
}
BENCHMARK(BM_GetSector2D);

void BM_GetSector(benchmark::State& st) {
  const Datos& d = D();
  size_t i = 0;
  for (auto _ : st) {
    const TVector2& p = d.puntos[i++ % d.puntos.size()];
    benchmark::DoNotOptimize(d.Mapa().GetSector(p.x, p.y, 100.0f));
  }
}
BENCHMARK(BM_GetSector);

// Tests sectors from the first until one contains the point. Over points spread evenly across the
// map that is about half of them, some 2,000 tests for each lookup.
void BM_BusquedaLineal(benchmark::State& st) {
  const Datos& d = D();
  const CMapaSectores& m = d.Mapa();
  size_t i = 0;
  for (auto _ : st) {
    const TVector2& p = d.puntos[i++ % d.puntos.size()];
    const CSector* r = nullptr;
    for (uint32_t k = 0; k < m.GetNumSectores() && !r; ++k)
      if (m.m_pSectores1[k].ContienePunto2D(p)) r = &m.m_pSectores1[k];
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_BusquedaLineal);

// Each point is tested against the sector the hash gave for it, so this times the accepting case;
// rejecting a point early is not measured.
void BM_ContienePunto2D(benchmark::State& st) {
  const Datos& d = D();
  size_t i = 0;
  for (auto _ : st) {
    const size_t k = i++ % d.puntos.size();
    benchmark::DoNotOptimize(d.Mapa().GetSectorPorIndice(d.sectorDePunto[k])->ContienePunto2D(d.puntos[k]));
  }
}
BENCHMARK(BM_ContienePunto2D);

void BM_PuntoDentro(benchmark::State& st) {
  const Datos& d = D();
  size_t i = 0;
  for (auto _ : st) {
    const size_t k = i++ % d.puntos.size();
    // Same points in the same order as BM_ContienePunto2D, each against the polygon copied from
    // its sector.
    benchmark::DoNotOptimize(d.poligonos[d.sectorDePunto[k]].PuntoDentro(d.puntos[k]));
  }
}
BENCHMARK(BM_PuntoDentro);

// Horizontal segments across CRUCES cells from the first column.
void BM_TrazaLineaTransitable(benchmark::State& st) {
  const Datos& d = D();
  const CMapaSectores& m = d.Mapa();
  int fila = 0;
  for (auto _ : st) {
    // Rows 1 to 61 in turn, leaving out the first and the last: fila 0 gives y = 96 and fila 60
    // gives 3936. A row's centre line is 32 from the grid lines and the jitter is at most 12, so
    // the segment keeps about 20 units from any corner and never passes through one.
    const float y = LADO * float(fila++ % (FILAS - 2) + 1) + LADO / 2;
    const TVector3 a{LADO / 2, y, 0}, b{LADO / 2 + LADO * CRUCES, y, 0};
    // The walk needs the sector that holds its start, so each iteration also pays for one hash
    // lookup.
    CSector* s = m.GetSector2D(a.x, a.y);
    CSector* pFin;
    TVector3 p;
    benchmark::DoNotOptimize(TrazaLineaTransitable(a, b, s, 1e4f, 1e4f, &pFin, &p));
  }
  st.counters["cruces"] = CRUCES;
}
BENCHMARK(BM_TrazaLineaTransitable);

// One lookup at the centre of each of the columns 0 to 31, on the same rows as the walk, which
// makes one lookup for each crossing.
void BM_CruceComoGetSector2D(benchmark::State& st) {
  const Datos& d = D();
  const CMapaSectores& m = d.Mapa();
  int fila = 0;
  for (auto _ : st) {
    const float y = LADO * float(fila++ % (FILAS - 2) + 1) + LADO / 2;
    for (int k = 0; k < CRUCES; ++k) benchmark::DoNotOptimize(m.GetSector2D(LADO / 2 + LADO * float(k), y));
  }
}
BENCHMARK(BM_CruceComoGetSector2D);

// The walker alone over the same segments, against a flat loop that intersects the segment with
// every side of each sector the walk visits (the sectors listed beforehand).
TVector3 InicioFila(int fila) { return {LADO / 2, LADO * float(fila % (FILAS - 2) + 1) + LADO / 2, 0}; }

void BM_RecorridoTraceLine(benchmark::State& st) {
  const CMapaSectores& m = D().Mapa();
  int fila = 0;
  for (auto _ : st) {
    const TVector3 a = InicioFila(fila++), b{a.x + LADO * CRUCES, a.y, 0};
    CTraceLine tl;
    tl.Inicia(a, b, m.GetSector2D(a.x, a.y));
    int n = 0;
    while (tl.Avanza()) ++n;
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_RecorridoTraceLine);

// The walker itself lists the sectors of each row before the timing starts, so the timed loop does
// only the intersections and neither finds nor follows neighbours.
void BM_CortesPlanos(benchmark::State& st) {
  const CMapaSectores& m = D().Mapa();
  std::vector<std::vector<const CSector*>> visitados(FILAS - 2);
  for (int f = 0; f < FILAS - 2; ++f) {
    const TVector3 a = InicioFila(f), b{a.x + LADO * CRUCES, a.y, 0};
    CTraceLine tl;
    tl.Inicia(a, b, m.GetSector2D(a.x, a.y));
    // The starting sector is recorded before the first step, because each step replaces m_pSector.
    visitados[size_t(f)].push_back(tl.m_pSector);
    while (tl.Avanza()) visitados[size_t(f)].push_back(tl.m_pSector);
  }
  int fila = 0;
  for (auto _ : st) {
    const TVector3 a = InicioFila(fila), d{LADO * CRUCES, 0, 0};
    float tMax = -1.0f;
    // The counter advances here, after InicioFila has used it. Both take it modulo 61, so the
    // start point and the list belong to the same row.
    for (const CSector* s : visitados[size_t(fila++ % (FILAS - 2))])
      for (uint32_t k = 0; k < s->m_nLados; ++k) {
        const CLadoSector& l = s->m_pLados[k];
        // The cross product of the segment and the side. Zero means they are parallel, with no
        // single crossing, and the division below must be skipped.
        const float den = d.x * l.m_fDy - d.y * l.m_fDx;
        if (den == 0.0f) continue;
        const float wx = l.m_pPunto1->x - a.x, wy = l.m_pPunto1->y - a.y;
        // t is the fraction along the segment and u the fraction along the side. From (32, 96)
        // with length 2048, a side from (64, 64) to (64, 128) gives den = 131072, t = 2048 /
        // 131072 = 1/64, which is 32 units on, and u = 0.5.
        const float t = (wx * l.m_fDy - wy * l.m_fDx) / den, u = (wx * d.y - wy * d.x) / den;
        // t has no upper limit, so the far side of the last sector counts too, slightly beyond 1.
        // The start value of -1 lies below the sides behind the start point, which are near -1/64.
        if (u >= 0.0f && u <= 1.0f && t > tMax) tMax = t;
      }
    benchmark::DoNotOptimize(tMax);
  }
}
BENCHMARK(BM_CortesPlanos);

// Reads at most as many bytes as the "HAS2" image has and shrinks the buffer to what was read.
// Both file benchmarks go through here, so the allocation and its zero fill cost them the same.
std::vector<uint8_t> LeeFichero(const std::string& ruta) {
  std::vector<uint8_t> b(D().has2.size());
  FILE* f = std::fopen(ruta.c_str(), "rb");
  const size_t n = std::fread(b.data(), 1, b.size(), f);
  std::fclose(f);
  b.resize(n);
  return b;
}

void BM_CargaHAS2(benchmark::State& st) {
  const Datos& d = D();
  for (auto _ : st) {
    const std::vector<uint8_t> b = LeeFichero(d.ruta);
    // The loaded maps are a temporary that dies at the end of this statement, so freeing them is
    // part of the time.
    benchmark::DoNotOptimize(Carga(b.data(), b.size()));
  }
  st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(d.has2.size()));
}
BENCHMARK(BM_CargaHAS2)->Unit(benchmark::kMicrosecond);

void BM_FreadMemcpy(benchmark::State& st) {
  const Datos& d = D();
  // Allocated once outside the loop: the baseline pays for the copy but not for a second buffer on
  // each pass.
  std::vector<uint8_t> copia(d.has2.size());
  for (auto _ : st) {
    const std::vector<uint8_t> b = LeeFichero(d.ruta);
    std::memcpy(copia.data(), b.data(), b.size());
    benchmark::DoNotOptimize(copia.data());
    // Makes the compiler treat the copied bytes as read, so it cannot drop the memcpy.
    benchmark::ClobberMemory();
  }
  st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(d.has2.size()));
}
BENCHMARK(BM_FreadMemcpy)->Unit(benchmark::kMicrosecond);

// Loads straight from memory, so the time holds the load and the building of the hash but no file
// read, which BM_CargaHAS2 does include.
void BM_CargaConstruyeHash(benchmark::State& st) {
  const Datos& d = D();
  for (auto _ : st) benchmark::DoNotOptimize(Carga(d.sinHash.data(), d.sinHash.size()));
}
BENCHMARK(BM_CargaConstruyeHash)->Unit(benchmark::kMicrosecond);

}  // namespace

// Each row divides the first benchmark's time by the second's. With true the figure is a floor, as
// in a scan at least 50 times slower than the hash; with false it is a ceiling. The names must
// match the registered functions exactly.
VELTA_BENCHMARK_MAIN({"linear scan / GetSector2D", "BM_BusquedaLineal", "BM_GetSector2D", velta_bench::Measure::Time,
                      50.0, true},
                     {"linear scan / GetSector", "BM_BusquedaLineal", "BM_GetSector", velta_bench::Measure::Time, 50.0,
                      true},
                     {"ContienePunto2D / CPoligono2D::PuntoDentro", "BM_ContienePunto2D", "BM_PuntoDentro",
                      velta_bench::Measure::Time, 1.5, false},
                     {"walk over N crossings / N GetSector2D", "BM_TrazaLineaTransitable", "BM_CruceComoGetSector2D",
                      velta_bench::Measure::Time, 1.0, false},
                     {"CTraceLine walk / flat side intersections", "BM_RecorridoTraceLine", "BM_CortesPlanos",
                      velta_bench::Measure::Time, 1.5, false},
                     {"HAS2 load / fread + memcpy", "BM_CargaHAS2", "BM_FreadMemcpy", velta_bench::Measure::Time, 10.0,
                      false},
                     {"load building the hash / HAS2 load", "BM_CargaConstruyeHash", "BM_CargaHAS2",
                      velta_bench::Measure::Time, 5.0, false})
