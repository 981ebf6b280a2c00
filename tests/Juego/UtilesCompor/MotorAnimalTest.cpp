// The animal on a field of earth: a 12-high ledge east of it (too high for a go-to, low enough for
// a key walk), a wall beyond, a crouch-only square north of it. Key turns on the spot ramp up and
// die away, the reverse has its own speed, a blocked key step stops the turn, and a save at tick N
// runs on like the uninterrupted motor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../PruebaSectores.h"
#include "MundoMotorPrueba.h"
#include "Base/DebugTraceList.h"
#include "Base/MatematicaDet.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/UtilesCompor/MotorAnimal.h"

namespace VELTA_UNICO {

namespace {

uint32_t Grados(double g) { return det::angle_from_degrees(g); }
double EnGrados(uint32_t a) { return det::degrees_from_angle(a); }

constexpr uint8_t kAdelante = 0x01, kAtras = 0x02, kIzquierda = 0x04, kDerecha = 0x08, kMarcha1 = 0x40;

struct Animal : ::testing::Test {
  std::unique_ptr<CMapasSectores> mapas;
  CMapaSectores* m = nullptr;
  prueba::MundoMotor mundo;
  void SetUp() override {
    mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 100, 0) + prueba::Cuadrado(100, 0, 100, 12) +
                               prueba::Cuadrado(200, 0, 100, 0, "OCLUSOR") +
                               prueba::Cuadrado(0, 100, 100, 0, "TRANSITABLE SOLOAGACHADO") +
                               prueba::Cuadrado(-100, 0, 100, 0));
    ASSERT_TRUE(mapas);
    m = mapas->GetMapa(0);
    mundo.mapa = m;
  }
  void Coloca(CBicho& b, MotorRuedas& mo, float x, float y, uint32_t a) {
    std::snprintf(b.m_szToken, sizeof b.m_szToken, "ANIMAL%zu", mundo.bichos.size());
    mundo.bichos.push_back(&b);
    b.m_Pos = {{x, y, m->GetSector2D(x, y)->GetAltura(x, y)}, m->GetSector2D(x, y)};
    b.m_aAngulo = a;
    ASSERT_EQ(mo.Init(nullptr, &b), 0);
    mo.PostInit();
  }
  static int Corre(int nMax, Motor& mo) {
    int n = 0;
    for (; n < nMax && mo.GetEstadoOrden() == Motor::EJECUTANDO; ++n) mo.Run();
    return n;
  }
  static void Teclas(MotorAnimal& mo, uint8_t byTeclas, int nTicks) {
    for (int i = 0; i < nTicks; ++i) {
      mo.AplicaTeclasControl(byTeclas);
      mo.Run();
    }
  }
};

TEST_F(Animal, InitTakesTheWheeledDefaultsWithLowerSteps) {
  CBicho b;
  MotorAnimal mo;
  Coloca(b, mo, 50, 50, 0);
  EXPECT_EQ(mo.m_iTipoMotor, 10);
  EXPECT_EQ(mo.m_fAlturaEscalon, 10.0f);
  EXPECT_EQ(mo.m_fAlturaBajada, 15.0f);
  EXPECT_EQ(mo.GetVelMax(), 7.0f);
  EXPECT_EQ(mo.GetAcel(), 0.1f);
  EXPECT_FLOAT_EQ(mo.m_fManiobrabilidad, 0.5f);
  EXPECT_EQ(mo.m_aAcelAngular, Grados(0.5));
  EXPECT_EQ(mo.GetVelocidadGiro(), Grados(3));
  EXPECT_EQ(mo.m_iEstado, MotorAnimal::SIN_HACER_NADA);
  EXPECT_EQ(mo.m_bSuavizado, 0);
  EXPECT_EQ(b.m_eEstadoFisico, FST_ANDANDO);
  EXPECT_EQ(mo.m_fnSectorValido, &MotorRuedas::SectorValido);
  mo.SetVelocidadDeseada(-20.0f);
  EXPECT_EQ(mo.GetVelocidadDeseada(), -7.0f);
}

// A standing animal under keys: a held turn key ramps the turn by the angular acceleration up to
// the turn speed, a released one lets it fall by 0.6 a tick; it never leaves its place.
TEST_F(Animal, KeyTurnOnTheSpotRampsUpAndDiesAway) {
  CBicho b;
  MotorAnimal mo;
  Coloca(b, mo, 50, 50, 0);
  ASSERT_TRUE(mo.EmpiezaControlPorTeclado(Grados(3), 2.0f, 4.0f, 6.0f, MotorAnimal::PalabraVelocidad(1.5f)));
  EXPECT_FALSE(mo.EmpiezaControlPorTeclado(Grados(3), 2.0f, 4.0f, 6.0f, 0)) << "already under keys";
  EXPECT_EQ(mo.m_fVelAtras, 1.5f);
  EXPECT_EQ(mo.m_fVelTeclasTercera, 6.0f);
  // Half a degree more each tick; 2 degrees of truncated halves are just over a degree short of 3.
  const double kVelGiro[] = {0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.0};
  double g = 0.0;
  for (double v : kVelGiro) {
    Teclas(mo, kIzquierda, 1);
    g += v;
    EXPECT_NEAR(EnGrados(b.m_aAngulo), g, 1e-5);
    EXPECT_NEAR(EnGrados(mo.m_aVelAngular), v, 1e-5);
  }
  EXPECT_FLOAT_EQ(b.m_Pos.vPos.x, 50.0f);
  EXPECT_FLOAT_EQ(b.m_Pos.vPos.y, 50.0f);
  EXPECT_TRUE(mo.TengoIniciativaMovimiento()) << "a turn key alone counts as moving";
  EXPECT_FLOAT_EQ(mo.GetVelocidadDeseada(), 2.0f) << "the selected key speed while only turning";
  for (double v : {1.8, 1.08, 0.648}) {
    mo.Run();
    EXPECT_NEAR(EnGrados(mo.m_aVelAngular), v, 1e-5);
  }
  EXPECT_FALSE(mo.TengoIniciativaMovimiento());
  EXPECT_EQ(mo.GetVelocidadDeseada(), 0.0f);
  // The right key turns the other way from where it stands.
  const uint32_t a = b.m_aAngulo;
  Teclas(mo, kDerecha, 8);
  EXPECT_LT(int32_t(b.m_aAngulo - a), 0);
  EXPECT_EQ(int32_t(mo.GetVelocidadGiro()), -int32_t(Grados(3)));
}

// Which speed the accelerator drives at, after 12 ticks of the keys from rest heading east.
TEST_F(Animal, KeySpeedSelectionTable) {
  const struct {
    const char* szCaso;
    uint8_t byTeclas;
    float fVelAtras;
    float fDeseada;  // GetVelocidadDeseada while the keys are held
    float fXMin, fXMax;
  } casos[] = {
      // From rest the speed reaches k (1 - 0.7^n) in tick n: 12 ticks cover 9.699 k.
      {"forward: the key speed", kAdelante, 1.5f, 2.0f, 69.3f, 69.5f},
      {"forward in gear 1: the fast speed", kAdelante | kMarcha1, 1.5f, 4.0f, 88.7f, 88.9f},
      {"backward: the reverse speed", kAtras, 1.5f, -1.5f, 35.4f, 35.5f},
      // Between ticks the requested gear is latched again, so it is what the speed query reads.
      {"backward whatever the gear", kAtras | kMarcha1, 1.5f, 4.0f, 35.4f, 35.5f},
      {"backward at reverse speed 0: at rest", kAtras, 0.0f, 0.0f, 50.0f, 50.0f},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.szCaso);
    CBicho b;
    MotorAnimal mo;
    Coloca(b, mo, 50, 50, 0);
    ASSERT_TRUE(mo.EmpiezaControlPorTeclado(Grados(3), 2.0f, 4.0f, 6.0f, MotorAnimal::PalabraVelocidad(c.fVelAtras)));
    Teclas(mo, c.byTeclas, 12);
    EXPECT_FLOAT_EQ(mo.GetVelocidadDeseada(), c.fDeseada);
    EXPECT_GE(b.m_Pos.vPos.x, c.fXMin);
    EXPECT_LE(b.m_Pos.vPos.x, c.fXMax);
    EXPECT_FLOAT_EQ(b.m_Pos.vPos.y, 50.0f);
    EXPECT_EQ(mo.m_fVelTeclas, 2.0f) << "the keys never change a stored speed's sign";
    EXPECT_EQ(mo.m_fVelTeclasRapida, 4.0f);
    mundo.bichos.clear();
  }
}

TEST_F(Animal, ReversingDoesNotMirrorTheTurnAndReleasedKeysCoast) {
  CBicho b;
  MotorAnimal mo;
  Coloca(b, mo, 50, 50, 0);
  ASSERT_TRUE(mo.EmpiezaControlPorTeclado(Grados(3), 2.0f, 4.0f, 6.0f, MotorAnimal::PalabraVelocidad(1.5f)));
  Teclas(mo, kAtras, 6);
  ASSERT_LT(mo.m_vVelocidad.x, 0.0f);
  Teclas(mo, kAtras | kIzquierda, 4);
  EXPECT_GT(int32_t(b.m_aAngulo), 0) << "left is left, backing up too";
  // Released: the displacement halves and blends 0.3/0.7, so the speed keeps 0.85 a tick.
  mo.Run();
  const float v = mo.GetVelocidadActual();
  mo.Run();
  EXPECT_NEAR(mo.GetVelocidadActual(), 0.85f * v, 1e-4f);
  EXPECT_TRUE(mo.TerminaControlPorTeclado());
  EXPECT_EQ(mo.m_iEstado, MotorAnimal::KEY_CONTROLLED) << "coasts on in the key state";
  mo.AplicaTeclasControl(kAdelante);
  EXPECT_EQ(mo.m_bTeclaAvance, 0) << "keys no longer heard";
}

// The ledge is 12 high: a go-to (limit 10) fails at its foot, the wheeled vehicle (15) climbs it,
// and under keys the animal (15 there) climbs it too. The crouch-only square is closed to it.
TEST_F(Animal, StepLimitsAndGroundRule) {
  const struct {
    const char* szCaso;
    bool bRuedas;
    double dRumbo;
    TVector3 vDestino;
    int32_t eFinal;
  } casos[] = {
      {"animal go-to onto the ledge fails", false, 0, {150, 50, 12}, Motor::FALLADO},
      {"wheeled go-to climbs it", true, 0, {150, 50, 12}, Motor::CUMPLIDO},
      {"animal go-to on the flat", false, 0, {90, 50, 0}, Motor::CUMPLIDO},
      {"animal go-to into the crouch-only square fails", false, 90, {50, 150, 0}, Motor::FALLADO},
      {"animal go-to behind reverses there", false, 0, {-50, 50, 0}, Motor::CUMPLIDO},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.szCaso);
    CBicho b;
    MotorAnimal animal;
    MotorRuedas ruedas;
    MotorRuedas& mo = c.bRuedas ? ruedas : animal;
    Coloca(b, mo, 50, 50, Grados(c.dRumbo));
    mo.GotoVelocidad(c.vDestino, 3.0f, 0);
    Corre(200, mo);
    EXPECT_EQ(mo.GetEstadoOrden(), c.eFinal);
    if (c.eFinal == Motor::FALLADO) {
      EXPECT_EQ(mo.m_iEstado, MotorOrugas::ESTADO_FALLADO);
      EXPECT_EQ(b.m_Pos.vPos.z, 0.0f);
    } else {
      EXPECT_LT(std::hypot(b.m_Pos.vPos.x - c.vDestino.x, b.m_Pos.vPos.y - c.vDestino.y), 4.0f);
      EXPECT_EQ(b.m_Pos.vPos.z, c.vDestino.z);
    }
    mundo.bichos.clear();
  }

  CBicho b;
  MotorAnimal mo;
  Coloca(b, mo, 90, 50, 0);
  ASSERT_TRUE(mo.EmpiezaControlPorTeclado(Grados(3), 2.0f, 4.0f, 6.0f, 0));
  Teclas(mo, kAdelante, 12);
  EXPECT_GT(b.m_Pos.vPos.x, 100.0f);
  EXPECT_EQ(b.m_Pos.vPos.z, 12.0f) << "a key walk climbs the ledge";
}

// The blocked handling made reachable (the slide retry flag, never set by the motor, skips the
// slide): under keys the animal stops where it stands and stops its turn; the wheeled vehicle keeps
// its turn.
struct AnimalExpuesto : MotorAnimal {
  using MotorOrugas::TrataBloqueo;
};
struct RuedasExpuesto : MotorRuedas {
  using MotorOrugas::TrataBloqueo;
};

TEST_F(Animal, BlockedKeyStepStopsTheAnimalAndItsTurn) {
  CBicho a, r;
  AnimalExpuesto animal;
  RuedasExpuesto ruedas;
  for (MotorRuedas* pm : {static_cast<MotorRuedas*>(&animal), static_cast<MotorRuedas*>(&ruedas)}) {
    CBicho& b = pm == &animal ? a : r;
    Coloca(b, *pm, 50, 50, Grados(20));
    ASSERT_TRUE(pm->EmpiezaControlPorTeclado(Grados(3), 2.0f, 4.0f, 6.0f, 0));
    pm->m_aVelAngular = Grados(2);
    pm->m_vVelocidad = {1, 1};
    pm->m_Pose.vVel = {1, 1};
    pm->m_aAnguloDeseado = Grados(40);
    pm->m_bReintentoHecho = 1;
  }
  animal.TrataBloqueo();
  ruedas.TrataBloqueo();
  EXPECT_EQ(animal.m_aVelAngular, 0u) << "the turn stops too";
  EXPECT_EQ(ruedas.m_aVelAngular, Grados(2)) << "the wheeled vehicle keeps it";
  for (const MotorRuedas* pm : {static_cast<MotorRuedas*>(&animal), static_cast<MotorRuedas*>(&ruedas)}) {
    EXPECT_EQ(pm->m_iEstado, MotorAnimal::KEY_CONTROLLED);
    EXPECT_EQ(pm->m_aAnguloDeseado, Grados(20));
    EXPECT_EQ(pm->m_vVelocidad.x, 0.0f);
    EXPECT_EQ(pm->m_Pose.vVel.y, 0.0f);
  }
  EXPECT_FLOAT_EQ(a.m_Pos.vPos.x, 50.0f);
}

TEST_F(Animal, PanelHasNoSkidLine) {
  CBicho b;
  MotorAnimal mo;
  Coloca(b, mo, 50, 50, 0);
  mo.GotoVelocidad({90, 80, 0}, 3.0f, 0);
  DebugTraceList t;
  t.Init();
  ASSERT_TRUE(mo.DebugInfo(&t));
  ASSERT_EQ(t.GetNumEntradas(), 1);
  EXPECT_STREQ(t.GetTitulo(0), "MOTOR: Ruedas ");
  EXPECT_STREQ(t.GetTexto(0), "EstadoInterno: AVANZANDO_Y_GIRANDO\n");
  const std::string s = t.GetBody(0);
  EXPECT_EQ(s.find("EstadoDerrape"), std::string::npos);
  EXPECT_EQ(s.find("Inercia"), std::string::npos);
  EXPECT_NE(s.find("Vel. Ang Deseada : 3.0"), std::string::npos) << s;
}

// ---- Saved at tick N, loaded, run M ticks: as N + M ticks uninterrupted ----

TEST_F(Animal, SavedAtTickNRunsOnLikeTheUninterruptedMotor) {
  using Guion = void (*)(MotorAnimal&);
  const struct {
    const char* szCaso;
    Guion fn;
    uint8_t byTeclasPares, byTeclasImpares;
  } guiones[] = {
      {"goto at an angle", [](MotorAnimal& mo) { mo.GotoVelocidad({80, 90, 0}, 3.0f, 0); }, 0, 0},
      {"goto behind", [](MotorAnimal& mo) { mo.GotoVelocidad({-40, 30, 0}, 3.0f, 0); }, 0, 0},
      {"keys: forward and turning, backing up",
       [](MotorAnimal& mo) { mo.EmpiezaControlPorTeclado(Grados(4), 2.0f, 3.0f, 5.0f, MotorAnimal::PalabraVelocidad(1.0f)); },
       kAdelante | kIzquierda | kMarcha1, kAtras | kDerecha},
      {"pushed", [](MotorAnimal& mo) {
         TImpulsoMotor im;
         im.vImpulso = {1.5f, 0.5f};
         mo.AplicaImpulso(&im);
       }, 0, 0},
  };
  ScopedMundoGrabacarga publica(mundo);
  for (const auto& g : guiones) {
    SCOPED_TRACE(g.szCaso);
    prueba::CompruebaGrabadoEnN<MotorAnimal>(
        mundo, 7, 25, [&](CBicho& b, MotorAnimal& mo) { Coloca(b, mo, 50, 50, Grados(10)); }, g.fn,
        [&](MotorAnimal& mo, int i) {
          const uint8_t t = (i / 5) % 2 ? g.byTeclasImpares : g.byTeclasPares;
          if (t) mo.AplicaTeclasControl(t);
          mo.Run();
        },
        [](MotorAnimal& mc) {
          EXPECT_EQ(mc.m_fnSectorValido, &MotorRuedas::SectorValido);
          EXPECT_EQ(mc.m_fAlturaEscalon, 10.0f);
        });
  }
}

// The own body: 28 bytes of states and flags, two 40-byte motion records (with their sector pairs),
// 102 bytes from the desired heading on; the reverse flag and speed sit at their places.
TEST_F(Animal, SavedBodyLayoutAndRefusals) {
  ScopedMundoGrabacarga publica(mundo);
  CBicho b;
  MotorAnimal mo;
  Coloca(b, mo, 50, 50, 0);
  ASSERT_TRUE(mo.EmpiezaControlPorTeclado(Grados(3), 2.0f, 4.0f, 6.0f, MotorAnimal::PalabraVelocidad(1.25f)));
  Teclas(mo, kAtras, 2);
  StreamMemoria s;
  ASSERT_EQ(mo.grabacarga(true, &s), 0);
  const size_t kCuerpo = s.datos.size() - 102;
  const size_t kEstado = kCuerpo - 2 * 40 - 28;
  int32_t iEstado;
  std::memcpy(&iEstado, &s.datos[kEstado], 4);
  EXPECT_EQ(iEstado, MotorAnimal::KEY_CONTROLLED);
  EXPECT_EQ(s.datos[kCuerpo + 40], 1) << "reverse flag after the velocity";
  float fVelAtras;
  std::memcpy(&fVelAtras, &s.datos[kCuerpo + 48], 4);
  EXPECT_EQ(fVelAtras, 1.25f) << "reverse speed after the maximum speed";

  for (const size_t corte : {s.datos.size() - 1, kCuerpo + 43, kEstado + 20, size_t(10)}) {
    StreamMemoria t;
    t.datos.assign(s.datos.begin(), s.datos.begin() + long(corte));
    MotorAnimal mr;
    prueba::CapturaLog log;
    EXPECT_EQ(mr.grabacarga(false, &t), 1) << corte;
    EXPECT_FALSE(mr.m_bInicializado);
  }
  for (const size_t iCampo : {kEstado, kEstado + 4}) {
    for (const int32_t e : {11, -1}) {
      StreamMemoria t;
      t.datos = s.datos;
      std::memcpy(&t.datos[iCampo], &e, 4);
      MotorAnimal mr;
      prueba::CapturaLog log;
      EXPECT_EQ(mr.grabacarga(false, &t), 1) << e;
      EXPECT_TRUE(log.contains("MotorAnimal: estado")) << log.text;
      EXPECT_FALSE(mr.m_bInicializado);
    }
  }
}

}  // namespace

}  // namespace VELTA_UNICO
