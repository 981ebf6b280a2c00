// Raising a mission event that nobody waits for, in a mission logic with 1,000 unit
// subscriptions, 30 group subscriptions and 100 rules listening to events: the baseline walks the
// same three lists and compares the same codes, delivering nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>
#include <vector>

#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Intendencia/CondEvento.h"
#include "Juego/Intendencia/Intendencia.h"
#include "Platform/DebugOutput.h"
#include "Ratios.h"

namespace {

using velta_bench::Measure;

constexpr int kBichos = 1000, kGrupos = 30, kReglas = 100;
constexpr int32_t kEvento = 0x48555445;  // "HUTE", which nobody waits for

struct BichoMudo : IBicho {
  int32_t RecibeMensaje(int32_t, intptr_t) override { return 0; }
  void DebugInfo(DebugTraceList*) override {}
};

struct Montaje {
  std::vector<std::unique_ptr<BichoMudo>> bichos;
  CIntendencia intendencia;
  Montaje() {
    platform::set_debug_output_sink([](std::string_view) {});
    CIntendencia& i = intendencia;
    i.m_bInicializado = 1;
    i.m_pReglas = std::make_unique<CListaReglas>();
    i.m_pInfoJug = std::make_unique<CIntInfoJug>();
    for (int k = 0; k < kBichos; ++k) {
      bichos.push_back(std::make_unique<BichoMudo>());
      i.SuscribeAEvento(0x41000000 + k, bichos.back().get());
    }
    for (int k = 0; k < kGrupos; ++k)
      i.SuscribeGrupoAEvento(0x47000000 + k, reinterpret_cast<GrupoScript*>(bichos[size_t(k)].get()), "G");
    for (int k = 0; k < kReglas; ++k) {
      auto r = std::make_unique<CRegla>();
      r->m_bActiva = 1;
      auto c = std::make_unique<CondEvento>();
      c->m_bValido = 1;
      c->m_iEvento = 0x52000000 + k;
      r->m_Condiciones.push_back(std::move(c));
      i.m_pReglas->m_Reglas.push_back(std::move(r));
    }
  }
};

void BM_LanzaEvento(benchmark::State& state) {
  Montaje m;
  for (auto _ : state) benchmark::DoNotOptimize(m.intendencia.LanzaEvento(kEvento));
}

// The same lists walked in place (the unit and group subscriptions, which share one list, and
// the rules' conditions), the
// same codes compared, nothing delivered.
void BM_RecorridoBase(benchmark::State& state) {
  Montaje m;
  const std::vector<TSuscripcionEvento>& suscripciones = m.intendencia.GetSuscripciones();
  const auto& reglas = m.intendencia.GetReglas()->m_Reglas;
  for (auto _ : state) {
    int n = 0;
    for (const TSuscripcionEvento& s : suscripciones) n += s.iEvento == kEvento ? s.iTipo + 1 : 0;
    for (const auto& r : reglas)
      for (const auto& c : r->m_Condiciones) n += static_cast<const CondEvento&>(*c).m_iEvento == kEvento;
    benchmark::DoNotOptimize(n);
  }
}

BENCHMARK(BM_LanzaEvento);
BENCHMARK(BM_RecorridoBase);

}  // namespace

VELTA_BENCHMARK_MAIN({"LanzaEvento, 1000 subscriptions, 30 groups, 100 rules / the same walks without delivery",
                      "BM_LanzaEvento", "BM_RecorridoBase", Measure::Time, 3.0, false})
