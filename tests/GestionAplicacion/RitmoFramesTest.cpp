// Frame pacing, adaptive frame skipping and the processor check, on a scripted clock.
#include "GestionAplicacion/RitmoFrames.h"

#include <gtest/gtest.h>

#include <vector>

namespace VELTA_UNICO {

namespace {

// A clock in milliseconds (1000 ticks per second); sleeping advances it.
struct RelojFalso {
  uint64_t ahora = 1000;
  std::vector<uint32_t> esperas;
};

class RitmoFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    r.Init([this] { return reloj.ahora; }, 1000, [this](uint32_t ms) {
      reloj.esperas.push_back(ms);
      reloj.ahora += ms;
    });
  }
  // One frame: `trabajo` ms of work, then pacing and statistics, as the manager's draw does.
  bool Frame(uint64_t trabajo, int32_t iTasa = 0, RitmoFrames::TResultadoCheck* pRes = nullptr) {
    reloj.ahora += trabajo;
    RitmoFrames::TEntradaRitmo e;
    e.iTicksPorSegundo = iTasa;
    const bool b = r.Ritmo(e, pRes);
    r.Estadisticas();
    return b;
  }
  RelojFalso reloj;
  RitmoFrames r;
};

TEST_F(RitmoFixture, PacesToTheTickRateWithTheStampTakenAfterTheWait) {
  for (int i = 0; i < 10; ++i) Frame(5);
  // Every frame waits the rest of its 40 ms, not only every other one.
  ASSERT_EQ(reloj.esperas.size(), 10u);
  for (size_t i = 1; i < reloj.esperas.size(); ++i) EXPECT_EQ(reloj.esperas[i], 35u) << i;
  const uint64_t antes = reloj.ahora;
  for (int i = 0; i < 5; ++i) Frame(5, 50);  // a mission at 50 ticks per second
  EXPECT_EQ(reloj.ahora - antes, 100u);
}

TEST_F(RitmoFixture, NoLimitMeasuresButNeverWaits) {
  r.m_bLimiteFrames = false;
  for (int i = 0; i < 5; ++i) Frame(5);
  EXPECT_TRUE(reloj.esperas.empty());
  EXPECT_NEAR(r.GetFramesPorSegundo(), 200.0f, 0.01f);
}

TEST_F(RitmoFixture, SlowFramesDoNotWait) {
  Frame(60);
  Frame(45);
  EXPECT_TRUE(reloj.esperas.empty());
}

TEST(RitmoFrames, MinimumSkipIntervalFromTheLongestUndrawnRun) {
  struct Caso {
    int32_t n;
    float intervalo;
  } casos[] = {{0, 2.0f}, {1, 2.0f}, {4, 1.25f}, {24, 1.0416666f}, {100, 1.0416666f}};
  for (const Caso& c : casos) {
    RitmoFrames r;
    r.SetMaximoSinPintar(c.n);
    EXPECT_FLOAT_EQ(r.GetIntervaloMinimo(), c.intervalo) << c.n;
  }
}

TEST_F(RitmoFixture, ActiveSkippingLeavesOutFramesWhenDrawingIsSlow) {
  r.DecideActivo(true);
  // 50 ms frames of which 30 ms draw: run 20 ms, drawable (1000 - 25 * 20) / 30 = 16.7 per second,
  // so one frame in 25 / (25 - 16.7) = 3 is skipped.
  for (int i = 0; i < 25; ++i) {
    ASSERT_FALSE(r.DecideSalto());
    r.TiempoDibujo(0, 30);
    r.CuentaDibujo();
    Frame(50, 25);
  }
  EXPECT_NEAR(r.GetIntervaloSalto(), 3.0f, 0.01f);
  int32_t saltados = 0;
  bool bAnterior = false;
  for (int i = 0; i < 9; ++i) {
    const bool b = r.DecideSalto();
    EXPECT_FALSE(b && bAnterior) << i;  // one frame in three: never two in a row
    saltados += b ? 1 : 0;
    bAnterior = b;
  }
  EXPECT_EQ(saltados, 3);
  // A skipped frame neither waits nor moves the stamp.
  reloj.esperas.clear();
  r.SetFrameDibujado(false);
  Frame(1, 25);
  EXPECT_TRUE(reloj.esperas.empty());
}

TEST_F(RitmoFixture, ActivePacingFollowsTheMissionTickRate) {
  r.DecideActivo(true);  // interval 25: no skipping yet, so drawn frames are paced
  reloj.esperas.clear();
  r.DecideSalto();
  Frame(5, 50);
  r.DecideSalto();
  Frame(5, 50);
  ASSERT_EQ(reloj.esperas.size(), 2u);
  EXPECT_EQ(reloj.esperas[1], 15u);  // 1000 / 50 - 5, not 40 - 5
}

TEST(RitmoFrames, CheckClassBoundaries) {
  struct Caso {
    float media;
    int32_t clase, nivel;
  } casos[] = {{20.0f, 3, 2}, {38.99f, 3, 2}, {39.0f, 2, 1}, {48.99f, 2, 1}, {49.0f, 1, 0}, {80.0f, 1, 0}};
  for (const Caso& c : casos) {
    const auto r = RitmoFrames::ClasificaMedia(c.media);
    EXPECT_EQ(r.iClase, c.clase) << c.media;
    EXPECT_EQ(r.iNivel, c.nivel) << c.media;
  }
}

TEST_F(RitmoFixture, CheckMeasuresFrames52To500) {
  r.ArrancaCheck();
  RitmoFrames::TResultadoCheck res;
  // Frames 1 to 51 are very slow and must not count; the rest take 45 ms each.
  for (int i = 0; i < 51; ++i) ASSERT_FALSE(Frame(200, 25, &res));
  for (int i = 51; i < 499; ++i) ASSERT_FALSE(Frame(45, 25, &res)) << i;
  EXPECT_TRUE(r.CheckEnCurso());
  ASSERT_TRUE(Frame(45, 25, &res));
  EXPECT_EQ(r.ModoCheck(), RitmoFrames::CHECK_TERMINADO);
  EXPECT_EQ(res.iClase, 2);
  EXPECT_EQ(res.iNivel, 1);
}

}  // namespace

}  // namespace VELTA_UNICO
