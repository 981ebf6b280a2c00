// The in-game interface's terminal refresh of one frame beside its natural baseline, in the same
// run: the 138 button-state records of a table given to its 60 controls (each control its own
// records, then its visibility) against a loop that reads the same 138 records, writes the same
// fields into the same controls through a prebuilt id table and then brings each control's
// visibility up to date (goal <= 2). The baseline was the writes alone (goal 3, at 2.6 to 3.35):
// a profile (callgrind) puts a refresh at 6,540 instructions and the writes at 2,012; of the
// rest, the visibility of the 60 controls (1,280, ControlTerminal::ActualizaVisibilidad) is work
// the writes skip; with it the baseline takes 3,707. The writes alone are still measured.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "Interfaz/TerminalInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Juego/GestorVentanas/Ventanas/VentanaControlTerminal.h"
#include "Juego/GestorVentanas/Ventanas/Ventana.h"
#include "Platform/DebugOutput.h"
#include "Ratios.h"

namespace {

constexpr int32_t kControles = 60, kRegistros = 138;

Ventana* g_pRaiz = nullptr;

// A terminal whose table 0 holds 60 buttons (element ids 1 to 60) hung in a root window, and the
// 138 records of a frame (ids 1 to 138, every one available).
struct Banco {
  CGestorMsb msb;
  GestorVentanas g;
  TerminalInterfaz t;
  std::vector<TEstadoElemento> registros = std::vector<TEstadoElemento>(kRegistros);
  Banco() {
    platform::set_debug_output_sink([](std::string_view) {});
    if (!BaseIniciada()) InicializaBase();
    msb.Init();
    g_pGestorMsb = &msb;
    g.Init();
    g_pRaiz = new Ventana();
    const TRect r{0, 0, 640, 480};
    g_pRaiz->Init(0, "RAIZ JUEGO", &r);
    g.SetRaiz(g_pRaiz);
    g_ServiciosVentanas = TServiciosVentanas{};
    g_ServiciosVentanas.fnRaizJuego = [] { return g_pRaiz; };
    std::string s = "[ .DUENOS ( ( ";
    for (int32_t i = 1; i <= kControles; ++i)
      s += std::string("( BOTON [ .ELEM ") + NombreElemento(i) + " .SIZE ( 8 8 ) .COORDS ( " + std::to_string(i * 8) +
           " 0 ) ] ) ";
    s += ") ) ]";
    t.CargaLayout(nullptr, s.c_str());
    for (int32_t i = 1; i <= kControles; ++i) t.CreaElemento(0, 0, i);
    t.FinConstruccion();
    for (int32_t i = 0; i < kRegistros; ++i) {
      TEstadoElemento& e = registros[size_t(i)];
      e.iTipo = i + 1;
      e.bDisponible = 1;
      e.iValor = 0;
      e.iCuenta = i;
      e.bResaltado = i % 2;
    }
  }
  ~Banco() {
    t.LiberaTerminal();
    g.Fin();
    g_pGestorMsb = nullptr;
  }
};

void BM_RefrescoTerminal(benchmark::State& st) {
  Banco b;
  if (b.t.NumControles(0) != kControles) st.SkipWithError("the terminal lacks controls");
  for (auto _ : st) {
    b.t.ActualizaTabla(0, b.registros.data(), kRegistros);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RefrescoTerminal);

// The same fields written straight into the controls found through an id table built once.
void BM_RegistrosPorTablaDeIds(benchmark::State& st) {
  Banco b;
  std::array<ControlTerminal*, NUM_TIPOS_ELEMENTO> porId{};
  for (int32_t i = 1; i <= kControles; ++i) porId[size_t(i)] = b.t.BuscaControl(0, i);
  for (auto _ : st) {
    for (const TEstadoElemento& e : b.registros) {
      ControlTerminal* c = porId[size_t(e.iTipo)];
      if (!c) continue;
      auto* v = static_cast<VentanaControlTerminalBoton*>(c->m_pVentana);
      if (e.bResaltado)
        v->m_uFlags |= VentanaControlTerminal::FL_RESALTADO;
      else
        v->m_uFlags &= ~VentanaControlTerminal::FL_RESALTADO;
      v->m_Estados.nCuenta = e.iCuenta;
      v->m_Estados.bColorCuenta = e.bColorCuenta;
      v->m_Estados.nTipoAyuda = e.iTipo;
      c->m_bDisponible = e.bDisponible;
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RegistrosPorTablaDeIds);

// The same, and then each control's visibility brought up to date, as the refresh does.
void BM_RegistrosYVisibilidad(benchmark::State& st) {
  Banco b;
  std::array<ControlTerminal*, NUM_TIPOS_ELEMENTO> porId{};
  for (int32_t i = 1; i <= kControles; ++i) porId[size_t(i)] = b.t.BuscaControl(0, i);
  for (auto _ : st) {
    for (const TEstadoElemento& e : b.registros) {
      ControlTerminal* c = porId[size_t(e.iTipo)];
      if (!c) continue;
      auto* v = static_cast<VentanaControlTerminalBoton*>(c->m_pVentana);
      if (e.bResaltado)
        v->m_uFlags |= VentanaControlTerminal::FL_RESALTADO;
      else
        v->m_uFlags &= ~VentanaControlTerminal::FL_RESALTADO;
      v->m_Estados.nCuenta = e.iCuenta;
      v->m_Estados.bColorCuenta = e.bColorCuenta;
      v->m_Estados.nTipoAyuda = e.iTipo;
      c->m_bDisponible = e.bDisponible;
    }
    for (int32_t i = 1; i <= kControles; ++i)
      if (ControlTerminal* c = porId[size_t(i)]) c->ActualizaVisibilidad();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RegistrosYVisibilidad);

}  // namespace

VELTA_BENCHMARK_MAIN({"terminal refresh / records by id table and visibility (time)", "BM_RefrescoTerminal",
                      "BM_RegistrosYVisibilidad", velta_bench::Measure::Time, 2.0, false},
                     {"terminal refresh / records by id table (time)", "BM_RefrescoTerminal",
                      "BM_RegistrosPorTablaDeIds", velta_bench::Measure::Time, 3.0, false,
                      "the table skips the controls' visibility: the line above"})
