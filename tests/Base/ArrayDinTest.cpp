/*
 * Exercises the growable array through its public calls. Anade appends constructed elements and
 * returns the index of the first one, or -1 when it refuses, and the elements are reached by index
 * because growth may move them. The cases follow the capacity arithmetic, elements that own lists
 * and arrays of their own, and the order in which Libera destroys what it holds.
 */
#include "Base/ArrayDin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/Lista.h"
#include "Base/Memoria.h"

namespace VELTA_UNICO {

namespace {

TEST(ArrayDin, GrowsToCountPlusTheLargerOfStepAndRequest) {
  struct Case {
    int32_t capacidad, paso, iniciales, pedidos;
    int32_t indice, capacidadFinal;
  };
  const Case cases[] = {
      {4, 1, 2, 3, 2, 5},   // 2 + max(1, 3)
      {4, 10, 4, 1, 4, 14}, // 4 + max(10, 1)
      {0, 0, 0, 1, 0, 1},   // step 0 becomes 1
      {3, 5, 1, 2, 1, 3},   // fits: no growth
  };
  for (const Case& c : cases) {
    CArrayDin<int> a;
    ASSERT_TRUE(a.Init(c.capacidad, c.paso));
    // Anade(0) returns -1, so a case that starts empty must skip this call.
    if (c.iniciales) {
      ASSERT_EQ(a.Anade(c.iniciales), 0);
    }
    for (int32_t i = 0; i < a.Num(); ++i) a[i] = 100 + i;
    EXPECT_EQ(a.Anade(c.pedidos), c.indice);
    EXPECT_EQ(a.Capacidad(), c.capacidadFinal);
    EXPECT_EQ(a.Num(), c.iniciales + c.pedidos);
    for (int32_t i = 0; i < c.iniciales; ++i) EXPECT_EQ(a[i], 100 + i);
    for (int32_t i = c.iniciales; i < a.Num(); ++i) EXPECT_EQ(a[i], 0);  // constructed empty
  }
}

TEST(ArrayDin, RefusesEmptyOrNegativeRequests) {
  CArrayDin<int> a;
  EXPECT_EQ(a.Anade(0), -1);
  EXPECT_EQ(a.Anade(-3), -1);
  EXPECT_FALSE(a.Init(-1, 1));
  EXPECT_FALSE(a.EstaInicializado());
  EXPECT_EQ(a.Anade(2), 0);  // an array never given Init still works and frees what it took
  EXPECT_TRUE(a.EstaInicializado());
}

// Records holding their own list and array: a header linked to itself must survive growth.
struct Registro {
  CLista<int> lista;
  CArrayDin<std::string> nombres;
};

TEST(ArrayDin, ElementsHoldingListsAndArraysSurviveGrowth) {
  InicializaBase();
  CArrayDin<Registro> a;
  // Capacity 1 and step 1 make each of the 19 later adds grow the array: with 1 element held, 1 +
  // max(1, 1) = 2.
  ASSERT_TRUE(a.Init(1, 1));
  for (int i = 0; i < 20; ++i) {
    int32_t k = a.Anade(1);
    ASSERT_EQ(k, i);
    EXPECT_EQ(a[k].lista.Num(), 0);
    for (int v = 0; v <= i; ++v) ASSERT_TRUE(a[k].lista.Anade(v));
    a[k].nombres.Init(0, 2);
    // Anade runs first, as the argument of operator[], so the element exists by the time it is
    // indexed.
    a[k].nombres[a[k].nombres.Anade(1)] = "registro numero " + std::to_string(i) + " con texto largo";
  }
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(a[i].lista.Num(), i + 1);
    std::vector<int> got;
    CIteradorLista<int> it;
    for (it.Comienza(a[i].lista, false); !it.AlFinal(); it.Siguiente()) got.push_back(it.Actual());
    it.Termina();
    ASSERT_EQ(got.size(), static_cast<size_t>(i + 1));
    // Walking with false starts at the value added last, and list i was given 0 to i.
    EXPECT_EQ(got.front(), i);
    EXPECT_EQ(a[i].nombres[0], "registro numero " + std::to_string(i) + " con texto largo");
  }
  a.Libera();  // the lists give their nodes back (ASan sees any mistake)
}

// Elements still at id -1 leave no record, so only those a test has numbered show up.
struct Contado {
  // Points at a vector local to the test, which is declared before the arrays and so outlives
  // their destructors.
  static std::vector<int>* destruidos;
  int id = -1;
  ~Contado() {
    if (id >= 0) destruidos->push_back(id);
  }
};
std::vector<int>* Contado::destruidos = nullptr;

TEST(ArrayDin, LiberaDestroysInIndexOrderAndInitStartsAgain) {
  std::vector<int> destruidos;
  Contado::destruidos = &destruidos;
  CArrayDin<Contado> a;
  ASSERT_TRUE(a.Init(3, 1));
  a.Anade(3);
  for (int i = 0; i < 3; ++i) a[i].id = i;
  a.Libera();
  EXPECT_EQ(destruidos, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(a.Num(), 0);
  EXPECT_FALSE(a.EstaInicializado());
  a.Libera();  // twice: nothing
  ASSERT_TRUE(a.Init(2, 0));
  EXPECT_EQ(a.PasoCrecimiento(), 1);
  a[a.Anade(1)].id = 9;
  CArrayDin<Contado> b(std::move(a));
  EXPECT_EQ(a.Num(), 0);
  EXPECT_EQ(b.Num(), 1);
  // Drops the 0, 1, 2 of the first Libera, so the last comparison sees only what b destroys.
  destruidos.clear();
  b.Libera();
  EXPECT_EQ(destruidos, (std::vector<int>{9}));
}

}  // namespace

}  // namespace VELTA_UNICO
