// The mission editor's tree of a 2 MB mission file (5 % comments, 300 macro instances): reading it
// against the game's MSB text reader building its own tree from the same bytes (macros expanded
// from a cached macro), and writing it in the editor's layout into memory against a plain walk of
// the same tree that appends every key and text once.
// Goals: the editor's reader at most 2x the game's; its writer at most 2.5x the plain walk.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Macros.h"
#include "Base/Msb/Msb.h"
#include "Base/Msb/Tokenizador.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EditorTextStream.h"
#include "EditorMisiones/EditorTreeFile.h"
#include "Platform/DebugOutput.h"
#include "Ratios.h"
#include "TurnoAlterno.h"

namespace {

constexpr const char* kMacroArbol = "POSMUNDO Pos\r\nTOKEN Escala 1\r\n---\r\n[ .POS $Pos .ESCALA $Escala ]\r\n";

// Units with positions, routes and components, one in about twelve a macro instance (300 in all),
// and comments that make up about 5 % of the bytes.
const std::string& Mision() {
  static const std::string texto = [] {
    std::string s = "[\r\n  # A mission of the benchmark.\r\n  .MUNDO\r\n  [\r\n    .BICHOS\r\n    (\r\n";
    char linea[1024];
    for (int i = 0; s.size() < 2'000'000; ++i) {
      if (i % 12 == 5 && i / 12 < 300) {
        std::snprintf(linea, sizeof linea,
                      "      MACRO ARBOL Pos ( %d %d 0 ) Escala %d ENDMACRO\r\n", i * 7 % 1000, i * 3 % 800, 1 + i % 3);
        s += linea;
        continue;
      }
      std::snprintf(linea, sizeof linea,
                    "      # Unit %d walks its round.\r\n"
                    "      [ .TOKEN U%05d .POS [ .ESC PATIO .XYZ ( %d %d 0 ) ] .ANGULO %d .BANDO ALEMAN\r\n"
                    "        .VOLCOLISION ( Cilindro [ .ALTURA 50 .RADIO 12 ] ) .TIPOCOLISION PEATON\r\n"
                    "        .ANIMADOR ( AnimadorHumano [ .ANIM SOLDADO.ANI .VOL ( Cilindro [ .RADIO 12 .ALTURA 50 ] ) ] )\r\n"
                    "        .RUTA ( ( %d 80 0 ) ( %d 90 0 ) ( %d 100 0 ) ) .LISTAS ( SELE VISI CHOC EJEC ) ]\r\n",
                    i, i, i * 7 % 1000, i * 3 % 800, i % 360, i % 500, i % 500 + 10, i % 500 + 20);
      s += linea;
    }
    s += "    )\r\n  ]\r\n]";
    return s;
  }();
  return texto;
}

// Quiet, and the heap kept between iterations: a tree freed and the next one built would
// otherwise give pages back to the system and fault them in again, on either side of the ratio
// (both read megabytes per document).
struct Callado {
  Callado() {
    platform::set_debug_output_sink([](std::string_view) {});
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
  }
};
const Callado callado;

void BM_EditorCreate(benchmark::State& state) {
  const std::string& texto = Mision();
  for (auto _ : state) {
    CTokenizadorMsb t;
    t.Init(texto.c_str(), true);
    std::unique_ptr<EditorNode> raiz = EditorNode::Create(t, nullptr);
    if (!raiz) state.SkipWithError("the editor's read failed");
    benchmark::DoNotOptimize(raiz.get());
    state.PauseTiming();  // releasing the tree is not reading
    raiz.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(state.iterations() * texto.size()));
}
BENCHMARK(BM_EditorCreate)->Unit(benchmark::kMillisecond);

void BM_EditorCreate_BaselineGameReader(benchmark::State& state) {
  const std::string& texto = Mision();
  CCacheMacros cache;
  cache.Abre();
  auto arbol = std::make_unique<CMacroMsb>();
  if (arbol->CargaTexto("ARBOL", kMacroArbol, "ARBOL.MAC") != 0) return state.SkipWithError("macro");
  cache.Anade(std::move(arbol));
  for (auto _ : state) {
    auto doc = std::make_unique<CFicheroMsbTexto>();
    doc->Carga(texto.c_str(), cache);
    if (!doc->EsValido()) state.SkipWithError("the game's read failed");
    benchmark::DoNotOptimize(doc.get());
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(state.iterations() * texto.size()));
}
BENCHMARK(BM_EditorCreate_BaselineGameReader)->Unit(benchmark::kMillisecond);

EditorNode& Arbol() {
  static const std::unique_ptr<EditorNode> raiz = ReadEditorTree(Mision().c_str());
  return *raiz;
}

// The tree measured and written in the editor's layout; the bytes written.
size_t UnaEscritura(EditorNode& raiz) {
  EditorTextStream s;
  s.Texto().reserve(4'000'000);
  raiz.Measure();
  raiz.WriteNode(s, 0);
  benchmark::DoNotOptimize(s.Texto().data());
  return s.Texto().size();
}

void BM_EditorWrite(benchmark::State& state) {
  EditorNode& raiz = Arbol();
  size_t bytes = 0;
  for (auto _ : state) bytes = UnaEscritura(raiz);
  state.SetBytesProcessed(int64_t(state.iterations() * bytes));
}
BENCHMARK(BM_EditorWrite)->Unit(benchmark::kMillisecond);

// Every key, name, text and comment once, in tree order, without layout.
void Recorre(const EditorNode& n, std::string& s) {
  for (const EditorComment& c : n.GetComments()) s += c.m_Texto;
  switch (n.GetType()) {
    case EditorNode::TIPO_VALOR: s += static_cast<const EditorValueNode&>(n).Text(); break;
    case EditorNode::TIPO_LISTA: {
      for (const auto& h : static_cast<const EditorListNode&>(n).GetChildren()) Recorre(*h, s);
      break;
    }
    default: {
      const EditorEntryList& e = n.GetType() == EditorNode::TIPO_BLOQUE
                                          ? static_cast<const EditorBlockNode&>(n).GetEntries()
                                          : static_cast<const EditorMacroNode&>(n).GetParams();
      if (n.IsMacro()) s += n.GetMacroName();
      for (const EditorEntry& p : e) {
        s += p.m_Clave;
        Recorre(*p.m_pValor, s);
      }
    }
  }
}

size_t UnRecorrido(const EditorNode& raiz) {
  std::string s;
  s.reserve(4'000'000);
  Recorre(raiz, s);
  benchmark::DoNotOptimize(s.data());
  return s.size();
}

void BM_EditorWrite_BaselinePlainWalk(benchmark::State& state) {
  const EditorNode& raiz = Arbol();
  size_t bytes = 0;
  for (auto _ : state) bytes = UnRecorrido(raiz);
  state.SetBytesProcessed(int64_t(state.iterations() * bytes));
}
BENCHMARK(BM_EditorWrite_BaselinePlainWalk)->Unit(benchmark::kMillisecond);

// The two above turn about, one of each a turn: the write ratio's figure (a repetition of either
// lasts about as long as the host's changes of speed).
void BM_EditorWriteTurnoAlterno(benchmark::State& state) {
  EditorNode& raiz = Arbol();
  velta_bench::TimeTurnAbout(state, 1, [&] { UnaEscritura(raiz); }, [&] { UnRecorrido(raiz); });
}
BENCHMARK(BM_EditorWriteTurnoAlterno)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

VELTA_BENCHMARK_MAIN({"editor read / game reader (time)", "BM_EditorCreate", "BM_EditorCreate_BaselineGameReader",
                      velta_bench::Measure::Time, 2.0, false},
                     {"editor write / plain walk (time)", "BM_EditorWrite", "BM_EditorWrite_BaselinePlainWalk",
                      velta_bench::Measure::Time, 2.5, false, nullptr, "BM_EditorWriteTurnoAlterno/manual_time"})
