/*
 * Exercises the linked list and its iterator, with nodes taken from the shared pool and from the
 * heap. An iterator holds a lock count on its list from Comienza until Termina, destruction or a
 * new Comienza, and appending is refused while that count is above zero. The tests walk lists both
 * ways, remove during a walk, move a list, and check that the pool gets its nodes back.
 */
#include "Base/Lista.h"

#include <gtest/gtest.h>

#include <vector>

#include "Base/Memoria.h"

namespace VELTA_UNICO {

namespace {

// The parameter says where nodes come from. InicializaBase runs before any list is built, as the
// pool has to be ready.
struct ListaFixture : ::testing::TestWithParam<EOrigenNodos> {
  void SetUp() override { InicializaBase(); }
};

// Copies the elements in walking order. Termina releases the list before returning, so a caller
// can append right after a walk.
template <class T>
std::vector<T> Walk(CLista<T>& lista, bool adelante) {
  std::vector<T> out;
  CIteradorLista<T> it;
  for (it.Comienza(lista, adelante); !it.AlFinal(); it.Siguiente()) out.push_back(it.Actual());
  it.Termina();
  return out;
}

TEST_P(ListaFixture, IteratesBothWaysAndLinksThroughTheHeader) {
  CLista<int> lista(GetParam());
  EXPECT_EQ(lista.Primero(), nullptr);
  for (int v : {1, 2, 3}) ASSERT_TRUE(lista.Anade(v));
  ASSERT_TRUE(lista.AnadeAlPrincipio(0));
  EXPECT_EQ(lista.Num(), 4);
  EXPECT_EQ(Walk(lista, true), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(Walk(lista, false), (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(lista.Primero()->m_Elemento, 0);
  EXPECT_EQ(lista.Ultimo()->m_Elemento, 3);
  // The ends are reported as null to callers, although the nodes are linked through the header.
  EXPECT_EQ(lista.Siguiente(lista.Ultimo()), nullptr);
  EXPECT_EQ(lista.Anterior(lista.Primero()), nullptr);
}

TEST_P(ListaFixture, AppendIsRefusedWhileAnIteratorHoldsTheList) {
  CLista<int> lista(GetParam());
  lista.Anade(1);
  CIteradorLista<int> it;
  it.Comienza(lista, true);
  EXPECT_FALSE(lista.Anade(2));
  EXPECT_EQ(lista.Num(), 1);
  EXPECT_TRUE(lista.AnadeAlPrincipio(0));  // the front is not locked
  EXPECT_TRUE(lista.BorraElemento(0));     // nor is removal
  CIteradorLista<int> otro;
  otro.Comienza(lista, false);
  // The lock is a count, not a flag: two iterators on one list make it 2, and each releases its
  // own share.
  EXPECT_EQ(lista.Bloqueo(), 2);
  CLista<int> segunda(GetParam());
  otro.Comienza(segunda, true);  // beginning elsewhere releases the first hold
  EXPECT_EQ(lista.Bloqueo(), 1);
  EXPECT_EQ(segunda.Bloqueo(), 1);
  EXPECT_TRUE(otro.AlFinal());  // an empty list ends at once but stays held
  EXPECT_FALSE(segunda.Anade(5));
  otro.Termina();
  it.Termina();
  it.Termina();  // a second Termina does not unbalance the lock
  EXPECT_EQ(lista.Bloqueo(), 0);
  EXPECT_TRUE(lista.Anade(2));
  EXPECT_EQ(Walk(lista, true), (std::vector<int>{1, 2}));
}

TEST_P(ListaFixture, IteratorGoingOutOfScopeReleasesTheLock) {
  CLista<int> lista(GetParam());
  {
    CIteradorLista<int> it;
    it.Comienza(lista, true);
  }
  EXPECT_TRUE(lista.Anade(1));
}

TEST_P(ListaFixture, RemovingWhileIteratingMovesToTheNeighbour) {
  struct Case {
    bool adelante;
    int remove;
    std::vector<int> visited, left;
  };
  // Forwards, removal moves on to the next node, and backwards to the one before. Removing 3 from
  // 4, 3, 2, 1 goes on with 2, so every element is still visited exactly once.
  const Case cases[] = {
      {true, 2, {1, 2, 3, 4}, {1, 3, 4}},
      {false, 3, {4, 3, 2, 1}, {1, 2, 4}},  // backwards: continues with the node before
      {true, 4, {1, 2, 3, 4}, {1, 2, 3}},
      {false, 1, {4, 3, 2, 1}, {2, 3, 4}},
  };
  for (const Case& c : cases) {
    CLista<int> lista(GetParam());
    for (int v : {1, 2, 3, 4}) lista.Anade(v);
    std::vector<int> visited;
    CIteradorLista<int> it;
    for (it.Comienza(lista, c.adelante); !it.AlFinal();) {
      visited.push_back(it.Actual());
      // BorraActual already moves the iterator, so calling Siguiente as well would skip an
      // element.
      if (it.Actual() == c.remove)
        it.BorraActual();
      else
        it.Siguiente();
    }
    it.BorraActual();  // at the end: nothing
    it.Termina();
    EXPECT_EQ(visited, c.visited) << c.remove;
    EXPECT_EQ(Walk(lista, true), c.left) << c.remove;
    EXPECT_EQ(lista.Num(), 3);
  }
}

TEST_P(ListaFixture, RemoveAllWhileIteratingAndSearch) {
  CLista<int*> lista(GetParam());
  int valores[5] = {};
  for (int& v : valores) lista.Anade(&v);
  lista.Anade(&valores[1]);
  // The same pointer is in the list twice, at the second place and at the end. The search finds
  // the first; once that is removed, it finds the last.
  EXPECT_EQ(lista.Busca(&valores[1]), lista.Siguiente(lista.Primero()));
  EXPECT_TRUE(lista.BorraElemento(&valores[1]));
  EXPECT_EQ(lista.Busca(&valores[1]), lista.Ultimo());
  EXPECT_FALSE(lista.BorraElemento(nullptr));
  EXPECT_FALSE(lista.Borra(nullptr));
  CIteradorLista<int*> it;
  for (it.Comienza(lista, true); !it.AlFinal();) it.BorraActual();
  it.Termina();
  EXPECT_EQ(lista.Num(), 0);
  EXPECT_EQ(lista.Primero(), nullptr);
  EXPECT_TRUE(lista.Anade(&valores[0]));
}

// The end nodes of a list point at its header, so a move has to relink them to the new one.
// Walking backwards and appending would expose a stale link, and the emptied source must stay
// usable.
TEST_P(ListaFixture, MovedListKeepsItsNodesLinkedToTheNewHeader) {
  CLista<int> origen(GetParam());
  for (int v : {5, 6, 7}) origen.Anade(v);
  CLista<int> destino(std::move(origen));
  EXPECT_EQ(origen.Num(), 0);
  EXPECT_EQ(Walk(origen, true), std::vector<int>{});
  EXPECT_EQ(Walk(destino, false), (std::vector<int>{7, 6, 5}));
  EXPECT_TRUE(destino.Anade(8));
  EXPECT_TRUE(origen.Anade(1));
  EXPECT_EQ(Walk(destino, true), (std::vector<int>{5, 6, 7, 8}));
}

INSTANTIATE_TEST_SUITE_P(Origen, ListaFixture, ::testing::Values(EOrigenNodos::Pool, EOrigenNodos::Heap),
                         [](const auto& info) { return info.param == EOrigenNodos::Pool ? "Pool" : "Heap"; });

TEST(Lista, PoolNodesGoBackToThePool) {
  InicializaBase();
  CLista<int> lista;
  lista.Anade(1);
  void* nodo = lista.Primero();
  lista.Vacia();
  // The pool hands out the block freed last, so getting the same address shows that Vacia returned
  // the node.
  void* siguiente = g_FSMANodos.Alloc();
  EXPECT_EQ(siguiente, nodo);
  g_FSMANodos.Free(siguiente);
}

}  // namespace

}  // namespace VELTA_UNICO
