// Reading a 1 MB text file line by line: from disk and from a pack through the game's streams,
// against std::getline on an ifstream. Goal: the pack at most twice the disk's time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "Base/GestorFicheros.h"
#include "Base/Stream.h"

#include "PackEntry.h"
#include "Ratios.h"

namespace {

namespace fs = std::filesystem;

struct TextFixture {
  fs::path dir;
  std::string text;
  CGestorFicheros files;
  bool pack_ok = false;
  TextFixture() {
    // The random suffix keeps two runs at the same time from sharing a directory that either would
    // delete at its end.
    dir = fs::temp_directory_path() / ("velta_lines_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir / "DISK");
    std::mt19937 rng(3);
    // Lines are 20 to 99 letters plus "\r\n", so at most 101 bytes. The loop stops at the first
    // line that reaches 1 MiB, which can overshoot it by up to 100 bytes.
    while (text.size() < (1u << 20)) {
      text.append(20 + rng() % 80, static_cast<char>('a' + rng() % 26));
      text += "\r\n";
    }
    std::ofstream(dir / "DISK" / "TEXT.TXT", std::ios::binary) << text;
    std::string pack;
    put_entry(pack, "DATA", 1, 0, 48);
    // The text's offset is 48 * 3 = 144, just past the three entries. Adding or removing an entry
    // means changing this figure too.
    put_entry(pack, "TEXT.TXT", 0, static_cast<uint32_t>(text.size()), 48 * 3);
    put_entry(pack, "", 0xFF, 0, 0);
    pack += text;
    // The temporary stream closes at the end of the statement, so the pack is fully on disk before
    // AddPack opens it.
    std::ofstream(dir / "DATA.PCK", std::ios::binary) << pack;
    files.Init((dir.string() + "\\").c_str());
    // The result is kept rather than acted on here, so that the benchmark can report the failure
    // itself.
    pack_ok = files.AddPack((dir / "DATA.PCK").string().c_str()) == 0;
  }
  ~TextFixture() { fs::remove_all(dir); }
};

TextFixture& fixture() {
  static TextFixture f;
  return f;
}

void read_by_lines(benchmark::State& state, const char* name) {
  TextFixture& f = fixture();
  char line[512];
  // No return is needed: after an error set before the loop, the library runs no iterations.
  if (!f.pack_ok) state.SkipWithError("pack refused");
  for (auto _ : state) {
    CStream* s = f.files.Open(name, CStream::MODO_LECTURA, true);
    if (!s) {
      state.SkipWithError("cannot open");
      // Inside the loop the library does not stop by itself after SkipWithError, so the break is
      // required, and it also keeps the null stream from being used.
      break;
    }
    int32_t size = s->DameTamano();
    int64_t lines = 0;
    // The end is found by position against the size read once, not by a result of LeeLinea. The
    // 512-byte buffer is well over the longest line.
    while (s->DamePosicion() < size) {
      s->LeeLinea(line, sizeof line);
      ++lines;
    }
    benchmark::DoNotOptimize(lines);
    CGestorFicheros::Close(s);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.text.size()));
}

void BM_LinesFromDisk(benchmark::State& state) { read_by_lines(state, "DISK\\TEXT.TXT"); }
void BM_LinesFromPack(benchmark::State& state) { read_by_lines(state, "DATA\\TEXT.TXT"); }

void BM_BaselineGetline(benchmark::State& state) {
  TextFixture& f = fixture();
  for (auto _ : state) {
    // Opened anew in each iteration, as the game's streams are, so both sides pay for the open. In
    // binary mode each line keeps its '\r'.
    std::ifstream in(f.dir / "DISK" / "TEXT.TXT", std::ios::binary);
    std::string line;
    int64_t lines = 0;
    while (std::getline(in, line)) ++lines;
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.text.size()));
}

BENCHMARK(BM_LinesFromDisk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinesFromPack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineGetline)->Unit(benchmark::kMillisecond);

}  // namespace

// The limit of 2.0 applies to pack time over disk time; the getline run is shown but takes no part
// in this ratio.
VELTA_BENCHMARK_MAIN({"lines from a pack / from disk (time)", "BM_LinesFromPack", "BM_LinesFromDisk",
                      velta_bench::Measure::Time, 2.0, false})
