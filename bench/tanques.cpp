// Tanks on a 1,000-sector field (40 x 25 squares of 40, flat earth): the track roll and ground
// fit of 20 tanks (the twelve road wheels' floor heights found by walking from the tank's sector,
// three groups of four surfaces through them, the hull's tilt and the wheels' heights) against the
// same sector walks from the same start sectors plus the same twelve plane evaluations. Goal: at
// most 1.5 times.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Base/MatematicaDet.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/GestorAnimTanque.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Navegacion/Plano.h"
#include "Juego/Unidades/Bicho.h"
#include "MapaEscrito.h"
#include "Platform/DebugOutput.h"
#include "Ratios.h"

namespace {

constexpr int kAncho = 40, kAlto = 25;  // 1,000 squares
constexpr float kLado = 40.0f;
constexpr int kTanques = 20;
constexpr float kRadio = 4.0f;

TVector3 Rueda(int32_t iLado, int32_t i) { return {-15.0f + 6.0f * float(i), iLado == 0 ? 14.0f : -14.0f, 4.0f}; }

std::unique_ptr<CMapasSectores> Campo() { return CargaCampoCuadrado(kAncho, kAlto, kLado); }

struct Escena {
  CGestorMsb msb;
  std::unique_ptr<CMapasSectores> mapas;
  std::vector<std::unique_ptr<CBicho>> bichos;
  std::vector<std::unique_ptr<CGestorAnimTanque>> anims;
  Escena() {
    platform::set_debug_output_sink([](std::string_view) {});
    msb.Init();
    g_pGestorMsb = &msb;
    mapas = Campo();
    CMapaSectores* m = mapas ? mapas->GetMapa(0) : nullptr;
    CFicheroMsb* d = msb.LoadText(
        "[ .TIPO TANQUE_PANZER .MODO LIBRE .RUEDAS_RADIO 4 .RUEDAS_AVANCE_FACTOR_LINEAL 1 .RUEDAS_AVANCE_FACTOR_ANGULAR 0.5 "
        ".PLANO0_FACTOR 1 .PLANO1_FACTOR 1 .PLANO2_FACTOR 1 .MAX_DIF_ALTURA_RUEDAS 4 ]");
    TVector3 izq[6], der[6];
    for (int32_t i = 0; i < 6; ++i) izq[i] = Rueda(0, i), der[i] = Rueda(1, i);
    for (int i = 0; i < kTanques; ++i) {
      auto b = std::make_unique<CBicho>();
      b->m_Pos.vPos = {60.0f + float(i % 5) * 300.0f, 60.0f + float(i / 5) * 220.0f, 0};
      b->m_Pos.pSector = m->GetSector2D(b->m_Pos.vPos.x, b->m_Pos.vPos.y);
      b->m_aAngulo = det::angle_from_degrees(i * 37.0);
      b->m_bInicializado = 1;
      auto a = std::make_unique<CGestorAnimTanque>();
      a->Init(d->GetRaiz());
      a->LigaConHuesos(b.get(), {0, 0, 22}, izq, der);
      a->TomaPosicion();
      bichos.push_back(std::move(b));
      anims.push_back(std::move(a));
    }
    msb.Close(d);
  }
  ~Escena() { g_pGestorMsb = nullptr; }

  // The same walks: two points per wheel from the tank's sector, and the twelve planes.
  static float PisadasYPlanos(const CBicho& b) {
    CSector* s = b.m_Pos.pSector;
    float c, n;
    det::cos_sin_float(b.m_aAngulo, c, n);
    TVector3 a[2][6];
    for (int32_t l = 0; l < 2; ++l)
      for (int32_t i = 0; i < 6; ++i) {
        const TVector3 h = Rueda(l, i);
        float fSuma = 0;
        for (float dd : {-kRadio * 0.5f, kRadio * 0.5f}) {
          const float lx = h.x + dd, ly = h.y;
          const float x = b.m_Pos.vPos.x + lx * c - ly * n, y = b.m_Pos.vPos.y + lx * n + ly * c;
          CSector* p = s->m_pMapa->BuscaSectorDesde(b.m_Pos.vPos, x, y, b.m_Pos.vPos.z, s);
          fSuma += p ? p->GetAltura(x, y) : 0.0f;
        }
        a[l][i] = {b.m_Pos.vPos.x + h.x, b.m_Pos.vPos.y + h.y, fSuma * 0.5f};
      }
    static constexpr int32_t kGrupos[3][2] = {{2, 3}, {1, 4}, {0, 5}};
    float f = 0;
    for (const auto& g : kGrupos) {
      const TVector3 &i1 = a[0][g[0]], &i2 = a[0][g[1]], &d1 = a[1][g[0]], &d2 = a[1][g[1]];
      for (const TPlano& p : {PlanoPorTresPuntos(i1, i2, d1), PlanoPorTresPuntos(i1, i2, d2),
                              PlanoPorTresPuntos(d1, d2, i1), PlanoPorTresPuntos(d1, d2, i2)})
        f += p.a + p.b + p.c;
    }
    return f;
  }
};

void BM_AjusteTanques20(benchmark::State& state) {
  Escena e;
  for (auto _ : state) {
    for (auto& a : e.anims) a->AjustaAlSuelo();
    benchmark::DoNotOptimize(e.anims[0]->AlturaCasco());
  }
}
BENCHMARK(BM_AjusteTanques20);

void BM_PisadasYPlanosTanques20(benchmark::State& state) {
  Escena e;
  for (auto _ : state) {
    float f = 0;
    for (auto& b : e.bichos) f += Escena::PisadasYPlanos(*b);
    benchmark::DoNotOptimize(f);
  }
}
BENCHMARK(BM_PisadasYPlanosTanques20);

}  // namespace

VELTA_BENCHMARK_MAIN({"20 tanks' track roll and ground fit / the same walks and planes", "BM_AjusteTanques20",
                      "BM_PisadasYPlanosTanques20", velta_bench::Measure::Time, 1.5, false})
