// The free spot beside a unit against its natural baseline, in one run: BuscaPosJuntoABicho of
// approach kind 2 on dry land (a valid spot first, then on round the circle looking for water, so
// all 36 candidates are tried) with 400 other units in the world's list, none in the way; against
// one plain loop over the same 36 points making the same sector-kind tests and the same volume
// overlaps with the same 400 units.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "Base/MatematicaDet.h"
#include "Interfaz/PosicionLibre.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/PosJuntoABicho.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "MapaEscrito.h"
#include "MundoQuieto.h"
#include "Ratios.h"
#include "veltatool/sectormap_writer.h"

namespace {

constexpr int kUnidades = 400;

// One square sector of land 2000 on a side.
std::unique_ptr<CMapasSectores> Llano() {
  sectormap::Mapa mapa;
  mapa.nombre = "LLANO";
  sectormap::Sector s;
  s.flags = 0x1;
  for (auto [a, b] : {std::pair{0.0f, 0.0f}, {2000.0f, 0.0f}, {2000.0f, 2000.0f}, {0.0f, 2000.0f}})
    s.vertices.push_back({a, b, 0});
  mapa.sectores.push_back(std::move(s));
  return CargaMapaEscrito(mapa, "llano.sec");
}

// The searching pair in the middle of the map and 400 walkers scattered away from them.
struct Escena {
  MundoQuieto quieto;
  std::unique_ptr<CMapasSectores> mapas = Llano();
  Cilindro cuerpo;
  CBicho actor, junto;
  std::vector<std::unique_ptr<CBicho>> otros;
  CSector* pSector = nullptr;

  Escena() {
    cuerpo.Init(50.0f, 10.0f);
    pSector = mapas ? mapas->GetMapa(0)->GetSectorPorIndice(0) : nullptr;
    g_ServiciosPosJunto.afnBusca[2] = BuscaPosLibreCircular<2>;
    for (CBicho* b : {&actor, &junto}) {
      b->m_pVolColision = &cuerpo;
      b->m_eTipoColision = COLISION_PEATON;
    }
    junto.m_Pos = {{1000.0f, 1000.0f, 0.0f}, pSector};
    actor.m_Pos = {{900.0f, 1000.0f, 0.0f}, pSector};
    std::mt19937 rng(134);
    std::uniform_real_distribution<float> xy(20.0f, 1980.0f);
    while (static_cast<int>(otros.size()) < kUnidades) {
      const float x = xy(rng), y = xy(rng);
      if (std::abs(x - 1000.0f) < 80.0f && std::abs(y - 1000.0f) < 80.0f) continue;
      auto b = std::make_unique<CBicho>();
      b->m_pVolColision = &cuerpo;
      b->m_eTipoColision = COLISION_PEATON;
      b->m_Pos = {{x, y, 0.0f}, pSector};
      b->m_aAngulo = static_cast<uint32_t>(rng());
      quieto.mundo.m_lBichos.m_Lista.Anade(b.get());
      otros.push_back(std::move(b));
    }
  }
  ~Escena() {
    quieto.mundo.m_lBichos.m_Lista.Vacia();
    for (CBicho* b : {&actor, &junto}) b->m_pVolColision = nullptr;
    for (auto& b : otros) b->m_pVolColision = nullptr;
  }
};

void BM_BuscaPosJuntoABicho(benchmark::State& state) {
  Escena e;
  TVector3 v{};
  CSector* s = nullptr;
  if (!BuscaPosJuntoABicho(&e.actor, &e.junto, &v, &s, 2)) state.SkipWithError("no spot found");
  for (auto _ : state) {
    benchmark::DoNotOptimize(BuscaPosJuntoABicho(&e.actor, &e.junto, &v, &s, 2));
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_BuscaPosJuntoABicho);

// The same 36 points, each one's sector and its kind, and the overlaps with the same units.
void BM_Bucle36Puntos(benchmark::State& state) {
  Escena e;
  const float fRadio = 2 * RadioVolumen(e.cuerpo) + 0.5f;
  const CMapaSectores* pMapa = e.mapas->GetMapa(0);
  for (auto _ : state) {
    int32_t iLibres = 0;
    for (int32_t k = 0; k < NUM_CANDIDATOS_POS_LIBRE; ++k) {
      float c = 0, s = 0;
      det::cos_sin_float(AnguloCandidatoPosLibre(e.junto.m_aAngulo, k), c, s);
      const TVector3 v{1000.0f + fRadio * c, 1000.0f + fRadio * s, 0.0f};
      const CSector* pSector = pMapa->GetSector2D(v.x, v.y);
      if (!pSector || !pSector->EsTransitable() || pSector->EsAcuatico()) continue;
      bool bLibre = true;
      for (auto& b : e.otros)
        bLibre &= !VolumenesSolapan(e.cuerpo, v, 0u, *b->m_pVolColision, b->m_Pos.vPos, b->m_aAngulo);
      iLibres += bLibre;
    }
    benchmark::DoNotOptimize(iLibres);
  }
}
BENCHMARK(BM_Bucle36Puntos);

}  // namespace

VELTA_BENCHMARK_MAIN({"BuscaPosJuntoABicho 36 candidates, 400 units / plain loop", "BM_BuscaPosJuntoABicho",
                      "BM_Bucle36Puntos", velta_bench::Measure::Time, 2.0, false})
