// The sight's unit search against its natural baseline in the same run: 40 triangular sights
// looking for 400 units through the map's unit grid (filled before timing), against each sight
// examining all 400 units with the same kind, range, wedge and line tests (goal: at most 0.5x).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Rejilla.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Percepcion/VistaTriangular.h"
#include "Juego/Unidades/Bicho.h"

#include "MapaEscrito.h"
#include "Ratios.h"

namespace {

constexpr int LADOS = 16;  // 16 x 16 squares of 250: a 4000-wide field
constexpr float LADO = 250.0f;
constexpr int UNIDADES = 400, VISTAS = 40;

// Squares are added row by row, so square (i, k) is number k * 16 + i. Its corners run round it:
// for i = 1, k = 0 they are (250,0), (500,0), (500,250), (250,250).
std::unique_ptr<CMapasSectores> Campo() {
  sectormap::Mapa mapa;
  mapa.nombre = "CAMPO";
  for (int k = 0; k < LADOS; ++k)
    for (int i = 0; i < LADOS; ++i) {
      sectormap::Sector s;
      s.flags = 0x1;
      const float x = i * LADO, y = k * LADO;
      for (auto [a, b] : {std::pair{x, y}, {x + LADO, y}, {x + LADO, y + LADO}, {x, y + LADO}}) s.vertices.push_back({a, b, 0});
      mapa.sectores.push_back(std::move(s));
    }
  return CargaMapaEscrito(mapa, "campo.sec");
}

// Units hold a sector of the map and sights are given a raw pointer to their unit, so the order is
// map, units, sights: destruction runs in reverse. ojos[i] belongs to vistas[i].
struct Datos {
  std::unique_ptr<CMapasSectores> mapas = Campo();
  std::vector<std::unique_ptr<CBicho>> unidades;
  std::vector<std::unique_ptr<VistaTriangular>> vistas;
  std::vector<TOjoVista> ojos;
  Datos() {
    CMapaSectores& m = *mapas->GetMapa(0);
    std::mt19937 rng(16);
    // Positions run from 1 to 3999, so each unit stands inside the field, off its outer edge, when
    // GetSector looks up its sector.
    std::uniform_real_distribution<float> pos(1.0f, LADOS * LADO - 1.0f);
    std::uniform_int_distribution<uint32_t> angulo;
    // Units 0 to 399 are the ones looked for; 400 to 439 carry the sights and are not put in the
    // grid.
    for (int i = 0; i < UNIDADES + VISTAS; ++i) {
      auto b = std::make_unique<CBicho>();
      b->SetToken(std::string("U").append(std::to_string(i)).c_str());
      auto* c = new Cilindro();
      c->Init(50.0f, 10.0f);
      b->m_pVolColision = c;
      // The sights set this same bit in m_auPuedeVer[0]; change both together.
      b->m_uFlagsVisibilidad[0] = 0x2;
      const float x = pos(rng), y = pos(rng);
      b->m_Pos = {{x, y, 0.0f}, m.GetSector(x, y, 0)};
      b->m_aAngulo = angulo(rng);
      unidades.push_back(std::move(b));
    }
    m.m_HashBichosVisibles.Limpia();
    for (int i = 0; i < UNIDADES; ++i) m.m_HashBichosVisibles.InsertaBicho(unidades[size_t(i)].get());
    for (int i = 0; i < VISTAS; ++i) {
      auto v = std::make_unique<VistaTriangular>();
      v->Init(nullptr, unidades[size_t(UNIDADES + i)].get());
      v->m_auPuedeVer[0] = 0x2;
      v->CalculaRangos();
      TOjoVista ojo;
      // GetOjo has to fill the eye before CalculaGeometria takes it. Both run once here, as the
      // benchmarks move nothing afterwards, which leaves the search alone to be timed.
      v->GetOjo(ojo);
      v->CalculaGeometria(ojo);
      ojos.push_back(ojo);
      vistas.push_back(std::move(v));
    }
  }
};

// Built on the first call and then shared, so both benchmarks search the same layout, however
// often the library calls them.
Datos& D() {
  static Datos d;
  return d;
}

void BM_BuscaBichos(benchmark::State& st) {
  Datos& d = D();
  int64_t vistos = 0;
  for (auto _ : st) {
    for (size_t i = 0; i < d.vistas.size(); ++i) {
      // Emptied before each search, so the count added below is that of this pass alone.
      d.vistas[i]->VaciaVistos();
      d.vistas[i]->BuscaBichos(d.ojos[i]);
      vistos += d.vistas[i]->GetNumBichosVistos();
    }
  }
  benchmark::DoNotOptimize(vistos);
}
BENCHMARK(BM_BuscaBichos);

void BM_BuscaBichosTodos(benchmark::State& st) {
  Datos& d = D();
  int64_t vistos = 0;
  for (auto _ : st) {
    for (size_t i = 0; i < d.vistas.size(); ++i) {
      d.vistas[i]->VaciaVistos();
      for (int k = 0; k < UNIDADES; ++k) d.vistas[i]->ExaminaBicho(d.ojos[i], d.unidades[size_t(k)].get());
      vistos += d.vistas[i]->GetNumBichosVistos();
    }
  }
  benchmark::DoNotOptimize(vistos);
}
BENCHMARK(BM_BuscaBichosTodos);

}  // namespace

VELTA_BENCHMARK_MAIN({"BuscaBichos through the grid / every unit examined", "BM_BuscaBichos", "BM_BuscaBichosTodos",
                      velta_bench::Measure::Time, 0.5, false})
