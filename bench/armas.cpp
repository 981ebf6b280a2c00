// The weapons' hot paths against their natural baselines in the same run, with the ratios printed at
// the end:
//   a world tick with 200 German bullets among 300 allied units of one scenario, every bullet on
//   its test tick, against a flat loop over the same pairs making the disc-to-volume test and the
//   height bounds the bullet step makes (goal: at most 2x);
//   can-hit tests of 50 shooters at 40 targets with 10 shot kinds, against the range test and the
//   line-of-fire walk each kind's row asks for, made by hand (goal: at most 1.5x).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "Base/Memoria.h"
#include "Base/Msb/NivelDificultad.h"
#include "Juego/Armas/ShootSupport.h"
#include "Juego/Geometria/LineasDespejadas.h"
#include "Juego/Mundo/Bala.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"

#include "MapaEscrito.h"
#include "Ratios.h"

namespace {

constexpr int LADO_CAMPO = 16;
constexpr float LADO = 100.0f;

std::unique_ptr<CMapasSectores> Campo() {
  sectormap::Mapa mapa;
  mapa.nombre = "CAMPO";
  for (int i = 0; i < LADO_CAMPO; ++i)
    for (int k = 0; k < LADO_CAMPO; ++k) {
      sectormap::Sector s;
      s.flags = 0x1;
      const float x = i * LADO, y = k * LADO;
      for (auto [a, b] : {std::pair{x, y}, {x + LADO, y}, {x + LADO, y + LADO}, {x, y + LADO}}) s.vertices.push_back({a, b, 0});
      mapa.sectores.push_back(std::move(s));
    }
  return CargaMapaEscrito(mapa, "campo.sec");
}

// A unit that takes its hits without a behaviour.
struct Blanco : CBicho {
  int32_t iImpactos = 0;
  int32_t RecibeMensaje(int32_t, intptr_t) override { return ++iImpactos, 0; }
};

// A world of one scenario, its units in the collision list (the world owns them).
struct Campo300 {
  CMundo mundo;
  Cilindro cuerpo;
  std::vector<Blanco*> unidades;
  std::vector<CBala*> balas;
  Blanco* tirador = nullptr;

  Campo300(int nUnidades, int nBalas) {
    InicializaBase();
    g_pMundo = &mundo;
    cuerpo.Init(50.0f, 10.0f);
    mundo.m_pMapasSectores = Campo().release();
    std::mt19937 rng(63);
    std::uniform_real_distribution<float> xy(1.0f, LADO_CAMPO * LADO - 1.0f);
    for (int i = 0; i <= nUnidades; ++i) {
      auto* u = new Blanco;
      u->m_eBando = i == 0 ? ALEMAN : ALIADO;
      u->m_pVolColision = &cuerpo;
      const TVector3 p{xy(rng), xy(rng), 0.0f};
      u->m_Pos = {p, mundo.GetMapaSectores(0)->GetSector2D(p.x, p.y)};
      mundo.MeteBicho(u);
      if (i == 0) {
        tirador = u;
        continue;
      }
      mundo.MeteBichoEnListas(u, FL_LISTA_CHOC);
      unidades.push_back(u);
    }
    mundo.AplicaListasDiferidas();
    for (int i = 0; i < nBalas; ++i) {
      // Half of them at a unit, the others anywhere.
      TVector3 p{xy(rng), xy(rng), 0.0f};
      if (i % 2 == 0) p = unidades[size_t(i) % unidades.size()]->m_Pos.vPos;
      auto* b = new BalaAlemana;
      b->Init(tirador, &p, mundo.GetMapaSectores(0)->GetSector2D(p.x, p.y), 1, false, false, false, false, 0);
      mundo.MeteBala(b);
      b->Lanza(false);
      balas.push_back(b);
    }
  }
  ~Campo300() {
    for (CBala* b : balas) delete b;
    mundo.m_lBalas.Vacia();
    for (Blanco* u : unidades) u->m_pVolColision = nullptr;
    tirador->m_pVolColision = nullptr;
    g_pMundo = nullptr;
  }
  // Every bullet back on its test tick.
  void Rearma() {
    for (CBala* b : balas) {
      b->m_iTicksDesdeLanzamiento = 1;
      b->m_bHaImpactado = 0;
      b->m_bVolando = 1;
      b->m_bTerminada = 0;
      b->m_uTicksRestantes = 1000;
    }
  }
};

void BM_BalasEnElMundo(benchmark::State& state) {
  Campo300 c(300, 200);
  for (auto _ : state) {
    c.Rearma();
    c.mundo.Run();
    benchmark::DoNotOptimize(c.unidades.front()->iImpactos);
  }
}
BENCHMARK(BM_BalasEnElMundo);

void BM_BalasBuclePlano(benchmark::State& state) {
  Campo300 c(300, 200);
  for (auto _ : state) {
    int32_t n = 0;
    for (CBala* b : c.balas) {
      const float fTope = b->m_vPos.z + b->GetAltura();
      for (Blanco* u : c.unidades) {
        if (!CirculoTocaVolumen(b->m_vPos, b->GetRadio(), *u->m_pVolColision, u->m_Pos.vPos, u->m_aAngulo)) continue;
        if (u->m_Pos.vPos.z > fTope || u->m_Pos.vPos.z + u->m_pVolColision->m_fAltura < b->m_vPos.z) continue;
        ++n;
        break;
      }
    }
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_BalasBuclePlano);

// Ten unit kinds of family A: harpoon, pistol, sub-machine gun, tank, bazooka, sniper rifle, rifle
// and the three script ally ones (no tests).
constexpr int32_t kTipos[10] = {ALIADO_DISPARA_ARPON_BICHO, ALIADO_DISPARA_PISTOLA_BICHO,
                                ALIADO_DISPARA_METRALLETA_BICHO, ALIADO_DISPARA_TANQUE_BICHO,
                                ALIADO_DISPARA_BAZOOKA_BICHO, ALIADO_DISPARA_RIFLE_MIRILLA_BICHO,
                                ALIADO_DISPARA_RIFLE_BICHO, ALIADOSCRIPT_DISPARA_PISTOLA_BICHO,
                                ALIADOSCRIPT_DISPARA_RIFLE_BICHO, ALIADO_DISPARA_ARPON_BICHO};

struct Tiradores {
  Campo300 c{90, 0};
  std::vector<Blanco*> tiradores, blancos;
  Tiradores() {
    for (size_t i = 0; i < c.unidades.size(); ++i) (i < 50 ? tiradores : blancos).push_back(c.unidades[i]);
  }
};

// A unit's point raised by its volume's height, as the shot support takes it.
TVector3 Alto(const CBicho* b) {
  TVector3 v = b->m_Pos.vPos;
  if (b->m_pVolColision) v.z += b->m_pVolColision->m_fAltura;
  return v;
}

void BM_PuedeDispararABicho(benchmark::State& state) {
  Tiradores t;
  for (auto _ : state) {
    int32_t n = 0;
    for (Blanco* a : t.tiradores)
      for (Blanco* b : t.blancos)
        for (int32_t k : kTipos) n += PuedeDispararABicho(k, a, b, 0) ? 1 : 0;
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_PuedeDispararABicho);

void BM_RangoYLineaAMano(benchmark::State& state) {
  Tiradores t;
  const int32_t iDificultad = int32_t(GetNivelDificultad());
  for (auto _ : state) {
    int32_t n = 0;
    for (Blanco* a : t.tiradores)
      for (Blanco* b : t.blancos)
        for (int32_t k : kTipos) {
          const TDescriptorDisparo& p = *GetPerfilDisparo(k);
          const TVector3 va = Alto(a), vb = Alto(b);
          const float dx = vb.x - va.x, dy = vb.y - va.y, dz = vb.z - va.z;
          const float d2 = dx * dx + dy * dy + dz * dz;
          if (p.bRangoTest) {
            float r = GetRangoDisparo(p.iClaseArma, 0, iDificultad);
            if (p.bRangoPorAltura) r += dz * p.fFactorAltura;
            if (d2 > r * r || (!p.bRangoPorAltura && d2 < p.fDistanciaMinima * p.fDistanciaMinima)) continue;
          }
          if (p.bLineaFuego && !LineaDespejada(va, a->m_Pos.pSector, vb, a, b)) continue;
          ++n;
        }
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_RangoYLineaAMano);

}  // namespace

VELTA_BENCHMARK_MAIN({"bullet step in a world tick / flat loop over the pairs", "BM_BalasEnElMundo",
                      "BM_BalasBuclePlano", velta_bench::Measure::Time, 2.0, false},
                     {"can-hit tests / range and line of fire by hand", "BM_PuedeDispararABicho",
                      "BM_RangoYLineaAMano", velta_bench::Measure::Time, 1.5, false})
