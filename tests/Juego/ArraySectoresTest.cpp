// The floods' sector array: growth, the lock an iterator holds, walking both ways.
#include <gtest/gtest.h>

#include <vector>

#include "Juego/Mundo/ArraySectores.h"
#include "Juego/Mundo/Sector.h"

namespace VELTA_UNICO {

namespace {

std::vector<CSector*> Recorre(CArraySectores& a, bool bAdelante) {
  std::vector<CSector*> vistos;
  IteradorArraySectores it(a, bAdelante);
  for (CSector* s = it.Actual(); s; s = it.Siguiente()) vistos.push_back(s);
  return vistos;
}

TEST(ArraySectores, GrowsByFourAndKeepsItsRoomWhenEmptied) {
  CSector s[6];
  CArraySectores a;
  EXPECT_EQ(a.Capacidad(), 0u);
  struct Caso {
    uint32_t nTras;  // elements after appending
    uint32_t nCapacidad;
  } casos[] = {{1, 4}, {4, 4}, {5, 8}, {6, 8}};
  uint32_t n = 0;
  for (const Caso& c : casos) {
    while (n < c.nTras) ASSERT_TRUE(a.Anade(&s[n++]));
    EXPECT_EQ(a.Num(), c.nTras);
    EXPECT_EQ(a.Capacidad(), c.nCapacidad) << c.nTras;
  }
  EXPECT_EQ(Recorre(a, true), (std::vector<CSector*>{&s[0], &s[1], &s[2], &s[3], &s[4], &s[5]}));
  EXPECT_EQ(Recorre(a, false), (std::vector<CSector*>{&s[5], &s[4], &s[3], &s[2], &s[1], &s[0]}));
  EXPECT_TRUE(a.Vacia());
  EXPECT_EQ(a.Capacidad(), 8u);
  EXPECT_EQ(Recorre(a, true), std::vector<CSector*>{});
  EXPECT_EQ(a.Reserva(10), 0);
  EXPECT_EQ(a.Capacidad(), 10u);
  EXPECT_EQ(a.Num(), 0u);
}

TEST(ArraySectores, AnIteratorLocksTheArrayUntilItStops) {
  CSector s[3];
  CArraySectores a(2), b(2);
  a.Anade(&s[0]);
  a.Anade(&s[1]);
  b.Anade(&s[2]);
  {
    IteradorArraySectores it(a);
    EXPECT_TRUE(a.Bloqueado());
    EXPECT_FALSE(a.Anade(&s[2]));
    EXPECT_FALSE(a.Vacia());
    {
      IteradorArraySectores otro(a, false);
      EXPECT_EQ(otro.Actual(), &s[1]);
    }
    EXPECT_TRUE(a.Bloqueado()) << "the outer walk still holds it";
    EXPECT_EQ(it.Siguiente(), &s[1]);
    // Starting on another array lets go of the first.
    it.Inicia(b);
    EXPECT_FALSE(a.Bloqueado());
    EXPECT_TRUE(b.Bloqueado());
    EXPECT_EQ(it.Actual(), &s[2]);
    EXPECT_EQ(it.Siguiente(), nullptr);
    it.Para();
    EXPECT_FALSE(b.Bloqueado());
    it.Para();  // stopping twice lowers the lock once
    IteradorArraySectores tercero(b);
    it.Para();
    EXPECT_TRUE(b.Bloqueado());
  }
  EXPECT_FALSE(b.Bloqueado());
  EXPECT_EQ(a.Num(), 2u);
  EXPECT_TRUE(a.Anade(&s[2]));
  // A reservation under a walk empties the array; the walk then sees nothing more.
  IteradorArraySectores it(a);
  EXPECT_EQ(a.Reserva(4), 0);
  EXPECT_FALSE(a.Bloqueado());
  EXPECT_EQ(it.Siguiente(), nullptr);
  it.Para();
  EXPECT_FALSE(a.Bloqueado());
  EXPECT_TRUE(a.Anade(&s[0]));
}

}  // namespace

}  // namespace VELTA_UNICO
