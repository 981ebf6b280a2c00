// The motor's wall correction and pushing against their natural baselines in the same run, with
// the ratios printed at the end:
//   ChocaYEmpuja of 50 moving test motors among 500 colliding units against a plain loop of
//   VolumenesSolapan over the same pairs (goal: at most 1.2x);
//   the polygon correction of a 4 x 2 outline at a corner of a 20-sided sector against the
//   cylinder correction there (goal: at most 10x).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "Base/MatematicaDet.h"
#include "Base/Memoria.h"
#include "Base/Poligono2D.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Mundo/VolumenSectores.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Motor.h"
#include "veltatool/sectormap_writer.h"

#include "MapaEscrito.h"
#include "Ratios.h"
#include "TurnoAlterno.h"

namespace {

bool Transitable(const CSector* s) { return s->EsTransitable(); }

// A motor whose unit test is the volumes' overlap (so the walks may pass over units out of reach)
// and whose pose is valid over walkable ground.
struct MotorPrueba final : Motor {
  bool ChocaConBicho(const TPoseMotor& pose, CBicho* p) override {
    return VolumenesSolapan(*m_pBicho->m_pVolColision, pose.vPos, pose.aAngulo, *p->m_pVolColision, p->m_Pos.vPos,
                            p->m_aAngulo);
  }
  bool ChocaSoloAlAlcance() const override { return true; }
  bool EsPoseValida(const TPoseMotor* p) override { return p->pSector && p->pSector->EsTransitable(); }
  bool EsPoseValidaVolumen(CVolumenColision* v, const TVector3& pos, CSector* s, uint32_t a) const override {
    return VolumenSobreSectoresValidos(*v, pos, s, a, Transitable, 0.5f);
  }
  bool EsLadoTransitable(CLadoSector* l) const override { return l->m_pVecino && l->m_pVecino->EsTransitable(); }
};

constexpr int kMoviles = 50;
constexpr int kUnidades = 500;
constexpr float kCampo = 1600.0f;
CSector* const kSector = reinterpret_cast<CSector*>(0x10);

struct Campo {
  CMundo mundo;
  Cilindro volumen;
  std::vector<std::unique_ptr<CBicho>> unidades;
  std::vector<std::unique_ptr<MotorPrueba>> motores;
  std::vector<TPoseMotor> poses;
  Campo() {
    InicializaBase();
    g_pMundo = &mundo;
    volumen.Init(20.0f, 8.0f);
    std::mt19937 rng(37);
    std::uniform_real_distribution<float> xy(0.0f, kCampo);
    for (int i = 0; i < kUnidades; ++i) {
      auto b = std::make_unique<CBicho>();
      b->m_pVolColision = &volumen;
      b->m_Pos = {{xy(rng), xy(rng), 0.0f}, kSector};
      mundo.m_lBichosChoc.m_Lista.Anade(b.get());
      if (i < kMoviles) {
        auto m = std::make_unique<MotorPrueba>();
        CBicho* p = b.get();
        m->Inicializa(p);
        TPoseMotor pose;
        pose.vPos = {b->m_Pos.vPos.x + 3.0f, b->m_Pos.vPos.y, 0.0f};
        pose.pSector = kSector;
        poses.push_back(pose);
        motores.push_back(std::move(m));
      }
      unidades.push_back(std::move(b));
    }
  }
  ~Campo() {
    for (auto& b : unidades) b->m_pVolColision = nullptr;
    mundo.m_lBichosChoc.m_Lista.Vacia();
    g_pMundo = nullptr;
  }
};

void BM_ChocaYEmpuja(benchmark::State& state) {
  Campo c;
  for (auto _ : state) {
    int n = 0;
    for (size_t i = 0; i < c.motores.size(); ++i) n += c.motores[i]->ChocaYEmpuja(c.poses[i]);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_ChocaYEmpuja);

void BM_SolapanTodos(benchmark::State& state) {
  Campo c;
  for (auto _ : state) {
    int n = 0;
    for (size_t i = 0; i < c.motores.size(); ++i) {
      const CBicho* yo = c.unidades[i].get();
      bool bChoca = false;
      for (const auto& b : c.unidades) {
        if (b.get() == yo) continue;
        if (VolumenesSolapan(*yo->m_pVolColision, c.poses[i].vPos, 0, *b->m_pVolColision, b->m_Pos.vPos, 0)) {
          bChoca = true;
          break;
        }
      }
      n += bChoca;
    }
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_SolapanTodos);

// The two above as the pair timed turn about has them (the same work, on one field: the walks
// only read it, as no test motor moves).
int ChocanYEmpujan(Campo& c) {
  int n = 0;
  for (size_t i = 0; i < c.motores.size(); ++i) n += c.motores[i]->ChocaYEmpuja(c.poses[i]);
  return n;
}
int SolapanEnBucle(const Campo& c) {
  int n = 0;
  for (size_t i = 0; i < c.motores.size(); ++i) {
    const CBicho* yo = c.unidades[i].get();
    bool bChoca = false;
    for (const auto& b : c.unidades) {
      if (b.get() == yo) continue;
      if (VolumenesSolapan(*yo->m_pVolColision, c.poses[i].vPos, 0, *b->m_pVolColision, b->m_Pos.vPos, 0)) {
        bChoca = true;
        break;
      }
    }
    n += bChoca;
  }
  return n;
}

// The two turn about, 20 of each a turn: the ratio's figure (timed apart, their quotient read
// 0.78 to 1.38 in idle runs of the same code).
void BM_ChocaYEmpujaTurnoAlterno(benchmark::State& state) {
  Campo c;
  velta_bench::TimeTurnAbout(
      state, 20, [&] { benchmark::DoNotOptimize(ChocanYEmpujan(c)); },
      [&] { benchmark::DoNotOptimize(SolapanEnBucle(c)); });
}
BENCHMARK(BM_ChocaYEmpujaTurnoAlterno)->UseManualTime();

// A walkable 20-sided sector (radius 50 around the origin) inside a ring of closed sectors.
std::unique_ptr<CMapasSectores> Esquina() {
  sectormap::Mapa mapa;
  mapa.nombre = "ESQUINA";
  sectormap::Sector s;
  s.flags = 0x1;
  for (int i = 0; i < 20; ++i) {
    const double a = det::radians_from_angle(uint32_t(i) * (0xFFFFFFFFu / 20u));
    s.vertices.push_back({float(50.0 * det::cos(a)), float(50.0 * det::sin(a)), 0});
  }
  mapa.sectores.push_back(std::move(s));
  return CargaMapaEscrito(mapa, "esquina.sec");
}

struct Rincon {
  std::unique_ptr<CMapasSectores> mapas = Esquina();
  CMapaSectores* m = mapas ? mapas->GetMapa(0) : nullptr;
  CBicho yo;
  MotorPrueba motor;
  Cilindro cil;
  Poligono caja;
  TPoseMotor pose;
  explicit Rincon(bool bPoligono) {
    CBicho* p = &yo;
    motor.Inicializa(p);
    motor.m_fnSectorValido = Transitable;
    motor.m_fAlturaEscalon = motor.m_fAlturaBajada = 0.5f;
    cil.Init(2, 1);
    CPoligono2D c;
    c.SetNumPuntos(4);
    c[0] = {2, 1};
    c[1] = {2, -1};
    c[2] = {-2, -1};
    c[3] = {-2, 1};
    caja.InitDePuntos(2, c);
    const uint32_t a = det::angle_from_degrees(5);
    yo.m_Pos = {{46.0f, 0.5f, 0}, m ? m->GetSector2D(46, 0.5f) : nullptr};
    yo.m_aAngulo = a;
    yo.m_pVolColision = bPoligono ? static_cast<CVolumenColision*>(&caja) : &cil;
    pose.vPos = {47.2f, 0.6f, 0};
    pose.pSector = yo.m_Pos.pSector;
    pose.aAngulo = a;
  }
  ~Rincon() { yo.m_pVolColision = nullptr; }
};

void Corrige(benchmark::State& state, bool bPoligono) {
  Rincon r(bPoligono);
  for (auto _ : state) {
    TPoseMotor p = r.pose;
    benchmark::DoNotOptimize(r.motor.CorrigeMovimiento(&p));
  }
}
void BM_CorrigePoligono(benchmark::State& state) { Corrige(state, true); }
void BM_CorrigeCilindro(benchmark::State& state) { Corrige(state, false); }
BENCHMARK(BM_CorrigePoligono);
BENCHMARK(BM_CorrigeCilindro);

}  // namespace

VELTA_BENCHMARK_MAIN({"ChocaYEmpuja 50 among 500 / plain overlap loop", "BM_ChocaYEmpuja", "BM_SolapanTodos",
                      velta_bench::Measure::Time, 1.2, false, nullptr, "BM_ChocaYEmpujaTurnoAlterno/manual_time"},
                     {"polygon correction at a 20-side corner / cylinder", "BM_CorrigePoligono",
                      "BM_CorrigeCilindro", velta_bench::Measure::Time, 10.0, false})
