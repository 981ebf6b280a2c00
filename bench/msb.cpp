// MSB: text parse throughput against the binary load of the same document, and tag lookup in a
// large record against std::map on the same tags.
// Goals: the binary form, which exists to load fast, loads at three times the text parse's
// throughput or more (its time includes closing the document); a lookup at most 3x map's.
// Both loads allocate megabytes per document; where fresh pages are slow to fault in (virtual
// machines under load) the allocator's trimming can dominate either side of the ratio. To compare
// the loaders alone, keep the heap:
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=1000000000:glibc.malloc.mmap_threshold=100000000
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

#include "Base/GestorFicheros.h"
#include "Base/LeeFicheroEntero.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Platform/DebugOutput.h"
#include "Ratios.h"

namespace {

// About 1 MB of mission-like text: units with positions, lists of waypoints, names and comments.
const std::string& MissionText() {
  static const std::string text = [] {
    std::string s = "# mission\n[ .NOMBRE \"Mision de prueba\" .UNIDADES (\n";
    char line[512];
    for (int i = 0; s.size() < (1u << 20); ++i) {
      std::snprintf(line, sizeof line,
                    "  [ .ID U%05d .CLASE Soldado .POS ( %d.5 %d.25 0 ) .ANGULO %d .VIDA 100\n"
                    "    .RUTA ( ( 1 2 ) ( 3 4 ) ( 5 6 ) ( 7.5 8.5 ) ) .ARMA \"Fusil de asalto\" /* notas */\n"
                    "    .IA [ .MODO PATRULLA .ALERTA 0 .VISION 45.0 ] ]\n",
                    i, i * 3 % 1000, i * 7 % 1000, i % 360);
      s += line;
    }
    s += ") ]\n";
    return s;
  }();
  return text;
}

struct Quiet {
  Quiet() { platform::set_debug_output_sink([](std::string_view) {}); }
};

void BM_ParseText(benchmark::State& state) {
  const std::string& text = MissionText();
  CGestorMsb gestor;
  gestor.Init();
  for (auto _ : state) {
    CFicheroMsb* doc = gestor.LoadText(text.c_str());
    if (!doc) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(doc);
    state.PauseTiming();  // releasing the tree is not parsing
    gestor.Close(doc);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseText)->Unit(benchmark::kMillisecond);

void BM_ParseText_BaselineMemcpy(benchmark::State& state) {
  const std::string& text = MissionText();
  std::string copy(text.size(), '\0');
  for (auto _ : state) {
    std::memcpy(copy.data(), text.data(), text.size());
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseText_BaselineMemcpy)->Unit(benchmark::kMillisecond);

// veltatool of the same build tree (bench/ and tools/ are siblings), or $VELTA_TOOL.
std::string ToolPath() {
  if (const char* env = std::getenv("VELTA_TOOL")) return env;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (exe.parent_path().parent_path() / "tools" / "veltatool").string();
}

// The binary form of the mission, written by veltatool into a scratch install directory.
struct BinaryFixture {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "velta_bench_msb";
  CGestorFicheros files;
  bool ok = false;
  BinaryFixture() {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "MISION.TXT", std::ios::binary) << MissionText();
    std::string cmd = ToolPath() + " msb binary " + (dir / "MISION.TXT").string() + " " +
                      (dir / "MISION.BIN").string();
    ok = std::system(cmd.c_str()) == 0;
    files.Init((dir.string() + "\\").c_str());
    g_pGestorFicheros = &files;
  }
  ~BinaryFixture() {
    g_pGestorFicheros = nullptr;
    std::filesystem::remove_all(dir);
  }
};

void BM_LoadBinary(benchmark::State& state) {
  BinaryFixture f;
  if (!f.ok) return state.SkipWithError("veltatool msb binary failed");
  CGestorMsb gestor;
  gestor.Init();
  for (auto _ : state) {
    CFicheroMsb* doc = gestor.LoadFile("MISION.BIN");
    if (!doc) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(doc);
    gestor.Close(doc);
  }
  state.SetBytesProcessed(int64_t(state.iterations() * std::filesystem::file_size(f.dir / "MISION.BIN")));
}
BENCHMARK(BM_LoadBinary)->Unit(benchmark::kMillisecond);

void BM_LoadBinary_BaselinePlainRead(benchmark::State& state) {
  BinaryFixture f;
  if (!f.ok) return state.SkipWithError("veltatool msb binary failed");
  for (auto _ : state) {
    auto bytes = LeeFicheroEntero("MISION.BIN");
    benchmark::DoNotOptimize(bytes.get());
  }
  state.SetBytesProcessed(int64_t(state.iterations() * std::filesystem::file_size(f.dir / "MISION.BIN")));
}
BENCHMARK(BM_LoadBinary_BaselinePlainRead)->Unit(benchmark::kMillisecond);

std::string ThousandTags() {
  std::string s = "[";
  for (int i = 0; i < 1000; ++i) s += " .TAG_" + std::to_string(i) + " " + std::to_string(i);
  return s + " ]";
}

void BM_TagLookup(benchmark::State& state) {
  CGestorMsb gestor;
  gestor.Init();
  const std::string text = ThousandTags();
  CFicheroMsb* doc = gestor.LoadText(text.c_str());
  const char* keys[] = {"TAG_0", "TAG_500", "TAG_999", "NOPE"};
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(doc->GetRaiz()->GetTagged(keys[i++ & 3]));
  gestor.Close(doc);
}
BENCHMARK(BM_TagLookup);

void BM_TagLookup_BaselineStdMap(benchmark::State& state) {
  std::map<std::string, int, std::less<>> m;
  for (int i = 0; i < 1000; ++i) m["TAG_" + std::to_string(i)] = i;
  const char* keys[] = {"TAG_0", "TAG_500", "TAG_999", "NOPE"};
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(m.find(std::string_view(keys[i++ & 3])));
}
BENCHMARK(BM_TagLookup_BaselineStdMap);

const Quiet quiet;

}  // namespace

VELTA_BENCHMARK_MAIN({"binary load / text parse (throughput)", "BM_LoadBinary", "BM_ParseText",
                      velta_bench::Measure::Throughput, 3.0, true},
                     {"tag lookup / std::map (time)", "BM_TagLookup", "BM_TagLookup_BaselineStdMap",
                      velta_bench::Measure::Time, 3.0, false})
