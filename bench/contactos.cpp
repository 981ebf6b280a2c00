// The collision detector's pass over a 1,600 x 1,600 field of 256 sectors against its natural
// baseline in the same run, with the ratios printed at the end:
//   300 pedestrians and 30 vehicles against a naive test of every pair (goal: at most 0.3x);
//   300 pedestrians against 150 (goal: at most 2.5x, the pass grows with the units, not their
//   pairs).
// Each pass posts its messages and the world delivers them, as in a tick.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Base/Memoria.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/CargadorMapasSectores.h"
#include "Juego/Mundo/Choque.h"
#include "Juego/Mundo/ContactosMotor.h"
#include "Juego/Mundo/DetectorColisiones.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Juego/Mundo/VolumenColision.h"
#include "veltatool/sectormap_writer.h"

#include "MapaEscrito.h"
#include "Ratios.h"

namespace {

constexpr int LADO_CAMPO = 16;
constexpr float LADO = 100.0f;

// A motor's lists as the world fills them.
struct Contactos : CContactosMotor {
  std::vector<IBicho*> choques;
  std::vector<TChoque> choquesRef;
  void AnadeChoque(IBicho* p) override { choques.push_back(p); }
  void AnadeChoqueRef(const TChoque* c) override { choquesRef.push_back(*c); }
};

struct Unidad : IBicho {
  Contactos contactos;
  int32_t RecibeMensaje(int32_t, intptr_t) override { return 0; }
  void DebugInfo(DebugTraceList*) override {}
};

std::unique_ptr<CMapasSectores> Campo() { return CargaCampoCuadrado(LADO_CAMPO, LADO_CAMPO, LADO); }

// A world with its units (the world owns them) and their volumes.
struct Escena {
  CMundo mundo;
  Cilindro peaton, vehiculo;
  std::vector<Unidad*> unidades;
  explicit Escena(int nPeatones, int nVehiculos) {
    InicializaBase();  // the world's lists take their nodes from the pool
    g_pMundo = &mundo;
    g_ServiciosMundo.fnContactosMotor = [](IBicho* b) -> CContactosMotor* { return &static_cast<Unidad*>(b)->contactos; };
    peaton.Init(20.0f, 8.0f);
    vehiculo.Init(30.0f, 30.0f);
    mundo.m_pMapasSectores = Campo().release();
    mundo.m_pDetectorColisiones = new CDetectorColisiones;
    mundo.m_pDetectorColisiones->Init();
    std::mt19937 rng(330);
    std::uniform_real_distribution<float> xy(1.0f, LADO_CAMPO * LADO - 1.0f);
    for (int i = 0; i < nPeatones + nVehiculos; ++i) {
      auto* u = new Unidad;
      const bool bPeaton = i < nPeatones;
      u->m_eTipoColision = bPeaton ? TIPO_COLISION_PEATON : TIPO_COLISION_VEHICULO;
      u->m_pVolColision = bPeaton ? &peaton : &vehiculo;
      const TVector3 p{xy(rng), xy(rng), 0.0f};
      u->m_Pos = {p, mundo.GetMapaSectores(0)->GetSector2D(p.x, p.y)};
      u->m_pMotor = reinterpret_cast<Motor*>(&u->contactos);
      mundo.MeteBicho(u);
      mundo.MeteBichoEnListas(u, FL_LISTA_CHOC);
      unidades.push_back(u);
    }
    mundo.AplicaListasDiferidas();
  }
  ~Escena() {
    for (Unidad* u : unidades) u->m_pVolColision = nullptr, u->m_pMotor = nullptr;
    g_pMundo = nullptr;
  }
  void Pasada() {
    // Vehicles drive every tick.
    for (Unidad* u : unidades) {
      u->contactos.choques.clear();
      u->contactos.choquesRef.clear();
      if (u->m_eTipoColision == TIPO_COLISION_VEHICULO) u->m_uFlagsBicho |= FL_BICHO_MOVIDO;
    }
    mundo.m_pDetectorColisiones->Run();
    mundo.m_MensajesDiferidos.Run(nullptr, nullptr);
  }
};

void BM_Detector(benchmark::State& state) {
  Escena e(static_cast<int>(state.range(0)), 30);
  for (auto _ : state) {
    e.Pasada();
    benchmark::DoNotOptimize(e.mundo.m_pDetectorColisiones->m_aChoques.Num());
  }
}
BENCHMARK(BM_Detector)->Arg(150)->Arg(300);

// Every pair of units tested with the volumes, the records counted.
void BM_TodosLosPares(benchmark::State& state) {
  Escena e(300, 30);
  const auto& u = e.unidades;
  for (auto _ : state) {
    int n = 0;
    for (size_t i = 0; i < u.size(); ++i)
      for (size_t j = i + 1; j < u.size(); ++j)
        n += VolumenesSolapan(*u[i]->m_pVolColision, u[i]->m_Pos.vPos, u[i]->m_aAngulo, *u[j]->m_pVolColision,
                              u[j]->m_Pos.vPos, u[j]->m_aAngulo);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_TodosLosPares);

}  // namespace

VELTA_BENCHMARK_MAIN({"detector 300+30 / all pairs", "BM_Detector/300", "BM_TodosLosPares",
                      velta_bench::Measure::Time, 0.3, false},
                     {"detector 300 / 150 pedestrians", "BM_Detector/300", "BM_Detector/150",
                      velta_bench::Measure::Time, 2.5, false})
