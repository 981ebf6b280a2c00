// Run-length sprite drawing (8-bit and RGB565 runs) unscaled, scaled and masked, in pixels per
// second, beside memcpy of the same number of destination bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "EngineGrafico/BitmapRLE16.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/FuenteMascara.h"
#include "EngineGrafico/Visual.h"
#include "EngineGrafico/Paleta.h"
#include "EngineGrafico/Superficie.h"
#include "Platform/DisplayBackend.h"

namespace {

constexpr uint32_t kLado = 256;

// Rows of runs typical of sprites: a transparent margin, a soft edge, an opaque body.
template <class Grafico>
void Rellena(Grafico& g, uint32_t bytesPixel) {
  std::mt19937 rng(1);
  std::vector<uint8_t> runs;
  std::vector<uint32_t> filas;
  for (uint32_t y = 0; y < kLado; ++y) {
    // A row's entry is the byte offset of its first run, so it must be noted before the row's runs
    // are appended.
    filas.push_back(uint32_t(runs.size()));
    // The margin is 16 to 47 pixels, and only the 8-bit sprite has the two-pixel edges.
    const uint32_t margen = 16 + rng() % 32, borde = bytesPixel == 1 ? 2 : 0;
    // The body takes what is left of the 256 pixels: 158 to 220 with edges, 162 to 224 without. It
    // therefore fits the single count byte of a run.
    const uint32_t cuerpo = kLado - 2 * margen - 2 * borde;
    // A run is a count byte, followed by its pixels only when it is opaque. A 16-bit run of 224
    // takes 1 + 448 bytes, a transparent one of 16 just 1.
    auto corre = [&](uint32_t n, bool datos) {
      runs.push_back(uint8_t(n));
      if (datos)
        for (uint32_t k = 0; k < n * bytesPixel; ++k) runs.push_back(uint8_t(rng()));
    };
    if (bytesPixel == 1) {
      corre(margen, false), corre(borde, true), corre(cuerpo, true), corre(borde, true), corre(margen, false);
    } else {
      corre(margen, false), corre(cuerpo, true), corre(margen, false);
    }
  }
  // Crea comes before the copies because it is given the size of the run data that m_pPixeles then
  // receives.
  g.Crea(kLado, kLado, uint32_t(runs.size()));
  std::memcpy(g.m_pFilas, filas.data(), filas.size() * 4);
  std::memcpy(g.m_pPixeles, runs.data(), runs.size());
}

struct Escena {
  std::unique_ptr<platform::DisplayBackend> dd = platform::create_headless_display_backend();
  GESuperficieDD sup;
  GEContextoGrafico ctx;
  GEBitmapRLE rle;
  GEBitmapRLE16 rle16;
  GEPaleta pal;
  Escena() {
    // Large enough for the tests to draw without clipping: a sprite at (10, 10) ends at 266
    // unscaled and at 394 when scaled to 384, within the 480 rows.
    sup.CreaOffscreen(dd.get(), 640, 480, true, 16, 0xF800, 0x07E0, 0x001F);
    ctx.Init(&sup);
    Rellena(rle, 1);
    Rellena(rle16, 2);
    pal.Crea(256, 1);
    // Only the 8-bit sprite takes a palette; the 16-bit runs carry their colours themselves.
    rle.m_pPaleta = &pal;
  }
};

struct MascaraMitad : GEFuenteMascara {
  int32_t Prepara(const TRectVista&) override { return 0; }
  int32_t DibujaFila(int32_t, int32_t, int32_t n, uint8_t* b, int32_t) override {
    // Bands of 16 pixels cycle through 0, 1 and 2: pixels 0 to 15 get 0, 16 to 31 get 1, 32 to 47
    // get 2, and 48 starts again at 0. Bands count from the start of each requested piece,
    // whatever its position.
    for (int32_t i = 0; i < n; ++i) b[i] = uint8_t((i >> 4) % 3);
    return 0;
  }
  // Not reached from this benchmark, since the scaled test passes no mask.
  int32_t DibujaFilaEscalada(int32_t, int32_t, int32_t, uint8_t*, float) override { return 1; }
  GEFuenteMascara* Recorta(const TRectVista&, int32_t) override { return nullptr; }
  void Destruye(GEFuenteMascara*) override {}
};

Escena& LaEscena() {
  static Escena e;
  return e;
}

// porVuelta is the sprite's whole rectangle, transparent margins included, so the rate is higher
// than that of pixels really written.
void Pixeles(benchmark::State& st, double porVuelta) {
  st.counters["pixels/s"] = benchmark::Counter(porVuelta * double(st.iterations()), benchmark::Counter::kIsRate);
}

void BM_Memcpy(benchmark::State& st) {
  std::vector<uint16_t> a(kLado * kLado), b(kLado * kLado);
  for (auto _ : st) {
    // 65,536 pixels of two bytes, 131,072 bytes in all: what the unscaled sprite's rectangle
    // covers on the 16-bit surface.
    std::memcpy(b.data(), a.data(), a.size() * 2);
    benchmark::DoNotOptimize(b.data());
  }
  Pixeles(st, kLado * kLado);
}

template <bool k16>
void BM_Sin(benchmark::State& st) {
  Escena& e = LaEscena();
  // The cast gives both arms of the conditional a common type; the two bitmap pointers would not
  // convert to each other.
  const GEGrafico* g = k16 ? static_cast<const GEGrafico*>(&e.rle16) : &e.rle;
  const uint32_t modo = uint32_t(st.range(0));
  for (auto _ : st) e.ctx.DibujaGrafico(10, 10, g, 0, nullptr, modo, 32, nullptr, 0);
  Pixeles(st, kLado * kLado);
}

template <bool k16>
void BM_Escalado(benchmark::State& st) {
  Escena& e = LaEscena();
  const GEGrafico* g = k16 ? static_cast<const GEGrafico*>(&e.rle16) : &e.rle;
  for (auto _ : st) e.ctx.DibujaGraficoEscalado(10, 10, 1.5f, g, 0, nullptr, 1, 32, nullptr, 0);
  // Destination pixels: 256 × 1.5 = 384 on each side.
  Pixeles(st, 384.0 * 384.0);
}

template <bool k16>
void BM_Mascara(benchmark::State& st) {
  Escena& e = LaEscena();
  MascaraMitad m;
  const GEGrafico* g = k16 ? static_cast<const GEGrafico*>(&e.rle16) : &e.rle;
  // The same call as the unscaled test with mode 1 but for the mask, so the gap between the two
  // rates is the mask's cost.
  for (auto _ : st) e.ctx.DibujaGrafico(10, 10, g, 0, nullptr, 1, 32, &m, 0);
  Pixeles(st, kLado * kLado);
}

}  // namespace

BENCHMARK(BM_Memcpy);
// Mode 1 is also what the scaled and masked tests use, so its figure is the one to compare them
// with.
BENCHMARK(BM_Sin<false>)->Arg(1)->Arg(5);
BENCHMARK(BM_Sin<true>)->Arg(1)->Arg(5);
BENCHMARK(BM_Escalado<false>);
BENCHMARK(BM_Escalado<true>);
BENCHMARK(BM_Mascara<false>);
BENCHMARK(BM_Mascara<true>);
