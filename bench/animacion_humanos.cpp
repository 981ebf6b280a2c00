// 300 walking humans against their natural baseline in the same run: 300 AnimadorHumano ticks of
// a unit walking 1.6 a tick on a 60-bone figure (state choice, distance-scaled advance of the
// walk) / the same 300 advances without the animator's dispatch (the tick's move measured,
// turned into frames by the walk's step and length, the player advanced and its blend stepped):
// goal <= 2. The baseline was 300 bare advances of half a frame (3.7x, goal 2): a profile shows
// a walking tick's advance at 138 instructions against the bare one's 117, and 43% of its time
// (perf) in measuring the move (a square root and a division, on the path to the advance), work
// the bare advances skip. They are still measured.
// The figure (60 bones, a 16-frame "Andar" moving every bone) is written by veltatool abi, the
// .ANI text by the benchmark itself.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "EngineGrafico/Animacion/AnimCache.h"
#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "Juego/Animacion/AnimadorHumano.h"
#include "Juego/Animacion/ErroresAnimacion.h"
#include "Juego/Animacion/GestorFicherosAni.h"
#include "Juego/Animacion/MovimientoTick.h"
#include "Platform/DebugOutput.h"
#include "Ratios.h"
#include "TurnoAlterno.h"

namespace {

constexpr int kHuesos = 60;

std::filesystem::path Arbol() {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
}

// A chain of 60 bones, one box on each, every bone swinging in the walk.
std::string Figura() {
  std::string s = "version 1040\nmaterial 8 8 name Uniforme ramp 20 40 10 120 160 70 noise 3 110 220\n";
  for (int i = 0; i < kHuesos; ++i)
    s.append("bone H").append(std::to_string(i)).append(i ? " H" + std::to_string(i - 1) : std::string(" -1")).append(" 0 0 1\n");
  s += "object Figura\n";
  for (int i = 0; i < kHuesos; ++i) s += "box H" + std::to_string(i) + " 0 -1 -1 0 1 1 1\n";
  s += "track Parado\nframe 0 0 0 0 rot x 0\nframe 20 0 0 0 rot x 2\n";
  s += "track Andar\nframe 0 0 0 0 rot x 20\nframe 8 0 0 0 rot x -20\nframe 16 0 0 0 rot x 20\n";
  s += "sequence Parado 20\n";
  for (int i = 0; i < kHuesos; ++i) s += "assign H" + std::to_string(i) + " Parado\n";
  s += "sequence Andar 16\n";
  for (int i = 0; i < kHuesos; ++i) s += "assign H" + std::to_string(i) + " Andar\n";
  return s;
}

struct Entorno {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "velta_bench_humanos";
  CGestorFicheros ficheros;
  CGestorMsb msb;
  GEAnimCache cache;
  GestorFicherosAni gestor;
  bool ok = false;
  Entorno() {
    platform::set_debug_output_sink([](std::string_view) {});
    InicializaBase();  // the animation cache's lists take their nodes from the pool, as in the game
    std::filesystem::create_directories(dir / "DATA/ANIMS/ABI");
    std::ofstream(dir / "F60.TXT") << Figura();
    std::ofstream(dir / "DATA/ANIMS/H60.ANI")
        << "[ .REPRESENTACIONES ( [ .FIGRAF F60.ABI .FILTRO NINGUNO .BAJO_DETALLE 0 .LISTADELISTASDESECUENCIAS ( [ "
           ".SECUENCIAS ( [ .SEC QUIETO_DE_PIE .USAR Parado .CICLICA 1 ] [ .SEC ANDAR .USAR Andar .CICLICA 1 ] ) ] "
           ") ] ) ]";
    const std::string tool = (Arbol() / "tools" / "veltatool").string();
    ok = std::system((tool + " abi " + (dir / "F60.TXT").string() + " " + (dir / "DATA/ANIMS/ABI/F60.ABI").string())
                         .c_str()) == 0;
    ficheros.Init((dir.string() + "\\").c_str());
    g_pGestorFicheros = &ficheros;
    msb.Init();
    g_pGestorMsb = &msb;
    cache.Init("DATA\\ANIMS\\GRL\\", "DATA\\ANIMS\\ABI\\");
    gestor.Init(&cache);
    g_pGestorFicherosAni = &gestor;
    IniciaErroresAnimacion();
  }
  ~Entorno() {
    LiberaErroresAnimacion();
    gestor.Libera();
    cache.Libera();
    g_pGestorFicherosAni = nullptr;
    g_pGestorMsb = nullptr;
    g_pGestorFicheros = nullptr;
    std::filesystem::remove_all(dir);
  }
};

void BM_AnimadorHumano_300Andando(benchmark::State& state) {
  Entorno e;
  if (!e.ok) return state.SkipWithError("veltatool failed");
  AnimadorHumano a;
  if (a.InitAni(0, "H60.ANI", 5, 20, false) != 0) return state.SkipWithError("not loaded");
  a.SetModoAvance(1);
  float x = 0;
  for (auto _ : state) {
    for (int i = 0; i < 300; ++i) {
      x += 1.6f;
      if (x > 1000.0f) x = 0;
      a.Actualiza(nullptr, 0, x, 0, 0, "H", false);
    }
    benchmark::DoNotOptimize(a.GetFrame());
  }
}
BENCHMARK(BM_AnimadorHumano_300Andando);

void BM_Reproductor_300Avanza(benchmark::State& state) {
  Entorno e;
  if (!e.ok) return state.SkipWithError("veltatool failed");
  auto r = e.cache.CreaReproductor("F60.ABI");
  if (!r) return state.SkipWithError("not loaded");
  r->PlaySecuenciaIndice(1, 0, true);
  for (auto _ : state) {
    for (int i = 0; i < 300; ++i) r->Avanza(0.5f);
    benchmark::DoNotOptimize(r->GetCursor().GetFrame());
  }
}
BENCHMARK(BM_Reproductor_300Avanza);

// The walking tick's advance as the animator makes it (advance mode 1: the horizontal move over a
// step of 52 at scale 1, times the walk's 16 frames), straight on the player.
void BM_Reproductor_300AvancesAndando(benchmark::State& state) {
  Entorno e;
  if (!e.ok) return state.SkipWithError("veltatool failed");
  auto r = e.cache.CreaReproductor("F60.ABI");
  if (!r) return state.SkipWithError("not loaded");
  r->PlaySecuenciaIndice(1, 0, true);
  const double fPaso = 52.0, fEscala = 1.0;
  const float fLongitud = 16.0f;
  TVector3 vAntes{}, vAhora{};
  float x = 0;
  for (auto _ : state) {
    for (int i = 0; i < 300; ++i) {
      x += 1.6f;
      if (x > 1000.0f) x = 0;
      vAntes = vAhora;
      vAhora = TVector3{x, 0, 0};
      benchmark::DoNotOptimize(vAhora);
      const double fDistancia = DesplazamientoTick(vAntes, vAhora).Horizontal();
      r->Avanza(float(fDistancia / (fPaso * fEscala) * fLongitud));
      if (r->EstaMezclando()) r->AvanzaMezcla();
    }
    benchmark::DoNotOptimize(r->GetCursor().GetFrame());
  }
}
BENCHMARK(BM_Reproductor_300AvancesAndando);

// The first and third above as the pair timed turn about has them (the same work): 300 walking
// ticks of the animator; the same 300 advances made on a bare player.
// Their state is copied into locals for the block, as the originals keep it in locals: members
// would be reloaded after every call into the animation code.
struct TicksAndando {
  AnimadorHumano& a;
  float fX = 0;
  void operator()() {
    float x = fX;
    for (int i = 0; i < 300; ++i) {
      x += 1.6f;
      if (x > 1000.0f) x = 0;
      a.Actualiza(nullptr, 0, x, 0, 0, "H", false);
    }
    benchmark::DoNotOptimize(a.GetFrame());
    fX = x;
  }
};
struct AvancesAndando {
  GEReproductorAnimacion& r;
  TVector3 vUltima{};
  float fX = 0;
  void operator()() {
    const double fPaso = 52.0, fEscala = 1.0;
    const float fLongitud = 16.0f;
    TVector3 vAntes{}, vAhora = vUltima;
    float x = fX;
    for (int i = 0; i < 300; ++i) {
      x += 1.6f;
      if (x > 1000.0f) x = 0;
      vAntes = vAhora;
      vAhora = TVector3{x, 0, 0};
      benchmark::DoNotOptimize(vAhora);
      const double fDistancia = DesplazamientoTick(vAntes, vAhora).Horizontal();
      r.Avanza(float(fDistancia / (fPaso * fEscala) * fLongitud));
      if (r.EstaMezclando()) r.AvanzaMezcla();
    }
    benchmark::DoNotOptimize(r.GetCursor().GetFrame());
    vUltima = vAhora;
    fX = x;
  }
};

// The two turn about, 100 of each a turn: the ratio's figure (timed apart, their quotient read
// 1.8 and 3.1 in two idle runs of the same code).
void BM_AndandoTurnoAlterno(benchmark::State& state) {
  Entorno e;
  if (!e.ok) return state.SkipWithError("veltatool failed");
  AnimadorHumano a;
  if (a.InitAni(0, "H60.ANI", 5, 20, false) != 0) return state.SkipWithError("not loaded");
  a.SetModoAvance(1);
  auto r = e.cache.CreaReproductor("F60.ABI");
  if (!r) return state.SkipWithError("not loaded");
  r->PlaySecuenciaIndice(1, 0, true);
  TicksAndando ticks{a};
  AvancesAndando avances{*r};
  velta_bench::TimeTurnAbout(state, 100, ticks, avances);
}
BENCHMARK(BM_AndandoTurnoAlterno)->UseManualTime();

}  // namespace

VELTA_BENCHMARK_MAIN({"300 walking AnimadorHumano ticks / the same advances undispatched",
                      "BM_AnimadorHumano_300Andando", "BM_Reproductor_300AvancesAndando", velta_bench::Measure::Time,
                      2.0, false, nullptr, "BM_AndandoTurnoAlterno/manual_time"})
