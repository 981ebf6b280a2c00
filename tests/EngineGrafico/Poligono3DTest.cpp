// Polygon pools and the polygon reader: growth, compaction, resolution and the reader's codes.
#include <gtest/gtest.h>

#include <vector>

#include "EngineGrafico/Poligono3D.h"
#include "fuzz/StreamMemoria.h"

namespace VELTA_UNICO {

namespace {

TEST(PoolPoligonos, CreceCompactaYResuelve) {
  GEPoolPoligonos pools;
  ASSERT_EQ(pools.Init(0, 0), 0);  // nothing allocated, still a success
  EXPECT_TRUE(pools.EstaInicializado());
  GEPoligono3D a, b, vacio;
  ASSERT_TRUE(pools.Reserva(a, 3));  // grows by max(step 1, 3)
  ASSERT_TRUE(pools.Reserva(b, 5));
  EXPECT_EQ(a.m_uOffIndices, 0u);
  EXPECT_EQ(b.m_uOffIndices, 3u);
  EXPECT_EQ(b.m_uOffCoords, 3u);
  EXPECT_FALSE(pools.Reserva(vacio, 0));
  // The counts must be in place before resolving, since a polygon with a count of 0 is refused.
  a.m_uNumVertices = 3, b.m_uNumVertices = 5;
  pools.Compacta();
  EXPECT_EQ(pools.GetNumIndices(), 8);
  ASSERT_TRUE(pools.ResuelvePoligono(b));
  EXPECT_EQ(b.m_pIndices, pools.Indices(3));
  EXPECT_FALSE(pools.ResuelvePoligono(vacio));  // n = 0
  GEPoligono3D fuera;
  // Indices 6 to 9 would run past the 8 in use, so resolution fails and the pointer stays null.
  fuera.m_uNumVertices = 4, fuera.m_uOffIndices = 6;
  EXPECT_FALSE(pools.ResuelvePoligono(fuera));
  EXPECT_EQ(fuera.m_pIndices, nullptr);
}

// Builds a polygon's bytes: count, material, then index, u and v for each vertex, low byte first.
// Vertex k gets u = 100k and v = -100k, so a coordinate shows which vertex it came from.
std::vector<uint8_t> Compacto(uint8_t n, uint8_t mat, std::initializer_list<int> idx) {
  std::vector<uint8_t> b = {n, mat};
  int k = 0;
  for (int i : idx) {
    for (int v : {i, k * 100, -k * 100}) b.push_back(uint8_t(v)), b.push_back(uint8_t(v >> 8));
    ++k;
  }
  return b;
}

TEST(LectorPoligono, CodigosYRemapeo) {
  GEPoolPoligonos pools;
  ASSERT_EQ(pools.Init(4, 2), 0);
  GEPoligono3D p;
  GELectorPoligono l;
  // Pool and stream are both null here and the answer is 4, not the 2 of a missing stream alone.
  EXPECT_EQ(l.Init(nullptr, nullptr, &p), 4);
  EXPECT_EQ(l.Init(&pools, nullptr, nullptr), 4);
  EXPECT_EQ(l.Init(&pools, nullptr, &p), 2);
  EXPECT_EQ(l.Lee(true), 4);  // never set up
  const auto bytes = Compacto(3, 2, {7, 8, 9});
  StreamMemoria s(bytes.data(), bytes.size());
  ASSERT_EQ(l.Init(&pools, &s, &p), 0);
  uint8_t remapeo[256];
  for (int i = 0; i < 256; ++i) remapeo[i] = uint8_t(255 - i);
  ASSERT_EQ(l.Lee(true, remapeo), 0);
  EXPECT_EQ(p.m_uMaterial, 253);
  ASSERT_TRUE(pools.ResuelvePoligono(p));
  // The coordinates are reversed along with the indices: index 9 was written third, so it brings
  // (200, -200) to the front.
  EXPECT_EQ(p.m_pIndices[0], 9);  // reversed
  EXPECT_EQ(p.m_pIndices[2], 7);
  EXPECT_EQ(p.m_pCoords[0].u, 200);
  EXPECT_EQ(p.m_pCoords[0].v, -200);
  // Short reads: count, vertex index, texture coordinate.
  struct Caso {
    // In order: a count with no material, a count of zero, half of an index, and a whole index
    // followed by half of a coordinate.
    std::vector<uint8_t> bytes;
    int32_t codigo;
  } casos[] = {{{3}, 5}, {{0, 0}, 6}, {{2, 0, 1}, 7}, {{2, 0, 1, 0, 5}, 8}};
  for (const Caso& c : casos) {
    StreamMemoria m(c.bytes.data(), c.bytes.size());
    GEPoligono3D q;
    GELectorPoligono lq;
    ASSERT_EQ(lq.Init(&pools, &m, &q), 0);
    EXPECT_EQ(lq.Lee(true), c.codigo);
    // A failed read leaves the count at 0, which ResuelvePoligono rejects.
    EXPECT_EQ(q.m_uNumVertices, 0);
  }
}

}  // namespace

}  // namespace VELTA_UNICO
