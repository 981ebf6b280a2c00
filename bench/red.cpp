// The lock-step driver and its debug records.
// 1. Eight machines on the loopback backend, three buffered ticks, 10,000 ticks, each machine
//    giving 0 to 3 orders a frame to the fake mission of the driver's tests, records and check
//    off on every side; against the baseline that copies each machine's order bytes into all eight
//    inboxes (a queue of byte copies each) and executes them in player order on the same fakes,
//    tick by tick. What the driver
//    adds is its own work: messages through the session, the relay and the ring of lines. The two
//    also turn about in one benchmark.
// 2. AnadeTexto of 1 MiB a tick in texts of 1 to 200 bytes, folding each into the check pair,
//    against memcpy into the buffer and ChecksumXor of the same texts.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

#include "Base/Bits.h"
#include "Base/BufferBytes.h"
#include "GestionAplicacion/GARed.h"
#include "GestionAplicacion/MaquinasRed.h"
#include "Platform/DebugOutput.h"
#include "Ratios.h"
#include "TurnoAlterno.h"

namespace {

constexpr int kMaquinas = 8;
constexpr uint32_t kVueltas = 10000;

[[maybe_unused]] const bool g_bSilencio = (platform::set_debug_output_sink([](std::string_view) {}), true);

void BM_ConductorOchoMaquinas(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto red = std::make_unique<maquinas_red::RedEnProceso>(kMaquinas, 3, TOpcionesInfoRed{});
    std::mt19937 rng(5);
    uint32_t uDadas = 0;
    state.ResumeTiming();
    for (bool bTodas = false; !bTodas;) {
      bTodas = true;
      for (int i = 0; i < kMaquinas; ++i) {
        maquinas_red::Maquina& m = (*red)[size_t(i)];
        for (uint32_t k = rng() % 4; k > 0; --k) m.mision.pendientes.push_back(uint32_t(i) << 24 | ++uDadas);
        m.red.Run();
        bTodas &= m.mision.uVuelta >= kVueltas;
      }
    }
    state.PauseTiming();
    red.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kVueltas));
}
BENCHMARK(BM_ConductorOchoMaquinas)->Unit(benchmark::kMillisecond);

void BM_BuzonesOchoMaquinas(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<maquinas_red::MisionFalsa> misiones(kMaquinas);
    // The fakes through the interface the driver calls them by.
    std::vector<IMisionRed*> interfaces;
    for (auto& m : misiones) interfaces.push_back(&m);
    // Each machine's inbox: a copy of every machine's order bytes of the tick, in player order.
    std::vector<std::deque<std::vector<uint8_t>>> buzones(kMaquinas);
    std::mt19937 rng(5);
    uint32_t uDadas = 0;
    state.ResumeTiming();
    for (uint32_t t = 0; t < kVueltas; ++t) {
      for (int i = 0; i < kMaquinas; ++i) {
        IMisionRed& m = *interfaces[size_t(i)];
        for (uint32_t k = rng() % 4; k > 0; --k) misiones[size_t(i)].pendientes.push_back(uint32_t(i) << 24 | ++uDadas);
        CBufferBytes b;
        b.Set(uint32_t(m.GetBytesOrdenesPendientes()), nullptr, CBufferBytes::MODO_NUEVO);
        const int32_t n = m.GetNumOrdenesPendientes();
        m.VuelcaOrdenes(b);
        for (auto& buzon : buzones) buzon.emplace_back(b.GetDatos(), b.GetDatos() + 4 * n);
      }
      // Every machine executes them in player order, then ticks.
      for (int d = 0; d < kMaquinas; ++d) {
        IMisionRed& m = *interfaces[size_t(d)];
        for (auto& buzon = buzones[size_t(d)]; !buzon.empty(); buzon.pop_front()) {
          CBufferBytes b;
          b.Set(uint32_t(buzon.front().size()), buzon.front().data(), CBufferBytes::MODO_PRESTADO);
          for (size_t k = 0; k < buzon.front().size() / 4; ++k) m.RecibeOrden(b, nullptr);
        }
        m.Run(true);
      }
    }
    benchmark::DoNotOptimize(misiones[0].uMundo);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kVueltas));
}
BENCHMARK(BM_BuzonesOchoMaquinas)->Unit(benchmark::kMillisecond);

// The two above turn about, one run of each a turn: the ratio's figure. Each side's set-up and the
// session's release are untimed as there; the inboxes' release is timed as there.
void BM_OchoMaquinasTurnoAlterno(benchmark::State& state) {
  using Reloj = std::chrono::steady_clock;
  const auto segundos = [](Reloj::time_point desde) { return std::chrono::duration<double>(Reloj::now() - desde).count(); };
  const auto conductor = [&] {
    auto red = std::make_unique<maquinas_red::RedEnProceso>(kMaquinas, 3, TOpcionesInfoRed{});
    std::mt19937 rng(5);
    uint32_t uDadas = 0;
    const Reloj::time_point desde = Reloj::now();
    for (bool bTodas = false; !bTodas;) {
      bTodas = true;
      for (int i = 0; i < kMaquinas; ++i) {
        maquinas_red::Maquina& m = (*red)[size_t(i)];
        for (uint32_t k = rng() % 4; k > 0; --k) m.mision.pendientes.push_back(uint32_t(i) << 24 | ++uDadas);
        m.red.Run();
        bTodas &= m.mision.uVuelta >= kVueltas;
      }
    }
    return segundos(desde);
  };
  const auto buzones = [&] {
    Reloj::time_point desde;
    {
      std::vector<maquinas_red::MisionFalsa> misiones(kMaquinas);
      std::vector<IMisionRed*> interfaces;
      for (auto& m : misiones) interfaces.push_back(&m);
      std::vector<std::deque<std::vector<uint8_t>>> buzones(kMaquinas);
      std::mt19937 rng(5);
      uint32_t uDadas = 0;
      desde = Reloj::now();
      for (uint32_t t = 0; t < kVueltas; ++t) {
        for (int i = 0; i < kMaquinas; ++i) {
          IMisionRed& m = *interfaces[size_t(i)];
          for (uint32_t k = rng() % 4; k > 0; --k) misiones[size_t(i)].pendientes.push_back(uint32_t(i) << 24 | ++uDadas);
          CBufferBytes b;
          b.Set(uint32_t(m.GetBytesOrdenesPendientes()), nullptr, CBufferBytes::MODO_NUEVO);
          const int32_t n = m.GetNumOrdenesPendientes();
          m.VuelcaOrdenes(b);
          for (auto& buzon : buzones) buzon.emplace_back(b.GetDatos(), b.GetDatos() + 4 * n);
        }
        for (int d = 0; d < kMaquinas; ++d) {
          IMisionRed& m = *interfaces[size_t(d)];
          for (auto& buzon = buzones[size_t(d)]; !buzon.empty(); buzon.pop_front()) {
            CBufferBytes b;
            b.Set(uint32_t(buzon.front().size()), buzon.front().data(), CBufferBytes::MODO_PRESTADO);
            for (size_t k = 0; k < buzon.front().size() / 4; ++k) m.RecibeOrden(b, nullptr);
          }
          m.Run(true);
        }
      }
      benchmark::DoNotOptimize(misiones[0].uMundo);
    }
    return segundos(desde);
  };
  velta_bench::TimeTurns(state, conductor, buzones);
}
BENCHMARK(BM_OchoMaquinasTurnoAlterno)->UseManualTime()->Unit(benchmark::kMillisecond);

// 1 MiB of texts of 1 to 200 bytes, the same for both.
const std::vector<std::string>& Textos() {
  static const std::vector<std::string> textos = [] {
    std::vector<std::string> v;
    std::mt19937 rng(11);
    for (size_t n = 0; n < 1024 * 1024;) {
      std::string s(1 + rng() % 200, ' ');
      for (char& c : s) c = char('A' + rng() % 26);
      n += s.size();
      v.push_back(std::move(s));
    }
    return v;
  }();
  return textos;
}

void BM_AnadeTexto(benchmark::State& state) {
  GARed red;
  red.Init();
  TOpcionesInfoRed o;
  o.bVolcado = o.bComprobarCRC = true;
  red.SetOpciones(o);
  red.AbreInfoDebug();
  const std::vector<std::string>& textos = Textos();
  for (auto _ : state) {
    for (const std::string& s : textos) red.AnadeTexto(s.data(), s.size());
    benchmark::DoNotOptimize(red.GetCRCLow());
  }
  state.SetBytesProcessed(state.iterations() * int64_t(1024 * 1024));
}
BENCHMARK(BM_AnadeTexto)->Unit(benchmark::kMicrosecond);

void BM_MemcpyChecksumXor(benchmark::State& state) {
  std::unique_ptr<char[]> buffer(new char[GARed::TAM_BUFFER_INFO_DEBUG]);
  const std::vector<std::string>& textos = Textos();
  uint32_t uLlenado = 0, uBajo = 0, uAlto = 0;
  for (auto _ : state) {
    for (const std::string& s : textos) {
      if (uLlenado + s.size() > GARed::TAM_BUFFER_INFO_DEBUG) uLlenado = 0;
      std::memcpy(buffer.get() + uLlenado, s.data(), s.size());
      uLlenado += uint32_t(s.size());
      ChecksumXor(s.data(), uint32_t(s.size()), uBajo, uAlto, true);
    }
    benchmark::DoNotOptimize(uBajo);
    benchmark::DoNotOptimize(buffer.get());
  }
  state.SetBytesProcessed(state.iterations() * int64_t(1024 * 1024));
}
BENCHMARK(BM_MemcpyChecksumXor)->Unit(benchmark::kMicrosecond);

}  // namespace

VELTA_BENCHMARK_MAIN({"8 machines, 10,000 ticks: driver / inboxes", "BM_ConductorOchoMaquinas", "BM_BuzonesOchoMaquinas",
                      velta_bench::Measure::Time, 3.0, false, nullptr, "BM_OchoMaquinasTurnoAlterno/manual_time"},
                     {"records: AnadeTexto / memcpy + ChecksumXor", "BM_AnadeTexto", "BM_MemcpyChecksumXor",
                      velta_bench::Measure::Time, 1.5, false})
