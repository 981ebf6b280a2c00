// Effects drawing against its natural baselines, in one run:
// - 5,000 particles of 2 x 2 pixels drawn solid, additive and alpha-blended, against std::fill of
//   the same 5,000 squares at the same places of the same surface (goals: solid at most 2x, blends
//   at most 5x). The baseline writes the very pixels the particles cover, so the ratio is what a
//   particle costs beyond its pixels; a fill of 20,000 contiguous pixels would instead compare
//   scattered squares with one vectorised run that stays in the first-level cache;
// - the 99-pixel cursor lens and the 75-pixel binocular pair against memcpy of their squares out
//   of the surface and back, row by row (goal: at most 6x): the copy a lens makes anyway, without
//   the magnifying filter;
// - a 64 x 64 sound ring painted at scale 1 and 0.6 against memcpy of 128 x 128 pixels (goal: at
//   most 6x). The ring library is written by veltatool of the same build tree.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Base/GestorFicheros.h"
#include "EngineGrafico/Camara.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Efecto.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "EngineGrafico/Lupa.h"
#include "EngineGrafico/PintorOndas.h"
#include "EngineGrafico/Superficie.h"
#include "Platform/DebugOutput.h"
#include "Platform/DisplayBackend.h"
#include "Ratios.h"
#include "TurnoAlterno.h"

namespace {

constexpr uint32_t kParticulas = 5000;

struct Lienzo {
  std::unique_ptr<platform::DisplayBackend> dd = platform::create_headless_display_backend();
  GESuperficieDD sup;
  GEContextoGrafico ctx;
  Lienzo() {
    sup.CreaOffscreen(dd.get(), 640, 480, true, 16, 0xF800, 0x07E0, 0x001F);
    ctx.Init(&sup);
  }
};

Lienzo& ElLienzo() {
  static Lienzo l;
  return l;
}

struct Efecto : GEEfecto {
  void Prepara(int32_t v, const TRegistroVisor& visor, TRectVista& r) override { PreparaBase(v, visor, r); }
};

// One emitter of 5,000 live particles of 2 x 2 pixels spread over the viewer, prepared once.
struct Particulas {
  GEDefEmisor def;
  Efecto e;
  GECamara cam;
  TRectVista rect;
  explicit Particulas(uint8_t uFlags) {
    def.uNum = kParticulas;
    def.Particula.iVida = 100;
    def.Particula.fTamNace = def.Particula.fTamMuere = 2;
    def.Particula.aColorNace[0] = 200, def.Particula.aColorNace[1] = 120, def.Particula.aColorNace[2] = 40;
    def.Particula.uAlfaNace = 12;
    def.Particula.uFlags = uFlags;
    e.Crea(1);
    e.SetEmisor(0, &def);
    GEEmisor& em = *e.GetEmisor(0);
    std::mt19937 rng(5);
    for (uint32_t i = 0; i < em.m_uNumParticulas; ++i) {
      em.m_pParticulas[i].Nace(&def.Particula);
      em.m_pParticulas[i].m_uFlags |= GEParticula::VIVA;
      em.m_pParticulas[i].m_vPosicion = {float(2 + rng() % 630), -float(2 + rng() % 470), 0};
    }
    e.Prepara(0, TRegistroVisor{0, 0, &cam}, rect);
  }
};

void Pixeles(benchmark::State& st, double porVuelta) {
  st.counters["pixels/s"] = benchmark::Counter(porVuelta * double(st.iterations()), benchmark::Counter::kIsRate);
}

// The squares the solid particles cover, computed once, filled row by row with std::fill.
void BM_Particulas_Fill(benchmark::State& st) {
  Particulas p(0x00);
  Lienzo& l = ElLienzo();
  struct Cuadro {
    int32_t x0, y0, x1, y1;
  };
  std::vector<Cuadro> cuadros;
  const GEEmisor& em = *p.e.GetEmisor(0);
  for (uint32_t i = 0; i < em.m_uNumParticulas; ++i) {
    const TPunto2F s = em.m_pParticulas[i].m_aPantalla[0];
    const int32_t x0 = std::max(int32_t(s.x - 1), 0), y0 = std::max(int32_t(s.y - 1), 0);
    cuadros.push_back({x0, y0, std::min(int32_t(s.x + 1), 640), std::min(int32_t(s.y + 1), 480)});
  }
  TInfoSuperficie* info = nullptr;
  if (l.sup.Lock(&info) != 0 || !info) return st.SkipWithError("no surface");
  for (auto _ : st) {
    for (const Cuadro& c : cuadros)
      for (int32_t y = c.y0; y < c.y1; ++y) {
        uint16_t* d = reinterpret_cast<uint16_t*>(info->pixels + std::ptrdiff_t(y) * info->pitch);
        std::fill(d + c.x0, d + c.x1, uint16_t(0x1234));
      }
    benchmark::ClobberMemory();
  }
  l.sup.Unlock(&info);
  Pixeles(st, kParticulas * 4);
}

template <uint8_t kFlags>
void BM_Particulas(benchmark::State& st) {
  Particulas p(kFlags);
  Lienzo& l = ElLienzo();
  for (auto _ : st) p.e.Dibuja(&l.ctx, 0, TParametrosVista{0, 0, 1}, p.rect, nullptr);
  Pixeles(st, kParticulas * 4);
}

void BM_Memcpy(benchmark::State& st) {
  const size_t n = size_t(st.range(0));
  std::vector<uint16_t> a(n, 7), b(n);
  for (auto _ : st) {
    std::memcpy(b.data(), a.data(), n * 2);
    benchmark::DoNotOptimize(b.data());
  }
  Pixeles(st, double(n));
}

// Squares of side `lado` centred at `centros` x (y = 240), each copied out of the surface and
// back, row by row.
void CopiaCuadros(benchmark::State& st, int32_t lado, std::vector<int32_t> centros) {
  Lienzo& l = ElLienzo();
  std::vector<uint16_t> buffer(size_t(lado) * size_t(lado));
  TInfoSuperficie* info = nullptr;
  if (l.sup.Lock(&info) != 0 || !info) return st.SkipWithError("no surface");
  for (auto _ : st) {
    for (int32_t cx : centros)
      for (int32_t r = 0; r < lado; ++r) {
        uint16_t* fila = reinterpret_cast<uint16_t*>(info->pixels + std::ptrdiff_t(240 - lado / 2 + r) * info->pitch) +
                         (cx - lado / 2);
        std::memcpy(&buffer[size_t(r) * size_t(lado)], fila, size_t(lado) * 2);
        benchmark::ClobberMemory();
        std::memcpy(fila, &buffer[size_t(r) * size_t(lado)], size_t(lado) * 2);
      }
    benchmark::ClobberMemory();
  }
  l.sup.Unlock(&info);
  Pixeles(st, double(centros.size()) * lado * lado);
}

void BM_CopiaLupa(benchmark::State& st) { CopiaCuadros(st, 99, {320}); }
void BM_CopiaPrismaticos(benchmark::State& st) { CopiaCuadros(st, 75, {320 - 37, 320 + 37}); }

void BM_LupaCursor(benchmark::State& st) {
  GELupa lupa;
  lupa.Crea(99);
  lupa.CalculaMapaEsferico(1.2f, 0.8f);
  Lienzo& l = ElLienzo();
  for (auto _ : st) lupa.Dibuja(&l.ctx, 320, 240, false);
  Pixeles(st, 99.0 * 99.0);
}

void BM_Prismaticos(benchmark::State& st) {
  GELupa lupa;
  lupa.Crea(75);
  lupa.CalculaMapaAsimetrico(0.9f, 1.1f, 0.8f);
  Lienzo& l = ElLienzo();
  for (auto _ : st) lupa.DibujaPrismaticos(&l.ctx, 320, 240);
  Pixeles(st, 2 * 75.0 * 75.0);
}

// The binocular pair and its squares' copy out and back, 20 of each a turn (TurnoAlterno.h): the
// line's figure. The same work as BM_Prismaticos and BM_CopiaPrismaticos, which still run.
void BM_PrismaticosTurnoAlterno(benchmark::State& st) {
  GELupa lupa;
  lupa.Crea(75);
  lupa.CalculaMapaAsimetrico(0.9f, 1.1f, 0.8f);
  Lienzo& l = ElLienzo();
  constexpr int32_t kLado = 75;
  std::vector<uint16_t> buffer(size_t(kLado) * size_t(kLado));
  TInfoSuperficie* info = nullptr;
  if (l.sup.Lock(&info) != 0 || !info) return st.SkipWithError("no surface");
  uint8_t* const pixeles = info->pixels;  // the headless surface stays where it is
  const std::ptrdiff_t pitch = info->pitch;
  l.sup.Unlock(&info);
  const auto copia = [&] {
    for (int32_t cx : {320 - 37, 320 + 37})
      for (int32_t r = 0; r < kLado; ++r) {
        auto* fila = reinterpret_cast<uint16_t*>(pixeles + std::ptrdiff_t(240 - kLado / 2 + r) * pitch) + (cx - kLado / 2);
        std::memcpy(&buffer[size_t(r) * size_t(kLado)], fila, size_t(kLado) * 2);
        benchmark::ClobberMemory();
        std::memcpy(fila, &buffer[size_t(r) * size_t(kLado)], size_t(kLado) * 2);
      }
    benchmark::ClobberMemory();
  };
  velta_bench::TimeTurnAbout(st, 20, [&] { lupa.DibujaPrismaticos(&l.ctx, 320, 240); }, copia);
}
BENCHMARK(BM_PrismaticosTurnoAlterno)->UseManualTime();

// veltatool of the same build tree (bench/ and tools/ are siblings), or $VELTA_TOOL.
std::string ToolPath() {
  if (const char* env = std::getenv("VELTA_TOOL")) return env;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (exe.parent_path().parent_path() / "tools" / "veltatool").string();
}

// A 32 x 32 quarter ring in 19 frames, built into ONDAS.GRL in a scratch install directory.
struct Ondas {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "velta_bench_ondas";
  CGestorFicheros files;
  GELibreriaGrafica lib;
  SoundWavePainter pintor;
  bool ok = false;
  Ondas() {
    platform::set_debug_output_sink([](std::string_view) {});
    std::filesystem::create_directories(dir);
    std::ofstream t(dir / "ONDAS.TXT");
    t << "palette Ondas\n";
    for (int i = 0; i < 256; ++i) t << i << " 0 0\n";
    t << "end\n";
    for (int k = 0; k < 19; ++k) {
      char nombre[16];
      std::snprintf(nombre, sizeof nombre, "ONDA_%02dD", k);
      t << "graphic " << nombre << " Ondas 0 0\n";
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
          const int r = 62 - x - y - k;
          t << (r >= 0 && r < 6 ? std::to_string(40 + 30 * r) : std::string(".")) << (x < 31 ? " " : "\n");
        }
      t << "end\n";
    }
    t.close();
    const std::string cmd = ToolPath() + " grl build " + (dir / "ONDAS.TXT").string() + " " +
                            (dir / "ONDAS.GRL").string() + " > /dev/null";
    files.Init((dir.string() + "/").c_str());
    g_pGestorFicheros = &files;
    ok = std::system(cmd.c_str()) == 0 && lib.Carga("ONDAS.GRL") == 0 && pintor.Load(&lib) == 0;
    if (ok) pintor.BuildMaps();
  }
  ~Ondas() {
    g_pGestorFicheros = nullptr;
    std::filesystem::remove_all(dir);
  }
};

void BM_Onda(benchmark::State& st) {
  Ondas o;
  if (!o.ok) return st.SkipWithError("the ring library could not be built");
  Lienzo& l = ElLienzo();
  const float escala = float(st.range(0)) / 10.0f;
  for (auto _ : st) o.pintor.Paint(&l.ctx, 320, 240, 9, escala);
  Pixeles(st, 64.0 * 64.0);
}

}  // namespace

BENCHMARK(BM_Particulas_Fill);
BENCHMARK(BM_Particulas<0x00>)->Name("BM_Particulas_Solidas");
BENCHMARK(BM_Particulas<0x04>)->Name("BM_Particulas_Aditivas");
BENCHMARK(BM_Particulas<0x20>)->Name("BM_Particulas_Alfa");
BENCHMARK(BM_Memcpy)->Arg(128 * 128);
BENCHMARK(BM_CopiaLupa);
BENCHMARK(BM_CopiaPrismaticos);
BENCHMARK(BM_LupaCursor);
BENCHMARK(BM_Prismaticos);
BENCHMARK(BM_Onda)->Arg(10)->Arg(6);

using velta_bench::Measure;
VELTA_BENCHMARK_MAIN({"solid particles / std::fill", "BM_Particulas_Solidas", "BM_Particulas_Fill", Measure::Time, 2.0,
                      false},
                     {"additive particles / std::fill", "BM_Particulas_Aditivas", "BM_Particulas_Fill", Measure::Time,
                      5.0, false},
                     {"alpha particles / std::fill", "BM_Particulas_Alfa", "BM_Particulas_Fill", Measure::Time, 5.0,
                      false},
                     {"cursor lens 99x99 / memcpy out and back", "BM_LupaCursor", "BM_CopiaLupa", Measure::Time, 6.0, false},
                     {"binocular pair 75x75 / memcpy out and back", "BM_Prismaticos", "BM_CopiaPrismaticos", Measure::Time, 6.0, false,
                      nullptr, "BM_PrismaticosTurnoAlterno/manual_time"},
                     {"ring 64x64 at 1 / memcpy 128x128", "BM_Onda/10", "BM_Memcpy/16384", Measure::Time, 6.0, false},
                     {"ring 64x64 at 0.6 / memcpy 128x128", "BM_Onda/6", "BM_Memcpy/16384", Measure::Time, 6.0,
                      false})
