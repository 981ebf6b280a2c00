// A world viewer's pick beside its natural baseline, measured in the same run, with the ratio
// printed at the end:
// - one pick over 500 units, 100 objects and 50 dummies (the viewer's own depth and acceptance
//   walk, each candidate's zone tested by projecting its point and comparing a radius) against
//   `GECamara::MundoAPantalla` of the same 650 points (goal <= 3).
// The viewer is the tests' fake mission (a 2D scenario of 800 x 600), its pick services the least
// that the geometry's zone tests do: a projection and a distance. A few dozen candidates lie under
// the pick point, so that the depth comparisons run too.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "Base/Memoria.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/GestorVentanas/Ventanas/RegistroInterfazVisores.h"
#include "Ratios.h"
#include "Juego/VisoresPrueba.h"

namespace {

constexpr int32_t kBichos = 500, kObjetos = 100, kDummies = 50;
constexpr float kRadio = 12.0f;  // pixels of a selection zone about the projected point

struct Datos {
  std::unique_ptr<prueba::MisionVisores> mision;
  std::vector<std::unique_ptr<prueba::BichoVisor>> bichos;
  std::vector<TCandidatoPick> listas[3];
  std::vector<TVector3> puntos;  // the 650 points, for the baseline
  const GECamara* camara = nullptr;
  VentanaVisorMundo* visor = nullptr;
};
Datos* g_pDatos = nullptr;

bool ZonaEnPunto(const TCandidatoPick& c, const GECamara& cam, int32_t gx, int32_t gy) {
  const TPunto2F q = cam.MundoAPantalla(c.vPos);
  const float dx = q.x - float(gx), dy = q.y - float(gy);
  return dx * dx + dy * dy <= kRadio * kRadio;
}

void ConectaServicios() {
  auto& m = g_ServiciosMundoVisores;
  m.fnInterfazActiva = [] { return true; };
  m.fnPickSector = [](int32_t, const GECamara&, const TPunto2F& p, TVector3& punto, CSector**) {
    punto = {p.x, p.y, 0};
    return true;
  };
  auto& p = g_ServiciosPickVisor;
  p = {};
  p.fnRecorre = [](int32_t, int32_t t, bool (*fn)(const TCandidatoPick&, void*), void* ctx) {
    for (const TCandidatoPick& c : g_pDatos->listas[t])
      if (!fn(c, ctx)) return;
  };
  p.fnZonaEnPunto = ZonaEnPunto;
  p.fnImpacto = [](const TCandidatoPick& c, const GECamara& cam, int32_t gx, int32_t gy, TVector3& punto) {
    punto = c.vPos;
    return ZonaEnPunto(c, cam, gx, gy);
  };
  p.fnAliadoChusmaUsable = [](const IBicho*) { return false; };
  RegistroInterfazVisores::Conecta(g_ServiciosInterfazVisores);
  g_ServiciosInterfazVisores.fnAceptaBicho = [](const IBicho*) { return true; };
  g_ServiciosInterfazVisores.fnAceptaObjeto = [](const ObjetoGeometrico*) { return true; };
  g_ServiciosInterfazVisores.fnCopiaPick = nullptr;
}

Datos& LosDatos() {
  static Datos d = [] {
    InicializaBase();
    Datos r;
    r.mision = std::make_unique<prueba::MisionVisores>();
    r.mision->Construye(TInfoVisor{0, 400, 300, 0, 1});
    r.visor = r.mision->g->GetVisor(0);
    r.camara = r.visor->GetProyeccion();
    // Points over the view, a tenth of them crowded about the pick point (400, 300).
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> x(0, 800), y(0, 600), z(0, 60), cerca(-10, 10);
    auto punto = [&](int32_t i) {
      return i % 10 == 0 ? TVector3{400 + cerca(rng), 300 + cerca(rng), z(rng)} : TVector3{x(rng), y(rng), z(rng)};
    };
    for (int32_t i = 0; i < kBichos; ++i) {
      r.bichos.push_back(std::make_unique<prueba::BichoVisor>("B", punto(i)));
      TCandidatoPick c;
      c.iTipo = TCandidatoPick::BICHO, c.pBicho = r.bichos.back().get(), c.vPos = r.bichos.back()->m_Pos.vPos;
      r.listas[TCandidatoPick::BICHO].push_back(c);
    }
    for (int32_t i = 0; i < kObjetos; ++i) {
      TCandidatoPick c;
      c.iTipo = TCandidatoPick::OBJETO, c.pObjeto = reinterpret_cast<ObjetoGeometrico*>(uintptr_t(0x1000 + 16 * i));
      c.vPos = punto(i);
      r.listas[TCandidatoPick::OBJETO].push_back(c);
    }
    for (int32_t i = 0; i < kDummies; ++i) {
      TCandidatoPick c;
      c.iTipo = TCandidatoPick::DUMMY, c.pBicho = r.bichos[size_t(i)].get();
      c.pDummy = reinterpret_cast<CDummy*>(uintptr_t(0x9000 + 16 * i));
      // Away from the pick point: the walk over the dummies runs to its end.
      c.vPos = {x(rng), y(rng) < 300 ? 0.0f : 600.0f, 0};
      r.listas[TCandidatoPick::DUMMY].push_back(c);
    }
    for (const auto& l : r.listas)
      for (const TCandidatoPick& c : l) r.puntos.push_back(c.vPos);
    return r;
  }();
  g_pDatos = &d;
  ConectaServicios();
  return d;
}

void BM_Pick650(benchmark::State& st) {
  Datos& d = LosDatos();
  int32_t halladas = 0;
  for (auto _ : st) {
    TInfoPickVisor pick;
    d.visor->PickMundo(400, 300, pick);
    halladas += pick.pBicho != nullptr;
    benchmark::DoNotOptimize(pick);
  }
  if (halladas == 0) st.SkipWithError("the pick found no unit");
}
BENCHMARK(BM_Pick650);

void BM_MundoAPantalla650(benchmark::State& st) {
  Datos& d = LosDatos();
  for (auto _ : st) {
    for (const TVector3& p : d.puntos) benchmark::DoNotOptimize(d.camara->MundoAPantalla(p));
  }
}
BENCHMARK(BM_MundoAPantalla650);

}  // namespace

using velta_bench::Measure;
VELTA_BENCHMARK_MAIN({"pick over 650 candidates / MundoAPantalla of 650 points (time)", "BM_Pick650",
                      "BM_MundoAPantalla650", Measure::Time, 3.0, false})
