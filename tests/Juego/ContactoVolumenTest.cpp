// Contact points on collision volumes and the pedestrian's detour points: cylinders, a square
// polygon seen from its sides and corners, lateral points off a segment, and the ways round a
// polygon kept inside a 100-unit square sector.
#include <gtest/gtest.h>

#include "Base/MatematicaDet.h"
#include "Base/Poligono2D.h"
#include "Juego/Geometria/ContactoVolumen.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/VolumenColision.h"
#include "PruebaSectores.h"
#include "Utils/Angulos.h"

namespace VELTA_UNICO {

namespace {

// A 20-unit square about the origin, clockwise.
struct Cuadrado20 : Poligono {
  Cuadrado20() {
    CPoligono2D c;
    c.SetNumPuntos(4);
    c[0] = {-10, 10}, c[1] = {10, 10}, c[2] = {10, -10}, c[3] = {-10, -10};
    EXPECT_EQ(InitDePuntos(30, c), 0);
  }
};

uint32_t Angulo(float x, float y) { return det::angle_from_radians(det::atan2(y, x)); }

void ExpectPunto(const TVector3& p, float x, float y) {
  EXPECT_NEAR(p.x, x, 1e-3);
  EXPECT_NEAR(p.y, y, 1e-3);
}

TEST(ContactoVolumen, CylinderContactIsAlongTheDirectionFacingBack) {
  Cilindro c;
  c.Init(50, 10);
  TVector3 p;
  uint32_t a = 0;
  PuntoContactoVolumen(c, {3, 4, 7}, p, a, 5);
  ExpectPunto(p, 9, 12);
  EXPECT_EQ(p.z, 0);
  EXPECT_EQ(a, Angulo(3, 4) + ANG_180);
  PuntoContactoAngulo(c, ANG_90, p, a, 0);
  ExpectPunto(p, 0, 10);
  EXPECT_NEAR(static_cast<int32_t>(a - ANG_270), 0, 2);
  Punto punto;
  PuntoContactoVolumen(punto, {3, 4, 0}, p, a, 5);
  ExpectPunto(p, 0, 0);
  EXPECT_EQ(a, 0u);
}

TEST(ContactoVolumen, PolygonContactByNearestFeatureAndByDirection) {
  const Cuadrado20 q;
  TVector3 p;
  uint32_t a = 0;
  // Above the top edge: its foot, moved out by the margin, facing down into the volume.
  PuntoContactoPoligono({0, 20}, p, q, a, 3);
  ExpectPunto(p, 0, 13);
  EXPECT_EQ(a, ANG_270);
  // Off the corner: the vertex, facing it from the point.
  PuntoContactoPoligono({20, 20}, p, q, a, 0);
  ExpectPunto(p, 10, 10);
  EXPECT_EQ(a, Angulo(-1, -1));
  PuntoContactoVolumen(q, {0, -30, 0}, p, a, 1);
  ExpectPunto(p, 0, -11);
  // By direction: where the ray from the origin leaves, plus the margin along it.
  struct Caso {
    TVector2 d;
    float x, y;
  } casos[] = {{{1, 0}, 12, 0}, {{1, 1}, 10 + 1.41421f, 10 + 1.41421f}, {{0, -1}, 0, -12}, {{-1, 0.5f}, -11.7889f, 5.8944f}};
  for (const Caso& k : casos) {
    PuntoContactoDireccion(q, k.d, p, a, 2);
    ExpectPunto(p, k.x, k.y);
    EXPECT_EQ(a, Angulo(k.d.x, k.d.y) + ANG_180);
  }
}

TEST(ContactoVolumen, LateralPointsOffASegment) {
  TVector3 c[2];
  ASSERT_TRUE(PuntosLaterales({5, 3, 7}, 2, {0, 0, 0}, {10, 0, 0}, c));
  ExpectPunto(c[0], 5, 1);
  ExpectPunto(c[1], 5, 5);
  EXPECT_EQ(c[0].z, 7);
  // On the line: the perpendicular of D.
  ASSERT_TRUE(PuntosLaterales({5, 0, 0}, 2, {0, 0, 0}, {10, 0, 0}, c));
  ExpectPunto(c[0], 5, 2);
  ExpectPunto(c[1], 5, -2);
  for (TVector3 P : {TVector3{-1, 3, 0}, TVector3{0, 3, 0}, TVector3{10, 3, 0}, TVector3{12, 0, 0}})
    EXPECT_FALSE(PuntosLaterales(P, 2, {0, 0, 0}, {10, 0, 0}, c)) << P.x;
}

struct Rodeo : ::testing::Test {
  std::unique_ptr<CMapasSectores> mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 100, 0));
  const CSector* s = mapas ? mapas->GetMapa(0)->GetSector2D(50, 50) : nullptr;
};

TEST_F(Rodeo, TheDetourPointStaysInTheSectorAndPrefersRoomOrTheGoal) {
  ASSERT_TRUE(s);
  // Near the sector's top: the upper point is cut to 0.42 of its offset, so the far one wins.
  TVector3 objetivo{50, 200, 0};
  ASSERT_TRUE(PuntoDeRodeo(s, {50, 95, 0}, 10, {0, 90, 0}, {100, 0, 0}, objetivo));
  ExpectPunto(objetivo, 50, 85);
  // Room on both sides: the one nearer the goal.
  objetivo = {50, 200, 0};
  ASSERT_TRUE(PuntoDeRodeo(s, {50, 50, 0}, 10, {0, 40, 0}, {100, 0, 0}, objetivo));
  ExpectPunto(objetivo, 50, 60);
  objetivo = {50, -200, 0};
  ASSERT_TRUE(PuntoDeRodeo(s, {50, 50, 0}, 10, {0, 40, 0}, {100, 0, 0}, objetivo));
  ExpectPunto(objetivo, 50, 40);
  // Not over the segment: the goal stays.
  objetivo = {1, 2, 3};
  EXPECT_FALSE(PuntoDeRodeo(s, {150, 50, 0}, 10, {0, 40, 0}, {100, 0, 0}, objetivo));
  ExpectPunto(objetivo, 1, 2);
}

TEST_F(Rodeo, RoundAPolygonByTheSideTheLineLeavesAndInsideTheSector) {
  ASSERT_TRUE(s);
  const Cuadrado20 q;
  TVector3 salida{};
  struct Caso {
    TVector3 vPos, vLinea;
    bool bBien;
    float x, y;
  } casos[] = {
      {{50, 50, 4}, {0, 50, 0}, true, 62, 60},   // centroid on the line: forward, past vertex 1
      {{50, 50, 4}, {0, 40, 0}, true, 38, 60},   // centroid left of the line: backward, past vertex 0
      {{89, 50, 4}, {0, 50, 0}, true, 99.5f, 60},  // past the sector's side: halfway to it
      {{95, 50, 4}, {0, 50, 0}, false, 0, 0},    // both ways leave the sector
  };
  for (const Caso& k : casos) {
    EXPECT_EQ(RodeaPoligono(s, q, k.vPos, 0, k.vLinea, {1, 0, 0}, salida, 0, 1), k.bBien) << k.vPos.x;
    if (!k.bBien) continue;
    ExpectPunto(salida, k.x, k.y);
    EXPECT_EQ(salida.z, 4);
  }
}

}  // namespace

}  // namespace VELTA_UNICO
