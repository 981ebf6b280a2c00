// Wall stretches: one run of CTramosPared::Recalcula with 20 cylinders that all moved, on a
// 24x24 grid of 64-unit sectors, against the sector flood alone (SectoresBajoVolumen for the same
// 20 cylinders; goal: at most 4x).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "Base/Lista.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/TramosPared.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Mundo/VolumenSectores.h"

#include "MapaEscrito.h"
#include "Ratios.h"
#include "TurnoAlterno.h"

namespace {

constexpr int LADO_CAMPO = 24;
constexpr float LADO = 64.0f;
constexpr int UNIDADES = 20;

struct Unidad : IBicho {
  int32_t RecibeMensaje(int32_t, intptr_t) override { return 0; }
  void DebugInfo(DebugTraceList*) override {}
};

std::unique_ptr<CMapasSectores> Campo() { return CargaCampoCuadrado(LADO_CAMPO, LADO_CAMPO, LADO); }

// Twenty cylinders of radius 12 to 40 scattered over the field; each iteration moves them all by
// a step back or forth.
struct Escena {
  std::unique_ptr<CMapasSectores> mapas = Campo();
  CMapaSectores* m = mapas ? mapas->GetMapa(0) : nullptr;
  std::vector<std::unique_ptr<Cilindro>> volumenes;
  std::vector<std::unique_ptr<Unidad>> unidades;
  CLista<IBicho*> esqu{EOrigenNodos::Heap};
  float fPaso = 1.0f;

  Escena() {
    std::mt19937 rng(36);
    std::uniform_real_distribution<float> pos(60.0f, LADO_CAMPO * LADO - 60.0f), radio(12.0f, 40.0f);
    for (int i = 0; i < UNIDADES; ++i) {
      auto v = std::make_unique<Cilindro>();
      v->Init(20, radio(rng));
      auto u = std::make_unique<Unidad>();
      const float x = pos(rng), y = pos(rng);
      u->m_Pos = {{x, y, 0}, m->GetSector2D(x, y)};
      u->m_pVolColision = v.get();
      u->m_uFlagsListas = FL_LISTA_ESQU;
      esqu.Anade(u.get());
      volumenes.push_back(std::move(v));
      unidades.push_back(std::move(u));
    }
  }
  ~Escena() {
    for (auto& u : unidades) u->m_pVolColision = nullptr;
  }
  void Mueve() {
    fPaso = -fPaso;
    for (auto& u : unidades) {
      u->m_Pos.vPos.x += fPaso;
      u->m_Pos.pSector = m->GetSector2D(u->m_Pos.vPos.x, u->m_Pos.vPos.y);
    }
  }
};

void BM_Recalcula(benchmark::State& state) {
  Escena e;
  CTramosPared t;
  t.Init();
  const CLista<CChocableFijo*> fijos{EOrigenNodos::Heap};
  for (auto _ : state) {
    e.Mueve();
    t.Recalcula(e.esqu, fijos);
  }
  t.Fin();
}
BENCHMARK(BM_Recalcula);

void BM_InundacionSola(benchmark::State& state) {
  Escena e;
  CArraySectores sectores;
  for (auto _ : state) {
    e.Mueve();
    size_t n = 0;
    for (auto& u : e.unidades) {
      sectores.Vacia();
      SectoresBajoVolumen(*u->m_pVolColision, u->m_Pos.vPos, u->m_Pos.pSector, u->m_aAngulo, sectores);
      n += sectores.Num();
    }
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_InundacionSola);

// The two above turn about, 20 of each a turn, each side on its own scene (the same work): the
// ratio's figure (timed apart, their quotient read 3.2 and 4.3 in two idle runs of the same code).
void BM_TramosTurnoAlterno(benchmark::State& state) {
  Escena eRecalcula, eInundacion;
  CTramosPared t;
  t.Init();
  const CLista<CChocableFijo*> fijos{EOrigenNodos::Heap};
  CArraySectores sectores;
  auto recalcula = [&] {
    eRecalcula.Mueve();
    t.Recalcula(eRecalcula.esqu, fijos);
  };
  auto inundaciones = [&] {
    eInundacion.Mueve();
    size_t n = 0;
    for (auto& u : eInundacion.unidades) {
      sectores.Vacia();
      SectoresBajoVolumen(*u->m_pVolColision, u->m_Pos.vPos, u->m_Pos.pSector, u->m_aAngulo, sectores);
      n += sectores.Num();
    }
    benchmark::DoNotOptimize(n);
  };
  velta_bench::TimeTurnAbout(state, 20, recalcula, inundaciones);
  t.Fin();
}
BENCHMARK(BM_TramosTurnoAlterno)->UseManualTime();

}  // namespace

VELTA_BENCHMARK_MAIN({"Recalcula 20 cylinders / their floods", "BM_Recalcula", "BM_InundacionSola",
                      velta_bench::Measure::Time, 4.0, false, nullptr, "BM_TramosTurnoAlterno/manual_time"})
