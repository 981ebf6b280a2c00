// The element dialogs' block handles over a large element list: a block handle bound to a block
// whose BICHOS list holds 3,000 elements (its copy made by cloning them) against reading the same
// text into the editor's tree (EditorNode::Create through the reader).
// Goal: the handle at most 0.5x the read.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "Base/Memoria.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/EditorTreeFile.h"
#include "Platform/DebugOutput.h"
#include "Ratios.h"
#include "SinDevolverMemoria.h"
#include "TurnoAlterno.h"

namespace {

constexpr int kBichos = 3000;

// A mission-like block of 3,000 soldiers with their components, route and lists.
const std::string& Texto() {
  static const std::string s = [] {
    std::string t = "[ .BICHOS (\r\n";
    char linea[512];
    for (int i = 0; i < kBichos; ++i) {
      std::snprintf(linea, sizeof linea,
                    "  [ .TOKEN B%04d .POS [ .ESC PATIO .XYZ ( %d %d 0 ) ] .ANGULO %d .BANDO ALEMAN\r\n"
                    "    .VOLCOLISION ( Cilindro [ .ALTURA 40 .RADIO 12 ] ) .TIPOCOLISION PEATON\r\n"
                    "    .ANIMADOR ( AnimadorHumano [ .ANIM SOLDADO.ANI .VOL ( Cilindro [ .RADIO 8 .ALTURA 40 ] ) ] )\r\n"
                    "    .MOTOR ( MotorPeaton [ ] ) .VISTA ( VistaTriangular [ .RANGOMAX 300 .AMPLITUD 60 ] )\r\n"
                    "    .LISTAS ( SELE VISI EJEC ) ]\r\n",
                    i, i % 500, i / 500, i % 360);
      t += linea;
    }
    return t + ") ]\r\n";
  }();
  return s;
}

struct Entorno {
  std::unique_ptr<EditorNode> raiz;
  Entorno() {
    platform::set_debug_output_sink([](std::string_view) {});
    SinDevolverMemoria();
    // Both sides free a tree of some 100,000 nodes each iteration; with glibc's fast bins on, the
    // clone's first large allocation (its list of 3,000) consolidates all of them at once while the
    // reader's nodes reuse them first, and the ratio would time the allocator's order of frees.
    mallopt(M_MXFAST, 0);
    if (!BaseIniciada()) InicializaBase();
    raiz = ReadEditorTree(Texto().c_str());
  }
};

Entorno& E() {
  static Entorno e;
  return e;
}

// A handle bound to the block and let go (its copy freed).
void UnHandle(EditorNode* raiz) {
  EditorBlockHandle h;
  h.Attach(raiz, nullptr);
  benchmark::DoNotOptimize(h.GetByKey("BICHOS"));
}

// The text read into a tree and the tree freed.
void UnaLectura() {
  std::unique_ptr<EditorNode> arbol = ReadEditorTree(Texto().c_str());
  benchmark::DoNotOptimize(arbol.get());
}

void BM_HandleBichos(benchmark::State& state) {
  EditorNode* raiz = E().raiz.get();
  if (!raiz) return state.SkipWithError("the text did not read");
  for (auto _ : state) UnHandle(raiz);
}
BENCHMARK(BM_HandleBichos)->Unit(benchmark::kMillisecond);

void BM_HandleBichos_BaselineCreate(benchmark::State& state) {
  E();
  for (auto _ : state) UnaLectura();
}
BENCHMARK(BM_HandleBichos_BaselineCreate)->Unit(benchmark::kMillisecond);

// The two above turn about, two of each a turn: the ratio's figure (each side lasts about as long
// as the host's changes of speed, so two benchmarks timed apart read them by chance).
void BM_HandleBichosTurnoAlterno(benchmark::State& state) {
  EditorNode* raiz = E().raiz.get();
  if (!raiz) return state.SkipWithError("the text did not read");
  velta_bench::TimeTurnAbout(state, 2, [&] { UnHandle(raiz); }, [] { UnaLectura(); });
}
BENCHMARK(BM_HandleBichosTurnoAlterno)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

VELTA_BENCHMARK_MAIN({"block handle on 3,000 BICHOS / EditorNode::Create of its text (time)", "BM_HandleBichos",
                      "BM_HandleBichos_BaselineCreate", velta_bench::Measure::Time, 0.5, false, nullptr,
                      "BM_HandleBichosTurnoAlterno/manual_time"})
