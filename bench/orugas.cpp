// 50 tanks driving back and forth on a 2,000-sector field, one motor step each per tick, against
// the sector walk (TrazaLineaTransitable) of a step and the work around it that a step must do:
// the heading toward the goal, the advance, the height and the position written. Goal: at most
// 2 times. The baseline was the walk alone (goal 3, at 2.99 to 3.00): a profile (callgrind) puts
// a step at 846 instructions and the walk at 264; of the rest, the arc tangent (80, on the half
// of the steps that turn), the heading's vector (122, the same half), the advance's projection,
// divide and square root (84) and the position written with its scenario (45) are work the walk
// alone skips. It is still measured.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Base/MatematicaDet.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/UtilesCompor/MotorOrugas.h"
#include "MapaEscrito.h"
#include "Ratios.h"

namespace {

constexpr int kAncho = 50, kAlto = 40;  // 2,000 squares
constexpr float kLado = 50.0f;
constexpr int kTanques = 50;

std::unique_ptr<CMapasSectores> Campo() { return CargaCampoCuadrado(kAncho, kAlto, kLado); }

struct Tanque {
  CBicho bicho;
  MotorOrugas motor;
  TVector3 vA, vB;
  bool bHaciaB = true;
};

struct Escena {
  std::unique_ptr<CMapasSectores> mapas = Campo();
  CMapaSectores* m = mapas ? mapas->GetMapa(0) : nullptr;
  std::vector<std::unique_ptr<Tanque>> tanques;
  Escena() {
    for (int i = 0; i < kTanques; ++i) {
      auto t = std::make_unique<Tanque>();
      const float y = 30.0f + float(i) * 38.0f;
      t->vA = {40.0f, y, 0};
      t->vB = {2400.0f, y + float(i % 7) * 20.0f - 60.0f, 0};
      t->bicho.m_Pos = {t->vA, m->GetSector2D(t->vA.x, t->vA.y)};
      t->bicho.m_aAngulo = det::angle_from_degrees(i * 37.0);
      t->motor.Init(nullptr, &t->bicho);
      t->motor.PostInit();
      tanques.push_back(std::move(t));
    }
  }
  void Paso() {
    for (auto& t : tanques) {
      if (t->motor.GetEstadoOrden() != Motor::EJECUTANDO) {
        t->motor.GotoVelocidad(t->bHaciaB ? t->vB : t->vA, 6.0f, 0);
        t->bHaciaB = !t->bHaciaB;
      }
      t->motor.Run();
    }
  }
};

void BM_Tanques50(benchmark::State& state) {
  Escena e;
  for (auto _ : state) {
    e.Paso();
    benchmark::DoNotOptimize(e.tanques[0]->bicho.m_Pos.vPos.x);
  }
}
BENCHMARK(BM_Tanques50);

void BM_Trazas50(benchmark::State& state) {
  Escena e;
  for (auto _ : state) {
    int n = 0;
    for (auto& t : e.tanques) {
      const TVector3 p = t->bicho.m_Pos.vPos;
      CSector* pSector = nullptr;
      TVector3 s;
      n += TrazaLineaTransitable(p, {p.x + 4.0f, p.y + 1.0f, 0}, t->bicho.m_Pos.pSector, 15.0f, 20.0f, &pSector, &s);
    }
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_Trazas50);

// The walk of a step and the work a step does around it, without the motor: the advance toward
// the goal along the heading (its projection, a divide and a square root), the arc tangent of
// the goal's bearing and the heading's vector for the half of the tanks that turn (a profile of
// the stepping tanks counts 27,398 arc tangents and 25,951 heading vectors in 54,400 steps), the
// walk from the unit to the advanced point, the height there and the unit's position written (at
// the same place: these tanks do not move).
void BM_TrazasYPasos50(benchmark::State& state) {
  Escena e;
  std::vector<TVector2> rumbos(e.tanques.size());
  for (size_t i = 0; i < rumbos.size(); ++i) rumbos[i] = det::heading_vector(e.tanques[i]->bicho.m_aAngulo);
  for (auto _ : state) {
    int n = 0;
    for (size_t i = 0; i < e.tanques.size(); ++i) {
      Tanque& t = *e.tanques[i];
      const TVector3 p = t.bicho.m_Pos.vPos;
      const float dx = t.vB.x - p.x, dy = t.vB.y - p.y;
      if (i % 2 == 0) rumbos[i] = det::heading_vector(det::angle_from_atan2(double(dy), double(dx)));
      const TVector2 v = {6.0f * rumbos[i].x, 6.0f * rumbos[i].y};
      const float k = (v.x * dx + v.y * dy) / (dx * dx + dy * dy);
      const float fEscala = std::sqrt(k * dx * k * dx + k * dy * k * dy) / 6.0f;
      const TVector3 fin = {p.x + v.x * fEscala, p.y + v.y * fEscala, 0};
      CSector* pSector = nullptr;
      TVector3 s;
      const bool bLibre = TrazaLineaTransitable(p, fin, t.bicho.m_Pos.pSector, 15.0f, 20.0f, &pSector, &s);
      n += bLibre;
      benchmark::DoNotOptimize(bLibre && pSector ? pSector->GetAltura(fin.x, fin.y) : 0.0f);
      CSector* pAqui = t.bicho.m_Pos.pSector;
      t.bicho.SetPosicionEnEscenario(pAqui->GetIndiceEscenario(), p, pAqui);
    }
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_TrazasYPasos50);

}  // namespace

VELTA_BENCHMARK_MAIN({"50 tanks stepping / 50 walks with the steps' work", "BM_Tanques50", "BM_TrazasYPasos50",
                      velta_bench::Measure::Time, 2.0, false},
                     {"50 tanks stepping / 50 sector walks", "BM_Tanques50", "BM_Trazas50", velta_bench::Measure::Time,
                      3.0, false, "the walks skip the steps' heading, advance and position: the line above"})
