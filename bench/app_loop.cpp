// The application shell: start-up to the first presented frame (the real program, headless, on
// the sample data, against spawning a program that does nothing), and one idle frame of the
// application manager without its sleep (run and draw of the main menu into a 640 × 480 back
// buffer, against clearing that buffer with memset).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Superficie.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "Juego/Mision/Preferencias.h"
#include "Platform/DisplayBackend.h"

namespace fs = std::filesystem;

namespace {

// The build tree: this program lives in <build>/bench.
fs::path Build() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path(); }

void BM_ProcesoVacio(benchmark::State& st) {
  for (auto _ : st) benchmark::DoNotOptimize(std::system("true"));
}
BENCHMARK(BM_ProcesoVacio)->Unit(benchmark::kMillisecond)->Iterations(10);

// Start-up, one frame presented, shutdown (a close is injected after the first frame).
void BM_ArranquePrimerFrame(benchmark::State& st) {
  const fs::path build = Build();
  const std::string orden = "cd '" + (build / "run").string() +
                            "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VELTA_QUIT_AFTER_FRAMES=1 '" +
                            (build / "src" / "Main" / "velta").string() + "' -NOCONSOLE -NoLimitedFps > /dev/null 2>&1";
  for (auto _ : st) {
    if (std::system(orden.c_str()) != 0) st.SkipWithError("velta failed");
  }
}
BENCHMARK(BM_ArranquePrimerFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

constexpr uint32_t kAncho = 640, kAlto = 480;

void BM_MemsetBackBuffer(benchmark::State& st) {
  std::vector<uint8_t> buf(size_t(kAncho) * kAlto * 2);
  for (auto _ : st) {
    std::memset(buf.data(), 0, buf.size());
    benchmark::ClobberMemory();
  }
  st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(buf.size()));
}
BENCHMARK(BM_MemsetBackBuffer);

void BM_FrameInactivo(benchmark::State& st) {
  if (!BaseIniciada()) InicializaBase();
  CGestorFicheros ficheros;
  ficheros.Init((Build() / "run").string().append("/").c_str());
  g_pGestorFicheros = &ficheros;
  CGestorMsb msb;
  msb.Init();
  g_pGestorMsb = &msb;
  Preferencias prefs;
  prefs.m_iTipoCPU = 3;
  g_pPreferencias = &prefs;
  auto dd = platform::create_headless_display_backend();
  GESuperficieDD s;
  s.CreaOffscreen(dd.get(), kAncho, kAlto, true, 16, 0xF800, 0x07E0, 0x001F);
  {
    GestorAplicacion g;
    g_pGestorAplicacion = &g;
    if (g.Init() != 0) {
      st.SkipWithError("the application manager did not start");
    } else {
      g.Ritmo().m_bLimiteFrames = false;
      GEContextoGrafico ctx;
      ctx.Init(&s);
      for (auto _ : st) {
        g.Run();
        g.Draw(ctx);
      }
    }
    g.Fin();
    g_pGestorAplicacion = nullptr;
  }
  g_pPreferencias = nullptr;
  g_pGestorMsb = nullptr;
  g_pGestorFicheros = nullptr;
}
BENCHMARK(BM_FrameInactivo);

}  // namespace
