// Sector rings on a strip of four squares with a fifth north of the second: each ring holds the
// sectors one more side away, each sector once; a finished search leaves the visit marks free.
#include <gtest/gtest.h>

#include <algorithm>

#include "../PruebaSectores.h"
#include "Juego/Mundo/AnilloSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"

namespace VELTA_UNICO {

namespace {

using prueba::Cuadrado;

TEST(AnilloSectores, RingsGrowOneSideAtATimeAndEndExhausted) {
  auto mapas = prueba::CargaTexto(Cuadrado(0, 0, 100, 0) + Cuadrado(100, 0, 100, 0) + Cuadrado(200, 0, 100, 0) +
                                  Cuadrado(300, 0, 100, 0) + Cuadrado(100, 100, 100, 0));
  ASSERT_TRUE(mapas);
  CMapaSectores* m = mapas->GetMapa(0);
  auto S = [&](uint32_t i) { return m->GetSectorPorIndice(i); };
  CAnilloSectores anillo;
  EXPECT_EQ(anillo.Init(nullptr), 1);
  EXPECT_FALSE(anillo.Expande()) << "inactive";
  ASSERT_EQ(anillo.Init(S(0)), 0);
  EXPECT_EQ(anillo.GetNumSectores(), 1u);
  EXPECT_EQ(anillo.GetSector(0), S(0));
  ASSERT_TRUE(anillo.Expande());
  EXPECT_EQ(anillo.GetNumSectores(), 1u);
  EXPECT_EQ(anillo.GetSector(0), S(1));
  ASSERT_TRUE(anillo.Expande());
  ASSERT_EQ(anillo.GetNumSectores(), 2u);
  const CSector* aDos[] = {anillo.GetSector(0), anillo.GetSector(1)};
  EXPECT_TRUE(std::count(aDos, aDos + 2, S(2)) == 1 && std::count(aDos, aDos + 2, S(4)) == 1);
  EXPECT_EQ(anillo.GetSector(2), nullptr);
  ASSERT_TRUE(anillo.Expande());
  EXPECT_EQ(anillo.GetNumSectores(), 1u);
  EXPECT_EQ(anillo.GetSector(0), S(3));
  EXPECT_FALSE(anillo.Expande());
  EXPECT_EQ(anillo.m_bAgotado, 1);
  EXPECT_FALSE(anillo.Expande()) << "nothing more once exhausted";
  anillo.Libera();
  EXPECT_EQ(anillo.m_bActivo, 0);
  for (uint32_t i = 0; i < 5; ++i) EXPECT_FALSE(S(i)->Visitado()) << "a new pass after the search";
  // Started again from the far end, the same map walks back.
  ASSERT_EQ(anillo.Init(S(3)), 0);
  ASSERT_TRUE(anillo.Expande());
  EXPECT_EQ(anillo.GetSector(0), S(2));
}

TEST(AnilloSectores, ALoneSectorIsExhaustedAtOnceAndASharedNeighbourComesOnce) {
  auto solo = prueba::CargaTexto(Cuadrado(0, 0, 100, 0));
  ASSERT_TRUE(solo);
  CAnilloSectores anillo;
  ASSERT_EQ(anillo.Init(solo->GetMapa(0)->GetSectorPorIndice(0)), 0);
  EXPECT_FALSE(anillo.Expande());
  EXPECT_EQ(anillo.m_bAgotado, 1);
  EXPECT_EQ(anillo.GetNumSectores(), 0u);
  anillo.Libera();
  // A square of four: the far corner touches both sectors of the first ring and is in the second
  // once.
  auto mapas = prueba::CargaTexto(Cuadrado(0, 0, 100, 0) + Cuadrado(100, 0, 100, 0) + Cuadrado(0, 100, 100, 0) +
                                  Cuadrado(100, 100, 100, 0));
  ASSERT_TRUE(mapas);
  CMapaSectores* m = mapas->GetMapa(0);
  ASSERT_EQ(anillo.Init(m->GetSectorPorIndice(0)), 0);
  ASSERT_TRUE(anillo.Expande());
  EXPECT_EQ(anillo.GetNumSectores(), 2u);
  ASSERT_TRUE(anillo.Expande());
  ASSERT_EQ(anillo.GetNumSectores(), 1u);
  EXPECT_EQ(anillo.GetSector(0), m->GetSectorPorIndice(3));
  EXPECT_FALSE(anillo.Expande());
  anillo.Libera();  // before the maps go
}

}  // namespace

}  // namespace VELTA_UNICO
