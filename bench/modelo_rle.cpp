// The run-length conversion of a rendered 96 × 160 figure against copying its colour and depth
// bitmaps with memcpy (the conversion reads both once and writes fewer bytes).
#include <cstring>
#include <vector>

#include "Ratios.h"
#include "EngineGrafico/BufferModelo3D.h"
#include "EngineGrafico/GraficoCache.h"

namespace {

constexpr uint32_t kAncho = 96, kAlto = 160;

// An ellipse of drawn pixels filling most of the buffer, with a band of low tags (edges).
struct Figura {
  GEBufferModelo3D b;
  Figura() {
    b.Crea(kAncho, kAlto, true);
    for (uint32_t y = 0; y < kAlto; ++y)
      for (uint32_t x = 0; x < kAncho; ++x) {
        const double dx = (double(x) - kAncho / 2.0) / (kAncho / 2.2), dy = (double(y) - kAlto / 2.0) / (kAlto / 2.2);
        if (dx * dx + dy * dy > 1.0) continue;
        b.FilaZ(y)[x] = (uint32_t((x / 7) % 4 == 0 ? 1 : 20) << 23) | 500u;
        b.FilaColor(y)[x] = uint16_t(x * 300 + y);
      }
  }
};

Figura& LaFigura() {
  static Figura f;
  return f;
}

void BM_ConvierteRLE(benchmark::State& st) {
  Figura& f = LaFigura();
  GEGraficoCache g;
  for (auto _ : st) {
    f.b.ConvierteRLE(&g, 4);
    benchmark::DoNotOptimize(g.m_pPixeles);
  }
  st.SetBytesProcessed(int64_t(st.iterations()) * kAncho * kAlto * 6);
}

void BM_MemcpyColorYProfundidad(benchmark::State& st) {
  Figura& f = LaFigura();
  std::vector<uint16_t> color(size_t(kAncho) * kAlto);
  std::vector<uint32_t> z(size_t(kAncho) * kAlto);
  for (auto _ : st) {
    for (uint32_t y = 0; y < kAlto; ++y) {
      std::memcpy(&color[size_t(y) * kAncho], f.b.FilaColor(y), kAncho * 2);
      std::memcpy(&z[size_t(y) * kAncho], f.b.FilaZ(y), kAncho * 4);
    }
    benchmark::DoNotOptimize(color.data());
    benchmark::DoNotOptimize(z.data());
  }
  st.SetBytesProcessed(int64_t(st.iterations()) * kAncho * kAlto * 6);
}

}  // namespace

BENCHMARK(BM_ConvierteRLE);
BENCHMARK(BM_MemcpyColorYProfundidad);

VELTA_BENCHMARK_MAIN({"ConvierteRLE 96x160 / memcpy of colour and depth", "BM_ConvierteRLE",
                      "BM_MemcpyColorYProfundidad", velta_bench::Measure::Time, 8.0, false});
