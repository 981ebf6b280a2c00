#include "EngineGrafico/CacheAnim.h"

#include <gtest/gtest.h>

TEST(CacheAnim, CuantizacionDeAngulos) {
  EXPECT_EQ(CuantizaAngulo(0x40000000, 0), 90);
  EXPECT_EQ(CuantizaAngulo(0x40000000, 2), 22);
  EXPECT_EQ(CuantizaAngulo(int32_t(0xC0000000), 2), -23);
}

TEST(CacheAnim, ClaveDeEstado) {
  TEstadoAnimacion e;
  e.m_aPalabras[0] = 3, e.m_aPalabras[11] = 5, e.m_aPalabras[16] = 7;
  const float f2 = 45.9f;
  std::memcpy(&e.m_aPalabras[2], &f2, 4);
  const int32_t a1 = 0x40000000, a23[2] = {0x20000000, int32_t(0xC0000000)};
  GEEntradaCacheAnimEstado x, y;
  ASSERT_TRUE(x.Prepara(true, &a1, a23, &e, 9, 0, 0, 42, 0, false, 0));
  EXPECT_EQ(x.m_uUsos, 1u);
  const uint32_t a = ((uint32_t(-90) << 8) + 45) << 8;
  const uint32_t esperado = (a + 0x1000000u + 3 + 45) ^ ((7u << 16) + 9 + 90 + 5);
  EXPECT_EQ(x.m_uHash, esperado);
  // Only the identifiers differ: equal keys.
  ASSERT_TRUE(y.Prepara(true, &a1, a23, &e, 9, 1, 2, 43, 0, false, 0));
  EXPECT_TRUE(x.MismaClave(y));
  EXPECT_TRUE(y.Prepara(false, &a1, a23, &e, 9, 0, 0, 43, 0, false, 0));
  EXPECT_FALSE(x.MismaClave(y));
  // A state that forbids caching.
  e.m_aPalabras[13] = 1;
  y.Prepara(true, &a1, a23, &e, 9, 0, 0, 43, 0, false, 0);
  EXPECT_EQ(y.m_uHash, 0u);
  // Identifier −1: empty, no key.
  GEEntradaCacheAnimEstado z;
  z.m_iAngulo1 = 77;
  EXPECT_FALSE(z.Prepara(true, &a1, a23, &e, 9, 0, 0, -1, 0, false, 0));
  EXPECT_EQ(z.m_iIdentificador, -1);
  EXPECT_EQ(z.m_iAngulo1, 77);
  // Copy into an empty entry.
  EXPECT_TRUE(z.CopiaClave(x));
  EXPECT_TRUE(z.MismaClave(x));
  EXPECT_EQ(z.m_uHash, x.m_uHash);
  EXPECT_EQ(z.m_iIdentificador, 42);
}

TEST(CacheAnim, ClaveDeAngulos) {
  const int32_t a1 = 0x40000000, a23[2] = {0x20000000, 0x10000000};
  GEEntradaCacheAnimAngulos x, y;
  ASSERT_TRUE(x.Prepara(false, &a1, a23, nullptr, 0, 0, 0, 5, 1, true, 0));
  EXPECT_EQ(x.m_iAngulo1, 45);
  EXPECT_EQ(x.m_uHash, (0x2000000u + 45) ^ ((11u << 16) + 22));
  EXPECT_EQ(x.m_uUsos, 0u);
  ASSERT_TRUE(y.Prepara(false, &a1, a23, nullptr, 0, 0, 0, 6, 1, true, 0));
  EXPECT_TRUE(x.MismaClave(y));
  const int32_t cero = 0, ceros[2] = {0, 0};
  y.Prepara(false, &cero, ceros, nullptr, 0, 0, 0, 6, 0, false, 0);
  EXPECT_EQ(y.m_uHash, 1u);  // a hash of 0 becomes 1
  EXPECT_FALSE(y.CopiaClave(GEEntradaCacheAnimAngulos{}));
}
