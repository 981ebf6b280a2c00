// The sound step and hearing against their natural baseline, in one run: 150 logical sounds made
// in a tick, the sound manager's step that makes them audible (ageing out the tick before's), and
// 300 listeners each listing what it hears (GestorSonidosLogicos::Run, Oido::Escucha), against
// the same events kept in a flat std::vector and each listener running the same map and range
// tests over it (goal: at most 2x).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/MismoMapa.h"
#include "Juego/Percepcion/EventoSonido.h"
#include "Juego/Percepcion/GestorSonidosLogicos.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Platform/DebugOutput.h"

#include "MapaEscrito.h"
#include "Ratios.h"

namespace {

constexpr int kEventos = 150, kOyentes = 300;
constexpr float kLado = 4000.0f;
constexpr uint32_t Codigo(const char (&sz)[5]) {
  return uint32_t(uint8_t(sz[0])) << 24 | uint32_t(uint8_t(sz[1])) << 16 | uint32_t(uint8_t(sz[2])) << 8 | uint8_t(sz[3]);
}
// Knocks, normal and strong (radius 100 and 200, one tick of life), shots (600).
constexpr uint32_t kCodigos[] = {Codigo("PUNE"), Codigo("PUFU"), Codigo("DISP")};

std::unique_ptr<CMapasSectores> Campo() {
  sectormap::Mapa mapa;
  mapa.nombre = "CAMPO";
  sectormap::Sector s;
  s.flags = 0x1;
  for (auto [a, b] : {std::pair{0.0f, 0.0f}, {kLado, 0.0f}, {kLado, kLado}, {0.0f, kLado}}) s.vertices.push_back({a, b, 0});
  mapa.sectores.push_back(std::move(s));
  return CargaMapaEscrito(mapa, "campo.sec");
}

struct TFuente {
  uint32_t uCodigo;
  TVector3 vPos;
};

struct Escena {
  CMundo mundo;
  CMundo* pAntes = g_pMundo;
  GestorSonidosLogicos* pSonidos = new GestorSonidosLogicos();
  CSector* pSector = nullptr;
  std::vector<TFuente> fuentes;
  std::vector<std::unique_ptr<CBicho>> oyentes;

  Escena() {
    platform::set_debug_output_sink([](std::string_view) {});
    mundo.m_pMapasSectores = Campo().release();
    mundo.m_pSonidosLogicos = pSonidos;
    pSonidos->Init();
    g_pMundo = &mundo;
    pSector = mundo.m_pMapasSectores->GetMapa(0)->GetSectorPorIndice(0);
    std::mt19937 azar(66);
    std::uniform_real_distribution<float> pos(1.0f, kLado - 1.0f);
    for (int i = 0; i < kEventos; ++i) fuentes.push_back({kCodigos[i % 3], {pos(azar), pos(azar), 0}});
    for (int i = 0; i < kOyentes; ++i) {
      auto b = std::make_unique<CBicho>();
      b->m_Pos = {{pos(azar), pos(azar), 0}, pSector};
      b->m_pOido = new Oido();
      b->m_pOido->Init(b.get());
      b->m_pOido->Activa(true);
      oyentes.push_back(std::move(b));
    }
  }
  ~Escena() {
    g_pMundo = pAntes;
  }
};

void BM_PasoSonidosYEscucha(benchmark::State& state) {
  Escena e;
  size_t nOidos = 0;
  for (auto _ : state) {
    for (const TFuente& f : e.fuentes) e.pSonidos->Emite(f.uCodigo, f.vPos, e.pSector, nullptr);
    e.pSonidos->Run();
    nOidos = 0;
    for (auto& b : e.oyentes) {
      b->m_pOido->Run();
      nOidos += size_t(b->m_pOido->GetOidos().Num());
    }
    benchmark::DoNotOptimize(nOidos);
  }
  state.counters["oidos"] = double(nOidos);
}
BENCHMARK(BM_PasoSonidosYEscucha);

// The baseline: the tick's events copied into a flat vector, each listener testing every one.
void BM_VectorPlano(benchmark::State& state) {
  Escena e;
  struct TEvento {
    TVector3 vPos;
    float fRadio2;
    CSector* pSector;
    const CBicho* pEmisor;
  };
  const float aRadios[] = {100.0f, 200.0f, 600.0f};
  std::vector<TEvento> eventos;
  std::vector<std::vector<const TEvento*>> oidos(kOyentes);
  size_t nOidos = 0;
  for (auto _ : state) {
    eventos.clear();
    for (int i = 0; i < kEventos; ++i) {
      const float r = aRadios[i % 3];
      eventos.push_back({e.fuentes[size_t(i)].vPos, r * r, e.pSector, nullptr});
    }
    nOidos = 0;
    for (size_t k = 0; k < e.oyentes.size(); ++k) {
      const TDescriptorPos& p = e.oyentes[k]->m_Pos;
      std::vector<const TEvento*>& lista = oidos[k];
      lista.clear();
      for (const TEvento& ev : eventos) {
        if (ev.pEmisor == e.oyentes[k].get() || !MismoMapaSectores(p.pSector, ev.pSector)) continue;
        const float dx = p.vPos.x - ev.vPos.x, dy = p.vPos.y - ev.vPos.y, dz = p.vPos.z - ev.vPos.z;
        if (dx * dx + dy * dy + dz * dz <= ev.fRadio2) lista.push_back(&ev);
      }
      nOidos += lista.size();
    }
    benchmark::DoNotOptimize(nOidos);
  }
  state.counters["oidos"] = double(nOidos);
}
BENCHMARK(BM_VectorPlano);

}  // namespace

VELTA_BENCHMARK_MAIN({"sound step and hearing / flat vector", "BM_PasoSonidosYEscucha", "BM_VectorPlano",
                      velta_bench::Measure::Time, 2.0, false})
