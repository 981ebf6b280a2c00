// Unit animation against its natural baselines in the same run:
//  - reading a 300-sequence binary .ANI (FicheroAni::Init) / loading the same document alone
//    (CGestorMsb::LoadFile): goal <= 1.5;
//  - 300 AnimadorSimple ticks (advance, node events, marks) / 300 GEReproductorAnimacion::Avanza
//    on the same model: goal <= 2;
//  - eight node positions in one batch (Animador::GetPosicionNodosIdx) / one pose of the whole
//    model (CCtrlAnim::TransformaPose): goal <= 1.3.
// The .ANI is written by veltatool (ani --sinteticas, msb binary) next to the sample box figure of
// the build tree's DATA.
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
#include "Juego/Animacion/AnimadoresSimples.h"
#include "EngineGrafico/EstadoModelo3D.h"
#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/Animacion/ErroresAnimacion.h"
#include "Juego/Animacion/FicheroAni.h"
#include "Juego/Animacion/GestorFicherosAni.h"
#include "Platform/DebugOutput.h"
#include "Ratios.h"
#include "SinDevolverMemoria.h"

namespace {

std::filesystem::path Arbol() {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
}

struct Entorno {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "velta_bench_animacion";
  CGestorFicheros ficheros;
  CGestorMsb msb;
  GEAnimCache cache;
  GestorFicherosAni gestor;
  bool ok = false;
  Entorno() {
    platform::set_debug_output_sink([](std::string_view) {});
    SinDevolverMemoria();
    InicializaBase();  // the animation cache's lists take their nodes from the pool, as in the game
    std::filesystem::create_directories(dir / "DATA/ANIMS/ABI");
    std::error_code ec;
    std::filesystem::copy_file(Arbol() / "run/DATA/ANIMS/ABI/COMANDO.ABI", dir / "DATA/ANIMS/ABI/COMANDO.ABI",
                               std::filesystem::copy_options::overwrite_existing, ec);
    const std::string tool = (Arbol() / "tools" / "veltatool").string();
    const std::string txt = (dir / "S.TXT").string(), bin = (dir / "DATA/ANIMS/S300.ANI").string();
    ok = !ec && std::system((tool + " ani --sinteticas 300 Parado " + txt).c_str()) == 0 &&
         std::system((tool + " msb binary " + txt + " " + bin).c_str()) == 0;
    ficheros.Init((dir.string() + "\\").c_str());
    g_pGestorFicheros = &ficheros;
    msb.Init();
    g_pGestorMsb = &msb;
    cache.Init("DATA\\ANIMS\\GRL\\", "DATA\\ANIMS\\ABI\\");
    gestor.Init(&cache);
    g_pGestorFicherosAni = &gestor;
  }
  ~Entorno() {
    gestor.Libera();
    g_pGestorFicherosAni = nullptr;
    g_pGestorMsb = nullptr;
    g_pGestorFicheros = nullptr;
    std::filesystem::remove_all(dir);
  }
};

void BM_FicheroAni_Init(benchmark::State& state) {
  Entorno e;
  if (!e.ok) return state.SkipWithError("veltatool failed");
  for (auto _ : state) {
    FicheroAni a;
    if (a.Init(&e.gestor, "S300.ANI") != 0) return state.SkipWithError("not loaded");
    benchmark::DoNotOptimize(a.GetPrimeraSecuencia());
  }
}
BENCHMARK(BM_FicheroAni_Init);

void BM_FicheroAni_LoadFile(benchmark::State& state) {
  Entorno e;
  if (!e.ok) return state.SkipWithError("veltatool failed");
  for (auto _ : state) {
    CFicheroMsb* p = e.msb.LoadFile("DATA\\ANIMS\\S300.ANI");
    if (!p) return state.SkipWithError("not loaded");
    benchmark::DoNotOptimize(p->GetRaiz());
    e.msb.Close(p);
  }
}
BENCHMARK(BM_FicheroAni_LoadFile);

void BM_AnimadorSimple_300Ticks(benchmark::State& state) {
  Entorno e;
  if (!e.ok) return state.SkipWithError("veltatool failed");
  AnimadorSimple a;
  if (a.InitAni(0, "S300.ANI", 5, 20, false) != 0) return state.SkipWithError("not loaded");
  a.SetSecLibre(SEC_QUIETO, -1.0f, 0.5f);
  for (auto _ : state) {
    for (int i = 0; i < 300; ++i) a.Actualiza(nullptr, 0, 0, 0, 0, "B", false);
    benchmark::DoNotOptimize(a.GetFrame());
  }
}
BENCHMARK(BM_AnimadorSimple_300Ticks);

void BM_Reproductor_300Avanza(benchmark::State& state) {
  Entorno e;
  if (!e.ok) return state.SkipWithError("veltatool failed");
  auto r = e.cache.CreaReproductor("COMANDO.ABI");
  if (!r) return state.SkipWithError("not loaded");
  r->PlaySecuenciaIndice(0, 0, true);
  for (auto _ : state) {
    for (int i = 0; i < 300; ++i) r->Avanza(0.5f);
    benchmark::DoNotOptimize(r->GetCursor().GetFrame());
  }
}
BENCHMARK(BM_Reproductor_300Avanza);

// The box figure's seven nodes and its first again, on "Parado" at frame 7.5.
void BM_Animador_OchoNodos(benchmark::State& state) {
  Entorno e;
  if (!e.ok) return state.SkipWithError("veltatool failed");
  AnimadorSimple a;
  if (a.InitAni(0, "S300.ANI", 5, 20, false) != 0) return state.SkipWithError("not loaded");
  const int32_t aiNodos[8] = {0, 1, 2, 3, 4, 5, 6, 0};
  TVector3 aPos[8];
  for (auto _ : state) {
    benchmark::DoNotOptimize(a.GetPosicionNodosIdx(8, aiNodos, aPos, 0, 7.5f, true));
    benchmark::DoNotOptimize(aPos[7].z);
  }
}
BENCHMARK(BM_Animador_OchoNodos);

void BM_CtrlAnim_TransformaPose(benchmark::State& state) {
  Entorno e;
  if (!e.ok) return state.SkipWithError("veltatool failed");
  AnimadorSimple a;
  if (a.InitAni(0, "S300.ANI", 5, 20, false) != 0) return state.SkipWithError("not loaded");
  for (auto _ : state) {
    GEDatosRenderModelo d;
    benchmark::DoNotOptimize(a.GetCtrlAnim()->TransformaPose(0, 7.5f, 1, ~uint64_t(0), d, 0.0f));
    benchmark::DoNotOptimize(d.GetPoses());
  }
}
BENCHMARK(BM_CtrlAnim_TransformaPose);

}  // namespace

VELTA_BENCHMARK_MAIN({"FicheroAni::Init / LoadFile of a 300-sequence binary .ANI", "BM_FicheroAni_Init",
                      "BM_FicheroAni_LoadFile", velta_bench::Measure::Time, 1.5, false},
                     {"300 AnimadorSimple ticks / 300 player advances", "BM_AnimadorSimple_300Ticks",
                      "BM_Reproductor_300Avanza", velta_bench::Measure::Time, 2.0, false},
                     {"eight node positions / one whole pose", "BM_Animador_OchoNodos",
                      "BM_CtrlAnim_TransformaPose", velta_bench::Measure::Time, 1.3, false})
