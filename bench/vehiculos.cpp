// Trucks on a 1,000-sector field (40 x 25 squares of 40, flat earth):
// 1. The ground fit of 50 trucks (the four wheels' floor heights found by walking from the truck's
//    sector, the surface through them and the hull's tilt) against the same sector walks from the
//    same start sectors plus the four plane evaluations. Goal: at most 1.5 times.
// 2. 50 driven trucks per tick (motor, engine states, steering, wheels, tilt, passengers and the
//    stillness test) against the same motors driven by GotoVelocidad plus, per truck, the same
//    sector walks and the same bones posed by direct filter calls. Goal: at most 2 times.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Base/MatematicaDet.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Juego/Animacion/FiltroRuedas.h"
#include "Juego/Comportamientos/ComporCamion.h"
#include "Juego/Comportamientos/GestorAnimVehiculo.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Navegacion/Plano.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/DestinoPiloto.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/UtilesCompor/MotorRuedas.h"
#include "MapaEscrito.h"
#include "Platform/DebugOutput.h"
#include "Ratios.h"

namespace {

using velta_bench::Measure;

constexpr int kAncho = 40, kAlto = 25;  // 1,000 squares
constexpr float kLado = 40.0f;
constexpr int kCamiones = 50;
// The truck's wheel bones, rear-left, front-left, front-right, rear-right.
const TVector3 kHuesos[4] = {{-9, 14, 6}, {-9, -14, 6}, {9, -14, 6}, {9, 14, 6}};

std::unique_ptr<CMapasSectores> Campo() { return CargaCampoCuadrado(kAncho, kAlto, kLado); }

const char* const kTruck =
    "[ .TICKS_PETICION_LARGA_A_CORTA 4 .VEL [ .NORMAL 4 .RAPIDA 6 .SUPER_RAPIDA 8 .GIRO 6 ] "
    ".TIPO_RECEPCION_IMPACTO ENERGIA .RECEPTOR_IMPACTOS [ .BLINDAJE 5 ] "
    ".GESTOR_ESTADOS [ .TIPO CAMION .FLAGS ( SONIDO ) .FLI_LOGICO VVEH .FLI_ST_ARRANCAR CAAR .FLI_ST_RALENTI CAPN "
    ".FLI_ST_MOVIENDOSE CAMO .FLI_ST_MOVIENDOSERAPIDO CAMO .FLI_ST_MOVIENDOSESRAPIDO CAMO .FLI_ST_APAGANDO CAPD "
    ".FREQ_MOV 1.0 .FREQ_FINAL_RAL_A_MOV 1.3 .VEL_RAL_A_MOV 0.05 ] "
    ".GESTOR_ANIMACIONES [ .TIPO CAMION .MODO LIBRE .RUEDAS_RADIO 6 .RUEDAS_MAX_ANGULO_A_VEL_MIN 30 "
    ".RUEDAS_MAX_ANGULO_A_VEL_MAX 20 .VOLANTE_ANGULO_A_VEL_MIN 30 .VOLANTE_ANGULO_A_VEL_MAX 45 .VOLANTE_ACELERACION 0.1 "
    ".MAX_ANGULO_LONGITUDINAL 4 .ACELERACION_LONGITUDINAL 0.5 .FACTOR_LONGITUDINAL 4 .MAX_ANGULO_TRANSVERSAL 4 "
    ".ACELERACION_TRANSVERSAL 0.5 .FACTOR_TRANSVERSAL 4 ] .GESTOR_PASAJEROS [ .TIPO CAMION ] ]";

struct Camion {
  CBicho bicho;
  CHabitaculo habitaculo;
  CComporCamion compor;
  MotorRuedas motor;  // the baseline's own motor
  CBicho bichoBase;
  TVector3 vA, vB;
  bool bHaciaB = true, bHaciaBBase = true;
};

struct Escena {
  CGestorMsb msb;
  std::unique_ptr<CMapasSectores> mapas;
  CMapaSectores* m = nullptr;
  std::vector<std::unique_ptr<Camion>> camiones;
  std::vector<CFiltroAnimadorWillis> filtros;
  std::vector<CFicheroMsb*> docs;
  Escena() : filtros(kCamiones) {
    platform::set_debug_output_sink([](std::string_view) {});
    msb.Init();
    g_pGestorMsb = &msb;
    mapas = Campo();
    m = mapas ? mapas->GetMapa(0) : nullptr;
    CFicheroMsb* pTruck = msb.LoadText(kTruck);
    CFicheroMsb* pCabina = msb.LoadText("[ .TIPO CAMION .DATOS ( [ .FLAGS ( COND PINT ) ] [ ] ) ]");
    CFicheroMsb* pMotor = msb.LoadText("[ .VELMAX 9 .ACEL 0.5 .MANIOBRABILIDAD 0.5 ]");
    docs = {pTruck, pCabina, pMotor};
    for (int i = 0; i < kCamiones; ++i) {
      auto c = std::make_unique<Camion>();
      const float y = 30.0f + float(i % 25) * 38.0f;
      c->vA = {60.0f + float(i / 25) * 700.0f, y, 0};
      c->vB = {c->vA.x + 700.0f, y + float(i % 7) * 4.0f, 0};
      for (CBicho* b : {&c->bicho, &c->bichoBase}) {
        b->m_Pos = {c->vA, m->GetSector2D(c->vA.x, c->vA.y)};
        b->m_aAngulo = det::angle_from_degrees(i * 37.0);
        b->m_bInicializado = 1;
      }
      c->habitaculo.Init(&c->bicho, pCabina->GetRaiz());
      c->bicho.m_pHabitaculo = &c->habitaculo;
      auto* mo = new MotorRuedas;
      mo->Init(pMotor->GetRaiz(), &c->bicho);
      mo->PostInit();
      c->bicho.m_pMotor = mo;
      c->compor.Init(pTruck->GetRaiz());
      c->compor.Liga(&c->bicho);
      c->compor.Animacion()->LigaConHuesos(&c->bicho, const_cast<GestorEstadosVehiculo*>(&c->compor.Estados()), kHuesos);
      c->bichoBase.m_uVehiculos = 1;  // a unit that may drive it starts the engine
      c->compor.RecibeMensaje(MSG_PILOTO_ARRANCAR, reinterpret_cast<intptr_t>(&c->bichoBase));
      c->compor.Run();
      c->motor.Init(pMotor->GetRaiz(), &c->bichoBase);
      c->motor.PostInit();
      camiones.push_back(std::move(c));
    }
    for (CFiltroAnimadorWillis& f : filtros) f.Init(nullptr);
  }
  ~Escena() {
    for (auto& c : camiones) c->bicho.m_pHabitaculo = nullptr;
    camiones.clear();
    for (CFicheroMsb* d : docs) msb.Close(d);
    g_pGestorMsb = nullptr;
  }

  // The trucks' behaviours drive: a new drive order once the last one ended.
  void PasoCamiones() {
    for (auto& c : camiones) {
      Motor* mo = c->bicho.m_pMotor;
      if (mo->GetEstadoOrden() != Motor::EJECUTANDO) {
        TDestinoPiloto d{c->bHaciaB ? c->vB : c->vA, 0, TDestinoPiloto::VEL_NORMAL};
        c->compor.RecibeMensaje(MSG_PILOTO_GOTO, reinterpret_cast<intptr_t>(&d));
        c->bHaciaB = !c->bHaciaB;
      }
      mo->Run();
      c->compor.Run();
    }
  }

  // The floor walks of one truck's ground fit: two points per wheel from the truck's sector.
  static int32_t Pisadas(const CBicho& b, TVector3* aContacto) {
    CSector* s = b.m_Pos.pSector;
    if (!s || !s->m_pMapa) return 0;
    float c, n;
    det::cos_sin_float(b.m_aAngulo, c, n);
    int32_t k = 0;
    for (int32_t i = 0; i < 4; ++i) {
      float fSuma = 0;
      for (float d : {-3.0f, 3.0f}) {
        const float lx = kHuesos[i].x + d, ly = kHuesos[i].y;
        const float x = b.m_Pos.vPos.x + lx * c - ly * n, y = b.m_Pos.vPos.y + lx * n + ly * c;
        CSector* p = s->m_pMapa->BuscaSectorDesde(b.m_Pos.vPos, x, y, b.m_Pos.vPos.z, s);
        fSuma += p ? p->GetAltura(x, y) : 0.0f;
        k += p != nullptr;
      }
      aContacto[i] = {b.m_Pos.vPos.x + kHuesos[i].x, b.m_Pos.vPos.y + kHuesos[i].y, fSuma * 0.5f};
    }
    return k;
  }
  static float Planos(const TVector3* a) {
    float f = 0;
    for (int32_t t = 0; t < 4; ++t) {
      const TPlano p = PlanoPorTresPuntos(a[t], a[(t + 1) % 4], a[(t + 2) % 4]);
      f += p.a + p.b + p.c;
    }
    return f;
  }

  // The baseline of the driven trucks: the motors alone, the walks and the filter calls.
  void PasoBase() {
    for (size_t i = 0; i < camiones.size(); ++i) {
      Camion& c = *camiones[i];
      if (c.motor.GetEstadoOrden() != Motor::EJECUTANDO) {
        c.motor.GotoVelocidad(c.bHaciaBBase ? c.vB : c.vA, 4.0f, 0);
        c.bHaciaBBase = !c.bHaciaBBase;
      }
      c.motor.Run();
      TVector3 a[4];
      Pisadas(c.bichoBase, a);
      CFiltroAnimadorWillis& f = filtros[i];
      f.SetDireccion(int32_t(i));
      f.SetGiroRuedas(1, 2, 3, 4);
      f.SetSuspension(5, 6);
      f.SetElevacion(a[0].z);
      f.SetAlturaRuedas(true, true, true, true, a[2].z, a[1].z, a[3].z, a[0].z);
    }
  }
};

void BM_AjusteSuelo50(benchmark::State& state) {
  Escena e;
  for (auto _ : state) {
    for (auto& c : e.camiones) c->compor.Animacion()->AjustaAlSuelo();
    benchmark::DoNotOptimize(e.camiones[0]->compor.Animacion()->GetAlturaCasco());
  }
}
BENCHMARK(BM_AjusteSuelo50);

void BM_PisadasYPlanos50(benchmark::State& state) {
  Escena e;
  for (auto _ : state) {
    float f = 0;
    for (auto& c : e.camiones) {
      TVector3 a[4];
      Escena::Pisadas(c->bicho, a);
      f += Escena::Planos(a);
    }
    benchmark::DoNotOptimize(f);
  }
}
BENCHMARK(BM_PisadasYPlanos50);

void BM_Camiones50(benchmark::State& state) {
  Escena e;
  for (auto _ : state) {
    e.PasoCamiones();
    benchmark::DoNotOptimize(e.camiones[0]->bicho.m_Pos.vPos.x);
  }
}
BENCHMARK(BM_Camiones50);

void BM_MotoresPisadasFiltros50(benchmark::State& state) {
  Escena e;
  for (auto _ : state) {
    e.PasoBase();
    benchmark::DoNotOptimize(e.camiones[0]->bichoBase.m_Pos.vPos.x);
  }
}
BENCHMARK(BM_MotoresPisadasFiltros50);

}  // namespace

VELTA_BENCHMARK_MAIN({"50 trucks' ground fit / the same walks and planes", "BM_AjusteSuelo50", "BM_PisadasYPlanos50",
                      velta_bench::Measure::Time, 1.5, false},
                     {"50 driven trucks / motors, walks and filter calls", "BM_Camiones50",
                      "BM_MotoresPisadasFiltros50", velta_bench::Measure::Time, 2.0, false})
