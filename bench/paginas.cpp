// The campaign list of the mission page with 100 rows, all shown (its rows' colour escapes and
// font glyphs, the list's selection highlight), against the same 100 row texts printed with the
// drawing context's Printf at the same points, in the same frame (goal <= 2).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Fuente.h"
#include "EngineGrafico/Superficie.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/PaginaMenu.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"
#include "Juego/GestorVentanas/Ventanas/VentanaLista.h"
#include "Platform/DisplayBackend.h"
#include "Ratios.h"

namespace {

constexpr int32_t kFilas = 100, kAlto = 16, kAncho = 640, kAltoMarco = kFilas * kAlto + 100;

struct Marco {
  std::unique_ptr<platform::DisplayBackend> dd = platform::create_headless_display_backend();
  GESuperficieDD sup;
  GEContextoGrafico ctx;
  Marco() {
    sup.CreaOffscreen(dd.get(), kAncho, kAltoMarco, true, 16, 0xF800, 0x07E0, 0x001F);
    ctx.Init(&sup);
  }
};

std::string Titulo(int32_t i) { return "Mision de la campana numero " + std::to_string(i); }

// The sample data's list font, as the pages use it.
struct Fuente {
  CGestorFicheros ficheros;
  std::unique_ptr<GEFuente> fuente;
  Fuente() {
    InicializaBase();
    ficheros.Init(VELTA_RUN_DIR "/");
    g_pGestorFicheros = &ficheros;
    fuente = FontFactory("DATA\\FONTS\\Font_12_Color.fnc");
    g_pFuente12Color = fuente.get();
  }
  ~Fuente() {
    g_pFuente12Color = nullptr;
    g_pGestorFicheros = nullptr;
  }
};

void BM_ListaMisionesCienFilas(benchmark::State& st) {
  Fuente f;
  if (!f.fuente) {
    st.SkipWithError("no list font in the sample data");
    return;
  }
  Marco m;
  // The list as a page holds it: in a window tree under a manager, which keeps its visible area.
  GestorVentanas gestor;
  gestor.Init();
  auto* pagina = new Ventana();
  const TRect todo{0, 0, kAncho, kAltoMarco};
  pagina->Init(0, "PAGINA", &todo);
  auto* lista = new VentanaLista();
  const TRect r{173, 50, 292, kFilas * f.fuente->GetAltoLinea()};
  lista->Init(f.fuente->GetAltoLinea(), &r);
  lista->SetRect(r);
  pagina->MeteHijo(lista);
  gestor.SetRaiz(pagina);
  for (int32_t i = 0; i < kFilas; ++i) {
    const std::string t = Titulo(i);
    lista->MeteFila(new FilaMision(f.fuente.get(), t.c_str(), "MUESTRA", "MUESTRA"));
  }
  if (lista->m_nFilasVisibles != kFilas) st.SkipWithError("not every row is shown");
  for (auto _ : st) {
    gestor.Draw(m.ctx);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ListaMisionesCienFilas);

void BM_PrintfCienFilas(benchmark::State& st) {
  Fuente f;
  Marco m;
  const int32_t alto = f.fuente ? f.fuente->GetAltoLinea() : kAlto;
  std::vector<std::string> textos;
  for (int32_t i = 0; i < kFilas; ++i) {
    std::string t = " ";
    t += Titulo(i);
    textos.push_back(t);
  }
  for (auto _ : st) {
    for (int32_t i = 0; i < kFilas; ++i)
      GEContextoGrafico::Printf(&m.ctx, 177, 50 + i * alto, 0xFFFF, 0, "%s", textos[size_t(i)].c_str());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PrintfCienFilas);

}  // namespace

using velta_bench::Measure;
VELTA_BENCHMARK_MAIN({"mission list, 100 rows / Printf of the 100 texts (time)", "BM_ListaMisionesCienFilas",
                      "BM_PrintfCienFilas", Measure::Time, 2.0, false})
