#include "EngineSonido/SEGestorStream.h"

#include <gtest/gtest.h>

#include "EngineSonido/SonidoStream.h"
#include "SonidoTestUtil.h"

namespace VELTA_UNICO {

using sonido_test::EngineFixture;

namespace {

constexpr uint32_t kHalf8 = 22528;  // 22050 Hz 8-bit mono: 22050 bytes/s up to a multiple of 1024

uint8_t ramp(uint32_t i) { return static_cast<uint8_t>(i * 13 + 1); }

class StreamTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_EQ(gs.Init(&dev, &datos, 8), 0);
  }
  // Plays `frames` of output in frame-sized steps, updating like the shell; returns the frame at
  // which the channel of `id` stopped (or -1).
  int64_t run_until_stop(int32_t id, uint32_t frames, uint32_t step = 1024) {
    for (uint32_t done = 0; done < frames; done += step) {
      Advance(step);
      gs.Update();
      if (!gs.EstaSonando(id)) return done + step;
    }
    return -1;
  }
  std::vector<uint8_t> buffer_of(int32_t id) {
    const SECanalStream& c = gs.Canal(gs.BuscaId(id));
    uint8_t* p = dev.LockStream(c.m_pDSB);
    std::vector<uint8_t> v(p, p + 2 * c.m_uMitad);
    dev.UnlockStream(c.m_pDSB);
    return v;
  }
  SEGestorStream gs;
};

}  // namespace

TEST_F(StreamTest, HalfSizeFollowsTheFileRate) {
  folder.wav("M8.WAV", 1000, 22050, 8, 1);
  folder.wav("S16.WAV", 4000, 22050, 16, 2);
  const int32_t a = gs.Play("M8", 0, 1.0f, 0), b = gs.Play("S16.WAV", 1, 1.0f, 0);
  ASSERT_NE(a, 0);
  ASSERT_EQ(b, a + 1);
  EXPECT_EQ(gs.Canal(0).m_uMitad, kHalf8);
  EXPECT_EQ(gs.Canal(0).m_uSilencio, 0x80);
  EXPECT_EQ(gs.Canal(1).m_uMitad, 89088u);
  EXPECT_EQ(gs.Canal(1).m_uSilencio, 0);
}

TEST_F(StreamTest, AShortOneShotIsFollowedBySilenceAndStopsAtItsEnd) {
  folder.wav("SHORT.WAV", 1000, 22050, 8, 1);
  const int32_t id = gs.Play("short", 0, 1.0f, 0);
  ASSERT_NE(id, 0);
  auto buf = buffer_of(id);
  EXPECT_EQ(buf[0], ramp(0));
  EXPECT_EQ(buf[999], ramp(999));
  for (uint32_t i = 1000; i < kHalf8; ++i) ASSERT_EQ(buf[i], 0x80) << i;
  EXPECT_EQ(run_until_stop(id, 40000, 250), 1000);  // at the first pass over the data end
  EXPECT_EQ(dev.CantidadStream(), 0u);
}

// A second manager on the same device, updated first every frame and playing a loop under the same
// id, neither takes this manager's refills and end nor gets them mistaken for its own.
TEST_F(StreamTest, ManagersSharingADeviceEachRefillAndEndTheirOwnStreams) {
  folder.wav("TWOHALF.WAV", 5 * kHalf8 / 2, 22050, 8, 1);
  folder.wav("LOOPED.WAV", 5 * kHalf8, 22050, 8, 1);
  SEGestorStream otro;
  ASSERT_EQ(otro.Init(&dev, &datos, 8), 0);
  const int32_t suyo = otro.Play("LOOPED", 1, 1.0f, 0);
  const int32_t id = gs.Play("TWOHALF", 0, 1.0f, 0);
  ASSERT_NE(id, 0);
  ASSERT_EQ(suyo, id);
  int64_t stop = -1;
  for (uint32_t done = 0; done < 4 * kHalf8 && stop < 0; done += 1024) {
    Advance(1024);
    otro.Update();
    gs.Update();
    if (!gs.EstaSonando(id)) stop = done + 1024;
  }
  EXPECT_GE(stop, 5 * kHalf8 / 2);
  EXPECT_LE(stop, 5 * kHalf8 / 2 + 1024);
  EXPECT_TRUE(otro.EstaSonando(suyo));
  EXPECT_EQ(otro.Canal(otro.BuscaId(suyo)).m_uLeido, 4 * kHalf8);  // refilled twice, on time
}

TEST_F(StreamTest, AOneShotWhoseSizeIsAMultipleOfTheBufferStillStops) {
  folder.wav("EXACT.WAV", 2 * kHalf8, 22050, 8, 1);
  test_support::LogCapture log;
  const int32_t id = gs.Play("EXACT", 0, 1.0f, 0);
  ASSERT_NE(id, 0);
  EXPECT_NE(log.text.find("PositionNotify[2].dwOffset!=0"), std::string::npos);
  const int64_t stop = run_until_stop(id, 10 * kHalf8);
  EXPECT_GE(stop, 2 * kHalf8);
  EXPECT_LT(stop, 2 * kHalf8 + 1024 + 1);
}

TEST_F(StreamTest, AOneShotStartedInsideItsDataStopsWhenItsDataEnds) {
  folder.wav("LONGER.WAV", 3 * kHalf8, 22050, 8, 1);
  const int32_t id = gs.Play("LONGER", 0, 1.0f, 2 * kHalf8 - 100);
  ASSERT_NE(id, 0);
  const int64_t stop = run_until_stop(id, 10 * kHalf8, 100);
  EXPECT_GE(stop, kHalf8 + 100);  // the bytes left from the start offset, within one step
  EXPECT_LT(stop, kHalf8 + 200);
}

TEST_F(StreamTest, AOneShotCutShortByItsSubLoopPlaysSilencePastTheCut) {
  sonido_test::WavBuilder b;
  b.fmt(22050, 8, 1).data(1000).smpl(1, 100, 599);  // the data is cut to 600 bytes
  folder.dir.write("data/sonidos/CUT.WAV", b.bytes);
  const int32_t id = gs.Play("CUT", 0, 1.0f, 0);
  ASSERT_NE(id, 0);
  auto buf = buffer_of(id);
  EXPECT_EQ(buf[599], ramp(599));
  for (uint32_t i = 600; i < kHalf8; ++i) ASSERT_EQ(buf[i], 0x80) << i;
  EXPECT_EQ(run_until_stop(id, 40000, 200), 600);
}

TEST_F(StreamTest, LoopsRepeatALoopShorterThanAHalf) {
  folder.wav("TINY.WAV", 100, 22050, 8, 1);
  const int32_t id = gs.Play("TINY", 1, 1.0f, 150);  // 1.5 x data size starts at 50
  ASSERT_NE(id, 0);
  auto buf = buffer_of(id);
  for (uint32_t i = 0; i < kHalf8; ++i) ASSERT_EQ(buf[i], ramp((50 + i) % 100)) << i;
  Advance(10);
  gs.Update();  // start notification: the second half follows on
  buf = buffer_of(id);
  for (uint32_t i = kHalf8; i < 2 * kHalf8; ++i) ASSERT_EQ(buf[i], ramp((50 + i) % 100)) << i;
  EXPECT_EQ(run_until_stop(id, 5 * kHalf8), -1);  // never stops by itself
}

TEST_F(StreamTest, RefusalsAndIds) {
  folder.wav("A.WAV", 1000, 22050, 8, 1);
  EXPECT_EQ(gs.Play("A", 0, 1.0f, 1000), 0);  // start at the data size: nothing plays
  EXPECT_EQ(gs.Play("MISSING", 0, 1.0f, 0), 0);
  EXPECT_EQ(gs.Play("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 0, 1.0f, 0), 0);  // 36 characters
  int32_t last = 0;
  for (int i = 0; i < 8; ++i) {
    const int32_t id = gs.Play("A", 1, 1.0f, 0);
    EXPECT_EQ(id, i + 1);
    last = id;
  }
  EXPECT_EQ(gs.Play("A", 1, 1.0f, 0), 0);  // ninth
  gs.StopNombre("a");                       // names compare exactly
  EXPECT_EQ(gs.BuscaNombre("A"), 0u);
  gs.StopNombre("A");
  EXPECT_FALSE(gs.EstaSonando(1));
  EXPECT_EQ(gs.GetPosicion(1), -1);
  EXPECT_GE(gs.GetPosicion(last), 0);

  SoundDevice silent;
  SEGestorStream other;
  ASSERT_EQ(other.Init(&silent, &datos, 8), 0);
  EXPECT_EQ(other.Play("A", 0, 1.0f, 0), 0);  // the device fails: logged, id used up
  EXPECT_FALSE(other.EnUso(0));
}

TEST_F(StreamTest, SnapshotsKeepTheirFilesWhileNewStreamsPlay) {
  folder.wav("MUSIC.WAV", 3 * kHalf8, 22050, 8, 1);
  folder.wav("VOICE.WAV", 500, 22050, 8, 1);
  const int32_t music = gs.Play("MUSIC", 1, 1.0f, 0);
  Advance(10);
  gs.Update();
  const int32_t read = gs.GetPosicion(music);
  gs.PausaTodo();
  const int32_t voice = gs.Play("VOICE", 0, 1.0f, 0);
  EXPECT_EQ(gs.BuscaId(voice), 0u);  // the channel the music held
  run_until_stop(voice, 10000, 250);
  gs.ReanudaTodo();
  ASSERT_TRUE(gs.EstaSonando(music));
  EXPECT_EQ(gs.GetPosicion(music), read);
  Advance(kHalf8);  // the middle: the first half is refilled from the music's own file
  gs.Update();
  auto buf = buffer_of(music);
  EXPECT_EQ(buf[0], ramp(2 * kHalf8));
  gs.PausaTodo();
  gs.PausaTodo();
  EXPECT_EQ(gs.CantInstantaneas(), 2u);
  gs.ParaTodoYPausados();
  EXPECT_EQ(gs.CantInstantaneas(), 0u);
  EXPECT_EQ(dev.CantidadStream(), 0u);
}

TEST_F(StreamTest, PauseResumeAndVolume) {
  folder.wav("A.WAV", 1000, 22050, 8, 1);
  const int32_t id = gs.Play("A", 1, 0.5f, 0);
  gs.PausaNombre("A");
  EXPECT_TRUE(gs.EstaPausado(id));
  EXPECT_FALSE(dev.IsPlaying(gs.Canal(0).m_pDSB));
  gs.Reanuda(id);
  EXPECT_FALSE(gs.EstaPausadoNombre("A"));
  EXPECT_TRUE(dev.IsPlaying(gs.Canal(0).m_pDSB));
  EXPECT_FLOAT_EQ(dev.GetVolume(gs.Canal(0).m_pDSB), 0.5f);
  gs.SetVolumenNombre("A", 0.25f);
  EXPECT_FLOAT_EQ(dev.GetVolume(gs.Canal(0).m_pDSB), 0.25f);
}

TEST_F(StreamTest, TheFacadeAsMenusAndGameUseIt) {
  folder.wav("MENU.WAV", 5000, 22050, 16, 2);
  SonidoStream facade(gs);
  EXPECT_EQ(facade.Init(), 0);
  facade.Stop(0);  // a refused Play's id: nothing happens
  const int32_t once = facade.Play("MENU", 1.0f, 0);
  const int32_t loop = facade.PlayLoop("menu.wav", 0.8f, 0);
  EXPECT_NE(once, 0);
  EXPECT_NE(loop, once);
  EXPECT_TRUE(facade.EstaSonando(once));
  EXPECT_TRUE(facade.EstaSonando(loop));
  facade.SetVolumen(loop, 0.5f);
  facade.Pausa(loop);
  facade.Reanuda(loop);
  Advance(100);
  facade.Update();
  EXPECT_GT(facade.GetPosicion(once), 0);
  EXPECT_EQ(facade.GetPosicion(12345), -1);
  gs.PausaTodo();
  EXPECT_EQ(facade.ParaTodo(), 0);
  EXPECT_FALSE(facade.EstaSonando(loop));
  EXPECT_EQ(dev.CantidadStream(), 0u);
}

TEST_F(StreamTest, MenuMusicStopsAndRestartsWhereItWasLeft) {
  folder.wav("MENU.WAV", 3 * kHalf8 + 500, 22050, 8, 1);
  SonidoStream facade(gs);
  facade.Init();
  const int32_t first = facade.PlayLoop("Menu", 0.6f, 0);
  ASSERT_NE(first, 0);
  for (int i = 0; i < 30; ++i) {
    Advance(1000);
    facade.Update();
  }
  const int32_t pos = facade.GetPosicion(first);
  EXPECT_GT(pos, 0);
  facade.Stop(first);
  EXPECT_FALSE(facade.EstaSonando(first));
  EXPECT_EQ(dev.CantidadStream(), 0u);
  // Started again from the position read: the buffer begins with the data at that position.
  const int32_t again = facade.PlayLoop("Menu", 0.6f, static_cast<uint32_t>(pos));
  ASSERT_EQ(again, first + 1);
  auto buf = buffer_of(again);
  EXPECT_EQ(buf[0], ramp(static_cast<uint32_t>(pos)));
  EXPECT_EQ(facade.GetPosicion(again), static_cast<int32_t>((pos + kHalf8) % (3 * kHalf8 + 500)));
}

}  // namespace VELTA_UNICO
