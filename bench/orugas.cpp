// 50 tanks driving back and forth on a 2,000-sector field, one motor step each per tick, against
// the one sector walk (TrazaLineaTransitable) a step needs at least. Goal: at most 3 times.
#include <benchmark/benchmark.h>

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

std::unique_ptr<CMapasSectores> Campo() {
  sectormap::Mapa mapa;
  mapa.nombre = "CAMPO";
  for (int i = 0; i < kAncho; ++i)
    for (int k = 0; k < kAlto; ++k) {
      sectormap::Sector s;
      s.flags = 0x1;  // transitable earth
      const float x = i * kLado, y = k * kLado;
      for (auto [a, b] : {std::pair{x, y}, {x + kLado, y}, {x + kLado, y + kLado}, {x, y + kLado}})
        s.vertices.push_back({a, b, 0});
      mapa.sectores.push_back(std::move(s));
    }
  return CargaMapaEscrito(mapa, "campo.sec");
}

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

}  // namespace

VELTA_BENCHMARK_MAIN({"50 tanks stepping / 50 sector walks", "BM_Tanques50", "BM_Trazas50",
                      velta_bench::Measure::Time, 3.0, false})
