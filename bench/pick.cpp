// A world viewer's pick beside its natural baseline, measured in the same run, with the ratio
// printed at the end:
// - one pick over 500 units, 100 objects and 50 dummies (the viewer's own depth and acceptance
//   walk, each candidate's zone tested by projecting its point and comparing a radius) against
//   `GECamara::MundoAPantalla` of the same 650 points (goal <= 3).
// The viewer is the tests' fake mission (a 2D scenario of 800 x 600), its pick services the least
// that the geometry's zone tests do: a projection and a distance, made inside the walk over a kind
// (fnRecorreEnPunto) as the world's services make them. About a dozen candidates lie
// under the pick point, so that the depth comparisons run too. The machine is shared: run with
// --benchmark_repetitions and --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "Base/MatematicaDet.h"
#include "Base/Memoria.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/RegistroInterfazVisores.h"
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
  int32_t px = 0, py = 0;  // the pick pixel: where the crowd projects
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
  // The zone tests inside the walk, as the world's pick services do them.
  p.fnRecorreEnPunto = [](int32_t, int32_t t, const GECamara& cam, int32_t gx, int32_t gy,
                          bool (*fn)(const TCandidatoPick&, void*), void* ctx) {
    for (const TCandidatoPick& c : g_pDatos->listas[t])
      if (ZonaEnPunto(c, cam, gx, gy) && !fn(c, ctx)) return;
  };
  p.fnZonaEnPunto = ZonaEnPunto;
  p.fnImpacto = [](const TCandidatoPick& c, const GECamara& cam, int32_t gx, int32_t gy, TVector3& punto) {
    punto = c.vPos;
    return ZonaEnPunto(c, cam, gx, gy);
  };
  p.fnAliadoChusmaUsable = [](const IBicho*) { return false; };
  RegistroInterfazVisores::Conecta(g_ServiciosInterfazVisores);
  g_ServiciosInterfazVisores.fnAceptaBicho = [](const IBicho*) { return true; };
  g_ServiciosInterfazVisores.fnAceptaObjeto = [](const IObjetoMundo*) { return true; };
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
    // Points over the view, one in fifty crowded about its centre, where the pick is. The 2D
    // camera is affine: a screen point and a height give the ground point.
    const GECamara& cam = *r.camara;
    const TPunto2F o = r.visor->GetOrigen(), q0 = cam.MundoAPantalla({0, 0, 0}), qx = cam.MundoAPantalla({1, 0, 0}),
                   qy = cam.MundoAPantalla({0, 1, 0}), qz = cam.MundoAPantalla({0, 0, 1});
    const float ax = qx.x - q0.x, bx = qy.x - q0.x, ay = qx.y - q0.y, by = qy.y - q0.y, det = ax * by - bx * ay;
    auto mundo = [&](float sx, float sy, float h) {
      const float u = sx - q0.x - (qz.x - q0.x) * h, v = sy - q0.y - (qz.y - q0.y) * h;
      return TVector3{(u * by - bx * v) / det, (ax * v - u * ay) / det, h};
    };
    const TRect& rv = r.visor->GetRectDibujo();
    r.px = rv.ancho / 2, r.py = rv.alto / 2;
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> x(0, float(rv.ancho)), y(0, float(rv.alto)), z(0, 60), cerca(-8, 8);
    auto punto = [&](int32_t i) {
      const bool junto = i % 50 == 0;
      const float sx = o.x + (junto ? float(r.px) + cerca(rng) : x(rng));
      const float sy = o.y + (junto ? float(r.py) + cerca(rng) : y(rng));
      return mundo(sx, sy, z(rng));
    };
    for (int32_t i = 0; i < kBichos; ++i) {
      r.bichos.push_back(std::make_unique<prueba::BichoVisor>("B", punto(i)));
      TCandidatoPick c;
      c.iTipo = TCandidatoPick::BICHO, c.pBicho = r.bichos.back().get(), c.vPos = r.bichos.back()->m_Pos.vPos;
      r.listas[TCandidatoPick::BICHO].push_back(c);
    }
    for (int32_t i = 0; i < kObjetos; ++i) {
      TCandidatoPick c;
      c.iTipo = TCandidatoPick::OBJETO, c.pObjeto = reinterpret_cast<IObjetoMundo*>(uintptr_t(0x1000 + 16 * i));
      c.vPos = punto(i);
      r.listas[TCandidatoPick::OBJETO].push_back(c);
    }
    for (int32_t i = 0; i < kDummies; ++i) {
      TCandidatoPick c;
      c.iTipo = TCandidatoPick::DUMMY, c.pBicho = r.bichos[size_t(i)].get();
      c.pDummy = reinterpret_cast<CDummy*>(uintptr_t(0x9000 + 16 * i));
      // Along the view's top edge, away from the pick: the walk over the dummies runs to its end.
      c.vPos = mundo(o.x + x(rng), o.y, 0);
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
    d.visor->PickMundo(d.px, d.py, pick);
    halladas += pick.pBicho != nullptr;
    benchmark::DoNotOptimize(pick);
  }
  if (halladas == 0) st.SkipWithError("the pick found no unit");
  st.counters["px"] = d.px, st.counters["py"] = d.py;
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
