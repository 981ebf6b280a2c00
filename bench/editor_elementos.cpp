// The editor window's element list over a mission of 1,000 elements, half of them macro
// instances (of ten macros) without a BANDO parameter: refreshing it under "Aliados", which
// finds each such instance's side in its macro file, against the refresh under "Todos" plus one
// read of each distinct macro file (what the side lookup cannot do without).
// Goal: "Aliados" at most 1.5x the baseline.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "Base/GestorFicheros.h"
#include "Base/LeeFicheroEntero.h"
#include "Base/Memoria.h"
#include "Base/SistemaWnd.h"
#include "EditorMisiones/MissionEditor.h"
#include "Platform/DebugOutput.h"
#include "Ratios.h"

namespace {

constexpr int kElementos = 1000, kMacros = 10;

// A scratch install folder with the mission and the macros, the file and window systems on it,
// and the editor open on the mission.
struct Entorno {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("velta_bench_elementos_" + std::to_string(std::random_device{}()));
  CGestorFicheros ficheros;
  std::unique_ptr<CSistemaWnd> sistema;

  Entorno() {
    platform::set_debug_output_sink([](std::string_view) {});
    if (!BaseIniciada()) InicializaBase();
    namespace fs = std::filesystem;
    fs::create_directories(dir / "DATA" / "MACROS");
    fs::create_directories(dir / "DATA" / "MISIONES" / "B");
    for (int m = 0; m < kMacros; ++m) {
      char szFichero[16];
      std::snprintf(szFichero, sizeof szFichero, "M%d.MAC", m);
      std::ofstream(dir / "DATA" / "MACROS" / szFichero)
          << "# A macro of the benchmark.\r\nTOKEN Token\r\nPOSMUNDO PosMundo\r\n---\r\n[ .TOKEN $Token .POS $PosMundo"
          << " .BANDO " << (m % 2 ? "ALIADO" : "ALEMAN") << " .VIDA 100 .LISTAS ( SELE VISI ) ]\r\n";
    }
    std::string s = "[ .MUNDO [ .BICHOS (\r\n";
    char linea[256];
    for (int i = 0; i < kElementos; ++i) {
      if (i % 2)
        std::snprintf(linea, sizeof linea, "  MACRO M%d Token E%04d PosMundo [ .ESC PATIO .XYZ ( %d 0 0 ) ] ENDMACRO\r\n",
                      i % kMacros, i, i);
      else
        std::snprintf(linea, sizeof linea, "  [ .TOKEN E%04d .POS [ .ESC PATIO .XYZ ( %d 0 0 ) ] .BANDO %s ]\r\n", i, i,
                      i % 4 ? "ALIADO" : "NEUTRAL");
      s += linea;
    }
    s += ") ] ]\r\n";
    std::ofstream(dir / "DATA" / "MISIONES" / "B" / "B.mis") << s;
    ficheros.Init((dir.string() + "\\").c_str());
    g_pGestorFicheros = &ficheros;
    sistema = std::make_unique<CSistemaWnd>();
    g_pSistemaWnd = sistema.get();
    MissionEditor::OpenOrShow();
    if (g_pMissionEditor) g_pMissionEditor->LoadMission("B", "B");
  }
  ~Entorno() {
    if (g_pMissionEditor) g_pMissionEditor->ForceEnd();
    sistema->Run();
    sistema.reset();
    g_pSistemaWnd = nullptr;
    g_pGestorFicheros = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

Entorno& Editor() {
  static Entorno e;
  return e;
}

void BM_RefrescoAliados(benchmark::State& state) {
  Editor();
  if (!g_pMissionEditor) return state.SkipWithError("no editor");
  for (auto _ : state) {
    g_pMissionEditor->OnCommand(0, MissionEditor::ID_ALIADOS, 0);
    benchmark::DoNotOptimize(g_pMissionEditor->ListGetCount(MissionEditor::ID_LISTA));
  }
}
BENCHMARK(BM_RefrescoAliados)->Unit(benchmark::kMillisecond);

void BM_RefrescoAliados_BaselineTodosYMacros(benchmark::State& state) {
  Editor();
  if (!g_pMissionEditor) return state.SkipWithError("no editor");
  char szRuta[64];
  for (auto _ : state) {
    g_pMissionEditor->OnCommand(0, MissionEditor::ID_TODOS, 0);
    for (int m = 0; m < kMacros; ++m) {
      std::snprintf(szRuta, sizeof szRuta, "DATA\\MACROS\\\\M%d.mac", m);
      benchmark::DoNotOptimize(LeeFicheroEntero(szRuta).get());
    }
    benchmark::DoNotOptimize(g_pMissionEditor->ListGetCount(MissionEditor::ID_LISTA));
  }
}
BENCHMARK(BM_RefrescoAliados_BaselineTodosYMacros)->Unit(benchmark::kMillisecond);

}  // namespace

VELTA_BENCHMARK_MAIN({"Aliados / Todos + one read per macro (time)", "BM_RefrescoAliados",
                      "BM_RefrescoAliados_BaselineTodosYMacros", velta_bench::Measure::Time, 1.5, false})
