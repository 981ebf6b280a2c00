// The editor tree's block lists: blocks by size class reused last-freed-first, each whole and
// aligned, no two live ones overlapping, across arenas and threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "EditorMisiones/EditorBloques.h"

namespace VELTA_UNICO {

using editor_bloques::DevuelveALasListas;
using editor_bloques::TomaDeLasListas;

TEST(EditorBloques, LiveBlocksAreAlignedWholeAndApartAcrossArenas) {
  // Sizes of every class and either side of their edges, enough of them to fill several arenas.
  std::vector<std::pair<char*, size_t>> vivos;
  for (int vuelta = 0; vuelta < 200; ++vuelta)
    for (size_t bytes : {size_t{1}, size_t{7}, size_t{8}, size_t{9}, size_t{40}, size_t{64}, size_t{72}, size_t{96},
                         size_t{255}, size_t{511}, size_t{512}, size_t{513}, size_t{4000}}) {
      auto* p = static_cast<char*>(TomaDeLasListas(bytes));
      ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % editor_bloques::ALINEACION, 0u) << bytes;
      std::memset(p, static_cast<int>(vivos.size() & 0xFF), bytes);
      vivos.emplace_back(p, bytes);
    }
  // Every block still holds its own pattern: none was handed out twice or overlaps another.
  for (size_t i = 0; i < vivos.size(); ++i) {
    const auto [p, bytes] = vivos[i];
    EXPECT_TRUE(std::all_of(p, p + bytes, [&](char c) { return c == static_cast<char>(i & 0xFF); })) << i;
  }
  std::sort(vivos.begin(), vivos.end());
  for (size_t i = 1; i < vivos.size(); ++i) EXPECT_GE(vivos[i].first, vivos[i - 1].first + vivos[i - 1].second);
  for (const auto& [p, bytes] : vivos) DevuelveALasListas(p, bytes);
}

TEST(EditorBloques, AFreedBlockComesBackForItsSizeClassOnly) {
  // Classes go by steps of the alignment: 33..40 bytes share one, 41..48 are the next.
  const size_t paso = editor_bloques::ALINEACION;
  void* a = TomaDeLasListas(5 * paso);
  DevuelveALasListas(a, 5 * paso);
  void* b = TomaDeLasListas(5 * paso + 1);
  EXPECT_NE(b, a);
  void* c = TomaDeLasListas(4 * paso + 1);
  EXPECT_EQ(c, a);  // the last block freed in its class is the next one taken
  DevuelveALasListas(b, 5 * paso + 1);
  DevuelveALasListas(c, 4 * paso + 1);
  DevuelveALasListas(nullptr, 5 * paso);  // ignored
  EXPECT_EQ(TomaDeLasListas(5 * paso), a);
  DevuelveALasListas(a, 5 * paso);
}

TEST(EditorBloques, BlocksTakenOnOneThreadMayBeFreedOnAnother) {
  std::vector<void*> bloques;
  std::thread([&] {
    for (int i = 0; i < 5000; ++i) bloques.push_back(TomaDeLasListas(80));
  }).join();
  for (void* p : bloques) std::memset(p, 0x5A, 80);
  for (void* p : bloques) DevuelveALasListas(p, 80);
  // They now serve this thread.
  void* p = TomaDeLasListas(80);
  EXPECT_EQ(p, bloques.back());
  DevuelveALasListas(p, 80);
}

}  // namespace VELTA_UNICO
