// The window toolkit per frame, each beside its natural baseline measured in the same run, with
// the ratios printed at the end:
// - a tree of 100 windows (run with the hover update, then draw) against memset of a 640 x 480
//   RGB565 frame (goal <= 0.10);
// - the mini-map with 500 units (and with none: its picture alone) against memcpy of its
//   picture's rows (goal <= 1.5).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "AppWindow/EventoInput.h"
#include "Base/Memoria.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/Paleta.h"
#include "EngineGrafico/Superficie.h"
#include "Juego/GestorVentanas/ResourceLibrary.h"
#include "Juego/GestorVentanas/Ventanas/ControlTerminal.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"
#include "Juego/GestorVentanas/Ventanas/LayoutInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Juego/GestorVentanas/Ventanas/VentanaBoton.h"
#include "Juego/GestorVentanas/Ventanas/VentanaControlTerminalMapa.h"
#include "Platform/DisplayBackend.h"
#include "Ratios.h"

namespace {

constexpr int32_t kAncho = 640, kAlto = 480;

struct Marco {
  std::unique_ptr<platform::DisplayBackend> dd = platform::create_headless_display_backend();
  GESuperficieDD sup;
  GEContextoGrafico ctx;
  Marco() {
    sup.CreaOffscreen(dd.get(), kAncho, kAlto, true, 16, 0xF800, 0x07E0, 0x001F);
    ctx.Init(&sup);
  }
};

// An 8-bit run-length picture, opaque, ancho x alto.
std::unique_ptr<GEBitmapRLE> Imagen(uint32_t ancho, uint32_t alto, GEPaleta& paleta) {
  auto g = std::make_unique<GEBitmapRLE>();
  std::vector<uint8_t> runs;
  std::vector<uint32_t> filas;
  for (uint32_t y = 0; y < alto; ++y) {
    filas.push_back(uint32_t(runs.size()));
    // Transparent 0, translucent 0, then opaque runs of at most 255.
    runs.push_back(0);
    runs.push_back(0);
    for (uint32_t x = 0; x < ancho;) {
      const uint32_t n = std::min<uint32_t>(255, ancho - x);
      runs.push_back(uint8_t(n));
      for (uint32_t k = 0; k < n; ++k) runs.push_back(uint8_t((x + k + y) & 15));
      x += n;
      if (x < ancho) runs.push_back(0), runs.push_back(0), runs.push_back(0);
    }
  }
  g->Crea(ancho, alto, uint32_t(runs.size()));
  std::memcpy(g->m_pFilas, filas.data(), filas.size() * 4);
  std::memcpy(g->m_pPixeles, runs.data(), runs.size());
  g->m_pPaleta = &paleta;
  return g;
}

int32_t g_iRatonX = 0, g_iRatonY = 0;

void BM_ArbolDeCienVentanas(benchmark::State& st) {
  InicializaBase();
  g_ServiciosVentanas = TServiciosVentanas{};
  g_ServiciosVentanas.fnRatonDentro = [] { return true; };
  g_ServiciosVentanas.fnPosRaton = [](int32_t& x, int32_t& y) { x = g_iRatonX, y = g_iRatonY; };
  Marco m;
  GEPaleta paleta;
  paleta.Crea(16, 1);
  auto grafico = Imagen(16, 16, paleta);
  GestorVentanas g;
  g.Init();
  auto* raiz = new Ventana();
  const TRect r{0, 0, kAncho, kAlto};
  raiz->Init(0, "raiz", &r);
  g.SetRaiz(raiz);
  // Ten panels of nine overlay buttons each: 100 windows under the root.
  for (int32_t p = 0; p < 10; ++p) {
    auto* panel = new Ventana();
    const TRect rp{p * 64, 0, 64, kAlto};
    panel->Init(p, "panel", &rp);
    raiz->MeteHijo(panel);
    for (int32_t b = 0; b < 9; ++b) {
      auto* boton = new VentanaBoton();
      boton->Init(false, false);
      boton->SetGrafico(grafico.get());
      boton->SetPos(p * 64 + 8, b * 48 + 8);
      panel->MeteHijo(boton);
    }
  }
  g_iRatonX = 3 * 64 + 10;
  g_iRatonY = 2 * 48 + 10;
  TEventoInput e{EVI_MOUSEMOVE, g_iRatonX, g_iRatonY, 0, 0, 0};
  g.EventoRaton(0, e);  // one button lit under the mouse
  auto frame = [&] {
    g.Run();
    g.Draw(m.ctx);
  };
  for (auto _ : st) frame();
  g_ServiciosVentanas = TServiciosVentanas{};
}
BENCHMARK(BM_ArbolDeCienVentanas);

// The frame the tree is drawn into: 640 x 480 RGB565 pixels.
void BM_Memset640x480(benchmark::State& st) {
  std::vector<uint8_t> buf(size_t(kAncho) * kAlto * 2);
  for (auto _ : st) {
    std::memset(buf.data(), 0x5A, buf.size());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Memset640x480);

std::vector<TBichoMapa> g_Bichos;

void BM_MiniMapaQuinientasUnidades(benchmark::State& st) {
  InicializaBase();
  Marco m;
  GEPaleta paleta;
  paleta.Crea(16, 1);
  auto picture = Imagen(256, 192, paleta);
  // The mission's graphics are not read: the picture goes straight into the control.
  LayoutInterfaz layout;
  layout.SetVisible(true);
  ControlTerminal dueno;
  dueno.m_pLayout = &layout;
  VentanaControlTerminalMapa mapa;
  mapa.m_tTransformacion.Init(4096.0f, 0, 0, 256, 0);
  mapa.m_pGrafico = picture.get();
  mapa.m_nEscenarioExterior = 0;
  mapa.VentanaControlTerminal::Init(&dueno, 0, 300, 80, 256, 192, false, false, true);
  g_Bichos.clear();
  for (int32_t i = 0; i < st.range(0); ++i) {
    TBichoMapa b;
    b.x = float((i * 37) % 4000);
    b.y = -float((i * 53) % 3000);
    b.iEscenario = i % 10 == 0 ? 1 : 0;
    b.bEnMapas = true;
    b.iTipoMapa = 1 + i % 6;
    b.iBando = i % 3;
    g_Bichos.push_back(b);
  }
  g_ServiciosMiniMapa = TServiciosMiniMapa{};
  g_ServiciosMiniMapa.fnHayMundo = [] { return true; };
  g_ServiciosMiniMapa.fnFlagsJuego = [] { return 2u; };
  // In blocks of 64, as the world hands them over.
  g_ServiciosMiniMapa.fnRecorreBichos = [](void (*fn)(const TBichoMapa*, size_t, void*), void* ctx) {
    for (size_t i = 0; i < g_Bichos.size(); i += 64) fn(&g_Bichos[i], std::min<size_t>(64, g_Bichos.size() - i), ctx);
  };
  g_ServiciosMiniMapa.fnCentroYTamActivo = [](float c[2], float t[2]) {
    c[0] = 2000, c[1] = -1500, t[0] = 640, t[1] = -480;
    return true;
  };
  for (auto _ : st) mapa.Draw(m.ctx);
  mapa.m_pDueno = nullptr;
  g_ServiciosMiniMapa = TServiciosMiniMapa{};
}
BENCHMARK(BM_MiniMapaQuinientasUnidades)->Arg(500)->Arg(0);

// The mini-map's picture rows, 256 x 192 RGB565 pixels, copied row by row into the 640-pixel
// wide frame the map is drawn on.
void BM_MemcpyFilasMiniMapa(benchmark::State& st) {
  std::vector<uint16_t> a(256 * 192), b(size_t(kAncho) * kAlto);
  for (auto _ : st) {
    for (int32_t y = 0; y < 192; ++y) std::memcpy(&b[size_t(y + 80) * kAncho + 300], &a[size_t(y) * 256], 256 * 2);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyFilasMiniMapa);

}  // namespace

using velta_bench::Measure;
VELTA_BENCHMARK_MAIN({"100-window frame / memset 640x480 (time)", "BM_ArbolDeCienVentanas", "BM_Memset640x480",
                      Measure::Time, 0.10, false},
                     {"mini-map, 500 units / memcpy of its rows (time)", "BM_MiniMapaQuinientasUnidades/500",
                      "BM_MemcpyFilasMiniMapa", Measure::Time, 1.5, false})
