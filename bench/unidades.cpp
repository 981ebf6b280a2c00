// The units' hot paths against their natural baselines, in one run:
// - "RUN BICHOS" of 1000 units whose motor, sight and behaviour are stubs, against the same
//   tick written out by hand: the same phases called directly with the same checks and reads
//   (staged position, senses held, each component, lighting, flashing, the selection zone, the
//   container, the sight flags). With the profiler on, the hand-written tick also reads the
//   performance counter as often as the profiled tick does (ten times a unit: its own section,
//   the six phases, which share readings where one ends and the next begins, and the gap before
//   the animator) and adds the differences up;
// - 10,000 deferred messages queued and delivered, against direct RecibeMensaje (also turn about);
// - DistanciaCuadradoBichos against a raw squared distance;
// - EstaEnAnguloDeVision against std::atan2 alone;
// - LineaDespejada with 200 sight blockers against a loop of SegmentoCruzaVolumen over them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "Base/Memoria.h"
#include "Juego/Geometria/LineasDespejadas.h"
#include "Juego/Mundo/CargadorMapasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Accion.h"
#include "Juego/Unidades/Animador2d.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/Unidades/ZonaSeleccion.h"
#include "MapaEscrito.h"
#include "Ratios.h"
#include "TurnoAlterno.h"
#include "Utils/FuentesTiempo.h"
#include "Utils/Profiler.h"
#include "veltatool/sectormap_writer.h"

namespace {

int g_iCuenta = 0;  // what the stubs touch, so that no call is optimised away

struct MotorStub : Motor {
  void Run() override { ++g_iCuenta; }
};
struct VistaStub : Vista {
  void Run() override { ++g_iCuenta; }
};
struct ComporStub : CComportamiento {
  void Run() override { ++g_iCuenta; }
  void RecibeMensaje(int32_t i, intptr_t) override { g_iCuenta += i; }
};

constexpr int kBichos = 1000;
constexpr int kMensajes = 10000;
constexpr int kBloqueadores = 200;

// One square sector 2000 on a side.
std::unique_ptr<CMapasSectores> Mapa() {
  sectormap::Mapa mapa;
  mapa.nombre = "LLANO";
  sectormap::Sector s;
  s.flags = 0x1;
  for (auto [a, b] : {std::pair{0.0f, 0.0f}, {2000.0f, 0.0f}, {2000.0f, 2000.0f}, {0.0f, 2000.0f}})
    s.vertices.push_back({a, b, 0});
  mapa.sectores.push_back(std::move(s));
  return CargaMapaEscrito(mapa, "llano.sec");
}

struct Unidades {
  std::unique_ptr<CMapasSectores> mapas = Mapa();
  std::vector<std::unique_ptr<CBicho>> bichos;
  explicit Unidades(int n) {
    InicializaBase();
    CSector* pSector = mapas ? mapas->GetMapa(0)->GetSectorPorIndice(0) : nullptr;
    std::mt19937 rng(1030);
    std::uniform_real_distribution<float> xy(1.0f, 1999.0f);
    for (int i = 0; i < n; ++i) {
      auto b = std::make_unique<CBicho>();
      char szToken[16];
      std::snprintf(szToken, sizeof szToken, "B%d", i);
      b->SetToken(szToken);
      b->m_pMotor = new MotorStub;
      b->m_pVista = new VistaStub;
      b->m_pComportamiento = new ComporStub;
      b->m_pComportamiento->Liga(b.get());
      b->m_Pos = {{xy(rng), xy(rng), 0.0f}, pSector};
      b->m_aAngulo = static_cast<uint32_t>(rng());
      bichos.push_back(std::move(b));
    }
  }
};

void BM_RunBichos(benchmark::State& state) {
  Unidades u(kBichos);
  for (auto _ : state)
    for (auto& b : u.bichos) b->Run();
  benchmark::DoNotOptimize(g_iCuenta);
}
BENCHMARK(BM_RunBichos);

// The profiler measuring: the mission's profiling flag on, the units' root expanded, so that every
// unit times its own section and the six shared phases.
void BM_RunBichosConProfiler(benchmark::State& state) {
  g_Profiler.Init();
  g_ServiciosProfiler.fnPerfilActivo = [] { return true; };
  g_Profiler.m_Juego.pBichos = g_Profiler.NewRoot("Bichos", true);
  {
    Unidades u(kBichos);
    for (auto _ : state) {
      for (auto& b : u.bichos) b->Run();
      g_Profiler.FinDeFrame();
    }
  }
  g_ServiciosProfiler.fnPerfilActivo = nullptr;
  g_Profiler.Libera();
}
BENCHMARK(BM_RunBichosConProfiler);

// What the profiled tick adds to the hand-written one: counter readings, differences summed.
struct Lecturas {
  uint64_t uSuma = 0, uAnterior = 0;
  void Lee() {
    uint64_t t = 0;
    GetPerformanceCounter(&t);
    uSuma += t - uAnterior;
    uAnterior = t;
  }
};
struct SinLecturas {
  void Lee() {}
};

// One unit's tick by hand: the phases of CBicho::Run with the same checks and reads, called
// directly, `lecturas` where the profiled tick reads the counter.
template <class TLecturas>
void TickDirecto(CBicho& b, TLecturas& lecturas) {
  lecturas.Lee();
  const bool bActivo = (b.m_uFlagsBicho & FL_INUTILIZADO) == 0;
  if (bActivo) {
    if (b.m_bPosPendiente) {
      b.m_bPosPendiente = 0;
      b.m_Pos = {b.m_vPosPendiente, b.m_pSectorPendiente};
      b.m_aAngulo = b.m_aAnguloPendiente;
      b.m_uFlagsBicho |= FL_BICHO_MOVIDO;
    }
    const bool bPausa = g_ServiciosUnidades.fnSentidosEnPausa && g_ServiciosUnidades.fnSentidosEnPausa();
    lecturas.Lee();
    if (b.m_pMotor) b.m_pMotor->Run();
    lecturas.Lee();
    if (b.m_pVista && !bPausa) b.m_pVista->Run();
    lecturas.Lee();
    if (b.m_pOido) b.m_pOido->Run();
    if (b.m_pOlfato && !bPausa) b.m_pOlfato->Run();
    if (b.m_pHabitaculo) b.m_pHabitaculo->Run();
  }
  lecturas.Lee();
  if (b.m_pComportamiento) b.m_pComportamiento->Run();
  lecturas.Lee();
  if (!bActivo) return lecturas.Lee();
  if (g_pMundo) {
    TLuz luz;
    g_pMundo->GetLuz(b.m_Pos.vPos, b.m_iEscenario, luz);
    benchmark::DoNotOptimize(luz);
  }
  // These units flash nothing: the flashing update stops any flash.
  if (b.m_pPortador || b.m_pContenidoEn || b.m_pHabitaculoDentro) b.m_iTicksFlasheo = 0;
  if (b.m_iTicksFlasheo > 0) --b.m_iTicksFlasheo;
  else if (!(b.m_uFlagsFlasheo & 0x4) && !b.EstaMuerto()) b.DejaDeFlashear();
  lecturas.Lee();
  if (b.m_pAnimador) b.m_pAnimador->Actualiza(b.m_Pos.pSector, static_cast<int32_t>(b.m_aAngulo), b.m_Pos.vPos.x,
                                              b.m_Pos.vPos.y, b.m_Pos.vPos.z, b.m_szToken, false);
  else if (b.m_pAnimador2d) b.m_pAnimador2d->Actualiza();
  lecturas.Lee();
  if (b.m_ListaAcciones.Num() != 0) {
    CIteradorLista<Accion*> it;
    for (it.Comienza(b.m_ListaAcciones); !it.AlFinal(); it.Siguiente())
      if (Accion* p = it.Actual()) p->Run();
    it.Termina();
  }
  lecturas.Lee();
  if (b.m_pZonaSeleccion) {
    b.m_pZonaSeleccion->SetPosicion(b.m_Pos.vPos, b.m_pVolColision ? b.m_pVolColision->m_fAltura : 0.0f);
    b.m_pZonaSeleccion->SetAngulo(b.m_aAngulo);
    b.m_pZonaSeleccion->m_iEscenario = b.m_iEscenario;
  }
  if (b.m_pContenedor) b.m_pContenedor->Run();
  const bool bVisto = (b.m_uFlagsBicho & FL_BICHO_VISTO_AUX) != 0;
  const uint32_t uFlags = (b.m_uFlagsBicho & ~(FL_BICHO_VISTO_POR_ALEMANES | FL_BICHO_VISTO_AUX)) |
                          (bVisto ? FL_BICHO_VISTO_POR_ALEMANES : 0u);
  if (uFlags != b.m_uFlagsBicho) b.m_uFlagsBicho = uFlags;
  if (b.m_pHabitaculoDentro) b.m_Pos = b.m_pHabitaculoDentro->m_Pos;
  lecturas.Lee();
}

void BM_TickDirecto(benchmark::State& state) {
  Unidades u(kBichos);
  SinLecturas sin;
  for (auto _ : state)
    for (auto& b : u.bichos) TickDirecto(*b, sin);
  benchmark::DoNotOptimize(g_iCuenta);
}
BENCHMARK(BM_TickDirecto);

void BM_TickDirectoConLecturas(benchmark::State& state) {
  Unidades u(kBichos);
  Lecturas lecturas;
  for (auto _ : state)
    for (auto& b : u.bichos) TickDirecto(*b, lecturas);
  benchmark::DoNotOptimize(lecturas.uSuma);
  benchmark::DoNotOptimize(g_iCuenta);
}
BENCHMARK(BM_TickDirectoConLecturas);

// The three stubs alone, for reference.
void BM_LlamadasDirectas(benchmark::State& state) {
  Unidades u(kBichos);
  for (auto _ : state)
    for (auto& b : u.bichos) {
      b->m_pMotor->Run();
      b->m_pVista->Run();
      b->m_pComportamiento->Run();
    }
  benchmark::DoNotOptimize(g_iCuenta);
}
BENCHMARK(BM_LlamadasDirectas);

void BM_MensajesDiferidos(benchmark::State& state) {
  Unidades u(100);
  CMensajesDiferidos m;
  for (auto _ : state) {
    for (int i = 0; i < kMensajes; ++i) m.Mete(u.bichos[static_cast<size_t>(i % 100)].get(), 1, i);
    m.Run(nullptr, nullptr);
  }
  benchmark::DoNotOptimize(g_iCuenta);
}
BENCHMARK(BM_MensajesDiferidos);

void BM_RecibeMensajeDirecto(benchmark::State& state) {
  Unidades u(100);
  for (auto _ : state)
    for (int i = 0; i < kMensajes; ++i) u.bichos[static_cast<size_t>(i % 100)]->RecibeMensaje(1, i);
  benchmark::DoNotOptimize(g_iCuenta);
}
BENCHMARK(BM_RecibeMensajeDirecto);

// The two above turn about, 20 of each a turn, on the same units: the ratio's figure. One of each
// first, so that the queues have grown before any is timed.
void BM_MensajesTurnoAlterno(benchmark::State& state) {
  Unidades u(100);
  CMensajesDiferidos m;
  const auto diferidos = [&] {
    for (int i = 0; i < kMensajes; ++i) m.Mete(u.bichos[static_cast<size_t>(i % 100)].get(), 1, i);
    m.Run(nullptr, nullptr);
  };
  const auto directos = [&] {
    for (int i = 0; i < kMensajes; ++i) u.bichos[static_cast<size_t>(i % 100)]->RecibeMensaje(1, i);
  };
  diferidos();
  directos();
  velta_bench::TimeTurnAbout(state, 20, diferidos, directos);
  benchmark::DoNotOptimize(g_iCuenta);
}
BENCHMARK(BM_MensajesTurnoAlterno)->UseManualTime();

void BM_DistanciaCuadradoBichos(benchmark::State& state) {
  Unidades u(kBichos);
  for (auto _ : state) {
    float f = 0.0f;
    for (size_t i = 1; i < u.bichos.size(); ++i) f += DistanciaCuadradoBichos(u.bichos[i - 1].get(), u.bichos[i].get());
    benchmark::DoNotOptimize(f);
  }
}
BENCHMARK(BM_DistanciaCuadradoBichos);

void BM_DistanciaCuadradaCruda(benchmark::State& state) {
  Unidades u(kBichos);
  for (auto _ : state) {
    float f = 0.0f;
    for (size_t i = 1; i < u.bichos.size(); ++i) {
      const TVector3& a = u.bichos[i - 1]->m_Pos.vPos;
      const TVector3& b = u.bichos[i]->m_Pos.vPos;
      const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
      f += dx * dx + dy * dy + dz * dz;
    }
    benchmark::DoNotOptimize(f);
  }
}
BENCHMARK(BM_DistanciaCuadradaCruda);

void BM_EstaEnAnguloDeVision(benchmark::State& state) {
  Unidades u(kBichos);
  for (auto _ : state) {
    int n = 0;
    for (size_t i = 1; i < u.bichos.size(); ++i) n += EstaEnAnguloDeVision(u.bichos[i - 1].get(), u.bichos[i].get(), 45.0f);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_EstaEnAnguloDeVision);

void BM_Atan2(benchmark::State& state) {
  Unidades u(kBichos);
  for (auto _ : state) {
    float f = 0.0f;
    for (size_t i = 1; i < u.bichos.size(); ++i) {
      const TVector3& a = u.bichos[i - 1]->m_Pos.vPos;
      const TVector3& b = u.bichos[i]->m_Pos.vPos;
      f += std::atan2(b.y - a.y, b.x - a.x);
    }
    benchmark::DoNotOptimize(f);
  }
}
BENCHMARK(BM_Atan2);

// 200 sight blockers with cylinders beside a segment across the plain, none on it.
struct Bloqueadores {
  Unidades u{kBloqueadores};
  CMundo mundo;
  Cilindro cilindro;
  Bloqueadores() {
    g_pMundo = &mundo;
    cilindro.Init(50.0f, 10.0f);
    for (size_t i = 0; i < u.bichos.size(); ++i) {
      CBicho* b = u.bichos[i].get();
      b->m_Pos.vPos = {20.0f + 9.0f * float(i), i % 2 ? 1200.0f : 800.0f, 0.0f};
      b->m_pVolColision = &cilindro;
      mundo.MeteBicho(b);
      mundo.MeteBichoEnListas(b, FL_LISTA_OCLU);
    }
    mundo.AplicaListasDiferidas();
  }
  ~Bloqueadores() {
    for (auto& b : u.bichos) b->m_pVolColision = nullptr;
    mundo.m_lBichosOclu.m_Lista.Vacia();
    mundo.m_lBichos.m_Lista.Vacia();
    g_pMundo = nullptr;
  }
  CSector* Sector() const { return u.bichos[0]->m_Pos.pSector; }
};
const TVector3 kDesde{10.0f, 1000.0f, 30.0f}, kHasta{1990.0f, 1000.0f, 30.0f};

void BM_LineaDespejada200(benchmark::State& state) {
  Bloqueadores b;
  for (auto _ : state) benchmark::DoNotOptimize(LineaDespejada(kDesde, b.Sector(), kHasta, nullptr, nullptr));
}
BENCHMARK(BM_LineaDespejada200);

void BM_SegmentoCruzaVolumen200(benchmark::State& state) {
  Bloqueadores b;
  for (auto _ : state) {
    bool bCruza = false;
    for (auto& p : b.u.bichos) bCruza |= SegmentoCruzaVolumen(kDesde, kHasta, b.cilindro, p->m_Pos.vPos, p->m_aAngulo);
    benchmark::DoNotOptimize(bCruza);
  }
}
BENCHMARK(BM_SegmentoCruzaVolumen200);

}  // namespace

VELTA_BENCHMARK_MAIN({"RUN BICHOS 1000 / the same tick by hand", "BM_RunBichos", "BM_TickDirecto",
                      velta_bench::Measure::Time, 1.5, false},
                     {"RUN BICHOS 1000 profiled / the same tick by hand with its readings", "BM_RunBichosConProfiler",
                      "BM_TickDirectoConLecturas", velta_bench::Measure::Time, 2.0, false},
                     {"10000 deferred messages / direct", "BM_MensajesDiferidos", "BM_RecibeMensajeDirecto",
                      velta_bench::Measure::Time, 2.0, false, nullptr, "BM_MensajesTurnoAlterno/manual_time"},
                     {"DistanciaCuadradoBichos / raw", "BM_DistanciaCuadradoBichos", "BM_DistanciaCuadradaCruda",
                      velta_bench::Measure::Time, 2.0, false},
                     {"EstaEnAnguloDeVision / atan2", "BM_EstaEnAnguloDeVision", "BM_Atan2",
                      velta_bench::Measure::Time, 1.3, false},
                     {"LineaDespejada 200 / SegmentoCruzaVolumen loop", "BM_LineaDespejada200",
                      "BM_SegmentoCruzaVolumen200", velta_bench::Measure::Time, 1.3, false})
