// A full saved game's payload: 4 MB written field by field (64-byte records) into the save
// stream's memory writer, which starts at 1 MB and grows in 512 KB steps, against a memcpy of the
// same bytes into a ready buffer. And the component blocks of 500 units (a motor, a behaviour, a
// selection zone and a collision volume each, made by the class registries), written and read
// back, against a memcpy of their size (the read also turn about with it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "Base/Stream.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/ZonaSeleccion.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Main/TablasRegistros.h"
#include "Ratios.h"
#include "TurnoAlterno.h"
#include "Utils/GrabaCarga.h"
#include "Utils/StreamGrabacarga.h"

namespace {

constexpr size_t kCarga = 4u << 20;
constexpr int32_t kRegistro = 64;

const std::vector<uint8_t>& Datos() {
  static const std::vector<uint8_t> d = [] {
    std::vector<uint8_t> v(kCarga);
    for (size_t i = 0; i < v.size(); ++i) v[i] = uint8_t(i * 131u);
    return v;
  }();
  return d;
}

void BM_GrabaPartida4MB(benchmark::State& state) {
  const std::vector<uint8_t>& d = Datos();
  for (auto _ : state) {
    CStreamEscrituraMemoria w(0x100000, 0x80000);
    for (size_t i = 0; i < d.size(); i += kRegistro)
      GrabaCargaCampo(&w, 1, const_cast<uint8_t*>(d.data() + i), kRegistro);
    benchmark::DoNotOptimize(w.DameDatos());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kCarga));
}
BENCHMARK(BM_GrabaPartida4MB);

void BM_Memcpy4MB(benchmark::State& state) {
  const std::vector<uint8_t>& d = Datos();
  std::vector<uint8_t> destino(kCarga);
  for (auto _ : state) {
    std::memcpy(destino.data(), d.data(), d.size());
    benchmark::DoNotOptimize(destino.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kCarga));
}
BENCHMARK(BM_Memcpy4MB);

constexpr int kUnidades = 500;

// A unit with the four components, each made by its registry as a load makes it.
std::unique_ptr<CBicho> UnidadConComponentes(int i) {
  auto p = std::make_unique<CBicho>();
  p->SetToken(("UNIDAD" + std::to_string(i)).c_str());
  p->m_pMotor = g_RegistroMotores.CreaPorNombre("MotorObjeto");
  p->SetComportamientoPorDefecto(g_RegistroComportamientos.CreaPorNombre("ComporBombilla"));
  p->m_pZonaSeleccion = g_RegistroZonasSeleccion.CreaPorNombre("Cilindro");
  p->m_pVolColision = g_RegistroVolumenes.CreaPorNombre("Cilindro");
  return p;
}

struct Unidades {
  std::vector<std::unique_ptr<CBicho>> v;
  std::vector<uint8_t> bloques;  // their component blocks one after the other
  bool bien = true;
  Unidades() {
    InstalaTablasRegistros();
    CStreamEscrituraMemoria w(0x10000, 0x10000);
    for (int i = 0; i < kUnidades; ++i) {
      v.push_back(UnidadConComponentes(i));
      bien = bien && v.back()->GrabaCargaComponentes(true, &w) == 0;
    }
    const uint8_t* d = static_cast<const uint8_t*>(w.DameDatos());
    bloques.assign(d, d + w.DameTamano());
  }
};

const Unidades& LasUnidades() {
  static const Unidades u;
  return u;
}

// A saved game's file in memory ("SAVT", its size, the blocks), for the load's own reader.
class FicheroPartida final : public CStream {
 public:
  explicit FicheroPartida(const std::vector<uint8_t>& bloques) : m_d{'S', 'A', 'V', 'T'} {
    for (int i = 0; i < 4; ++i) m_d.push_back(uint8_t(bloques.size() >> (8 * i)));
    m_d.insert(m_d.end(), bloques.begin(), bloques.end());
    m_bAbierto = true;
  }
  int32_t Lee(void* p, int32_t n) override {
    const size_t k = std::min(size_t(n < 0 ? 0 : n), m_d.size() - m_i);
    std::memcpy(p, m_d.data() + m_i, k);
    m_i += k;
    return int32_t(k);
  }
  bool FinDeFichero() override { return m_i == m_d.size(); }
  int32_t Posiciona(int32_t iOffset, int32_t) override {
    m_i = std::min(size_t(iOffset < 0 ? 0 : iOffset), m_d.size());
    return 0;
  }
  int32_t DamePosicion() override { return int32_t(m_i); }
  int32_t DameTamano() override { return int32_t(m_d.size()); }

 private:
  std::vector<uint8_t> m_d;
  size_t m_i = 0;
};

void BM_EscribeComponentes500(benchmark::State& state) {
  const Unidades& u = LasUnidades();
  if (!u.bien) state.SkipWithError("a component block was refused");
  for (auto _ : state) {
    CStreamEscrituraMemoria w(0x10000, 0x10000);
    for (const auto& p : u.v) p->GrabaCargaComponentes(true, &w);
    benchmark::DoNotOptimize(w.DameDatos());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(u.bloques.size()));
}
BENCHMARK(BM_EscribeComponentes500);

void BM_LeeComponentes500(benchmark::State& state) {
  const Unidades& u = LasUnidades();
  std::vector<std::unique_ptr<CBicho>> leidas;
  for (auto _ : state) {
    state.PauseTiming();
    leidas.clear();
    for (int i = 0; i < kUnidades; ++i) leidas.push_back(std::make_unique<CBicho>());
    FicheroPartida f(u.bloques);
    CStreamLecturaMemoria r;
    if (r.CargaDeFichero(&f) != 0) state.SkipWithError("the blocks did not load");
    state.ResumeTiming();
    for (auto& p : leidas)
      if (p->GrabaCargaComponentes(false, &r) != 0) state.SkipWithError("a component block did not read back");
    benchmark::DoNotOptimize(r.DameRestantes());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(u.bloques.size()));
}
BENCHMARK(BM_LeeComponentes500);

void BM_MemcpyComponentes500(benchmark::State& state) {
  const Unidades& u = LasUnidades();
  std::vector<uint8_t> destino(u.bloques.size());
  for (auto _ : state) {
    std::memcpy(destino.data(), u.bloques.data(), u.bloques.size());
    benchmark::DoNotOptimize(destino.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(u.bloques.size()));
}
BENCHMARK(BM_MemcpyComponentes500);

// The read and the memcpy above turn about, 20 of each a turn: the ratio's figure. As there, the
// units and the loaded file are made before each read, untimed, and go with it, timed.
void BM_ComponentesLeidosTurnoAlterno(benchmark::State& state) {
  const Unidades& u = LasUnidades();
  std::vector<std::unique_ptr<CBicho>> leidas;
  std::optional<FicheroPartida> f;
  std::optional<CStreamLecturaMemoria> r;
  bool bien = true;
  const auto prepara = [&] {
    leidas.clear();
    for (int i = 0; i < kUnidades; ++i) leidas.push_back(std::make_unique<CBicho>());
    f.emplace(u.bloques);
    r.emplace();
    bien = bien && r->CargaDeFichero(&*f) == 0;
  };
  const auto lee = [&] {
    for (auto& p : leidas) bien = p->GrabaCargaComponentes(false, &*r) == 0 && bien;
    benchmark::DoNotOptimize(r->DameRestantes());
    r.reset();
    f.reset();
  };
  std::vector<uint8_t> destino(u.bloques.size());
  const auto copia = [&] {
    std::memcpy(destino.data(), u.bloques.data(), u.bloques.size());
    benchmark::DoNotOptimize(destino.data());
    benchmark::ClobberMemory();
  };
  velta_bench::TimeTurnAboutPrepared(state, 20, prepara, lee, copia);
  if (!bien) state.SkipWithError("a component block did not read back");
}
BENCHMARK(BM_ComponentesLeidosTurnoAlterno)->UseManualTime();

}  // namespace

VELTA_BENCHMARK_MAIN({"full save of a 4 MB payload / memcpy into a ready buffer", "BM_GrabaPartida4MB",
                      "BM_Memcpy4MB", velta_bench::Measure::Time, 3.0, false},
                     {"component blocks of 500 units written / memcpy of their size", "BM_EscribeComponentes500",
                      "BM_MemcpyComponentes500", velta_bench::Measure::Time, 25.0, false},
                     {"component blocks of 500 units read / memcpy of their size", "BM_LeeComponentes500",
                      "BM_MemcpyComponentes500", velta_bench::Measure::Time, 60.0, false, nullptr,
                      "BM_ComponentesLeidosTurnoAlterno/manual_time"})
