// Scenario dressing against its natural baselines, in one run:
// - one 640-pixel row of an animated water mesh painted by PintaTramo, against memcpy of the
//   1,280 bytes it writes (goal: at most 4x);
// - the cells' colour table of 262,144 entries made with a colour filter (plain and filtered),
//   against the plain one alone (goal: at most 5x).
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Base/GestorFicheros.h"
#include "EngineGrafico/Agua.h"
#include "EngineGrafico/FiltroColor.h"
#include "EngineGrafico/FuenteBloques.h"
#include "EngineGrafico/MallaAgua.h"
#include "Platform/DebugOutput.h"
#include "Ratios.h"
#include "SinDevolverMemoria.h"

namespace {

constexpr int32_t kAncho = 640;

void U32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void F32(std::vector<uint8_t>& b, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  U32(b, v);
}

// A store of one page (texel (x + y) & 255, grey palette) and one view whose mesh is a triangle
// (0,0) (640,0) (0,640) with one span on row 0 across all 640 columns.
std::vector<uint8_t> Almacen() {
  const float a = float(kAncho);
  std::vector<uint8_t> m;
  for (char c : std::string("ESTANQUE")) m.push_back(uint8_t(c));
  for (uint32_t v : {3u, 1u, 1u, 0u, 1u, 0u, 0u}) U32(m, v);
  const float vs[3][4] = {{0, 0, 0, 0}, {a, 0, 255, 0}, {0, a, 0, 255}};
  for (const auto& x : vs) {
    for (float f : x) F32(m, f);
    F32(m, 10), F32(m, 20);
    U32(m, 0), U32(m, 0), U32(m, 0), U32(m, 0);
  }
  U32(m, 0), U32(m, 40), U32(m, 80);
  m.resize(m.size() + 32);
  for (float f : {0.f, a, a, 0.f}) F32(m, f);
  U32(m, 0), F32(m, -a), U32(m, 0), U32(m, 0), U32(m, 0);
  U32(m, 0), U32(m, 1);
  U32(m, 120), U32(m, 0), U32(m, uint32_t(kAncho));
  std::vector<uint8_t> b;
  U32(b, 1), U32(b, 1), U32(b, 8 + 4 + 65536 + 1024);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) b.push_back(uint8_t(x + y));
  for (uint32_t i = 0; i < 256; ++i) U32(b, ((i >> 3) << 11) | ((i >> 2) << 5) | (i >> 3));
  U32(b, 1);
  b.insert(b.end(), m.begin(), m.end());
  return b;
}

// The store written into a scratch install directory and loaded; the mesh animated once.
struct Estanque {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "velta_bench_vestido";
  CGestorFicheros files;
  GMA gma;
  GEMallaAgua* malla = nullptr;
  Estanque() {
    platform::set_debug_output_sink([](std::string_view) {});
    std::filesystem::create_directories(dir);
    const std::vector<uint8_t> b = Almacen();
    std::ofstream(dir / "A.GMA", std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    files.Init((dir.string() + "/").c_str());
    g_pGestorFicheros = &files;
    if (gma.Carga("A.GMA") != 0 || gma.CargaVista(0, nullptr) != 0 || gma.GetNumMallas(0) != 1) return;
    malla = gma.GetMallas(0);
    malla->SeleccionaPaleta(0);
    malla->Avanza();
    malla->AnimaRegion(0, 0, kAncho, 1);
    // The span must cover the whole row, or the bench would time a shorter one.
    std::vector<uint16_t> fila(kAncho);
    int32_t n = kAncho;
    uint16_t* d = fila.data();
    malla->PintaTramo(0, 0, n, d);
    if (n != 0) malla = nullptr;
  }
  ~Estanque() {
    gma.Libera();
    g_pGestorFicheros = nullptr;
    std::filesystem::remove_all(dir);
  }
};

void BM_Memcpy1280(benchmark::State& st) {
  std::vector<uint16_t> origen(kAncho, 0x1234), destino(kAncho);
  for (auto _ : st) {
    std::memcpy(destino.data(), origen.data(), kAncho * 2);
    benchmark::DoNotOptimize(destino.data());
    benchmark::ClobberMemory();
  }
  st.SetBytesProcessed(int64_t(st.iterations()) * kAncho * 2);
}

void BM_PintaTramo640(benchmark::State& st) {
  Estanque e;
  if (!e.malla) return st.SkipWithError("the water store could not be loaded");
  std::vector<uint16_t> destino(kAncho);
  for (auto _ : st) {
    int32_t n = kAncho;
    uint16_t* d = destino.data();
    e.malla->PintaTramo(0, 0, n, d);
    benchmark::DoNotOptimize(destino.data());
    benchmark::ClobberMemory();
  }
  st.SetBytesProcessed(int64_t(st.iterations()) * kAncho * 2);
}

// A filter of one curve on every channel, as a night setting darkens.
struct Noche : GEFiltroColor {
  Noche() {
    InitCurvas(1, TIPO_CURVAS);
    TCurvaFiltro& c = *GetCurva(0);
    c.uCanales = 7;
    const int puntos[][2] = {{0, 0}, {96, 40}, {200, 110}, {255, 150}};
    for (const auto& p : puntos) c.aX[c.nPuntos] = uint8_t(p[0]), c.aY[c.nPuntos++] = uint8_t(p[1]);
  }
};

std::vector<uint8_t> Descripcion() {
  std::mt19937 rng(7);
  std::vector<uint8_t> d(CTablasColorYUV::TAM_DESCRIPCION);
  for (auto& b : d) b = uint8_t(rng());
  return d;
}

template <bool kFiltro>
void BM_TablaYUV(benchmark::State& st) {
  SinDevolverMemoria();
  const std::vector<uint8_t> d = Descripcion();
  Noche filtro;
  const GEFiltroColor* f = kFiltro ? &filtro : nullptr;
  for (auto _ : st) {
    CTablasColorYUV t;
    if (!t.Crea(d, f)) return st.SkipWithError("the table could not be made");
    benchmark::DoNotOptimize(t.GetTabla(true));
  }
}

}  // namespace

BENCHMARK(BM_Memcpy1280);
BENCHMARK(BM_PintaTramo640);
BENCHMARK(BM_TablaYUV<false>)->Name("BM_TablaYUV_Plana");
BENCHMARK(BM_TablaYUV<true>)->Name("BM_TablaYUV_Filtrada");

using velta_bench::Measure;
VELTA_BENCHMARK_MAIN({"PintaTramo 640 px / memcpy 1,280 bytes", "BM_PintaTramo640", "BM_Memcpy1280", Measure::Time, 4.0,
                      false},
                     {"filtered YUV table / plain", "BM_TablaYUV_Filtrada", "BM_TablaYUV_Plana", Measure::Time, 5.0,
                      false});
