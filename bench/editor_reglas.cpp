// The rules list of a mission logic of 500 rules filled with each rule's name and the summary
// lines of its conditions and operations, against writing the same rule blocks flat (what any
// pass over them costs at the least). Goal: the list at most 2x the baseline.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>

#include "Base/Memoria.h"
#include "Base/SistemaWnd.h"
#include "EditorMisiones/DialogosReglas.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EditorTreeFile.h"
#include "EditorMisiones/PlantillasEditor.h"
#include "Platform/DebugOutput.h"
#include "Ratios.h"

namespace {

constexpr int kReglas = 500;

// Each rule carries two conditions and two operations, so 500 rules give 2,000 entry lines to
// summarise. The index keeps the names distinct: rule 7 is REGLA_7 and refers to GUARDIA_7, E7, F7
// and FLAG_7.
std::string Mision() {
  std::string s = "[ .REGLAS ( ";
  for (int i = 0; i < kReglas; ++i) {
    const std::string n = std::to_string(i);
    s += "[ .NOMBRE REGLA_" + n + " .TIPOANDOR AND .CUANDOEJECUTAR SOLOLAPRIMERAVEZ .CONDICIONES ( ( CondBichoMuerto [ "
         ".BICHO GUARDIA_" + n + " .NEGADA 0 .CUANDOCOMPROBAR SIEMPRE ] ) ( CondEvento [ .EVENTO E" + n +
         " ] ) ) .OPERACIONES ( ( OperLanzaEvento [ .EVENTO F" + n +
         " ] ) ( OperCambiaFlagIntendencia [ .NOMBREFLAG FLAG_" + n + " .SETALVALOR 1 ] ) ) ] ";
  }
  return s + ") ]";
}

struct Entorno {
  std::unique_ptr<CSistemaWnd> sistema;
  std::unique_ptr<EditorNode> raiz;
  EditorDocument doc;
  RulesListDialog* lista = nullptr;

  Entorno() {
    platform::set_debug_output_sink([](std::string_view) {});
    if (!BaseIniciada()) InicializaBase();
    sistema = std::make_unique<CSistemaWnd>();
    g_pSistemaWnd = sistema.get();
    RegistraPlantillasEditor();
    // The text is a temporary that dies at the end of this statement, so whatever the tree needs
    // from it has to be taken during the call.
    raiz = ReadEditorTree(Mision().c_str());
    // The dialog gets a handle opened on a node inside raiz and the address of doc, so both must
    // outlive it.
    lista = new RulesListDialog(doc.OpenListHandle(raiz->GetByKey("REGLAS"), true), &doc);
  }
  // This body runs before the members are destroyed, so the dialog is ended while doc and raiz
  // still exist. Run has to come before the reset, since it is called on the window system itself.
  ~Entorno() {
    lista->ForceEnd();
    sistema->Run();
    sistema.reset();
    g_pSistemaWnd = nullptr;
  }
};

// Built on the first call and shared by both benchmarks, so they walk the same tree and the setup
// stays outside the timed loops.
Entorno& Datos() {
  static Entorno e;
  return e;
}

void BM_ListaReglas(benchmark::State& state) {
  Entorno& e = Datos();
  const EditorNode* pReglas = e.raiz->GetByKey("REGLAS");
  for (auto _ : state) {
    e.lista->LoadFromNode();
    size_t n = 0;
    for (int32_t i = 0; i < pReglas->GetCount(); ++i)
      for (const char* szClave : {"CONDICIONES", "OPERACIONES"}) {
        const EditorNode* p = pReglas->GetChild(i)->GetByKey(szClave);
        // A rule lacking this block gives a null p and adds nothing to the sum.
        for (int32_t k = 0; p && k < p->GetCount(); ++k) n += RuleEntryLine(p->GetChild(k)).size();
      }
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_ListaReglas)->Unit(benchmark::kMillisecond);

void BM_ListaReglas_BaselineTextoPlano(benchmark::State& state) {
  Entorno& e = Datos();
  const EditorNode* pReglas = e.raiz->GetByKey("REGLAS");
  for (auto _ : state) {
    size_t n = 0;
    for (int32_t i = 0; i < pReglas->GetCount(); ++i) {
      // The string starts empty for each rule, so its growth is part of the baseline's cost.
      std::string texto;
      pReglas->GetChild(i)->AppendFlatText(texto, false);
      n += texto.size();
    }
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_ListaReglas_BaselineTextoPlano)->Unit(benchmark::kMillisecond);

}  // namespace

VELTA_BENCHMARK_MAIN({"Rules list / flat text of the rules (time)", "BM_ListaReglas", "BM_ListaReglas_BaselineTextoPlano",
                      velta_bench::Measure::Time, 2.0, false})
