// The editor tree's block lists: blocks by size class reused last-freed-first, each whole and
// aligned, no two live ones overlapping, across arenas and threads; and the runs a large copy
// takes its blocks from, whose memory is used again only once all of them are back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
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

// `n` blocks of `bytes` taken from the run, each filled with `marca`.
std::vector<char*> TomaDelTramo(editor_bloques::Tramo& tramo, int n, size_t bytes, char marca) {
  editor_bloques::Tramo::Uso uso(tramo);
  std::vector<char*> v;
  for (int i = 0; i < n; ++i) {
    v.push_back(static_cast<char*>(TomaDeLasListas(bytes)));
    std::memset(v.back(), marca, bytes);
  }
  return v;
}

TEST(EditorBloques, ARunHandsOutItsBlocksInOrderAndNeverThroughTheLists) {
  constexpr size_t kBytes = 72;
  editor_bloques::Tramo tramo;
  std::vector<char*> run = TomaDelTramo(tramo, 3000, kBytes, 0x11);
  size_t seguidos = 0;
  for (size_t i = 1; i < run.size(); ++i) seguidos += run[i] == run[i - 1] + kBytes;
  EXPECT_GE(seguidos, run.size() - 8) << "only an arena's end breaks the order";
  {
    // A run in force inside another gives way back to it.
    editor_bloques::Tramo otro;
    editor_bloques::Tramo::Uso uso(tramo);
    { editor_bloques::Tramo::Uso dentro(otro); DevuelveALasListas(TomaDeLasListas(kBytes), kBytes); }
    run.push_back(static_cast<char*>(TomaDeLasListas(kBytes)));
    EXPECT_EQ(run.back(), run[run.size() - 2] + kBytes);
  }
  for (char* p : run) DevuelveALasListas(p, kBytes);
  // Freed blocks of the run stay out of the lists, while the run lasts and after.
  const std::set<char*> delTramo(run.begin(), run.end());
  std::vector<void*> deLasListas;
  for (int i = 0; i < 4000; ++i) deLasListas.push_back(TomaDeLasListas(kBytes));
  for (void* p : deLasListas) EXPECT_EQ(delTramo.count(static_cast<char*>(p)), 0u);
  tramo.Libera();
  for (void* p : deLasListas) DevuelveALasListas(p, kBytes);
}

TEST(EditorBloques, ARunsMemoryIsUsedAgainOnlyWhenEveryBlockCameBackOnItsThread) {
  constexpr size_t kBytes = 96;
  enum class Falta { Nada, UnoVivo, UnoDeOtroHilo };
  for (Falta falta : {Falta::Nada, Falta::UnoVivo, Falta::UnoDeOtroHilo}) {
    SCOPED_TRACE(static_cast<int>(falta));
    editor_bloques::Tramo a;
    std::vector<char*> primera = TomaDelTramo(a, 2500, kBytes, 0x22);
    char* guardado = primera[1234];
    for (char* p : primera)
      if (p != guardado || falta == Falta::Nada) DevuelveALasListas(p, kBytes);
    if (falta == Falta::UnoDeOtroHilo) std::thread([&] { DevuelveALasListas(guardado, kBytes); }).join();
    a.Libera();
    editor_bloques::Tramo b;
    std::vector<char*> segunda = TomaDelTramo(b, 2500, kBytes, 0x33);
    if (falta == Falta::Nada) {
      EXPECT_EQ(segunda, primera) << "the same arenas, in the same order";
    } else {
      for (char* p : segunda) ASSERT_TRUE(p + kBytes <= guardado || p >= guardado + kBytes);
      if (falta == Falta::UnoVivo) {
        EXPECT_TRUE(std::all_of(guardado, guardado + kBytes, [](char c) { return c == 0x22; }));
        DevuelveALasListas(guardado, kBytes);
      }
    }
    for (char* p : segunda) DevuelveALasListas(p, kBytes);
  }
}

}  // namespace VELTA_UNICO
