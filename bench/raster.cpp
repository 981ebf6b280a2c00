// The raster core against memset/memcpy of one 1024 × 768 RGB565 frame, in the same run:
// full-frame fill, flat spans in modes 3 and 5, full-frame bitmaps (8 and 16 bits) and presentation.
// Goals: the fill at most 1.5x memset's time; in mode 5 (saturating add) the flat span at most
// 1.2x memcpy's and the 16-bit bitmap, which reads a source row besides the frame's, 1.5x.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Display.h"
#include "EngineGrafico/EstadoSpan.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/Paleta.h"
#include "EngineGrafico/Superficie.h"
#include "Platform/DisplayBackend.h"
#include "Platform/Window.h"
#include "Ratios.h"

namespace {

constexpr uint32_t kAncho = 1024, kAlto = 768;
constexpr size_t kBytes = size_t(kAncho) * kAlto * 2;

struct Frame {
  std::unique_ptr<platform::DisplayBackend> dd = platform::create_headless_display_backend();
  GESuperficieDD s;
  Frame() { s.CreaOffscreen(dd.get(), kAncho, kAlto, true, 16, 0xF800, 0x07E0, 0x001F); }
  uint8_t* pixeles() { return s.GetSuperficieDD()->data(); }
};

void BM_Memset(benchmark::State& st) {
  std::vector<uint8_t> buf(kBytes);
  for (auto _ : st) {
    std::memset(buf.data(), 0x5A, kBytes);
    benchmark::DoNotOptimize(buf.data());
    benchmark::ClobberMemory();
  }
  st.SetBytesProcessed(int64_t(st.iterations()) * kBytes);
}
BENCHMARK(BM_Memset);

void BM_Memcpy(benchmark::State& st) {
  std::vector<uint8_t> a(kBytes, 1), b(kBytes);
  for (auto _ : st) {
    std::memcpy(b.data(), a.data(), kBytes);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  st.SetBytesProcessed(int64_t(st.iterations()) * kBytes);
}
BENCHMARK(BM_Memcpy);

void BM_RellenaRectCopia(benchmark::State& st) {
  Frame f;
  GEContextoGrafico ctx;
  ctx.Init(&f.s);
  for (auto _ : st) {
    ctx.RellenaRect(TRect{0, 0, int32_t(kAncho), int32_t(kAlto)}, 0x5A5A, 1);
    benchmark::ClobberMemory();
  }
  st.SetBytesProcessed(int64_t(st.iterations()) * kBytes);
}
BENCHMARK(BM_RellenaRectCopia);

void SpansPlanos(benchmark::State& st, uint32_t modo) {
  Frame f;
  const FuncSpan span = SpanPoligono(4, modo);
  g_EstadoSpan.m_uColor = 0x18E3u * 0x10001u;
  for (auto _ : st) {
    for (uint32_t y = 0; y < kAlto; ++y) {
      g_EstadoSpan.m_pDestino = reinterpret_cast<uint16_t*>(f.pixeles() + y * f.s.GetSuperficieDD()->pitch());
      g_EstadoSpan.m_nPixeles = int32_t(kAncho);
      span();
    }
    benchmark::ClobberMemory();
  }
  st.SetBytesProcessed(int64_t(st.iterations()) * kBytes);
}
void BM_SpanPlanoModo3(benchmark::State& st) { SpansPlanos(st, 3); }
void BM_SpanPlanoModo5(benchmark::State& st) { SpansPlanos(st, 5); }
BENCHMARK(BM_SpanPlanoModo3);
BENCHMARK(BM_SpanPlanoModo5);

// A full-frame bitmap drawn at (0, 0) in mode range(0); 16 or 8 bits per pixel.
template <uint32_t kBits>
void BM_Bitmap(benchmark::State& st) {
  Frame f;
  GEContextoGrafico ctx;
  ctx.Init(&f.s);
  GEBitmap b;
  GEPaleta pal;
  b.Crea(kAncho, kAlto, kBits);
  uint8_t* p = b.m_pPixeles;
  for (size_t i = 0; i < size_t(kAncho) * kAlto * kBits / 8; ++i) p[i] = uint8_t(i * 2654435761u >> 13);
  pal.Crea(256, 1);
  if (kBits == 8) b.m_pPaleta = &pal;
  const uint32_t modo = uint32_t(st.range(0));
  for (auto _ : st) {
    ctx.DibujaGrafico(0, 0, &b, 0, nullptr, modo, 16, nullptr, 0);
    benchmark::ClobberMemory();
  }
  st.SetBytesProcessed(int64_t(st.iterations()) * kBytes);
}
BENCHMARK(BM_Bitmap<16>)->Arg(1)->Arg(3)->Arg(5)->Arg(6);
BENCHMARK(BM_Bitmap<8>)->Arg(1)->Arg(5);

// Back buffer to the front-buffer copy (the headless device shows nothing).
void BM_PresentaHeadless(benchmark::State& st) {
  GEDisplay d;
  d.Init(static_cast<platform::Window*>(nullptr), TModoVideo{kAncho, kAlto, 16, 0});
  for (auto _ : st) benchmark::DoNotOptimize(d.Presenta());
  st.SetBytesProcessed(int64_t(st.iterations()) * kBytes);
}
BENCHMARK(BM_PresentaHeadless);

// Upload into the streaming texture alone, and upload plus drawing it (SDL under the dummy
// video driver, whose software renderer converts to the window's format).
void PresentaSdl(benchmark::State& st, bool subir) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  auto window = platform::Window::create(platform::WindowDesc{"bench", int(kAncho), int(kAlto), false});
  if (!window) {
    st.SkipWithError("no SDL window");
    return;
  }
  auto dd = platform::create_sdl_display_backend(*window);
  auto front = dd ? dd->create_surface(kAncho, kAlto, platform::kFormatRgb565) : nullptr;
  if (!front) {
    st.SkipWithError("no SDL renderer");
    return;
  }
  for (auto _ : st) benchmark::DoNotOptimize(subir ? dd->upload(*front, kAncho, kAlto) : dd->present(*front, kAncho, kAlto));
  st.SetBytesProcessed(int64_t(st.iterations()) * kBytes);
}
void BM_SubidaSdl(benchmark::State& st) { PresentaSdl(st, true); }
void BM_PresentaSdl(benchmark::State& st) { PresentaSdl(st, false); }
BENCHMARK(BM_SubidaSdl);
BENCHMARK(BM_PresentaSdl);

}  // namespace

VELTA_BENCHMARK_MAIN({"full-frame fill / memset (time)", "BM_RellenaRectCopia", "BM_Memset",
                      velta_bench::Measure::Time, 1.5, false},
                     {"flat span mode 5 / memcpy (time)", "BM_SpanPlanoModo5", "BM_Memcpy",
                      velta_bench::Measure::Time, 1.2, false},
                     {"16-bit bitmap mode 5 / memcpy (time)", "BM_Bitmap<16>/5", "BM_Memcpy",
                      velta_bench::Measure::Time, 1.5, false})
