// The software mixer's cost per second of output (22050 stereo frames), for one and for 24
// voices, against the natural baseline: a memcpy of the same output.
// Goals: 24 voices within 24.5 times one voice; one voice within 5 times the memcpy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Platform/AudioMixer.h"

namespace {

constexpr uint32_t kRate = 22050;
constexpr uint32_t kChunk = 1024;  // frames per mixing call, as the audio thread asks

void Mixer(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  const bool resample = state.range(1) != 0;
  platform::AudioMixer mixer(kRate);
  std::vector<uint8_t> pcm(kRate * 4);
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<uint8_t>(i * 37);
  for (int v = 0; v < voices; ++v) {
    platform::AudioBuffer* b = mixer.create_buffer({kRate, 16, 2}, static_cast<uint32_t>(pcm.size()));
    b->write(0, pcm);
    b->set_attenuation(-300);
    b->set_pan(v % 2 ? 500 : -500);
    if (resample) b->set_frequency(kRate + 1000u * static_cast<uint32_t>(v + 1));
    b->play(true);
  }
  std::vector<int16_t> out(2 * kChunk);
  for (auto _ : state) {
    for (uint32_t done = 0; done < kRate; done += kChunk) mixer.mix(out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel("per second of output");
}
BENCHMARK(Mixer)->ArgsProduct({{1, 24}, {0, 1}})->ArgNames({"voices", "resample"});

// One second of output (88200 bytes) copied in one go.
void MemcpyBaseline(benchmark::State& state) {
  std::vector<int16_t> src(2 * kRate, 7), dst(2 * kRate);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size() * sizeof(int16_t));
    benchmark::ClobberMemory();
    benchmark::DoNotOptimize(dst.data());
  }
  state.SetLabel("memcpy of one second of output");
}
BENCHMARK(MemcpyBaseline);

}  // namespace
