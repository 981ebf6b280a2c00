// Loading a briefing of 500 lines (viewer settings, camera travels, sounds, waits) against the
// MSB reader alone: the same text parsed from memory with one GetTagged per key of every line.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "GestionAplicacion/Briefing/Briefing.h"
#include "Platform/DebugOutput.h"
#include "Ratios.h"

namespace {

using velta_bench::Measure;

constexpr int kLineas = 500;
const char* const kClaves[] = {"POS", "VELOCIDAD", "TIMER", "ESCENARIO", "ZOOM", "FILE", "CAMARA"};

// Cycling through five models gives 100 copies of each over 500 lines; the enclosing block's
// LINEAS tag is the one BM_LeeTextoYClaves looks up.
std::string Texto() {
  static const char* const kModelos[] = {
      "( STARTGOTO1 [ .POS ( 1 2 3 ) .VELOCIDAD RAPIDO .TIMER 2 ] )",
      "( SETESCENARIO [ .ESCENARIO PATIO .POS ( 10 20 0 ) .CAMARA 1 .ZOOM 1.5 ] )",
      "( STARTWAVE1 [ .FILE VOZ.WAV ] )",
      "( WAIT [ .TIMER 25 ] )",
      "( SETZOOM [ .ZOOM 2 .TIMER 1 ] )",
  };
  std::string t = "[ .EVENTO_AL_FINALIZAR FINB .LINEAS (\n";
  for (int i = 0; i < kLineas; ++i) t += std::string(kModelos[i % 5]) + "\n";
  return t + ") ]\n";
}

struct Montaje {
  std::string dir, texto = Texto();
  CGestorFicheros ficheros;
  CGestorMsb msb;
  Montaje() {
    // An empty sink drops debug output, so printing it doesn't enter the timings.
    platform::set_debug_output_sink([](std::string_view) {});
    InicializaBase();
    dir = (std::filesystem::temp_directory_path() / ("velta_bench_briefing_" + std::to_string(std::rand()))).string();
    std::filesystem::create_directories(dir + "/DATA/BRIEFING");
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // benchmark loads it.
    std::ofstream(dir + "/DATA/BRIEFING/B.BRF") << texto;
    ficheros.Init((dir + "/").c_str());
    g_pGestorFicheros = &ficheros;
    msb.Init();
    g_pGestorMsb = &msb;
  }
  ~Montaje() {
    // The globals point at members of this object, so they are cleared before those members are
    // destroyed.
    g_pGestorFicheros = nullptr;
    g_pGestorMsb = nullptr;
    std::filesystem::remove_all(dir);
  }
};

void BM_CargaBriefing(benchmark::State& state) {
  Montaje m;
  for (auto _ : state) {
    // A fresh object per iteration carries no loaded state over, and its construction and
    // destruction are timed too.
    CBriefing b;
    benchmark::DoNotOptimize(b.LoadBriefing("B.BRF"));
  }
}

void BM_LeeTextoYClaves(benchmark::State& state) {
  Montaje m;
  for (auto _ : state) {
    CFicheroMsb* doc = m.msb.LoadText(m.texto.c_str());
    const CMsb* lineas = doc->GetRaiz()->GetTagged("LINEAS");
    int n = 0;
    // Index 0 of a line is its command name and index 1 its bracketed block of keys. Five
    // consecutive lines match 3 + 4 + 1 + 1 + 2 = 11 keys, so n ends at 1100 after 3500 lookups.
    for (int i = 0; i < lineas->GetNumIndexed(); ++i)
      if (const CMsb* p = lineas->GetIndexed(i)->GetIndexed(1))
        for (const char* k : kClaves) n += p->GetTagged(k) != nullptr;
    benchmark::DoNotOptimize(n);
    // Closing inside the loop counts the release in the time; lineas points into doc and must not
    // be used afterwards.
    m.msb.Close(doc);
  }
}

BENCHMARK(BM_CargaBriefing);
BENCHMARK(BM_LeeTextoYClaves);

}  // namespace

VELTA_BENCHMARK_MAIN({"CargaBriefing, 500 lines / LoadText with one GetTagged per key", "BM_CargaBriefing",
                      "BM_LeeTextoYClaves", Measure::Time, 3.0, false})
