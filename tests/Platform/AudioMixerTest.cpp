#include "Platform/AudioMixer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "Platform/AudioDevice.h"
#include "WaitUntil.h"

namespace VELTA_UNICO {

using platform::AudioBuffer;
using platform::AudioFormat;
using platform::AudioMixer;

namespace {

// Reference model: nearest earlier source frame, Q15 gains, per-voice shift, then master and clamp.
struct Reference {
  std::int32_t gain(std::int32_t att) {
    if (att <= -10000) return 0;
    return static_cast<std::int32_t>(std::lround(std::pow(10.0, att / 2000.0) * 32768.0));
  }
  std::vector<std::int16_t> mix(const std::vector<std::int16_t>& mono, std::uint32_t freq,
                                std::int32_t att, std::int32_t pan, std::uint32_t frames) {
    std::int32_t g = gain(att);
    std::int32_t gl = (g * (pan > 0 ? gain(-pan) : 32768)) >> 15;
    std::int32_t gr = (g * (pan < 0 ? gain(pan) : 32768)) >> 15;
    std::vector<std::int16_t> out;
    for (std::uint32_t i = 0; i < frames; ++i) {
      std::uint64_t src = static_cast<std::uint64_t>(i) * freq / 22050;
      std::int32_t s = src < mono.size() ? mono[src] : 0;
      out.push_back(static_cast<std::int16_t>((s * gl) >> 15));
      out.push_back(static_cast<std::int16_t>((s * gr) >> 15));
    }
    return out;
  }
};

std::vector<std::int16_t> ramp(std::size_t n) {
  std::vector<std::int16_t> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::int16_t>(i * 1000 - 20000);
  return v;
}

AudioBuffer* mono16(AudioMixer& m, const std::vector<std::int16_t>& s, std::uint32_t rate = 22050) {
  AudioBuffer* b = m.create_buffer({rate, 16, 1}, static_cast<std::uint32_t>(s.size() * 2));
  auto bytes = b->lock();
  std::memcpy(bytes.data(), s.data(), bytes.size());
  b->unlock();
  return b;
}

std::vector<std::int16_t> run(AudioMixer& m, std::uint32_t frames) {
  std::vector<std::int16_t> out(2 * frames);
  m.mix(out);
  return out;
}

}  // namespace

TEST(AudioMixer, MatchesTheReferenceForFrequencyVolumeAndPan) {
  struct Case {
    std::uint32_t freq;
    std::int32_t att, pan;
  } cases[] = {{22050, 0, 0},     {11025, -1000, 0},   {44100, 0, 1000},
               {16000, -600, -2500}, {30000, -2000, 10000}, {22050, -10000, 0}};
  for (const Case& c : cases) {
    AudioMixer m;
    auto src = ramp(40);
    AudioBuffer* b = mono16(m, src);
    ASSERT_TRUE(b->set_frequency(c.freq));
    b->set_attenuation(c.att);
    b->set_pan(c.pan);
    b->play(false);
    const std::uint32_t frames = 40u * 22050 / c.freq - 1;
    EXPECT_EQ(run(m, frames), Reference().mix(src, c.freq, c.att, c.pan, frames))
        << c.freq << " " << c.att << " " << c.pan;
  }
}

TEST(AudioMixer, ReadsEveryPcmLayoutAndClampsTheSum) {
  AudioMixer m;
  AudioBuffer* a = m.create_buffer({22050, 8, 2}, 4);
  const std::uint8_t eight[4] = {0x80 + 10, 0x80 - 10, 0xFF, 0x00};
  ASSERT_TRUE(a->write(0, eight));
  AudioBuffer* b = m.create_buffer({22050, 16, 2}, 8);
  const std::int16_t sixteen[4] = {100, -100, 32767, -32768};
  ASSERT_TRUE(b->write(0, {reinterpret_cast<const std::uint8_t*>(sixteen), 8}));
  a->play(false);
  b->play(false);
  auto out = run(m, 3);
  std::vector<std::int16_t> expected = {2560 + 100, -2560 - 100, 32767, -32768, 0, 0};
  EXPECT_EQ(out, expected);
  EXPECT_FALSE(a->playing());
}

TEST(AudioMixer, NewBuffersHoldSilenceAndRefuseBadFormats) {
  AudioMixer m;
  AudioBuffer* b = m.create_buffer({22050, 8, 1}, 16);
  ASSERT_NE(b, nullptr);
  b->play(true);
  for (std::int16_t s : run(m, 40)) EXPECT_EQ(s, 0);
  EXPECT_EQ(m.create_buffer({22050, 12, 1}, 16), nullptr);
  EXPECT_EQ(m.create_buffer({22050, 16, 3}, 16), nullptr);
  EXPECT_EQ(m.create_buffer({99, 16, 1}, 16), nullptr);
  EXPECT_EQ(m.create_buffer({22050, 16, 2}, 3), nullptr);
  EXPECT_FALSE(b->set_frequency(99));
  EXPECT_FALSE(b->set_frequency(100001));
  EXPECT_FALSE(b->write(10, std::vector<std::uint8_t>(7)));
}

TEST(AudioMixer, LoopsFromItsLoopStartAndStopsAtTheEndOtherwise) {
  AudioMixer m;
  auto src = ramp(10);
  AudioBuffer* b = mono16(m, src);
  b->set_loop_start(4 * 2);
  b->play(true);
  auto out = run(m, 22);
  const int order[22] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 4, 5, 6, 7, 8, 9, 4, 5, 6, 7, 8, 9};
  for (int i = 0; i < 22; ++i) EXPECT_EQ(out[2 * i], src[order[i]]) << i;
  EXPECT_EQ(b->position(), 4u * 2);

  // At four times the rate a step jumps over several frames and still wraps into the loop.
  ASSERT_TRUE(b->set_frequency(88200));
  b->set_position(8 * 2);
  out = run(m, 3);
  EXPECT_EQ(out[0], src[8]);
  EXPECT_EQ(out[2], src[6]);  // 8 + 4 = 12 -> 4 + (12 - 10) = 6
  EXPECT_EQ(out[4], src[4]);  // 6 + 4 = 10 -> 4

  AudioBuffer* once = mono16(m, src);
  once->play(false);
  run(m, 9);
  EXPECT_TRUE(once->playing());
  run(m, 1);
  EXPECT_FALSE(once->playing());
  EXPECT_EQ(once->position(), 0u);
}

TEST(AudioMixer, NotificationsFireInTheFrameTheCursorReachesThem) {
  AudioMixer m;
  AudioBuffer* b = mono16(m, ramp(20));
  const std::uint32_t offsets[] = {0, 10 * 2, 19 * 2};
  ASSERT_TRUE(b->set_notifications(offsets));
  EXPECT_FALSE(b->set_notifications(std::vector<std::uint32_t>{40}));
  b->play(true);
  run(m, 1);
  EXPECT_EQ(b->take_notifications(), 1u);  // starting at 0 reaches offset 0
  run(m, 8);                               // the cursor moves on to frame 9
  EXPECT_EQ(b->take_notifications(), 0u);
  run(m, 1);  // the cursor reaches frame 10
  EXPECT_EQ(b->take_notifications(), 2u);
  run(m, 8);
  EXPECT_EQ(b->take_notifications(), 0u);
  run(m, 1);  // frame 19, the last one
  EXPECT_EQ(b->take_notifications(), 4u);
  run(m, 1);  // wraps to frame 0
  EXPECT_EQ(b->take_notifications(), 1u);
  run(m, 40);  // two laps: the bits gather until they are taken
  EXPECT_EQ(b->take_notifications(), 7u);
  EXPECT_EQ(b->take_notifications(), 0u);

  // A fast step that jumps over a notified frame still reports it.
  ASSERT_TRUE(b->set_frequency(66150));  // three frames per output frame
  b->set_position(8 * 2);
  run(m, 1);  // plays 8, lands on 11
  EXPECT_EQ(b->take_notifications(), 2u);
}

TEST(AudioMixer, MasterAttenuationScalesTheOutput) {
  AudioMixer m;
  AudioBuffer* b = mono16(m, std::vector<std::int16_t>(4, 20000));
  m.set_master_attenuation(-602);  // about one half
  b->play(false);
  auto out = run(m, 1);
  EXPECT_NEAR(out[0], 10000, 20);
  m.set_master_attenuation(-20000);
  EXPECT_EQ(m.master_attenuation(), -10000);
  EXPECT_EQ(run(m, 1)[0], 0);
  m.release_buffer(b);
  EXPECT_EQ(m.buffer_count(), 0u);
}

TEST(AudioDevice, ManualClockAndSdlBackends) {
  auto manual = platform::AudioDevice::open(platform::AudioBackend::manual, 22050, 16, 2);
  ASSERT_NE(manual, nullptr);
  AudioBuffer* b = mono16(manual->mixer(), ramp(30));
  b->play(false);
  EXPECT_EQ(manual->advance(5).size(), 10u);
  EXPECT_EQ(b->position(), 10u);

  auto clock = platform::AudioDevice::open(platform::AudioBackend::clock, 22050, 16, 2);
  ASSERT_NE(clock, nullptr);
  AudioBuffer* c = clock->mixer().create_buffer({22050, 16, 2}, 22050 * 4);
  c->play(true);
  // The clock backend mixes what the wall clock says has been played since the last pump.
  EXPECT_TRUE(test_wait::until([&] {
    clock->pump();
    return c->position() > 0u;
  }));

  EXPECT_EQ(platform::AudioDevice::open(platform::AudioBackend::manual, 22050, 8, 2), nullptr);
  // Tests run under SDL's dummy audio driver, which opens without a card.
  auto sdl = platform::AudioDevice::open(platform::AudioBackend::sdl, 22050, 16, 2);
  ASSERT_NE(sdl, nullptr) << platform::AudioDevice::last_error();
  AudioBuffer* s = sdl->mixer().create_buffer({22050, 16, 1}, 64);
  const std::uint32_t at[] = {32};
  ASSERT_TRUE(s->set_notifications(at));
  s->play(true);
  std::uint32_t bits = 0;
  EXPECT_TRUE(test_wait::until([&] { return (bits = s->take_notifications()) != 0; }));
  EXPECT_EQ(bits, 1u);  // SDL's thread mixes and the flag is raised
}

// Under SDL's dummy driver the mixing thread waits a whole buffer between two mixes (at 1000 Hz,
// 1024 frames: about a second); closing the device wakes it at once instead of waiting that out.
TEST(AudioDevice, SinTarjetaElCierreNoEsperaAlBuffer) {
  auto sdl = platform::AudioDevice::open(platform::AudioBackend::sdl, 1000, 16, 2);
  ASSERT_NE(sdl, nullptr) << platform::AudioDevice::last_error();
  AudioBuffer* s = sdl->mixer().create_buffer({1000, 16, 1}, 4000);
  s->play(true);
  ASSERT_TRUE(test_wait::until([&] { return s->position() > 0u; }));  // the first buffer is mixed
  const auto antes = std::chrono::steady_clock::now();
  sdl.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - antes, std::chrono::milliseconds(500));
}

}  // namespace VELTA_UNICO
