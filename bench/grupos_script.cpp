// The script groups' tick and the members' ordering by distance, each against a plain loop doing
// the same work on the same values.
//
// Tick: 40 groups of 10 members, each waiting out a long timed wait with five ON_ reactions
// pending (four on events never raised, one on a flag of another group never set) and keeping its
// all-dead flag; the baseline walks the same groups and members and makes the same wait, flag and
// ON_ tests on the same fields. Ordering: OrdenaPorDistancia (a stable bubble sort, whose order
// on ties callers see) on 10 and 64 members against std::stable_sort of the same members by the
// same squared distances.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "Base/Msb/GestorMsb.h"
#include "Juego/Scripts/GestorGruposScript.h"
#include "Juego/Scripts/GrupoScript.h"
#include "Juego/Unidades/Bicho.h"
#include "Platform/DebugOutput.h"
#include "Ratios.h"

namespace {

using velta_bench::Measure;

constexpr int kGrupos = 40, kMiembros = 10;

std::string Fichero() {
  std::string s = "[ .LISTA_GRUPOS ( ";
  for (int g = 0; g < kGrupos; ++g) {
    const std::string n = std::to_string(g), otro = std::to_string((g + 1) % kGrupos);
    s += "[ .NOMBRE G" + n + " .FLAGS_CONFIGURABLES_EP ( F ) .FLAGS_ESTADO_PUBLICO ( TODOS_MIEMBROS_MUERTOS )"
         " .SCRIPT_DE_GRUPO [ .ORDENES ( ";
    for (int k = 0; k < 4; ++k) s += "! ON_GOTO A ( EVENTO E" + std::to_string(k) + n + " ) ";
    s += "! ON_GOTO A ( FLAGS_GRUPO G" + otro + " ( F ) ) ! ESPERAR_TIEMPO 2000000000 ! : A ) ] ] ";
  }
  return s + ") ]";
}

struct Montaje {
  CFicheroMsbTexto doc;
  GestorGruposScript gestor;
  std::vector<std::unique_ptr<CBicho>> bichos;
  Montaje() {
    platform::set_debug_output_sink([](std::string_view) {});
    const std::string texto = Fichero();
    doc.Carga(texto.c_str());
    gestor.Init(doc.GetRaiz());
    for (int g = 0; g < gestor.GetNumGrupos(); ++g)
      for (int k = 0; k < kMiembros; ++k) {
        bichos.push_back(std::make_unique<CBicho>());
        bichos.back()->m_Pos.vPos = {float(k), float(g), 0.0f};
        gestor.GetGrupo(g)->AnadeBicho(bichos.back().get());
      }
    gestor.Run();  // registers the reactions and starts the waits
  }
};

void BM_TickGrupos(benchmark::State& state) {
  Montaje m;
  for (auto _ : state) {
    m.gestor.Run();
    benchmark::ClobberMemory();
  }
  state.counters["grupos"] = double(m.gestor.GetNumGrupos());
}

// The same tests on plain records of the same values: the wait's timer, each member's death flags
// for the all-dead flag, each reaction's condition.
struct TGrupoPlano {
  int32_t iTimer = 2000000000;
  uint32_t uFlags = 0;
  std::vector<const CBicho*> miembros;
  std::vector<const uint8_t*> eventos;      // the fired marks
  std::vector<const uint32_t*> flagsOtros;  // the other group's flags
};

void BM_TickPlano(benchmark::State& state) {
  Montaje m;
  std::vector<TGrupoPlano> grupos(kGrupos);
  std::vector<uint8_t> marcas(size_t(kGrupos) * 4, 0);
  for (int g = 0; g < kGrupos; ++g) {
    for (int k = 0; k < kMiembros; ++k) grupos[size_t(g)].miembros.push_back(m.bichos[size_t(g * kMiembros + k)].get());
    for (int k = 0; k < 4; ++k) grupos[size_t(g)].eventos.push_back(&marcas[size_t(g * 4 + k)]);
    grupos[size_t(g)].flagsOtros.push_back(&grupos[size_t((g + 1) % kGrupos)].uFlags);
  }
  for (auto _ : state) {
    for (TGrupoPlano& g : grupos) {
      const int32_t t = g.iTimer;
      g.iTimer = t - 1;
      if (t <= 1) g.iTimer = 0;
      bool bTodos = true;
      for (const CBicho* b : g.miembros) bTodos = bTodos && (b->m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO));
      g.uFlags = bTodos ? g.uFlags | 1u : g.uFlags & ~1u;
      int n = 0;
      for (const uint8_t* e : g.eventos) n += *e;
      for (const uint32_t* f : g.flagsOtros) n += (*f & 4096u) == 4096u;
      benchmark::DoNotOptimize(n);
    }
    benchmark::ClobberMemory();
  }
}

struct Miembros {
  std::vector<std::unique_ptr<CBicho>> bichos;
  ListaMiembrosGrupo lista;
  explicit Miembros(int n) {
    platform::set_debug_output_sink([](std::string_view) {});
    for (int i = 0; i < n; ++i) {
      bichos.push_back(std::make_unique<CBicho>());
      // Ties on purpose: the points lie on a few rings around the origin.
      bichos.back()->m_Pos.vPos = {float((i * 7) % 5), float((i * 3) % 4), float(i % 2)};
      lista.AnadeBicho(bichos.back().get());
    }
  }
};

void BM_OrdenaPorDistancia(benchmark::State& state) {
  Miembros m(int(state.range(0)));
  const TVector3 p{1.5f, 0.5f, 0.0f};
  for (auto _ : state) benchmark::DoNotOptimize(m.lista.OrdenaPorDistancia(p));
}

void BM_StableSort(benchmark::State& state) {
  Miembros m(int(state.range(0)));
  const TVector3 p{1.5f, 0.5f, 0.0f};
  for (auto _ : state) {
    const size_t n = size_t(m.lista.GetNum());
    std::vector<int32_t> indices(n);
    std::vector<float> d(n);
    for (size_t i = 0; i < n; ++i) {
      TVector3 v{0, 0, 0};
      m.lista.GetMiembro(int32_t(i))->Posicion(v);
      const float dx = v.x - p.x, dy = v.y - p.y, dz = v.z - p.z;
      d[i] = dx * dx + dy * dy + dz * dz;
    }
    std::iota(indices.begin(), indices.end(), 0);
    std::stable_sort(indices.begin(), indices.end(), [&](int32_t a, int32_t b) { return d[size_t(a)] < d[size_t(b)]; });
    benchmark::DoNotOptimize(indices);
  }
}

BENCHMARK(BM_TickGrupos);
BENCHMARK(BM_TickPlano);
BENCHMARK(BM_OrdenaPorDistancia)->Arg(10)->Arg(64);
BENCHMARK(BM_StableSort)->Arg(10)->Arg(64);

}  // namespace

VELTA_BENCHMARK_MAIN({"Group tick, 40 groups of 10 with waits and ON_ / the same tests in a plain loop", "BM_TickGrupos",
                      "BM_TickPlano", Measure::Time, 2.0, false},
                     {"OrdenaPorDistancia, 10 members / std::stable_sort", "BM_OrdenaPorDistancia/10",
                      "BM_StableSort/10", Measure::Time, 2.0, false},
                     {"OrdenaPorDistancia, 64 members / std::stable_sort", "BM_OrdenaPorDistancia/64",
                      "BM_StableSort/64", Measure::Time, 6.0, false})
