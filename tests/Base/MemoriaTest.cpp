/*
 * Exercises the fixed-size block pool, first as standalone FSMA objects and then through the
 * global pool that feeds CLista nodes. A standalone pool must pass Init before Alloc returns
 * blocks, and freed blocks are handed out again before untouched arena space. The list tests share
 * g_FSMANodos, which InicializaBase and LiberaBase start and release, so each of them ends with
 * the pool running again.
 */
#include "Base/Memoria.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Base/Lista.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using CapturedOutput = test_support::LogCapture;

TEST(Fsma, ReleasedBlocksAreReusedLastFirst) {
  FSMA pool;
  ASSERT_EQ(pool.Init(24, 10), 0);
  void* a = pool.Alloc();
  void* b = pool.Alloc();
  void* c = pool.Alloc();
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(static_cast<char*>(b) - static_cast<char*>(a), 24);  // address order within an arena
  pool.Free(a);
  pool.Free(c);
  pool.Free(nullptr);  // ignored
  EXPECT_EQ(pool.Alloc(), c);
  EXPECT_EQ(pool.Alloc(), a);
  // Both freed blocks are back in use, so this one is carved from the arena right after c, the
  // last block carved: 24 bytes on.
  void* d = pool.Alloc();
  EXPECT_EQ(static_cast<char*>(d) - static_cast<char*>(c), 24);
}

TEST(Fsma, FullArenaIsFollowedByANewOne) {
  FSMA pool;
  ASSERT_EQ(pool.Init(TAM_NODO_LISTA, BLOQUES_POR_ARENA_NODOS), 0);
  std::set<void*> seen;
  // The set merges equal pointers, so a block handed out twice would leave fewer than 2000
  // entries.
  for (int i = 0; i < 2000; ++i) seen.insert(pool.Alloc());
  EXPECT_EQ(seen.size(), 2000u);
  // Counts only arenas added after the first, hence 0 with 2000 blocks out.
  EXPECT_EQ(pool.GetNuevasArenas(), 0);
  EXPECT_EQ(pool.GetUsadosUltimaArena(), 2000);
  void* extra = pool.Alloc();  // the 2001st
  ASSERT_NE(extra, nullptr);
  EXPECT_FALSE(seen.count(extra));
  EXPECT_EQ(pool.GetNuevasArenas(), 1);
  EXPECT_EQ(pool.GetUsadosUltimaArena(), 1);
}

TEST(Fsma, BlocksHoldTheFreeLinkAlignedAndBadSizesFail) {
  FSMA pool;
  ASSERT_EQ(pool.Init(12, 4), 0);
  EXPECT_EQ(pool.GetTamBloque() % static_cast<int32_t>(alignof(void*)), 0);
  void* a = pool.Alloc();
  // The second block matters: an unrounded stride of 12 could leave the first aligned and this one
  // not, where pointers take 8 bytes.
  void* b = pool.Alloc();
  EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % alignof(void*), 0u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % alignof(void*), 0u);

  CapturedOutput out;
  // The last pair multiplies to 2^40 bytes, beyond int32_t.
  const int32_t bad[][2] = {{0, 10}, {24, 0}, {-8, 10}, {1 << 20, 1 << 20}};
  for (const auto& sizes : bad) {
    EXPECT_EQ(pool.Init(sizes[0], sizes[1]), 1) << sizes[0] << "x" << sizes[1];
    EXPECT_FALSE(pool.EstaInicializado());
    EXPECT_EQ(pool.Alloc(), nullptr);
  }
  pool.Free(a);  // a released pool ignores stale blocks
  EXPECT_NE(out.text.find("ERR: "), std::string::npos);
}

TEST(Fsma, ListOutlivingThePoolForgetsItsNodes) {
  InicializaBase();
  auto lista = std::make_unique<CLista<int>>();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(lista->Anade(i));
  {
    CapturedOutput out;
    LiberaBase();  // the arenas go; the list must not walk them when it is destroyed
  }
  lista.reset();
  InicializaBase();
}

TEST(Fsma, LiberaBaseReleasesOnceAndInicializaBaseKeepsALivePool) {
  ASSERT_EQ(InicializaBase(), 0);
  CLista<int> lista;
  ASSERT_TRUE(lista.Anade(7));
  EXPECT_EQ(InicializaBase(), 0);  // already started: the node above stays valid
  EXPECT_EQ(lista.Primero()->m_Elemento, 7);
  lista.Vacia();

  {
    CapturedOutput out;
    LiberaBase();
    LiberaBase();
    const std::string header = "-------ESTADISTICAS DEL FSMA de tama\xF1o: " + std::to_string(TAM_NODO_LISTA);
    ASSERT_NE(out.text.find(header), std::string::npos);
    // First and last match coincide, so the second LiberaBase printed no statistics.
    EXPECT_EQ(out.text.find(header), out.text.rfind(header));
    EXPECT_NE(out.text.find("(total: 2000)"), std::string::npos);
  }
  EXPECT_FALSE(g_FSMANodos.EstaInicializado());
  EXPECT_FALSE(BaseIniciada());
  {
    CapturedOutput out;
    EXPECT_FALSE(lista.Anade(1));  // no pool, no node: a logged mistake, not a crash
    EXPECT_NE(out.text.find("ERR: ASSERTGLOG"), std::string::npos);
  }
  EXPECT_EQ(lista.Num(), 0);
  ASSERT_EQ(InicializaBase(), 0);
  EXPECT_TRUE(g_FSMANodos.EstaInicializado());
}

}  // namespace

}  // namespace VELTA_UNICO
