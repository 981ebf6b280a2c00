/*
 * Checks the device layer that turns waves into static and stream buffers and tells by polling
 * what became of them. A typical test creates a buffer under an id, advances the manual output by
 * a known number of frames, polls, and compares the reported ids and the cursor position. The
 * cursors move only through Advance, so positions can be checked to the byte. Other tests cover
 * volume units, a device that never started and the text of error lines.
 */
#include "EngineSonido/SoundDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "EngineSonido/SEDatosWave.h"
#include "Platform/AudioDevice.h"
#include "SonidoTestUtil.h"

namespace VELTA_UNICO {

using sonido_test::DeviceFixture;
using sonido_test::MakeWave;

// Halving the volume costs 1000 units, so 0.25 gives -2000. Volumes above 1 are clamped to 0;
// 0.009, negative values and NaN go straight to -10000. The way back is clamped too: -20000 is
// read as -10000, which is 2^-10 or about 0.000976.
TEST(SoundDeviceConversions, VolumePanAndBack) {
  const struct {
    float volume;
    int32_t att;
  } vols[] = {{0.009f, -10000}, {0.5f, -1000}, {0.25f, -2000}, {1.0f, 0}, {1.7f, 0}, {-3.f, -10000}, {NAN, -10000}};
  for (auto v : vols) EXPECT_EQ(VolumeToAttenuation(v.volume), v.att) << v.volume;
  EXPECT_FLOAT_EQ(AttenuationToVolume(-1000), 0.5f);
  EXPECT_FLOAT_EQ(AttenuationToVolume(500), 1.0f);
  EXPECT_NEAR(AttenuationToVolume(-20000), 0.000976f, 1e-5);
}

TEST_F(DeviceFixture, PanAndFrequencyReachTheBuffer) {
  SEDatosWave w = MakeWave(22050, 16, 2, 4000);
  DSBRecord* r = dev.CreateStaticBuffer(0, &w, 7, 1.0f, 1.0f, 1.0f, false, 0, nullptr);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->m_pBuffer->pan(), 10000);
  dev.SetPan(r, -1.0f);
  EXPECT_EQ(r->m_pBuffer->pan(), -10000);
  // Pan is not linear: 0.5 gives 1000, the same step as halving a volume, while a full pan gives
  // 10000. The sign picks the side.
  dev.SetPan(r, 0.5f);
  EXPECT_EQ(r->m_pBuffer->pan(), 1000);
  dev.SetPan(r, 0.0f);
  EXPECT_EQ(r->m_pBuffer->pan(), 0);

  dev.SetFrequency(r, 2.0f);
  EXPECT_EQ(dev.GetFrequency(r), 44100u);
  // The factor multiplies the wave's own rate, and both limits are excluded: a product of exactly
  // 100 or 100000 Hz is not applied and the buffer goes on at the rate it had.
  dev.SetFrequency(r, 100.0f / 22050.0f);  // exactly 100 Hz: kept
  EXPECT_EQ(dev.GetFrequency(r), 44100u);
  SEDatosWave w2 = MakeWave(50000, 16, 2, 4000);
  DSBRecord* r2 = dev.CreateStaticBuffer(0, &w2, 8, 0.5f, 0.0f, 2.0f, false, 0, nullptr);
  EXPECT_EQ(dev.GetFrequency(r2), 50000u);  // 100000 Hz: kept
  EXPECT_FLOAT_EQ(dev.GetVolume(r2), 0.5f);
  EXPECT_EQ(dev.CantidadStatic(), 2u);
  dev.ReleaseStaticBuffer(r);
  dev.ReleaseStaticBuffer(r2);
  EXPECT_EQ(dev.CantidadStatic(), 0u);
}

TEST_F(DeviceFixture, OneShotBufferIsPaddedWithSilenceAndReportsItsEndOnce) {
  SEDatosWave w = MakeWave(22050, 8, 1, 1001);
  DSBRecord* r = dev.CreateStaticBuffer(0, &w, 3, 1.0f, 0.0f, 1.0f, false, 0, nullptr);
  ASSERT_NE(r, nullptr);
  // The 1001 data bytes are rounded up to 1008. The seven added bytes must be 0x80, the midpoint
  // of unsigned 8-bit samples; zeros would be heard as a click.
  ASSERT_EQ(r->m_pBuffer->size(), 1008u);
  auto bytes = r->m_pBuffer->lock();
  for (int i = 1001; i < 1008; ++i) EXPECT_EQ(bytes[i], 0x80);
  EXPECT_EQ(bytes[1000], w.m_Datos[1000]);
  r->m_pBuffer->unlock();

  const int32_t* ids;
  uint32_t n;
  // One byte per frame here, so this stops at byte 1006, one short of the last frame at 1007.
  Advance(1006);
  dev.PollStatic(&ids, &n);
  EXPECT_EQ(n, 0u);
  Advance(1);  // the cursor reaches the last frame, one block before the end
  dev.PollStatic(&ids, &n);
  ASSERT_EQ(n, 1u);
  EXPECT_EQ(ids[0], 3);
  Advance(100);
  dev.PollStatic(&ids, &n);
  EXPECT_EQ(n, 0u);
  EXPECT_FALSE(dev.IsPlaying(r));
}

TEST_F(DeviceFixture, SubLoopJumpsBackAtTheSamePhase) {
  SEDatosWave w = MakeWave(22050, 16, 2, 10000);
  w.m_uInicioLoop = 4000;
  DSBRecord* r = dev.CreateStaticBuffer(0, &w, 9, 1.0f, 0.0f, 1.0f, true, 9000, nullptr);
  ASSERT_NE(r, nullptr);
  // Behind the 10000 data bytes lies a second copy of the loop, bytes 4000 to 9999, hence 16000.
  // It gives the cursor 6000 bytes of correct sound to run through until a poll moves it back.
  EXPECT_EQ(r->m_pBuffer->size(), 16000u);
  auto bytes = r->m_pBuffer->lock();
  EXPECT_EQ(0, std::memcmp(bytes.data() + 10000, w.m_Datos.data() + 4000, 6000));
  r->m_pBuffer->unlock();
  Advance((10300 - 9000) / 4);
  EXPECT_EQ(dev.GetPosition(r), 10300u);
  const int32_t* ids;
  uint32_t n;
  // Byte 10300 is past the data end, so the poll takes off the loop length: 10300 - 6000 = 4300.
  // The jump is reported through the id list, just as the end of a one-shot sound is.
  dev.PollStatic(&ids, &n);
  ASSERT_EQ(n, 1u);
  EXPECT_EQ(dev.GetPosition(r), 4300u);

  // A late poll after the cursor ran past the buffer end: the mixer stays in the loop copy and
  // the jump lands at the same phase, never before the loop start.
  Advance((16000 - 4300) / 4 + 100);
  dev.PollStatic(&ids, &n);
  ASSERT_EQ(n, 1u);
  const uint32_t p = dev.GetPosition(r);
  // A plain wrap at 16000 would have put the cursor at 400, in the part ahead of the loop.
  EXPECT_GE(p, 4000u);
  EXPECT_LT(p, 10000u);
  EXPECT_EQ(p, 4400u);  // 4300 + 12100 = 16400 -> 10400 in the loop copy -> 4400
}

TEST_F(DeviceFixture, StreamBufferReportsStartMiddleAndDataEnd) {
  SEDatosWave fmt = MakeWave(22050, 16, 1, 0);
  fmt.m_uTamDatos = 1000 + 4096;  // ends 1000 bytes into the second lap
  std::vector<uint8_t> half(2048, 1);
  // The size given is that of the whole buffer, but the pointer covers only its first half, 2048
  // bytes.
  DSBRecord* r = dev.CreateStreamBuffer(8, &fmt, half.data(), 4096, 5, 1.0f);
  ASSERT_NE(r, nullptr);
  const int32_t *a, *b, *c;
  uint32_t na, nb, nc;
  Advance(1);
  dev.PollStream(&a, &b, &c, &na, &nb, &nc);
  EXPECT_EQ(na, 1u);
  EXPECT_EQ(a[0], 5);
  EXPECT_EQ(nb + nc, 0u);
  Advance(499);  // byte 1000
  dev.PollStream(&a, &b, &c, &na, &nb, &nc);
  // The data end is reported by its offset in the buffer, 5096 - 4096 = 1000, and so already on
  // the first lap, when the data has not ended. The caller has to know which lap it is on.
  EXPECT_EQ(nc, 1u);
  Advance(524);  // byte 2048
  dev.PollStream(&a, &b, &c, &na, &nb, &nc);
  EXPECT_EQ(nb, 1u);
  EXPECT_EQ(na + nc, 0u);
  uint8_t* p = dev.LockStream(r);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(r->m_uLockLen, 4096u);
  EXPECT_EQ(p[0], 1);
  dev.UnlockStream(r);
  dev.ReleaseStreamBuffer(r);
  EXPECT_EQ(dev.CantidadStream(), 0u);
}

TEST_F(DeviceFixture, ManyBuffersAreAllReported) {
  std::vector<SEDatosWave> waves;
  // The vector is complete before any address is taken; growing it in the second loop would move
  // waves whose pointers were already handed out.
  for (int i = 0; i < 70; ++i) waves.push_back(MakeWave(22050, 16, 1, 64));
  for (int i = 0; i < 70; ++i)
    ASSERT_NE(dev.CreateStaticBuffer(0, &waves[i], i + 1, 1, 0, 1, false, 0, nullptr), nullptr);
  // Each wave is 32 frames long, so all 70 have ended by now and one poll has to return every id.
  Advance(40);
  const int32_t* ids;
  uint32_t n;
  dev.PollStatic(&ids, &n);
  ASSERT_EQ(n, 70u);
  EXPECT_EQ(ids[69], 70);
  EXPECT_GE(dev.Hardware().Capacidad(), 70u);
}

TEST(SoundDeviceUninitialised, IgnoresEveryCall) {
  SoundDevice dev;
  SEDatosWave w = MakeWave(22050, 16, 1, 64);
  EXPECT_EQ(dev.CreateStaticBuffer(0, &w, 1, 1, 0, 1, false, 0, nullptr), nullptr);
  EXPECT_EQ(dev.GetPosition(nullptr), 0u);
  EXPECT_EQ(dev.GetMasterVolume(), 0.0f);
  const int32_t* ids;
  // Starts at 9 so that the 0 below proves the poll writes the count even without a device.
  uint32_t n = 9;
  dev.PollStatic(&ids, &n);
  EXPECT_EQ(n, 0u);
}

TEST_F(DeviceFixture, MasterVolumeRoundTripsAndScalesWhatIsHeard) {
  // The start-up's general volume: 0.5 is -1000, that is 10 dB down (a gain of 10^-0.5).
  SEDatosWave w = MakeWave(22050, 16, 2, 4000);
  // Low byte first: 0x10, 0x27 is the sample 0x2710.
  for (uint32_t i = 0; i < 4000; i += 2) w.m_Datos[i] = 0x10, w.m_Datos[i + 1] = 0x27;  // 10000
  ASSERT_NE(dev.CreateStaticBuffer(0, &w, 1, 1.0f, 0.0f, 1.0f, true, 0, nullptr), nullptr);
  const struct {
    float volume, read_back;
    int32_t sample;
  } cases[] = {{1.0f, 1.0f, 10000}, {0.5f, 0.5f, 3162}, {2.0f, 1.0f, 10000}, {0.0f, AttenuationToVolume(-10000), 0}};
  // Reading back goes through the attenuation, so 2.0 returns as 1.0 and 0.0 as 2^-10 instead of
  // zero, though at 100 dB down the samples heard are 0.
  for (const auto& c : cases) {
    dev.SetMasterVolume(c.volume);
    EXPECT_FLOAT_EQ(dev.GetMasterVolume(), c.read_back);
    const auto out = dev.Hardware().Salida()->advance(8);
    for (int16_t s : out) EXPECT_NEAR(s, c.sample, 2) << c.volume;
  }
}

TEST(SoundDeviceFailure, AFailedStartLeavesTheGameSilent) {
  test_support::LogCapture log;
  SoundDevice dev;
  EXPECT_EQ(dev.Init(nullptr, 22050, 8, 2), 1);  // the output is 16-bit stereo only
  EXPECT_FALSE(dev.EstaInicializado());
  EXPECT_NE(log.text.find("ERR: Error en la inicializacion de DirectSound. Probablemente haya otro programa usando el sonido\n"),
            std::string::npos);
  EXPECT_NE(log.text.find("ERR: SoundDevice no se ha podido inicializar por un error de tipo 'DSERR_NODRIVER' en la "
                          "llamada a 'DIRECTSOUNDCREATE'\n"),
            std::string::npos);
  SEDatosWave w = MakeWave(22050, 16, 1, 64);
  // After the failed start the device behaves like one never initialised: no buffers, and a master
  // volume that stays at 0.
  EXPECT_EQ(dev.CreateStreamBuffer(8, &w, w.m_Datos.data(), 64, 1, 1.0f), nullptr);
  dev.SetMasterVolume(0.5f);
  EXPECT_EQ(dev.GetMasterVolume(), 0.0f);
}

// Two conventions share one check. Normally 0 means success and error codes are looked up by name;
// with nonzero set, 0 is the failure and has no name to look up. The init flag selects the
// start-up wording, and a function number outside the table, such as 99, still yields a line.
TEST(HardwareSoundCheckResult, NamesTheErrorAndTheFunction) {
  const struct {
    int32_t result;
    int function;
    bool init, nonzero;
    int expected;
    const char* line;
  } cases[] = {
      {0, FS_PLAY, false, false, 0, nullptr},
      {static_cast<int32_t>(0x88780096), FS_LOCK, false, false, 1,
       "ERR: SoundDevice ERROR de tipo 'DSERR_BUFFERLOST' en la llamada a 'LOCK'\n"},
      {0, FS_CLOSEHANDLE, false, true, 1,
       "ERR: SoundDevice ERROR de tipo 'ERROR DESCONOCIDO' en la llamada a 'CLOSEHANDLE'\n"},
      {1, FS_CLOSEHANDLE, false, true, 0, nullptr},
      {static_cast<int32_t>(0x80004002), 99, true, false, 1,
       "ERR: SoundDevice no se ha podido inicializar por un error de tipo 'E_NOINTERFACE' en la llamada a "
       "'FUNCION DESCONOCIDA'\n"},
  };
  for (const auto& c : cases) {
    test_support::LogCapture log;
    EXPECT_EQ(HardwareSound::CheckResult(c.result, c.function, c.init, c.nonzero), c.expected);
    EXPECT_EQ(log.text, c.line ? c.line : "");
  }
}

}  // namespace VELTA_UNICO
