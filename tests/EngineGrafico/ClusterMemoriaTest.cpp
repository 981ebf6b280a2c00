/*
 * Drives the block pool CClusterMemoria through its life: Init sets the block count, Pide hands
 * out blocks until it answers null, Devuelve makes a block available again and Libera ends it. The
 * last test covers the shared pool behind GetClusterRLE16, which takes its size from g_iMegaCache.
 */
#include "EngineGrafico/ClusterMemoria.h"

#include <gtest/gtest.h>

#include <set>

namespace VELTA_UNICO {

TEST(ClusterMemoria, HandsOutEveryBlockOnceThenNull) {
  CClusterMemoria c;
  ASSERT_TRUE(c.Init(3));
  std::set<void*> blocks;
  void* first = c.Pide();
  blocks.insert(first);
  blocks.insert(c.Pide());
  void* last = c.Pide();
  blocks.insert(last);
  EXPECT_EQ(blocks.size(), 3u);
  // The third block starts 6144 bytes after the first, so blocks are contiguous and leave in
  // ascending order.
  EXPECT_EQ(static_cast<uint8_t*>(last) - static_cast<uint8_t*>(first), 2 * 3072);  // block 0 first
  EXPECT_EQ(c.Pide(), nullptr);
  c.Devuelve(last);
  EXPECT_EQ(c.Pide(), last);
  EXPECT_EQ(c.Pide(), nullptr);
  for (void* b : blocks) c.Devuelve(b);
  EXPECT_EQ(c.GetNumLibres(), 3u);
  c.Devuelve(first);  // a full cluster ignores it
  EXPECT_EQ(c.GetNumLibres(), 3u);
  c.Libera();
  c.Libera();
  EXPECT_EQ(c.Pide(), nullptr);
}

TEST(ClusterMemoria, ZeroEntriesStaysUninitialised) {
  CClusterMemoria c;
  EXPECT_FALSE(c.Init(0));
  EXPECT_EQ(c.Pide(), nullptr);
  int dummy = 0;
  c.Devuelve(&dummy);
  EXPECT_EQ(c.GetNumLibres(), 0u);
}

TEST(ClusterMemoria, ProgramWideClusterTakesTheMegaCacheOnFirstUse) {
  g_iMegaCache = 0;
  EXPECT_FALSE(GetClusterRLE16().EstaInicializado());
  g_iMegaCache = 2;
  EXPECT_EQ(GetClusterRLE16().GetNumEntradas(), 2u);
  g_iMegaCache = 5;  // already initialised: kept
  EXPECT_EQ(GetClusterRLE16().GetNumEntradas(), 2u);
  // Pool and global outlive the test, so both are put back.
  GetClusterRLE16().Libera();
  g_iMegaCache = 0;
}

}  // namespace VELTA_UNICO
