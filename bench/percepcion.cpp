// The perceptions against their natural baselines, in one run:
// - a patrol's sort of 200 sense events (Sentidos::Ordena), against the same exchange sort over a
//   plain array of their priorities and pointers (goal: at most 1.5x; the figure times the two
//   turn about);
// - a soldier's perception tick with 30 seen units, 20 heard sounds and a queue of 10
//   (CPercepcion::Run), against a loop that reads the same candidates' side, flags and position,
//   fills one 168-byte event each and inserts it by priority into a 10-slot array (goal: at most 3x).
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "Juego/Mundo/Sector.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Percepcion/Sentidos.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Platform/DebugOutput.h"
#include "Ratios.h"
#include "TurnoAlterno.h"

namespace {

constexpr int kEventos = 200, kVistos = 30, kOidos = 20, kCola = 10;

// 200 events of types outside the allies' (no targets are made), in a fixed random order.
std::vector<EventoSentidos> EventosAlAzar() {
  std::mt19937 azar(7);
  std::vector<EventoSentidos> v(kEventos);
  for (EventoSentidos& e : v) {
    e.m_iTipo = 13 + int32_t(azar() % 26);
    e.m_bValido = 1;
  }
  return v;
}

// The two sorts of the pair timed turn about below (the same work as the two benchmarks after).
// One sort of the 200 events by the patrol's senses, from their fixed order.
struct OrdenaSentidos {
  const std::vector<EventoSentidos> eventos = EventosAlAzar();
  Sentidos s;
  OrdenaSentidos() { s.Init(); }
  void operator()() {
    s.m_aEventos = eventos;
    s.Ordena();
    benchmark::DoNotOptimize(s.m_aEventos.data());
  }
};

// The same exchange sort over a plain array of the events' priorities and pointers.
struct OrdenaPrioridades {
  struct Par {
    int32_t iPrioridad;
    const EventoSentidos* p;
  };
  const std::vector<EventoSentidos> eventos = EventosAlAzar();
  std::vector<Par> base, v;
  OrdenaPrioridades() {
    for (const EventoSentidos& e : eventos) base.push_back({e.GetPrioridad(), &e});
  }
  void operator()() {
    v = base;
    for (size_t i = 0; i < v.size(); ++i)
      for (size_t j = i + 1; j < v.size(); ++j)
        if (v[j].iPrioridad > v[i].iPrioridad) std::swap(v[i], v[j]);
    benchmark::DoNotOptimize(v.data());
  }
};

void BM_SentidosOrdena(benchmark::State& state) {
  const std::vector<EventoSentidos> eventos = EventosAlAzar();
  Sentidos s;
  s.Init();
  for (auto _ : state) {
    s.m_aEventos = eventos;
    s.Ordena();
    benchmark::DoNotOptimize(s.m_aEventos.data());
  }
}
BENCHMARK(BM_SentidosOrdena);

void BM_OrdenaPrioridades(benchmark::State& state) {
  using Par = OrdenaPrioridades::Par;
  const std::vector<EventoSentidos> eventos = EventosAlAzar();
  std::vector<Par> base;
  for (const EventoSentidos& e : eventos) base.push_back({e.GetPrioridad(), &e});
  std::vector<Par> v;
  for (auto _ : state) {
    v = base;
    for (size_t i = 0; i < v.size(); ++i)
      for (size_t j = i + 1; j < v.size(); ++j)
        if (v[j].iPrioridad > v[i].iPrioridad) std::swap(v[i], v[j]);
    benchmark::DoNotOptimize(v.data());
  }
}
BENCHMARK(BM_OrdenaPrioridades);

// Both sorts turn about, 20 of each a turn: the ratio's figure.
void BM_SentidosOrdenaTurnoAlterno(benchmark::State& state) {
  OrdenaSentidos sentidos;
  OrdenaPrioridades prioridades;
  velta_bench::TimeTurnAbout(state, 20, sentidos, prioridades);
}
BENCHMARK(BM_SentidosOrdenaTurnoAlterno)->UseManualTime();

// A sight whose lists the benchmark fills.
struct VistaFija : Vista {
  void Ve(CBicho* p) { AnadeVisto(*m_pVistos, p, 1, p->m_Pos); }
};

// A soldier who sees 30 units (dogs, crowd children, tobacco: no messages sent) and hears 20
// footsteps, with 10 events queued.
struct Escena {
  CSector sector{};
  std::vector<std::unique_ptr<CBicho>> bichos;
  CBicho soldado;
  VistaFija vista;
  std::vector<TSonidoOido> oidos;
  CPercepcion p;

  Escena() {
    platform::set_debug_output_sink([](std::string_view) {});
    soldado.InitConToken("SOLDADO", "ALEMAN", "", nullptr);
    soldado.m_Pos = {{0, 0, 0}, &sector};
    vista.Init(nullptr, &soldado);
    soldado.m_pVista = &vista;
    const uint32_t kTipos[] = {1u << 22, 1u << 15, 1u << 24};
    for (int i = 0; i < kVistos + kOidos; ++i) {
      bichos.push_back(std::make_unique<CBicho>());
      CBicho& b = *bichos.back();
      b.InitConToken("B", "NEUTRAL", "", nullptr);
      b.m_uFlagsVisibilidad[0] = kTipos[i % 3];
      b.m_Pos = {{float(i), float(i % 7), 0.0f}, &sector};
      if (i < kVistos) vista.Ve(&b);
      else oidos.push_back({i, 0, 4, 100.0f, 10, b.m_Pos, &b, nullptr});
    }
    p.Init();
    p.Liga(&soldado);
    p.m_bSinEsperaFacil = 1;
    const int32_t kIds[kCola] = {EV_VEB_HAB_ALIADO,    EV_VEB_TIBURON, EV_VEB_ALEMAN_ATONTADO_O_ATADO_Y_AMORDAZADO,
                                 EV_VEB_TIO_EN_PELOTAS, EV_VEB_CHIVATAZO, EV_VEB_HAB_ALIADO_VACIO,
                                 EV_OIR_SENUELO,       EV_VEB_MISIONERO, EV_VEB_NINO, EV_VEB_TABACO};
    for (int32_t id : kIds) {
      EventoPercepcion e;
      e.m_iId = id;
      p.m_aCola.push_back(e);
    }
  }
  ~Escena() {
    soldado.m_pVista = nullptr;
    soldado.Libera();
    for (auto& b : bichos) b->Libera();
  }
};

void BM_PercepcionRun(benchmark::State& state) {
  Escena e;
  for (auto _ : state) {
    e.p.Run(e.oidos);
    benchmark::DoNotOptimize(e.p.m_Evento.m_iId);
  }
}
BENCHMARK(BM_PercepcionRun);

void BM_PercepcionBase(benchmark::State& state) {
  Escena e;
  struct Evento {
    int32_t iPrioridad;
    uint8_t aDatos[164];
  };
  static_assert(sizeof(Evento) == 168);
  std::array<Evento, kCola> cola{};
  for (int i = 0; i < kCola; ++i) cola[size_t(i)].iPrioridad = 2000 - 100 * i;
  std::vector<CBicho*> candidatos;
  for (const auto& b : e.bichos) candidatos.push_back(b.get());
  for (auto _ : state) {
    for (CBicho* b : candidatos) {
      Evento ev;
      ev.iPrioridad = int32_t(b->m_eBando) + int32_t(b->m_uFlagsBicho & 0xFF) + int32_t(b->m_uFlagsVisibilidad[0] >> 20);
      std::memset(ev.aDatos, 0, sizeof ev.aDatos);
      std::memcpy(ev.aDatos, &b->m_Pos, sizeof b->m_Pos);
      size_t i = 0;
      while (i < cola.size() && cola[i].iPrioridad >= ev.iPrioridad) ++i;
      if (i == cola.size()) continue;
      for (size_t k = cola.size() - 1; k > i; --k) cola[k] = cola[k - 1];
      cola[i] = ev;
    }
    benchmark::DoNotOptimize(cola.data());
  }
}
BENCHMARK(BM_PercepcionBase);

}  // namespace

using velta_bench::Measure;
VELTA_BENCHMARK_MAIN({"Sentidos::Ordena 200 / plain exchange sort", "BM_SentidosOrdena", "BM_OrdenaPrioridades",
                      Measure::Time, 1.5, false, nullptr, "BM_SentidosOrdenaTurnoAlterno/manual_time"},
                     {"CPercepcion::Run 30+20 / plain loop", "BM_PercepcionRun", "BM_PercepcionBase", Measure::Time,
                      3.0, false});
