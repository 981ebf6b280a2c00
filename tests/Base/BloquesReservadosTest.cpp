// The kept blocks of the small-object families: reuse by size, the limits, the size a delete
// hands over, and the lists of each thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include "Base/BloquesReservados.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define VELTA_LSAN 1
#include <sanitizer/lsan_interface.h>
#endif
#endif

namespace VELTA_UNICO {

namespace {

namespace br = bloques_reservados;

struct Base : ConBloquesReservados {
  virtual ~Base() = default;
  uint8_t a[40] = {};
};
struct Grande : Base {
  uint8_t b[200] = {};
};
struct QueLanza : Base {
  QueLanza() { throw 1; }
};

TEST(BloquesReservados, AFreedBlockServesTheNextOfItsSizeOnly) {
  // Sizes of one 16-byte step share a list; the next step does not.
  void* p = br::Toma(33);
  const size_t n = br::Guardados(48);
  br::Devuelve(p, 33);
  EXPECT_EQ(br::Guardados(48), n + 1);
  void* q = br::Toma(64 + 1);
  EXPECT_NE(q, p);
  EXPECT_EQ(br::Toma(48), p);
  EXPECT_EQ(br::Guardados(48), n);
  br::Devuelve(q, 64 + 1);
  br::Devuelve(p, 48);
  // Larger blocks, and zero sizes, go straight to the heap.
  void* g = br::Toma(br::kTamMaximo + 1);
  ASSERT_NE(g, nullptr);
  br::Devuelve(g, br::kTamMaximo + 1);
  EXPECT_EQ(br::Guardados(br::kTamMaximo + 1), 0u);
  br::Devuelve(nullptr, 48);
}

// An object of a cache line's size (a network message) is read in one line, new or kept.
TEST(BloquesReservados, BlocksOfWholeLinesStartALine) {
  for (const size_t n : {size_t{64}, size_t{128}, br::kTamMaximo}) {
    std::vector<void*> v;
    for (int i = 0; i < 3; ++i) v.push_back(br::Toma(n));
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
      for (void* p : v) EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u) << n << " bytes";
      for (void* p : v) br::Devuelve(p, n);
      for (void*& p : v) p = br::Toma(n);
    }
    for (void* p : v) br::Devuelve(p, n);
  }
}

TEST(BloquesReservados, NoMoreThanTheLimitAreKept) {
  // Of a size that is not whole lines, and of one that is: both go back to the heap alike.
  for (const size_t n : {size_t{100}, size_t{128}}) {
    std::vector<void*> v;
    for (size_t i = 0; i < br::kMaxPorTalla + 10; ++i) v.push_back(br::Toma(n));
    for (void* p : v) br::Devuelve(p, n);
    EXPECT_EQ(br::Guardados(n), br::kMaxPorTalla);
    // Every kept block is handed out again, each once.
    std::vector<void*> w;
    for (size_t i = 0; i < br::kMaxPorTalla; ++i) w.push_back(br::Toma(n));
    EXPECT_EQ(br::Guardados(n), 0u);
    std::sort(w.begin(), w.end());
    EXPECT_EQ(std::adjacent_find(w.begin(), w.end()), w.end());
    for (void* p : w) br::Devuelve(p, n);
  }
}

TEST(BloquesReservados, DeleteThroughTheBaseKeepsTheBlockByItsOwnClass) {
  Base* p = new Grande;
  const size_t nGrande = br::Guardados(sizeof(Grande));
  delete p;
  EXPECT_EQ(br::Guardados(sizeof(Grande)), nGrande + 1);
  Grande* g = new Grande;
  EXPECT_EQ(static_cast<void*>(g), static_cast<void*>(p));
  EXPECT_EQ(g->b[199], 0);
  delete g;
  // A nothrow new works alike; a constructor that throws gives back the block it took.
  Base* b = new (std::nothrow) Base;
  ASSERT_NE(b, nullptr);
  delete b;
  const size_t nBase = br::Guardados(sizeof(QueLanza));
  EXPECT_THROW(new QueLanza, int);
  EXPECT_EQ(br::Guardados(sizeof(QueLanza)), nBase);
}

TEST(BloquesReservados, EachThreadKeepsItsOwnBlocks) {
  void* p = br::Toma(200);
  const size_t n = br::Guardados(200);
  std::thread([p] {
    EXPECT_EQ(br::Guardados(200), 0u);
    br::Devuelve(p, 200);
    EXPECT_EQ(br::Guardados(200), 1u);
  }).join();
  EXPECT_EQ(br::Guardados(200), n);
}

#ifdef VELTA_LSAN
// Kept blocks are held on purpose, not leaked: a leak check in the middle of a run (a fuzzer
// checks after an input that took more than it gave back) finds every one of them, not just the
// last one kept of each size.
__attribute__((noinline)) void GuardaCien(size_t n) {
  std::vector<void*> v;
  for (int i = 0; i < 100; ++i) v.push_back(br::Toma(n));
  for (void*& p : v) br::Devuelve(std::exchange(p, nullptr), n);
}

TEST(BloquesReservados, KeptBlocksAreNotReportedAsLeaks) {
  const size_t n = 144;
  const size_t antes = br::Guardados(n);
  GuardaCien(n);
  ASSERT_EQ(br::Guardados(n), std::min(antes + 100, br::kMaxPorTalla));
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "the leak report above names the kept blocks";
  std::vector<void*> w;
  while (br::Guardados(n) > antes) w.push_back(br::Toma(n));
  for (void* p : w) ::operator delete(p);
}
#endif

// An object its thread deletes after the lists are gone (a thread-local or static destroyed
// later) goes to the heap, not to a list nobody frees: the kept count reads 0 when the lists are
// gone and stays 0 after that delete.
struct Retrasado {
  Base* p = nullptr;
  size_t* pAlCierre = nullptr;
  size_t* pDespues = nullptr;
  ~Retrasado() {
    *pAlCierre = bloques_reservados::Guardados(sizeof(Base));
    delete p;
    *pDespues = bloques_reservados::Guardados(sizeof(Base));
  }
};

TEST(BloquesReservados, ObjectsDeletedAfterTheListsAreGoneGoToTheHeap) {
  size_t antes = 0, alCierre = 99, despues = 99;
  std::thread([&] {
    thread_local Retrasado r;  // made before the lists, so destroyed after them
    r.pAlCierre = &alCierre;
    r.pDespues = &despues;
    delete new Base;
    antes = br::Guardados(sizeof(Base));
    r.p = new Base;
  }).join();
  EXPECT_EQ(antes, 1u) << "while the lists live, a deleted Base is kept";
  EXPECT_EQ(alCierre, 0u) << "the lists were emptied before the late delete";
  EXPECT_EQ(despues, 0u) << "the late delete kept its block in a list nobody frees";
}

}  // namespace

}  // namespace VELTA_UNICO
