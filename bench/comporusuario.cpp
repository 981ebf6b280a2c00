// A squad member's tick against its natural baseline in the same run, with the ratio printed at
// the end: CComporUsuario::Run of 6 squad members with 30 idle actions each (one of them running)
// against a plain loop doing the same work on them: reset each info record, call each action's
// info operation and the running one's Run through the base, step the five body counters
// (goal: at most 2x; the figure times the two turn about on one squad).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Armas/GestorDisparadorAliado.h"
#include "Juego/Manejables/ServiciosManejables.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/UtilesCompor/PathTool.h"
#include "Platform/DebugOutput.h"
#include "MundoQuieto.h"
#include "Ratios.h"
#include "TurnoAlterno.h"

namespace {

constexpr int kMiembros = 6;
constexpr int kAcciones = 30;

// An action with a little info work; the one given an order stays running.
class AUOciosa final : public CAcUsuario {
 public:
  explicit AUOciosa(int32_t iTipo) : m_iTipo(iTipo) {}
  int32_t GetTipo() const override { return m_iTipo; }
  bool EstaActiva() const override { return m_bActiva; }
  void Comienza(const TOrdenUsuario*) override { m_bActiva = true; }
  bool AceptaOrdenEnCurso(const TOrdenUsuario*) override { return true; }
  void Run() override {
    CAcUsuario::Run();
    ++m_iTicks;
  }
  void RellenaInfo(TInfoAliado* pInfo) override { pInfo->m_uPuedeUsar |= 1u << (m_iTipo & 31); }

 private:
  int32_t m_iTipo;
  bool m_bActiva = false;
  int32_t m_iTicks = 0;
};

// Type ids 1..31 but 7 and 19 (no class), by name.
std::vector<int32_t> TiposOciosos() {
  std::vector<int32_t> t;
  for (int32_t i = 2; int(t.size()) < kAcciones; ++i)
    if (i != 7 && i != 19) t.push_back(i);
  return t;
}

template <int32_t N>
CAcUsuario* CreaOciosa() {
  return new AUOciosa(N);
}

struct Escuadra {
  MundoQuieto base;
  std::vector<TEntradaRegistro<CAcUsuario>> filas;
  std::span<TEntradaRegistro<CAcUsuario>> filasAntes;
  std::vector<std::unique_ptr<CBicho>> unidades;
  std::vector<std::unique_ptr<CComporUsuario>> compors;
  bool ok = true;

  Escuadra() {
    g_ServiciosManejables.fnCreaGestorDisparadorAliado = CreaGestorDisparadorAliado;
    RellenaFilas();
    filasAntes = g_RegistroAccionesUsuario.GetFilas();
    g_RegistroAccionesUsuario.SetFilas(filas);
    std::string claves = "[ .ACCIONES ( ";
    for (int32_t t : TiposOciosos()) claves += std::string("( ") + GetNombreAU(t) + " [ ] ) ";
    claves += "( AUApostarse [ ] ) ) ]";
    CFicheroMsb* pDoc = base.msb.LoadText(claves.c_str());
    ok = pDoc && pDoc->EsValido();
    for (int i = 0; ok && i < kMiembros; ++i) ok = Alta(pDoc->GetRaiz(), i);
    if (pDoc) base.msb.Close(pDoc);
  }
  ~Escuadra() {
    for (auto& c : compors) c->Desliga(), c->Desactiva();
    for (auto& b : unidades) b->m_pComportamiento = nullptr;
    compors.clear();
    g_RegistroAccionesUsuario.SetFilas(filasAntes);
  }
  void RellenaFilas() {
    using Fn = CAcUsuario* (*)();
    static const Fn kCrea[] = {
        CreaOciosa<2>,  CreaOciosa<3>,  CreaOciosa<4>,  CreaOciosa<5>,  CreaOciosa<6>,  CreaOciosa<8>,
        CreaOciosa<9>,  CreaOciosa<10>, CreaOciosa<11>, CreaOciosa<12>, CreaOciosa<13>, CreaOciosa<14>,
        CreaOciosa<15>, CreaOciosa<16>, CreaOciosa<17>, CreaOciosa<18>, CreaOciosa<20>, CreaOciosa<21>,
        CreaOciosa<22>, CreaOciosa<23>, CreaOciosa<24>, CreaOciosa<25>, CreaOciosa<26>, CreaOciosa<27>,
        CreaOciosa<28>, CreaOciosa<29>, CreaOciosa<30>, CreaOciosa<31>, CreaOciosa<32>, CreaOciosa<33>,
    };
    const std::vector<int32_t> tipos = TiposOciosos();
    for (size_t i = 0; i < tipos.size(); ++i) filas.push_back({GetNombreAU(tipos[i]), kCrea[i]});
    filas.push_back({"AUApostarse", CreaOciosa<83>});
  }
  bool Alta(const CMsb* pRaiz, int i) {
    auto b = std::make_unique<CBicho>();
    std::snprintf(b->m_szToken, sizeof b->m_szToken, "COMANDO%d", i);
    b->m_iVidaInicial = b->m_iVida = 100;
    b->m_bInicializado = 1;
    auto c = std::make_unique<CComporUsuario>();
    if (c->Init(pRaiz) != 0) return false;
    b->m_pComportamiento = c.get();
    if (c->Liga(b.get()) != 0) return false;
    c->PostInit();
    c->Run();  // the start: mode 0 to normal play
    TOrdenUsuario o;
    o.eVerbo = V_ACUCHILLA;  // the knife action (type 2) keeps running
    c->RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(&o));
    if (!c->GetAUActiva()) return false;
    unidades.push_back(std::move(b));
    compors.push_back(std::move(c));
    return true;
  }
};

void RunEscuadra(Escuadra& e) {
  for (auto& c : e.compors) c->Run();
}

// The two below as the pair timed turn about has them (the same work): the squad's tick, and
// the same work written out.
struct BucleSimple {
  struct Contadores {
    float fOxigeno = 100, fEsfuerzo = 100, fFrio = 100;
    int32_t iInquieto = 0, iVentana = 0;
  };
  Escuadra& e;
  std::vector<TInfoAliado> infos = std::vector<TInfoAliado>(e.compors.size());
  std::vector<Contadores> cont = std::vector<Contadores>(e.compors.size());

  void operator()() {
    for (size_t i = 0; i < e.compors.size(); ++i) {
      CComporUsuario& c = *e.compors[i];
      TInfoAliado& info = infos[i];
      info.Reset();
      for (const auto& a : c.GetAUs()) a->RellenaInfo(&info);
      if (CAcUsuario* a = c.GetAUActiva(); a && a->EstaActiva()) a->Run();
      Contadores& k = cont[i];
      k.fOxigeno = k.fOxigeno < 100 ? k.fOxigeno + 1 : 100;
      k.fEsfuerzo = k.fEsfuerzo < 100 ? k.fEsfuerzo + 0.5f : 100;
      k.fFrio = k.fFrio < 100 ? k.fFrio + 0.25f : 100;
      k.iInquieto = c.GetActuando() ? 0 : k.iInquieto + 1;
      k.iVentana = k.iVentana > 0 ? k.iVentana - 1 : 0;
      benchmark::DoNotOptimize(info);
      benchmark::DoNotOptimize(k);
    }
  }
};

void BM_ComporUsuarioRun(benchmark::State& state) {
  Escuadra e;
  if (!e.ok) return state.SkipWithError("squad not built");
  for (auto _ : state)
    for (auto& c : e.compors) c->Run();
}
BENCHMARK(BM_ComporUsuarioRun);

// The same work written out: the records, the actions' info, the running action, five counters.
void BM_BucleSimple(benchmark::State& state) {
  Escuadra e;
  if (!e.ok) return state.SkipWithError("squad not built");
  struct Contadores {
    float fOxigeno = 100, fEsfuerzo = 100, fFrio = 100;
    int32_t iInquieto = 0, iVentana = 0;
  };
  std::vector<TInfoAliado> infos(e.compors.size());
  std::vector<Contadores> cont(e.compors.size());
  for (auto _ : state) {
    for (size_t i = 0; i < e.compors.size(); ++i) {
      CComporUsuario& c = *e.compors[i];
      TInfoAliado& info = infos[i];
      info.Reset();
      for (const auto& a : c.GetAUs()) a->RellenaInfo(&info);
      if (CAcUsuario* a = c.GetAUActiva(); a && a->EstaActiva()) a->Run();
      Contadores& k = cont[i];
      k.fOxigeno = k.fOxigeno < 100 ? k.fOxigeno + 1 : 100;
      k.fEsfuerzo = k.fEsfuerzo < 100 ? k.fEsfuerzo + 0.5f : 100;
      k.fFrio = k.fFrio < 100 ? k.fFrio + 0.25f : 100;
      k.iInquieto = c.GetActuando() ? 0 : k.iInquieto + 1;
      k.iVentana = k.iVentana > 0 ? k.iVentana - 1 : 0;
      benchmark::DoNotOptimize(info);
      benchmark::DoNotOptimize(k);
    }
  }
}
BENCHMARK(BM_BucleSimple);

// The two above turn about on one squad, 500 ticks a side a turn: the ratio's figure.
void BM_ComporUsuarioTurnoAlterno(benchmark::State& state) {
  Escuadra e;
  if (!e.ok) return state.SkipWithError("squad not built");
  BucleSimple bucle{e};
  velta_bench::TimeTurnAbout(state, 500, [&] { RunEscuadra(e); }, bucle);
}
BENCHMARK(BM_ComporUsuarioTurnoAlterno)->UseManualTime();

}  // namespace

VELTA_BENCHMARK_MAIN({"CComporUsuario::Run 6 x 30 idle actions / plain loop", "BM_ComporUsuarioRun",
                      "BM_BucleSimple", velta_bench::Measure::Time, 2.0, false, nullptr,
                      "BM_ComporUsuarioTurnoAlterno/manual_time"})
