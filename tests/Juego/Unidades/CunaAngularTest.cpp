// The angular wedge: classifying points, directions and angles, intersecting two wedges at one apex
// and limiting a direction to the nearer ray.
#include <gtest/gtest.h>

#include "Juego/Unidades/CunaAngular.h"

namespace VELTA_UNICO {

namespace {

CCunaAngular Cuarto() {  // rayA (1, 0), rayB (0, 1), apex at the origin
  CCunaAngular c;
  c.DefinePorVectores({0, 0}, {0, 1}, {1, 0}, true);
  return c;
}

TEST(CunaAngular, ClassifiesPointsDirectionsAndAngles) {
  const CCunaAngular c = Cuarto();
  EXPECT_TRUE(c.EsValida());
  EXPECT_EQ(c.GetAnguloA(), 0u);
  // atan2 scaled by 2^31 over single-precision pi and truncated: a quarter turn falls 30 short.
  EXPECT_EQ(c.GetAnguloB(), 0x3FFFFFE2u);
  struct Caso {
    TVector2 p;
    int32_t iCodigo;
  };
  const Caso casos[] = {{{1, 1}, CCunaAngular::CUNA_DENTRO},  {{1, -1}, CCunaAngular::CUNA_TRAS_A},
                        {{-1, 1}, CCunaAngular::CUNA_TRAS_B}, {{-1, -1}, CCunaAngular::CUNA_DETRAS},
                        {{0, 0}, CCunaAngular::CUNA_DETRAS}};
  for (const Caso& k : casos) EXPECT_EQ(c.ClasificaPunto(k.p), k.iCodigo) << k.p.x << " " << k.p.y;
  EXPECT_EQ(c.ClasificaDireccion({0, 0}), CCunaAngular::CUNA_DENTRO) << "a zero direction is inside";
  EXPECT_EQ(c.ClasificaAngulo(0x20000000u), CCunaAngular::CUNA_DENTRO) << "45 degrees";
  EXPECT_EQ(c.ClasificaAngulo(0xE0000000u), CCunaAngular::CUNA_TRAS_A) << "-45 degrees";
  // By points: the rays run from the apex to them.
  CCunaAngular p;
  EXPECT_TRUE(p.DefinePorPuntos({10, 10}, {10, 20}, {20, 10}, false));
  EXPECT_EQ(p.ClasificaPunto({15, 15}), CCunaAngular::CUNA_DENTRO);
  EXPECT_EQ(p.GetAnguloB(), 0u) << "no angles asked for";
  CCunaAngular invalida;
  EXPECT_FALSE(invalida.DefinePorVectores({0, 0}, {1, 0}, {0, 1}, false)) << "rayB clockwise of rayA";
}

TEST(CunaAngular, LimitsADirectionToTheNearerRayKeepingTheRaysLength) {
  CCunaAngular c;
  c.DefinePorVectores({0, 0}, {0, 3}, {2, 0}, false);
  struct Caso {
    TVector2 d, esperado;
  };
  const Caso casos[] = {{{0.1f, -1}, {2, 0}}, {{-1, 0.1f}, {0, 3}}, {{-1, -0.1f}, {0, 3}}, {{1, 1}, {1, 1}}};
  for (const Caso& k : casos) {
    TVector2 d = k.d;
    c.LimitaDireccion(&d);
    EXPECT_EQ(d.x, k.esperado.x) << k.d.x << " " << k.d.y;
    EXPECT_EQ(d.y, k.esperado.y) << k.d.x << " " << k.d.y;
  }
  TVector2 q;
  c.LimitaPunto({5, -50}, &q);
  EXPECT_EQ(q.x, 2.0f);
  EXPECT_EQ(q.y, 0.0f);
}

TEST(CunaAngular, IntersectsTwoWedgesAtOneApex) {
  auto cuna = [](TVector2 a, TVector2 b) {
    CCunaAngular c;
    c.DefinePorVectores({0, 0}, b, a, false);
    return c;
  };
  const CCunaAngular c = cuna({1, 0}, {0, 1});  // 0 to 90 degrees
  struct Caso {
    TVector2 a, b;     // the other wedge's rays
    int32_t iCodigo;
    TVector2 sa, sb;   // the overlap's rays (codes 3 to 6)
  };
  const Caso casos[] = {
      {{1, -1}, {-1, 1}, CCunaAngular::CUNA_CONTENIDA, {1, 0}, {0, 1}},     // -45 to 135: this one inside
      {{1, 1}, {-1, 1}, CCunaAngular::CUNA_CORTE_A_OTRA, {1, 1}, {0, 1}},   // 45 to 135
      {{1, -1}, {1, 1}, CCunaAngular::CUNA_CORTE_B_OTRA, {1, 0}, {1, 1}},   // -45 to 45
      {{2, 1}, {1, 2}, CCunaAngular::CUNA_DENTRO, {2, 1}, {1, 2}},          // inside this one
      {{-1, 1}, {-1, 0.2f}, CCunaAngular::CUNA_TRAS_B, {0, 0}, {0, 0}},     // 135 to 169: past rayB
      {{-1, 1}, {-1, -1}, CCunaAngular::CUNA_DETRAS, {0, 0}, {0, 0}},       // 135 to 225: rayB behind
      {{-1, -1}, {1, -1}, CCunaAngular::CUNA_TRAS_A, {0, 0}, {0, 0}},       // 225 to 315: rayB short of rayA
  };
  for (const Caso& k : casos) {
    CCunaAngular s;
    const int32_t r = c.Interseca(cuna(k.a, k.b), &s);
    EXPECT_EQ(r, k.iCodigo) << k.a.x << " " << k.a.y;
    if (r < CCunaAngular::CUNA_DENTRO) continue;
    EXPECT_EQ(s.GetRayoA().x, k.sa.x);
    EXPECT_EQ(s.GetRayoA().y, k.sa.y);
    EXPECT_EQ(s.GetRayoB().x, k.sb.x);
    EXPECT_EQ(s.GetRayoB().y, k.sb.y);
  }
  EXPECT_EQ(c.Interseca(cuna({1, -1}, {-1, 1}), nullptr), CCunaAngular::CUNA_CONTENIDA) << "no output asked for";
}

}  // namespace

}  // namespace VELTA_UNICO
