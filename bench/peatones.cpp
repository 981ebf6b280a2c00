// The pedestrian motor against its natural baselines, in one run, with the ratios printed at the end:
//   400 walkers on GotoVel over 500 sectors for 100 ticks against a flat loop that per walker and
//   tick makes one TrazaLineaTransitable, one atan2 and the cylinder tests the motor's Colisiona
//   makes against the world's unit list (goal: at most 2x);
//   the detour search of the same 400 walkers through the unit grid against brute force over all
//   the units with the same ray-circle test (goal: at most 0.5x).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "Base/MatematicaDet.h"
#include "Base/Memoria.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Geometria/ZonasSeleccion.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "MapaEscrito.h"
#include "Ratios.h"
#include "Utils/ParametrosGlobales.h"
#include "veltatool/sectormap_writer.h"

namespace {

constexpr int kPeatones = 400;
constexpr int kVehiculos = 40;
constexpr int kTicks = 100;
constexpr int kColumnas = 25, kFilas = 20;  // 500 sectors
constexpr float kLado = 100.0f;
constexpr float kAncho = kColumnas * kLado, kAlto = kFilas * kLado;

// A flat field of 25 x 20 walkable squares 100 on a side.
std::unique_ptr<CMapasSectores> Campo() {
  sectormap::Mapa mapa;
  mapa.nombre = "PATIOS";
  for (int j = 0; j < kFilas; ++j)
    for (int i = 0; i < kColumnas; ++i) {
      sectormap::Sector s;
      s.flags = 0x1;
      const float x = float(i) * kLado, y = float(j) * kLado;
      for (auto [a, b] : {std::pair{x, y}, {x + kLado, y}, {x + kLado, y + kLado}, {x, y + kLado}})
        s.vertices.push_back({a, b, 0});
      mapa.sectores.push_back(std::move(s));
    }
  return CargaMapaEscrito(mapa, "patios.sec");
}

struct Patio {
  std::unique_ptr<CMapasSectores> mapas = Campo();
  CMapaSectores* mapa = mapas ? mapas->GetMapa(0) : nullptr;
  CMundo mundo;
  CParametrosGlobales parametros;
  ZonaSeleccion* (*zonaCilindro)(float, float) = nullptr;  // the services' own, put back at the end
  Cilindro cuerpo, caja;
  std::vector<std::unique_ptr<CBicho>> unidades;
  std::vector<MotorPeaton*> motores;
  std::vector<TVector3> destinos;
  std::mt19937 rng{59};

  explicit Patio(bool bEsquivar) {
    InicializaBase();
    g_pMundo = &mundo;
    parametros.m_bEsquivarPeatones = bEsquivar;
    g_pParametrosGlobales = &parametros;
    // A walker's posture makes its selection cylinder through the unit services, which the
    // program fills at start-up (without it every walker logs an error).
    zonaCilindro = g_ServiciosUnidades.fnCreaZonaCilindro;
    g_ServiciosUnidades.fnCreaZonaCilindro = [](float fRadio, float fAltura) -> ZonaSeleccion* {
      auto* z = new ZonaCilindro();
      z->InitCilindro(fRadio, fAltura);
      return z;
    };
    cuerpo.Init(50.0f, 12.0f);
    caja.Init(60.0f, 30.0f);
    std::uniform_real_distribution<float> x(20.0f, kAncho - 20.0f), y(20.0f, kAlto - 20.0f);
    for (int i = 0; i < kPeatones + kVehiculos; ++i) {
      auto b = std::make_unique<CBicho>();
      char szToken[16];
      std::snprintf(szToken, sizeof szToken, "P%d", i);
      b->SetToken(szToken);
      const TVector3 v{x(rng), y(rng), 0};
      b->m_Pos = {v, mapa ? mapa->GetSector2D(v.x, v.y) : nullptr};
      b->m_aAngulo = uint32_t(rng());
      b->m_eTipoColision = i < kPeatones ? TIPO_COLISION_PEATON : TIPO_COLISION_VEHICULO;
      b->m_pVolColision = i < kPeatones ? &cuerpo : &caja;
      mundo.m_lBichos.m_Lista.Anade(b.get());
      mundo.m_lBichosChoc.m_Lista.Anade(b.get());
      if (i < kPeatones) {
        auto* m = new MotorPeaton();
        m->Init(nullptr, b.get());
        b->m_pMotor = m;
        m->PostInit();
        motores.push_back(m);
      }
      unidades.push_back(std::move(b));
    }
    destinos.resize(kPeatones);
    Rejilla();
  }
  ~Patio() {
    for (auto& b : unidades) {
      delete b->m_pMotor;
      b->m_pMotor = nullptr;
      b->m_pVolColision = nullptr;
    }
    mundo.m_lBichos.m_Lista.Vacia();
    mundo.m_lBichosChoc.m_Lista.Vacia();
    g_pMundo = nullptr;
    g_pParametrosGlobales = nullptr;
    g_ServiciosUnidades.fnCreaZonaCilindro = zonaCilindro;
  }
  // The unit grid refilled as the world's contact pass does.
  void Rejilla() {
    if (!mapa) return;
    mapa->m_HashBichos.Limpia();
    for (auto& b : unidades) mapa->m_HashBichos.ApuntaBicho(b.get());
    mapa->m_HashBichos.ColocaApuntados();
  }
  // A point 60 to 150 away from the walker in a random direction, inside the field: one leg.
  TVector3 Tramo(const CBicho& b) {
    const uint32_t a = uint32_t(rng());
    const float d = 60.0f + float(rng() % 90);
    const TVector2 f = det::heading_vector(a);
    auto dentro = [](float v, float hi) { return std::fmin(std::fmax(v, 20.0f), hi - 20.0f); };
    return {dentro(b.m_Pos.vPos.x + d * f.x, kAncho), dentro(b.m_Pos.vPos.y + d * f.y, kAlto), 0};
  }
  void Ordenes() {
    for (int i = 0; i < kPeatones; ++i) {
      destinos[size_t(i)] = Tramo(*unidades[size_t(i)]);
      motores[size_t(i)]->GotoVel(destinos[size_t(i)], 1.6f, 0);
    }
  }
};

void BM_PeatonesGotoVel(benchmark::State& state) {
  Patio p(false);
  for (auto _ : state) {
    p.Ordenes();
    for (int t = 0; t < kTicks; ++t)
      for (MotorPeaton* m : p.motores) m->Run();
  }
  int n = 0;
  for (MotorPeaton* m : p.motores) n += m->GetEstadoOrden() == Motor::EJECUTANDO;
  state.counters["walking"] = double(n);
}
BENCHMARK(BM_PeatonesGotoVel)->Unit(benchmark::kMillisecond);

// Per walker and tick: one line trace over the sectors, one atan2 and the cylinder test against
// every unit of the colliding list of a lower collision kind; the walker steps when all pass.
void BM_PeatonesBucleLlano(benchmark::State& state) {
  Patio p(false);
  for (auto _ : state) {
    for (int i = 0; i < kPeatones; ++i) p.destinos[size_t(i)] = p.Tramo(*p.unidades[size_t(i)]);
    for (int t = 0; t < kTicks; ++t)
      for (int i = 0; i < kPeatones; ++i) {
        CBicho& b = *p.unidades[size_t(i)];
        const TVector3& v = b.m_Pos.vPos;
        const TVector3& d = p.destinos[size_t(i)];
        const float a = std::atan2(d.y - v.y, d.x - v.x);
        const TVector3 s{v.x + 1.6f * std::cos(a), v.y + 1.6f * std::sin(a), v.z};
        CSector* pFin = nullptr;
        if (!b.m_Pos.pSector || !TrazaLineaTransitable(v, s, b.m_Pos.pSector, 10.0f, 10.0f, &pFin, nullptr)) continue;
        bool bChoca = false;
        const CLista<IBicho*>& l = p.mundo.m_lBichosChoc.m_Lista;
        for (auto* n = l.Primero(); n && !bChoca; n = l.Siguiente(n)) {
          IBicho* u = n->m_Elemento;
          if (u->m_eTipoColision >= b.m_eTipoColision) continue;
          auto* o = static_cast<CBicho*>(u);
          const float dx = s.x - o->m_Pos.vPos.x, dy = s.y - o->m_Pos.vPos.y;
          const float r = static_cast<const Cilindro*>(o->m_pVolColision)->m_fRadio;
          bChoca = dx * dx + dy * dy < r * r;
        }
        if (!bChoca && pFin) b.m_Pos = {s, pFin};
      }
  }
}
BENCHMARK(BM_PeatonesBucleLlano)->Unit(benchmark::kMillisecond);

// The detour search of every walker toward a leg's point, the grid filled once.
void BM_RodeosRejilla(benchmark::State& state) {
  Patio p(true);
  for (int i = 0; i < kPeatones; ++i) p.destinos[size_t(i)] = p.Tramo(*p.unidades[size_t(i)]);
  int n = 0;
  for (auto _ : state)
    for (int i = 0; i < kPeatones; ++i) {
      MotorPeaton& m = *p.motores[size_t(i)];
      CBicho& b = *p.unidades[size_t(i)];
      m.m_lRodeo.Vacia();
      m.m_lRodeo.Anade(p.destinos[size_t(i)]);
      n += m.BuscaRodeoPeatones(b.m_Pos.pSector, b.m_Pos.vPos);
    }
  state.counters["detours"] = double(n);
}
BENCHMARK(BM_RodeosRejilla);

// The same search over all the units: the disc of each walker, the ray-circle test, the nearest kept.
void BM_RodeosFuerzaBruta(benchmark::State& state) {
  Patio p(true);
  for (int i = 0; i < kPeatones; ++i) p.destinos[size_t(i)] = p.Tramo(*p.unidades[size_t(i)]);
  int n = 0;
  for (auto _ : state)
    for (int i = 0; i < kPeatones; ++i) {
      const CBicho& b = *p.unidades[size_t(i)];
      const MotorPeaton& m = *p.motores[size_t(i)];
      const TVector3& S = b.m_Pos.vPos;
      const TVector3& T = p.destinos[size_t(i)];
      const TVector2 D{T.x - S.x, T.y - S.y};
      float fMejor = 1e8f;
      const CBicho* pElegido = nullptr;
      const CLista<IBicho*>& l = p.mundo.m_lBichos.m_Lista;
      for (auto* q = l.Primero(); q; q = l.Siguiente(q)) {
        auto* u = static_cast<CBicho*>(q->m_Elemento);
        if (u == &b || !u->m_pMotor) continue;
        const auto* mu = static_cast<const MotorPeaton*>(u->m_pMotor);
        const TVector2 f = det::heading_vector(u->m_aAngulo);
        const TVector2 c{u->m_Pos.vPos.x + mu->m_fDesplEsquiva * f.x, u->m_Pos.vPos.y + mu->m_fDesplEsquiva * f.y};
        float t[2];
        if (CruceSegmentoCirculo(c, mu->m_fMargenEsquiva + m.m_fMargenEsquiva + 1.0f, {S.x, S.y}, D, t) ==
            CRUCE_NINGUNO)
          continue;
        if (t[0] < fMejor) fMejor = t[0], pElegido = u;
      }
      n += pElegido != nullptr;
    }
  state.counters["detours"] = double(n);
}
BENCHMARK(BM_RodeosFuerzaBruta);

}  // namespace

VELTA_BENCHMARK_MAIN({"400 walkers GotoVel 100 ticks / flat loop", "BM_PeatonesGotoVel", "BM_PeatonesBucleLlano",
                      velta_bench::Measure::Time, 2.0, false},
                     {"detours through the grid / brute force", "BM_RodeosRejilla", "BM_RodeosFuerzaBruta",
                      velta_bench::Measure::Time, 0.5, false})
