// Pack lookup with 10,000 entries (100 directories of 100 files): the load-time index against a
// walk of the same names in order, as a tree walk without an index would compare them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Base/Pack.h"
#include "Platform/DebugOutput.h"

#include "PackEntry.h"

namespace {

namespace fs = std::filesystem;

// Writes a pack of 10,000 empty files to a temporary path, opens it and keeps the full names in
// shuffled order. Both benchmarks share this one instance and step through the same names, so they
// differ only in how a name is found.
struct BigPack {
  fs::path path;
  std::vector<std::string> names;
  CPack pack;
  BigPack() {
    path = fs::temp_directory_path() / ("velta_bench_" + std::to_string(std::random_device{}()) + ".pck");
    std::string bytes;
    put_entry(bytes, "DATA", 1, 0, 48);
    for (int d = 0; d < 100; ++d) {
      std::string dir = "DIR" + std::to_string(d);
      // A directory's entries follow its own 48-byte entry: DIR0 is written at 48 and points to
      // 96. The 0xFF entry closes the directory.
      put_entry(bytes, dir, 1, 0, static_cast<uint32_t>(bytes.size() + 48));
      for (int f = 0; f < 100; ++f) {
        std::string file = "FILE" + std::to_string(f) + ".TXT";
        put_entry(bytes, file, 0, 0, 0);
        names.push_back("DATA\\" + dir + "\\" + file);
      }
      put_entry(bytes, "", 0xFF, 0, 0);
    }
    put_entry(bytes, "", 0xFF, 0, 0);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Abre reads it.
    std::ofstream(path, std::ios::binary) << bytes;
    pack.Abre(path.string().c_str());
    fs::remove(path);
    // The fixed seed repeats the same order on each run.
    std::shuffle(names.begin(), names.end(), std::mt19937(7));
  }
};

BigPack& big() {
  static BigPack p;
  return p;
}

void BM_PackBusca(benchmark::State& state) {
  BigPack& p = big();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(p.pack.Busca(p.names[i]));
    i = (i + 1) % p.names.size();
  }
}
BENCHMARK(BM_PackBusca);

void BM_BaselineWalkInOrder(benchmark::State& state) {
  BigPack& p = big();
  std::vector<std::string> ordered = p.names;
  std::sort(ordered.begin(), ordered.end());
  size_t i = 0;
  for (auto _ : state) {
    const std::string& wanted = p.names[i];
    const std::string* found = nullptr;
    // Every wanted name is present, so a full cycle averages about 5,000 comparisons per lookup.
    for (const std::string& n : ordered)
      if (n == wanted) {
        found = &n;
        break;
      }
    benchmark::DoNotOptimize(found);
    i = (i + 1) % p.names.size();
  }
}
BENCHMARK(BM_BaselineWalkInOrder);

}  // namespace
