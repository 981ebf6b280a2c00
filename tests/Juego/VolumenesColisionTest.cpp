// Collision volumes: readers, saved records, the cached placed outline and the geometric tests'
// edge cases (touching counts, the point volume's 4-unit reach, crossings by height).
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "EngineGrafico/Camara.h"
#include "Juego/Mundo/VolumenColision.h"
#include "MundoPrueba.h"
#include "PruebaSectores.h"
#include "Utils/Angulos.h"
#include "Utils/StreamGrabacarga.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

struct StreamBytes : CStreamGrabacarga {
  std::vector<uint8_t> bytes;
  size_t cursor = 0;
  int32_t Lee(void* p, int32_t n) override {
    if (bytes.size() - cursor < size_t(n)) return MarcaError(), 1;
    std::memcpy(p, bytes.data() + cursor, size_t(n));
    cursor += size_t(n);
    return 0;
  }
  int32_t Escribe(const void* p, int32_t n) override {
    bytes.insert(bytes.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
    return 0;
  }
  size_t DameRestantes() const override { return bytes.size() - cursor; }
};

struct Cil : Cilindro {
  Cil(float h, float r) { Init(h, r); }
};

TEST(VolumenesColision, PolygonReaderOrdersClockwiseAndMapsNoScrapeIndices) {
  EntornoMundo entorno;
  Documento doc(
      "[ .ANTI [ .ALTURA 10 .VERTICES ( ( 0 0 ) ( 10 0 ) ( 10 10 ) ( 0 10 ) ) .VERTICES_CLOCKWISE_NOARRASCAR ( 0 7 ) ]"
      " .HOR [ .ALTURA 10 .VERTICES ( ( 0 0 ) ( 0 10 ) ( 10 10 ) ( 10 0 ) ) .VERTICES_ANTICLOCKWISE_NOARRASCAR ( 0 ) ]"
      " .RECTA [ .ALTURA 10 .VERTICES ( ( 0 0 ) ( 1 1 ) ( 2 2 ) ) ]"
      " .REFLEJO [ .ALTURA 10 .VERTICES ( ( 0 0 ) ( 10 0 ) ( 5 2 ) ( 10 10 ) ( 0 10 ) ) ]"
      " .VACIO [ .ALTURA 10 ] .SINALTURA [ .RADIO 3 ] ]");
  prueba::CapturaLog log;
  Poligono anti, hor;
  ASSERT_EQ(anti.InitDeMsb(doc.Raiz()->GetTagged("ANTI")), 0);
  EXPECT_TRUE(log.contains("fuera del volumen"));  // index 7 is ignored with ERR
  // Reversed: the data's vertex 0 is now the last one.
  EXPECT_EQ(anti.m_Vertices[3].x, 0);
  EXPECT_EQ(anti.m_Vertices[3].y, 0);
  EXPECT_FALSE(anti.PuedeArrastrarHorario(3));
  EXPECT_TRUE(anti.PuedeArrastrarHorario(0));
  ASSERT_EQ(hor.InitDeMsb(doc.Raiz()->GetTagged("HOR")), 0);
  EXPECT_FALSE(hor.PuedeArrastrarAntihorario(0));
  EXPECT_TRUE(hor.PuedeArrastrarHorario(0));
  EXPECT_FALSE(hor.PuedeArrastrarHorario(4));
  for (const char* k : {"RECTA", "REFLEJO"}) {
    Poligono p;
    EXPECT_EQ(p.InitDeMsb(doc.Raiz()->GetTagged(k)), 1) << k;
    EXPECT_EQ(p.m_bValido, 0);
  }
  EXPECT_EQ(log.count("***ERROR: Volumen de colision poligonal CONCAVO.\n"), 2);
  Poligono vacio;
  EXPECT_EQ(vacio.InitDeMsb(doc.Raiz()->GetTagged("VACIO")), 0);
  EXPECT_EQ(vacio.m_Vertices.GetNumPuntos(), 0u);
  Cilindro c;
  EXPECT_EQ(c.InitDeMsb(doc.Raiz()->GetTagged("SINALTURA")), 1);
  EXPECT_EQ(c.m_bValido, 0);
  EXPECT_EQ(c.InitDeMsb(doc.Raiz()->GetTagged("VACIO")), 1);  // no RADIO
}

TEST(VolumenesColision, PlacedOutlineIsRebuiltOnlyWhenThePoseChanges) {
  Poligono p;
  CPoligono2D c;
  c.SetNumPuntos(3);
  c[0] = {0, 0}, c[1] = {0, 10}, c[2] = {10, 0};
  ASSERT_EQ(p.InitDePuntos(5, c), 0);
  p.EnPosicion({1, 2, 3}, ANG_90);
  p.EnPosicion({1, 2, 3}, ANG_90);
  EXPECT_EQ(p.m_nReconstrucciones, 1);
  const CPoligono2DAristas& q = p.EnPosicion({1, 2, 4}, ANG_90);
  EXPECT_EQ(p.m_nReconstrucciones, 2);
  // (0, 10) turned a quarter: (-10, 0), moved by (1, 2).
  EXPECT_NEAR(q[1].x, -9.0f, 1e-4);
  EXPECT_NEAR(q[1].y, 2.0f, 1e-4);
  CPoligono2D vacio;
  Poligono v;
  EXPECT_EQ(v.InitDePuntos(5, vacio), 1);
}

// Two cylinders are answered inline; the general path (any kinds) must say the same for every pair:
// touching in plan and in height, negative radii, infinities and NaN included.
TEST(VolumenesColision, TheInlineCylinderPairAnswersAsTheGeneralPath) {
  const float kNaN = std::numeric_limits<float>::quiet_NaN(), kInf = std::numeric_limits<float>::infinity();
  const float kRadios[] = {0.0f, 3.0f, 10.0f, -2.0f, kNaN};
  const float kAlturas[] = {0.0f, 5.0f, kNaN};
  std::vector<std::unique_ptr<Cil>> cilindros;
  for (float r : kRadios)
    for (float h : kAlturas) cilindros.push_back(std::make_unique<Cil>(h, r));
  std::vector<TVector3> posiciones = {{0, 0, 0}, {13, 0, 0}, {0, 13, 5}, {13.01f, 0, 0}, {0, 0, -5},
                                      {kNaN, 0, 0}, {0, 0, kNaN},  {kInf, 0, 0}, {-kInf, kInf, 0}};
  uint32_t s = 777;
  for (int i = 0; i < 40; ++i) {
    s = s * 1664525u + 1013904223u;
    posiciones.push_back({float(s % 31) - 15.0f, float((s >> 8) % 31) - 15.0f, float((s >> 16) % 13) - 6.0f});
  }
  int nSolapan = 0, nApartados = 0;
  for (const auto& a : cilindros)
    for (const auto& b : cilindros)
      for (const TVector3& pa : posiciones)
        for (const TVector3& pb : posiciones) {
          const bool bInline = VolumenesSolapan(*a, pa, 0, *b, pb, 0);
          ASSERT_EQ(bInline, VolumenesSolapanTipos(*a, pa, 0, *b, pb, 0))
              << "r " << a->m_fRadio << "/" << b->m_fRadio << " h " << a->m_fAltura << "/" << b->m_fAltura << " at ("
              << pa.x << "," << pa.y << "," << pa.z << ") (" << pb.x << "," << pb.y << "," << pb.z << ")";
          (bInline ? nSolapan : nApartados)++;
        }
  EXPECT_GT(nSolapan, 1000);
  EXPECT_GT(nApartados, 1000);
}

// The paired plan distance rounds as dx * dx + dy * dy does, bit for bit (NaN as NaN): signed
// zeros, infinities, overflow to infinity, subnormal squares, far-off coordinates whose
// differences round and squares whose rounded sum a fused multiply-add would not give.
TEST(VolumenesColision, PlanDistanceRoundsAsTheScalarSum) {
  const float kNaN = std::numeric_limits<float>::quiet_NaN(), kInf = std::numeric_limits<float>::infinity();
  const float kMin = std::numeric_limits<float>::denorm_min();
  const struct {
    TVector3 a, b;
  } casos[] = {
      {{0, 0, 0}, {3, 4, 0}},
      {{-0.0f, 0, 0}, {0, -0.0f, 0}},
      {{1e7f + 0.5f, -3e6f - 0.25f, 0}, {-2e6f + 0.75f, 1e7f - 0.5f, 0}},
      {{16777215.0f, 0.1f, 0}, {0.3f, 16777213.0f, 0}},
      {{1e19f, 1e19f, 0}, {-1e19f, 0, 0}},  // squares overflow
      {{3e-20f, 0, 0}, {0, 1e-22f, 0}},     // squares underflow to subnormals or zero
      {{kMin, kMin, 0}, {0, 0, 0}},
      {{1.000244140625f, 0.000244140625f, 0}, {0, 0, 0}},  // 1 + 2^-12, 2^-12: both sums are ties
      {{kInf, 0, 0}, {kInf, 0, 0}},
      {{kInf, 1, 0}, {0, -kInf, 0}},
      {{kNaN, 0, 0}, {0, 0, 0}},
      {{0, 0, 0}, {0, kNaN, 0}},
  };
  for (const auto& k : casos) {
    const float dx = k.a.x - k.b.x, dy = k.a.y - k.b.y;
    const float esperado = dx * dx + dy * dy, pares = DistanciaPlano2(k.a, k.b);
    if (std::isnan(esperado)) {
      EXPECT_TRUE(std::isnan(pares)) << k.a.x << "," << k.a.y;
    } else {
      uint32_t uEsperado, uPares;
      std::memcpy(&uEsperado, &esperado, 4), std::memcpy(&uPares, &pares, 4);
      EXPECT_EQ(uPares, uEsperado) << k.a.x << "," << k.a.y << " " << k.b.x << "," << k.b.y;
    }
  }
}

// Pairs lying at the sum of their radii, within rounding, around points far from the origin too:
// the inline answer is the general path's on both sides of the boundary.
TEST(VolumenesColision, CylinderPairsAtTheRoundedBoundary) {
  const float kRadios[][2] = {{10, 10}, {0.3f, 0.7f}, {1234.5f, 0.1f}};
  const TVector3 kCentros[] = {{0, 0, 0}, {1000.3f, -77.7f, 0}, {1e6f + 0.7f, 3e5f + 0.1f, 0}};
  int nSolapan = 0, nApartados = 0;
  for (const auto& r : kRadios) {
    const Cil a(1, r[0]), b(1, r[1]);
    const double rSuma = double(r[0]) + double(r[1]);
    for (const TVector3& c : kCentros)
      for (int i = 0; i < 720; ++i) {
        const double ang = i * (3.14159265358979 / 360);
        const TVector3 pb{float(c.x + rSuma * std::cos(ang)), float(c.y + rSuma * std::sin(ang)), c.z};
        const bool bInline = VolumenesSolapan(a, c, 0, b, pb, 0);
        ASSERT_EQ(bInline, VolumenesSolapanTipos(a, c, 0, b, pb, 0)) << r[0] << "+" << r[1] << " step " << i;
        (bInline ? nSolapan : nApartados)++;
      }
  }
  // Rounding puts the boundary pairs on both sides.
  EXPECT_GT(nSolapan, 100);
  EXPECT_GT(nApartados, 100);
}

TEST(VolumenesColision, OverlapTableByKinds) {
  Cil a(10, 3), b(10, 2);
  Punto pa, pb;
  pa.m_fAltura = pb.m_fAltura = 10;
  Poligono q;
  CPoligono2D c;
  c.SetNumPuntos(4);
  c[0] = {-5, -5}, c[1] = {-5, 5}, c[2] = {5, 5}, c[3] = {5, -5};  // clockwise
  q.InitDePuntos(10, c);
  CVolumenColision base;
  struct Caso {
    const CVolumenColision* a;
    TVector3 pa;
    const CVolumenColision* b;
    TVector3 pb;
    bool solapan;
  } casos[] = {
      {&a, {0, 0, 0}, &b, {5, 0, 0}, true},       // radii sum exactly the distance
      {&a, {0, 0, 0}, &b, {5.01f, 0, 0}, false},
      {&a, {0, 0, 0}, &b, {0, 0, 10}, true},      // top exactly at the other's base
      {&a, {0, 0, 0}, &b, {0, 0, 10.01f}, false},
      {&pa, {0, 0, 0}, &pb, {4, 0, 0}, true},
      {&pa, {0, 0, 0}, &pb, {4.01f, 0, 0}, false},
      {&a, {0, 0, 0}, &pb, {3, 0, 0}, true},
      {&pa, {3.1f, 0, 0}, &a, {0, 0, 0}, false},
      {&a, {8, 0, 0}, &q, {0, 0, 0}, true},
      {&a, {8.1f, 0, 0}, &q, {0, 0, 0}, false},
      {&q, {0, 0, 0}, &pb, {4.9f, 4.9f, 0}, true},
      {&q, {0, 0, 0}, &q, {9.9f, 0, 5}, true},
      {&base, {0, 0, 0}, &a, {0, 0, 0}, false},
  };
  for (const Caso& k : casos) {
    EXPECT_EQ(VolumenesSolapan(*k.a, k.pa, 0, *k.b, k.pb, 0), k.solapan) << k.pb.x << "," << k.pb.z;
    EXPECT_EQ(VolumenesSolapan(*k.b, k.pb, 0, *k.a, k.pa, 0), k.solapan) << "reversed " << k.pb.x;
  }
  EXPECT_TRUE(PuntoEnVolumen({4, 0}, pa, {0, 0, 0}, 0));
  EXPECT_FALSE(PuntoEnVolumen({4.01f, 0}, pa, {0, 0, 0}, 0));
  EXPECT_TRUE(PuntoEnVolumen({0, 5}, q, {0, 0, 0}, ANG_45));   // the turned square's corner reaches 7
  EXPECT_TRUE(IntervalosSolapan(0, 2, 1, 3));
  EXPECT_FALSE(IntervalosSolapan(0, 1, 1, 3));
}

// Two squares of side 10: a pair already placed is answered without rebuilding, a pair with one
// stale placement rebuilds only that one, and the answers hold far from the origin too, where the
// boxes' rounding slack grows.
TEST(VolumenesColision, PolygonPairsRebuildOnlyStalePlacements) {
  CPoligono2D c;
  c.SetNumPuntos(4);
  c[0] = {-5, -5}, c[1] = {-5, 5}, c[2] = {5, 5}, c[3] = {5, -5};
  Poligono a, b;
  ASSERT_EQ(a.InitDePuntos(10, c), 0);
  ASSERT_EQ(b.InitDePuntos(10, c), 0);
  struct Caso {
    float x0, dx, dy, dz;
    uint32_t ang;
    bool solapan;
  } casos[] = {
      {0, 9.9f, 0, 0, 0, true},          {0, 10.5f, 0, 0, 0, false},   {0, 0, -9.9f, 5, 0, true},
      {0, 0, 10.5f, 0, 0, false},        {0, 9.9f, 9.9f, 0, 0, true},
      {0, 12, 0, 0, ANG_45, true},       {0, 12.2f, 0, 0, ANG_45, false},
      {20000, 9.9f, 0, 0, 0, true},      {20000, 10.5f, 0, 0, 0, false}, {-30000, 0, 9.9f, 0, 0, true},
      {-30000, 0, 10.5f, 0, 0, false},
  };
  for (const Caso& k : casos) {
    const TVector3 pa{k.x0, k.x0, 0}, pb{k.x0 + k.dx, k.x0 + k.dy, k.dz};
    const int32_t nA = a.m_nReconstrucciones, nB = b.m_nReconstrucciones;
    EXPECT_EQ(VolumenesSolapan(a, pa, 0, b, pb, k.ang), k.solapan) << k.x0 << " " << k.dx << " " << k.dy;
    EXPECT_EQ(a.m_nReconstrucciones - nA + b.m_nReconstrucciones - nB, 2);
    EXPECT_EQ(VolumenesSolapan(b, pb, k.ang, a, pa, 0), k.solapan) << "reversed " << k.x0 << " " << k.dx;
    EXPECT_EQ(VolumenesSolapan(a, pa, 0, b, pb, k.ang), k.solapan);
    EXPECT_EQ(a.m_nReconstrucciones - nA + b.m_nReconstrucciones - nB, 2);  // both were current
    // Only b moves: a stays placed.
    const TVector3 pb2{pb.x + 100, pb.y, pb.z};
    EXPECT_FALSE(VolumenesSolapan(a, pa, 0, b, pb2, k.ang));
    EXPECT_EQ(a.m_nReconstrucciones - nA, 1);
    EXPECT_EQ(b.m_nReconstrucciones - nB, 2);
    // Only a moves (onto b's old place, under b's new one: b's side away from it).
    EXPECT_FALSE(VolumenesSolapan(a, {pa.x, pa.y, pa.z + 50}, 0, b, pb2, k.ang));
    EXPECT_EQ(a.m_nReconstrucciones - nA, 1);  // heights apart: nothing placed
    EXPECT_EQ(VolumenesSolapan(a, {pb2.x - k.dx, pb2.y - k.dy, pa.z}, 0, b, pb2, k.ang), k.solapan);
    EXPECT_EQ(a.m_nReconstrucciones - nA, 2);
    EXPECT_EQ(b.m_nReconstrucciones - nB, 2);
  }
}

TEST(VolumenesColision, SegmentCrossingsByHeight) {
  const Cil c(20, 5);
  struct Caso {
    TVector3 a, b;
    bool cruza;
  } casos[] = {
      {{-10, 0, 10}, {10, 0, 10}, true},
      {{-10, 0, 30}, {10, 0, 30}, false},     // above
      {{-20, 0, 10}, {-10, 0, 10}, false},    // the line meets it, the segment ends before
      {{-10, 0, -10}, {10, 0, 10}, true},     // enters below the base, leaves inside the height
      {{0, 0, -50}, {1, 0, 50}, true},        // steep, through from below to above
      {{-1, 0, 5}, {1, 0, 6}, true},          // wholly inside
      {{0, 0, 5}, {0, 0, 5}, true},           // zero length inside
      {{-10, 6, 10}, {10, 6, 10}, false},
  };
  for (const Caso& k : casos) EXPECT_EQ(SegmentoCruzaVolumen(k.a, k.b, c, {0, 0, 0}, 0), k.cruza) << k.a.x << "," << k.a.z;
  Poligono q;
  CPoligono2D p;
  p.SetNumPuntos(4);
  p[0] = {-5, -5}, p[1] = {-5, 5}, p[2] = {5, 5}, p[3] = {5, -5};
  q.InitDePuntos(20, p);
  for (const Caso& k : casos) EXPECT_EQ(SegmentoCruzaVolumen(k.a, k.b, q, {0, 0, 0}, 0), k.cruza) << "poly " << k.a.x;
  Punto pt;
  EXPECT_FALSE(SegmentoCruzaVolumen({-1, 0, 0}, {1, 0, 0}, pt, {0, 0, 0}, 0));
}

TEST(VolumenesColision, CrossingsOfASegmentWithCircleAndOutline) {
  struct Caso {
    TVector2 a, d;
    int32_t k;
    float t0, t1;
  } casos[] = {
      {{-10, 0}, {20, 0}, CRUCE_DOS, 0.25f, 0.75f},
      {{0, 0}, {10, 0}, CRUCE_UNO, 0.5f, 1},        // starts inside
      {{-10, 0}, {10, 0}, CRUCE_UNO, 0.5f, 1},      // ends inside
      {{-1, 0}, {2, 0}, CRUCE_DENTRO, 0, 1},        // wholly inside
      {{1, 1}, {0, 0}, CRUCE_DENTRO, 0, 1},         // zero length inside
      {{20, 20}, {0, 0}, CRUCE_NINGUNO, 0, 1},      // zero length outside
      {{-20, 0}, {10, 0}, CRUCE_NINGUNO, 0, 1},     // the line meets it, the segment stops short
      {{-10, 5}, {20, 0}, CRUCE_NINGUNO, 0, 1},     // tangent
  };
  const Cil c(20, 5);
  Poligono q;
  CPoligono2D p;
  p.SetNumPuntos(4);
  p[0] = {-5, -5}, p[1] = {-5, 5}, p[2] = {5, 5}, p[3] = {5, -5};
  q.InitDePuntos(20, p);
  for (const Caso& k : casos) {
    float t[2];
    TCruceArista e[2];
    EXPECT_EQ(CruceSegmentoCirculo({0, 0}, 5, k.a, k.d, t), k.k) << k.a.x << "," << k.a.y;
    EXPECT_FLOAT_EQ(t[0], k.t0);
    EXPECT_EQ(CruceSegmentoVolumen(k.a, k.d, c, {0, 0, 0}, 0, t, e), k.k);
    EXPECT_EQ(e[0].iArista, -1);
    if (k.a.y == 5) continue;  // along the square's edge: not a crossing of the outline's inside
    EXPECT_EQ(CruceSegmentoVolumen(k.a, k.d, q, {0, 0, 0}, 0, t, e), k.k) << "square " << k.a.x << "," << k.a.y;
    EXPECT_FLOAT_EQ(t[0], k.t0);
  }
  // Through the square from the west edge (vertex 0 -> 1, edge 0) to the east edge (2 -> 3,
  // edge 2), sorted by t even when crossed the other way round; the edge parameter runs 0..1.
  float t[2];
  TCruceArista e[2];
  ASSERT_EQ(CruceSegmentoVolumen({10, 2.5f}, {-20, 0}, q, {0, 0, 0}, 0, t, e), CRUCE_DOS);
  EXPECT_FLOAT_EQ(t[0], 0.25f);
  EXPECT_FLOAT_EQ(t[1], 0.75f);
  EXPECT_EQ(e[0].iArista, 2);
  EXPECT_FLOAT_EQ(e[0].fU, 0.25f);
  EXPECT_EQ(e[1].iArista, 0);
  EXPECT_FLOAT_EQ(e[1].fU, 0.75f);
  // Placed at (100, 100) and turned a quarter: edge 2 (2 -> 3) now faces north.
  ASSERT_EQ(CruceSegmentoVolumen({100, 120}, {0, -20}, q, {100, 100, 0}, 0x40000000u, t, e), CRUCE_UNO);
  EXPECT_EQ(e[0].iArista, 2);
  EXPECT_NEAR(t[0], 0.75f, 1e-5);
  Punto pt;
  EXPECT_EQ(CruceSegmentoVolumen({-1, 0}, {2, 0}, pt, {0, 0, 0}, 0, t, e), CRUCE_NINGUNO);
}

TEST(VolumenesColision, CallerOwnedPlacementsMatchTheCachedOne) {
  Poligono q;
  CPoligono2D p;
  p.SetNumPuntos(3);
  p[0] = {0, 0}, p[1] = {0, 10}, p[2] = {10, 0};
  q.InitDePuntos(20, p);
  const TVector3 pos{30, -7, 4};
  const uint32_t a = 0x2345678u;
  CPoligono2DAristas propio;
  ColocaPoligonoVolumen(propio, q, pos, a);
  const CPoligono2DAristas& cache = q.EnPosicion(pos, a);
  ASSERT_EQ(propio.GetNumPuntos(), 3u);
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(propio[i].x, cache[i].x);
    EXPECT_EQ(propio[i].y, cache[i].y);
    EXPECT_EQ(propio[i].c, cache[i].c);
  }
  // A plan camera keeps x and turns y over: the screen outline is the placed one mirrored.
  GECamara camara;
  CPoligono2D pantalla;
  ProyectaVolumen(pantalla, q, pos, a, camara);
  ASSERT_EQ(pantalla.GetNumPuntos(), 3u);
  for (uint32_t i = 0; i < 3; ++i) {
    const TPunto2F s = camara.MundoAPantalla({cache[i].x, cache[i].y, pos.z});
    EXPECT_EQ(pantalla[i].x, s.x);
    EXPECT_EQ(pantalla[i].y, s.y);
  }
}

TEST(VolumenesColision, PushOutAndDistances) {
  const Cil c(20, 10);
  // |v|^2 = 9 <= 10: a vector of length 10 towards the centre; 16 > 10: none.
  const TVector2 e = EmpujeFueraDeVolumen({3, 0}, 0, c, {0, 0, 0}, 0, 0);
  EXPECT_FLOAT_EQ(e.x, -10);
  EXPECT_FLOAT_EQ(e.y, 0);
  const TVector2 z = EmpujeFueraDeVolumen({4, 0}, 0, c, {0, 0, 0}, 0, 0);
  EXPECT_EQ(z.x, 0);
  Poligono q;
  CPoligono2D p;
  p.SetNumPuntos(4);
  p[0] = {-5, -5}, p[1] = {-5, 5}, p[2] = {5, 5}, p[3] = {5, -5};
  q.InitDePuntos(20, p);
  // Nearest to the right edge (x = 5): pushed to x = 5 + margin.
  const TVector2 f = EmpujeFueraDeVolumen({4, 1}, 1, q, {0, 0, 0}, 0, 0.5f);
  EXPECT_NEAR(4 + f.x, 6.5f, 1e-4);
  EXPECT_NEAR(1 + f.y, 1.0f, 1e-4);
  EXPECT_EQ(EmpujeFueraDeVolumen({9, 1}, 1, q, {0, 0, 0}, 0, 0).x, 0);
  const Cil d(10, 2);
  EXPECT_FLOAT_EQ(DistanciaCilindros2(c, {0, 0, 0}, d, {15, 0, 0}), 9);
  EXPECT_FLOAT_EQ(DistanciaCilindros2(c, {0, 0, 0}, d, {15, 0, 24}), 9 + 16);
  EXPECT_FLOAT_EQ(DistanciaCilindros2(c, {0, 0, 0}, d, {5, 0, 0}), 0);
  EXPECT_FLOAT_EQ(DistanciaCilindroPoligono2(d, {10, 0, 0}, q, {0, 0, 0}, 0), 9);
  EXPECT_FLOAT_EQ(DistanciaCilindroPoligono2(d, {1, 0, 0}, q, {0, 0, 0}, 0), 0);
  EXPECT_FLOAT_EQ(RadioVolumen(q), std::sqrt(50.0f));
}

TEST(VolumenesColision, SavedRecordsRoundTripAndCutCopiesFail) {
  Cil c(20, 5);
  StreamBytes s;
  ASSERT_EQ(c.grabacarga(1, &s), 0);
  const std::vector<uint8_t> esperado = {0x01, 0x01, 0, 0, 0, 0, 0, 0xA0, 0x41, 0, 0, 0xA0, 0x40};
  EXPECT_EQ(s.bytes, esperado);
  Cilindro l;
  ASSERT_EQ(l.grabacarga(0, &s), 0);
  EXPECT_EQ(l.m_fRadio, 5);
  Poligono q;
  CPoligono2D p;
  p.SetNumPuntos(3);
  p[0] = {0, 0}, p[1] = {0, 10}, p[2] = {10, 0};
  q.InitDePuntos(7, p);
  q.EnPosicion({1, 2, 3}, ANG_90);
  StreamBytes b;
  ASSERT_EQ(q.grabacarga(1, &b), 0);
  EXPECT_EQ(b.bytes.size(), 1u + 8 + 4 + 24 + 4 + 16);
  Poligono r;
  ASSERT_EQ(r.grabacarga(0, &b), 0);
  EXPECT_EQ(r.m_Vertices.GetNumPuntos(), 3u);
  EXPECT_EQ(r.m_Colocado.GetNumPuntos(), 3u);
  EXPECT_EQ(r.m_vPosColocado.z, 3);
  for (size_t corte = 1; corte < b.bytes.size(); corte += 5) {
    StreamBytes t;
    t.bytes.assign(b.bytes.begin(), b.bytes.begin() + std::ptrdiff_t(corte));
    Poligono u;
    EXPECT_EQ(u.grabacarga(0, &t), 1) << corte;
    EXPECT_EQ(u.m_bValido, 0);
  }
  // A count larger than the bytes left is refused before allocating.
  StreamBytes grande;
  grande.bytes = {1, 2, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x0F};
  Poligono g;
  EXPECT_EQ(g.grabacarga(0, &grande), 1);
  // An empty polygon volume is saved and loaded as an empty outline.
  Poligono vacio;
  vacio.m_bValido = 1;
  StreamBytes e;
  ASSERT_EQ(vacio.grabacarga(1, &e), 0);
  Poligono ve;
  ASSERT_EQ(ve.grabacarga(0, &e), 0);
  EXPECT_EQ(ve.m_bValido, 1);
  EXPECT_EQ(ve.m_Vertices.GetNumPuntos(), 0u);
}

}  // namespace

}  // namespace VELTA_UNICO
