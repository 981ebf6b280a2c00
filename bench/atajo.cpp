// The scenario shortcut window's thumbnails: 24 records of a .ATE file read and turned into
// RGB565 icons at zoom-out 1 and 2, against reading the same bytes and copying the finished
// pixels (the least any cache of the icons must do).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "Juego/AtajoEscenarios/FicheroAtajo.h"
#include "Ratios.h"

namespace {

constexpr int kIconos = 24;

const std::vector<uint8_t>& Fichero() {
  static const std::vector<uint8_t> bytes = [] {
    std::vector<TRegistroAtajo> regs(kIconos);
    for (int i = 0; i < kIconos; ++i) {
      regs[size_t(i)].sFichero = "escenario" + std::to_string(i);
      regs[size_t(i)].sNombre = "ESCENARIO" + std::to_string(i);
      for (int c = 0; c < 256; ++c) regs[size_t(i)].icono.aPaleta[c] = uint16_t(c * 251 + i);
      for (size_t k = 0; k < TAM_PIXELES_ATE; ++k) regs[size_t(i)].icono.pixeles[k] = uint8_t(k * 13 + size_t(i));
    }
    return EscribeAtajo(regs);
  }();
  return bytes;
}

// The icons made one pixel at a time when the processor has no byte permutes (or at zoom-out 4, 8).
template <void (*Convierte)(const TIconoAtajo&, uint32_t, uint16_t*)>
void IconosAtajo(benchmark::State& st) {
  const uint32_t z = uint32_t(st.range(0));
  const std::vector<uint8_t>& f = Fichero();
  std::vector<uint16_t> pixeles(size_t(kIconos) * (TAMX_ICONITOS_ESC / z) * (TAMY_ICONITOS_ESC / z));
  for (auto _ : st) {
    const TLecturaAtajo r = LeeAtajo(f.data(), f.size(), nullptr);
    uint16_t* p = pixeles.data();
    for (const TRegistroAtajo& g : r.registros) {
      Convierte(g.icono, z, p);
      p += (TAMX_ICONITOS_ESC / z) * (TAMY_ICONITOS_ESC / z);
    }
    benchmark::DoNotOptimize(pixeles.data());
    benchmark::ClobberMemory();
  }
}
void BM_IconosAtajo(benchmark::State& st) { IconosAtajo<IconoARgb565>(st); }
BENCHMARK(BM_IconosAtajo)->Arg(1)->Arg(2);
void BM_IconosAtajoSinVectores(benchmark::State& st) { IconosAtajo<IconoARgb565SinVectores>(st); }
BENCHMARK(BM_IconosAtajoSinVectores)->Arg(1)->Arg(2);

void BM_LeeYCopia(benchmark::State& st) {
  const uint32_t z = uint32_t(st.range(0));
  const std::vector<uint8_t>& f = Fichero();
  std::vector<uint8_t> leidos(f.size());
  const std::vector<uint16_t> hechos(size_t(kIconos) * (TAMX_ICONITOS_ESC / z) * (TAMY_ICONITOS_ESC / z), 0x1234);
  std::vector<uint16_t> pixeles(hechos.size());
  for (auto _ : st) {
    std::memcpy(leidos.data(), f.data(), f.size());
    std::memcpy(pixeles.data(), hechos.data(), hechos.size() * 2);
    benchmark::DoNotOptimize(leidos.data());
    benchmark::DoNotOptimize(pixeles.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LeeYCopia)->Arg(1)->Arg(2);

}  // namespace

VELTA_BENCHMARK_MAIN({"24 icons at zoom-out 1 / read and copy (time)", "BM_IconosAtajo/1", "BM_LeeYCopia/1",
                      velta_bench::Measure::Time, 3.0, false},
                     {"24 icons at zoom-out 2 / read and copy (time)", "BM_IconosAtajo/2", "BM_LeeYCopia/2",
                      velta_bench::Measure::Time, 3.0, false})
