// Hermite curves against numpy's single-precision values (tests/fixtures/curvas/hermite.txt, made
// by tools/fixtures/make_curvas_oraculo.py), the step bisection and the sampled searches.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "Juego/Navegacion/CurvaHermite.h"

namespace VELTA_UNICO {

namespace {

// The curve outlives each line, so "punto" and "longitud" lines test the last "curva" line above
// them and the order of the fixture matters.
TEST(CurvaHermite, MatchesTheOracle) {
  std::ifstream in(std::string(VELTA_FIXTURE_DIR) + "/curvas/hermite.txt");
  ASSERT_TRUE(in);
  CCurvaHermite c;
  int nPuntos = 0, nLongitudes = 0;
  for (std::string linea; std::getline(in, linea);) {
    std::istringstream s(linea);
    std::string k;
    s >> k;
    if (k == "curva") {
      float v[9];
      uint32_t uPasos;
      for (float& x : v) s >> x;
      s >> uPasos;
      // The ninth number is the density of steps per unit of chord, set before Define because
      // Define derives its step count from it.
      c.Init(v[8]);
      EXPECT_EQ(c.Define({v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}, {v[6], v[7]}), uPasos) << linea;
    } else if (k == "punto") {
      float p, x, y, tx, ty;
      s >> p >> x >> y >> tx >> ty;
      TVector2 pos, tan;
      c.EvaluaEn(p, &pos, &tan);
      EXPECT_FLOAT_EQ(pos.x, x) << linea;
      EXPECT_FLOAT_EQ(pos.y, y) << linea;
      EXPECT_FLOAT_EQ(tan.x, tx) << linea;
      EXPECT_FLOAT_EQ(tan.y, ty) << linea;
      ++nPuntos;
    } else if (k == "longitud") {
      float ds, l;
      s >> ds >> l;
      // The tolerance grows with the length, one part in a million, since a sum over many chords
      // gathers rounding error.
      EXPECT_NEAR(c.Longitud(ds), l, l * 1e-6f) << linea;
      ++nLongitudes;
    }
  }
  // Lines with an unknown key are skipped silently, so exact counts catch a cut or misread
  // fixture.
  EXPECT_EQ(nPuntos, 32);
  EXPECT_EQ(nLongitudes, 8);
}

TEST(CurvaHermite, StepsAndTheirBisection) {
  CCurvaHermite c;
  c.Init(1.0f);
  EXPECT_EQ(c.Longitud(0.01f), std::numeric_limits<float>::max()) << "not defined yet";
  ASSERT_EQ(c.Define({0, 0}, {10, 0}, {10, 0}, {10, 0}), 10u);
  EXPECT_FLOAT_EQ(c.m_fPaso, 0.1f);
  EXPECT_EQ(c.PasoDeParametro(0.0f), 1u);
  // 0.35 lies between step 3 (0.3) and step 4 (0.4) and gets the upper one; past the end the
  // answer stays at 9, the count less one.
  EXPECT_EQ(c.PasoDeParametro(0.35f), 4u);
  EXPECT_EQ(c.PasoDeParametro(5.0f), 9u);
  TVector2 p;
  // Evalua takes a step index, not a parameter: 5 steps of 0.1 give s = 0.5, so x = 5.
  c.Evalua(5, &p, nullptr);
  EXPECT_FLOAT_EQ(p.x, 5.0f);
  for (const uint32_t n : {1u, 2u}) {
    // A chord of 10 at 0.1 or 0.2 steps per unit gives 1 or 2 steps, the smallest counts the
    // bisection meets.
    c.Init(float(n) / 10.0f);
    ASSERT_EQ(c.Define({0, 0}, {10, 0}, {10, 0}, {10, 0}), n);
    EXPECT_EQ(c.PasoDeParametro(0.9f), n - 1);
  }
  // Coinciding ends or a chord under one step: no steps, an infinite step, and 0 answers.
  c.Init(1.0f);
  EXPECT_EQ(c.Define({3, 4}, {3, 4}, {1, 0}, {1, 0}), 0u);
  EXPECT_TRUE(std::isinf(c.m_fPaso));
  EXPECT_EQ(c.PasoDeParametro(0.5f), 0u);
  c.Evalua(7, &p, nullptr);
  EXPECT_FLOAT_EQ(p.x, 3.0f);
  c.Init(0.05f);
  EXPECT_EQ(c.Define({0, 0}, {10, 0}, {10, 0}, {10, 0}), 0u);
}

TEST(CurvaHermite, NearestSampleNeverTakesTheEnd) {
  CCurvaHermite c;
  c.Init(1.0f);
  c.Define({0, 0}, {10, 0}, {10, 0}, {10, 0});  // the straight line x = 10 s
  TVector2 q{9.9f, 1.0f}, n;
  float s = -1.0f;
  // The end at x = 10 is only 0.1 away along x, yet the sample at 7.5 wins, 2.4 away.
  c.PuntoMasCercano(&q, &n, &s, 0.25f);
  EXPECT_FLOAT_EQ(s, 0.75f) << "samples 0, 0.25, 0.5, 0.75";
  EXPECT_FLOAT_EQ(n.x, 7.5f);
  EXPECT_NEAR(c.DistanciaCuadradoAPunto(&q, nullptr, nullptr, 0.25f), 2.4f * 2.4f + 1.0f, 1e-4f);
  EXPECT_EQ(c.DistanciaCuadradoAPunto(nullptr, &n, &s, 0.25f), std::numeric_limits<float>::max());
  c.PuntoMasCercano(&q, nullptr, &s, 0.25f);  // nothing to write: nothing done
  q = {4.0f, -3.0f};
  c.PuntoMasCercano(&q, &n, nullptr, 0.01f);
  EXPECT_NEAR(n.x, 4.0f, 1e-4f);
  EXPECT_EQ(c.Longitud(0.0f), 0.0f) << "a step that cannot advance sums nothing";
}

}  // namespace

}  // namespace VELTA_UNICO
