// The presentation of a 640 × 480 frame: the RGB565 front buffer converted once into the 32-bit
// pixels the window shows (SDL's software renderer under the dummy video driver, as the headless
// program presents), and the conversion alone, against a memcpy of the 16-bit frame (and, for
// reference, of the 32-bit one). With SDL_VIDEODRIVER=x11 on a display (xvfb-run) the
// presentation goes through the window's renderer instead.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Platform/DisplayBackend.h"
#include "Platform/PixelConvert.h"
#include "Platform/Window.h"
#include "Ratios.h"

namespace {

constexpr uint32_t kAncho = 640, kAlto = 480;

// A frame of every colour in turn.
std::vector<uint16_t> Frame() {
  std::vector<uint16_t> f(size_t(kAncho) * kAlto);
  for (size_t i = 0; i < f.size(); ++i) f[i] = uint16_t(i * 40503u >> 3);
  return f;
}

void BM_Memcpy640x480(benchmark::State& st) {
  const std::vector<uint16_t> a = Frame();
  std::vector<uint16_t> b(a.size());
  for (auto _ : st) {
    std::memcpy(b.data(), a.data(), a.size() * 2);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Memcpy640x480);

// The converted frame's size: what the window receives.
void BM_Memcpy640x480x32(benchmark::State& st) {
  const std::vector<uint32_t> a(size_t(kAncho) * kAlto, 0xFF102030u);
  std::vector<uint32_t> b(a.size());
  for (auto _ : st) {
    std::memcpy(b.data(), a.data(), a.size() * 4);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Memcpy640x480x32);

void BM_Convierte640x480(benchmark::State& st) {
  const std::vector<uint16_t> a = Frame();
  std::vector<uint32_t> b(a.size());
  for (auto _ : st) {
    platform::convert_rgb565_to_32(reinterpret_cast<const uint8_t*>(a.data()), kAncho * 2,
                                   reinterpret_cast<uint8_t*>(b.data()), kAncho * 4, kAncho, kAlto,
                                   platform::Order32::kXrgb);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Convierte640x480);

void BM_Presenta640x480(benchmark::State& st) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);  // SDL_VIDEODRIVER=x11 under a display measures the window's
  auto window = platform::Window::create(platform::WindowDesc{"presentacion", int(kAncho), int(kAlto), false});
  auto dd = window ? platform::create_sdl_display_backend(*window) : nullptr;
  auto front = dd ? dd->create_primary() : nullptr;
  if (!front) {
    st.SkipWithError("no SDL display");
    return;
  }
  dd->place_window(0, 0, int32_t(kAncho), int32_t(kAlto), false);
  const std::vector<uint16_t> a = Frame();
  for (uint32_t y = 0; y < kAlto; ++y) std::memcpy(front->data() + y * front->pitch(), a.data() + y * kAncho, kAncho * 2);
  for (auto _ : st)
    if (!dd->present(*front, kAncho, kAlto)) st.SkipWithError("present failed");
}
BENCHMARK(BM_Presenta640x480);

}  // namespace

// A streaming pass: the conversion reads the frame once and writes it twice as wide (at most twice
// a memcpy of it); the presentation converts once, into what the window shows (at most 4 times).
VELTA_BENCHMARK_MAIN(velta_bench::Ratio{"conversion 640x480 / memcpy (time)", "BM_Convierte640x480", "BM_Memcpy640x480",
                                        velta_bench::Measure::Time, 2.0, false},
                     velta_bench::Ratio{"presentation 640x480 / memcpy (time)", "BM_Presenta640x480", "BM_Memcpy640x480",
                                        velta_bench::Measure::Time, 4.0, false})
