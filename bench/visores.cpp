// A world viewer's scroll inside the contour of a pre-drawn view, beside its natural baseline
// measured in the same run, with the ratio printed at the end:
// - one scroll step of a 400 x 300 view on a 64-vertex concave contour against the four
//   `CPoligono2D::PuntoDentro` calls that test the view's corners (goal <= 6).
// The walk mixes free steps, steps along an edge and steps into the notches, as a player's
// scrolling does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "Base/MatematicaDet.h"
#include "Base/Poligono2D.h"
#include "Juego/GestorVentanas/Ventanas/LimitesVista.h"
#include "Ratios.h"

namespace {

constexpr float kVx = 400, kVy = 300;

// A 2400 x 1800 field whose four sides carry 60 vertices of saw teeth 120 deep: 64 vertices in all,
// concave at every inner tooth.
CPoligono2D Contorno() {
  std::vector<TVector2> p;
  constexpr float kAncho = 2400, kAlto = 1800, kDiente = 120;
  auto lado = [&](TVector2 a, TVector2 b, TVector2 adentro, int32_t dientes) {
    for (int32_t i = 0; i < dientes; ++i) {
      const float t = float(i) / float(dientes);
      TVector2 q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
      if (i % 2) q.x += adentro.x * kDiente, q.y += adentro.y * kDiente;
      p.push_back(q);
    }
  };
  lado({0, 0}, {kAncho, 0}, {0, 1}, 18);
  lado({kAncho, 0}, {kAncho, kAlto}, {-1, 0}, 14);
  lado({kAncho, kAlto}, {0, kAlto}, {0, -1}, 18);
  lado({0, kAlto}, {0, 0}, {1, 0}, 14);
  CPoligono2D c;
  c.SetNumPuntos(uint32_t(p.size()));
  for (uint32_t i = 0; i < p.size(); ++i) c[i] = p[i];
  return c;
}

struct Paso {
  float x, y;
  TPunto2F d;
};

// A walk of valid views and the scroll asked at each: long runs towards one side (they end
// against the teeth) and short wanders in the middle.
std::vector<Paso> Camino(const CPoligono2D& c) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> giro(0.0f, 360.0f), largo(8.0f, 60.0f);
  std::vector<Paso> pasos;
  float x = 1200 - kVx / 2, y = 900 - kVy / 2;
  TPunto2F dir{0, 0};
  for (int32_t i = 0; i < 1024; ++i) {
    if (i % 24 == 0) {
      const float a = giro(rng), l = largo(rng);
      dir = {l * float(det::cos(double(a) * 3.14159265358979 / 180)), l * float(det::sin(double(a) * 3.14159265358979 / 180))};
    }
    pasos.push_back({x, y, dir});
    TPunto2F d = dir;
    contorno::Desplaza(c, x, y, kVx, kVy, d);
  }
  return pasos;
}

struct Datos {
  CPoligono2D c = Contorno();
  std::vector<Paso> pasos = Camino(c);
  // The share of steps that end in a push against the outline.
  double empujes = [this] {
    int32_t n = 0;
    for (const Paso& p : pasos) {
      float x = p.x, y = p.y;
      TPunto2F d = p.d;
      n += contorno::Desplaza(c, x, y, kVx, kVy, d) ? 1 : 0;
    }
    return double(n) / double(pasos.size());
  }();
};
const Datos& LosDatos() {
  static const Datos d;
  return d;
}

void BM_DesplazaContorno64(benchmark::State& st) {
  const Datos& d = LosDatos();
  size_t i = 0;
  for (auto _ : st) {
    const Paso& p = d.pasos[i];
    float x = p.x, y = p.y;
    TPunto2F delta = p.d;
    benchmark::DoNotOptimize(contorno::Desplaza(d.c, x, y, kVx, kVy, delta));
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
    i = (i + 1) % d.pasos.size();
  }
  st.counters["empujes"] = d.empujes;
}
BENCHMARK(BM_DesplazaContorno64);

// The four corners of the view the step asks for, each tested alone.
void BM_CuatroPuntoDentro64(benchmark::State& st) {
  const Datos& d = LosDatos();
  size_t i = 0;
  for (auto _ : st) {
    const Paso& p = d.pasos[i];
    const float x = p.x + p.d.x, y = p.y + p.d.y;
    benchmark::DoNotOptimize(d.c.PuntoDentro({x, y}));
    benchmark::DoNotOptimize(d.c.PuntoDentro({x + kVx, y}));
    benchmark::DoNotOptimize(d.c.PuntoDentro({x + kVx, y + kVy}));
    benchmark::DoNotOptimize(d.c.PuntoDentro({x, y + kVy}));
    i = (i + 1) % d.pasos.size();
  }
}
BENCHMARK(BM_CuatroPuntoDentro64);

}  // namespace

using velta_bench::Measure;
VELTA_BENCHMARK_MAIN({"contour scroll, 64 vertices / 4 PuntoDentro (time)", "BM_DesplazaContorno64",
                      "BM_CuatroPuntoDentro64", Measure::Time, 6.0, false})
