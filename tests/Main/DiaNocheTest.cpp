// The test harness's day/night transformation: the hours' blends of the fixed tables, the stamp
// kept when the weight repeats, and rows mixing set 1 (the first) and set 2 (the last).
#include <gtest/gtest.h>

#include "Main/DiaNoche.h"

namespace VELTA_UNICO {

namespace {

CurvaCuadratica Curva(float a, float b, float escala) {
  CurvaCuadratica c;
  c.Init(0.5f, a / 256.0f, b / 256.0f, escala);
  return c;
}

void ExpectCurva(const CurvaCuadratica& c, float a, float b, float escala, const char* szQue) {
  const CurvaCuadratica e = Curva(a, b, escala);
  EXPECT_FLOAT_EQ(c.x, e.x) << szQue;
  EXPECT_FLOAT_EQ(c.y, e.y) << szQue;
}

TEST(CurvaCuadratica, PassesThroughItsTwoPointsAndEvaluatesClamped) {
  CurvaCuadratica c;
  c.Init(0.5f, 0.25f, 1.0f, 255.0f);
  EXPECT_FLOAT_EQ(c.Valor(0.5f), 0.25f * 255.0f);
  EXPECT_FLOAT_EQ(c.Valor(1.0f), 255.0f);
  EXPECT_EQ(c.Evalua(0.5f), 63);
  EXPECT_EQ(c.Evalua(2.0f), 255);
  CurvaCuadratica baja;
  baja.Init(0.5f, -0.5f, 0.0f, 255.0f);
  EXPECT_EQ(baja.Evalua(0.5f), 0) << "below 0";
}

TEST(DiaNoche, HoursBlendTheirTables) {
  TransformacionDiaNoche t;
  t.AjustaHora(19.5f);  // dusk and day half and half in set 1; set 2's night and day likewise
  ExpectCurva(t.m_aCurvas[6], 112, 224, 255, "set 1 output");
  ExpectCurva(t.m_aCurvas[0], 128, 256, 1, "set 1 red");
  ExpectCurva(t.m_aCurvas[1], 109.5f, 256, 1, "set 1 green");
  ExpectCurva(t.m_aCurvas[2], 100, 256, 1, "set 1 blue");
  ExpectCurva(t.m_aCurvas[7], 128, 256, 255, "set 2 output");
  ExpectCurva(t.m_aCurvas[3], 131, 224, 1, "set 2 red");
  ExpectCurva(t.m_aCurvas[4], 138.5f, 256, 1, "set 2 green");

  // Night and dusk in set 1, set 2 fully night: the same set-1 weight 0.5 as 19.5's, other tables.
  const uint32_t uSello = t.m_uSello;
  t.AjustaHora(20.5f + 24.0f);
  EXPECT_EQ(t.m_uSello, uSello + 1);
  ExpectCurva(t.m_aCurvas[6], 112, 224, 255, "set 1 output");
  ExpectCurva(t.m_aCurvas[0], 71.5f, 179.5f, 1, "set 1 red");
  ExpectCurva(t.m_aCurvas[3], 134, 192, 1, "set 2 red");

  t.AjustaHora(12.0f);  // day: every table is the identity scaled by 255/256
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(t.m_aTablas[k][0], 0) << k;
    EXPECT_EQ(t.m_aTablas[k][128], 127) << k;
    EXPECT_EQ(t.m_aTablas[k][255], 254) << k;
  }
}

TEST(DiaNoche, TheSameWeightKeepsTheStamp) {
  TransformacionDiaNoche t;
  EXPECT_EQ(t.m_uSello, 1u);
  t.AjustaHora(12.0f);
  const uint32_t uSello = t.m_uSello;
  EXPECT_EQ(uSello, 2u);
  t.AjustaHora(15.0f);  // also full day
  EXPECT_EQ(t.m_uSello, uSello);
  t.AjustaHora(3.0f);
  EXPECT_EQ(t.m_uSello, uSello + 1);
}

TEST(DiaNoche, RowsMixSetOneIntoSetTwo) {
  TransformacionDiaNoche t;
  t.AjustaHora(20.5f);
  uint8_t r = 0, g = 0, b = 0;
  t.Transforma(0, 2, 200, 100, 50, r, g, b);
  EXPECT_EQ(r, t.m_aTablas[0][200]);
  EXPECT_EQ(g, t.m_aTablas[1][100]);
  EXPECT_EQ(b, t.m_aTablas[2][50]);
  t.Transforma(1, 2, 200, 100, 50, r, g, b);
  EXPECT_EQ(r, t.m_aTablas[3][200]);
  EXPECT_EQ(g, t.m_aTablas[4][100]);
  EXPECT_EQ(b, t.m_aTablas[5][50]);
  t.Transforma(7, 2, 200, 100, 50, r, g, b);
  EXPECT_EQ(r, t.m_aTablas[3][200]) << "a row past the last takes set 2";
  t.Transforma(0, 1, 200, 100, 50, r, g, b);
  EXPECT_EQ(r, t.m_aTablas[0][200]) << "one row alone takes set 1";
}

}  // namespace

}  // namespace VELTA_UNICO
