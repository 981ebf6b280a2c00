// The text-id picker filled from a global text table of 5,000 lines, against reading the same
// lines into a vector and sorting them case-blind (what any list of them costs at the least).
// Goal: the picker at most 1.5x the baseline.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "Base/GestorFicheros.h"
#include "Base/LeeFicheroEntero.h"
#include "Base/Memoria.h"
#include "Base/SistemaWnd.h"
#include "EditorMisiones/DialogoTips.h"
#include "EditorMisiones/PlantillasEditor.h"
#include "Platform/DebugOutput.h"
#include "Ratios.h"

namespace {

constexpr int kLineas = 5000;

struct Entorno {
  // The random suffix keeps runs going on at the same time from sharing, and deleting, one
  // directory.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("velta_bench_tips_" + std::to_string(std::random_device{}()));
  CGestorFicheros ficheros;
  std::unique_ptr<CSistemaWnd> sistema;

  Entorno() {
    platform::set_debug_output_sink([](std::string_view) {});
    if (!BaseIniciada()) InicializaBase();
    std::filesystem::create_directories(dir / "DATA" / "STR");
    std::string s;
    char linea[96];
    for (int i = 0; i < kLineas; ++i) {
      std::snprintf(linea, sizeof linea, "%c%03d Texto de ayuda numero %d del juego\r\n", 'A' + (i * 7) % 26, i % 1000, i);
      s += linea;
    }
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before anything reads it. Binary mode keeps the \r\n as written.
    std::ofstream(dir / "DATA" / "STR" / "global.str", std::ios::binary) << s;
    ficheros.Init((dir.string() + "/").c_str());
    g_pGestorFicheros = &ficheros;
    sistema = std::make_unique<CSistemaWnd>();
    g_pSistemaWnd = sistema.get();
    RegistraPlantillasEditor();
  }
  ~Entorno() {
    sistema->Run();
    sistema.reset();
    g_pSistemaWnd = nullptr;
    g_pGestorFicheros = nullptr;
    std::error_code ec;
    // The error_code overload reports a failure without throwing a filesystem error out of the
    // destructor, which would end the program.
    std::filesystem::remove_all(dir, ec);
  }
};

Entorno& Datos() {
  static Entorno e;
  return e;
}

void BM_Tips(benchmark::State& state) {
  Entorno& e = Datos();
  for (auto _ : state) {
    auto* d = new TipsDialog(nullptr, "M5");
    benchmark::DoNotOptimize(d->ListGetCount(TipsDialog::ID_IDS));
    d->Termina(IDCANCEL);
    // Runs the window system after each Termina, so closing the dialog is part of the measured
    // time.
    e.sistema->Run();
  }
}
BENCHMARK(BM_Tips)->Unit(benchmark::kMillisecond);

void BM_Tips_BaselineLeeYOrdena(benchmark::State& state) {
  // Called for its side effects: the file and the global file manager must exist before the read.
  Datos();
  for (auto _ : state) {
    std::unique_ptr<char[]> p = LeeFicheroEntero("DATA\\STR\\global.str");
    std::vector<std::string> lineas;
    for (const char* c = p.get(); c && *c;) {
      const char* fin = c;
      while (*fin && *fin != '\r' && *fin != '\n') ++fin;
      // The \n after a \r yields an empty run, dropped here, so "A\r\nB" gives two lines. Blank
      // lines are dropped too.
      if (fin > c) lineas.emplace_back(c, fin);
      c = *fin ? fin + 1 : fin;
    }
    std::sort(lineas.begin(), lineas.end(), [](const std::string& a, const std::string& b) {
      // The bytes are taken as unsigned char because std::tolower is undefined for negative values
      // other than EOF.
      return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
      });
    });
    benchmark::DoNotOptimize(lineas.data());
  }
}
BENCHMARK(BM_Tips_BaselineLeeYOrdena)->Unit(benchmark::kMillisecond);

}  // namespace

VELTA_BENCHMARK_MAIN({"Tips / read and sort case-blind (time)", "BM_Tips", "BM_Tips_BaselineLeeYOrdena",
                      velta_bench::Measure::Time, 1.5, false})
